// The program's entry: the host program over the application framework
// (app/HostProgram.h).
#include "app/HostProgram.h"

int main(int argc, char** argv) { return ZOK::runHostProgram(argc, argv); }
