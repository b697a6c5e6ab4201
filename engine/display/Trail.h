#pragma once
// A trail as the depth-sorted pass reaches it (kind 16). Its geometry and
// drawing come with the trail component; until then it draws nothing.
#include "core/memory/Memory.h"

namespace ZOK {

class Trail {
public:
    Trail() {}
    // Draws the trail at once.
    void directDraw();

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
