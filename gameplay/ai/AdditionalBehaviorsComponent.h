#pragma once
// Adds behaviours to an actor's AI by data: each record's behaviour is made
// as an extern behaviour of the actor's AI component; switches to them are
// requested by name (at load and checkpoint load, on EventTrigger) through
// EventChangeBehaviourQuery. The component answers the AI component's
// EventChangeExternBhvValidationQuery: which behaviours may cut a running
// extern one, where to go when it ends (by the behaviour that ran before
// it, else a default), and it holds the physics off while a behaviour asks.
// The AI component owns the behaviours; this component only names them.
//
// AdditionalBehaviorsComponent_Template's fields: the records (a counted
// array of ExternBehaviorData_Template objects), start behaviour, trigger
// activate behaviour, trigger deactivate behaviour, disable physics, use
// the next-behaviour table on trigger. A record: its behaviour (class CRC
// under "NAME", may be absent), name, cut-by names (a counted array under
// "VAL"), disable physics, next behaviours (a counted array of previous /
// next name pairs), default next behaviour. A record owns its behaviour
// template: records are moved, never copied.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AIBehavior;
class AIComponent;
class PhysComponent;
class TemplateAIBehavior;

struct NextBhvData {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_previousBehavior;
    StringID m_nextBehavior;
};

class ExternBehaviorData_Template {
public:
    ExternBehaviorData_Template() = default;
    ~ExternBehaviorData_Template();
    ExternBehaviorData_Template(ExternBehaviorData_Template&& other) noexcept;
    ExternBehaviorData_Template& operator=(ExternBehaviorData_Template&& other) noexcept;
    ExternBehaviorData_Template(const ExternBehaviorData_Template&) = delete;
    ExternBehaviorData_Template& operator=(const ExternBehaviorData_Template&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The behaviour template's name when there is one, else m_name.
    StringID getBehaviorName() const;
    // The next behaviour of the first entry for previous; else the default
    // when allowed and valid; else the invalid id.
    StringID getNextBehavior(const StringID& previous, int useDefault) const;
    // Takes ownership, replacing the one held.
    void setBehavior(TemplateAIBehavior* behavior);

    TemplateAIBehavior* m_behavior = nullptr; // owned; null: a name only
    StringID m_name;
    Vector<StringID, MemoryId::mId_Vector> m_cutBy; // empty: anything cuts
    i32 m_disablePhysics = 0;
    Vector<NextBhvData, MemoryId::mId_Vector> m_nextBehaviors;
    StringID m_defaultNextBehavior;
};

class AdditionalBehaviorsComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AdditionalBehaviorsComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AdditionalBehaviorsComponent_Template, MemoryId::mId_Factory)

public:
    AdditionalBehaviorsComponent_Template()
        : m_externBehaviors(), m_startBehavior(), m_triggerActivateBehavior(), m_triggerDeactivateBehavior(),
          m_disablePhysics(0), m_useNextBehaviorOnTrigger(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vector<ExternBehaviorData_Template, MemoryId::mId_Vector> m_externBehaviors;
    StringID m_startBehavior;
    StringID m_triggerActivateBehavior;
    StringID m_triggerDeactivateBehavior;
    i32 m_disablePhysics;
    i32 m_useNextBehaviorOnTrigger;
};

class AdditionalBehaviorsComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AdditionalBehaviorsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AdditionalBehaviorsComponent, MemoryId::mId_ConfigTemplate)

public:
    struct ExternBehaviorData {
        AIBehavior* m_behavior;                        // the AI component's; may be null
        const ExternBehaviorData_Template* m_template; // the template's record
        i32 m_savedPhysDisabled;                       // the physics' state before the behaviour disabled it
    };

    AdditionalBehaviorsComponent()
        : m_behaviorData(), m_aiComponent(nullptr), m_physComponent(nullptr), m_changing(0) {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;

    ExternBehaviorData* getBehaviorData(const StringID& name);
    int isCurrentBehavior(const StringID& name) const;
    int isBehaviorCuttableBy(const StringID& current, const StringID& candidate);
    static int isBehaviorCuttableBy(const ExternBehaviorData* record, const StringID& candidate);
    // Asks the AI component to switch to the named behaviour and handles
    // the physics of the behaviours left and entered.
    void changeBehaviorQuery(const StringID& name, int restart);
    void restorePhysState(const ExternBehaviorData* record);
    // The answer to the AI component when an extern behaviour ends: 1 lets
    // it return to its previous behaviour.
    int onBehaviorFinished(const StringID& current, const StringID& candidate, int endedByFlag);

    const Vector<ExternBehaviorData, MemoryId::mId_Vector>& getRecords() const { return m_behaviorData; }
    AIComponent* getAIComponent() const { return m_aiComponent; }

protected:
    const AdditionalBehaviorsComponent_Template* getBehaviorsTemplate() const;
    StringID currentBehaviorName() const;

    Vector<ExternBehaviorData, MemoryId::mId_Vector> m_behaviorData;
    AIComponent* m_aiComponent;
    PhysComponent* m_physComponent;
    i32 m_changing;
};

} // namespace ZOK
