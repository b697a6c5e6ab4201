/*
 * Steers a school of small fish that hunts players first and other enemies second, sharing victims
 * out among its fellows. Update runs a state machine: it picks a target, follows it, attacks when
 * near, cools down, and recovers after a hit. While following, it files an attack request with the
 * fight manager, whose counts feed the target scores. The bite itself happens in onEvent, when a
 * grant arrives during an attack state. The school's motion and attacks go through a table of
 * functions, and without a school only the base AI runs.
 */
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_BabyPiranhaAccess.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_FightManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

namespace {

constexpr u32 SwimRegionId = 0x4B05AAA2u;
constexpr f32 SurfaceThreshold = 0.1f;
constexpr u32 AttackUp = 0;
constexpr u32 AttackDown = 1;

// Treats the table as absent until its find entry is set. The other entries are called without a
// test of their own, so they must be filled whenever find is.
const Bor_BabyPiranhaAccess* access() {
    const Bor_BabyPiranhaAccess* a = Bor_BabyPiranhaAccess::get();
    return a && a->find ? a : nullptr;
}

// Squared to spare a root, so callers compare it with squared ranges. Depth counts too.
f32 sqrDist3(const Actor* a, const Actor* b) {
    const Vec3d d = a->getPos() - b->getPos();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// A player's actor: one of the live players'.
bool isPlayer(const Actor* actor) {
    AIUtils::ActorList players;
    AIUtils::getLivePlayers(players);
    for (u32 i = 0; i < players.size(); ++i)
        if (players[i] == actor)
            return true;
    return false;
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_BabyPiranhaAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    // The order of this array is the order in which the values are read, followed by the three
    // fields below. Reordering or dropping an entry shifts everything after it.
    f32* floats[] = {&m_followSpeed,      &m_detectRange,        &m_attackRange,   &m_attackStateDuration,
                     &m_cooldownDuration, &m_ambientAttackRatio, &m_upAttackRatio, &m_downAttackRatio,
                     &m_idlePloufWeight,  &m_attackPloufWeight,  &m_aiReserved1,   &m_aiReserved2,
                     &m_hitDuration};
    for (f32* f : floats)
        serializer->Serialize(nullptr, *f);
    serializer->Serialize(nullptr, m_punchLevel);
    serializer->Serialize(nullptr, m_punchParam);
    serializer->Serialize(nullptr, m_checkSameWater);
}

ActorComponent* Bor_BabyPiranhaAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BabyPiranhaAIComponent();
}

u32 Bor_BabyPiranhaAIComponent_Template::getComponentClassCRC() const {
    return Bor_BabyPiranhaAIComponent::GetClassCRCStatic();
}

// --- life cycle ------------------------------------------------------------------

const Bor_BabyPiranhaAIComponent_Template* Bor_BabyPiranhaAIComponent::getPiranhaAITemplate() const {
    return DynamicCast<Bor_BabyPiranhaAIComponent_Template>(m_template);
}

void Bor_BabyPiranhaAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    const Bor_BabyPiranhaAccess* a = access();
    // Looked up once and kept for the component's life; null leaves the states without effect on
    // any school.
    m_school = a ? a->find(m_actor) : nullptr;
    m_actor->registerEvent(Bor_EventAttackGranted::GetClassCRCStatic(), this);
    // Registered for hit stims in general, though onEvent reacts only to those that are punches.
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
}

void Bor_BabyPiranhaAIComponent::onBecomeActive() {
    AIComponent::onBecomeActive();
    setState(State_Idle);
}

// --- states --------------------------------------------------------------------

void Bor_BabyPiranhaAIComponent::normalEntry() {
    const Bor_BabyPiranhaAIComponent_Template* tpl = getPiranhaAITemplate();
    const Bor_BabyPiranhaAccess* a = access();
    if (!m_school || !tpl || !a)
        return;
    a->stopAllAttacks(m_school);
    a->startAttack(m_school, a->notUpdated(m_school) ? 0.f : tpl->m_ambientAttackRatio, AttackUp);
    a->setPloufWeight(m_school, tpl->m_idlePloufWeight);
}

