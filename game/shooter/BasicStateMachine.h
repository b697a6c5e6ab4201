#pragma once
// The shooter player's state machine, keyed by integer ids, in three layers:
// BasicStateMachine (records, implements, changes and timing),
// WithAnimStateMachine (each state names an animation that the machine
// drives; a state may end with its animation or an end marker) and
// PlayerStateMachine (the layer a player controller owns).
//
// A state is two objects: its record (BasicState, WithAnimState: name,
// animation, end flags, the id to take once finished) and its implement
// (the behaviour). One implement may serve several ids; every call into it
// passes, or lets it read, the id concerned. The machine owns the records it
// created and every implement it was given, and deletes them with itself.
//
// Changes are validated by the new state's implement in a loop bounded at
// 100 passes; the per-frame check loop is bounded the same way, so
// implements that bounce between states cannot hang a frame.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/types.h"

namespace ZOK {

class AnimatedComponent;
class BasicStateImplement;
class BasicStateMachine;
class Event;

class BasicState : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BasicState, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(BasicState, MemoryId::mId_Gameplay)

public:
    static constexpr u32 NoState = 0xFFFFFFFFu;

    BasicState() = default;
    ~BasicState() override = default;
    // Clears the finished flag; runs on every entry.
    virtual void reset() { m_finished = 0; }

    StringID m_name;
    u32 m_owned = 0; // deleted by the machine
    BasicStateImplement* m_implement = nullptr;
    BasicStateMachine* m_machine = nullptr;
    u32 m_finished = 0;
    u32 m_nextStateOnFinish = NoState;
};

class WithAnimState : public BasicState {
    ZOK_DECLARE_CLASS_CRC(WithAnimState, BasicState)
    ZOK_DECLARE_CREATE_NEW(WithAnimState, MemoryId::mId_Gameplay)

public:
    // Starts the requested animation (the fallback when none was ever
    // asked) when it differs from the one playing or a restart is asked.
    virtual void startAnimation(AnimatedComponent* anim, const StringID& fallback);
    // Length of the sub-animation playing; 0 when nothing plays or the
    // machine has no animated component.
    f32 getCurAnimDuration() const;

    StringID m_animation;
    StringID m_playingAnimation;
    StringID m_requestedAnimation;
    bool m_restartRequest = false;
    bool m_finishOnEndMarker = false;
    bool m_finishOnAnimEnd = true;
    bool m_restartSameAnim = true;
};

class BasicStateImplement : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BasicStateImplement, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(BasicStateImplement, MemoryId::mId_Gameplay)

public:
    ~BasicStateImplement() override = default;
    virtual void onEnter() {}
    virtual void onExit() {}
    // The id to enter when requestedId is asked from currentId; NoState
    // refuses the change.
    virtual u32 onValidateStateChange(u32 currentId, u32 requestedId) { return requestedId; }
    virtual void changeStateCheck(f32 dt) {}
    virtual void update(f32 dt) {}
    // The id the question id leads to, or NoState.
    virtual u32 onEvaluateNextStateConditions(u32 id) { return BasicState::NoState; }
    virtual void onEvent(Event* event) {}
    virtual void setStateMachine(BasicStateMachine* machine) { m_machine = machine; }

    BasicStateMachine* getStateMachine() const { return m_machine; }

protected:
    BasicStateMachine* m_machine = nullptr;
};

class WithAnimStateImplement : public BasicStateImplement {
    ZOK_DECLARE_CLASS_CRC(WithAnimStateImplement, BasicStateImplement)
    ZOK_DECLARE_CREATE_NEW(WithAnimStateImplement, MemoryId::mId_Gameplay)

public:
    // Every frame while the current state is finished.
    virtual void changeStateCheckAnimFinished() {}
    virtual void chooseAnimation() {}
    virtual void updateAnimation(f32 dt) {}
};

class PlayerStateImplement : public WithAnimStateImplement {
    ZOK_DECLARE_CLASS_CRC(PlayerStateImplement, WithAnimStateImplement)
    ZOK_DECLARE_CREATE_NEW(PlayerStateImplement, MemoryId::mId_Gameplay)
};

