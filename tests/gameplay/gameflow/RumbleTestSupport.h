#pragma once
// An input adapter that records the rumble calls it receives, for the
// rumble manager's tests and those of the player controller that sends
// rumbles through it.
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/adapters/InputAdapter.h"

namespace rumbletest {

class RumbleInput : public ZOK::InputAdapter {
public:
    void startRumble(u32 pad, f64 duration, f32 low, f32 high) override {
        calls.push_back("start " + std::to_string(pad) + " " + std::to_string(duration) + " " + std::to_string(low) +
                        " " + std::to_string(high));
    }
    void stopRumble(u32 pad) override { calls.push_back("stop " + std::to_string(pad)); }
    std::vector<std::string> calls;
};

} // namespace rumbletest
