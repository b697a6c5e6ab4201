/*
 * Owns the friezes and actors of one scene, reads and writes them, and hands them to the update
 * and draw passes. Registrations, removals and transfers are only queued; flushPending applies
 * them, so the lists keep still while other code walks them. m_friezes and m_actors are the typed
 * lists, m_pickables joins the two, and the id map finds an object by its id. A load runs
 * SerializeImpl, which ends by rebuilding the derived lists, and onSceneLoaded follows once. Links
 * to the world and to sub-scene actors are handles that are resolved at each use and may give
 * null.
 */
#include "engine/scene/Scene.h"

#include <atomic>

#include "core/TemplateSingleton.h"
#include "core/serialize/SerializeObjectList.h"
#include "core/serialize/Versioning.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/clock/FramePause.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"

namespace ZOK {

// List elements in a scene file are created by class CRC, so a changed value stops the build here
// instead of making existing files unreadable.
static_assert(Scene::GetClassCRCStatic() == 0x0C75B172u, "class CRC of Scene");
static_assert(Frise::GetClassCRCStatic() == 0x99BA2AA8u, "class CRC of Frise");
static_assert(Actor::GetClassCRCStatic() == 0x97CA628Bu, "class CRC of Actor");
static_assert(SubSceneActor::GetClassCRCStatic() == 0x4FA40F09u, "class CRC of SubSceneActor");

// Compared with the target of each filter list when a scene is written; while it holds this start
// value, only filters for a target of that very name apply.
String Scene::s_CurrentBinaryTarget("UNSET");

// Component classes the scene looks for by class CRC only.
static constexpr u32 LightComponentCRC = 0x89DA5668u;             // "LightComponent"
static constexpr u32 TODOComponentCRC = 0x1010A8F1u;              // "TODOComponent"
static constexpr u32 Bor_SceneSettingsComponentCRC = 0x07BE19D2u; // "Bor_SceneSettingsComponent"

namespace {

// Scenes load on more than one thread: the stamps come from one counter.
std::atomic<u32> s_objectIdMapStamps{0};
// Only distinct numbers are needed and no other memory is published with them, so relaxed order is
// enough. fetch_add answers the old value, hence the + 1: the first stamp is 1.
u32 nextObjectIdMapStamp() { return s_objectIdMapStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

// Null and an object of another class both give null, so a caller needs a single test before it
// uses the typed pointer.
Frise* asFrise(Pickable* p) {
    return p && p->IsClassCRC(Frise::GetClassCRCStatic()) ? static_cast<Frise*>(p) : nullptr;
}
Actor* asActor(Pickable* p) {
    return p && p->IsClassCRC(Actor::GetClassCRCStatic()) ? static_cast<Actor*>(p) : nullptr;
}
// The handle is resolved at every use instead of keeping a pointer, so an entry whose actor is
// gone gives null.
SubSceneActor* resolveSubSceneActor(const ObjectRef& ref) {
    BaseObject* o = ref.getObject();
    return o && o->IsClassCRC(SubSceneActor::GetClassCRCStatic()) ? static_cast<SubSceneActor*>(o) : nullptr;
}

// Index of a pickable in a typed list, or -1.
template <class List>
i32 indexOf(const List& list, const Pickable* p, int* hint) {
    const u32 n = list.size();
    // The hint is just a guess at the last position found and is checked against the list, so
    // nobody has to correct it when the list changes. The cast to u32 makes a negative hint fail
    // the range test.
    if (hint && u32(*hint) < n && static_cast<const Pickable*>(list[u32(*hint)]) == p)
        return *hint;
    for (u32 i = 0; i < n; ++i)
        if (static_cast<const Pickable*>(list[i]) == p) {
            if (hint)
                *hint = int(i);
            return i32(i);
        }
    return -1;
}

template <class T, class List>
bool contains(const List& list, const T* p) {
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i] == p)
            return true;
    return false;
}

// The demo data tool and the tests build and write scenes without the scene
// manager, the object factory, the id server or the file manager: each is
// reached when it exists.
SceneManager* sceneManager() { return SceneManager::instance(); }

// The factory of the scene's polymorphic lists: the engine's, else the
// serializer's own.
ObjectFactory* listFactory(CSerializerObject* s) {
    if (BaseObjectFactory* f = BaseObjectFactory::instance())
        return f;
    return s->getFactory();
}

// Makes the elements of the scene's polymorphic lists: any object class of
// the factory except a scene, which the lists never hold (reading one would
// read a whole scene inside the list, and so on without end).
struct PickableListPolicy {
    typedef BaseObject Element;
    static constexpr bool keepOnBadCount() { return false; }
    ObjectFactory* factory;

