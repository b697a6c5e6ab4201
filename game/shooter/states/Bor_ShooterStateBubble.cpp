// The shooter player's bubble (27) and its flight back (28): a dead player
// floats while a partner lives, steered by the stick and reflected by the
// screen edge; a friend's punch pops it and a curve brings it back to a
// living player, where it revives.
#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

namespace {

constexpr u32 FxBubbleExit = 0xA4B1620Bu;
constexpr f32 BubblePi = 3.14159265f;
const Vec2d BubbleUp(0.f, 1.f);
const Vec2d BubbleRight(1.f, 0.f);

f32 bubbleDot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }
f32 bubbleLength(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Cubic Bezier in Bernstein form: b = 0 gives p0 and b = 1 gives p3. At b = 0.5 the weights are
// 0.125, 0.375, 0.375 and 0.125, so the control points bend the path without lying on it.
Vec2d bubbleBezier(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, f32 b) {
    const f32 a = 1.f - b;
    return p0 * (a * a * a) + p1 * (3.f * a * a * b) + p2 * (3.f * a * b * b) + p3 * (b * b * b);
}

} // namespace

// Serves both bubble states. What must last through the float and the flight is set up only when
// the implement changes; the rest depends on the state entered.
void ShooterCtl::StateBubble::onEnter() {
    ShooterCtl* c = getController();
    Actor* actor = c ? c->getActor() : nullptr;
    if (!c || !actor || !m_machine)
        return;
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    // 1.
    if (m_machine->isImplementChanged()) {
        m_velocity = Vec2d(0.f, 0.f);
        if (StickToPolylinePhysComponent* mover = c->getCharacterPhys()) {
            mover->setCollisionEnabled(0);
            // Saved only on the way in from another implement. Saving again on the step from the
            // float to the flight would store the 0 set just below, and onExit() would then
            // restore no wind.
            m_savedWindMultiplier = mover->getWindMultiplier();
            mover->setWindMultiplier(0.f);
        }
        m_phantom.setRadius(tpl ? tpl->m_bubbleRadius : 0.5f);
        c->setCurrentPhantomShape(&m_phantom);
    }
    const u32 id = getCurStateId();
    if (id == STATE_BUBBLE) {
        // 2.
        m_savedFaction = c->getFaction();
        // Held only during the float: onExit() gives the saved faction back as soon as this state
        // is left, even when the flight follows.
        c->setFaction(12);
        m_tilt = 0.f;
    } else if (id == STATE_BUBBLE_EXIT) {
        // 3.
        m_exitStart = actor->get2DPos();
        // A provisional end that only shapes the control points, since updateBubbleExit()
        // overwrites it each frame. From (0, 0) the end is (0, 5), p is (6, 2.5) and the controls
        // are (3, 1.25) and (3, 3.75), a bulge to the right.
        m_exitEnd = m_exitStart + BubbleUp * 5.f;
        Vec2d p = (m_exitStart + m_exitEnd) * 0.5f + BubbleRight * 6.f;
        m_exitControl1 = m_exitStart + (p - m_exitStart) * 0.5f;
        const CameraControllerManager* cameras = CameraControllerManager::instance();
        const ICameraController* main = cameras ? cameras->getMainCameraController() : nullptr;
        if (main) {
            const Vec3d c3 = main->getCameraPosition();
            const Vec2d centre(c3.x, c3.y);
            // Half the height visible at the camera's depth, from half the view angle; w is the
            // matching half width. Both are compared with offsets from the camera's centre.
            const f32 h = std::tan(main->getCameraFocale() * 0.5f) * main->getDepth();
            const f32 w = h * cameras->getScreenRatio();
            // An end above the top edge is mirrored below the start, and p must follow because it
            // hangs on the middle of the two.
            if (bubbleDot(m_exitEnd - centre, BubbleUp) > h) {
                m_exitEnd = m_exitStart - BubbleUp * 5.f;
                p = (m_exitStart + m_exitEnd) * 0.5f + BubbleRight * 6.f;
            }
            // Computed here for the test against the right edge, then again below once p is
            // settled.
            m_exitControl1 = m_exitStart + (p - m_exitStart) * 0.5f;
            const f32 excess = bubbleDot(m_exitControl1 - centre, BubbleRight);
            if (excess > w)
                p = p - BubbleRight * (excess - w);
        }
        m_exitControl1 = m_exitStart + (p - m_exitStart) * 0.5f;
        m_exitControl2 = p + (m_exitEnd - p) * 0.5f;
        m_exitTime = 0.f;
        if (FXControllerComponent* fx = c->getFxController()) {
            const u32 handle = fx->playFX(StringID(FxBubbleExit));
            fx->setFXPos(handle, actor->getPos());
        }
    }
}

