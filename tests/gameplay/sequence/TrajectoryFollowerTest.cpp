// The trajectory follower on node actors: a trigger walks A-B-C and rests
// at C (or destroys the actor), forks take the first link, link speeds,
// smoothing and the run-time override, the pursuer range, node lists and
// reverse, hold, the angle with the segment-start flip, and a cycle of hops
// that holds the follower instead of stepping for ever. The spawner:
// out-of-range indexes and an empty path list.
#include "gameplay/sequence/TrajectoryFollowerComponent.h"

#include <gtest/gtest.h>

#include "core/math/MathConstants.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/TrajectorySpawnerComponent.h"
#include "tests/gameplay/gameflow/MortalPlayersTestSupport.h"
#include "tests/gameplay/sequence/TrajectoryTestSupport.h"

namespace trajtest {
namespace {

using namespace trajectory;

// The tests put a follower on an actor of its own, start it by trigger, by node or by node list,
// and step it with Update, whose argument is the time in seconds that is multiplied by the speed.
// SetUp lays A, B and C at x 0, 10 and 20 on straight links, with a speed of 5, so positions can
// be worked out by hand. The follower keeps its place in getData(): current node, next node and
// distance along the link. Update(0) moves nothing but still brings the target speed and speed up
// to date. The last test turns to the spawner component.
class TrajectoryFollowerTest : public TrajectoryFixture {
protected:
    void SetUp() override {
        TrajectoryFixture::SetUp();
        m_a = node("na", Vec3d(0.f, 0.f, 0.f));
        m_b = node("nb", Vec3d(10.f, 0.f, 0.f));
        m_c = node("nc", Vec3d(20.f, 0.f, 0.f));
        // Straight kinds: no corner, so distances are plain.
        tag(link(m_a, m_b), TagType, typeText(LinkStraight).c_str());
        tag(link(m_b, m_c), TagType, typeText(LinkStraight).c_str());
        m_tpl.m_speed = 5.f;
    }
    // A follower on its own actor linked to the first node.
    TrajectoryFollowerComponent* follower(TrajectoryNodeComponent* start = nullptr) {
        // The start entry goes into the link component before the two loading calls, and the link
        // component is loaded before the follower, because a follower started without a node takes
        // its first one from that link. With no start, activation has to name a node or a list.
        m_walker = actor(*m_root, "walker");
        LinkComponent* link = makeLink(m_walker);
        if (start)
            link->getChildren().push_back(ChildEntry(ObjectPath(start->getActor()->getUserFriendly().cStr())));
        auto* f = new TrajectoryFollowerComponent();
        // The template is passed by address and read later as well: a test that changes m_tpl
        // after this call still sees the effect, and m_tpl has to outlive the follower's use of
        // it.
        f->setTemplate(&m_tpl);
        m_walker->addComponent(f);
        link->onActorLoaded(Pickable::HotReload_None);
        f->onActorLoaded(Pickable::HotReload_None);
        return f;
    }
    void trigger(int activated = 1) {
        EventTrigger event;
        event.m_activated = activated;
        m_walker->onEvent(&event);
    }

