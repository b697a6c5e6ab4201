#pragma once
// Moves, turns and scales its actor along scripted paths and fires scripted
// actions while it does so. The template holds named instruction sets, each
// an ordered list of tween instructions; the component plays one set at a
// time, runs its instructions one after the other, loops it or chains to
// another set, and each frame writes the coordinates onto the actor
// relative to the actor's initial placement.
//
// Sets start by the start set, by their start events, by trigger events
// walking the triggable sets in turn, by playSet / queueSet from gameplay
// code and by play-set instructions. Set time runs freely, or locked to a
// metronome's bar with a phase per actor, or driven by a named input.
//
// Template record: the sets, sync, metronome type, default phase, start
// mode, start set name, apply position, apply angle, apply scale (truth
// values), the input descriptions. A set: name, instructions (class CRC
// under "NAME", then the record), iterations (0 loops for ever), angle,
// start event, stop event (each a class CRC then the event, or the invalid
// CRC alone), interruptible, next set name, triggable, input data.
// Instance record (scene and edit passes only, not in checkpoints): phase
// (-999: the template's), start set name, the per-actor sets (a name, then
// run-time instructions by class CRC with their own fields).
//
// Per frame nothing is allocated. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/InputCriterias.h"
#include "gameplay/sequence/TweenInstruction.h"

namespace ZOK {

class Event;
class EventActivate;
class LinkComponent;
class TweenComponent_Template;

class TweenComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TweenComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TweenComponent, MemoryId::mId_Factory)

public:
    // The per-actor instructions of one set, parallel to the template's.
    class InstructionSet {
    public:
        InstructionSet() {}
        ~InstructionSet();
        InstructionSet(InstructionSet&& other) noexcept;
        InstructionSet& operator=(InstructionSet&& other) noexcept;
        InstructionSet(const InstructionSet&) = delete;
        InstructionSet& operator=(const InstructionSet&) = delete;

        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        void clear();

        StringID m_name;
        Vector<TweenInstruction*, MemoryId::mId_Gameplay> m_instructions; // owned
    };
    typedef Vector<InstructionSet, MemoryId::mId_Gameplay> SetList;

    static constexpr f32 UnsetPhase = -999.f;
    // The three apply bits of the options word.
    enum : u32 { Option_ApplyPosition = 0x1u, Option_ApplyAngle = 0x2u, Option_ApplyScale = 0x4u };
    static constexpr u32 ApplyOptions = Option_ApplyPosition | Option_ApplyAngle | Option_ApplyScale;

    // Sets that became current since the start of the run, over every
    // component (the program's closing report).
    static u32 s_setsPlayed;

    TweenComponent() {}
    ~TweenComponent() override;

    // --- virtual operations, in slot order ---
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onSceneActive() override { initPosition(); }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override { initPosition(); }
    // The actor's update type applied again, forced, to it and its bound
    // children.
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    // --- gameplay operations ---
    // queueSet of the first set of that name; an unknown name does nothing.
    void playSet(const StringID& name);
    void queueSet(u32 index);
    void playStartSet();
    // When paused: unpaused, a synchronised set realigned to continue from
    // its set time.
    void resumeTweening();
    // Everything stopped, then the start set.
    void reinit();
    // Through the event delay handler, to the link's children.
    void sendEventToChildren(Event* event);

    // --- state ---
    const TweenComponent_Template* getTweenTemplate() const;
    i32 getCurrentSet() const { return m_currentSet; }
    // The current set's name (invalid when none plays).
    StringID getCurrentSetName() const;
    i32 getQueuedSet() const { return m_queuedSet; }
    // A set is current and its pass has not ended.
    bool isPlaying() const;
    bool isTweenActive() const { return m_active; }
    u32 getIterationCount() const { return m_iterationCount; }
    i32 getTriggablePosition() const { return m_triggablePosition; }
    u32 getInstructionIndex() const { return m_instructionIndex; }
    f32 getInstructionTime() const { return m_instructionTime; }
    f32 getSetTime() const { return m_setTime; }
    f32 getSyncOffset() const { return m_syncOffset; }
    f32 getPhase() const { return m_phase; }
    void setPhase(f32 phase) { m_phase = phase; }
    const StringID& getInstanceStartSetName() const { return m_instanceStartSetName; }
    void setInstanceStartSetName(const StringID& name) { m_instanceStartSetName = name; }
    const TweenCoordinates& getRunningCoordinates() const { return m_running; }
    const TweenCoordinates& getAppliedCoordinates() const { return m_applied; }
    const SetList& getSets() const { return m_sets; }
    // The per-actor sets read from the scene, before the actor loads.
    SetList& getInstanceSets() { return m_instanceSets; }
    const SafeArray<Input>& getInputs() const { return m_inputs; }
    u32 getOptions() const { return m_options; }
    void setOptions(u32 options) { m_options = options; }
    bool appliesPosition() const { return (m_options & Option_ApplyPosition) != 0; }
    bool appliesAngle() const { return (m_options & Option_ApplyAngle) != 0; }
    bool appliesScale() const { return (m_options & Option_ApplyScale) != 0; }
    LinkComponent* getLinkComponent() const { return m_linkComponent; }