// Restarts the timer even when the state does not change, so a second hit during recovery extends
// it. The state is set with or without a school; only the orders to the school need one.
void Bor_BabyPiranhaAIComponent::setState(State s) {
    m_state = s;
    m_timer = 0.f;
    const Bor_BabyPiranhaAIComponent_Template* tpl = getPiranhaAITemplate();
    const Bor_BabyPiranhaAccess* a = access();
    switch (s) {
    case State_Idle:
        // Only idle drops the target. It survives a hit and the cool-down, so the chase can resume
        // on the same victim.
        m_target = ActorRef();
        normalEntry();
        break;
    case State_Follow:
    case State_Cooldown:
        normalEntry();
        break;
    case State_AttackUp:
    case State_AttackDown:
        if (m_school && tpl && a) {
            // The running attack is stopped first, as in each state entry here, so that two
            // attacks do not overlap.
            a->stopAllAttacks(m_school);
            if (s == State_AttackUp)
                a->startAttack(m_school, tpl->m_upAttackRatio, AttackUp);
            else
                a->startAttack(m_school, tpl->m_downAttackRatio, AttackDown);
            a->setPloufWeight(m_school, tpl->m_attackPloufWeight);
        }
        break;
    case State_Hit:
        if (m_school && tpl && a) {
            a->stopAllAttacks(m_school);
            a->startEscape(m_school);
            a->setPloufWeight(m_school, tpl->m_idlePloufWeight);
        }
        break;
    }
}

// --- per frame -----------------------------------------------------------------

ObjectRef Bor_BabyPiranhaAIComponent::schoolWater() const {
    const Bor_BabyPiranhaAccess* a = access();
    return a && m_school ? a->swimPolyline(m_school) : ObjectRef();
}

// Called in each frame of a successful follow, even while cooling down, so that this attacker
// stays in the manager's count for its victim.
void Bor_BabyPiranhaAIComponent::requestAttack() {
    if (Bor_FightManager* fights = Bor_FightManager::instance())
        fights->requestAttack(ActorRef(m_actor), m_target, schoolWater());
}

void Bor_BabyPiranhaAIComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    const Bor_BabyPiranhaAIComponent_Template* tpl = getPiranhaAITemplate();
    // Without a school on its actor the AI is only its base.
    if (!m_school || !tpl || !m_actor)
        return;
    switch (m_state) {
    case State_Idle: {
        u32 score = 0;
        ActorRef found;
        if (searchTarget(found, score)) {
            m_target = found;
            requestAttack();
            setState(State_Follow);
        }
        break;
    }
    case State_Follow:
        // A true result means the state is unchanged and the target still valid. On false the
        // state or target may just have changed, so nothing more is done in this frame.
        if (followTarget(dt)) {
            requestAttack();
            if (Actor* target = m_target.getActor())
                if (sqrDist3(target, m_actor) < tpl->m_attackRange * tpl->m_attackRange)
                    mayAttackTarget();
        }
        break;
    case State_AttackUp:
    case State_AttackDown:
        if (followTarget(dt)) {
            requestAttack();
            // Time runs only in frames where the follow succeeds; a frame spent switching victims
            // does not count.
            m_timer += dt;
            if (m_timer > tpl->m_attackStateDuration)
                setState(State_Cooldown);
        }
        break;
    case State_Cooldown:
        if (followTarget(dt)) {
            requestAttack();
            m_timer += dt;
            if (m_timer > tpl->m_cooldownDuration)
                setState(State_Idle);
        }
        break;
    case State_Hit:
        m_timer += dt;
        if (m_timer > tpl->m_hitDuration)
            setState(State_Cooldown);
        break;
    }
}

// Lower is better. The 2 added for a non-player makes a player with one attacker (1) preferable to
// another enemy with none (2).
u32 Bor_BabyPiranhaAIComponent::attackerScore(Actor* candidate) const {
    const Bor_FightManager* fights = Bor_FightManager::instance();
    u32 score = fights ? fights->getLastFrameRequestedAttackersCount(ActorRef(candidate), schoolWater()) : 0u;
    if (!isPlayer(candidate))
        score += 2;
    return score;
}

