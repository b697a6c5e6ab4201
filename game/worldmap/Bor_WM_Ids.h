#pragma once
// Tags of the world map's special worlds and spots, and of the linked
// decorations a spot's look is made of. Their texts are the data's; the
// code compares the numbers.
#include "core/types.h"

namespace ZOK {
namespace wmids {

// The four bonus (B) worlds, whose paths open apart from the others.
constexpr u32 BWorldCount = 4;
constexpr u32 BWorlds[BWorldCount] = {0x9031C476u, 0xCCAC235Au, 0x6668EB7Fu, 0xB504D874u};
// The spots whose fog the B-world hub teases.
constexpr u32 BWorldSpots[BWorldCount] = {0xA59FB0C9u, 0x1D1B3BA9u, 0x0084AE6Bu, 0xA2FCB2F6u};
// The hub the B worlds leave from.
constexpr u32 BWorldHub = 0xDF474BC7u;
// The room world, whose opening teases the final world.
constexpr u32 RoomWorld = 0x601FF177u;
// The final world (the land of the dead): its fog is never teased by a path.
constexpr u32 FinalWorld = 0x4466E79Fu;
// Teeth taken before the final world's fog shows.
constexpr u32 FinalWorldTeeth = 10;

// Link tags of a spot's second visual and completed visual (the first
// visual, the fog, the roots and the effect are tagged by name).
constexpr u32 SecondVisualTag = 0x944CCEB0u;
constexpr u32 CompletedVisualTag = 0xA0026488u;

inline bool isBWorld(u32 tag) {
    for (u32 i = 0; i < BWorldCount; ++i)
        if (BWorlds[i] == tag)
            return true;
    return false;
}

} // namespace wmids
} // namespace ZOK
