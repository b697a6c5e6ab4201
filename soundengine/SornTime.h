#pragma once
// The sound engine's clock: seconds since its first reading, from the OS
// clock (the virtual clock in tests).

namespace sorn {

class Time {
public:
    // The first call records the OS time and answers 0.
    static float getTime();
};

} // namespace sorn