bool Bor_BabyPiranhaAIComponent::searchTargetByType(ActorRef& target, u32& score, bool players) {
    const Bor_BabyPiranhaAIComponent_Template* tpl = getPiranhaAITemplate();
    if (!tpl || !m_actor)
        return false;
    const DepthRange depth(m_actor->getDepth());
    AIUtils::ActorList candidates;
    if (players)
        AIUtils::getLivePlayers(depth, candidates);
    else
        AIUtils::getEnemies(getFaction(), depth, candidates);
    const f32 range2 = tpl->m_detectRange * tpl->m_detectRange;
    Actor* best = nullptr;
    u32 bestScore = 0xFFFFFFFFu;
    // Starts above the largest distance that can be accepted, so it never stands in the way of the
    // first candidate.
    f32 bestDist = 1.f + range2;
    for (u32 i = 0; i < candidates.size(); ++i) {
        Actor* candidate = candidates[i];
        if (!candidate || candidate == m_actor)
            continue;
        const f32 d2 = sqrDist3(candidate, m_actor);
        // Negated so that a NaN distance is skipped as well as one at or beyond the range.
        if (!(d2 < range2))
            continue;
        const u32 s = attackerScore(candidate);
        // The score decides first and distance only breaks ties. Among squared distances 9, 4 and
        // 16 with scores 1, 1 and 0, the farthest wins; without it, the one at 4 would.
        if (s < bestScore || (s == bestScore && d2 < bestDist)) {
            best = candidate;
            bestScore = s;
            bestDist = d2;
        }
    }
    if (!best)
        return false;
    target = ActorRef(best);
    score = bestScore;
    return true;
}

// Other enemies are looked at only when no player is in range, however crowded that player is. On
// failure the outputs are left untouched.
bool Bor_BabyPiranhaAIComponent::searchTarget(ActorRef& target, u32& score) {
    return searchTargetByType(target, score, true) || searchTargetByType(target, score, false);
}

// Moves the school one step towards its target and returns whether the caller may carry on with
// its state. It can change the target or the state itself, in which case it returns false.
bool Bor_BabyPiranhaAIComponent::followTarget(f32 dt) {
    const Bor_BabyPiranhaAIComponent_Template* tpl = getPiranhaAITemplate();
    if (!tpl || !m_school || !m_actor)
        return false;
    // Crowding: another victim attacked by fewer of the group is taken.
    if (Actor* current = m_target.getActor()) {
        const u32 crowd = attackerScore(current);
        ActorRef other;
        u32 score = 0;
        // A non-player always scores at least 2, so a search is made in every frame spent on one,
        // and a player with a lower score takes its place. Finding the current target again gives
        // an equal score and changes nothing.
        if (crowd > 1 && searchTarget(other, score) && score < crowd) {
            if (Bor_FightManager* fights = Bor_FightManager::instance())
                fights->removeFromLastFrameRequestedAttackers(ActorRef(m_actor), m_target);
            m_target = other;
            return false;
        }
    }
    Actor* target = m_target.getActor();
    if (!target || !AIUtils::isTargetStillValid(m_actor, target)) {
        setState(State_Idle);
        return false;
    }
    // Surface movement is the default. It is given up only when the actor drives the school and
    // the target is in the school's own water, away from the surface.
    bool atSurface = true;
    const Bor_BabyPiranhaAccess* a = access();
    if (!a)
        return false;
    if (a->actorDriven(m_school)) {
        PolyLine* water =
            AIUtils::getPolylineRegion(DepthRange(target->getDepth()), StringID(SwimRegionId), target->get2DPos());
        if (water && water->getRef() == schoolWater()) {
            u32 surfaceEdge = 0xFFFFFFFFu, closestEdge = 0;
            f32 surfaceRatio = 0.f, closestRatio = 0.f;
            int near = 0, inside = 0;
            AIUtils::getSwimingPolylineData(water, target->getPos(), Vec2d(0.f, 1.f), SurfaceThreshold, surfaceEdge,
                                            surfaceRatio, near, closestEdge, closestRatio, inside);
            atSurface = near != 0;
        }
    }
    const f32 step = dt * tpl->m_followSpeed;
    if (atSurface) {
        f32 dx = target->get2DPos().x - m_actor->get2DPos().x;
        // Limits the move to one step either way: with a step of 0.2, a gap of -3 gives -0.2 and a
        // gap of 0.1 is closed exactly.
        dx = dx < -step ? -step : (dx > step ? step : dx);
        a->moveHorizontally(m_school, dx);
    } else {
        const Vec2d d = target->get2DPos() - m_actor->get2DPos();
        const f32 len = d.norm();
        // Guards the division when the school is already at the target.
        if (len > 0.f) {
            const f32 move = step < len ? step : len;
            const Vec2d at = m_actor->get2DPos() + d * (move / len);
            // The chase is in the plane only; the actor keeps its own depth.
            m_actor->setPos(Vec3d(at.x, at.y, m_actor->getPos().z));
        }
    }
    // Measured after the move. Follow gives up beyond the detection range, while the attack and
    // cool-down states fall back to follow beyond the shorter attack range.
    const f32 d2 = sqrDist3(target, m_actor);
    if (m_state == State_Follow) {
        if (d2 > tpl->m_detectRange * tpl->m_detectRange) {
            setState(State_Idle);
            return false;
        }
    } else if (d2 > tpl->m_attackRange * tpl->m_attackRange) {
        setState(State_Follow);
        return false;
    }
    return true;
}

