#pragma once
// A frieze: the pickable that draws a strip of terrain or decor along a list
// of points and gives it collision. It holds its points (frieze-local), the
// path of its configuration (an "fcg" resource) and the per-instance
// settings read from the scene file; from these a build makes its meshes,
// collision polylines and fluid surface.
//
// The object (record, configuration, placement, events, physics
// registration, update) is in Frise.cpp, the build driver in
// FriezeBuilder.cpp and the edge list every build starts from in
// FriezeBuilder_Edges.cpp; texture coordinates in FriezeBuilder_Uvs.cpp,
// outlines in FriezeBuilder_Outline.cpp, the mesh steps in
// FriezeBuilder_Mesh.cpp and FriezeBuilder_MeshStatic.cpp, the build
// methods in FriezeBuilder_In*.cpp and the drawing in FriezeDraw.cpp.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/AABBBuilder.h"
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "engine/actors/ActorBind.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/animation/LightInfo.h"
#include "engine/frieze/FriezeBuilder.h"
#include "engine/frieze/FriezeZoneTables.h"
#include "engine/object/Pickable.h"
#include "engine/physics/PolyPointList.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimTrack;
class DataFluid;
class EdgeFluid;
class FluidShaper;
class Event;
class FriezeConnectionResult;
class FriezeFullData;
class FriezeMeshAnimData;
class FriezeMeshStaticData;
class FriezePlugin;
class FriseConfig;
class MeshOverlayData;
class ObjectGroup;
class PolyLine;

class ResourceGroup;
class FriseTextureConfig;
class ZOK_IndexBuffer;
class ZOK_Mesh;
class ZOK_VertexBuffer;
struct ZOK_MeshElement;
struct VertexAnim;

class Frise : public Pickable {
    ZOK_DECLARE_CLASS_CRC(Frise, Pickable)
    // The liquid moves the frieze's collision and visual polylines.
    friend class DataFluid;
    ZOK_DECLARE_CREATE_NEW(Frise, MemoryId::mId_Frieze)

public:
    // m_flags bits (bit 31 the most significant).
    enum : u32 {
        Flag_RecomputePending = 0x80000000u,  // the next update rebuilds
        Flag_CollisionDisabled = 0x40000000u, // by EventDisableCollision
        Flag_PhysicRegistered = 0x20000000u,  // collision polylines in the physics world
        Flag_AnimatedTexture = 0x10000000u,   // a texture configuration is an animation
        Flag_NeedsUpdate = 0x08000000u        // needs a per-frame update
    };

    // Bits of the frieze's cell word, kept with the frieze: the build sets
    // them and the frieze's own update reads the static bit; the world's
    // cells do not read the word.
    enum : u32 {
        Cell_Static = 0x80000000u,      // placed once: no per-frame placement work
        Cell_HasCollision = 0x10000000u // collision polylines exist
    };

    // --- edge list (FriezeBuilder_Edges.cpp) ---
    // One edge of the working list: a segment of the points with its two
    // border lines, its corner at the start and its visible part.
    struct edgeFrieze {
        Vec2d m_pos;             // start (frieze-local)
        Vec2d m_vector;          // start to stop
        Vec2d m_direction;       // normalised, (0, 0) when too short
        Vec2d m_normal;          // (-d.y, d.x): towards the upper border
        Vec2d m_interUp;         // corner point on the upper border at the start
        Vec2d m_interDown;       // corner point on the lower border at the start
        Vec2d m_cornerNormal;    // bisector of the two normals
        f32 m_cornerAngle = 0.f; // signed turn at the start, radians; > 0 away from the normal
        i32 m_build = 1;         // kept; 0 merged into its predecessor
        i32 m_snap = 0;          // drawn only as a corner
        f32 m_norm = 0.f;        // visible length
        f32 m_startCoeff = 0.f;  // visible part, as fractions of the edge
        f32 m_normUv = 0.f;
        i32 m_holeMode = 0; // bit 0 collision hole, bit 1 visual hole
        f32 m_scaleCur = 1.f;
        f32 m_scaleInit = 1.f;
        f32 m_heightStart = 1.f;
        f32 m_heightStop = 1.f;
        i32 m_switchTexture = 0;
        Vec2d m_points[4]; // down-start, up-start, down-stop, up-stop
        f32 m_stopCoeff = 1.f;
        u32 m_idPoint = 0; // index of the start point in the point list
    };
    // Consecutive kept edges drawn with one texture.
    struct edgeRun {
        u32 m_idEdgeStart = 0;
        u32 m_edgeCount = 0;
        i32 m_idTex = -1;
        i32 m_idZone = 0;
        f32 m_coeff = 1.f;
    };
    // One collision polyline's stretch of edges and edge runs.
    struct collisionRun {
        u32 m_idEdgeRunStart = 0;
        u32 m_edgeRunCount = 0;
        u32 m_idEdgeStart = 0;
        u32 m_edgeCount = 0;
        u32 m_idEdgeStartInRun = 0;
        u32 m_edgeCountAfterStop = 0;
        f32 m_offsetStart = -1.f;
        f32 m_offsetStop = -1.f;
        u32 m_idPolyline = 0;
        u32 m_doubleMode = 0;
    };
    typedef Vector<edgeFrieze> EdgeList;
    typedef Vector<edgeRun> EdgeRunList;
    typedef Vector<collisionRun> CollisionRunList;
    typedef SafeArray<VertexPCT, 512> StaticVertexList;
    typedef SafeArray<VertexPNC3T, 512> AnimVertexList;
    typedef SafeArray<u16, 128> IndexList;
    typedef SafeArray<u16, 128> AnimIndexList;
    typedef SafeArray<Vec2d> Outline;

    // The working arrays a build method fills: vertices and one index list
    // per element of the static and of the animated mesh.
    struct BuildArrays {
        StaticVertexList& staticVertices;
        IndexList* staticIndexLists;
        AnimVertexList& animVertices;
        AnimIndexList* animIndexLists;
        const Matrix44* placement; // the static frieze's placement, null for a moving one
    };

    // The working record of one edge run's corners (mesh builders).
    struct CornerRounder {
        edgeFrieze* m_edgeCur = nullptr;  // edge after the corner
        edgeFrieze* m_edgeLast = nullptr; // edge before it
        const edgeRun* m_edgeRun = nullptr;
        FriseConfig* m_config = nullptr;
        u16* m_idxUp = nullptr;    // the strip's current upper vertex
        u16* m_idxDown = nullptr;  // and lower one
        f32* m_uvXRatio = nullptr; // factor of every U advance
        Vec2d* m_uvDown = nullptr;
        Vec2d* m_uvUp = nullptr;
        f32* m_uvXOffsetUp = nullptr; // U still to apply on the upper side
        f32* m_uvXOffsetDown = nullptr;
        u16* m_idxCenter = nullptr; // the pivot, on the inner side
        u16* m_idxOuter = nullptr;  // the outer side's current vertex
        Vec2d* m_uvOuter = nullptr;
        f32* m_uvXOffsetOuter = nullptr;
        f32 m_zOuter = 0.f;
        u32 m_colorOuter = 0;
        Vec2d m_posStart;  // arc start, rotated step by step by a round fan
        Vec2d m_posStop;   // arc end
        Vec2d m_posCenter; // pivot
        Vec2d m_posCorner; // outer corner point
        u32* m_idEdgeInRun = nullptr;

        // Points the record at one run's strip state, starting on the run's
        // first edge (the static and animated strips share it).
        void bindRun(edgeFrieze& first, const edgeRun& run, FriseConfig* config, u16& idxUp, u16& idxDown,
                     f32& uvXRatio, Vec2d& uvUp, Vec2d& uvDown, f32& uvXOffsetUp, f32& uvXOffsetDown,
                     u32& idEdgeInRun) {
            m_edgeLast = &first;
            m_edgeRun = &run;
            m_config = config;
            m_idxUp = &idxUp;
            m_idxDown = &idxDown;
            m_uvXRatio = &uvXRatio;
            m_uvDown = &uvDown;
            m_uvUp = &uvUp;
            m_uvXOffsetUp = &uvXOffsetUp;
            m_uvXOffsetDown = &uvXOffsetDown;
            m_idEdgeInRun = &idEdgeInRun;
        }
    };

