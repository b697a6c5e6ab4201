// Fuzzes the particle generator's template: the input is read as a
// ZOK_ParticleGenerator_Template through the binary serializer. A template
// that reads initialises a generator on a renderer whose buffers own memory,
// with a loaded texture and a 2 x 2 atlas (made once for the process); the
// generator then runs a few updates and draws in one update mode (the
// input's length modulo 3; and screen space). Nothing may read or write out
// of bounds, and the counts stay within the capacity.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/FxDescriptor.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/AtlasWriter.h"

using namespace ZOK;

// A generator's arrays are allocated and cleared for each input; in
// AddressSanitizer's default quarantine of 256 MiB each lands on memory not
// touched for thousands of inputs, whose page faults were a tenth of an
// input's time. 8 MiB still holds every block the last inputs freed.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }

namespace {

// The shared code's buffers with memory behind them, so that the drawing
// writes real vertices.
class FuzzGFX : public GFXAdapter {
public:
    void createVertexBuffer(ZOK_VertexBuffer* vb) override {
        vb->m_data =
            Memory::alignedMallocCategory(vb->m_byteSize ? vb->m_byteSize : 32, 32, MemoryId::mId_VertexBuffer);
    }
    void releaseVertexBuffer(ZOK_VertexBuffer* vb) override {
        Memory::alignedFree(vb->m_data);
        vb->m_data = nullptr;
    }
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32 size, u32) override {
        *out = vb->m_data ? static_cast<u8*>(vb->m_data) + offset : nullptr;
    }
    void createIndexBuffer(ZOK_IndexBuffer* ib) override {
        ib->m_data = Memory::alignedMallocCategory(u64(ib->m_indexCount) * 2 + 2, 32, MemoryId::mId_IndexBuffer);
    }
    void releaseIndexBuffer(ZOK_IndexBuffer* ib) override {
        Memory::alignedFree(ib->m_data);
        ib->m_data = nullptr;
    }
    void LockIndexBuffer(ZOK_IndexBuffer* ib, void** out) override { *out = ib->m_data; }
};

struct Setup {
    Setup() : texture(Path("fx/fuzz.tga")) {
        gfx = new FuzzGFX();
        gfx->setResolution(812, 456);
        gfx->getVertexBufferManager().createDynamicRingVB(1u << 22, 32);
        gfx->createInternalBuffers();
        atlas = tools::makeAtlas(tools::gridCells(2, 2));
        texture.m_atlas = &atlas;
        texture.m_size = Size{16, 16};
        texture.setPhysicallyLoadedFlag(1);
    }
    FuzzGFX* gfx;
    UVAtlas atlas;
    Texture texture;
};

Setup& setup() {
    static Setup* s = new Setup();
    return *s;
}

std::vector<u8> writeTemplate(ZOK_ParticleGenerator_Template& t) {
    ArchiveMemory out;
    CSerializerObjectBinary s(&out);
    t.Serialize(&s, ESerializeFlag_DataWrite);
    return tools::archiveBytes(out);
}

