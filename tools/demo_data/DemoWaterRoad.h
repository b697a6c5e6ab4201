#pragma once
// Writes the demo's water and swing section (demo_data --water), left of the
// hero's start on the first level, in place of the fluid water there: the
// dive power-up's box on the way, a pool (a closed frieze of the swim
// region type, no collision) in a basin, the bank beyond it, a pit with a
// swing above it and the ground past the pit with a dance spot. The swing
// and the dance spot are the demo's event relays (game/demo/DemoEventRelay.h).
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demowater {

constexpr f32 RoadY = -1.f;       // the road's ground, and the pool's surface
constexpr f32 PoolRightX = -20.f; // ground_left's start
constexpr f32 PoolLeftX = -27.f;
constexpr f32 PoolBottomY = -4.f;
constexpr f32 BankLeftX = -35.f; // the bank past the pool, to the pit
constexpr f32 PitLeftX = -40.f;  // the pit, from here to the bank
constexpr f32 PitBottomY = -6.f;
constexpr f32 FarLeftX = -56.f; // the ground past the pit
constexpr f32 SwingX = -37.5f;  // the swing's pivot, above the pit's middle
constexpr f32 SwingY = 3.5f;
constexpr f32 SwingLength = 3.f;
constexpr f32 SwingMaxAngle = 0.9f;
constexpr f32 DanceX = -44.f; // the dance spot
constexpr f32 DanceTime = 1.5f;
constexpr f32 DiveGiftX = -12.f; // the dive power-up's box, on the way to the pool
constexpr const char* PoolName = "pool";
constexpr const char* RoadName = "water_road";
constexpr const char* SwingName = "swing";
constexpr const char* DanceName = "dance_spot";
constexpr const char* PoolFriezeConfigPath = "world/demo/friezes/pool.fcg";
constexpr const char* PoolWaterFriezeConfigPath = "world/demo/friezes/pool_water.fcg";
// The water's look: a strip along the pool's middle from its surface down to
// the basin's floor as drawn (the ground's strip reaches half a unit in).
constexpr f32 PoolWaterDepth = RoadY - PoolBottomY - 0.5f;
constexpr const char* SwingTemplatePath = "world/demo/actors/swing.act";
constexpr const char* DanceTemplatePath = "world/demo/actors/dance_spot.act";
constexpr const char* DiveGiftTemplatePath = "world/demo/actors/dive_gift.act";

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The section's templates, for the start-up bundle.
std::vector<File> files();
// The friezes, the relays and the dive power-up's box; the swing's beam
// and the dance spot's mark drawn with markConfig (a frieze configuration
// without collision).
void placeActors(Scene& level, const char* markConfig);

} // namespace demowater
} // namespace ZOK
