/*
 * Runs a launcher as a small state machine in which changeState starts the animations and
 * updateState watches for their end. Events, triggers and the timer all lead to launchBullet,
 * which enters the launch state, makes the bullet at the spawn bone and keeps it in m_heldBullet.
 * While the launch animation runs, each update moves that bullet back onto the bone. Leaving the
 * firing state, or entering the closing state in single-shot mode, hands the bullet its direction
 * and its physics. onActorLoaded has to run first, since it finds the animation component and
 * declares the bullet to the spawner.
 */
#include "game/hazards/Bor_BulletLauncherComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

void Bor_BulletLauncherComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so their order here is the order of the data; a new or
    // moved field shifts the ones after it.
    serializer->Serialize(nullptr, m_bulletPath);
    serializer->Serialize(nullptr, m_spawnBone);
    serializer->Serialize(nullptr, m_bulletDepthOffset);
    serializer->Serialize(nullptr, m_spawnInWorldRootScene);
    serializer->Serialize(nullptr, m_closedAnim);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_openedAnim);
    serializer->Serialize(nullptr, m_fireAnim);
    serializer->Serialize(nullptr, m_closeAnim);
    serializer->Serialize(nullptr, m_stayOpen);
    serializer->Serialize(nullptr, m_useTimer);
    serializer->Serialize(nullptr, m_launchOnTrigger);
}

ActorComponent* Bor_BulletLauncherComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BulletLauncherComponent();
}

u32 Bor_BulletLauncherComponent_Template::getComponentClassCRC() const {
    return Bor_BulletLauncherComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

const StringID& Bor_BulletLauncherComponent::openId() {
    static const StringID id("Open");
    return id;
}

const StringID& Bor_BulletLauncherComponent::closeId() {
    static const StringID id("Close");
    return id;
}

const Bor_BulletLauncherComponent_Template* Bor_BulletLauncherComponent::getLauncherTemplate() const {
    return DynamicCast<Bor_BulletLauncherComponent_Template>(m_template);
}

void Bor_BulletLauncherComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    m_timedSpawnerData.Serialize(serializer, flags);
}

void Bor_BulletLauncherComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    if (!m_actor || !tpl)
        return;
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_tween = m_actor->GetComponent<TweenComponent>();
    if (!tpl->m_bulletPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_bulletGenerator, tpl->m_bulletPath);
    }
    m_actor->registerEvent(Bor_EventBulletLaunch::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    m_timedSpawner.initialize(m_actor, &m_timedSpawnerData, nullptr);
    // The timer only raises requests; Update turns each into a call of launchBullet, so timed
    // shots take the same path as the others. It starts switched off and waits for a trigger.
    m_timedSpawner.m_requestOnly = true;
    m_timedSpawner.setActivate(0, 0);
    if (tpl->m_useTimer && m_tween)
        m_tween->pause();
}

void Bor_BulletLauncherComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    if (!tpl)
        return;
    if (tpl->m_useTimer && m_tween)
        m_tween->pause();
    // Without a named closed animation the state stays as it was, State_None after the load; a
    // launch works from there too, since only State_Opening blocks one.
    if (tpl->m_closedAnim.isValid())
        changeState(State_Closed);
}

void Bor_BulletLauncherComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    if (!tpl)
        return;
    if (Bor_EventBulletLaunch* launch = DynamicCast<Bor_EventBulletLaunch>(event)) {
        if (m_state != State_Opening)
            launchBullet(launch);
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // The timer takes precedence: with m_useTimer set a trigger only switches the timer, and
        // m_launchOnTrigger is not looked at.
        if (tpl->m_useTimer) {
            m_timedSpawner.setActivate(trigger->m_activated, 1);
        } else if (m_state != State_Opening && tpl->m_launchOnTrigger) {
            Bor_EventBulletLaunch launch;
            launchBullet(&launch);
        }
    } else if (EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        if (generic->m_id == openId())
            changeState(State_Opening);
        else if (generic->m_id == closeId())
            changeState(State_Closing);
    }
}

