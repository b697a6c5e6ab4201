// The shooter guardian moray on the spawner's world: the weak points as
// phantoms on their bones that take the hits aimed at them and give their
// reward actors; the last part turning into its tail at once, after its
// transformation or on the dying tail's marker, and bending only part of the
// way from the part before it; the fight timer started once, the death
// reported once, the death rewards over the screen; the water pass with a
// body under the surface, the head breaking it and a region change.
#include <gtest/gtest.h>

#include <memory>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace gardianmorayspawntest {

using namespace ZOK;
using Part = Bor_ShooterGardianMorayBodyPart;
using PartTemplate = Bor_ShooterGardianMorayBodyPart_Template;
using Moray = Bor_ShooterGardianMoray;

constexpr const char* TailPath = "actor/gmoray_tail.act";
constexpr const char* GletPath = "actor/gmoray_glet.act";

class GardianMoraySpawnTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
        m_boneA = m_skeleton.addBone(StringID("B_WeakA"), -1);
        m_boneB = m_skeleton.addBone(StringID("B_WeakB"), -1);
        Seeder::resetShared(0);
    }
    void TearDown() override {
        m_boss = nullptr;
        SpawnFixture::TearDown();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        putTemplate(TailPath, {spawntest::EventRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate(GletPath, {spawntest::EventRecorderComponent_Template::CreateNewObjectStatic()});
    }
    PartTemplate* partTemplate() {
        auto* p = new PartTemplate();
        p->m_length = 1.f;
        p->m_health = 10;
        p->m_damages = {5u};
        p->m_firstTobbonBone = StringID("B_WeakA");
        p->m_secondTobbonBone = StringID("B_WeakB");
        p->m_tobbonRadius = 0.5f;
        p->m_tobbonHealth = 1;
        p->m_rewardPath = Path(GletPath);
        p->m_rewardsPerTobbon = 3;
        p->m_tailPath = Path(TailPath);
        return p;
    }
    // The boss at the origin with n guardian parts, each driving an actor
    // of its own with both weak-point bones, the parts in a row to the
    // right of the head; an FX controller when asked.
    Moray& moray(u32 n, bool fx = false) {
        for (u32 i = 0; i < n; ++i)
            m_tpl.m_parts.push_back(partTemplate());
        m_tpl.m_hitMode = SnakeHit_TailOnly;
        m_tpl.onTemplateLoaded();
        m_boss = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        if (fx) {
            m_fxTpl.onTemplateLoaded();
            FXControllerComponent* controller = new FXControllerComponent();
            controller->setTemplate(&m_fxTpl);
            m_boss->addComponent(controller);
            controller->onActorLoaded(Pickable::HotReloadType(0));
        }
        m_moray = zoktest::addLoadedComponent<Moray>(*m_boss, m_tpl);
        for (u32 i = 0; i < n; ++i) {
            Actor* a = place<Actor>(Vec3d(f32(i + 1), 0.f, 0.f));
            a->setFlag(Pickable::Flag_PhysicalReady, true);
            auto* light = new AnimLightComponent();
            a->addComponent(light);
            light->setActor(a);
            light->setSkeleton(&m_skeleton);
            light->setLoaded(1);
            m_lights.push_back(light);
            Part& p = part(i);
            p.m_renderKind = BodyPartRender_Actor;
            p.m_renderer = &p.m_actorRenderer;
            p.m_actorRenderer.setSpawnedActor(a->getRef());
            p.m_actorRenderer.validate();
            p.m_index = i;
        }
        setBones(Vec2d(1.f, 0.5f), Vec2d(1.f, -0.5f));
        return *m_moray;
    }
    Part& part(u32 i) const { return *static_cast<Part*>(m_moray->getLivePart(i)); }
    Actor* partActor(u32 i) const { return part(i).m_actorRenderer.getActor(); }
    void setBones(const Vec2d& a, const Vec2d& b) {
        for (AnimLightComponent* light : m_lights) {
            light->getBones()[u32(m_boneA)].m_pos = a;
            light->getBones()[u32(m_boneA)].m_posEnd = a + Vec2d(0.f, 1.f);
            light->getBones()[u32(m_boneB)].m_pos = b;
            light->getBones()[u32(m_boneB)].m_posEnd = b + Vec2d(0.f, 1.f);
        }
    }
    u32 count(const char* path) const {
        u32 n = 0;
        for (Actor* a : scene()->getActors())
            n += a->getTemplatePath() && *a->getTemplatePath() == Path(path) && !a->isDestructionRequested() ? 1 : 0;
        return n;
    }
    static HitStim stimOn(const PhysPhantom* phantom) {
        HitStim stim;
        stim.setLevel(0);
        if (phantom)
            stim.setPhantom(phantom->getRef());
        return stim;
    }

    Bor_ShooterGardianMoray_Template m_tpl;
    FXControllerComponent_Template m_fxTpl;
    AnimSkeleton m_skeleton;
    i32 m_boneA = -1;
    i32 m_boneB = -1;
    std::vector<AnimLightComponent*> m_lights;
    Actor* m_boss = nullptr;
    Moray* m_moray = nullptr;
};

TEST_F(GardianMoraySpawnTest, TheWeakPointsArePhantomsOnTheirBonesThatTakeTheHitsAimedAtThem) {
    moray(2);
    Part& p = part(0);
    PhysPhantom* first = p.m_firstTobbon.m_phantom;
    PhysPhantom* second = p.m_secondTobbon.m_phantom;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->getIsland(), nullptr) << "inserted in the physics world";
    EXPECT_EQ(first->getOwner(), m_boss->getRef()) << "hits reach the boss";
    // Both follow their bones.
    p.updateTobbon(p.m_firstTobbon);
    p.updateTobbon(p.m_secondTobbon);
    EXPECT_FLOAT_EQ(first->getPos().y, 0.5f);
    EXPECT_FLOAT_EQ(second->getPos().y, -0.5f);
    // A hit on no phantom of the part, or on the other part's, is not its.
    HitStim elsewhere = stimOn(nullptr);
    EXPECT_FALSE(p.processHitStim(&elsewhere));
    HitStim other = stimOn(part(1).m_firstTobbon.m_phantom);
    EXPECT_FALSE(p.processHitStim(&other));
    // The second weak point falls: its phantom is gone and its three reward
    // actors are out above it; the first is untouched.
    HitStim hit = stimOn(second);
    ASSERT_TRUE(p.processHitStim(&hit));
    flush();
    EXPECT_EQ(p.m_secondTobbon.m_state, Part::Tobbon_Dying);
    EXPECT_EQ(p.m_secondTobbon.m_phantom, nullptr);
    EXPECT_EQ(count(GletPath), 3u);
    EXPECT_EQ(p.getRewardActorsSpawned(), 3u);
    for (Actor* a : scene()->getActors())
        if (a->getTemplatePath() && *a->getTemplatePath() == Path(GletPath)) {
            EXPECT_NEAR(a->getPos().x, 1.f, 1.f + 1e-5f);
            EXPECT_GE(a->getPos().y, -0.5f + 1.25f);
            EXPECT_LE(a->getPos().y, -0.5f + 1.25f + 0.75f + 0.5f);
        }
    EXPECT_NE(p.m_firstTobbon.m_phantom, nullptr);
    EXPECT_EQ(p.m_firstTobbon.m_state, Part::Tobbon_Idle);
    // A bone the skeleton lacks leaves the phantom where it is.
    p.m_firstTobbon.m_bone = StringID("B_Missing");
    p.m_firstTobbon.m_boneIndex = -1;
    setBones(Vec2d(5.f, 5.f), Vec2d(5.f, 5.f));
    p.updateTobbon(p.m_firstTobbon);
    EXPECT_FLOAT_EQ(first->getPos().y, 0.5f);
}