class BasicStateMachine : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BasicStateMachine, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(BasicStateMachine, MemoryId::mId_Gameplay)

public:
    static constexpr u32 MaxPasses = 100;
    typedef SafeArray<BasicState*, 8, MemoryId::mId_Gameplay> StateList;
    typedef SafeArray<BasicStateImplement*, 8, MemoryId::mId_Gameplay> ImplementList;

    BasicStateMachine() = default;
    BasicStateMachine(const BasicStateMachine&) = delete;
    BasicStateMachine& operator=(const BasicStateMachine&) = delete;
    // Deletes the owned records and every implement.
    ~BasicStateMachine() override;

    // Stores a new record at index id (the owner sized the array); the
    // implement joins the list once and learns its machine. Null when the
    // id is past the array or the record could not be made.
    virtual BasicState* addState(u32 id, const StringID& name, BasicStateImplement* impl);
    virtual bool changeState(u32 id);
    virtual void update(f32 dt);
    // Asks the implement of state id; changes to the answer when apply.
    virtual u32 evaluateNextStateConditions(u32 id, int apply);
    virtual void setCurStateFinished();
    virtual void onEvent(Event* event);
    virtual BasicState* createState();

    static bool isStateInGroupRange(u32 id, u32 first, u32 last) { return first <= id && id <= last; }

    // Sizes the record array to count entries, all null.
    void setStateCount(u32 count);
    BasicState* getState(u32 id) const { return id < m_states.size() ? m_states[id] : nullptr; }
    BasicState* getCurState() const { return m_curState; }
    BasicStateImplement* getCurImplement() const { return m_curImplement; }
    u32 getCurStateId() const { return m_curStateId; }
    u32 getPrevStateId() const { return m_prevStateId; }
    u32 getPendingStateId() const { return m_pendingStateId; }
    const StateList& getStates() const { return m_states; }
    const ImplementList& getImplements() const { return m_implements; }
    bool hasChangedThisFrame() const { return m_changedThisFrame; }
    bool isImplementChanged() const { return m_implementChanged; }
    f64 getEntryTime() const { return m_entryTime; }
    f32 getTimeInState() const { return m_timeInState; }
    void* getOwner() const { return m_owner; }
    void setOwner(void* owner) { m_owner = owner; }

protected:
    BasicStateImplement* m_curImplement = nullptr;
    BasicState* m_curState = nullptr;
    u32 m_curStateId = BasicState::NoState;
    u32 m_prevStateId = BasicState::NoState;
    u32 m_pendingStateId = BasicState::NoState;
    StateList m_states;
    ImplementList m_implements;
    bool m_changedThisFrame = false;
    bool m_implementChanged = false;
    f64 m_entryTime = 0.0;
    f32 m_timeInState = 0.f; // seconds
    void* m_owner = nullptr;
};

class WithAnimStateMachine : public BasicStateMachine {
    ZOK_DECLARE_CLASS_CRC(WithAnimStateMachine, BasicStateMachine)
    ZOK_DECLARE_CREATE_NEW(WithAnimStateMachine, MemoryId::mId_Gameplay)

public:
    bool changeState(u32 id) override;
    void update(f32 dt) override;
    BasicState* createState() override;
    // The next change restarts the animation whatever the records say.
    virtual bool changeStateRestartAnim(u32 id);

    AnimatedComponent* getAnimComponent() const { return m_animComponent; }
    void setAnimComponent(AnimatedComponent* anim) { m_animComponent = anim; }
    bool isEndMarkerReached() const { return m_endMarker; }
    void setEndMarkerReached(bool reached) { m_endMarker = reached; }
    bool isRestartRequested() const { return m_restartRequest; }

protected:
    AnimatedComponent* m_animComponent = nullptr;
    bool m_endMarker = false;
    bool m_restartRequest = false;
};

class PlayerStateMachine : public WithAnimStateMachine {
    ZOK_DECLARE_CLASS_CRC(PlayerStateMachine, WithAnimStateMachine)
    ZOK_DECLARE_CREATE_NEW(PlayerStateMachine, MemoryId::mId_Gameplay)

public:
    void update(f32 dt) override { WithAnimStateMachine::update(dt); }
};

} // namespace ZOK
