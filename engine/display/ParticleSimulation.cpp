// One frame of a particle generator: its clock, the emission, the three
// update modes (complex, follow, manual), new particles, animation frames
// and texture flips. Runs as the generator's persistent job, which the
// scheduler executes at once on the calling (main) thread.
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/resources/Resource.h"

namespace ZOK {

u32 JobUpdateParticle::_jobTag_UpdateParticle = 0xFFFFFFFFu;

namespace {

// Draws from the sequence that all generators share: one call more, one fewer or one moved changes
// the particles that follow.
f32 R() { return particleRandomLCG().RandF(); }

// Truncation toward zero that saturates (infinity and huge values give the
// largest count; negatives and NaN 0).
u32 toCount(f32 v) {
    if (!(v > 0.f))
        return 0;
    // 4294967040 is 2^32 - 256, the largest f32 below 2^32. Converting a float of 2^32 or more to
    // u32 is undefined, so the count saturates from there. For example 3.9 gives 3.
    return v >= 4294967040.f ? 0xFFFFFFFFu : u32(v);
}

Vec3d normalised(const Vec3d& v) {
    const f32 len2 = v.x * v.x + v.y * v.y + v.z * v.z;
    // Written as a negated test so that a NaN length is caught together with a zero one; neither
    // reaches the division.
    if (!(len2 > 0.f))
        return Vec3d();
    const f32 inv = 1.f / std::sqrt(len2);
    return Vec3d(v.x * inv, v.y * inv, v.z * inv);
}

// The three draws are separate statements because C++ does not fix the order in which function
// arguments are evaluated; drawn inside the call, x, y and z could swap values between compilers.
Vec3d randomDirection() {
    const f32 x = 2.f * R() - 1.f;
    const f32 y = 2.f * R() - 1.f;
    const f32 z = 2.f * R() - 1.f;
    return normalised(Vec3d(x, y, z));
}

// Computed in floats since b may be below a: from 200 to 100 at u 0.25 gives 175. The clamp keeps
// a u outside 0 to 1 from converting out of range.
u8 blendByte(u8 a, u8 b, f32 u) {
    const f32 v = f32(a) + (f32(b) - f32(a)) * u;
    // A NaN step (a phase of NaN or infinite length, from the template)
    // stays at the start value instead of converting a NaN to a byte.
    if (!(v == v))
        return a;
    return u8(v < 0.f ? 0.f : (v > 255.f ? 255.f : v));
}

// The update modes ask this after moving the clock, so while the texture is not loaded time still
// passes but nothing is emitted or moved. The first emission afterwards counts the whole wait as
// elapsed time.
bool textureReady(const ParticleGeneratorParameters& params) {
    const Resource* r = params.m_texture.getResource();
    return r && r->isPhysicallyLoaded();
}

// Interpolates from the start to the end values of the current phase. A size going from 2 to 6
// over 2 seconds is 3 at age 0.5. Without Flag_BlendToNext the particle keeps its start colour and
// size until the phase changes.
void blend(ZOK_Particle* p, f32 a) {
    if (!p->has(ZOK_Particle::Flag_BlendToNext))
        return;
    const f32 u = p->m_phaseDuration != 0.f ? a / p->m_phaseDuration : 0.f;
    p->m_color.r = blendByte(p->m_startColor.r, p->m_endColor.r, u);
    p->m_color.g = blendByte(p->m_startColor.g, p->m_endColor.g, u);
    p->m_color.b = blendByte(p->m_startColor.b, p->m_endColor.b, u);
    p->m_color.a = blendByte(p->m_startColor.a, p->m_endColor.a, u);
    p->m_size = p->m_startSize + (p->m_endSize - p->m_startSize) * u;
}

// The animation frame at age a.
void updateParticleAnim(const ZOK_ParticleGenerator& gen, ZOK_Particle* p, f32 a) {
    const i32 lo = p->m_animStart < p->m_animEnd ? p->m_animStart : p->m_animEnd;
    const i32 hi = p->m_animStart < p->m_animEnd ? p->m_animEnd : p->m_animStart;
    if (p->has(ZOK_Particle::Flag_AnimStretch)) {
        // A phase of 0 seconds shows its first frame.
        const f32 u = p->m_phaseDuration != 0.f ? a / p->m_phaseDuration : 0.f;
        // The added 1 gives the last frame as long a share as the others: for frames 4 to 7, u 0.5
        // gives 6 and u 0.99 gives 7. Doubles hold the frame bounds exactly, and the clamp below
        // catches a u of 1.
        const f64 f = f64(lo) + f64(u) * (f64(hi) + 1.0 - f64(lo));
        i64 frame = std::isfinite(f) ? i64(f) : i64(lo);
        if (frame < lo)
            frame = lo;
        if (frame > hi)
            frame = hi;
        p->m_frame = i32(frame);
        return;
    }
    const f32 rate = gen.getTemplate() ? gen.getTemplate()->m_animFrameRate : 1.f;
    // Without stretching, the frames loop at the template's rate, backwards if the end is below
    // the start. From 7 down to 4 at 10 frames per second, age 0.55 gives k 5, span 4 and frame 7
    // - 1 = 6. The 64-bit steps keep extreme bounds from overflowing.
    const u64 k = toCount(a * rate);
    const u64 span = u64(i64(hi) - i64(lo)) + 1;
    if (p->m_animEnd < p->m_animStart)
        p->m_frame = i32(i64(p->m_animStart) - i64(k % span));
    else
        p->m_frame = i32(i64(p->m_animStart) + i64(k % span));
}

// Only sets flags and never clears them; a flip stays until the slot is initialised for a new
// particle. The modes that look at m_vel need the velocity to be set before the call.
void setUVFromUVmode(const ParticleGeneratorParameters& params, ZOK_Particle* p) {
    switch (params.m_uvMode) {
    case 1:
        p->set(ZOK_Particle::Flag_FlipU, true);
        break;
    case 2:
        p->set(ZOK_Particle::Flag_FlipV, true);
        break;
    case 3:
        p->set(ZOK_Particle::Flag_FlipU, true);
        p->set(ZOK_Particle::Flag_FlipV, true);
        break;
    case 4:
        if (p->m_vel.x < 0.f)
            p->set(ZOK_Particle::Flag_FlipU, true);
        break;
    case 5:
        if (p->m_vel.y < 0.f)
            p->set(ZOK_Particle::Flag_FlipV, true);
        break;
    case 6:
        if (p->m_vel.x < 0.f)
            p->set(ZOK_Particle::Flag_FlipU, true);
        if (p->m_vel.y < 0.f)
            p->set(ZOK_Particle::Flag_FlipV, true);
        break;
    default:
        break;
    }
}

// The phase step of the complex and follow modes; false when the particle
// died (its slot is given back).
bool phaseStep(ZOK_ParticleGenerator& gen, ZOK_Particle* p, f32 t, f32& a) {
    const ParticleGeneratorParameters& params = gen.m_params;
    if (a < p->m_phaseDuration)
        return true;
    // Moves on by at most one phase per call, however long the frame was.
    p->m_phase += 1;
    if (p->m_phase == params.m_phaseCount && p->has(ZOK_Particle::Flag_LoopPhases))
        p->m_phase = 0;
    if (p->m_phase >= params.m_phaseCount) {
        gen.deallocateParticle(p);
        // Goes with giving back the slot: the emission loops compare m_activeCount with the
        // capacity to know whether there is room.
        gen.m_activeCount -= 1;
        return false;
    }
    params.initToNextPhase(p, t, gen.m_globalColor);
    // initToNextPhase has set m_phaseStart to t, so the age restarts at 0 and the overshoot is
    // dropped: a phase of 0.1 seconds left at 0.13 does not shorten the next one by 0.03.
    a = t - p->m_phaseStart;
    return true;
}

// The generator's clock moved on by dt; the new time.
f32 advanceClock(ZOK_ParticleGenerator& gen, f32 dt) {
    gen.m_time += dt;
    return gen.m_time;
}

// Slot i's particle after its phase step at t, with a its age in the
// phase; null when the slot is free or the particle died in that step.
ZOK_Particle* stepSlot(ZOK_ParticleGenerator& gen, u32 i, f32 t, f32& a) {
    ZOK_Particle* p = &gen.m_particles[i];
    if (!p->has(ZOK_Particle::Flag_Alive))
        return nullptr;
    a = t - p->m_phaseStart;
    return phaseStep(gen, p, t, a) ? p : nullptr;
}

// The end of a moved particle's frame in the complex and follow modes: its
// animation frame, texture flips and the generator's box.
void finishParticle(ZOK_ParticleGenerator& gen, ZOK_Particle* p, f32 a) {
    if (p->has(ZOK_Particle::Flag_Animated))
        updateParticleAnim(gen, p, a);
    setUVFromUVmode(gen.m_params, p);
    if (gen.m_dynamicBox)
        gen.updateAABB(p);
}

// The emission clock; n new particles wanted this frame, or -1 for follow
// mode's early return.
u32 emissionCount(ZOK_ParticleGenerator& gen, f32 t, i32 stop, bool& stopFrame) {
    ParticleGeneratorParameters& params = gen.m_params;
    stopFrame = false;
    // A period of 0 makes the count infinite once time has passed (never a
    // 0 / 0 that would stop the clock for good).
    const f32 elapsed = t - gen.m_lastEmitTime;
    const f32 f = params.m_emitPeriod != 0.f ? gen.m_emitCarry + elapsed / params.m_emitPeriod
                                             : (elapsed > 0.f ? INFINITY : gen.m_emitCarry);
    u32 n = toCount(f);
    if (stop || !gen.m_emitting)
        n = 0;
    if (stop) {
        gen.m_lastEmitTime = t;
        gen.m_emitCarry = f;
    }
    // Leaving the last emission time alone here lets the elapsed time build up over short frames.
    // With a period of 0.05 and frames of 0.02 seconds, f is 0.4, 0.8, then 1.2: one particle is
    // emitted and 0.2 is carried over.
    if (n == 0)
        return 0;
    gen.m_lastEmitTime = t;
    // A generator without a phase (an empty list) emits nothing.
    if (params.m_phaseCount == 0) {
        gen.m_emitCarry = 0.f;
        return 0;
    }
    // The fraction left over; an infinite count leaves none.
    gen.m_emitCarry = std::isfinite(f) ? f - f32(n) : 0.f;
    // The count can be lowered below what was already emitted. Without this test the unsigned
    // subtraction below would wrap round to a huge remainder.
    if (gen.m_emittedCount > params.m_emitCount) {
        stopFrame = true;
        return 0;
    }
    // Caps the frame at what the emit count still allows: with 10 allowed, 8 emitted and 5 wanted,
    // 2 are made.
    const u32 left = params.m_emitCount - gen.m_emittedCount;
    return n < left ? n : left;
}

void updateModeComplex(ZOK_ParticleGenerator& gen, f32 dt, i32 stop) {
    ParticleGeneratorParameters& params = gen.m_params;
    const f32 t = advanceClock(gen, dt);
    if (!textureReady(params))
        return;
    bool over = false;
    const u32 n = emissionCount(gen, t, stop, over);
    // The capacity test also ends the loop when n is the saturated count. The over flag needs no
    // handling in this mode: n is 0 then, and the living particles go on moving.
    for (u32 i = 0; i < n && gen.m_activeCount < gen.m_capacity; ++i)
        gen.addOneNewComplexParticle();
    const Vec3d accel = params.m_acceleration + params.m_extraAcceleration;
    const bool flipPi = params.m_flipOrientation && params.m_flipped;
    u32 count = 0;
    // Living particles can lie anywhere among the slots, so the whole array is walked and free
    // slots are skipped.
    for (u32 i = 0; i < gen.m_capacity; ++i) {
        f32 a = 0.f;
        ZOK_Particle* p = stepSlot(gen, i, t, a);
        if (!p)
            continue;
        // The velocity is updated before the position, so acceleration acts in the same frame. The
        // velocity factor is applied once per update, whatever dt is.
        p->m_vel = (p->m_vel + accel * dt) * params.m_velocityFactor;
        // Keeps the z that the particle was given at its creation, on which the stacking order
        // rests.
        if (params.m_depthStacking)
            p->m_vel.z = 0.f;
        p->m_pos = p->m_pos + p->m_vel * dt;
        if (p->has(ZOK_Particle::Flag_AlongVelocity)) {
            const Vec3d d = normalised(p->m_vel);
            p->m_angle = std::atan2(d.y, d.x) - (flipPi ? MTH_PI : 0.f);
        } else {
            p->m_angle += dt * p->m_angularSpeed;
        }
        blend(p, a);
        // The pivot is a fraction of the size, so it is recomputed after blend has changed the
        // size: a size of 2 by 4 with a pivot of 0.5, 0.5 gives 1, 2.
        p->m_pivot = Vec2d(p->m_size.x * params.m_pivot.x, p->m_size.y * params.m_pivot.y);
        finishParticle(gen, p, a);
        ++count;
    }
    gen.m_liveCount = count;
}

void updateModeFollow(ZOK_ParticleGenerator& gen, f32 dt, i32 stop) {
    ParticleGeneratorParameters& params = gen.m_params;
    const f32 t = advanceClock(gen, dt);
    if (!textureReady(params))
        return;
    bool over = false;
    const u32 n = emissionCount(gen, t, stop, over);
    // Ends the frame before the slots are stepped: the particles stay where they are, and
    // m_liveCount keeps its last value.
    if (over)
        return;
    for (u32 i = 0; i < n; ++i) {
        if (gen.m_activeCount >= gen.m_capacity)
            break;
        ZOK_Particle* p = gen.allocateParticle();
        gen.initNewParticleFollow(p);
        ++gen.m_activeCount;
        ++gen.m_emittedCount;
    }
    Seeder& wander = randomParticle();
    u32 count = 0;
    for (u32 i = 0; i < gen.m_capacity; ++i) {
        f32 a = 0.f;
        ZOK_Particle* p = stepSlot(gen, i, t, a);
        if (!p)
            continue;
        p->m_wanderTimer -= dt;
        if (p->m_wanderTimer < 0.f) {
            // A z drawn evenly from -1 to 1 with an even angle b gives a direction spread evenly
            // over the sphere. The test on q keeps rounding from handing sqrt a negative number.
            const f32 z = 2.f * wander.GetFloat() - 1.f;
            const f32 q = 1.f - z * z;
            const f32 s = q > 0.f ? std::sqrt(q) : 0.f;
            const f32 b = MTH_2PI * wander.GetFloat() - MTH_PI;
            const Vec3d w(std::cos(b) * s, std::sin(b) * s, z);
            p->m_vel = p->m_wanderTarget;
            // The new target's length lies between 0.1 and 1, and the next change comes after 3.5
            // to 14 seconds.
            const f32 k = 0.8999999761581421f * wander.GetFloat() + 0.10000000149011612f;
            p->m_wanderTarget = w * k;
            p->m_wanderPeriod = 10.5f * wander.GetFloat() + 3.5f;
            p->m_wanderTimer = p->m_wanderPeriod;
        }
        // A period of 0 (the first frame at dt 0 with no wander delay)
        // starts at the new target.
        const f32 u = p->m_wanderPeriod != 0.f ? (p->m_wanderPeriod - p->m_wanderTimer) / p->m_wanderPeriod : 0.f;
        const f32 vx = p->m_wanderTarget.x + (p->m_vel.x - p->m_wanderTarget.x) * u;
        const f32 vy = p->m_wanderTarget.y + (p->m_vel.y - p->m_wanderTarget.y) * u;
        // Only x and y move; the z given at creation stays.
        p->m_pos.x += vx * dt;
        p->m_pos.y += vy * dt;
        p->m_angle += dt * p->m_angularSpeed;
        blend(p, a);
        finishParticle(gen, p, a);
        ++count;
    }
    gen.m_liveCount = count;
}

void updateModeManual(ZOK_ParticleGenerator& gen, f32 dt) {
    ParticleGeneratorParameters& params = gen.m_params;
    const f32 t = advanceClock(gen, dt);
    if (!textureReady(params))
        return;
    u32 count = 0;
    // Walks the linked list instead of the slots. This mode emits nothing, moves nothing and frees
    // nothing: a particle past its last phase stays in the list and is still counted.
    for (ZOK_Particle* p = gen.m_manualList; p; p = p->m_next) {
        if (!p->has(ZOK_Particle::Flag_Alive))
            continue;
        const f32 a = t - p->m_phaseStart;
        // A particle past its last phase keeps that phase's end values.
        if (a >= p->m_phaseDuration && p->m_phase < params.m_phaseCount) {
            p->m_phase += 1;
            if (p->m_phase == params.m_phaseCount && p->has(ZOK_Particle::Flag_LoopPhases))
                p->m_phase = 0;
            if (p->m_phase < params.m_phaseCount) {
                params.initToNextPhase(p, t, gen.m_globalColor);
            } else {
                p->m_color = p->m_endColor;
                p->m_size = p->m_endSize;
            }
        }
        if (p->m_phase < params.m_phaseCount)
            blend(p, a);
        if (p->has(ZOK_Particle::Flag_AlongVelocity)) {
            const Vec3d d = normalised(p->m_vel);
            p->m_angle = std::atan2(d.y, d.x);
        }
        ++count;
        if (p->has(ZOK_Particle::Flag_Animated))
            updateParticleAnim(gen, p, a);
    }
    gen.m_liveCount = count;
}

} // namespace

void JobUpdateParticle::execute(int sync) {
    ZOK_ParticleGenerator* gen = m_context.generator;
    if (!gen)
        return;
    ParticleGeneratorParameters& params = gen->m_params;
    // Starting again from a single point each frame lets the box shrink once distant particles are
    // gone.
    if (gen->m_dynamicBox || params.m_useMatrix)
        params.m_workingBox = AABB(Vec2d(params.m_position.x, params.m_position.y));
    switch (params.m_updateMode) {
    case ParticleGeneratorParameters::UpdateMode_Follow:
        updateModeFollow(*gen, m_context.dt, m_context.stop);
        break;
    case ParticleGeneratorParameters::UpdateMode_Manual:
        updateModeManual(*gen, m_context.dt);
        break;
    // Any value other than follow and manual runs the complex mode.
    default:
        updateModeComplex(*gen, m_context.dt, m_context.stop);
        break;
    }
    if (params.m_useMatrix)
        gen->transformBoundingBoxWithMatrix();
    if (sync)
        synchronize();
}

void JobUpdateParticle::synchronize() {
    if (m_context.generator)
        m_context.generator->synchronize();
}

void ZOK_ParticleGenerator::synchronize() {
    // The box built up during the frame is handed over in one copy, after all particles are done.
    if (m_dynamicBox)
        m_params.m_boundingBox = m_params.m_workingBox;
}

void ZOK_ParticleGenerator::update(f32 dt, int stop) {
    if (m_dynamicBox && m_firstUpdate) {
        m_params.m_workingBox = m_params.m_boundingBox = AABB(Vec2d(m_params.m_position.x, m_params.m_position.y));
        m_firstUpdate = 0;
    }
    // With neither slots nor manual particles the job does not run, so the generator's clock
    // stands still too.
    if (m_capacity != 0 || m_manualCount != 0) {
        m_job->m_context.dt = dt;
        // A stop request counts only for an unlimited emitter; a finite burst, say of 20
        // particles, still plays to its end.
        m_job->m_context.stop = (stop && m_params.m_emitCount == 0xFFFFFFFFu) ? 1 : 0;
        m_job->m_context.generator = this;
        if (Scheduler* scheduler = Scheduler::m_Instance)
            scheduler->pushJob(m_job);
        else
            m_job->execute(1); // what pushJob does, without a scheduler (tools, tests)
    }
    if (m_params.m_useMatrix || m_params.m_localSpace)
        computeTransformMatrix();
}

void ZOK_ParticleGenerator::addOneNewComplexParticle() {
    if (m_activeCount >= m_capacity)
        return;
    ZOK_Particle* p = allocateParticle();
    if (!p)
        return;
    initNewParticleComplex(p);
    // Counted after the initialisation, which reads m_emittedCount for the stacking depth; the
    // first particle therefore gets step 0.
    ++m_activeCount;
    ++m_emittedCount;
}

namespace {

// Steps 8 to 11 of a new particle: its animation, loop flag and first phase.
void startParticle(ZOK_ParticleGenerator& gen, ZOK_Particle* p) {
    const ZOK_ParticleGenerator_Template* t = gen.getTemplate();
    const i32 animStart = t ? t->m_animStart : -1;
    const i32 animEnd = t ? t->m_animEnd : -1;
    const bool randomStart = t && t->m_randomAnimStart;
    p->m_frame = animStart;
    if (animStart >= 0 && !randomStart) {
        p->m_animStart = animStart;
        p->m_animEnd = animEnd;
        p->set(ZOK_Particle::Flag_Animated, true);
    } else {
        p->set(ZOK_Particle::Flag_Animated, false);
    }
    p->set(ZOK_Particle::Flag_LoopPhases, t && t->m_loopPhases);
    // A random start shows one fixed frame, since Flag_Animated was cleared above. With frames 4
    // to 7 the span is 4, and a draw whose remainder is 2 shows frame 6.
    if (randomStart) {
        // Unsigned, as the range is; a range of 2^32 frames (end just below
        // start) divides by nothing and shows the first frame.
        const u32 span = u32(animEnd) - u32(animStart) + 1u;
        if (span != 0)
            p->m_frame = i32(u32(animStart) + u32(particleRandomLCG().RandI()) % span);
    }
    // Comes last because the phase code reads the loop and uniform size flags and may replace the
    // animation range set above.
    gen.m_params.initFromPhase(p, gen.m_time, gen.m_globalColor);
}

// Turns d about the x axis first and then about the y axis; the order matters. With both angles a
// quarter turn, (0, 1, 0) goes to (0, 0, 1) and then to (1, 0, 0).
Vec3d tilt(const Vec3d& d, const Vec3d& angles) {
    Vec3d v = d;
    const f32 cx = std::cos(angles.x), sx = std::sin(angles.x);
    v = Vec3d(v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx);
    const f32 cy = std::cos(angles.y), sy = std::sin(angles.y);
    v = Vec3d(v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy);
    return v;
}

} // namespace

void ZOK_ParticleGenerator::initNewParticleComplex(ZOK_Particle* p) {
    ParticleGeneratorParameters& params = m_params;
    // Slots are reused, so the flags of the previous particle are cleared; only the alive flag is
    // kept.
    p->m_flags &= ZOK_Particle::Flag_Alive;
    if (params.m_angleMode == ParticleGeneratorParameters::AngleMode_AlongVelocity)
        p->set(ZOK_Particle::Flag_AlongVelocity, true);
    if (params.m_uniformSize)
        p->set(ZOK_Particle::Flag_UniformSize, true);
    const bool atOrigin = (m_template && m_template->m_screenSpace) || params.m_localSpace;
    const Vec3d c = atOrigin ? Vec3d() : params.m_position;
    const f32 angle = params.m_angle.ToRadians();
    // Each call makes a new draw and only adds to the base speed: speed 1 with variation 1 gives 1
    // to 2.
    auto speed = [&] { return params.m_speed + params.m_speedVariation * R(); };
    switch (params.m_emitShape) {
    case ParticleGeneratorParameters::EmitShape_Arc:
    case ParticleGeneratorParameters::EmitShape_Hemisphere: {
        Vec3d d;
        if (params.m_emitShape == ParticleGeneratorParameters::EmitShape_Arc) {
            f32 b;
            const u32 divisions = params.m_arcDivisions;
            if (divisions >= 2 && divisions <= 89) {
                // The table is built once, for the first particle that needs it, and then walked
                // in turn through m_arcIndex. Later changes to the angles do not reach a table
                // that exists. If the allocation fails, the base angle is 0.
                if (!m_arcTable) {
                    m_arcTable =
                        static_cast<f32*>(Memory::mallocCategory(divisions * sizeof(f32), MemoryId::mId_Particle));
                    if (m_arcTable) {
                        f32 start = params.m_emitAngleMax.ToRadians() + angle;
                        if (start < 0.f)
                            start = MTH_2PI - std::fabs(start);
                        f32 span = (params.m_emitAngleMin.ToRadians() + angle) - start;
                        if (std::fabs(span) > MTH_2PI)
                            span = MTH_2PI;
                        // An open arc divides by one less so that both ends are used: from 1.5
                        // down to 0 in 4 divisions gives 1.5, 1.0, 0.5 and 0. A full circle
                        // divides by the full number, as its last entry would otherwise repeat the
                        // first.
                        const u32 m = (std::fabs(span) == MTH_2PI || span == 0.f) ? divisions : divisions - 1;
                        for (u32 i = 0; i < divisions; ++i)
                            m_arcTable[i] = start + f32(i) * span / f32(m);
                    }
                    m_arcIndex = 0;
                }
                const f32 e = m_arcTable ? m_arcTable[m_arcIndex % divisions] : 0.f;
                const f32 jitter = params.m_arcJitter.ToRadians();
                b = (e - jitter) + 2.f * jitter * R();
                m_arcIndex = (m_arcIndex + 1) % divisions;
            } else {
                const f32 lo = params.m_emitAngleMin.ToRadians(), hi = params.m_emitAngleMax.ToRadians();
                b = (lo - angle) + (hi - lo) * R();
            }
            d = Vec3d(std::cos(b), std::sin(b), 0.f);
        } else {
            // A z from 0 to 1 keeps the direction in the upper half, spread evenly over it.
            const f32 z = R();
            const f32 q = 1.f - z * z;
            const f32 s = q > 0.f ? std::sqrt(q) : 0.f;
            const f32 b = MTH_2PI * R() - MTH_PI;
            d = normalised(Vec3d(std::cos(b) * s, std::sin(b) * s, z));
        }
        const f32 radius = params.m_spawnRadiusMin + (params.m_spawnRadiusMax - params.m_spawnRadiusMin) * R();
        if (params.m_emitShape == ParticleGeneratorParameters::EmitShape_Arc) {
            // After scaling, d is no longer of length 1, so the scale stretches both the distance
            // from the centre and the speed along d: 2, 1 turns the circle into an ellipse.
            d.x *= params.m_directionScale.x;
            d.y *= params.m_directionScale.y;
            const Vec3d& tl = params.m_directionTilt;
            if (std::fabs(tl.x) >= 0.00001f || std::fabs(tl.y) >= 0.00001f || std::fabs(tl.z) >= 0.00001f)
                d = tilt(d, tl);
        }
        p->m_pos = c + d * radius;
        p->m_vel = params.m_velocityAlongDirection ? d * speed() : params.m_direction * speed();
        break;
    }
    case ParticleGeneratorParameters::EmitShape_Box: {
        const AABB& box = params.m_spawnBox;
        const f32 bx = box.m_min.x + (box.m_max.x - box.m_min.x) * R();
        const f32 by = box.m_min.y + (box.m_max.y - box.m_min.y) * R();
        const f32 ca = std::cos(angle), sa = std::sin(angle);
        // The box point is turned by the generator's angle about the centre. A particle exactly at
        // the centre has no outward direction, and normalised then returns its default vector.
        p->m_pos = c + Vec3d(bx * ca - by * sa, bx * sa + by * ca, 0.f);
        p->m_vel = params.m_velocityAlongDirection ? normalised(p->m_pos - c) * speed() : params.m_direction * speed();
        break;
    }
    case ParticleGeneratorParameters::EmitShape_Sphere:
        if (params.m_velocityAlongDirection) {
            const Vec3d d = randomDirection();
            p->m_vel = d * speed();
        } else {
            p->m_vel = params.m_direction * speed();
        }
        p->m_pos = c;
        break;
    default: {
        const Vec3d d = randomDirection();
        p->m_vel = params.m_direction * params.m_speed + d * params.m_speedVariation;
        p->m_pos = c;
        break;
    }
    }
    if (params.m_depthStacking) {
        const u32 maxParticles = params.m_maxParticles ? params.m_maxParticles : 1;
        // Spaces successive particles by 0.0001 in depth and starts over after maxParticles: with
        // 100, the particle numbered 250 gets 0.005. The 1 used in place of 0 above avoids a
        // remainder by zero.
        p->m_pos.z = c.z + 9.999999747378752e-05f * f32(m_emittedCount % maxParticles);
        const f32 step = 0.0001500000071246177f;
        // With a jitter count of 5, the sort depth lies 0.00015 to 0.00075 below z.
        p->m_sortDepth = p->m_pos.z - (step + (step * f32(params.m_depthJitterCount) - step) * R());
    }
    // Particles that follow their velocity get their angle in the update instead. For the others
    // the draw spreads evenly to both sides: angle 1 with variation 0.5 gives 0.5 to 1.5.
    if (!p->has(ZOK_Particle::Flag_AlongVelocity)) {
        const f32 av = std::fabs(params.m_angleVariation.ToRadians());
        p->m_angle = angle - av + 2.f * av * R();
        const f32 sv = std::fabs(params.m_angularSpeedVariation.ToRadians());
        p->m_angularSpeed = params.m_angularSpeed.ToRadians() - sv + 2.f * sv * R();
    }
    setUVFromUVmode(params, p);
    p->m_phaseStart = m_time;
    // Set before startParticle, which looks up the phase by this index; a reused slot still holds
    // the last one of its previous particle.
    p->m_phase = 0;
    startParticle(*this, p);
}

void ZOK_ParticleGenerator::initNewParticleFollow(ZOK_Particle* p) {
    ParticleGeneratorParameters& params = m_params;
    p->m_flags &= ZOK_Particle::Flag_Alive;
    if (params.m_angleMode == ParticleGeneratorParameters::AngleMode_AlongVelocity)
        p->set(ZOK_Particle::Flag_AlongVelocity, true);
    if (params.m_uniformSize)
        p->set(ZOK_Particle::Flag_UniformSize, true);
    p->m_vel = randomDirection() * params.m_speedVariation;
    p->m_wanderTarget = randomDirection() * params.m_speedVariation;
    p->m_angle = 0.f;
    const f32 sv = std::fabs(params.m_angularSpeedVariation.ToRadians());
    p->m_angularSpeed = params.m_angularSpeed.ToRadians() - sv + 2.f * sv * R();
    setUVFromUVmode(params, p);
    const AABB& box = params.m_spawnBox;
    p->m_pos.z = params.m_position.z;
    // The spawn box is an offset from the generator's position and is not turned by its angle
    // here.
    p->m_pos.x = (params.m_position.x + box.m_min.x) + (box.m_max.x - box.m_min.x) * R();
    p->m_pos.y = (params.m_position.y + box.m_min.y) + (box.m_max.y - box.m_min.y) * R();
    // Starting the timer at the full period delays the first change of direction by m_wanderDelay;
    // with 0, the first update with a positive dt makes that change.
    p->m_wanderPeriod = p->m_wanderTimer = params.m_wanderDelay;
    p->m_phase = 0;
    startParticle(*this, p);
}

} // namespace ZOK