TEST_F(GardianMoraySpawnTest, WithoutATransformationTheLastPartIsItsTailAtOnceAndThePartBeforeADyingTailGetsReady) {
    moray(3);
    // Without a transformation animation the last part swaps at once: the
    // tail is its actor, its own actor is asked to go.
    Actor* own = partActor(2);
    part(2).update(0.f);
    ASSERT_TRUE(part(2).getTail().isValid());
    EXPECT_TRUE(part(2).isTail());
    EXPECT_EQ(part(2).m_actorRenderer.getSpawnedRef(), part(2).getTail().getObjectRef());
    EXPECT_TRUE(own->isDestructionRequested());
    flush();
    EXPECT_EQ(count(TailPath), 1u);
    // The other parts stay ordinary parts.
    part(1).update(0.f);
    EXPECT_FALSE(part(1).getTail().isValid());
    // Only the tail takes hits on its body.
    HitStim body = stimOn(nullptr);
    EXPECT_FALSE(part(1).receiveHit(&body, 0));
    EXPECT_TRUE(part(2).receiveHit(&body, 0));
    EXPECT_EQ(part(2).m_health, 5);
    // The part before a dying tail gets ready on the tail's marker, before
    // it is the last part; other parts ignore it.
    AnimGameplayEvent dying;
    dying.m_name = StringID(Part::TailDying);
    part(0).onEvent(&dying);
    EXPECT_FALSE(part(0).getTail().isValid());
    part(1).onEvent(&dying);
    EXPECT_TRUE(part(1).getTail().isValid());
    EXPECT_EQ(count(TailPath), 2u);
}

