#include "settingsprogram.h"

int main(int argc, char **argv)
{
    return settingsProgram().exec(argc, argv);
}
