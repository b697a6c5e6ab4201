/*
 * Runs a hazard with two layers of state: the current action (off, on or hit) and m_animPhase,
 * which steps through the open, burn and close animations while on or hit is current. onEvent
 * mostly records causes, namely the standing count and the timer, and update acts on them; an
 * ordinary hit starts its action directly. Each return to the off action goes through
 * startOffAction, which keeps action, phase and flames in step.
 */
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

Bor_AIHarissaToggleBehavior_Template::~Bor_AIHarissaToggleBehavior_Template() {
    delete m_off;
    delete m_on;
    delete m_hit;
}

void Bor_AIHarissaToggleBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_off, flags);
    AIAction_Template::SerializeMember(serializer, m_on, flags);
    AIAction_Template::SerializeMember(serializer, m_hit, flags);
    serializer->Serialize(nullptr, m_flameFx);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_burnAnim);
    serializer->Serialize(nullptr, m_closeAnim);
    // This call keeps its place in the sequence: without it the weight and the two times would be
    // read from the wrong position.
    serializer->Serialize(nullptr, m_reserved);
    serializer->Serialize(nullptr, m_minWeight);
    serializer->Serialize(nullptr, m_punchOnDuration);
    serializer->Serialize(nullptr, m_hitOnDuration);
}

AIBehavior* Bor_AIHarissaToggleBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIHarissaToggleBehavior();
}

const Bor_AIHarissaToggleBehavior_Template* Bor_AIHarissaToggleBehavior::getHarissaTemplate() const {
    return DynamicCast<Bor_AIHarissaToggleBehavior_Template>(m_template);
}

void Bor_AIHarissaToggleBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIHarissaToggleBehavior_Template* tpl = getHarissaTemplate();
    // A load that finds m_actions already filled keeps the action pointers it has; the event
    // registration below runs either way.
    if (tpl && m_actions.empty()) {
        m_offAction = createAiAction(tpl->m_off);
        m_onAction = createAiAction(tpl->m_on);
        m_hitAction = createAiAction(tpl->m_hit);
    }
    if (m_actor) {
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIHarissaToggleBehavior::onActivate() { startOffAction(); }

void Bor_AIHarissaToggleBehavior::onActorBecomeInactive() {
    AIBehavior::onActorBecomeInactive();
    startOffAction();
}

void Bor_AIHarissaToggleBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // Only the effect is stopped here; startOffAction sets the action and the phase back on the
    // next activation.
    stopFlameFX();
}

void Bor_AIHarissaToggleBehavior::startOffAction() {
    // The flames must be stopped here because the off action can begin before a stop marker has
    // come, and onEvent ignores markers once neither on nor hit is current. The effect would
    // otherwise burn on over a closed hazard.
    stopFlameFX();
    setAction(m_offAction, 0);
    m_animPhase = PhaseClosed;
}

void Bor_AIHarissaToggleBehavior::toClosed() { startOffAction(); }

void Bor_AIHarissaToggleBehavior::requestAnim(const StringID& anim) {
    if (m_animLightComponent)
        m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
}

void Bor_AIHarissaToggleBehavior::startHitAction() {
    const Bor_AIHarissaToggleBehavior_Template* tpl = getHarissaTemplate();
    if (!tpl || !m_hitAction || m_currentAction == m_onAction)
        return;
    // A hit during the hit action refills the timer without opening or counting again. If it lands
    // in the closing phase, the closing still plays to its end, and closedStep then reopens if any
    // time is left.
    if (m_currentAction != m_hitAction) {
        setAction(m_hitAction, 0);
        requestAnim(tpl->m_openAnim);
        m_animPhase = PhaseOpening;
        ++m_openCount;
    }
    m_onTimer = tpl->m_hitOnDuration;
}

void Bor_AIHarissaToggleBehavior::startFlameFX() {
    const Bor_AIHarissaToggleBehavior_Template* tpl = getHarissaTemplate();
    // The handle doubles as the running flag. A second start marker is ignored while the effect
    // plays, since overwriting the handle would lose the means to stop the first one.
    if (m_flameFxHandle != NoFx || !m_fxControllerComponent || !tpl || !tpl->m_flameFx.isValid())
        return;
    m_flameFxHandle = m_fxControllerComponent->playFX(tpl->m_flameFx);
}

