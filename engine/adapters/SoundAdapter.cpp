#include "engine/adapters/SoundAdapter.h"

#include <cmath>

namespace ZOK {

SoundAdapter::SoundAdapter() { setInstance(this); }

SoundAdapter::~SoundAdapter() { clearInstance(this); }

f32 SoundAdapter::linearToDecibels(f32 linear) {
    if (linear == 0.f)
        return -96.f;
    return 20.f * std::log10(linear);
}

} // namespace ZOK
