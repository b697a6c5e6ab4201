#pragma once
// Writes the demo road's wall-slide and glide section (x 55 to 70): the
// filler ground from the end of the road so far, a cliff whose tall wall
// drops to a lower ground, a gap with a landing beyond it, and the detector
// that gives the players the glide before the gap.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demowall {

// The section's range and its pieces.
constexpr f32 SectionStartX = 55.f;
constexpr f32 SectionEndX = 70.f;
constexpr f32 RoadY = -1.f;        // the road's ground at both ends
constexpr f32 CliffX = 57.f;       // the wall's foot and top
constexpr f32 LowerY = -6.f;       // the lower ground below the wall
constexpr f32 GapStartX = 60.f;    // the lower ground's end
constexpr f32 GapEndX = 67.f;      // the landing's start
constexpr f32 LandingY = -6.5f;    // the landing beyond the gap
constexpr f32 GlideGiftX = 56.f;   // the detector that gives the glide
constexpr const char* CliffName = "wallslide_cliff";
constexpr const char* LandingName = "glide_landing";
constexpr const char* GlideGiftTemplatePath = "world/demo/actors/glide_gift.act";

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The section's templates, for the start-up bundle.
std::vector<File> files();
// The friezes and the glide's detector.
void placeActors(Scene& level);

} // namespace demowall
} // namespace ZOK
