#pragma once
// The demo's tree creature (game/demo/DemoBuddy.h): its template's record
// and its place in the level.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace tools {

// "buddy": the walker's mover and look (with a one-shot "idle"), a
// ground controller at its defaults and a behaviour-tree component.
std::vector<u8> buddyTemplateBytes();
// "buddy", standing on ground_right.
void placeBuddy(Scene& level);

} // namespace tools
} // namespace ZOK
