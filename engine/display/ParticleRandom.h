#pragma once
// The particle system's own random sources, apart from the program's shared
// sequence:
// - RandomLCG: the Park-Miller minimal standard generator (seed = 16807 x
//   seed mod 2^31 - 1, computed exactly in 32 bits). Each new instance is
//   seeded from a module word msSeed (0x5208DD0D at start): msSeed =
//   ((msSeed x 22695477 + 1) mod 2^32 >> 16) & 0x7FFF.
// - particleRandomLCG(): the generators' instance (new particles), made
//   first, so seeded 29377; paramsRandomLCG(): the phase operations'
//   instance, made second, seeded 15336.
// - randomParticle(): the follow mode's wandering, a two-word linear
//   congruential sequence (the shared seeder's step) started at 666.
// Main thread only; resetParticleRandom puts all three back at their
// start-up state (tests).
#include "core/math/Seeder.h"
#include "core/types.h"

namespace ZOK {

class RandomGenerator {
public:
    virtual ~RandomGenerator() {}
    virtual void setSeed(i32 seed) = 0;
    virtual i32 RandI() = 0;
    // RandI read as an unsigned word times 2^-31: a float in [0, 1).
    virtual f32 RandF() { return f32(u32(RandI())) * 4.656612873077393e-10f; }
};

class RandomLCG : public RandomGenerator {
public:
    static constexpr u32 FirstModuleSeed = 0x5208DD0Du;

    // Seeded from the module word, which moves on.
    RandomLCG();
    void setSeed(i32 seed) override { m_seed = seed; }
    i32 RandI() override;
    i32 getSeed() const { return m_seed; }

    // The module word, and its start-up value back (tests).
    static u32 getModuleSeed();
    static void resetModuleSeed();

private:
    i32 m_seed;
};

RandomLCG& particleRandomLCG();
RandomLCG& paramsRandomLCG();
Seeder& randomParticle();

// The start-up seeds of the two instances and of the wandering sequence.
constexpr i32 ParticleRandomSeed = 29377;
constexpr i32 ParamsRandomSeed = 15336;
constexpr u32 RandomParticleSeed = 666;

void resetParticleRandom();

} // namespace ZOK