    TrajectoryFollowerComponent_Template m_tpl;
    TrajectoryNodeComponent *m_a = nullptr, *m_b = nullptr, *m_c = nullptr;
    Actor* m_walker = nullptr;
};

TEST_F(TrajectoryFollowerTest, ATriggerWalksTheNodesAndRestsOnTheLast) {
    TrajectoryFollowerComponent* f = follower(m_a);
    // The event with m_activated 0 comes first, while the follower is idle, so a start caused by
    // it could not be missed.
    trigger(0);
    EXPECT_FALSE(f->isActive()) << "an un-trigger does nothing";
    trigger();
    ASSERT_TRUE(f->isActive());
    f->Update(1.f);
    EXPECT_NEAR(m_walker->getPos().x, 5.f, 1e-4f);
    // The distance is now 10, exactly the link's length. A link is left only when the distance
    // goes beyond its length, so the walker stands on B while A is still the current node.
    f->Update(1.f);
    EXPECT_NEAR(m_walker->getPos().x, 10.f, 1e-4f);
    f->Update(1.f); // passes B: the overshoot is dropped, the pose kept
    EXPECT_EQ(f->getData().getCurrentNode(), m_b);
    // The distance began again at 0 on the link from B, so one update of 5 gives 10 + 5 = 15.
    f->Update(1.f);
    EXPECT_NEAR(m_walker->getPos().x, 15.f, 1e-4f);
    // One update reaches x 20, the next passes the end and makes C the current node, and the other
    // two show that the rest is stable.
    for (int i = 0; i < 4; ++i)
        f->Update(1.f);
    EXPECT_EQ(f->getData().getCurrentNode(), m_c);
    EXPECT_NEAR(m_walker->getPos().x, 20.f, 1e-4f) << "resting on the last node";
    EXPECT_TRUE(f->isActive());
    EXPECT_FALSE(m_walker->isDestructionRequested());
}

TEST_F(TrajectoryFollowerTest, WithDestroyAtTheEndTheActorGoesWhenItReachesTheLastNode) {
    m_tpl.m_destroyAtEnd = 1;
    // One update covers 30, more than both links together. As the overshoot at B is dropped, C
    // still takes a second update, and the actor must not go before that.
    m_tpl.m_speed = 30.f;
    TrajectoryFollowerComponent* f = follower(m_a);
    trigger();
    f->Update(1.f); // past B
    EXPECT_FALSE(m_walker->isDestructionRequested());
    f->Update(1.f); // past C
    EXPECT_TRUE(m_walker->isDestructionRequested());
}

TEST_F(TrajectoryFollowerTest, AForkTakesTheFirstLinkAndLinkSpeedsLead) {
    TrajectoryNodeComponent* d = node("nd", Vec3d(10.f, 10.f, 0.f));
    link(m_b, d); // after C in link order
    // Entry 0 is the link to C, which SetUp made before the link to D.
    m_b->getLinkComponent()->getChildren()[0].addTag(StringID(TagSpeed), String8("2"));
    m_tpl.m_smoothing = 0.5f;
    TrajectoryFollowerComponent* f = follower(m_a);
    trigger();
    // With a smoothing of 0.5 each update closes half the gap to the target, whatever the time
    // step: 0 to 2.5, then 2.5 + 1.25 = 3.75.
    f->Update(0.f);
    EXPECT_EQ(f->getTargetSpeed(), 5.f);
    EXPECT_EQ(f->getSpeed(), 2.5f) << "half the gap per update";
    f->Update(0.f);
    EXPECT_EQ(f->getSpeed(), 3.75f);
    f->activate(m_b);
    EXPECT_EQ(f->getData().getNextNode(), m_c) << "the first eligible link";
    f->Update(0.f);
    EXPECT_EQ(f->getTargetSpeed(), 2.f) << "the link's speed";
    // The second argument says whether the speed jumps. With 0 only the target changes and
    // smoothing goes on; with 1, as below, the speed is 1 at once, without an update.
    f->setRuntimeSpeed(8.f, 0);
    f->Update(0.f);
    EXPECT_EQ(f->getTargetSpeed(), 8.f) << "the override before the link";
    f->setRuntimeSpeed(1.f, 1);
    EXPECT_EQ(f->getSpeed(), 1.f);
    f->deactivate();
    EXPECT_FALSE(f->isActive());
    EXPECT_EQ(f->getSpeed(), 0.f);
    // No pursuer at all: the range gives the low speed.
    m_tpl.m_pursuerRange = 10.f;
    // The low speed of 2 differs from the template's 5 and from the last override of 1, so the
    // target can only have come from the range.
    m_tpl.m_pursuerMinSpeed = 2.f;
    m_tpl.m_pursuerMaxSpeed = 8.f;
    f->activate(m_a);
    f->Update(0.f);
    EXPECT_EQ(f->getTargetSpeed(), 2.f);
}

TEST_F(TrajectoryFollowerTest, ThePursuerSetsTheSpeedInsideBelowAndAboveTheRange) {
    mortalplayerstest::TestGame game;
    Actor* hero = actor(*m_root, "hero");
    Player& player = *game.getPlayer(0);
    // The player is given the actor, made to use it as the current one and set active, so that the
    // follower has a pursuer to find.
    player.registerActor(hero->getRef(), player.getCurrentGameMode(), 1, 1);
    player.setCurrentActor(hero->getRef());
    player.setActive(1);
    m_tpl.m_pursuerRange = 10.f;
    m_tpl.m_pursuerMinSpeed = 2.f;
    m_tpl.m_pursuerMaxSpeed = 8.f;
    TrajectoryFollowerComponent* f = follower();
    struct Case {
        f32 heroX; // the walker rests at x 0
        f32 target;
        const char* what;
    } cases[] = {
        {-5.f, 5.f, "half the range behind: half way"}, {-2.5f, 6.5f, "a quarter of the range behind"},
        {0.f, 8.f, "at distance 0: the high speed"},    {3.f, 8.f, "ahead (below 0): the high speed"},
        {-10.f, 2.f, "at the range: the low speed"},    {-14.f, 2.f, "beyond the range: the low speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start for each case. The walker is then put back at x 0 and updated with no
        // time, so only the hero's x decides the result.
        f->activate(m_a);
        m_walker->setPos(Vec3d(0.f, 0.f, 0.f));
        hero->setPos(Vec3d(c.heroX, 0.f, 0.f));
        f->Update(0.f);
        EXPECT_NEAR(f->getTargetSpeed(), c.target, 1e-4f);
    }
}

TEST_F(TrajectoryFollowerTest, ANodeListIsWalkedAndReversed) {
    TrajectoryFollowerComponent* f = follower();
    TrajectoryFollowerComponent::NodeRefList list;
    // SetUp linked B to C only, so this list needs the link to be followed against its drawn
    // direction.
    list.push_back(ActorRef(m_c->getActor()));
    list.push_back(ActorRef(m_b->getActor()));
    f->activate(list);
    EXPECT_EQ(f->getData().getCurrentNode(), m_c);
    EXPECT_EQ(f->getData().getNextNode(), m_b) << "the link walked backwards";
    EXPECT_TRUE(m_walker->isFlipped()) << "facing the leftward first link";
    f->Update(1.f);
    EXPECT_NEAR(m_walker->getPos().x, 15.f, 1e-4f);
    // Swaps the ends of the current link and measures the distance from the new start: 10 - 5 = 5.
    // The flip is undone, and the speed starts again from 0.
    f->reverse();
    EXPECT_EQ(f->getData().getCurrentNode(), m_b);
    EXPECT_EQ(f->getData().getNextNode(), m_c);
    EXPECT_NEAR(f->getData().m_distance, 5.f, 1e-4f);
    EXPECT_FALSE(m_walker->isFlipped());
    EXPECT_EQ(f->getSpeed(), 0.f);
    // A single entry does nothing.
    TrajectoryFollowerComponent::NodeRefList one;
    one.push_back(ActorRef(m_a->getActor()));
    f->deactivate();
    f->activate(one);
    // With no next node there is no segment to turn round, so A stays current. The link from A to
    // B is not taken, as a list alone decides the path.
    f->reverse();
    EXPECT_EQ(f->getData().getCurrentNode(), m_a);
    EXPECT_EQ(f->getData().getNextNode(), nullptr) << "a list's last entry ends the path";
}

TEST_F(TrajectoryFollowerTest, HoldWaitsAtTheEndOfTheLink) {
    TrajectoryFollowerComponent* f = follower(m_a);
    // Without an argument the start node comes from the actor's own link, here A.
    f->activate();
    f->m_hold = 1;
    // Four updates ask for 20 units on a link of 10, and the walker is kept at its end instead of
    // passing on to B.
    for (int i = 0; i < 4; ++i)
        f->Update(1.f);
    EXPECT_EQ(f->getData().getCurrentNode(), m_a);
    EXPECT_NEAR(m_walker->getPos().x, 10.f, 1e-4f);
    f->m_hold = 0;
    // The follower waits at distance 10, so this update goes beyond the end and B becomes the
    // current node.
    f->Update(1.f);
    EXPECT_EQ(f->getData().getCurrentNode(), m_b);
}

TEST_F(TrajectoryFollowerTest, TheAngleFollowsTheDirectionAndTheSegmentStartFlip) {
    TrajectoryNodeComponent* up = node("nup", Vec3d(0.f, 10.f, 0.f));
    link(m_a, up); // after B: the default kind, its tangent upwards
    TrajectoryFollowerComponent* f = follower();
    // A list is needed here, since following the links from A would take the first one, to B.
    TrajectoryFollowerComponent::NodeRefList list;
    list.push_back(ActorRef(m_a->getActor()));
    list.push_back(ActorRef(up->getActor()));
    f->activate(list);
    f->Update(1.f);
    EXPECT_NEAR(m_walker->getAngle(), MTH_PIBY2, 1e-4f);
    // Flipped when the segment started: turned half round.
    f->deactivate();
    // Has to come before activate, because the flip that counts is the one the actor has when the
    // segment begins.
    m_walker->setFlipped(1);
    TrajectoryFollowerComponent::NodeRefList left;
    left.push_back(ActorRef(m_b->getActor()));
    left.push_back(ActorRef(m_a->getActor()));
    f->activate(left);
    f->Update(1.f);
    // Horizontal kind facing -x (pi) plus pi: 2pi wraps to 0.
    EXPECT_NEAR(m_walker->getAngle(), 0.f, 1e-4f);
}

TEST_F(TrajectoryFollowerTest, ACycleOfHopsHoldsTheFollower) {
    TrajectoryNodeComponent* p = node("np", Vec3d(0.f, 5.f, 0.f));
    TrajectoryNodeComponent* q = node("nq", Vec3d(5.f, 5.f, 0.f));
    // A hop is finished as soon as it is entered and uses up no distance, so two that point at
    // each other would keep an unbounded loop going within a single Update.
    tag(link(p, q), TagType, typeText(LinkHop).c_str());
    tag(link(q, p), TagType, typeText(LinkHop).c_str());
    TrajectoryFollowerComponent* f = follower(p);
    f->activate();
    // Read after activate, so only what Update does to the position is compared.
    const Vec3d before = m_walker->getPos();
    f->Update(1.f); // returns: bounded steps
    EXPECT_TRUE(f->isActive());
    EXPECT_EQ(m_walker->getPos(), before);
}

TEST_F(TrajectoryFollowerTest, ASpawnerWithoutPathsOrOutOfRangeSpawnsNothing) {
    auto* spawner = new TrajectorySpawnerComponent();
    TrajectorySpawnerComponent_Template tpl;
    spawner->setTemplate(&tpl);
    m_a->getActor()->addComponent(spawner);
    spawner->onActorLoaded(Pickable::HotReload_None);
    EXPECT_FALSE(spawner->isReady());
    // With an empty path list even index 0 is out of range, so 0 and 7 have to end alike, with
    // nullptr.
    EventTrajectorySpawn event;
    event.setIndex(0);
    EXPECT_EQ(spawner->processTrajectorySpawn(&event), nullptr);
    event.setIndex(7);
    // Sent through the actor as well, to cover the path by which the event arrives in play.
    m_a->getActor()->onEvent(&event);
    EXPECT_EQ(spawner->processTrajectorySpawn(&event), nullptr);
}

} // namespace
} // namespace trajtest
