/*
 * Turns a roaming walker into a moving hitter: each completed move step sweeps a quad from the two
 * front points of the last step to the current ones and sends it as a punch stim. Activation seeds
 * the stored points, the roam step decides whether a sweep may happen, and a speed test decides
 * whether the quad is sent. A reported successful hit comes back as an event and makes the walker
 * turn around at once.
 */
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

void Bor_AIGroundMurkeledBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundRoamBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitMinSpeed);
    serializer->Serialize(nullptr, m_hitPointA);
    serializer->Serialize(nullptr, m_hitPointB);
    serializer->Serialize(nullptr, m_hitLevel);
    // Serialised by value; never used as an index here.
    serializer->Serialize(nullptr, m_punchType);
}

AIBehavior* Bor_AIGroundMurkeledBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGroundMurkeledBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIGroundMurkeledBehavior::Bor_AIGroundMurkeledBehavior()
    : m_lastPointA(), m_lastPointB(), m_hitShape(), m_stimsSent(0), m_hitsLanded(0) {
    // Four points from the start, so that refilling them never allocates.
    const Vec2d zero[4] = {Vec2d(), Vec2d(), Vec2d(), Vec2d()};
    m_hitShape.setPoints(zero, 4);
}

const Bor_AIGroundMurkeledBehavior_Template* Bor_AIGroundMurkeledBehavior::getMurkeledTemplate() const {
    // Shared fallback for a failed cast, so callers can use the result without a null test.
    static const Bor_AIGroundMurkeledBehavior_Template s_defaults;
    const Bor_AIGroundMurkeledBehavior_Template* tpl = DynamicCast<Bor_AIGroundMurkeledBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGroundMurkeledBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundRoamBehavior::onActorLoaded(type);
    // The AI component is registered as the listener; without this the hit event handled in
    // onEvent would not be asked for.
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventHitSuccessful::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIGroundMurkeledBehavior::frontPoints(Vec2d& a, Vec2d& b) const {
    const Bor_AIGroundMurkeledBehavior_Template* tpl = getMurkeledTemplate();
    Actor* actor = m_actor;
    a = AIUtils::getOffsetPosition(actor, actor->isFlipped(), tpl->m_hitPointA);
    b = AIUtils::getOffsetPosition(actor, actor->isFlipped(), tpl->m_hitPointB);
}

void Bor_AIGroundMurkeledBehavior::onActivate() {
    Bor_AIGroundRoamBehavior::onActivate();
    // Without this seed the first sweep would stretch from the zero points, or from wherever an
    // earlier activation ended.
    if (m_actor)
        frontPoints(m_lastPointA, m_lastPointB);
}

void Bor_AIGroundMurkeledBehavior::onEvent(Event* event) {
    Bor_AIGroundRoamBehavior::onEvent(event);
    if (DynamicCast<EventHitSuccessful>(event)) {
        ++m_hitsLanded;
        performUTurnImmediate();
    }
}

bool Bor_AIGroundMurkeledBehavior::updateMove(f32 dt) {
    // A step on which a roam test acted keeps the old points: the next
    // sweep covers both frames.
    if (!Bor_AIGroundRoamBehavior::updateMove(dt) || !m_actor)
        return false;
    Vec2d a, b;
    frontPoints(a, b);
    const f32 minSpeed = getMurkeledTemplate()->m_hitMinSpeed;
    // Squares are compared to avoid a root: a minimum of 2 needs a squared speed above 4. The test
    // is strict, so a motionless walker sends nothing even with a minimum of 0.
    if (m_physComponent && m_physComponent->getSpeed().sqrnorm() > minSpeed * minSpeed)
        sendStim(a, b);
    // Stored even when the walker was too slow to hit, so a later sweep does not reach back over
    // the slow steps.
    m_lastPointA = a;
    m_lastPointB = b;
    return true;
}

bool Bor_AIGroundMurkeledBehavior::sendStim(const Vec2d& a, const Vec2d& b) {
    if (!m_actor)
        return false;
    // Four equal points sweep no area: nothing to hit.
    if (a == b && a == m_lastPointA && a == m_lastPointB)
        return false;
    const Vec2d move = a - m_lastPointA;
    const Vec2d front = b - a;
    const Vec2d n(-front.y, front.x);
    // One winding whichever way the front moved.
    Vec2d points[4];
    // With a at (1,0), b at (1,1) and the old points at (0,0) and (0,1), move is (1,0), n is
    // (-1,0) and the dot is -1, so the old points come first.
    if (move.dot(n) > 0.f) {
        points[0] = a;
        points[1] = b;
        points[2] = m_lastPointB;
        points[3] = m_lastPointA;
    } else {
        points[0] = m_lastPointA;
        points[1] = m_lastPointB;
        points[2] = b;
        points[3] = a;
    }
    m_hitShape.setPoints(points, 4);

    StimsManager* stims = StimsManager::instance();
    PunchStim* stim = stims ? stims->requestStim<PunchStim>(&m_hitShape) : nullptr;
    // No manager or no stim granted: the hit is dropped for this step, and the counter stays
    // unchanged.
    if (!stim)
        return false;
    fillStim(*stim, move);
    stims->sendStim(stim);
    ++m_stimsSent;
    return true;
}

void Bor_AIGroundMurkeledBehavior::fillStim(PunchStim& stim, const Vec2d& move) const {
    const Bor_AIGroundMurkeledBehavior_Template* tpl = getMurkeledTemplate();
    // The quad's points are already placed by frontPoints, so position and angle stay zero to
    // avoid shifting them twice.
    stim.setPos(Vec2d(0.f, 0.f));
    stim.setPrevPos(Vec2d(0.f, 0.f));
    stim.setAngle(0.f);
    if (m_actor) {
        stim.setDepth(m_actor->getDepth());
        stim.setSender(m_actor->getRef());
    }
    const f32 len2 = move.sqrnorm();
    // A move of (3,4) gives (0.6,0.8). When point a has barely moved, as when only b did, the
    // direction is zero instead of a division by almost nothing.
    stim.setDirection(len2 > 1e-10f ? move * (1.f / std::sqrt(len2)) : Vec2d(0.f, 0.f));
    stim.setLevel(tpl->m_hitLevel);
    // Handed on as the data gives it; the stim's reader decides.
    stim.m_receiveHitType = tpl->m_punchType;
    if (m_aiComponent)
        stim.setFaction(m_aiComponent->getFaction());
}

} // namespace ZOK
