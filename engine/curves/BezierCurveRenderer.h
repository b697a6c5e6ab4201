#pragma once
// Draws a BezierCurve as textured strips, one BezierPatch per segment. Width
// and alpha follow a start, middle and end profile along the curve's length
// (fading in over m_fadeInLength from the start and out over
// m_fadeOutLength before the end); the texture repeats every
// m_uvTileLength of curve length.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/display/BezierPatch.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class BezierCurve;
class CSerializerObject;
class ResourceGroup;
class Transform3d;

// Read inside the templates of the curve's owners. Serialised in the order
// of the fields; m_blendMode as one 32-bit value (0 or 1).
class BezierCurveRenderer_Template {
public:
    enum BlendMode : int { BlendMode_0 = 0, BlendMode_1 = 1 };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_fadeInLength = 2.f;
    f32 m_fadeOutLength = 2.f;
    f32 m_startWidth = 1.f;
    f32 m_midWidth = 1.f;
    f32 m_endWidth = 1.f;
    f32 m_startAlpha = 0.f;
    f32 m_midAlpha = 1.f;
    f32 m_endAlpha = 0.f;
    f32 m_uvStart = 0.f;
    f32 m_uvTileLength = 1.f;
    Color m_startColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_endColor = Color(1.f, 1.f, 1.f, 1.f);
    Path m_texture;
    BlendMode m_blendMode = BlendMode_0;
    f32 m_tessellationLength = 0.1f;
};

class BezierCurveRenderer {
public:
    // Segments and curves shorter than this draw nothing.
    static constexpr f32 MinLength = 0.00001f;

    // Adds the template's texture to the group (when it names one), copies
    // the template's values and takes the subdivision density from its
    // tessellation length (when above 0).
    void onLoaded(const BezierCurveRenderer_Template* tpl, ResourceGroup* group);

    // Queues one patch per segment of the curve (patch i for segment i); the
    // vector must hold a patch per segment (segments without one are not
    // drawn). Control points go through the transform when one is given;
    // flip swaps the strip's two v borders.
    void draw(Vector<BezierPatch>& patches, const BezierCurve& curve, const Transform3d* transform, bool flip) const;

    // The width and alpha profiles at distance s on a curve of length L.
    f32 getWidthAt(f32 s, f32 length) const;
    f32 getAlphaAt(f32 s, f32 length) const;

    f32 m_fadeInLength = 2.f;
    f32 m_fadeOutLength = 2.f;
    f32 m_startWidth = 1.f;
    f32 m_midWidth = 1.f;
    f32 m_endWidth = 1.f;
    f32 m_startAlpha = 0.f;
    f32 m_midAlpha = 1.f;
    f32 m_endAlpha = 0.f;
    f32 m_uvStart = 0.f;
    f32 m_uvTileLength = 1.f;
    Color m_startColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_endColor = Color(1.f, 1.f, 1.f, 1.f);
    u32 m_blendMode = 0;
    ResourceID m_textureId;          // invalid when none
    f32 m_z = 0.f;                   // depth of the strips, set by the owner
    f32 m_tessellationDensity = 0.f; // subdivisions per unit of length; 0: the patch decides
    Vector<BezierPatch> m_patches;   // owners may draw with these
    f32 m_vStart = 0.f;              // texture v of the strip's two borders
    f32 m_vEnd = 1.f;

private:
    f32 profileAt(f32 s, f32 length, f32 start, f32 mid, f32 end) const;
};

} // namespace ZOK
