#pragma once
// The world manager: owner of every world and driver of the per-frame scene
// graph. The frame driver calls it at fixed points of each frame:
// startFrame after the frame counter advances, updateSceneGraph between the
// game's pre- and post-world updates, and onStartDrawProcess, draw and
// onEndDrawProcess around the application's own drawing. It creates, loads
// (at once or through the scene loader thread), switches and deletes
// worlds, keeps two static worlds ("GlobalWorld" and "SleepWorld") and tells
// registered world-events listeners of what happens.
//
// While it exists it is the one that fills and consumes the frame lists of
// the worlds (update, 2D update and draw groups, the lights of the frame),
// the world list that absolute object paths start from, and the actors'
// answer to "is the 2D pass running" (m_is2DPass).
//
// Main thread only; the listener lock guards addListener / removeListener
// alone. The two calls of the frame that go up to the gameplay layer (the
// stims update, the lights on particle generators) go through
// EngineFrameServices.
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/types.h"
#include "engine/managers/SceneManager.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"

namespace ZOK {

class Actor;
class BaseObject;
class LightComponent;
class LoadInfo;
class ObjectId;
class Path;
class Scene;
class String;
class WorldFile;
class ZOK_ParticleGenerator;

// Told of world events, in slot order. Listeners are not owned; every
// operation does nothing by default.
class Interface_WorldEventsListener {
public:
    virtual ~Interface_WorldEventsListener() {}
    // Twice per switch: before it (after = 0) and after it (after = 1); the
    // world switched to, which may be null.
    virtual void onSwitchToWorld(World* world, int after) {}
    // The world is inactive and its root scene not unloaded yet.
    virtual void onDeleteWorld(World* world) {}
    virtual void onStartDrawProcess() {}
    virtual void onEndDrawProcess() {}
    // First step of the scene-graph update.
    virtual void onStartUpdateProcess(f32 dt) {}
    // Last step of the scene-graph update.
    virtual void onEndUpdateProcess(f32 dt) {}
    // Next-to-last step of the scene-graph update.
    virtual void onUpdateProcess(f32 dt) {}
};

class WorldManager : public Interface_SceneEventsListener, public TemplateSingleton<WorldManager> {
public:
    typedef SafeArray<World*, 8, MemoryId::mId_SafeArray> WorldList;
    typedef SafeArray<Interface_WorldEventsListener*, 8, MemoryId::mId_SafeArray> ListenerList;
    typedef SafeArray<LightComponent*, 8, MemoryId::mId_SafeArray> LightList;
    typedef SafeArray<ZOK_ParticleGenerator*, 8, MemoryId::mId_SafeArray> GeneratorList;

    // Publishes the instance; empty lists, no current world, worlds deleted
    // on switch; installs its frame lists in the world layer and its world
    // list for absolute object paths; the actors' pass flag (m_is2DPass)
    // becomes the world pass.
    WorldManager();
    // destroy(), then the seams go back to their defaults, the pass flag to
    // -1 and the instance is withdrawn when it is this one.
    ~WorldManager() override;

    WorldManager(const WorldManager&) = delete;
    WorldManager& operator=(const WorldManager&) = delete;

    // Makes the instance (memory category 10) when there is none; answers
    // it (null when the allocation failed).
    static WorldManager* create();
    // Deletes the instance, if any.
    static void deleteInstance();

    // Listens to the scene manager, starts the main view camera's frame,
    // creates the static worlds.
    void init();
    // Static worlds go, then every other world through deleteWorld
    // (listeners are told); stops listening to the scene manager.
    // Idempotent.
    void destroy();

    // --- worlds ---
    // A new world (category 6), not listed yet; its handle, 0 when no memory.
    ObjectRef newWorld();
    // Lists the world and gives it its root scene, at once or queued on the
    // scene loader (info.m_asyncLoad); 0 when the handle gives no world.
    int loadWorld(ObjectRef& ref, LoadInfo& info);
    // newWorld then loadWorld; the world's handle, or 0.
    ObjectRef createAndLoadWorld(LoadInfo& info);
    // A world with an empty root scene (no file read).
    ObjectRef createAndLoadEmptyWorld(int ignoreCells);
    // Deactivates, tells the listeners, unloads the root scene, unlists and
    // deletes the world; its objects leave this frame's update and draw
    // groups first. Asked while frame work or an actor's event delivery runs
    // (WorldDeletionGuard), the world is deactivated, unlisted and dropped
    // from the groups at once, and the rest waits for the end of the frame
    // work (deletePendingWorlds). 0 for null, else 1.
    int deleteWorld(World* world);
    // Makes the world current and active; the one left is deactivated and,
    // unless it is a static world, deleted (see deleteWorld: a switch asked
    // from an actor's update or event is safe). A world waiting for its
    // deletion that is switched to is kept and listed again. Nothing when
    // already current.
    void switchToWorld(ObjectRef ref);
    // Deletes the worlds whose deletion waits; the frame passes call it when
    // they end outside any guard, and so does destroy.
    void deletePendingWorlds();
    bool isWorldPendingDeletion(const World* world) const;
    u32 getPendingDeletionCount() const { return m_worldsToDelete.size(); }

