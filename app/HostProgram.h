#pragma once
// The host program over the application framework: host options, the disc
// and the storage folders, start-up, the demo road on the main loop, the
// closing report and teardown (app/HostProgram.cpp says how and with which
// exit status). main calls it and returns its answer.
namespace ZOK {

int runHostProgram(int argc, char** argv);

} // namespace ZOK
