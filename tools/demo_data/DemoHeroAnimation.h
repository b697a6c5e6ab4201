#pragma once
// The demo hero's look, written by our animation and texture writers: a
// skeleton of hips, a body with a head on it, an arm from the shoulder and
// two legs (the walker's size: legs reaching the ground from the mover's
// circle centre, a body and head above), a patch bank of five textured
// patches on those bones, the hero's texture (shirt, face, trousers and
// sleeve in its four quarters), and the four tracks its blend tree plays:
// standing, walking (legs and arm swinging, an effect and a sub-animation
// marker), jumping and falling. The demo data tool puts them in the
// start-up bundle: player 0's hero is spawned at boot whatever the map.
#include <vector>

#include "core/types.h"

namespace ZOK {
namespace tools {
class TrackBuilder;
}
namespace demohero {

constexpr const char* AnimFolder = "world/demo/anim/";
constexpr const char* SkeletonPath = "world/demo/anim/hero.skl";
constexpr const char* TexturePath = "world/demo/anim/hero.tga";
constexpr const char* BankPath = "world/demo/anim/hero.pbk"; // beside its texture
constexpr const char* BankName = "hero";
constexpr const char* IdleTrackPath = "world/demo/anim/hero_idle.anm";
constexpr const char* WalkTrackPath = "world/demo/anim/hero_walk.anm";
constexpr const char* JumpTrackPath = "world/demo/anim/hero_jump.anm";
constexpr const char* FallTrackPath = "world/demo/anim/hero_fall.anm";
// The wall slide, the whirlwing glide and the flight to another layer.
constexpr const char* WallSlideTrackPath = "world/demo/anim/hero_wallslide.anm";
constexpr const char* HelicoTrackPath = "world/demo/anim/hero_helico.anm";
constexpr const char* FlightTrackPath = "world/demo/anim/hero_flight.anm";
// The turn on the spot while the controller turns him round (its U-turn
// anim input): the stand pose with the turn's two markers, the flip allowed
// and the turn's end.
constexpr const char* UTurnTrackPath = "world/demo/anim/hero_uturn.anm";
constexpr const char* UTurnSub = "uturn";
constexpr const char* UTurnInput = "UTurn";
// The skeleton's bones, in skeleton order (the tracks key them in it).
enum Bone : u32 { Bone_Root, Bone_Body, Bone_Head, Bone_Arm, Bone_LegL, Bone_LegR, Bone_Count };
// The patches, in drawing order: legs, body, head, then the arm over the body.
constexpr u32 PatchCount = 5;
// From the mover's circle centre: the legs reach its bottom, the head's top
// stands this high above it.
constexpr f32 LegLength = 0.5f;
constexpr f32 BodyLength = 0.6f;
constexpr f32 HeadLength = 0.4f;
constexpr f32 ArmLength = 0.5f;
// The walk's frames (looping).
constexpr u32 WalkFrames = 40;

std::vector<u8> skeletonBytes();
std::vector<u8> bankBytes();
std::vector<u8> textureBytes();
std::vector<u8> idleTrackBytes();
std::vector<u8> walkTrackBytes();
std::vector<u8> jumpTrackBytes();
std::vector<u8> fallTrackBytes();
std::vector<u8> wallSlideTrackBytes();
std::vector<u8> helicoTrackBytes();
std::vector<u8> flightTrackBytes();
std::vector<u8> uTurnTrackBytes();
// A track of the hero's skeleton and bank, authored facing right, with the
// hero's box: the caller keys each bone in skeleton order.
tools::TrackBuilder& heroTrack(tools::TrackBuilder& b);

} // namespace demohero
} // namespace ZOK
