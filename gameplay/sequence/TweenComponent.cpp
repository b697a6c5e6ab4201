/*
 * Plays sets of tween instructions on an actor, one set at a time. Loading pairs each template set
 * with a run-time set of the same index, and m_currentSet indexes both. Each frame Update advances
 * the time from dt, an input or the metronome, and walk finishes the instructions whose time is
 * up, then applies the coordinates reached. Events, triggers and instructions ask for another set
 * through queueSet, which switches now, after the walk or at the end of the pass. m_running holds
 * the coordinates the current instruction starts from, m_applied those last given to the actor.
 */
#include "gameplay/sequence/TweenComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/MetronomeManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TweenInstructionFactory.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

static_assert(TweenComponent::GetClassCRCStatic() == 0xB5A9E174u, "class CRC of TweenComponent");

u32 TweenComponent::s_setsPlayed = 0;

namespace {

// How far a pass may leave the position from zero and still return to its
// start.
constexpr f32 ReturnTolerance = 0.00001f;

template <class List>
void deleteAll(List& list) {
    // Null entries are harmless to delete. Clearing the list afterwards keeps a second call, such
    // as a destructor after clear, from deleting twice.
    for (auto* p : list)
        delete p;
    list.clear();
}

} // namespace

// --- template sets -------------------------------------------------------------------

TweenComponent_Template::InstructionSet::~InstructionSet() { clear(); }

TweenComponent_Template::InstructionSet::InstructionSet(InstructionSet&& other) noexcept { *this = std::move(other); }

TweenComponent_Template::InstructionSet&
TweenComponent_Template::InstructionSet::operator=(InstructionSet&& other) noexcept {
    if (this == &other)
        return *this;
    // Frees what this set owns before taking over the other's. The swap then hands the emptied
    // list to the source.
    clear();
    m_name = other.m_name;
    m_instructions.swap(other.m_instructions);
    m_iterations = other.m_iterations;
    m_angle = other.m_angle;
    m_startEvent = other.m_startEvent;
    m_stopEvent = other.m_stopEvent;
    // Both sets would otherwise delete the same two events.
    other.m_startEvent = other.m_stopEvent = nullptr;
    m_interruptible = other.m_interruptible;
    m_nextSetName = other.m_nextSetName;
    m_triggable = other.m_triggable;
    m_inputData = other.m_inputData;
    m_totalDuration = other.m_totalDuration;
    m_barFactor = other.m_barFactor;
    m_returnsToStart = other.m_returnsToStart;
    m_nextSetIndex = other.m_nextSetIndex;
    return *this;
}

void TweenComponent_Template::InstructionSet::clear() {
    deleteAll(m_instructions);
    delete m_startEvent;
    delete m_stopEvent;
    m_startEvent = m_stopEvent = nullptr;
}

// Takes ownership. Passing the event already held keeps it; null deletes the old one and leaves
// the set without a start event.
void TweenComponent_Template::InstructionSet::setStartEvent(Event* event) {
    if (event != m_startEvent)
        delete m_startEvent;
    m_startEvent = event;
}

void TweenComponent_Template::InstructionSet::setStopEvent(Event* event) {
    if (event != m_stopEvent)
        delete m_stopEvent;
    m_stopEvent = event;
}

void TweenComponent_Template::InstructionSet::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When the group cannot be opened nothing is read or written and the fields keep their values.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_name);
    serializer->SerializeObjectList(nullptr, m_instructions, &TweenInstructionFactory_Template::get(), flags);
    serializer->Serialize(nullptr, m_iterations);
    serializer->Serialize(nullptr, m_angle);
    ObjectFactory* events = triggerEventFactory();
    serializer->SerializeObject(nullptr, m_startEvent, events, flags);
    serializer->SerializeObject(nullptr, m_stopEvent, events, flags);
    serializer->Serialize(nullptr, m_interruptible);
    serializer->Serialize(nullptr, m_nextSetName);
    serializer->Serialize(nullptr, m_triggable);
    m_inputData.Serialize(serializer, flags);
    serializer->CloseObjectGroup();
}

