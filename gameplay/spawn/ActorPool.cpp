/*
 * Creates actors ahead of time, keeps them disabled and out of the world cells, and lends them out
 * from a stack of free references. initialize() must come first, since createActor() relies on the
 * owner and the generator it sets up. getActor() pops and enables an actor, and a recycle event
 * with this pool's id pushes it back.
 */
#include "gameplay/spawn/ActorPool.h"

#include "core/file/Path.h"
#include "engine/scene/Scene.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

static u32 s_nextPoolId = 0;

u32 ActorPool::getNextPoolId() { return s_nextPoolId; }
void ActorPool::setNextPoolId(u32 id) { s_nextPoolId = id; }

ActorPool::ActorPool() {
    // All ones is the id of no pool: the counter never hands it out.
    m_poolId = s_nextPoolId;
    ++s_nextPoolId;
    if (s_nextPoolId == 0xFFFFFFFFu) {
        s_nextPoolId = 0;
        m_poolId = 0;
    }
}

ActorPool::~ActorPool() { destroy(); }

void ActorPool::initialize(Actor* owner, u32 count, const Path& path, int growWhenEmpty, int loadResourcesAtCreation) {
    if (!owner)
        return;
    m_allActors.reserve(count);
    m_freeActors.reserve(count);
    m_owner = ActorRef(owner);
    m_growWhenEmpty = growWhenEmpty;
    m_initialCount = count;
    m_loadResourcesAtCreation = loadResourcesAtCreation;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(owner, &m_generator, path);
    for (u32 i = 0; i < count; ++i)
        createActor();
}

void ActorPool::createActor() {
    Actor* owner = m_owner.getActor();
    if (!owner)
        return;
    Actor* actor = m_generator.getSpawnee(owner->getScene(), Vec3d::Zero, 0.f);
    if (!actor)
        return;
    actor->setActorFlag(Actor::ActorFlag_Spawned, false); // not removed with the spawned actors
    actor->setActorFlag(Actor::ActorFlag_DestructionNeedsValidation, true);
    // An idle actor is disabled and barred from the cells; getActor() reverses both when it hands
    // the actor out.
    actor->disable();
    actor->setAllowedCell(0);
    if (m_loadResourcesAtCreation)
        actor->loadResources();
    m_allActors.push_back(actor->getRef());
    m_freeActors.push_back(actor->getRef());
    EventPoolActorRegistration registration;
    registration.setSender(owner->getRef());
    registration.setOwner(owner->getRef());
    registration.setPoolId(m_poolId);
    registration.setRegistered(1);
    actor->onEvent(&registration);
}

Actor* ActorPool::getActor(const Vec3d& pos, f32 angle) {
    // Growth adds one actor per call, which the pop below takes at once. The second empty test
    // covers a failed createActor(), for example when the owner no longer exists.
    if (m_freeActors.empty()) {
        if (!m_growWhenEmpty)
            return nullptr;
        createActor();
        if (m_freeActors.empty())
            return nullptr;
    }
    const ObjectRef ref = m_freeActors.back();
    m_freeActors.pop_back();
    Actor* actor = ActorRef(ref).getActor();
    if (!actor)
        return nullptr; // a stale entry costs one call; no other is tried
    // The actor is placed before it enters the cells and is enabled last, so it does not come
    // alive at the spot where it was recycled.
    actor->setWorldInitialPos(pos);
    actor->forceMove(pos);
    actor->setWorldInitialRot(angle);
    actor->setAngle(angle);
    actor->resetCurrentInfos();
    actor->setAllowedCell(1);
    actor->registerInWorldCells();
    actor->enable();
    return actor;
}

void ActorPool::onEvent(Event* event) {
    const EventPoolActorRecycle* recycle = DynamicCast<EventPoolActorRecycle>(event);
    if (recycle && recycle->getPoolId() == m_poolId)
        recycleActor(recycle->getActor());
}

void ActorPool::recycleActor(const ObjectRef& ref) {
    if (Actor* actor = ActorRef(ref).getActor()) {
        actor->disable();
        actor->unregisterFromWorldCells();
        if (actor->isActive())
            actor->onBecomeInactive();
        actor->setAllowedCell(0);
    }
    // Two destruction requests in one frame recycle the actor twice: a
    // reference already free is not pushed again, or it would be handed out
    // twice. A stale one is still pushed; getActor drops it.
    if (m_freeActors.find(ref) >= 0)
        return;
    m_freeActors.push_back(ref);
}

void ActorPool::destroy() {
    for (u32 i = 0; i < m_allActors.size(); ++i) {
        Actor* actor = ActorRef(m_allActors[i]).getActor();
        if (!actor)
            continue;
        // The actor must forget the pool before its destruction is requested; while it is still
        // registered, its pool component would veto the request and send it back.
        EventPoolActorRegistration forget;
        forget.setOwner(ObjectRef());
        forget.setPoolId(0xFFFFFFFFu);
        forget.setRegistered(0);
        actor->onEvent(&forget);
        actor->requestDestruction();
    }
    // With both lists empty, a second call, such as the destructor's after an explicit destroy(),
    // finds nothing to do.
    m_allActors.clear();
    m_freeActors.clear();
}

} // namespace ZOK
