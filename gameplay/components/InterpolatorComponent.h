#pragma once
// Turns the proximity of a tracked point (the lead live player, or the
// world point under the centre of the screen) into a 0-to-1 float input,
// sent every frame as EventSetFloatInput to the own actor and its link
// children. The base of the box and circle interpolators.
//
// Template record: input name (StringID), usePlayer (int). Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;

class InterpolatorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(InterpolatorComponent, ActorComponent)

public:
    InterpolatorComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    virtual bool canUpdate() const { return true; }
    virtual f32 getInputValue(f32 dt) = 0;

    // The tracked point: the lead live player's position ((0, 0) without
    // one), or the world point under the screen's centre.
    Vec2d getInputPos() const;
    f32 getValue() const { return m_value; }

protected:
    f32 m_value = 0.f;
    LinkComponent* m_linkComponent = nullptr;
};

class InterpolatorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(InterpolatorComponent_Template, TemplateActorComponent)

public:
    InterpolatorComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_input;
    int m_usePlayer = 1;
};

} // namespace ZOK
