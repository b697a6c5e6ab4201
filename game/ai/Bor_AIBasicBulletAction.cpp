/*
 * Runs a bullet as an AI action by handing each stage of the action's life to the embedded
 * m_bullet. Loading binds the bullet to the actor and subscribes the AI component to direction
 * events; activation starts the bullet and disables the mover; update steps it until it reports
 * that it is finished. The program-wide s_inFlight is kept level by m_flying, which pairs one
 * increment with one decrement, whether the flight ends in update, in onDeactivate or in the
 * destructor.
 */
#include "game/ai/Bor_AIBasicBulletAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

u32 Bor_AIBasicBulletAction::s_inFlight = 0;
u32 Bor_AIBasicBulletAction::s_ended = 0;
u32 Bor_AIBasicBulletAction::s_endedOnGeometry = 0;

void Bor_AIBasicBulletAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    m_bullet.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_ownerFromDirection);
}

AIAction* Bor_AIBasicBulletAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIBasicBulletAction();
}

Bor_AIBasicBulletAction::~Bor_AIBasicBulletAction() {
    // Covers an action destroyed in mid-flight; after a normal end m_flying is already 0, so
    // nothing is subtracted twice.
    if (m_flying)
        --s_inFlight;
}

void Bor_AIBasicBulletAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    const Bor_AIBasicBulletAction_Template* tpl = DynamicCast<Bor_AIBasicBulletAction_Template>(m_template);
    m_bullet.init(m_actor, tpl ? &tpl->m_bullet : nullptr);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventSetDirection::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIBasicBulletAction::onActivate() {
    AIAction::onActivate();
    m_bullet.onBecomeActive();
    // Seeds the kept direction, so a zero direction arriving before any other still has a heading
    // to restore.
    m_keptDirection = m_bullet.getDirection();
    if (m_physComponent)
        m_physComponent->setDisabled(1);
}

void Bor_AIBasicBulletAction::onDeactivate() {
    AIAction::onDeactivate();
    m_bullet.onBecomeInactive();
    if (m_physComponent)
        m_physComponent->setDisabled(0);
    if (m_flying) {
        m_flying = 0;
        --s_inFlight;
    }
}

void Bor_AIBasicBulletAction::update(f32 dt) {
    AIAction::update(dt);
    // Counted from its first update: a spawner's prototype never flies.
    if (!m_flying && !m_bullet.isFinished()) {
        m_flying = 1;
        ++s_inFlight;
    }
    m_bullet.update(dt);
    if (!m_bullet.isFinished())
        return;
    // This part can run again on later updates while the bullet stays finished; clearing m_flying
    // makes the totals count one flight once.
    if (m_flying) {
        m_flying = 0;
        --s_inFlight;
        ++s_ended;
        s_endedOnGeometry += m_bullet.getEndCause() == 1 ? 1 : 0;
    }
    if (m_aiComponent)
        m_aiComponent->setHealth(0);
    // Told last: if the behaviour deactivates this action in response, the counters and health are
    // already settled.
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void Bor_AIBasicBulletAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    // The bullet takes the direction and its launcher from EventSetDirection
    // itself (it listens on the actor); a launcher that gives no direction
    // (zero) leaves the flight the way it went.
    const EventSetDirection* direction = DynamicCast<EventSetDirection>(event);
    if (!direction)
        return;
    const Vec2d d = direction->getDirection();
    if (d.x == 0.f && d.y == 0.f) {
        m_bullet.setDirection(m_keptDirection);
    } else {
        m_bullet.setDirection(d);
        m_keptDirection = d;
    }
    m_bullet.setLauncher(direction->getSender());
}

} // namespace ZOK
