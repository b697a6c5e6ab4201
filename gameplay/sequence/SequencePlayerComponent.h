#pragma once
// The cut-scene player and its score.
//
// SequencePlayerComponent_Template holds the score: the events sorted by
// start frame and order, the seen delay, the players' flags, the own-view
// flag and the track records; after load it keeps, per bound actor name,
// the animation and trajectory zones (SequenceZones.h).
//
// SequencePlayerComponent plays it at 60 frames a second: every frame
// between two updates is stepped in order (catch-up); each frame the events
// inside their span are made active, run, and left when their span ends;
// the channels the cinematic manager calls inactive switch their events
// off; the actors the events drive are taken (kept always-active, bound to
// the sequence actor) and given back; with the template's flag the players
// are taken out of play and given back at the end. Jumps (labels, skips,
// set frames) put the actors no event drives into the end state of their
// last finished zone. A jump asked from inside the frame's event pass is
// applied after the pass, so no list is rebuilt while it is walked.
//
// Its sources, by concern: SequenceScore.cpp (the template, the sort, the
// zones, the kinds' table), SequencePlayerComponent.cpp (load, events,
// stepping, start, stop, jumps, skip), SequencePlayerActors.cpp (actor
// control and look-up, channels, players), SequencePlayerSpawn.cpp (the
// actors a sequence spawns and dresses).
//
// Main thread only: updates, events and input callbacks.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/input/IInputListener.h"
#include "engine/templates/TemplateClientHandler.h"
#include "gameplay/sequence/RedirectPatchBankEvent.h"
#include "gameplay/sequence/SequenceZones.h"

namespace ZOK {

class Actor;
class ActorRef;
class EventSequenceSetPlayerPos;
class SequenceEvent;
class SequenceEvent_Template;
class SequencePlayerComponent_Template;
class View;

// What one PlayAnim event needs its actor to hold.
struct AnimInfoMarkers {
    String8 m_path;
    String8 m_name;
    i32 m_startMarker = -1; // frames
    i32 m_stopMarker = -1;  // frames
};

class SequencePlayerComponent : public ActorComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(SequencePlayerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequencePlayerComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Stopped = 0, State_Playing = 1, State_Paused = 2 };
    static constexpr f32 FramesPerSecond = 60.f;
    // 1/60 in single precision, the frame's length the play time is cut by.
    static constexpr f32 FrameTime = 0.016666668f;
    // The range a speed change is held to, and the most frames one update
    // steps (a speed of 16 at a tenth of a second a frame plays 96).
    static constexpr f32 MaxSpeed = 16.f;
    static constexpr i32 MaxFramesPerUpdate = 128;
    // The events within this many frames of the start load with the
    // sequence; the frame pass prefetches this far ahead.
    static constexpr i32 PrefetchFrames = 90;
    // Jumps asked by the frames a jump lands on, applied one after the
    // other up to this many.
    static constexpr u32 MaxChainedJumps = 8;
    static constexpr const char* MyselfPathText = "myself";
    static constexpr const char* CameraPathText = "camera";
    // The input actions of the two skip button kinds.
    static constexpr u32 SkipActionKind0 = 0x40A15156u;
    static constexpr u32 SkipActionKind1 = 0x93ACE78Cu;

    // One actor under the sequence's control.
    struct SequenceActor {
        ObjectRef m_actor;
        u32 m_count = 0;            // the active events that hold it
        i32 m_madeAlwaysActive = 0; // the sequence made it always-active in its scene
        f32 m_depth = 0.f;          // when control was taken
        Vec2d m_scale = Vec2d(1.f, 1.f);
    };

    SequencePlayerComponent();
    // Stops without restoring the actors' depth and scale, deletes the
    // runtime events and the actors it spawned.
    ~SequencePlayerComponent() override;

    // --- component ---
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // Turns elapsed time into frames and steps them.
    void Update(f32 dt) override;
    void onBecomeActive() override { refreshActorControlled(1); }
    void onBecomeInactive() override { stop(); }
    // Only while the skip prompt is shown, from the main player's pad.
    void Receive(u32 controller, f32 value, StringID const& action) override;

    void init(const SequencePlayerComponent_Template* tpl);

    // --- playing ---
    void start();
    void stop();
    void pause();
    // A jump: the events placed at frame (inside an event pass, recorded
    // and applied after it).
    void setCurrentFrame(int frame, int pauseAfter, int stopSounds);
    // The first Label event of that text: 1 and a jump to its start.
    int gotoLabel(const String8& label);
    void prefetchResources(int framesAhead);
    // The speed is held to [0, MaxSpeed]; a value that is not finite is 1.
    void setSpeed(f32 speed);

