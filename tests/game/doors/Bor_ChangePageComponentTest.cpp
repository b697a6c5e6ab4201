// The page door on the real physics world and game manager: the travel
// points as a table over a world with a ground, a ceiling and a ledge (the
// side from the event's vector, the enter, exit and final points, the ray
// fractions, upward travel with and without ceiling and ground, downward
// travel, the vertical eject); the opening input over time at the radius
// boundary (and an opening time of 0, which used to give no number); the
// spawn position; linked and teleport doors; page doors that break and
// rebuild together; a traveller that is not a player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/EventShow.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangePageWithAnimComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace {

using namespace doortest;

class PageDoorTest : public DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        // The ground, a ceiling facing down over x -3..3 at y 8, and a ledge
        // facing up over x 1.5..10 at y 6.
        m_ground = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        line({Vec2d(3.f, 8.f), Vec2d(-3.f, 8.f)});
        line({Vec2d(1.5f, 6.f), Vec2d(10.f, 6.f)});
        m_detectorTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
    }
    // A door with a detection box (or without), its links given.
    Bor_ChangePageComponent& door(Actor& a, const Bor_ChangePageComponent_Template& tpl, bool box = true,
                                  LinkComponent* links = nullptr) {
        if (box)
            zoktest::addLoadedComponent<PlayerDetectorComponent>(a, m_detectorTpl);
        if (links) {
            a.addComponent(links);
            links->setTemplate(&m_linkTpl);
            links->onActorLoaded(Pickable::HotReloadType(0));
        }
        return *zoktest::addLoadedComponent<Bor_ChangePageComponent>(a, tpl);
    }
    // The door's trigger catching the traveller at offset (in the door's
    // detection frame).
    void touch(Actor& doorActor, Actor& traveller, const Vec2d& offset) {
        Bor_EventChangePage page;
        page.setSender(doorActor.getRef());
        page.m_activated = 1;
        page.m_activator = traveller.getRef();
        page.m_position = offset;
        doorActor.onEvent(&page);
    }
    PolyLine* m_ground = nullptr;
    PlayerDetectorComponent_Template m_detectorTpl;
    LinkComponent_Template m_linkTpl;
    Bor_ChangePageComponent_Template m_tpl;
};

constexpr f32 Near = 1e-3f;

void expectNear(const Vec2d& got, const Vec2d& want, const char* what, const char* row) {
    EXPECT_NEAR(got.x, want.x, Near) << row << ": " << what << " x";
    EXPECT_NEAR(got.y, want.y, Near) << row << ": " << what << " y";
}

