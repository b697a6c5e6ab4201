// The released fish: the rule of the struggle slot, the trigger that sets it
// off, its flight toward the release anchor (accelerating, spinning), the
// spike-hit slot's class test, and its record.
#include <gtest/gtest.h>

#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIFishBehavior.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace releasedfishtest {

using namespace ZOK;
typedef Bor_AIFishBehavior F;

constexpr f32 Dt = 0.1f;

class FishTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The registration tables install how the enemies read sub-anchors.
        ObjectFactory components;
        registerActorComponentsFactory_Misc(components);
        m_fishTpl = new Bor_AIFishBehavior_Template();
        m_fishTpl->m_releaseAction = new aitest::RecAction_Template();
        m_fishTpl->m_spikeHitAction = new Bor_AIReceiveCameraEjectHitAction_Template();
        m_fishTpl->m_releaseMaxSpeed = 4.f;
        m_fishTpl->m_releaseAcceleration = 10.f;
        m_fishTpl->m_rotationSpeed = Angle(2.f);
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_behavior = m_fishTpl;
    }
    void TearDown() override {
        m_fish.reset();
        CreatureFixture::TearDown();
    }
    F* fish() {
        m_fish.reset(new Actor());
        Bor_SubAnchor_Template release;
        release.m_name = StringID("release");
        release.m_offset = Vec3d(0.f, 10.f, 0.f);
        m_anchorsTpl.getAnchors().push_back(release);
        zoktest::addLoadedComponent<Bor_SubAnchorComponent>(*m_fish, m_anchorsTpl);
        m_fish->onBecomeActive();
        m_ai = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_fish, m_tpl);
        return m_ai ? DynamicCast<F>(m_ai->getCurrentBehavior()) : nullptr;
    }
    void activate() {
        EventActivate e;
        e.setActivate(1);
        m_fish->onEvent(&e);
    }

    Bor_FixedAIComponent_Template m_tpl;
    Bor_AIFishBehavior_Template* m_fishTpl = nullptr; // m_tpl's
    Bor_SubAnchorComponent_Template m_anchorsTpl;
    std::unique_ptr<Actor> m_fish;
    Bor_FixedAIComponent* m_ai = nullptr;
};

// The struggle action is never current: activation releases only a fish
// whose template has none.
TEST_F(FishTest, ActivationReleasesOnlyWithoutAStruggleAction) {
    for (bool struggle : {false, true}) {
        SCOPED_TRACE(struggle);
        delete m_fishTpl->m_struggleAction;
        m_fishTpl->m_struggleAction = struggle ? new aitest::RecAction_Template() : nullptr;
        F* f = fish();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getCurrentAction(), nullptr);
        activate();
        EXPECT_EQ(f->getCurrentAction() == f->getReleaseAction(), !struggle);
        m_fish.reset();
        m_anchorsTpl.getAnchors().clear();
    }
}

TEST_F(FishTest, ATriggerSetsItOffTowardTheAnchorAcceleratingAndSpinning) {
    m_fishTpl->m_struggleAction = new aitest::RecAction_Template();
    F* f = fish();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getReleaseTarget(), Vec3d(0.f, 10.f, 0.f));
    EventTrigger off;
    off.m_activated = 0;
    m_fish->onEvent(&off);
    EXPECT_EQ(f->getCurrentAction(), nullptr);
    EventTrigger on;
    on.m_activated = 1;
    m_fish->onEvent(&on);
    ASSERT_EQ(f->getCurrentAction(), f->getReleaseAction());
    EXPECT_EQ(f->getFlightDirection(), Vec2d(0.f, 1.f));
    m_ai->Update(Dt);
    EXPECT_FLOAT_EQ(f->getSpeed(), 1.f);
    EXPECT_NEAR(m_fish->getPos().y, 0.1f, 1e-5f);
    EXPECT_NEAR(m_fish->getAngle(), 0.2f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        m_ai->Update(Dt);
    EXPECT_FLOAT_EQ(f->getSpeed(), 4.f) << "capped at the top speed";
    // A second trigger while flying changes nothing.
    const Vec3d before = m_fish->getPos();
    m_fish->onEvent(&on);
    EXPECT_FLOAT_EQ(f->getSpeed(), 4.f);
    EXPECT_EQ(m_fish->getPos(), before);
}

TEST_F(FishTest, WithoutSpinTheAngleStays) {
    m_fishTpl->m_rotateWhileFlying = 0;
    F* f = fish();
    ASSERT_NE(f, nullptr);
    activate();
    m_ai->Update(Dt);
    EXPECT_EQ(m_fish->getAngle(), 0.f);
}

TEST_F(FishTest, ASpikeHitSlotOfAnotherClassGivesNoAction) {
    delete m_fishTpl->m_spikeHitAction;
    m_fishTpl->m_spikeHitAction = new aitest::RecAction_Template();
    F* f = fish();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getSpikeHitAction(), nullptr);
    delete m_fishTpl->m_spikeHitAction;
    m_fishTpl->m_spikeHitAction = new Bor_AIReceiveCameraEjectHitAction_Template();
    m_fish.reset();
    m_anchorsTpl.getAnchors().clear();
    f = fish();
    EXPECT_NE(f->getSpikeHitAction(), nullptr);
}

TEST_F(FishTest, TheRecordReadsBackAndTruncationFails) {
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    Bor_AIFishBehavior_Template tpl;
    tpl.m_releaseAction = new aitest::RecAction_Template();
    tpl.m_releaseMaxSpeed = 6.f;
    tpl.m_rotateWhileFlying = 0;
    tpl.m_rotationSpeed = Angle(1.5f);
    tpl.m_unusedFloat2 = 0.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIFishBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_struggleAction, nullptr);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_releaseAction), nullptr);
    EXPECT_EQ(back.m_releaseMaxSpeed, 6.f);
    EXPECT_EQ(back.m_releaseAcceleration, 1.f);
    EXPECT_EQ(back.m_rotateWhileFlying, 0);
    EXPECT_EQ(back.m_rotationSpeed.ToRadians(), 1.5f);
    EXPECT_EQ(back.m_unusedFloat1, 1.f);
    EXPECT_EQ(back.m_unusedFloat2, 0.25f);
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AIFishBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace releasedfishtest