    // A vertex or index buffer waiting for its release (frames left).
    struct FreeVBData {
        i32 m_frameCount = 0;
        ZOK_VertexBuffer* m_vb = nullptr;
    };
    struct FreeIBData {
        i32 m_frameCount = 0;
        ZOK_IndexBuffer* m_ib = nullptr;
    };

    // A fan's step count is clamped to [1, MaxFanSteps]; a mesh holds at
    // most MaxMeshVertices (16-bit indices).
    static constexpr u32 MaxFanSteps = 65535;
    static constexpr u32 MaxMeshVertices = 65536;
    // What the renderer is asked for a static mesh's vertex buffer.
    static constexpr u32 StaticVertexFormat = 7;
    static constexpr u32 StaticVertexKind = 3;
    // The animated mesh's vertex buffer and the material type of its elements.
    static constexpr u32 AnimVertexFormat = 0x8187;
    static constexpr u32 AnimVertexKind = 2;
    static constexpr u32 AnimMaterialType = 3;
    // The overlay mesh's vertex buffer and the blend mode of its element.
    static constexpr u32 OverlayVertexFormat = 23;
    static constexpr u32 OverlayVertexKind = 9;
    static constexpr u32 OverlayBlendMode = 6;
    // The light pass runs on one drawn frame in LightRefreshPeriod.
    static constexpr u32 LightRefreshPeriod = 8;
    // Frames a released buffer waits (the graphics processor may read it).
    static constexpr i32 FreeDelayFrames = 3;

    // The shared build record.
    static FriezeRecomputeData_Static m_recomputeData;
    // The Archi and Pipe tables, shared by every build of those methods.
    static ZoneTables m_zoneTables;

    // What getAnchorPos answers, from the bounds of the points.
    enum AnchorMode : int {
        Anchor_None = 0, // read as Anchor_Center on load
        Anchor_Center = 1,
        Anchor_Min = 2,
        Anchor_Max = 3,
        Anchor_Min2 = 4,  // as Anchor_Min
        Anchor_Max2 = 5,  // as Anchor_Max
        Anchor_Custom = 6 // m_anchorPos
    };

    // Members at their initial values; base-object type 2; not physically
    // ready; recompute pending.
    Frise();
    ~Frise() override;

    // --- record ---
    // Object group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The Pickable record, then the frieze's groups in their fixed order
    // (see the .cpp). A failed read leaves the stream failed.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // --- loading ---
    // Called by the scene when it finishes reading its data (possibly on the
    // loading thread): setFriseConfig, unless the resource manager already
    // knows the configuration's path.
    void preloadFileDependencies();
    // onLoaded(1), then the recompute-pending bit is cleared: the frieze
    // keeps the computed data it has.
    void postCheckPoint();
    // Collision enabled, alpha 1, anchor mode 0 read as 1, configuration
    // chosen, Pickable::onLoaded, placement from the world initial values
    // (type not 1, or a moving frieze), the build (type not 1), colours and
    // physical readiness.
    void onLoaded(HotReloadType type) override;
    // Chooses the configuration of the path: nothing changes when the
    // frieze's group holds it already; otherwise a configuration the
    // resource manager knows (one more user), else one read from its file,
    // else the default configuration (made static when read), else none.
    // On the main thread the user count and the group change at once; on
    // another thread the changes are queued in the resource manager. The
    // plug-in is made again from the configuration's plug-in name.
    void setFriseConfig(const Path& path);
    // Reads the configuration file of the path (its cooked name) into the
    // resource of that path (made when the manager has none). Null when the
    // file cannot be opened or its data do not read whole.
    static FriseConfig* loadFriezeConfig(const Path& path, int);
    // False for a moving frieze and for the Fluid and String builds.
    bool canConnectToOtherFrieze() const;
    FriezePlugin* getPlugin() const { return m_plugin; }

    // --- computed data ---
    // Sets the recompute-pending bit and runs executeRecomputeData.
    void forceRecomputeData();
    // The build (FriezeBuilder.cpp): clamps, routing, the build method of
    // the configuration, then bounds, visual polyline and region, physics
    // registration and the per-frame flags. Without a configuration every
    // computed thing is cleared.
    void executeRecomputeData();
    void initDatas();
    void checkDataConsistency();
    // The element a texture configuration is routed to in this build, or null.
    static MeshElementRouter* getRoutingElement(u8 table, u32 textureIndex);
    // The first texture configuration that is neither the skipped nor the
    // filling one and has a path; -1 when none.
    static i32 getFirstNoFillTextureIndex(const FriseConfig* config);
    // Bounds relative to the position (widened to 1 x 1 at least).
    void updateAABB(FriseConfig* config);
    // Static collision polylines from frieze-local into world space.
    void switchCollisionsToGlobalSpace();
    // The colour factor into the meshes.
    void applyColorFactors();
    // Region, meshes, collision, visual polyline and fluid cleared, full
    // data deleted.
    void clearComputedData();
    void createFriezeFullData();
    void deleteFriezeFullData();
    void clearVisualPolyline();
    // The collision polylines and their local copies deleted.
    void clearCollisionData();
    // Collision polylines waiting for a recompute run it; their bound
    // objects follow.
    void udpateCollisionData(f32 dt);
    // Builds first when a build is pending; registers the collision
    // polylines (unless collision is disabled) and marks the frieze
    // registered.
    void registerPhysic();
    void unregisterPhysic();
    FriezeFullData* getFullData() const { return m_fullData; }
    // Whether a looped list was opened for an Extremity build, to be closed
    // again by this frieze's next build of another method.
    u32 isLoopOpened() const { return m_loopOpened; }

    // --- texture coordinates (FriezeBuilder_Uvs.cpp) ---
    // The U length of an edge: its visible length (the whole polyline edge
    // between two visual holes, up to the point next to one hole) divided
    // by its mean scale; k is 0.5 / height.
    void setEdgeNormUv(edgeFrieze& edge, f32 k, const edgeFrieze* last, const edgeFrieze* next) const;
    // U of the corner at the edge's start, with the run's current coefficient.
    static f32 getUvCornerBy2(const FriseConfig* config, const edgeRun& run, const edgeFrieze& edge,
                              const edgeFrieze& last);
    static f32 getCornerRounderUv(const FriseConfig* config, f32 angle, f32 coeff, f32 radius, f32 scale);
    // The chord of one fan step: 2 radius sin(angle / 2).
    static f32 getCornerEdgeNorm(f32 angle, f32 radius);
    static f32 getCornerSquareArcBy2(f32 angle, f32 coeff, const Vec2d& vector, f32 factor);
    // Every edge's U length in the run; each corner's U goes to the edge
    // before it.
    void setEdgeRunNormUv(const FriseConfig* config, EdgeList& edges, const edgeRun& run) const;
    // setEdgeRunNormUv, then the coefficient that makes the run a whole
    // number of U steps (at least one); 0 without a step or length.
    void setEdgeRunCoeffUv(const FriseConfig* config, EdgeList& edges, edgeRun& run) const;
    bool setEdgeRunListCoeffUv(EdgeList& edges, EdgeRunList& runs) const;
    // Neighbouring runs of one texture merged (round the loop of a looped frieze).
    void orderEdgeRunListByTextureId(EdgeRunList& runs) const;
    // The strip's first U: the requested start in whole U steps, modulo one
    // repeat; the build record keeps the reduced value.
    static f32 getUvX_Start();
    static void updateUvs(const edgeRun& run, const edgeFrieze& edge, Vec2d& uvA, Vec2d& uvB, f32 f, f32 dA, f32 dB);
    static void updateEdgeCornerUvs(CornerRounder& corner, f32& u, f32 a, f32 b);
    static void setCornerRounderDatas(const FriseConfig* config, const edgeFrieze& edge, f32 f, u32& steps,
                                      f32& stepAngle, f32& stepU, f32& halfU, f32 coeff);
    // max(1, floor(scale x angle x stepsPerRadian + 0.5)), at most MaxFanSteps.
    static u32 getCornerStepNb(f32 angle, f32 stepsPerRadian, f32 scale);
    static f32 getCoeffScaleStepFanToBlend(const edgeFrieze& edge, const edgeFrieze& last);
    static bool flipEdge(f32 x) { return x < 0.f; }

