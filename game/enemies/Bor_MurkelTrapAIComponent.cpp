/*
 * Runs a trap that either sends a hit back to its attacker or is beaten by it, depending on the
 * hit's level. Loading makes the behaviours, may spawn a hole actor and starts the trap behaviour,
 * and each update then copies that behaviour's open state to the hole. An accepted hit that is not
 * returned leads to the receive-hit behaviour and, when that ends, to the after-hit one. Sticking
 * to the ground is off while the trap is set and comes back when it is beaten.
 */
#include "game/enemies/Bor_MurkelTrapAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_MurkelTrapHoleAccess.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_MurkelTrapAIComponent_Template::~Bor_MurkelTrapAIComponent_Template() {
    delete m_trapBehavior;
    delete m_receiveHitBehavior;
    delete m_afterHitBehavior;
}

void Bor_MurkelTrapAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_holePath);
    serializer->Serialize(nullptr, m_holeOffset);
    TemplateAIBehavior::SerializeMember(serializer, m_trapBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_receiveHitBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_afterHitBehavior, flags);
}

ActorComponent* Bor_MurkelTrapAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MurkelTrapAIComponent();
}

u32 Bor_MurkelTrapAIComponent_Template::getComponentClassCRC() const {
    return Bor_MurkelTrapAIComponent::GetClassCRCStatic();
}

const Bor_MurkelTrapAIComponent_Template* Bor_MurkelTrapAIComponent::getTrapTemplate() const {
    return DynamicCast<Bor_MurkelTrapAIComponent_Template>(m_template);
}

void Bor_MurkelTrapAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_MurkelTrapAIComponent_Template* tpl = getTrapTemplate();
    // Any one of the three existing means that an earlier load has made them, so none is made
    // twice.
    if (tpl && !m_trapBehavior && !m_receiveHitBehavior && !m_afterHitBehavior) {
        m_trapBehavior = createAiBehaviorAndCast<Bor_AIMurkelTrapBehavior>(tpl->m_trapBehavior);
        m_receiveHitBehavior = createAiBehaviorAndCast<Bor_AIReceiveHitBehavior>(tpl->m_receiveHitBehavior);
        m_afterHitBehavior = createAiBehavior(tpl->m_afterHitBehavior);
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
    // Only a trap that starts hidden gets a hole, and a valid m_hole from an earlier load prevents
    // a second one.
    if (tpl && m_trapBehavior && m_trapBehavior->getStartsHidden() && !m_hole.isValid()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        // The path is declared to the spawner before getSpawnee asks for the actor. If no actor
        // comes back, m_hole stays unset and Update leaves the hole alone.
        if (!tpl->m_holePath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_holeSpawner, tpl->m_holePath);
        if (Actor* hole = m_holeSpawner.getSpawnee(m_actor->getScene(), m_actor->getPos() + tpl->m_holeOffset, 0.f))
            m_hole = hole->getRef();
    }
    if (m_stickPhysComponent)
        m_stickPhysComponent->setDisabled(1);
    if (m_trapBehavior)
        setBehavior(m_trapBehavior, 0);
}

void Bor_MurkelTrapAIComponent::Update(f32 dt) {
    // The base runs first so that the hole shows the state the trap behaviour has reached in this
    // frame, not the previous one.
    Bor_AIComponent::Update(dt);
    const Bor_MurkelTrapHoleAccess* access = Bor_MurkelTrapHoleAccess::get();
    // Resolved at each update, so a hole that has since been destroyed is simply skipped.
    Actor* hole = AIUtils::getActor(m_hole);
    if (hole && access && m_trapBehavior)
        access->setOpen(hole, m_trapBehavior->getOpenHole() ? 1 : 0);
}

void Bor_MurkelTrapAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (HitStim* hit = DynamicCast<HitStim>(event))
        processHit(hit);
}

void Bor_MurkelTrapAIComponent::onBehaviorFinished() {
    Bor_AIComponent::onBehaviorFinished();
    // Checked after the base call, so a behaviour the base may have switched to is not overridden.
    if (m_receiveHitBehavior && m_currentBehavior == m_receiveHitBehavior)
        setBehavior(m_afterHitBehavior, 0);
}

void Bor_MurkelTrapAIComponent::processHit(HitStim* hit) {
    // Every hit is put to the receive-hit behaviour first: without one,
    // none is accepted.
    if (!hit || !m_actor || !m_receiveHitBehavior || !m_receiveHitBehavior->canReceiveHit(hit))
        return;
    // A returned hit ends here: health, animation inputs and the current behaviour are left as
    // they were.
    if (m_trapBehavior && m_trapBehavior->returnsHits(hit->getLevel())) {
        returnHit(hit);
        return;
    }
    setAIAnimInput(m_animatedComponent, StringID(HitInput), 1u);
    setAIAnimInputF32(m_animatedComponent, StringID("Speed"), 1.f);
    // One accepted hit is enough, whatever its damage.
    m_health = 0;
    if (m_stickPhysComponent)
        m_stickPhysComponent->setDisabled(0);
    setBehavior(m_receiveHitBehavior, 0);
    // The switch may not have happened, so the behaviour gets the hit only once it is really the
    // current one.
    if (m_currentBehavior == m_receiveHitBehavior)
        m_receiveHitBehavior->setData(hit);
}

// Relies on processHit having checked both the hit and m_actor. A hit whose sender no longer
// exists is absorbed: nothing is sent or counted.
void Bor_MurkelTrapAIComponent::returnHit(HitStim* hit) {
    Actor* attacker = AIUtils::getActor(hit->getSender());
    if (!attacker)
        return;
    PunchStim punch;
    punch.setSender(m_actor->getRef());
    punch.setPos(m_actor->get2DPos());
    punch.setPrevPos(m_actor->get2DPos());
    punch.setDepth(m_actor->getDepth());
    punch.setAngle(m_actor->getAngle());
    // The punch goes level towards the attacker's side, whatever the trap's angle. With the trap
    // at x 4, an attacker at x 7 gets (1, 0) and one at x 2 gets (-1, 0); equal x also gives (-1,
    // 0).
    punch.setDirection(attacker->get2DPos().x > m_actor->get2DPos().x ? Vec2d(1.f, 0.f) : Vec2d(-1.f, 0.f));
    punch.setLevel(0);
    punch.m_receiveHitType = ReturnedPunchType;
    punch.setFaction(getFaction());
    // The punch lives on the stack, so it is valid only during this call.
    attacker->onEvent(&punch);
    ++m_returnedHits;
}

} // namespace ZOK
