// The corn: floating at rest, a launch that flies it to its target anchor
// and back, the second launch ignored during the flight, the float slot's
// class test, and its record.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/PhysComponent.h"
#include "engine/events/IEventListener.h"
#include "game/ai/Bor_AICornFloatAction.h"
#include "game/enemies/Bor_AICornBehavior.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/enemies/WaterCreatureSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace corntest {

using namespace ZOK;
using watertest::bareBehavior;
typedef Bor_AICornBehavior C;

// The goals the corn's flights are given.
class TargetCatcher : public IEventListener {
public:
    // Goals are kept in the order they arrive, so index 0 is the flight out and index 1 the flight
    // home. Other event classes are ignored.
    void onEvent(Event* e) override {
        if (EventSetTargetPos* t = DynamicCast<EventSetTargetPos>(e))
            targets.push_back(t->getPos());
    }
    std::vector<Vec2d> targets;
};

// The creature world, so that the corn's actor hears the event classes.
struct CornTest : creaturetest::CreatureFixture {
    Bor_AICornBehavior_Template tpl;
    Bor_SubAnchorComponent_Template anchorsTpl;
    Actor corn;
    PhysComponent* phys = nullptr;
    TargetCatcher catcher;
    std::unique_ptr<C> b;

    void SetUp() override {
        CreatureFixture::SetUp();
        // The registration tables install how the enemies read sub-anchors.
        ObjectFactory components;
        // The factory is dropped when SetUp returns; what counts here is the side effect of
        // filling it.
        registerActorComponentsFactory_Misc(components);
        corn.setPos(Vec3d(1.f, 2.f, 0.f));
        Bor_SubAnchor_Template target;
        // The behavior finds its goal by this id, so the anchor must carry exactly that name.
        target.m_name = StringID(C::TargetAnchor);
        target.m_offset = Vec3d(4.f, 3.f, 0.f);
        anchorsTpl.getAnchors().push_back(target);
        zoktest::addLoadedComponent<Bor_SubAnchorComponent>(corn, anchorsTpl);
        // The actor takes the component and the test never deletes it; phys is kept to watch
        // whether the physics is disabled.
        phys = new PhysComponent();
        corn.addComponent(phys);
        corn.registerEvent(EventSetTargetPos::GetClassCRCStatic(), &catcher);
    }
    void TearDown() override {
        // The behavior goes first, while the actor and the components it works on still stand. The
        // catcher is then unregistered, because it is declared after the corn and so is destroyed
        // before it.
        b.reset();
        corn.unregisterEvent(EventSetTargetPos::GetClassCRCStatic(), &catcher);
        CreatureFixture::TearDown();
    }
    // The template is filled before the behavior is built from it. Passing false puts an action of
    // another class in the float slot, while the other three slots stay the same.
    void make(bool floatOfItsClass = true) {
        tpl.m_launchAction = new aitest::RecAction_Template();
        tpl.m_targetAction = new aitest::RecAction_Template();
        tpl.m_returnAction = new aitest::RecAction_Template();
        if (floatOfItsClass)
            tpl.m_floatAction = new Bor_AICornFloatAction_Template();
        else
            tpl.m_floatAction = new aitest::RecAction_Template();
        b = bareBehavior<C>(tpl, corn);
        b->onActivate();
    }
    void launch(Vec3d from) {
        // The event goes straight to the behavior, not through the actor, so a launch takes effect
        // before this returns.
        Bor_EventChildLaunch e;
        e.m_launchOrigin = from;
        b->onEvent(&e);
    }
};

TEST_F(CornTest, ItFloatsAtRestAndAlwaysAcceptsALaunch) {
    make();
    EXPECT_EQ(b->getState(), C::State_Float);
    EXPECT_NE(b->getFloatAction(), nullptr);
    EXPECT_EQ(b->getCurrentAction(), static_cast<AIAction*>(b->getFloatAction()));
    EXPECT_EQ(phys->isDisabled(), 0);
    Bor_EventQueryChildLaunch query;
    b->onEvent(&query);
    // The behavior answers the query by writing into the event itself.
    EXPECT_EQ(query.m_value, 1);
    EXPECT_EQ(C::TargetAnchor, 0x75E11782u);
}

