#pragma once
// Writes the demo's doors' templates: a page door (with a fade), an enter
// door and the world map's room door; and the page door's road of
// demo_data --doors on the first level: the page door a step right of the
// hero's start, and a second page high above it (its own ground, the
// destination door and the checkpoint the players come out at), and on
// that page a hidden area's pair of doors: the cave's entry right of the
// checkpoint and its exit further on; past the cave the shrink power-up's
// box and a pair of scale doors, the first shrinking the players to half
// their size and the second growing them back, then a pair of scale
// tunnels doing the same step by step, a skull coin, and the level's exit;
// on that page two Glets and a box where the level's medal weighs the
// level's Glet challenges; and on the world map a room the leader enters
// and leaves, the costume room, whose costumes the Brizzles of those
// challenges buy.
#include <vector>

#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
class Scene;

namespace demodoors {

constexpr const char* PageDoorTemplatePath = "world/doors/page_door.act";
constexpr const char* EnterDoorTemplatePath = "world/doors/enter_door.act";
constexpr const char* RoomDoorTemplatePath = "world/doors/room_door.act";

// The page door's road: the door the hero walks into, on the first level's
// ground (its top at y -1), and the destination door on the second page.
constexpr const char* RoadDoorTemplatePath = "world/demo/actors/page_door_road.act";
constexpr const char* RoadDestinationTemplatePath = "world/demo/actors/page_door_destination.act";
constexpr const char* SourceDoorName = "door_page_a";
constexpr const char* DestinationDoorName = "door_page_b";
constexpr const char* DestinationCheckpointName = "checkpoint_page_b";
constexpr u32 DestinationCheckpointIndex = 2;
constexpr f32 SourceDoorX = -4.5f;
constexpr f32 PageGroundY = 19.f; // the second page's ground, its top
// Far enough left that its crossing's exit (5.5 to its right) lies short
// of the cave.
constexpr f32 DestinationDoorX = -10.f;
constexpr f32 PageGroundStartX = -16.f;
// On the second page, between the checkpoint and the cave, the animated
// page door: it hands the hero to the page-change-with-animation sequence,
// which flies him to the start point its animation names, 2 to its right
// and 0.4 up, and behind the fade lets him out of its linked page door
// (door_page_b's template, facing right, back between door_page_b and the
// checkpoint): at its exit point 5.5 to its right, a step past the
// animated door, from where he walks to its final point 6.5 to its right,
// short of the cave.
constexpr const char* AnimDoorTemplatePath = "world/demo/actors/page_door_anim.act";
constexpr const char* AnimDoorSkeletonPath = "world/demo/anim/page_door_anim.skl";
constexpr const char* AnimDoorSkeletonFile = "page_door_anim.skl";
constexpr const char* AnimDoorTrackPath = "world/demo/anim/page_door_anim_stand.anm";
constexpr const char* AnimDoorTrackFile = "page_door_anim_stand.anm";
constexpr const char* AnimDoorStartPolyline = "door_start";
constexpr const char* AnimDoorStartPoint = "door_start_point";
constexpr const char* AnimDoorStandAnim = "stand";
constexpr const char* AnimDoorOpenAnim = "open";
constexpr const char* AnimDoorPlayerAnim = "Jump";
constexpr const char* AnimDoorName = "door_page_anim";
constexpr const char* AnimDestinationName = "door_page_c";
constexpr f32 AnimDoorX = -2.f;
constexpr f32 AnimDestinationX = -6.f;
// The hidden area's doors on the second page.
constexpr const char* CaveEntryTemplatePath = "world/demo/actors/cave_entry.act";
constexpr const char* CaveExitTemplatePath = "world/demo/actors/cave_exit.act";
constexpr const char* CaveEntryName = "cave_entry";
constexpr const char* CaveExitName = "cave_exit";
constexpr f32 CaveEntryX = 2.f;
constexpr f32 CaveExitX = 7.f;
// Both stand on the ground, drawn by one still track whose two polylines
// give their points: the way in at the door, half a unit up (where the
// hero stands), and the way out 2 units to its right at the same height.
constexpr const char* CaveSkeletonPath = "world/demo/anim/cave_door.skl";
constexpr const char* CaveSkeletonFile = "cave_door.skl";
constexpr const char* CaveTrackPath = "world/demo/anim/cave_door_stand.anm";
constexpr const char* CaveTrackFile = "cave_door_stand.anm";
constexpr const char* CaveInPolyline = "cave_in";
constexpr const char* CaveOutPolyline = "cave_out";
constexpr const char* CaveInPoint = "cave_in_point";
constexpr const char* CaveOutPoint = "cave_out_point";
constexpr f32 CavePointUp = 0.5f;
constexpr f32 CaveOutAhead = 2.f;
// The scale doors past the cave, and the box giving the shrink before them.
constexpr const char* ShrinkGiftTemplatePath = "world/demo/actors/shrink_gift.act";
constexpr const char* ShrinkDoorTemplatePath = "world/demo/actors/scale_door_shrink.act";
constexpr const char* GrowDoorTemplatePath = "world/demo/actors/scale_door_grow.act";
constexpr const char* ShrinkDoorName = "scale_door_a";
constexpr const char* GrowDoorName = "scale_door_b";
constexpr f32 ShrinkGiftX = 11.f;
constexpr f32 ShrinkDoorX = 14.f;
constexpr f32 GrowDoorX = 20.f;
constexpr f32 ShrunkScale = 0.5f;
// Past the scale doors two tunnels, a step apart: the first shrinks the
// players to half their size as they walk along it, the second (flipped)
// grows them back. Each box is TunnelHalfLength either side of its centre.
constexpr const char* TunnelTemplatePath = "world/demo/actors/scale_tunnel.act";
constexpr const char* NarrowTunnelName = "scale_tunnel_narrow";
constexpr const char* WideTunnelName = "scale_tunnel_wide";
constexpr f32 TunnelHalfLength = 1.5f;
constexpr f32 NarrowTunnelX = 24.5f;
constexpr f32 WideTunnelX = 28.5f;
// Past the tunnels a skull coin: taken as the hero walks through it, its
// band stretched behind him breaks a little further on and pays out.
constexpr const char* SkullCoinTemplatePath = "world/demo/actors/skull_coin.act";
constexpr const char* SkullCoinName = "skull_coin";
constexpr f32 SkullCoinX = 31.5f;
constexpr f32 SkullCoinBreakDistance = 1.5f;
constexpr u32 SkullCoinGlets = 5;
constexpr f32 PageGroundEndX = 39.f;
// The level's exit, moved onto the second page past the coin.
constexpr f32 ExitX = 35.f;
constexpr f32 ExitY = PageGroundY + 1.f;
// The world map's room: its ground off to the side of the map's spots and
// its door, where the room change puts the players and from which they
// leave it (through the pause page's change-room item).
constexpr const char* RoadRoomDoorTemplatePath = "world/demo/actors/room_door_road.act";
constexpr const char* RoomDoorName = "room_door";
// The half width of the room door's area, around the door.
constexpr f32 RoomDoorAreaHalfWidth = 0.4f;
constexpr f32 RoomDoorX = 40.f;
constexpr f32 RoomGroundY = -1.f; // its top
constexpr f32 RoomHalfWidth = 6.f;
// The Brizzles of the road: two Glets on the second page, one past the
// destination's checkpoint and one past the animated door's way out; the
// demo level's two Glet challenges ask for 1 and 2 of them, and a box
// between the tunnels and the skull coin has the level's medal (above it)
// weigh them: both won, two Brizzles rescued.
constexpr u32 PageGletCount = 2;
constexpr f32 PageGletX[PageGletCount] = {-2.9f, 1.f};
constexpr f32 PageGletY = PageGroundY + 0.6f;
constexpr i32 GletChallengeThresholds[2] = {1, 2};
constexpr const char* ChallengeBoxTemplatePath = "world/demo/actors/level_challenges.act";
constexpr const char* ChallengeBoxName = "level_challenges";
constexpr f32 ChallengeBoxX = 30.4f;
// The costume room, on the room's ground: its manager (the prices), the
// three costumes (the hero's left of the door, priced 0; the first
// follower's a step right of it, priced 2, which the leader walks into;
// the second follower's further on, priced 50) and the price sign, which
// stands over the next costume to earn.
constexpr const char* CostumeManagerTemplatePath = "world/demo/actors/costume_manager.act";
constexpr const char* PriceSignTemplatePath = "world/demo/actors/costume_price.act";
constexpr const char* CostumeManagerName = "costume_manager";
constexpr const char* PriceSignName = "costume_price";
constexpr u32 CostumeCount = 3;
struct RoomCostume {
    const char* name;         // the actor's
    const char* templatePath; // one template a costume: it names the identity
    const char* identity;     // the player identity it gives
    u32 price;                // in rescued Brizzles
    f32 x;
    Color tint;
};
constexpr RoomCostume RoomCostumes[CostumeCount] = {
    {"costume_hero", "world/demo/actors/costume_hero.act", "hero", 0, 37.5f, Color(1.f, 0.8f, 0.3f, 1.f)},
    {"costume_follower_2", "world/demo/actors/costume_follower_2.act", "wm_follower_2", 2, 42.f,
     Color(0.4f, 1.f, 0.5f, 1.f)},
    {"costume_follower_3", "world/demo/actors/costume_follower_3.act", "wm_follower_3", 50, 44.5f,
     Color(0.6f, 0.5f, 1.f, 1.f)},
};
// The costumes' box (half its width and height) over the ground; the sign
// this far over the next costume.
constexpr Vec2d CostumeHalfSize(0.5f, 0.5f);
constexpr f32 PriceSignUp = 1.5f;
// The door's grace time (seconds) before the other players are taken along.
constexpr f32 PageDoorWaitTime = 1.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The three doors' actor templates.
std::vector<File> files();
// The page door road's templates: its two page doors, the animated page
// door (with its skeleton and track), the cave's two (and theirs),
// the shrink's box, the two scale doors, the scale tunnel, the skull coin,
// the challenges' box, the world map's room door and the costume room's
// manager, costumes and price sign.
std::vector<File> roadFiles();
// The animated page door's and the cave doors' tracks among the animation
// dependencies.
void addDependencies(AnimationDependenciesMap& map);
// The page door road's doors, the second page's ground, its checkpoint, the
// animated page door and its destination, the cave's doors, the shrink's box, the scale doors, the tunnels and the
// skull coin; the two Glets, the challenges' box and the medal.
void placeRoad(Scene& level);
// The room on the world map: its ground, its door and the costume room
// (the manager first, so that the costumes register with it).
void placeRoom(Scene& map);
// The templates the room's map depends on.
std::vector<const char*> roomDependencyPaths();

} // namespace demodoors
} // namespace ZOK
