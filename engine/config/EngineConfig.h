#pragma once
// The engine configuration record of the Singletons record: window, clear
// colour, application title, the data version the game needs and the
// switches that the command arguments and the game screens set. Made by
// Singletons::initInternal (memory category 10) with the defaults below.
// Code below the start-up code reads it through EngineConfig::current().
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class EngineConfig {
public:
    EngineConfig() {}

    EngineConfig(const EngineConfig&) = delete;
    EngineConfig& operator=(const EngineConfig&) = delete;

    // The record's configuration (defined beside the record, in
    // engine/boot/Singletons.cpp); null before the record made it.
    static const EngineConfig* current();

    // Handed to the system adapter's window hook at start-up.
    u32 windowWidth = 800;
    u32 windowHeight = 600;
    u32 windowX = 0;
    u32 windowY = 0;
    // The background clear colour, red, green and blue.
    f32 clearColor[3] = {0.1f, 0.2f, 0.4f};
    String title;
    // Copied into the cheat manager by its init.
    u32 cheatWord = 0;
    // 0: the game's join-and-leave handler does nothing.
    u32 joinLeaveEnabled = 1;
    // The lowest engine version the data needs; 0: none.
    u32 requiredDataVersion = 0;
    u32 noWarnings = 0;
    u32 waitVBL = 1;
    // Set: the frame draws no world, 2D pass or video.
    u32 skipWorldDraw = 0;
    // The system-message manager is initialised and updated only while set.
    u32 trcEnabled = 1;
    // The reward adapter is initialised and updated only while set.
    u32 rewardsEnabled = 1;
    // Set: the game's rewards are judged even while the reward adapter
    // reports them blocked.
    u32 rewardsIgnoreBlocked = 0;
    u32 logosEnabled = 1;
    // Read and cleared by the system adapter's epilepsy-warning screen.
    u32 epilepsyWarning = 1;
    // Sounds free their data only while set; start-up sets it to 1.
    u32 soundFreeEnabled = 0;
    // Set during transitions: the frame is cleared to black.
    u32 clearToBlack = 0;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
