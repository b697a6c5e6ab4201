// The angler fish on the spawner's road: its light spawned from the cooked
// light template at activation (on the fish without a lure bone, at the
// bone with the fish's depth with one), bound to it and kept on the lure
// each frame; one light over two activations and none while dying; the
// death that lets the light go to fade where it is, pauses the tween and
// turns the collision off, the light gone or not; the receive-hit end; the
// record.
#include "game/enemies/Bor_AnglerFishAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/sequence/TweenComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

namespace anglerfishtest {
namespace {

using namespace ZOK;
using spawntest::EventRecorderComponent;
using spawntest::EventRecorderComponent_Template;

constexpr const char* LightPath = "actor/angler_light.act";
const StringID LureBone("lure");

// A behaviour that does nothing, so that the fish has states to be in.
class AnglerIdle : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AnglerIdle, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};
class AnglerIdle_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(AnglerIdle_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AnglerIdle_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) AnglerIdle(); }
};

class AnglerFishTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void putTemplates() override {
        GameSpawnRoadFixture::putTemplates();
        auto* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
        light->m_baseRadius = 3.f;
        light->m_shape = String8("circle");
        putTemplate(LightPath, {light});
    }
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        m_tpl.m_defaultBehavior = new AnglerIdle_Template();
        m_tpl.m_receiveHitBehavior = new AnglerIdle_Template();
        m_tpl.m_deathBehavior = new AnglerIdle_Template();
        m_tpl.m_lightPath = Path(LightPath);
        m_tpl.m_lightBone = LureBone;
        m_tpl.m_lightFadeDuration = 2.f;
        m_skeleton.addBone(StringID("root"));
        m_skeleton.addBone(LureBone, 0);
    }

    // The fish at (2, 3) on depth 2, with an animation whose skeleton has
    // the lure bone at (5, 6) when asked, a tween and a recorder of the
    // events it gets; loaded, not yet active.
    Bor_AnglerFishAIComponent* fish(bool anim) {
        m_fish = place<Actor>(Vec3d(2.f, 3.f, 0.f));
        // The fish has no template, which the actor's depth setter needs.
        m_fish->Pickable::setDepth(2.f);
        m_anim = nullptr;
        if (anim) {
            m_anim = new AnimLightComponent();
            m_fish->addComponent(m_anim);
            m_anim->setActor(m_fish);
            m_fish->setFlag(Pickable::Flag_PhysicalReady, true);
            m_anim->setSkeleton(&m_skeleton);
            m_anim->setLoaded(1);
            bone(Vec2d(5.f, 6.f));
        }
        m_tween = new TweenComponent();
        m_tween->setTemplate(&m_tweenTpl);
        m_fish->addComponent(m_tween);
        m_events = zoktest::addLoadedComponent<EventRecorderComponent>(*m_fish, m_recorderTpl);
        m_ai = zoktest::addLoadedComponent<Bor_AnglerFishAIComponent>(*m_fish, m_tpl);
        return m_ai;
    }
    void bone(const Vec2d& at) {
        m_anim->getBones()[u32(m_skeleton.getBoneIndex(LureBone))].m_pos = at;
        m_anim->getBones()[u32(m_skeleton.getBoneIndex(LureBone))].m_posEnd = at + Vec2d(1.f, 0.f);
    }
    Actor* light() const { return AIUtils::getActor(m_ai->getLightRef()); }
    Bor_AbyssLightComponent* glowOf(const Actor* a) const {
        return a ? a->GetComponent<Bor_AbyssLightComponent>() : nullptr;
    }
    // The live lights in the scene.
    u32 lights() {
        flush();
        u32 n = 0;
        for (u32 i = 0; i < scene()->getActors().size(); ++i) {
            const Actor* a = scene()->getActors()[i];
            n += a->getTemplatePathRef() == Path(LightPath) && !a->isDestructionRequested() && a->isEnabled();
        }
        return n;
    }
    bool isChild(const ObjectRef& ref) const {
        const auto& children = m_fish->getBinding()->getChildren();
        for (u32 i = 0; i < children.size(); ++i)
            if (children[i] == ref)
                return true;
        return false;
    }
    bool isPendingRemoval(const ObjectRef& ref) const {
        const auto& pending = m_fish->getBinding()->getPendingRemovals();
        for (u32 i = 0; i < pending.size(); ++i)
            if (pending[i] == ref)
                return true;
        return false;
    }
    int collisionOffs() const { return m_events->count(EventDisableCollision::GetClassCRCStatic()); }

    Bor_AnglerFishAIComponent_Template m_tpl;
    TweenComponent_Template m_tweenTpl;
    EventRecorderComponent_Template m_recorderTpl;
    AnimSkeleton m_skeleton;
    Actor* m_fish = nullptr;
    AnimLightComponent* m_anim = nullptr;
    TweenComponent* m_tween = nullptr;
    EventRecorderComponent* m_events = nullptr;
    Bor_AnglerFishAIComponent* m_ai = nullptr;
};

