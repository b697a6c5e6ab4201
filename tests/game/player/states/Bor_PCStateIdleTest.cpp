// The hero's idle state on the real mover: its entry, the order of its
// checks, walking off, the corner drop and the step jump, crouch, roll and
// slide, path blocking and pushing, and its exit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/math/Trigonometry.h"
#include "engine/events/IEventListener.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// A hero whose later operations answer as the test says.
class SeamHero : public Hero {
public:
    // Only gives the answer and changes no state, so a row where the punch succeeds still finds
    // the hero in idle and has to tell it by the returned true.
    bool setIdlePunch() override { return punch; }
    bool tryWallJump(int) override { return wallJump; }
    // Records every edge asked for, hits and misses alike, so a test can compare both which edges
    // were tried and in what order. Only a hit writes the index into info, which is how the corner
    // drop test follows the hold into m_pendingHangInfo.
    bool tryHangFromPolyline(PolyLine*, const PolyLineEdge*, u32 edgeIndex, int, HangingInfo& info) override {
        hangTries.push_back(edgeIndex);
        if (edgeIndex != hangEdge)
            return false;
        info.m_edgeIndex = edgeIndex;
        return true;
    }
    // The jump setting as the jump state takes off with it (the take-off
    // uses it up).
    void startJumpFx() override {
        takeOffMoveScale = m_jumpMoveScale;
        takeOffStillScale = m_jumpStillScale;
    }
    bool punch = false;
    bool wallJump = false;
    // The scales start at -1, a value no row expects, so a jump that never reached startJumpFx
    // cannot pass by accident.
    f32 takeOffMoveScale = -1.f, takeOffStillScale = -1.f;
    u32 hangEdge = 0xFFFFFFFFu; // the edge a hang is found on
    std::vector<u32> hangTries;
};

class HeroIdleTest : public HeroGroundFixture {
protected:
    // Builds a hero that has just entered idle from a fall. The floor is made once and reused by
    // later calls; a test that needs other ground sets m_ground before the first call. The entry
    // leaves m_justEntered set, so tests of later frames clear it themselves.
    SeamHero& standing(const Vec2d& pos = Vec2d(0.f, 0.5f)) {
        if (!m_ground)
            m_ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        SeamHero& h = heroOf<SeamHero>(pos, m_ground);
        h.changeState(&h.m_stateFalling);
        h.changeState(&h.m_stateIdle);
        return h;
    }
    // This is the mover's own list, not a copy: what a test pushes here is what the idle state
    // reads on its next call.
    PhysContactsContainer& contacts() { return StickToPolylineMoverAccess::contacts(*m_mover); }
    // The normal is always (1, 0), whatever the slope of the edge. A test that depends on the
    // normal has to overwrite it, as the step jump test does.
    SCollidableContact contactOn(PolyLine* p, u32 edge, const Vec2d& point) const {
        SCollidableContact c;
        c.m_owner = p->getRef();
        c.m_contactPoint = point;
        c.m_normal = Vec2d(1.f, 0.f);
        c.m_edgeIndex = edge;
        return c;
    }
    // Looks the state up through the current hero on each call, so it follows when a loop replaces
    // the hero. A reference kept from an earlier row would not.
    StateIdle& idle() { return m_hero->m_stateIdle; }
    PolyLine* m_ground = nullptr;
};