// Undoes onEnter() in two steps: the faction when the float ends, the collision, wind, angle and
// shape only when the whole implement is left.
void ShooterCtl::StateBubble::onExit() {
    Bor_ShooterStateImplement::onExit();
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    if (getCurStateId() == STATE_BUBBLE)
        c->setFaction(m_savedFaction);
    if (!m_machine->isImplementChanged())
        return;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys()) {
        mover->setCollisionEnabled(1);
        mover->setWindMultiplier(m_savedWindMultiplier);
    }
    // The bubble death keeps the tilt, and StateHit::update() passes the actor's angle on to the
    // death actor it spawns.
    if (Actor* actor = c->getActor())
        if (m_machine->getPendingStateId() != STATE_DEATH_BUBBLE)
            actor->setAngle(0.f);
    // The current shape is this state's own m_phantom until the template's shape is put back.
    if (const PlayerControllerComponent_Template* base = c->getControllerTemplate())
        c->setCurrentPhantomShape(base->m_phantomShape);
}

// Decides only for the float; the flight ends itself in updateBubbleExit(). With no game mode, or
// with everyone dead, nobody is left to pop the bubble, so it dies.
void ShooterCtl::StateBubble::changeStateCheck(f32 dt) {
    ShooterCtl* c = getController();
    if (!c || !m_machine || getCurStateId() != STATE_BUBBLE)
        return;
    const Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController();
    if (!mode || mode->isAllPlayerDead()) {
        m_machine->changeState(STATE_DEATH_BUBBLE);
        return;
    }
    const Bor_GameManager* game = Bor_GameManager::get();
    // Falls back to player 0 when there is no manager or no main player. The player with this
    // index cannot give up the bubble by holding the button.
    const u32 mainIndex = game && game->getMainIndexPlayer() != NoPlayer ? game->getMainIndexPlayer() : 0;
    if (c->getPlayerIndex() != mainIndex && c->isGiveUpHeld() && !m_machine->hasChangedThisFrame())
        m_machine->changeState(STATE_DEATH_BUBBLE);
}

// Only a punch of faction 1 or 9 starts the flight back, and only during the float, so a second
// punch cannot restart a flight under way.
void ShooterCtl::StateBubble::onEvent(Event* event) {
    PunchStim* punch = DynamicCast<PunchStim>(event);
    if (!punch || !m_machine || getCurStateId() != STATE_BUBBLE)
        return;
    const u32 faction = punch->getFactionField();
    if (faction == 1 || faction == 9)
        m_machine->changeState(STATE_BUBBLE_EXIT);
}

void ShooterCtl::StateBubble::update(f32 dt) {
    ShooterCtl* c = getController();
    if (!c)
        return;
    if (getCurStateId() == STATE_BUBBLE_EXIT)
        updateBubbleExit(dt);
    else
        updateBubble(dt);
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    c->m_forcedMove = 1;
    c->m_forcedSpeed = m_velocity;
    c->m_forcedGain = tpl ? tpl->m_bubbleSpeed : 10.f;
}

