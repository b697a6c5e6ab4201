#pragma once
// A band of animated fire along the Bezier curve of the actor's
// BezierCurveComponent. At its first activation the curve is cut into
// overlapping sprite strips (sub-patches) of random size, sideways offset and
// animation pace, drawn from the shared seeder. Lit ("Open", the ignite
// marker), a front runs along the curve at m_spreadSpeed and every sub-patch
// it passes plays its start frames, then loops; put out ("Close", the
// extinguish marker, or a successful hit or a touched wall when
// extinguishable), a tail follows and the sub-patches it passes play their
// end frames. Smoke sub-patches may run ahead of the front. The burning part
// of the curve punches what it touches every frame, one quad at a time, and
// a looping sound follows the front.
//
// The curve is in the actor's frame and is placed each frame with the
// actor's current position, angle and flip.
//
// Bor_FirePatchAIComponent_Template's record, after the graphic base's:
// patch length, patch height, patch spacing, a reserved float, offset min
// and max, scale min and max, frame period min and max (u32), spread speed,
// the fire's start, loop and end frame ranges (six u32), the smoke's (six
// u32), use smoke, smoke lead, smoke trail, fire texture, smoke texture,
// tessellation step, faction, stim step, stim height, stim front offset,
// tail margin, mirror mode (u32), depth offset, ignite marker, extinguish
// marker, extinguishable, front stops when out, cull to view. No instance
// record of its own. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Transform3d.h"
#include "core/math/Vec2d.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/resources/ResourceID.h"
#include "game/events/Bor_GameplayStims.h"

namespace ZOK {

class BezierCurve;
class BezierCurveComponent;
class FXControllerComponent;

class Bor_FirePatchAIComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FirePatchAIComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FirePatchAIComponent_Template, MemoryId::mId_Factory)

public:
    enum MirrorMode : u32 { Mirror_Even = 0, Mirror_None = 1, Mirror_All = 2 };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_patchLength = 1.f;   // along the curve at scale 1
    f32 m_patchHeight = 1.f;   // drawn width across the curve at scale 1
    f32 m_patchSpacing = 1.f;  // between the starts of consecutive sub-patches
    f32 m_reservedFloat = 1.f; // kept, not interpreted
    f32 m_offsetMin = 0.f;     // sideways
    f32 m_offsetMax = 0.f;
    f32 m_scaleMin = 1.f;
    f32 m_scaleMax = 1.f;
    u32 m_framePeriodMin = 2; // frames between two animation steps
    u32 m_framePeriodMax = 2;
    f32 m_spreadSpeed = 10.f; // of the front and the tail, units per second
    u32 m_fireStartFirst = 0; // atlas entries
    u32 m_fireStartLast = 0;
    u32 m_fireLoopFirst = 0;
    u32 m_fireLoopLast = 0; // exclusive
    u32 m_fireEndFirst = 0;
    u32 m_fireEndLast = 0; // exclusive
    u32 m_smokeStartFirst = 0;
    u32 m_smokeStartLast = 0;
    u32 m_smokeLoopFirst = 0;
    u32 m_smokeLoopLast = 0;
    u32 m_smokeEndFirst = 0;
    u32 m_smokeEndLast = 0;
    i32 m_useSmoke = 0;
    f32 m_smokeLead = 2.f;  // smoke starts this far ahead of the front; the front's head start with smoke
    f32 m_smokeTrail = 0.f; // smoke ends this far ahead of the front
    Path m_fireTexture;
    Path m_smokeTexture;
    f32 m_tessellationStep = 0.1f; // length per subdivision of a strip
    u32 m_faction = 0;             // of the damage stim
    f32 m_stimStep = 2.f;          // between the damage shape's cross-sections
    f32 m_stimHeight = 1.f;        // across the curve
    f32 m_stimFrontOffset = 0.f;   // the damage ends this far behind the front
    f32 m_tailMargin = 0.f;        // and starts this far behind the tail
    u32 m_mirrorMode = Mirror_Even;
    f32 m_depthOffset = 0.f;
    StringID m_igniteMarker;
    StringID m_extinguishMarker;
    i32 m_extinguishable = 0;
    i32 m_frontStopsWhenOut = 0;
    i32 m_cullToView = 0;
};

class Bor_FirePatchAIComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FirePatchAIComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FirePatchAIComponent, MemoryId::mId_Factory)

