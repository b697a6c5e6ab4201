/*
 * Moves the chest along its trajectory and carries it through to its break. Each frame update()
 * wraps the follower's current link and that link's tags in a Chest2LinkInfo, refreshes the
 * nearest player, safe distance, scale, eyes and camera, then lets updateState() choose a state
 * from the link and give the follower a speed. That order matters: updateState() compares
 * distances refreshed earlier in the same frame, while updateCamera() still sees the state the
 * previous frame left. Events arrive outside this path and set flags, counters or the state that
 * the next update reads. changeState() ties a state to its action and to the follower's hold.
 */
#include "game/collectibles/Bor_AIChest2Behavior.h"

#include <cmath>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializeObjectList.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/RewardManager.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/collectibles/Bor_AIRelicBehavior.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

namespace {

using namespace trajectory;

// Leaves out untouched when the tag is absent, so the field's default stands.
void readBool(const ChildEntry& entry, u32 tag, i32& out) {
    bool value = false;
    if (entry.getTagValue(StringID(tag), value))
        out = value ? 1 : 0;
}

// The global power-ups' reward actions, by power-up id.
struct PowerUpAction {
    u32 m_powerUp;
    u32 m_action;
};
// Searched by sendBreakEvents(). A power-up id without a row still reaches the players but
// triggers no reward action.
constexpr PowerUpAction PowerUpActions[] = {
    {0xF02301C2u, 33}, {0x4C673AFEu, 35}, {0xF48D2059u, 34}, {0xBD699071u, 32}, {0x9A6F5797u, 31},
};

bool isTurn(u32 type) { return type == LinkTurnBackwards || type == LinkTurnForwards; }

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

} // namespace

// --- the link ------------------------------------------------------------------

Chest2LinkInfo::Chest2LinkInfo(const TrajectoryLinkInfo& link) : m_link(link) {}

// Call it once on a fresh record: a null entry returns with the defaults in place, where the -1
// floats mean that the template decides.
void Chest2LinkInfo::readTags(const ChildEntry* entry) {
    if (!entry)
        return;
    readBool(*entry, chest::TagCameraOff, m_cameraOff);
    readBool(*entry, chest::TagCameraOn, m_cameraOn);
    readBool(*entry, chest::TagScaling, m_scaling);
    readBool(*entry, chest::TagVulnerable, m_vulnerable);
    readBool(*entry, chest::TagInvincible, m_invincible);
    entry->getTagValue(StringID(chest::TagSafeDistance), m_safeDistance);
    entry->getTagValue(StringID(chest::TagMinSpeed), m_minSpeed);
    entry->getTagValue(StringID(chest::TagMaxSpeed), m_maxSpeed);
}

// --- template ------------------------------------------------------------------

Bor_AIChest2Behavior_Template::Bor_AIChest2Behavior_Template() {}

// Behaviours hold their own clones of the break events, so deleting the templates' events here
// leaves those clones alone.
Bor_AIChest2Behavior_Template::~Bor_AIChest2Behavior_Template() {
    for (Event* e : m_breakEvents)
        delete e;
    m_breakEvents.clear();
    // Taken by reference to the pointer, so the null is written into the array slot itself and not
    // into a copy.
    for (AIAction_Template*& action : m_actions) {
        delete action;
        action = nullptr;
    }
}

