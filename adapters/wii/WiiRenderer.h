#pragma once
// The installed renderer as the console's, for the system screens that
// drive it directly; null when none is installed or it is another kind (a
// test's recorder).
#include <string.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "core/TemplateSingleton.h"

namespace ZOK {

inline GFXAdapter_WII* currentWiiRenderer() {
    GFXAdapter* gfx = TemplateSingleton<GFXAdapter>::instance();
    const char* name = gfx ? gfx->getRenderName() : nullptr;
    return name && strcmp(name, "WII") == 0 ? static_cast<GFXAdapter_WII*>(gfx) : nullptr;
}

} // namespace ZOK
