/*
 * Runs the dark bird's cycle of hiding, flying in, living on its perch and flying off. The score's
 * open and close events start the flights by choosing a behaviour and then sending the actor a
 * curve to follow. m_appeared decides whether Update lets the bird exist or hides it again, so it
 * must stay true until the leaving flight has finished. Roaming attaches the bird to its parent,
 * while a vacuum, a hit or death detaches it and hands movement to the mover.
 */
#include "game/enemies/Bor_DarkBirdAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// The template owns both behaviour templates and cannot be copied, so each is deleted once;
// deleting a null one does nothing.
Bor_DarkBirdAIComponent_Template::~Bor_DarkBirdAIComponent_Template() {
    delete m_leaveBehavior;
    delete m_bounceBehavior;
}

void Bor_DarkBirdAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_GroundEnemyAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_flyOffset);
    serializer->Serialize(nullptr, m_detachOnDeath);
    TemplateAIBehavior::SerializeMember(serializer, m_leaveBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_bounceBehavior, flags);
}

ActorComponent* Bor_DarkBirdAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DarkBirdAIComponent();
}

u32 Bor_DarkBirdAIComponent_Template::getComponentClassCRC() const {
    return Bor_DarkBirdAIComponent::GetClassCRCStatic();
}

const Bor_DarkBirdAIComponent_Template* Bor_DarkBirdAIComponent::getBirdTemplate() const {
    return DynamicCast<Bor_DarkBirdAIComponent_Template>(m_template);
}

void Bor_DarkBirdAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The ground enemy makes its behaviours only into an empty list: the
    // bird's own two follow them, initialised here as the base initialises
    // its own.
    const bool first = m_behaviors.empty();
    Bor_GroundEnemyAIComponent::onActorLoaded(type);
    const Bor_DarkBirdAIComponent_Template* tpl = getBirdTemplate();
    if (tpl && first) {
        m_leaveBehavior = createAiBehavior(tpl->m_leaveBehavior);
        m_bounceBehavior = createAiBehavior(tpl->m_bounceBehavior);
        for (AIBehavior* own : {m_leaveBehavior, m_bounceBehavior})
            if (own && m_actor)
                own->init(m_actor, this);
    }
    if (m_actor) {
        m_actor->registerEvent(Bor_MusicScoreOpenEvent::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_MusicScoreCloseEvent::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventHasBeenVacuumed::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventTriggerBounce::GetClassCRCStatic(), this);
    }
    // The bird stays on its perch: no snap onto the ground below.
    m_groundSnapEnabled = 0;
}

// Update calls this every frame while the bird is absent, so a behaviour started in the meantime,
// for example by a bounce event, does not last.
void Bor_DarkBirdAIComponent::hide() {
    setNullBehavior();
    if (m_actor)
        m_actor->disable();
}

void Bor_DarkBirdAIComponent::onBecomeActive() {
    AIComponent::onBecomeActive();
    if (!m_appeared)
        hide();
}

void Bor_DarkBirdAIComponent::Update(f32 dt) {
    Bor_GroundEnemyAIComponent::Update(dt);
    if (!m_appeared)
        hide();
    // Applied after the base update, so it replaces any tilt the bird took on during the frame,
    // such as that of a turning score.
    if (m_actor)
        m_actor->setBoundWorldAngle(0.f);
}

void Bor_DarkBirdAIComponent::onEvent(Event* event) {
    Bor_GroundEnemyAIComponent::onEvent(event);
    if (!event)
        return;
    if (Bor_MusicScoreOpenEvent* open = DynamicCast<Bor_MusicScoreOpenEvent>(event)) {
        processMusicScoreOpen(open);
    } else if (Bor_MusicScoreCloseEvent* close = DynamicCast<Bor_MusicScoreCloseEvent>(event)) {
        processMusicScoreClose(close);
    } else if (DynamicCast<Bor_EventHasBeenVacuumed>(event)) {
        detach();
    } else if (DynamicCast<Bor_EventTriggerBounce>(event)) {
        // A bounce must not interrupt the leaving flight: m_appeared is cleared only when the
        // leave behaviour finishes.
        if (!isCurrent(m_leaveBehavior))
            setBehavior(m_bounceBehavior, 0);
    }
}

void Bor_DarkBirdAIComponent::onBehaviorFinished() {
    Bor_GroundEnemyAIComponent::onBehaviorFinished();
    if (isCurrent(m_leaveBehavior)) {
        hide();
        // From here Update keeps the bird hidden until the next opening sets the flag again.
        m_appeared = false;
        if (m_actor)
            m_actor->setUpdateType(Pickable::UpdateType_OnScreen, 0);
    } else if (isCurrent(m_bounceBehavior)) {
        // Going back through startRoam also attaches the bird again and restores its on-screen
        // update type.
        startRoam(0);
    }
}

