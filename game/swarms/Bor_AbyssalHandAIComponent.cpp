/*
 * Drives a hand that reaches from a fixed root towards a live player and shuns light. Update reads
 * the actor's position back, eases the speed, looks for a player, turns, runs one step of the
 * state machine and then resets the arm's curve. The steps share m_handPos, m_extension, m_player
 * and m_dir, so their order matters: detection measures from the fresh hand position and the state
 * step acts on the fresh player. Draw builds the curve's edges, which collideWithLight walks on a
 * later Update. Loading must come first, since it sets the root, the rest direction and the
 * detection zone.
 */
#include "game/swarms/Bor_AbyssalHandAIComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {

constexpr f32 Pi = 3.14159265358979f;
constexpr f32 HalfPi = Pi * 0.5f;
constexpr f32 TwoPi = Pi * 2.f;
constexpr const char* StandAnim = "STAND";
constexpr const char* CatchAnim = "CATCH";
constexpr const char* AttackAnim = "ATTACK";

// Clamped because rounding can push the x of a unit vector slightly past 1 or -1, where std::acos
// returns NaN and would spoil the angle for good.
f32 acosOf(f32 x) {
    if (x >= 1.f)
        return 0.f;
    if (x <= -1.f)
        return Pi;
    return std::acos(x);
}

Vec2d scaled(const Vec2d& v, f32 k) { return Vec2d(v.x * k, v.y * k); }

} // namespace

// --- template ------------------------------------------------------------------

void Bor_AbyssalHandAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The values are read without names, so the order of these calls is the record's layout;
    // moving one shifts all that follow.
    serializer->Serialize(nullptr, m_forwardSpeed);
    serializer->Serialize(nullptr, m_backwardSpeed);
    serializer->Serialize(nullptr, m_fleeSpeed);
    serializer->Serialize(nullptr, m_speedChangeRate);
    m_armStyle.Serialize(serializer, flags);
    m_detectionShape.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_reachLength);
    serializer->Serialize(nullptr, m_turnSpeed);
    serializer->Serialize(nullptr, m_handBone);
    serializer->Serialize(nullptr, m_attackCooldown);
    serializer->Serialize(nullptr, m_attackDistance);
    serializer->Serialize(nullptr, m_returnDelay);
    serializer->Serialize(nullptr, m_baseTangentLength);
    serializer->Serialize(nullptr, m_handTangentLength);
    serializer->Serialize(nullptr, m_tangentMaxDistance);
    serializer->Serialize(nullptr, m_tangentMinDistance);
}

ActorComponent* Bor_AbyssalHandAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AbyssalHandAIComponent();
}

u32 Bor_AbyssalHandAIComponent_Template::getComponentClassCRC() const {
    return Bor_AbyssalHandAIComponent::GetClassCRCStatic();
}

// --- component ------------------------------------------------------------------

Bor_AbyssalHandAIComponent::Bor_AbyssalHandAIComponent() {}

Bor_AbyssalHandAIComponent::~Bor_AbyssalHandAIComponent() {}

const Bor_AbyssalHandAIComponent_Template* Bor_AbyssalHandAIComponent::tpl() const {
    return static_cast<const Bor_AbyssalHandAIComponent_Template*>(m_template);
}

void Bor_AbyssalHandAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

// Runs the same for every load type. A reload while the hand is out takes its current place as the
// new root.
void Bor_AbyssalHandAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_armRenderer.onLoaded(&t->m_armStyle, m_actor->getResourceGroup());
    initDataFromPosition();
}

void Bor_AbyssalHandAIComponent::initDataFromPosition() {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    m_origin = m_actor->get2DPos();
    m_handPos = m_origin;
    m_extension = 0.f;
    // An actor angle of 0 stands for a hand pointing up, (0, 1), hence the quarter turn added here
    // and taken off again in updateOrientation.
    const f32 up = m_actor->getAngle() + HalfPi;
    m_restDir = Vec2d(std::cos(up), std::sin(up));
    m_dir = m_restDir;
    m_targetDir = m_restDir;
    initCurve();
    m_detectionPolygon.clear();
    // The template's shape is copied because it is then turned and moved into world space. The
    // turn comes before the move so that it acts on the shape in its own frame. The zone stays put
    // afterwards, wherever the hand goes.
    t->m_detectionShape.copyTo(&m_detectionPolygon);
    m_detectionPolygon.Rotate(m_actor->getAngle());
    m_detectionPolygon.Translate(m_origin);
}

// Both points start on the root, giving an arm of no length. updateCurve later moves point 0 with
// the hand and changes only the tangents of point 1, so the root position set here stays.
void Bor_AbyssalHandAIComponent::initCurve() {
    m_armCurve.clear();
    const Vec3d root(m_origin.x, m_origin.y, m_actor ? m_actor->getDepth() : 0.f);
    m_armCurve.m_points.push_back(BezierCurve::Point(root, root, root));
    m_armCurve.m_points.push_back(BezierCurve::Point(root, root, root));
}

