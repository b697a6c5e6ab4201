// The Murkel thrown into the level: placed at the launch origin at its first
// update, flown to where it stood, landed, finished; its phantom off while
// it flies; one flight per behaviour; the flight slot's class test; a
// missing landing that never ends.
#include <gtest/gtest.h>

#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// A creature that counts the behaviour ends it is told of.
class LaunchNotingAI : public Bor_SimpleAIComponent {
    ZOK_DECLARE_CLASS_CRC(LaunchNotingAI, Bor_SimpleAIComponent)
    ZOK_DECLARE_CREATE_NEW(LaunchNotingAI, MemoryId::mId_ConfigTemplate)

public:
    void onBehaviorFinished() override {
        ++finished;
        Bor_SimpleAIComponent::onBehaviorFinished();
    }
    int finished = 0;
};

class MurkelLaunchTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl = new Bor_AIMurkelLaunchBehavior_Template();
        auto* flight = new AIBallisticsFixedGravityAction_Template();
        flight->m_duration = 0.5f;
        flight->m_gravity = -20.f;
        m_tpl->m_launch = flight;
        m_tpl->m_land = new aitest::RecAction_Template();
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = m_tpl;
    }
    void TearDown() override {
        delete m_phantomTpl;
        CreatureFixture::TearDown();
    }
    // The Murkel standing at the origin, its launch set to fly from from
    // back to where it stands, and activated again with those points.
    Bor_AIMurkelLaunchBehavior* launch(Vec3d from, bool phantom = true) {
        line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->onBecomeActive();
        if (phantom) {
            m_phantomTpl = new PhantomComponent_Template();
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, *m_phantomTpl);
        }
        m_noting = LaunchNotingAI::CreateNewObjectStatic();
        m_noting->setTemplate(&m_creatureTpl);
        m_moverActor->addComponent(m_noting);
        m_noting->onActorLoaded(Pickable::HotReloadType(0));
        m_creature = m_noting;
        auto* b = DynamicCast<Bor_AIMurkelLaunchBehavior>(m_creature->getCurrentBehavior());
        if (!b)
            return nullptr;
        b->onDeactivate();
        b->setStartPos(from);
        b->setDestPos(m_moverActor->getPos());
        b->onActivate();
        return b;
    }

    Bor_AIMurkelLaunchBehavior_Template* m_tpl = nullptr; // the creature template's
    PhantomComponent_Template* m_phantomTpl = nullptr;
    PhantomComponent* m_phantom = nullptr;
    LaunchNotingAI* m_noting = nullptr;
};

TEST_F(MurkelLaunchTest, ItStartsAtTheOriginFliesHomeLandsAndFinishes) {
    Bor_AIMurkelLaunchBehavior* b = launch(Vec3d(-4.f, 3.f, 0.f));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->getLaunchAction(), nullptr);
    const Vec3d home = b->getDestPos();
    EXPECT_FALSE(b->isLaunched());
    m_creature->Update(1.f / 60.f);
    EXPECT_TRUE(b->isLaunched());
    EXPECT_EQ(b->getCurrentAction(), static_cast<AIAction*>(b->getLaunchAction()));
    EXPECT_EQ(b->getLaunchAction()->getTargetPos(), home);
    // It left from the origin: still on its left and above after a frame.
    EXPECT_LT(m_moverActor->getPos().x, -3.5f);
    EXPECT_GT(m_moverActor->getPos().y, 2.5f);
    for (int i = 0; i < 60 && b->getCurrentAction() != b->getLandAction(); ++i)
        frame();
    ASSERT_EQ(b->getCurrentAction(), b->getLandAction());
    EXPECT_NEAR(m_moverActor->getPos().x, home.x, 1e-3f);
    EXPECT_NEAR(m_moverActor->getPos().y, home.y, 1e-3f);
    EXPECT_EQ(m_noting->finished, 0);
    b->onActionFinished();
    EXPECT_EQ(m_noting->finished, 1);
}

