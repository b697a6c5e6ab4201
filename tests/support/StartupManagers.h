#pragma once
// The managers the program's start-up always makes before engine code runs,
// for tests that build only part of the program. Each one asked for is made
// when none exists and released, in the reverse order, when the scope ends;
// one the test made itself is left to the test. Declare it before the
// objects that reach the managers, so that it outlives them.
#include "core/TemplateSingleton.h"
#include "core/id/IdServer.h"
#include "core/string/String.h"
#include "core/system/Time.h"
#include "core/types.h"
#include "engine/actors/Spawner.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIMenuManager.h"
#include "support/MemoryFileManager.h"

namespace testsupport {

// A system adapter whose clock stands at zero and whose message boxes are
// answered at once.
class StillSystemAdapter : public ZOK::SystemAdapter {
public:
    f64 getTime() override { return 0.0; }
    ZOK::String userName() const override { return ZOK::String(); }
    void getTime(ZOK::Time& out) const override { out = ZOK::Time(); }
    i32 messageBox(ZOK::String const&, ZOK::String const&, u32, i32) override { return 0; }
};

// The game's hook object with the engine's defaults.
class DefaultGameInterface : public ZOK::GameInterface {
public:
    void registerObjects() override {}
};

// The world manager goes, and a spawner made while it lived goes first (as
// the start-up record's order has it): the spawner's world is among the
// manager's worlds, and a spawner left behind would keep a reference that the
// next test's id server hands to another object.
inline void deleteWorldManager() {
    if (ZOK::Spawner::exists())
        ZOK::Spawner::terminate();
    ZOK::WorldManager::deleteInstance();
}

class StartupManagers {
public:
    enum Which : unsigned {
        Events = 1u << 0,
        Scenes = 1u << 1,
        Texts = 1u << 2,
        Sounds = 1u << 3 | Events, // the sound manager listens to the event manager
        Ids = 1u << 4,
        Worlds = 1u << 5 | Scenes | Ids, // worlds are found through the id server; the manager listens to the scenes
        System = 1u << 6,
        Renderer = 1u << 7,
        Inputs = 1u << 8,
        Resources = 1u << 9,
        Aliases = 1u << 10,
        Menus = 1u << 11,
        Metronomes = 1u << 12,
        Rewards = 1u << 13,
        Loading = 1u << 14,
        Game = 1u << 15,
        Physics = 1u << 16,
        Files = 1u << 17,    // over an empty disc in memory: every file is missing
        Messages = 1u << 18, // the system-message manager, in the singletons record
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
        if ((which & System) && !ZOK::TemplateSingleton<ZOK::SystemAdapter>::instance())
            m_system = new StillSystemAdapter();
        if ((which & Renderer) && !ZOK::GFXAdapter::instance())
            m_renderer = new ZOK::GFXAdapter();
        if ((which & Inputs) && !ZOK::InputAdapter::instance())
            m_inputs = new ZOK::InputAdapter();
        if ((which & Resources) && !ZOK::ResourceManager::instance())
            m_resources = new ZOK::ResourceManager();
        if ((which & Aliases) && !ZOK::AliasManager::instance())
            m_aliases = new ZOK::AliasManager();
        if ((which & Menus) && !ZOK::UIMenuManager::instance())
            m_menus = new ZOK::UIMenuManager();
        if ((which & Metronomes) && !ZOK::MetronomeManager::instance())
            m_metronomes = new ZOK::MetronomeManager();
        if ((which & Rewards) && !ZOK::RewardManager::instance())
            m_rewards = new ZOK::RewardManager();
        if ((which & Loading) && !ZOK::LoadingScreen::instance())
            m_loading = new ZOK::LoadingScreen();
        if ((which & Game) && !ZOK::GameInterface::instance())
            m_game = new DefaultGameInterface();
        if ((which & Physics) && !ZOK::PhysWorld::instance())
            m_physics = new ZOK::PhysWorld();
        if ((which & Files) && !ZOK::FileManager::instance())
            m_files = new MemoryFileManager();
        if ((which & Messages) && !ZOK::TRCManagerAdapter::get()) {
            m_messages = new ZOK::TRCManagerAdapter();
            ZOK::Singletons::m_this.m_trcAdapter = m_messages;
        }
        if ((which & Worlds) == Worlds && !ZOK::WorldManager::instance()) {
            m_worlds = ZOK::WorldManager::create();
            if (m_worlds)
                m_worlds->init();
        }
    }
    ~StartupManagers() {
        // The worlds go first, as the record empties them before its managers.
        if (m_worlds)
            deleteWorldManager();
        if (m_messages) {
            if (ZOK::Singletons::m_this.m_trcAdapter == m_messages)
                ZOK::Singletons::m_this.m_trcAdapter = nullptr;
            delete m_messages;
        }
        delete m_files;
        delete m_physics;
        delete m_game;
        delete m_loading;
        delete m_rewards;
        delete m_metronomes;
        delete m_menus;
        delete m_aliases;
        delete m_resources;
        delete m_inputs;
        delete m_renderer;
        delete m_system;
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
    ZOK::SystemAdapter* m_system = nullptr;
    ZOK::GFXAdapter* m_renderer = nullptr;
    ZOK::InputAdapter* m_inputs = nullptr;
    ZOK::ResourceManager* m_resources = nullptr;
    ZOK::AliasManager* m_aliases = nullptr;
    ZOK::UIMenuManager* m_menus = nullptr;
    ZOK::MetronomeManager* m_metronomes = nullptr;
    ZOK::RewardManager* m_rewards = nullptr;
    ZOK::LoadingScreen* m_loading = nullptr;
    DefaultGameInterface* m_game = nullptr;
    ZOK::PhysWorld* m_physics = nullptr;
    MemoryFileManager* m_files = nullptr;
    ZOK::TRCManagerAdapter* m_messages = nullptr;
    ZOK::WorldManager* m_worlds = nullptr;
};

} // namespace testsupport