// Only the state is reset. A hand that is still out stays where it is and draws back through the
// usual return delay.
void Bor_AbyssalHandAIComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    changeState(Hand_Idle);
}

void Bor_AbyssalHandAIComponent::setPlayer(Actor* player, const Vec2d& pos) {
    m_player = player;
    // With no player the position, distance and direction keep their old values, so code that uses
    // them must test m_player first.
    if (!player)
        return;
    m_playerPos = pos;
    const Vec2d d(pos.x - m_handPos.x, pos.y - m_handPos.y);
    m_playerDistance = std::sqrt(d.x * d.x + d.y * d.y);
    // A player exactly at the hand has no direction; the last one is kept instead of dividing by
    // zero.
    if (m_playerDistance > 0.f)
        m_toPlayer = Vec2d(d.x / m_playerDistance, d.y / m_playerDistance);
}

// --- per frame ----------------------------------------------------------------------

void Bor_AbyssalHandAIComponent::Update(f32 dt) {
    if (!tpl() || !m_actor)
        return;
    m_handPos = m_actor->get2DPos();
    m_extension = (m_handPos - m_origin).norm();
    updateSpeed(dt);
    updateDetection();
    updateOrientation(dt);
    updateState(dt);
    // Added after the state step, so a state entered in this frame already counts this frame's dt.
    // The attack timer below works the same way after a strike.
    m_stateTime += dt;
    updateCurve();
    m_timeSinceAttack += dt;
}

void Bor_AbyssalHandAIComponent::updateSpeed(f32 dt) {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    if (!t || m_speed == m_targetSpeed)
        return;
    // The last step lands exactly on the target, which lets the equality test above end the
    // easing. From 0 to 5 at a rate of 2 and a dt of 0.1, the speed gains 0.2 a frame and arrives
    // after 2.5 seconds.
    const f32 step = dt * t->m_speedChangeRate;
    if (m_speed < m_targetSpeed)
        m_speed = m_speed + step < m_targetSpeed ? m_speed + step : m_targetSpeed;
    else
        m_speed = m_speed - step > m_targetSpeed ? m_speed - step : m_targetSpeed;
}

void Bor_AbyssalHandAIComponent::updateDetection() {
    // The search is centred on the root, not the hand, so stretching the arm does not widen the
    // zone.
    Actor* player = m_actor
                        ? AIUtils::getClosestLivePlayer(m_origin, DepthRange(m_actor->getDepth()), &m_detectionPolygon)
                        : nullptr;
    setPlayer(player, player ? player->get2DPos() : Vec2d());
}

f32 Bor_AbyssalHandAIComponent::orientationAngle(const Vec2d& dir) {
    const f32 a = acosOf(dir.x);
    return dir.y <= 0.f ? -a : a;
}

f32 Bor_AbyssalHandAIComponent::strikeAngle(const Vec2d& dir) {
    const f32 a = acosOf(dir.x);
    return dir.y < 0.f ? -a : a;
}

f32 Bor_AbyssalHandAIComponent::turnTowards(f32 a, f32 b, f32 maxStep) {
    // fmod leaves a difference between -2pi and 2pi, and one wrap brings it above -pi and up to
    // pi. From 3 to -3 the raw -6 becomes about 0.28, so the hand crosses the pi seam instead of
    // going the long way round. Exactly opposite directions turn by +pi.
    f32 d = std::fmod(b - a, TwoPi);
    if (d > Pi)
        d -= TwoPi;
    else if (d <= -Pi)
        d += TwoPi;
    // Written as a negated test so that NaN, like a negative step, becomes 0 and the angle stays
    // as it is.
    if (!(maxStep >= 0.f))
        maxStep = 0.f;
    if (d > maxStep)
        d = maxStep;
    else if (d < -maxStep)
        d = -maxStep;
    return a + d;
}

void Bor_AbyssalHandAIComponent::updateOrientation(f32 dt) {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    // A fleeing hand turns back to its rest direction even with a player in the zone.
    m_targetDir = m_player && m_state != Hand_Flee ? m_toPlayer : m_restDir;
    const f32 a = orientationAngle(m_dir);
    const f32 b = orientationAngle(m_targetDir);
    if (a == b)
        return;
    const f32 turned = turnTowards(a, b, dt * t->m_turnSpeed.ToRadians());
    m_dir = Vec2d(std::cos(turned), std::sin(turned));
    if (m_actor)
        m_actor->setAngle(turned - HalfPi);
}

