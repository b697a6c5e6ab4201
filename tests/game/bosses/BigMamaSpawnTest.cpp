// Big Mama's shower of eyes through the spawner: the eye template on the
// in-memory disc, the boss's bone in its light component, and the eyes
// made there, in the boss's scene, each drawing its own launch.
#include <gtest/gtest.h>

#include "core/math/Seeder.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace {

using namespace ZOK;

constexpr const char* EyePath = "actor/mama_eye.act";

class MamaSpawnTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        Seeder::resetShared(0);
        m_bone = m_skeleton.addBone(StringID("mouth"), -1);
        m_tpl.m_eyePath = Path(EyePath);
        m_tpl.m_eyeBone = StringID("mouth");
        m_tpl.m_eyesPerHit = 5;
    }
    void registerClasses() override {
        SpawnFixture::registerClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<Bor_MamaEyesAIComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<Bor_MamaEyesAIComponent_Template>();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        putTemplate(EyePath, {Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic()});
    }
    // The boss at pos with its bone at (bx, by).
    Bor_BigMamaAIComponent& boss(const Vec3d& pos, const Vec2d& bone) {
        Actor* a = place<Actor>(pos);
        m_light = new AnimLightComponent();
        a->addComponent(m_light);
        m_light->setActor(a);
        m_light->setSkeleton(&m_skeleton);
        m_light->setLoaded(1);
        m_light->getBones()[u32(m_bone)].m_pos = bone;
        m_light->getBones()[u32(m_bone)].m_posEnd = bone;
        return *zoktest::addLoadedComponent<Bor_BigMamaAIComponent>(*a, m_tpl);
    }
    u32 eyesIn(Scene* s, SafeArray<Actor*>* out = nullptr) const {
        u32 n = 0;
        for (Actor* a : s->getActors())
            if (a->GetComponent<Bor_MamaEyesAIComponent>()) {
                ++n;
                if (out)
                    out->push_back(a);
            }
        return n;
    }

    AnimSkeleton m_skeleton;
    i32 m_bone = -1;
    AnimLightComponent* m_light = nullptr;
    Bor_BigMamaAIComponent_Template m_tpl;
};

TEST_F(MamaSpawnTest, APunchsShowerThrowsTheTemplatesEyesFromTheBoneJustInFrontOfTheBoss) {
    Bor_BigMamaAIComponent& mama = boss(Vec3d(1.f, 2.f, 3.f), Vec2d(4.f, 5.f));
    ASSERT_TRUE(mama.getEyeGenerator().isValid());
    mama.spawnEyes();
    flush();
    SafeArray<Actor*> eyes;
    EXPECT_EQ(eyesIn(scene(), &eyes), 5u);
    EXPECT_EQ(mama.getEyesThrown(), 5u);
    // (A placed actor without a template keeps depth 0.)
    const f32 depth = mama.getActor()->getDepth();
    for (Actor* e : eyes) {
        EXPECT_FLOAT_EQ(e->getPos().x, 4.f);
        EXPECT_FLOAT_EQ(e->getPos().y, 5.f);
        EXPECT_FLOAT_EQ(e->getPos().z, depth + 0.05f) << "the boss's depth plus 0.05";
    }
    // Each eye drew its own launch from the shared sequence.
    EXPECT_NE(eyes[0]->GetComponent<Bor_MamaEyesAIComponent>()->getVelocity().x,
              eyes[1]->GetComponent<Bor_MamaEyesAIComponent>()->getVelocity().x);
}

TEST_F(MamaSpawnTest, ABoneTheSkeletonLacksThrowsNothing) {
    m_tpl.m_eyeBone = StringID("elbow");
    Bor_BigMamaAIComponent& mama = boss(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 1.f));
    mama.spawnEyes();
    flush();
    EXPECT_EQ(eyesIn(scene()), 0u);
    EXPECT_EQ(mama.getEyesThrown(), 0u);
}

} // namespace