// The fields are passed without names, so their order here is the data's layout: moving, adding or
// dropping one shifts the meaning of what follows.
void Bor_AIChest2Behavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_safeDistance);
    serializer->Serialize(nullptr, m_minSpeed);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_minSpeedCurved);
    serializer->Serialize(nullptr, m_maxSpeedCurved);
    serializer->Serialize(nullptr, m_crawlSpeed);
    serializer->Serialize(nullptr, m_turnStartSpeed);
    serializer->Serialize(nullptr, m_turnEndSpeed);
    serializer->Serialize(nullptr, m_vulnerableSpeed);
    serializer->Serialize(nullptr, m_shrunkScale);
    serializer->Serialize(nullptr, m_eyeLeft);
    serializer->Serialize(nullptr, m_eyeRight);
    serializer->Serialize(nullptr, m_eyeUp);
    serializer->Serialize(nullptr, m_eyeDown);
    serializer->Serialize(nullptr, m_eyeCenter);
    serializer->Serialize(nullptr, m_eyeSensitivity);
    serializer->Serialize(nullptr, m_eyeHeight);
    serializer->Serialize(nullptr, m_breakFxPath);
    serializer->Serialize(nullptr, m_relicIndex);
    serializer->Serialize(nullptr, m_relicPath);
    serializer->Serialize(nullptr, m_breakEventsAtOnce);
    serializer->Serialize(nullptr, m_disableAfterBreakEvents);
    serializer->Serialize(nullptr, m_moveSequence);
    ActorsManager* actors = ActorsManager::instance();
    // The list mixes event classes, so it needs the events factory, which is reached through the
    // ActorsManager; without a manager a null factory is passed.
    serializer->SerializeObjectList(nullptr, m_breakEvents, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
    serializer->Serialize(nullptr, m_detectorWait);
    serializer->Serialize(nullptr, m_thinkTime);
    serializer->Serialize(nullptr, m_turnaroundEnabled);
    serializer->Serialize(nullptr, m_turnaroundDelay);
    // Slot 0 belongs to state 1 and slot 14 to state 15.
    for (AIAction_Template*& action : m_actions)
        AIAction_Template::SerializeMember(serializer, action, flags);
}

AIBehavior* Bor_AIChest2Behavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIChest2Behavior();
}

// --- behaviour: life ---------------------------------------------------------------

Bor_AIChest2Behavior::Bor_AIChest2Behavior() {}

// The camera manager refers to the chest by its ref, so the subject is withdrawn before the
// behaviour goes away.
Bor_AIChest2Behavior::~Bor_AIChest2Behavior() {
    removeCameraSubject();
    for (Event* e : m_breakEvents)
        delete e;
    m_breakEvents.clear();
}

// Gives null when the template is of another class, which is why the callers test the result
// before they use it.
const Bor_AIChest2Behavior_Template* Bor_AIChest2Behavior::getChestTemplate() const {
    return DynamicCast<Bor_AIChest2Behavior_Template>(m_template);
}

// May run again on a hot reload, so the action and event lists are filled only while they are
// empty; otherwise a second load would double them.
void Bor_AIChest2Behavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!m_actor || !tpl)
        return;
    // Slot i takes the action of state i + 1; changeState() undoes that offset when it looks an
    // action up.
    if (m_actions.empty())
        for (u32 i = 0; i < Bor_AIChest2Behavior_Template::StateCount; ++i)
            m_stateActions[i] = createAiAction(tpl->m_actions[i]);
    m_actor->setUpdateType(Pickable::UpdateType(1), 0);
    // The relic it gives takes this index: one the level's record cannot
    // hold is named here, where the data gives it.
    if (!tpl->m_relicPath.isEmpty())
        Bor_AIRelicBehavior::reportUnrecordableIndex(*m_actor, tpl->m_relicIndex);
    // An empty path leaves its generator undeclared, and the spawn methods test isValid() before
    // they use it.
    if (!tpl->m_breakFxPath.isEmpty() || !tpl->m_relicPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner && !tpl->m_breakFxPath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_breakFxGenerator, tpl->m_breakFxPath);
        if (spawner && !tpl->m_relicPath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_relicGenerator, tpl->m_relicPath);
    }
    // Each chest clones the events because sendBreakEvents() writes the sender into a tooth event,
    // and the template's copy is shared with other chests.
    if (m_breakEvents.empty())
        for (Event* source : tpl->m_breakEvents) {
            if (!source)
                continue;
            // The object is created from the source's own class and then filled by BinaryClone;
            // one that turns out not to be an Event is deleted here, as nothing else holds it.
            IRTTIObject* made = source->CreateNewObject();
            if (Event* clone = DynamicCast<Event>(made)) {
                BinaryClone(source, clone);
                m_breakEvents.push_back(clone);
            } else {
                delete made;
            }
        }
    // Both components are optional. Without a follower the chest has no link data and no speed to
    // set, so later uses test the pointer.
    m_follower = m_actor->GetComponent<TrajectoryFollowerComponent>();
    m_link = m_actor->GetComponent<LinkComponent>();
    // These are the classes onEvent() sorts out. A new branch there also needs its class
    // registered here.
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    // One search buffer for the chest's life: the searches of a think node
    // run every frame and take nothing from the heap.
    m_candidates.reserve(MaxPathNodes);
}