bool Bor_AbyssalHandAIComponent::collideWithLight(int full) const {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    if (!t)
        return false;
    // The edges are those built by the last Draw, so until one has been built only the probe in
    // front of the hand counts.
    if (m_extension > 0.f && m_armCurve.getEdgeCount() > 0) {
        const f32 length = m_armCurve.getTotalLength();
        const BezierCurve::Edge& edge = m_armCurve.m_edges[0];
        // The curve is tested as straight chords of roughly one unit, starting from the hand. A
        // length of 3.7 gives three chords, ending at ratios 0.27, 0.54 and 0.81.
        const u32 steps = length > 0.f ? u32(std::floor(length)) : 0u;
        for (u32 i = 0; i < steps; ++i) {
            const Vec3d p = edge.getPos(f32(i) / length);
            const Vec3d q = edge.getPos(f32(i + 1) / length);
            if (Bor_AbyssLightComponent::segmentIntersectWithLight(Vec2d(p.x, p.y), Vec2d(q.x, q.y)))
                return true;
        }
    }
    const f32 reach = full ? t->m_reachLength : t->m_reachLength * 0.25f;
    return Bor_AbyssLightComponent::segmentIntersectWithLight(m_handPos, m_dir, reach);
}

// Sets the target speed only; m_speed carries over and eases, so a hand going from forward to idle
// and back does not restart from rest. The state time is cleared even when the state is entered
// again.
void Bor_AbyssalHandAIComponent::changeState(AbyssalHandState state) {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    m_state = state;
    switch (state) {
    case Hand_Idle:
        playAnim(StandAnim);
        m_targetSpeed = 0.f;
        break;
    case Hand_Forward:
        // No animation is started here or for the backward state: updateState enters both from
        // idle, whose stand animation is already set.
        m_targetSpeed = t ? t->m_forwardSpeed : 0.f;
        break;
    case Hand_Backward:
        m_targetSpeed = t ? t->m_backwardSpeed : 0.f;
        break;
    case Hand_Flee:
        playAnim(CatchAnim);
        m_targetSpeed = t ? t->m_fleeSpeed : 0.f;
        ++m_flees;
        break;
    case Hand_Attack:
        playAnim(AttackAnim);
        // The punch leaves as the state is entered, not at a moment of the animation, which only
        // decides how long the state lasts.
        sendStim();
        m_targetSpeed = 0.f;
        break;
    }
    m_stateTime = 0.f;
}

void Bor_AbyssalHandAIComponent::playAnim(const char* name) {
    if (m_animComponent)
        m_animComponent->setAnim(StringID(name));
}

// Keeps the hand, its actor and the extension in step. Update reads the position back from the
// actor, so moving m_handPos alone would be undone in the next frame.
void Bor_AbyssalHandAIComponent::moveHandTo(const Vec2d& pos) {
    m_handPos = pos;
    if (m_actor)
        m_actor->set2DPos(pos);
    m_extension = (m_handPos - m_origin).norm();
}

void Bor_AbyssalHandAIComponent::moveTowardsOrigin(f32 dt) {
    const Vec2d back = m_origin - m_handPos;
    const f32 distance = back.norm();
    if (!(distance > 0.f))
        return;
    f32 step = m_speed * dt;
    // Cut to the distance left so the hand cannot overshoot the root: with 2 units left, a speed
    // of 5 and a dt of 0.5, the step of 2.5 becomes 2.
    if (step > distance)
        step = distance;
    if (!(step > 0.f))
        return;
    moveHandTo(m_handPos + scaled(back, step / distance));
}

// Makes at most one state change per call, so a new state first acts in the next Update.
void Bor_AbyssalHandAIComponent::updateState(f32 dt) {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    if (!t)
        return;
    using L = Bor_AbyssLightComponent;
    switch (m_state) {
    case Hand_Idle:
        if (m_player) {
            // Setting off needs twice the reach free of light, while going on needs only one
            // reach. With a reach of 1.5, that is 3 units to start and 1.5 to continue, which
            // keeps the hand from flickering between the two states at the edge of a light.
            if (!L::segmentIntersectWithLight(m_handPos, m_toPlayer, 2.f * t->m_reachLength))
                changeState(Hand_Forward);
            else if (collideWithLight(0))
                changeState(Hand_Flee);
            else if (m_playerDistance < t->m_attackDistance && m_timeSinceAttack > t->m_attackCooldown)
                changeState(Hand_Attack);
        } else if (m_extension > 0.f && m_stateTime > t->m_returnDelay) {
            changeState(Hand_Backward);
        }
        break;
    case Hand_Forward:
        if (!m_player) {
            changeState(Hand_Idle);
        } else if (m_playerDistance > t->m_attackDistance) {
            // Within attack distance this branch is not reached, so a hand still cooling down
            // waits in place.
            if (!L::segmentIntersectWithLight(m_handPos, m_toPlayer, t->m_reachLength))
                moveHandTo(m_handPos + scaled(m_toPlayer, m_speed * dt));
            else
                changeState(Hand_Idle);
        } else if (m_timeSinceAttack > t->m_attackCooldown) {
            changeState(Hand_Attack);
        }
        break;
    case Hand_Backward:
        if (m_extension > 0.f && !m_player && !collideWithLight(0))
            moveTowardsOrigin(dt);
        else
            changeState(Hand_Idle);
        break;
    case Hand_Flee:
        // Fleeing starts on the quarter probe but ends only when the full one is clear, so the
        // hand backs well out of the light before it rests. At the root it stays in this state
        // while lit.
        if (collideWithLight(1)) {
            if (m_extension > 0.f)
                moveTowardsOrigin(dt);
        } else {
            changeState(Hand_Idle);
        }
        break;
    case Hand_Attack:
        // Without an animation component the attack ends at the next Update.
        if (!m_animComponent || m_animComponent->isSubAnimFinished())
            changeState(Hand_Idle);
        break;
    }
}

