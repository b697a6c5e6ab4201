#pragma once
// The cinematic manager: plays the game's in-engine cinematics (the camera's
// rotation among them). Made by the game's hook object with the managers
// every game needs. Others read whether a cinematic plays, how many locks
// it holds on the players and how many times it controls the camera; the
// cinematics drive the three, all 0 at the start.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class CinematicManager : public TemplateSingleton<CinematicManager> {
public:
    // Publishes the instance.
    CinematicManager() { setInstance(this); }
    ~CinematicManager() { clearInstance(this); }

    CinematicManager(const CinematicManager&) = delete;
    CinematicManager& operator=(const CinematicManager&) = delete;

    i32 isPlaying() const { return m_playing; }
    void setPlaying(int playing) { m_playing = playing ? 1 : 0; }
    u32 getPlayerLockCount() const { return m_playerLockCount; }
    void setPlayerLockCount(u32 count) { m_playerLockCount = count; }
    i32 getCameraControlCount() const { return m_cameraControlCount; }
    void setCameraControlCount(i32 count) { m_cameraControlCount = count; }

    ZOK_ENGINE_ALLOCATION()

private:
    i32 m_playing = 0;
    u32 m_playerLockCount = 0;
    i32 m_cameraControlCount = 0;
};

} // namespace ZOK