// Runs the set once without an actor, from default coordinates, using only each instruction's end.
// This yields the total duration, the bar factor and whether a pass ends where it began. Durations
// 1 and 3 give a total of 4 and a factor of 0.5.
void TweenComponent_Template::InstructionSet::onTemplateLoaded() {
    TweenCoordinates c;
    m_totalDuration = 0.f;
    for (TweenInstruction_Template* instruction : m_instructions) {
        if (!instruction)
            continue;
        // Must precede executeEnd, since an instruction may work out its end point here, as the
        // ballistic one does from its target.
        instruction->onTemplateLoaded();
        m_totalDuration += instruction->m_duration;
        instruction->executeEnd(c);
    }
    // A set without time has no bar to follow.
    m_barFactor = m_totalDuration > 0.f ? 2.f / m_totalDuration : 0.f;
    m_returnsToStart = std::fabs(c.m_pos.x) <= ReturnTolerance && std::fabs(c.m_pos.y) <= ReturnTolerance &&
                       std::fabs(c.m_pos.z) <= ReturnTolerance;
}

// --- template ------------------------------------------------------------------------

void TweenComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_sets, flags);
    serializer->Serialize(nullptr, m_sync);
    serializer->Serialize(nullptr, m_metronomeType);
    serializer->Serialize(nullptr, m_defaultPhase);
    serializer->SerializeEnum(nullptr, m_startMode);
    serializer->Serialize(nullptr, m_startSetName);
    serializer->Serialize(nullptr, m_applyPosition);
    serializer->Serialize(nullptr, m_applyAngle);
    serializer->Serialize(nullptr, m_applyScale);
    serializer->Serialize(nullptr, m_inputs, flags);
}

ActorComponent* TweenComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TweenComponent();
}

// The first set of that name wins, so a later set with the same name cannot be reached by name.
// The result is -1 for an unknown name.
i32 TweenComponent_Template::getSetIndex(const StringID& name) const {
    for (u32 i = 0; i < m_sets.size(); ++i)
        if (m_sets[i].m_name == name)
            return i32(i);
    return -1;
}

// Resolves names to indices once, so that playing needs no lookup for the start set or the next
// set. An invalid or unknown name becomes -1, which means none. The list of triggable sets is
// rebuilt in set order, the order in which triggers step through them.
void TweenComponent_Template::onTemplateLoaded() {
    m_startSetIndex = m_startSetName.isValid() ? getSetIndex(m_startSetName) : -1;
    m_triggableSets.clear();
    for (u32 i = 0; i < m_sets.size(); ++i) {
        InstructionSet& set = m_sets[i];
        set.onTemplateLoaded();
        if (set.m_triggable)
            m_triggableSets.push_back(i);
        set.m_nextSetIndex = set.m_nextSetName.isValid() ? getSetIndex(set.m_nextSetName) : -1;
    }
}

// --- run-time sets -------------------------------------------------------------------

TweenComponent::InstructionSet::~InstructionSet() { clear(); }

TweenComponent::InstructionSet::InstructionSet(InstructionSet&& other) noexcept { *this = std::move(other); }

TweenComponent::InstructionSet& TweenComponent::InstructionSet::operator=(InstructionSet&& other) noexcept {
    if (this != &other) {
        clear();
        m_name = other.m_name;
        m_instructions.swap(other.m_instructions);
    }
    return *this;
}

void TweenComponent::InstructionSet::clear() { deleteAll(m_instructions); }

void TweenComponent::InstructionSet::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_name);
    serializer->SerializeObjectList(nullptr, m_instructions, &TweenInstructionFactory::get(), flags);
    serializer->CloseObjectGroup();
}

// --- component: load -----------------------------------------------------------------

TweenComponent::~TweenComponent() {}

const TweenComponent_Template* TweenComponent::getTweenTemplate() const {
    return DynamicCast<TweenComponent_Template>(m_template);
}

void TweenComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Passes that carry neither data nor edit flags stop here, with just the base component
    // handled.
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_phase);
    serializer->Serialize(nullptr, m_instanceStartSetName);
    if (!serializer->isReading()) {
        // A loaded component's sets are its instance data.
        serializer->Serialize(nullptr, m_loaded ? m_sets : m_instanceSets, flags);
        return;
    }
    serializer->Serialize(nullptr, m_instanceSets, flags);
    // Read back into a live component: its sets are rebuilt from what was
    // read (the instructions read have no owner nor template until then),
    // and it starts again unless the pass asks live objects to stay.
    if (m_loaded && (flags & ESerializeFlag_EditRead) && !serializer->hasFailed() &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups)) {
        initInstructionSets();
        reinit();
    }
}

void TweenComponent::onActorLoaded(Pickable::HotReloadType) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (!m_actor || !tpl)
        return;
    // The pickable's field before its update type: whether a forced type
    // is in place.
    if (m_actor->isUpdateTypeOverridden() == 0)
        m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
    m_actor->setObjectGroupIndex(0);
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    if (!tpl->getTriggableSets().empty())
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    registerStartStopEvents();
    initInputs();
    // The sets must exist before playStartSet at the end, because isValidSet checks the run-time
    // list as well as the template's.
    initInstructionSets();
    m_options = ApplyOptions;
    if (!tpl->m_applyPosition)
        m_options &= ~Option_ApplyPosition;
    if (!tpl->m_applyAngle)
        m_options &= ~Option_ApplyAngle;
    if (!tpl->m_applyScale)
        m_options &= ~Option_ApplyScale;
    // The template's phase only fills in for an actor that has none of its own.
    if (m_phase == UnsetPhase)
        m_phase = tpl->m_defaultPhase;
    m_loaded = true;
    if (tpl->m_startMode != TweenComponent_Template::StartMode_Wait)
        playStartSet();
}

// Needs the actor and the template, which onActorLoaded has checked. Registration goes by class;
// whether an event truly matches a set is decided in onEvent.
void TweenComponent::registerStartStopEvents() {
    const TweenComponent_Template* tpl = getTweenTemplate();
    for (const TweenComponent_Template::InstructionSet& set : tpl->m_sets) {
        if (set.m_startEvent)
            m_actor->registerEvent(set.m_startEvent->GetObjectClassCRC(), this);
        if (set.m_stopEvent)
            m_actor->registerEvent(set.m_stopEvent->GetObjectClassCRC(), this);
    }
}

// Gives the component its own copy of the template's inputs, all starting at 0, because input
// events write values into them.
void TweenComponent::initInputs() {
    const TweenComponent_Template* tpl = getTweenTemplate();
    m_inputs.clear();
    for (u32 i = 0; i < tpl->m_inputs.size(); ++i) {
        Input input(tpl->m_inputs[i]);
        input.setValue(0u); // 0 in either type
        m_inputs.push_back(input);
    }
    m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
}

// Builds one run-time set per template set, in the same order. Named instructions read for this
// actor are reused where set name, instruction name and class all match; the rest are made new
// from the template. Needs a valid template.
void TweenComponent::initInstructionSets() {
    const TweenComponent_Template* tpl = getTweenTemplate();
    SetList instance;
    // Moving the read data into a local empties m_instanceSets, and whatever is not claimed below
    // is freed when the function returns.
    instance.swap(m_instanceSets);
    // A live component rebuilt from what was read keeps no other sets.
    m_sets.clear();
    m_sets.resize(tpl->m_sets.size());
    for (u32 s = 0; s < tpl->m_sets.size(); ++s) {
        const TweenComponent_Template::InstructionSet& tset = tpl->m_sets[s];
        InstructionSet& set = m_sets[s];
        set.m_name = tset.m_name;
        InstructionSet* source = nullptr;
        if (tset.m_name.isValid())
            for (InstructionSet& candidate : instance)
                if (candidate.m_name == tset.m_name) {
                    source = &candidate;
                    break;
                }
        set.m_instructions.reserve(tset.m_instructions.size());
        for (const TweenInstruction_Template* ti : tset.m_instructions) {
            TweenInstruction* instruction = nullptr;
            if (source && ti->m_name.isValid()) {
                for (u32 k = 0; k < source->m_instructions.size(); ++k) {
                    TweenInstruction* candidate = source->m_instructions[k];
                    if (!candidate || candidate->getName() != ti->m_name)
                        continue;
                    // The last entry fills the gap, which changes the order but is cheap; the
                    // search goes by name, so order does not matter. Taking the entry out also
                    // gives the instruction a single owner. With a, b, c, claiming a leaves c, b.
                    source->m_instructions[k] = source->m_instructions.back();
                    source->m_instructions.pop_back();
                    // Per-actor data of another kind than the template's
                    // instruction would be taken for that kind: only data
                    // of the kind the template makes is kept.
                    if (candidate->GetObjectClassCRC() == ti->getInstructionClassCRC())
                        instruction = candidate;
                    else
                        delete candidate;
                    break;
                }
            }
            if (!instruction)
                instruction = ti->createTweenInstruction();
            // An instruction that cannot be made is left out, so a run-time set can be shorter
            // than its template set. Playback therefore takes its count from the run-time list.
            if (!instruction)
                continue;
            set.m_instructions.push_back(instruction);
            instruction->init(this, ti);
        }
    }
    // Instance instructions left over are destroyed with `instance`.
}