// Without a bone to sit on, the light is spawned on the fish, at its
// position and depth, and follows it there.
TEST_F(AnglerFishTest, WithoutALureBoneTheLightSitsOnTheFish) {
    const struct {
        const char* name;
        bool anim;
        StringID bone;
    } rows[] = {
        {"no animation", false, LureBone},
        {"no bone named", true, StringID()},
        {"a bone the skeleton lacks", true, StringID("tail")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_lightBone = r.bone;
        fish(r.anim);
        EXPECT_EQ(light(), nullptr) << "nothing before the activation";
        m_ai->onBecomeActive();
        ASSERT_NE(light(), nullptr);
        EXPECT_EQ(m_ai->getLightBoneIndex(), Bor_AnglerFishAIComponent::NoBone);
        EXPECT_EQ(light()->getPos(), Vec3d(2.f, 3.f, 2.f));
        EXPECT_TRUE(isChild(m_ai->getLightRef()));
        ASSERT_NE(glowOf(light()), nullptr);
        EXPECT_EQ(glowOf(light())->m_radius, 3.f);
        m_fish->setPos(Vec3d(4.f, 1.f, 2.f));
        m_ai->Update(1.f / 60.f);
        EXPECT_EQ(light()->getPos(), Vec3d(4.f, 1.f, 2.f));
        light()->requestDestruction();
        m_fish->requestDestruction();
        flush();
    }
}

TEST_F(AnglerFishTest, TheLightIsSpawnedAtTheBoneWithTheFishsDepthThenKeptOnItAtDepth0) {
    fish(true);
    m_ai->onBecomeActive();
    ASSERT_NE(light(), nullptr);
    EXPECT_EQ(m_ai->getLightBoneIndex(), u32(m_skeleton.getBoneIndex(LureBone)));
    EXPECT_EQ(light()->getPos(), Vec3d(5.f, 6.f, 2.f));
    for (const Vec2d& at : {Vec2d(7.f, 8.f), Vec2d(-1.f, 0.5f)}) {
        bone(at);
        m_ai->Update(1.f / 60.f);
        EXPECT_EQ(light()->getPos(), Vec3d(at.x, at.y, 0.f));
    }
}

TEST_F(AnglerFishTest, AnAnimationReadyAfterTheActivationPutsTheLightOnTheBoneAtItsFirstFrame) {
    fish(true);
    m_anim->setLoaded(0);
    m_ai->onBecomeActive();
    ASSERT_NE(light(), nullptr);
    EXPECT_EQ(m_ai->getLightBoneIndex(), Bor_AnglerFishAIComponent::NoBone);
    EXPECT_EQ(light()->getPos(), Vec3d(2.f, 3.f, 2.f));
    m_ai->Update(1.f / 60.f);
    EXPECT_EQ(light()->getPos(), Vec3d(2.f, 3.f, 2.f)) << "still not ready";
    m_anim->setLoaded(1);
    m_ai->Update(1.f / 60.f);
    EXPECT_EQ(m_ai->getLightBoneIndex(), u32(m_skeleton.getBoneIndex(LureBone)));
    EXPECT_EQ(light()->getPos(), Vec3d(5.f, 6.f, 0.f));
}

TEST_F(AnglerFishTest, TwoActivationsKeepOneLightAndAGoneLightIsSpawnedAgain) {
    fish(true);
    m_ai->onBecomeActive();
    const ObjectRef first = m_ai->getLightRef();
    ASSERT_NE(light(), nullptr);
    m_ai->onBecomeInactive();
    m_ai->onBecomeActive();
    EXPECT_EQ(m_ai->getLightRef(), first);
    EXPECT_EQ(lights(), 1u);
    // The light goes (its level unloaded it, say): the next activation
    // makes another.
    light()->requestDestruction();
    flush();
    EXPECT_EQ(lights(), 0u);
    m_ai->onBecomeActive();
    ASSERT_NE(light(), nullptr);
    EXPECT_NE(m_ai->getLightRef(), first);
    EXPECT_EQ(lights(), 1u);
}

TEST_F(AnglerFishTest, WithoutALightPathNothingIsSpawned) {
    m_tpl.m_lightPath = Path();
    fish(true);
    m_ai->onBecomeActive();
    m_ai->Update(1.f / 60.f);
    EXPECT_EQ(light(), nullptr);
    EXPECT_EQ(lights(), 0u);
}

TEST_F(AnglerFishTest, DeathLetsTheLightGoToFadeWhereItIs) {
    fish(true);
    m_ai->onBecomeActive();
    Actor* lamp = light();
    ASSERT_NE(lamp, nullptr);
    const ObjectRef lampRef = lamp->getRef();
    Bor_AbyssLightComponent* glow = glowOf(lamp);
    ASSERT_NE(glow, nullptr);
    glow->m_radius = 2.5f; // an owner changed it
    m_ai->Update(1.f / 60.f);
    m_ai->startDeath();
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDeathBehavior());
    EXPECT_FALSE(m_ai->getLightRef().isValid());
    EXPECT_TRUE(isPendingRemoval(lampRef));
    EXPECT_EQ(glow->m_stopDuration, 2.f);
    EXPECT_EQ(glow->m_stopTimer, 2.f);
    EXPECT_EQ(glow->m_stopStartRadius, 2.5f);
    EXPECT_TRUE(glow->m_destroyWhenStopped);
    EXPECT_TRUE(m_tween->isPaused());
    EXPECT_EQ(collisionOffs(), 1);
    // The lure moves on; the light stays where it was and fades.
    const Vec3d left = lamp->getPos();
    bone(Vec2d(9.f, 9.f));
    m_ai->Update(1.f / 60.f);
    EXPECT_EQ(lamp->getPos(), left);
    glow->Update(1.f);
    EXPECT_FLOAT_EQ(glow->m_radius, 1.25f);
    glow->Update(1.f);
    EXPECT_EQ(glow->m_radius, 0.f);
    EXPECT_FALSE(lamp->isEnabled()) << "a spawned light is disabled";
    // A dying fish made active again takes no other light.
    m_ai->onBecomeInactive();
    m_ai->onBecomeActive();
    EXPECT_EQ(light(), nullptr);
    EXPECT_EQ(lights(), 0u);
}