TEST_F(GardianMoraySpawnTest, ATransformationSwapsWhenItsAnimationEndsAndAPartWithoutAnimationSwapsAtOnce) {
    moray(2);
    for (BodyPartBase_Template* tpl : m_tpl.m_parts)
        static_cast<PartTemplate*>(tpl)->m_transformAnim = StringID("Transform");
    // The tail spawned, the part playing its transformation: not yet the
    // tail, and only the transformation's end swaps.
    part(1).startTailTransformation();
    ASSERT_TRUE(part(1).getTail().isValid());
    EXPECT_FALSE(part(1).isTail());
    EXPECT_EQ(part(1).m_currentAnim, StringID("Transform"));
    part(1).m_currentAnim = StringID("Other");
    part(1).onAnimFinished();
    EXPECT_FALSE(part(1).isTail()) << "another animation's end";
    part(1).m_currentAnim = StringID("Transform");
    part(1).onAnimFinished();
    EXPECT_TRUE(part(1).isTail());
    EXPECT_FLOAT_EQ(part(1).m_tailBlendTimer, Part::TailBlendTime);
    // A part actor without animation cannot play it: the tail is not kept
    // hidden for ever, the part swaps at once.
    Actor* plain = place<Actor>(Vec3d(1.f, 0.f, 0.f));
    part(0).m_actorRenderer.setSpawnedActor(plain->getRef());
    part(0).m_actorRenderer.validate();
    part(0).startTailTransformation();
    EXPECT_TRUE(part(0).isTail());
}

