#pragma once
// A scene: the container of placed objects (friezes, actors and sub-scene
// actors), read from a cooked scene file. The scene owns its pickables. It
// queues their registration and unregistration so that its lists change
// only at flush points (flushPending), keeps the objects active this frame,
// maps persistent object ids to objects, and tells the scene manager of
// every object added or removed.
//
// Each frame it fills the world manager's update, 2D and draw lists from
// its active objects; at checkpoints it saves and restores its actors; when
// it is saved it sets aside what must not be written.
//
// A scene may be read on the scene loader's thread; every other operation
// runs on the main thread. The scene takes no lock.
#include "core/archive/ReadFailure.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectId.h"
#include "core/id/StringID.h"
#include "core/object/BaseObject.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/resources/LoadingSequence.h"
#include "engine/scene/FriezeConnectionResult.h"
#include "engine/templates/TemplateClientHandler.h"

namespace ZOK {

class Actor;
class Frise;
class ObjectGroup;
class Pickable;
class SubSceneActor;
class World;
struct ActorHotReload;

// The user-friendly names filtered out of a scene saved for one target.
struct TargetFilterList {
    String8 m_target;
    Vector<String8> m_filtered;
};

class Scene : public BaseObject {
    ZOK_DECLARE_CLASS_CRC(Scene, BaseObject)
    ZOK_DECLARE_CREATE_NEW(Scene, MemoryId::mId_Scene)

public:
    typedef SafeArray<Frise*, 8, MemoryId::mId_Scene> FriseList;
    typedef SafeArray<Actor*, 8, MemoryId::mId_Scene> ActorList;
    typedef SafeArray<Pickable*, 8, MemoryId::mId_Scene> PickableList;
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_Scene> RefList;

    struct PendingUnregister {
        Pickable* m_pickable;
        i32 m_destroy;
    };
    struct PendingTransfer {
        Pickable* m_pickable;
        ObjectRef m_target; // the receiving scene's handle
    };
    typedef SafeArray<PendingUnregister, 8, MemoryId::mId_Scene> PendingUnregisterList;
    typedef SafeArray<PendingTransfer, 8, MemoryId::mId_Scene> PendingTransferList;
    typedef Map<ObjectId, BaseObject*> ObjectIdMap;

    // Options bits.
    enum : u32 { Option_FilterEditorComponents = 0x1u };

    // Empty, inactive; object type 5; a new handle and object id.
    Scene();
    // destroy(), then every list is freed.
    ~Scene() override;

    // --- serialisation ---
    // The scene record: object id, engine version, dependency paths and the
    // second path (binary data passes), friezes, actors, frieze connections
    // and the identifier (data passes). Reading clears the scene first and
    // finishes with finishSerializationLoad.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // After a read: keeps only real friezes and actors, fills all-pickables
    // and the sub-scene actor handles, adds every pickable to the scene.
    void finishSerializationLoad();
    // Runs once: onLoaded on every actor, onLoaded and postCheckPoint on
    // every frieze, flushPending(0), then the prefetch resources go back.
    void onSceneLoaded();
    // External scenes of the sub-scene actors, recursively through the
    // embedded ones.
    void loadSubScenes();
    void onLoadReposition();
    // The prefetch function of scene files: the scene manager reads the
    // scene now and keeps it until a load of that path takes it. True when
    // the manager took the request; no resource or user is recorded in the
    // parameters.
    static bool PrefetchScene(const Path& path, PrefetchFactory::Params& params);