TEST_F(PageDoorTest, TheTravelPointsFollowTheDoorsSideTheGroundAndTheCeiling) {
    const f32 half = MTH_PI * 0.5f;
    // Up, the side beside the exit is the travel's x sign: a turned axis's
    // x is a rounding away from 0, so the side is set (right).
    m_tpl.m_sideUp = 0;
    struct Row {
        const char* name;
        Vec2d door;
        f32 angle;
        Vec2d travel;
        i32 code;
        Vec2d enter, exit, final;
        i32 exitOnGround, finalOnGround;
    };
    // Box half width 0.5 along the door's axis, half height 1; the side
    // distances 6; the exit 5 past the box; side searches from 1 over the
    // point down 5 (2 * 1 + 3): the ground at y 0 is hit at a fraction of
    // 0.3 from y 1.5.
    const Row rows[] = {
        {"sideways to the right", Vec2d(0.f, 0.5f), 0.f, Vec2d(1.f, 0.f), Bor_ChangePageComponent::Dir_Right,
         Vec2d(-6.5f, 0.5f), Vec2d(5.5f, 0.f), Vec2d(6.5f, 0.f), 1, 1},
        {"sideways to the left", Vec2d(0.f, 0.5f), 0.f, Vec2d(-1.f, 0.f), Bor_ChangePageComponent::Dir_Left,
         Vec2d(6.5f, 0.5f), Vec2d(-5.5f, 0.f), Vec2d(-6.5f, 0.f), 1, 1},
        // Up under the ceiling: exit (0, 6); the ceiling at 8 is hit, the
        // top point 0.1 under it (rise 1.9); the final point beside it, at
        // x 0 + (1 + 1.5), found on the ledge at y 6.
        {"up under the ceiling, onto the ledge", Vec2d(0.f, 0.5f), half, Vec2d(0.f, 1.f),
         Bor_ChangePageComponent::Dir_Up, Vec2d(0.f, -6.f), Vec2d(0.f, 6.f), Vec2d(2.5f, 6.f), 1, 1},
        // Up in the open: the top 5.5 over the exit, the search down 11
        // misses the ground: the final point beside the exit, at its height.
        {"up with neither ceiling nor ground", Vec2d(20.f, 0.5f), half, Vec2d(0.f, 1.f),
         Bor_ChangePageComponent::Dir_Up, Vec2d(20.f, -6.f), Vec2d(20.f, 6.f), Vec2d(22.5f, 6.f), 1, 0},
        // Down: exit and final 5.5 under the door, no side search.
        {"down", Vec2d(0.f, 0.5f), half, Vec2d(0.f, -1.f), Bor_ChangePageComponent::Dir_Down, Vec2d(0.f, 7.f),
         Vec2d(0.f, -5.f), Vec2d(0.f, -5.f), 1, 1},
        // At 45 degrees |d.x| is 0.707: up, not sideways.
        {"at 45 degrees, up", Vec2d(20.f, 0.5f), MTH_PI * 0.25f, Vec2d(1.f, 1.f), Bor_ChangePageComponent::Dir_Up,
         Vec2d(20.f, 0.5f - 6.5f * 0.70710677f), Vec2d(20.f, 0.5f + 5.5f * 0.70710677f), Vec2d(), -1, -1},
    };
    for (const Row& r : rows) {
        Actor& a = actorAt(r.door, r.angle);
        Bor_ChangePageComponent& d = door(a, m_tpl);
        Vec2d enter, exit, final;
        i32 onGround = -1, finalOnGround = -1, water = 0;
        EXPECT_EQ(d.ComputePoints(r.travel, enter, exit, final, onGround, finalOnGround, water, 0), r.code) << r.name;
        expectNear(enter, r.enter, "enter", r.name);
        expectNear(exit, r.exit, "exit", r.name);
        if (r.exitOnGround < 0)
            continue;
        expectNear(final, r.final, "final", r.name);
        EXPECT_EQ(onGround, r.exitOnGround) << r.name;
        EXPECT_EQ(finalOnGround, r.finalOnGround) << r.name;
        EXPECT_EQ(water, 0) << r.name;
    }
}

TEST_F(PageDoorTest, TheGroundSearchReportsTheNearestFacingEdgeAndStaysAtItsStartOtherwise) {
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    Bor_ChangePageComponent& d = door(a, m_tpl);
    Vec2d out;
    EXPECT_EQ(d.getPosOnGround(out, Vec2d(5.f, 1.5f), 5.f), 1);
    expectNear(out, Vec2d(5.f, 0.f), "ground", "down");
    // Upward the ceiling (facing down) is found, not the ledge's back.
    EXPECT_EQ(d.getPosOnGround(out, Vec2d(2.f, 5.f), -5.f), 1);
    expectNear(out, Vec2d(2.f, 8.f), "ceiling", "up");
    EXPECT_EQ(d.getPosOnGround(out, Vec2d(20.f, 3.f), 2.f), 0);
    expectNear(out, Vec2d(20.f, 3.f), "nothing", "short");
}