    BaseObject* create(CSerializerObject* s, u32 crc) {
        if (crc == Scene::GetClassCRCStatic()) {
            s->failRead(ReadFailureCause::NestedScene, crc, 4);
            return nullptr;
        }
        return static_cast<BaseObject*>(s->createObject(factory, crc, BaseObject::GetClassCRCStatic()));
    }
    void destroy(BaseObject* o) { delete o; }
};

// A polymorphic list of the scene file (friezes or actors), read by the
// common list walk (core/serialize/SerializeObjectList.h). Every object made
// is read, whatever its class; afterwards the elements that are not of
// class T are deleted and dropped (the last element taking their place), so
// that the list holds only T.
template <class T, class List>
void serializePickableList(CSerializerObject* s, List& list, ESerializeFlags flags) {
    if (!s->isReading()) {
        writeObjectList(s, list, flags);
        return;
    }

    // The common list walk works on BaseObject pointers, so the elements present move to a
    // temporary list first. The typed list is emptied after the copy, which leaves each object
    // with one owner.
    SafeArray<BaseObject*, 8, MemoryId::mId_Scene> read;
    if (!read.resize(list.size())) {
        s->failRead(ReadFailureCause::OutOfMemory, 0, 0);
        // Without the temporary list the read cannot go on, so the old elements are deleted and
        // the caller gets an empty list along with the failed read.
        for (u32 i = 0; i < list.size(); ++i)
            delete list[i];
        list.clear();
        return;
    }
    for (u32 i = 0; i < list.size(); ++i)
        read[i] = list[i];
    list.clear();

    PickableListPolicy policy{listFactory(s)};
    readObjectList(s, read, policy, flags);

    // Only objects of the list's class stay (the last takes the place of a
    // dropped one).
    u32 k = 0;
    // k moves on only when an element stays. After a removal the former last element stands at k
    // and has not been tested yet. A null element is dropped the same way, as deleting null does
    // nothing.
    while (k < read.size()) {
        BaseObject* o = read[k];
        if (o && o->IsClassCRC(T::GetClassCRCStatic())) {
            ++k;
            continue;
        }
        delete o;
        read.removeAtUnordered(k);
    }
    // Room for all elements is taken before the first one moves, so the typed list receives either
    // all of them or none, and in the second case they are deleted here.
    if (!list.reserve(read.size())) {
        for (u32 j = 0; j < read.size(); ++j)
            delete read[j];
        s->failRead(ReadFailureCause::OutOfMemory, 0, 0);
        return;
    }
    for (u32 j = 0; j < read.size(); ++j)
        list.push_back(static_cast<T*>(read[j]));
}

} // namespace

// --- construction ------------------------------------------------------------

Scene::Scene()
    : m_active(0), m_reserved7(1), m_options(0), m_world(), m_alwaysActive(0), m_forceLoad(0), m_loading(0),
      m_loaded(0), m_identifier(StringID::InvalidId), m_subSceneHolder(nullptr), m_dataEngineVersion(0),
      m_bundleRegistered(0), m_friezeHint(0), m_actorHint(0), m_pickableHint(0), m_2DHint(0),
      m_objectIdMapStamp(nextObjectIdMapStamp()) {
    m_objectType = eScene;
}

Scene::~Scene() { destroy(); }

String Scene::getBundleName(const Path& path) { return path.getBasenameWithoutExtension(); }

bool Scene::PrefetchScene(const Path& path, PrefetchFactory::Params& params) {
    SceneManager* manager = SceneManager::instance();
    return manager && !path.isEmpty() && manager->prefetchScene(path.getString()) != nullptr;
}

World* Scene::getWorld() const {
    // The world is a handle, so it is resolved and its class checked on each call; callers have to
    // expect null.
    BaseObject* o = m_world.getObject();
    return o && o->IsClassCRC(World::GetClassCRCStatic()) ? static_cast<World*>(o) : nullptr;
}

// --- serialisation -------------------------------------------------------------

void Scene::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Scene::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    BaseObject::SerializeImpl(s, flags);
    const u32 f = u32(flags);
    // With this property set, the pass only moves the fields: no clearing before a read, no
    // set-aside objects around a write, and no rebuilding of the derived lists afterwards.
    const bool fixups = !s->hasProperty(SerializerProperty_NoLoadFixups);

    // A read into a scene that already holds objects deletes them first. A write takes out the
    // objects that must not reach the file, and they return further down.
    if ((f & ESerializeFlag_DataRead) && fixups)
        clear();
    else if ((f & ESerializeFlag_DataWrite) && fixups)
        removeUnserializableFromLists();

    // A write puts out the running engine's version; a read starts from 0 and keeps what the file
    // held in m_dataEngineVersion.
    u32 version = s->isReading() ? 0u : Versioning::getEngineVersion();
    s->Serialize(nullptr, version);
    if (s->isReading())
        m_dataEngineVersion = version;

    // Reading and writing use the same condition, so these two fields are expected exactly where a
    // binary write put them.
    if (s->hasProperty(SerializerProperty_Binary) && (f & ESerializeFlag_Data)) {
        s->Serialize(nullptr, m_dependencyPaths, flags);
        s->Serialize(nullptr, m_secondPath);
    }

    if (f & ESerializeFlag_Data) {
        // The order of these four calls is part of the file format: friezes, actors, connections,
        // identifier.
        serializePickableList<Frise>(s, m_friezes, flags);
        serializePickableList<Actor>(s, m_actors, flags);
        s->Serialize(nullptr, m_friezeConnections, flags);
        s->Serialize(nullptr, m_identifier);
    }

    // Without the restore, a save would take the set-aside objects out of the running scene for
    // good.
    if ((f & ESerializeFlag_DataWrite) && fixups)
        restoreUnserializableFromLists();
    else if ((f & ESerializeFlag_DataRead) && fixups)
        finishSerializationLoad();
}

