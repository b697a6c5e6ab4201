#pragma once
// The engine's hook object for the game built on it. The game derives its
// own (Bor_GameInterface); start-up creates it, keeps it in the singletons
// record and calls registerObjects and init; the main loop calls the world
// hooks around the scene-graph update every frame. The constructor
// publishes the instance (TemplateSingleton<GameInterface>), the destructor
// withdraws it.
//
// The managers that every game needs (factions, links, cinematics, pad
// rumble, delayed events) and the save prompts join the base with their
// subsystems; until then init and postWorldUpdate have nothing of theirs to
// run.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/templates/TemplateClientHandler.h"

namespace ZOK {

class Actor;
class GameMaterial_Template;
class Path;
class Scene;

class GameInterface : public TemplateSingleton<GameInterface> {
public:
    GameInterface();
    virtual ~GameInterface();

    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    // Enters every serialisable class into the factories; the game's own.
    virtual void registerObjects() = 0;
    // After the world manager is initialised; the game's version calls
    // this one.
    virtual void init();
    // Before and after WorldManager::updateSceneGraph.
    virtual void preWorldUpdate(f32 dt) {}
    virtual void postWorldUpdate(f32 dt);
    // A scene's activation changed (the game manager passes deactivations).
    virtual void onPostSceneActivation(const Scene* scene, int flag) {}
    // A player slot became active with its current actor; nothing here.
    virtual void onPlayerActivated(u32 slot, Actor* actor) {}
    // Every active view with a camera updates its camera.
    virtual void updateViewsBehavior(f32 dt);
    // First call of the singletons record's teardown: the game manager's
    // game resources (the game's version reaches its game manager).
    virtual void unloadGameResources() {}
    // The game material of a path, read through the template database and
    // recorded in the material clients; with prefetchOnly it is read but
    // not post-processed. Null when the file is missing or bad. The game
    // overrides it to make its own material class.
    virtual const GameMaterial_Template* allocateGameMaterial(const Path& path, bool prefetchOnly);
    // The prefetch of "gmt" files: whether the game interface's
    // allocateGameMaterial (prefetch only) gives a material.
    static bool PrefetchGmt(const Path& path, PrefetchFactory::Params& params);
    // The templates handed out by allocateGameMaterial; released when the
    // game interface is destroyed.
    TemplateClientHandler& getMaterialClients() { return m_materialClients; }

    // The save notification, while the save adapter reports a save (no
    // save adapter yet: nothing to show).
    void updateSavingNotification() {}

    // The game screens by class id (the game registers its screens here).
    ObjectFactory& getScreenFactory() { return m_screenFactory; }
    // Seconds of a screen transition; the game manager copies the
    // configuration's value here (2.0 until then).
    f32 getScreenTransitionDuration() const { return m_screenTransitionDuration; }
    void setScreenTransitionDuration(f32 seconds) { m_screenTransitionDuration = seconds; }

    // Whether init ran (the start-up calls it once).
    bool isInitialised() const { return m_initialised; }

    ZOK_ENGINE_ALLOCATION()

private:
    bool m_initialised;
    ObjectFactory m_screenFactory;
    f32 m_screenTransitionDuration;
    TemplateClientHandler m_materialClients;
};

} // namespace ZOK
