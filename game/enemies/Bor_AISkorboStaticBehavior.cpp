/*
 * Runs a spot-bound Skorbo as a loop of actions in which the current action is itself the state.
 * While the idle action is current, update calls idleStep, which picks a turn or an attack; the
 * end of that action comes back through onActionFinished, which flips the actor and idles again,
 * or goes from an attack to a turn. onActorLoaded has to run before onActivate, since it creates
 * the actions that activation starts. Animation markers work beside this loop, starting and
 * stopping the fire through one stored effect handle.
 */
#include "game/enemies/Bor_AISkorboStaticBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventActivate.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AISkorboStaticBehavior_Template::~Bor_AISkorboStaticBehavior_Template() {
    // Slots that were not filled stay null, and deleting null does nothing.
    delete m_idle;
    delete m_uturn;
    delete m_attack;
    delete m_cycleUturn;
}

// The values are passed without names, so the order of these calls is the data layout: moving one
// line makes stored data land in the wrong fields.
void Bor_AISkorboStaticBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_idle, flags);
    AIAction_Template::SerializeMember(serializer, m_uturn, flags);
    AIAction_Template::SerializeMember(serializer, m_attack, flags);
    AIAction_Template::SerializeMember(serializer, m_cycleUturn, flags);
    serializer->Serialize(nullptr, m_idleDuration);
    Bor_AISkorboPatrolBehavior_Template::serializeBox(serializer, m_detectionBox);
    serializer->Serialize(nullptr, m_watchEnemies);
    serializer->Serialize(nullptr, m_stickToWalls);
}

AIBehavior* Bor_AISkorboStaticBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AISkorboStaticBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AISkorboStaticBehavior::Bor_AISkorboStaticBehavior()
    : m_idle(nullptr), m_uturn(nullptr), m_attack(nullptr), m_cycleUturn(nullptr), m_idleTimer(0.f),
      m_flameFxHandle(NoFx), m_activated(1), m_fireCount(0), m_attackCount(0) {}

const Bor_AISkorboStaticBehavior_Template* Bor_AISkorboStaticBehavior::getStaticTemplate() const {
    // The fallback when the cast fails: no actions, a 2 second idle, timed mode and no wall
    // sticking. Callers can therefore use the result without a null test.
    static const Bor_AISkorboStaticBehavior_Template s_defaults;
    const Bor_AISkorboStaticBehavior_Template* tpl = DynamicCast<Bor_AISkorboStaticBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AISkorboStaticBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
    const Bor_AISkorboStaticBehavior_Template* tpl = getStaticTemplate();
    m_idle = createAiAction(tpl->m_idle);
    m_uturn = createAiAction(tpl->m_uturn);
    m_attack = createAiAction(tpl->m_attack);
    m_cycleUturn = createAiAction(tpl->m_cycleUturn);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventActivate::GetClassCRCStatic(), m_aiComponent);
    }
    // Starts as activated, so in timed mode it fires without having been sent an EventActivate.
    m_activated = 1;
}

void Bor_AISkorboStaticBehavior::setIdle() {
    m_idleTimer = getStaticTemplate()->m_idleDuration;
    setAction(m_idle, 0);
}

void Bor_AISkorboStaticBehavior::onActivate() {
    if (getStaticTemplate()->m_stickToWalls == 1 && m_physComponent) {
        m_physComponent->setWallRunAllowed(1);
        m_physComponent->setDetachAtFallingWallCorners(1);
        m_physComponent->setWallGravity(1);
    }
    // With a cycle turn the first thing played is a turn, so the actor is flipped once before its
    // first idle.
    if (m_cycleUturn)
        setAction(m_cycleUturn, 0);
    else
        setIdle();
}

void Bor_AISkorboStaticBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    if (getStaticTemplate()->m_stickToWalls == 1 && m_physComponent) {
        m_physComponent->setWallRunAllowed(0);
        m_physComponent->setDetachAtFallingWallCorners(1);
        m_physComponent->setWallGravity(1);
    }
    if (m_fxControllerComponent)
        m_fxControllerComponent->stopFX(m_flameFxHandle, 0);
    m_flameFxHandle = NoFx;
}

void Bor_AISkorboStaticBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // A missing idle action leaves m_idle null, which would equal a null current action; the first
    // test rules that out. Without an idle action the idle step does not run at all.
    if (m_currentAction && m_currentAction == m_idle)
        idleStep(dt);
}

