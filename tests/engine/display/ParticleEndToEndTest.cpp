// An actor with a texture component and a small component that embeds a
// particle generator, as the game's components do: the generator emits from
// an arc, animates atlas cells, flips when the actor turns round, and its
// drawn quads carry the particles' places and cells. Pooled generators
// taken and given back every frame leave none past the third flush.
#include <cmath>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/actors/Actor.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/resources/ResourceManager.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/display/ParticleTestSupport.h"

namespace particletest {
namespace {

class SparkComponent_Template;

// The component: the generator follows the actor and its flip.
class SparkComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(SparkComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(SparkComponent, MemoryId::mId_Factory)

public:
    bool needsDraw() const override { return true; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override {
        m_gen.getParameters().m_position = m_actor->getPos();
        m_gen.getParameters().setFlip(m_actor->isFlipped());
        m_gen.update(dt, 0);
    }
    void Draw() override { m_gen.render(); }

    ZOK_ParticleGenerator m_gen;
};

class SparkComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(SparkComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(SparkComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return new SparkComponent(); }
    Path m_texture;
    ZOK_ParticleGenerator_Template m_generator;
};

void SparkComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const auto* tpl = static_cast<const SparkComponent_Template*>(getTemplate());
    m_gen.init(&tpl->m_generator);
    m_gen.getParameters().m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texture);
}

// The drawn meshes' vertices, read from the ring where they were written.
class CapturingGFX : public ParticleGFX {
public:
    void drawMesh(ZOK_Mesh& m, int flag) override {
        ParticleGFX::drawMesh(m, flag);
        const ZOK_VertexBuffer* vb = m.m_vertexBuffer;
        const u8* ring = static_cast<const u8*>(getVertexBufferManager().getDynamicRingData());
        if (!vb || !ring || m.m_elements.empty())
            return;
        const VertexPCT* v = reinterpret_cast<const VertexPCT*>(ring + vb->m_lockedOffset);
        meshVertices.assign(v, v + m.m_elements[0].m_count / 6 * 4);
    }
    std::vector<VertexPCT> meshVertices;
};

TEST(ParticleEndToEndTest, AnActorsSparksEmitAnimateFlipAndDrawTheirCells) {
    CapturingGFX gfx;
    testsupport::StartupManagers managers(testsupport::StartupManagers::Resources);
    resetParticleRandom();
    // The atlas comes from the container our writer makes, read by the manager.
    UVAtlasManager atlases;
    const std::vector<u8> container =
        tools::writeAtlasContainer({{"fx/sparks.tga", tools::gridCells(2, 2)}, {"fx/halo.tga", {}}});
    ArchiveMemory in(container.data(), u32(container.size()));
    UVAtlasManager::serialize(in, atlases.getAtlases());
    atlases.setContainerMode(true);

    Actor actor;
    TextureGraphicComponent_Template halo;
    halo.m_texture = Path("fx/halo.tga");
    auto* quad = zoktest::addLoadedComponent<TextureGraphicComponent>(actor, halo);
    SparkComponent_Template sparks;
    sparks.m_texture = Path("fx/sparks.tga");
    ZOK_ParticleGenerator_Template& g = sparks.m_generator;
    g.m_animStart = 0;
    g.m_animEnd = 3;
    g.m_animFrameRate = 8.f;
    g.m_params.setNumberPhase(1);
    g.m_params.m_phases[0].m_phaseTime = 2.f;
    g.m_params.m_maxParticles = 64;
    g.m_params.m_emitCount = 0xFFFFFFFFu;
    g.m_params.m_emitPeriod = 0.1f;
    g.m_params.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    g.m_params.m_emitAngleMin = Angle(0.5f);
    g.m_params.m_emitAngleMax = Angle(1.f);
    g.m_params.m_spawnRadiusMin = g.m_params.m_spawnRadiusMax = 1.f;
    g.m_params.m_speed = 1.f;
    g.m_params.m_speedVariation = 0.f;
    auto* spark = zoktest::addLoadedComponent<SparkComponent>(actor, sparks);
    Texture* sparkTexture = static_cast<Texture*>(spark->m_gen.getParameters().m_texture.getResource());
    ASSERT_NE(sparkTexture, nullptr);
    ASSERT_NE(sparkTexture->getAtlas(), nullptr) << "taken from the container when created";
    sparkTexture->setPhysicallyLoadedFlag(1);
    static_cast<Texture*>(quad->getTextureId().getResource())->setPhysicallyLoadedFlag(1);
    EXPECT_EQ(static_cast<Texture*>(quad->getTextureId().getResource())->getAtlas()->getNumberUV(), 0u);

    actor.setPos(Vec3d(5.f, 2.f, 0.f));
    ZOK_ParticleGenerator::initPool();
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 15)
            actor.setFlipped(1);
        // A pooled effect taken and given back every frame.
        i32 index = -1;
        ZOK_ParticleGenerator* pooled = ZOK_ParticleGenerator::getGenerator(index);
        ASSERT_NE(pooled, nullptr);
        ZOK_ParticleGenerator::freeGenerator(pooled, index);
        ZOK_ParticleGenerator::FlushGenerators();

