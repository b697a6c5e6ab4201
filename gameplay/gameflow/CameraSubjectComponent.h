#pragma once
// A box that stands for an actor as a camera subject. Passive: it registers
// nothing and has no update; the in-game camera reaches it through
// CameraSubjectServices, which installSubjectServices puts in place.
//
// Template record: boxMin, boxMax, boxOffset (Vec2d each). The component
// stores nothing.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class CameraSubjectComponent_Template;

class CameraSubjectComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(CameraSubjectComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CameraSubjectComponent, MemoryId::mId_Factory)

public:
    CameraSubjectComponent() {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The box in world space: the actor's position plus its scale times
    // (offset + corner), per axis. A negative scale swaps the corners' roles
    // on that axis; the box is not reordered.
    AABB getAABB() const;
    // Whether the box overlaps what the camera shows at the actor's depth
    // (touching counts); whenUnknown when that depth is not in front of it.
    bool isSubjectOnScreen(int whenUnknown) const;

    const CameraSubjectComponent_Template* getSubjectTemplate() const;

    // Lets the in-game camera find the box of its subjects.
    static void installSubjectServices();
    static void uninstallSubjectServices();
};

class CameraSubjectComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(CameraSubjectComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CameraSubjectComponent_Template, MemoryId::mId_Factory)

public:
    CameraSubjectComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CameraSubjectComponent::GetClassCRCStatic(); }

    Vec2d m_boxMin = Vec2d(-1.f, -1.f);
    Vec2d m_boxMax = Vec2d(1.f, 1.f);
    Vec2d m_boxOffset = Vec2d(0.f, 0.f);
};

} // namespace ZOK