void Bor_BabyPiranhaAIComponent::mayAttackTarget() {
    Actor* target = m_target.getActor();
    if (!target || !m_school)
        return;
    const Bor_BabyPiranhaAccess* a = access();
    if (!a)
        return;
    // A target above is attacked upwards, but only if the school is being updated; otherwise the
    // state stays follow and this is tried again in the next frame. A target level with the school
    // or below it gets the downward attack.
    if (target->get2DPos().y > m_actor->get2DPos().y) {
        if (!a->notUpdated(m_school))
            setState(State_AttackUp);
    } else
        setState(State_AttackDown);
}

// --- events --------------------------------------------------------------------

void Bor_BabyPiranhaAIComponent::onEvent(Event* event) {
    AIComponent::onEvent(event);
    const Bor_BabyPiranhaAIComponent_Template* tpl = getPiranhaAITemplate();
    if (!tpl || !m_actor)
        return;
    if (Bor_EventAttackGranted* granted = DynamicCast<Bor_EventAttackGranted>(event)) {
        const Bor_BabyPiranhaAccess* a = access();
        // Requests are also made while following and cooling down, so a grant can arrive outside
        // an attack; it is then ignored.
        if ((m_state != State_AttackUp && m_state != State_AttackDown) || !m_school || !a)
            return;
        if (tpl->m_checkSameWater) {
            // The victim's water: the "Swim" region at its position.
            Actor* target = m_target.getActor();
            PolyLine* water = target ? AIUtils::getPolylineRegion(DepthRange(target->getDepth()),
                                                                  StringID(SwimRegionId), target->get2DPos())
                                     : nullptr;
            if (!water || water->getRef() != schoolWater())
                return;
        }
        // The grant's sender is the one to be bitten, and may differ from m_target, which was used
        // for the water test.
        Actor* victim = ActorRef(granted->getSender()).getActor();
        if (!victim)
            return;
        // Counts grants that reached a live reference, whether or not the bite lands; m_bites
        // counts only punches sent.
        ++m_grants;
        PhysShapeCircle* shape = nullptr;
        Vec2d pos;
        // Supplies both the shape for the stim and the contact position, so neither may be used
        // when it returns false.
        if (!a->isColliding(m_school, victim, shape, pos))
            return;
        StimsManager* stims = StimsManager::instance();
        PunchStim* stim = stims ? stims->requestStim<PunchStim>(shape) : nullptr;
        if (!stim)
            return;
        stim->setSender(m_actor->getRef());
        stim->setDepth(m_actor->getDepth());
        stim->setPos(pos);
        // Equal to the current position, so the punch has no travel between frames.
        stim->setPrevPos(pos);
        stim->setDirection(Vec2d(std::cos(m_punchAngle), std::sin(m_punchAngle)));
        stim->setAngle(m_punchAngle);
        stim->setLevel(tpl->m_punchLevel);
        stim->m_receiveHitType = 4;
        stim->m_hitFactor = tpl->m_punchParam; // the receiving player copies it into its reaction
        stim->setFaction(getFaction());
        stims->sendStim(stim);
        // Set only once the punch is sent; each earlier return leaves the grant's flag as it was.
        granted->m_accepted = 1;
        ++m_bites;
        return;
    }
    if (PunchStim* punch = DynamicCast<PunchStim>(event))
        if (punch->getLevel() >= 2 && AIUtils::isEnemyHit(punch, getFaction(), nullptr))
            setState(State_Hit);
}

} // namespace ZOK
