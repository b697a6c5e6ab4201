/*
 * Hands out the particle system's three random sequences as references to file-level objects, and
 * puts their start-up seeds back on request.
 */
#include "engine/display/ParticleRandom.h"

namespace ZOK {

namespace {

u32 s_moduleSeed = RandomLCG::FirstModuleSeed;

} // namespace

RandomLCG::RandomLCG() {
    s_moduleSeed = ((s_moduleSeed * 22695477u + 1u) >> 16) & 0x7FFFu;
    m_seed = i32(s_moduleSeed);
}

u32 RandomLCG::getModuleSeed() { return s_moduleSeed; }

void RandomLCG::resetModuleSeed() { s_moduleSeed = FirstModuleSeed; }

// A seed of 0 yields 0 on every later call, so setSeed needs a non-zero value.
i32 RandomLCG::RandI() {
    constexpr i32 M = 2147483647, A = 16807, Q = 127773, R = 2836;
    if (m_seed <= Q) {
        m_seed = i32((i64(A) * m_seed) % M);
    } else {
        // Splitting the seed by Q keeps both products within 32 bits; adding M brings a result of
        // 0 or less back into range.
        const i32 hi = m_seed / Q, lo = m_seed % Q;
        const i32 t = A * lo - R * hi;
        m_seed = t > 0 ? t : t + M;
    }
    return m_seed;
}

namespace {

// Both instances in one unit, so that they are made in this order.
RandomLCG s_particleRandom;
RandomLCG s_paramsRandom;
Seeder s_randomParticle(RandomParticleSeed);

} // namespace

RandomLCG& particleRandomLCG() { return s_particleRandom; }
RandomLCG& paramsRandomLCG() { return s_paramsRandom; }
Seeder& randomParticle() { return s_randomParticle; }

void resetParticleRandom() {
    s_particleRandom.setSeed(ParticleRandomSeed);
    s_paramsRandom.setSeed(ParamsRandomSeed);
    s_randomParticle.setState(RandomParticleSeed);
}

} // namespace ZOK
