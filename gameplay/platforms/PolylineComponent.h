#pragma once
// Collision polylines that follow an actor's skeletal animation. For every
// animation polyline that a parameter set of the template covers, the
// component builds a PolyLine with a static body, an optional phantom, a
// region entry and per-point game materials; each animation update
// (EventAnimUpdated) moves the points, and polylines that the frame no
// longer shows are destroyed, their actors told to let go.
//
// It keeps the actors standing on its polylines and those hanging from
// them, each with a weight, and answers hit-blocking queries. Rotating,
// solid, axis and hinge platforms derive from it and add their motion
// through the virtual handlers.
//
// Edge indexes that arrive in events and contacts are checked against the
// polyline's point count; an index out of range is ignored. Main thread
// only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class AnimPolyline;
class EventAnimUpdated;
class EventDisableCollision;
class EventForceTransfer;
class EventHangUpdate;
class EventHanging;
class EventQueryBlocksHits;
class EventStickOnPolyline;
class EventStickOnPolylineChangeEdge;
class HitStim;
class PhysPhantom;
class PolyLine;

// One parameter set of the template: the polylines and points it covers and
// what they get. Record: six floats, material, collision, phantom, moving,
// region type, let-hits-through, polyline names, point names.
struct PolylineParameters {
    PolylineParameters();
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_spare0;
    f32 m_weightMultiplier;    // scales the weights of the actors on it
    f32 m_landForceMultiplier; // scales the push of a landing or grab
    f32 m_spare3;
    f32 m_spare4;
    f32 m_spare5;
    StringID m_regionType; // valid: entered in the regions registry
    Path m_gameMaterial;
    i32 m_hasCollision;
    i32 m_hasPhantom;
    i32 m_isMoving; // the shape keeps last frame's copy of the points
    i32 m_letHitsThrough;
    Vector<StringID, MemoryId::mId_Vector> m_polylineNames;
    Vector<StringID, MemoryId::mId_Vector> m_pointNames;
};

class PolylineComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PolylineComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PolylineComponent, MemoryId::mId_ConfigTemplate)

public:
    static constexpr u32 NoIndex = 0xFFFFFFFFu;
    // At most this many actors are told to detach when a polyline goes.
    static constexpr u32 MaxDetachedActors = 32;

    struct PointInfo {
        StringID m_pointName;
        u32 m_boneIdentifier = 0; // the two words of the point's definition
        u32 m_boneName = 0xFFFFFFFFu;
        u32 m_paramsIndex = NoIndex;
    };

    // One built polyline.
    struct ProceduralPolyline {
        StringID m_animRef; // the animation polyline it comes from
        PolyLine* m_polyline = nullptr;
        PhysPhantom* m_phantom = nullptr;
        SafeArray<PointInfo, 8, MemoryId::mId_SafeArray> m_pointInfos;
        u32 m_paramsIndex = NoIndex;
        StringID m_regionType;
        i32 m_seen = 0;    // the current frame shows it
        i32 m_inWorld = 0; // body, phantom and region registered

        ZOK_ENGINE_ALLOCATION()
    };

    // An actor standing on a polyline.
    struct PolyUsers {
        StringID m_animRef;
        u32 m_edgeIndex = NoIndex;
        ObjectRef m_actor;
        f32 m_weight = 0.f;
    };

    // An actor hanging from a polyline.
    struct HangingActor {
        ObjectRef m_actor;
        StringID m_animRef;
        Vec2d m_pos; // hang point
        u32 m_edgeIndex = NoIndex;
        f32 m_t = 0.f; // along the edge, 0 at its start
        f32 m_weight = 0.f;
        Vec2d m_speed;
    };

    typedef SafeArray<ProceduralPolyline*, 8, MemoryId::mId_SafeArray> ProcPolylineList;
    typedef SafeArray<PolyUsers, 8, MemoryId::mId_SafeArray> UserList;
    typedef SafeArray<HangingActor, 8, MemoryId::mId_SafeArray> HangingList;

    PolylineComponent();
    // clear().
    ~PolylineComponent() override;

    void onEvent(Event* event) override;
    // No instance field.
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    // Game materials declared, animation found, events registered, update
    // group 0; a plain polyline component that is the actor's only one
    // switches off the simple render's own bone computation.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    // Polylines leave the world and stay built.
    void onBecomeInactive() override;
    void onResourceReady() override;

    // --- added virtual operations, in slot order ---
    // Sets the model read once the animation is loaded.
    virtual void readModel();
    virtual void processNewUser(EventStickOnPolyline* event);
    virtual void processNewHanging(EventHanging* event);
    virtual void processHangingUpdate(EventHangUpdate* event);
    virtual void processUserEdgeChange(EventStickOnPolylineChangeEdge* event);
    virtual void processHitStim(HitStim*) {}
    virtual void processAnimUpdated(EventAnimUpdated* event);
    virtual void processPhysBodyForceEvent(EventForceTransfer*) {}
    virtual void processQueryBlockHits(EventQueryBlocksHits* event);
    virtual void processDisableCollision(EventDisableCollision* event);
    virtual void onNewHangActor(EventHanging* event, ProceduralPolyline* procPolyline);
    virtual void onRemoveHangActor(EventHanging* event);
    virtual void onNewUser(EventStickOnPolyline* event, ProceduralPolyline* procPolyline);
    virtual void onRemoveUser(EventStickOnPolyline* event);

    // --- queries ---
    // Every hanging actor's and user's weight.
    f32 getWeight() const;
    // The largest user weight, 0 without users (hangers not counted).
    f32 getMaxUserWeight() const;
    // Users plus hanging actors on the polyline of that animation name.
    u32 getUserCount(const StringID& animRef) const;
    bool containsPolyline(const ObjectRef& ref) const;
    PolyLine* getPolylineFromAnimRef(const StringID& name) const;
    ProceduralPolyline* getProcPolylineFromAnimRef(const StringID& name) const;
    ProceduralPolyline* getProcPolylineFromObjRef(const ObjectRef& ref) const;
    // The point's set for i below the point count, else the polyline's.
    const PolylineParameters& getPolylineParametersFromPolyPoint(const ProceduralPolyline* procPolyline, u32 i) const;

    // Flag set on an enabled component: every polyline is deleted and both
    // actor lists emptied; while disabled no polyline is built.
    void setDisabled(i32 flag);
    i32 isDisabled() const { return m_disabled; }
    // Every polyline deleted, lists emptied, model and registration off.
    void clear();

    const ProcPolylineList& getProcPolylines() const { return m_procPolylines; }
    const UserList& getUsers() const { return m_users; }
    const HangingList& getHangingActors() const { return m_hangingActors; }
    AnimLightComponent* getAnimComponent() const { return m_animComponent; }
    i32 isModelRead() const { return m_modelRead; }
    i32 isRegistered() const { return m_registered; }
    void setApplyGameMaterials(i32 on) { m_applyGameMaterials = on; }