// --- component: sets -----------------------------------------------------------------

bool TweenComponent::isValidSet(i32 index) const {
    const TweenComponent_Template* tpl = getTweenTemplate();
    // Demands both lists because the run-time one is empty until the actor has loaded; until then
    // no index is valid.
    return tpl && index >= 0 && u32(index) < tpl->m_sets.size() && u32(index) < m_sets.size();
}

StringID TweenComponent::getCurrentSetName() const {
    return isValidSet(m_currentSet) ? getTweenTemplate()->m_sets[u32(m_currentSet)].m_name : StringID();
}

bool TweenComponent::isPlaying() const {
    return isValidSet(m_currentSet) && m_instructionIndex < m_sets[u32(m_currentSet)].m_instructions.size();
}

// Counts a set only when the index changes to a valid one, in a counter shared by all tween
// components. An invalid index is stored as it is and means idle.
void TweenComponent::setCurrentSet(i32 index) {
    if (index != m_currentSet && isValidSet(index))
        ++s_setsPlayed;
    m_currentSet = index;
}

void TweenComponent::playSet(const StringID& name) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    const i32 index = tpl ? tpl->getSetIndex(name) : -1;
    if (index >= 0)
        queueSet(u32(index));
}

// Chooses how a request takes effect. The current set is never restarted by a request for itself.
// A current set that is not interruptible plays its pass to the end, with the request kept in
// m_queuedSet. Otherwise the switch happens at once, or after the walk if one is running.
void TweenComponent::queueSet(u32 index) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (!tpl)
        return;
    if (m_currentSet == i32(index))
        return;
    // Idle counts as free to switch, as does an index that no longer names a set.
    const bool switches =
        m_currentSet < 0 || !isValidSet(m_currentSet) || tpl->m_sets[u32(m_currentSet)].m_interruptible;
    if (!switches) {
        m_queuedSet = i32(index); // the last request wins
        return;
    }
    if (m_inWalk) {
        // The frame's walk still holds the current set's instructions: the
        // switch waits for its end.
        m_deferred = Deferred_Switch;
        m_deferredSet = index;
        return;
    }
    if (m_currentSet < 0) {
        // From idle: the counters kept, so that a stopped set resumes.
        setCurrentSet(i32(index));
        m_startPending = true;
        computeSyncOffset(0);
        return;
    }
    setCurrentSet(i32(index));
    m_queuedSet = -1;
    m_iterationCount = 0;
    m_startPending = true;
    m_instructionIndex = 0;
    m_setTime = 0.f;
    m_instructionTime = 0.f;
    // An interrupted instruction has moved the actor past m_running. Starting the new set from the
    // applied coordinates avoids a jump back to where that instruction began.
    m_running = m_applied;
    computeSyncOffset(0);
}

// Tries the actor's own start set, then the template's, then the first set without a start event.
// If every set waits for an event, the index stays -1 and the component is idle.
void TweenComponent::playStartSet() {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (!tpl)
        return;
    i32 index = -1;
    if (m_instanceStartSetName.isValid())
        index = tpl->getSetIndex(m_instanceStartSetName);
    if (index < 0)
        index = tpl->getStartSetIndex();
    if (index < 0)
        for (u32 i = 0; i < tpl->m_sets.size() && index < 0; ++i)
            if (!tpl->m_sets[i].m_startEvent)
                index = i32(i);
    setCurrentSet(index);
    if (index >= 0) {
        m_startPending = true;
        // Remembers where the start set stands among the triggable ones, so that the first trigger
        // moves on from it. A set not in the list gives -1, and the first trigger then picks
        // position 0.
        m_triggablePosition = getTriggableIndex(u32(index));
    }
}

