/*
 * Drives a bird that sits on the lines of a music score, sinks line by line under load and flies
 * in and out with the score. Events only record input (carried weight, a bounce flag, the score's
 * layout), except that opening and closing the score also switch state. Each update polls that
 * input in updateState, while onActionFinished advances the states that last as long as their
 * action. Both go through changeState, which undoes the old state's settings, starts the new
 * action and applies the new state's effects. Line indices grow downwards, and m_lineIndex is
 * counted on the same scale as the score's home line.
 */
#include "game/friends/Bor_AINotePiafBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/events/FriezeEvents.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_ChildLaunchAccess.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

// --- template ------------------------------------------------------------------

Bor_AINotePiafBehavior_Template::~Bor_AINotePiafBehavior_Template() {
    for (AIAction_Template** slot : {&m_idleAction, &m_pressAction, &m_lineReachedAction, &m_sinkAction, &m_flyInAction,
                                     &m_flyOutAction, &m_returnAction, &m_landAction, &m_flyAwayAction}) {
        delete *slot;
        *slot = nullptr;
    }
}

// The order of these calls is the order of the record, the nine action slots last.
void Bor_AINotePiafBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_weightThreshold);
    serializer->Serialize(nullptr, m_returnDelay);
    serializer->Serialize(nullptr, m_unused);
    serializer->Serialize(nullptr, m_flightOffset);
    serializer->Serialize(nullptr, m_useTriggerBounce);
    serializer->Serialize(nullptr, m_lineFx, flags);
    for (AIAction_Template** slot : {&m_idleAction, &m_pressAction, &m_lineReachedAction, &m_sinkAction, &m_flyInAction,
                                     &m_flyOutAction, &m_returnAction, &m_landAction, &m_flyAwayAction})
        AIAction_Template::SerializeMember(serializer, *slot, flags);
}

AIBehavior* Bor_AINotePiafBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AINotePiafBehavior();
}

// --- behaviour -------------------------------------------------------------------

const Bor_AINotePiafBehavior_Template* Bor_AINotePiafBehavior::tpl() const {
    // Null when the cast yields nothing; the callers here test for it.
    return DynamicCast<Bor_AINotePiafBehavior_Template>(m_template);
}

const char* Bor_AINotePiafBehavior::stateName(State_t state) {
    switch (state) {
    case Inactive:
        return "Inactive";
    case Idle:
        return "Idle";
    case Pressed:
        return "Pressed";
    case LineReached:
        return "LineReached";
    case Sinking:
        return "Sinking";
    case FlyIn:
        return "FlyIn";
    case FlyOut:
        return "FlyOut";
    case ReturnHome:
        return "ReturnHome";
    case Land:
        return "Land";
    case FlyAway:
        return "FlyAway";
    }
    return "?";
}

// Inactive has no action, so entering it hands null to setAction.
AIAction* Bor_AINotePiafBehavior::getStateAction(State_t state) const {
    switch (state) {
    case Inactive:
        return nullptr;
    case Idle:
        return m_idleAction;
    case Pressed:
        return m_pressAction;
    case LineReached:
        return m_lineReachedAction;
    case Sinking:
        return m_sinkAction;
    case FlyIn:
        return m_flyInAction;
    case FlyOut:
        return m_flyOutAction;
    case ReturnHome:
        return m_returnAction;
    case Land:
        return m_landAction;
    case FlyAway:
        return m_flyAwayAction;
    }
    return nullptr;
}

