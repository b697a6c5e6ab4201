#pragma once
// The mind of the red wizard, a friendly ground character that takes no
// orders: the ground AI with its roam (greeting whoever it meets,
// Bor_AIRedWizardRoamBehavior), following the closest player strictly
// within followDetectionRange, and a list of event behaviours (dance,
// pedestal, swim) of which the first that accepts an event gets it and
// becomes current. While an event behaviour is current the ground AI's
// decisions do not run; its end, as the follow's, sends the wizard back to
// roaming.
//
// Bor_RedWizardAIComponent_Template's fields, after the ground template's:
// followDetectionRange (5.0), the follow behaviour slot (polymorphic), the
// event behaviours (a count, then each polymorphic). The follow slot is
// made without a class test; a behaviour there that is no ground follow is
// dropped, so the component never writes a follow target into another
// class. The instance serialises only the AI base's record. Main thread
// only; the players' list is reused.
#include "core/container/Vector.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class Bor_AIGroundFollowBehavior;

class Bor_RedWizardAIComponent_Template : public Bor_GroundAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_RedWizardAIComponent_Template, Bor_GroundAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_RedWizardAIComponent_Template, MemoryId::mId_Factory)

public:
    typedef Vector<TemplateAIBehavior*, MemoryId::mId_ArrayPointer> BehaviorTemplateList;

    Bor_RedWizardAIComponent_Template() {}
    ~Bor_RedWizardAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_followDetectionRange = 5.f;
    TemplateAIBehavior* m_followBehavior = nullptr; // owned
    BehaviorTemplateList m_eventBehaviors;          // owned, each may be null
};

class Bor_RedWizardAIComponent : public Bor_GroundAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_RedWizardAIComponent, Bor_GroundAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_RedWizardAIComponent, MemoryId::mId_Factory)

public:
    typedef Vector<AIBehavior*, MemoryId::mId_ArrayPointer> BehaviorList;

    Bor_RedWizardAIComponent() : m_followBehavior(nullptr), m_eventBehaviors() {}
    ~Bor_RedWizardAIComponent() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;
    void updateBehaviors(f32 dt) override;
    void updateRoam(f32 dt) override;

    void startFollow(ObjectRef target);

    const Bor_RedWizardAIComponent_Template* getWizardTemplate() const;
    Bor_AIGroundFollowBehavior* getFollowBehavior() const { return m_followBehavior; }
    const BehaviorList& getEventBehaviors() const { return m_eventBehaviors; }
    // Whether one of the event behaviours is current.
    bool isEventBehaviorCurrent() const;

private:
    Bor_AIGroundFollowBehavior* m_followBehavior;
    BehaviorList m_eventBehaviors; // the behaviours are the base's
    AIUtils::ActorList m_players;
};

} // namespace ZOK
