// The friendly behaviour-tree character: the facts it writes for the events
// that reach it (orders across zones, waypoints, punches, the rescue, the
// players' teleport, the stone request), its report to the game manager,
// its registration, and the checkpoint record.
#include <gtest/gtest.h>

#include <memory>

#include "core/id/ObjectPath.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace friendlybttest {
namespace {

using namespace ZOK;
using namespace friendfacts;
using linktest::RecordingActor;

// Friends are driven here by events sent straight to their actor, and the results are read back
// from their blackboard facts, the rescue manager, the game manager and the waypoint network. Some
// results are there as soon as onEvent returns, while others, such as the rescue of a waiting
// friend, come with the next Update, so where a test calls Update is part of what it checks. Where
// a route or a traversal must already be under way, the test writes its facts by hand. Time moves
// in steps of Dt, a sixtieth of a second, so 180 updates make the three seconds of the punch
// timer.
constexpr f32 Dt = 1.f / 60.f;

// Holds one hero known to the game manager as a player and, after makeFriend, one friend. Both are
// needed because a punch from a player and one from another actor have different effects.
class Bor_FriendlyBTAIComponentTest : public friendstest::FriendsFixture {
protected:
    // The base fixture comes first because it makes the root the hero is placed in. The game
    // manager must exist before the hero is registered with it, and the rescue manager before
    // makeFriend, since a friend that waits for its rescue is counted there.
    void SetUp() override {
        FriendsFixture::SetUp();
        m_startup.reset(new testsupport::StartupManagers(
            testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages));
        m_game.reset(new creaturetest::CreatureGameManager());
        // The start-up's worlds replace the fixture's for absolute paths.
        SceneObjectPathUtils::setWorlds(this);
        Bor_AIRescueManager::create();
        m_hero = actor(*m_root, "hero");
        m_game->addPlayerActor(m_hero->getRef());
    }
    // Undoes SetUp in reverse, so the managers go before the base fixture. It must leave the
    // fixture fit for another SetUp, because the murkel test calls the pair by hand between its
    // two cases.
    void TearDown() override {
        Bor_AIRescueManager::destroy();
        m_game.reset();
        m_startup.reset();
        FriendsFixture::TearDown();
    }
    // The template is filled before the component is loaded from it. With a murkel path the friend
    // starts with HeldByMurkel, without one with AwaitingRescue. onBecomeActive is called by hand,
    // and it is what registers the friend with the waypoint network.
    Bor_FriendlyBTAIComponent* makeFriend(bool murkel = false, bool disappear = false) {
        // Both fields are written on each call because m_tpl outlives TearDown and SetUp; a value
        // left from an earlier case would otherwise carry over.
        m_tpl.m_murkelPath = murkel ? Path("world/friends/murkel.act") : Path();
        m_tpl.m_disappearWhenRescued = disappear ? 1 : 0;
        m_friendActor = actor(*m_root, "friend");
        // The tests count on this position: a radial punch from (0, 1) must push along +x, and one
        // from (2, 1) has no direction at all.
        m_friendActor->setPos(Vec3d(2.f, 1.f, 0.f));
        m_friend = zoktest::addLoadedComponent<Bor_FriendlyBTAIComponent>(*m_friendActor, m_tpl);
        m_friend->onBecomeActive();
        return m_friend;
    }
    Blackboard& facts() { return m_friend->getFacts(); }
    bool has(u32 fact) { return facts().hasFact(StringID(fact)); }
    ObjectRef ref(u32 fact) {
        ObjectRef out;
        facts().getFact<ObjectRef>(StringID(fact), out);
        return out;
    }
    int intFact(u32 fact) {
        // The start value differs from the order values 1 to 3 the tests compare with, so it
        // cannot pass for one of them.
        int out = -1;
        facts().getFact<int>(StringID(fact), out);
        return out;
    }
    // The zone goes in as the sender, which is what the friend arbitrates by; the value alone does
    // not decide whether an order is taken.
    void order(Actor* zone, i32 value) {
        Bor_EventAIOrderBT e;
        e.setSender(zone->getRef());
        e.m_order = value;
        m_friendActor->onEvent(&e);
    }
    // Level 2 and the upward direction (0, 1) are fixed, and the tests expect them back in
    // HitLevel and, for a punch that is not treated as radial, in HitDirection. No contact is
    // given, so the hit position has to come from the stim.
    void punch(ObjectRef from, const Vec2d& at, i32 type = 0, i32 radial = 0) {
        PunchStim s;
        s.setSender(from);
        s.setPos(at);
        s.setLevel(2);
        s.setDirection(Vec2d(0.f, 1.f));
        s.m_receiveHitType = type;
        s.m_radial = radial;
        m_friendActor->onEvent(&s);
    }
    // Compares the teleport value of the first pending record for this friend. A friend without a
    // record gives false for either value, and a second record would go unseen, which is why
    // callers also check the size of the list.
    bool reported(int teleport) const {
        for (const Bor_GameManager::RescuedFriendly& r : m_game->getPendingRescued())
            if (r.m_friendly == m_friendActor->getRef())
                return r.m_teleport == teleport;
        return false;
    }

