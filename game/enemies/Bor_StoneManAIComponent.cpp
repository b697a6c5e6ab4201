/*
 * Runs a ground enemy whose hit reaction and close attacks depend on whether it holds a boulder,
 * and keeps track of the boulders it has launched. Loading turns the template's extra behaviour
 * slots into live behaviours, and the overrides choose among these or fall back to the base class.
 * A launch event adds an entry to the boulder list, the per-frame update prunes it, and the end of
 * a hit reaction notifies what is left and empties it. In the load, update, event and finish
 * overrides the base version runs before the work added here.
 */
#include "game/enemies/Bor_StoneManAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

Bor_StoneManAIComponent_Template::~Bor_StoneManAIComponent_Template() {
    // A slot that was never filled is null, and delete does nothing for it.
    for (TemplateAIBehavior* slot : {m_receiveHitWithBoulderBehavior, m_closeAttackWithBoulderBehavior,
                                     m_closeAttackBehindBehavior, m_closeAttackBehindWithBoulderBehavior})
        delete slot;
}

void Bor_StoneManAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_GroundEnemyAIComponent_Template::SerializeImpl(serializer, flags);
    // The slots are taken by address so that SerializeMember works on the member itself and not on
    // a copy of the pointer. Their order here is the order in the stored record, after the base
    // fields.
    for (TemplateAIBehavior** slot : {&m_receiveHitWithBoulderBehavior, &m_closeAttackWithBoulderBehavior,
                                      &m_closeAttackBehindBehavior, &m_closeAttackBehindWithBoulderBehavior})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
}

ActorComponent* Bor_StoneManAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StoneManAIComponent();
}

u32 Bor_StoneManAIComponent_Template::getComponentClassCRC() const {
    return Bor_StoneManAIComponent::GetClassCRCStatic();
}

const Bor_StoneManAIComponent_Template* Bor_StoneManAIComponent::getStoneManTemplate() const {
    return DynamicCast<Bor_StoneManAIComponent_Template>(m_template);
}

void Bor_StoneManAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The ground enemy makes its own behaviours only into an empty list:
    // the stone man's four follow them, made and set up once.
    const bool first = !m_loaded;
    // m_loaded is read before this call and again after it, so the block below runs only on the
    // call that turns it from false to true. A later load with the flag already set creates no
    // second set of behaviours.
    Bor_GroundEnemyAIComponent::onActorLoaded(type);
    const Bor_StoneManAIComponent_Template* tpl = getStoneManTemplate();
    if (tpl && first && m_loaded) {
        m_receiveHitWithBoulder =
            createAiBehaviorAndCast<Bor_AIReceiveHitBehavior>(tpl->m_receiveHitWithBoulderBehavior);
        m_closeAttackWithBoulder = createAiBehavior(tpl->m_closeAttackWithBoulderBehavior);
        m_closeAttackBehind = createAiBehavior(tpl->m_closeAttackBehindBehavior);
        m_closeAttackBehindWithBoulder = createAiBehavior(tpl->m_closeAttackBehindWithBoulderBehavior);
        for (AIBehavior* b :
             {m_receiveHitWithBoulder, m_closeAttackWithBoulder, m_closeAttackBehind, m_closeAttackBehindWithBoulder})
            if (b)
                b->init(m_actor, this);
    }
    if (!m_actor)
        return;
    if (m_mover) {
        m_mover->setWallRunAllowed(1);
        m_mover->setDetachAtFallingWallCorners(1);
        m_mover->setWallGravity(1);
    }
    // A tween moves no stone man: its apply bits cleared.
    if (TweenComponent* tween = m_actor->GetComponent<TweenComponent>())
        tween->setOptions(tween->getOptions() & ~TweenComponent::ApplyOptions);
    // This registration brings the launch events to onEvent, the one place where the boulder list
    // grows.
    m_actor->registerEvent(Bor_EventHunterBulletLaunched::GetClassCRCStatic(), this);
}

void Bor_StoneManAIComponent::onCheckpointLoaded() {
    Bor_GroundEnemyAIComponent::onCheckpointLoaded();
    onActivate();
}

void Bor_StoneManAIComponent::Update(f32 dt) {
    Bor_GroundEnemyAIComponent::Update(dt);
    updateBoulderList();
}

