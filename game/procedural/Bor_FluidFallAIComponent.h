#pragma once
// A stream of fluid (a waterfall, a flow of lava) running down the curve of
// the actor's CurveComponent. Opening starts a stream at the curve's start:
// an optional announcement first (effects run down the curve, nothing is
// drawn), then its front runs down at the instance's speed until it reaches
// the end and the stream stays complete. Closing detaches the stream from
// its source: the source end fades, then the tail runs down after the front
// and the stream goes when the tail passes the end. A stream opened while
// another drains runs beside it.
//
// Each stream is drawn as one textured strip per curve segment, scrolling
// with the flow, with alpha fades at both ends and an optional animated
// atlas; it can punch the actors under it (stims sampled over its surface)
// and carry a collision polyline along its middle. The stim surface and the
// polyline keep their own samples, so a stream may have both.
//
// Template record: the graphic template's fields, then 21 fields in the
// order of SerializeImpl. Instance record, after the graphic component's:
// the UV mode (always), then (flags 0xC3) start open, top width, width and
// speed. Scene data only, not in checkpoints. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Bezier4.h"
#include "core/math/Vec2d.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/resources/ResourceID.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {

class CurveComponent;
class FXControllerComponent;
class Bor_FluidFallAIComponent_Template;

class Bor_FluidFallAIComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FluidFallAIComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FluidFallAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoHandle = 0xFFFFFFFFu;
    static constexpr i32 StimPunchType = 4;
    // Streams shorter than this keep their last stim and polyline samples.
    static constexpr f32 MinSampledLength = 1.f;

    enum State : i32 {
        State_Dead = 0,
        State_Announcing = 1,
        State_Deploying = 2,
        State_Complete = 3,
        State_Closing = 4
    };

    struct SegmentCurve {
        BezierPatch m_patch;
        f32 m_startWidth = 0.f;
        f32 m_endWidth = 0.f;
    };

    // One stream.
    class FluidFallProgress {
    public:
        FluidFallProgress() {}
        FluidFallProgress(const FluidFallProgress&) = delete;
        FluidFallProgress& operator=(const FluidFallProgress&) = delete;

        // One entry per curve segment; complete: the whole curve at once.
        void init(const CurveComponent* curve, int complete, f32 topWidth, f32 width);

        f32 m_headDistance = 0.f;
        f32 m_tailDistance = 0.f;
        f32 m_announceDistance = 0.f;
        f32 m_scrollDistance = 0.f;
        i32 m_state = State_Dead;
        f32 m_announceTimer = 0.f;
        f32 m_detachDelay = 0.f;
        i32 m_tailFading = 0;
        f32 m_drawnLength = 0.f;
        u32 m_announceFxHandle = NoHandle;
        u32 m_announceFx2Handle = NoHandle;
        u32 m_openFxHandle = NoHandle;
        u32 m_flowFxHandle = NoHandle;
        PhysShapePolygon m_stimShape;
        Vector<Vec2d> m_stimPoints;                      // pairs across the stream, actor-relative
        ProceduralPolyline::PointArray m_polylinePoints; // world points
        ProceduralPolyline m_polyline;
        Vector<SegmentCurve> m_segments;

    public:
        ZOK_ENGINE_ALLOCATION()
    };

    // A drawn piece of one segment.
    struct PatchData {
        u32 m_segmentIndex = 0;
        f32 m_length = 0.f;        // world length of the piece
        f32 m_curveDistance = 0.f; // curve distance of its start
        f32 m_startWidth = 0.f;
        f32 m_endWidth = 0.f;
        Bezier4<Vec2d> m_curve; // world space
        BezierPatchParams m_params;
    };
    // The alphas of one piece (fractions of the piece for the two ramps).
    struct PieceAlpha {
        f32 m_fadeInEnd = 0.f;
        f32 m_startAlpha = 1.f;
        f32 m_startColorAlpha = 1.f;
        f32 m_fadeOutStart = 1.f;
        f32 m_endColorAlpha = 1.f;
        f32 m_endAlpha = 1.f;
    };

    Bor_FluidFallAIComponent();
    ~Bor_FluidFallAIComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    const Bor_FluidFallAIComponent_Template* getFallTemplate() const;

    // Open (1) and close (0) requests, as events and triggers make them.
    void receiveEvent(int open);
    // A new stream at once, complete or not; no effect, the open state untested.
    void forceOpen(int complete);

    // --- per stream, as the frame runs them ---
    void updateDeploy(FluidFallProgress& fall, f32 dt);
    void closeFall(FluidFallProgress& fall);
    // The alpha at distance d from the tail of a stream drawn T long.
    f32 alphaAt(const FluidFallProgress& fall, f32 d, f32 total) const;
    PieceAlpha pieceAlpha(const FluidFallProgress& fall, f32 d0, f32 d1, f32 total) const;
    // The pieces a stream draws this frame (none in state 1 or without segments).
    void buildPieces(FluidFallProgress& fall, Vector<PatchData>& pieces);

    // --- state the tests and the frame report read ---
    i32 isOpen() const { return m_isOpen; }
    u32 getFallCount() const { return m_falls.size(); }
    FluidFallProgress& getFall(u32 i) { return *m_falls[i]; }
    const FluidFallProgress& getFall(u32 i) const { return *m_falls[i]; }
    // The first stream's state, or 0 without one.
    i32 getFirstState() const { return m_falls.empty() ? 0 : m_falls[0]->m_state; }
    i32 hasAtlas() const { return m_hasAtlas; }
    u32 getAtlasIndex() const { return m_atlasIndex; }
    u32 getAtlasCount() const { return m_atlasCount; }
    // The pieces of the last draw, in order.
    const Vector<PatchData>& getLastPieces() const { return m_pieces; }
    u32 getLastDrawnPieceCount() const { return m_drawnPieces; }
    i32 isRegistered() const { return m_registered; }

    // Instance fields.
    i32 m_uvMode = 0;
    i32 m_startOpen = 1;
    f32 m_topWidth = 2.f;
    f32 m_width = 5.f;
    f32 m_speed = 10.f; // units per second

    // A loaded texture's atlas, as loading finds it (tests give one later).
    void setAtlas(u32 count);

