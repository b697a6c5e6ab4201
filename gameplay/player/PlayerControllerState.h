#pragma once
// Base of the states of a player controller's state machine. A game's
// controller makes its states, pushes them into its component's state list
// before the component is loaded, and drives them: the component binds each
// state to itself and its siblings (init), switches states (changeState:
// onExit of the old one, onEnter of the new one) and runs the current state
// once a frame (checkStateChange until it settles, then update).
//
// Every hook is empty in the base except onEnter, which plays the state's
// animation (getAnimAction) on the animated component.
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/object/Pickable.h"

namespace ZOK {

class Actor;
class AnimatedComponent;
class Event;
class FXControllerComponent;
class PlayerControllerComponent;
class StickToPolylinePhysComponent;

class PlayerControllerState {
public:
    static constexpr u32 s_classCRC = 0xB41CFB43u; // "PlayerControllerState"
    static constexpr u32 GetClassCRCStatic() { return s_classCRC; }
    static bool IsClassCRCStatic(u32 crc) { return crc == s_classCRC; }

    PlayerControllerState()
        : m_actor(nullptr), m_parent(nullptr), m_animComponent(nullptr), m_characterPhys(nullptr),
          m_fxController(nullptr) {}
    virtual ~PlayerControllerState() {}

    PlayerControllerState(const PlayerControllerState&) = delete;
    PlayerControllerState& operator=(const PlayerControllerState&) = delete;

    virtual bool IsClassCRC(u32 crc) const { return IsClassCRCStatic(crc); }
    virtual u32 GetObjectClassCRC() const { return s_classCRC; }
    virtual PlayerControllerState* CreateNewObject() const = 0;

    // Stores the four pointers (any may be null but the component) and the
    // component's actor.
    virtual void init(PlayerControllerComponent* parent, AnimatedComponent* animComponent,
                      StickToPolylinePhysComponent* characterPhys, FXControllerComponent* fxController);
    virtual void onActorLoaded(Pickable::HotReloadType hotReload) {}
    // Plays getAnimAction with the default blend, when the actor is animated.
    virtual void onEnter();
    virtual void onExit() {}
    // True when the state acted on a change (normally by changeState).
    virtual bool checkStateChange(f32 dt) { return false; }
    virtual void update(f32 dt) {}
    virtual void onEvent(Event* event) {}
    virtual void onBecomeActive() {}
    virtual void onBecomeInactive() {}
    // Called from the controller's animation, sound and effect input
    // updates (a derived controller's updateAnimInput, updateSoundInput and
    // updateFxInput), for the current state.
    virtual void updateAnimInputs() {}
    virtual void updateSoundInputs() {}
    virtual void updateFxInputs() {}
    virtual StringID getAnimAction() const = 0;

    // The animated component has played the state's animation out; false
    // without one.
    bool isCurrentAnimFinished() const;

    Actor* getActor() const { return m_actor; }
    PlayerControllerComponent* getParent() const { return m_parent; }
    AnimatedComponent* getAnimComponent() const { return m_animComponent; }
    StickToPolylinePhysComponent* getCharacterPhys() const { return m_characterPhys; }
    FXControllerComponent* getFxController() const { return m_fxController; }

protected:
    Actor* m_actor;
    PlayerControllerComponent* m_parent;
    AnimatedComponent* m_animComponent;
    StickToPolylinePhysComponent* m_characterPhys;
    FXControllerComponent* m_fxController;
};

} // namespace ZOK
