// Started first under Wine: if even this does not run, Wine cannot start programs here.
#include <cstdio>

int main()
{
    std::printf("wine runs programs\n");
    return 0;
}