    // --- outlines (FriezeBuilder_Outline.cpp) ---
    // Point lists across the strip at an offset (0 the lower border, 1 the
    // upper one), appended to the outline handed in. A hole mode of 0 counts
    // the visual holes, any other value the collision holes.
    //
    // The inner corners of a run, from its edge `first` on and short of its
    // last `trailing` edges: a straight corner (angle exactly 0) gives the
    // edge's start, a hole the points on the polyline, else the corner. The
    // run's first point and last stop are not emitted.
    void buildOutline_EdgeRunWithCornerRounder(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                               const edgeRun& run, f32 offset, f32 stepsPerRadian, u32 first,
                                               u32 trailing, int holeMode) const;
    void buildOutline_EdgeRunWithCornerSquare(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                              const edgeRun& run, f32 offset, u32 first, u32 trailing,
                                              int holeMode) const;
    // The corner where a run begins after lastRun (nothing without one):
    // holes first, then a rounded corner at equal offsets (even at angle 0)
    // or a blended curve between them. The square variant takes its two
    // offsets in the opposite order and always emits three points.
    void buildOutline_StartEdgeRunCornerRounder(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                const edgeRun* lastRun, const edgeRun& run, f32 offsetLast,
                                                f32 offsetCur, f32 stepsPerRadian, int holeMode) const;
    void buildOutline_StartEdgeRunCornerSquare(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                               const edgeRun* lastRun, const edgeRun& run, f32 offsetCur,
                                               f32 offsetLast, int holeMode) const;
    // last's stop, edge's corner point, edge's start.
    static void buildOutline_CornerSquare(Outline& outline, const edgeFrieze& edge, const edgeFrieze& last, f32 offset);
    // A fan of n + 1 points round the inner corner point, or the blended
    // curve when the two heights differ.
    static void buildOutline_CornerRounder(Outline& outline, const edgeFrieze& edge, const edgeFrieze& last, f32 offset,
                                           f32 stepsPerRadian);
    // The cubic curve from last's stop to edge's start, at least 2 steps;
    // both handles at `control` when given. half > 0 emits its second half
    // (from the middle sample), half < 0 its first, 0 the whole.
    static void buildOutline_CornerRounderBlending(Outline& outline, const edgeFrieze& last, const edgeFrieze& edge,
                                                   f32 offsetStop, f32 offsetStart, f32 stepsPerRadian, int half,
                                                   const Vec2d* control);
    // Moves the two handles of the curve that blends a corner between two
    // heights or offsets.
    static void buildOutline_initPosCornerRounderBlending(const edgeFrieze& last, const edgeFrieze& edge, Vec2d& p1,
                                                          Vec2d& p2, f32 f1, f32 f2);
    // The ends of a square corner between two offsets and the blended
    // curve's point at one half between them.
    static void setPos_CornerSquareBlending(Vec2d& stop, Vec2d& start, Vec2d& mid, const edgeFrieze& edge,
                                            const edgeFrieze& last, f32 offsetStart, f32 offsetStop);
    // Middle and start points at edge idEdge's start (the edge before it
    // wrapped round the list).
    static void buildOutline_CornerSquareBlending_startEdgeRun(Outline& outline, const EdgeList& edges, u32 idEdge,
                                                               f32 offsetStart, f32 offsetStop);
    // Stop and middle points at edge idEdge's stop (the next edge wrapped).
    static void buildOutline_CornerSquareBlending_stopEdgeRun(Outline& outline, const EdgeList& edges, u32 idEdge,
                                                              f32 offsetStop, f32 offsetNext);
    // True when a hole beside the corner decided it (its points emitted):
    // both sides holed pass through the polyline point, else the points
    // where the strip meets the hole.
    bool buildOutlineFromHole(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                              const edgeFrieze& last, f32 offsetStop, f32 offsetStart, int holeMode) const;
    bool buildOutlineFromHoleVisual(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                    const edgeFrieze& last, f32 offsetStop, f32 offsetStart) const;
    bool buildOutlineFromHoleCollision(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                       const edgeFrieze& last, f32 offsetStop, f32 offsetStart) const;
    // At a hole, square to the polyline: the lower border's point and the
    // point at the offset (start: lower first; stop: offset first, with the
    // position and scale of polyline point idPoint). The collision variants
    // emit only the point at the offset.
    void buildOutline_PosStartOnEdgeWithHole(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                             f32 offset) const;
    void buildOutline_PosStopOnEdgeWithHole(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                            f32 offset, u32 idPoint) const;
    void buildOutline_PosStartOnEdgeWithHoleCollision(const FriseConfig* config, Outline& outline,
                                                      const edgeFrieze& edge, f32 offset) const;
    void buildOutline_PosStopOnEdgeWithHoleCollision(const FriseConfig* config, Outline& outline,
                                                     const edgeFrieze& edge, f32 offset, u32 idPoint) const;

    // --- mesh steps (FriezeBuilder_Mesh.cpp, FriezeBuilder_MeshStatic.cpp) ---
    static void setVtxColor(const FriseTextureConfig& tc, u32& colorUp, u32& colorDown);
    void setVtxColorWithExtrem(const FriseTextureConfig& tc, u32& colorUp, u32& colorDown, u32& colorUpExtremity,
                               u32& colorDownExtremity, int forceExtremity) const;
    static void setQuadColor_StartExtremity(u32* colors, u32 down, u32 up, u32 downExtremity, u32 upExtremity);
    static void setQuadColor_StopExtremity(u32* colors, u32 down, u32 up, u32 downExtremity, u32 upExtremity);
    static void setVtxBorderLeftPosDown(const edgeFrieze& edge, Vec3d& out);
    static void setVtxBorderLeftPosUp(const edgeFrieze& edge, Vec3d& out);
    static void setVtxBorderRightPosDown(const edgeFrieze& edge, Vec3d& out);
    static void setVtxBorderRightPosUp(const edgeFrieze& edge, Vec3d& out);
    static void setVtxPosDown(const Vec2d& pos, Vec3d& out);
    static void setVtxPosUp(const Vec2d& pos, Vec3d& out);
    static void setVtxPos(const Vec2d& pos, Vec3d& out, f32 z);
    static void setQuadPos_StartExtremity(const edgeFrieze& edge, Vec2d* pos, f32 offset, f32 height, f32 length,
                                          int fromPolyline);
    static void setQuadPos_StopExtremity(const edgeFrieze& edge, Vec2d* pos, f32 offset, f32 height, f32 length,
                                         int fromPolyline);
    // Four vertices (down-start, up-start, down-stop, up-stop) and their
    // two triangles.
    static void buildVB_Static_Quad(StaticVertexList& vertices, IndexList& indices, const Vec2d* pos, const Vec2d* uv,
                                    const u32* colors, int flip);
    // The quad from the current pair to the array's last two vertices.
    static void addIndex_Static_Quad(StaticVertexList& vertices, IndexList& indices, u16& idxDown, u16& idxUp,
                                     int flip);
    // Different lower alphas decide the diagonal: flip when A's is below B's.
    static void setFlipQuadWithAlphaBorder(int& flip, u32 colorA, u32 colorB);
    void buildVB_Static_EdgeRun(FriseConfig* config, EdgeList& edges, const edgeRun& run, StaticVertexList& vertices,
                                IndexList& indices, u32 colorUp, u32 colorDown, u32 colorUpEnds, u32 colorDownEnds,
                                u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32 uvXRatio) const;
    void buildVB_Static_EdgeRunCorner(FriseConfig* config, EdgeList& edges, const edgeRun& run,
                                      StaticVertexList& vertices, IndexList& indices, u32 colorUp, u32 colorDown,
                                      u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32& uvXOffsetUp,
                                      f32& uvXOffsetDown, f32 uvXRatio) const;
    void buildVB_Static_addVtxOnStartPosEdge(const FriseConfig* config, const edgeFrieze& edge,
                                             StaticVertexList& vertices, u32 colorUp, u32 colorDown, u16& idxUp,
                                             u16& idxDown, Vec2d& uvUp, Vec2d& uvDown,
                                             const edgeFrieze* previous) const;
    static void buildVB_Static_addVtxOnStopPosEdge(const edgeFrieze& edge, StaticVertexList& vertices, u32 colorUp,
                                                   u32 colorDown, u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown);
    void buildVB_Static_Corner(StaticVertexList& vertices, IndexList& indices, CornerRounder& corner) const;
    // Sets the corner's inner (pivot) and outer sides from the turn's sign:
    // indices, U, depth and the arc's start, pivot, stop and corner points.
    void setCornerSides(CornerRounder& corner) const;
    void buildVB_Static_CornerRounder(StaticVertexList& vertices, IndexList& indices, CornerRounder& corner) const;
    void buildVB_Static_CornerRounderBlending(StaticVertexList& vertices, IndexList& indices,
                                              CornerRounder& corner) const;
    void buildVB_Static_CornerSquare(StaticVertexList& vertices, IndexList& indices, CornerRounder& corner) const;
    // One outer vertex of a corner fan at pos (the running outer U and
    // colour) and its triangle's indices, outer - centre - outer.
    static void emitCornerFanVertex(StaticVertexList& vertices, IndexList& indices, CornerRounder& corner,
                                    const Vec2d& pos);
    // One element: its own index buffer, a copy of the texture
    // configuration's material, textures and UV animation.
    static void setMeshElement(ZOK_MeshElement& element, const FriseConfig* config, u32 indexCount, u32 textureIndex);
    // The frieze's static mesh (nothing below 3 vertices, without a
    // configuration, or above MaxMeshVertices, which sets a data error).
    void buildMesh_Static(const StaticVertexList& vertices, const IndexList* indexLists, const Matrix44* matrix);
    // Out of the render lists; its buffers released three frames later.
    void clearMeshStaticData();
    FriezeMeshStaticData* getMeshStaticData() const { return m_meshStaticData; }