// Clears the counters, times and coordinates before choosing the start set, so nothing of the
// earlier playback carries over.
void TweenComponent::reinit() {
    m_currentSet = -1;
    m_queuedSet = -1;
    m_iterationCount = 0;
    m_startPending = true;
    m_instructionIndex = 0;
    m_instructionTime = m_syncOffset = m_setTime = 0.f;
    m_running = m_applied = TweenCoordinates();
    m_deferred = Deferred_None;
    playStartSet();
}

void TweenComponent::resumeTweening() {
    if (!isPaused())
        return;
    unpause();
    // The bar has moved on during the pause. Passing 1 makes the offset take account of the set
    // time reached, where a fresh start would ignore it.
    computeSyncOffset(1);
}

// Sends nothing when the actor has no link component or there is no delay handler.
void TweenComponent::sendEventToChildren(Event* event) {
    if (!m_linkComponent)
        return;
    ZOK_ASSERT_MSG(EventDelayHandler::instance(), "the game interface makes the event delay handler");
    if (EventDelayHandler* delays = EventDelayHandler::instance())
        delays->sendEventToChildren(m_linkComponent, event, 1);
}

i32 TweenComponent::getTriggableIndex(u32 index) const {
    const TweenComponent_Template* tpl = getTweenTemplate();
    const SafeArray<u32>& list = tpl->getTriggableSets();
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i] == index)
            return i32(i);
    return -1;
}

void TweenComponent::playNextTriggableSet() {
    const TweenComponent_Template* tpl = getTweenTemplate();
    const SafeArray<u32>& list = tpl->getTriggableSets();
    if (list.empty())
        return;
    // Triggers are dropped, not queued, while the current set has yet to start or may not be
    // interrupted.
    if (isValidSet(m_currentSet) && (m_startPending || !tpl->m_sets[u32(m_currentSet)].m_interruptible))
        return;
    // Steps on and wraps around. With triggable sets 1 and 3 and position 1, the next position is
    // (1 + 1) % 2 = 0, which is set 1.
    m_triggablePosition = i32((u32(m_triggablePosition + 1)) % list.size());
    queueSet(list[u32(m_triggablePosition)]);
}

void TweenComponent::processActivation(const EventActivate* event) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (tpl->m_startMode != TweenComponent_Template::StartMode_PlayAndActivate)
        return;
    const bool on = event->getActivate() != 0;
    // A repeated activation must not recompute the offset, which would shift a set that is already
    // in step.
    if (on == m_active)
        return;
    m_active = on;
    if (on)
        computeSyncOffset(0);
}

void TweenComponent::onEvent(Event* event) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (!tpl || !event)
        return;
    if (const EventActivate* activate = DynamicCast<EventActivate>(event))
        processActivation(activate);
    else if (event->IsClassCRC(EventSetFloatInput::GetClassCRCStatic()) ||
             event->IsClassCRC(EventSetUintInput::GetClassCRCStatic()))
        setInputFromEvent(m_inputs, event);
    if (!tpl->getTriggableSets().empty())
        if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event))
            if (trigger->m_activated)
                playNextTriggableSet();
    // Sets are tested in order, a set's start event before its stop event. A matching start event
    // ends the search, so an event that both starts and stops the same set starts it. After a stop
    // the loop goes on, and a later set may still start from the same event. A stop event counts
    // whichever set holds it, not only the current one.
    for (u32 i = 0; i < tpl->m_sets.size(); ++i) {
        const TweenComponent_Template::InstructionSet& set = tpl->m_sets[i];
        if (set.m_startEvent && AIUtils::matchEvent(set.m_startEvent, event)) {
            queueSet(i);
            return;
        }
        if (set.m_stopEvent && AIUtils::matchEvent(set.m_stopEvent, event)) {
            // During a walk the index must stay valid, as the walk still uses it after the
            // instruction that sent the event returns. Outside a walk clearing the index is
            // enough; the counters stay for a later resume.
            if (m_inWalk)
                m_deferred = Deferred_Stop;
            else
                m_currentSet = -1;
        }
    }
}

