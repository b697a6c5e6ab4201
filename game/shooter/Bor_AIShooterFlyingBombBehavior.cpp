/*
 * The template holds the data of four actions; the behaviour builds its own actions from it on
 * load and then moves between them on activation, on events, on the end of an action and on its
 * timers. The state is m_currentAction itself: update, processHit and onActionFinished compare it
 * with the stored action pointers. An action absent from the data is null, so each comparison
 * first tests the pointer, or a null current action would match it. update advances the alarm and
 * hit timers, and updateAnimInputs turns them into the two animation inputs.
 */
#include "game/shooter/Bor_AIShooterFlyingBombBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/VirtualLinkComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

typedef Bor_AIShooterFlyingBombBehavior Bomb;

Bor_AIShooterFlyingBombBehavior_Template::~Bor_AIShooterFlyingBombBehavior_Template() {
    delete m_moveAction;
    delete m_openingAction;
    delete m_alarmAction;
    delete m_explodeAction;
}

void Bor_AIShooterFlyingBombBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_moveAction, flags);
    // The check runs on reading only, since that is when the data decides the type of the action.
    if (serializer->isReading() && m_moveAction && !DynamicCast<AIBezierAction_Template>(m_moveAction)) {
        // Only a curve flight can take the bomb to its target.
        delete m_moveAction;
        // Cleared so the destructor does not delete it twice and onActorLoaded sees that there is
        // no flight to create.
        m_moveAction = nullptr;
    }
    // The fields are passed without names, so the order of these calls is what matches values to
    // members; moving one call would shift what the later ones read.
    AIAction_Template::SerializeMember(serializer, m_openingAction, flags);
    AIAction_Template::SerializeMember(serializer, m_alarmAction, flags);
    AIAction_Template::SerializeMember(serializer, m_explodeAction, flags);
    serializer->Serialize(nullptr, m_alarmAnim);
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_alarmDuration);
    serializer->Serialize(nullptr, m_waitForTrigger);
    serializer->Serialize(nullptr, m_startScale);
    serializer->Serialize(nullptr, m_bankState);
    serializer->Serialize(nullptr, m_explodeOnArrival);
    serializer->Serialize(nullptr, m_curveOffsetMin);
    serializer->Serialize(nullptr, m_curveOffsetMax);
}

AIBehavior* Bor_AIShooterFlyingBombBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bomb();
}

const Bor_AIShooterFlyingBombBehavior_Template* Bomb::getBombTemplate() const {
    // Null when the template is of another class; the callers test for it.
    return DynamicCast<Bor_AIShooterFlyingBombBehavior_Template>(m_template);
}

void Bomb::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    // Skipped when the behaviour already holds actions, so a repeated load does not build a second
    // set.
    if (tpl && m_actions.empty()) {
        if (tpl->m_moveAction)
            m_moveAction = createAiActionAndCast<AIBezierAction>(tpl->m_moveAction);
        m_openingAction = createAiAction(tpl->m_openingAction);
        m_alarmAction = createAiAction(tpl->m_alarmAction);
        m_explodeAction = createAiAction(tpl->m_explodeAction);
    }
    if (m_actor && m_aiComponent) {
        // The AI component is registered as the receiver; onEvent below acts on these two event
        // classes.
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), m_aiComponent);
    }
    m_detector = m_actor ? m_actor->GetComponent<DetectorComponent>() : nullptr;
}

void Bomb::onResourceReady() {
    AIBehavior::onResourceReady();
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    if (tpl && m_animLightComponent)
        m_animLightComponent->setBankState(tpl->m_bankState);
}

void Bomb::onActivate() {
    // Zero means the first hit after activation does damage at once.
    m_hitGuardTimer = 0.f;
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    // No action is started here: the bomb stays as it is until onTrigger starts the flight.
    if (tpl && tpl->m_waitForTrigger)
        return;
    if (m_openingAction)
        startOpeningAction();
    else
        startAlarmAction();
}

void Bomb::onDeactivate() {
    // A flight cut short would leave the actor at an interpolated scale, which the next flight
    // would then save as the actor's own. The test comes before the base call so that it sees the
    // action that was running.
    if (m_moveAction && m_currentAction == m_moveAction && m_actor)
        m_actor->setScale(m_scaleBeforeFlight);
    AIBehavior::onDeactivate();
    setAIAnimInputF32(m_animatedComponent, StringID(AlarmInput), 0.f);
    setAIAnimInputF32(m_animatedComponent, StringID(HitInput), 0.f);
    m_alarmInput = m_hitInput = 0.f;
}

void Bomb::onActorBecomeInactive() {
    AIBehavior::onActorBecomeInactive();
    if (!m_actor || m_actor->isSerializable() || !m_actor->getDestroyOnRemoval())
        return;
    // An actor that is ignoring hits is kept. With another component class the cast gives null and
    // the destruction is still requested.
    const Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(m_aiComponent);
    if (!game || !game->isIgnoringHits())
        m_actor->requestDestruction();
}

