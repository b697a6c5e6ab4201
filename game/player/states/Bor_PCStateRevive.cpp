/*
 * Flies a hero along a curve to a reviver and hands him back to normal play. setData must come
 * first, since it stores the start, the tangent and the reviver that update builds the curve from.
 * update moves the actor by hand and raises m_finished at the end; checkStateChange acts on that
 * flag, and onExit undoes what onEnter switched off. The template class at the top reads the
 * tunings that shape the flight.
 */
#include "game/player/states/Bor_PCStateRevive.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/PhysComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void StateRevive_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void StateRevive_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags) {
    // No names are passed, so the order of these calls is the data's layout; swapping two would
    // load values into the wrong tunings.
    s->Serialize(nullptr, m_reviveDuration);
    s->Serialize(nullptr, m_startTangentScale);
    s->Serialize(nullptr, m_apexHeight);
    s->Serialize(nullptr, m_apexTangentScale);
}

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The cubic Bezier (p0, p1, p2, p3) at u, with its tangent.
void bezier(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, f32 u, Vec2d& point, Vec2d& tangent) {
    const f32 w = 1.f - u;
    point = p0 * (w * w * w) + p1 * (3.f * u * w * w) + p2 * (3.f * u * u * w) + p3 * (u * u * u);
    tangent = ((p1 - p0) * (w * w) + (p2 - p1) * (2.f * u * w) + (p3 - p2) * (u * u)) * 3.f;
}

} // namespace

StringID StateRevive::getAnimAction() const { return StringID(Bor_PlayerInputIds::AnimRevive); }

const StateRevive_Template* StateRevive::reviveTemplate() const {
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    return tpl ? &tpl->m_reviveState : nullptr;
}

void StateRevive::setData(ActorRef reviver, const Vec2d& startTangent, const Vec2d& endPos) {
    // The reference doubles as the busy flag; onExit clears it so that a later revive is accepted.
    if (m_reviver.isValid())
        return;
    m_endPos = endPos;
    m_reviver = reviver;
    m_startTangent = startTangent;
    m_startPos = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
    m_elapsed = 0.f;
}

f32 StateRevive::getFraction() const {
    const StateRevive_Template* tpl = reviveTemplate();
    const f32 duration = tpl ? tpl->m_reviveDuration : 1.f;
    // A flight of no duration (or a negative one from data) is over at once.
    if (!(duration > 0.f))
        return 1.f;
    return std::min(m_elapsed / duration, 1.f);
}

void StateRevive::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    if (!c || !m_actor)
        return;
    // 2. The reviver's relative size.
    if (const Actor* reviver = m_reviver.getActor()) {
        const f32 initial = reviver->getWorldInitialScale().x;
        const f32 s = initial != 0.f ? reviver->getScale().x / initial : 1.f;
        // Only x scales are used: a reviver at 3 from an initial 2 gives 1.5, and a hero with an
        // initial 0.8 gets 1.2 on both axes.
        const f32 scale = s * m_actor->getWorldInitialScale().x;
        m_actor->setScale(Vec2d(scale, scale));
    }
    // 3.
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(1);
    if (const Bor_PlayerControllerComponent_Template* tpl = c->getHeroTemplate())
        if (tpl->m_deadSoulState.m_phantomShape)
            c->setCurrentPhantomShape(tpl->m_deadSoulState.m_phantomShape);
    c->disableSoftCollision();
}