// A reactivated chest waits for a new first trigger. Vulnerability, shrunk size and the gate
// counter carry over from before.
void Bor_AIChest2Behavior::onActivate() {
    m_triggered = 0;
    changeState(State_Wait);
}

void Bor_AIChest2Behavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // updateCamera() runs only from update(), so a chest that stops updating has to let go of the
    // camera here.
    removeCameraSubject();
}

void Bor_AIChest2Behavior::onActorBecomeInactive() {
    AIBehavior::onActorBecomeInactive();
    removeCameraSubject();
}

// A negative index means the actor is not registered; a missing manager or actor also counts as no
// subject.
bool Bor_AIChest2Behavior::isCameraSubject() const {
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    return cameras && m_actor && cameras->getSubjectIndex(m_actor->getRef()) >= 0;
}

void Bor_AIChest2Behavior::removeCameraSubject() {
    if (!isCameraSubject())
        return;
    // A true isCameraSubject() has already proved the manager and m_actor non-null, so neither is
    // tested again.
    CameraControllerManager::instance()->unregisterSubject(m_actor->getRef());
}

void Bor_AIChest2Behavior::setFollowerHold(i32 hold) {
    if (m_follower)
        m_follower->m_hold = hold;
}

// --- events ------------------------------------------------------------------------

void Bor_AIChest2Behavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (DynamicCast<EventTrigger>(event))
        processTrigger();
    else if (DynamicCast<HitStim>(event) || DynamicCast<EventCrushed>(event))
        processHit();
    else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event))
        processInteractionQuery(query);
    else if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        processAnimEvent(marker);
}

// The first trigger only starts the chest; later ones are saved up as passes for trigger gates.
// Three triggers in all leave the counter at 2, enough for two gates.
void Bor_AIChest2Behavior::processTrigger() {
    if (!m_triggered)
        m_triggered = 1;
    else
        ++m_triggerCounter;
}

// Break and Broken are excluded so that a further hit cannot restart the break and give its
// rewards again. m_invincible is the value from the last updateState().
void Bor_AIChest2Behavior::processHit() {
    if (m_vulnerable && !m_invincible && m_state != State_Break && m_state != State_Broken)
        changeState(State_Break);
}

// Uses the same condition as processHit(), so the answer is 1 exactly when a hit would break the
// chest; keep the two in step. Otherwise the query's answer is left as it was.
void Bor_AIChest2Behavior::processInteractionQuery(EventInteractionQuery* query) const {
    if (query && m_vulnerable && !m_invincible && m_state != State_Break && m_state != State_Broken)
        query->setAnswer(1);
}

void Bor_AIChest2Behavior::processAnimEvent(const AnimGameplayEvent* event) {
    // The effect marker works in whatever state the animation plays, while the relic marker counts
    // only during the break, so the same marker elsewhere gives nothing.
    if (event->m_name == StringID(chest::BreakFxMarker)) {
        spawnBreakFx();
    } else if (event->m_name == StringID(chest::RelicMarker) && m_state == State_Break) {
        spawnRelic();
        sendBreakEvents();
    }
}

// Only the end of the break action moves the chest on; actions finishing in other states are
// ignored, since the link or the timers decide there.
void Bor_AIChest2Behavior::onActionFinished() {
    if (m_state == State_Break)
        changeState(State_Broken);
}

// --- states ------------------------------------------------------------------------

void Bor_AIChest2Behavior::changeState(State_t state) {
    // updateState() asks for the link's state every frame. Without this return each frame would
    // restart the action and, when slowing down, capture the start speed afresh.
    if (state == m_state)
        return;
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (m_state == State_SlowDown)
        m_slowStartSpeed = 0.f;
    // m_turning is set only on turnaround links, so leaving a plain high jump keeps the target
    // speed as it is.
    if (m_state == State_Jump && m_turning) {
        m_targetSpeed = tpl ? tpl->m_minSpeed : 0.f;
        m_turning = 0;
    }
    m_state = state;
    // States 1 to 15 map to slots 0 to 14, so State_Break (14) takes slot 13. State_None has no
    // slot and is kept out by the range test.
    if (state >= State_Wait && state <= State_Broken)
        setAction(m_stateActions[state - 1], 0);
    switch (state) {
    case State_Wait:
    case State_WaitPlayer:
    case State_WaitTrigger:
    case State_Break:
    case State_Broken:
        setFollowerHold(1);
        break;
    // Entering a think state leaves the follower's hold as it was.
    case State_ThinkDetect:
    case State_ThinkTimed:
        break;
    default:
        setFollowerHold(0);
        break;
    }
    // Takes the follower's actual speed and not the target, so the slow-down curve starts from the
    // pace the chest really has.
    if (state == State_SlowDown)
        m_slowStartSpeed = m_follower ? m_follower->getSpeed() : 0.f;
    if (state == State_Break && tpl && tpl->m_breakEventsAtOnce)
        sendBreakEvents();
}

