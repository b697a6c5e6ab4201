/*
 * Turns trigger events into background loading of other worlds, with one record per world path.
 * start reads the children of the LinkComponent on the same actor and creates or extends records,
 * stop only marks them, and Update does the rest: it starts the prefetch once loading ends, polls
 * for readiness and deletes stopped worlds. Records hold references instead of pointers, so each
 * world is resolved again before use and may have gone in the meantime.
 */
#include "gameplay/gameflow/PrefetchComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

// Null covers an unset reference, an object that no longer resolves and an object that is not a
// World; callers treat the three alike.
World* prefetchWorldOf(const ObjectRef& ref) { return ref.isValid() ? DynamicCast<World>(ref.getObject()) : nullptr; }

void addTargetOnce(Vector<ObjectPath>& targets, const ObjectPath& path) {
    for (const ObjectPath& t : targets)
        if (t == path)
            return;
    targets.push_back(path);
}

} // namespace

PrefetchComponent::~PrefetchComponent() {
    for (WorldPrefetch& record : m_worldPrefetches) {
        World* world = prefetchWorldOf(record.m_world);
        if (!world)
            continue;
        if (world->isLoading()) {
            // The scene loader still fills it: the game manager deletes it
            // once its load has finished (a program without one, a tool,
            // leaves it to the world manager's own teardown).
            if (GameManager* game = GameManager::instance())
                game->addPreloadMapPendingDelete(record.m_world);
            continue;
        }
        // The prefetch is stopped before the world is deleted, the same order as in Update.
        world->stopPrefetch();
        if (WorldManager* worlds = WorldManager::instance())
            worlds->deleteWorld(world);
    }
}

void PrefetchComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void PrefetchComponent::onEvent(Event* event) {
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated)
            start();
        else
            stop();
    }
}

void PrefetchComponent::start() {
    const LinkComponent* link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!link)
        return;
    for (const ChildEntry& entry : link->getChildren()) {
        const ObjectPath& p = entry.getPath();
        // An absolute path names its world itself. A relative one belongs to the actor's own
        // world, whose root scene path becomes the record's key.
        const bool absolute = p.isAbsolute();
        String8 worldPath;
        if (absolute) {
            SceneObjectPathUtils::getWorldFromAbsolutePath(p, worldPath);
        } else if (World* own = m_actor->getWorld()) {
            if (const Scene* root = own->getRootScene())
                worldPath = root->getPath().getString8();
        }
        WorldPrefetch* record = nullptr;
        // Children in the same world share a record: two in world A and one in world B give two
        // records and two loads, with two targets in A's record.
        for (WorldPrefetch& r : m_worldPrefetches)
            if (r.m_worldPath == worldPath) {
                record = &r;
                break;
            }
        if (!record) {
            m_worldPrefetches.push_back(WorldPrefetch());
            // This pointer goes into the vector and a later push_back can invalidate it, so it is
            // looked up afresh for each child.
            record = &m_worldPrefetches.back();
            record->m_worldPath = worldPath;
            if (absolute) {
                if (WorldManager* worlds = WorldManager::instance()) {
                    LoadInfo info;
                    info.m_mapPath = Path(worldPath.cStr());
                    info.m_asyncLoad = 1;
                    record->m_world = worlds->createAndLoadWorld(info);
                }
            }
        }
        // Cancels a stop that Update has not carried out yet, so a quick release and new trigger
        // keeps the world and its loading progress.
        record->m_stopRequested = 0;
        if (absolute) {
            addTargetOnce(record->m_targets, p);
        } else if (const Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, p)) {
            // Relative children are stored as absolute paths too, so the duplicate test compares
            // paths of one form. An empty id text means no usable path came out, and the child is
            // left out.
            ObjectPath target;
            SceneObjectPathUtils::getAbsolutePathFromObject(object, target);
            if (!target.getIdText().isEmpty())
                addTargetOnce(record->m_targets, target);
        }
    }
}

void PrefetchComponent::stop() {
    for (WorldPrefetch& record : m_worldPrefetches)
        record.m_stopRequested = 1;
}

void PrefetchComponent::Update(f32) {
    // The index advances only when a record is kept. After erasing record 1 of 3, the old record 2
    // sits at index 1 and is handled next.
    for (u32 i = 0; i < u32(m_worldPrefetches.size());) {
        WorldPrefetch& record = m_worldPrefetches[i];
        World* world = prefetchWorldOf(record.m_world);
        if (!world) {
            m_worldPrefetches.erase(m_worldPrefetches.begin() + i);
            continue;
        }
        const bool loading = world->isLoading() != 0;
        // Nothing is prefetched while the world loads. The targets are handed over once, right
        // before the prefetch starts, and later updates only poll for readiness.
        if (!record.m_physicalReady && !loading) {
            if (!record.m_prefetchStarted) {
                world->getPrefetchTargets() = record.m_targets;
                world->prefetchResource();
                record.m_prefetchStarted = 1;
            }
            if (world->isPhysicalReady())
                record.m_physicalReady = 1;
        }
        // A stop requested during loading stays pending until an update finds the load finished.
        // Neither record nor world may be used after the erase, hence the continue.
        if (record.m_stopRequested && !loading) {
            world->stopPrefetch();
            if (WorldManager* worlds = WorldManager::instance())
                worlds->deleteWorld(world);
            m_worldPrefetches.erase(m_worldPrefetches.begin() + i);
            continue;
        }
        ++i;
    }
}

ActorComponent* PrefetchComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PrefetchComponent();
}

} // namespace ZOK
