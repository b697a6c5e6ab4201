// The particle generator's parameters: the default record's bytes, the phase
// operations (durations, sizes, colours, the last phase and loops), the
// horizontal mirroring, the copy that keeps run-time fields, and the
// particle system's Park-Miller generators.
#include <gtest/gtest.h>

#include <cmath>

#include "core/archive/ArchiveMemory.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/ParticleGeneratorParameters.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/ZOK_Particle.h"
#include "support/Bytes.h"

namespace ZOK {
namespace {

using testsupport::Bytes;

// Pins down the generator's parameters and the random sequences without running a generator.
// writeParams turns a parameter set into its record, so the default, copy and mirror tests can
// compare whole sets byte by byte. The phase tests call initFromPhase and initToNextPhase on a
// bare ZOK_Particle whose m_phase they set themselves. Where an exact value is expected, both ends
// of a phase's colour or size range are made equal, which takes the random choice out of the
// result.
Bytes writeParams(ParticleGeneratorParameters& p) {
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        p.Serialize(&s, ESerializeFlag_DataWrite);
    }
    return testsupport::bytesOf(out);
}

TEST(ParticleParametersTest, TheDefaultRecordsBytes) {
    Bytes want;
    // Both helpers append one big-endian word of four bytes, so the order of the calls below is
    // the layout of the record.
    auto u = [&](u32 v) { testsupport::putBE32(want, v); };
    auto f = [&](f32 v) { testsupport::putBEF32(want, v); };
    auto fs = [&](std::initializer_list<f32> vs) {
        for (f32 v : vs)
            f(v);
    };
    u(0);                            // maxParticles
    fs({1, 1, 1, 1});                // defaultColor
    u(1);                            // emitCount
    fs({0, 0, 0, 0, 0});             // position, pivot
    f(1);                            // speed
    fs({0, 0, 0, 0, 0, 0, 0, 0, 0}); // direction, acceleration, extraAcceleration
    f(0);                            // depth
    u(1);                            // useZAsDepth
    fs({1, 1, 0.05f, 1});            // speedVariation, velocityFactor, emitPeriod, reserved
    fs({0, 0, 0, 0, 0});             // angle, its variation, angular speed, its variation, wanderDelay
    // The default count is 1 although the phase list written further down is empty; the two are
    // separate fields and can disagree.
    u(1);                            // phaseCount
    fs({0, 1, 0});                   // depthOffset, spawnRadiusMax, spawnRadiusMin
    fs({1, 1, 1, 0, 0, 0});          // directionScale, directionTilt
    u(1);                            // velocityAlongDirection
    fs({0, 0, 0, 0, 0, 0, 0, 0});    // spawnBox, boundingBox
    for (u32 v : {0u, 0u, 0u, 0u, 0u, 0u, 128u, 128u}) // angleMode .. impostorHeight
        u(v);
    f(0.09f);
    u(5); // depthJitterCount
    u(0); // mirrorU
    u(0); // mirrorV
    f(-6.2831854820251465f);
    f(6.2831854820251465f);
    for (int i = 0; i < 8; ++i) // the flip switches that default to on
        u(1);
    u(0);       // flipOrientation
    u(0);       // arcDivisions
    f(0);       // arcJitter
    u(0);       // useMatrix
    u(1);       // usePhaseColorAndSize
    u(0);       // localSpace
    fs({0, 0}); // localOffset
    u(0);       // disableLight
    u(0);       // no phase
    u(2);       // blendMode
    u(0);       // emitShape
    u(1);       // updateMode
    ParticleGeneratorParameters p;
    EXPECT_EQ(writeParams(p), want);
    // 86 words of four bytes, 344 in all; the empty phase list adds only its count.
    EXPECT_EQ(want.size(), 4u * 86u);
}

TEST(ParticleParametersTest, ACopyTakesTheDataAndKeepsTheRunTimeFields) {
    ParticleGeneratorParameters source;
    source.setNumberPhase(2);
    source.m_phases[1].m_phaseTime = 0.5f;
    source.m_phases[1].m_colorA = Color(1.f, 0.f, 0.f, 1.f);
    source.m_emitPeriod = 0.25f;
    source.m_uvMode = 4;
    source.m_spawnBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    source.m_phaseTimeScale = 3.f;
    ParticleGeneratorParameters target;
    // Differs from the source's 3, so the check for 2 at the end tells a kept field from a copied
    // one.
    target.m_phaseTimeScale = 2.f;
    target.m_flipped = 1;
    ASSERT_TRUE(BinaryClone(&source, &target));
    // The two records are equal while the time scales are 3 and 2, which shows that the scale is
    // not in the record.
    EXPECT_EQ(writeParams(target), writeParams(source));
    EXPECT_EQ(target.m_phases.size(), 2u);
    EXPECT_EQ(target.m_phases[1].m_colorA, Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(target.m_phaseTimeScale, 2.f);
    EXPECT_EQ(target.m_flipped, 1);
}

TEST(ParticleParametersTest, PhasesAndTheirSum) {
    ParticleGeneratorParameters p;
    EXPECT_EQ(p.m_phaseCount, 1u);
    // A fresh set says one phase and holds none, so m_phaseCount is no bound for indexing m_phases
    // until setNumberPhase has filled the list.
    EXPECT_TRUE(p.m_phases.empty());
    p.setNumberPhase(3);
    ASSERT_EQ(p.m_phases.size(), 3u);
    for (const ParPhase& ph : p.m_phases) {
        EXPECT_EQ(ph.m_phaseTime, 1.f);
        EXPECT_EQ(ph.m_colorA, Color(1.f, 1.f, 1.f, 1.f));
        EXPECT_EQ(ph.m_sizeMax, Vec2d(1.f, 1.f));
        EXPECT_EQ(ph.m_animStart, -1);
        EXPECT_EQ(ph.m_blendToNext, 1);
    }
    // Three phases of 1 s still sum to 3 with the count lowered to 1.
    p.m_phaseCount = 1;
    EXPECT_EQ(p.computeSumPhaseTime(), 3.f) << "the whole list, whatever phaseCount";
}

TEST(ParticleParametersTest, AStartedPhaseTakesItsDurationSizeAndColour) {
    // Sizes are drawn at random between their bounds; the reset starts the sequences from a known
    // state.
    resetParticleRandom();
    ParticleGeneratorParameters p;
    p.setNumberPhase(2);
    p.m_phaseTimeScale = 2.f;
    p.m_phases[0].m_phaseTime = 1.5f;
    p.m_phases[0].m_sizeMin = Vec2d(1.f, 10.f);
    p.m_phases[0].m_sizeMax = Vec2d(2.f, 20.f);
    p.m_phases[0].m_animStart = 2;
    p.m_phases[0].m_animEnd = 5;
    p.m_phases[0].m_animStretch = 1;
    ZOK_Particle uniform;
    uniform.set(ZOK_Particle::Flag_UniformSize, true);
    p.initFromPhase(&uniform, 4.f, Color::white());
    EXPECT_EQ(uniform.m_phaseStart, 4.f);
    // The phase time is multiplied by the time scale: 1.5 x 2 = 3 s.
    EXPECT_EQ(uniform.m_phaseDuration, 3.f);
    EXPECT_GE(uniform.m_startSize.x, 1.f);
    EXPECT_LE(uniform.m_startSize.x, 2.f);
    // A y drawn from its own bounds would be at least 10, while x is at most 2, so the two can be
    // equal only when y is taken from x.
    EXPECT_EQ(uniform.m_startSize.y, uniform.m_startSize.x) << "square though the y bounds differ";
    EXPECT_EQ(uniform.m_size, uniform.m_startSize);
    EXPECT_EQ(uniform.m_animStart, 2);
    EXPECT_EQ(uniform.m_animEnd, 5);
    EXPECT_TRUE(uniform.has(ZOK_Particle::Flag_AnimStretch));
    EXPECT_TRUE(uniform.has(ZOK_Particle::Flag_BlendToNext));
    ZOK_Particle free;
    p.initFromPhase(&free, 0.f, Color::white());
    EXPECT_GE(free.m_startSize.y, 10.f);
}

TEST(ParticleParametersTest, TheLastPhaseFadesOrKeepsAndLoopsBlendTowardTheFirst) {
    // The phase under test is the second of two, so it has no successor. With blending on it heads
    // for a transparent colour and size 0; with blending off its end equals its start; with loops
    // it heads for the first phase, blue and 5 x 5.
    const struct {
        const char* name;
        i32 blend;
        bool loop;
        ParColor endColor;
        Vec2d endSize;
    } cases[] = {
        {"fades", 1, false, ParColor{0, 0, 0, 0}, Vec2d(0.f, 0.f)},
        {"keeps", 0, false, ParColor{255, 255, 255, 255}, Vec2d(3.f, 3.f)},
        {"loops", 1, true, ParColor{0, 0, 255, 255}, Vec2d(5.f, 5.f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleGeneratorParameters p;
        p.setNumberPhase(2);
        p.m_phases[0].m_colorA = p.m_phases[0].m_colorB = Color(0.f, 0.f, 1.f, 1.f);
        p.m_phases[0].m_sizeMin = p.m_phases[0].m_sizeMax = Vec2d(5.f, 5.f);
        p.m_phases[1].m_sizeMin = p.m_phases[1].m_sizeMax = Vec2d(3.f, 3.f);
        p.m_phases[1].m_blendToNext = c.blend;
        ZOK_Particle part;
        part.set(ZOK_Particle::Flag_LoopPhases, c.loop);
        // The caller chooses the phase; initFromPhase reads the index from the particle.
        part.m_phase = 1;
        p.initFromPhase(&part, 0.f, Color::white());
        EXPECT_EQ(part.m_endColor, c.endColor);
        EXPECT_EQ(part.m_endSize, c.endSize);
        EXPECT_EQ(part.m_color, (ParColor{255, 255, 255, 255}));
    }
}

TEST(ParticleParametersTest, TheNextPhaseStartsWhereTheOldOneEnded) {
    ParticleGeneratorParameters p;
    p.setNumberPhase(3);
    p.m_phases[1].m_colorA = p.m_phases[1].m_colorB = Color(1.f, 0.f, 0.f, 1.f);
    p.m_phases[1].m_sizeMin = p.m_phases[1].m_sizeMax = Vec2d(4.f, 4.f);
    p.m_phases[2].m_colorA = p.m_phases[2].m_colorB = Color(0.f, 1.f, 0.f, 1.f);
    ZOK_Particle part;
    p.initFromPhase(&part, 0.f, Color::white());
    // Blending is on by default, so the first phase ends on the red of the second.
    EXPECT_EQ(part.m_endColor, (ParColor{255, 0, 0, 255}));
    // The index is advanced before the call: initToNextPhase sets up the phase that m_phase
    // already names and does not step it.
    part.m_phase = 1;
    p.initToNextPhase(&part, 1.f, Color::white());
    EXPECT_EQ(part.m_startColor, (ParColor{255, 0, 0, 255}));
    EXPECT_EQ(part.m_startSize, Vec2d(4.f, 4.f));
    // The end now comes from the third phase, so each call looks one phase ahead.
    EXPECT_EQ(part.m_endColor, (ParColor{0, 255, 0, 255}));
    // A phase past the list changes nothing.
    part.m_phase = 3;
    // The refused call passes time 2 while the particle holds 1, so an accepted phase would show
    // in m_phaseStart.
    const ZOK_Particle before = part;
    p.initToNextPhase(&part, 2.f, Color::white());
    EXPECT_EQ(part.m_phaseStart, before.m_phaseStart);
}

TEST(ParticleParametersTest, TheGlobalColourMultipliesAndClamps) {
    // Channels are multiplied, held to 0..1 and scaled to a byte with the fraction cut: 0.5 x 255
    // = 127.5 gives 127, 2 gives 255 and -1 gives 0.
    const struct {
        Color color, global;
        ParColor want;
    } cases[] = {
        {Color(1.f, 1.f, 1.f, 1.f), Color(1.f, 1.f, 1.f, 0.5f), ParColor{255, 255, 255, 127}},
        {Color(2.f, 0.5f, -1.f, 1.f), Color(1.f, 1.f, 1.f, 1.f), ParColor{255, 127, 0, 255}},
        // A template's NaN channel packs as 0 (the conversion of a NaN to a
        // byte has no defined result).
        {Color(std::nanf(""), 1.f, 1.f, 1.f), Color(1.f, 1.f, 1.f, 1.f), ParColor{0, 255, 255, 255}},
        {Color(1.f, 1.f, 1.f, 1.f), Color(1.f, 1.f, 1.f, std::nanf("")), ParColor{255, 255, 255, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParticleGeneratorParameters::packColor(c.color, c.global), c.want);
}

TEST(ParticleParametersTest, SetFlipMirrorsOnceAndTwiceRestores) {
    ParticleGeneratorParameters p;
    p.setNumberPhase(1);
    p.m_angle = Angle(0.5f);
    p.m_angularSpeed = Angle(2.f);
    p.m_pivot = Vec2d(0.25f, 1.f);
    p.m_extraAcceleration = Vec3d(3.f, 1.f, 0.f);
    p.m_spawnBox = AABB(Vec2d(-1.f, 0.f), Vec2d(3.f, 2.f));
    p.m_boundingBox = AABB(Vec2d(1.f, 0.f), Vec2d(2.f, 2.f));
    p.m_emitAngleMin = Angle(0.1f);
    p.m_emitAngleMax = Angle(0.7f);
    p.m_uvMode = 2;
    const Bytes original = writeParams(p);
    // Mirroring a range negates both ends and swaps them, or min would exceed max: the spawn box's
    // -1..3 becomes -3..1 and the emission angles 0.1..0.7 become -0.7..-0.1.
    p.setFlip(1);
    EXPECT_EQ(p.m_angle.ToRadians(), -0.5f);
    EXPECT_EQ(p.m_angularSpeed.ToRadians(), -2.f);
    EXPECT_EQ(p.m_pivot.x, -0.25f);
    EXPECT_EQ(p.m_extraAcceleration.x, -3.f);
    EXPECT_EQ(p.m_spawnBox.m_min.x, -3.f);
    EXPECT_EQ(p.m_spawnBox.m_max.x, 1.f);
    EXPECT_EQ(p.m_boundingBox.m_min.x, -2.f);
    EXPECT_EQ(p.m_emitAngleMin.ToRadians(), -0.7f);
    EXPECT_EQ(p.m_emitAngleMax.ToRadians(), -0.1f);
    // The texture mode has a mirrored partner: 2 turns into 3, and setFlip(0) has to bring back 2.
    EXPECT_EQ(p.m_uvMode, 3u);
    const Bytes flipped = writeParams(p);
    p.setFlip(1);
    // The argument is the wanted state, not a toggle. The set remembers whether it is mirrored, so
    // a caller may pass the same value every frame.
    EXPECT_EQ(writeParams(p), flipped) << "a second setFlip(1) changes nothing";
    p.setFlip(0);
    // Changing a sign loses no precision, so the bytes come back exactly.
    EXPECT_EQ(writeParams(p), original);
    // Switched off, a mirror leaves its field; the computed box is kept.
    p.m_flipAngle = 0;
    p.m_flipBoundingBox = 0;
    p.setFlip(1);
    EXPECT_EQ(p.m_angle.ToRadians(), 0.5f);
    EXPECT_EQ(p.m_boundingBox.m_min.x, 1.f);
}

TEST(ParticleRandomTest, ParkMillerAndTheStartUpSeeds) {
    RandomLCG lcg;
    lcg.setSeed(1);
    // Each step multiplies by 16807 modulo 2^31 - 1: seed 1 gives 16807, and 16807 x 16807 =
    // 282475249 is still below the modulus.
    EXPECT_EQ(lcg.RandI(), 16807);
    EXPECT_EQ(lcg.RandI(), 282475249);
    lcg.setSeed(0);
    // Zero times the multiplier stays 0, so a seed of 0 yields nothing but zeros and is not
    // replaced.
    EXPECT_EQ(lcg.RandI(), 0);
    EXPECT_EQ(lcg.RandF(), 0.f);
    // Above 127773 the product is split so that it fits in 32 bits.
    lcg.setSeed(2147483646);
    // The seed is one below the modulus and acts as -1, so the result is 2147483647 - 16807 =
    // 2147466840. The expected side uses 64-bit arithmetic and needs no split.
    EXPECT_EQ(lcg.RandI(), i32((16807ull * 2147483646ull) % 2147483647ull));
    lcg.setSeed(1 << 30);
    // RandF is one integer step scaled by 2^-31. A second instance with the same seed is needed
    // because RandI has already advanced the first.
    EXPECT_FLOAT_EQ(f32(u32(lcg.RandI())) * 4.656612873077393e-10f, [] {
        RandomLCG again;
        again.setSeed(1 << 30);
        return again.RandF();
    }());

    // The instances made at start-up, in order, from the module word.
    RandomLCG::resetModuleSeed();
    RandomLCG first, second;
    // Construction order decides the seeds: each new instance takes the next one from the module
    // word, so another RandomLCG made before these two would shift both values.
    EXPECT_EQ(first.getSeed(), ParticleRandomSeed);
    EXPECT_EQ(second.getSeed(), ParamsRandomSeed);
    resetParticleRandom();
    EXPECT_EQ(particleRandomLCG().getSeed(), 29377);
    EXPECT_EQ(paramsRandomLCG().getSeed(), 15336);
    EXPECT_EQ(randomParticle().getState(), 666u);
}

} // namespace
} // namespace ZOK
