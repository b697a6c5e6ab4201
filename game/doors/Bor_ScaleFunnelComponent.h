#pragma once
// An animated funnel that swallows a player and spits it out resized. Its
// shape is a polyline of its animation; a player whose collision shape
// touches it is taken over for a speed-dependent time: told it entered (it
// hides and stops itself), slid in a straight line to the entry point, told
// it left (it takes the new scale and reappears at the exit point) and
// bounced out along the funnel's axis. The scale travels in the trigger
// events; the funnel never sets it. It also answers wind-tunnel queries with
// its exit point and axis.
//
// Bor_ScaleFunnelComponent_Template's fields, in order: target scale (0.5,
// relative to the player's initial world scale), transit-time floor term
// (0.2), transit-time blend (0.5), speed of the shortest transit (5, units
// per second), wind-tunnel length (4), then the StringIDs of the shape's,
// the entry point's and the exit point's polylines.
//
// Scene data only, nothing in checkpoints. Main thread only; a warm frame
// allocates nothing (the shape holds at most MaxShapePoints points).
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class Bor_EventQueryWindTunnelInfo;

class Bor_ScaleFunnelComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScaleFunnelComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScaleFunnelComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_scale = 0.5f;
    f32 m_timeFloor = 0.2f;
    f32 m_timeBlend = 0.5f;
    f32 m_fastSpeed = 5.f; // units per second
    f32 m_windLength = 4.f;
    StringID m_shapePolyline;
    StringID m_entryPolyline;
    StringID m_exitPolyline;
};

class Bor_ScaleFunnelComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScaleFunnelComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScaleFunnelComponent, MemoryId::mId_Factory)

public:
    enum : u32 { MaxShapePoints = 32 };
    enum State : i32 { State_Entering = 0, State_Leaving = 1 };
    enum : i32 { FunnelBounceType = 5 };

    // One actor in transit.
    struct ActorData {
        ObjectRef m_actor;
        i32 m_state = State_Entering;
        f32 m_timer = 0.f;    // seconds left
        f32 m_duration = 0.f; // seconds
        Vec2d m_startPos;
    };
    typedef SafeArray<ActorData, 8, MemoryId::mId_Gameplay> ActorDataList;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    // Every actor still in transit is shown and released; the list empties.
    void onActorClearComponents() override;

    // The shape's points in the funnel's frame, and the entry and exit
    // points, from this frame's polylines; nothing while not loaded.
    void updateShape();
    // The players touching the shape are taken over.
    void checkTrigger();
    void updateTransforming(f32 dt);
    void triggerActor(Actor* actor);
    void initializeState(ActorData& data);
    // False: drop the record.
    bool updateTransformingActor(f32 dt, ActorData& data);
    bool isTransformingActor(const ObjectRef& actor) const;
    void processQueryWindTunnelInfo(Bor_EventQueryWindTunnelInfo* query) const;

    // The transit time for a speed: from the template's terms; a speed of
    // the shortest transit of 0 counts every speed as fast.
    static f32 transitTime(const Bor_ScaleFunnelComponent_Template& tpl, f32 speed);
    // The +x axis turned by the funnel's angle, negated when flipped.
    Vec2d getAxis() const;

    // The funnel's shape and points as updateShape leaves them (a test or a
    // host without animation sets them directly).
    void setShapePoints(const Vec2d* points, u32 count);
    void setEntryExit(const Vec2d& entry, const Vec2d& exit) {
        m_entryPoint = entry;
        m_exitPoint = exit;
    }
    const PhysShapePolygon& getShape() const { return m_shape; }
    const Vec2d& getEntryPoint() const { return m_entryPoint; }
    const Vec2d& getExitPoint() const { return m_exitPoint; }
    const ActorDataList& getTransit() const { return m_transit; }

private:
    const Bor_ScaleFunnelComponent_Template* getFunnelTemplate() const;
    void sendTrigger(Actor* actor, i32 entering) const;

    AnimLightComponent* m_animLight = nullptr;
    ActorDataList m_transit;
    PhysShapePolygon m_shape; // in the funnel actor's frame
    Vec2d m_entryPoint;       // world space; zero until found
    Vec2d m_exitPoint;        // world space; zero until found
};

} // namespace ZOK
