#include "engine/display/Trail.h"

namespace ZOK {

void Trail::directDraw() {}

} // namespace ZOK