// A link's entry is stored at one of its two ends and the chest may travel it either way, so both
// directions are tried. Null, when an end is missing or no entry exists, gives default tags.
const ChildEntry* Bor_AIChest2Behavior::currentLinkEntry() const {
    if (!m_follower)
        return nullptr;
    const TrajectoryNodeComponent* cur = m_follower->getData().getCurrentNode();
    const TrajectoryNodeComponent* next = m_follower->getData().getNextNode();
    if (!cur || !next)
        return nullptr;
    const ChildEntry* entry = TrajectoryLinkInfo::findChildEntry(cur, next);
    return entry ? entry : TrajectoryLinkInfo::findChildEntry(next, cur);
}

void Bor_AIChest2Behavior::update(f32 dt) {
    AIBehavior::update(dt);
    // Static because Chest2LinkInfo keeps a reference to its record, which has to outlive it when
    // there is no follower.
    static const TrajectoryLinkInfo s_none;
    Chest2LinkInfo link(m_follower ? m_follower->getData().m_curToNext : s_none);
    link.readTags(currentLinkEntry());
    const f32 progress = m_follower ? m_follower->getData().m_progress : 0.f;
    updateClosestPlayerRef();
    updateCamera(link);
    updateEyePos(m_nearestPlayer.getActor());
    updateSafeDistance(link);
    updateScale(link, progress);
    updateState(link, progress, dt);
}

// m_playerDistance starts at the largest float, so a chest that has never seen a player treats it
// as far away and gets its minimum speed.
void Bor_AIChest2Behavior::updateClosestPlayerRef() {
    f32 distance = 0.f;
    Actor* player = AIUtils::getClosestPursuer(m_actor, distance);
    if (!player) {
        // The distance keeps its last value.
        m_nearestPlayer = ActorRef();
        return;
    }
    m_nearestPlayer = ActorRef(player);
    m_playerDistance = distance;
}

void Bor_AIChest2Behavior::updateSafeDistance(const Chest2LinkInfo& link) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    // The link's value wins over the template's. Only exactly -1 means unset: a 0 on a link is a
    // real value and makes the chest run at its maximum.
    m_safeDistance = link.m_safeDistance != -1.f ? link.m_safeDistance : (tpl ? tpl->m_safeDistance : 1.f);
}

// Blends from minimum to maximum as the player closes in. With speeds 2 and 10 and a safe distance
// of 8, a player at 6 gives t = 0.25 and speed 4; at 8 or beyond it is 2, at 0 it is 10.
f32 Bor_AIChest2Behavior::computeTargetSpeed(const Chest2LinkInfo& link) const {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!tpl)
        return 0.f;
    const bool curved = link.getType() == LinkCurvedC;
    // A safe distance of 0 (or less) leaves no room to slow down in: the
    // chest runs at its maximum.
    const f32 t = m_safeDistance > 0.f ? clamp01(1.f - m_playerDistance / m_safeDistance) : 1.f;
    // The first source that applies wins: link tag, vulnerable, curved link, plain. A tag of 0
    // counts as set. Without tags a vulnerable chest has the same value at both ends, so its speed
    // ignores the player.
    const f32 minimum = link.m_minSpeed >= 0.f ? link.m_minSpeed
                        : m_vulnerable         ? tpl->m_vulnerableSpeed
                        : curved               ? tpl->m_minSpeedCurved
                                               : tpl->m_minSpeed;
    const f32 maximum = link.m_maxSpeed >= 0.f ? link.m_maxSpeed
                        : m_vulnerable         ? tpl->m_vulnerableSpeed
                        : curved               ? tpl->m_maxSpeedCurved
                                               : tpl->m_maxSpeed;
    return minimum + t * (maximum - minimum);
}

