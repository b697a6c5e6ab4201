#pragma once
// A diagnostic component for characters that move on polylines: each frame
// it copies the display values of the actor's mover, collects the mover's
// contact points and records a trail of the actor's past positions (newest
// first), so that a debug view can show where and how the character moved.
// While the cheat manager's display switch is on, the actor's bounds grow
// around the trail so that it is not culled. Drawing is not done here.
#include "core/container/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class CharacterDebuggerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(CharacterDebuggerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CharacterDebuggerComponent, MemoryId::mId_ConfigTemplate)

public:
    struct STrajectoryPoint {
        i32 m_stuck = 0; // the mover stood on an edge
        Vec3d m_pos;     // the actor's position
        Vec2d m_dir;     // the actor's up direction (angle + pi/2)
    };
    typedef SafeArray<STrajectoryPoint, 8, MemoryId::mId_SafeArray> Trail;
    typedef SafeArray<Vec2d, 8, MemoryId::mId_SafeArray> ContactPoints;

    CharacterDebuggerComponent();
    ~CharacterDebuggerComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;

    const Trail& getTrail() const { return m_trail; }
    const ContactPoints& getContacts() const { return m_contacts; }
    i32 isShowingBounds() const { return m_showBounds; }

    // Display copies of the mover (zero vectors for the edge when not stuck).
    f32 m_radius;
    Vec2d m_speed;
    Vec2d m_gravity;
    Vec2d m_gravityDir;
    Vec3d m_actorPos;
    Vec2d m_groundDir;
    Vec2d m_edgeStart;
    Vec2d m_edgeVector;

private:
    Trail m_trail;
    ContactPoints m_contacts;
    i32 m_showBounds;
};

// Six display switches, the trail length and one more value.
class CharacterDebuggerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(CharacterDebuggerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CharacterDebuggerComponent_Template, MemoryId::mId_Factory)

public:
    CharacterDebuggerComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CharacterDebuggerComponent::GetClassCRCStatic(); }

    i32 m_showRadius;   // 1
    i32 m_showSpeed;    // 1
    i32 m_showGravity;  // 1
    i32 m_showContacts; // 1
    i32 m_showEdge;     // 0
    i32 m_showTrail;    // 1
    u32 m_maxTrailPoints;
    i32 m_userValue; // 0
};

} // namespace ZOK
