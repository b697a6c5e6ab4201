/*
 * Runs a repeating cycle whose state is the current action, the look angle and one timer.
 * Activation goes through startAttack, which resets angle and timer, and update advances the sweep
 * only while the attack action is current. The cycle closes from updateAttack at the end angle or
 * from an action finishing, and both ways flip the bird and return to startAttack. The timer
 * serves both pauses, so the angle tells whether the sweep is still to come or over.
 */
#include "game/enemies/Bor_AIBlowingBirdLookatBehavior.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

Bor_AIBlowingBirdLookatBehavior_Template::~Bor_AIBlowingBirdLookatBehavior_Template() {
    delete m_uturnAction;
    delete m_attackAction;
}

void Bor_AIBlowingBirdLookatBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_uturnAction, flags);
    AIAction_Template::SerializeMember(serializer, m_attackAction, flags);
    serializer->Serialize(nullptr, m_sweepPause);
    serializer->Serialize(nullptr, m_sweepSpeed);
    serializer->Serialize(nullptr, m_sweepStartAngle);
    serializer->Serialize(nullptr, m_sweepEndAngle);
}

AIBehavior* Bor_AIBlowingBirdLookatBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBlowingBirdLookatBehavior();
}

const Bor_AIBlowingBirdLookatBehavior_Template* Bor_AIBlowingBirdLookatBehavior::getBirdTemplate() const {
    return DynamicCast<Bor_AIBlowingBirdLookatBehavior_Template>(m_template);
}

void Bor_AIBlowingBirdLookatBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIBlowingBirdLookatBehavior_Template* tpl = getBirdTemplate();
    // With actions already present, a repeated load keeps them instead of creating a second pair.
    if (!tpl || !m_actions.empty())
        return;
    m_uturnAction = createAiAction(tpl->m_uturnAction);
    m_attackAction = createAiAction(tpl->m_attackAction);
}

void Bor_AIBlowingBirdLookatBehavior::onActivate() { startAttack(); }

void Bor_AIBlowingBirdLookatBehavior::startAttack() {
    const Bor_AIBlowingBirdLookatBehavior_Template* tpl = getBirdTemplate();
    m_timer = tpl ? tpl->m_sweepPause : 0.f;
    m_lookAngle = tpl ? tpl->m_sweepStartAngle.ToRadians() : 0.f;
    setAction(m_attackAction, 1);
}

void Bor_AIBlowingBirdLookatBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (m_attackAction && m_currentAction == m_attackAction)
        updateAttack(dt);
}

void Bor_AIBlowingBirdLookatBehavior::flip() {
    if (m_actor)
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
}

void Bor_AIBlowingBirdLookatBehavior::updateAttack(f32 dt) {
    const Bor_AIBlowingBirdLookatBehavior_Template* tpl = getBirdTemplate();
    if (!tpl)
        return;
    const f32 end = tpl->m_sweepEndAngle.ToRadians();
    // The exact comparison works because the countdown below is clamped to 0; until then the angle
    // stands still.
    if (m_timer == 0.f) {
        // At 60 degrees per second and a dt of 0.1 the step is 6 degrees: 87 becomes 93 and the
        // bird flips, while an end angle of 90 cuts it to 90 without a flip.
        const f32 next = std::min(m_lookAngle + dt * tpl->m_sweepSpeed.ToRadians(), end);
        // True only on the frame that reaches the end. After the pause the angle already equals
        // the end, so the last branch turns the bird around.
        const bool endsNow = m_lookAngle != end && next == end;
        if (m_lookAngle <= MTH_PIBY2 && next > MTH_PIBY2)
            flip();
        m_lookAngle = next;
        if (endsNow) {
            // The pause at the end of the sweep comes first.
            m_timer = tpl->m_sweepPause;
        } else if (m_lookAngle == end) {
            if (m_uturnAction) {
                setAction(m_uturnAction, 0);
            } else {
                flip();
                startAttack();
            }
        }
    }
    m_timer = std::max(m_timer - dt, 0.f);
}

void Bor_AIBlowingBirdLookatBehavior::onActionFinished() {
    // Without this check a null current action would match a missing u-turn action.
    if (!m_currentAction)
        return;
    if (m_currentAction == m_uturnAction)
        onFinishedUturn();
    else if (m_currentAction == m_attackAction)
        onFinishedAttack();
}

void Bor_AIBlowingBirdLookatBehavior::onFinishedUturn() {
    flip();
    startAttack();
}

// An attack action that finishes before the sweep cuts it short, and the second pause is skipped.
void Bor_AIBlowingBirdLookatBehavior::onFinishedAttack() {
    if (m_uturnAction) {
        setAction(m_uturnAction, 0);
        return;
    }
    flip();
    startAttack();
}

f32 Bor_AIBlowingBirdLookatBehavior::getLookInputDegrees() const {
    // Past the vertical the angle is mirrored: 120 degrees gives 180 - 120 = 60.
    return m_lookAngle < MTH_PIBY2 ? m_lookAngle * MTH_RADTODEG : (MTH_PI - m_lookAngle) * MTH_RADTODEG;
}

void Bor_AIBlowingBirdLookatBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInputF32(m_animatedComponent, StringID(LookAngleInput), getLookInputDegrees());
}

} // namespace ZOK
