// The program's main function. It is compiled into the program alone, not
// into the library, so that test programs keep their own main.
#include "framework/app/WinApp.h"

int main(int argc, char* argv[])
{
    return AfxWinMain(argc, argv);
}