    bool isPlaying() const { return m_state == State_Playing; }
    State getState() const { return m_state; }
    f32 getTime() const { return m_time; }
    i32 getCurrentFrame() const { return m_currentFrame; }
    f32 getSpeed() const { return m_speed; }
    i32 getFirstFrame() const { return m_firstFrame; }
    i32 getLastFrame() const { return m_lastFrame; }
    i32 getSeenFrame() const { return m_seenFrame; }
    // The score's length in seconds (0 without a template).
    f32 getDuration() const;
    u32 getEventCount() const { return u32(m_events.size()); }
    SequenceEvent* getEvent(u32 index) const { return index < m_events.size() ? m_events[index] : nullptr; }
    const Vector<SequenceEvent*>& getActiveEvents() const { return m_activeEvents; }
    // The event's place in the runtime list (the template's order), -1 none.
    i32 getEventIndex(const SequenceEvent* event) const;
    // The first event whose template name (its channel) is name, or null
    // (the loading screen finds its loop so).
    SequenceEvent* findEventByTemplateName(const StringID& name) const;
    const SequencePlayerComponent_Template* playerTemplate() const { return m_template; }

    // --- actors ---
    void controlActor(ObjectRef actor, int sendEvent);
    int releaseActor(ObjectRef actor, int sendEvent);
    // Into the commit list, once.
    void addActorPlayAnimControlled(const ActorRef& actor);
    const Vector<SequenceActor>& getControlledActors() const { return m_controlledActors; }
    const Vector<ObjectRef>& getCommitActors() const { return m_commitActors; }
    u32 getBankState() const { return m_bankState; }

    Actor* getActorFromObjectPath(const ObjectPath& path, const StringID& name) const;
    void forceLinkActorByObjectPath(const ObjectPath& path, ObjectRef actor);
    int removeForcedActor(const StringID& name);
    int removeForcedActor(const ObjectPath& path);
    // The actor linked under that path's text, or the invalid reference.
    ObjectRef getForcedActor(const ObjectPath& path) const;
    int actorIsSequencePlayer(const StringID& name, u32& index) const;

    void refreshEnableEventsByChannel();
    void refreshActorControlled(int force);
    void allActorsSpawn();
    void processPlayersStatus(int release);
    i32 arePlayersTaken() const { return m_playersTaken; }
    i32 getTakePlayers() const { return m_takePlayers; }
    void notifyAlreadySeen();

    // --- skip ---
    int checkIfCanInterrupt(i32& icon) const;
    int skipSequenceRequested(i32 icon) const;
    void resetSkipSequence();
    // The active skip span's event index (set by the skip event), -1 none.
    void setSkipEventIndex(i32 index) { m_skipEvent = index; }
    i32 getSkipEventIndex() const { return m_skipEvent; }
    i32 isSkipPromptShown() const { return m_skipPromptShown; }
    // The skip jump: to the end of the skip span, sounds stopped.
    void skipToEnd();
    // The skip jumps made since the load.
    u32 getSkipCount() const { return m_skipCount; }

    // --- spawning and costumes ---
    int spawnActor(const ObjectPath& path, const StringID& name, const String8& templatePath, const Vec3d& offset,
                   int flipped);
    void deleteSpawnActor(Actor* actor);
    int addAnims(Actor* actor, const StringID& name);
    void fillAnimInfoMarkers(const StringID& name, Vector<AnimInfoMarkers>& out, Vector<StringID>& known) const;
    int addSounds(Actor* actor, const StringID& name);
    int addTextSounds(Actor* actor, const StringID& name);
    int addTextBannerSounds();
    const BankChangeList* getPlayerBankChange(const StringID& name) const;
    int applyBankChangeOnActor(const StringID& name, Actor* actor, const BankChangeList* list);
    void processPlayerBankChange();
    const Vector<ObjectRef>& getSpawnedActors() const { return m_spawnedActors; }

    // The position the events start from instead of the actor's initial one.
    void setBasePositionOverride(const Vec3d& pos) {
        m_basePosOverride = pos;
        m_useBasePosOverride = 1;
    }
    View* getOwnView() const { return m_ownView; }

private:
    void updatePlaying();
    void fillActiveEventsTable();
    void completeSetFrame(int frame);
    // A jump from stopped takes the players; pauseAfter pauses.
    void enterJump(int pauseAfter);
    // Time and frame, the events placed at the frame, the actors no event
    // drives put into their end states, the animations committed.
    void placeAtFrame(int frame, int stopSounds);
    void applyPendingJump();
    void placePlayer(const EventSequenceSetPlayerPos& event);
    Vec3d basePosition() const;
    void setCameraBox();
    void setOwnBox();
    void saveCameraMode();
    bool isEventInSpan(const SequenceEvent* event, int frame) const;
    void clearEvents();

