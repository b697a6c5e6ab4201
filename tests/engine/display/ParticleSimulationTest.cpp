// The particle simulation: the emission clock, phases and death, loops,
// arc and box emission, flips, animation frames, the manual and follow
// modes, and the unbounded conversions a period or a duration of 0 gives.
#include <cmath>
#include <limits>
#include <set>

#include "core/math/MathConstants.h"
#include "tests/engine/display/ParticleTestSupport.h"

namespace particletest {
namespace {

// Steps generators by hand and checks how particles are emitted, aged, moved, animated and
// removed. Tests shape params() and m_tpl before make(); later changes go to the generator's own
// parameters or straight to a particle. update() takes the step in seconds and a stop flag, and it
// both emits and ages, so tests that care about one particle's state bypass the clock with
// addOneNewComplexParticle or spawnNParticle. Steps such as 0.25 are exact in binary, which lets a
// test place an event on a precise frame.
TEST_F(ParticleTest, TheEmissionClockEmitsOnThePeriodAndCarriesWhileStopped) {
    // The lists hold running totals. With a period of 1 the fourth frame reaches one full period
    // and emits one particle; with 0.05 each frame owes 0.25 / 0.05 = 5, until a finite count of
    // 10 is used up.
    const struct {
        const char* name;
        f32 period;
        u32 emitCount;
        int stop;
        std::vector<u32> emitted; // after each frame of 0.25 s
    } cases[] = {
        {"every fourth frame", 1.f, 0xFFFFFFFFu, 0, {0, 0, 0, 1, 1, 1, 1, 2}},
        {"every second frame", 0.5f, 0xFFFFFFFFu, 0, {0, 1, 1, 2, 2, 3}},
        {"ten in all", 0.05f, 10, 0, {5, 10, 10, 10}},
        {"stop ignored under a count", 0.05f, 10, 1, {5, 10, 10}},
        {"stopped", 0.05f, 0xFFFFFFFFu, 1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        params().m_emitPeriod = c.period;
        params().m_emitCount = c.emitCount;
        params().m_maxParticles = 1000;
        // Long enough that no particle dies and no case runs out of slots, so the totals depend on
        // the clock alone.
        params().m_phases[0].m_phaseTime = 100.f;
        auto gen = make();
        for (size_t i = 0; i < c.emitted.size(); ++i) {
            gen->update(0.25f, c.stop);
            EXPECT_EQ(gen->getEmittedCount(), c.emitted[i]) << "frame " << i + 1;
        }
    }
    // Thirty stopped frames, then the whole backlog at once, up to the slots.
    params().m_emitPeriod = 0.05f;
    params().m_emitCount = 0xFFFFFFFFu;
    params().m_maxParticles = 100;
    params().m_phases[0].m_phaseTime = 1.f; // 20 slots
    auto gen = make();
    // 7.5 s pass while stopped, which is 150 periods. The clock keeps owing them, but only 20
    // particles fit, and the emitted count takes in only those that got a slot.
    for (int i = 0; i < 30; ++i)
        gen->update(0.25f, 1);
    EXPECT_EQ(gen->getEmittedCount(), 0u);
    gen->update(0.25f, 0);
    EXPECT_EQ(gen->getEmittedCount(), 20u);
    EXPECT_EQ(gen->getActiveCount(), 20u);
}

TEST_F(ParticleTest, APeriodOfZeroFillsTheFreeSlotsOnly) {
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 0xFFFFFFFFu;
    params().m_maxParticles = 8;
    auto gen = make();
    gen->update(0.f, 0); // 0 / 0: nothing yet, and the clock goes on
    // 0.1 / 0 is infinite, so the number owed has to saturate before it becomes an integer; the
    // free slots then limit the emission to eight.
    gen->update(0.1f, 0);
    EXPECT_EQ(gen->getActiveCount(), 8u);
    gen->update(0.1f, 0);
    EXPECT_EQ(gen->getEmittedCount(), 8u) << "refused particles are not owed";
}

TEST_F(ParticleTest, AParticleDiesAtTheEndOfItsLastPhaseUnlessPhasesLoop) {
    for (const u32 loop : {0u, 1u}) {
        SCOPED_TRACE(loop);
        m_tpl.m_loopPhases = loop;
        params().m_emitPeriod = 1.f;
        // A single emission in all, so a particle still active later is the same one on another
        // round and not a replacement.
        params().m_emitCount = 1;
        params().m_maxParticles = 4;
        auto gen = make();
        for (int i = 0; i < 4; ++i)
            gen->update(0.25f, 0); // emitted at t = 1
        ASSERT_EQ(gen->getActiveCount(), 1u);
        for (int i = 0; i < 3; ++i)
            gen->update(0.25f, 0);
        EXPECT_EQ(gen->getActiveCount(), 1u) << "t = 1.75";
        // The age now equals the phase's length exactly, and that already ends the phase; a
        // particle does not live one frame longer.
        gen->update(0.25f, 0); // t = 2: a whole second
        EXPECT_EQ(gen->getActiveCount(), loop ? 1u : 0u);
        // A dead particle's slot is free again in the same update.
        EXPECT_EQ(gen->getFreeSlotCount(), loop ? gen->getCapacity() - 1 : gen->getCapacity());
        // Three more seconds take a looping particle through three more rounds.
        for (int i = 0; i < 12; ++i)
            gen->update(0.25f, 0);
        EXPECT_EQ(gen->getActiveCount(), loop ? 1u : 0u);
    }
}

TEST_F(ParticleTest, FourArcDivisionsGoRoundInQuarterTurns) {
    params().m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    params().m_arcDivisions = 4;
    // Equal radii remove the random distance, so each particle sits on the unit circle.
    params().m_spawnRadiusMin = params().m_spawnRadiusMax = 1.f;
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 8;
    params().m_maxParticles = 8;
    params().m_phases[0].m_phaseTime = 100.f;
    auto gen = make();
    for (u32 i = 0; i < 8; ++i)
        gen->addOneNewComplexParticle();
    for (u32 i = 0; i < 8; ++i) {
        // The added full turn changes neither cosine nor sine. Eight particles on four divisions
        // go round twice, so particle 4 lands where particle 0 did.
        const f32 b = 2.f * MTH_PI + f32(i % 4) * MTH_PI / 2.f;
        const Vec3d& pos = gen->getParticle(i)->m_pos;
        EXPECT_NEAR(pos.x, std::cos(b), 1e-4f) << i;
        EXPECT_NEAR(pos.y, std::sin(b), 1e-4f) << i;
    }
}

TEST_F(ParticleTest, TheSpawnBoxTurnsWithTheGeneratorAngle) {
    params().m_emitShape = ParticleGeneratorParameters::EmitShape_Box;
    // A quarter turn sends (x, y) to (-y, x): the box 0..2 by 0..1 becomes -1..0 by 0..2, and the
    // position (5, 5) moves it to 4..5 by 5..7.
    params().m_spawnBox = AABB(Vec2d(0.f, 0.f), Vec2d(2.f, 1.f));
    params().m_angle = Angle(MTH_PI / 2.f);
    params().m_emitPeriod = 0.f;
    params().m_maxParticles = 50;
    params().m_emitCount = 50;
    params().m_position = Vec3d(5.f, 5.f, 0.f);
    auto gen = make();
    for (u32 i = 0; i < 50; ++i)
        gen->addOneNewComplexParticle();
    for (u32 i = 0; i < 50; ++i) {
        const Vec3d& pos = gen->getParticle(i)->m_pos;
        // The tolerance covers the rounding in the sine and cosine of the angle.
        EXPECT_GE(pos.x, 4.f - 1e-4f);
        EXPECT_LE(pos.x, 5.f + 1e-4f);
        EXPECT_GE(pos.y, 5.f - 1e-4f);
        EXPECT_LE(pos.y, 7.f + 1e-4f);
    }
}

TEST_F(ParticleTest, UVMode4FlipsFromTheFirstLeftwardFrameOn) {
    params().m_uvMode = 4;
    params().m_emitShape = ParticleGeneratorParameters::EmitShape_Sphere;
    params().m_velocityAlongDirection = 0;
    params().m_direction = Vec3d(1.f, 0.f, 0.f);
    params().m_speed = 1.f;
    // Without variation the start speed is exactly 1, which the worked velocities below depend on.
    params().m_speedVariation = 0.f;
    params().m_acceleration = Vec3d(-4.f, 0.f, 0.f);
    params().m_phases[0].m_phaseTime = 100.f;
    params().m_emitPeriod = 0.f;
    params().m_maxParticles = 1;
    auto gen = make();
    gen->addOneNewComplexParticle();
    const ZOK_Particle* p = gen->getParticle(0);
    EXPECT_FALSE(p->has(ZOK_Particle::Flag_FlipU));
    gen->update(0.125f, 0); // 1 - 0.5: still rightward
    EXPECT_FALSE(p->has(ZOK_Particle::Flag_FlipU));
    gen->update(0.25f, 0); // 0.5 - 1: leftward
    EXPECT_TRUE(p->has(ZOK_Particle::Flag_FlipU));
    // Turns the particle round again: -0.5 + 8 x 0.5 = 3.5, clearly rightward, so a flag
    // recomputed each frame would clear here.
    gen->getParameters().m_acceleration = Vec3d(8.f, 0.f, 0.f);
    gen->update(0.5f, 0);
    EXPECT_GT(p->m_vel.x, 0.f);
    EXPECT_TRUE(p->has(ZOK_Particle::Flag_FlipU)) << "never cleared";
}

TEST_F(ParticleTest, AnimationFramesRunStretchOrStartAtRandom) {
    params().m_emitPeriod = 0.f;
    params().m_maxParticles = 40;
    params().m_emitCount = 40;
    params().m_phases[0].m_phaseTime = 10.f;
    {
        // Random start: one of 2..5, kept for the whole life.
        m_tpl.m_randomAnimStart = 1;
        m_tpl.m_animStart = 2;
        m_tpl.m_animEnd = 5;
        auto gen = make();
        std::set<i32> seen;
        for (u32 i = 0; i < 40; ++i)
            gen->addOneNewComplexParticle();
        std::vector<i32> first;
        for (u32 i = 0; i < 40; ++i) {
            first.push_back(gen->getParticle(i)->m_frame);
            seen.insert(first.back());
        }
        // Forty particles share four possible frames, so each frame is expected to turn up and
        // both ends of the range are included.
        EXPECT_EQ(seen, (std::set<i32>{2, 3, 4, 5}));
        // Three seconds stay within the phase of 10 s, so no new phase can cause a change of
        // frame.
        gen->update(3.f, 0);
        for (u32 i = 0; i < 40; ++i)
            EXPECT_EQ(gen->getParticle(i)->m_frame, first[i]);
    }
    {
        // A range of 2^32 frames (end just below start) shows its start.
        m_tpl.m_animStart = 3;
        // The frame count, 2 - 3 + 1, is 0 in 32 bits, and a remainder by 0 has no defined result,
        // so this range needs its own way out.
        m_tpl.m_animEnd = 2;
        auto gen = make();
        gen->addOneNewComplexParticle();
        EXPECT_EQ(gen->getParticle(0)->m_frame, 3);
    }
    {
        // Free-running at the template's rate, looping; backwards when the
        // range is given high to low.
        m_tpl.m_randomAnimStart = 0;
        m_tpl.m_animFrameRate = 4.f;
        // 4 frames per second x 0.25 s is one frame per update. From 0 to 3 the fourth update
        // wraps to 0; from 3 to 0 it wraps back to 3.
        const struct {
            i32 start, end;
            std::vector<i32> frames; // after each update of 0.25 s
        } runs[] = {{0, 3, {1, 2, 3, 0, 1}}, {3, 0, {2, 1, 0, 3, 2}}};
        for (const auto& r : runs) {
            m_tpl.m_animStart = r.start;
            m_tpl.m_animEnd = r.end;
            auto gen = make();
            gen->addOneNewComplexParticle();
            for (size_t i = 0; i < r.frames.size(); ++i) {
                gen->update(0.25f, 0);
                EXPECT_EQ(gen->getParticle(0)->m_frame, r.frames[i]) << r.start << " update " << i;
            }
        }
        // A particle older than any count the rate gives keeps a valid frame.
        auto gen = make();
        gen->addOneNewComplexParticle();
        gen->getParameters().m_phases[0].m_phaseTime = 1e30f;
        // The particle carries its own duration, taken when its phase began, so raising the phase
        // time alone would not keep it alive.
        gen->getParticle(0)->m_phaseDuration = 1e30f;
        // 1e20 s at 4 frames per second is 4e20 frames, more than any integer type here holds, yet
        // the frame must stay within 0..3.
        gen->update(1e20f, 0);
        EXPECT_GE(gen->getParticle(0)->m_frame, 0);
        EXPECT_LE(gen->getParticle(0)->m_frame, 3);
    }
    {
        // Stretched over its phase; a phase of 0 seconds shows the first frame.
        params().m_phases[0].m_animStart = 4;
        params().m_phases[0].m_animEnd = 7;
        params().m_phases[0].m_animStretch = 1;
        params().m_phases[0].m_phaseTime = 1.f;
        // The template's range is a single frame, so the frames seen must come from the phase's
        // own range.
        m_tpl.m_animStart = 0;
        m_tpl.m_animEnd = 0;
        auto gen = make();
        gen->addOneNewComplexParticle();
        gen->update(0.5f, 0);
        // Halfway through the phase, half of its four frames have passed: 4 + 0.5 x 4 = 6.
        EXPECT_EQ(gen->getParticle(0)->m_frame, 6);
        ZOK_Particle* p = gen->getParticle(0);
        p->m_phaseDuration = 0.f;
        // With a duration of 0 the phase would be over at once and the particle gone; a start 10 s
        // ahead keeps it alive with a negative age.
        p->m_phaseStart = gen->getTime() + 10.f; // not yet due: the stretch alone
        gen->update(0.f, 0);
        EXPECT_EQ(p->m_frame, 4);
    }
}

TEST_F(ParticleTest, ManualBlendingUsesTheOldPhasesAgeAndTheLastPhaseHolds) {
    params().setNumberPhase(2);
    params().m_phases[0].m_colorA = params().m_phases[0].m_colorB = Color(0.f, 0.f, 0.f, 1.f);
    params().m_phases[1].m_colorA = params().m_phases[1].m_colorB = Color(1.f, 1.f, 1.f, 1.f);
    params().m_maxParticles = 2;
    auto gen = make();
    gen->spawnNParticle(1, 0.f);
    gen->changeManualParticleState(0, 1);
    gen->getParameters().m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    ZOK_Particle* p = gen->getManualParticle(0);
    gen->update(0.5f, 0);
    // Halfway from black to white: 127.5, cut to 127.
    EXPECT_EQ(p->m_color.r, 127);
    gen->update(0.75f, 0); // t = 1.25: phase 1 starts, blended with the old age
    // The phase changes before the blend, but the age used is still 1.25 s: 255 - 255 x 1.25 is
    // negative and clamps to 0.
    EXPECT_EQ(p->m_phase, 1u);
    EXPECT_EQ(p->m_startColor.r, 255);
    EXPECT_EQ(p->m_color.r, 0) << "white toward the fade at u = 1.25, not at u = 0";
    for (int i = 0; i < 8; ++i)
        gen->update(0.5f, 0); // past the last phase, no loop
    // The index rests at 2, one past the last phase, and the particle lives on. Only its owner
    // removes a manual particle, so code reading its phase must allow for an index outside the
    // list.
    EXPECT_EQ(p->m_phase, 2u);
    EXPECT_EQ(p->m_color, p->m_endColor) << "the last phase's end values";
    EXPECT_EQ(gen->getLiveCount(), 1u);
}

TEST_F(ParticleTest, ABlendOverAPhaseOfNaNOrInfiniteLengthKeepsTheStartColour) {
    params().setNumberPhase(2);
    params().m_phases[0].m_colorA = params().m_phases[0].m_colorB = Color(0.f, 0.f, 0.f, 1.f);
    params().m_phases[1].m_colorA = params().m_phases[1].m_colorB = Color(1.f, 1.f, 1.f, 1.f);
    params().m_maxParticles = 2;
    auto gen = make();
    gen->spawnNParticle(1, 0.f);
    gen->changeManualParticleState(0, 1);
    gen->getParameters().m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    ZOK_Particle* p = gen->getManualParticle(0);
    gen->update(0.5f, 0);
    ASSERT_TRUE(p->has(ZOK_Particle::Flag_BlendToNext));
    for (const f32 duration : {std::nanf(""), std::numeric_limits<f32>::infinity()}) {
        // Set on the particle itself, since the blend divides by the particle's duration and not
        // by the phase's time.
        p->m_phaseDuration = duration;
        // With equal ends every finite step gives the start colour, so only an unhandled NaN,
        // whose conversion to a byte is undefined, could change the result.
        p->m_endColor = p->m_startColor; // 0 x infinity: a NaN step
        gen->update(0.1f, 0);
        EXPECT_EQ(p->m_color, p->m_startColor) << duration;
    }
}

TEST_F(ParticleTest, FollowModeWandersWithTheWanderingSequenceInOrder) {
    params().m_updateMode = ParticleGeneratorParameters::UpdateMode_Follow;
    params().m_spawnBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    params().m_wanderDelay = 0.f;
    params().m_emitPeriod = 0.f;
    params().m_emitCount = 1;
    params().m_maxParticles = 1;
    // Keeps the particle in its first phase through all the intervals below, each of which lasts
    // at most 14 s.
    params().m_phases[0].m_phaseTime = 1000.f;
    auto gen = make();
    // A step of 0 with a period of 0 is 0 / 0 and emits nothing, so the particle appears in the
    // next update.
    gen->update(0.f, 0);
    gen->update(0.5f, 0); // emitted, then its first interval: timer 0 - 0.5 < 0
    ZOK_Particle* p = gen->getParticle(0);
    ASSERT_TRUE(p->has(ZOK_Particle::Flag_Alive));
    // A second sequence with the same seed predicts each draw. One draw more, fewer or in another
    // order would shift everything after it.
    Seeder mirror(666);
    auto expectInterval = [&](const Vec3d& previousTarget) {
        // Four draws in fixed order: height, bearing, length, period. A height in -1..1 with an
        // even bearing spreads directions evenly over the sphere; the length lies in 0.1..1 and
        // the period in 3.5..14 s. The square root is guarded against a negative argument from
        // rounding.
        const f32 z = 2.f * mirror.GetFloat() - 1.f;
        const f32 s = 1.f - z * z > 0.f ? std::sqrt(1.f - z * z) : 0.f;
        const f32 b = 6.2831854820251465f * mirror.GetFloat() - 3.1415927410125732f;
        const f32 k = 0.8999999761581421f * mirror.GetFloat() + 0.10000000149011612f;
        const f32 period = 10.5f * mirror.GetFloat() + 3.5f;
        // In this mode m_vel holds the previous target and not a velocity.
        EXPECT_EQ(p->m_vel, previousTarget) << "the old target becomes the previous one";
        EXPECT_NEAR(p->m_wanderTarget.x, std::cos(b) * s * k, 1e-5f);
        EXPECT_NEAR(p->m_wanderTarget.y, std::sin(b) * s * k, 1e-5f);
        EXPECT_NEAR(p->m_wanderTarget.z, z * k, 1e-5f);
        EXPECT_FLOAT_EQ(p->m_wanderPeriod, period);
    };
    // The first target came from the generator's own sequence; the next ones
    // from the wandering sequence, one interval after another.
    Vec3d previous = p->m_vel;
    // The first target has already been overwritten, so m_vel is compared with itself here and
    // only the draws are tested; the loop below checks the hand-over.
    expectInterval(previous);
    for (int interval = 0; interval < 2; ++interval) {
        previous = p->m_wanderTarget;
        const f32 left = p->m_wanderTimer;
        // Goes just past the end of the current interval. The next lasts at least 3.5 s, so
        // exactly one new target is drawn per step.
        gen->update(left + 0.01f, 0);
        expectInterval(previous);
    }
    // The targets do have a z component, so this shows that it is left out of the movement.
    EXPECT_EQ(p->m_pos.z, 0.f) << "no motion in depth";
}

} // namespace
} // namespace particletest