void Bor_DarkBirdAIComponent::startSpawn() {
    Bor_GroundEnemyAIComponent::startSpawn();
    // Both flights use this update type; startRoam, or the end of the leaving flight, puts the
    // on-screen one back.
    if (m_actor)
        m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
}

void Bor_DarkBirdAIComponent::startRoam(int restart) {
    Bor_GroundEnemyAIComponent::startRoam(restart);
    attach();
    if (m_actor)
        m_actor->setUpdateType(Pickable::UpdateType_OnScreen, 0);
}

void Bor_DarkBirdAIComponent::startReceiveHit(HitStim* stim) {
    Bor_GroundEnemyAIComponent::startReceiveHit(stim);
    // A missing template counts as detaching at the first hit, the same as m_detachOnDeath being
    // 0.
    const Bor_DarkBirdAIComponent_Template* tpl = getBirdTemplate();
    if (!tpl || !tpl->m_detachOnDeath)
        detach();
}

void Bor_DarkBirdAIComponent::startDeath() {
    const Bor_DarkBirdAIComponent_Template* tpl = getBirdTemplate();
    // Let go before the base starts the death, so the mover is already enabled and the bind
    // disabled when it begins.
    if (tpl && tpl->m_detachOnDeath)
        detach();
    Bor_GroundEnemyAIComponent::startDeath();
}

// The exact reverse of detach. Either the bind carries the bird or the mover does, never both, so
// the mover goes off as the bind comes on; the 0 passed to disableCollision turns collision on.
void Bor_DarkBirdAIComponent::attach() {
    m_attached = true;
    if (m_mover)
        m_mover->setDisabled(1);
    if (!m_actor)
        return;
    AIUtils::disableCollision(m_actor, 0);
    if (ActorBind* bind = m_actor->getParentBind())
        bind->setRuntimeDisabled(0);
}

// Collision is turned off along with the bind, so the bird falls without colliding. The bind is
// only disabled, not removed, which lets a later attach restore it.
void Bor_DarkBirdAIComponent::detach() {
    m_attached = false;
    if (m_mover)
        m_mover->setDisabled(0);
    if (!m_actor)
        return;
    AIUtils::disableCollision(m_actor, 1);
    if (ActorBind* bind = m_actor->getParentBind())
        bind->setRuntimeDisabled(1);
}

void Bor_DarkBirdAIComponent::processMusicScoreOpen(const Bor_MusicScoreOpenEvent* event) {
    const Bor_DarkBirdAIComponent_Template* tpl = getBirdTemplate();
    // A bird with no health left ignores the opening and so does not come back.
    if (!event || !tpl || !m_actor || m_health == 0)
        return;
    if (event->m_value2) {
        // The score asks for an instant appearance: on the perch, no flight.
        m_actor->setBoundWorldPos(m_actor->getWorldInitialPos());
        startRoam(0);
    } else {
        startSpawn();
        // With a bound perch at (10, 5, 0) and an offset of (1, 1, 1), the depth raise gives (10,
        // 5, 0.02) and the flight starts at (11, 6, 1.02).
        Vec3d perch = m_actor->getBoundWorldInitialPos();
        if (m_actor->getParentBind())
            perch.z += BoundDepthRaise;
        const Vec3d start = perch + tpl->m_flyOffset;
        EventSetupBezier curve(start, start - Vec3d::Up, perch - Vec3d::Front, perch);
        curve.setSender(m_actor->getRef());
        m_actor->onEvent(&curve);
    }
    // Needed on both paths, as the next Update would otherwise hide the bird again.
    m_appeared = true;
}

void Bor_DarkBirdAIComponent::processMusicScoreClose(const Bor_MusicScoreCloseEvent* event) {
    const Bor_DarkBirdAIComponent_Template* tpl = getBirdTemplate();
    // A bird being hit or dying finishes that instead of flying off.
    if (!event || !tpl || !m_actor || isCurrent(m_receiveHitBehavior) || isCurrent(m_deathBehavior))
        return;
    setBehavior(m_leaveBehavior, 0);
    m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
    // The flight starts from where the bird is now, not from its perch: from (10, 5, 0) with an
    // offset of (1, 1, 1) it ends at (11, 6, 1). The Front and Up control points swap ends
    // compared with the arrival.
    const Vec3d from = m_actor->getPos();
    const Vec3d end = from + tpl->m_flyOffset;
    EventSetupBezier curve(from, from - Vec3d::Front, end - Vec3d::Up, end);
    curve.setSender(m_actor->getRef());
    m_actor->onEvent(&curve);
}

} // namespace ZOK
