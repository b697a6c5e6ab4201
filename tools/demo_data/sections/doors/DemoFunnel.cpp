#include "tools/demo_data/sections/doors/DemoFunnel.h"

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demofunnel {

namespace {

// The funnel's bones: a root, the post standing up and the base's two
// halves lying left and right (the walker's bones by name and order: its
// bank's patches draw them, at its bank's lengths), and the mouth's and the
// spout's bones leaning out left and right, up to the entry and exit points.
constexpr f32 PostLength = 0.8f;
constexpr f32 HalfWidth = 0.5f;
constexpr f32 SideLength = 1.f;
constexpr f32 SideLean = 0.5f; // radians over the ground
constexpr u32 FunnelBones = 6;
const Vec2d BoxMin(-SideLength, 0.f);
const Vec2d BoxMax(SideLength, PostLength);
// Drawn green.
const Color Tint(0.5f, 1.f, 0.6f, 1.f);

std::vector<u8> skeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 post = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    const i32 mouth = b.bone("mouth", root);
    const i32 spout = b.bone("spout", root);
    b.rest(root).m_length = 0.001f;
    b.rest(post).m_angleLocal = MTH_PIBY2;
    b.rest(post).m_length = PostLength;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = HalfWidth;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = HalfWidth;
    b.rest(mouth).m_angleLocal = MTH_PI - SideLean;
    b.rest(mouth).m_length = SideLength;
    b.rest(spout).m_angleLocal = SideLean;
    b.rest(spout).m_length = SideLength;
    // Clockwise, as the physics polygon wants it: the post's tip, the
    // base's right end, its left end.
    const u32 shape = b.polyline(ShapePolyline);
    b.point(shape, post, Vec2d(1.f, 0.f));
    b.point(shape, right, Vec2d(1.f, 0.f));
    b.point(shape, left, Vec2d(1.f, 0.f));
    b.point(b.polyline(EntryPolyline), mouth, Vec2d(1.f, 0.f));
    b.point(b.polyline(ExitPolyline), spout, Vec2d(1.f, 0.f));
    return b.write();
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_ScaleFunnelComponent_Template* funnel = Bor_ScaleFunnelComponent_Template::CreateNewObjectStatic();
    funnel->m_scale = FunnelScale;
    funnel->m_shapePolyline = StringID(ShapePolyline);
    funnel->m_entryPolyline = StringID(EntryPolyline);
    funnel->m_exitPolyline = StringID(ExitPolyline);
    out.push_back({FunnelTemplatePath,
                   demorecords::templateBytes({demostillprop::look(FunnelTrackFile, Tint),
                                               RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), funnel})});
    out.push_back({FunnelSkeletonPath, skeletonBytes()});
    // Standing still, its three polylines on every frame.
    out.push_back(
        {FunnelTrackPath, demostillprop::trackBytes(FunnelBones, FunnelSkeletonPath,
                                                    {ShapePolyline, EntryPolyline, ExitPolyline}, BoxMin, BoxMax)});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    demostillprop::addDependencies(map, FunnelTrackPath, FunnelSkeletonFile, BoxMin, BoxMax);
}

void placeFunnel(Scene& level, f32 groundY) {
    demoplace::actor(level, FunnelName, FunnelTemplatePath, Vec2d(FunnelX, groundY), {});
    level.getDependencyPaths().push_back(Path(FunnelTemplatePath));
}

} // namespace demofunnel
} // namespace ZOK