    const SequencePlayerComponent_Template* m_template = nullptr;
    u32 m_bankState = 0xFFFFFFFFu; // instance data
    State m_state = State_Stopped;
    Vector<SequenceEvent*> m_events; // owned, in the score's order
    Vector<SequenceEvent*> m_activeEvents;
    Vector<SequenceActor> m_controlledActors;
    Map<StringID, ObjectRef> m_forcedActors;
    Vector<ObjectRef> m_commitActors;
    Vector<ObjectRef> m_spawnedActors;
    f32 m_time = 0.f;
    i32 m_currentFrame = 0;
    f32 m_speed = 1.f;
    i32 m_skipEvent = -1;
    i32 m_firstFrame = -200000;
    i32 m_lastFrame = -200000;
    i32 m_seenFrame = 0;
    i32 m_savedCameraMode = 1;
    i32 m_takePlayers = 0;
    i32 m_playersTaken = 0;
    i32 m_skipPromptShown = 0;
    i32 m_skipRequested[2] = {0, 0};
    u32 m_skipCount = 0;
    View* m_ownView = nullptr;
    i32 m_beingDestroyed = 0;
    Vec3d m_basePosOverride = Vec3d();
    i32 m_useBasePosOverride = 0;
    // A jump asked while the frame's events are walked waits for the end
    // of the walk.
    i32 m_inEventPass = 0;
    i32 m_pendingJump = 0;
    i32 m_pendingFrame = 0;
    i32 m_pendingPause = 0;
    i32 m_pendingStopSounds = 0;
    TemplateClientHandler m_usedTemplates; // the costume copies' sources
    // Work lists of completeSetFrame, kept to allocate once.
    Vector<StringID> m_trajectoryNames;
    Vector<StringID> m_animNames;
    // The names the players' stand-ins go by, made once.
    StringID m_playerNames[8];
    StringID m_myselfName;
};

// A record of one track of the score (kept, not consulted by the player).
struct SequenceTrackInfo_Template {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    i32 m_enabled = 1;
    i32 m_value1 = 0;
    i32 m_value2 = 0;
    u32 m_order = 0xFFFFFFFFu;
    String8 m_label;
    i32 m_value3 = 1;
    // Not serialised.
    i32 m_runtimeA = 0;
    i32 m_runtimeB = -1;
};

class SequencePlayerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SequencePlayerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequencePlayerComponent_Template, MemoryId::mId_Factory)

public:
    SequencePlayerComponent_Template() {}
    ~SequencePlayerComponent_Template() override;
    SequencePlayerComponent_Template(const SequencePlayerComponent_Template&) = delete;
    SequencePlayerComponent_Template& operator=(const SequencePlayerComponent_Template&) = delete;

    // The events (through the sequence-event factory), the seen delay, the
    // three players' flags, the own-view flag, the track records; a read
    // runs updateHierarchy.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override { return SequencePlayerComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return SequencePlayerComponent::GetClassCRCStatic(); }

    // Sorts the events, points them at this template and makes the zones.
    void updateHierarchy();
    void computeActorEventZoneList();
    const ActorEventDefinitionZones* findZones(const StringID& name) const;

    // The end of the last event's span, in frames (0 without events).
    i32 getEndFrame() const;
    // Owned.
    void addEvent(SequenceEvent_Template* event) { m_events.push_back(event); }

    Vector<SequenceEvent_Template*> m_events; // owned
    f32 m_seenDelay = -1.f;                   // seconds; negative: the game's default
    i32 m_takePlayers = 0;
    i32 m_revivePlayers = 1;
    i32 m_reactivatePlayers = 1;
    i32 m_useOwnView = 0;
    Vector<SequenceTrackInfo_Template> m_tracks;
    // Not serialised: made by updateHierarchy.
    Vector<ActorEventDefinitionZones> m_zones;
};

// Sort order of the score: start frame, then order (compared by
// subtraction, read as signed). True when a goes before b.
bool compareForSortSequence(const SequenceEvent_Template* a, const SequenceEvent_Template* b);
// A stable merge sort that stays inside the list whatever the compare
// answers (the order compare is not transitive for orders 2^31 apart).
void sortSequenceEvents(Vector<SequenceEvent_Template*>& events);

// The table the player makes runtime events with, in its fixed order.
struct SqEvtMappingEntry {
    i32 m_kind;
    const char* m_name;
    SequenceEvent* (*m_create)(SequencePlayerComponent* owner, const SequenceEvent_Template* tpl);
};
enum { SqEvtMappingCount = 14 };
extern const SqEvtMappingEntry SqEvtMapping[SqEvtMappingCount];
const SqEvtMappingEntry* findSqEvtMapping(i32 kind);

} // namespace ZOK