void Bor_AbyssalHandAIComponent::buildStim(PunchStim& stim) const {
    stim.setSender(m_actor ? m_actor->getRef() : ObjectRef());
    stim.setPos(m_handPos);
    stim.setPrevPos(m_handPos);
    stim.setDepth(m_actor ? m_actor->getDepth() : 0.f);
    stim.setAngle(strikeAngle(m_dir));
    stim.setLevel(1);
    stim.setDirection(m_dir);
    stim.setFaction(2);
    stim.m_receiveHitType = 4;
    stim.m_hitFactor = 1.f;
}

void Bor_AbyssalHandAIComponent::sendStim() {
    if (!m_player)
        return;
    // The stim lives on the stack and is handed over directly, so it is valid only during the
    // call.
    PunchStim stim;
    buildStim(stim);
    m_player->onEvent(&stim);
    m_timeSinceAttack = 0.f;
    ++m_strikes;
}

// --- the arm ----------------------------------------------------------------------------

f32 Bor_AbyssalHandAIComponent::tangentShare(f32 extension, f32 minDistance, f32 maxDistance) {
    if (!(maxDistance > minDistance))
        return extension > minDistance ? 1.f : 0.f;
    f32 e = extension < minDistance ? minDistance : (extension > maxDistance ? maxDistance : extension);
    return (e - minDistance) / (maxDistance - minDistance);
}

void Bor_AbyssalHandAIComponent::updateCurve() {
    const Bor_AbyssalHandAIComponent_Template* t = tpl();
    if (!t || m_armCurve.getPointCount() < 2)
        return;
    Vec3d end(m_handPos.x, m_handPos.y, m_actor ? m_actor->getDepth() : 0.f);
    // The arm ends at the bone when it can be found; an unknown bone or a failed lookup keeps the
    // actor's position.
    if (m_animComponent && t->m_handBone.isValid()) {
        const i32 bone = m_animComponent->getBoneIndex(t->m_handBone);
        Vec3d start;
        if (bone >= 0 && m_animComponent->getBonePos(u32(bone), start, 0))
            end = start;
    }
    const f32 k = tangentShare(m_extension, t->m_tangentMinDistance, t->m_tangentMaxDistance);
    const f32 th = k * t->m_handTangentLength;
    const f32 tb = k * t->m_baseTangentLength;
    const Vec3d dir(m_dir.x * th, m_dir.y * th, 0.f);
    BezierCurve::Point& hand = m_armCurve.m_points[0];
    hand.m_pos = end;
    // The curve runs from hand to root, so the out tangent points back behind the hand, and the
    // root's in tangent lies along the rest direction. The arm thus leaves the root the way it
    // rests and bends towards the hand.
    hand.m_tangentIn = Vec3d(end.x + dir.x, end.y + dir.y, end.z);
    hand.m_tangentOut = Vec3d(end.x - dir.x, end.y - dir.y, end.z);
    BezierCurve::Point& root = m_armCurve.m_points[1];
    root.m_tangentIn = Vec3d(m_origin.x + m_restDir.x * tb, m_origin.y + m_restDir.y * tb, 0.f);
    root.m_tangentOut = Vec3d(m_origin.x - m_restDir.x * tb, m_origin.y - m_restDir.y * tb, 0.f);
}

void Bor_AbyssalHandAIComponent::Draw() {
    if (!(m_extension > 0.f) || !m_actor)
        return;
    // Must come before the length and edge count are read, as both depend on the edges.
    m_armCurve.buildEdges(1);
    if (!(m_armCurve.getTotalLength() > 0.f))
        return;
    m_armRenderer.m_z = m_actor->getDepth();
    // One patch per edge, resized only when the count changes.
    if (m_armPatches.size() != m_armCurve.getEdgeCount())
        m_armPatches.resize(m_armCurve.getEdgeCount());
    m_armRenderer.draw(m_armPatches, m_armCurve, nullptr, false);
}

} // namespace ZOK
