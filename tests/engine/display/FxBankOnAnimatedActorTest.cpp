// An effect bank on an animated actor: a component that hears the walk's
// marker events plays a dust puff on the root bone at each one; the puff
// starts where the bone is, and its generator goes back to the pool once
// its particles have died.
#include "engine/display/FxBankComponent.h"

#include "engine/display/ParticleGenerator.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "tests/engine/display/AnimatedComponentTestSupport.h"
#include "tools/writers/AtlasWriter.h"

namespace {

using namespace animatedtest;

// Plays "dust" on a bone at each marker event and asks it to stop at once
// (a finite puff still emits its whole count).
class FootstepFx : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FootstepFx, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FootstepFx, MemoryId::mId_ConfigTemplate)
public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* e) override {
        if (!DynamicCast<AnimGameplayEvent>(e) || !m_bank)
            return;
        const u32 i = m_bank->playFx(StringID("dust"), m_bone);
        if (ZOK_ParticleGenerator* g = m_bank->getParticleGenerator(i)) {
            g->getParameters().m_texture = ResourceID(m_texture);
            m_bank->stopFx(i);
            ++m_played;
        }
    }
    FxBankComponent* m_bank = nullptr;
    Texture* m_texture = nullptr;
    u32 m_bone = 0;
    u32 m_played = 0;
};

class FxBankOnAnimatedActorTest : public AnimatedFixture {};

TEST_F(FxBankOnAnimatedActorTest, FootstepsPlayDustOnTheBoneAndGiveTheGeneratorsBack) {
    UVAtlas atlas = tools::makeAtlas(tools::gridCells(2, 2));
    Texture texture{Path("fx/dust.tga")};
    texture.m_atlas = &atlas;
    texture.m_size = Size{32, 32};
    texture.setPhysicallyLoadedFlag(1);
    ZOK_ParticleGenerator::initPool();

    FxBankComponent_Template bankTpl;
    FxDescriptor_Template* dust = new FxDescriptor_Template(StringID("dust"));
    ParticleGeneratorParameters& p = dust->m_generatorTemplate.m_params;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 0.1f;
    p.m_emitPeriod = 0.01f;
    p.m_emitCount = 3;
    p.m_maxParticles = 8;
    bankTpl.m_descriptors.push_back(dust);

    addTree();
    make();
    input("speed").setValue(1.f); // walking
    FxBankComponent* bank = zoktest::addLoadedComponent<FxBankComponent>(*m_actor, bankTpl);
    FootstepFx* steps = new FootstepFx();
    m_actor->addComponent(steps);
    steps->setActor(m_actor.get());
    steps->m_bank = bank;
    steps->m_texture = &texture;
    const i32 root = m_anim->getBoneIndex(StringID("root"));
    ASSERT_GE(root, 0);
    steps->m_bone = u32(root);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), steps);

    u32 placedChecks = 0;
    for (int f = 0; f < 240; ++f) {
        SCOPED_TRACE(f);
        frame();
        bank->Update(1.f / 60.f);
        ZOK_ParticleGenerator::FlushGenerators();
        for (u32 i = 0; i < bank->getInstances().size(); ++i) {
            const FxInstance& fx = bank->getInstances()[i];
            if (!fx.m_generator || fx.m_generator->getEmittedCount() == 0)
                continue;
            // The effect follows the bone's start, at the actor's depth.
            Vec2d bone;
            ASSERT_TRUE(m_anim->getBonePos(u32(root), bone, 0));
            const Vec3d& at = fx.m_generator->getParameters().m_position;
            EXPECT_NEAR(at.x, bone.x, 1e-4f);
            EXPECT_NEAR(at.y, bone.y, 1e-4f);
            EXPECT_EQ(at.z, m_actor->getPos().z);
            ++placedChecks;
        }
    }
    EXPECT_GE(m_recorder->m_markers.size(), 2u);
    EXPECT_EQ(steps->m_played, m_recorder->m_markers.size()) << "each step reached the bank";
    EXPECT_GT(placedChecks, 0u);
    // Every puff ended: the instances are free and the pool has them back.
    for (int f = 0; f < 30; ++f) {
        bank->Update(1.f / 60.f);
        ZOK_ParticleGenerator::FlushGenerators();
    }
    EXPECT_FALSE(bank->keepAlive());
    u32 inUse = 0;
    for (const auto& e : ZOK_ParticleGenerator::getPool())
        inUse += e.countdown == -1 ? 1u : 0u;
    EXPECT_EQ(inUse, 0u);
    EXPECT_EQ(ZOK_ParticleGenerator::getIndexesToFreeCount(), 0u);
    m_actor.reset();
    ZOK_ParticleGenerator::freePool();
    m_gfx.removeInternalBuffers(); // the particles' sprite indices
    texture.m_atlas = nullptr;
}

} // namespace
