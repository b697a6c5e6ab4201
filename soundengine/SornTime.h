#pragma once
// The sound engine's clock: seconds since its first reading, from the OS
// clock (the virtual clock in tests).

namespace sorn {

class Time {
public:
    // The first call records the OS time and answers 0.
    static float getTime();
    // The next call records the OS time again: for a test that switches
    // between the real and the virtual clock, whose readings do not meet.
    static void restart();
};

} // namespace sorn