// Works in two passes: the link first picks the state, then that state yields the speed, and may
// itself change the state. Before the first trigger the first pass is skipped and the chest keeps
// waiting.
void Bor_AIChest2Behavior::updateState(const Chest2LinkInfo& link, f32 progress, f32 dt) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!tpl)
        return;
    const u32 type = link.getType();
    const bool broken = m_state == State_Break || m_state == State_Broken;
    if (m_triggered) {
        const TrajectoryNodeComponent* next = m_follower ? m_follower->getData().getNextNode() : nullptr;
        // No next node means the route has ended. A chest that has thought before searches again;
        // one that has not stays here and can now be broken.
        if (!next) {
            // Relies on the enum's order: the two think states and the two break states are the
            // values from 12 up.
            if (m_state >= State_ThinkDetect) {
                // Thinking or broken: the think timers below decide.
            } else if (m_hasThought) {
                startThink();
            } else {
                changeState(State_WaitPlayer);
                m_vulnerable = 1;
            }
        } else if (link.m_vulnerable && !m_vulnerable) {
            // Set once and kept, so this branch is taken a single time even though the tag is read
            // every frame.
            m_vulnerable = 1;
            const TrajectoryNodeComponent* cur = m_follower->getData().getCurrentNode();
            if (cur && getThinkNodeType(ActorRef(cur->getActor())) != ThinkNone) {
                // The node the chest came from is recorded before the think starts, as the node to
                // avoid.
                const TrajectoryNodeComponent* prev = m_follower->getData().getPreviousNode();
                m_avoidedNode = ActorRef(prev ? prev->getActor() : nullptr);
                startThink();
            }
        } else if (!broken) {
            // A broken chest stays broken whatever link it stands on.
            switch (type) {
            case LinkDefault:
                changeState(State_Run);
                break;
            case chest::LinkStopPoint:
                // A player already within the safe distance makes the chest run through the stop
                // point.
                changeState(m_playerDistance > m_safeDistance ? State_SlowDown : State_Run);
                break;
            case chest::LinkTriggerGate:
                // A saved trigger means the gate is open, so the chest passes without slowing.
                changeState(m_triggerCounter == 0 ? State_SlowDown : State_Run);
                break;
            // High jumps and turnarounds share one state; the speed code below tells them apart by
            // link type.
            case LinkJumpHigh:
            case LinkTurnBackwards:
            case LinkTurnForwards:
                changeState(State_Jump);
                break;
            case LinkJumpLow:
                changeState(State_LowJump);
                break;
            case LinkHorizontal:
                changeState(State_Horizontal);
                break;
            case LinkStraight:
                changeState(State_Straight);
                break;
            case LinkCurvedB:
                changeState(State_Constant);
                break;
            case LinkCurvedC:
                changeState(State_Curved);
                break;
            default:
                break;
            }
        }
    }

    // A wait that ends this frame assigns no speed of its own and keeps the last target; State_Run
    // computes one on the next update.
    f32 speed = m_targetSpeed;
    // Cleared only for turnarounds and slowing down, whose speed follows a curve over the link's
    // progress.
    int immediate = 1;
    switch (m_state) {
    case State_Run:
        speed = computeTargetSpeed(link);
        checkReverse(dt);
        break;
    case State_Jump:
        // The two turns mirror each other. With start 4 and end 1, turning backwards goes from 4
        // through 3.25 at half progress to 1; turning forwards starts at 1 and comes back to 4.
        if (type == LinkTurnBackwards)
            speed = tpl->m_turnStartSpeed + progress * progress * (tpl->m_turnEndSpeed - tpl->m_turnStartSpeed);
        else if (type == LinkTurnForwards)
            speed = tpl->m_turnStartSpeed +
                    (1.f - progress) * (1.f - progress) * (tpl->m_turnEndSpeed - tpl->m_turnStartSpeed);
        else
            speed = computeTargetSpeed(link);
        if (isTurn(type)) {
            m_turning = 1;
            immediate = 0;
        }
        break;
    case State_LowJump:
    case State_Horizontal:
    case State_Straight:
    case State_Curved:
        speed = computeTargetSpeed(link);
        break;
    case State_SlowDown:
        // The cube keeps the speed up until late on the link: from 8 it is still 7 at half
        // progress and about 2.2 at 0.9.
        speed = m_slowStartSpeed * (1.f - progress * progress * progress);
        immediate = 0;
        // Falling below the crawl speed ends the slow-down, so a chest that starts slower than
        // that goes straight to waiting. The link type picks which wait.
        if (speed < tpl->m_crawlSpeed) {
            speed = tpl->m_crawlSpeed;
            changeState(type == chest::LinkStopPoint ? State_WaitPlayer : State_WaitTrigger);
        }
        break;
    case State_WaitPlayer:
        // A vulnerable chest does not resume from here, which keeps one at the end of its route in
        // place.
        if (!m_vulnerable && m_nearestPlayer.isValid() && m_playerDistance <= m_safeDistance)
            changeState(State_Run);
        else
            speed = tpl->m_crawlSpeed;
        break;
    case State_WaitTrigger:
        // Only tests the counter; the trigger is used up later, when the chest has left the gate's
        // link.
        if (m_triggerCounter != 0)
            changeState(State_Run);
        else
            speed = tpl->m_crawlSpeed;
        break;
    // Ignores the player's distance and the link's speed tags.
    case State_Constant:
        speed = tpl->m_minSpeed;
        break;
    case State_ThinkDetect:
    case State_ThinkTimed:
        // The timers may start a move, but this frame still hands the follower a speed of 0.
        speed = 0.f;
        updateThinkTimers(dt);
        break;
    default: // waiting and broken
        speed = 0.f;
        break;
    }
    m_targetSpeed = speed;

    const bool atThinkNode = m_thinkType != ThinkNone;
    // Worked out afresh each frame and 0 until the chest is vulnerable. At a think node the node
    // decides, elsewhere the link's tag does.
    m_invincible = m_vulnerable ? (atThinkNode ? isInvincibleThinkNode(m_thinkNode) : link.m_invincible) : 0;
    // Leaving a gate uses up one trigger; a gate left while slowing down
    // with none left takes nothing below 0.
    if (m_onGate && type != chest::LinkTriggerGate && m_triggerCounter > 0)
        --m_triggerCounter;
    // Updated after the test above, which needs last frame's value to notice that the gate was
    // left.
    m_onGate = type == chest::LinkTriggerGate ? 1 : 0;
    if (m_follower)
        m_follower->setRuntimeSpeed(speed, immediate);
}