TEST_F(PageDoorTest, ATravellerIsSentTheDoorsPointsFromItsSideWithTheVerticalEject) {
    m_tpl.m_waitTime = 0.75f;
    m_tpl.m_fade = 1;
    m_tpl.m_cageMapDoor = 0;
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    door(a, m_tpl);
    // Not a player: a companion goes through all the same.
    Actor& companion = actorAt(Vec2d(-1.f, 0.5f));
    DoorLog log;
    log.listenTo(companion);
    // From the left (offset -x): travel right, code 3.
    touch(a, companion, Vec2d(-1.f, 0.f));
    ASSERT_EQ(log.travels.size(), 1u);
    const Bor_EventTriggerChangePage& go = log.travels[0];
    EXPECT_EQ(go.getSender(), a.getRef());
    EXPECT_EQ(go.m_enterPoint, Vec3d(-6.5f, 0.5f, 0.f));
    EXPECT_NEAR(go.m_exitPoint.x, 5.5f, Near);
    EXPECT_NEAR(go.m_exitPoint.y, 0.f, Near);
    EXPECT_EQ(go.m_direction, 0) << "sideways: no vertical eject";
    EXPECT_FALSE(go.m_destinationDoor.isValid());
    EXPECT_EQ(go.m_speed, 0.75f) << "the wait time";
    EXPECT_EQ(go.m_activateCheckpoint, 1) << "the fade flag";
    // From the right: code 2, out on the left.
    touch(a, companion, Vec2d(1.f, 0.f));
    ASSERT_EQ(log.travels.size(), 2u);
    EXPECT_NEAR(log.travels[1].m_exitPoint.x, -5.5f, Near);
    // A door turned up, entered from below: the vertical eject.
    Actor& up = actorAt(Vec2d(0.f, 0.5f), MTH_PI * 0.5f);
    door(up, m_tpl);
    touch(up, companion, Vec2d(-1.f, 0.f)); // below, in the door's frame
    ASSERT_EQ(log.travels.size(), 3u);
    EXPECT_EQ(log.travels[2].m_direction, 1);
    // A traveller that is gone: nothing.
    Bor_EventChangePage lost;
    lost.m_activator = ObjectRef();
    a.onEvent(&lost);
    EXPECT_EQ(log.travels.size(), 3u);
}

TEST_F(PageDoorTest, AOneWayDoorOnlyPassesTravellersFromItsOpenSide) {
    m_tpl.m_oneWay = 1;
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    Bor_ChangePageComponent& d = door(a, m_tpl);
    Actor& traveller = actorAt(Vec2d(-1.f, 0.5f));
    DoorLog log;
    log.listenTo(traveller);
    touch(a, traveller, Vec2d(1.f, 0.f));
    EXPECT_TRUE(log.travels.empty()) << "the blocked side";
    touch(a, traveller, Vec2d(-1.f, 0.f));
    EXPECT_EQ(log.travels.size(), 1u);
    // A shut door ignores every request.
    d.setShut(1);
    touch(a, traveller, Vec2d(-1.f, 0.f));
    EXPECT_EQ(log.travels.size(), 1u);
}

TEST_F(PageDoorTest, ALinkedDoorChangesOnlyTheEnterPointAndTheQueryAnswersTheLinkedDoorsPoints) {
    Actor& b = actorAt(Vec2d(30.f, 0.5f));
    b.setFlipped(1);
    Bor_ChangePageComponent& other = door(b, m_tpl);
    Actor& checkpoint = actorAt(Vec2d(40.f, 0.5f));
    auto* links = new LinkComponent();
    links->getChildren().push_back(linkTo(b));
    ChildEntry cp = linkTo(checkpoint);
    cp.addTag(StringID(Bor_ChangePageComponent::CheckpointTag), String8());
    links->getChildren().push_back(cp);
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    Bor_ChangePageComponent& d = door(a, m_tpl, true, links);
    EXPECT_EQ(d.getActivateCheckpoint(), checkpoint.getRef());
    Actor& traveller = actorAt(Vec2d(-1.f, 0.5f));
    DoorLog log;
    log.listenTo(traveller);
    touch(a, traveller, Vec2d(-1.f, 0.f));
    ASSERT_EQ(log.travels.size(), 1u);
    const Bor_EventTriggerChangePage& go = log.travels[0];
    EXPECT_EQ(go.m_enterPoint, Vec3d(-6.5f, 0.5f, 0.f));
    EXPECT_EQ(go.m_exitPoint, Vec3d(0.f, 0.5f, 0.f)) << "the door itself";
    EXPECT_EQ(go.m_destinationDoor, ActorRef(&b));
    EXPECT_EQ(go.m_sourceDoor, ActorRef(checkpoint.getRef())) << "the checkpoint travels along";
    // The sequence asks the flipped destination: out to its right.
    Bor_EventChangePageQueryPoints query;
    b.onEvent(&query);
    EXPECT_NEAR(query.m_firstPoint.x, 35.5f, Near);
    EXPECT_NEAR(query.m_firstPoint.y, 0.f, Near);
    EXPECT_NEAR(query.m_secondPoint.x, 36.5f, Near);
    EXPECT_EQ(query.m_value, 0);
    EXPECT_EQ(other.getDirection(), Bor_ChangePageComponent::Dir_Right);
}