TEST_F(AnglerFishTest, DeathWithTheLightAlreadyGoneStillStopsTheFish) {
    fish(true);
    m_ai->onBecomeActive();
    ASSERT_NE(light(), nullptr);
    light()->requestDestruction();
    flush();
    ASSERT_EQ(light(), nullptr);
    m_ai->startDeath();
    EXPECT_TRUE(m_tween->isPaused());
    EXPECT_EQ(collisionOffs(), 1);
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDeathBehavior());
    EXPECT_FALSE(m_ai->getLightRef().isValid());
    // A second death while dying is the simple AI's alone.
    m_ai->startDeath();
    EXPECT_EQ(collisionOffs(), 1);
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDeathBehavior());
}

// A fade time from the data that is not above 0 puts the light out at its
// next update instead of leaving a fade that never runs.
TEST_F(AnglerFishTest, AFadeTimeNotAboveZeroPutsTheLightOutAtOnce) {
    for (f32 fade : {0.f, -1.f, std::numeric_limits<f32>::quiet_NaN()}) {
        SCOPED_TRACE(fade);
        m_tpl.m_lightFadeDuration = fade;
        fish(false);
        m_ai->onBecomeActive();
        Actor* lamp = light();
        ASSERT_NE(lamp, nullptr);
        Bor_AbyssLightComponent* glow = glowOf(lamp);
        m_ai->startDeath();
        EXPECT_EQ(glow->m_stopTimer, 0.f);
        glow->Update(1.f / 60.f);
        EXPECT_EQ(glow->m_radius, 0.f);
        EXPECT_FALSE(lamp->isEnabled());
        m_fish->requestDestruction();
        flush();
    }
}