    // --- build methods (FriezeBuilder_In*.cpp) ---
    bool buildEdgeRunList_InGeneric(EdgeList& edges, EdgeRunList& runs) const;
    bool buildEdgeRunList_InExtremity(EdgeList& edges, EdgeRunList& runs) const;
    f32 getExtremityLong(f32 r) const;
    // Pulls both ends of the copied edge list in by offset (times the local scale).
    void subtractOffsetExtremity(EdgeList& edges, f32 offset) const;
    void buildCollision_InExtremity(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);

    // --- the Archi build (FriezeBuilder_InArchi.cpp) ---
    // The zone (0 to 3) of a direction: the corner mode when it is 0 to 3,
    // else the Archi zone table's row that holds its angle.
    u32 getZoneId_InArchi(const Vec2d& direction) const;
    // True when the runs were made with a texture.
    bool buildEdgeRunList_InArchi(EdgeList& edges, EdgeRunList& runs) const;
    // Whether idLast would form a run by itself.
    bool isEdgeRun_InArchi(const EdgeList& edges, u32 idCur, u32 idLast, u32 idPrev) const;
    // A bridging edge at the corner where idCur starts, in corner mode 4,
    // when the two edges skip a zone; true when one was inserted.
    bool insertNewEdge_InArchi(EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast) const;
    // The bridging edge at idCur's corner; cur's start and last's stop move
    // to its ends.
    edgeFrieze buildNewEdge_InArchi(EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast) const;
    // Inserts before index (appends for index 0) and counts the edge.
    static void insertNewEdgeInEdgeList(EdgeList& edges, const edgeFrieze& added, u32 index);
    void buildVB_InArchi_Static(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices, IndexList* indexLists);
    // One corner quad over the corner square of cur's start; its U offset
    // from the variance (not -1), else from the set's alternation, which it
    // advances.
    static void buildVB_Static_CornerSquareExt(StaticVertexList& vertices, IndexList& indices, const edgeFrieze& cur,
                                               const edgeFrieze& last, Vec2d* uvs, u32 colorUp, u32 colorDown,
                                               int isOut, f32 variance);
    void buildCollision_InArchi(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);
    // The collision outlines with arch corner points (rounded ones for a
    // smooth pipe).
    void buildCollision_InArchi_CornerSquare(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns,
                                             bool pipe);
    // Arch corner points at the start of the edge run: mode 0 last's stop
    // and the corner point, 1 the corner point and the run's start, any
    // other the three.
    void buildCollision_ExtremityWithCoord(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                           const edgeRun& edgeRun, const collisionRun& run, f32 tStart, f32 tStop,
                                           int mode) const;
    static Vec2d buildCollision_getCornerExtremityWithCoord(const FriseConfig* config, i32 textureIndex,
                                                            const collisionRun& run, const edgeFrieze& edge,
                                                            const edgeFrieze& last);

    // --- the Pipe build (FriezeBuilder_InPipe.cpp) ---
    u32 getZoneId_InPipe(const Vec2d& direction) const;
    bool buildEdgeRunList_InPipe(EdgeList& edges, EdgeRunList& runs) const;
    bool isEdgeRun_InPipe(const EdgeList& edges, u32 idCur, u32 idLast, u32 idPrev) const;
    bool insertNewEdge_InPipe(EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast) const;
    // |corner| of at least 3 pi / 8, or above pi / 3 on an edge at least the
    // edge-run minimum long.
    bool isSharpCorner_InPipe(const FriseConfig* config, const edgeFrieze& edge) const;
    void buildVB_InPipe_Static(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices, IndexList* indexLists);
    static void buildVB_Static_CornerSquareExt_InPipe(StaticVertexList& vertices, IndexList& indices,
                                                      const edgeFrieze& cur, const edgeFrieze& last, const Vec2d* uvs,
                                                      u32 colorUp, u32 colorDown, int isOut);
    void buildCollision_InPipe(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);

    // --- the Atlas build (FriezeBuilder_InAtlas.cpp) ---
    // True when a texture exists; with an atlas, one cell's corners and
    // width, the index clamped to the cells (and stored).
    bool setTextureData_InAtlas(const FriseConfig* config, Vec2d& uvUp, Vec2d& uvDown, int& hasAtlas,
                                u32& atlasIndex) const;
    // The polyline's length when the height keeps the cell's proportions
    // over it (the height is changed), else 0.
    f32 setRatioFixed_InAtlas(const FriseConfig* config, const Vec2d& uvUp, const Vec2d& uvDown, int hasAtlas) const;
    // Stretches both ends back so that the edges cover the length.
    static void MatchEdgesWithRatioFixed(EdgeList& edges, f32 length);
    static void setEdgeRunCoeffUv_InAtlas(const EdgeList& edges, edgeRun& run);
    void buildVB_InAtlas(EdgeList& edges, const edgeRun& run, Vec2d uvUp, Vec2d uvDown, BuildArrays& out);

    // --- the Overlay build (FriezeBuilder_Overlays.cpp, FriezeBuilder_MeshOverlay.cpp) ---
    typedef SafeArray<VertexPCBT, 512> OverlayVertexList;
    typedef SafeArray<u16, 128> OverlayIndexList;
    // The swaying quads along every edge; the arrays are made only when the
    // configuration animates vertices and its texture has an atlas.
    void buildFrieze_InOverlay(EdgeList& edges, OverlayVertexList*& vertices, OverlayIndexList*& indices);
    void buildVB_InOverlay(const FriseConfig* config, const FriseTextureConfig& textureConfig, EdgeList& edges,
                           OverlayVertexList*& vertices, OverlayIndexList*& indices);
    static void buildVB_Overlay_Quad(OverlayVertexList& vertices, OverlayIndexList& indices, const Vec2d* pos,
                                     const Vec2d* uv, const u32* colors, u32 blendIndex);
    // The overlay mesh from the arrays, which are then freed (and nulled).
    void buildMesh_Overlay(OverlayVertexList*& vertices, OverlayIndexList*& indices, const Matrix44* matrix);
    void initOverlay(const VertexAnim* anim);
    // The eight offsets of the overlay mesh's top vertices for this frame.
    void setMeshOverlayDataMatrix(const VertexAnim* anim);
    void clearMeshOverlayData();
    MeshOverlayData* getMeshOverlayData() const { return m_meshOverlayData; }
    // The overlay's pseudo-random sequence and its draws in [0, 1).
    static u32 overlayRandomNext(u32 x) { return 1664525u * x + 1013904223u; }
    static f32 overlayRandomUnit(u32 x);
    // The seed of an edge: the product truncated modulo 2^32; 0 for a
    // product that is not finite or not below 2^64.
    static u32 overlaySeed(f32 norm, f32 x);