// Also called by StateSequences::update() for a dead player who is landing. It changes m_velocity
// and the actor's angle but leaves the forced move to update().
void ShooterCtl::StateBubble::updateBubble(f32 dt) {
    ShooterCtl* c = getController();
    if (!c)
        return;
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    const f32 speed = tpl ? tpl->m_bubbleSpeed : 10.f;
    // Without a template the rate is so high that k reaches 1 at ordinary frame times: 0.016 *
    // 99999.9 is far above 1, so velocity and tilt snap to their targets.
    const f32 rate = tpl ? tpl->m_bubbleRate : 99999.9f;
    // 1.
    const Vec2d stick = c->getMoveStick();
    const f32 a = bubbleLength(stick);
    const f32 target = a * speed;
    // A stick at rest has no direction, and the test avoids dividing by a length near 0. The
    // target speed still scales with the deflection: half a stick at speed 10 asks for 5.
    const Vec2d d = bubbleDot(stick, stick) <= 1e-10f ? Vec2d(0.f, 0.f) : stick * (1.f / a);
    // The share of the gap closed this frame, capped at 1 so that a long frame cannot overshoot
    // the target.
    const f32 k = dt * rate < 1.f ? dt * rate : 1.f;
    m_velocity += (d * target - m_velocity) * k;
    // 2. The screen edge reflects the bubble inward.
    const Vec2d n = c->m_clampDir;
    // Only a velocity heading against n is turned; one already pointing inward is left alone, so
    // the bubble does not flip back and forth at the edge. The negative dot product also means
    // that v is not 0.
    if ((n.x != 0.f || n.y != 0.f) && bubbleDot(m_velocity, n) < 0.f) {
        const f32 v = bubbleLength(m_velocity);
        const Vec2d u = m_velocity * (1.f / v);
        f32 cosA = bubbleDot(u, n);
        cosA = cosA < -1.f ? -1.f : (cosA > 1.f ? 1.f : cosA);
        const f32 alpha = std::acos(cosA);
        const f32 s = bubbleDot(Vec2d(-n.y, n.x), u) >= 0.f ? 1.f : -1.f;
        // The incoming direction lies alpha away from n, on the side s. Turning n by pi - alpha to
        // that same side keeps the motion along the edge and flips the motion into it. With n =
        // (1, 0), a velocity of (-3, 4) becomes (3, 4).
        const f32 turn = s * (BubblePi - alpha);
        const f32 cs = std::cos(turn), sn = std::sin(turn);
        m_velocity = Vec2d(n.x * cs - n.y * sn, n.x * sn + n.y * cs) * v;
    }
    // 3. From +pi/4 with the stick left to -pi/4 with the stick right.
    const f32 tiltTarget = BubblePi / 4.f - (0.5f + 0.5f * bubbleDot(d, BubbleRight)) * BubblePi / 2.f;
    m_tilt += (tiltTarget - m_tilt) * k;
    if (Actor* actor = c->getActor())
        actor->setAngle(canonizeAngle(m_tilt));
}

// Moves the body by position along the curve for half a second, then revives it. The start and
// control points stay as onEnter() set them while the end follows its target.
void ShooterCtl::StateBubble::updateBubbleExit(f32 dt) {
    ShooterCtl* c = getController();
    Actor* actor = c ? c->getActor() : nullptr;
    if (!actor || !m_machine)
        return;
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    // 1.
    m_exitTime += dt;
    // Squaring u makes the flight start slowly: after 0.25 s u is 0.5 but b only 0.25. The cap at
    // 1 lets b reach exactly 1, which the arrival test below relies on.
    const f32 u = m_exitTime / 0.5f < 1.f ? m_exitTime / 0.5f : 1.f;
    f32 b = u * u;
    b = b < 0.f ? 0.f : (b > 1.f ? 1.f : b);
    // 2. The flight ends at a living player.
    m_exitEnd = c->getUndeadActorPos();
    // A position of (0, 0) is taken as nobody to fly to. The return comes before setPos(), so the
    // body is not dragged toward the origin.
    if (m_exitEnd.x == 0.f && m_exitEnd.y == 0.f) {
        m_machine->changeState(STATE_DEATH_BUBBLE);
        return;
    }
    // 3.
    const Vec2d pos = bubbleBezier(m_exitStart, m_exitControl1, m_exitControl2, m_exitEnd, b);
    actor->setPos(Vec3d(pos.x, pos.y, actor->getPos().z));
    // 4.
    if (b == 1.f) {
        c->revive();
        c->setImmuneTime(tpl ? tpl->m_immunityTimeBubble : 0.5f, 1);
        m_machine->changeState(STATE_NORMAL);
    }
}

} // namespace ZOK