void Bor_AIHarissaToggleBehavior::stopFlameFX() {
    if (m_flameFxHandle == NoFx)
        return;
    if (m_fxControllerComponent)
        m_fxControllerComponent->stopFX(m_flameFxHandle, 0);
    m_flameFxHandle = NoFx;
}

void Bor_AIHarissaToggleBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // One step at most runs per update, so a hazard opened by closedStep has its animation tested
    // from the next update on.
    if (m_onAction && m_currentAction == m_onAction)
        openStep();
    else if (m_offAction && m_currentAction == m_offAction)
        closedStep();
    else if (m_hitAction && m_currentAction == m_hitAction)
        openStep();
    // Counting down after the step means that each step sees the time before this frame's dt. A
    // hit time of 0.25 at a dt of 0.1 shows the steps 0.25, 0.15, 0.05 and then 0. The clamp lets
    // openStep compare with exactly 0.
    if (m_onTimer > 0.f)
        m_onTimer = m_onTimer - dt > 0.f ? m_onTimer - dt : 0.f;
}

void Bor_AIHarissaToggleBehavior::closedStep() {
    const Bor_AIHarissaToggleBehavior_Template* tpl = getHarissaTemplate();
    // A punch from above only sets the timer, so this test is what turns it into an opening, at
    // the next update.
    if (!tpl || (m_standingCount == 0 && !(m_onTimer > 0.f)))
        return;
    setAction(m_onAction, 0);
    requestAnim(tpl->m_openAnim);
    m_animPhase = PhaseOpening;
    ++m_openCount;
}

void Bor_AIHarissaToggleBehavior::openStep() {
    const Bor_AIHarissaToggleBehavior_Template* tpl = getHarissaTemplate();
    if (!tpl)
        return;
    switch (m_animPhase) {
    case PhaseOpening:
        // Without the component nothing reports the end of the opening animation, and the phase
        // could never move on.
        if (!m_animLightComponent) {
            toClosed();
        } else if (m_animLightComponent->isSubAnimFinished()) {
            requestAnim(tpl->m_burnAnim);
            m_animPhase = PhaseBurning;
        }
        break;
    case PhaseBurning:
        if (m_standingCount == 0 && m_onTimer == 0.f) {
            // Closing is not called back: an actor who steps on now waits until the off action is
            // current, and closedStep then opens again.
            requestAnim(tpl->m_closeAnim);
            m_animPhase = PhaseClosing;
        }
        break;
    case PhaseClosing:
        if (m_animLightComponent && m_animLightComponent->isSubAnimFinished())
            toClosed();
        break;
    default:
        break;
    }
}

void Bor_AIHarissaToggleBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    const Bor_AIHarissaToggleBehavior_Template* tpl = getHarissaTemplate();
    if (!event || !tpl)
        return;
    if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        // The weight test covers leaving as well as arriving, so an actor too light to be added is
        // not subtracted either. This relies on both events carrying the same weight.
        if (stick->getWeight() >= tpl->m_minWeight)
            m_standingCount += stick->getStuck() ? 1 : -1;
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const bool open =
            (m_onAction && m_currentAction == m_onAction) || (m_hitAction && m_currentAction == m_hitAction);
        // A late start marker cannot relight the flames once the hazard has gone back to off.
        if (!open)
            return;
        if (marker->m_name == StringID("MRK_Flame_Start"))
            startFlameFX();
        else if (marker->m_name == StringID("MRK_Flame_Stop"))
            stopFlameFX();
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        if (punch->m_receiveHitType == PunchFromAbove) {
            m_onTimer = tpl->m_punchOnDuration;
        } else if (m_hitAction) {
            // The sender is answered below even if this call changes nothing, as when the on
            // action is current.
            startHitAction();
            if (Actor* sender = AIUtils::getActor(punch->getSender())) {
                // The answer lives on the stack, so a receiver must not keep its address after
                // onEvent returns.
                EventHitSuccessful answer;
                if (m_actor)
                    answer.setSender(m_actor->getRef());
                answer.setFlag(1);
                sender->onEvent(&answer);
            }
        }
    }
}

} // namespace ZOK