    // --- the animated mesh (FriezeBuilder_MeshAnim.cpp) ---
    // Moves the animated vertices behind the still ones and remaps the index
    // lists; the first vertex's amplitude x holds 1 + the last still index.
    static void reorderVertexAndIndexListByAnim(AnimVertexList& vertices, AnimIndexList* indexLists, u32 listCount);
    // The frieze's animated mesh (nothing below 3 vertices, without a
    // configuration, or above MaxMeshVertices, which sets a data error).
    void buildMesh_Anim(AnimVertexList& vertices, AnimIndexList* indexLists, const Matrix44* matrix);
    void clearMeshAnimData();
    FriezeMeshAnimData* getMeshAnimData() const { return m_meshAnimData; }
    // (cos a, sin a, cos b, sin b): a the frieze's time x speed + its phase
    // offset, b its animation phase.
    void getvParamsMeshAnim(const VertexAnim* anim, f32* out) const;
    // The sway data of an upper vertex; the phase accumulators advance.
    static void setVtxAnim(const VertexAnim& anim, VertexPNC3T& vertex, const Vec2d& direction);
    static void buildVB_Anim_addVtxOnStartPosEdge(const VertexAnim& anim, const edgeFrieze& edge,
                                                  AnimVertexList& vertices, u32 colorUp, u32 colorDown, u16& idxUp,
                                                  u16& idxDown, Vec2d& uvUp, Vec2d& uvDown);
    static void buildVB_Anim_addVtxOnStopPosEdge(const VertexAnim& anim, const edgeFrieze& edge,
                                                 AnimVertexList& vertices, u32 colorUp, u32 colorDown, u16& idxUp,
                                                 u16& idxDown, Vec2d& uvUp, Vec2d& uvDown);
    static void addIndex_Anim_Quad(AnimVertexList& vertices, AnimIndexList& indices, u16& idxDown, u16& idxUp,
                                   int flip);
    // The animated twins of the static strip and quad; the ten sway floats
    // copied from one vertex to another.
    void buildVB_Anim_EdgeRun(FriseConfig* config, EdgeList& edges, const edgeRun& run, AnimVertexList& vertices,
                              AnimIndexList& indices, u32 colorUp, u32 colorDown, u32 colorUpEnds, u32 colorDownEnds,
                              u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32 uvXRatio) const;
    static void buildVB_Anim_Quad(const VertexAnim& anim, AnimVertexList& vertices, AnimIndexList& indices,
                                  const Vec2d* pos, const Vec2d* uv, const u32* colors, int flip, int animStart,
                                  int animStop);
    static void copyVtxAnim(VertexPNC3T& to, const VertexPNC3T& from);

    // --- collision polylines (FriezeBuilder_Collision.cpp) ---
    // A stretch of outline points [m_idPointStart, m_idPointStop) with one
    // game material (the null material: none).
    struct CollisionByGameMat {
        i32 m_idPointStart = 0;
        i32 m_idPointStop = 0;
        Path m_gameMaterial;
    };
    typedef SafeArray<CollisionByGameMat> GameMatStretchList;
    // Smallest squared distance between consecutive collision points.
    static constexpr f32 collision_normMinSqr = 0.01f;
    // Cuts the edge runs into collision runs and sizes the polyline storage;
    // false (storage cleared) when the frieze gets no collision.
    bool buildCollisionRunList(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);
    // Where a looped frieze's collision starts: just after a collision hole
    // or a run without collision when there is one.
    void getIdEdgeRunStartCollision(const FriseConfig* config, const EdgeList& edges, const EdgeRunList& runs,
                                    u32& idRun, u32& idEdgeInRun) const;
    // The run's last collision hole (walking back from its last edge): on
    // the last edge the start moves to the next run, else just after it.
    static bool isEdgeRunWithCollisionHole(const EdgeList& edges, const edgeRun& run, u32& idRun, u32& idEdgeInRun,
                                           u32 runCount);
    // Whether an edge run takes part in collision at all.
    static bool isEdgeRunColliding(const FriseConfig* config, const EdgeList& edges, const edgeRun& run);
    void initCollisionRun(const FriseConfig* config, const EdgeRunList& runs, collisionRun& run, u32 idRun, u32 idEdge,
                          u32 idEdgeInRun) const;
    // The run's collision offset in [0, 1], mirrored on a back side.
    static f32 getCollisionOffSet(const FriseConfig* config, const edgeRun& run, const collisionRun& collision);
    // Appends the back sides; the polyline count.
    u32 buildCollisionRunListDouble(CollisionRunList& collisionRuns, const FriseConfig* config) const;
    static void setCollisionRunDoubleOffset(collisionRun& run);
    // Re-bases a looped frieze's single edge run on its collision's start.
    void verifyCollision(EdgeRunList& runs, CollisionRunList& collisionRuns) const;
    void buildCollision_EdgeRunList(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);
    void buildCollision_CornerSquare_StartEdgeRun(const FriseConfig* config, const EdgeList& edges, Outline& outline,
                                                  const edgeFrieze& edge, u32 idEdge, f32 offset,
                                                  const collisionRun& run) const;
    void buildCollision_CornerSquare_StopEdgeRun(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                 u32 idEdge, f32 offset, const collisionRun& run) const;
    void addPointsCollision(const FriseConfig* config, const Outline& outline, const GameMatStretchList& stretches,
                            const collisionRun& run);
    // Adds or merges one point into polyline idPolyline; true when appended.
    bool AddPointInCollisionData(const FriseConfig* config, const Vec2d& point, Vec2d& last, Vec2d& before, u32& count,
                                 u32 idPolyline, const Path& gameMaterial);
    bool AddPointInCollisionDataWithGMat(const FriseConfig* config, const Vec2d& point, Vec2d& last, Vec2d& before,
                                         u32& count, const Path& gameMaterial, u32 idPolyline);
    i32 flipCollision() const;
    // A texture's material, else the configuration's, else the null material.
    static const Path& getCollisionGameMaterial(const FriseConfig* config, i32 textureIndex);
    // Makes, reuses or deletes polylines to match the count.
    void initCollisionData(u32 count);
    void createCollisionData();
    void addStaticCollisionPolyline(PolyLine* polyline);
    // A moving frieze's twins take the world points of its polylines.
    void makeDynamicCollisionsFromStatic();
    // The first polyline with fewer than 2 points (cleared), or -1.
    i32 getIdEmptyCollision();
    // Drops empty polylines, closes loops, makes the moving twins and
    // raises the world's connection flag.
    void finalizeCollisionList();
    const SafeArray<PolyLine*>* getStaticCollisions() const;
    const SafeArray<PolyLine*>* getDynamicCollisions() const;

    // --- the Roundness build (FriezeBuilder_InRoundness.cpp) ---
    // Three UV points of one corner-table entry: the fan's pivot, its first
    // and its last rim vertex.
    struct UvsByAngle_InRoundness {
        Vec2d m_uvCenter;
        Vec2d m_uvStart;
        Vec2d m_uvStop;
    };
    static constexpr u32 RoundnessEntryCount = 9;
    // The corner UVs for the current run's texture (current) or the previous
    // run's.
    static const UvsByAngle_InRoundness* getRoundnessUvTable(bool current);
    // The direction's sector, 0 to 16 (both ends pointing left); -1 for a
    // direction that is not finite.
    static i32 getSector_InRoundness(const Vec2d& direction);
    // The sector's texture in the by-angle table; -1 for none.
    static i32 getTextureIndex_InRoundness(const FriseConfig* config, const edgeFrieze& edge);
    // A corner of at least pi / 6 either way.
    static bool isBreak_InRoundness(const edgeFrieze& edge);
    // A looped frieze's first run starts at a real boundary.
    u32 getIdStartEdge_InRoundness(const EdgeList& edges, const FriseConfig* config) const;
    // True when the runs were made with a texture.
    bool buildEdgeRunList_InRoundness(EdgeList& edges, EdgeRunList& runs) const;
    // Boundaries both before idLast (after idPrev) and before idCur: idLast
    // would form a run by itself.
    bool isEdgeRun_InRoundness(const EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast,
                               u32 idPrev) const;
    void buildVB_InRoundness_Static(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices,
                                    IndexList* indexLists);
    // The corner-table entry of a corner angle (0 to 3 turning one way, 5
    // to 8 the other); -1 for an angle that names none.
    static i32 getRoundnessEntry(f32 angle);
    // One corner fan: pivot, rim from startPos to stopPos.
    void buildRoundness_Static(const FriseConfig* config, StaticVertexList& vertices, IndexList& indices,
                               const UvsByAngle_InRoundness* uvTable, const Vec2d& pivot, const Vec2d& startPos,
                               const Vec2d& stopPos, f32 angle, u32 pivotColor, u32 rimColor);