void StateRevive::update(f32 dt) {
    const StateRevive_Template* tpl = reviveTemplate();
    if (!tpl || !m_actor)
        return;
    // 1.
    const Actor* reviver = m_reviver.getActor();
    // If the reviver is gone, the flight goes on to the last end position known.
    if (reviver)
        m_endPos = reviver->get2DPos();
    // 2. A zero duration ends the flight here, at the reviver.
    const f32 duration = tpl->m_reviveDuration;
    // The cap makes the last step land exactly on the duration, so the fraction reaches 1 and the
    // flight can finish.
    m_elapsed = duration > 0.f ? std::min(m_elapsed + dt, duration) : 0.f;
    const f32 t = getFraction();
    // 3.
    Vec2d dir = m_endPos - m_startPos;
    const f32 length = dir.norm();
    // A hero who starts at the reviver has no direction; zero avoids a division by zero.
    dir = length > 0.f ? dir / length : Vec2d(0.f, 0.f);
    const Vec2d side(-dir.y, dir.x);
    // 4.
    const Vec2d p0 = m_startPos;
    const Vec2d p1 = m_startPos + m_startTangent * tpl->m_startTangentScale;
    // From (0, 0) to (10, 0) with height 3 and apex tangent 2, apex is (10, 3), apexMinus (8, 3),
    // apexPlus (12, 3) and q2 (10, -3). The two points lie evenly about the apex, so the pieces
    // join without a kink.
    const Vec2d apex = m_endPos + side * tpl->m_apexHeight;
    const Vec2d apexMinus = apex - dir * tpl->m_apexTangentScale;
    const Vec2d apexPlus = apex + dir * tpl->m_apexTangentScale;
    const Vec2d q2 = m_endPos - side * tpl->m_apexHeight;
    const Vec2d p3 = m_endPos;
    // 5.
    Vec2d point, tangent;
    // Each half of the time runs one piece from 0 to 1: t 0.25 is the middle of the first, 0.75
    // that of the second.
    if (t < 0.5f)
        bezier(p0, p1, apexMinus, apex, 2.f * t, point, tangent);
    else
        bezier(apex, apexPlus, q2, p3, 2.f * (t - 0.5f), point, tangent);
    m_actor->set2DPos(point);
    // 6.
    const f32 tangentLength = tangent.norm();
    const Vec2d unit = tangentLength > 0.f ? tangent / tangentLength : Vec2d(0.f, 0.f);
    // The clamp keeps rounding past 1 from making acos return NaN. acos gives no sign, so y
    // supplies it: (0, -1) becomes minus half pi.
    const f32 angle = std::acos(std::clamp(unit.x, -1.f, 1.f));
    m_actor->setAngle(unit.y <= 0.f ? -angle : angle);
    // 7.
    if (t >= 1.f) {
        m_finished = true;
        if (reviver && m_owner)
            if (const PhysComponent* phys = reviver->GetComponent<PhysComponent>())
                if (StickToPolylinePhysComponent* mover = m_owner->getCharacterPhys())
                    mover->setSpeed(phys->getSpeed());
    }
}

bool StateRevive::checkStateChange(f32) {
    Hero* c = m_owner;
    if (!m_finished || !c)
        return false;
    // Tried before the stance is read, since the stance picks the next state. The test on the
    // current state below keeps swim idle from being entered twice.
    c->trySwim(0);
    if (c->m_stance != Hero::Stance_Swim)
        c->changeState(&c->m_stateFalling);
    else if (c->getCurrentState() != &c->m_stateSwimIdle)
        c->changeState(&c->m_stateSwimIdle);
    return true;
}

void StateRevive::onExit() {
    Hero* c = m_owner;
    // 1.
    m_reviver = ActorRef();
    m_startPos = m_startTangent = m_endPos = Vec2d(0.f, 0.f);
    m_elapsed = 0.f;
    m_finished = false;
    if (!c)
        return;
    // 2.
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(0);
    c->setPhantomShape();
    c->restoreSoftCollision();
    if (m_actor)
        m_actor->setAngle(0.f);
    c->updatePhantom();
    // 3.
    if (m_actor && m_actor->isEnabled())
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->registerSubject(m_actor->getRef(), 0.f, 1, 0, 0);
    // 4. A flight that ends in another death gives nothing back.
    const PlayerControllerState* next = c->getNextState();
    if (c->getPlayerIndex() != 0xFFFFFFFFu && next != &c->m_stateDeadSoul && next != &c->m_stateDeath) {
        c->restoreReviveHitPoints();
    }
    // 5.
    if (const Bor_PlayerControllerComponent_Template* tpl = c->getHeroTemplate()) {
        // Started on leaving, so the flight itself uses up none of the protection.
        c->m_immunityTimer = tpl->m_reviveImmunityTime;
        c->m_hitImmunityTimer = tpl->m_reviveHitIgnoreTime;
    }
}

// Doubled, so the input rises during the first half only: a fraction of 0.25 gives 0.5, and from
// 0.5 on it stays at 1.
void StateRevive::updateAnimInputs() {
    if (m_owner)
        m_owner->writeAnimInput(Bor_PlayerInputIds::ReviveSlot_Flight, std::min(2.f * getFraction(), 1.f));
}

} // namespace ZOK
