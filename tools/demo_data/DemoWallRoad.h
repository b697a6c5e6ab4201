#pragma once
// Writes the demo road's wall-slide and glide section (x 55 to 70): the
// filler ground from the end of the road so far, a shaft down to a lower
// floor with a pillar hanging in it (the hero falls against its face,
// slides down it, jumps off it and slides again, and walks on under it), a
// gap with a landing beyond it, and the detector that gives the players
// the glide before the shaft. The landing climbs back to the road's height
// by the section's end.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demowall {

// The section's range and its pieces.
constexpr f32 SectionStartX = 55.f;
constexpr f32 SectionEndX = 70.f;
constexpr f32 RoadY = -1.f;        // the road's ground at both ends
constexpr f32 ShaftFloorY = -5.5f; // the shaft's floor, below the road's end
constexpr f32 PillarLeftX = 56.5f; // the pillar's face to the left, slid down
constexpr f32 PillarRightX = 58.f;
constexpr f32 PillarBottomY = -3.8f; // the passage under it to the gap
constexpr f32 PillarTopY = 3.f;
constexpr f32 GapStartX = 60.f;    // the shaft floor's end
constexpr f32 GapEndX = 64.2f;     // the landing's start
constexpr f32 LandingY = -6.5f;    // the landing beyond the gap
constexpr f32 PitY = -14.f;        // the gap's floor
constexpr f32 SlopeStartX = 64.7f; // the landing climbs back to the road from here
constexpr f32 SlopeEndX = 69.5f;
constexpr f32 GlideGiftX = 53.f; // the detector that gives the glide
constexpr const char* CliffName = "wallslide_cliff";
constexpr const char* PillarName = "wallslide_pillar";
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