void Bor_AINotePiafBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    if (!t)
        return;
    // A repeated load keeps the actions made the first time.
    if (m_actions.empty()) {
        m_idleAction = createAiAction(t->m_idleAction);
        m_pressAction = createAiAction(t->m_pressAction);
        m_lineReachedAction = createAiAction(t->m_lineReachedAction);
        m_sinkAction = createAiAction(t->m_sinkAction);
        m_flyInAction = createAiAction(t->m_flyInAction);
        m_flyOutAction = createAiAction(t->m_flyOutAction);
        m_returnAction = createAiAction(t->m_returnAction);
        m_landAction = createAiAction(t->m_landAction);
        m_flyAwayAction = createAiAction(t->m_flyAwayAction);
    }
    if (!m_actor)
        return;
    // Looked up before suppressHint, which does nothing without m_childLauncher.
    const Bor_ChildLaunchAccess* launchers = Bor_ChildLaunchAccess::get();
    m_childLauncher = launchers ? launchers->find(m_actor) : nullptr;
    suppressHint(true);
    // Not collidable until the first flight in has ended.
    AIUtils::disableCollision(m_actor, 1);
    // Weight mode listens for actors sticking or hanging, bounce mode for the bounce event alone.
    // The handlers test the mode again.
    if (!t->m_useTriggerBounce) {
        m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventHanging::GetClassCRCStatic(), m_aiComponent);
    } else {
        m_actor->registerEvent(Bor_EventTriggerBounce::GetClassCRCStatic(), m_aiComponent);
    }
    m_actor->registerEvent(Bor_MusicScoreOpenEvent::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(Bor_MusicScoreCloseEvent::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AINotePiafBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // Covers the first update after loading; updateState then runs for Idle in the same frame.
    if (m_state == Inactive)
        changeState(Idle);
    updateState(dt);
    // The bird never tilts.
    if (m_actor)
        m_actor->setBoundWorldAngle(0.f);
}

void Bor_AINotePiafBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (DynamicCast<EventStickOnPolyline>(event))
        processStick(event);
    else if (DynamicCast<EventHanging>(event))
        processHang(event);
    else if (DynamicCast<Bor_EventTriggerBounce>(event))
        processTriggerBounce();
    else if (Bor_MusicScoreOpenEvent* open = DynamicCast<Bor_MusicScoreOpenEvent>(event))
        processMusicScoreOpen(open);
    else if (DynamicCast<Bor_MusicScoreCloseEvent>(event))
        processMusicScoreClose();
}

void Bor_AINotePiafBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    const Bor_AINotePiafBehavior_Template* t = tpl();
    if (!t || t->m_useTriggerBounce || !m_animatedComponent)
        return;
    // The same comparison as pressedTest, so the animation agrees with what presses the bird.
    setAIAnimInput(m_animatedComponent, StringID(IsCarryingInput), m_carriedWeight >= t->m_weightThreshold ? 1u : 0u);
}

// onEvent has already checked the event's class, which is what makes the static_cast valid. A
// non-zero getStuck adds the actor's weight, zero takes it off.
void Bor_AINotePiafBehavior::processStick(const Event* event) {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    const EventStickOnPolyline* stick = static_cast<const EventStickOnPolyline*>(event);
    if (t && !t->m_useTriggerBounce)
        carryActor(stick->getStuck(), ActorRef(stick->getActor()), stick->getWeight());
}

void Bor_AINotePiafBehavior::processHang(const Event* event) {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    const EventHanging* hang = static_cast<const EventHanging*>(event);
    if (t && !t->m_useTriggerBounce)
        carryActor(hang->getHanging(), ActorRef(hang->getActor()), hang->getWeight());
}

// Only raises a flag: the press happens when updateState next polls it through pressedTest.
void Bor_AINotePiafBehavior::processTriggerBounce() {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    if (t && t->m_useTriggerBounce)
        m_bounceTriggered = true;
}

void Bor_AINotePiafBehavior::processMusicScoreOpen(const Bor_MusicScoreOpenEvent* event) {
    m_scoreInfo.m_sender = event->getSender();
    m_scoreInfo.m_lineCount = event->m_value0 > 0 ? u32(event->m_value0) : 0u;
    // A home line past the score is its last line.
    const u32 home = event->m_value1 > 0 ? u32(event->m_value1) : 0u;
    // With 5 lines a home of 7 becomes 4, the last index. The zero count is tested first because
    // lineCount - 1 would wrap around.
    m_scoreInfo.m_homeLine =
        m_scoreInfo.m_lineCount == 0 ? 0u : (home < m_scoreInfo.m_lineCount ? home : m_scoreInfo.m_lineCount - 1);
    m_scoreInfo.m_float = event->m_float0;
    m_scoreInfo.m_lineSpacing = event->m_float1;
    m_scoreInfo.m_instant = event->m_value2;
    // No line at all: the bird stays at home.
    m_lineIndex = m_scoreInfo.m_lineCount == 0 ? NoLine : m_scoreInfo.m_homeLine;
    // An instant opening skips the flight and puts the bird straight at its home position.
    if (m_scoreInfo.m_instant) {
        if (m_actor)
            m_actor->setBoundWorldPos(m_actor->getWorldInitialPos());
        changeState(Idle);
    } else {
        changeState(FlyIn);
    }
}

