#pragma once
// Swims a ground character (the red wizard) in a water polyline through
// its ground AI's swim physics: toward the closest player strictly within
// 10 but no nearer than 2, the heading held 0.5 s whenever it starts or
// stops moving; pushed off by whatever presses on it (the blocking
// contacts, by a force that grows with the contact's length between the
// push speeds); and out of the water with the jump action when it reaches
// the surface heading outward. It ends when the character leaves the water
// or one of its actions ends. Made current by name or by its owner, never
// by an event.
//
// Bor_AIRedWizardWaterSwimBehavior_Template's fields: the name,
// pushSpeedMin (0), pushSpeedMax (3), pushForceMin (50), pushForceMax
// (250), an unused float (50), the swim and jump action slots. Needs an
// owning Bor_GroundAIComponent. Main thread only; the players' list is
// reused.
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class Bor_GroundAIComponent;
class EventPolylineBlockingContact;
class StickToPolylinePhysComponent;

class Bor_AIRedWizardWaterSwimBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardWaterSwimBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardWaterSwimBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIRedWizardWaterSwimBehavior_Template() {}
    ~Bor_AIRedWizardWaterSwimBehavior_Template() override;
    Bor_AIRedWizardWaterSwimBehavior_Template(const Bor_AIRedWizardWaterSwimBehavior_Template&) = delete;
    Bor_AIRedWizardWaterSwimBehavior_Template& operator=(const Bor_AIRedWizardWaterSwimBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_pushSpeedMin = 0.f;
    f32 m_pushSpeedMax = 3.f;
    f32 m_pushForceMin = 50.f;
    f32 m_pushForceMax = 250.f;
    f32 m_unusedFloat = 50.f;                  // read and kept, no effect
    AIAction_Template* m_swimAction = nullptr; // owned
    AIAction_Template* m_jumpAction = nullptr; // owned
};

class Bor_AIRedWizardWaterSwimBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardWaterSwimBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardWaterSwimBehavior, MemoryId::mId_Factory)

public:
    static constexpr f32 TargetRange = 10.f;
    static constexpr f32 KeepDistance = 2.f;

    Bor_AIRedWizardWaterSwimBehavior()
        : m_physComponent(nullptr), m_swimAction(nullptr), m_jumpAction(nullptr), m_groundAI(nullptr),
          m_directionHold(0.f), m_directionHoldTime(0.5f), m_swimDirection(0.f, 0.f) {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void processBlockingContact(EventPolylineBlockingContact* event);
    void startJump();
    bool tryJump() const;

    const Bor_AIRedWizardWaterSwimBehavior_Template* getSwimTemplate() const;
    const Vec2d& getSwimDirection() const { return m_swimDirection; }
    f32 getDirectionHold() const { return m_directionHold; }
    AIAction* getSwimAction() const { return m_swimAction; }
    AIAction* getJumpAction() const { return m_jumpAction; }
    Bor_GroundAIComponent* getGroundAI() const { return m_groundAI; }

private:
    StickToPolylinePhysComponent* m_physComponent;
    AIAction* m_swimAction;
    AIAction* m_jumpAction;
    Bor_GroundAIComponent* m_groundAI;
    f32 m_directionHold; // seconds
    f32 m_directionHoldTime;
    Vec2d m_swimDirection;
    AIUtils::ActorList m_players;
};

} // namespace ZOK