void TweenComponent::onBecomeActive() {
    if (m_actor)
        m_actor->setUpdateType(m_actor->getUpdateType(), 1);
}

// --- component: time -----------------------------------------------------------------

f32 TweenComponent::getBarPercentage(f32 offset, f32 factor) const {
    const TweenComponent_Template* tpl = getTweenTemplate();
    // Start-up makes the metronomes; without them the bar stands still.
    const MetronomeManager* metronomes = MetronomeManager::instance();
    return metronomes ? metronomes->getBarPercentage(offset, factor, 0, MetronomeType(tpl->m_metronomeType)) : 0.f;
}

// Works out the shift between the metronome's bar and the set. It stays 0 for a template without
// sync, an invalid set or a set without duration, which would otherwise cause a division by 0. A
// resume also passes in the share of the set already played less the phase: with duration 4, set
// time 1 and phase 0 the bar is asked for at 1 - 0.25 = 0.75.
void TweenComponent::computeSyncOffset(int resume) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    m_syncOffset = 0.f;
    if (!tpl || !tpl->m_sync || !isValidSet(m_currentSet))
        return;
    const TweenComponent_Template::InstructionSet& set = tpl->m_sets[u32(m_currentSet)];
    const f32 d = set.m_totalDuration;
    if (!(d > 0.f))
        return;
    if (!resume)
        m_syncOffset = 1.f - getBarPercentage(0.f, set.m_barFactor);
    else
        m_syncOffset = 1.f - getBarPercentage(1.f - (m_setTime / d - m_phase), set.m_barFactor);
}

void TweenComponent::jumpToTime(const Vector<TweenInstruction*, MemoryId::mId_Gameplay>& instructions, f32 t) {
    const u32 n = u32(instructions.size());
    if (t < m_setTime) {
        // The driven time wrapped: the rest of the pass, then on.
        f32 rest = 0.f;
        for (u32 i = m_instructionIndex; i < n; ++i)
            rest += instructions[i]->getDuration();
        m_setTime = t;
        m_instructionTime = t + rest;
    } else {
        f32 before = 0.f;
        for (u32 i = 0; i < m_instructionIndex && i < n; ++i)
            before += instructions[i]->getDuration();
        m_setTime = t;
        m_instructionTime = t - before;
    }
}

void TweenComponent::applyCoordinates(const TweenCoordinates& coordinates, f32 setAngle) {
    // Stored even without an actor, and whatever the apply options say, because queueSet starts an
    // interrupting set from here.
    m_applied = coordinates;
    if (!m_actor)
        return;
    // Tween coordinates are relative to the actor's initial placement. The offset is turned by the
    // initial angle, the angles add up and the scales multiply: initial scale 2 with a tween scale
    // of 0.5 gives 1. The set's own angle is added to the actor's rotation only and does not turn
    // the offset.
    const f32 a0 = m_actor->getBoundLocalInitialAngle();
    const Vec3d p0 = m_actor->getBoundLocalInitialPos();
    const Vec3d q = p0 + tweenRotate(coordinates.m_pos, a0);
    if (appliesPosition())
        m_actor->setBoundLocalPos(q);
    if (appliesAngle())
        m_actor->setBoundLocalAngle(coordinates.m_angle + setAngle + a0);
    if (appliesScale()) {
        const Vec2d s0 = m_actor->getLocalInitialScale();
        m_actor->setScale(Vec2d(s0.x * coordinates.m_scale.x, s0.y * coordinates.m_scale.y));
    }
}

void TweenComponent::onSetFinished(InstructionSet& set) {
    for (TweenInstruction* instruction : set.m_instructions)
        instruction->onSetFinished();
}