    // --- filling (FriezeBuilder_Filling.cpp) ---
    // The filled polygon into the filling texture's index list; false when
    // nothing was added (no configuration, filling texture or run, or a
    // degenerate polygon).
    bool buildFilling(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices, IndexList* indexLists);
    void buildFilling_Points(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                             const EdgeRunList& runs) const;
    // The run's fill offset in [0, 1].
    static f32 getFillOffSet(const FriseConfig* config, const edgeRun& run);
    // Drops points closer than 0.01 to the last kept one and, unless the
    // configuration's fill offset is 0, points on the line of their
    // neighbours.
    static void setFillingSafe(const FriseConfig* config, const Outline& in, Outline& out);
    // Whether b lies within the tolerance of the line through c and a.
    static bool isParallelEdges(const Vec2d& a, const Vec2d& b, const Vec2d& c, f32 tolerance);
    bool buildFilling_VB(const FriseConfig* config, const Outline& outline, StaticVertexList& vertices,
                         IndexList& indices);
    u32 hasFilling() const { return m_hasFilling; }
    // The gradient quads between consecutive corners, then each edge's
    // border points squared onto its corners.
    void buildVB_FillGradient(EdgeList& edges, StaticVertexList& vertices, IndexList* indexLists);

    // --- the Fluid and String builds (FriezeBuilder_InFluid.cpp) ---
    // One edge run per edge with the first edge texture (1), or one run of
    // texture -1 over all edges (0) when there is none.
    int buildEdgeRunList_InFluid(EdgeList& edges, EdgeRunList& runs);
    // The fluid data with the configuration's collision flag, layers and
    // weight factor.
    void initDataFluid();
    // One edge fluid per kept edge (neither snapped nor a visual hole), then
    // colours, levels and bounds.
    void buildEdgeFluidList(EdgeList& edges, EdgeRunList& runs);
    void setEdgeFluidVertexColors(const FriseTextureConfig& textureConfig, Vector<EdgeFluid>& edgeFluids);
    // A swim region's closed polyline through the lower corners and the
    // edge fluids' visual points.
    void createNewPolylineVisual(EdgeList& edges);
    void buildCollision_InFluid(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);
    void buildCollision_InString(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);
    // The edge runs' collision; the config when the fluid's own collision
    // is to be built too, else null.
    const FriseConfig* buildCollision_FluidRuns(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns);
    // One collision polyline per edge fluid with collision line side,
    // chained without joining their points.
    void buildCollision_EdgeFluidList(const FriseConfig* config, u32 side);
    void clearMeshFluidData();
    void registerFluidShaper(u32 layer, FluidShaper* shaper);
    void unregisterFluidShaper(u32 layer, FluidShaper* shaper);
    void setFluidLayerCollisionHeightMultiplier(u32 layer, f32 value);
    // The linked string-wave generators; null without fluid data.
    Vector<ObjectRef>* getStringWaveGenerators();
    DataFluid* getMeshFluidData() const { return m_meshFluidData; }
    // The polyline a region is registered with (a swim region's outline).
    const ObjectRef& getVisualPolylineRef() const { return m_visualPolyline; }

    // --- connections between friezes (FriezeBuilder_Collision.cpp) ---
    // Appends a junction for every polyline of a frieze that starts where a
    // polyline of another frieze ends (within 0.1).
    static void checkConnections(Pickable* const* friezes, u32 count, Vector<FriezeConnectionResult>& results);
    template <class List>
    static void checkConnections(List& friezes, Vector<FriezeConnectionResult>& results) {
        checkConnections(friezes.data(), friezes.size(), results);
    }

    // --- drawing, lights and animation lists (FriezeDraw.cpp) ---
    void draw() override;
    // Culled by the meshes' bounds, queued in the depth-sorted lists, tinted;
    // the light pass on one drawn frame in LightRefreshPeriod.
    void renderFrieze();
    // The plug-in's lift of the static mesh's second element (FriezePlugin.h)
    // written into the vertex buffer when its value changed.
    void applyPluginDisplacement(FriezeMeshStaticData& data);
    void setGlobalColor(const Color& color);
    void setGlobalColorToMesh(const Color& color);
    // Called by the light components for every light that reaches the frieze.
    void addLight(const LightInfo& light);
    void lightProcess();
    const Color& getLightFactor() const { return m_lightFactor; }
    const SafeArray<LightInfo>& getLights() const { return m_lights; }
    void updateMeshElemFromConfig(ZOK_Mesh& mesh, const SafeArray<u32>& textureIndices);
    // Once per frame (scene-graph update): releases, then the texture
    // animations of the configurations drawn in the previous frame.
    static void UpdateAllAnimations(f32 dt);
    // Once per frame before the world draw: the animations' impostors.
    static void DrawAllAnimations();
    static void RemoveFromUpdateAnimList(const ResourceID& config);
    static void FreeVB(ZOK_VertexBuffer* vb);
    static void FreeIB(ZOK_IndexBuffer* ib);
    // Releases the buffers whose frames ran out (held while the cheat
    // manager pauses the game).
    static void flushGraphicData();
    // Teardown, before the renderer goes: every buffer still waiting is
    // released at once (no frame follows for the processor to read it in),
    // and the class's lists give their storage back.
    static void releaseAllGraphicData();
    // The frame position in a track of length `length` at time t: t modulo
    // the length, 0 unless strictly inside (0, length).
    static f32 getAnimFramePos(f32 t, f32 length);
    // One frame of a texture animation whose track is loaded: its frame
    // position from the elapsed time, its place and bounds, its impostor,
    // then the evaluation.
    static void advanceTextureAnimation(FriseTextureConfig& tc, const AnimTrack& track);
    static const Vector<ResourceID>& getConfigsUsedThisFrame() { return m_configsUsedThisFrame; }
    static const Vector<ResourceID>& getConfigsNeedingAnimDraw() { return m_configsNeedingAnimDraw; }
    static const SafeArray<FreeVBData>& getVBDataToFree() { return m_VBDataToFree; }
    static const SafeArray<FreeIBData>& getIBDataToFree() { return m_IBDataToFree; }
    u32 getLastDrawnFrame() const { return m_lastDrawnFrame; }

