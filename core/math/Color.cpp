/*
 * Converts between float channels and the packed word, and moves both forms through a memory
 * archive. Packing truncates, so a float colour loses precision on the way through a word.
 */
#include "core/math/Color.h"

#include <bit>

#include "core/archive/ArchiveMemory.h"

namespace ZOK {

namespace {

// Both ends are clamped before the cast, because converting an out-of-range float to an integer is
// undefined. 0.5 gives 127.5, truncated to 127.
u32 channelToByte(f32 v) {
    if (!(v > 0.f))
        return 0; // also NaN
    if (v >= 1.f)
        return 255;
    return u32(v * 255.f);
}

} // namespace

Color::Color(const ColorInteger& c)
    : m_b(f32(c.getBlue()) / 255.f), m_g(f32(c.getGreen()) / 255.f), m_r(f32(c.getRed()) / 255.f),
      m_a(f32(c.getAlpha()) / 255.f) {}

u32 Color::getAsU32() const {
    return (channelToByte(m_r) << 24) | (channelToByte(m_g) << 16) | (channelToByte(m_b) << 8) | channelToByte(m_a);
}

void Color::serialize(ArchiveMemory& archive) {
    // The order of these calls is the archive layout; changing it would swap channels in existing
    // data.
    archive.serializeInternal(m_b);
    archive.serializeInternal(m_g);
    archive.serializeInternal(m_r);
    archive.serializeInternal(m_a);
}

const Color& Color::zero() {
    static const Color c(0.f, 0.f, 0.f, 0.f);
    return c;
}

const Color& Color::white() {
    static const Color c(1.f, 1.f, 1.f, 1.f);
    return c;
}

const Color& Color::black() {
    static const Color c(0.f, 0.f, 0.f, 1.f);
    return c;
}

const Color& Color::red() {
    static const Color c(1.f, 0.f, 0.f, 1.f);
    return c;
}

const Color& Color::green() {
    static const Color c(0.f, 1.f, 0.f, 1.f);
    return c;
}

const Color& Color::blue() {
    static const Color c(0.f, 0.f, 1.f, 1.f);
    return c;
}

const Color& Color::yellow() {
    static const Color c(1.f, 1.f, 0.f, 1.f);
    return c;
}

void ColorInteger::serialize(ArchiveMemory& archive) {
    // Rotating moves alpha from the low byte to the top: 0x11223344 becomes 0x44112233. Working on
    // a copy leaves the colour untouched when writing.
    u32 word = std::rotr(m_value, 8);
    archive.serialize(word);
    if (archive.isReading())
        m_value = std::rotl(word, 8);
}

} // namespace ZOK