private:
    void startAnnounce(FluidFallProgress& fall);
    void openFall(FluidFallProgress& fall);
    FluidFallProgress* appendFall(int complete);
    void startFx(u32& handle, const StringID& name);
    void stopFx(u32& handle);
    void moveFx(u32 handle, const Vec3d& pos);
    void growAABB();
    void drawFall(FluidFallProgress& fall);
    void fillParams(const FluidFallProgress& fall, PatchData& piece) const;
    void calculateAlphaAndDraw(FluidFallProgress& fall, Vector<PatchData>& pieces, f32 total);
    // Samples every step along the pieces, the last at T; stim surfaces
    // (pairs across) or polyline points (on the middle).
    void sample(const FluidFallProgress& fall, const Vector<PatchData>& pieces, f32 total, f32 step, bool across,
                Vector<Vec2d>* pairs, ProceduralPolyline::PointArray* points) const;
    void updateStim(FluidFallProgress& fall);
    void updatePolyline(FluidFallProgress& fall, f32 dt);
    void registerObjects(int on);
    void destroyFalls();

    CurveComponent* m_curve = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    i32 m_isOpen = 1;
    ResourceID m_texture;
    i32 m_hasAtlas = 0;
    u32 m_atlasCount = 0;
    u32 m_atlasIndex = 0;
    u32 m_frameCount = 0;
    Vector<FluidFallProgress*> m_falls; // owned, in order
    i32 m_registered = 0;
    Vector<PatchData> m_pieces; // the last draw's, kept between frames
    u32 m_drawnPieces = 0;      // the pieces the last draw handed the drawer
};

class Bor_FluidFallAIComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FluidFallAIComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FluidFallAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_FluidFallAIComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_FluidFallAIComponent::GetClassCRCStatic(); }
    void onTemplateLoaded() override;

    Path m_texturePath;
    f32 m_uvLength = 0.f; // world length of one repeat; 0 or less: no repeat
    f32 m_tessellationStep = 0.1f;
    f32 m_stimStep = 1.f;
    f32 m_stimWidthFactor = 0.2f;
    f32 m_fadeLength = 2.f;
    i32 m_useStim = 0;
    u32 m_faction = 0;
    i32 m_announce = 0;
    f32 m_announceDuration = 5.f; // seconds
    u32 m_atlasFrameInterval = 10;
    StringID m_announceFx;
    StringID m_openFx;
    StringID m_extraFx; // read, never used
    StringID m_flowFx;
    StringID m_announceFx2;
    i32 m_usePolyline = 0;
    f32 m_polylineStep = 2.f;
    Path m_gameMaterial;
    f32 m_zOffset = 0.f;
    i32 m_ignoreTrigger = 0;

    // Not serialised.
    i32 m_scrollTexture = 1;
    f32 m_segmentsPerLength = 0.f;
};

} // namespace ZOK