    // --- edge list (FriezeBuilder_Edges.cpp) ---
    // One record per segment of the points between distinct points.
    void copyEdgeFromPolyline(EdgeList& list) const;
    // Corners, merges, snaps and finalisation of the list in place.
    void buildEdgeList(EdgeList& list, int snapLastEdge) const;
    f32 getEdgeNormMin(const FriseConfig* config) const;
    f32 getEdgeRunNormMin(const FriseConfig* config) const;
    static bool updateEdgeFriezeVector(edgeFrieze& edge, const Vec2d& vector);
    static void updateEdgeFriezePosition(edgeFrieze& edge, const Vec2d& pos);
    void buildEdgePoints(const FriseConfig* config, edgeFrieze& edge) const;
    bool buildEdgeCorner(const FriseConfig* config, edgeFrieze& cur, edgeFrieze& last, f32 cornerLength,
                         f32& dot) const;
    bool skipWrongEdge(edgeFrieze& cur, edgeFrieze& last, f32& dot) const;
    void skipEdgeFrieze(EdgeList& list, u32 idCur, u32 idLast, u32 idBeforeLast) const;
    void updateIdEdgeList(u32& idCur, u32& idLast, const u32* idEdgeList) const;
    bool insertNewEdge(EdgeList& list, const FriseConfig* config, u32 idCur, u32 idLast) const;
    bool isEdgeRun(const EdgeList& list, const FriseConfig* config, u32 idCur, u32 idLast) const;
    f32 getNormMinToSnap(const EdgeList& list, const FriseConfig* config, u32 idCur, u32 idLast, f32 normMin,
                         f32 edgeRunNormMin) const;
    static void setNormEdge(edgeFrieze& edge);
    bool skipSmallEdge(const EdgeList& list, const edgeFrieze& a, const edgeFrieze& b, f32 normMin, i32 idPrev) const;
    void snapEdge(EdgeList& list, u32 idLast, u32 idCur) const;
    static bool setScaleAverage(edgeFrieze& a, edgeFrieze& b);
    static bool isScaleEqual(const edgeFrieze& a, const edgeFrieze& b);
    void finalizeEdgeFriezeList(const FriseConfig* config, EdgeList& list) const;
    void snapEdgeListPointsWithInter(const FriseConfig* config, EdgeList& list) const;
    void snapEdgesPointsWithInter(edgeFrieze& cur, edgeFrieze& last, edgeFrieze* beforeLast, int allSnapped) const;
    void snapAllEdge(EdgeList& list) const;
    bool findNextBuildEdge(const EdgeList& list, u32& id) const;
    bool findPreviousBuildEdge(const EdgeList& list, i32& id) const;
    u32 findLastBuildEdgeInLoop(const EdgeList& list, u32 id) const;
    static u32 getIdEdgeNext(u32 id);
    static u32 getIdEdgeLast(u32 id);
    static u32 getCountBuildEgdes(const EdgeList& list);
    // getCountBuildEgdes(list) == 1, without counting past the second.
    static bool hasOneBuildEdge(const EdgeList& list);
    static u32 getCountSnapEgdes(const EdgeList& list);
    static bool isEdgeWithHoleCollision(const edgeFrieze& edge);
    static bool isEdgeWithHoleVisual(const edgeFrieze& edge);
    static bool isEdgeRunWithSwitchTexture(const edgeRun& run, const EdgeList& list);
    static bool isHeightEqual(const edgeFrieze& a, const edgeFrieze& b);
    static void setScaleNewEdge(edgeFrieze& added, const edgeFrieze& last, const edgeFrieze& cur);
    static Vec2d getEdgeBorderLeft(const edgeFrieze& edge);
    static Vec2d getEdgeBorderRight(const edgeFrieze& edge);
    static Vec2d getPosStartOnNormalEdge(const edgeFrieze* edge, f32 t);
    static Vec2d getPosStopOnNormalEdge(const edgeFrieze* edge, f32 t);
    static Vec2d getPosOnCornerEdge(const edgeFrieze* edge, f32 t);
    void setPosStartOnEdgeWithHoleVisual(const FriseConfig* config, const edgeFrieze& edge, Vec2d& down,
                                         Vec2d& up) const;
    void setPosStopOnEdgeWithHoleVisual(const FriseConfig* config, const edgeFrieze& edge, Vec2d& down, Vec2d& up,
                                        u32 idPointStop) const;
    // Passes of the last buildEdgeList before its budget ran out (for tests
    // and benchmarks): the iteration count and whether it ran out.
    static u64 getLastEdgeIterations();
    static bool hasLastEdgeBudgetRunOut();

    // --- configuration and resources ---
    // The frieze's own resource group (made with the frieze when a resource
    // manager exists); null otherwise.
    ResourceGroup* getResourceGroup() const;
    const ResourceID& getResourceGroupID() const { return m_resourceGroup; }
    // The configuration in use, or null.
    FriseConfig* getConfig() const;
    const Path* getTemplatePath() const override { return &m_configPath; }
    const Path& getConfigPath() const { return m_configPath; }
    // True when a configuration is set and forces z.
    bool isZForced() const override;

    // --- events, update, activation ---
    // Forwarded to every listener, then EventDisableCollision switches the
    // collision; other events reach the plug-in.
    void onEvent(Event* event) override;
    void update(f32 dt) override;
    // Joins only when it needs a per-frame update, a build is pending or
    // objects are bound to it.
    i32 addObjectInGroupForUpdate(ObjectGroup* groups, int activate) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onSceneActive() override;
    void onSceneInactive() override;
    void onRemovedFromScene(Scene* scene, int destroy) override;
    // A copy through the record (data write, data read), in that scene.
    Pickable* clone(Scene* scene, int callOnLoaded) const override;
    void requestDestruction() override;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getEventListeners() { return m_eventListeners; }
    // The controller actors bound to this frieze (each once); they hand a
    // dynamic frieze its transform every frame.
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getControllers() { return m_controllers; }
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getControllers() const { return m_controllers; }

    // --- transforms ---
    // Rotation by the angle, translation by the position (row vectors).
    void computeStaticDisplayMatrix(Matrix44& out) const;
    // The static matrix times the dynamic transform.
    void computeDynamicDisplayMatrix(Matrix44& out) const;
    // Dynamic for a moving frieze, static otherwise; no translation when 0.
    Matrix44 getTransformMatrix(int withTranslation) const;
    static Vec3d transformPos(const Matrix44& m, const Vec3d& p);
    // Moving friezes only (their full data exists).
    void setDynamicTransform(const GMatrix44& m);
    void applyDynamicTransform();
    void makeDynamicGraphicAABB();
    // The box of the four corners of local at the frieze's depth through m.
    void computeDynamicAABB(const AABB& local, AABB& out, const Matrix44& m) const;
    // The edge nearest to pos (placed points), its index and the ratio
    // along it; nothing written with fewer than two points.
    bool getNearestEdgeFromPos(const Vec2d& pos, PolyLineEdge& edge, i32& index, f32& ratio) const;
    // The second absolute box of a static frieze, widened behind depth 0.
    const AABB& getSecondAABB() const { return m_secondAABB; }
    u32 getCellFlags() const { return m_cellFlags; }

    // --- Pickable overrides ---
    Vec3d getAnchorPos() const override;
    void set2DPos(const Vec2d& pos) override;
    void setPos(const Vec3d& pos) override;
    void offsetPosition(const Vec3d& delta, int applyToInitial) override;
    void setDepth(f32 z) override;
    void rotate(f32 angle, int applyToInitial, const Vec3d* pivot) override;
    void setTaggedForDeletion() override;
    bool updatePhysicalReady() override;
    void onAddedToScene(Scene* scene) override;

    // The display matrix (dynamic for a moving frieze) applied to a point,
    // without the translation when withTranslation is 0.
    Vec3d transformPos(const Vec3d& p, int withTranslation) const;