protected:
    const class PolylineComponent_Template* getPolylineTemplate() const;
    // Builds the polyline of an animation polyline that the frame shows;
    // null when no set covers it, the set wants nothing, or the frame has
    // no points for it.
    ProceduralPolyline* createPolylineFromAnim(const AnimPolyline* animPolyline);
    // A record with a polyline owned by the actor over those points, its
    // edges computed, without shape and out of the world; null when out of
    // memory.
    ProceduralPolyline* newProcPolyline(const StringID& animRef, const Vec2d* points, u32 count, i32 loop);
    void updatePolylines(f32 dt);
    void updateAnimPolyline(f32 dt, ProceduralPolyline* procPolyline, i32 mirrored);
    void deletePolyline(ProceduralPolyline* procPolyline);
    // The edge exists on that polyline.
    static bool isEdgeValid(const ProceduralPolyline* procPolyline, u32 edgeIndex);
    // The position of the polyline's first point of that name; false for a
    // null polyline, the invalid name (unnamed points carry it) or a name
    // no point has.
    static bool getNamedPointPos(const ProceduralPolyline* procPolyline, const StringID& pointName, Vec2d& out);

    i32 m_disabled;
    ProcPolylineList m_procPolylines;
    AnimLightComponent* m_animComponent;
    HangingList m_hangingActors; // in arrival order
    UserList m_users;            // in arrival order
    i32 m_modelRead;
    i32 m_applyGameMaterials;
    i32 m_registered;

protected:
    // Body, phantom and region of a built polyline into the world at the
    // actor's depth, or out of it; also for polylines a derived component
    // builds itself.
    void putInWorld(ProceduralPolyline* procPolyline);
    void takeOutOfWorld(ProceduralPolyline* procPolyline);
};

// Whether a record's list of animation polylines names that one.
inline bool listsPolyline(const Vector<StringID, MemoryId::mId_Vector>& names, const StringID& name) {
    for (const StringID& n : names)
        if (n == name)
            return true;
    return false;
}

// The first of the platform records (each with its m_polylines list) that
// lists the animation polyline, with its index; null and NoIndex when none
// does.
template <class Record, u32 K>
const Record* findRecordListingPolyline(const Vector<Record, K>& records, const StringID& name, u32& outIndex) {
    for (u32 i = 0; i < records.size(); ++i)
        if (listsPolyline(records[i].m_polylines, name)) {
            outIndex = i;
            return &records[i];
        }
    outIndex = PolylineComponent::NoIndex;
    return nullptr;
}

class PolylineComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PolylineComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PolylineComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    typedef Vector<PolylineParameters, MemoryId::mId_Vector> ParameterList;

    PolylineComponent_Template() : m_polylineParams(), m_keepAnimUpdate(0) {}

    // The sets (a count, then each set's block), then keepAnimUpdate.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PolylineComponent::GetClassCRCStatic(); }

    // The set at that index; the default set for NoIndex and for any index
    // outside the sets.
    const PolylineParameters& getPolylineParameters(u32 index) const;
    // The first set naming the point, or else the polyline; a set naming
    // neither (both lists empty) is the default, the last such one winning;
    // NoIndex when nothing matches.
    u32 getPolylineParametersIndex(const StringID& polylineName, const StringID& pointName) const;
    // The set every polyline falls back to: the constructed values.
    static const PolylineParameters& getDefaultPolylineParams();

    ParameterList m_polylineParams;
    i32 m_keepAnimUpdate;
};

} // namespace ZOK