// Sets an absolute size each frame, so nothing accumulates. With a shrunk scale of 0.5, a quarter
// of the way along a scaling link a full-size chest is at 0.875 and a shrunk one at 0.625.
void Bor_AIChest2Behavior::updateScale(const Chest2LinkInfo& link, f32 progress) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!tpl || !m_actor)
        return;
    const f32 f = tpl->m_shrunkScale;
    f32 size = 1.f;
    if (link.m_scaling) {
        m_scalingLink = 1;
        size = m_shrunk ? f + progress * (1.f - f) : 1.f + progress * (f - 1.f);
    } else {
        // m_shrunk flips on the first frame off the scaling link; flipping it earlier would
        // reverse the blend midway. A plain link therefore has to lie between two scaling links.
        if (m_scalingLink) {
            m_scalingLink = 0;
            m_shrunk = m_shrunk ? 0 : 1;
        }
        size = m_shrunk ? f : 1.f;
    }
    Vec2d scale(size, size);
    if (const Actor_Template* actorTpl = m_actor->getTemplate()) {
        const Vec2d& fixed = actorTpl->getFixedScale();
        // A fixed scale of zero on both axes counts as unset. Otherwise it multiplies the size: a
        // fixed (2, 2) at size 0.5 gives (1, 1).
        if (fixed.x != 0.f || fixed.y != 0.f)
            scale = Vec2d(size * fixed.x, size * fixed.y);
    }
    m_actor->setScale(scale);
}

void Bor_AIChest2Behavior::updateCamera(const Chest2LinkInfo& link) {
    if (!m_actor)
        return;
    // The range covers states 2 to 6 and relies on the enum's order; the two later moving states
    // are named one by one, and slowing down is left out.
    const bool running =
        (m_state >= State_Run && m_state <= State_Straight) || m_state == State_Constant || m_state == State_Curved;
    // The off tag and vulnerability both win over the on tag.
    const bool wanted = !link.m_cameraOff && !m_vulnerable && (running || link.m_cameraOn);
    CameraControllerManager* cameras = CameraControllerManager::instance();
    if (!cameras)
        return;
    // The manager is asked each frame instead of keeping a flag, so the subject is registered or
    // withdrawn only when that differs from what is wanted.
    const bool subject = cameras->getSubjectIndex(m_actor->getRef()) >= 0;
    if (wanted && !subject)
        cameras->registerSubject(m_actor->getRef(), 1.f, 0, 0, 1);
    else if (!wanted && subject)
        cameras->unregisterSubject(m_actor->getRef());
}