void TweenComponent::initPosition() {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (!tpl || !tpl->m_sync || !isValidSet(m_currentSet) || m_sets[u32(m_currentSet)].m_instructions.empty())
        return;
    const TweenComponent_Template::InstructionSet& tset = tpl->m_sets[u32(m_currentSet)];
    const InstructionSet& set = m_sets[u32(m_currentSet)];
    const u32 n = u32(set.m_instructions.size());
    m_instructionIndex = 0;
    m_setTime = m_phase * tset.m_totalDuration;
    m_instructionTime = m_setTime < 0.f ? 0.f : m_setTime;
    while (m_instructionTime >= set.m_instructions[m_instructionIndex]->getDuration()) {
        const TweenInstruction* instruction = set.m_instructions[m_instructionIndex];
        instruction->executeEnd(m_running);
        m_instructionTime -= instruction->getDuration();
        // Stops at the last instruction, as the index must stay within the list for the lookup
        // after the loop.
        if (m_instructionIndex + 1 >= n)
            break;
        ++m_instructionIndex;
    }
    const TweenInstruction* reached = set.m_instructions[m_instructionIndex];
    TweenCoordinates c = m_running;
    const f32 duration = reached->getDuration();
    if (duration > 0.f && m_instructionTime < duration)
        reached->execute(m_instructionTime / duration, c);
    applyCoordinates(c, tset.m_angle);
    if (m_actor) {
        // The bound children are told as well, since they have been carried along by the same
        // jump.
        m_actor->onForceMove();
        AIUtils::ActorBindIterator children(m_actor);
        while (BaseObject* child = children.getNextChild())
            if (Actor* actor = DynamicCast<Actor>(child))
                actor->onForceMove();
    }
    m_instructionIndex = 0;
    m_instructionTime = m_setTime = 0.f;
    m_running = m_applied = TweenCoordinates();
}

// --- component: frame ----------------------------------------------------------------

void TweenComponent::Update(f32 dt) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    if (!m_actor || !tpl || !m_active || !isValidSet(m_currentSet))
        return;
    const TweenComponent_Template::InstructionSet& tset = tpl->m_sets[u32(m_currentSet)];
    const InstructionSet& set = m_sets[u32(m_currentSet)];
    if (m_instructionIndex >= set.m_instructions.size())
        return;
    const f32 d = tset.m_totalDuration;
    // An input takes precedence over the metronome, and only a set with neither runs on dt. The
    // driven times are absolute, so jumpToTime converts them, while dt is simply added to both
    // clocks.
    if (tset.m_inputData.hasInput()) {
        const f32 v = tset.m_inputData.getValue(0.f, 0.f, m_inputs);
        jumpToTime(set.m_instructions, (v + m_phase + m_syncOffset) * d);
    } else if (tpl->m_sync) {
        jumpToTime(set.m_instructions, getBarPercentage(m_phase + m_syncOffset, tset.m_barFactor) * d);
    } else {
        m_setTime += dt;
        m_instructionTime += dt;
    }
    // A driven time may be negative, for instance from a negative phase. Clamping keeps the
    // fraction given to execute from falling below 0.
    if (m_instructionTime < 0.f)
        m_instructionTime = 0.f;
    // Instructions can call back into this component, through events or playSet. The flag makes
    // such requests wait, and it must be cleared before applyDeferred, or queueSet would only
    // defer the switch again.
    m_inWalk = true;
    walk(dt);
    m_inWalk = false;
    applyDeferred();
}

