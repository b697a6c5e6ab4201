#pragma once
// A utensil that shoots out once. Armed, it watches the line from itself to
// its sticking point (the sub-anchor "stickPos", the world origin without
// one); when a living player crosses it, it plays its trigger action, flies
// along its facing at a fixed speed, strikes home short of the sticking
// point by its margin (releasing the spawns its actor held back) and stays
// stuck for good. It remembers having fired by setting its AI component's
// health to 0, which the actor's saved state keeps: a trap loaded that way
// starts stuck and releases its spawns at once. Optionally the reward of
// what its stim struck goes to the player who set it off.
//
// Bor_AIUtensilTrapBehavior_Template carries no behaviour name (a component
// looking behaviours up by name does not find this one). Its fields: stick
// margin, flight speed (units per second), the armed, trigger, flight,
// strike and stuck actions (tagged action templates), credit the
// triggering player.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class PolylineComponent;

class Bor_AIUtensilTrapBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIUtensilTrapBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIUtensilTrapBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIUtensilTrapBehavior_Template() = default;
    ~Bor_AIUtensilTrapBehavior_Template() override;
    Bor_AIUtensilTrapBehavior_Template(const Bor_AIUtensilTrapBehavior_Template&) = delete;
    Bor_AIUtensilTrapBehavior_Template& operator=(const Bor_AIUtensilTrapBehavior_Template&) = delete;

    // No name: the first field is the margin.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_stickMargin = 0.f;              // distance short of the sticking point where the flight ends
    f32 m_flightSpeed = 1.f;              // units per second
    AIAction_Template* m_armed = nullptr; // owned, each null when empty
    AIAction_Template* m_trigger = nullptr;
    AIAction_Template* m_flight = nullptr;
    AIAction_Template* m_strike = nullptr;
    AIAction_Template* m_stuck = nullptr;
    i32 m_creditTriggeringPlayer = 0;
};

class Bor_AIUtensilTrapBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIUtensilTrapBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIUtensilTrapBehavior, MemoryId::mId_Factory)

public:
    enum State_t { None = 0, Armed = 1, Triggered = 2, Flying = 3, Striking = 4, Stuck = 5 };
    static constexpr u32 LineFilter = 4;
    // Below this |scale x| the ray shown to the animation has no length.
    static constexpr f32 MinScaleX = 1e-6f;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override {}
    void onActionFinished() override;

    void changeState(State_t state);
    // The sub-anchor "stickPos" in the world (read through the sub-anchor
    // access, as the anchors are a platform kind); the origin without one.
    Vec3d getStickPos() const;
    // The sticking point pulled back by the margin along the facing (2D).
    Vec2d getStrikePos() const;
    // The ray length shown to the animation: the stick distance over scale x.
    f32 getRayLength() const;

    State_t getState() const { return m_state; }
    static const char* getStateName(State_t state);
    f32 getStickDistance() const { return m_stickDistance; }
    const ObjectRef& getTriggeringPlayer() const { return m_triggeringPlayer; }
    AIAction* getArmedAction() const { return m_armedAction; }
    AIAction* getTriggerAction() const { return m_triggerAction; }
    AIAction* getFlightAction() const { return m_flightAction; }
    AIAction* getStrikeAction() const { return m_strikeAction; }
    AIAction* getStuckAction() const { return m_stuckAction; }

private:
    const Bor_AIUtensilTrapBehavior_Template* getTrapTemplate() const;
    // A live player on the line: its current actor becomes the triggering one.
    bool lineTest();
    void sendUndelaySpawn();

    State_t m_state = None;
    i32 m_skipFirstTest = 0;
    f32 m_stickDistance = 0.f;
    AIAction* m_armedAction = nullptr;
    AIAction* m_triggerAction = nullptr;
    AIAction* m_flightAction = nullptr;
    AIAction* m_strikeAction = nullptr;
    AIAction* m_stuckAction = nullptr;
    PolylineComponent* m_polylineComponent = nullptr;
    ObjectRef m_triggeringPlayer;
};

} // namespace ZOK
