#pragma once
// Writes the demo's water and swing section: the dive power-up's box on the
// way, a pool (a closed frieze of the swim region type, no collision) in a
// basin, the bank beyond it, a pit with a swing above it and the ground past
// the pit with a dance spot. The dance spot is one of the demo's event
// relays (game/demo/DemoEventRelay.h). The main road plays it at the
// start of demo_level_2, walking right; demo_data --water puts it left of
// the hero's start on the first level, in place of the fluid water there,
// walking left.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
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
// The pool's objects: a floating platform, a sinking platform beside it (on
// the surface, where each layout puts them), and a fish swimming under the
// surface with a ripple on it.
constexpr const char* FloatingName = "floating_platform";
constexpr const char* SinkingName = "sinking_platform";
constexpr const char* SwimmerName = "swimmer";
constexpr f32 PoolPlatformHalfLength = 0.7f;
// The sinking platform's deepest: the hero standing on it stays above the
// surface (his position, half a unit over his feet, out of the water).
constexpr f32 SinkingMaxDepth = 0.4f;
constexpr f32 SwimmerOffset = 3.5f;
constexpr f32 SwimmerY = RoadY - 1.8f;
constexpr const char* FloatingTemplatePath = "world/demo/actors/floating_platform.act";
constexpr const char* SinkingTemplatePath = "world/demo/actors/sinking_platform.act";
constexpr const char* SwimmerTemplatePath = "world/demo/actors/swimmer.act";
constexpr const char* RippleTemplatePath = "world/demo/actors/ripple.act";
// The swing's arm, on the walker's skeleton turned upside down (its body
// hangs from the pivot, its legs reach up to the beam): folded short at rest,
// stretching out over 12 frames as it reaches for a player, stretched and
// pointing at him while open (the arm-angle input choosing the frame of a
// sweep across the arc below the hub), folding back over 12 frames when it
// lets go; the opening's and the closing's last frames carry the marker the
// swing waits for.
constexpr const char* ArmIdleTrackPath = "world/demo/anim/swing_arm_idle.anm";
constexpr const char* ArmOpeningTrackPath = "world/demo/anim/swing_arm_opening.anm";
constexpr const char* ArmOpenTrackPath = "world/demo/anim/swing_arm_open.anm";
constexpr const char* ArmClosingTrackPath = "world/demo/anim/swing_arm_closing.anm";
constexpr u16 ArmTransitionFrames = 12;
constexpr f32 ArmFoldedScale = 0.3f;
// The rope over the pool, near its far bank: a skeleton of a root and
// three bones hanging in a chain from a beam, 1.8 long (the walker's body
// and legs by name and length, so that its bank draws them, thinned
// across), standing still on its one track; a swinging rope whose bodies
// sit on the bones' starts and the last bone's end, pinned at the top, its
// polyline of a climbable material of its own. Over the pit it would hang
// in the hero's jump to the swing (the hero grabs any rope he touches) and
// its swinging hanger would touch the swing's box; over the pool the hero
// passes under water. demo_data --water brings player 1 onto the floating
// platform once the swing holds the hero: he jumps to the rope, hangs and
// swings on it.
constexpr const char* RopeName = "rope";
constexpr const char* RopeSpotName = "rope_spot";
constexpr const char* RopeTemplatePath = "world/demo/actors/rope.act";
constexpr const char* RopeSpotTemplatePath = "world/demo/actors/rope_spot.act";
constexpr const char* RopeSkeletonPath = "world/demo/anim/rope.skl";
constexpr const char* RopeTrackPath = "world/demo/anim/rope_hang.anm";
constexpr const char* RopeMaterialPath = "world/demo/materials/rope.gmt";
constexpr u32 RopeBones = 4;
constexpr f32 RopeTopY = 2.9f;
constexpr f32 RopeInset = 1.4f; // from the pool's far edge, over the water

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The section's templates and the swing arm's tracks, for the start-up
// bundle.
std::vector<File> files();
// The swing arm's tracks' dependencies (the walker's skeleton and bank).
void addDependencies(AnimationDependenciesMap& map);
// Where the section lies: the pool's near edge (where the hero comes from),
// the way the hero goes through it (-1 left, 1 right), the bank's and the
// far ground's lengths, the ground before the pool the section brings
// itself (0: the level's own ground meets the pool), the dive box, and the
// sinking and the floating platforms' places from the pool's near edge
// along the way.
struct Layout {
    f32 poolNearX;
    f32 dir;
    f32 bankLength;
    f32 farLength;
    f32 leadLength;
    f32 diveGiftX;
    f32 sinkingOffset;
    f32 floatingOffset;
    // The pool's far edge, the pit's near and far edges, the swing's pivot,
    // the dance spot and the far ground's end, along the way.
    f32 poolFarX() const { return poolNearX + dir * (PoolRightX - PoolLeftX); }
    f32 pitNearX() const { return poolFarX() + dir * bankLength; }
    f32 pitFarX() const { return pitNearX() + dir * (BankLeftX - PitLeftX); }
    f32 swingX() const { return pitNearX() + dir * (BankLeftX - SwingX); }
    f32 danceX() const { return pitFarX() + dir * (PitLeftX - DanceX); }
    // The rope, and where player 1 joins: on the floating platform.
    f32 ropeX() const { return poolFarX() - dir * RopeInset; }
    f32 ropeSpotX() const { return poolNearX + dir * floatingOffset; }
    f32 farEndX() const { return pitFarX() + dir * farLength; }
};
// demo_data --water's, left of the first level's start: the hero jumps from
// the bank onto the sinking platform, rides it down, jumps on to the
// floating one and walks off its far end into the water.
constexpr Layout FirstLevelLayout{PoolRightX, -1.f, PoolLeftX - BankLeftX, PitLeftX - FarLeftX, 0.f, DiveGiftX,
                                  1.5f,       3.7f};
// The main road's, at demo_level_2's start: the hero starts a few steps
// before the dive box, and the ground past the pit meets the level's own
// ground (from x -5: the dance ends a few steps short of x 0, where the rest
// of the level's road starts).
constexpr f32 SecondLevelStartX = -34.f;
// The hero dives in at the pool's near edge and swims under the platforms,
// past where he dives in and short of where he comes up.
constexpr Layout SecondLevelLayout{-30.f, 1.f, PoolLeftX - BankLeftX, 5.f, 6.f, -32.5f, 4.3f, 2.5f};

// The friezes, the relays, the swing, the rope, the pool's objects and the
// dive power-up's box; the swing's and the rope's beams and the dance
// spot's mark drawn with markConfig (a frieze configuration without
// collision). With rope (demo_data --water's road), the rope and the spot
// where player 1 joins; the main road has neither, its hero coming up by
// the far bank where the rope would hang. Without danceSpot (demo_data
// --stones, whose dance stone takes its place) no dance spot.
void placeActors(Scene& level, const char* markConfig, const Layout& layout, bool rope = false, bool danceSpot = true);

} // namespace demowater
} // namespace ZOK