TEST_F(CornTest, ALaunchFliesToTheTargetBackAndFloats) {
    make();
    launch(Vec3d(-3.f, 0.f, 0.f));
    EXPECT_EQ(b->getState(), C::State_Launch);
    // The launch first moves the corn to the origin given in the event, here from (1, 2) to (-3,
    // 0), and the flight starts there.
    EXPECT_EQ(corn.getPos(), Vec3d(-3.f, 0.f, 0.f));
    EXPECT_EQ(b->getCurrentAction(), b->getLaunchAction());
    // Physics stays off for the whole flight, so that it does not move the corn while the actions
    // do; it comes back on with the float state.
    EXPECT_EQ(phys->isDisabled(), 1);
    ASSERT_EQ(catcher.targets.size(), 1u);
    // The anchor keeps to where the corn was placed.
    const Bor_SubAnchorComponent* anchors = corn.GetComponent<Bor_SubAnchorComponent>();
    ASSERT_NE(anchors, nullptr);
    EXPECT_EQ(catcher.targets[0], anchors->getPos(StringID(C::TargetAnchor)).truncateTo2D());
    // This rules out a goal that is merely the corn's own place, which would make the flight end
    // where it began.
    EXPECT_NE(catcher.targets[0], corn.getPos().truncateTo2D());

    // The end of an action is what moves the state on: launch, at target, return, float. Each call
    // below stands for one such end.
    b->onActionFinished();
    EXPECT_EQ(b->getState(), C::State_AtTarget);
    EXPECT_EQ(b->getCurrentAction(), b->getTargetAction());
    EXPECT_EQ(phys->isDisabled(), 1);

    b->onActionFinished();
    EXPECT_EQ(b->getState(), C::State_Return);
    EXPECT_EQ(b->getCurrentAction(), b->getReturnAction());
    ASSERT_EQ(catcher.targets.size(), 2u);
    // The way home leads to the corn's initial place in the world, not to the origin of the launch
    // at (-3, 0).
    EXPECT_EQ(catcher.targets[1], corn.getWorldInitialPos().truncateTo2D());

    b->onActionFinished();
    EXPECT_EQ(b->getState(), C::State_Float);
    EXPECT_EQ(phys->isDisabled(), 0);
    // Floating is the resting state: the end of an action there leads nowhere else, and just a
    // launch event leaves it.
    b->onActionFinished();
    EXPECT_EQ(b->getState(), C::State_Float);
}

// A launch while launching is ignored; one later in the flight restarts it.
TEST_F(CornTest, ASecondLaunchDuringTheLaunchIsIgnored) {
    make();
    launch(Vec3d(-3.f, 0.f, 0.f));
    // The corn is moved off the first origin so that a second jump to an origin would show in its
    // position.
    corn.setPos(Vec3d(0.f, 1.f, 0.f));
    launch(Vec3d(-8.f, 0.f, 0.f));
    EXPECT_EQ(b->getState(), C::State_Launch);
    EXPECT_EQ(corn.getPos(), Vec3d(0.f, 1.f, 0.f));
    // The ignored launch still overwrites the stored launch position with (-8, 0), although
    // neither the corn nor its goal changes.
    EXPECT_EQ(b->getLaunchPosition(), Vec3d(-8.f, 0.f, 0.f));
    EXPECT_EQ(catcher.targets.size(), 1u);
    // Two ends lead from launch through the target to the return, a state in which a new launch is
    // accepted again.
    b->onActionFinished();
    b->onActionFinished();
    ASSERT_EQ(b->getState(), C::State_Return);
    launch(Vec3d(-6.f, 0.f, 0.f));
    EXPECT_EQ(b->getState(), C::State_Launch);
    EXPECT_EQ(corn.getPos(), Vec3d(-6.f, 0.f, 0.f));
}

// A float slot of another class gives no action: the return's end leaves
// the return action current, with the physics back on.
TEST_F(CornTest, NoFloatActionInTheLastSlot) {
    make(false);
    EXPECT_EQ(b->getFloatAction(), nullptr);
    // Activation finds no float action to start, so nothing is current until the first launch.
    EXPECT_EQ(b->getCurrentAction(), nullptr);
    launch(Vec3d(0.f, 0.f, 0.f));
    b->onActionFinished();
    b->onActionFinished();
    // The third end completes the cycle. The state changes and the physics returns even though
    // there is no action to switch to.
    b->onActionFinished();
    EXPECT_EQ(b->getState(), C::State_Float);
    EXPECT_EQ(b->getCurrentAction(), b->getReturnAction());
    EXPECT_EQ(phys->isDisabled(), 0);
}

struct CornRecordTest : creaturetest::CreatureFixture {};

TEST_F(CornRecordTest, TheRecordReadsBackAndTruncationFails) {
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    Bor_AICornBehavior_Template tpl;
    // The behavior tests above never set this angle, but it has its place in the record and must
    // survive the round trip.
    tpl.m_unusedAngle = Angle(0.75f);
    tpl.m_launchAction = new aitest::RecAction_Template();
    tpl.m_floatAction = new Bor_AICornFloatAction_Template();
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AICornBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_unusedAngle.ToRadians(), 0.75f);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_launchAction), nullptr);
    // The target and return slots were left empty on purpose of the check: a null slot reads back
    // as null and does not shift the slots after it.
    EXPECT_EQ(back.m_targetAction, nullptr);
    EXPECT_EQ(back.m_returnAction, nullptr);
    EXPECT_NE(DynamicCast<Bor_AICornFloatAction_Template>(back.m_floatAction), nullptr);
    // Cuts at 0, 2, 4 and so on stay below the full size, so each prefix tried is a truncated
    // record.
    for (size_t cut = 0; cut < bytes.size(); cut += 2) {
        Bor_AICornBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace corntest
