#pragma once
// A door that a character walks into to come out at another door: a
// trigger that answers Bor_EventQueryDoorData with its entry and exit points
// in the world (the door's 2D position plus the stored point turned by the
// door's angle) and its door flag. The points are kept in the door's frame.
//
// Bor_EnterDoorComponent_Template's fields, after the trigger's: the entry
// polyline, the exit polyline (StringIDs), the door flag (int).
//
// Main thread only.
// WAITS: the doors' and launchers' fields and behaviour (the points read
// from the animation's polylines every frame, and the trigger that sends the
// activator to the linked door).
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class Bor_EnterDoorComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_EnterDoorComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_EnterDoorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_enterPolyline;
    StringID m_exitPolyline;
    i32 m_doorFlag = 0;
};

class Bor_EnterDoorComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_EnterDoorComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_EnterDoorComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // In the door's frame.
    void setPoints(const Vec2d& enterPoint, const Vec2d& exitPoint) {
        m_enterPoint = enterPoint;
        m_exitPoint = exitPoint;
    }
    // The stored point in the world.
    Vec2d toWorld(const Vec2d& local) const;

private:
    Vec2d m_enterPoint;
    Vec2d m_exitPoint;
};

} // namespace ZOK
