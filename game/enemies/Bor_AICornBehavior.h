#pragma once
// A corn kernel launched by a child launcher. At rest it floats with its
// physics on; a launch places it at the launch position and flies it to its
// target sub-anchor (0x75E11782), plays the target action there, flies it
// back to its world initial position and lets it float again. A launch is
// always accepted; one received while already launching is ignored, one
// received later restarts the flight. The flights take their goal through
// EventSetTargetPos, sent to the corn's own actor.
//
// Bor_AICornBehavior_Template's fields, after the behaviour name: an Angle
// kept in the format, then the launch, target, return and float actions
// (tagged action templates, owned; the float slot is used only when it is
// a Bor_AICornFloatAction).
//
// Scene data only; main thread only.
#include "core/math/Angle.h"
#include "core/math/Vec3d.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AICornFloatAction;
class Bor_EventChildLaunch;
class PhysComponent;

class Bor_AICornBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AICornBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AICornBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AICornBehavior_Template() = default;
    ~Bor_AICornBehavior_Template() override;
    Bor_AICornBehavior_Template(const Bor_AICornBehavior_Template&) = delete;
    Bor_AICornBehavior_Template& operator=(const Bor_AICornBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    Angle m_unusedAngle;                         // kept in the format, not read
    AIAction_Template* m_launchAction = nullptr; // owned
    AIAction_Template* m_targetAction = nullptr; // owned
    AIAction_Template* m_returnAction = nullptr; // owned
    AIAction_Template* m_floatAction = nullptr;  // owned
};

class Bor_AICornBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AICornBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AICornBehavior, MemoryId::mId_Factory)

public:
    enum State_t : int { State_None = 0, State_Launch = 1, State_AtTarget = 2, State_Return = 3, State_Float = 4 };

    // The sub-anchor the launch flies to.
    static constexpr u32 TargetAnchor = 0x75E11782u;

    Bor_AICornBehavior() = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override { AIBehavior::update(dt); }
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void processLaunch(const Bor_EventChildLaunch& event);
    void changeState(State_t state);

    State_t getState() const { return m_state; }
    const Vec3d& getLaunchPosition() const { return m_launchPosition; }
    AIAction* getLaunchAction() const { return m_launchAction; }
    AIAction* getTargetAction() const { return m_targetAction; }
    AIAction* getReturnAction() const { return m_returnAction; }
    Bor_AICornFloatAction* getFloatAction() const { return m_floatAction; }

private:
    const Bor_AICornBehavior_Template* getCornTemplate() const;
    void setPhysics(bool enabled);
    void sendTarget(const Vec3d& pos);

    State_t m_state = State_None;
    Vec3d m_launchPosition;
    AIAction* m_launchAction = nullptr;
    AIAction* m_targetAction = nullptr;
    AIAction* m_returnAction = nullptr;
    Bor_AICornFloatAction* m_floatAction = nullptr;
    PhysComponent* m_physComponent = nullptr;
};

} // namespace ZOK
