#pragma once
// A conditional trigger fires once when every condition on other objects
// holds: that they are dead or alive, enabled or disabled, open or closed,
// or have sent it a trigger. The conditions are not its own data: they are
// read from the links other objects hold to it, each linking object's
// first tagged link to it deciding by its first tag that names a
// condition. When all hold it disables itself, sends its template's enter
// event to its linked objects with its own actor as activator, and
// disables its actor.
//
// Triggers that arrive before the actor is active and enabled are
// remembered and count once it is. Both the component and its template
// serialise exactly the trigger's fields. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class Bor_ConditionalTriggerComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ConditionalTriggerComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ConditionalTriggerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_ConditionalTriggerComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ConditionalTriggerComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ConditionalTriggerComponent, MemoryId::mId_Factory)

public:
    enum ConditionType : i32 {
        Condition_None = 0,
        Condition_Dead = 1,
        Condition_Alive = 2,
        Condition_Triggered = 3,
        Condition_Enabled = 4,
        Condition_Disabled = 5,
        Condition_Open = 6,
        Condition_Closed = 7,
    };
    struct Condition {
        ActorRef m_parent; // the object whose state is tested
        ConditionType m_type = Condition_None;
        i32 m_met = 0;
    };
    // The link tags that name conditions (with "Open").
    static constexpr u32 DeadTag = 0x6BD5D6E5u;
    static constexpr u32 TriggeredTag = 0x09999BDAu;
    static constexpr u32 EnabledTag = 0x231E4805u;

    // The condition a link tag names: an empty value counts as 1.
    static ConditionType getLinkTagConditionType(const StringID& tag, i32 value);

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorRemovedFromScene(Scene* scene, int destroy) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    const Vector<Condition, MemoryId::mId_Vector>& getConditions() const { return m_conditions; }
    const Vector<ObjectRef, MemoryId::mId_Vector>& getPendingTriggers() const { return m_pendingTriggers; }

private:
    void leaveAlwaysActive();
    bool testCondition(const Condition& condition, bool triggerMode) const;
    void checkAllConditions(bool triggerMode);

    Vector<Condition, MemoryId::mId_Vector> m_conditions;
    Vector<ObjectRef, MemoryId::mId_Vector> m_pendingTriggers;
};

} // namespace ZOK