    // --- registration (applied at flushPending) ---
    void registerPickable(Pickable* pickable);
    void registerActor(Pickable* actor);
    void unregisterPickable(Pickable* pickable, int destroy);
    void unregisterActor(Pickable* actor, int destroy);
    void unregisterFrise(Pickable* frieze, int destroy);
    // Queues an actor that was kept available for spawning; with destroy
    // set it is deleted at processUnregisterActorAvailableForSpawnPending.
    void unregisterActorAvailableForSpawn(Pickable* actor, int destroy);
    void transferPickable(Pickable* pickable, const Scene& target);
    void add2DActor(Actor* actor);
    void flushPending(int recursive);
    void processRegisterPending();
    void processUnregisterPending();
    void processUnregisterActorAvailableForSpawnPending();
    // Deletes every object of the scene.
    void clear();
    // Called by the destructor (and by the scene manager before it deletes
    // a scene): broadcasts, unloads the active objects' resources, clears,
    // and drops the scene file's bundle when this scene's load registered it.
    void destroy();

    // --- identity ---
    void registerObjectWithID(BaseObject* object);
    void unregisterObjectWithID(const ObjectId& id);
    BaseObject* getObject(const ObjectId& id) const;
    void clearObjectIDMap();
    // Changes whenever the id map changes, and differs from every value any
    // scene has had before: what a cached id resolved to in this scene is
    // still the answer while the stamp is the one seen then.
    u32 getObjectIdMapStamp() const { return m_objectIdMapStamp; }
    Pickable* getPickableFromUserFriendly(const String8& name) const;

    // --- activity ---
    // Nothing when unchanged; else flushPending(0), onSceneActive or
    // onSceneInactive on every pickable (the active objects become inactive
    // and the list is emptied), the flag, and the scene manager's
    // post-activation broadcast.
    void setActive(i32 active);
    i32 isActive() const { return m_active; }
    // setActive(1) when on; stores the flag.
    void setIsAlwaysActive(i32 on);
    i32 isAlwaysActive() const { return m_alwaysActive; }
    // Empties the active objects when clear is set; then every pickable
    // loads its resources and is made active (listed once).
    void activeAll(i32 clear);
    // Every pickable loads its resources.
    void forceLoadResourcesAndDisableUnload();
    bool isAlwaysActiveActor(Actor* actor) const;
    // On: kept out of the cells, resources loaded. Off: back in the cells.
    void setAlwaysActiveActor(Actor* actor, i32 on);
    // Appends the active objects, then those of every sub-scene, depth first.
    void getActiveObjectsRecursive(BaseObjectList& list) const;
    // Whether the content can be shown: false while loading; true when
    // empty, or, unless always active, when the world uses cells (or there
    // is none); otherwise every pickable (and sub-scene) must be ready.
    bool isPhysicalReady();
    // No frieze and no actor.
    bool isEmpty() const { return m_friezes.size() == 0 && m_actors.size() == 0; }
    // Every frieze and actor is kept out of the cells.
    void disconnectFromCells();
    // Adds the object to the active objects once.
    void addActiveObject(Pickable* object);
    // Appends without looking for it first: for callers that add an object
    // at most once per frame (the pickable's own activation, guarded by its
    // last active frame), so a frame's activation stays linear.
    void appendActiveObject(Pickable* object);
    const BaseObjectList& getActiveObjects() const { return m_activeObjects; }
    BaseObjectList& getActiveObjects() { return m_activeObjects; }

    // --- actors that hold a light ---
    // Listed once; removal moves the last handle into the hole.
    void addLightActor(const ObjectRef& actor);
    void removeLightActor(const ObjectRef& actor);

    // --- frame lists ---
    // Unless the cheat manager holds the game paused, every enabled active
    // object joins its update group, in active-list order.
    void fillUpdateList(ObjectGroup* groups);
    // The 2D actors: activated and updated when updates are allowed, and
    // listed for the 2D draw when their box overlaps the 2D screen.
    void fill2DUpdateList(ObjectGroup* groups);
    // The light actors' lights join the world manager's light list of the
    // frame; then every active object that the main view's camera sees (2D
    // actors apart) joins its draw list.
    void fillDrawList();
    // When active, draws the 2D draw list; the list is then emptied.
    void draw2D();