TEST_F(PageDoorTest, ATeleportDoorSendsItsTravellerToTheLinkedDoorAndShowsIt) {
    Bor_ChangePageComponent_Template teleport;
    teleport.m_teleportMode = 1;
    teleport.m_closeFadeTime = 2.f;
    Actor& b = actorAt(Vec2d(30.f, 0.5f));
    DoorLog bLog;
    bLog.listenTo(b);
    door(b, m_tpl, false);
    auto* links = new LinkComponent();
    links->getChildren().push_back(linkTo(b));
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    door(a, teleport, true, links);
    // Hidden until a trigger enables it.
    a.enable();
    a.GetComponent<Bor_ChangePageComponent>()->Update(1.f / 60.f);
    EXPECT_FALSE(a.isEnabled());
    EventTrigger on;
    on.m_activated = 1;
    a.onEvent(&on);
    EXPECT_TRUE(a.isEnabled());
    Actor& traveller = actorAt(Vec2d(-1.f, 0.5f));
    DoorLog log;
    log.listenTo(traveller);
    touch(a, traveller, Vec2d(-1.f, 0.f));
    ASSERT_EQ(log.travels.size(), 1u);
    EXPECT_EQ(log.travels[0].m_enterPoint, Vec3d(0.f, 0.5f, 0.f));
    EXPECT_EQ(log.travels[0].m_destinationDoor, ActorRef(&b));
    EXPECT_EQ(log.travels[0].m_activateCheckpoint, 1) << "a teleport fades";
    ASSERT_EQ(bLog.shows.size(), 1u);
    EXPECT_EQ(bLog.shows[0], 1.f) << "the linked door shows at once";
    // Without a linked door a teleport door sends nothing, and its close
    // request fades its own actor out.
    Actor& lone = actorAt(Vec2d(60.f, 0.5f));
    DoorLog loneLog;
    loneLog.listenTo(lone);
    door(lone, teleport);
    touch(lone, traveller, Vec2d(-1.f, 0.f));
    EXPECT_EQ(log.travels.size(), 1u);
    Bor_EventChangePage close;
    close.m_done = 1;
    lone.onEvent(&close);
    ASSERT_EQ(loneLog.shows.size(), 1u);
    EXPECT_EQ(loneLog.shows[0], 0.f);
}

TEST_F(PageDoorTest, PageDoorsBreakTogetherAndAreRebuiltWhenTheDoorCloses) {
    DoorLog logs[5];
    auto* links = new LinkComponent();
    for (int i = 0; i < 5; ++i) {
        Actor& barrier = actorAt(Vec2d(f32(i), 3.f));
        logs[i].listenTo(barrier);
        ChildEntry child = linkTo(barrier);
        child.addTag(StringID(Bor_ChangePageComponent::PageDoorTag), String8());
        links->getChildren().push_back(child);
    }
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    Bor_ChangePageComponent& d = door(a, m_tpl, true, links);
    d.Update(1.f / 60.f);
    EXPECT_EQ(logs[0].queries, 1);
    EXPECT_FALSE(d.arePageDoorsOpen());
    logs[1].broken = 1;
    d.Update(1.f / 60.f);
    EXPECT_TRUE(d.arePageDoorsOpen());
    EXPECT_EQ(logs[2].queries, 1) << "the queries stop at the broken one";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(logs[i].breaks, std::vector<i32>{1}) << "door " << i;
    EXPECT_TRUE(logs[4].breaks.empty()) << "a fifth door is not broken";
    EXPECT_EQ(logs[4].queries, 0) << "nor asked";
    // Open: no more queries; the close request rebuilds all five.
    d.Update(1.f / 60.f);
    EXPECT_EQ(logs[0].queries, 2);
    Bor_EventChangePage close;
    close.m_done = 1;
    a.onEvent(&close);
    EXPECT_FALSE(d.arePageDoorsOpen());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(logs[i].breaks, (std::vector<i32>{1, 0})) << "door " << i;
    EXPECT_EQ(logs[4].breaks, std::vector<i32>{0});
}

