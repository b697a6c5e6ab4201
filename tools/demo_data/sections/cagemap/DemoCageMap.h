#pragma once
// The cage map's ambiance (demo_data --cagemap, on the rescue's road of
// --cage): a second cage past the first, two groups of decor quads above
// the road, one shown and one hidden, and the ambiance actor between the
// cages, linked to both groups and both cages by the ambiance's tags. The
// hero breaks the first cage, which turns the scene's colour to the second
// and fades the shown group out from the ambiance outwards; then the second
// cage, which turns it to the third and fades the hidden group in.
#include <vector>

#include "core/math/Color.h"
#include "core/types.h"

namespace ZOK {

class Scene;

namespace democagemap {

constexpr const char* SecondCageName = "cage_02";
constexpr const char* AmbianceName = "cage_ambiance";
constexpr const char* AmbianceTemplatePath = "world/demo/actors/cage_ambiance.act";
constexpr const char* DecorTemplatePath = "world/demo/actors/cage_decor.act";
// The second cage, this far right of the first (its index 1).
constexpr f32 SecondCageOffset = 3.5f;
// The ambiance between the two cages, the decor over the road.
constexpr f32 AmbianceOffset = 1.75f;
constexpr f32 DecorY = 2.5f;
constexpr u32 DecorCount = 2; // of each group
constexpr f32 ShownOffsets[DecorCount] = {-2.f, 5.5f};
constexpr f32 HiddenOffsets[DecorCount] = {0.75f, 2.75f};
// The three colours of the scene: none, a cold tint, a warm tint.
constexpr Color FirstColor = Color(1.f, 1.f, 1.f, 0.f);
constexpr Color SecondColor = Color(0.1f, 0.2f, 0.6f, 0.35f);
constexpr Color ThirdColor = Color(0.9f, 0.6f, 0.1f, 0.35f);

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The ambiance's and the decor's templates.
std::vector<File> files();
std::vector<const char*> dependencyPaths();
// The second cage, the decor and the ambiance, around the first cage at x.
void placeActors(Scene& level, f32 cageX, f32 cageY, f32 cageZ);

} // namespace democagemap
} // namespace ZOK
