#pragma once
// Shared by the particle tests: a recording renderer that owns real vertex
// memory and records the impostor calls, a loaded texture with a 2 x 2
// atlas, and a generator initialised from a template the test shapes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tools/writers/AtlasWriter.h"

namespace particletest {

using namespace ZOK;

class ParticleGFX : public DisplayTestGFX {
public:
    void startImpostorRendering(renderTarget* t, f32 a, f32 b, f32 c, f32 d, int) override {
        add("startImpostor", t);
        rect[0] = a;
        rect[1] = b;
        rect[2] = c;
        rect[3] = d;
    }
    void stopImpostorRendering(renderTarget* t) override { add("stopImpostor", t); }
    void startImpostorAlphaRendering(renderTarget* t) override { add("impostorAlpha", t); }
    const GMatrix44* getViewMatrix() override { return &view; }
    f32 rect[4] = {};
    GMatrix44 view = GMatrixIdentity;
};

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() : m_texture(Path("fx/spark.tga")) {
        resetParticleRandom();
        m_atlas = tools::makeAtlas(tools::gridCells(2, 2));
        m_texture.m_atlas = &m_atlas;
        m_texture.m_size = Size{32, 32};
        m_texture.setPhysicallyLoadedFlag(1);
        m_tpl.m_params.setNumberPhase(1);
    }
    ~ParticleTest() override { m_texture.m_atlas = nullptr; }

    // A generator on the test's template and texture.
    std::unique_ptr<ZOK_ParticleGenerator> make() {
        auto gen = std::make_unique<ZOK_ParticleGenerator>();
        gen->init(&m_tpl);
        gen->getParameters().m_texture = ResourceID(&m_texture);
        return gen;
    }
    ParticleGeneratorParameters& params() { return m_tpl.m_params; }
    static u32 alive(const ZOK_ParticleGenerator& g) {
        u32 n = 0;
        for (u32 i = 0; i < g.getCapacity(); ++i)
            n += g.getParticles()[i].has(ZOK_Particle::Flag_Alive) ? 1u : 0u;
        return n;
    }

    ParticleGFX m_gfx;
    UVAtlas m_atlas;
    Texture m_texture;
    ZOK_ParticleGenerator_Template m_tpl;
};

} // namespace particletest
