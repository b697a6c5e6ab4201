#pragma once
// Answers the camera limiter query for the zone (or boss) actor that
// carries it: the eject and death margins of its template, which the path
// nodes the actor reaches may change (Bor_EventNodeReached; a margin of four
// zeros keeps the current one).
//
// Template record, in order: useEjectMargin (int), ejectMargin (Margin),
// ejectFlag (int), ejectValue (float), useDeathMargin (int), deathMargin
// (Margin), ignoreConstraint (int), deathValue (float), deathFlag (int).
// No instance record.
#include "core/math/Margin.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_CameraLimiterComponent_Template;
class Bor_EventNodeReached;
class Bor_EventQueryCameraLimiter;

class Bor_CameraLimiterComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CameraLimiterComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CameraLimiterComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Listens on its actor for the node and query events; the margins from
    // the template.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void processNodeReached(const Bor_EventNodeReached* event);
    void processQueryCameraLimiter(Bor_EventQueryCameraLimiter* query) const;

    const Margin& getEjectMargin() const { return m_ejectMargin; }
    const Margin& getDeathMargin() const { return m_deathMargin; }
    const Bor_CameraLimiterComponent_Template* getLimiterTemplate() const;

private:
    Margin m_ejectMargin = Margin(-1.f, -1.f, -1.f, -1.f);
    Margin m_deathMargin = Margin(1.f, 1.f, 1.f, 1.f);
};

class Bor_CameraLimiterComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CameraLimiterComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CameraLimiterComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_CameraLimiterComponent::GetClassCRCStatic(); }

    i32 m_useEjectMargin = 1;
    Margin m_ejectMargin = Margin(-1.f, -1.f, -1.f, -1.f);
    i32 m_ejectFlag = 1;
    f32 m_ejectValue = 100.f;
    i32 m_useDeathMargin = 1;
    Margin m_deathMargin = Margin(1.f, 1.f, 1.f, 1.f);
    i32 m_ignoreConstraint = 0; // the answer clears the zone's four edge flags
    f32 m_deathValue = 2.f;
    i32 m_deathFlag = 1;
};

} // namespace ZOK
