#pragma once
// The demo walker's animation, written by our animation writers: a skeleton
// of a root, a body and two legs with the "feet" animation polyline under
// the feet, a patch bank of three patches on the walker texture, a looping
// 60-frame walk track with compressed keys, and the walker's
// AnimLightComponent_Template playing "walk". The demo data tool puts the
// files in the level's bundle; the program's tests build actors from them.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/types.h"

namespace ZOK {

class AnimLightComponent_Template;
class AnimatedComponent_Template;
class AnimationDependenciesMap;
class Vec2d;
struct AnimationDependencies;
struct SubAnim_Template;

namespace demowalker {

constexpr const char* AnimFolder = "world/demo/anim/";
constexpr const char* SkeletonPath = "world/demo/anim/walker.skl";
constexpr const char* BankPath = "world/demo/textures/walker.pbk"; // beside its texture
constexpr const char* TrackPath = "world/demo/anim/walker_walk.anm";
constexpr const char* TrackFile = "walker_walk.anm";
constexpr const char* WalkName = "walk";
// The squash (the ground creatures' crush, demo_data --ground): the body
// pressed flat and the legs splayed over 30 frames, "MRK_Death" at frame 18,
// not looping.
constexpr const char* SquashTrackPath = "world/demo/anim/walker_squash.anm";
constexpr const char* SquashTrackFile = "walker_squash.anm";
constexpr const char* SquashName = "squash";
constexpr u32 SquashFrames = 30;
constexpr f32 SquashDeathFrame = 18.f;
constexpr const char* FeetPolyline = "feet";
constexpr u32 WalkFrames = 60;
// Depth added to the walker's own when its animation is queued for drawing.
constexpr f32 DrawAhead = 0.01f;

std::vector<u8> skeletonBytes();

// The robot's look (demo_data --friends): the walker's skeleton with a
// "hit" polyline, a box in front of the body reaching HitAreaReach ahead,
// which its tracks show beside the feet. Its markers are polyline markers
// naming that polyline: the animation hands the box, in world points, to
// whoever takes the marker (the hit action's hit area).
constexpr const char* RobotSkeletonPath = "world/demo/anim/robot.skl";
constexpr const char* HitPolyline = "hit";
constexpr f32 HitAreaReach = 1.3f;
struct PolylineMarker {
    StringID name;
    f32 frame;
    bool plain = false; // a plain gameplay marker instead (no polyline)
};
std::vector<u8> robotSkeletonBytes();
// The walk on the robot's skeleton.
std::vector<u8> robotWalkTrackBytes();
// A move of that many frames played once on the robot's skeleton: the body
// leans by lean (radians, negative forward) at its middle and back, with
// those polyline markers (and plain ones).
std::vector<u8> robotMoveTrackBytes(u32 frames, f32 lean, std::initializer_list<PolylineMarker> markers);
std::vector<u8> bankBytes();
std::vector<u8> trackBytes();
std::vector<u8> squashTrackBytes();
// The squash with that marker in place of "MRK_Death", at that frame (the
// fleeing chest's break).
std::vector<u8> squashTrackBytes(const char* marker, f32 markerFrame);
// The walk played once over its 60 frames with a marker at that frame (the
// relic's rise out of the chest).
std::vector<u8> markedWalkTrackBytes(const char* marker, f32 markerFrame);
// The same with two markers (the talking characters' balloon and Fizbo).
std::vector<u8> markedWalkTrackBytes(const char* first, f32 firstFrame, const char* second, f32 secondFrame);
// The same with markers given by their keys (the dead guy's throw).
std::vector<u8> markedWalkTrackBytes(StringID first, f32 firstFrame, StringID second, f32 secondFrame);
// The same with a marker known only by its id (the rock fish's region
// markers).
std::vector<u8> markedWalkTrackBytes(u32 markerId, f32 markerFrame);
// The walker's anim light component template (animation folder, "walk").
// Its texture is a light figure in a dark outline, tinted by each family's
// colour (Family below), so that the families that share the walker's
// look are told apart on screen.
AnimLightComponent_Template* animTemplate();
AnimLightComponent_Template* animTemplate(const Color& tint);
// The same with the squash beside the walk.
AnimLightComponent_Template* squashingAnimTemplate();
AnimLightComponent_Template* squashingAnimTemplate(const Color& tint);

// The families' tints: the walkers blue, the frog green, the bouncer
// violet, the creature past the pad and the crowd's creatures orange, the
// ground enemies red, the other creatures on the walker's look white.
namespace family {
inline const Color Walker(0.45f, 0.65f, 1.f, 1.f);
inline const Color Frog(0.45f, 1.f, 0.4f, 1.f);
inline const Color Bouncer(0.85f, 0.5f, 1.f, 1.f);
inline const Color Creature(1.f, 0.62f, 0.25f, 1.f);
inline const Color Ground(1.f, 0.35f, 0.3f, 1.f);
} // namespace family

// A sub-animation of that name playing that track file of the walker's
// folder.
SubAnim_Template subAnim(const char* name, const char* file, i32 loop);
// A walker look whose animation tree plays the given sub-animations, each
// a node of its own name, the first the default; tinted, drawn a step
// ahead of the walkers.
AnimatedComponent_Template* animatedTemplate(const Color& tint, std::initializer_list<SubAnim_Template> subs);
// A friend's walker look (an AnimatedComponent, as the friends' nodes ask):
// its walk and the idle it stands in, drawn a step and a quarter ahead.
AnimatedComponent_Template* friendLook(const char* idleName);
// The dependency entry of a look on a skeleton of the walker's folder drawn
// with the walker's texture and patch bank, its box from boxMin to boxMax;
// both folders named in the map.
AnimationDependencies lookDependencies(AnimationDependenciesMap& map, const char* skeletonFile, const Vec2d& boxMin,
                                       const Vec2d& boxMax);

} // namespace demowalker
} // namespace ZOK
