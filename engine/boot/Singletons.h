#pragma once
// The one record through which the engine reaches its managers and
// adapters for the whole run (Singletons::m_this). init creates the engine
// managers in a fixed order when the application framework is built; the
// adapter factory's creators, the system adapter and the start-up sequence
// store what they create in their members; destroy releases everything in
// a fixed order at the end. Most managers are also reached through their
// own instance pointer, which their constructors set and their destructors
// clear.
//
// The record also holds the engine configuration (EngineConfig), and it is
// the run's frame clock (FrameClock, its base): the frame timing and the
// frame counter, which the code below the start-up code reads through
// FrameClock::main().
//
// The member that nothing makes yet (the game's music manager) stays null;
// destroy asserts that nobody filled it (see Singletons.cpp). The
// metronomes are made by the application framework, the reward manager by
// init.
//
// Created, completed and destroyed on the main thread; other threads only
// read pointers that exist for the whole run.
#include "core/system/Time.h"
#include "core/types.h"
#include "engine/clock/FrameClock.h"

namespace ZOK {

class ActorsManager;
class Adapter_Savegame;
class AliasManager;
class AnimManager;
class BaseObjectFactory;
class BundleManager;
class MusicManager;
class CheatManager;
class ContextIconsManager;
class EngineConfig;
class EventManager;
class FeedbackFXManager;
class FileManager;
class FileServer;
class GFXAdapter;
class GameInterface;
class IdServer;
class InputAdapter;
class LoadingScreen;
class LocalisationManager;
class MenuManager;
class MetronomeManager;
class ObjectIdServer;
class PhysWorld;
class RegionsManager;
class ResourceManager;
class RewardManager;
class SceneManager;
class SornInterface;
class SoundAdapter;
class SoundManager;
class StimsManager;
class SystemAdapter;
class TRCManagerAdapter;
class TemplateDatabase;
class UIMenuManager;
class UITextManager;
class UVAtlasManager;
class WaypointsManager;
class WorldManager;
class ZOK_ThreadManager;

// What another platform may keep in one of the record's empty slots:
// teardown deletes it through this base.
class SingletonsSlotObject {
public:
    virtual ~SingletonsSlotObject() {}
};

class Singletons : public FrameClock {
public:
    // The timing starts as FrameClock's constructor sets it (60 frames a
    // second); every pointer null.
    constexpr Singletons() {}

    Singletons(const Singletons&) = delete;
    Singletons& operator=(const Singletons&) = delete;

    // initInternal on the one record; the application framework's
    // constructor calls it.
    static void init() { m_this.initInternal(); }
    // Nothing when already initialised; otherwise marks the record
    // initialised and creates the engine managers in order: thread manager,
    // id servers, event manager, physics world, main view and camera,
    // object factory, scene manager, configuration, file server, animation
    // manager, sound-engine interface, sound manager, loading screen,
    // waypoint manager, region manager, actors manager, template database,
    // stims manager, bundle manager, UI menu, menu, UI text and context
    // icons managers, world manager, reward manager, alias manager, UV atlas
    // manager, localisation manager. The waypoint, region and stims
    // managers are made through the installed SingletonsGameplayServices,
    // the sound-engine interface through the installed
    // SingletonsSoundServices, when there are any. A manager whose allocation fails stays null.
    void initInternal();
    // Nothing unless initialised. Clears the flag and releases everything
    // in order, each member deleted when set and then cleared. The worlds
    // are emptied before any manager their objects use goes. With a
    // non-zero keepWorld the world manager, the scene manager and the
    // resource manager are only forgotten: they stay allocated, worlds and
    // all, and their instance pointers stay valid for the caller (the scene
    // loader's thread is stopped all the same). Objects of kept worlds no
    // longer resolve once the id server is gone: such a caller leaves them
    // to the end of the process.
    void destroy(int keepWorld);

    bool isInitialised() const { return m_initialised != 0; }