    // --- fields ---
    f32 getAlpha() const { return m_alpha; }
    void setAlpha(f32 alpha) { m_alpha = alpha; }
    PolyPointList& getPointsList() { return m_pointsList; }
    const PolyPointList& getPointsList() const { return m_pointsList; }
    i32 getAnchorMode() const { return m_anchorMode; }
    void setAnchorMode(i32 mode) { m_anchorMode = mode; }
    const Vec2d& getAnchorPosLocal() const { return m_anchorPos; }
    void setAnchorPosLocal(const Vec2d& pos) { m_anchorPos = pos; }
    u32 getPipeMode() const { return m_pipeMode; }
    void setPipeMode(u32 mode) { m_pipeMode = mode; }
    const Color& getColorFactor() const { return m_colorFactor; }
    void setColorFactor(const Color& c) { m_colorFactor = c; }
    const Color& getColorFog() const { return m_colorFog; }
    void setColorFog(const Color& c) { m_colorFog = c; }
    u32 getStoredValue() const { return m_storedValue; }
    void setStoredValue(u32 v) { m_storedValue = v; }
    i32 getUseInternalTarget() const { return m_useInternalTarget; }
    void setUseInternalTarget(i32 on) { m_useInternalTarget = on; }
    f32 getUvXStart() const { return m_uvXStart; }
    void setUvXStart(f32 v) { m_uvXStart = v; }
    f32 getUvYStart() const { return m_uvYStart; }
    void setUvYStart(f32 v) { m_uvYStart = v; }
    bool isFlipped() const { return m_isFlipped; }
    void setFlipped(bool on) { m_isFlipped = on; }
    bool getUvYFlip() const { return m_uvYFlip; }
    void setUvYFlip(bool on) { m_uvYFlip = on; }
    f32 getUvYSize() const { return m_uvYSize; }
    void setUvYSize(f32 v) { m_uvYSize = v; }
    const Vec2d& getFillOffset() const { return m_fillOffset; }
    void setFillOffset(const Vec2d& v) { m_fillOffset = v; }
    f32 getAnimPhaseOffset() const { return m_animPhaseOffset; }
    void setAnimPhaseOffset(f32 v) { m_animPhaseOffset = v; }
    f32 getTime() const { return m_time; }
    f32 getAnimPhase() const { return m_animPhase; }
    i32 isDynamicRequested() const { return m_isDynamicRequested; }
    void setDynamicRequested(i32 on) { m_isDynamicRequested = on; }
    u32 getAtlasIndex() const { return m_atlasIndex; }
    void setAtlasIndex(u32 v) { m_atlasIndex = v; }
    f32 getThickness() const { return m_thickness; }
    void setThickness(f32 v) { m_thickness = v; }
    i32 getCornerMode() const { return m_cornerMode; }
    void setCornerMode(i32 mode) { m_cornerMode = mode; }
    i32 isDynamic() const { return m_isDynamic; }
    u32 getFriseFlags() const { return m_flags; }
    bool hasFriseFlag(u32 flag) const { return (m_flags & flag) != 0; }
    ObjBinding* getBinding() { return &m_binding; }

protected:
    f32 m_alpha;                // first field after the Pickable's
    u32 m_animFlags;            // bit 0 simulation, bit 1 vertex-animation phase
    ResourceID m_resourceGroup; // the frieze's own group
    PolyPointList m_pointsList; // frieze-local points; its loop flag closes the strip
    i32 m_anchorMode;           // AnchorMode
    Vec2d m_anchorPos;          // local anchor of Anchor_Custom
    Path m_configPath;
    u32 m_pipeMode;
    Color m_colorFactor;
    Color m_colorFog;
    u32 m_storedValue; // carried by the record only
    i32 m_useInternalTarget;
    f32 m_uvXStart;
    f32 m_uvYStart;
    bool m_isFlipped;
    bool m_uvYFlip;
    f32 m_uvYSize;
    Vec2d m_fillOffset;
    f32 m_animPhaseOffset;
    i32 m_isDynamicRequested;
    u32 m_atlasIndex;
    f32 m_thickness;
    i32 m_cornerMode;    // 0 to 5
    ResourceID m_config; // invalid: no configuration
    i32 m_regionRegistered;
    f32 m_time;
    f32 m_animPhase;
    Color m_lightFactor;
    u32 m_hasFilling;
    DataFluid* m_meshFluidData;
    MeshOverlayData* m_meshOverlayData;
    FriezeMeshAnimData* m_meshAnimData;
    FriezeMeshStaticData* m_meshStaticData;
    // A copy of the static mesh's bounds (empty without a mesh), kept with
    // the frieze so that culling reads no mesh data.
    AABBBuilder m_meshStaticBounds;
    FriezeFullData* m_fullData;
    ObjectRef m_visualPolyline;
    i32 m_isDynamic; // moving frieze (copied from the request by the build)
    u32 m_flags;
    ObjBinding m_binding;
    u32 m_collisionsInGlobalSpace;
    FriezePlugin* m_plugin;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_eventListeners;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_controllers;
    u32 m_lightRefreshCountdown;
    u32 m_loopOpened; // this frieze's loop was opened for an Extremity build
    AABB m_secondAABB;
    u32 m_cellFlags;
    SafeArray<LightInfo> m_lights;
    u32 m_lastDrawnFrame;

    static SafeArray<FreeVBData> m_VBDataToFree;
    static SafeArray<FreeIBData> m_IBDataToFree;
    static Vector<ResourceID> m_configsUsedThisFrame;
    static Vector<ResourceID> m_configsNeedingAnimDraw;

private:
    // One entry of the dispatch table: the build method's meshes and
    // collision.
    typedef void (Frise::*BuildMethod)(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    static const BuildMethod s_buildMethods[10];
    void buildFrieze_InRoundness(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InGeneric(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InExtremity(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InArchi(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InFluid(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InPipe(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InExtremitySimple(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InString(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InAtlas(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildFrieze_InOverlay(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    // The Extremity skeleton with a method's U step, pull-in and cap factor.
    void buildFrieze_InExtremityWith(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out,
                                     f32 uvStep, f32 pullIn, f32 capFactor);
    void buildVB_InGeneric(EdgeList& edges, EdgeRunList& runs, BuildArrays& out);
    void buildVB_InExtremity(EdgeList& edges, EdgeRunList& runs, BuildArrays& out, f32 capFactor);
    void buildVB_Anim_EdgeRunCorner(FriseConfig* config, EdgeList& edges, const edgeRun& run, AnimVertexList& vertices,
                                    AnimIndexList& indices, u32 colorUp, u32 colorDown, u16& idxUp, u16& idxDown,
                                    Vec2d& uvUp, Vec2d& uvDown, f32& uvXOffsetUp, f32& uvXOffsetDown,
                                    f32 uvXRatio) const;
    void buildVB_Anim_Corner(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& corner) const;
    void buildVB_Anim_CornerRounder(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& corner,
                                    u32 source) const;
    void buildVB_Anim_CornerRounderBlending(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& corner,
                                            u32 source) const;
    void buildVB_Anim_CornerSquare(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& corner,
                                   u32 source) const;
    static void emitAnimCornerFanVertex(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& corner,
                                        const Vec2d& pos, u32 source);
    // A still lower vertex and an animated upper one.
    static void appendAnimPair(const VertexAnim& anim, AnimVertexList& vertices, const Vec2d& down, const Vec2d& up,
                               const Vec2d& uvDown, const Vec2d& uvUp, u32 colorDown, u32 colorUp,
                               const Vec2d& direction);
    static u32 fanStepCount(f32 steps);
    // The inner corners of a run, rounded with the steps per radian given,
    // square without.
    void buildOutline_EdgeRunCorners(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                     const edgeRun& run, f32 offset, const f32* stepsPerRadian, u32 first, u32 trailing,
                                     int holeMode) const;
    // The start corner of a run, rounded with the steps per radian given,
    // square without.
    void buildOutline_StartEdgeRunCorner(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                         const edgeRun* lastRun, const edgeRun& run, f32 offsetLast, f32 offsetCur,
                                         const f32* stepsPerRadian, int holeMode) const;
    bool buildOutlineAtHoles(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                             const edgeFrieze& last, f32 offsetStop, f32 offsetStart, bool edgeHole,
                             bool lastHole) const;
    // The lower border's point under polyline point idPointPos (the normal
    // of idPointNormal) and the point at the offset above it.
    void holeBorderPoints(const FriseConfig* config, u32 idPointNormal, u32 idPointPos, f32 offset, Vec2d& base,
                          Vec2d& at) const;
    static void appendVertex(StaticVertexList& vertices, const Vec2d& pos, f32 z, const Vec2d& uv, u32 color);
    static void appendPair(StaticVertexList& vertices, const Vec2d& down, const Vec2d& up, const Vec2d& uvDown,
                           const Vec2d& uvUp, u32 colorDown, u32 colorUp);
    bool isMeshTooLarge(u32 vertexCount);
    // Whether the box at this depth is queued: seen by the main camera.
    static bool isBoxVisible(const AABB& box, f32 depth);
    // The edge list that every build method starts from.
    void buildEdgesOfMethod(EdgeList& edges);
    void removeRegion();
    void addRegionWhenActive();
    PolyLine* getVisualPolyline() const;
    const SafeArray<PolyLine*>* currentCollisions() const;
    // The box of the four corners through the frieze's transform.
    void rotateAABB(AABBBuilder& box, int withTranslation) const;
    void removeCollisionAt(u32 index);
    struct FillMapping;
    FillMapping getFillMapping(const FriseConfig* config) const;
};

// The prefetch of "fcg" files: the known configuration with one more
// logical user, else the one read from its file (none when it cannot be
// read). Always handled.
bool PrefetchFcg(const Path& path, PrefetchFactory::Params& params);

} // namespace ZOK