// The sprint ends only when both conditions meet: the hero was not on an edge before and the stick
// is at rest. Each of the other two rows changes one of them and keeps the sprint.
TEST_F(HeroIdleTest, EntryEndsASprintOnALandingWithTheStickReleased) {
    struct Case {
        const char* name;
        u32 wasOnEdge;
        f32 stickX;
        bool sprintKept;
    };
    const Case cases[] = {
        {"landing, stick released", 0, 0.f, false},
        {"landing, stick held", 0, 1.f, true},
        {"arriving on the ground", 1, 0.f, true},
    };
    for (const Case& k : cases) {
        SeamHero& h = standing();
        // standing() has already entered idle once. Going back to the fall lets the fields below
        // be arranged first and then be read by a second, real entry.
        h.changeState(&h.m_stateFalling);
        h.m_moveFlags = Hero::MoveFlag_Sprinting;
        h.m_sprintTimer = 0.f;
        h.m_wasOnEdge = k.wasOnEdge;
        h.m_moveInput = Vec2d(k.stickX, 0.f);
        h.changeState(&h.m_stateIdle);
        EXPECT_EQ((h.m_moveFlags & Hero::MoveFlag_Sprinting) != 0, k.sprintKept) << k.name;
        // The timer was zeroed before the entry, so 0 means untouched, while an ended sprint
        // leaves m_landingSprintTime in it.
        EXPECT_EQ(h.m_sprintTimer, k.sprintKept ? 0.f : m_heroTpl.m_landingSprintTime) << k.name;
        EXPECT_TRUE(idle().m_justEntered) << k.name;
        // Each row builds its own hero, so the old actor goes first. The null keeps the freed
        // pointer from being used or deleted again.
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

// A running crouch lock at entry takes away the permission to crouch, and updateAllowFlags gives
// it back only once the stick has left down. Otherwise a player still holding down from the drop
// would crouch at once on landing.
TEST_F(HeroIdleTest, TheCrouchLockAfterADropFromAHold) {
    SeamHero& h = standing();
    h.changeState(&h.m_stateFalling);
    h.m_crouchLockTimer = 0.5f;
    h.changeState(&h.m_stateIdle);
    EXPECT_FALSE(idle().m_crouchAllowed);
    h.m_moveDir = Hero::MoveDir_Down;
    idle().updateAllowFlags();
    EXPECT_FALSE(idle().m_crouchAllowed) << "the same press does not crouch";
    h.m_moveDir = Hero::MoveDir_None;
    idle().updateAllowFlags();
    EXPECT_TRUE(idle().m_crouchAllowed);
}

TEST_F(HeroIdleTest, TheChecksRunInOrder) {
    // The scales differ from each other and from the plain 1 and the support jump's 0.5, so the
    // value seen at take-off tells which kind of jump was chosen.
    m_heroTpl.m_rollJumpMoveScale = 2.f;
    m_heroTpl.m_crouchJumpMoveScale = 3.f;
    m_heroTpl.m_crouchJumpSidePush = 7.f;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and a row can act only on the
        // hero it is handed.
        void (*arrange)(SeamHero&);
        // The returned value, which is not the same as a new state: a punch or a wall jump reports
        // true while this hero stays in idle.
        bool changed;
        const char* state; // "idle", "jump", "hit"
        // In both scales 9 means not written: the loop stores it beforehand, and it must survive
        // wherever no ordinary jump was set up.
        f32 moveScale;
        f32 stillScale;
    };
    typedef Hero H;
    // Most rows buffer a jump beside another condition, so the outcome shows which check wins. A
    // bounce with a buffered jump ends in the hit state, and a punch with one leaves both scales
    // at 9. Rolling also carries the crouch flag but gives 2 and not 3, so the roll has to be
    // tested before the crouch. Sliding takes a crouched hero back to the plain scale of 1.
    const Case cases[] = {
        {"a bounce first",
         [](SeamHero& h) {
             h.m_bounceHurtLevel = 5;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "hit", 9.f, 9.f},
        {"then an idle punch",
         [](SeamHero& h) {
             h.punch = true;
             h.m_hitBufferTimer = 0.1f;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "idle", 9.f, 9.f},
        {"no punch while the bounce-hit delay runs",
         [](SeamHero& h) {
             h.punch = true;
             h.m_hitBufferTimer = 0.1f;
             h.m_bounceHitDelayTimer = 0.1f;
         },
         false, "idle", 9.f, 9.f},
        {"a rolling jump",
         [](SeamHero& h) {
             h.m_moveFlags = H::MoveFlag_Rolling | H::MoveFlag_Crouching;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "jump", 2.f, 1.f},
        {"a crouched jump",
         [](SeamHero& h) {
             h.m_moveFlags = H::MoveFlag_Crouching;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "jump", 3.f, 1.f},
        {"a sliding crouch jumps plainly",
         [](SeamHero& h) {
             h.m_moveFlags = H::MoveFlag_Crouching | H::MoveFlag_Sliding;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "jump", 1.f, 1.f},
        {"a support jump with someone on top",
         [](SeamHero& h) {
             h.m_moveFlags = H::MoveFlag_Supporting;
             h.m_supportedPlayers.push_back(ObjectRef(7));
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "jump", 0.5f, 0.5f},
        {"supporting nobody jumps plainly",
         [](SeamHero& h) {
             h.m_moveFlags = H::MoveFlag_Supporting;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "jump", 1.f, 1.f},
        {"a wall jump takes over",
         [](SeamHero& h) {
             h.wallJump = true;
             h.m_jumpBufferTimer = 0.1f;
         },
         true, "idle", 9.f, 9.f},
        {"no jump on the first frame",
         [](SeamHero& h) {
             h.m_stateIdle.m_justEntered = true;
             h.m_jumpBufferTimer = 0.1f;
         },
         false, "idle", 9.f, 9.f},
        {"no jump under a low roof",
         [](SeamHero& h) {
             h.m_moveFlags = H::MoveFlag_LowRoof;
             h.m_jumpBufferTimer = 0.1f;
         },
         false, "idle", 9.f, 9.f},
    };
    for (const Case& k : cases) {
        SeamHero& h = standing();
        // The first frame after an entry refuses jumps. Without this line each jump row would
        // behave like the one named for the first frame.
        idle().m_justEntered = false;
        h.m_jumpMoveScale = h.m_jumpStillScale = 9.f;
        k.arrange(h);
        EXPECT_EQ(idle().checkStateChange(1.f / 60.f), k.changed) << k.name;
        const std::string state = k.state;
        const PlayerControllerState* expected = &h.m_stateIdle;
        if (state == "jump")
            expected = &h.m_stateJump;
        else if (state == "hit")
            expected = &h.m_stateHitReceive;
        EXPECT_EQ(h.getCurrentState(), expected) << k.name;
        const bool jumped = expected == &h.m_stateJump;
        // The take-off uses the hero's scales up, so after a jump the values caught in startJumpFx
        // are compared. Without a jump the fields themselves must still hold the 9.
        EXPECT_FLOAT_EQ(jumped ? h.takeOffMoveScale : h.m_jumpMoveScale, k.moveScale) << k.name;
        EXPECT_FLOAT_EQ(jumped ? h.takeOffStillScale : h.m_jumpStillScale, k.stillScale) << k.name;
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

TEST_F(HeroIdleTest, WalkingOffGivesTheLateJumpAndRightsAnUpsideDownHero) {
    SeamHero& h = standing();
    idle().m_justEntered = false;
    // Takes the hero off its edge without moving it, so the next check sees a hero who has lost
    // the ground while everything else is as before.
    m_mover->unstick(1);
    EXPECT_TRUE(idle().checkStateChange(1.f / 60.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    // The time left for a late jump is read from the template's m_hitReleaseTakeOffTime; changing
    // that value changes this grace period too.
    EXPECT_FLOAT_EQ(h.m_lateJumpTimer, m_heroTpl.m_hitReleaseTakeOffTime);
    EXPECT_EQ(h.m_rightedInAir, 0u);
    delete m_moverActor;
    m_moverActor = nullptr;

    // Upside down: half a turn and a flip keep the facing on screen.
    SeamHero& upside = standing();
    idle().m_justEntered = false;
    // Half a turn puts the hero on its head. The check must add the other half, and since a whole
    // turn may be stored as 2 pi or as 0, the angle is compared below through its shortest delta.
    m_moverActor->setAngle(3.1415927f);
    m_mover->unstick(1);
    EXPECT_TRUE(idle().checkStateChange(1.f / 60.f));
    EXPECT_NEAR(std::fabs(getShortestAngleDelta(m_moverActor->getAngle(), 0.f)), 0.f, 1e-5f);
    EXPECT_TRUE(m_moverActor->isFlipped());
    // The flag marks that the turn took place; the upright hero above must leave it at 0.
    EXPECT_EQ(upside.m_rightedInAir, 1u);
    EXPECT_EQ(upside.m_desiredLookDir, u32(Hero::MoveDir_Left));
}

TEST_F(HeroIdleTest, WalkingOffACeilingRunBlocksTheAirControl) {
    // The points run from right to left, the reverse of the floor, which turns the walkable side
    // downwards. The hero's centre at 2.5 then hangs 0.5 below the line.
    PolyLine* roof = line({Vec2d(20.f, 3.f), Vec2d(-20.f, 3.f)});
    // Set before standing() so that no floor is built and the hero is placed on the roof.
    m_ground = roof;
    SeamHero& h = standing(Vec2d(0.f, 2.5f));
    idle().m_justEntered = false;
    h.m_moveFlags = Hero::MoveFlag_Sprinting;
    m_mover->setWallRunAllowed(1);
    // One real frame lets the mover settle on the roof. That frame may change state and flags, so
    // idle is entered and the sprint set once more afterwards.
    frame(0.f, 0.f);
    // Guards the set-up: if the hero is not on a ceiling, the test stops here instead of checking
    // an ordinary walk-off.
    ASSERT_EQ(m_mover->getEdgeOrientationType(m_mover->getGroundDir()), 2u);
    h.changeState(&h.m_stateIdle);
    idle().m_justEntered = false;
    h.m_moveFlags = Hero::MoveFlag_Sprinting;
    // Cleared so that the last expectation can show that leaving a ceiling run grants no late
    // jump.
    h.m_lateJumpTimer = 0.f;
    m_mover->unstick(1);
    EXPECT_TRUE(idle().checkStateChange(1.f / 60.f));
    EXPECT_FLOAT_EQ(h.m_airControlTimer, m_heroTpl.m_jumpAirControlBlockTime);
    // The running timer and the full length are both set to the same value, so the block starts
    // with all of its time left.
    EXPECT_FLOAT_EQ(h.m_airControlTime, m_heroTpl.m_jumpAirControlBlockTime);
    EXPECT_EQ(h.m_lateJumpTimer, 0.f);
}

TEST_F(HeroIdleTest, TheCornerDropHangsFromTheLedgeOrItsNeighbour) {
    // Edge 0 is the long floor, edge 1 the last unit up to the brink at x = 1, and edge 2 the wall
    // going down from it. The hero stands on edge 1, so its next edge is the wall.
    m_ground = line({Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(1.f, -5.f)});
    struct Case {
        const char* name;
        u32 hangEdge;
        u32 flags;
        bool drops;
        // The edges asked for a hold, in order. The search stops at the first hit, so a hold on
        // edge 1 leaves edge 2 unasked, and a sprinting hero asks for none.
        std::vector<u32> tries;
    };
    const Case cases[] = {
        {"the ledge underfoot", 1, 0, true, {1}},
        {"its next edge", 2, 0, true, {1, 2}},
        {"no hold", 9, 0, false, {1, 2}},
        {"not while sprinting", 1, Hero::MoveFlag_Sprinting, false, {}},
    };
    for (const Case& k : cases) {
        SeamHero& h = heroOf<SeamHero>(Vec2d(0.9f, 0.5f), m_ground, 1);
        // Edge 1 is one unit long, so 0.9 along it is x = 0.9, matching the position above and
        // leaving 0.1 to the brink.
        StickToPolylineMoverAccess::setRelDist(*m_mover, 0.9f);
        h.changeState(&h.m_stateIdle);
        idle().m_justEntered = false;
        h.hangEdge = k.hangEdge;
        h.m_moveFlags = k.flags;
        // The drop depends on the corner pose, which is computed here by hand because no frame
        // runs in this test.
        h.m_cornerPose = h.calculateCornerPose();
        ASSERT_EQ(h.m_cornerPose, 2u) << "the brink ahead: " << k.name;
        h.m_moveDir = Hero::MoveDir_Down;
        EXPECT_EQ(idle().checkStateChange(1.f / 60.f), k.drops) << k.name;
        EXPECT_EQ(h.getCurrentState(),
                  k.drops ? static_cast<PlayerControllerState*>(&h.m_stateIdleToHang) : &h.m_stateIdle)
            << k.name;
        EXPECT_EQ(h.hangTries, k.tries) << k.name;
        if (k.drops) {
            // The hold found by the check is handed on through the hero, and the next state has to
            // receive the edge that answered.
            EXPECT_EQ(h.m_pendingHangInfo.m_edgeIndex, k.hangEdge) << k.name;
        }
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

// Callers must not take false as proof that idle is still current: the step jump moves the hero to
// falling and returns false all the same.
TEST_F(HeroIdleTest, AStepJumpChangesStateButReportsNoChange) {
    SeamHero& h = standing();
    idle().m_justEntered = false;
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    h.m_moveDir = Hero::MoveDir_Right;
    h.m_steadyDirection = 1;
    const Vec2d at = m_moverActor->get2DPos();
    const f32 r = m_mover->getRadius();
    PolyLine* step = line({Vec2d(0.3f, 0.f), Vec2d(0.5f, 0.1f)});
    // The contact list is written by hand: the ground under the hero twice, then the face of a
    // step. No frame runs in between that could replace it.
    contacts().clear();
    contacts().push_back(contactOn(m_ground, 0, at - Vec2d(0.f, r)));
    contacts().push_back(contactOn(m_ground, 0, at - Vec2d(0.f, r)));
    // The touch lies 0.3 ahead and 0.05 above the hero's lowest point, low enough to be taken as a
    // step.
    SCollidableContact face = contactOn(step, 0, at + Vec2d(0.3f, 0.05f - r));
    // Leans back against a walk to the right and slightly upwards. It is set directly and not
    // derived from the edge.
    face.m_normal = Vec2d(-0.8f, 0.45f);
    contacts().push_back(face);
    EXPECT_FALSE(idle().checkStateChange(1.f / 60.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    // The upward force is what lifts the hero over the step; the change to falling alone would
    // not.
    EXPECT_GT(m_mover->getForce().y, 0.f);
}

TEST_F(HeroIdleTest, SpecialMovesByGroundSpeedStickAndFlags) {
    typedef Hero H;
    struct Case {
        const char* name;
        f32 groundSpeed;
        u32 dir;
        // The flag words before and after are compared whole, so a row also fails when a flag is
        // left behind or added by mistake.
        u32 before;
        bool justEntered;
        u32 after;
    };
    const u32 crouch = H::MoveFlag_Crouching;
    // Rolling and sliding always go with crouching in this table. When the stick ends one at
    // speed, both bits go; when standing still ends it, the crouch remains.
    const u32 roll = H::MoveFlag_Rolling | crouch;
    const u32 slide = H::MoveFlag_Sliding | crouch;
    // The same stick gives different moves by speed and by m_justEntered. With down held on
    // arrival, 3 rolls and 2.9 only crouches; with down pressed later, 3 slides and 0.2 crouches.
    // A hero already crouched at 4 with the stick at rest starts to slide, while at 0.2 it stays
    // as it is.
    const Case cases[] = {
        {"still: down crouches", 0.f, H::MoveDir_Down, 0, false, crouch},
        {"still: up stands up", 0.f, H::MoveDir_Up, crouch, false, 0},
        {"still: a roll and a slide end", 0.f, H::MoveDir_None, roll, false, crouch},
        {"still: blocked, sideways stands up", 0.f, H::MoveDir_Right, crouch | H::MoveFlag_PathBlocked, false,
         H::MoveFlag_PathBlocked},
        {"a roll goes on along the stick", 4.f, H::MoveDir_Right, roll, false, roll},
        {"a roll ends against the stick", 4.f, H::MoveDir_Left, roll, false, 0},
        {"a slide goes on with down", 4.f, H::MoveDir_Down, slide, false, slide},
        {"a slide ends with a side stick", 4.f, H::MoveDir_Right, slide, false, 0},
        {"crouched at speed slides", 4.f, H::MoveDir_None, crouch, false, slide},
        {"crouched slowly stays", 0.2f, H::MoveDir_None, crouch, false, crouch},
        {"arriving fast with down rolls", 3.f, H::MoveDir_Down, 0, true, roll},
        {"arriving slowly with down crouches", 2.9f, H::MoveDir_Down, 0, true, crouch},
        {"down at speed slides", 3.f, H::MoveDir_Down, 0, false, slide},
        {"down at a walk crouches", 0.2f, H::MoveDir_Down, 0, false, crouch},
        {"a side stick stands up", 2.f, H::MoveDir_Right, crouch, false, 0},
        {"sprinting is seen", 2.f, H::MoveDir_Right, H::MoveFlag_Sprinting, false, H::MoveFlag_Sprinting},
    };
    for (const Case& k : cases) {
        SeamHero& h = standing();
        // Permits the crouch whatever the entry decided, so that only speed, stick and flags can
        // make the difference.
        idle().m_crouchAllowed = true;
        idle().m_justEntered = k.justEntered;
        h.m_moveFlags = k.before;
        h.m_moveDir = Hero::EMoveDir(k.dir);
        // The mover gets the same speed that is passed to the call, so the two cannot disagree.
        m_mover->setSpeed(Vec2d(k.groundSpeed, 0.f));
        // An output of the call. It starts at 0 and must become 1 just where the sprint flag is
        // still set afterwards.
        int sprintSeen = 0;
        idle().updateSpecialMoves(k.groundSpeed, sprintSeen);
        EXPECT_EQ(h.m_moveFlags, k.after) << k.name;
        EXPECT_EQ(sprintSeen, (k.after & H::MoveFlag_Sprinting) ? 1 : 0) << k.name;
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

TEST_F(HeroIdleTest, PathBlockingAndPushing) {
    SeamHero& h = standing();
    Actor* box = new Actor();
    PushLog pushes;
    // The wall only forwards to its owner, so the listener sits on the box: each force sent to it
    // is one entry in pushes.
    box->registerEvent(EventPushForce::GetClassCRCStatic(), &pushes);
    PolyLine* wall = line({Vec2d(0.5f, -1.f), Vec2d(0.5f, 1.f)});
    wall->setOwnerActor(box);
    const Vec2d at = m_moverActor->get2DPos();
    const f32 dt = 0.1f;
    // Replaces the whole list, so a false leaves the hero touching nothing, not even the floor.
    auto touching = [&](bool touch) {
        contacts().clear();
        if (touch)
            contacts().push_back(contactOn(wall, 0, Vec2d(0.5f, at.y)));
    };
    h.m_moveDir = Hero::MoveDir_Right;
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    touching(true);
    idle().updatePathBlocked(dt);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_PathBlocked);
    // The blocking line is remembered by reference from the first touch, well before any force is
    // sent.
    EXPECT_EQ(idle().m_pushPolyline, wall->getRef());
    // With the call above this makes five steps of 0.1 s without a force. The sixth sends the
    // first one.
    for (int i = 0; i < 4; ++i)
        idle().updatePathBlocked(dt);
    EXPECT_TRUE(pushes.forces.empty()) << "not before 0.5 s of contact";
    idle().updatePathBlocked(dt);
    ASSERT_EQ(pushes.forces.size(), 1u);
    EXPECT_NEAR(pushes.forces[0].x, m_heroTpl.m_pathBlockedPushForce, 1e-4f);
    // Contact lost for less than the grace time: the push goes on.
    touching(false);
    idle().updatePathBlocked(dt);
    idle().updatePathBlocked(dt);
    EXPECT_EQ(idle().m_pushPolyline, wall->getRef());
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_PathBlocked);
    // One push from before and one for each of the two steps without contact. Short gaps therefore
    // neither stop the force nor restart the wait.
    EXPECT_EQ(pushes.forces.size(), 3u);
    // A u-turn ends it and stops the hero.
    touching(true);
    // A small speed, so that the stop is visible: with the hero at rest the zero below would prove
    // nothing.
    m_mover->setSpeed(Vec2d(0.2f, 0.f));
    h.m_uTurning = 1;
    idle().updatePathBlocked(dt);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
    EXPECT_EQ(idle().m_pushTime, 0.f);
    // The wall outlives the box here, so its owner is taken away before the box is deleted.
    wall->setOwnerActor(nullptr);
    delete box;
}

TEST_F(HeroIdleTest, WhatBlocksThePath) {
    SeamHero& h = standing();
    const Vec2d at = m_moverActor->get2DPos();
    struct Case {
        const char* name;
        // Given relative to the hero and shifted by its position in the loop, so the rows hold
        // wherever the hero comes to stand.
        Vec2d a, b;  // the edge
        Vec2d point; // the contact, relative to the hero
        u32 dir;
        bool blocks;
    };
    // The slopes bracket the limit. From (0.2, -1) to (0.6, 1) the edge rises 2 over 0.4, about 79
    // degrees, which is 101 measured from the other side, and it blocks. Rising 2 over 1.2 gives
    // 59 and 121, and the hero walks up. The contact normal is the same in both, so it cannot be
    // what decides.
    const Case cases[] = {
        {"a wall ahead", Vec2d(0.5f, -1.f), Vec2d(0.5f, 1.f), Vec2d(0.5f, 0.f), Hero::MoveDir_Right, true},
        {"the same wall going left", Vec2d(0.5f, -1.f), Vec2d(0.5f, 1.f), Vec2d(0.5f, 0.f), Hero::MoveDir_Left, false},
        {"entirely above the hero", Vec2d(0.5f, 0.5f), Vec2d(0.5f, 1.f), Vec2d(0.5f, 0.6f), Hero::MoveDir_Right, false},
        {"entirely below", Vec2d(0.5f, -1.f), Vec2d(0.5f, -0.4f), Vec2d(0.5f, -0.45f), Hero::MoveDir_Right, false},
        {"a slope of 101 degrees against the walk", Vec2d(0.2f, -1.f), Vec2d(0.6f, 1.f), Vec2d(0.4f, 0.f),
         Hero::MoveDir_Right, true},
        {"a slope of 121 degrees is walked up", Vec2d(0.f, -1.f), Vec2d(1.2f, 1.f), Vec2d(0.6f, 0.f),
         Hero::MoveDir_Right, false},
    };
    for (const Case& k : cases) {
        PolyLine* edge = line({at + k.a, at + k.b});
        contacts().clear();
        contacts().push_back(contactOn(edge, 0, at + k.point));
        h.m_moveDir = Hero::EMoveDir(k.dir);
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        // A lost contact keeps the path blocked for a grace time. Without these resets a blocking
        // row could carry over into the next one.
        idle().clearPush();
        idle().m_blockedTimer = 0.f;
        // No time passes, so the answer comes from the contact alone. The flag is not cleared by
        // the test either; a row that does not block relies on this call to take it away.
        idle().updatePathBlocked(0.f);
        EXPECT_EQ((h.m_moveFlags & Hero::MoveFlag_PathBlocked) != 0, k.blocks) << k.name;
    }
}

// What survives depends on the state that follows: the support goes along into a jump only while
// someone is on top, and a slide goes along into a fall but not into a jump.
TEST_F(HeroIdleTest, ExitKeepsTheSupportIntoAJumpAndTheSlideIntoAFall) {
    SeamHero& h = standing();
    h.m_moveFlags = Hero::MoveFlag_Supporting;
    h.m_supportedPlayers.push_back(ObjectRef(7));
    h.changeState(&h.m_stateJump);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_Supporting);
    h.changeState(&h.m_stateIdle);
    // The list is emptied before the second jump, which must then drop the support that the first
    // one kept.
    h.m_supportedPlayers.clear();
    h.changeState(&h.m_stateJump);
    EXPECT_FALSE(h.m_moveFlags & Hero::MoveFlag_Supporting) << "nobody on top";

    h.changeState(&h.m_stateIdle);
    h.setSlide(1);
    h.changeState(&h.m_stateFalling);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_Sliding);
    h.changeState(&h.m_stateIdle);
    // Set again so that this exit starts from a sliding hero too, whatever the fall and the entry
    // did to the flag.
    h.setSlide(1);
    h.changeState(&h.m_stateJump);
    EXPECT_FALSE(h.m_moveFlags & Hero::MoveFlag_Sliding);
}

} // namespace