private:
    void registerStartStopEvents();
    void initInputs();
    void initInstructionSets();
    void processActivation(const EventActivate* event);
    void playNextTriggableSet();
    i32 getTriggableIndex(u32 index) const;
    void computeSyncOffset(int resume);
    void initPosition();
    void jumpToTime(const Vector<TweenInstruction*, MemoryId::mId_Gameplay>& instructions, f32 t);
    void applyCoordinates(const TweenCoordinates& coordinates, f32 setAngle);
    void onSetFinished(InstructionSet& set);
    // The fraction of the metronome's bar for the template's type.
    f32 getBarPercentage(f32 offset, f32 factor) const;
    bool isValidSet(i32 index) const;
    // A set becomes current (counted).
    void setCurrentSet(i32 index);
    // What a queueSet or a stop event asked for during the frame's walk.
    void applyDeferred();
    // Update's walk from step 3 on; false when the walk ended the frame.
    void walk(f32 dt);

    enum Deferred : u8 { Deferred_None, Deferred_Switch, Deferred_Stop };

    LinkComponent* m_linkComponent = nullptr;
    f32 m_phase = UnsetPhase;
    StringID m_instanceStartSetName;
    SetList m_sets;         // parallel to the template's sets once loaded
    SetList m_instanceSets; // read from the scene, consumed at load
    bool m_active = true;
    u32 m_options = ApplyOptions;
    bool m_startPending = false;
    i32 m_currentSet = -1;
    i32 m_queuedSet = -1;
    u32 m_iterationCount = 0;
    i32 m_triggablePosition = -1;
    u32 m_instructionIndex = 0;
    f32 m_instructionTime = 0.f;
    f32 m_syncOffset = 0.f;
    f32 m_setTime = 0.f;
    TweenCoordinates m_running;
    TweenCoordinates m_applied;
    SafeArray<Input> m_inputs;
    bool m_loaded = false;
    bool m_inWalk = false;
    Deferred m_deferred = Deferred_None;
    u32 m_deferredSet = 0;
};

class TweenComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TweenComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TweenComponent_Template, MemoryId::mId_Factory)

public:
    enum StartMode : int {
        StartMode_PlayAndActivate = 0, // start set at load; EventActivate pauses and resumes
        StartMode_Play = 1,            // start set at load; EventActivate ignored
        StartMode_Wait = 2,            // no set until an event, a trigger or gameplay code starts one
    };

    class InstructionSet {
    public:
        InstructionSet() {}
        ~InstructionSet();
        InstructionSet(InstructionSet&& other) noexcept;
        InstructionSet& operator=(InstructionSet&& other) noexcept;
        InstructionSet(const InstructionSet&) = delete;
        InstructionSet& operator=(const InstructionSet&) = delete;

        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        // Each instruction's load step, the total duration, the bar factor
        // and whether a pass returns to its start.
        void onTemplateLoaded();
        void clear();
        // Take ownership, replacing the one held.
        void setStartEvent(Event* event);
        void setStopEvent(Event* event);

        StringID m_name;
        Vector<TweenInstruction_Template*, MemoryId::mId_Gameplay> m_instructions; // owned
        u32 m_iterations = 0;
        f32 m_angle = 0.f;             // radians
        Event* m_startEvent = nullptr; // owned
        Event* m_stopEvent = nullptr;  // owned
        i32 m_interruptible = 0;
        StringID m_nextSetName;
        i32 m_triggable = 0;
        ProceduralInputData m_inputData;
        // Computed.
        f32 m_totalDuration = 0.f;
        f32 m_barFactor = 0.f;
        bool m_returnsToStart = false;
        i32 m_nextSetIndex = -1;
    };
    typedef Vector<InstructionSet, MemoryId::mId_Gameplay> SetList;

    TweenComponent_Template() {}
    ~TweenComponent_Template() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TweenComponent::GetClassCRCStatic(); }
    // The start set's index, the triggable list, each set's load step and
    // next set index.
    void onTemplateLoaded() override;

    // The first set of that name, or -1.
    i32 getSetIndex(const StringID& name) const;
    i32 getStartSetIndex() const { return m_startSetIndex; }
    const SafeArray<u32>& getTriggableSets() const { return m_triggableSets; }

    SetList m_sets;
    i32 m_sync = 0;
    i32 m_metronomeType = 0; // 0-3; a type the game has no metronome of reads the first one
    f32 m_defaultPhase = 0.f;
    StartMode m_startMode = StartMode_PlayAndActivate;
    StringID m_startSetName;
    i32 m_applyPosition = 1;
    i32 m_applyAngle = 1;
    i32 m_applyScale = 1;
    SafeArray<InputDesc> m_inputs;

private:
    i32 m_startSetIndex = -1;
    SafeArray<u32> m_triggableSets;
};

// Counts of sets read from the data are checked against the bytes left: a
// template set takes at least its nine words and its input's name, a
// per-actor set its name and its instruction count.
namespace SerializerDetail {
template <>
struct MinBytes<TweenComponent_Template::InstructionSet> {
    static constexpr u32 value = 40;
};
template <>
struct MinBytes<TweenComponent::InstructionSet> {
    static constexpr u32 value = 8;
};
} // namespace SerializerDetail

} // namespace ZOK
