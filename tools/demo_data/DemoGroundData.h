#pragma once
// The ground creatures of demo_data --ground: the grubs' and the critter's
// templates and their places on the first level's end ground.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoground {

// The grub's template (a ground enemy) and the critter's (a ground creature).
std::vector<u8> grubTemplateBytes();
std::vector<u8> critterTemplateBytes();
// grub_01, grub_02 and the critter on the level end's ground.
void placeActors(Scene& level);

} // namespace demoground
} // namespace ZOK
