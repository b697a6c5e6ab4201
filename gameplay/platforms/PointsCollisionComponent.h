#pragma once
// Collision polylines made from point lists of the template and carried by
// the actor: each frame their points follow the actor's position, scale,
// angle and flip. Characters stand on or hang from them (the stick and hang
// events keep the list of users); each may also be filed as a named region.
// Switching the collision off takes the bodies and regions out of the world
// and tells every user to detach.
//
// Edge indexes that arrive in events are checked against the polyline's
// point count; an event about a polyline of another owner is ignored. Main
// thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class EventHanging;
class EventStickOnPolyline;
class EventStickOnPolylineChangeEdge;
class PhysBody;
class PhysShapePolyline;
class PolyLine;
class PointsCollisionComponent_Template;

// One polyline of the template: points (actor space, before scale and
// angle), game material, region name, loop and moving flags.
struct PolylineData {
    PolylineData() : m_points(), m_gameMaterial(), m_regionId(), m_loop(0), m_moving(0) {}
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Vector<Vec2d, MemoryId::mId_Vector> m_points;
    Path m_gameMaterial; // of every edge
    StringID m_regionId; // valid: the polyline is also a region of that name
    i32 m_loop;          // non-zero: closed
    i32 m_moving;        // non-zero: a moving-polyline body is made for it
};

class PointsCollisionComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PointsCollisionComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PointsCollisionComponent, MemoryId::mId_ConfigTemplate)

public:
    static constexpr u32 NoIndex = 0xFFFFFFFFu;

    // The built polyline of one template record.
    struct PolyRecord {
        PolyLine* m_polyline = nullptr;       // owned, owner actor = this actor
        PhysShapePolyline* m_shape = nullptr; // moving or plain; the polyline owns it
        PhysBody* m_body = nullptr;           // the polyline owns it
        StringID m_regionId;
        i32 m_inWorld = 0; // body and region registered
    };

    // An actor standing on or hanging from one of the polylines.
    struct PolyUsers {
        ObjectRef m_actor;
        ObjectRef m_polyline;
        u32 m_edgeIndex = NoIndex;
    };

    typedef SafeArray<PolyRecord, 4, MemoryId::mId_SafeArray> PolyList;
    typedef SafeArray<PolyUsers, 8, MemoryId::mId_SafeArray> UserList;

    PointsCollisionComponent();
    // Unregisters, deletes the polylines with their shapes and bodies,
    // clears the users.
    ~PointsCollisionComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Materials, polylines (placed at once), bodies, regions; then the
    // events.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override { registerPolylineDatas(); }
    void onBecomeInactive() override { unregisterPolylineDatas(); }
    // Unless disabled: every polyline follows the actor.
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    // When it changes: off takes bodies and regions out and detaches the
    // users; on puts bodies and regions back while the component is active.
    void setDisabled(i32 disabled);
    i32 isDisabled() const { return m_disabled; }
    // Every user that still resolves gets EventDetach; the list empties.
    void detachAndClearUsers();
    void registerPolylineDatas();
    void unregisterPolylineDatas();

    const PolyList& getPolylines() const { return m_polylines; }
    const UserList& getUsers() const { return m_users; }
    // The polyline of that reference, or null when it is not one of ours.
    PolyLine* getPolyline(const ObjectRef& ref) const;

private:
    const PointsCollisionComponent_Template* getPointsTemplate() const;
    void processNewUser(EventStickOnPolyline* event);
    void processUserEdgeChange(EventStickOnPolylineChangeEdge* event);
    void processHanging(EventHanging* event);
    // Added, or moved to that polyline and edge when already listed; only
    // for our polylines and their edges.
    void addUser(const ObjectRef& actor, const ObjectRef& polyline, u32 edgeIndex);
    void removeUser(const ObjectRef& actor);
    // The template points placed by the actor's position, scale, angle and
    // flip, then the edges recomputed.
    void placePoints(PolyLine* polyline, const PolylineData& data) const;
    void putInWorld(PolyRecord& record);
    void takeOutOfWorld(PolyRecord& record);

    PolyList m_polylines; // one per template record, same order
    UserList m_users;     // in arrival order
    i32 m_disabled;
    i32 m_registered; // active: bodies and regions in the world unless disabled
};

class PointsCollisionComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PointsCollisionComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PointsCollisionComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    typedef Vector<PolylineData, MemoryId::mId_Vector> PolylineDataList;

    PointsCollisionComponent_Template() : m_polylineDatas() {}

    // The polyline records.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PointsCollisionComponent::GetClassCRCStatic(); }

    PolylineDataList m_polylineDatas;
};

} // namespace ZOK