void Bomb::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // A trigger event that reports a release is ignored.
        if (trigger->m_activated)
            if (Actor* sender = AIUtils::getActor(trigger->getSender()))
                onTrigger(sender);
    } else if (HitStim* stim = DynamicCast<HitStim>(event)) {
        processHit(stim);
    }
}

void Bomb::onTrigger(Actor* sender) {
    // The bomb takes the fog of what sent it.
    Bor_EventDynamicFogParamQuery ask;
    ask.setSender(m_actor ? m_actor->getRef() : ObjectRef());
    sender->onEvent(&ask);
    // The sender fills in the query during its onEvent call, so the answer is read straight from
    // the local object. Without an answer the bomb keeps its own fog.
    if (ask.m_answered && m_actor) {
        Bor_EventDynamicFogParamSet set;
        set.m_fogColor = ask.m_fogColor;
        set.m_float = ask.m_float;
        m_actor->onEvent(&set);
    }
    m_target = ActorRef(sender);
    // A link replaces the sender even if its last broadcaster yields no actor; startMoveAction
    // then has no target.
    if (const VirtualLinkComponent* link = sender->GetComponent<VirtualLinkComponent>())
        m_target = ActorRef(link->getLastBroadcaster());
    startMoveAction();
}

void Bomb::startMoveAction() {
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    if (!m_moveAction || !tpl || !m_actor)
        return;
    const Vec3d p = m_actor->getPos();
    const Actor* target = m_target.getActor();
    // Without a target the curve ends where it starts, and just the random offset bends it.
    const Vec3d e = target ? target->getPos() : p;
    const Vec3d d = e - p;
    Seeder& seeder = Seeder::getSharedSeeder();
    // Two draws make the x and y offsets independent. Both inner control points get the same
    // offset, so the curve bows to one side. From (0, 0) to (6, 0) with corners (-1, 0) and (1,
    // 2), draws of 0.5 and 0.25 give the offset (0, 0.5) and control points (1.98, 0.5) and (3.96,
    // 0.5). Equal corners give a fixed offset.
    const f32 u = seeder.GetFloat();
    const f32 v = seeder.GetFloat();
    const Vec3d r(tpl->m_curveOffsetMin.x + (tpl->m_curveOffsetMax.x - tpl->m_curveOffsetMin.x) * u,
                  tpl->m_curveOffsetMin.y + (tpl->m_curveOffsetMax.y - tpl->m_curveOffsetMin.y) * v, 0.f);
    m_moveAction->setupBezier(p, p + d * 0.33f + r, p + d * 0.66f + r, e);
    // Saved before the start scale overwrites it: update interpolates towards this value, and the
    // end of the flight restores it.
    m_scaleBeforeFlight = m_actor->getScale();
    m_actor->setScale(Vec2d(tpl->m_startScale, tpl->m_startScale));
    setAction(m_moveAction, 0);
}

void Bomb::startOpeningAction() {
    if (m_openingAction)
        setAction(m_openingAction, 0);
}

void Bomb::startAlarmAction() {
    if (!m_alarmAction)
        return;
    // Both restart from zero, so a second alarm again begins with slow blinking and its full
    // duration.
    m_alarmTime = 0.f;
    m_blinkPhase = 0.f;
    setAction(m_alarmAction, 0);
}

void Bomb::startExplodeAction() {
    if (m_explodeAction)
        setAction(m_explodeAction, 0);
}

