#pragma once
// The Wii's answers to the framework's start-up hooks: the cooked depot
// "WII", the disc device "MainDrive", the Wii graphics and system
// adapters, the default exit code 1. On the host the loop ends when the
// host configuration's frame limit is reached (the stand-in for the power
// button).
#include "app/ApplicationFramework.h"

namespace ZOK {

class ApplicationFramework_WII : public ApplicationFramework {
public:
    ApplicationFramework_WII();
    ~ApplicationFramework_WII() override;

    bool preInit(CommandArgs& args) override;
    void mountFileDevice() override;
    void initSystemAndGraphics(String const& platform) override;
    bool isExitRequested() override;
    u32 getDefaultExitCode() override { return 1; }

private:
    u32 m_word;
};

} // namespace ZOK
