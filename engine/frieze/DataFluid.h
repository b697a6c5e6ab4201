#pragma once
// The liquid surface of a water (Fluid) or string frieze: its edge fluids
// and drawing levels (made by the build, FriezeBuilder_InFluid.cpp), the
// actors in or on it, the linked string-wave generators and the shapers
// registered on its layers (DataFluid.cpp). The frieze owns it and
// destroys it at every rebuild.
//
// Positions are frieze-local (world minus the frieze's position) unless
// said otherwise. A frame allocates nothing once the height arrays exist
// (the first update makes them) and the lists have grown.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABBBuilder.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "engine/frieze/EdgeFluid.h"

namespace ZOK {

class Frise;
class FriseConfig;
class FluidShaper;

// One actor in or on the liquid.
struct FluidActorEntry {
    ObjectRef m_actor;
    Vec2d m_lastPos;             // world position at the previous update
    f32 m_influenceFactor = 0.f; // carried from one update to the next
    f32 m_weight = 0.f;
    f32 m_radius = 0.f;
    f32 m_speedFactor = 1.f;
    i32 m_useQuery = 0; // asks the actor where it acts (EventQueryWaterInfluence)
};

class DataFluid {
public:
    DataFluid();
    // Releases the shapers.
    ~DataFluid();
    DataFluid(const DataFluid&) = delete;
    DataFluid& operator=(const DataFluid&) = delete;

    // --- build ---
    // Stores the frieze's reference (a null frieze changes nothing).
    void setFrieze(Frise* frieze);
    // The frieze, resolved now; null when it is gone.
    Frise* getFrieze() const;
    // up + down + 1 levels per edge fluid, weights rising to 1 at the surface.
    void computeEdgeFluidLevels(i32 levelsUp, i32 levelsDown, i32 hasSideLevels);
    // One side level per edge fluid.
    void addEdgeFluidLevelPerpendicular(i32 side, f32 sizeA, f32 sizeB, f32 depthOffset, f32 levelPos);
    // Every edge fluid's box (corners, height bounds, the side margin of a
    // water frieze) into its m_aabb and into the builder.
    void computeAABB(AABBBuilder& builder);
    // Edge fluids, actors and levels emptied.
    void clear();

    // --- run time ---
    void ProcessEdgeFluidList_InFluid(f32 dt);
    void ProcessEdgeFluidList_InString(f32 dt);
    // Texture scrolling (nothing for |dt| < 0.00001).
    void updateUV(f32 dt);
    // Makes missing height and stamp arrays (129 points each).
    void checkElevationMapInitialization(const FriseConfig* config);
    void addActor(const ObjectRef& actor, const Vec2d& speed, f32 radius, f32 speedFactor, f32 weight, i32 useQuery);
    void removeActor(const ObjectRef& actor, const Vec2d& speed);
    void checkActorInfluence();
    // One local push of layer 0 around pos (world).
    void computeInfluence(Vec2d pos, f32 strength, f32 radius, f32* factor, f32 sign, i32 mode, f32 weight);
    // Adds the push to the points of one side of the centre, walking into
    // the neighbouring edge fluids.
    void applyLocalInfluence(const Frise* frieze, const FriseConfig* config, f32 amplitude, i32 edgeFluid, i32 center,
                             i32 start, i32 end, i32 step, i32 mode, i32 radius);
    void sendPerturbation(const Vec2d& pos, f32 strength, f32 radius, i32 mode, f32 weight);
    void processVirtualPerturbers(const Frise* frieze, const FriseConfig* config);
    void handleAbsorptionAtEdgeStartEnd_String(const FriseConfig* config);
    void handlePropagation(const Frise* frieze, const FriseConfig* config);
    void updateCollisionPolyLine_InFluid(Frise* frieze, const FriseConfig* config);
    void updateCollisionPolyLine_InString(Frise* frieze, const FriseConfig* config);
    // The layer that owns a point (its collision stamp), walking into the
    // neighbouring edge fluids; 0 past either end.
    u8 getGameMaterialIndexAt_InString(const EdgeFluid* edgeFluid, u32 edgeFluidIndex, i32 point) const;
    void updateVisualPolyLine(Frise* frieze, const FriseConfig* config);
    void addFluidShaper(u32 layer, FluidShaper* shaper);
    void removeFluidShaper(u32 layer, FluidShaper* shaper);
    void deleteFluidShapers();
    void addStringWaveGenerator(const ObjectRef& generator);
    void removeStringWaveGenerator(const ObjectRef& generator);
    void setLayerCollisionHeightMultiplier(u32 layer, f32 value);
    void resetAllLayerSettings();

    // The shared random sequence of splashes: s = s x 1664525 + 1013904223,
    // a float in [0, 1) from its upper bits. 548 at start-up, never reset.
    static f32 randomWater();
    static u32 getRandomWaterState();

    // Layers the steps walk: the configuration's count, limited by the
    // copy's layers and the three an edge fluid holds.
    u32 getLayerCount(const FriseConfig* config) const;
    // All points of all edge fluids (N + 1 each).
    u32 getTotalPointCount() const;

    ObjectRef m_frieze;
    Vector<EdgeFluid> m_edgeFluids;
    Vector<EdgeFluidLevel> m_levels;
    Vector<FluidActorEntry> m_actors;
    Vector<ObjectRef> m_stringWaveGenerators;
    i32 m_buildCollision;
    f32 m_weightFactor;
    Vector<FluidFriseLayer> m_layers;
    Vector<FluidShaper*> m_shapers[EdgeFluid::LayerCount];
    AABBBuilder m_aabbBuilder;
    // The actors walked while events go out (a copy, so that an actor that
    // leaves in its handler changes nothing under the walk).
    Vector<ObjectRef> m_actorScratch;

    ZOK_ENGINE_ALLOCATION()

private:
    // The frame's frieze and config, after the UV scroll; null (and nothing
    // done) without edge fluids or a config.
    const FriseConfig* beginFrame(f32 dt, Frise*& frieze);
    i32 findActor(const ObjectRef& actor) const;
    void sendCollisionChanged(Frise* frieze);
};

} // namespace ZOK
