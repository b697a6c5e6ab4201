#pragma once
// Writes the throws onto another layer (demo_data --layers) at the first
// level's start: a bouncer on the road past the zone that throws a player
// onto a platform on a farther layer (a sub-scene at another depth, holding
// the platform, the flight's target on it and a second bouncer), and that
// second bouncer throwing him back onto the road, and on the road past
// where he lands a third, a plain bounce up and on along it. Each bouncer
// is a bounce trigger (game/doors/Bor_TriggerBounceComponent.h): the first
// two throw whoever walks into their box to their nearest linked actor
// (player 1 stands at the section's spot and is carried along both times),
// the third sends him a bounce stim.
#include <memory>
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demolayers {

// The section's pieces, on the road (y -1) right of the hero's start
// (player 1's spot is demo::LayersSpotX).
constexpr f32 RoadY = -1.f;
constexpr f32 NearBouncerX = 0.5f; // the bouncer to the farther layer
constexpr f32 RoadTargetX = 3.f;   // where the way back lands
constexpr f32 RoadBouncerX = 7.f;  // the plain bounce past it
// The farther layer: the sub-scene's depth, and its platform and the two
// spots on it, in the sub-scene's own coordinates (the holder stands at
// the origin, at that depth).
constexpr f32 FarDepth = -3.f;
constexpr f32 FarPlatformY = 4.5f;
// Seen from the road's camera the platform stands above and right of the
// road's platform over the start (x -6 to 6, at y 3) and the hedge and
// the lantern beside it, which would hide a hero standing on it lower or
// further left.
constexpr f32 FarPlatformFromX = 6.f;
constexpr f32 FarPlatformToX = 14.f;
constexpr f32 FarTargetX = 8.5f;
constexpr f32 FarBouncerX = 12.5f;
constexpr const char* HolderName = "layer_far";
constexpr const char* FarPlatformName = "far_platform";
constexpr const char* SubSceneTemplatePath = "world/demo/actors/subscene.act";
constexpr const char* BouncerTemplatePath = "world/demo/actors/layer_bouncer.act";
constexpr const char* StimBouncerTemplatePath = "world/demo/actors/road_bouncer.act";
constexpr const char* MarkerTemplatePath = "world/demo/actors/layer_marker.act";
// The sub-scene's own path: an embedded scene is known by it.
constexpr const char* FarScenePath = "world/demo/layer_far.isc";

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The section's templates, for the start-up bundle.
std::vector<File> files();
// The bouncers, the targets, player 1's spot and the farther layer's
// sub-scene; its marks drawn with markConfig (a frieze configuration
// without collision). The holder does not own the sub-scene it was given:
// the caller deletes it once the level is written, before the level.
std::unique_ptr<Scene> placeActors(Scene& level, const char* markConfig);
// What the section's actors depend on, for the level's list.
std::vector<const char*> dependencyPaths();

} // namespace demolayers
} // namespace ZOK