    // Plain members, built before SetUp and destroyed after TearDown, so they outlive the managers
    // that TearDown resets.
    FactionManager m_factions;
    AIManager m_ai;
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<creaturetest::CreatureGameManager> m_game;
    Bor_FriendlyBTAIComponent_Template m_tpl;
    RecordingActor* m_hero = nullptr;
    RecordingActor* m_friendActor = nullptr;
    Bor_FriendlyBTAIComponent* m_friend = nullptr;
};

// Two things are tracked apart: the sender of the order accepted last, which may not give the next
// one, and the sender of the order in force, which alone may cancel or disable it. The steps build
// on each other, so their order matters.
TEST_F(Bor_FriendlyBTAIComponentTest, OrdersAreArbitratedByZone) {
    makeFriend();
    Actor* zoneA = actor(*m_root, "zoneA");
    Actor* zoneB = actor(*m_root, "zoneB");
    makeLink(zoneA);
    link(zoneA, "a"); // the target waypoint of A's order 4
    order(zoneA, BTOrder_SetTargetWaypoint);
    EXPECT_EQ(ref(TargetWaypoint), m_a->getRef());
    EXPECT_TRUE(has(WaypointChanged));
    EXPECT_FALSE(has(CurrentOrder)) << "order 4 is no order in force";
    // The target is kept as an absolute path beside the reference. The path is what the checkpoint
    // test finds again in a fresh friend.
    ObjectPath path;
    SceneObjectPathUtils::getAbsolutePathFromObject(m_a, path);
    EXPECT_TRUE(m_friend->getTargetWaypointPath() == path);
    EXPECT_EQ(m_friend->getLastOrderSender(), zoneA->getRef());

    order(zoneA, BTOrder_Custom2);
    EXPECT_FALSE(has(CurrentOrder)) << "A gave the order accepted last: refused";
    // B is not the last sender, so its order goes through and B becomes the last. That in turn
    // frees A, whose Custom2 was refused a moment ago, to replace B's order with 2.
    order(zoneB, BTOrder_Custom1);
    EXPECT_EQ(intFact(CurrentOrder), 1);
    EXPECT_EQ(ref(OrderSender), zoneB->getRef());
    order(zoneA, BTOrder_Custom2);
    EXPECT_EQ(intFact(CurrentOrder), 2) << "another zone than the last and the one in force: accepted";
    EXPECT_EQ(ref(OrderSender), zoneA->getRef());
    order(zoneB, BTOrder_Cancel);
    EXPECT_EQ(intFact(CurrentOrder), 2) << "a cancel from a zone not in force is ignored";
    // A cancel from the zone in force also forgets the last sender, unlike a disable. This is why
    // Custom3 from the same zone is taken next, while Custom1 after the disable is refused.
    order(zoneA, BTOrder_Cancel);
    EXPECT_FALSE(has(CurrentOrder));
    EXPECT_FALSE(has(OrderSender));
    EXPECT_FALSE(m_friend->getLastOrderSender().isValid());
    order(zoneA, BTOrder_Custom3);
    EXPECT_EQ(intFact(CurrentOrder), 3) << "after its cancel the zone's order is taken again";
    // A disable from the zone in force drops the order, the zone stays the last.
    Bor_EventDisableAIOrderBT off;
    off.setSender(zoneB->getRef());
    m_friendActor->onEvent(&off);
    EXPECT_EQ(intFact(CurrentOrder), 3) << "a disable from another zone is ignored";
    off.setSender(zoneA->getRef());
    m_friendActor->onEvent(&off);
    EXPECT_FALSE(has(CurrentOrder));
    order(zoneA, BTOrder_Custom1);
    EXPECT_FALSE(has(CurrentOrder)) << "still the last sender";
}

// The event by itself only moves the friend from AwaitingRescue to JustRescued. The next Update
// makes it rescued and reports it, with teleport 1 because it does not disappear.
TEST_F(Bor_FriendlyBTAIComponentTest, AFriendWaitingForItsRescueIsFreedByTheEventAndReportedOnce) {
    makeFriend();
    EXPECT_TRUE(has(AwaitingRescue));
    EXPECT_FALSE(has(HeldByMurkel));
    EXPECT_EQ(Bor_AIRescueManager::instance()->getActorCount(), 1u);
    m_friend->Update(Dt);
    EXPECT_FALSE(m_friend->isRescued());
    Bor_EventRescueFriendly rescue;
    m_friendActor->onEvent(&rescue);
    EXPECT_FALSE(has(AwaitingRescue));
    EXPECT_TRUE(has(JustRescued));
    m_friend->Update(Dt);
    EXPECT_TRUE(m_friend->isRescued());
    EXPECT_TRUE(reported(1));
    EXPECT_EQ(m_game->getPendingRescued().size(), 1u);
    // A further Update must not add a second record for a friend already reported.
    m_friend->Update(Dt);
    EXPECT_EQ(m_game->getPendingRescued().size(), 1u);
    // The answer comes back in the event itself, so it is read from the same object after onEvent
    // returns.
    Bor_EventQueryIsRescued query;
    m_friendActor->onEvent(&query);
    EXPECT_EQ(query.m_rescued, 1);
    EXPECT_FALSE(m_friend->isTeleportFlagCleared());
    // Written by hand to stand for the end of the route. The check just before shows that the
    // rescue alone had not cleared the flag.
    facts().setInternalFact<bool>(StringID(DestinationReached), true);
    m_friend->Update(Dt);
    EXPECT_TRUE(m_friend->isTeleportFlagCleared()) << "the route's end clears the teleport flag once";
}

// A held friend is freed inside the punch event, with no Update in between, whereas the rescue
// event of a waiting friend needs one. The reported teleport value is 0 for a friend that
// disappears and 1 for one that stays.
TEST_F(Bor_FriendlyBTAIComponentTest, AMurkelHeldFriendPunchedByTheHeroIsFreedAtOnce) {
    for (bool disappear : {false, true}) {
        SCOPED_TRACE(disappear ? "disappearing" : "staying");
        // Gives each case fresh managers, so the pending list starts empty and its size of 1 at
        // the end counts this friend alone. The framework's own SetUp and TearDown enclose the
        // loop, so the calls stay paired.
        TearDown();
        SetUp();
        makeFriend(true, disappear);
        EXPECT_TRUE(has(HeldByMurkel));
        EXPECT_FALSE(has(AwaitingRescue));
        punch(m_hero->getRef(), Vec2d(1.5f, 1.f));
        EXPECT_FALSE(has(HeldByMurkel));
        EXPECT_TRUE(m_friend->isRescued());
        EXPECT_TRUE(m_friend->isTeleportFlagCleared());
        EXPECT_FALSE(has(PunchingPlayer)) << "a release remembers no punching player";
        EXPECT_EQ(has(DisappearAfterRescue), disappear);
        EXPECT_TRUE(reported(disappear ? 0 : 1));
        EXPECT_TRUE(has(HitPending)) << "the punch's facts are written first";
        // The report was already made by the punch; this Update shows that it is not made again.
        m_friend->Update(Dt);
        EXPECT_EQ(m_game->getPendingRescued().size(), 1u);
    }
}

TEST_F(Bor_FriendlyBTAIComponentTest, PunchesBecomeHitFactsAndThePunchingPlayerIsRememberedForItsTime) {
    makeFriend();
    Actor* stranger = actor(*m_root, "stranger");
    punch(m_hero->getRef(), Vec2d(1.f, 1.f));
    EXPECT_TRUE(has(HitThisFrame));
    EXPECT_TRUE(has(HitPending));
    EXPECT_EQ(ref(HitAttacker), m_hero->getRef());
    u32 level = 0;
    EXPECT_TRUE(facts().getFact<u32>(StringID(HitLevel), level));
    EXPECT_EQ(level, 2u);
    Vec3d at;
    EXPECT_TRUE(facts().getFact<Vec3d>(StringID(HitPosition), at));
    EXPECT_EQ(at, Vec3d(1.f, 1.f, 0.f)) << "no contact: the stim's position at the friend's depth";
    EXPECT_EQ(ref(PunchingPlayer), m_hero->getRef());
    EXPECT_FLOAT_EQ(m_friend->getPunchTimer(), 3.f);
    m_friend->Update(Dt);
    EXPECT_FALSE(has(HitThisFrame)) << "one update";
    EXPECT_TRUE(has(HitPending)) << "until the receive-hit node clears it";
    // With the update above this makes 179, about 2.98 of the 3 seconds, so the player is still
    // remembered. Two more updates follow instead of one because the summed float steps may fall
    // just short of 3 at the 180th.
    for (int i = 0; i < 178; ++i)
        m_friend->Update(Dt);
    EXPECT_TRUE(has(PunchingPlayer));
    m_friend->Update(Dt);
    m_friend->Update(Dt);
    EXPECT_FALSE(has(PunchingPlayer)) << "forgotten after punchMemoryTime";

    // The hero's punch starts the timer afresh before the stranger's stops it. A stopped timer
    // stays at 0 and does not count as run out: 300 updates are 5 seconds, well past the 3, and
    // the hero is still remembered.
    punch(m_hero->getRef(), Vec2d(1.f, 1.f));
    punch(stranger->getRef(), Vec2d(1.f, 1.f));
    EXPECT_EQ(m_friend->getPunchTimer(), 0.f) << "a punch from a non-player stops the timer";
    for (int i = 0; i < 300; ++i)
        m_friend->Update(Dt);
    EXPECT_EQ(ref(PunchingPlayer), m_hero->getRef()) << "and leaves the earlier player in place";
    punch(m_friendActor->getRef(), Vec2d(0.f, 0.f));
    m_friend->Update(Dt);
    // Checked straight after the punch, since an Update would clear HitThisFrame even if the punch
    // had been taken.
    punch(m_friendActor->getRef(), Vec2d(0.f, 0.f));
    EXPECT_FALSE(has(HitThisFrame)) << "its own punch is ignored";
}

// The push is computed from the origin only when the punch is of type 4 and also radial; otherwise
// the stim's own direction (0, 1) is kept. From (0, 1) to the friend at (2, 1) is (2, 0), which
// becomes (1, 0) at length one. An origin on the friend has no length to divide by and must give
// (0, 0).
TEST_F(Bor_FriendlyBTAIComponentTest, ARadialPunchPushesAwayFromItsOriginAndAnOriginOnTheFriendGivesNoDirection) {
    makeFriend();
    struct Row {
        const char* name;
        Vec2d origin;
        i32 type;
        i32 radial;
        Vec2d direction;
    };
    const Row rows[] = {
        {"radial, from the left", Vec2d(0.f, 1.f), 4, 1, Vec2d(1.f, 0.f)},
        {"radial, from the friend's own position", Vec2d(2.f, 1.f), 4, 1, Vec2d(0.f, 0.f)},
        {"radial, but another punch type", Vec2d(0.f, 1.f), 3, 1, Vec2d(0.f, 1.f)},
        {"type 4, not radial", Vec2d(0.f, 1.f), 4, 0, Vec2d(0.f, 1.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        punch(m_hero->getRef(), row.origin, row.type, row.radial);
        // Starts from a value no row expects, so a direction that was not written fails the
        // comparison. The 99 for the type does the same. One friend takes all the punches, so each
        // must overwrite the facts of the one before.
        Vec2d d(9.f, 9.f);
        ASSERT_TRUE(facts().getFact<Vec2d>(StringID(HitDirection), d));
        EXPECT_NEAR(d.x, row.direction.x, 1e-6f);
        EXPECT_NEAR(d.y, row.direction.y, 1e-6f);
        u32 type = 99;
        facts().getFact<u32>(StringID(HitType), type);
        EXPECT_EQ(type, u32(row.type));
    }
}

TEST_F(Bor_FriendlyBTAIComponentTest, TheStoneRequestIsTakenOnlyByARescuedFriendThatIsNotDying) {
    makeFriend();
    Actor* sequence = actor(*m_root, "sequence");
    Bor_EventActivateStone ask;
    ask.setSender(sequence->getRef());
    ask.m_stone = m_b->getRef();
    m_friendActor->onEvent(&ask);
    EXPECT_EQ(ask.m_answered, 0) << "captive";
    EXPECT_FALSE(has(StoneToActivate));
    Bor_EventRescueFriendly rescue;
    m_friendActor->onEvent(&rescue);
    // This Update completes the rescue; the event before it has only written the facts. The same
    // request is then sent again and is now answered.
    m_friend->Update(Dt);
    m_friendActor->onEvent(&ask);
    EXPECT_EQ(ask.m_answered, 1);
    EXPECT_EQ(ref(StoneToActivate), m_b->getRef());
    EXPECT_EQ(ref(ActivationSequence), sequence->getRef());
    // A new request is needed because the first already holds the answer 1, which would hide a
    // refusal. triggerDeath takes effect at once, with no Update before the request.
    Bor_EventActivateStone again;
    again.setSender(sequence->getRef());
    m_friend->triggerDeath();
    m_friendActor->onEvent(&again);
    EXPECT_EQ(again.m_answered, 0) << "dying";
}

TEST_F(Bor_FriendlyBTAIComponentTest, WaypointsAreRememberedAndGivenToTheNetwork) {
    makeFriend();
    const ActorRef self(m_friendActor->getRef());
    EXPECT_TRUE(m_friend->isRegistered());
    ASSERT_EQ(network().getActors().size(), 1u);
    Bor_EventAINetworkWaypoint entered;
    entered.setSender(m_a->getRef());
    m_friendActor->onEvent(&entered);
    EXPECT_EQ(ref(CurrentWaypoint), m_a->getRef());
    EXPECT_TRUE(has(WaypointChanged));
    EXPECT_EQ(network().getWaypointFromActor(self), ActorRef(m_a->getRef()));
    // Going inactive takes the friend off the network, which then holds no actor. The waypoint
    // found after the friend is active again must therefore come from what the friend itself
    // remembers.
    m_friend->onBecomeInactive();
    EXPECT_TRUE(network().getActors().empty());
    m_friend->onBecomeActive();
    EXPECT_EQ(network().getWaypointFromActor(self), ActorRef(m_a->getRef())) << "registering again restores it";
}

// The teleport must drop what belonged to the old place: the order and its sender, the waypoint in
// the facts and in the network, and the objective. WaypointChanged is the exception, being written
// and not removed.
TEST_F(Bor_FriendlyBTAIComponentTest, ThePlayersTeleportClearsTheRouteAndMovesTheFriendToTheDestination) {
    makeFriend();
    Actor* zone = actor(*m_root, "zone");
    order(zone, BTOrder_Custom1);
    Bor_EventAINetworkWaypoint entered;
    entered.setSender(m_a->getRef());
    m_friendActor->onEvent(&entered);
    // The later loop only asks whether these facts are present, so the same reference serves for
    // all three.
    for (u32 fact : {ObjectivePos, ObjectiveWaypoint, DanceStone})
        facts().setInternalFact<ObjectRef>(StringID(fact), m_b->getRef());
    facts().setInternalFact<int>(StringID(ObjectiveLinkType), 1);
    facts().setInternalFact<int>(StringID(UsingTeleport), 1);
    // Entering the waypoint has already set this fact. Removing it here makes its presence
    // afterwards proof that the teleport wrote it.
    facts().removeFact(StringID(WaypointChanged));

    Bor_EventTeleportUsed used(m_hero->getRef(), m_c->getRef(), Vec2d(7.f, 4.f));
    m_friendActor->onEvent(&used);
    for (u32 fact : {UsingTeleport, CurrentOrder, OrderSender, CurrentWaypoint, ObjectiveLinkType, ObjectiveWaypoint,
                     ObjectivePos, DanceStone})
        EXPECT_FALSE(has(fact)) << std::hex << fact;
    EXPECT_TRUE(has(WaypointChanged));
    EXPECT_FALSE(m_friend->getLastOrderSender().isValid());
    EXPECT_EQ(m_friend->getLastTeleportUsed(), m_c->getRef());
    EXPECT_FALSE(network().getWaypointFromActor(ActorRef(m_friendActor->getRef())).isValid());
    EXPECT_EQ(m_friendActor->getPos(), Vec3d(7.f, 4.f, 0.f)) << "the teleport's root scene: depth 0";

    // A teleport that no longer resolves keeps the friend's own depth (an
    // actor without a template keeps its depth whatever it is given, so
    // this shows only that the move happens).
    Bor_EventTeleportUsed gone(m_hero->getRef(), ObjectRef(), Vec2d(-1.f, 2.f));
    m_friendActor->onEvent(&gone);
    EXPECT_EQ(m_friendActor->getPos(), Vec3d(-1.f, 2.f, 0.f));
    EXPECT_FALSE(m_friend->getLastTeleportUsed().isValid());
}

// The record carries the target as a path and the rescue as state. Reading it fills the component,
// and onCheckpointLoaded then has to run before the facts are checked. The target is restored to
// the blackboard with WaypointChanged, and AwaitingRescue is gone.
TEST_F(Bor_FriendlyBTAIComponentTest, TheCheckpointRecordBringsBackTheTargetWaypointAndTheRescue) {
    makeFriend();
    Actor* zone = actor(*m_root, "zone");
    makeLink(zone);
    link(zone, "b");
    order(zone, BTOrder_SetTargetWaypoint);
    // The respawn order comes from another actor because the zone gave the order accepted last,
    // and a further order from it could be refused.
    Actor* respawn = actor(*m_root, "respawn");
    order(respawn, BTOrder_SetRespawnPoint);
    Bor_EventRescueFriendly rescue;
    m_friendActor->onEvent(&rescue);
    m_friend->Update(Dt);
    ASSERT_TRUE(m_friend->isRescued());

    for (ESerializeFlags other : {ESerializeFlag_DataWrite, ESerializeFlag_StateWrite, ESerializeFlag_EditWrite})
        EXPECT_TRUE(testsupport::writeRecord(*m_friend, other).empty()) << "flags " << u32(other);
    const testsupport::Bytes saved = testsupport::writeRecord(*m_friend, ESerializeFlag_CheckpointWrite);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(testsupport::writeRecord(*m_friend, ESerializeFlag_CheckpointRead).empty(), false)
        << "flag 4 writes it too";

    // A fresh friend of the same level reads it back.
    RecordingActor* other = actor(*m_root, "friend2");
    Bor_FriendlyBTAIComponent* back = zoktest::addLoadedComponent<Bor_FriendlyBTAIComponent>(*other, m_tpl);
    const testsupport::ReadResult read = testsupport::readRecord(*back, saved, ESerializeFlag_CheckpointRead);
    EXPECT_FALSE(read.failed);
    // Nothing left over means that the reader takes exactly the fields the writer put out.
    EXPECT_EQ(read.left, 0u);
    EXPECT_TRUE(back->getTargetWaypointPath() == m_friend->getTargetWaypointPath());
    // The stored path is resolved on its own as well, so the reference checked below is known to
    // be reachable from it.
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(m_friend->getTargetWaypointPath()), m_b);
    back->onCheckpointLoaded();
    EXPECT_TRUE(back->isRescued());
    ObjectRef target;
    EXPECT_TRUE(back->getFacts().getFact<ObjectRef>(StringID(TargetWaypoint), target));
    EXPECT_EQ(target, m_b->getRef());
    EXPECT_TRUE(back->getFacts().hasFact(StringID(WaypointChanged)));
    EXPECT_FALSE(back->getFacts().hasFact(StringID(AwaitingRescue)));
    EXPECT_TRUE(back->getRespawnPointPath() == m_friend->getRespawnPointPath());

    // Truncated: the read fails, nothing is taken for the missing fields.
    for (size_t cut : {size_t(0), saved.size() / 2, saved.size() - 1}) {
        // A new friend for each cut, so a value read in one round cannot help the next. The cuts
        // are an empty record, half of one, and one short of its last byte.
        RecordingActor* third = actor(*m_root, "friend3");
        Bor_FriendlyBTAIComponent* bad = zoktest::addLoadedComponent<Bor_FriendlyBTAIComponent>(*third, m_tpl);
        EXPECT_TRUE(testsupport::readRecord(*bad, saved.data(), cut, ESerializeFlag_CheckpointRead).failed) << cut;
    }
}

} // namespace
} // namespace friendlybttest

