// The hero's answers on the real mover and physics world: the stick updates
// of the mover, the pedestal acceptance and the support's answers, crushes
// and the crush query, detection during a page travel, scale funnels, the
// waypoint network and the actor lock with its re-binding.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/ActorBind.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/player/HeroSupportTestSupport.h"

namespace {

using namespace ZOK;
using herotest::Hero;

// The events the hero sends to its own actor for a scale funnel, one line
// each.
class FunnelLog final : public IEventListener {
public:
    // Registers this listener for the four event classes it can format. The actor is handed a
    // pointer to the log, so the log has to outlive every event sent to that actor during the
    // test.
    void listenTo(Actor* actor) {
        for (u32 crc : {EventShow::GetClassCRCStatic(), EventTrail::GetClassCRCStatic(),
                        EventStopPlayer::GetClassCRCStatic(), EventTeleport::GetClassCRCStatic()})
            actor->registerEvent(crc, this);
    }
    // Turns an event into one text line by trying each class in turn, so a test can compare the
    // whole sequence, order included, with a list of strings. Floats are rounded to one or two
    // decimals, which keeps tiny differences out of the comparison.
    void onEvent(Event* e) override {
        char line[128];
        if (auto* s = DynamicCast<EventShow>(e))
            std::snprintf(line, sizeof line, "show %.2f in %.2f colour %d", s->getAlpha(), s->getTransitionTime(),
                          s->getChangeColor());
        else if (auto* t = DynamicCast<EventTrail>(e))
            std::snprintf(line, sizeof line, "trail start %d stop %d white %d", t->getStart(), t->getStopAtOnce(),
                          t->getColor() == Color(1.f, 1.f, 1.f, 1.f) ? 1 : 0);
        else if (auto* p = DynamicCast<EventStopPlayer>(e))
            std::snprintf(line, sizeof line, "stop %d", p->getStop());
        else if (auto* m = DynamicCast<EventTeleport>(e))
            std::snprintf(line, sizeof line, "teleport %.1f %.1f %.1f angle %.1f flags %d %d %d %d", m->m_position.x,
                          m->m_position.y, m->m_position.z, m->m_angle, m->m_apply, m->m_forceMove, m->m_flip,
                          m->m_setFlip);
        else
            return;
        // Reached only by the four known classes; the final else returns first, so an unknown
        // event leaves no empty line.
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// A partner answering where the hero snaps to it.
class SnapAnswer final : public IEventListener {
public:
    // The answer is written into the query itself, so the sender reads it from its own event
    // object once the call returns.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQuerySnapData>(e)) {
            q->setPosition(pos);
            q->setAngle(angle);
        }
    }
    Vec3d pos = Vec3d(2.f, 3.f, 0.f);
    // Differs from an unturned actor's angle of 0, so the lock test can tell that the hero's angle
    // came from this answer.
    f32 angle = 0.25f;
};

class HeroHandlersTest : public herotest::HeroSupportFixture {
protected:
    void SetUp() override {
        HeroSupportFixture::SetUp();
        // Set after the base set-up and before a test places its hero. Heroes are placed at y 0.5
        // over ground at y 0, which matches this radius.
        m_tpl.m_radius = 0.5f;
    }
    // A hero in the air at pos, falling at that speed.
    Hero& airHero(const Vec2d& pos, const Vec2d& speed) {
        Hero& h = placedHero(pos);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.changeState(&h.m_stateFalling);
        m_mover->setSpeed(speed);
        return h;
    }
};

// Sends one polyline update per row to a hero prepared by hand, then checks three separate
// outcomes: the wall-run switches, the bounce edge record and the late jump timer. Each row
// expects at most one of them to change.
TEST_F(HeroHandlersTest, StickUpdatesEndWallRunsBounceOnBouncyEdgesAndOpenTheLateJump) {
    Bor_GameMaterial_Template bouncy;
    // Both values matter: the first makes the edge bouncy, and the hurt level of 2 must turn up
    // again in the hero's bounce edge record.
    bouncy.m_bouncingEdge = 1;
    bouncy.m_hurtLevel = 2;
    const StringID bouncyId = material("world/bouncy_funnel.gmt", bouncy);
    struct Case {
        const char* name;
        bool bouncyEdge;
        bool polyline;     // the event names the polyline (else: left it)
        bool blocked;      // the polyline is the one bounced on this frame
        bool wallRunJump;  // in the jump off a wall run
        bool stuck;        // the mover stands on an edge
        bool wallRunEnds;  // the wall-stick switches go back
        bool bounceEdge;   // the bounce edge record is set
        f32 lateJumpTimer; // after the event
    };
    // Rows one and two differ only in the wall-run jump, which keeps the wall-run switches as they
    // are. Rows three and four differ only in the polyline being the blocked one, which suppresses
    // the bounce record. The last two differ only in standing on the edge, which keeps the late
    // jump timer at 0 instead of 0.2.
    const Case cases[] = {
        {"left the polyline", false, false, false, false, false, true, false, 0.f},
        {"left it in a wall-run jump", false, false, false, true, false, false, false, 0.f},
        {"the polyline bounced on this frame", true, true, true, false, false, false, false, 0.f},
        {"a bouncy edge", true, true, false, false, false, false, true, 0.f},
        {"a plain edge, in the air", false, true, false, false, false, false, false, 0.2f},
        {"a plain edge, standing on ground", false, true, false, false, true, false, false, 0.f},
    };
    for (const Case& c : cases) {
        clearAll();
        PolyLine* ground = line({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
        if (c.bouncyEdge)
            dress(ground, bouncyId);
        Hero& h = placedHero(Vec2d(0.f, 0.5f), c.stuck ? ground : nullptr);
        // The state and the flag are set together, since the row stands for a hero who is in the
        // jump state because of a wall run.
        if (c.wallRunJump) {
            h.changeState(&h.m_stateJump);
            h.m_wallRunJumpActive = 1;
        }
        // The three switches start at the opposite of what the end of a wall run sets, and the
        // timer starts at 0.5. Any change therefore shows, and so does a row that should leave
        // them alone.
        m_mover->setWallRunAllowed(1);
        m_mover->setWallGravity(0);
        m_mover->setDetachAtFallingWallCorners(0);
        h.m_wallRunTimer = 0.5f;
        h.m_lateJumpTimer = 0.f;
        if (c.blocked)
            h.m_blockedThisFrame = ground->getRef();
        // Without setPolyline the event keeps its default reference, which is how the hero is told
        // that it left the polyline.
        EventStickOnPolylineUpdate update;
        if (c.polyline)
            update.setPolyline(ground->getRef());
        update.setEdgeIndex(0);
        update.setVector(Vec2d(3.f, -4.f));
        h.processEventPolylineUpdate(&update);
        EXPECT_EQ(m_mover->isWallRunAllowed() == 0, c.wallRunEnds) << c.name;
        EXPECT_EQ(m_mover->isWallGravity() != 0, c.wallRunEnds) << c.name;
        EXPECT_EQ(m_mover->isDetachAtFallingWallCorners() != 0, c.wallRunEnds) << c.name;
        EXPECT_EQ(h.m_wallRunTimer, c.wallRunEnds ? 0.f : 0.5f) << c.name;
        EXPECT_EQ(h.m_bounceEdgePolyline.isValid(), c.bounceEdge) << c.name;
        if (c.bounceEdge) {
            EXPECT_EQ(h.m_bounceEdgeHurtLevel, 2u) << c.name;
            // The ground's only edge runs from x -5 to x 5, so its unit direction is (1, 0). The
            // speed of (3, -4) is recorded whole, not projected onto that direction.
            EXPECT_EQ(h.m_bounceEdgeCheckDir, Vec2d(1.f, 0.f)) << c.name;
            EXPECT_EQ(h.m_bounceEdgeSpeed, Vec2d(3.f, -4.f)) << c.name;
            EXPECT_EQ(h.m_bounceEdgeMaterial, bouncyId) << c.name;
        }
        EXPECT_FLOAT_EQ(h.m_lateJumpTimer, c.lateJumpTimer) << c.name;
    }
}

// Asks the hero through its actor whether it takes a pedestal at the given head point. Acceptance
// needs a falling or jumping state, no speed against gravity, feet within the scaled radius and no
// running lock on that same support.
TEST_F(HeroHandlersTest, APlayerComingDownTakesThePedestalWithinTheScaledRadius) {
    struct Case {
        const char* name;
        const char* state;
        f32 fallSpeed; // along gravity; below 0 rises
        f32 feetOffset;
        f32 scale;
        f32 initialScaleX;
        bool lockedFromSender;
        bool lockedFromAnother;
        bool accepted;
    };
    // A power of two, so 0.5 + 1/64 = 0.515625 is exact in a float and the rows just outside the
    // radius do not depend on rounding.
    const f32 beyond = 1.f / 64.f;
    // The limit is 0.5 times the current scale over the initial scale. At scale 2 over 1 it is
    // 1.0, so an offset of 1.0 is still accepted. With an initial scale of 0 the ratio counts as
    // 1, so 0.515625 is refused although it would lie inside a doubled limit.
    const Case cases[] = {
        {"falling onto the head", "StateFalling", 2.f, 0.f, 1.f, 1.f, false, false, true},
        {"at a standstill along gravity", "StateFalling", 0.f, 0.f, 1.f, 1.f, false, false, true},
        {"rising against gravity", "StateFalling", -0.5f, 0.f, 1.f, 1.f, false, false, false},
        {"jumping down onto it", "StateJump", 2.f, 0.f, 1.f, 1.f, false, false, true},
        {"standing", "StateIdle", 2.f, 0.f, 1.f, 1.f, false, false, false},
        {"feet exactly at the radius", "StateFalling", 2.f, 0.5f, 1.f, 1.f, false, false, true},
        {"feet just beyond it", "StateFalling", 2.f, 0.5f + beyond, 1.f, 1.f, false, false, false},
        {"twice as large: twice the radius", "StateFalling", 2.f, 1.f, 2.f, 1.f, false, false, true},
        {"an initial scale of 0: the radius at ratio 1", "StateFalling", 2.f, 0.5f + beyond, 2.f, 0.f, false, false,
         false},
        {"just left that support", "StateFalling", 2.f, 0.f, 1.f, 1.f, true, false, false},
        {"just left another support", "StateFalling", 2.f, 0.f, 1.f, 1.f, false, true, true},
    };
    for (const Case& c : cases) {
        clearAll();
        Actor* support = new Actor();
        m_owners.push_back(support);
        const Vec2d head(0.f, 2.f);
        Hero& h = placedHero(Vec2d(0.f, 10.f));
        // The initial scale is set apart from the current one because the hero compares the two.
        // Only the x part varies between rows.
        m_moverActor->setWorldInitialScale(Vec2d(c.initialScaleX, 1.f));
        m_moverActor->setScale(Vec2d(c.scale, c.scale));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        PlayerControllerState* state = nullptr;
        // The table names states by class name, so the matching object is looked up among the
        // hero's own states by hashed name. A misspelt name leaves the pointer null and stops the
        // test at the assertion below.
        for (PlayerControllerState* s : h.getStates())
            if (s->GetObjectClassCRC() == ClassCRC::hash(c.state))
                state = s;
        ASSERT_NE(state, nullptr) << c.name;
        h.changeState(state);
        // The feet (the radius below the centre) that far above the head.
        m_moverActor->set2DPos(head + Vec2d(0.f, c.feetOffset + m_mover->getRadius()));
        // Gravity points along (0, -1), so the row's fall speed is negated: 2 becomes (0, -2),
        // moving down, and -0.5 becomes (0, 0.5), moving up.
        m_mover->setSpeed(Vec2d(0.f, -c.fallSpeed));
        if (c.lockedFromSender || c.lockedFromAnother) {
            // The running timer blocks only the support remembered beside it. Reference 77 stands
            // for some other support, so that row is still accepted.
            h.m_pedestalLockTimer = 0.3f;
            h.m_lastPedestalActor = c.lockedFromSender ? ActorRef(support) : ActorRef(ObjectRef(77u));
        }
        Bor_EventCheckPedestalSupport check;
        check.setSender(support->getRef());
        check.m_position = head;
        m_moverActor->onEvent(&check);
        EXPECT_EQ(check.m_flag, c.accepted ? 1 : 0) << c.name;
        EXPECT_EQ(h.m_pedestalActor.isValid(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(h.m_pedestalActor.getObjectRef(), support->getRef()) << c.name;
            // Once accepted, the mover is disabled and the hop timer starts at 0.25.
            EXPECT_TRUE(m_mover->isDisabled()) << c.name;
            EXPECT_EQ(h.m_pedestalHopTimer, 0.25f) << c.name;
        }
    }
    // A stuck hero does not take a pedestal.
    clearAll();
    PolyLine* ground = line({Vec2d(-5.f, 1.5f), Vec2d(5.f, 1.5f)});
    Hero& h = placedHero(Vec2d(0.f, 2.f), ground);
    h.changeState(&h.m_stateFalling);
    Bor_EventCheckPedestalSupport check;
    check.setSender(ObjectRef(5u));
    // The head point lies exactly at the feet and the state is falling, so neither distance nor
    // state can explain the refusal; what is left is the edge the hero stands on.
    check.m_position = Vec2d(0.f, 2.f) - Vec2d(0.f, m_mover->getRadius());
    h.processCheckPedestalSupport(&check);
    EXPECT_EQ(check.m_flag, 0);
}

// Drives the supporting side directly: a query is answered only while the hero supports and only
// for a listed passenger, and a release removes its sender from the list.
TEST_F(HeroHandlersTest, ASupportAnswersHisPassengersAndLetsThemGo) {
    herotest::HeadHero& h = heroOf<herotest::HeadHero>(Vec2d(0.f, 0.5f));
    // Fills the list with references 101 to 112, so index i holds 101 + i. Twelve entries are two
    // more than an answer reports.
    for (u32 i = 1; i <= 12; ++i)
        h.m_supportedPlayers.push_back(ObjectRef(100u + i));
    // Not supporting: nobody stands on him.
    Bor_EventQueryPedestalInfo info;
    info.setSender(ObjectRef(101u));
    h.onEvent(&info);
    EXPECT_EQ(info.m_isPedestal, 0);
    h.setSupporting(1);
    // A stranger is no passenger.
    Bor_EventQueryPedestalInfo stranger;
    stranger.setSender(ObjectRef(999u));
    h.onEvent(&stranger);
    EXPECT_EQ(stranger.m_isPedestal, 0);
    // A refused query keeps its default position, so the asker must look at m_isPedestal before
    // using the point.
    EXPECT_EQ(stranger.m_pedestalPos, Vec2d(0.f, 0.f));
    // A passenger learns the head point and the first ten passengers.
    h.onEvent(&info);
    EXPECT_EQ(info.m_isPedestal, 1);
    EXPECT_EQ(info.m_pedestalPos, h.getPedestalPos());
    EXPECT_EQ(info.m_flag, 1) << "the drop-allowed preset stays";
    ASSERT_EQ(info.m_supported.size(), 10u);
    // Index 9 holds 101 + 9 = 110, so the list is reported from its start and cut after ten.
    EXPECT_EQ(info.m_supported[9], ObjectRef(110u));
    // Leaving: the last passenger takes the place of the one who left.
    Bor_EventReleasePedestal release;
    release.setSender(ObjectRef(102u));
    h.onEvent(&release);
    ASSERT_EQ(h.m_supportedPlayers.size(), 11u);
    // Passenger 102 sat at index 1. The last entry, 112, moves into that slot and the list shrinks
    // from 12 to 11, so the order of passengers is not stable across releases.
    EXPECT_EQ(h.m_supportedPlayers[1], ObjectRef(112u));
    // A release from someone who is not in the list must change nothing, neither the size nor the
    // entries.
    release.setSender(ObjectRef(999u));
    h.onEvent(&release);
    EXPECT_EQ(h.m_supportedPlayers.size(), 11u);
}

TEST_F(HeroHandlersTest, CrushesAndTheCrushQueryByState) {
    struct Case {
        const char* name;
        const char* state;
        bool crushable; // the scene setting
        bool supporting;
        i32 answer;          // to the interaction query
        const char* crushed; // the state after a crush
        i32 bounce;          // the crusher's bounce flag after it
    };
    // The query and the crush follow different rules. A standing hero with the setting off answers
    // 0 and is crushed all the same, and supporting turns the answer to 0 without preventing the
    // crush. A dead soul answers 1 even with the setting off, but keeps its state and gives no
    // bounce.
    const Case cases[] = {
        {"a dead soul, the setting off", "StateDeadSoul", false, false, 1, "StateDeadSoul", 0},
        {"standing, the setting off", "StateIdle", false, false, 0, "StateCrushedByCharacter", 1},
        {"standing, the setting on", "StateIdle", true, false, 1, "StateCrushedByCharacter", 1},
        {"supporting, the setting on", "StateIdle", true, true, 0, "StateCrushedByCharacter", 1},
        {"already squashed: restarted in place", "StateCrushedByCharacter", false, false, 0, "StateCrushedByCharacter",
         1},
    };
    for (const Case& c : cases) {
        clearAll();
        Hero& h = placedHero(Vec2d(0.f, 0.5f));
        gameManager().setPlayersCrushable(c.crushable ? 1 : 0);
        for (PlayerControllerState* s : h.getStates())
            if (s->GetObjectClassCRC() == ClassCRC::hash(c.state))
                h.changeState(s);
        h.setSupporting(c.supporting ? 1 : 0);
        EventInteractionQuery query;
        // Asked before the crush, because the crush may change the state on which the answer
        // depends.
        m_moverActor->onEvent(&query);
        EXPECT_EQ(query.getAnswer(), c.answer) << c.name;
        const PlayerControllerState* before = h.getCurrentState();
        EventCrushed crush;
        m_moverActor->onEvent(&crush);
        EXPECT_EQ(h.getCurrentState()->GetObjectClassCRC(), ClassCRC::hash(c.crushed)) << c.name;
        if (std::string(c.state) == c.crushed) {
            EXPECT_EQ(h.getCurrentState(), before) << c.name << ": the state is not entered again";
        }
        EXPECT_EQ(crush.getCrushed(), c.bounce) << c.name;
    }
    // The setting lives in the game manager and not in the hero, so it is switched off again after
    // the last row.
    gameManager().setPlayersCrushable(0);
}

TEST_F(HeroHandlersTest, OnlyThePageDoorDetectsAHeroItCarries) {
    Hero& h = placedHero(Vec2d(0.f, 0.5f));
    const ActorRef door(ObjectRef(40u)), other(ObjectRef(41u));
    EXPECT_TRUE(h.isDetectable(other));
    // The restriction needs the travel flag as well as the door: before both are set, an unrelated
    // actor may detect the hero.
    h.m_changePageTravel = true;
    h.m_changePageDoor = door;
    EXPECT_TRUE(h.isDetectable(door));
    EXPECT_FALSE(h.isDetectable(other));
}

TEST_F(HeroHandlersTest, AScaleFunnelFadesTheHeroInAndOutAtItsNewScale) {
    Hero& h = placedHero(Vec2d(0.f, 0.5f));
    FunnelLog log;
    log.listenTo(m_moverActor);
    Bor_EventScaleFunnelTrigger in;
    in.m_value = 1;
    h.onEvent(&in);
    // On entry the hero fades to alpha 0 within 0.25, its white trail starts and the player is
    // stopped, in that order.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"show 0.00 in 0.25 colour 0", "trail start 1 stop 0 white 1", "stop 1"}));
    log.lines.clear();
    Bor_EventScaleFunnelTrigger out;
    out.m_value = 0;
    out.m_float = 0.5f;
    out.m_position = Vec2d(5.f, 6.f);
    h.onEvent(&out);
    // The trigger's m_float becomes the scale on both axes; it is applied as an absolute value,
    // here 0.5.
    EXPECT_EQ(m_moverActor->getScale(), Vec2d(0.5f, 0.5f));
    // The teleport comes first, so the hero is already at (5, 6) when it fades back in within
    // 0.20. The trail and the stop are then undone. The flags say that only the apply flag is set
    // on the teleport.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"teleport 5.0 6.0 0.0 angle 0.0 flags 1 0 0 0", "show 1.00 in 0.20 colour 0",
                                        "trail start 0 stop 0 white 1", "stop 0"}));
    // Smaller than before, or not: the comparison is strictly below 1.
    EXPECT_EQ(Hero::scaleFunnelExitFx(0.5f), StringID(0x49795F9Au));
    EXPECT_EQ(Hero::scaleFunnelExitFx(1.f), StringID(0x538A3A0Bu));
    EXPECT_EQ(Hero::scaleFunnelExitFx(2.f), StringID(0x538A3A0Bu));
}

TEST_F(HeroHandlersTest, TheWaypointReachesTheNetworkOnlyForARegisteredHero) {
    Bor_AINetworkManager::create();
    Bor_AINetworkManager* network = Bor_AINetworkManager::instance();
    ASSERT_NE(network, nullptr);
    Hero& h = placedHero(Vec2d(0.f, 0.5f));
    const ActorRef self(m_moverActor->getRef());
    // The actor is put into the network directly, while the hero's own registered flag stays 0.
    // This separates the two: the hero goes by its flag and does not ask the network.
    network->registerActor(self);
    // Looks the actor up again on each call, and gives an invalid reference both when it is not
    // found and when it has no waypoint yet.
    auto waypoint = [&] {
        const i32 at = network->find(self);
        return at < 0 ? ObjectRef() : network->getActors()[u32(at)].m_waypoint.getObjectRef();
    };
    Bor_EventAINetworkWaypoint event;
    event.m_waypoint = ObjectRef(61u);
    h.onEvent(&event);
    // The hero keeps the waypoint for itself in either case; the flag only decides whether it is
    // passed on to the network.
    EXPECT_EQ(h.m_currentWaypoint.getObjectRef(), ObjectRef(61u));
    EXPECT_FALSE(waypoint().isValid()) << "not registered by the hero";
    h.m_aiNetworkRegistered = 1;
    event.m_waypoint = ObjectRef(62u);
    h.onEvent(&event);
    EXPECT_EQ(waypoint(), ObjectRef(62u));
    Bor_AINetworkManager::destroy();
}

TEST_F(HeroHandlersTest, TheActorLockBindsToThePartnerAndGivesThePreviousParentBack) {
    // Runs the same lock twice, with the previous parent alive or deleted at the time of release,
    // since the hero holds that parent only by reference.
    for (const bool parentStays : {true, false}) {
        clearAll();
        Hero& h = placedHero(Vec2d(0.f, 0.5f));
        enterWorld(h);
        Actor* platform = new Actor();
        Actor* partner = new Actor();
        m_owners.push_back(platform);
        m_owners.push_back(partner);
        SnapAnswer snap;
        partner->registerEvent(EventQuerySnapData::GetClassCRCStatic(), &snap);
        platform->getBinding()->bindChild(m_moverActor->getRef());
        ASSERT_EQ(m_moverActor->getBinding()->getParent(), platform->getRef());
        // The lock animation names the partner; the lock state takes the lock.
        Bor_EventPlayLockAnim lock;
        lock.m_enable = 1;
        // The event carries the partner as the plain integer value of its reference, and the hero
        // turns it back into a reference.
        lock.m_value = i32(partner->getRef().getValue());
        h.onEvent(&lock);
        ASSERT_EQ(h.getCurrentState(), &h.m_stateLock) << parentStays;
        EXPECT_EQ(h.m_actorLocked, 1u);
        EXPECT_TRUE(m_mover->isDisabled());
        EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
        EXPECT_EQ(m_moverActor->getBinding()->getParent(), partner->getRef()) << parentStays;
        // The old parent is remembered when the lock is taken, since binding to the partner
        // replaces it.
        EXPECT_EQ(h.m_lockPreviousParent, platform->getRef());
        EXPECT_EQ(h.getPhantom()->getIsland(), nullptr) << "the phantom left the world";
        // Each frame: the partner's snap angle, the facing of the stick.
        h.m_moveData.m_moveDir = Hero::MoveDir_Left;
        h.m_stateLock.update(1.f / 60.f);
        EXPECT_EQ(m_moverActor->getAngle(), 0.25f);
        EXPECT_TRUE(m_moverActor->isFlipped());
        EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left));
        if (!parentStays) {
            delete platform;
            // The platform was pushed just before the partner, so it is the second entry from the
            // end. Its entry is removed along with the object, so the list keeps no pointer to a
            // deleted actor.
            m_owners.erase(m_owners.end() - 2);
        }
        // Leaving the lock: back on the platform when it still exists.
        h.changeState(&h.m_stateIdle);
        EXPECT_EQ(h.m_actorLocked, 0u);
        EXPECT_FALSE(h.m_lockPartner.isValid());
        EXPECT_FALSE(h.m_lockPreviousParent.isValid());
        EXPECT_FALSE(m_mover->isDisabled());
        EXPECT_NE(h.getPhantom()->getIsland(), nullptr) << "the phantom is back";
        if (parentStays) {
            EXPECT_EQ(m_moverActor->getBinding()->getParent(), platform->getRef());
        } else {
            // Let go by the partner at its next flush, and bound to nobody.
            partner->getBinding()->removePending();
            // The unbinding is only pending after the state change, so the parent is checked after
            // the partner has flushed its pending list.
            EXPECT_FALSE(m_moverActor->getBinding()->hasParent());
        }
    }
}

// The lock state releases only a lock that it took itself. Here the lock was taken beforehand, so
// it survives entering and leaving the state, and an explicit clear is needed to enable the mover
// again.
TEST_F(HeroHandlersTest, ALockAlreadyHeldIsLeftHeldByTheLockState) {
    Hero& h = placedHero(Vec2d(0.f, 0.5f));
    h.actorLock();
    h.changeState(&h.m_stateLock);
    h.changeState(&h.m_stateIdle);
    EXPECT_EQ(h.m_actorLocked, 1u);
    EXPECT_TRUE(m_mover->isDisabled());
    h.clearActorLock();
    EXPECT_FALSE(m_mover->isDisabled());
}

} // namespace