    // --- static worlds ---
    void initStaticWorlds();
    ObjectRef newStaticWorld(const String& name, int alwaysActive, int ignoreCells);
    int deleteStaticWorld(ObjectRef ref);
    void destroyStaticWorlds();
    // Whether the world is "GlobalWorld" or "SleepWorld".
    bool isStaticWorld(const World* world) const;

    void addWorldToList(World* world);
    int removeWorldFromList(World* world);

    // --- the frame ---
    // View cameras, active lists, pending registrations, then (unless the
    // loading screen is up) each active world's cell streaming.
    void startFrame();
    // The fixed update order (see the .cpp).
    void updateSceneGraph(f32 dt);
    // Draw lists, lit generators, the draw groups, post-draw, the 2D draw.
    void draw();
    void flushPending();
    void onStartDrawProcess();
    void onEndDrawProcess();

    // --- listeners ---
    // Under the listener lock; nothing / 0 when no instance exists.
    static void addListener(Interface_WorldEventsListener* listener);
    static int removeListener(Interface_WorldEventsListener* listener);

    // --- lookups ---
    // In the scene when given, else the first world that knows the id.
    static BaseObject* getObject(const Scene* scene, const ObjectId& id);
    // The same, when the object is an actor.
    static Actor* getActor(const Scene* scene, const ObjectId& id);
    // A world file for an "isd" path (the caller owns it), else null.
    WorldFile* loadWorldFile(const Path& path) const;

    // --- scene events ---
    // End of an asynchronous root-scene load: the world stops loading.
    void onSceneAsyncLoadFinished(const Scene* scene) override;

    // --- state ---
    u32 getWorldCount() const { return m_worlds.size(); }
    // Null beyond the list.
    World* getWorldAt(u32 index) const { return index < m_worlds.size() ? m_worlds[index] : nullptr; }
    const WorldList& getWorlds() const { return m_worlds; }
    ObjectRef getCurrentWorld() const { return m_currentWorld; }
    // The current world, or null.
    World* getCurrentWorldPtr() const;
    ObjectRef getGlobalWorld() const { return m_globalWorld; }
    ObjectRef getSleepWorld() const { return m_sleepWorld; }
    i32 areStaticWorldsCreated() const { return m_staticWorldsCreated; }
    i32 getDeleteWorldOnSwitch() const { return m_deleteWorldOnSwitch; }

    // The world file a world without its own falls back on (not owned).
    WorldFile* getDefaultWorldFile() const { return m_defaultWorldFile; }
    void setDefaultWorldFile(WorldFile* file);

    const ListenerList& getListeners() const { return m_listeners; }

    // The frame lists (two groups each, by object group index).
    ObjectGroup* getUpdateGroups() { return m_updateGroups; }
    ObjectGroup* getUpdate2DGroups() { return m_update2DGroups; }
    ObjectGroup* getDrawGroups() { return m_drawGroups; }
    LightList& getFrameLights() { return m_frameLights; }
    // Generators a component wants lit by this frame's lights (not owned).
    void addGeneratorToLight(ZOK_ParticleGenerator* generator) { m_generatorsToLight.push_back(generator); }
    const GeneratorList& getGeneratorsToLight() const { return m_generatorsToLight; }

    // 1 exactly while the 2D update pass runs, 0 at other times while the
    // manager exists, -1 while none does (actors then fill the update
    // groups whatever their kind).
    static i32 m_is2DPass;

private:
    friend class FramePass;

    // The deletion itself: listeners told, frame groups cleaned, the root
    // scene unloaded, unlisted, deleted.
    void destroyWorld(World* world);
    // The world's objects leave every update and draw group.
    void dropFromFrameLists(const World* world);
    // Deletes the waiting worlds when no guard is on the stack.
    void deletePendingWorldsWhenIdle();
    // Broadcasts over the listeners listed when the broadcast starts.
    void broadcastSwitch(World* world, int after);
    void broadcastDelete(World* world);
    World* resolveWorld(ObjectRef ref) const;
    // The root scene of a static world goes with it (the scene manager does
    // not hold it).
    void destroyStaticWorldContent(World* world);
    void forgetStaticWorld(const World* world);

    i32 m_staticWorldsCreated;
    WorldFile* m_defaultWorldFile; // not owned
    WorldList m_worlds;
    mutable int m_worldHint;
    WorldList m_worldsToDelete; // deactivated, unlisted, deleted at the end of the frame work
    ObjectRef m_globalWorld;
    ObjectRef m_sleepWorld;
    ObjectRef m_currentWorld;
    ListenerList m_listeners;
    int m_listenerHint;
    OSMutex m_listenersLock;
    i32 m_deleteWorldOnSwitch;
    ObjectGroup m_updateGroups[2];
    ObjectGroup m_update2DGroups[2];
    ObjectGroup m_drawGroups[2];
    LightList m_frameLights;
    GeneratorList m_generatorsToLight;
    WorldFrameLists m_frameLists; // what the world layer reads
    i32 m_listeningToScenes;
};

} // namespace ZOK