namespace friendlybttest {
namespace {

// The event sent lives on the test's stack, so the fact must not keep its address; it keeps a copy
// with the same sender and enter point.
TEST_F(Bor_FriendlyBTAIComponentTest, ADoorTriggerIsKeptAsACopyUnlessATraversalRunsOrItIsTheDoorJustUsed) {
    makeFriend();
    Bor_EventTriggerChangePage exit;
    exit.setSender(m_a->getRef());
    exit.m_enterPoint = Vec3d(1.f, 2.f, 0.f);
    m_friendActor->onEvent(&exit);
    EventPtr kept = nullptr;
    ASSERT_TRUE(facts().getFact<EventPtr>(StringID(TeleportTrigger), kept));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, static_cast<Event*>(&exit)) << "a copy the fact owns";
    ASSERT_NE(DynamicCast<Bor_EventTriggerChangePage>(kept), nullptr);
    EXPECT_EQ(DynamicCast<Bor_EventTriggerChangePage>(kept)->m_enterPoint, Vec3d(1.f, 2.f, 0.f));
    EXPECT_EQ(kept->getSender(), m_a->getRef());

    // While a traversal runs, another door's trigger is not stored.
    facts().removeFact(StringID(TeleportTrigger));
    facts().setInternalFact<int>(StringID(UsingTeleport), 1);
    m_friendActor->onEvent(&exit);
    EXPECT_FALSE(has(TeleportTrigger));
    // After the teleport through that door, its trigger is ignored; another's is kept.
    Bor_EventTeleportUsed used(m_hero->getRef(), m_a->getRef(), Vec2d(0.f, 0.f));
    m_friendActor->onEvent(&used);
    m_friendActor->onEvent(&exit);
    EXPECT_FALSE(has(TeleportTrigger)) << "the door just used";
    exit.setSender(m_b->getRef());
    m_friendActor->onEvent(&exit);
    EXPECT_TRUE(has(TeleportTrigger));
}

TEST_F(Bor_FriendlyBTAIComponentTest, AHeldFriendAsksToBeCrushedAndLetsOnlyFallingMoversOfAFriendlyFactionStick) {
    makeFriend(true);
    EventInteractionQuery interaction;
    m_friendActor->onEvent(&interaction);
    EXPECT_EQ(interaction.getAnswer(), 1) << "held: crush";
    // The interactions of the friend's faction (1) with the asker's (0):
    // bit 8 set.
    Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
    // Fills a two by two table with zeros, indexed first by the faction asked about and then by
    // the other. Only the pair (1, 0) is changed afterwards, to 8 and then to 4.
    for (u32 a = 0; a < 2; ++a)
        for (u32 b = 0; b < 2; ++b)
            rows[a].m_relations.push_back(0);
    rows[1].m_relations[0] = 8;
    m_factions.setRelations(rows);
    RecordingActor* asker = actor(*m_root, "asker");
    StickToPolylinePhysComponent_Template moverTpl;
    zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*asker, moverTpl);
    EventQueryCanStickOrCollide query;
    query.setSender(asker->getRef());
    m_friendActor->onEvent(&query);
    EXPECT_EQ(query.getMayStick(), 1) << "on no edge, its faction's bit 8 set";
    EXPECT_EQ(query.getMayCollide(), 1);
    // A different bit is set, not none, so the answer must depend on bit 8 itself and not on the
    // relation being nonzero. The query is reused and still holds 1 in both answers, so the 0 that
    // follows has to be written by the friend.
    rows[1].m_relations[0] = 4;
    m_factions.setRelations(rows);
    m_friendActor->onEvent(&query);
    EXPECT_EQ(query.getMayStick(), 0);
    EXPECT_EQ(query.getMayCollide(), 0);
    query.setSender(m_b->getRef());
    m_friendActor->onEvent(&query);
    EXPECT_EQ(query.getMayStick(), 0) << "an asker without a mover";

    // The hero's punch frees the friend at once, and a fresh query then keeps its answer of 0,
    // unlike the one sent while it was held.
    punch(m_hero->getRef(), Vec2d(2.f, 1.f));
    EventInteractionQuery freed;
    m_friendActor->onEvent(&freed);
    EXPECT_EQ(freed.getAnswer(), 0) << "freed: no crush";
}

} // namespace
} // namespace friendlybttest
