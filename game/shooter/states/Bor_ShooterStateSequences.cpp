// The shooter player's landing (29, 30): at a section's end the player flies
// along a curve to the landing point the exit checkpoint gives, then is
// handed back to the platform mode.
#include <cmath>

#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

namespace {

// Does nothing without a game mode or a record for this player. The controller itself is not
// checked, so callers must pass a valid one.
void setTravellingToLand(const ShooterCtl* c, i32 on) {
    if (Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController())
        if (Bor_ShooterGameModeController::PlayerRecord* record = mode->getRecord(c->getPlayerIndex()))
            record->m_travellingToLand = on;
}

Vec2d landingBezier(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, f32 s) {
    const f32 a = 1.f - s;
    return p0 * (a * a * a) + p1 * (3.f * a * a * s) + p2 * (3.f * a * s * s) + p3 * (s * s * s);
}

// Derivative of the same curve, scaled to length 1. Where the points coincide it has no direction
// and gives a zero vector instead of dividing by 0.
Vec2d landingTangent(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, f32 s) {
    const f32 a = 1.f - s;
    const Vec2d t = (p1 - p0) * (3.f * a * a) + (p2 - p1) * (6.f * a * s) + (p3 - p2) * (3.f * s * s);
    const f32 n = std::sqrt(t.x * t.x + t.y * t.y);
    return n > 1e-6f ? t * (1.f / n) : Vec2d(0.f, 0.f);
}

} // namespace

ShooterCtl::StateSequences::StateSequences()
    : m_start(), m_control1(), m_control2(), m_target(), m_time(0.f), m_duration(0.f), m_requested(0) {}

// Fixes the whole flight at the moment the landing point arrives: the start, both control points
// and the duration. update() stays in place until this has run.
void ShooterCtl::StateSequences::onEvent(Event* event) {
    Bor_EventShooterLandingRequested* landing = DynamicCast<Bor_EventShooterLandingRequested>(event);
    ShooterCtl* c = getController();
    Actor* actor = c ? c->getActor() : nullptr;
    if (!landing || !actor)
        return;
    m_requested = 1;
    m_start = actor->get2DPos();
    m_target = landing->m_position;
    const Vec2d middle = (m_start + m_target) * 0.5f;
    m_control1 = middle;
    // Level with the target, so the curve arrives horizontally. From (0, 0) to (8, 4) the controls
    // are (4, 2) and (4, 4).
    m_control2 = Vec2d(middle.x, m_target.y);
    m_time = 0.f;
    const Vec2d d = m_target - m_start;
    const f32 dist2 = d.x * d.x + d.y * d.y;
    // The squared distance counts up to 25, so 3 units give 0.36 s and 5 units or more give 1 s.
    // The random part lets two players at the same distance land at different times.
    m_duration = (dist2 < 25.f ? dist2 : 25.f) / 25.f + 0.5f * Seeder::getSharedSeeder().GetFloat();
}

// Collision goes off once for both landing states, since the curve places the body directly;
// onExit() turns it on again when the implement is left.
void ShooterCtl::StateSequences::onEnter() {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    if (m_machine->isImplementChanged())
        if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
            mover->setCollisionEnabled(0);
    const u32 id = getCurStateId();
    if (id == STATE_SEQUENCE_LAND_TRAVEL) {
        // An earlier request is forgotten here, so the landing event counts only if it comes after
        // this entry.
        m_requested = 0;
        setTravellingToLand(c, 1);
    } else if (id == STATE_SEQUENCE_LAND_EXIT) {
        if (GameManager* game = GameManager::instance())
            game->changePlayerGameMode(c->getPlayerIndex(), 0);
    }
}

void ShooterCtl::StateSequences::onExit() {
    Bor_ShooterStateImplement::onExit();
    ShooterCtl* c = getController();
    if (!c || !m_machine || !m_machine->isImplementChanged())
        return;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setCollisionEnabled(1);
    // updateBubble() may have tilted a dead player during the flight.
    if (Actor* actor = c->getActor())
        actor->setAngle(0.f);
    setTravellingToLand(c, 0);
}

// The exit state has no work beyond its onEnter(), so it is marked finished at its first check.
void ShooterCtl::StateSequences::changeStateCheck(f32 dt) {
    if (m_machine && getCurStateId() == STATE_SEQUENCE_LAND_EXIT)
        m_machine->setCurStateFinished();
}

void ShooterCtl::StateSequences::update(f32 dt) {
    ShooterCtl* c = getController();
    Actor* actor = c ? c->getActor() : nullptr;
    if (!actor)
        return;
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    // 1. The body follows the camera while it is placed.
    c->m_forcedMove = 1;
    // A zero speed with the forced move on holds the body still relative to the camera, both while
    // it waits for the landing point and during the flight.
    c->m_forcedSpeed = Vec2d(0.f, 0.f);
    c->m_forcedGain = tpl ? tpl->m_moveSpeedMax : 10.f;
    if (getCurStateId() != STATE_SEQUENCE_LAND_TRAVEL || !m_requested)
        return;
    // 2. Ease-out.
    m_time += dt;
    // A duration of 0 counts as already over, which avoids the division.
    const f32 u = m_duration > 0.f ? (m_time / m_duration < 1.f ? m_time / m_duration : 1.f) : 1.f;
    // Fast at first, then slowing: halfway through the time, at u = 0.5, three quarters of the
    // curve parameter are done.
    const f32 s = 1.f - (1.f - u) * (1.f - u);
    // 3. The animation blends see the flight.
    const Vec2d dir = landingTangent(m_start, m_control1, m_control2, m_target, s);
    // The simulated stick points along the path and fades to 0 on arrival. It must be written
    // before updateBubble(), which steers a dead player's tilt by the move stick.
    c->m_forcedInput = dir * (1.f - u);
    c->m_moveStick = dir * (1.f - u);
    // 4.
    if (c->isDead())
        if (StateBubble* bubble = c->getStateBubble())
            bubble->updateBubble(dt);
    // 5.
    const Vec2d pos = landingBezier(m_start, m_control1, m_control2, m_target, s);
    actor->setPos(Vec3d(pos.x, pos.y, actor->getPos().z));
    // The cap on u makes s exactly 1 at the end, so the equality test is reached.
    if (s == 1.f && m_machine)
        m_machine->setCurStateFinished();
}

// A dead player lands inside the bubble: the current state borrows the bubble state's animation,
// without asking for a restart, so it is not started over at each choice.
void ShooterCtl::StateSequences::chooseAnimation() {
    ShooterCtl* c = getController();
    if (!c || !c->isDead() || !m_machine)
        return;
    WithAnimState* current = DynamicCast<WithAnimState>(m_machine->getCurState());
    const WithAnimState* bubble = DynamicCast<WithAnimState>(m_machine->getState(STATE_BUBBLE));
    if (current && bubble) {
        current->m_requestedAnimation = bubble->m_animation;
        current->m_restartRequest = false;
    }
}

} // namespace ZOK
