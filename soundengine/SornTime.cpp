#include "soundengine/SornTime.h"

#include <sdk/os/OS.h>

namespace sorn {

float Time::getTime() {
    static const OSTime first = OSGetTime();
    return float(OSTicksToMicroseconds(OSGetTime() - first)) / 1000000.f;
}

} // namespace sorn
