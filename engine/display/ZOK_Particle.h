#pragma once
// One particle of a particle generator: its flags, phase and animation
// state, size, place, pivot, velocities and colours (bytes red, green, blue,
// alpha). The constructor zeroes the angle, angular speed, sizes, position,
// pivot, velocities and frame and clears the alive flag.
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"

namespace ZOK {

// Four colour bytes, red, green, blue, alpha.
struct ParColor {
    u8 r = 0, g = 0, b = 0, a = 0;
    // The renderer's packed colour (red in the high byte, as GFX_packColor).
    u32 packed() const { return (u32(r) << 24) | (u32(g) << 16) | (u32(b) << 8) | u32(a); }
    bool operator==(const ParColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct ZOK_Particle {
    enum Flags : u32 {
        Flag_Alive = 0x1,
        Flag_AlongVelocity = 0x2,
        Flag_UniformSize = 0x4,
        Flag_Animated = 0x8,
        Flag_AnimStretch = 0x10,
        Flag_BlendToNext = 0x40,
        Flag_LoopPhases = 0x80,
        Flag_FlipU = 0x100,
        Flag_FlipV = 0x200,
    };

    bool has(u32 flag) const { return (m_flags & flag) != 0; }
    void set(u32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    u32 m_flags = 0;
    i32 m_animStart = 0;
    i32 m_animEnd = 0;
    f32 m_sortDepth = 0.f;
    u32 m_phase = 0;
    f32 m_phaseStart = 0.f;
    f32 m_wanderPeriod = 0.f;
    f32 m_wanderTimer = 0.f;
    f32 m_phaseDuration = 0.f;
    ZOK_Particle* m_next = nullptr; // the manual list
    i32 m_frame = 0;
    f32 m_angle = 0.f;
    f32 m_angularSpeed = 0.f;
    Vec2d m_size;
    Vec2d m_startSize;
    Vec2d m_endSize;
    Vec3d m_pos;
    Vec2d m_pivot;
    Vec3d m_vel;
    Vec3d m_wanderTarget;
    ParColor m_color;
    ParColor m_startColor;
    ParColor m_endColor;
};

} // namespace ZOK
