// The bird boss's eggs and birds through the spawner: the pawn templates on
// the in-memory disc, the boss's egg bone in its light component, the
// volley's timing and the flock's places in the boss's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace {

using namespace ZOK;

constexpr const char* EggPath = "actor/bird_egg.act";
constexpr const char* SmallBirdPath = "actor/bird_small.act";

class BirdSpawnTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        Seeder::resetShared(0);
        m_bone = m_skeleton.addBone(StringID("belly"), -1);
        m_tpl.m_eggPath = Path(EggPath);
        m_tpl.m_birdPath = Path(SmallBirdPath);
        m_tpl.m_eggBone = StringID("belly");
    }
    void registerClasses() override {
        SpawnFixture::registerClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<Bor_BossBirdPawnAIComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory()
            .RegisterObject<Bor_BossBirdPawnAIComponent_Template>();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        auto* egg = Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic();
        egg->m_launchVelocity = Vec2d(2.f, 0.f);
        egg->m_launchVariation = 0.f;
        putTemplate(EggPath, {egg});
        putTemplate(SmallBirdPath, {Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic()});
    }
    Bor_BossBirdAIComponent& boss(const Vec3d& pos, const Vec2d& bone) {
        Actor* a = place<Actor>(pos);
        m_light = new AnimLightComponent();
        a->addComponent(m_light);
        m_light->setActor(a);
        m_light->setSkeleton(&m_skeleton);
        m_light->setLoaded(1);
        m_light->getBones()[u32(m_bone)].m_pos = bone;
        m_light->getBones()[u32(m_bone)].m_posEnd = bone;
        return *zoktest::addLoadedComponent<Bor_BossBirdAIComponent>(*a, m_tpl);
    }
    std::vector<Actor*> pawns() const {
        std::vector<Actor*> out;
        for (Actor* a : scene()->getActors())
            if (a->GetComponent<Bor_BossBirdPawnAIComponent>())
                out.push_back(a);
        return out;
    }

    AnimSkeleton m_skeleton;
    i32 m_bone = -1;
    AnimLightComponent* m_light = nullptr;
    Bor_BossBirdAIComponent_Template m_tpl;
};

TEST_F(BirdSpawnTest, AVolleyOfFiveDropsAtThreeToFiveSecondsFromTheBoneAndADefeatStopsIt) {
    Bor_BossBirdAIComponent& bird = boss(Vec3d(1.f, 2.f, 3.f), Vec2d(4.f, 5.f));
    ASSERT_TRUE(bird.getEggGenerator().isValid());
    bird.getActor()->setFlipped(1);
    bird.startEggs();
    std::vector<f32> drops;
    for (int frame = 1; frame <= 24; ++frame) {
        const u32 before = bird.getEggsDropped();
        bird.dropEggs(0.25f);
        if (bird.getEggsDropped() != before)
            drops.push_back(0.25f * f32(frame));
    }
    EXPECT_EQ(drops, (std::vector<f32>{3.f, 3.5f, 4.f, 4.5f, 5.f}));
    flush();
    const std::vector<Actor*> eggs = pawns();
    ASSERT_EQ(eggs.size(), 5u);
    for (Actor* e : eggs) {
        EXPECT_FLOAT_EQ(e->getPos().x, 4.f);
        EXPECT_FLOAT_EQ(e->getPos().y, 5.f);
        EXPECT_FLOAT_EQ(e->getPos().z, bird.getActor()->getDepth() - 0.05f);
        EXPECT_EQ(e->isFlipped(), 1) << "the boss's flip";
        auto* pawn = e->GetComponent<Bor_BossBirdPawnAIComponent>();
        EXPECT_EQ(pawn->getOwner().getObjectRef(), bird.getActor()->getRef()) << "set up with its boss";
        EXPECT_FLOAT_EQ(pawn->getVelocity().x, -2.f) << "flipped: the other way";
    }

    bird.startEggs();
    bird.dropEggs(3.f);
    bird.dropEggs(0.5f);
    EXPECT_EQ(bird.getEggsDropped(), 7u);
    bird.stopEggs();
    bird.dropEggs(10.f);
    EXPECT_EQ(bird.getEggsDropped(), 7u) << "stopped";
}

TEST_F(BirdSpawnTest, WithNoEggDelayTheWholeVolleyDropsInOneFrameAndTheLoopEnds) {
    for (f32 delay : {0.f, -1.f}) {
        m_tpl.m_eggDelay = delay;
        Bor_BossBirdAIComponent& bird = boss(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 1.f));
        bird.startEggs();
        bird.dropEggs(3.f);
        EXPECT_EQ(bird.getEggsDropped(), 5u) << "delay " << delay;
        EXPECT_EQ(bird.getEggsLeft(), 0u);
    }
}

TEST_F(BirdSpawnTest, ABoneTheSkeletonLacksDropsNoEggButSpendsTheVolley) {
    m_tpl.m_eggBone = StringID("wing");
    Bor_BossBirdAIComponent& bird = boss(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 1.f));
    bird.startEggs();
    bird.dropEggs(10.f);
    EXPECT_EQ(bird.getEggsDropped(), 0u);
    EXPECT_EQ(bird.getEggsLeft(), 0u);
}

TEST_F(BirdSpawnTest, AFlockOfThreeFliesInAChevronFromTheBoss) {
    Bor_BossBirdAIComponent& bird = boss(Vec3d(10.f, 20.f, 1.f), Vec2d(0.f, 0.f));
    ASSERT_TRUE(bird.getBirdGenerator().isValid());
    bird.spawnBirds();
    flush();
    std::vector<Actor*> flock = pawns();
    ASSERT_EQ(flock.size(), 3u);
    EXPECT_EQ(bird.getBirdsSent(), 3u);
    std::vector<std::pair<f32, f32>> at;
    for (Actor* a : flock)
        at.push_back({a->getPos().x, a->getPos().y});
    std::sort(at.begin(), at.end(), [](const auto& l, const auto& r) { return l.second > r.second; });
    EXPECT_FLOAT_EQ(at[0].first, -7.f);
    EXPECT_FLOAT_EQ(at[0].second, 18.f);
    EXPECT_FLOAT_EQ(at[1].first, -2.f);
    EXPECT_FLOAT_EQ(at[1].second, 16.f);
    EXPECT_FLOAT_EQ(at[2].first, -7.f);
    EXPECT_FLOAT_EQ(at[2].second, 14.f);
}

} // namespace
