#pragma once
// A door that a character walks into to come out at another door: a
// trigger that, when it fires (EventTrigger), tells the activating
// character the door it leads to (Bor_EventTriggerEnterDoor naming the
// first linked child), and answers Bor_EventQueryDoorData with its entry
// and exit points in the world (the door's 2D position plus the stored
// point turned by the door's angle) and its door flag. The points are read
// every frame from the first points of the two polylines of the door's
// animation and kept in the door's frame, so they follow the door when it
// moves or turns; a polyline the frame lacks keeps its point.
//
// Bor_EnterDoorComponent_Template's fields, after the trigger's: the entry
// polyline, the exit polyline (StringIDs), the door flag (int). The
// instance has only the trigger's record.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class EventTrigger;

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
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    // In the door's frame (a door without the polylines keeps these).
    void setPoints(const Vec2d& enterPoint, const Vec2d& exitPoint) {
        m_enterPoint = enterPoint;
        m_exitPoint = exitPoint;
    }
    // The points from the animation's polylines in the current frame.
    void setPoints();
    const Vec2d& getEnterPoint() const { return m_enterPoint; }
    const Vec2d& getExitPoint() const { return m_exitPoint; }
    // The stored point in the world.
    Vec2d toWorld(const Vec2d& local) const;
    // The activator is sent to the first linked door.
    void triggerDoor(const EventTrigger* trigger);

private:
    Vec2d m_enterPoint;
    Vec2d m_exitPoint;
};

} // namespace ZOK
