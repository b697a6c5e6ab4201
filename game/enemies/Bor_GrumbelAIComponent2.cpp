/*
 * Decides how the Grumbel takes punches and stomps from above, with bouncesFromAbove choosing
 * between this and the ground enemy's own handling. A refused punch is only noted in processHit,
 * and Update sends the answer later through m_pendingBounceTarget. A stomp arrives as an
 * interaction query and is answered inside the call. Both routes end in counterPunch, which builds
 * the punch and delivers it directly to the target.
 */
#include "game/enemies/Bor_GrumbelAIComponent2.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

void Bor_GrumbelAIComponent2_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_GroundEnemyAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bounceAttackersFromAbove);
    serializer->Serialize(nullptr, m_bounceHeightMargin);
}

ActorComponent* Bor_GrumbelAIComponent2_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GrumbelAIComponent2();
}

u32 Bor_GrumbelAIComponent2_Template::getComponentClassCRC() const {
    return Bor_GrumbelAIComponent2::GetClassCRCStatic();
}

const Bor_GrumbelAIComponent2_Template* Bor_GrumbelAIComponent2::getGrumbelTemplate() const {
    return DynamicCast<Bor_GrumbelAIComponent2_Template>(m_template);
}

// A missing template counts as off, so code that runs after this returned true may use
// getGrumbelTemplate() without a null test, as processInteractionQuery does.
bool Bor_GrumbelAIComponent2::bouncesFromAbove() const {
    const Bor_GrumbelAIComponent2_Template* tpl = getGrumbelTemplate();
    return tpl && tpl->m_bounceAttackersFromAbove != 0;
}

Vec2d Bor_GrumbelAIComponent2::upDirection() const {
    // The actor's angle turned by a quarter turn.
    const f32 a = m_actor ? m_actor->getAngle() : 0.f;
    // At angle 0 this is (0, 1); at a quarter turn it is (-1, 0). It has length 1, so dot products
    // with it measure plain distance along up.
    return Vec2d(-std::sin(a), std::cos(a));
}

void Bor_GrumbelAIComponent2::counterPunch(Actor* target, const Vec2d& pos) {
    if (!target || !m_actor)
        return;
    PunchStim punch;
    punch.setSender(m_actor->getRef());
    punch.setAngle(m_actor->getAngle());
    punch.setPos(pos);
    punch.setLevel(0);
    punch.setDirection(upDirection());
    punch.setFxPos(target->getPos());
    punch.setFaction(m_faction);
    punch.m_receiveHitType = CounterPunchType;
    // Counts punches sent, whatever the target makes of them.
    ++m_counterPunches;
    target->onEvent(&punch);
}

void Bor_GrumbelAIComponent2::Update(f32 dt) {
    Bor_GroundEnemyAIComponent::Update(dt);
    // Resolved again now: an attacker destroyed since its hit gets nothing.
    // Cleared after each use, so that one hit from above gives one answer.
    const ObjectRef target = m_pendingBounceTarget;
    // Cleared before the punch goes out: if the attacker's reaction leads to a new hit here, the
    // target stored by that hit is not wiped.
    m_pendingBounceTarget = ObjectRef();
    if (Actor* attacker = AIUtils::getActor(target))
        counterPunch(attacker, m_pendingBouncePos);
}

void Bor_GrumbelAIComponent2::processHit(PunchStim* stim) {
    if (!stim || !m_actor || !bouncesFromAbove()) {
        Bor_GroundEnemyAIComponent::processHit(stim);
        return;
    }
    const Vec2d up = upDirection();
    Actor* attacker = AIUtils::getActor(stim->getSender());
    // With up at (0, 1), a unit direction of (0, -1) gives -1 and counts as from above, while a
    // sideways (1, 0) gives 0 and is an ordinary hit. Exactly -0.5 still counts as from above. The
    // 60 degrees hold only for directions of length 1.
    if (stim->getDirection().dot(up) > FromAboveDot || (stim->getPos() - m_actor->get2DPos()).dot(up) <= 0.f ||
        !attacker) {
        Bor_GroundEnemyAIComponent::processHit(stim);
        return;
    }
    // Refused; a non-enemy's hit from above is dropped. The attacker's own
    // faction decides, whatever faction its punch carries.
    if (!AIUtils::isEnemy(m_faction, AIUtils::getFaction(attacker), nullptr))
        return;
    // There is one slot: a second refused hit before the next update replaces the first.
    m_pendingBounceTarget = attacker->getRef();
    m_pendingBouncePos = stim->getPos();
    // The attacker is listed once at most, and a full list costs it only the touch, not the
    // counter-punch.
    if (findTouching(attacker->getRef()) < 0 && !m_touchingPlayers.full())
        m_touchingPlayers.push_back(attacker->getRef());
}

void Bor_GrumbelAIComponent2::processInteractionQuery(EventInteractionQuery* query) {
    // The scene's enemies-crushable setting, not the players' crush setting.
    const Bor_GameManager* manager = Bor_GameManager::get();
    if (!query || !m_actor || !manager || !manager->areEnemiesCrushable())
        return;
    if (!bouncesFromAbove() || isCurrent(m_deathBehavior)) {
        Bor_GroundEnemyAIComponent::processInteractionQuery(query);
        return;
    }
    Actor* sender = AIUtils::getActor(query->getSender());
    // Height is compared along world y, not along upDirection. With a margin of 2 and the Grumbel
    // at y 10, a sender at 11.9 gets no answer and one at 12 is bounced.
    if (!sender || sender->getPos().y < m_actor->getPos().y + getGrumbelTemplate()->m_bounceHeightMargin)
        return;
    // The query carries no contact point: the punch is given at the origin.
    counterPunch(sender, Vec2d(0.f, 0.f));
    query->setAnswer(BounceAnswer);
}

// The caller's damage arguments are ignored. Passing 0 makes the base use the amount given,
// passing 1 makes it go by level.
void Bor_GrumbelAIComponent2::receiveHit(HitStim* stim, int, u32) {
    PunchStim* punch = DynamicCast<PunchStim>(stim);
    if (punch && punch->getLevel() == 2) {
        const AIComponent_Template* tpl = getTemplate();
        Bor_AIComponent::receiveHit(stim, 0, tpl ? u32(tpl->m_health) : 0u);
        return;
    }
    Bor_AIComponent::receiveHit(stim, 1, 0);
}

} // namespace ZOK