void Bor_BulletLauncherComponent::Update(f32 dt) {
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    if (!m_actor || !tpl)
        return;
    if (tpl->m_useTimer) {
        m_timedSpawner.update(dt);
        // As a launch event: none while a single shot holds its bullet
        // (the held one would never be let go).
        if (m_timedSpawner.isSpawnRequested() && m_state != State_Opening) {
            Bor_EventBulletLaunch launch;
            launchBullet(&launch);
        }
    }
    // Runs after the timer, so a bullet launched in this update is already checked or glued to the
    // bone in the same one.
    updateState();
}

Vec2d Bor_BulletLauncherComponent::facing() const {
    const f32 a = m_actor->getAngle();
    const Vec2d d(std::cos(a), std::sin(a));
    // A flip turns the direction right round: at angle 0 it is (1, 0), flipped (-1, 0).
    return m_actor->isFlipped() ? -d : d;
}

void Bor_BulletLauncherComponent::launchBullet(Bor_EventBulletLaunch* event) {
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    if (!m_actor || !tpl)
        return;
    // A launch while firing: the bullet still held goes first, or it would
    // stay held, physics off, once the next one takes its place.
    if (m_state == State_Firing)
        releaseHeldBullet();
    // The state changes before the bone is looked up, so the launch animation plays even when no
    // bullet can be made below.
    changeState(tpl->m_stayOpen ? State_Firing : State_Opening);
    m_boneIndex = findBone(tpl->m_spawnBone);
    Vec2d bone;
    if (m_boneIndex < 0 || !getBoneWorldPos(m_boneIndex, bone))
        return;
    const Vec3d pos(bone.x, bone.y, m_actor->getPos().z + tpl->m_bulletDepthOffset);
    // The launcher's own scene is the fallback when there is no current world or it has no root
    // scene.
    Scene* scene = m_actor->getScene();
    if (tpl->m_spawnInWorldRootScene) {
        WorldManager* worlds = WorldManager::instance();
        World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
        if (world && world->getRootScene())
            scene = world->getRootScene();
    }
    Actor* bullet = m_bulletGenerator.getSpawnee(scene, pos, 0.f);
    if (!bullet)
        return;
    bullet->setFlipped(m_actor->isFlipped());
    bullet->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
    // Physics goes off before the bullet is enabled, so it does not start out enabled with physics
    // running while it should sit on the bone.
    if (PhysComponent* phys = bullet->GetComponent<PhysComponent>())
        phys->setDisabled(1);
    bullet->enable();
    // The bullet gets the launch event itself: the sender's one for an event launch, a default one
    // for a trigger or the timer.
    bullet->onEvent(event);
    m_heldBullet = ActorRef(bullet);
    ++m_launchCount;
}

void Bor_BulletLauncherComponent::releaseHeldBullet() {
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    Actor* bullet = m_heldBullet.getActor();
    if (!bullet || !tpl)
        return;
    EventSetDirection direction;
    // The bullet is told its direction before its physics comes back on, so it has a heading by
    // the time it can move.
    direction.setDirection(facing());
    direction.setSender(m_actor->getRef());
    bullet->onEvent(&direction);
    if (PhysComponent* phys = bullet->GetComponent<PhysComponent>())
        phys->setDisabled(0);
    const Vec3d& pos = bullet->getPos();
    // Takes back the depth added while held: with the launcher at z 2 and an offset of 0.5, the
    // bullet is held at 2.5 and let go at 2.
    bullet->setPos(Vec3d(pos.x, pos.y, pos.z - tpl->m_bulletDepthOffset));
}

