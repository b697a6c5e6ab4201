/*
 * Drives a relic through its states, with setState as the one place where the state changes and
 * where the trigger, the animation and the actor's enabling follow it. Loading finds the trigger,
 * registers for events and ends in resetState, which asks the game manager's mask whether the
 * relic is gone, rising or standing. The end-of-rise marker and the pick-up reach onEvent through
 * the actor, while the return to the last checkpoint comes from the game-wide event manager. A
 * pick-up records the relic at once, and the next update disables it.
 */
#include "game/collectibles/Bor_AIRelicBehavior.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

void Bor_AIRelicBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    // Follows the base class's fields, so the order of these two calls has to match the data.
    serializer->Serialize(nullptr, m_relicIndex);
}

AIBehavior* Bor_AIRelicBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRelicBehavior();
}

Bor_AIRelicBehavior::~Bor_AIRelicBehavior() {
    // The event manager holds a plain pointer to this listener, so it must be dropped before the
    // object dies. The manager is tested because it may already be gone at shutdown.
    if (m_registered)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
}

const Bor_AIRelicBehavior_Template* Bor_AIRelicBehavior::getRelicTemplate() const {
    return DynamicCast<Bor_AIRelicBehavior_Template>(m_template);
}

void Bor_AIRelicBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    if (const Bor_AIRelicBehavior_Template* tpl = getRelicTemplate())
        m_relicIndex = tpl->m_relicIndex;
    if (!m_actor)
        return;
    // A relic placed in the level brings its index with it; a spawned one
    // (made from its spawner's copy, whose data the level does not keep)
    // gets its index from its chest, which names its own at its load.
    if (!m_actor->hasActorFlag(Actor::ActorFlag_Spawned) && m_actor->needsRegisteringSerializableData())
        reportUnrecordableIndex(*m_actor, m_relicIndex);
    // Fetched before resetState below, whose setState pauses or unpauses it; with no trigger
    // component that step is skipped.
    m_trigger = m_actor->GetComponent<TriggerComponent>();
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(Bor_EventRewardPickedUp::GetClassCRCStatic(), m_aiComponent);
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // The flag keeps a second load from registering this listener twice, and tells the destructor
    // that there is something to undo.
    if (!m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
            m_registered = 1;
        }
    resetState();
}

// Changes the index and picture only. The state still reflects the former index until resetState
// looks the new one up in the mask.
void Bor_AIRelicBehavior::setRelicIndex(i32 index) {
    m_relicIndex = index;
    showBank();
}

// The test is on the wrapped bit, not on the index itself: 64 wraps to bit 0 and is accepted,
// sharing its record with relic 0, while -1 wraps to 63 and is refused.
bool Bor_AIRelicBehavior::isRecordable(i32 index) { return maskBit(index) < Bor_PersistentGameData_ISD::MaskBits; }

bool Bor_AIRelicBehavior::reportUnrecordableIndex(const Actor& actor, i32 index) {
    if (isRecordable(index))
        return false;
    String text;
    text.setTextFormat("relic index %d: the level's relic record holds the indices of bits 0 to 31 (index & 63); "
                       "this relic is never recorded and comes back at every reset",
                       int(index));
    actor.reportDataError(text);
    return true;
}

bool Bor_AIRelicBehavior::isRecorded() const {
    // No game manager (a tool's world): nothing is recorded. An index the
    // record cannot hold is never recorded.
    const Bor_GameManager* game = Bor_GameManager::get();
    // The range test stands before the shift, so the shift count stays below MaskBits.
    return game && isRecordable(m_relicIndex) && (game->getCurrentRelicFoundMask() >> maskBit(m_relicIndex)) & 1u;
}

void Bor_AIRelicBehavior::resetState() {
    if (isRecorded()) {
        setState(State_Gone);
        return;
    }
    // Gone before this reset (taken after the checkpoint): back in play.
    if (m_actor && !m_actor->isEnabled())
        m_actor->enable();
    setState(m_appearing ? State_Rising : State_Stand);
}

void Bor_AIRelicBehavior::showBank() {
    if (m_animLightComponent)
        m_animLightComponent->setBankState(u32(m_relicIndex));
}

void Bor_AIRelicBehavior::playAnim(const char* name) {
    if (m_animLightComponent)
        m_animLightComponent->setAnim(StringID(name), 0xFFFFFFFFu);
}

void Bor_AIRelicBehavior::setState(State_t state) {
    // Entering the current state again keeps its time running, though the switch below still
    // replays the animation and the move.
    if (state != m_state)
        m_timeInState = 0.f;
    m_state = state;
    if (m_trigger) {
        // Pause and unpause are called only when they change something, so repeated resets do not
        // stack calls on the trigger.
        if (state == State_Stand && m_trigger->isPaused())
            m_trigger->unpause();
        else if (state != State_Stand && !m_trigger->isPaused())
            m_trigger->pause();
    }
    switch (state) {
    case State_Stand:
        playAnim("Stand");
        showBank();
        break;
    case State_Rising:
        // Back to the start before the animation plays: update adds root motion to the current
        // position, so a second rise would otherwise begin where the first one stopped.
        if (m_actor)
            m_actor->forceMove(m_actor->getWorldInitialPos());
        playAnim("Appears");
        showBank();
        break;
    case State_Taken:
        // The cast keeps the low eight bits, which is enough for the mask's bit: -1 is passed as
        // 255, and 255 & 63 is 63, as maskBit(-1) gives.
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->setIsRelicTaken(m_actor, u32(u8(m_relicIndex)), 1);
        break;
    case State_Gone:
        if (m_actor)
            m_actor->disable();
        break;
    default:
        break;
    }
}

void Bor_AIRelicBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    m_timeInState += dt;
    showBank();
    switch (m_state) {
    case State_Start:
        setState(State_Rising);
        break;
    case State_Rising:
        if (m_actor && m_animLightComponent) {
            // The animation's step is added to the present position in x and y; z keeps the
            // relic's depth.
            const Vec2d delta = m_animLightComponent->getRootDelta();
            const Vec3d pos = m_actor->getPos();
            m_actor->forceMove(Vec3d(pos.x + delta.x, pos.y + delta.y, pos.z));
        }
        break;
    // The actor is disabled here and not in onEvent, so it stays enabled while the pick-up event
    // is being handled.
    case State_Taken:
        setState(State_Gone);
        break;
    default:
        break;
    }
}

void Bor_AIRelicBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // A marker that arrives outside the rise is ignored, so it cannot make a taken or gone
        // relic takeable again.
        if (m_state == State_Rising && marker->m_name == StringID(EndOfAppearanceMarker))
            setState(State_Stand);
    } else if (DynamicCast<Bor_EventRewardPickedUp>(event)) {
        setState(State_Taken);
    } else if (DynamicCast<EventRevertToLastCheckpoint>(event)) {
        resetState();
    }
}

} // namespace ZOK