void Bor_AISkorboStaticBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID(EnemyIds::FlameStartMarker)) {
            // Counted before the controller is looked at, so the count rises even when no effect
            // can play.
            ++m_fireCount;
            if (m_fxControllerComponent)
                m_flameFxHandle = m_fxControllerComponent->playFX(StringID(EnemyIds::FlameFxId));
        } else if (marker->m_name == StringID(EnemyIds::FlameStopMarker)) {
            if (m_fxControllerComponent)
                m_fxControllerComponent->stopFX(m_flameFxHandle, 0);
            m_flameFxHandle = NoFx;
        }
    } else if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        // Only stored here. An attack already running goes on; the timed branch of idleStep reads
        // the value the next time it runs.
        m_activated = activate->getActivate();
    }
}

void Bor_AISkorboStaticBehavior::onActionFinished() {
    AIAction* ended = m_currentAction;
    // Missing actions are null as well, so a null current action would otherwise match the first
    // missing one and flip the actor.
    if (!ended)
        return;
    if (ended == m_uturn)
        onFinishedUturn();
    else if (ended == m_attack)
        onFinishedAttack();
    else if (ended == m_cycleUturn)
        onFinishedCycleUturn();
    // The end of the idle action changes nothing.
}

// Shared by both turn actions. The flip comes at the end of the turn, so the idle that follows
// already looks the new way and has a full timer.
void Bor_AISkorboStaticBehavior::onFinishedUturn() {
    m_idleTimer = getStaticTemplate()->m_idleDuration;
    if (m_actor)
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
    setAction(m_idle, 0);
}

// The cycle turn wins over the plain one. Each branch leads to a refilled idle timer: the turns
// through onFinishedUturn, the last one directly.
void Bor_AISkorboStaticBehavior::turnStep() {
    if (m_cycleUturn) {
        setAction(m_cycleUturn, 0);
    } else if (m_uturn) {
        if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
        setAction(m_uturn, 1);
    } else {
        setIdle();
    }
}

void Bor_AISkorboStaticBehavior::attackStep() {
    // Without an attack the turn that would have followed it comes at once, so the idle cycle
    // keeps going.
    if (!m_attack) {
        turnStep();
        return;
    }
    if (m_animatedComponent)
        m_animatedComponent->resetTree();
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    ++m_attackCount;
    setAction(m_attack, 1);
}

bool Bor_AISkorboStaticBehavior::animChangePending() const {
    if (!m_animatedComponent)
        return false;
    return m_animatedComponent->getTree().getCurrentTransition() || m_animatedComponent->getPendingRequest().isValid();
}

void Bor_AISkorboStaticBehavior::idleStep(f32 dt) {
    const Bor_AISkorboStaticBehavior_Template* tpl = getStaticTemplate();
    if (tpl->m_watchEnemies) {
        Actor* enemy =
            m_actor ? AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), tpl->m_detectionBox, nullptr) : nullptr;
        if (enemy) {
            // Nothing is decided while an animation change is under way, for instance just after a
            // turn has handed over to idle. The timer stands still too.
            if (animChangePending())
                return;
            // The sign tells the side: with a look direction of (1, 0), an enemy at offset (-3, 1)
            // gives -3 and is behind. One straight above gives 0 and is attacked.
            const f32 dot = (enemy->get2DPos() - m_actor->get2DPos())
                                .dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()));
            if (dot < 0.f) {
                // Without a u-turn action it waits, its timer held.
                if (m_uturn) {
                    if (m_animLightComponent)
                        m_animLightComponent->resetCurTime();
                    setAction(m_uturn, 1);
                }
            } else {
                attackStep();
            }
            return;
        }
        // The exact comparison works because the countdown is clamped to 0: with 0.03 left and
        // steps of 0.02 it goes to 0.01, then 0, and the turn comes on the next idle step.
        if (m_idleTimer == 0.f)
            turnStep();
        else
            m_idleTimer = m_idleTimer - dt > 0.f ? m_idleTimer - dt : 0.f;
        return;
    }
    if (m_idleTimer == 0.f && m_activated != 0)
        attackStep();
    else
        m_idleTimer = m_idleTimer - dt > 0.f ? m_idleTimer - dt : 0.f;
}

} // namespace ZOK