    // The game's hook object; the record owns it from here on.
    void setGameInterface(GameInterface* gameInterface) { m_gameInterface = gameInterface; }

    // The one record, constant-initialised (usable from any static
    // initialiser).
    static Singletons m_this;

    // --- members, in the record's order; every pointer starts null ---
    IdServer* m_idServer = nullptr;
    ObjectIdServer* m_objectIdServer = nullptr;

    // Adapter slots; the empty ones are for other platforms.
    SingletonsSlotObject* m_adapterSlot0 = nullptr;
    GFXAdapter* m_gfxAdapter = nullptr;
    SingletonsSlotObject* m_adapterSlot2 = nullptr;
    SingletonsSlotObject* m_adapterSlot3 = nullptr;
    InputAdapter* m_inputAdapter = nullptr; // made by the system adapter's openGraphics
    SingletonsSlotObject* m_adapterSlot5 = nullptr;
    SystemAdapter* m_systemAdapter = nullptr;
    SoundAdapter* m_soundAdapter = nullptr;
    FileManager* m_fileManager = nullptr;
    ZOK_ThreadManager* m_threadManager = nullptr;
    Adapter_Savegame* m_savegameAdapter = nullptr;
    TRCManagerAdapter* m_trcAdapter = nullptr;

    SingletonsSlotObject* m_managerSlot0 = nullptr;
    RewardManager* m_rewardManager = nullptr;
    SingletonsSlotObject* m_managerSlot1 = nullptr;

    ResourceManager* m_resourceManager = nullptr; // set by the start-up sequence
    SingletonsSlotObject* m_managerSlot2 = nullptr;
    SceneManager* m_sceneManager = nullptr;
    AnimManager* m_animManager = nullptr;
    LoadingScreen* m_loadingScreen = nullptr;
    SoundManager* m_soundManager = nullptr;
    EventManager* m_eventManager = nullptr;
    PhysWorld* m_physWorld = nullptr;
    FileServer* m_fileServer = nullptr;
    SingletonsSlotObject* m_managerSlot3 = nullptr;
    SingletonsSlotObject* m_managerSlot4 = nullptr;
    SingletonsSlotObject* m_managerSlot5 = nullptr;

    EngineConfig* m_config = nullptr;

    GameInterface* m_gameInterface = nullptr;
    ActorsManager* m_actorsManager = nullptr;
    TemplateDatabase* m_templateDatabase = nullptr;
    StimsManager* m_stimsManager = nullptr;
    WaypointsManager* m_waypointsManager = nullptr;
    RegionsManager* m_regionsManager = nullptr;
    CheatManager* m_cheatManager = nullptr; // set by the start-up sequence
    MusicManager* m_musicManager = nullptr; // the game's own class where it has one
    MetronomeManager* m_metronomeManager = nullptr;
    SornInterface* m_sornInterface = nullptr;
    BaseObjectFactory* m_objectFactory = nullptr;
    FeedbackFXManager* m_feedbackFXManager = nullptr;
    MenuManager* m_menuManager = nullptr;
    UIMenuManager* m_uiMenuManager = nullptr;
    UITextManager* m_uiTextManager = nullptr;
    ContextIconsManager* m_contextIconsManager = nullptr;
    BundleManager* m_bundleManager = nullptr;
    WorldManager* m_worldManager = nullptr;
    SingletonsSlotObject* m_managerSlot6 = nullptr;
    AliasManager* m_aliasManager = nullptr;
    UVAtlasManager* m_uvAtlasManager = nullptr;
    LocalisationManager* m_localisationManager = nullptr;

    // The timing fields (elapsed time, loop rate, logic rate, loop frame
    // time, frame time) and the frame counter are FrameClock's.

private:
    // Empties the worlds (and the frame's pending object lists) while every
    // manager their objects use still exists.
    void emptyWorlds();

    u32 m_initialised = 0;

public:
    // The calendar date and time of the current game frame.
    Time m_frameSystemTime;
};

} // namespace ZOK
