#pragma once
// The breakables' road (demo_data --breakables): right in front of the
// hero's start a two-stage crate with a 3-Glet reward and, behind it, a
// dispenser of three Glet rewards on three angles, which the hero's three
// punches reach together; right of them, where the rides' road has its
// Drowzo, a cage plank the hero jumps onto and then jumps on again twice
// (cracking, then breaking); and at the start a cage stone of cage 1 at a
// spacing of 0.5, which shows nothing on a new game.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demobreakables {

constexpr const char* CrateName = "crate";
constexpr const char* DispenserName = "dispenser";
constexpr const char* CageName = "cage_plank";
constexpr const char* StoneName = "cage_stone";
constexpr const char* CrateTemplatePath = "world/demo/actors/breakable_crate.act";
constexpr const char* DispenserTemplatePath = "world/demo/actors/dispenser.act";
constexpr const char* CageTemplatePath = "world/demo/actors/cage_plank.act";
constexpr const char* StoneTemplatePath = "world/demo/actors/cage_stone.act";
constexpr const char* StoneFriendTemplatePath = "world/demo/actors/cage_stone_friend.act";
constexpr f32 CrateX = -5.3f;
constexpr f32 DispenserX = -5.2f;
constexpr f32 TargetY = -0.5f;
constexpr f32 CageX = -3.f;
constexpr f32 CageY = -0.2f;
constexpr f32 CageHalfLength = 1.5f;
constexpr f32 StoneX = -7.f;
constexpr f32 StoneY = -0.5f;
constexpr u32 StoneCageIndex = 1;
constexpr f32 StoneSpacing = 0.5f;
// The rescue's cage with demo_data --cages (index 1 in place of --cage's
// 0), whose stone it puts at StoneX: two actors once the cage is saved
// broken, at StoneX - 0.25 and StoneX + 0.25.
constexpr u32 RescueCageIndex = 1;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The crate's, the dispenser's, the cage plank's, the stone's and its
// friends' templates.
std::vector<File> files();
// The cage stone's and its friends' templates alone, the stone showing the
// cage of that index (demo_data --cages: the rescue's cage, index 0).
std::vector<File> stoneFiles(u32 cageIndex);
// The cage stone alone at StoneX (its templates are the level's
// dependencies only through placeRoad).
void placeStone(Scene& level);
// The road's actors, in the first level.
void placeRoad(Scene& level);

} // namespace demobreakables
} // namespace ZOK