// --- eyes --------------------------------------------------------------------------

void Bor_AIChest2Behavior::computeEyeFromTargetPosition(const Vec2d& target, f32 factor, f32& leftRight,
                                                        f32& upDown) const {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    // Returns without writing the outputs, so the caller has to initialise them.
    if (!tpl || !m_actor)
        return;
    const f32 angle = m_actor->getAngle();
    const f32 c = std::cos(angle), s = std::sin(angle);
    const Vec2d scaled(tpl->m_eyeCenter.x * m_actor->getScale().x, tpl->m_eyeCenter.y * m_actor->getScale().y);
    const Vec2d centre = m_actor->get2DPos() + Vec2d(scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c);
    const Vec2d offset = target - centre;
    // Turned back by the chest's angle into its own frame.
    const Vec2d d(offset.x * c + offset.y * s, -offset.x * s + offset.y * c);
    const Vec2d local(d.x * tpl->m_eyeSensitivity, d.y * tpl->m_eyeSensitivity);
    // Half the width of each input's range. The defaults give 0.5 across and 0.3 up and down, both
    // centred on 0.5.
    const f32 hx = (tpl->m_eyeRight - tpl->m_eyeLeft) * 0.5f;
    const f32 hy = (tpl->m_eyeDown - tpl->m_eyeUp) * 0.5f;
    // Equal bounds leave no range: that input stays at its centre.
    Vec2d q(hx != 0.f ? local.x / hx : 0.f, hy != 0.f ? -local.y / hy : 0.f);
    const f32 length = std::sqrt(q.x * q.x + q.y * q.y);
    // Limits the gaze to a unit circle but keeps its direction, so a diagonal look does not reach
    // both extremes at once.
    if (length > 1.f)
        q = Vec2d(q.x / length, q.y / length);
    // With the defaults and factor 1, a target 1 unit to the right gives 0.2 after sensitivity,
    // 0.4 of the half range and an input of 0.7. One unit above gives 0.3, towards m_eyeUp,
    // because y was negated.
    leftRight = q.x * hx * factor + (tpl->m_eyeLeft + tpl->m_eyeRight) * 0.5f;
    upDown = q.y * hy * factor + (tpl->m_eyeUp + tpl->m_eyeDown) * 0.5f;
}

void Bor_AIChest2Behavior::updateEyePos(Actor* player) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    AnimatedComponent* animated = m_animatedComponent;
    // Without a player the inputs are not written, so the eyes stay where they last looked.
    if (!player || !tpl || !animated)
        return;
    const i32 lr = animated->findInputIndex(StringID(chest::EyeLeftRightInput));
    const i32 ud = animated->findInputIndex(StringID(chest::EyeUpDownInput));
    if (lr < 0 || ud < 0)
        return;
    f32 leftRight = 0.f, upDown = 0.f;
    computeEyeFromTargetPosition(player->get2DPos() + Vec2d(0.f, tpl->m_eyeHeight), 1.f, leftRight, upDown);
    const i32 indexes[2] = {lr, ud};
    const f32 targets[2] = {leftRight, upDown};
    for (u32 i = 0; i < 2; ++i) {
        Input& input = animated->getInputs()[u32(indexes[i])];
        // Moves halfway to the target per update, whatever the frame time: from 0.1 towards 0.9 it
        // passes 0.5, 0.7 and 0.8. An input that is not a float starts from 0.5.
        const f32 current = input.getType() == InputType_F32 ? input.getF32() : 0.5f;
        input.setFromF32(current + (targets[i] - current) * 0.5f);
    }
}

// Publishes the speed stored by the last updateState(); an animation without the speed input is
// skipped, while the follower's own input is still updated.
void Bor_AIChest2Behavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    if (AnimatedComponent* animated = m_animatedComponent) {
        const i32 index = animated->findInputIndex(StringID(chest::SpeedInput));
        if (index >= 0)
            animated->getInputs()[u32(index)].setFromF32(m_targetSpeed);
    }
    if (m_follower)
        m_follower->updateAnimInput();
}

