#pragma once
// A soft platform without a skeleton: a straight chain of bodies laid from
// the actor to an end point given per instance, drawn by itself as a
// textured Bezier strip through the bodies with an optional sprite on each
// end. A bridge (both ends pinned) or a rope (far end free), plain or
// swinging, by template. Settled at load when the instance asks.
//
// Instance record: the graphic component's fields, then (flags 0xC3) the
// end offset, the two cap switches and the presimulate switch. Main thread
// only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/curves/BezierCurve.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class SoftPlatform;
class ProceduralSoftPlatformComponent_Template;

class ProceduralSoftPlatformComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(ProceduralSoftPlatformComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(ProceduralSoftPlatformComponent, MemoryId::mId_Factory)

public:
    ProceduralSoftPlatformComponent();
    ~ProceduralSoftPlatformComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    // Pins the ends, lays the curve through the bodies, grows the bounds.
    void Update(f32 dt) override;
    // The strip and the caps in the depth-sorted lists.
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    // Builds the chain and the curve (and settles them) from the end offset.
    void init();
    // Bodies for a span: length x ratio / spacing truncated; 0 for a spacing
    // not above 0 or a count that is not finite or does not fit 32 bits.
    static u32 computeBodyCount(f32 length, f32 lengthRatio, f32 spacing);
    // 0xRRGGBBAA of a colour, each channel clamped to [0, 1].
    static u32 packColor(const Color& color);

    const ProceduralSoftPlatformComponent_Template* getProceduralTemplate() const;
    SoftPlatform* getSoftPlatform() const { return m_softPlatform; }
    const BezierCurve& getCurve() const { return m_curve; }
    const BezierCurveRenderer& getCurveRenderer() const { return m_curveRenderer; }
    // One patch per curve edge, filled by the renderer at each draw.
    const Vector<BezierPatch>& getPatches() const { return m_patches; }
    const GFX_3DQUAD& getStartQuad() const { return m_startQuad; }
    const GFX_3DQUAD& getEndQuad() const { return m_endQuad; }
    const ResourceID& getStartTexture() const { return m_startTexture; }
    const ResourceID& getEndTexture() const { return m_endTexture; }
    // The largest drop of a body below the line between the chain's ends
    // (0 without bodies): the frame report's sag.
    f32 getSag() const;

    Vec3d m_endOffset;
    i32 m_drawStartCap;
    i32 m_drawEndCap;
    i32 m_presimulate;

private:
    bool isCapDrawn(i32 flag, const ResourceID& texture) const;
    void drawCap(GFX_3DQUAD& quad, const ResourceID& texture, const Vec3d& localPoint);

    SoftPlatform* m_softPlatform; // owned
    BezierCurve m_curve;          // one point per body, actor frame
    BezierCurveRenderer m_curveRenderer;
    Color m_colorFactorCopy;
    Color m_colorFogCopy;
    Vector<BezierPatch> m_patches;
    ResourceID m_startTexture;
    ResourceID m_endTexture;
    GFX_3DQUAD m_startQuad;
    GFX_3DQUAD m_endQuad;
    i32 m_capsQueued;
};

// Its own 25 fields only; the graphic template's fields keep their
// defaults and are not in its record.
class ProceduralSoftPlatformComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(ProceduralSoftPlatformComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(ProceduralSoftPlatformComponent_Template, MemoryId::mId_Factory)

public:
    ProceduralSoftPlatformComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ProceduralSoftPlatformComponent::GetClassCRCStatic(); }

    i32 m_isSwing = 0;
    Path m_gameMaterial;
    i32 m_freeEnd = 0; // 0: a bridge, the last body pinned at the end point
    f32 m_movingPolylineForceFactor = 0.f;
    f32 m_weightFactor = 1.f;
    f32 m_landForceFactor = 1.f;
    f32 m_hitForceFactor = 1.f;
    f32 m_impulseFactor = 1.f;
    i32 m_usePolyline = 1;
    f32 m_windMultiplier = 1.f;
    f32 m_gravityMultiplier = 1.f;
    Angle m_minAngle;
    Angle m_maxAngle;
    f32 m_minLengthOffset = 0.f;
    f32 m_maxLengthOffset = 1.f;
    f32 m_stiffness = 0.f;
    f32 m_damping = 0.f;
    i32 m_limitAngle = 0;
    i32 m_limitLength = 0;
    f32 m_lengthRatio = 1.f;
    f32 m_spacing = 1.f;
    BezierCurveRenderer_Template m_curveRenderer;
    Path m_startTexture;
    Path m_endTexture;
    u32 m_edgeSampleCount = 1;
};

} // namespace ZOK
