#pragma once
// Float colour (channels 0 to 1, kept blue, green, red, alpha in memory) and
// the packed colour word 0xRRGGBBAA.
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class ColorInteger;

class Color {
public:
    constexpr Color() {}
    // Channels given red, green, blue, alpha (stored blue first).
    constexpr Color(f32 r, f32 g, f32 b, f32 a) : m_b(b), m_g(g), m_r(r), m_a(a) {}
    // A packed colour, each channel divided by 255.
    explicit Color(const ColorInteger& c);

    f32 getRed() const { return m_r; }
    f32 getGreen() const { return m_g; }
    f32 getBlue() const { return m_b; }
    f32 getAlpha() const { return m_a; }
    void setRed(f32 v) { m_r = v; }
    void setGreen(f32 v) { m_g = v; }
    void setBlue(f32 v) { m_b = v; }
    void setAlpha(f32 v) { m_a = v; }

    // 0xRRGGBBAA: each channel clamped to [0, 1], times 255, truncated.
    u32 getAsU32() const;

    // Channel by channel.
    constexpr Color operator*(const Color& c) const {
        return Color(m_r * c.m_r, m_g * c.m_g, m_b * c.m_b, m_a * c.m_a);
    }
    constexpr bool operator==(const Color& c) const {
        return m_b == c.m_b && m_g == c.m_g && m_r == c.m_r && m_a == c.m_a;
    }
    constexpr bool operator!=(const Color& c) const { return !(*this == c); }

    // Memory-archive form: blue, green, red, alpha as big-endian floats.
    void serialize(ArchiveMemory& archive);

    // Shared colours, built on first use.
    static const Color& zero();  // (0, 0, 0, 0)
    static const Color& white(); // (1, 1, 1, 1)
    static const Color& black(); // red, green, blue 0, alpha 1
    static const Color& red();
    static const Color& green();
    static const Color& blue();
    static const Color& yellow(); // red and green 1, blue 0, alpha 1

    f32 m_b = 0.f;
    f32 m_g = 0.f;
    f32 m_r = 0.f;
    f32 m_a = 0.f;
};

class ColorInteger {
public:
    constexpr ColorInteger() {}
    constexpr explicit ColorInteger(u32 rgba) : m_value(rgba) {}
    constexpr ColorInteger(u8 r, u8 g, u8 b, u8 a)
        : m_value((u32(r) << 24) | (u32(g) << 16) | (u32(b) << 8) | u32(a)) {}
    explicit ColorInteger(const Color& c) : m_value(c.getAsU32()) {}

    constexpr u32 getAsU32() const { return m_value; }
    void setFromU32(u32 rgba) { m_value = rgba; }
    constexpr u8 getRed() const { return u8(m_value >> 24); }
    constexpr u8 getGreen() const { return u8(m_value >> 16); }
    constexpr u8 getBlue() const { return u8(m_value >> 8); }
    constexpr u8 getAlpha() const { return u8(m_value); }

    constexpr bool operator==(const ColorInteger& c) const { return m_value == c.m_value; }
    constexpr bool operator!=(const ColorInteger& c) const { return m_value != c.m_value; }

    // Memory-archive form: one big-endian word holding alpha, red, green,
    // blue from the top byte down (the word rotated right by 8 bits).
    void serialize(ArchiveMemory& archive);

    u32 m_value = 0; // 0xRRGGBBAA
};

} // namespace ZOK
