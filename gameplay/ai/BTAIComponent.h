#pragma once
// The actor component that runs a behaviour tree: it builds the tree from
// its template when the actor loads, ticks it every frame (unless
// m_treePaused), publishes the anim inputs "Speed", "SpeedX" (positive when
// moving the way the actor looks), "SpeedY" (positive upwards) and
// "RandomN" before the tree's running branch adds its own, and lets an
// EventDetach pull the actor off the polyline it stands on. A plain actor
// component, not an AI component: no behaviours, faction or health.
//
// BTAIComponent_Template's record: one object holding the tree template.
// The component has no instance record. Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "gameplay/ai/BehaviorTree.h"

namespace ZOK {

class AnimatedComponent;
class PhysComponent;

class BTAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BTAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BTAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    BehaviorTree_Template m_behaviorTree;
};

class BTAIComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(BTAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(BTAIComponent, MemoryId::mId_ConfigTemplate)

public:
    BTAIComponent() {}
    ~BTAIComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    const BTAIComponent_Template* getTemplate() const;
    BehaviorTree& getBehaviorTree() { return m_behaviorTree; }
    f32 getRandomAnimNumber() const { return m_randomAnimNumber; }
    int isTreePaused() const { return m_treePaused; }
    void setTreePaused(int paused) { m_treePaused = paused; }
    // Ticks of the tree so far, for reports.
    u32 getTickCount() const { return m_ticks; }

protected:
    BehaviorTree m_behaviorTree;
    AnimatedComponent* m_animatedComponent = nullptr;
    PhysComponent* m_physComponent = nullptr;
    f32 m_randomAnimNumber = 0.f;
    int m_treePaused = 0;
    u32 m_ticks = 0;
};

} // namespace ZOK
