#include "tools/demo_data/DemoWalkerAnimation.h"

#include <utility>

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/MathConstants.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/demo/DemoLevel.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demowalker {

namespace {

// The legs reach the ground from the hips: the mover's circle's radius.
constexpr f32 LegLength = 0.5f;
constexpr f32 BodyLength = 0.8f;

// Angle keys in 1/32768 of the track's angle range, scale keys in 1/32768 of
// its scale range (2). The angle range is 3.14159, a rounded pi rather than
// MTH_PI: the demo's tracks were cooked with it, and MTH_PI would move their
// keys and so the golden frames.
AnimTrackBonePAS key(u16 frame, f32 radians, f32 scaleX = 1.f) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_scaleX = i16(scaleX * 16384.f);
    k.m_scaleY = 16384;
    return k;
}

// The walker's skeleton (or the robot's), bank and box on a track; the
// robot's tracks show its hit polyline beside the feet.
void walkerTrackSetup(tools::TrackBuilder& b, u16 last, bool robot = false) {
    b.skeleton(robot ? RobotSkeletonPath : SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    if (robot)
        b.polylineFrame(0.f, {FeetPolyline, HitPolyline});
    else
        b.polylineFrame(0.f, {FeetPolyline});
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
}

} // namespace

namespace {

std::vector<u8> skeletonBytes(bool hitArea) {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 legL = b.bone("leg_l", root);
    const i32 legR = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    // The body stands up from the hips, the legs hang down from them (bone
    // angles turn counter-clockwise on screen: up is a quarter turn).
    b.rest(body).m_angleLocal = MTH_PIBY2;
    b.rest(body).m_length = BodyLength;
    b.rest(legL).m_angleLocal = -MTH_PIBY2;
    b.rest(legL).m_length = LegLength;
    b.rest(legR).m_angleLocal = -MTH_PIBY2;
    b.rest(legR).m_length = LegLength;
    const u32 feet = b.polyline(FeetPolyline);
    b.point(feet, legL, Vec2d(1.f, 0.f));
    b.point(feet, legR, Vec2d(1.f, 0.f));
    b.namePoint(feet, "foot_l", 0);
    b.namePoint(feet, "foot_r", 1);
    if (hitArea) {
        // A box in front of the body, from its foot to above its middle,
        // reaching HitAreaReach ahead (the body bone's x runs up it, its y
        // across it; the walk faces right).
        const u32 hit = b.polyline(HitPolyline, 1);
        for (const Vec2d& p :
             {Vec2d(0.f, -0.2f), Vec2d(0.f, -HitAreaReach), Vec2d(0.8f, -HitAreaReach), Vec2d(0.8f, -0.2f)})
            b.point(hit, body, p);
    }
    return b.write();
}

} // namespace

std::vector<u8> skeletonBytes() { return skeletonBytes(false); }

std::vector<u8> robotSkeletonBytes() { return skeletonBytes(true); }

std::vector<u8> bankBytes() {
    tools::PatchBankBuilder b;
    const u32 tpl = b.addTemplate("walker");
    // One patch along each bone: two points at its origin, two at its tip.
    // The patches take the skeleton's bone lengths.
    const std::pair<const char*, f32> bones[] = {{"body", BodyLength}, {"leg_l", LegLength}, {"leg_r", LegLength}};
    for (const auto& [name, length] : bones) {
        const i32 bone = b.bone(tpl, name);
        b.rest(tpl, bone).m_length = length;
        u32 p[4];
        for (u32 i = 0; i < 4; ++i)
            p[i] = b.point(tpl, bone, Vec2d(f32(i >> 1), (i & 1) ? -0.35f : 0.35f), Vec2d(1.f, 0.f),
                           Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        b.patch(tpl, {p[0], p[1], p[2], p[3]});
    }
    return b.write();
}

namespace {

AnimGameplayEvent* markerNamed(const StringID& name) {
    AnimGameplayEvent* marker = new AnimGameplayEvent();
    marker->m_name = name;
    return marker;
}
AnimGameplayEvent* markerNamed(const char* name) { return markerNamed(StringID(name)); }

void walkKeys(tools::TrackBuilder& b) {
    b.ranges(3.14159f, 2.f, 2.f);
    const u16 last = u16(WalkFrames - 1);
    b.bone({key(0, 0.f)});                                                                // root
    b.bone({key(0, 0.f), key(15, 0.08f), key(30, 0.f), key(45, -0.08f), key(last, 0.f)}); // body sways
    b.bone({key(0, 0.4f), key(30, -0.4f), key(last, 0.4f)});                              // leg_l swings
    b.bone({key(0, -0.4f), key(30, 0.4f), key(last, -0.4f)});                             // leg_r against it
}

// The walk's keys, with a marker when one is named, and a second one.
std::vector<u8> walkBytes(const StringID& marker, f32 markerFrame, const StringID& second = StringID(),
                          f32 secondFrame = 0.f) {
    tools::TrackBuilder b;
    walkKeys(b);
    walkerTrackSetup(b, u16(WalkFrames - 1));
    if (marker.isValid())
        b.event(markerFrame, markerNamed(marker));
    if (second.isValid())
        b.event(secondFrame, markerNamed(second));
    return b.write();
}

StringID idOf(const char* name) { return name ? StringID(name) : StringID(); }

} // namespace

std::vector<u8> trackBytes() { return walkBytes(StringID(), 0.f); }

std::vector<u8> markedWalkTrackBytes(const char* marker, f32 markerFrame) {
    return walkBytes(idOf(marker), markerFrame);
}

std::vector<u8> markedWalkTrackBytes(const char* first, f32 firstFrame, const char* second, f32 secondFrame) {
    return walkBytes(idOf(first), firstFrame, idOf(second), secondFrame);
}

std::vector<u8> markedWalkTrackBytes(u32 markerId, f32 markerFrame) {
    return walkBytes(StringID(markerId), markerFrame);
}

std::vector<u8> markedWalkTrackBytes(StringID first, f32 firstFrame, StringID second, f32 secondFrame) {
    return walkBytes(first, firstFrame, second, secondFrame);
}

std::vector<u8> robotWalkTrackBytes() {
    tools::TrackBuilder b;
    walkKeys(b);
    walkerTrackSetup(b, u16(WalkFrames - 1), true);
    return b.write();
}

std::vector<u8> robotMoveTrackBytes(u32 frames, f32 lean, std::initializer_list<PolylineMarker> markers) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    const u16 last = u16(frames - 1);
    const u16 middle = u16(frames / 2);
    b.bone({key(0, 0.f)});                                             // root
    b.bone({key(0, 0.f), key(middle, lean), key(last, 0.f)});          // body leans and back
    b.bone({key(0, 0.4f), key(middle, 0.4f + lean), key(last, 0.4f)}); // leg_l
    b.bone({key(0, -0.4f), key(last, -0.4f)});                         // leg_r stays
    walkerTrackSetup(b, last, true);
    for (const PolylineMarker& m : markers) {
        if (m.plain) {
            b.event(m.frame, markerNamed(m.name));
            continue;
        }
        AnimPolylineEvent* marker = new AnimPolylineEvent();
        marker->m_name = m.name;
        marker->m_polylineName = StringID(HitPolyline);
        b.event(m.frame, marker);
    }
    return b.write();
}

std::vector<u8> squashTrackBytes() { return squashTrackBytes("MRK_Death", SquashDeathFrame); }

std::vector<u8> squashTrackBytes(const char* marker, f32 markerFrame) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    const u16 last = u16(SquashFrames - 1);
    b.bone({key(0, 0.f)});                                           // root
    b.bone({key(0, 0.f), key(8, 0.f, 0.3f), key(last, 0.f, 0.25f)}); // body pressed flat
    b.bone({key(0, 0.4f), key(8, 1.2f), key(last, 1.3f)});           // leg_l splayed
    b.bone({key(0, -0.4f), key(8, -1.2f), key(last, -1.3f)});        // leg_r splayed
    walkerTrackSetup(b, last);
    b.event(markerFrame, markerNamed(marker));
    return b.write();
}