// Finishes every instruction whose time is used up, carrying the rest into the next, then shows
// the current one at its fraction. Update has made sure that the set is valid and the index within
// it.
void TweenComponent::walk(f32) {
    const TweenComponent_Template* tpl = getTweenTemplate();
    const TweenComponent_Template::InstructionSet* tset = &tpl->m_sets[u32(m_currentSet)];
    InstructionSet* set = &m_sets[u32(m_currentSet)];
    if (m_startPending) {
        m_startPending = false;
        set->m_instructions[m_instructionIndex]->onBecomeActive(m_running);
    }
    // The time left when the pass began: a pass that uses none of it (every
    // instruction of duration 0, or durations below the time's precision)
    // ends the frame's walk instead of running again.
    f32 passStartTime = m_instructionTime;
    u32 passInstructions = 0;
    for (;;) {
        TweenInstruction* instruction = set->m_instructions[m_instructionIndex];
        // Read on each turn, after the instruction has become active, because a ballistic tween
        // with a speed sets its duration at that point.
        const f32 duration = instruction->getDuration();
        // Reaching the duration exactly counts as finished, which lets an instruction of duration
        // 0 pass with no time left at all. With 0.7 on the clock and duration 0.5, 0.2 goes on to
        // the next.
        if (!(m_instructionTime >= duration))
            break;
        instruction->onBecomeInactive();
        m_instructionTime -= duration;
        instruction->executeEnd(m_running);
        ++m_instructionIndex;
        ++passInstructions;
        if (m_instructionIndex >= set->m_instructions.size()) {
            m_instructionIndex = 0;
            // A waiting request ends the set after this pass whatever iterations remain. Otherwise
            // the pass is counted, and 0 iterations means repeat without end; with 3, the third
            // pass is the last.
            if (m_queuedSet < 0) {
                ++m_iterationCount;
                if (tset->m_iterations && m_iterationCount >= tset->m_iterations) {
                    if (tset->m_nextSetIndex >= 0) {
                        m_queuedSet = tset->m_nextSetIndex;
                    } else {
                        // This return skips the apply at the end of the function, so the final
                        // coordinates are given to the actor here.
                        applyCoordinates(m_running, tset->m_angle);
                        onSetFinished(*set);
                        m_currentSet = -1;
                        m_iterationCount = 0;
                        // A later start from idle keeps the counters, so they are reset here for
                        // that start to begin at the beginning. m_running is left alone, and the
                        // next set goes on from where this one ended.
                        m_instructionTime = m_setTime = m_syncOffset = 0.f;
                        return;
                    }
                }
            }
            // True when the pass used up no time. Two instructions of duration 0 with 0.016 on the
            // clock end with 0.016 still left.
            bool spun = !(m_instructionTime < passStartTime);
            if (m_queuedSet >= 0) {
                onSetFinished(*set);
                setCurrentSet(m_queuedSet);
                m_queuedSet = -1;
                m_iterationCount = 0;
                // The time left over from the old set is already part of the new one, so its clock
                // starts there and not at 0.
                m_setTime = m_instructionTime;
                computeSyncOffset(0);
                if (!isValidSet(m_currentSet) || m_sets[u32(m_currentSet)].m_instructions.empty())
                    return;
                tset = &tpl->m_sets[u32(m_currentSet)];
                set = &m_sets[u32(m_currentSet)];
                spun = false; // a new set gets its own pass
            }
            // The count tells a whole pass from the tail of one. If the frame began at the last of
            // three instructions, just one was finished, and the set still gets a full pass before
            // it waits.
            if (spun && passInstructions >= set->m_instructions.size()) {
                // The next pass starts next frame, from where this one ended.
                m_startPending = true;
                applyCoordinates(m_running, tset->m_angle);
                return;
            }
            passStartTime = m_instructionTime;
            passInstructions = 0;
        }
        // Activated from the coordinates the previous instruction ended with, which is what a
        // curve built on activation starts from.
        set->m_instructions[m_instructionIndex]->onBecomeActive(m_running);
    }
    // An instruction of duration 0 is never executed at a fraction: the
    // coordinates it starts from stand.
    TweenInstruction* current = set->m_instructions[m_instructionIndex];
    const f32 duration = current->getDuration();
    // Works on a copy: m_running must stay at the instruction's start, since each frame executes
    // from there afresh and would otherwise add up its own results.
    TweenCoordinates c = m_running;
    if (duration > 0.f)
        current->execute(m_instructionTime / duration, c);
    applyCoordinates(c, tset->m_angle);
}

// Takes the request out first, so it acts once. A switch goes through queueSet again and is judged
// by the set that is current after the walk: if that one may not be interrupted the request is
// queued, and if the walk ended idle it starts at once.
void TweenComponent::applyDeferred() {
    const Deferred deferred = m_deferred;
    m_deferred = Deferred_None;
    if (deferred == Deferred_Stop)
        m_currentSet = -1;
    else if (deferred == Deferred_Switch)
        queueSet(m_deferredSet);
}

} // namespace ZOK