TEST_F(PageDoorTest, TheOpeningGrowsWhileALivingPlayerIsWithinTheRadiusBoundaryIncluded) {
    m_tpl.m_openingRadius = 3.f;
    m_tpl.m_openingTime = 0.5f;
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    auto* anim = new AnimatedComponent();
    a.addComponent(anim);
    anim->getInputs().push_back(Input(StringID(Bor_ChangePageComponent::OpeningInput), InputType_F32));
    Bor_ChangePageComponent& d = door(a, m_tpl);
    EXPECT_EQ(anim->getUpdateAnimInput(), &d);
    Actor& player = playerAt(0, Vec2d(3.f, 0.5f)); // on the boundary
    const f32 dt = 0.1f;
    for (int i = 0; i < 3; ++i) {
        Singletons::m_this.advanceFrame();
        d.Update(dt);
    }
    EXPECT_TRUE(d.isPlayerNear());
    EXPECT_NEAR(d.getOpening(), 0.3f, 1e-5f);
    d.updateAnimInput();
    EXPECT_NEAR(anim->getInputs()[0].getF32(), 0.6f, 1e-5f);
    for (int i = 0; i < 5; ++i) {
        Singletons::m_this.advanceFrame();
        d.Update(dt);
    }
    EXPECT_EQ(d.getOpening(), 0.5f) << "held at the opening time";
    // Just past the radius it closes again.
    player.setPos(Vec3d(3.01f, 0.5f, 0.f));
    Singletons::m_this.advanceFrame();
    d.Update(dt);
    EXPECT_FALSE(d.isPlayerNear());
    EXPECT_NEAR(d.getOpening(), 0.4f, 1e-5f);
}

TEST_F(PageDoorTest, AnOpeningTimeOfZeroOpensAtOnceInsteadOfGivingNoNumber) {
    m_tpl.m_openingRadius = 3.f;
    m_tpl.m_openingTime = 0.f;
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    auto* anim = new AnimatedComponent();
    a.addComponent(anim);
    anim->getInputs().push_back(Input(StringID(Bor_ChangePageComponent::OpeningInput), InputType_F32));
    Bor_ChangePageComponent& d = door(a, m_tpl);
    d.updateAnimInput();
    EXPECT_EQ(anim->getInputs()[0].getF32(), 0.f);
    playerAt(0, Vec2d(1.f, 0.5f));
    Singletons::m_this.advanceFrame();
    d.Update(0.1f);
    d.updateAnimInput();
    EXPECT_FALSE(std::isnan(anim->getInputs()[0].getF32()));
    EXPECT_EQ(anim->getInputs()[0].getF32(), 1.f);
}

TEST_F(PageDoorTest, TwoLinkedDoorsOpenTogetherWhicheverUpdatesFirst) {
    m_tpl.m_openingRadius = 3.f;
    m_tpl.m_openingTime = 1.f;
    Actor& b = actorAt(Vec2d(30.f, 0.5f));
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    auto* toB = new LinkComponent();
    toB->getChildren().push_back(linkTo(b));
    auto* toA = new LinkComponent();
    toA->getChildren().push_back(linkTo(a));
    Bor_ChangePageComponent& da = door(a, m_tpl, true, toB);
    Bor_ChangePageComponent& db = door(b, m_tpl, true, toA);
    playerAt(0, Vec2d(31.f, 0.5f)); // by door b
    for (int i = 0; i < 4; ++i) {
        Singletons::m_this.advanceFrame();
        if (i % 2) {
            da.Update(0.1f);
            db.Update(0.1f);
        } else {
            db.Update(0.1f);
            da.Update(0.1f);
        }
        EXPECT_EQ(da.getOpening(), db.getOpening()) << "frame " << i;
        EXPECT_TRUE(da.isPlayerNear()) << "frame " << i;
    }
    EXPECT_NEAR(db.getOpening(), 0.4f, 1e-5f);
}

