/*
 * Reads numbers from template text with the C library and brings what the target type can't hold
 * into its range, so the float readers give no infinity or NaN. parseFloats chains readFloat by
 * its end pointer, and the vector readers preset zeros for it to overwrite.
 */
#include "gameplay/ai/BTFactValue.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ZOK {

namespace btvalue {

namespace {

// One float from p on; end is where it stopped (p when none was read).
float readFloat(const char* p, const char*& end) {
    char* stop = nullptr;
    errno = 0;
    float v = std::strtof(p, &stop);
    end = stop;
    if (stop == p)
        return 0.f;
    // strtof accepts the text "nan"; as a NaN equals nothing, a comparison with it could never
    // hold.
    if (std::isnan(v))
        return 0.f;
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return v;
}

} // namespace

int parseInt(const char* text) {
    if (!text)
        return 0;
    errno = 0;
    // Read wider than int so that the clamp sees the real size: "3000000000" gives 2147483647.
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

unsigned int parseUInt(const char* text) { return static_cast<unsigned int>(parseInt(text)); }

float parseFloat(const char* text) {
    if (!text)
        return 0.f;
    const char* end = nullptr;
    return readFloat(text, end);
}

void parseFloats(const char* text, float* out, u32 count) {
    if (!text)
        return;
    const char* p = text;
    for (u32 i = 0; i < count; ++i) {
        const char* end = nullptr;
        const float v = readFloat(p, end);
        // strtof skips leading spaces but not commas: "1 2" fills two floats, "1,2" only the
        // first.
        if (end == p)
            return;
        out[i] = v;
        p = end;
    }
}

Vec2d parseVec2d(const char* text) {
    float v[2] = {0.f, 0.f};
    parseFloats(text, v, 2);
    return Vec2d(v[0], v[1]);
}

Vec3d parseVec3d(const char* text) {
    float v[3] = {0.f, 0.f, 0.f};
    parseFloats(text, v, 3);
    return Vec3d(v[0], v[1], v[2]);
}

} // namespace btvalue

} // namespace ZOK