TEST_F(MurkelLaunchTest, ThePhantomIsOffWhileActiveAndItsFlagRestoredAfter) {
    for (i32 before : {0, 1}) {
        SCOPED_TRACE(before);
        Bor_AIMurkelLaunchBehavior* b = launch(Vec3d(-4.f, 3.f, 0.f));
        ASSERT_NE(b, nullptr);
        b->onDeactivate();
        m_phantom->setDisabled(before);
        b->onActivate();
        EXPECT_EQ(m_phantom->isDisabled(), 1);
        b->onDeactivate();
        EXPECT_EQ(m_phantom->isDisabled(), before);
        clearAll();
        m_creature = nullptr;
        delete m_phantomTpl;
        m_phantomTpl = nullptr;
    }
}

TEST_F(MurkelLaunchTest, ASecondActivationDoesNotFlyAgain) {
    Bor_AIMurkelLaunchBehavior* b = launch(Vec3d(-4.f, 3.f, 0.f), false);
    ASSERT_NE(b, nullptr);
    m_creature->Update(1.f / 60.f);
    b->onDeactivate();
    m_moverActor->setPos(Vec3d(2.f, 0.5f, 0.f));
    b->onActivate();
    m_creature->Update(1.f / 60.f);
    EXPECT_NEAR(m_moverActor->getPos().x, 2.f, 0.1f);
}

// Without a landing the finished flight stays current: the behaviour never
// ends. A flight of another class is dropped: the Murkel is put at its
// destination and lands there, or finishes with no landing either.
TEST_F(MurkelLaunchTest, WithoutALandingItNeverEndsAndWithoutAFlightItLandsWhereItStood) {
    delete m_tpl->m_land;
    m_tpl->m_land = nullptr;
    Bor_AIMurkelLaunchBehavior* b = launch(Vec3d(-4.f, 3.f, 0.f), false);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 90; ++i)
        frame();
    b->onActionFinished();
    EXPECT_EQ(b->getCurrentAction(), static_cast<AIAction*>(b->getLaunchAction()));
    EXPECT_EQ(m_noting->finished, 0);
    clearAll();
    m_creature = nullptr;

    // A flight of another class is dropped.
    delete m_tpl->m_launch;
    m_tpl->m_launch = new aitest::RecAction_Template();
    m_tpl->m_land = new aitest::RecAction_Template();
    b = launch(Vec3d(-4.f, 3.f, 0.f), false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getLaunchAction(), nullptr);
    // Without a flight it is put at its destination and lands at once.
    m_creature->Update(1.f / 60.f);
    EXPECT_TRUE(b->isLaunched());
    EXPECT_EQ(b->getCurrentAction(), b->getLandAction());
    EXPECT_NEAR(m_moverActor->getPos().x, b->getDestPos().x, 0.05f);
    EXPECT_EQ(m_noting->finished, 0);
    clearAll();
    m_creature = nullptr;

    // Neither flight nor landing: it finishes at its first update.
    delete m_tpl->m_land;
    m_tpl->m_land = nullptr;
    b = launch(Vec3d(-4.f, 3.f, 0.f), false);
    ASSERT_NE(b, nullptr);
    m_creature->Update(1.f / 60.f);
    EXPECT_EQ(m_noting->finished, 1);
}

TEST_F(MurkelLaunchTest, TheTemplatesRecordReadsBack) {
    m_tpl->setName(StringID(0x0A0B0C0Du));
    m_actors.getAIActionsFactory().RegisterObject<AIBallisticsFixedGravityAction_Template>();
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    Bor_AIMurkelLaunchBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName().getId(), 0x0A0B0C0Du);
    auto* flight = DynamicCast<AIBallisticsFixedGravityAction_Template>(back.m_launch);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->m_duration, 0.5f);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_land), nullptr);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIMurkelLaunchBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
