#include "tools/demo_data/DemoFunnel.h"

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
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

// The funnel standing still, its three polylines on every frame.
std::vector<u8> trackBytes() {
    AnimTrackBonePAS still;
    still.m_frame = 0;
    still.m_angle = 0;
    still.m_scaleX = 16384;
    still.m_scaleY = 16384;
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    for (u32 i = 0; i < FunnelBones; ++i)
        b.bone({still});
    b.skeleton(FunnelSkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {ShapePolyline, EntryPolyline, ExitPolyline});
    b.track().m_lastFrame = 29.f;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-SideLength, 0.f);
    b.track().m_boxMax = Vec2d(SideLength, PostLength);
    return b.write();
}

// The funnel's look: the walker's patches along its bones, tinted green.
AnimLightComponent_Template* look() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    SubAnim_Template stand;
    stand.m_name = StringID("stand");
    stand.m_trackPath = Path(FunnelTrackFile);
    stand.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(stand);
    t->m_defaultAnim = stand.m_name;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    t->m_defaultColor = Color(0.5f, 1.f, 0.6f, 1.f);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_ScaleFunnelComponent_Template* funnel = Bor_ScaleFunnelComponent_Template::CreateNewObjectStatic();
    funnel->m_scale = FunnelScale;
    funnel->m_shapePolyline = StringID(ShapePolyline);
    funnel->m_entryPolyline = StringID(EntryPolyline);
    funnel->m_exitPolyline = StringID(ExitPolyline);
    out.push_back(
        {FunnelTemplatePath,
         demorecords::templateBytes({look(), RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), funnel})});
    out.push_back({FunnelSkeletonPath, skeletonBytes()});
    out.push_back({FunnelTrackPath, trackBytes()});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    const StringID dir(demowalker::AnimFolder);
    const StringID textures("world/demo/textures/");
    map.m_directories[dir] = String(demowalker::AnimFolder);
    map.m_directories[textures] = String("world/demo/textures/");
    AnimationDependencies funnel;
    funnel.m_skeleton = IdPathFilename{dir, String(FunnelSkeletonFile)};
    funnel.m_textures.push_back(IdPathFilename{textures, String("walker.tga")});
    funnel.m_patchBanks.push_back(IdPathFilename{textures, String("walker.pbk")});
    funnel.m_boxMin = Vec2d(-SideLength, 0.f);
    funnel.m_boxMax = Vec2d(SideLength, PostLength);
    funnel.m_status = 1;
    map.m_entries[StringID(FunnelTrackPath)] = funnel;
}

void placeFunnel(Scene& level, f32 groundY) {
    demoplace::actor(level, FunnelName, FunnelTemplatePath, Vec2d(FunnelX, groundY), {});
    level.getDependencyPaths().push_back(Path(FunnelTemplatePath));
}

} // namespace demofunnel
} // namespace ZOK