AnimLightComponent_Template* animTemplate() { return animTemplate(Color::white()); }

AnimLightComponent_Template* animTemplate(const Color& tint) {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_defaultColor = tint;
    t->m_animPath = Path(AnimFolder);
    SubAnim_Template walk;
    walk.m_name = StringID(WalkName);
    walk.m_trackPath = Path(TrackFile);
    walk.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(walk);
    t->m_defaultAnim = StringID(WalkName);
    // Drawn just ahead of the friezes the walker stands on: at one depth the
    // renderer would order the two by their memory addresses.
    t->m_backZOffset = DrawAhead;
    t->m_frontZOffset = DrawAhead;
    return t;
}

AnimLightComponent_Template* squashingAnimTemplate() { return squashingAnimTemplate(Color::white()); }

AnimLightComponent_Template* squashingAnimTemplate(const Color& tint) {
    AnimLightComponent_Template* t = animTemplate(tint);
    SubAnim_Template squash;
    squash.m_name = StringID(SquashName);
    squash.m_trackPath = Path(SquashTrackFile);
    squash.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(squash);
    return t;
}

SubAnim_Template subAnim(const char* name, const char* file, i32 loop) {
    SubAnim_Template sub;
    sub.m_name = StringID(name);
    sub.m_trackPath = Path(file);
    sub.m_loop = loop;
    return sub;
}

AnimatedComponent_Template* animatedTemplate(const Color& tint, std::initializer_list<SubAnim_Template> subs) {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(AnimFolder);
    t->m_useBase = 0;
    t->m_defaultColor = tint;
    t->m_backZOffset = DrawAhead;
    t->m_frontZOffset = DrawAhead;
    for (const SubAnim_Template& sub : subs) {
        t->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        play->m_name = sub.m_name;
        play->m_animationName = sub.m_name;
        t->m_tree.m_nodes.push_back(play);
    }
    t->m_defaultAnim = subs.begin()->m_name;
    return t;
}

AnimatedComponent_Template* friendLook(const char* idleName) {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = 1.25f * DrawAhead;
    t->m_frontZOffset = 1.25f * DrawAhead;
    for (const char* name : {WalkName, idleName}) {
        SubAnim_Template sub;
        sub.m_name = StringID(name);
        sub.m_trackPath = Path(TrackFile);
        sub.m_loop = 1;
        t->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        play->m_name = sub.m_name;
        play->m_animationName = sub.m_name;
        t->m_tree.m_nodes.push_back(play);
    }
    t->m_defaultAnim = StringID(idleName);
    return t;
}

AnimationDependencies lookDependencies(AnimationDependenciesMap& map, const char* skeletonFile, const Vec2d& boxMin,
                                       const Vec2d& boxMax) {
    const StringID dir(AnimFolder);
    const StringID textures("world/demo/textures/");
    map.m_directories[dir] = String(AnimFolder);
    map.m_directories[textures] = String("world/demo/textures/");
    AnimationDependencies entry;
    entry.m_skeleton = IdPathFilename{dir, String(skeletonFile)};
    entry.m_textures.push_back(IdPathFilename{textures, String("walker.tga")});
    entry.m_patchBanks.push_back(IdPathFilename{textures, String("walker.pbk")});
    entry.m_boxMin = boxMin;
    entry.m_boxMax = boxMax;
    entry.m_status = 1;
    return entry;
}

} // namespace demowalker
} // namespace ZOK