    // --- checkpoints and editing ---
    void forcedActorsSaveCheckpoint();
    // Spawned actors go; every contained actor is rebuilt from its snapshot
    // and its checkpoint data; friezes get postCheckPoint.
    void forcedActorsLoadCheckpoint();
    void replaceReinitDataByCurrent();
    // Every actor into actors (each then collects its own content), every
    // frieze into friezes.
    void onSceneCollect(Vector<Pickable*>& actors, Vector<Pickable*>& friezes);
    const Vector<ActorHotReload>& getActorHotReloads() const { return m_actorHotReloads; }

    // --- save filters (around a save) ---
    // Sets aside the friezes and actors that must not be written.
    void removeUnserializableFromLists();
    // Appends them back, friezes then actors.
    void restoreUnserializableFromLists();
    // Whether the filter list of the target holds the name.
    bool isFilteringObject(const String8& name, const String& target) const;
    const FriseList& getSetAsideFriezes() const { return m_setAsideFriezes; }
    const ActorList& getSetAsideActors() const { return m_setAsideActors; }

    // --- lists ---
    const FriseList& getFriezes() const { return m_friezes; }
    const ActorList& getActors() const { return m_actors; }
    const ActorList& get2DActors() const { return m_2DActors; }
    const ActorList& getAlwaysActiveActors() const { return m_alwaysActiveActors; }
    // Every pickable: friezes then actors, in the order they were added.
    const PickableList& getPickables() const { return m_pickables; }
    const RefList& getSubSceneActors() const { return m_subSceneActors; }
    const RefList& getLightActors() const { return m_lightActors; }
    const PickableList& getPendingFriezeRegistrations() const { return m_pendingFriezes; }
    const PickableList& getPendingActorRegistrations() const { return m_pendingActors; }
    const PendingTransferList& getPendingTransfers() const { return m_pendingTransfers; }
    const PickableList& get2DDrawList() const { return m_2DDrawList; }

    // --- file and state ---
    void setPath(const Path& path) { m_path = path; }
    const Path& getPath() const { return m_path; }
    // Why the last read of the scene file failed (cause None after a read
    // that succeeded, or before any).
    const ReadFailure& getReadFailure() const { return m_readFailure; }
    void setReadFailure(const ReadFailure& failure) { m_readFailure = failure; }
    const Path& getSecondPath() const { return m_secondPath; }
    void setSecondPath(const Path& path) { m_secondPath = path; }
    void setUniqueName(const String& name) { m_uniqueName = name; }
    const String& getUniqueName() const { return m_uniqueName; }
    StringID getIdentifier() const { return m_identifier; }
    void setIdentifier(const StringID& id) { m_identifier = id; }
    // The music theme the screens hand to the game manager when the scene's
    // world is loaded (invalid: the scene sets none). Not in the scene file:
    // set by code.
    const StringID& getMusicTheme() const { return m_musicTheme; }
    void setMusicTheme(const StringID& theme) { m_musicTheme = theme; }
    u32 getDataEngineVersion() const { return m_dataEngineVersion; }
    u32 getOptions() const { return m_options; }
    void setOptions(u32 options) { m_options = options; }
    i32 isLoaded() const { return m_loaded; }
    i32 isLoading() const { return m_loading; }
    void setLoading(i32 loading) { m_loading = loading; }
    i32 isForceLoad() const { return m_forceLoad; }
    void setForceLoad(i32 on) { m_forceLoad = on; }
    Vector<Path>& getDependencyPaths() { return m_dependencyPaths; }
    const Vector<Path>& getDependencyPaths() const { return m_dependencyPaths; }
    LoadingSequence::PrefetchResourceList& getPrefetchResources() { return m_prefetchResources; }
    Vector<FriezeConnectionResult>& getFriezeConnections() { return m_friezeConnections; }
    const Vector<FriezeConnectionResult>& getFriezeConnections() const { return m_friezeConnections; }
    Vector<TargetFilterList>& getTargetFilters() { return m_targetFilters; }