// --- the break ---------------------------------------------------------------------

void Bor_AIChest2Behavior::spawnBreakFx() {
    if (!m_actor || !m_breakFxGenerator.isValid())
        return;
    m_breakFxGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
}

void Bor_AIChest2Behavior::spawnRelic() {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!m_actor || !tpl || !m_relicGenerator.isValid())
        return;
    // The relic appears at the middle of the chest's bounding box, but at the chest's own depth.
    const Vec2d centre = m_actor->getAABB().getCenter();
    const Vec3d at(centre.x, centre.y, m_actor->getPos().z);
    Actor* relicActor = m_relicGenerator.getSpawnee(m_actor->getScene(), at, 0.f);
    if (!relicActor)
        return;
    const Bor_FixedAIComponent* mind = relicActor->GetComponent<Bor_FixedAIComponent>();
    Bor_AIRelicBehavior* relic = mind ? DynamicCast<Bor_AIRelicBehavior>(mind->getCurrentBehavior()) : nullptr;
    // A spawned actor without the relic behaviour stays in the scene, just not set up.
    if (!relic)
        return;
    // resetState() comes last so that it runs with the index, the initial position and the
    // appearing flag already in place.
    relic->setRelicIndex(tpl->m_relicIndex);
    relicActor->setWorldInitialPos(at);
    relic->setAppearing(1);
    relic->resetState();
}

Actor* Bor_AIChest2Behavior::findSequenceActor() const {
    AIUtils::LinkIterator own(m_link);
    while (Actor* linked = own.getNextRelativeActor())
        if (linked->GetComponent<SequencePlayerComponent>())
            return linked;
    // A chest broken while it thinks has no follower node: the think node
    // is where it stands.
    const TrajectoryNodeComponent* node = m_follower ? m_follower->getData().getCurrentNode() : nullptr;
    if (!node)
        node = getNode(m_thinkNode);
    if (!node || !node->getLinkComponent())
        return nullptr;
    AIUtils::LinkIterator nodeLinks(node->getLinkComponent());
    while (Actor* linked = nodeLinks.getNextRelativeActor())
        if (linked->GetComponent<SequencePlayerComponent>())
            return linked;
    return nullptr;
}

void Bor_AIChest2Behavior::sendBreakEvents() {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!m_actor || !tpl)
        return;
    // Three kinds of event are handled; others in the list are passed over.
    for (Event* event : m_breakEvents) {
        if (EventSequenceControl* sequence = DynamicCast<EventSequenceControl>(event)) {
            Actor* target = findSequenceActor();
            // A missing sequence actor skips this event only; the rest are still sent.
            if (!target)
                continue;
            // The override is set before the event goes out, so the sequence starts at the chest's
            // x and y while keeping its own depth.
            if (tpl->m_moveSequence)
                if (SequencePlayerComponent* player = target->GetComponent<SequencePlayerComponent>())
                    player->setBasePositionOverride(
                        Vec3d(m_actor->getPos().x, m_actor->getPos().y, target->getPos().z));
            target->onEvent(sequence);
        } else if (Bor_EventPowerUp* powerUp = DynamicCast<Bor_EventPowerUp>(event)) {
            AIUtils::ActorList players;
            AIUtils::getPlayers(players);
            for (Actor* player : players)
                if (player)
                    player->onEvent(powerUp);
            // Runs once per event and outside the player loop, so the reward action fires once
            // however many players receive the power-up.
            for (const PowerUpAction& row : PowerUpActions)
                if (row.m_powerUp == powerUp->m_powerUp.getId()) {
                    if (RewardManager* rewards = RewardManager::instance())
                        rewards->Action_GlobalEvent(row.m_action, StringID());
                    break;
                }
        } else if (Bor_EventTakeTooth* tooth = DynamicCast<Bor_EventTakeTooth>(event)) {
            // Writes into this chest's own clone, so the game manager can tell which chest gave
            // the tooth.
            tooth->setSender(m_actor->getRef());
            if (Bor_GameManager* game = Bor_GameManager::get())
                game->onEvent(tooth);
        }
    }
    // Last, because the loop above still works with the chest's position, links and ref.
    if (tpl->m_disableAfterBreakEvents)
        m_actor->disable();
}

} // namespace ZOK