TEST_F(GardianMoraySpawnTest, TheTailBendsPartOfTheWayFromThePartBeforeItEasingInAfterATransformation) {
    moray(2);
    partActor(0)->setAngle(0.f);
    struct {
        const char* name;
        f32 blend; // seconds of the ease left
        f32 angle; // asked for
        f32 expected;
    } cases[] = {
        {"settled: 40 % of the way", 0.f, 1.f, 0.4f},
        {"just transformed: its own direction", Part::TailBlendTime, 1.f, 1.f},
        {"half way through the ease", 0.15f, 1.f, 0.7f},
        {"the short way round", 0.f, 2.f * MTH_PI - 0.5f, -0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        part(1).m_tailBlendTimer = c.blend;
        part(1).positionOnTrajectory(Vec3d(2.f, 0.f, 0.f), c.angle);
        EXPECT_NEAR(partActor(1)->getAngle(), c.expected, 1e-5f);
    }
    // The first part is never bent.
    part(0).positionOnTrajectory(Vec3d(1.f, 0.f, 0.f), 1.f);
    EXPECT_NEAR(partActor(0)->getAngle(), 1.f, 1e-5f);
}

TEST_F(GardianMoraySpawnTest, TheFightTimerStartsOnceTheDeathIsReportedOnceAndTheRewardsFillTheScreen) {
    RewardManager* rewards = RewardManager::instance();
    ASSERT_NE(rewards, nullptr);
    rewards->setTagCount(Moray::KillAction + 1);
    rewards->setTimerCount(Moray::FightTimer + 1);
    rewards->computeRewardManager();
    rewards->Action_AddPlayer(0);
    std::unique_ptr<CameraControllerManager> cameras;
    if (!CameraControllerManager::instance())
        cameras.reset(new CameraControllerManager());
    CameraControllerManager::instance()->setScreenAABB(AABB(Vec2d(0.f, 0.f), Vec2d(30.f, 20.f)));
    m_tpl.m_deathRewardPath = Path(GletPath);
    m_tpl.m_deathRewardCount = 3;
    m_tpl.m_deathRewardDuration = 0.f;
    m_tpl.m_deathRewardDistance = Vec2d(0.f, 0.f);
    Moray& boss = moray(1);
    // Out of view: no timer.
    boss.setLastPartVisibleForTest(0);
    boss.updateFightTimer();
    EXPECT_FALSE(boss.isFightTimerStarted());
    boss.setLastPartVisibleForTest(1);
    boss.updateFightTimer();
    ASSERT_TRUE(boss.isFightTimerStarted());
    EXPECT_EQ(rewards->getTimer(Moray::FightTimer, 0).started, 1u);
    EXPECT_EQ(rewards->getTimer(Moray::FightTimer, 0).running, 1u);
    // The last part gone: the snake dies at its next frame.
    m_moray->destroyBodyPart(m_moray->getLivePart(0), 0);
    ASSERT_EQ(boss.getLivePartCount(), 0u);
    for (int frame = 0; frame < 5; ++frame)
        boss.Update(1.f / 60.f);
    flush();
    ASSERT_TRUE(boss.isDead());
    EXPECT_TRUE(boss.isDeathHandled());
    EXPECT_FLOAT_EQ(rewards->getTagValue(&rewards->getTotalSession(), 0, Moray::KillAction), 1.f) << "once";
    EXPECT_EQ(rewards->getTimer(Moray::FightTimer, 0).running, 0u);
    // Duration 0: the three rewards in the first frame, none after; each
    // at the screen's anchor, a third of its width right of its centre.
    EXPECT_EQ(boss.getRewardsSpawned(), 3u);
    EXPECT_EQ(count(GletPath), 3u);
    for (Actor* a : scene()->getActors())
        if (a->getTemplatePath() && *a->getTemplatePath() == Path(GletPath)) {
            EXPECT_NEAR(a->getPos().x, 15.f + 30.f * 0.3333f, 1e-4f);
            EXPECT_NEAR(a->getPos().y, 10.f, 1e-4f);
        }
}

TEST_F(GardianMoraySpawnTest, OverADurationTheRewardsComeOneAFrameAtMostFromTheFirstFrameOfTheDeath) {
    m_tpl.m_deathRewardPath = Path(GletPath);
    m_tpl.m_deathRewardCount = 4;
    m_tpl.m_deathRewardDuration = 2.f;
    Moray& boss = moray(1);
    m_moray->destroyBodyPart(m_moray->getLivePart(0), 0);
    Seeder::resetShared(7);
    u32 last = 0;
    for (int frame = 0; frame < 40; ++frame) {
        boss.Update(0.1f);
        const u32 now = boss.getRewardsSpawned();
        if (frame == 0) {
            EXPECT_EQ(now, 1u) << "the first in the first frame";
        }
        EXPECT_LE(now - last, 1u) << "frame " << frame;
        last = now;
    }
    // Reward k falls in the last 80 % of its interval, the last within the
    // duration; nothing after it.
    EXPECT_GE(last, 3u);
    EXPECT_LE(last, 4u);
}

TEST_F(GardianMoraySpawnTest, TheWaterPassSplashesWhereTheBodyCutsTheSurfaceAndFollowsThePools) {
    RegionsManager regions;
    auto pool = [&](f32 x0, f32 x1, f32 top) {
        std::unique_ptr<PolyLine> line(new PolyLine());
        for (const Vec2d& v : {Vec2d(x0, -6.f), Vec2d(x1, -6.f), Vec2d(x1, top), Vec2d(x0, top), Vec2d(x0, -6.f)})
            line->addPoint(v);
        line->setLoop(1);
        line->forceRecomputeData();
        line->onAddedToScene(scene());
        regions.addRegion(line->getRef(), StringID(Moray::WaterRegionType), DepthRange(0.f));
        return line;
    };
    std::unique_ptr<PolyLine> first = pool(-4.f, 8.f, 0.f);
    std::unique_ptr<PolyLine> second = pool(10.f, 20.f, 0.5f);
    Frise frieze;
    first->setOwnerFrise(&frieze);
    second->setOwnerFrise(&frieze);
    m_tpl.m_bodyWidth = 1.f;
    m_tpl.m_tobbonWidth = 0.25f;
    m_tpl.m_headWidth = 1.f;
    m_tpl.m_tailWidth = 1.f;
    Moray& boss = moray(2, true);
    // The head at x, its nose pointing up; the parts in a row to its right.
    auto place = [&](f32 x, f32 y) {
        m_boss->setPos(Vec3d(x, y, 0.f));
        m_boss->setAngle(0.f);
        for (u32 i = 0; i < 2; ++i) {
            partActor(i)->setPos(Vec3d(x + 1.f + f32(i), -3.f, 0.f));
            partActor(i)->setAngle(-1.5f * MTH_PI);
        }
    };
    const f32 dt = 1.f / 60.f;
    auto frame = [&]() {
        boss.updateWaterRegion();
        boss.updateWater(dt);
    };
    // All under: no splash, no bubble, the head and the tail stay out of
    // the surface line.
    place(0.f, -3.f);
    frame();
    frame();
    ASSERT_EQ(boss.getWaterRegion(), first.get());
    EXPECT_FLOAT_EQ(boss.getWaterSurface(), 0.f);
    EXPECT_EQ(boss.getSplashEventsSent(), 0u);
    EXPECT_EQ(boss.getBubblesPlayed(), 0u);
    EXPECT_EQ(boss.isHeadInWaterLine(), 0);
    EXPECT_EQ(boss.isTailInWaterLine(), 0);
    EXPECT_EQ(boss.getHeadSplashes(), 0u);
    // The nose breaks the surface: the head splash in that frame, a wave
    // event each frame it stays, a bubble from the last frame's cut.
    place(0.f, -0.5f);
    frame();
    EXPECT_EQ(boss.isHeadInWaterLine(), 1);
    EXPECT_EQ(boss.getHeadSplashes(), 1u);
    const u32 waves = boss.getSplashEventsSent();
    EXPECT_GE(waves, 1u);
    ASSERT_EQ(boss.getBubbleCandidates().size(), 1u);
    EXPECT_EQ(boss.getBubbleCandidates()[0], -1) << "the nose segment";
    frame();
    EXPECT_EQ(boss.getHeadSplashes(), 1u);
    EXPECT_EQ(boss.getSplashEventsSent(), 2u * waves);
    EXPECT_EQ(boss.getBubblesPlayed(), 1u);
    // Back under: the head splashes again.
    place(0.f, -3.f);
    frame();
    EXPECT_EQ(boss.isHeadInWaterLine(), 0);
    EXPECT_EQ(boss.getHeadSplashes(), 2u);
    EXPECT_EQ(boss.getSplashEventsSent(), 2u * waves);
    // The head over the next pool, just under the current surface: that
    // pool becomes the water region, its top the surface.
    place(12.f, -3.f);
    frame();
    EXPECT_EQ(boss.getWaterRegion(), second.get());
    EXPECT_FLOAT_EQ(boss.getWaterSurface(), 0.5f);
}

} // namespace gardianmorayspawntest