public:
    enum FireState : u32 {
        FireState_Off = 0,
        FireState_Igniting = 1,
        FireState_Burning = 2,
        FireState_Extinguishing = 3,
    };
    enum PatchState : u32 {
        PatchState_Off = 0,
        PatchState_Loop = 1,
        PatchState_Start = 2,
        PatchState_End = 3,
    };
    // The loop sound that follows the front: "FirePatch_Loop".
    static StringID loopFx();
    // Collision groups: the damage quads against actors, the walls that put
    // an extinguishable fire out.
    static constexpr u32 StimFilter = 4;
    static constexpr u32 WallFilter = 2;
    // Below this front the damage shape keeps its last points.
    static constexpr f32 MinStimFront = 1.f;
    // Depth step between consecutive sub-patches.
    static constexpr f32 PatchDepthStep = 0.00001f;

    // A texture and what its atlas offers.
    struct FireTexture {
        ResourceID m_id;
        bool m_hasAtlas = false;
        u32 m_atlasCount = 0;
    };

    struct SubPatch {
        BezierPatch m_drawer;
        f32 m_start = 0.f; // distance along the curve
        f32 m_length = 0.f;
        f32 m_height = 0.f;
        f32 m_offset = 0.f; // sideways
        f32 m_reserved = 0.f;
        bool m_mirrored = false;
        bool m_visible = true;
        FireTexture* m_texture = nullptr;
        u32 m_frame = 0; // atlas entry
        u32 m_framePeriod = 0;
        PatchState m_patchState = PatchState_Off;
        Vec2d m_boxMin; // world box of its start and end points
        Vec2d m_boxMax;
        // What its last draw handed to the drawer (drawn or not).
        BezierPatchParams m_lastParams;
        bool m_drawnLastFrame = false;
    };

    Bor_FirePatchAIComponent();
    ~Bor_FirePatchAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    virtual const BezierCurve* getBezierCurve() const;

    // 1 lights an unlit fire, 0 puts out a lit one; anything else is ignored.
    void receiveEvent(int on);
    void initPathesList();

    FireState getState() const { return m_state; }
    static const char* stateName(FireState state);
    f32 getFront() const { return m_front; }
    f32 getTail() const { return m_tail; }
    u32 getFrameCounter() const { return m_frameCounter; }
    bool arePatchesBuilt() const { return m_patchesBuilt; }
    const Vector<SubPatch>& getFirePatches() const { return m_firePatches; }
    const Vector<SubPatch>& getSmokePatches() const { return m_smokePatches; }
    const Vector<Vec2d>& getStimPoints() const { return m_stimPoints; }
    u32 getLoopFxHandle() const { return m_loopFxHandle; }
    f32 getDensity() const { return m_density; }
    // Stims handed to actors since load (one per touched actor per quad).
    u32 getStimsSent() const { return m_stimsSent; }
    // Fire sub-patches in their loop.
    u32 countFirePatches(PatchState state) const;

    // The period a sub-patch gets: the minimum when the bounds are equal or
    // upside down, else one draw of the seeder over [min, max].
    static u32 drawFramePeriod(u32 min, u32 max);
    // Whether a sub-patch steps its frame on this frame counter; a period of
    // 0 never steps.
    static bool isStepFrame(u32 frameCounter, u32 period) { return period != 0 && frameCounter % period == 0; }

private:
    const Bor_FirePatchAIComponent_Template* getFireTemplate() const {
        return static_cast<const Bor_FirePatchAIComponent_Template*>(m_template);
    }
    Transform3d currentTransform() const;
    // Point and unit tangent of the curve at a distance (clamped to it);
    // the segment found (InvalidIndex past the end) and the parameter used
    // when asked.
    bool curveAt(f32 distance, Vec3d& pos, Vec2d& tangent, u32* edgeOut = nullptr, f32* tOut = nullptr) const;
    f32 curveLength() const;

    void startSound();
    void stopSound();
    void moveSoundToFront(const Transform3d& t);
    void initTexture();
    void refreshAtlas(FireTexture& texture);
    void updatePatchSide();
    void updatePatchSmoke();
    // One frame step of a sub-patch: its start ends at startEnd (then it
    // loops), its loop wraps from loopLast back to loopFirst, its end goes
    // off at endLast.
    static void stepFrame(SubPatch& p, u32 startEnd, u32 loopFirst, u32 loopLast, u32 endLast);
    void updateStim();
    void calculateStimShape(const Transform3d& t);
    void growAABB(const Transform3d& t);
    void drawSubPatch(const BezierCurve& curve, SubPatch& patch, f32 depthOffset, const Transform3d& t);
    bool isInView(const SubPatch& patch) const;
    static void getUVDatabyIndex(const FireTexture& texture, u32 index, Vec2d& uv0, Vec2d& uv1);

    FireState m_state = FireState_Off;
    bool m_patchesBuilt = false;
    u32 m_frameCounter = 0;
    f32 m_front = 0.f;
    f32 m_tail = 0.f;
    FireTexture m_fireTexture;
    FireTexture m_smokeTexture;
    f32 m_density = 0.f;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    Color m_fogColor = Color(1.f, 1.f, 1.f, 0.f);
    i32 m_drawMode = 0;
    Vector<SubPatch> m_firePatches;
    Vector<SubPatch> m_smokePatches;
    Vector<Vec2d> m_stimPoints; // the damage shape, as pairs of points
    PhysShapePolygon m_stimShape;
    PunchStim m_stim;
    PhysContactsContainer m_contacts;
    PhysContactsContainer m_walls;
    BezierCurveComponent* m_curveComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_loopFxHandle = 0xFFFFFFFFu;
    u32 m_stimsSent = 0;
};

} // namespace ZOK