// Compacts the list in place: kept is the write index and never passes i, so survivors move down
// in launch order without a second list. With entries A, B and C where B is gone, A stays at 0, C
// is copied from 2 to 1, and the resize to 2 drops the tail.
void Bor_StoneManAIComponent::updateBoulderList() {
    u32 kept = 0;
    for (u32 i = 0; i < m_boulders.size(); ++i) {
        BoulderEntry entry = m_boulders[i];
        Actor* boulder = AIUtils::getActor(entry.m_boulder);
        if (!boulder)
            continue;
        const i32 active = boulder->isActive() ? 1 : 0;
        // Only a change from active to inactive destroys a boulder. A new entry starts at 0, so
        // one that has not been active yet is kept: 0 then 0 keeps it, 0 then 1 records it, and 1
        // then 0 destroys it.
        if (entry.m_wasActive && !active) {
            boulder->requestDestruction();
            continue;
        }
        entry.m_wasActive = active;
        m_boulders[kept++] = entry;
    }
    m_boulders.resize(kept);
}

void Bor_StoneManAIComponent::onEvent(Event* event) {
    Bor_GroundEnemyAIComponent::onEvent(event);
    if (Bor_EventHunterBulletLaunched* launched = DynamicCast<Bor_EventHunterBulletLaunched>(event)) {
        BoulderEntry entry;
        // The event carries the boulder's reference in a signed field; the cast to u32 keeps the
        // bit pattern, even when the top bit is set.
        entry.m_boulder = ObjectRef(u32(launched->m_value));
        m_boulders.push_back(entry);
        ++m_throwCount;
    }
}

void Bor_StoneManAIComponent::onBehaviorFinished() {
    // Saved before the base call, which may already switch m_currentBehavior, because the
    // comparisons below need the behaviour that ended.
    AIBehavior* finished = m_currentBehavior;
    Bor_GroundEnemyAIComponent::onBehaviorFinished();
    if (!finished)
        return;
    if (finished == m_receiveHitWithBoulder) {
        // Cleared before onFinishedReceiveHit, so that anything started from there already sees
        // empty hands.
        m_hasBoulder = 0;
        onFinishedReceiveHit();
    } else if (finished == m_closeAttackWithBoulder || finished == m_closeAttackBehind ||
               finished == m_closeAttackBehindWithBoulder) {
        onFinishedCloseRangeAttack();
    }
}

void Bor_StoneManAIComponent::startReceiveHit(HitStim* stim) {
    if (!m_hasBoulder || !m_receiveHitWithBoulder) {
        Bor_GroundEnemyAIComponent::startReceiveHit(stim);
        return;
    }
    m_stance = StanceHit;
    // A hit during that reaction is ignored.
    if (isCurrent(m_receiveHitWithBoulder) || !stim)
        return;
    m_lastAttacker = stim->getSender();
    setBehavior(m_receiveHitWithBoulder, 0);
    if (Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitWithBoulder))
        reaction->setData(stim);
}

// While a boulder is held, an attack from behind prefers its own slot and otherwise uses the front
// one; if neither can be used nothing starts, because the return comes before the base attack.
// Without a boulder, an empty behind slot leads to the base attack.
void Bor_StoneManAIComponent::startCloseRangeAttack(int fromBehind) {
    if (m_hasBoulder) {
        if (fromBehind && m_closeAttackBehindWithBoulder)
            setBehavior(m_closeAttackBehindWithBoulder, 0);
        else if (m_closeAttackWithBoulder)
            setBehavior(m_closeAttackWithBoulder, 0);
        return;
    }
    if (fromBehind && m_closeAttackBehind)
        setBehavior(m_closeAttackBehind, 0);
    else
        Bor_GroundEnemyAIComponent::startCloseRangeAttack(fromBehind);
}

int Bor_StoneManAIComponent::checkHealthDeath() {
    // Returning 0 holds death back while the boulder reaction plays; once another behaviour is
    // current, the base check decides again.
    if (isCurrent(m_receiveHitWithBoulder))
        return 0;
    return Bor_GroundEnemyAIComponent::checkHealthDeath();
}

void Bor_StoneManAIComponent::onFinishedReceiveHit() {
    Bor_GroundEnemyAIComponent::onFinishedReceiveHit();
    // Every boulder thrown so far crumbles; later ones are tracked anew.
    for (u32 i = 0; i < m_boulders.size(); ++i)
        if (Actor* boulder = AIUtils::getActor(m_boulders[i].m_boulder)) {
            Bor_EventDyingStoneMan dying;
            dying.setSender(m_actor ? m_actor->getRef() : ObjectRef());
            boulder->onEvent(&dying);
        }
    // From here on updateBoulderList no longer sees these boulders, so it will not request their
    // destruction when they become inactive.
    m_boulders.clear();
}

} // namespace ZOK