void Bor_BulletLauncherComponent::changeState(State_t state) {
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    if (state == m_state || !tpl)
        return;
    // Whatever state follows, leaving State_Firing lets the bullet go, so a "Close" event in the
    // middle of a shot does not keep it.
    if (m_state == State_Firing)
        releaseHeldBullet();
    m_state = state;
    // Indexed by State_t, so the order must follow the enum and not the template's fields. Slot 0
    // is null for State_None, which the range test below keeps from being dereferenced.
    const StringID* anims[] = {nullptr,          &tpl->m_closedAnim, &tpl->m_openAnim,
                               &tpl->m_fireAnim, &tpl->m_openedAnim, &tpl->m_closeAnim};
    if (state >= State_Closed && state <= State_Closing)
        playAnim(*anims[state]);
    // Single-shot mode only: a stay-open launcher has already released on leaving State_Firing,
    // and a second release would take the depth offset off twice.
    if (state == State_Closing && !tpl->m_stayOpen)
        releaseHeldBullet();
}

void Bor_BulletLauncherComponent::glueHeldBullet() {
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    Actor* bullet = m_heldBullet.getActor();
    Vec2d bone;
    if (!bullet || m_boneIndex < 0 || !getBoneWorldPos(m_boneIndex, bone))
        return;
    // Sets z from the launcher each time instead of adding to the bullet's own, so the offset does
    // not build up over the updates.
    bullet->setPos(Vec3d(bone.x, bone.y, m_actor->getPos().z + tpl->m_bulletDepthOffset));
    f32 angle = 0.f;
    int flipped = 0;
    // Half a turn for a flipped launcher gives the same direction as facing(), so the held bullet
    // already points the way it will be sent.
    const f32 a = m_actor->getAngle() + (m_actor->isFlipped() ? 3.14159265f : 0.f);
    AIUtils::getAngleAndFlipped(Vec2d(std::cos(a), std::sin(a)), angle, flipped);
    bullet->setAngle(angle);
    bullet->setFlipped(flipped);
}

void Bor_BulletLauncherComponent::updateState() {
    const Bor_BulletLauncherComponent_Template* tpl = getLauncherTemplate();
    // The template is used unchecked because Update, the caller, has tested it. Each call takes at
    // most one step: with no animations named, a timed single shot goes from 2 to 5 in the update
    // that launches it and from 5 to 1 in the next.
    switch (m_state) {
    case State_Opening:
        if (tpl->m_stayOpen) {
            if (isAnimEnded(tpl->m_openAnim))
                changeState(State_Open);
        } else if (isAnimEnded(tpl->m_openAnim)) {
            // Entering State_Closing is what lets the single shot's bullet go.
            changeState(State_Closing);
        } else {
            glueHeldBullet();
        }
        break;
    case State_Firing:
        if (isAnimEnded(tpl->m_fireAnim))
            changeState(State_Open);
        else
            glueHeldBullet();
        break;
    case State_Closing:
        if (isAnimEnded(tpl->m_closeAnim))
            changeState(State_Closed);
        break;
    // The closed, open and initial states have no end of their own; they last until an event or
    // the timer changes them.
    default:
        break;
    }
}

void Bor_BulletLauncherComponent::playAnim(const StringID& name) {
    if (m_animLight)
        m_animLight->setAnim(name);
}

bool Bor_BulletLauncherComponent::isAnimEnded(const StringID& name) const {
    // Nothing to wait for.
    if (!name.isValid())
        return true;
    // The name must match as well, or another animation that has finished would end this state too
    // early.
    return m_animLight && m_animLight->getCurrentAnimName() == name && m_animLight->isSubAnimFinished();
}

i32 Bor_BulletLauncherComponent::findBone(const StringID& name) const {
    return m_animLight ? m_animLight->getBoneIndex(name) : -1;
}

bool Bor_BulletLauncherComponent::getBoneWorldPos(i32 index, Vec2d& out) const {
    // The sign is tested before the cast, as -1 for a missing bone would become a huge unsigned
    // index.
    return m_animLight && index >= 0 && m_animLight->getBonePos(u32(index), out, 0);
}

} // namespace ZOK