// The flight out needs only the home position and the template's offset, so the score can be
// dropped first.
void Bor_AINotePiafBehavior::processMusicScoreClose() {
    m_scoreInfo = ScoreInfo();
    changeState(FlyOut);
}

// Weights add up over the actors: two of 0.6 pass a threshold of 1.0 together. An actor that
// sticks and hangs at once is listed twice, and each departure takes out one entry.
void Bor_AINotePiafBehavior::carryActor(int add, const ActorRef& actor, f32 weight) {
    if (add) {
        m_carriedWeight += weight;
        m_carriedActors.push_back(actor);
        return;
    }
    m_carriedWeight -= weight;
    const i32 at = m_carriedActors.find(actor);
    if (at >= 0)
        m_carriedActors.removeAt(u32(at));
}

// True while there is a line below the current one: with 5 lines, for indices 0 to 3 but not 4.
// The count is tested before the subtraction because it is unsigned.
bool Bor_AINotePiafBehavior::canCatch() const {
    return m_lineIndex != NoLine && m_scoreInfo.m_lineCount > 0 && m_lineIndex < m_scoreInfo.m_lineCount - 1;
}

Vec3d Bor_AINotePiafBehavior::linePosition(u32 line) const {
    Vec3d at = m_actor ? m_actor->getWorldInitialPos() : Vec3d();
    if (line == NoLine || line < m_scoreInfo.m_homeLine)
        return at;
    at.y -= f32(line - m_scoreInfo.m_homeLine) * m_scoreInfo.m_lineSpacing;
    return at;
}

void Bor_AINotePiafBehavior::suppressHint(bool suppressed) {
    const Bor_ChildLaunchAccess* launchers = Bor_ChildLaunchAccess::get();
    // setHintSuppressed is a function pointer and may be unset.
    if (m_childLauncher && launchers && launchers->setHintSuppressed)
        launchers->setHintSuppressed(m_childLauncher, suppressed);
}

bool Bor_AINotePiafBehavior::pressedTest() {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    if (!t)
        return false;
    if (!t->m_useTriggerBounce)
        return m_carriedWeight >= t->m_weightThreshold;
    // Reading the flag clears it, so one bounce presses once. A bounce that comes in a state that
    // does not poll, such as Sinking, waits here for the next one that does. Weight, by contrast,
    // presses for as long as it stays on.
    const bool pressed = m_bounceTriggered;
    m_bounceTriggered = false;
    return pressed;
}

void Bor_AINotePiafBehavior::descentTest() {
    if (!canCatch() || !m_actor)
        return;
    const f32 sunk = m_actor->getWorldInitialPos().y - m_actor->getPos().y;
    if (sunk >= m_scoreInfo.m_lineSpacing * f32(m_lineIndex + 1 - m_scoreInfo.m_homeLine)) {
        // Raised before changeState, which places the bird on the line m_lineIndex names. One call
        // moves down one line at most.
        m_lineIndex += 1;
        ++m_sinks;
        changeState(LineReached);
    }
}

void Bor_AINotePiafBehavior::updateState(f32 dt) {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    if (!t)
        return;
    switch (m_state) {
    case Idle:
        if (pressedTest()) {
            changeState(Pressed);
        } else if (m_lineIndex != NoLine && m_lineIndex > m_scoreInfo.m_homeLine) {
            // The delay builds up only while idling below the home line. Entering Idle sets it to
            // 0, so each press starts the wait afresh.
            m_returnTimer += dt;
            if (m_returnTimer >= t->m_returnDelay) {
                // Set first, because entering ReturnHome takes its target from m_lineIndex.
                m_lineIndex = m_scoreInfo.m_homeLine;
                changeState(ReturnHome);
            }
        }
        break;
    // The next line may be reached while the press action still plays or during the sinking after
    // it.
    case Pressed:
    case Sinking:
        descentTest();
        break;
    // A new press cuts these actions short, so a bird under steady load goes from LineReached to
    // Pressed without passing through Idle.
    case LineReached:
    case ReturnHome:
    case Land:
        if (pressedTest())
            changeState(Pressed);
        break;
    // Presses are ignored in flight; FlyIn, FlyOut and FlyAway end with their action or with a
    // score event.
    case Inactive:
    case FlyIn:
    case FlyOut:
    case FlyAway:
        break;
    }
}

