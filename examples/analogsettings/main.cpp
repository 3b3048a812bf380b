#include "analogform.h"

int main(int argc, char **argv)
{
    return analogSettingsProgram().exec(argc, argv);
}
