#pragma once
// Shared by the tests of the particle components (the actor's own emitter
// and the effect bank): a renderer with vertex memory, a loaded texture with
// a 2 x 2 atlas, the generator pool, an actor placed directly (no template
// needed), and the input events.
#include <gtest/gtest.h>

#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/InputCriterias.h"
#include "engine/events/PhysicsEvents.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tools/writers/AtlasWriter.h"

namespace particlecomptest {

using namespace ZOK;

// An actor whose placement the test sets directly.
class PlacedActor : public Actor {
public:
    void place(const Vec3d& p, f32 angle = 0.f) {
        m_pos = p;
        m_angle = angle;
    }
    void setFlip(int on) { m_isFlipped = on; }
    void setRawScale(const Vec2d& s) { m_scale = s; }
};

inline ProceduralInputData namedInput(const char* name, f32 inMax = 1.f, f32 outMin = 0.f, f32 outMax = 1.f) {
    ProceduralInputData p;
    p.m_inputName = StringID(name);
    p.m_inMax = inMax;
    p.m_outMin = outMin;
    p.m_outMax = outMax;
    return p;
}

template <class Component>
void sendFloatInput(Component& c, const char* name, f32 v) {
    EventSetFloatInput e;
    e.m_input = StringID(name);
    e.m_value = v;
    c.onEvent(&e);
}

// A template's parameters shaped for the tests: one long phase, many slots.
inline void shapeParams(ParticleGeneratorParameters& p, f32 period, u32 count, f32 life = 100.f) {
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = life;
    p.m_emitPeriod = period;
    p.m_emitCount = count;
    p.m_maxParticles = 64;
}

class ParticleComponentTest : public ::testing::Test {
protected:
    ParticleComponentTest() : m_texture(Path("fx/spark.tga")) {
        resetParticleRandom();
        Seeder::resetShared();
        m_atlas = tools::makeAtlas(tools::gridCells(2, 2));
        m_texture.m_atlas = &m_atlas;
        m_texture.m_size = Size{32, 32};
        m_texture.setPhysicallyLoadedFlag(1);
        ZOK_ParticleGenerator::initPool();
    }
    ~ParticleComponentTest() override {
        ZOK_ParticleGenerator::freePool();
        m_texture.m_atlas = nullptr;
    }
    // Three flushes: generators given back are destroyed.
    static void flush3() {
        for (int i = 0; i < 3; ++i)
            ZOK_ParticleGenerator::FlushGenerators();
    }
    static u32 poolInUse() {
        u32 n = 0;
        for (const auto& e : ZOK_ParticleGenerator::getPool())
            n += e.countdown == -1 ? 1u : 0u;
        return n;
    }

    DisplayTestGFX m_gfx;
    UVAtlas m_atlas;
    Texture m_texture;
    PlacedActor m_actor;
};

} // namespace particlecomptest