void Bor_AINotePiafBehavior::onActionFinished() {
    switch (m_state) {
    case Pressed:
        // The press ended before the next line was reached: the bird sinks on if there is one, and
        // leaves from the last line.
        changeState(canCatch() ? Sinking : FlyAway);
        break;
    case LineReached:
        changeState(Idle);
        break;
    case Sinking:
        // The sinking ended short of the next line, or descentTest would have switched to
        // LineReached.
        changeState(FlyAway);
        break;
    case FlyIn:
        changeState(Land);
        break;
    case FlyOut:
        if (m_actor)
            m_actor->disable();
        changeState(Inactive);
        break;
    case ReturnHome:
        changeState(Land);
        break;
    case Land:
        changeState(Idle);
        break;
    case FlyAway:
        // Having flown off, the bird comes back by the normal flight in, which also resets it to
        // the home line.
        changeState(FlyIn);
        break;
    case Inactive:
    case Idle:
        break;
    }
}

void Bor_AINotePiafBehavior::changeState(State_t state) {
    const Bor_AINotePiafBehavior_Template* t = tpl();
    // The old state is undone before the new one is set up. From FlyAway to FlyIn the update type
    // goes to OnScreen here and back to CellEnabled below; the other way round the flight would be
    // left on OnScreen.
    if (m_state == FlyIn) {
        suppressHint(false);
        AIUtils::disableCollision(m_actor, 0);
        if (m_actor)
            m_actor->setUpdateType(Pickable::UpdateType_OnScreen, 0);
    } else if ((m_state == FlyOut || m_state == FlyAway) && m_actor) {
        m_actor->setUpdateType(Pickable::UpdateType_OnScreen, 0);
    }
    if (state == m_state)
        return;
    m_state = state;
    // Started before the switch below, so the new action is already set when the curve or target
    // event reaches the actor.
    setAction(getStateAction(state), 0);
    const Vec3d home = m_actor ? m_actor->getWorldInitialPos() : Vec3d();
    // The far end of both flights. Without a template it falls together with home.
    const Vec3d far = t ? home + t->m_flightOffset : home;
    switch (state) {
    case Inactive:
    case Sinking:
    case Land:
        break;
    case Idle:
        m_returnTimer = 0.f;
        break;
    case Pressed:
        // The effect list may be shorter than the score; a line without an entry plays nothing.
        if (t && m_lineIndex < t->m_lineFx.size() && t->m_lineFx[m_lineIndex].isValid() && m_fxControllerComponent)
            m_fxControllerComponent->playFX(t->m_lineFx[m_lineIndex]);
        break;
    case LineReached:
        // Puts the bird exactly on the line, so overshoot does not build up: one that sank 0.53
        // with a spacing of 0.5 is set back to 0.5.
        if (m_actor)
            m_actor->setBoundWorldPos(linePosition(m_lineIndex));
        break;
    case FlyIn:
        // Without lines m_lineIndex is left alone, so the NoLine set at opening survives.
        if (m_scoreInfo.m_lineCount > 0)
            m_lineIndex = m_scoreInfo.m_homeLine;
        if (m_actor) {
            m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
            // Start, two control points, end. With home at the origin and an offset of (10, 5, 0)
            // they are (10, 5, 0), (10, 4, 0), (0, 0, -1) and (0, 0, 0).
            EventSetupBezier curve(far, far - Vec3d(0.f, 1.f, 0.f), home - Vec3d(0.f, 0.f, 1.f), home);
            curve.setSender(m_actor->getRef());
            m_actor->onEvent(&curve);
        }
        break;
    case FlyOut:
        // The counterpart of leaving FlyIn: the hint and collision go off as the flight starts,
        // not when it ends.
        suppressHint(true);
        AIUtils::disableCollision(m_actor, 1);
        if (m_actor) {
            m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
            // The same four points as the flight in, in reverse order.
            EventSetupBezier curve(home, home - Vec3d(0.f, 0.f, 1.f), far - Vec3d(0.f, 1.f, 0.f), far);
            curve.setSender(m_actor->getRef());
            m_actor->onEvent(&curve);
        }
        break;
    case ReturnHome:
        if (m_actor) {
            const Vec3d line = linePosition(m_lineIndex);
            // m_lineIndex is the home line by now, so the target is the initial position, in x and
            // y only.
            EventSetTargetPos target(Vec2d(line.x, line.y));
            target.setSender(m_actor->getRef());
            m_actor->onEvent(&target);
        }
        break;
    case FlyAway:
        // No curve is sent for this flight; only the update type changes, and leaving the state
        // restores it.
        if (m_actor)
            m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
        break;
    }
}

} // namespace ZOK
