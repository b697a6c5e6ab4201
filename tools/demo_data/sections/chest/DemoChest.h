#pragma once
// Writes the fleeing chest of demo_data --chest on the first level, right
// of the hero's start: a box that starts it as the hero walks in, and its
// graph of six nodes on the ground: two plain ones, a timed think node, the
// hiding spot straight on past it (its player detector wide enough to hold
// the hero standing behind the think node), and a hop over that spot to the
// second hiding spot, from which link on the chest is vulnerable. The
// chest's break track gives the relic's marker; the relic (index
// RelicIndex) rises out of it on its own track's marker and stands to be
// taken; a narrow box just past the relic shows the bonus skull as the
// hero walks on through it.
// Past the skull's box stands the dead guy, to whom the hero brings the
// chest's tooth: close to him the return plays (his return track throws
// the tooth on its first marker and takes it in on its second).
// The relic's pick does not tell the bonus skull: its show event comes
// only from data, here the box past the relic.
#include <vector>

#include "core/types.h"

namespace ZOK {

struct AnimationDependencies;
class AnimationDependenciesMap;
class Scene;

namespace demochest {

constexpr const char* ChestName = "chest";
constexpr const char* TriggerName = "chest_trigger";
constexpr const char* SkullName = "bonus_skull";
constexpr const char* SkullTriggerName = "bonus_skull_trigger";
constexpr const char* DeadGuyName = "dead_guy_01";
constexpr const char* ChestTemplatePath = "world/demo/actors/chest.act";
constexpr const char* RelicTemplatePath = "world/demo/actors/chest_relic.act";
constexpr const char* SkullTemplatePath = "world/demo/actors/bonus_skull.act";
constexpr const char* TriggerTemplatePath = "world/demo/actors/chest_trigger.act";
constexpr const char* SkullTriggerTemplatePath = "world/demo/actors/bonus_skull_trigger.act";
constexpr const char* NodeTemplatePath = "world/demo/actors/chest_node.act";
constexpr const char* ThinkTemplatePath = "world/demo/actors/chest_think.act";
constexpr const char* WideSpotTemplatePath = "world/demo/actors/chest_spot_wide.act";
constexpr const char* SpotTemplatePath = "world/demo/actors/chest_spot.act";
constexpr const char* DeadGuyTemplatePath = "world/demo/actors/dead_guy.act";
// The chest's break and the relic's rise, on the walker's skeleton.
constexpr const char* SmashTrackPath = "world/demo/anim/chest_smash.anm";
constexpr const char* RiseTrackPath = "world/demo/anim/relic_appears.anm";
// The dead guy's return: the throw's start and end markers.
constexpr const char* ReturnTrackPath = "world/demo/anim/dead_guy_return.anm";
constexpr i32 RelicIndex = 4;

// The graph: chest_node_0 to chest_node_5 (the chest starts on node 0;
// node 2 thinks; node 3 is the spot straight on, node 5 the far spot,
// reached by the hop up to node 4).
constexpr u32 NodeCount = 6;
constexpr u32 ThinkNode = 2;
constexpr u32 NearSpotNode = 3;
constexpr u32 FarSpotNode = 5;
constexpr f32 NodeX[NodeCount] = {-2.f, 0.f, 2.f, 4.5f, 4.f, 5.5f};
constexpr f32 NodeY[NodeCount] = {-0.5f, -0.5f, -0.5f, -0.5f, 1.5f, -0.5f};
constexpr f32 TriggerX = -4.f;
constexpr f32 SkullTriggerX = 6.2f;
// The dead guy, and the reach within which the hero starts the return.
constexpr f32 DeadGuyX = 10.5f;
constexpr f32 DeadGuyReach = 2.f;
constexpr u32 DeadGuySlots = 10;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates and the two tracks, for the start-up bundle.
std::vector<File> files();
// The two tracks in the animation folder's dependency file, with the
// walker's dependencies.
void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker);
// The graph, the chest, its box, the skull and the skull's box; the
// templates' paths among the level's dependencies.
void placeActors(Scene& level);

} // namespace demochest
} // namespace ZOK
