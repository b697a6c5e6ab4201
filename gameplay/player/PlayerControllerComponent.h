#pragma once
// The component at the root of every player character's controller: its
// state machine of PlayerControllerState objects, the phantom that stands
// for the player in collision queries (collision group 4), the player's
// record in the AI registry under a faction, the player index and the
// forwarding of pad rumble requests to the rumble manager.
//
// A game's controller derives from it: it makes its states, pushes them into
// the state list before the base onActorLoaded runs (it keeps owning them),
// calls changeState for the first state and updateCurrentState from its own
// Update. The base is inert until then: with no current state a frame of the
// machine does nothing.
//
// Life cycle: onActorLoaded makes the phantom and binds the states;
// onBecomeActive registers (phantom into the physics world, actor into the AI
// registry), onBecomeInactive unregisters; onActorClearComponents gives the
// phantom back and drops its shape. Without a phantom shape in the template
// the controller has no phantom: registration inserts nothing and the shape
// query answers null.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class ActorRef;
class AnimatedComponent;
class EventCollide;
class EventPadRumbleStart;
class EventPadRumbleStop;
class EventPlayerIndexChange;
class EventTeleport;
class FXControllerComponent;
class FxBankComponent;
class ObjectFactory;
class PhysPhantom;
class PhysShape;
class PlayerControllerComponent_Template;
class PlayerControllerState;
class SoundComponent;
class StickToPolylinePhysComponent;

class PlayerControllerComponent : public ActorComponent,
                                  public IUpdateAnimInputCriteria,
                                  public IUpdateSoundInputCriteria,
                                  public IUpdateFxInputCriteria {
    ZOK_DECLARE_CLASS_CRC(PlayerControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayerControllerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;
    // State changes answered in one frame before the machine is cut off.
    static constexpr u32 MaxStateChangesPerFrame = 1000;

    typedef SafeArray<PlayerControllerState*, 8, MemoryId::mId_Gameplay> StateList;

    PlayerControllerComponent();
    // Frees the state array (the states are the derived controller's); a
    // phantom still held goes back to the physics world first.
    ~PlayerControllerComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Refreshes the phantom (updatePhantom).
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    void onCheckpointLoaded() override;
    // The current state's hook, then registerDatas.
    void onBecomeActive() override;
    // The current state's hook, then unregisterDatas.
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onActorClearComponents() override;
    // Every event goes to internalOnEvent.
    void onEvent(Event* event) override;

    // --- the three input updaters (empty in the base) ---
    void updateAnimInput() override {}
    void updateSoundInput() override {}
    void updateFxInput() override {}

    // --- own operations ---
    // The only way to switch states: onExit of the current one (when there
    // is one), then onEnter of next; during both the previous and next
    // states are readable, null outside a switch. next must not be null
    // (refused; an assert in test builds).
    virtual void changeState(PlayerControllerState* next);
    virtual bool isDead() const { return false; }
    virtual bool isDetectable(const ActorRef& actor) const { return true; }
    // Collide, shape query, rumble start and stop, teleport and index change,
    // in this order; true for a handled event.
    virtual bool internalOnEvent(Event* event);
    // Phantom into the physics world (when there is one and it is enabled)
    // and actor into the AI registry with the faction; once.
    virtual void registerDatas();
    virtual void unregisterDatas();
    virtual void processTeleport(EventTeleport* event);
    virtual void processPlayerIndexChange(EventPlayerIndexChange* event);

    // One frame of the machine: checkStateChange until the current state
    // answers false (cut at MaxStateChangesPerFrame answers, with a message
    // box the first time in a run), then its update once. Nothing without a
    // current state.
    void updateCurrentState(f32 dt);
    // Switches the phantom's presence in the physics world.
    void enablePhantom(int enable);
    // The faction here and in the actor's AI record.
    void setFaction(u32 faction);
    // A copy of shape scaled by the actor's scale becomes the phantom's
    // shape (the owned shape is reused when of the same class).
    void setCurrentPhantomShape(const PhysShape* shape);
    // Moves and turns the phantom with the actor.
    void updatePhantom();
    // Sets the event's collided flag when the phantom's shape touches the
    // event's shape; never clears it.
    void processCollision(EventCollide* event);
    void processPadRumbleStart(EventPadRumbleStart* event);
    void processPadRumbleStop(EventPadRumbleStop* event);

    // --- getters ---
    StateList& getStates() { return m_states; }
    PlayerControllerState* getCurrentState() const { return m_currentState; }
    PlayerControllerState* getPreviousState() const { return m_previousState; }
    PlayerControllerState* getNextState() const { return m_nextState; }
    u32 getPlayerIndex() const { return m_playerIndex; }
    u32 getFaction() const { return m_faction; }
    PhysPhantom* getPhantom() const { return m_phantom; }
    const PhysShape* getPhantomShape() const { return m_phantomShape; }
    u32 isRegistered() const { return m_registered; }
    u32 isPhantomEnabled() const { return m_phantomEnabled; }
    StickToPolylinePhysComponent* getCharacterPhys() const { return m_characterPhys; }
    AnimatedComponent* getAnimComponent() const { return m_animComponent; }
    FXControllerComponent* getFxController() const { return m_fxController; }
    SoundComponent* getSoundComponent() const { return m_soundComponent; }
    FxBankComponent* getFxBankComponent() const { return m_fxBankComponent; }
    const PlayerControllerComponent_Template* getControllerTemplate() const;

    // The runaway box is shown once per run; tests start a run afresh.
    static void resetRunawayReport();

protected:
    // A switch cut short (the components cleared in the middle of one):
    // the previous and next states back to null.
    void forgetStateSwitch() {
        m_previousState = nullptr;
        m_nextState = nullptr;
    }

private:
    void releasePhantom();

    // Siblings found at load, null when the actor lacks them.
    StickToPolylinePhysComponent* m_characterPhys;
    AnimatedComponent* m_animComponent;
    FXControllerComponent* m_fxController;
    SoundComponent* m_soundComponent;
    FxBankComponent* m_fxBankComponent;
    PhysPhantom* m_phantom;    // from the physics world's pool
    PhysShape* m_phantomShape; // owned: the template's shape, scaled
    StateList m_states;        // not owned
    PlayerControllerState* m_currentState;
    PlayerControllerState* m_previousState; // only while changeState runs
    PlayerControllerState* m_nextState;     // only while changeState runs
    u32 m_playerIndex;
    u32 m_registered;     // phantom inserted and actor in the AI registry
    u32 m_phantomEnabled; // 1
    u32 m_faction;        // 1 until loaded from the template
};

// Fields in this order: the phantom shape (polymorphic: its class CRC under
// "NAME" then its fields, 0xFFFFFFFF alone for none; made by the physics
// world's shape factory), the faction and the dead-soul faction (u32 each).
// A shape class the factory does not make fails the read.
class PlayerControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayerControllerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayerControllerComponent_Template, MemoryId::mId_Factory)

public:
    PlayerControllerComponent_Template() : m_phantomShape(nullptr), m_faction(1), m_deadSoulFaction(1) {}
    ~PlayerControllerComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PlayerControllerComponent::GetClassCRCStatic(); }

    // The shape factory templates read through: the physics world's.
    static ObjectFactory* getShapeFactory();

    PhysShape* m_phantomShape; // owned, in actor space before scaling; null for none
    u32 m_faction;             // the AI registry's faction of the player
    u32 m_deadSoulFaction;     // while the player is a ghost after death
};

} // namespace ZOK
