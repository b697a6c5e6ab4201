#pragma once
// Shared by the tests that make the game's hook object.
#include "engine/boot/CheatManager.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"

namespace gameinterfacetest {

// What the singletons record deletes in the program (the game's cheat
// manager and camera director); in a test nobody else does.
inline void deleteRecordKept() {
    delete ZOK::Singletons::m_this.m_cheatManager;
    ZOK::Singletons::m_this.m_cheatManager = nullptr;
    delete ZOK::CameraControllerManager::instance();
}

} // namespace gameinterfacetest