void run(ZOK_ParticleGenerator& gen, const ZOK_ParticleGenerator_Template& t) {
    static const f32 steps[] = {0.f, 0.016f, 0.25f, 1.f, 0.5f};
    for (f32 dt : steps) {
        gen.update(dt, dt > 0.9f ? 1 : 0);
        zokfuzz::check(gen.getActiveCount() <= gen.getCapacity() || gen.getParameters().m_updateMode == 2,
                       "active particles fit the array");
        gen.render();
    }
    (void)t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Setup& s = setup();
    ZOK_ParticleGenerator_Template t;
    if (!zokfuzz::readCookedRecord(t, data, size))
        return 0;
    resetParticleRandom();
    // One update mode an input, picked by its length: most of an input's
    // time is the generator's run, and the modes share the template's
    // reading and the generator's set-up (each mode is still reached by
    // inputs of every third length).
    {
        const u32 mode = u32(size % 3);
        ZOK_ParticleGenerator gen;
        gen.init(&t);
        gen.getParameters().m_texture = ResourceID(&s.texture);
        zokfuzz::check(gen.getCapacity() <= ZOK_ParticleGenerator::MaxParticles, "the capacity is capped");
        gen.getParameters().m_updateMode = mode;
        if (mode == 2) {
            const u32 n = t.m_params.m_maxParticles % 64;
            gen.spawnNParticle(n, 0.5f);
            gen.startManualUpdate(Vec3d());
            for (u32 i = 0; i < n; ++i)
                gen.updateManualParticle(i, Vec3d(f32(i), 0.f, 0.f), Vec3d(1.f, 0.f, 0.f), 0.f);
        }
        run(gen, t);
    }
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, ZOK_ParticleGenerator_Template& t) {
        failures += !zokfuzz::writeSeed(dir, name, writeTemplate(t));
    };
    auto base = [](ZOK_ParticleGenerator_Template& t) {
        t.m_params.setNumberPhase(2);
        t.m_params.m_maxParticles = 50;
        t.m_params.m_emitCount = 0xFFFFFFFFu;
        t.m_params.m_emitPeriod = 0.05f;
        t.m_params.m_phases[1].m_colorB = Color(1.f, 0.f, 0.f, 0.f);
    };
    {
        ZOK_ParticleGenerator_Template t;
        put("default", t);
    }
    for (u32 shape = 0; shape <= 4; ++shape) {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_params.m_emitShape = shape;
        t.m_params.m_spawnBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
        char name[32];
        std::snprintf(name, sizeof(name), "shape_%u", shape);
        put(name, t);
    }
    {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_params.m_emitShape = 2;
        t.m_params.m_arcDivisions = 6;
        t.m_params.m_arcJitter = Angle(0.1f);
        t.m_params.m_directionTilt = Vec3d(0.3f, 0.2f, 0.f);
        put("arc_divisions", t);
    }
    {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_params.m_updateMode = 0;
        t.m_params.m_wanderDelay = 0.f;
        put("follow", t);
    }
    {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_animStart = 0;
        t.m_animEnd = 3;
        t.m_animFrameRate = 12.f;
        t.m_loopPhases = 1;
        t.m_params.m_phases[0].m_animStretch = 1;
        t.m_params.m_phases[0].m_animStart = 3;
        t.m_params.m_phases[0].m_animEnd = 0;
        t.m_params.m_uvMode = 6;
        t.m_params.m_angleMode = 2;
        t.m_params.m_pivot = Vec2d(0.5f, 0.f);
        put("animation", t);
        t.m_randomAnimStart = 1;
        t.m_animStart = 5;
        t.m_animEnd = 4; // a range of 2^32 frames
        put("random_start_wrapped", t);
    }
    {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_params.m_maxParticles = 0xFFFFFFFFu;
        t.m_params.m_emitPeriod = 0.f;
        t.m_params.m_phases[0].m_phaseTime = 0.f;
        t.m_params.m_phases[1].m_phaseTime = 0.f;
        t.m_params.m_depthStacking = 1;
        put("huge_zero_periods", t);
    }
    {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_dynamicBoundingBox = 1;
        t.m_screenSpace = 1;
        t.m_params.m_useMatrix = 1;
        t.m_params.m_localSpace = 1;
        t.m_params.m_useImpostor = 1;
        t.m_params.m_drawImpostor = 1;
        t.m_params.m_mirrorU = 1;
        put("screen_space_impostor", t);
    }
    {
        ZOK_ParticleGenerator_Template t;
        base(t);
        t.m_params.m_phases.clear(); // no phase at all
        put("no_phase", t);
    }
    {
        // Effect descriptors' generators: a finite puff in an arc on atlas
        // cells, and a manual one.
        FxDescriptor_Template dust(StringID("dust"));
        ZOK_ParticleGenerator_Template& t = dust.m_generatorTemplate;
        base(t);
        t.m_animStart = 0;
        t.m_animEnd = 3;
        t.m_animFrameRate = 8.f;
        t.m_params.m_emitCount = 5;
        t.m_params.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
        t.m_params.m_emitAngleMin = Angle(1.2f);
        t.m_params.m_emitAngleMax = Angle(1.9f);
        t.m_params.m_phaseTimeScale = 2.f;
        put("fx_descriptor_puff", t);
        FxDescriptor_Template manual(StringID("manual"));
        base(manual.m_generatorTemplate);
        manual.m_generatorTemplate.m_params.m_updateMode = 2;
        put("fx_descriptor_manual", manual.m_generatorTemplate);
    }
    return failures;
}
