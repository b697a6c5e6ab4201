#pragma once
// The managers the program's start-up always makes before engine code runs,
// for tests that build only part of the program. Each one asked for is made
// when none exists and released, in the reverse order, when the scope ends;
// one the test made itself is left to the test. Declare it before the
// objects that reach the managers, so that it outlives them.
#include "core/id/IdServer.h"
#include "engine/events/EventManager.h"
#include "engine/managers/LocalisationManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/sound/SoundManager.h"

namespace testsupport {

class StartupManagers {
public:
    enum Which : unsigned {
        Events = 1u << 0,
        Scenes = 1u << 1,
        Texts = 1u << 2,
        Sounds = 1u << 3 | Events, // the sound manager listens to the event manager
        Ids = 1u << 4,
        Worlds = 1u << 5 | Scenes | Ids, // worlds are found through the id server; the manager listens to the scenes
    };

    explicit StartupManagers(unsigned which) {
        if ((which & Ids) && !ZOK::IdServer::instance())
            m_ids = new ZOK::IdServer();
        if ((which & Events) && !ZOK::EventManager::instance())
            m_events = ZOK::EventManager::create() != nullptr;
        if ((which & Scenes) && !ZOK::SceneManager::instance())
            m_scenes = ZOK::SceneManager::create() != nullptr;
        if ((which & Texts) && !ZOK::LocalisationManager::instance())
            m_texts = new ZOK::LocalisationManager();
        if ((which & Sounds) == Sounds && !ZOK::SoundManager::instance())
            m_sounds = new ZOK::SoundManager();
        if ((which & Worlds) == Worlds && !ZOK::WorldManager::instance()) {
            m_worlds = ZOK::WorldManager::create();
            if (m_worlds)
                m_worlds->init();
        }
    }
    ~StartupManagers() {
        // The worlds go first, as the record empties them before its managers.
        if (m_worlds) {
            m_worlds->destroy();
            ZOK::WorldManager::deleteInstance();
        }
        delete m_sounds;
        delete m_texts;
        if (m_scenes)
            ZOK::SceneManager::destroy();
        if (m_events)
            ZOK::EventManager::destroy();
        delete m_ids;
    }
    StartupManagers(const StartupManagers&) = delete;
    StartupManagers& operator=(const StartupManagers&) = delete;

private:
    ZOK::IdServer* m_ids = nullptr;
    bool m_events = false;
    bool m_scenes = false;
    ZOK::LocalisationManager* m_texts = nullptr;
    ZOK::SoundManager* m_sounds = nullptr;
    ZOK::WorldManager* m_worlds = nullptr;
};

} // namespace testsupport