    // Whoever registers the bundle named after the scene file for this
    // scene's load sets this; destroy then drops that bundle, and only then.
    void setBundleRegistered(i32 registered) { m_bundleRegistered = registered; }
    i32 isBundleRegistered() const { return m_bundleRegistered; }
    // The bundle name of a scene file: its file name without extension.
    static String getBundleName(const Path& path);

    // --- world and holder ---
    void setWorldID(ObjectRef world) { m_world = world; }
    ObjectRef getWorldID() const { return m_world; }
    // The owning world; null when it is gone or none was given.
    World* getWorld() const;
    SubSceneActor* getSubSceneActorHolder() const { return m_subSceneHolder; }
    void setSubSceneActorHolder(SubSceneActor* holder) { m_subSceneHolder = holder; }

    TemplateClientHandler& getTemplateClient() { return m_templateClient; }

    // The target whose filter list applies when a scene is saved.
    static String s_CurrentBinaryTarget;

private:
    // Removal helpers of processUnregisterPending.
    void queueUnregister(PendingUnregisterList& list, Pickable* pickable, int destroy);

    FriseList m_friezes;                                       // 1
    ActorList m_actors;                                        // 2
    ActorList m_2DActors;                                      // 3
    ActorList m_alwaysActiveActors;                            // 4
    PickableList m_pickables;                                  // 5
    i32 m_active;                                              // 6
    i32 m_reserved7;                                           // 7: 1 at construction
    u32 m_options;                                             // 8
    String m_uniqueName;                                       // 9
    Path m_path;                                               // 10
    BaseObjectList m_activeObjects;                            // 11
    RefList m_lightActors;                                     // 12
    PickableList m_pendingFriezes;                             // 13
    PickableList m_pendingActors;                              // 14
    PendingUnregisterList m_pendingFriezeUnregs;               // 15
    PendingUnregisterList m_pendingActorUnregs;                // 16
    PendingUnregisterList m_pendingSpawnUnregs;                // 17
    PendingTransferList m_pendingTransfers;                    // 18
    RefList m_subSceneActors;                                  // 19
    ObjectRef m_world;                                         // 20
    i32 m_alwaysActive;                                        // 21
    i32 m_forceLoad;                                           // 22
    i32 m_loading;                                             // 23
    i32 m_loaded;                                              // 24
    StringID m_identifier;                                     // 25
    Path m_secondPath;                                         // 26
    SubSceneActor* m_subSceneHolder;                           // 27
    TemplateClientHandler m_templateClient;                    // 28
    FriseList m_setAsideFriezes;                               // 29
    ActorList m_setAsideActors;                                // 29
    u32 m_dataEngineVersion;                                   // 30
    ObjectIdMap m_objectIdMap;                                 // 31
    PickableList m_2DDrawList;                                 // 32
    Vector<TargetFilterList> m_targetFilters;                  // 33
    Vector<Path> m_dependencyPaths;                            // 34
    LoadingSequence::PrefetchResourceList m_prefetchResources; // 35
    StringID m_musicTheme;                                     // invalid: none
    Vector<FriezeConnectionResult> m_friezeConnections;        // 36
    Vector<ActorHotReload> m_actorHotReloads;                  // 37
    // Resolved active objects of one frame-list pass (kept to avoid a
    // per-frame allocation).
    SafeArray<BaseObject*, 8, MemoryId::mId_Scene> m_frameObjects;
    i32 m_bundleRegistered;    // this load registered the scene file's bundle
    ReadFailure m_readFailure; // of the last read of the scene file

    // Find hints of the pointer lists.
    mutable int m_friezeHint;
    mutable int m_actorHint;
    mutable int m_pickableHint;
    mutable int m_2DHint;
    u32 m_objectIdMapStamp;
};

} // namespace ZOK