TEST_F(PageDoorTest, ThePlayersSpawnAboveTheDoorByTheirRadius) {
    Actor& a = actorAt(Vec2d(4.f, 0.5f));
    Bor_ChangePageComponent& d = door(a, m_tpl);
    EXPECT_EQ(d.getPlayerSpawnPos(1), Vec2d(4.f, 0.5f)) << "no active player 1";
    Actor& player = playerAt(0, Vec2d(0.f, 0.5f));
    // A body of radius 0.75 (kept to the end of the program: the actor
    // goes after this test's locals).
    static PhysComponent_Template body;
    body.m_radius = 0.75f;
    zoktest::addLoadedComponent<PhysComponent>(player, body);
    player.setAngle(MTH_PI * 0.5f); // up is then -x
    const Vec2d at = d.getPlayerSpawnPos(0);
    EXPECT_NEAR(at.x, 4.f - 0.75f, Near);
    EXPECT_NEAR(at.y, 0.5f, Near);
    EXPECT_EQ(d.getPlayerSpawnFlipped(0), 0);
}

} // namespace

namespace {

using namespace doortest;

// The animated page door hands the crossing to the game manager's
// sequence: the linked page door, the tagged checkpoint, the players'
// animation and the start (the polyline's first point, else the door).
class AnimPageDoorTest : public DoorWorldFixture {
protected:
    Bor_ChangePageWithAnimComponent& animDoor(Actor& a, LinkComponent* links) {
        if (links) {
            a.addComponent(links);
            links->setTemplate(&m_linkTpl);
            links->onActorLoaded(Pickable::HotReloadType(0));
        }
        return *zoktest::addLoadedComponent<Bor_ChangePageWithAnimComponent>(a, m_animTpl);
    }
    void touch(Actor& doorActor, Actor& traveller) {
        Bor_EventChangePage page;
        page.m_activated = 1;
        page.m_activator = traveller.getRef();
        doorActor.onEvent(&page);
    }
    bool listed() { return gameManager().isPlayingSeq(&gameManager().m_seqChangePageWithAnim) >= 0; }

    LinkComponent_Template m_linkTpl;
    Bor_ChangePageComponent_Template m_pageTpl;
    Bor_ChangePageWithAnimComponent_Template m_animTpl;
};

TEST_F(AnimPageDoorTest, WithoutALinkedPageDoorNothingHappens) {
    Actor& other = actorAt(Vec2d(30.f, 0.5f)); // linked, but no page door
    auto* links = new LinkComponent();
    links->getChildren().push_back(linkTo(other));
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    Bor_ChangePageWithAnimComponent& d = animDoor(a, links);
    touch(a, playerAt(0, Vec2d(0.f, 0.5f)));
    EXPECT_EQ(d.getCrossings(), 0u);
    EXPECT_FALSE(listed());
}

TEST_F(AnimPageDoorTest, TheCrossingStartsAtTheDoorWithoutItsPolylineAndTakesTheLinkedDoorAndCheckpoint) {
    m_animTpl.m_playerAnim = StringID("walk_in");
    m_animTpl.m_startPolyline = StringID("door_start"); // no animation: not found
    Actor& b = actorAt(Vec2d(30.f, 0.5f));
    zoktest::addLoadedComponent<Bor_ChangePageComponent>(b, m_pageTpl);
    Actor& cp = actorAt(Vec2d(40.f, 0.5f));
    auto* links = new LinkComponent();
    links->getChildren().push_back(linkTo(b));
    ChildEntry tagged = linkTo(cp);
    tagged.addTag(StringID(Bor_ChangePageComponent::CheckpointTag), String8());
    links->getChildren().push_back(tagged);
    Actor& a = actorAt(Vec2d(2.f, 0.5f));
    a.setPos(Vec3d(2.f, 0.5f, 0.f));
    Bor_ChangePageWithAnimComponent& d = animDoor(a, links);
    touch(a, playerAt(0, Vec2d(2.f, 0.5f)));
    EXPECT_EQ(d.getCrossings(), 1u);
    ASSERT_TRUE(listed());
    const auto& seq = gameManager().m_seqChangePageWithAnim;
    EXPECT_EQ(seq.m_destinationDoor, ActorRef(&b));
    EXPECT_EQ(seq.m_checkpoint, ActorRef(cp.getRef()));
    EXPECT_EQ(seq.m_anim, StringID("walk_in"));
    EXPECT_EQ(seq.m_targetPos, Vec3d(2.f, 0.5f, 0.f)) << "the door's own position";
    gameManager().stopAllSequences();
}

} // namespace