void Bomb::processHit(HitStim* stim) {
    if (!m_aiComponent || !m_actor)
        return;
    Actor* sender = AIUtils::getActor(stim->getSender());
    if (!sender || !AIUtils::isEnemyHit(stim, m_aiComponent->getFaction(), nullptr))
        return;
    // Once the explosion runs, a hit has no effect at all: no damage, no flash and no reply to the
    // sender.
    if ((m_explodeAction && m_currentAction == m_explodeAction) || !m_actor->isActive() || !m_actor->isEnabled())
        return;
    // The exact comparison works because update clamps the timer to 0. With hits at 0, 0.1 and
    // 0.25 s, the first and third do damage, while all three flash, play their effect and are
    // acknowledged.
    if (m_hitGuardTimer == 0.f) {
        m_aiComponent->receiveHit(stim, 1, 0);
        m_hitGuardTimer = HitGuardTime;
        if (m_aiComponent->getHealth() <= 0)
            startExplodeAction();
    }
    // The flash restarts at its full length and counts down. Until updateAnimInputs has found that
    // length it is 0, and no flash is seen.
    m_hitFlashTimer = m_hitCycle;
    if (m_fxControllerComponent) {
        const u32 handle = m_fxControllerComponent->playFeedback(sender->getRef(), stim->getActionFromHit(),
                                                                 m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
    }
    EventHitSuccessful success;
    success.setSender(m_actor->getRef());
    success.setFlag(1);
    sender->onEvent(&success);
}

void Bomb::update(f32 dt) {
    AIBehavior::update(dt);
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    if (!tpl || !m_actor)
        return;
    if (m_moveAction && m_currentAction == m_moveAction) {
        // The x scale alone drives both axes: from 0.2 to 1, a cursor at 0.5 gives 0.6.
        const f32 s = tpl->m_startScale + (m_scaleBeforeFlight.x - tpl->m_startScale) * m_moveAction->getCursor();
        m_actor->setScale(Vec2d(s, s));
    }
    // With a duration of 0 the phase never advances, and the alarm lasts until a hit or the
    // detector ends it.
    if (m_alarmAction && m_currentAction == m_alarmAction && tpl->m_alarmDuration > 0.f) {
        m_alarmTime += dt;
        const f32 r = std::min(m_alarmTime / tpl->m_alarmDuration, 1.f);
        if (m_alarmTime < tpl->m_alarmDuration) {
            // The phase runs in the unit of the sub-animation's length, at 1 to 11 times normal
            // speed. Halfway through the alarm the rate is 6, so a blink 0.5 s long takes about
            // 0.08 s.
            m_blinkPhase += (10.f * r + 1.f) * dt;
        } else {
            m_blinkPhase = 0.f;
            // If there is no explode action the alarm stays current, with its blink held at 0.
            startExplodeAction();
        }
    }
    // Worked out after the alarm step, so an alarm that has just given way to the explosion does
    // not start it again. Enemies met during the flight are not looked at.
    const bool waiting =
        (m_alarmAction && m_currentAction == m_alarmAction) || (m_openingAction && m_currentAction == m_openingAction);
    if (waiting && m_detector && m_aiComponent) {
        for (const ActorRef& ref : m_detector->getActorsInside()) {
            const Actor* detected = ref.getActor();
            if (detected && AIUtils::isEnemy(m_aiComponent->getFaction(), AIUtils::getFaction(detected), nullptr)) {
                startExplodeAction();
                break;
            }
        }
    }
    m_hitFlashTimer = std::max(m_hitFlashTimer - dt, 0.f);
    m_hitGuardTimer = std::max(m_hitGuardTimer - dt, 0.f);
}

void Bomb::onActionFinished() {
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    if (m_moveAction && m_currentAction == m_moveAction) {
        if (m_actor)
            m_actor->setScale(m_scaleBeforeFlight);
        if (tpl && tpl->m_explodeOnArrival)
            startExplodeAction();
        else
            startOpeningAction();
    } else if (m_openingAction && m_currentAction == m_openingAction) {
        startAlarmAction();
    }
}

f32 Bomb::subAnimLength(const StringID& name) const {
    if (!m_animLightComponent || !name.isValid())
        return 0.f;
    const SubAnim* sub = m_animLightComponent->getSubAnimSet().getSubAnim(name);
    const SubAnim_Template* t = sub ? sub->getTemplate() : nullptr;
    // A length of 0 stands for unknown, and updateAnimInputs asks again on its next call.
    return t ? t->m_stop - t->m_start : 0.f;
}

// Where the value stands in its cycle, 0 at the cycle's ends.
f32 Bomb::cycleCursor(f32 value, f32 length) {
    // The length must be above 0, which both callers check. A value of 1.3 with length 0.5 leaves
    // 0.3. Rounding could put the remainder on or past an end, and the test below turns that into
    // 0.
    f32 x = value - length * std::floor(value / length);
    if (x <= 0.f || x >= length)
        x = 0.f;
    return x;
}

void Bomb::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    const Bor_AIShooterFlyingBombBehavior_Template* tpl = getBombTemplate();
    if (!tpl)
        return;
    if (m_blinkCycle == 0.f)
        m_blinkCycle = subAnimLength(tpl->m_alarmAnim);
    if (m_hitCycle == 0.f)
        m_hitCycle = subAnimLength(tpl->m_hitAnim);
    m_alarmInput = 0.f;
    if (m_alarmAction && m_currentAction == m_alarmAction && m_blinkCycle > 0.f)
        m_alarmInput = cycleCursor(m_blinkPhase, m_blinkCycle) / m_blinkCycle;
    // The timer counts down, so the input rises: with a cycle of 0.4, 0.3 s left gives 0.25 and
    // 0.1 s left gives 0.75. At rest the timer is 0 and the input is 1, the end of the flash.
    m_hitInput = m_hitCycle > 0.f ? 1.f - cycleCursor(m_hitFlashTimer, m_hitCycle) / m_hitCycle : 0.f;
    setAIAnimInputF32(m_animatedComponent, StringID(AlarmInput), m_alarmInput);
    setAIAnimInputF32(m_animatedComponent, StringID(HitInput), m_hitInput);
}

} // namespace ZOK