TEST_F(AnglerFishTest, TheEndOfTheReceiveHitReturnsToTheDefaultAndNothingElseDoes) {
    fish(false);
    m_ai->setBehavior(m_ai->getReceiveHitBehavior(), 0);
    m_ai->setHealth(0);
    m_ai->onBehaviorFinished();
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDefaultBehavior()) << "even without health left";
    m_ai->onBehaviorFinished();
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDefaultBehavior());
    m_ai->setBehavior(m_ai->getDeathBehavior(), 0);
    m_ai->onBehaviorFinished();
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDeathBehavior());
}

TEST_F(AnglerFishTest, TheTemplateDefaults) {
    const Bor_AnglerFishAIComponent_Template tpl;
    EXPECT_FALSE(tpl.m_lightBone.isValid());
    EXPECT_TRUE(tpl.m_lightPath.isEmpty());
    EXPECT_EQ(tpl.m_lightFadeDuration, 1.f);
    EXPECT_EQ(tpl.getComponentClassCRC(), Bor_AnglerFishAIComponent::GetClassCRCStatic());
}

// The fish's own fields follow the simple AI's, written here by hand.
TEST_F(AnglerFishTest, TheRecordReadsItsFieldsAfterTheSimpleAIsAndTruncationFails) {
    Bor_SimpleAIComponent_Template base;
    base.m_health = 3;
    testsupport::Bytes bytes = testsupport::writeRecord(base);
    testsupport::putBE32(bytes, 0x11223344u); // lure bone
    const size_t pathAt = bytes.size();
    testsupport::putEmptyPath(bytes);
    const size_t pathSize = bytes.size() - pathAt;
    testsupport::putBEF32(bytes, 0.75f); // fade
    Bor_AnglerFishAIComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_health, 3);
    EXPECT_EQ(read.m_lightBone, StringID(0x11223344u));
    EXPECT_TRUE(read.m_lightPath.isEmpty());
    EXPECT_EQ(read.m_lightFadeDuration, 0.75f);
    EXPECT_GT(pathSize, 0u);

    // Filled, through our writer and back.
    Bor_AnglerFishAIComponent_Template filled;
    filled.m_lightBone = LureBone;
    filled.m_lightPath = Path(LightPath);
    filled.m_lightFadeDuration = 0.5f;
    Bor_AnglerFishAIComponent_Template back;
    const testsupport::ReadResult rb = testsupport::readRecord(back, testsupport::writeRecord(filled));
    ASSERT_FALSE(rb.failed);
    EXPECT_EQ(rb.left, 0u);
    EXPECT_EQ(back.m_lightBone, LureBone);
    EXPECT_EQ(back.m_lightPath, Path(LightPath));
    EXPECT_EQ(back.m_lightFadeDuration, 0.5f);
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AnglerFishAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace anglerfishtest
