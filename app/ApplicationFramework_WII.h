#pragma once
// The Wii's answers to the framework's start-up hooks: the cooked depot
// "WII", the disc device "MainDrive", the Wii graphics and system
// adapters, the default exit code 1. On the host the loop ends when the
// host configuration's frame limit is reached (the stand-in for the power
// button); the frames the home-button menu draws inside one frame of the
// loop count toward it, and the menu closes when the limit is reached in it.
#include <sdk/os/OS.h>

#include "app/ApplicationFramework.h"

namespace ZOK {

// main's idle thread: priority 31, the lowest, on a stack of 4096 bytes; it
// runs only when every other thread waits and never touches engine data.
// The console's loops for ever; the host's sleeps instead of spinning, until
// it is cancelled. Answers the thread (the same one on a second call).
OSThread* Wii_StartIdleThread();
// The host's end of the program: cancels the idle thread and waits for it to
// end, so that nothing of it is left at exit.
void Wii_StopIdleThread();

class ApplicationFramework_WII : public ApplicationFramework {
public:
    ApplicationFramework_WII();
    ~ApplicationFramework_WII() override;

    bool preInit(CommandArgs& args) override;
    void mountFileDevice() override;
    void initSystemAndGraphics(String const& platform) override;
    // The host's frame limit: the loop's frames and the home-button menu's
    // (each one frame shown) reach it together.
    bool isExitRequested() override;
    u32 getDefaultExitCode() override { return 1; }
    // Hands the home-button menu the frame limit's gate.
    void onInitDone() override;
    // The frames the home-button menu drew in this run (0 without the
    // console's system adapter).
    u32 getHomeMenuFrames() const;

private:
    bool frameLimitReached() const;
    static bool homeMenuFrameGate(void* framework);

    u32 m_word;
};

} // namespace ZOK
