// Started under Wine before the test: a program of this build that runs at all, so that a
// failing test is told apart from a cross build whose programs cannot start.
#include <cstdio>

int main()
{
    std::printf("wine runs programs\n");
    return 0;
}