void Scene::finishSerializationLoad() {
    m_pickables.clear();

    u32 i = 0;
    while (i < m_friezes.size()) {
        Frise* frieze = asFrise(m_friezes[i]);
        if (!frieze) {
            // The last frieze moves into the gap, so i stays where it is to test that one next.
            // The actor loop below works the same way.
            m_friezes.removeAtUnordered(i);
            continue;
        }
        frieze->preloadFileDependencies();
        m_pickables.push_back(frieze);
        ++i;
    }

    i = 0;
    while (i < m_actors.size()) {
        Actor* actor = asActor(m_actors[i]);
        if (!actor) {
            m_actors.removeAtUnordered(i);
            continue;
        }
        m_pickables.push_back(actor);
        if (actor->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            m_subSceneActors.push_back(actor->getRef());
        ++i;
    }

    // The callbacks start only when m_pickables is complete, so an object that looks around in
    // onAddedToScene finds the others listed. The size is read again on each turn, so an entry
    // appended meanwhile is visited too.
    for (u32 k = 0; k < m_pickables.size(); ++k) {
        Pickable* p = m_pickables[k];
        p->onAddedToScene(this);
        registerObjectWithID(p);
    }
}

void Scene::onSceneLoaded() {
    if (m_loaded)
        return;
    // Set before the callbacks run, so a nested call returns at once. clear() resets it, which
    // lets the scene be loaded again.
    m_loaded = 1;
    for (u32 i = 0; i < m_actors.size(); ++i)
        m_actors[i]->onLoaded(Pickable::HotReload_None);
    for (u32 i = 0; i < m_friezes.size(); ++i) {
        m_friezes[i]->onLoaded(Pickable::HotReload_None);
        m_friezes[i]->postCheckPoint();
    }
    // Objects that the onLoaded calls queued join the scene here. The prefetched resources are
    // held until after this flush, so they stay available through every callback above.
    flushPending(0);
    LoadingSequence::releaseResources(m_prefetchResources);
}

void Scene::loadSubScenes() {
    for (u32 i = 0; i < m_subSceneActors.size(); ++i) {
        SubSceneActor* actor = resolveSubSceneActor(m_subSceneActors[i]);
        if (!actor)
            continue;
        // An embedded scene that exists is only walked for its own sub-scenes. In every other
        // case, including an embedded actor that has no scene, the actor is told to load its
        // external one.
        Scene* sub = actor->isEmbedded() ? actor->getSubScene() : nullptr;
        if (sub)
            sub->loadSubScenes();
        else
            actor->loadExternalScene();
    }
}

void Scene::onLoadReposition() {
    for (u32 i = 0; i < m_subSceneActors.size(); ++i)
        if (SubSceneActor* actor = resolveSubSceneActor(m_subSceneActors[i]))
            actor->onLoadReposition();
}

// --- registration ------------------------------------------------------------

void Scene::registerPickable(Pickable* p) {
    if (!p)
        return;
    // The object only enters a queue and becomes part of the scene in processRegisterPending.
    // Types other than actor and frieze are ignored.
    if (p->getObjectType() == eActor)
        registerActor(p);
    else if (p->getObjectType() == eFrise)
        m_pendingFriezes.push_back(p);
}

void Scene::registerActor(Pickable* actor) {
    if (actor)
        m_pendingActors.push_back(actor);
}

void Scene::queueUnregister(PendingUnregisterList& list, Pickable* p, int destroy) {
    if (!p)
        return;
    // The tag is set at once although the removal waits for the next flush, so that code such as
    // fill2DUpdateList can pass over the object in the meantime.
    if (destroy)
        p->setTaggedForDeletion();
    PendingUnregister entry = {p, destroy ? 1 : 0};
    list.push_back(entry);
}

void Scene::unregisterPickable(Pickable* p, int destroy) {
    if (!p)
        return;
    if (p->getObjectType() == eActor)
        unregisterActor(p, destroy);
    else if (p->getObjectType() == eFrise)
        unregisterFrise(p, destroy);
}

void Scene::unregisterActor(Pickable* actor, int destroy) { queueUnregister(m_pendingActorUnregs, actor, destroy); }

void Scene::unregisterFrise(Pickable* frieze, int destroy) { queueUnregister(m_pendingFriezeUnregs, frieze, destroy); }

void Scene::unregisterActorAvailableForSpawn(Pickable* actor, int destroy) {
    if (!actor)
        return;
    // These entries have a queue of their own, which flushPending does not touch;
    // processUnregisterActorAvailableForSpawnPending works it off.
    PendingUnregister entry = {actor, destroy ? 1 : 0};
    m_pendingSpawnUnregs.push_back(entry);
}

void Scene::transferPickable(Pickable* p, const Scene& target) {
    if (!p)
        return;
    // The target is kept as a handle because that scene may be gone when the flush comes;
    // processUnregisterPending then destroys the object instead of moving it.
    PendingTransfer entry = {p, target.getRef()};
    m_pendingTransfers.push_back(entry);
}

void Scene::add2DActor(Actor* actor) {
    // An actor is listed once: one loaded while it waits to be registered
    // (a spawned one) comes here from its load and again from the
    // registration, and the removal takes one entry out.
    if (!actor || indexOf(m_2DActors, actor, &m_2DHint) >= 0)
        return;
    // A 2D actor stays out of the world's cells. Its resources are loaded on entry to the list,
    // and processUnregisterPending unloads them when it takes the actor out.
    actor->setAllowedCell(0);
    actor->loadResources();
    m_2DActors.push_back(actor);
}

void Scene::flushPending(int recursive) {
    // Removals come first, so an object queued both for removal without destruction and for
    // registration leaves and then comes back, and ends up listed.
    processUnregisterPending();
    processRegisterPending();
    if (!recursive)
        return;
    // A holder whose sub-scene is this very scene is passed over; following it would recurse
    // without end.
    for (u32 i = 0; i < m_subSceneActors.size(); ++i)
        if (SubSceneActor* actor = resolveSubSceneActor(m_subSceneActors[i]))
            if (Scene* sub = actor->getSubScene())
                if (sub != this)
                    sub->flushPending(1);
}

void Scene::processRegisterPending() {
    // Collects the objects that really entered a typed list. Only these get the callbacks and the
    // broadcast, so registering a listed object again sends no second notice.
    PickableList added;

    // Taken out first: what the steps below queue waits for the next flush.
    PickableList friezes;
    PickableList actors;
    friezes = m_pendingFriezes;
    actors = m_pendingActors;
    m_pendingFriezes.clear();
    m_pendingActors.clear();

    for (u32 i = 0; i < friezes.size(); ++i) {
        Frise* frieze = asFrise(friezes[i]);
        // A duplicate within the queue stops here as well, since the first entry is already listed
        // when the second one is tested.
        if (!frieze || indexOf(m_friezes, frieze, &m_friezeHint) >= 0)
            continue;
        if (m_friezes.push_back(frieze))
            added.push_back(frieze);
    }

    for (u32 i = 0; i < actors.size(); ++i) {
        Actor* actor = asActor(actors[i]);
        if (!actor)
            continue;
        if (indexOf(m_actors, actor, &m_actorHint) < 0 && m_actors.push_back(actor)) {
            added.push_back(actor);
            if (actor->is2D())
                add2DActor(actor);
        }
        if (actor->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            m_subSceneActors.push_back(actor->getRef());
    }

    // The callbacks wait until both queues are in the lists, so a frieze's onAddedToScene can
    // already find an actor that was registered in the same flush.
    for (u32 i = 0; i < added.size(); ++i) {
        Pickable* p = added[i];
        if (indexOf(m_pickables, p, &m_pickableHint) < 0)
            m_pickables.push_back(p);
        p->onAddedToScene(this);
        registerObjectWithID(p);
        // The broadcast comes last, when the object is listed and can be found by its id.
        if (SceneManager* manager = sceneManager())
            manager->broadcastObjectAdded(this, p);
    }
}

void Scene::processUnregisterPending() {
    // Transfers first.
    if (m_pendingTransfers.size()) {
        PendingTransferList transfers;
        transfers = m_pendingTransfers;
        // The queue is emptied before the entries are handled, so a transfer asked for meanwhile
        // is kept for the next flush.
        m_pendingTransfers.clear();
        for (u32 i = 0; i < transfers.size(); ++i) {
            Pickable* p = transfers[i].m_pickable;
            BaseObject* o = transfers[i].m_target.getObject();
            Scene* target = o && o->IsClassCRC(Scene::GetClassCRCStatic()) ? static_cast<Scene*>(o) : nullptr;
            // A transfer becomes an ordinary removal for the loop below: without destruction when
            // the target still resolves, with it when it does not. The target scene only queues
            // the object and lists it at its own next flush.
            unregisterPickable(p, target ? 0 : 1);
            if (target)
                target->registerPickable(p);
        }
    }

    // Objects deleted below may queue more: loop until both lists stay empty.
    while (m_pendingFriezeUnregs.size() || m_pendingActorUnregs.size()) {
        PendingUnregisterList friezes;
        PendingUnregisterList actors;
        // Each round works on copies, so whatever callbacks and destructors queue lands in the
        // emptied lists and gets a round of its own.
        friezes = m_pendingFriezeUnregs;
        actors = m_pendingActorUnregs;
        m_pendingFriezeUnregs.clear();
        m_pendingActorUnregs.clear();

        PickableList removed;
        PickableList toDelete;

        for (u32 i = 0; i < friezes.size(); ++i) {
            Pickable* p = friezes[i].m_pickable;
            // Until it is found in the list the pointer is only compared, never followed. A second
            // entry for an object that is already out is therefore passed over without touching
            // the object.
            const i32 index = indexOf(m_friezes, p, &m_friezeHint);
            if (index < 0)
                continue;
            m_friezes.removeAtUnordered(u32(index));
            if (friezes[i].m_destroy) {
                // The mark is what onRemovedFromScene receives further down; the deletion itself
                // waits for the end of the round.
                p->setDestroyOnRemoval(1);
                toDelete.push_back(p);
            }
            removed.push_back(p);
        }

        for (u32 i = 0; i < actors.size(); ++i) {
            Pickable* p = actors[i].m_pickable;
            const i32 index = indexOf(m_actors, p, &m_actorHint);
            if (index < 0)
                continue;
            Actor* actor = m_actors[u32(index)];
            if (actor->IsClassCRC(SubSceneActor::GetClassCRCStatic())) {
                const i32 h = m_subSceneActors.find(actor->getRef());
                if (h >= 0)
                    m_subSceneActors.removeAtUnordered(u32(h));
            }
            // The remaining actors keep their order here. The friezes and the always-active actors
            // do not: there the last element fills the gap.
            m_actors.removeAt(u32(index));
            const i32 a = indexOf(m_alwaysActiveActors, actor, nullptr);
            if (a >= 0)
                m_alwaysActiveActors.removeAtUnordered(u32(a));
            if (actor->is2D()) {
                const i32 d = indexOf(m_2DActors, actor, &m_2DHint);
                if (d >= 0) {
                    // Gives back what add2DActor loaded, so it runs only for an actor that was
                    // found in the 2D list.
                    actor->unloadResources();
                    m_2DActors.removeAtUnordered(u32(d));
                }
                // The draw list holds plain pointers between fill2DUpdateList and draw2D. An actor
                // removed in between has to leave it now, or draw2D would call a deleted object.
                const i32 l = indexOf(m_2DDrawList, actor, nullptr);
                if (l >= 0)
                    m_2DDrawList.removeAt(u32(l));
            }
            if (actors[i].m_destroy) {
                p->setDestroyOnRemoval(1);
                toDelete.push_back(p);
            }
            removed.push_back(p);
        }

        // By now the whole round is out of the typed lists, so a callback that walks them meets
        // none of the objects that are leaving.
        for (u32 i = 0; i < removed.size(); ++i) {
            Pickable* p = removed[i];
            const i32 index = indexOf(m_pickables, p, &m_pickableHint);
            if (index >= 0)
                m_pickables.removeAt(u32(index));
            m_activeObjects.removeObject(p->getRef());
            const int destroyed = contains(toDelete, p) ? 1 : 0;
            // Listeners hear of the removal while the object is alive and its id still resolves
            // through this scene. The id map entry goes last.
            if (SceneManager* manager = sceneManager())
                manager->broadcastObjectRemoved(this, p, destroyed);
            p->onRemovedFromScene(this, p->getDestroyOnRemoval());
            unregisterObjectWithID(p->getObjectId());
        }

        // Deletion waits until every callback of the round has run, so one leaving object can
        // still be asked about by another.
        for (u32 i = 0; i < toDelete.size(); ++i)
            delete toDelete[i];
    }
}

void Scene::processUnregisterActorAvailableForSpawnPending() {
    PendingUnregisterList list;
    list = m_pendingSpawnUnregs;
    m_pendingSpawnUnregs.clear();
    for (u32 i = 0; i < list.size(); ++i) {
        // An entry without the destroy mark leaves the queue with no further effect.
        if (!list[i].m_destroy)
            continue;
        Pickable* p = list[i].m_pickable;
        // Only the callback, the id map entry and the deletion are needed here: the typed lists
        // are not searched and no broadcast is sent.
        p->onRemovedFromScene(this, p->getDestroyOnRemoval());
        unregisterObjectWithID(p->getObjectId());
        delete p;
    }
}

void Scene::clear() {
    // Transfers are dropped before the flush, which would otherwise hand objects to other scenes
    // in the middle of the clearing. They stay in this scene and are deleted with the rest.
    m_pendingTransfers.clear();
    // Brings objects that still wait for registration into the lists, so that the loops below
    // reach them too.
    flushPending(0);
    // This only queues the removals, so m_actors does not shrink while it is walked; the
    // processUnregisterPending call after the loop empties it.
    for (u32 i = 0; i < m_actors.size(); ++i)
        unregisterActor(m_actors[i], 1);
    processUnregisterPending();
    // Friezes go in a pass after the actors, so they still exist while the actors are being
    // removed and deleted.
    for (u32 i = 0; i < m_friezes.size(); ++i)
        unregisterFrise(m_friezes[i], 1);
    processUnregisterPending();
    processUnregisterActorAvailableForSpawnPending();
    clearObjectIDMap();
    m_targetFilters.clear();
    m_loaded = 0;
    m_templateClient.freeUsedTemplates();
    // No actor is left, so every sub-scene handle still listed (one that
    // was registered twice) names a deleted object.
    m_subSceneActors.clear();
}

void Scene::destroy() {
    // The manager is told twice: here while the scene still holds its objects, and again after
    // clear() when it is empty.
    if (SceneManager* manager = sceneManager())
        manager->onScenePreDestroy(this);
    // Active objects unload before clear(), because each removal also takes its object out of
    // m_activeObjects. Without an id server the handles cannot be resolved and the array stays
    // empty.
    if (!m_activeObjects.isEmpty()) {
        SafeArray<BaseObject*> active;
        if (IdServer* ids = IdServer::instance())
            ids->getObjectListNoNullV2(m_activeObjects, &active);
        for (u32 i = 0; i < active.size(); ++i)
            if (active[i]->IsClassCRC(Pickable::GetClassCRCStatic()))
                static_cast<Pickable*>(active[i])->unloadResources();
    }
    clear();
    if (SceneManager* manager = sceneManager())
        manager->onSceneDestroyed(this);
    // Only the bundle reference this scene's load took is given back.
    if (m_bundleRegistered) {
        // The flag is reset before the bundle is given back, so a second destroy() does not give
        // it back again.
        m_bundleRegistered = 0;
        if (FileManager* files = FileManager::instance())
            files->unregisterBundle(getBundleName(m_path));
    }
}

// --- identity ----------------------------------------------------------------

void Scene::registerObjectWithID(BaseObject* object) {
    if (object) {
        m_objectIdMap[object->getObjectId()] = object;
        // Each of the three methods that change the map takes a new stamp from the shared counter,
        // so code that remembers an earlier stamp can tell that the map has changed since.
        m_objectIdMapStamp = nextObjectIdMapStamp();
    }
}

void Scene::unregisterObjectWithID(const ObjectId& id) {
    m_objectIdMap.erase(id);
    m_objectIdMapStamp = nextObjectIdMapStamp();
}

void Scene::clearObjectIDMap() {
    m_objectIdMap.clear();
    m_objectIdMapStamp = nextObjectIdMapStamp();
}

BaseObject* Scene::getObject(const ObjectId& id) const {
    const auto it = m_objectIdMap.find(id);
    return it == m_objectIdMap.end() ? nullptr : it->second;
}

Pickable* Scene::getPickableFromUserFriendly(const String8& name) const {
    for (u32 i = 0; i < m_pickables.size(); ++i) {
        // Objects without a name are skipped, so an empty name finds nothing. When several objects
        // share a name, the first one in m_pickables is the answer.
        const String8& n = m_pickables[i]->getUserFriendly();
        if (!n.isEmpty() && n.equals(name, true))
            return m_pickables[i];
    }
    return nullptr;
}

// --- activity ----------------------------------------------------------------

namespace {

// The live objects of a handle list, in order, into out (emptied first).
void resolveObjects(const BaseObjectList& list, SafeArray<BaseObject*, 8, MemoryId::mId_Scene>& out) {
    out.clear();
    IdServer* ids = IdServer::instance();
    // out was emptied before this test, so without an id server the caller gets an empty list and
    // not the result of an earlier call.
    if (!ids)
        return;
    for (u32 s = 0; s < list.getSlotCount(); ++s) {
        const BaseObjectList::RefList& refs = list.getRefList(s);
        for (u32 i = 0; i < refs.size(); ++i)
            if (BaseObject* o = ids->getObject(refs[i]))
                out.push_back(o);
    }
}

u32 currentFrame() { return FrameClock::main().getFrameCount(); }

// The sub-scene of a sub-scene actor of this scene, or null (a scene never
// walks into itself).
Scene* subSceneOf(const Scene* scene, const ObjectRef& ref) {
    SubSceneActor* actor = resolveSubSceneActor(ref);
    Scene* sub = actor ? actor->getSubScene() : nullptr;
    return sub != scene ? sub : nullptr;
}

} // namespace

void Scene::setActive(i32 active) {
    if (active == m_active)
        return;
    // Queued objects join or leave first, so the callbacks below reach exactly the objects that
    // belong to the scene now.
    flushPending(0);
    if (active) {
        for (u32 i = 0; i < m_pickables.size(); ++i)
            m_pickables[i]->onSceneActive();
    } else {
        for (u32 i = 0; i < m_pickables.size(); ++i)
            m_pickables[i]->onSceneInactive();
        if (!m_activeObjects.isEmpty()) {
            SafeArray<BaseObject*, 8, MemoryId::mId_Scene> objects;
            // The handles are resolved into a local array, so a callback may change
            // m_activeObjects during the walk. Objects that were active get onBecomeInactive on
            // top of onSceneInactive.
            resolveObjects(m_activeObjects, objects);
            for (u32 i = 0; i < objects.size(); ++i)
                if (Pickable* p = DynamicCast<Pickable>(objects[i]))
                    p->onBecomeInactive();
        }
        m_activeObjects.clear();
    }
    // Stored only after the callbacks, which therefore still see the old state; the broadcast that
    // follows sees the new one.
    m_active = active;
    if (SceneManager* manager = sceneManager())
        manager->broadcastPostSceneActivation(this, active);
}

void Scene::setIsAlwaysActive(i32 on) {
    // Turning the flag on also activates the scene. Turning it off removes only the flag, and the
    // scene stays active until setActive(0).
    if (on)
        setActive(1);
    m_alwaysActive = on;
}

void Scene::activeAll(i32 clear) {
    // With clear at 0 the pickables are added to the handles already there. The clearing only
    // drops handles and sends the objects no callback.
    if (clear)
        m_activeObjects.clear();
    for (u32 i = 0; i < m_pickables.size(); ++i) {
        Pickable* p = m_pickables[i];
        p->loadResources();
        m_activeObjects.addObject(p->getRef(), 0);
    }
}

void Scene::forceLoadResourcesAndDisableUnload() {
    for (u32 i = 0; i < m_pickables.size(); ++i)
        m_pickables[i]->loadResources();
}

bool Scene::isAlwaysActiveActor(Actor* actor) const {
    return actor && indexOf(m_alwaysActiveActors, actor, nullptr) >= 0;
}

void Scene::setAlwaysActiveActor(Actor* actor, i32 on) {
    if (!actor)
        return;
    const i32 index = indexOf(m_alwaysActiveActors, actor, nullptr);
    if (on) {
        // Listed once, so that one call to turn it off always takes it out.
        if (index < 0)
            m_alwaysActiveActors.push_back(actor);
        actor->loadResources();
        // Turning it on takes the actor out of the cells and then forbids them, so cells no longer
        // decide about it. Turning it off goes the other way: allowed again first, then
        // registered.
        actor->unregisterFromWorldCells();
        actor->setAllowedCell(0);
    } else {
        if (index >= 0)
            m_alwaysActiveActors.removeAtUnordered(u32(index));
        actor->resetCellUpdateInfo();
        actor->setAllowedCell(1);
        actor->registerInWorldCells();
    }
}

void Scene::getActiveObjectsRecursive(BaseObjectList& list) const {
    list.mergeArray(m_activeObjects);
    // Each sub-scene merges its own objects and then goes down into its own sub-scenes. subSceneOf
    // leaves out a scene that holds itself, which would never end.
    for (u32 i = 0; i < m_subSceneActors.size(); ++i)
        if (Scene* sub = subSceneOf(this, m_subSceneActors[i]))
            sub->getActiveObjectsRecursive(list);
}

bool Scene::isPhysicalReady() {
    if (m_loading)
        return false;
    if (isEmpty())
        return true;
    // An ordinary scene without a world, or in a world with cells, is ready with no look at its
    // objects. Only an always-active scene or a world without cells goes through the list below.
    if (!m_alwaysActive) {
        World* world = getWorld();
        if (!world || world->usesCells())
            return true;
    }
    bool ready = true;
    // The loop does not stop at the first object that is not ready. Each turn also asks its object
    // to load, so all of them get on together instead of one per call.
    for (u32 i = 0; i < m_pickables.size(); ++i) {
        Pickable* p = m_pickables[i];
        if (!p->updatePhysicalReady())
            ready = false;
        p->loadResources();
        if (!p->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            continue;
        // A sub-scene actor is ready with its content: one without a scene
        // is ready only when it names no scene file.
        SubSceneActor* actor = static_cast<SubSceneActor*>(p);
        Scene* sub = actor->getSubScene();
        if (sub == this)
            continue;
        if (sub ? !sub->isPhysicalReady() : !actor->getSubScenePath().isEmpty())
            ready = false;
    }
    return ready;
}

void Scene::disconnectFromCells() {
    // Only this scene's own objects are changed; the contents of its sub-scenes keep their
    // setting.
    for (u32 i = 0; i < m_friezes.size(); ++i)
        m_friezes[i]->setAllowedCell(0);
    for (u32 i = 0; i < m_actors.size(); ++i)
        m_actors[i]->setAllowedCell(0);
}

void Scene::addActiveObject(Pickable* object) {
    if (object)
        m_activeObjects.addObject(object->getRef(), 0);
}

void Scene::appendActiveObject(Pickable* object) {
    if (object)
        m_activeObjects.addObject(object->getRef(), 1);
}

void Scene::addLightActor(const ObjectRef& actor) {
    // Each light actor is listed once, so a single removal takes it out and fillDrawList adds its
    // light once per pass.
    if (actor.isValid() && m_lightActors.find(actor) < 0)
        m_lightActors.push_back(actor);
}

void Scene::removeLightActor(const ObjectRef& actor) {
    const i32 index = m_lightActors.find(actor);
    if (index >= 0)
        m_lightActors.removeAtUnordered(u32(index));
}

// --- frame lists -----------------------------------------------------------------

void Scene::fillUpdateList(ObjectGroup* groups) {
    // A held game queues no updates. fillDrawList has no such test, so the scene goes on being
    // drawn.
    if (FramePause::isGameHeld())
        return;
    // m_frameObjects is a work list shared with fillDrawList. Each pass fills it afresh and
    // empties it at the end, so its plain pointers do not outlast the pass.
    resolveObjects(m_activeObjects, m_frameObjects);
    for (u32 i = 0; i < m_frameObjects.size(); ++i) {
        Pickable* p = DynamicCast<Pickable>(m_frameObjects[i]);
        if (p && p->isEnabled())
            p->addObjectInGroupForUpdate(groups, 0);
    }
    m_frameObjects.clear();
}

void Scene::fill2DUpdateList(ObjectGroup* groups) {
    // Emptied even when the scene is inactive, so that draw2D finds no pointers from an earlier
    // frame.
    m_2DDrawList.clear();
    if (!m_active)
        return;
    World* world = getWorld();
    const bool updates = !FramePause::isGameHeld() && world && world->getUpdateFlag();
    GFXAdapter* gfx = GFXAdapter::instance();
    // Without a graphics adapter there is no screen to test against: actors are still updated, but
    // none enters the draw list.
    const AABB screen = gfx ? gfx->getScreenAABB() : AABB();
    const u32 frame = currentFrame();

    for (u32 i = 0; i < m_2DActors.size(); ++i) {
        Actor* actor = m_2DActors[i];
        if (!actor->isEnabled() || actor->hasFlag(Pickable::Flag_TaggedForDeletion))
            continue;
        // isActive() is asked again right after this, so an actor that becomes active here can be
        // updated in the same frame.
        if (updates && !actor->isActive())
            actor->onBecomeActive();
        // An actor that is not active is not updated; it is still drawn when
        // on screen (a paused game keeps its 2D display).
        if (actor->isActive()) {
            if (updates && actor->isPhysicalReady()) {
                actor->setActiveForFrame(frame);
                actor->addObjectInGroupForUpdate(groups, 0);
            } else {
                // Reached by an active actor that is not ready and by every active actor while
                // updates are off; its readiness moves on, but it joins no update group.
                actor->updatePhysicalReady();
            }
        }
        const AABB& box = actor->updateAbsoluteAABB();
        if (gfx && box.checkOverlap(screen))
            m_2DDrawList.push_back(actor);
    }
}

void Scene::fillDrawList() {
    // The LightComponent class derives from ActorComponent alone, so the
    // component found by its class CRC is that object at the same address.
    if (SafeArray<LightComponent*>* lights = World::getFrameLists().m_frameLights)
        for (u32 i = 0; i < m_lightActors.size(); ++i)
            if (Actor* actor = ActorRef(m_lightActors[i]).getActor())
                if (ActorComponent* light = actor->getComponentFromStaticClassCRC(LightComponentCRC))
                    lights->push_back(reinterpret_cast<LightComponent*>(light));

    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    const u32 frame = currentFrame();
    resolveObjects(m_activeObjects, m_frameObjects);
    for (u32 i = 0; i < m_frameObjects.size(); ++i) {
        Pickable* p = DynamicCast<Pickable>(m_frameObjects[i]);
        if (!p)
            continue;
        // 2D actors are left to draw2D, which has its own list. The enabled test applies to actors
        // only; a frieze goes straight to the visibility test.
        if (Actor* actor = asActor(p)) {
            if (actor->is2D() || !actor->isEnabled())
                continue;
        }
        if (p->isVisible(camera)) {
            p->setLastVisibleFrame(frame);
            p->addObjectInGroupForDraw();
        }
    }
    m_frameObjects.clear();
}

void Scene::draw2D() {
    if (m_active)
        for (u32 i = 0; i < m_2DDrawList.size(); ++i)
            m_2DDrawList[i]->draw2D();
    // Emptied whether or not anything was drawn, so one fill is drawn at most once.
    m_2DDrawList.clear();
}

// --- checkpoints and editing -----------------------------------------------------------

void Scene::forcedActorsSaveCheckpoint() {
    for (u32 i = 0; i < m_actors.size(); ++i)
        m_actors[i]->saveCheckpointData();
}

void Scene::forcedActorsLoadCheckpoint() {
    // 1. Spawned actors leave (their removal is applied at once).
    for (u32 i = 0; i < m_actors.size(); ++i)
        m_actors[i]->deleteSpawnedActors();
    flushPending(0);

    // 2. What the actors contain, then the friezes.
    SafeArray<ActorRef> actors;
    SafeArray<ObjectRef> objects;
    actors.reserve(1024);
    objects.reserve(1024);
    for (u32 i = 0; i < m_actors.size(); ++i) {
        Actor* actor = m_actors[i];
        if (actor->isSerializable() && !actor->hasActorFlag(Actor::ActorFlag_Spawned))
            actor->registerContainedPickables(actors, objects);
    }
    // Friezes are remembered by handle and looked up again in step 6, so one that disappears
    // during the reloads is passed over.
    for (u32 i = 0; i < m_friezes.size(); ++i)
        objects.push_back(m_friezes[i]->getRef());

    // 3. Every contained actor is rebuilt from its snapshot; its reload ends
    // below, once all of them are rebuilt.
    m_actorHotReloads.clear();
    m_actorHotReloads.reserve(64);
    for (u32 i = 0; i < actors.size(); ++i) {
        Actor* actor = actors[i].getActor();
        // The test from step 2 is repeated because these are the contained actors, which can be
        // others than the ones that were asked there.
        if (!actor || !actor->isSerializable() || actor->hasActorFlag(Actor::ActorFlag_Spawned))
            continue;
        ActorHotReload record;
        record.m_actor = actor->getRef();
        actor->fillHotReloadDataAndHotReload(record, 0, 1);
        m_actorHotReloads.push_back(record);
    }

    // 4. The reloads end.
    for (u32 i = 0; i < m_actorHotReloads.size(); ++i) {
        // The record keeps a handle, and each step resolves it again, so an actor lost in an
        // earlier step is skipped in the later ones.
        ActorHotReload& record = m_actorHotReloads[i];
        record.m_children.clear();
        if (Actor* actor = ActorRef(record.m_actor).getActor())
            actor->postHotReload(record, Pickable::HotReload_Reload);
    }

    // 5. The checkpoint data is read back.
    for (u32 i = 0; i < m_actorHotReloads.size(); ++i)
        if (Actor* actor = ActorRef(m_actorHotReloads[i].m_actor).getActor())
            actor->postLoadCheckpointData();

    // 6. The friezes.
    IdServer* ids = IdServer::instance();
    for (u32 i = 0; ids && i < objects.size(); ++i)
        if (Frise* frieze = asFrise(DynamicCast<Pickable>(ids->getObject(objects[i]))))
            frieze->postCheckPoint();

    // 7.
    m_actorHotReloads.clear();
}

void Scene::replaceReinitDataByCurrent() {
    for (u32 i = 0; i < m_actors.size(); ++i)
        m_actors[i]->replaceReinitDataByCurrent();
}

void Scene::onSceneCollect(Vector<Pickable*>& actors, Vector<Pickable*>& friezes) {
    for (u32 i = 0; i < m_actors.size(); ++i) {
        actors.push_back(m_actors[i]);
        // An actor stands before whatever it adds itself. Both output lists are only appended to,
        // so the results of several calls add up.
        m_actors[i]->onSceneCollect(actors, friezes);
    }
    for (u32 i = 0; i < m_friezes.size(); ++i)
        friezes.push_back(m_friezes[i]);
}

// --- save filters ------------------------------------------------------------------------

void Scene::removeUnserializableFromLists() {
    u32 i = 0;
    while (i < m_friezes.size()) {
        Frise* frieze = m_friezes[i];
        if (!frieze->isSerializable() || isFilteringObject(frieze->getUserFriendly(), s_CurrentBinaryTarget)) {
            m_setAsideFriezes.push_back(frieze);
            // The set-aside object is kept, not deleted, but the order can change. With friezes A,
            // B, C, D and B set aside, D fills the gap and the file gets A, D, C; after the
            // restore the list is A, D, C, B.
            m_friezes.removeAtUnordered(i);
            continue;
        }
        ++i;
    }

    const bool filterEditorComponents = (m_options & Option_FilterEditorComponents) != 0;
    i = 0;
    while (i < m_actors.size()) {
        Actor* actor = m_actors[i];
        // The two component tests count only when the option is set. The others always apply: an
        // actor that is not serializable, has no template path or is filtered for the current
        // target stays out of the file.
        const bool setAside =
            (filterEditorComponents && (actor->getComponentFromStaticClassCRC(TODOComponentCRC) ||
                                        actor->getComponentFromStaticClassCRC(Bor_SceneSettingsComponentCRC))) ||
            !actor->isSerializable() || actor->getTemplatePathRef().isEmpty() ||
            isFilteringObject(actor->getUserFriendly(), s_CurrentBinaryTarget);
        if (setAside) {
            m_setAsideActors.push_back(actor);
            m_actors.removeAtUnordered(i);
            continue;
        }
        ++i;
    }
}

void Scene::restoreUnserializableFromLists() {
    for (u32 i = 0; i < m_setAsideFriezes.size(); ++i)
        m_friezes.push_back(m_setAsideFriezes[i]);
    for (u32 i = 0; i < m_setAsideActors.size(); ++i)
        m_actors.push_back(m_setAsideActors[i]);
    // Emptied so that the next write starts from nothing; otherwise its restore would list these
    // objects a second time.
    m_setAsideFriezes.clear();
    m_setAsideActors.clear();
}

bool Scene::isFilteringObject(const String8& name, const String& target) const {
    for (const TargetFilterList& filter : m_targetFilters) {
        if (!(String(filter.m_target) == target))
            continue;
        for (const String8& filtered : filter.m_filtered)
            if (filtered == name)
                return true;
        // The first filter list for the target decides, and a later list for the same target is
        // not consulted.
        return false;
    }
    return false;
}

} // namespace ZOK
