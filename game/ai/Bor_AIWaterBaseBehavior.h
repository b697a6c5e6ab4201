#pragma once
// The base of the behaviours of actors in water (floating, drowning). It
// keeps the water polyline the actor is in (a closed polyline of a "Swim"
// region), tells that water's owner (a fluid frieze) with EventSwiming when
// the actor enters and leaves it, and measures where the actor is against
// it: inside or not, the surface point above it and the closest point of
// the water's outline. Components give it the water with
// setSwimingPolyline before making it current; without one, its update
// looks for a "Swim" region at the actor's position.
//
// Bor_AIWaterBaseBehavior_Template's fields, after the name: the gravity
// multiplier in water (float, 0).
//
// While current and in a water, the mover swims: the water resistance of
// the game material of the water's first edge (1 when it has none), the
// template's gravity multiplier and no rotation to the ground; leaving the
// water or the behaviour gives it back its template's gravity, no water
// resistance and its rotation. The sound input "DistanceFromSurface" is the
// distance to the surface point (0 while no surface point is known).
//
// Lives with the shared AI bases because friends and enemies both stand on
// it. Main thread only; nothing is allocated per frame.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class PolyLine;
class StickToPolylinePhysComponent;

class Bor_AIWaterBaseBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterBaseBehavior_Template, TemplateAIBehavior)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 m_waterGravityMultiplier = 0.f;
};

class Bor_AIWaterBaseBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterBaseBehavior, AIBehavior)

public:
    // The region type of the water polylines ("Swim").
    static constexpr u32 SwimRegionId = 0x4B05AAA2u;
    // How near the surface counts as at it.
    static constexpr f32 SurfaceThreshold = 0.1f;
    // The sound input of the surface distance.
    static constexpr u32 DistanceFromSurfaceInput = 0xB4981796u;
    // The water resistance of a water whose first edge has no known material.
    static constexpr f32 s_defaultWaterResistance = 1.f;

    Bor_AIWaterBaseBehavior();
    // A water still named hears that the actor left it.
    ~Bor_AIWaterBaseBehavior() override;

    // Caches the mover (null when the actor has none).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Measures the actor against its water, or finds a water region at its
    // position; then the current action.
    void update(f32 dt) override;
    // Water physics on the mover when a water is known.
    void onActivate() override;
    // The action's inputs, then "DistanceFromSurface".
    void updateSoundInputs() override;
    // Leaves the water, then the current action.
    void onDeactivate() override;

    // The water the actor is in (0: none). The old one's owner hears the
    // leave, the new one's the entry; the same water changes nothing.
    void setSwimingPolyline(ObjectRef polyline);
    // The mover swims in the water given, or (null) moves as on land.
    void setSwimingPolylineParameters(const PolyLine* water);
    f32 getWaterResistance() const { return m_waterResistance; }

    const ObjectRef& getSwimingPolyline() const { return m_swimPolyline; }
    StickToPolylinePhysComponent* getPhysComponent() const { return m_physComponent; }
    // The distance from the actor to the water's outline while it is out
    // of the water; 0 inside, and 0 when it cannot be measured.
    f32 getClosestDist() const { return m_closestDist; }
    // The distance from the actor to the surface point above (or below) it.
    f32 getSurfaceDist() const { return m_surfaceDist; }
    i32 isInside() const { return m_inside; }
    // The surface edge above (or below) the actor (0xFFFFFFFF: none) and
    // the ratio of the surface point along it.
    u32 getSurfaceEdge() const { return m_surfaceEdge; }
    f32 getSurfaceRatio() const { return m_surfaceRatio; }
    i32 isAtSurface() const { return m_atSurface; }
    i32 isActive() const { return m_active; }
    const Bor_AIWaterBaseBehavior_Template* getWaterTemplate() const;

protected:
    // EventSwiming, entering or leaving, to the water's owner; the last
    // leave (from the destructor) carries no mover's values.
    void sendSwiming(PolyLine* water, i32 entering, bool last = false);

    StickToPolylinePhysComponent* m_physComponent;
    ObjectRef m_swimPolyline; // 0: none
    u32 m_surfaceEdge;        // 0xFFFFFFFF: none
    f32 m_surfaceRatio;
    u32 m_closestEdge; // 0xFFFFFFFF: none
    f32 m_closestRatio;
    f32 m_waterResistance;
    f32 m_closestDist;
    f32 m_surfaceDist;
    i32 m_atSurface;
    i32 m_inside;
    i32 m_active;
};

} // namespace ZOK