        quad->Update(0.05f);
        spark->Update(0.05f);
        gfx.meshVertices.clear();
        quad->Draw();
        spark->Draw();
        gfx.drawPrimitives();

        const ZOK_ParticleGenerator& gen = spark->m_gen;
        ASSERT_EQ(gfx.meshVertices.size(), 4u * gen.getLiveCount()) << "frame " << frame;
        u32 k = 0;
        for (u32 i = 0; i < gen.getCapacity(); ++i) {
            const ZOK_Particle& p = gen.getParticles()[i];
            if (!p.has(ZOK_Particle::Flag_Alive))
                continue;
            EXPECT_GE(p.m_frame, 0);
            EXPECT_LE(p.m_frame, 3);
            // The quad is centred on the particle and shows its cell.
            const VertexPCT* v = &gfx.meshVertices[4 * k++];
            const f32 cx = 0.25f * (v[0].m_pos.x + v[1].m_pos.x + v[2].m_pos.x + v[3].m_pos.x);
            const f32 cy = 0.25f * (v[0].m_pos.y + v[1].m_pos.y + v[2].m_pos.y + v[3].m_pos.y);
            EXPECT_NEAR(cx, p.m_pos.x, 1e-4f);
            EXPECT_NEAR(cy, p.m_pos.y, 1e-4f);
            const UVdata& cell = sparkTexture->getAtlas()->getUVDatabyIndex(p.m_frame);
            const bool flipped = p.has(ZOK_Particle::Flag_FlipU);
            EXPECT_EQ(v[0].m_uv.x, flipped ? cell.m_uv1.x : cell.m_uv0.x);
            EXPECT_EQ(v[2].m_uv.y, cell.m_uv1.y);
        }
    }
    // After the turn the texture flip applies to every live particle (the
    // flip mode is taken up each update); those emitted since leave on the
    // mirrored arc (its bounds negated), the older ones keep their way.
    const ZOK_ParticleGenerator& gen = spark->m_gen;
    u32 before = 0, after = 0;
    for (u32 i = 0; i < gen.getCapacity(); ++i) {
        const ZOK_Particle& p = gen.getParticles()[i];
        if (!p.has(ZOK_Particle::Flag_Alive))
            continue;
        EXPECT_TRUE(p.has(ZOK_Particle::Flag_FlipU));
        const f32 b = std::atan2(p.m_vel.y, p.m_vel.x);
        if (b >= -1.f - 1e-4f && b <= -0.5f + 1e-4f)
            ++after;
        else if (b >= 0.5f - 1e-4f && b <= 1.f + 1e-4f)
            ++before;
        else
            ADD_FAILURE() << "off both arcs: " << b;
    }
    EXPECT_GT(after, 0u);
    EXPECT_GT(before, 0u);
    EXPECT_GT(TextureGraphicComponent::s_totalQuads, 0u);
    for (int i = 0; i < 3; ++i)
        ZOK_ParticleGenerator::FlushGenerators();
    EXPECT_EQ(ZOK_ParticleGenerator::getIndexesToFreeCount(), 0u);
    EXPECT_EQ(ZOK_ParticleGenerator::getFreeIndexCount(), 512u);
    u32 left = 0;
    for (const auto& e : ZOK_ParticleGenerator::getPool())
        left += e.generator ? 1u : 0u;
    EXPECT_EQ(left, 0u) << "none alive past the third flush";
}

} // namespace
} // namespace particletest
