#pragma once
// Drives the colour of the actor's after-effect from the distance to the
// lead player: the near colour close by, the far colour far away, blended in
// between; optionally switches the after-effect off while the player is at
// or beyond the far distance. An actor without an after-effect is left alone.
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AfterFxComponent;
class AfterFxControllerComponent_Template;

class AfterFxControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AfterFxControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AfterFxControllerComponent, MemoryId::mId_Factory)

public:
    AfterFxControllerComponent() : m_afterFxComponent(nullptr), m_wasAtFar(0) {}
    ~AfterFxControllerComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Finds the after-effect and gives it the far colour.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    // 0 at the near distance, 1 at the far one (the largest float when
    // neither the circle nor the box measures).
    f32 computeDistance(const Vec2d& player) const;
    f32 computeRatio(f32 distance) const;
    Color computeColor(f32 ratio) const;
    // Off when the ratio reaches exactly 1, on again when it leaves it.
    void manageActivationFromRangeRatio(f32 ratio);

    AfterFxComponent* getAfterFxComponent() const { return m_afterFxComponent; }
    i32 getWasAtFar() const { return m_wasAtFar; }

private:
    const AfterFxControllerComponent_Template* getControllerTemplate() const;

    AfterFxComponent* m_afterFxComponent;
    i32 m_wasAtFar;
};

// Fields serialised in this order.
class AfterFxControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AfterFxControllerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AfterFxControllerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AfterFxControllerComponent::GetClassCRCStatic(); }

    i32 m_useCircle = 1;
    i32 m_useBox = 0;
    f32 m_nearDistance = 0.f;
    f32 m_farDistance = 0.f;
    Color m_nearColor;
    Color m_farColor;
    AABB m_box; // relative to the actor, scaled by it
    i32 m_manageActivation = 0;
};

} // namespace ZOK
