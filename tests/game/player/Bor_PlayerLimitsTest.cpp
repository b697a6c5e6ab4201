// The hero's camera limits, base record, squash test, activation, squad
// record, soft collisions and AI data answer, on the real mover, physics
// world, game manager and the game's camera director (a camera of the test
// answers the limiter query).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/ICameraController.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PowerUpDisplay.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/SquashQueryRecorder.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// One frame at 60 per second. The base tests rely on it: a platform shifted by 1 unit in one such
// step reads as a speed of 1 / (1/60) = 60.
constexpr f32 LimitsDt = 1.f / 60.f;

// Hands the squash query to the test's recorder.
class LimitsHero : public Hero {
public:
    // With a recorder set, the question is logged and the recorder's answer is returned, so a test
    // decides whether something squashes the hero. With none set, the call falls through to the
    // game's own query, which the falling-ceiling test needs.
    const PolyLineEdge* querySquashingPolyline(ObjectRef polyline, const PolyLineEdge* edge, f32 radius,
                                               f32 reducedRadius) const override {
        return m_squash ? m_squash->ask(m_actor, polyline, edge, radius, reducedRadius)
                        : Hero::querySquashingPolyline(polyline, edge, radius, reducedRadius);
    }
    // Not owned. limitsHero() points it at the fixture's recorder for each hero it builds; a test
    // that wants the real query sets it back to null afterwards.
    testsupport::SquashQueryRecorder* m_squash = nullptr;
};

// A main camera at (x, y, 10) that answers the limiter query with its record.
class LimitsCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return m_pos; }
    f32 getDepth() const override { return m_pos.z; }
    void onCameraEvent(Event* event) override {
        // Other events pass through untouched. The record is copied into the query, so a later
        // edit of m_data reaches the hero only after the director has asked again; see
        // refreshCamera().
        if (auto* query = DynamicCast<Bor_EventQueryCameraLimiter>(event)) {
            query->m_data = m_data;
            query->m_answered = 1;
        }
    }
    Vec3d m_pos = Vec3d(0.f, 0.f, 10.f);
    Bor_CameraLimiterData m_data;
};

// One shared log of the activation's steps, in their order.
std::vector<std::string> g_limitsSteps;

// Each override logs its step first and then calls the real manager, so the records still exist
// and the tests can check both the order and the result.
class LimitsAvoidance : public Bor_AvoidanceManager {
public:
    Bor_SquadMemberData* addMember(ObjectRef object) override {
        g_limitsSteps.push_back("squad added");
        return Bor_AvoidanceManager::addMember(object);
    }
    void removeMember(ObjectRef object) override {
        g_limitsSteps.push_back("squad removed");
        Bor_AvoidanceManager::removeMember(object);
    }
};

// Says what the hero has done when its hook is reached.
class LimitsDisplay : public Bor_PowerUpDisplay {
public:
    // A new instance has no hero yet. state() dereferences m_hero, so the pointer must be set
    // before either activation hook runs.
    IRTTIObject* CreateNewObject() const override { return new LimitsDisplay(); }
    void onBecomeActive() override { g_limitsSteps.push_back(state("on")); }
    void onBecomeInactive() override { g_limitsSteps.push_back(state("off")); }
    // Builds text such as "display 0 on squad pad network". The suffixes come in a fixed order and
    // each appears only if that registration is in force at the moment of the call, so one string
    // comparison shows what was done before the display was reached.
    std::string state(const char* what) const {
        return "display " + std::to_string(m_index) + " " + what + (m_hero->m_squadData ? " squad" : "") +
               (m_hero->m_listenerRegistered ? " pad" : "") + (m_hero->m_aiNetworkRegistered ? " network" : "");
    }
    const Hero* m_hero = nullptr;
    u32 m_index = 0;
};

// Answers a snap query with the actor's current position. Moving the actor between two updates
// therefore moves the base of a hero who hangs on it.
class SnapAnswerAt final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQuerySnapData>(e))
            q->setPosition(m_actor->getPos());
    }
    Actor* m_actor = nullptr;
};

class HeroLimitsTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(4);
        // All four players start alive and active, so a test that needs a dead or invulnerable one
        // changes just that player.
        for (u32 i = 0; i < 4; ++i) {
            Bor_Player* p = gameManager().getBorPlayer(i);
            p->setActive(1);
            p->setCurrentGameMode(0);
            p->m_hitPoints = 5;
        }
        // Goes into the template before any hero is loaded from it. The squash test asserts that
        // the hero has a phantom and then follows its position.
        m_heroTpl.m_phantomShape = new PhysShapeBox(Vec2d(0.4f, 1.f));
        // Drawn from left to right, which gives its edge the direction (1, 0). The signs expected
        // for pushes along the ground depend on that direction.
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        m_director = Bor_CameraControllerManager::get();
        ASSERT_NE(m_director, nullptr);
        // Eject margins 1 with strength 3, death margins 4, 2 s off screen.
        Bor_CameraLimiterData& d = m_camera.m_data;
        d.m_ejectEnabled = 1;
        d.m_ejectMarginLeft = d.m_ejectMarginRight = d.m_ejectMarginTop = d.m_ejectMarginBottom = 1.f;
        d.m_ejectLeft = d.m_ejectRight = d.m_ejectTop = d.m_ejectBottom = 1;
        d.m_ejectStrength = 3.f;
        d.m_ejectStateChange = 0;
        d.m_deathEnabled = 1;
        d.m_deathMarginLeft = d.m_deathMarginRight = d.m_deathMarginTop = d.m_deathMarginBottom = 4.f;
        d.m_offscreenDeathDelay = 2.f;
        d.m_limiterActive = 1;
        // The camera has to be registered and made the main one before the refresh below, because
        // the view, eject and death boxes are then read from the director and not from the camera.
        m_director->registerCameraController(&m_camera);
        m_director->setMainCameraController(&m_camera, 1.f, 1.f);
        refreshCamera();
    }
    void TearDown() override {
        // The other heroes go first, while the director and the game manager still stand. The
        // camera is a member of this fixture, so it is unregistered before it is destroyed, and
        // the cinematic flag is cleared so that it can't leak into the next test. The base fixture
        // comes last.
        for (Actor* a : m_others)
            delete a;
        m_others.clear();
        m_director->unregisterCameraController(&m_camera);
        if (CinematicManager* cinematics = CinematicManager::instance())
            cinematics->setPlaying(0);
        HeroGroundFixture::TearDown();
    }
    // Runs the director's end-of-frame pass. Call it after every change to m_camera.m_data, and
    // before reading a box that depends on the change.
    void refreshCamera() { m_director->onEndUpdateProcess(LimitsDt); }
    AABB view() const {
        AABB box;
        // The boxes are taken at depth 0, the plane the heroes stand in. EXPECT is used because
        // the ASSERT macros of gtest return without a value and so can't be used in a function
        // that returns one.
        EXPECT_TRUE(m_director->getAABB(0.f, box));
        return box;
    }
    AABB ejectBox() const {
        AABB box;
        // Asks the director's own limiter data, so a box reflects the last refresh and not an
        // unrefreshed edit of the camera's record.
        EXPECT_TRUE(m_director->getLimiterData().getEjectAABB(0.f, box));
        return box;
    }
    AABB deathBox() const {
        AABB box;
        EXPECT_TRUE(m_director->getLimiterData().getDeathAABB(0.f, box));
        return box;
    }
    // Player index's hero at pos (on the floor when stuck), idle, a camera
    // subject of box (-1, -1)..(1, 1); the previous test hero is gone.
    LimitsHero& limitsHero(const Vec2d& pos, bool stuck = true, u32 index = 1) {
        // The old actor is unregistered as a camera subject while its reference can still be
        // taken, and only then deleted. A hero reference returned by an earlier call must not be
        // used after this one.
        if (m_moverActor) {
            m_director->unregisterSubject(m_moverActor->getRef());
            delete m_moverActor;
            m_moverActor = nullptr;
        }
        // Several tests kill the player's hero and then ask for another. Hit points live in the
        // player and not in the hero, so they would otherwise stay at 0 for the new one.
        player(index).m_hitPoints = 5;
        LimitsHero& h = heroOf<LimitsHero>(pos, stuck ? m_floor : nullptr, 0);
        join(h, *m_moverActor, index);
        h.m_squash = &m_squash;
        return h;
    }
    void join(Hero& h, Actor& actor, u32 index) {
        // Makes an actor the current one of a player. The player knows the actor before the index
        // event tells the hero which player he belongs to; the state is set after that. The camera
        // subject component is added before the actor is registered with the director. Without
        // that registration the camera limits do not apply to the hero.
        actor.setWorldInitialScale(Vec2d(1.f, 1.f));
        actor.setScale(Vec2d(1.f, 1.f));
        player(index).registerActor(actor.getRef(), 0, 1, 1);
        player(index).setCurrentActor(actor.getRef());
        EventPlayerIndexChange change(index);
        actor.onEvent(&change);
        h.changeState(&h.m_stateIdle);
        h.m_cameraSubject = zoktest::addLoadedComponent<CameraSubjectComponent>(actor, m_subjectTpl);
        m_director->registerSubject(actor.getRef(), 0.f, 1, 0, 0);
    }
    // Another player's hero standing on the floor x to the right of the
    // test's hero, at its height.
    Hero& otherHero(u32 index, f32 x) {
        Actor* actor = new Actor();
        // Owned by the fixture from here on: deleted in TearDown(), or earlier by a test that
        // empties the list between its cases.
        m_others.push_back(actor);
        const Vec3d self = m_moverActor->getPos();
        actor->setPos(Vec3d(self.x + x, self.y, 0.f));
        StickToPolylinePhysComponent* mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*actor, m_tpl);
        Hero* h = zoktest::addLoadedComponent<Hero>(*actor, m_heroTpl);
        mover->forceStickOnEdge(m_floor, &m_floor->getEdgeAt(0), 0);
        // The position is set a second time so that the requested distance x holds whatever place
        // the sticking gave the actor. The soft collision cases compute their expected force from
        // exactly this distance.
        actor->setPos(Vec3d(self.x + x, self.y, 0.f));
        h->m_wasOnEdge = 1;
        join(*h, *actor, index);
        return *h;
    }
    Bor_Player& player(u32 i) { return *gameManager().getBorPlayer(i); }
    // The push of one limiter step from rest of forces.
    Vec2d limiterPush(Hero& h) {
        // Forces add up on the mover, so they are cleared first; what is read at the end is then
        // the push of this one step. The speed set by a test beforehand is what the fading of the
        // push looks at.
        h.getCharacterPhys()->resetForces();
        h.updateCameraLimiter(LimitsDt);
        return h.getCharacterPhys()->getForce();
    }

    AIManager m_ai;
    PolyLine* m_floor = nullptr;
    Bor_CameraControllerManager* m_director = nullptr;
    LimitsCamera m_camera;
    CameraSubjectComponent_Template m_subjectTpl;
    testsupport::SquashQueryRecorder m_squash;
    std::vector<Actor*> m_others;
};

// --- camera limits -----------------------------------------------------------------

TEST_F(HeroLimitsTest, TheLimitsApplyConditionByCondition) {
    struct Case {
        const char* name;
        // A std::function and not a plain function pointer, because some cases capture the fixture
        // to reach the player or the director.
        std::function<void(LimitsHero&)> set;
        bool expected;
    };
    // Each case starts from a hero to whom the limits apply and breaks one condition, so a failure
    // names the condition responsible.
    const Case cases[] = {
        {"a live subject at play", [](LimitsHero&) {}, true},
        {"disabled", [](LimitsHero& h) { h.m_playerDisabled = 1; }, false},
        {"moving to a point", [](LimitsHero& h) { h.m_moveToPointActive = 1; }, false},
        {"no camera subject", [this](LimitsHero& h) { m_director->unregisterSubject(h.getActor()->getRef()); }, false},
        {"dead", [this](LimitsHero&) { player(1).m_hitPoints = 0; }, false},
        {"under a cinematic", [](LimitsHero&) { CinematicManager::instance()->setPlaying(1); }, false},
        {"starting the level", [](LimitsHero& h) { h.changeState(&h.m_stateStartLevel); }, false},
        {"at a star gate", [](LimitsHero& h) { h.changeState(&h.m_stateStargate); }, false},
    };
    // The loop and one of the cases use the instance without a check of their own.
    ASSERT_NE(CinematicManager::instance(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case may have changed outside the hero: the player's hit points
        // and the cinematic flag. The rest goes with the old hero.
        player(1).m_hitPoints = 5;
        CinematicManager::instance()->setPlaying(0);
        // Far outside the eject box, so that limits in force hold him.
        LimitsHero& h = limitsHero(Vec2d(ejectBox().getMax().x + 3.f, 0.5f));
        c.set(h);
        // useCameraLimits() tells whether the limits apply to him at all, isCameraLimited()
        // whether they hold him now. Standing 3 units outside the eject box makes both give the
        // same answer in every case.
        EXPECT_EQ(h.useCameraLimits(), c.expected);
        EXPECT_EQ(h.isCameraLimited(), c.expected);
        if (!c.expected) {
            // The step stops with both timers at 0 and the limits reported off.
            h.m_limiterDeathTimer = 0.5f;
            EXPECT_EQ(limiterPush(h), Vec2d(0.f, 0.f));
            EXPECT_EQ(h.m_limiterDeathTimer, 0.f);
            EXPECT_EQ(h.m_cameraLimiterActive, 1u);
        }
    }
}

TEST_F(HeroLimitsTest, OnTheEjectBoxBorderTheHeroIsInside) {
    const AABB e = ejectBox();
    // His subject box reaches 1 unit past the border here and yet he isn't held: the eject test
    // goes by his position, and the border itself still counts as inside. A step of 0.01 further
    // is enough to be outside.
    LimitsHero& h = limitsHero(Vec2d(e.getMax().x, 0.5f));
    EXPECT_FALSE(h.isCameraLimited());
    EXPECT_EQ(limiterPush(h), Vec2d(0.f, 0.f));
    m_moverActor->setPos(Vec3d(e.getMax().x + 0.01f, 0.5f, 0.f));
    EXPECT_TRUE(h.isCameraLimited());
    // The limits switched off by the camera: nobody is held.
    m_camera.m_data.m_ejectEnabled = 0;
    m_camera.m_data.m_limiterActive = 0;
    // Both switches are edited in the camera's record, and the director must ask for it again
    // before the hero can notice.
    refreshCamera();
    EXPECT_FALSE(h.isCameraLimited());
    EXPECT_EQ(limiterPush(h), Vec2d(0.f, 0.f));
    EXPECT_EQ(h.m_cameraLimiterActive, 0u) << "the record's active-limits flag is copied";
}

// The push is min(distance squared, 2) times the strength 3, directed into the box. At 1 outside
// that is 1 x 3 = 3; at 2 outside the square 4 is capped to 2, giving 6. Speed toward the box
// reduces it linearly: at 2.5 of a fade speed of 5 half remains, 1.5, and from 5 on nothing. Speed
// away from the box doesn't reduce it.
TEST_F(HeroLimitsTest, ThePushBackIntoTheEjectBox) {
    struct Case {
        const char* name;
        f32 outside;   // past the right side (negative: past the left side)
        f32 speedX;    // the mover's speed
        bool stuck;    // on the floor, whose direction is (1, 0)
        f32 fadeSpeed; // the template's pushFadeSpeed
        u32 stance;
        bool moverDisabled;
        f32 expectedX;
    };
    // The last two rows pin the fade speed of 0, where a plain ratio would divide by zero: a still
    // hero gets no push, one moving away gets all of it. For a stuck hero the push runs along the
    // floor's edge, turned when needed so that it points into the box.
    const Case cases[] = {
        {"1 outside, still: 1 x 3", 1.f, 0.f, false, 5.f, 0, false, -3.f},
        {"2 outside: the square stops at the maximum 2", 2.f, 0.f, false, 5.f, 0, false, -6.f},
        {"moving away gets it whole", 1.f, 3.f, false, 5.f, 0, false, -3.f},
        {"moving back at half the fade speed: half", 1.f, -2.5f, false, 5.f, 0, false, -1.5f},
        {"moving back at the fade speed: none", 1.f, -5.f, false, 5.f, 0, false, 0.f},
        {"moving back faster: none", 1.f, -9.f, false, 5.f, 0, false, 0.f},
        {"stuck: the edge turned against the way out", 1.f, 0.f, true, 5.f, 0, false, -3.f},
        {"stuck past the left side: the edge as it is", -1.f, 0.f, true, 5.f, 0, false, 3.f},
        {"swinging: never", 2.f, 0.f, false, 5.f, Hero::Stance_Swing, false, 0.f},
        {"a disabled mover: none", 1.f, 0.f, false, 5.f, 0, true, 0.f},
        {"a fade speed of 0, still: faded", 1.f, 0.f, false, 0.f, 0, false, 0.f},
        {"a fade speed of 0, moving away: whole", 1.f, 2.f, false, 0.f, 0, false, -3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AABB e = ejectBox();
        // The sign of outside picks the side: 1 means one unit past the right border, -1 one unit
        // past the left one.
        const f32 x = c.outside > 0.f ? e.getMax().x + c.outside : e.getMin().x + c.outside;
        LimitsHero& h = limitsHero(Vec2d(x, 0.5f), c.stuck);
        // Set after the hero is loaded, so the value must be read from the template when the push
        // is computed. The template is shared by all heroes of the test, hence the reset to 5 at
        // the end of each case.
        m_heroTpl.m_pushFadeSpeed = c.fadeSpeed;
        h.m_stance = Hero::EStance(c.stance);
        m_mover->setSpeed(Vec2d(c.speedX, 0.f));
        if (c.moverDisabled)
            m_mover->setDisabled(1, 0, 0);
        const Vec2d push = limiterPush(h);
        EXPECT_NEAR(push.x, c.expectedX, 1e-3f);
        EXPECT_NEAR(push.y, 0.f, 1e-5f);
        // This field holds the size of the push without its sign, which is why the expected value
        // goes through fabs.
        EXPECT_NEAR(h.m_cameraEjectPush, std::fabs(c.expectedX), 1e-3f);
        m_heroTpl.m_pushFadeSpeed = 5.f;
    }
}

TEST_F(HeroLimitsTest, TheCancelMovesFlagEndsTheGlideAndResetsTheStance) {
    m_camera.m_data.m_ejectStateChange = 1;
    refreshCamera();
    // Measured after the refresh. Both heroes of the first half stand 1 unit outside the eject
    // box, since the flag acts only on a hero who is being pushed back.
    const f32 outside = ejectBox().getMax().x + 1.f;
    LimitsHero& gliding = limitsHero(Vec2d(outside, 3.f), false);
    gliding.changeState(&gliding.m_stateHelicopter);
    // Makes sure that the glide really began; otherwise the falling state checked next could have
    // come from a refused state change.
    ASSERT_EQ(gliding.getCurrentState(), &gliding.m_stateHelicopter);
    limiterPush(gliding);
    EXPECT_EQ(gliding.getCurrentState(), &gliding.m_stateFalling);

    LimitsHero& walking = limitsHero(Vec2d(outside, 0.5f));
    walking.m_stance = Hero::Stance_Climb;
    limiterPush(walking);
    // On the ground only the stance is reset. The idle state stays, so the flag ends a move
    // without forcing each hero into the fall.
    EXPECT_EQ(walking.m_stance, Hero::Stance_Stand);
    EXPECT_EQ(walking.getCurrentState(), &walking.m_stateIdle);

    // Without the flag the glide goes on.
    m_camera.m_data.m_ejectStateChange = 0;
    refreshCamera();
    LimitsHero& kept = limitsHero(Vec2d(outside, 3.f), false);
    kept.changeState(&kept.m_stateHelicopter);
    limiterPush(kept);
    EXPECT_EQ(kept.getCurrentState(), &kept.m_stateHelicopter);
}

TEST_F(HeroLimitsTest, OffScreenOutsideTheDeathBoxForMoreThanATenthDies) {
    // His box reaches 1 to each side, so at 3 past the border its near side is still 2 outside the
    // death box.
    const f32 outside = deathBox().getMax().x + 3.f;
    // Frames of 0.05 s: two make exactly 0.1 s.
    LimitsHero& h = limitsHero(Vec2d(outside, 0.5f), false);
    h.updateCameraLimiter(0.05f);
    h.updateCameraLimiter(0.05f);
    EXPECT_FALSE(h.isDead());
    // An exact comparison is fine here: adding 0.05f to itself only doubles it, which gives 0.1f
    // without rounding. Since he still lives at exactly 0.1, the limit must be exceeded and not
    // just reached; the third frame does that.
    EXPECT_EQ(h.m_limiterDeathTimer, 0.1f);
    h.updateCameraLimiter(0.05f);
    EXPECT_TRUE(h.isDead());
    EXPECT_EQ(h.m_deathType, u32(Hero::DeathType_Instant));
    EXPECT_EQ(h.m_cameraLimitDeaths, 1u);

    // A frame on screen restarts the count.
    LimitsHero& back = limitsHero(Vec2d(outside, 0.5f), false);
    back.updateCameraLimiter(0.05f);
    back.updateCameraLimiter(0.05f);
    // Four frames off screen add up to 0.2 s in all, twice the limit. He survives only because
    // this one frame on screen between them sets both timers back to 0.
    m_moverActor->setPos(Vec3d(0.f, 0.5f, 0.f));
    back.updateCameraLimiter(0.05f);
    EXPECT_EQ(back.m_limiterDeathTimer, 0.f);
    EXPECT_EQ(back.m_offscreenDeathTimer, 0.f);
    m_moverActor->setPos(Vec3d(outside, 0.5f, 0.f));
    back.updateCameraLimiter(0.05f);
    back.updateCameraLimiter(0.05f);
    EXPECT_FALSE(back.isDead());
}

TEST_F(HeroLimitsTest, OffScreenLongerThanTheDelayDies) {
    // Off screen, his box touching the death box: the delay of 2 s counts.
    const f32 x = view().getMax().x + 2.f;
    // Guards the setup. His box spans 1 to 3 units past the view while the death margin is 4, so
    // he is wholly off screen but not outside the death box, and only the longer timer may run.
    ASSERT_LT(x + 1.f, deathBox().getMax().x);
    LimitsHero& h = limitsHero(Vec2d(x, 0.5f), false);
    // Quarter seconds are exact in binary, so eight of them make exactly 2. The delay has to be
    // exceeded as well: he lives at 2 s and dies in the ninth step, which also clears the timer.
    for (int i = 0; i < 8; ++i)
        h.updateCameraLimiter(0.25f);
    EXPECT_FALSE(h.isDead());
    EXPECT_EQ(h.m_offscreenDeathTimer, 2.f);
    EXPECT_EQ(h.m_limiterDeathTimer, 0.f);
    h.updateCameraLimiter(0.25f);
    EXPECT_TRUE(h.isDead());
    EXPECT_EQ(h.m_offscreenDeathTimer, 0.f);
    EXPECT_EQ(h.m_cameraLimitDeaths, 1u);

    // Without the death box a hero far away dies of the delay alone.
    m_camera.m_data.m_deathEnabled = 0;
    refreshCamera();
    // The death box can still be computed with its switch off; it just no longer counts for the
    // hero. At 20 units beyond it the tenth of a second would otherwise have killed him in the
    // first step.
    LimitsHero& far = limitsHero(Vec2d(deathBox().getMax().x + 20.f, 0.5f), false);
    for (int i = 0; i < 8; ++i)
        far.updateCameraLimiter(0.25f);
    EXPECT_FALSE(far.isDead());
    far.updateCameraLimiter(0.25f);
    EXPECT_TRUE(far.isDead());
}

TEST_F(HeroLimitsTest, AHeroWalkingOutOfTheScreenIsHeldAtTheEjectBox) {
    // A push strong enough to hold a walking hero: the demo's 3 only slows one.
    m_camera.m_data.m_ejectStrength = 1000.f;
    refreshCamera();
    const AABB e = ejectBox();
    // Starts 2 units inside the border, so that he has to walk out by himself and the push builds
    // up from zero.
    LimitsHero& h = limitsHero(Vec2d(e.getMax().x - 2.f, 0.5f));
    int pushed = 0;
    f32 farthest = -1e9f;
    for (int i = 0; i < 90; ++i) {
        frame(1.f, 0.f);
        pushed += h.m_cameraEjectPush > 0.f ? 1 : 0;
        farthest = std::max(farthest, m_moverActor->getPos().x);
    }
    EXPECT_GT(pushed, 0);
    EXPECT_GT(farthest, e.getMax().x) << "he walked past the border";
    // The push grows with the square of the distance until that square reaches the template's
    // maximum; the root of the maximum is the distance where it stops growing. With a maximum of 2
    // that is about 1.41 units. Staying nearer than this means that the growing part of the push
    // was enough to hold him.
    EXPECT_LT(farthest, e.getMax().x + std::sqrt(m_heroTpl.m_cameraEjectPushMax)) << "and was held near it";
    EXPECT_FALSE(h.isDead());
    // Let go, he is pushed back toward the box. The push shrinks with the
    // square of his distance to it, so he stops just outside, where it no
    // longer beats the floor's friction, still pressed toward the box.
    for (int i = 0; i < 60; ++i)
        frame(0.f, 0.f);
    // The margin of 0.1 tells a real return from a hero who merely stopped.
    EXPECT_LT(m_moverActor->getPos().x, farthest - 0.1f);
    EXPECT_LT(m_moverActor->getPos().x, e.getMax().x + 0.5f);
    EXPECT_GT(h.m_cameraEjectPush, 0.f);
    EXPECT_LT(h.m_cameraEjectPush, h.getCharacterPhys()->getFrictionForce());
}

// --- the base -----------------------------------------------------------------------

TEST_F(HeroLimitsTest, AMovingPlatformGivesItsSpeedKeptDuringTheLateJump) {
    // The base speed is the movement of the point he stands on divided by the frame time. The
    // first update has no earlier point to compare with, so it records the base and reports a
    // speed of 0.
    PolyLine* platform = line({Vec2d(-5.f, 2.f), Vec2d(5.f, 2.f)});
    LimitsHero& h = limitsHero(Vec2d(0.f, 2.5f), false);
    m_mover->forceStickOnEdge(platform, &platform->getEdgeAt(0), 0);
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_basePolyline, platform->getRef());
    EXPECT_EQ(h.m_baseEdgeIndex, 0u);
    EXPECT_EQ(h.m_baseSpeed, Vec2d(0.f, 0.f));
    auto moveBy = [&](const Vec2d& d) {
        // The new points count only once the polyline's data has been recomputed, so the two calls
        // belong together.
        platform->offsetData(d);
        platform->forceRecomputeData();
    };
    moveBy(Vec2d(1.f, 0.f));
    h.updateBaseInfo(LimitsDt);
    EXPECT_NEAR(h.m_baseSpeed.x, 60.f, 1e-2f);
    EXPECT_NEAR(h.m_baseSpeed.y, 0.f, 1e-3f);
    // A paused frame keeps the speed (never a division by 0).
    moveBy(Vec2d(1.f, 0.f));
    // The platform moves by 1 during the pause and by 1 again before the next real update. That
    // update gives 60 and not 120, which shows that the paused one kept the speed but still stored
    // the new position.
    h.updateBaseInfo(0.f);
    EXPECT_NEAR(h.m_baseSpeed.x, 60.f, 1e-2f);
    // Off the platform: the last move still measured, then kept while the
    // late jump runs, then zero.
    m_mover->unstick(1);
    moveBy(Vec2d(1.f, 0.f));
    h.updateBaseInfo(LimitsDt);
    EXPECT_NEAR(h.m_baseSpeed.x, 60.f, 1e-2f);
    EXPECT_FALSE(h.m_basePolyline.isValid());
    // The timer is set by hand and keeps the speed alive although there is no base any more. Once
    // it is 0, the next update drops the speed.
    h.m_lateJumpTimer = 0.1f;
    h.updateBaseInfo(LimitsDt);
    EXPECT_NEAR(h.m_baseSpeed.x, 60.f, 1e-2f);
    h.m_lateJumpTimer = 0.f;
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_baseSpeed, Vec2d(0.f, 0.f));
}

TEST_F(HeroLimitsTest, TheBaseOfAHangAPartnerAClimbAndOneThatVanished) {
    PolyLine* ledge = line({Vec2d(-2.f, 4.f), Vec2d(2.f, 4.f)});
    PolyLine* rope = line({Vec2d(3.f, 0.f), Vec2d(3.f, 6.f)});
    LimitsHero& h = limitsHero(Vec2d(0.f, 3.f), false);
    // Hanging at the middle of the ledge, which rises by 0.5 a frame.
    h.m_hangPolyline = ledge->getRef();
    h.m_hangEdgeIndex = 0;
    // The distance along an edge is a fraction of it, not a length: 0.5 on the ledge from (-2, 4)
    // to (2, 4) is its middle (0, 4). The rise of 0.5 per frame then gives 0.5 x 60 = 30.
    h.m_edgeDistance = 0.5f;
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_basePos, Vec2d(0.f, 4.f));
    ledge->offsetData(Vec2d(0.f, 0.5f));
    ledge->forceRecomputeData();
    h.updateBaseInfo(LimitsDt);
    EXPECT_NEAR(h.m_baseSpeed.y, 30.f, 1e-2f);
    // Hanging on a partner who moves left by 0.25.
    Actor* partner = new Actor();
    m_others.push_back(partner);
    partner->setPos(Vec3d(1.f, 5.f, 0.f));
    SnapAnswerAt snap;
    snap.m_actor = partner;
    partner->registerEvent(EventQuerySnapData::GetClassCRCStatic(), &snap);
    // The ledge is cleared so that the partner is the only thing he hangs on. His base position
    // comes from the snap query answered above; moving from 1 to 0.75 gives -0.25 x 60 = -15.
    h.m_hangPolyline = ObjectRef();
    h.m_hangCharacter = ActorRef(partner->getRef());
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_baseActor, ActorRef(partner->getRef()));
    EXPECT_FALSE(h.m_basePolyline.isValid());
    partner->setPos(Vec3d(0.75f, 5.f, 0.f));
    h.updateBaseInfo(LimitsDt);
    EXPECT_NEAR(h.m_baseSpeed.x, -15.f, 1e-2f);
    // Climbing the rope, which slides right by 0.1.
    h.m_hangCharacter = ActorRef();
    h.m_climbPolyline = rope->getRef();
    h.m_climbEdgeIndex = 0;
    // Fractions past 1 are cut to the end of the edge, here the top of the rope at (3, 6). The
    // slide of 0.1 per frame gives 0.1 x 60 = 6.
    h.m_edgeDistance = 2.f; // past the end: clamped to it
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_basePos, Vec2d(3.f, 6.f));
    EXPECT_FALSE(h.m_baseActor.isValid());
    rope->offsetData(Vec2d(0.1f, 0.f));
    rope->forceRecomputeData();
    h.updateBaseInfo(LimitsDt);
    EXPECT_NEAR(h.m_baseSpeed.x, 6.f, 1e-2f);
    // The rope is gone: no speed, no base.
    h.m_climbPolyline = ObjectRef();
    // The fixture keeps its lines in this list, so the rope is taken out before it is deleted
    // here; a later pass over the list would otherwise meet a dead pointer.
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i] == rope) {
            m_lines.erase(m_lines.begin() + long(i));
            break;
        }
    // Taken while the rope still exists. After the delete the reference no longer leads to an
    // object, and the update has to notice that instead of measuring a movement.
    const ObjectRef ropeRef = rope->getRef();
    delete rope;
    h.m_basePolyline = ropeRef;
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_baseSpeed, Vec2d(0.f, 0.f));
    EXPECT_FALSE(h.m_basePolyline.isValid());
}

TEST_F(HeroLimitsTest, TheBaseMaterialGivesTheShareAJumpInherits) {
    Bor_GameMaterial_Template fields;
    // The two material fields map onto different factors: m_pushAngle becomes the share of the
    // sideways base speed, m_pushParam that of the upward one. Different values show that they
    // aren't swapped.
    fields.m_pushAngle = 0.5f;
    fields.m_pushParam = 0.25f;
    PolyLine* platform = line({Vec2d(-5.f, 2.f), Vec2d(5.f, 2.f)});
    dress(platform, material("materials/carried.gmt", fields));
    LimitsHero& h = limitsHero(Vec2d(0.f, 2.5f), false);
    m_mover->forceStickOnEdge(platform, &platform->getEdgeAt(0), 0);
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_baseSpeedSideFactor, 0.5f);
    EXPECT_EQ(h.m_baseSpeedUpFactor, 0.25f);
    // The floor has no material: both back to 0.
    m_mover->forceStickOnEdge(m_floor, &m_floor->getEdgeAt(0), 0);
    h.updateBaseInfo(LimitsDt);
    EXPECT_EQ(h.m_baseSpeedSideFactor, 0.f);
    EXPECT_EQ(h.m_baseSpeedUpFactor, 0.f);
}

// --- the squash test ------------------------------------------------------------------

TEST_F(HeroLimitsTest, TheSquashTestAfterEachPhysicsStep) {
    struct Case {
        const char* name;
        std::function<void(LimitsHero&)> set;
        bool asked;
    };
    // Each row after the first sets one condition that suppresses the question. The phantom is
    // moved in all of them, so that part of the physics event must not depend on the squash test.
    const Case cases[] = {
        {"standing", [](LimitsHero&) {}, true},
        {"dead", [this](LimitsHero&) { player(1).m_hitPoints = 0; }, false},
        {"disabled", [](LimitsHero& h) { h.m_playerDisabled = 1; }, false},
        {"moving to a point", [](LimitsHero& h) { h.m_moveToPointActive = 1; }, false},
        {"in a bounce start", [](LimitsHero& h) { h.m_bounceMoveTime = 0.2f; }, false},
        {"invulnerable", [this](LimitsHero&) { player(1).m_invulnerable = 1; }, false},
        {"hanging on a ledge", [this](LimitsHero& h) { h.m_hangPolyline = m_floor->getRef(); }, false},
        {"hanging on a partner", [](LimitsHero& h) { h.m_hangCharacter = ActorRef(h.getActor()->getRef()); }, false},
        {"hopping on a pedestal", [](LimitsHero& h) { h.m_pedestalHopTimer = 0.1f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(1).m_hitPoints = 5;
        // Invulnerability belongs to the player and would outlive the hero of its case, so it is
        // cleared for each new one.
        player(1).m_invulnerable = 0;
        m_squash.m_questions.clear();
        LimitsHero& h = limitsHero(Vec2d(1.f, 0.5f));
        ASSERT_NE(h.getPhantom(), nullptr);
        c.set(h);
        // The actor is moved directly, and the phantom is expected to follow when the physics
        // event arrives.
        m_moverActor->setPos(Vec3d(2.f, 0.75f, 0.f));
        EventPhysicsUpdated updated;
        m_moverActor->onEvent(&updated);
        EXPECT_EQ(h.getPhantom()->getPos(), Vec2d(2.f, 0.75f)) << "the phantom follows in every case";
        // An ASSERT, because the first question is indexed right below.
        ASSERT_EQ(m_squash.m_questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const testsupport::SquashQueryRecorder::Question& q = m_squash.m_questions[0];
            EXPECT_EQ(q.actor, m_moverActor);
            EXPECT_EQ(q.polyline, m_floor->getRef());
            EXPECT_EQ(q.edge, &m_floor->getEdgeAt(0));
            EXPECT_EQ(q.radius, m_mover->getRadius());
            // The reduced radius is the mover's radius times the template's crush factor, here
            // 0.6. The comparison allows for the rounding of that product.
            EXPECT_FLOAT_EQ(q.reducedRadius, m_mover->getRadius() * 0.6f);
            EXPECT_FALSE(h.isDead()) << "no squashing polyline";
        }
    }
    // An answer kills: the crush nature, then the death of the other kind.
    LimitsHero& h = limitsHero(Vec2d(1.f, 0.5f));
    // Any edge will do: a non-null answer means squashed, null means that there is room.
    m_squash.m_answer = &m_floor->getEdgeAt(0);
    EventPhysicsUpdated updated;
    m_moverActor->onEvent(&updated);
    EXPECT_TRUE(h.isDead());
    EXPECT_EQ(h.m_lastHitNature, 1u);
    EXPECT_EQ(h.m_deathType, u32(Hero::DeathType_Other));
    m_squash.m_answer = nullptr;
}

TEST_F(HeroLimitsTest, ACeilingPressedOntoTheHeroCrushesHimThroughTheGamesOwnQuery) {
    // The hero stands on the floor; a ceiling comes down over him. Only one
    // that reaches into his reduced radius (the mover's radius times the
    // crush factor) squashes him; one that merely touches his body does not.
    struct Case {
        const char* name;
        f32 gapAboveCentre; // from the hero's centre to the ceiling
        bool moving;        // the ceiling came down since the last step
        bool invulnerable;
        bool squashed; // what the query answers
        bool dies;
    };
    // The gaps below are built from these two radii. With a factor of 0.6 the first, (r + 0.6r) /
    // 2 = 0.8r, lies within his body but outside the reduced radius, while half the reduced
    // radius, 0.3r, lies inside both.
    const f32 r = m_tpl.m_radius;
    const f32 reduced = r * m_heroTpl.m_crushRadiusFactor;
    // If the two radii were equal, no gap could touch the body without also reaching the reduced
    // radius, and the first case would test nothing.
    ASSERT_LT(reduced, r);
    const Case cases[] = {
        {"touching his body only", (r + reduced) * 0.5f, false, false, false, false},
        {"inside the reduced radius", reduced * 0.5f, false, false, true, true},
        {"a moving ceiling that came down onto him", reduced * 0.5f, true, false, true, true},
        {"a moving ceiling still above his reduced radius", (r + reduced) * 0.5f, true, false, false, false},
        {"invulnerable", reduced * 0.5f, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(1).m_invulnerable = c.invulnerable ? 1 : 0;
        LimitsHero& h = limitsHero(Vec2d(1.f, r));
        // Drops the recorder so that the hero asks the game's own query against the real physics
        // world.
        h.m_squash = nullptr;
        // Measured from where the hero really is after being stuck to the floor, not from the
        // position asked for.
        const f32 y = m_moverActor->getPos().y + c.gapAboveCentre;
        PolyLine* ceiling = nullptr;
        if (c.moving) {
            // The moving shape is created while the line is still 2 units higher, and its points
            // are then lowered to y. That order gives the shape a movement since the last step.
            // Registration comes last, when the line is in its final place.
            ceiling = new PolyLine();
            ceiling->addPoint(Vec2d(-5.f, y + 2.f));
            ceiling->addPoint(Vec2d(5.f, y + 2.f));
            ceiling->forceRecomputeData();
            ceiling->setPhysShape(new (MemoryId::mId_Physics) PhysShapeMovingPolyline(ceiling));
            ceiling->setPosAt(Vec2d(-5.f, y), 0);
            ceiling->setPosAt(Vec2d(5.f, y), 1);
            ceiling->forceRecomputeData();
            ceiling->onAddedToScene(&m_scene);
            ceiling->registerPhysic();
            m_lines.push_back(ceiling);
        } else {
            ceiling = line({Vec2d(-5.f, y), Vec2d(5.f, y)});
        }
        EventPhysicsUpdated updated;
        m_moverActor->onEvent(&updated);
        EXPECT_EQ(h.isDead(), c.dies);
        if (c.dies) {
            EXPECT_EQ(h.m_lastHitNature, 1u);
            EXPECT_EQ(h.m_deathType, u32(Hero::DeathType_Other));
        }
        // The ceiling or nothing: the floor he stands on never squashes him.
        EXPECT_EQ(
            Bor_AIUtils::getSquashingPolyline(m_moverActor, m_floor->getRef(), &m_floor->getEdgeAt(0), r, reduced),
            c.squashed ? &ceiling->getEdgeAt(0) : nullptr);
        // Removed from the fixture's list and deleted, so that the next case meets only its own
        // ceiling and nothing is deleted twice. In the invulnerable case the direct query above
        // still finds the ceiling: it is the hero who ignores it, not the query.
        m_lines.erase(std::find(m_lines.begin(), m_lines.end(), ceiling));
        delete ceiling;
    }
    player(1).m_invulnerable = 0;
}

// --- activation and the squad record ----------------------------------------------------

TEST_F(HeroLimitsTest, ActivationAndDeactivationInTheirOrder) {
    // The logging manager has to be in place before the hero is activated, since his registration
    // goes to whichever instance is current at that time.
    Bor_AvoidanceManager::destroy();
    Bor_AvoidanceManager::setInstance(new LimitsAvoidance());
    Bor_AINetworkManager::create();
    g_limitsSteps.clear();
    LimitsHero& h = limitsHero(Vec2d(1.f, 0.5f));
    // These are locals, and the hero only points to them. He lives on until TearDown(), so his
    // list is emptied before the test ends.
    LimitsDisplay displays[4];
    for (u32 i = 0; i < h.m_displays.size(); ++i) {
        displays[i].m_hero = &h;
        displays[i].m_index = i;
        h.m_displays[i] = &displays[i];
    }
    // Joining a player may already have registered the listener. Starting without it makes the
    // "pad" in the log a proof that the activation did it.
    if (h.m_listenerRegistered)
        h.removeListener();
    // The floor merely serves as a valid reference that can be recognised again in the network
    // entry.
    h.m_currentWaypoint = ActorRef(m_floor->getRef());
    m_heroTpl.m_squadRadius = 1.5f;
    h.onBecomeActive();
    // One step for the squad and one for each of the four displays; the entries are indexed below,
    // hence the ASSERT.
    ASSERT_EQ(g_limitsSteps.size(), 5u);
    EXPECT_EQ(g_limitsSteps[0], "squad added");
    // The displays last, in their order, once the hero has joined the rest.
    for (u32 i = 1; i < 5; ++i)
        EXPECT_EQ(g_limitsSteps[i], "display " + std::to_string(i - 1) + " on squad pad network");
    ASSERT_NE(h.m_squadData, nullptr);
    // The hero holds a pointer to the manager's own record and not a copy, so what he writes every
    // frame is what the manager sees.
    EXPECT_EQ(h.m_squadData, Bor_AvoidanceManager::instance()->findMember(m_moverActor->getRef()));
    EXPECT_EQ(h.m_squadData->radius, 1.5f);
    EXPECT_EQ(h.m_squadData->pos, m_moverActor->get2DPos());
    EXPECT_EQ(h.m_squadData->blocked, 1);
    const Bor_AINetworkManager* network = Bor_AINetworkManager::instance();
    const i32 entry = network->find(ActorRef(m_moverActor->getRef()));
    ASSERT_GE(entry, 0);
    EXPECT_EQ(network->getActors()[u32(entry)].m_waypoint, h.m_currentWaypoint);
    EXPECT_EQ(h.m_specialLevelFlag, 0u);
    // The squad record follows the hero every frame.
    m_moverActor->setPos(Vec3d(4.f, 0.5f, 0.f));
    h.updateSquadData(LimitsDt);
    EXPECT_EQ(h.m_squadData->pos, Vec2d(4.f, 0.5f));
    EXPECT_EQ(h.m_squadData->targetPos, Vec2d(4.f, 0.5f));
    // A second activation keeps the one record and the one network entry.
    g_limitsSteps.clear();
    h.onBecomeActive();
    EXPECT_EQ(Bor_AvoidanceManager::instance()->getMembers().size(), 1u);
    EXPECT_EQ(network->getActors().size(), 1u);

    g_limitsSteps.clear();
    // The display lines of the deactivation carry no suffix: squad, pad and network are all undone
    // before the first display is told.
    h.onBecomeInactive();
    ASSERT_EQ(g_limitsSteps.size(), 5u);
    EXPECT_EQ(g_limitsSteps[0], "squad removed");
    for (u32 i = 1; i < 5; ++i)
        EXPECT_EQ(g_limitsSteps[i], "display " + std::to_string(i - 1) + " off");
    EXPECT_EQ(h.m_squadData, nullptr);
    EXPECT_TRUE(Bor_AvoidanceManager::instance()->getMembers().empty());
    EXPECT_LT(network->find(ActorRef(m_moverActor->getRef())), 0);
    // Inactive, the frame's update has no record to write.
    h.updateSquadData(LimitsDt);
    EXPECT_EQ(h.m_squadData, nullptr);
    h.m_displays.clear();
    Bor_AINetworkManager::destroy();
    Bor_AvoidanceManager::destroy();
}

TEST_F(HeroLimitsTest, TheSpecialLevelSetsItsFlagOnActivation) {
    LimitsHero& h = limitsHero(Vec2d(1.f, 0.5f));
    // The tag is put into the file name of a level path. The flag is worked out anew at each
    // activation, so a second one under another level name clears it again, even without a
    // deactivation in between.
    gameManager().setCurrentLevelName(
        Path((std::string("levels/") + Bor_PlayerInputIds::SpecialLevelTag + ".isc").c_str()));
    h.onBecomeActive();
    EXPECT_EQ(h.m_specialLevelFlag, 1u);
    gameManager().setCurrentLevelName(Path("levels/another_level.isc"));
    h.onBecomeActive();
    EXPECT_EQ(h.m_specialLevelFlag, 0u);
    h.onBecomeInactive();
}

// --- soft collisions -------------------------------------------------------------------

TEST_F(HeroLimitsTest, SoftCollisionsPushAlongTheGround) {
    struct Case {
        const char* name;
        f32 apartInR;  // the distance in soft radii sums
        f32 selfSpeed; // this hero's speed along x (away from the other: negative)
        bool selfDead, otherDead;
        f32 selfRecovery, otherRecovery;
        bool region;        // inside a no-soft-collision region
        bool shooter;       // the other carries the shooter controller
        f32 expectedFactor; // of the force, negative: toward -x
    };
    // Separating speed weakens the push by 0.2 per unit, down to 0.9 of it: at 0.1 the result is
    // 0.75 x 0.98 = 0.735, at 50 it is 0.75 x 0.9 = 0.675. On one spot there is no direction to
    // push in, so the player slots decide. A live hero ignores a dead one, but a dead one is
    // pushed by both kinds.
    const Case cases[] = {
        {"exactly R apart: none", 1.f, 0.f, false, false, 1.f, 1.f, false, false, 0.f},
        {"on one spot: the lower slot steps back", 0.f, 0.f, false, false, 1.f, 1.f, false, false, -1.f},
        {"half R: three quarters", 0.5f, 0.f, false, false, 1.f, 1.f, false, false, -0.75f},
        {"half R moving toward him: whole", 0.5f, 1.f, false, false, 1.f, 1.f, false, false, -0.75f},
        {"half R separating slowly: 1 - 0.1 x 0.2", 0.5f, -0.1f, false, false, 1.f, 1.f, false, false, -0.735f},
        {"half R separating fast: at least 0.9", 0.5f, -50.f, false, false, 1.f, 1.f, false, false, -0.675f},
        {"a live hero and a dead one: none", 0.5f, 0.f, false, true, 1.f, 1.f, false, false, 0.f},
        {"a dead soul and a live one", 0.5f, 0.f, true, false, 1.f, 1.f, false, false, -0.75f},
        {"a dead soul and a dead one", 0.5f, 0.f, true, true, 1.f, 1.f, false, false, -0.75f},
        {"both half recovered", 0.25f, 0.f, false, false, 0.5f, 0.5f, false, false, -0.25f * 0.9375f},
        {"the other not recovered: none", 0.25f, 0.f, false, false, 1.f, 0.f, false, false, 0.f},
        {"a no-soft-collision region: none", 0.5f, 0.f, false, false, 1.f, 1.f, true, false, 0.f},
        {"a shooter: none", 0.5f, 0.f, false, false, 1.f, 1.f, false, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other hero of the previous case must be gone before the next is built, or his push
        // would be added to the new one.
        for (Actor* a : m_others)
            delete a;
        m_others.clear();
        LimitsHero& h = limitsHero(Vec2d(0.f, 0.5f));
        // The push follows the mover's ground direction, which is worked out in its update;
        // without this step it could not be relied on.
        m_mover->Update(LimitsDt); // the ground direction (1, 0)
        ASSERT_EQ(m_mover->getGroundDir(), Vec2d(1.f, 0.f));
        const f32 radius = h.getSoftCollisionRadius();
        ASSERT_GT(radius, 0.f);
        h.m_softCollisionRecovery = c.selfRecovery;
        // The other stands to the right: the push is toward -x.
        const f32 R = (c.selfRecovery + c.otherRecovery) * radius;
        Hero& other = otherHero(2, c.apartInR * (R > 0.f ? R : 2.f * radius));
        other.m_softCollisionRecovery = c.otherRecovery;
        // Set after limitsHero(), which restores the hit points of player 1.
        player(1).m_hitPoints = c.selfDead ? 0 : 5;
        player(2).m_hitPoints = c.otherDead ? 0 : 5;
        if (c.shooter)
            other.getActor()->addComponent(new Bor_ShooterControllerComponent());
        h.m_polylineRegions.clear();
        if (c.region)
            h.m_polylineRegions.push_back({m_floor->getRef(), Hero::noSoftCollisionRegionType()});
        m_mover->setSpeed(Vec2d(c.selfSpeed, 0.f));
        m_mover->resetForces();
        h.m_softCollisionPairs = 0;
        h.updateSoftCollisions(LimitsDt);
        const f32 expected = c.expectedFactor * m_heroTpl.m_softCollisionForce;
        EXPECT_NEAR(m_mover->getForce().x, expected, 1e-2f);
        EXPECT_EQ(m_mover->getForce().y, 0.f);
        EXPECT_EQ(h.m_softCollisionPairs, c.expectedFactor != 0.f ? 1u : 0u);
    }
}

TEST_F(HeroLimitsTest, ARestoredSoftCollisionWaitsItsDelayThenFadesIn) {
    LimitsHero& h = limitsHero(Vec2d(0.f, 0.5f));
    m_mover->Update(LimitsDt);
    // Half a radius away, well within reach, so that a missing push can only come from the
    // switched-off or still waiting collision.
    otherHero(2, 0.5f * h.getSoftCollisionRadius());
    h.disableSoftCollision();
    EXPECT_EQ(h.getSoftCollisionRadius(), 0.f);
    m_mover->resetForces();
    h.updateSoftCollisions(LimitsDt);
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f)) << "switched off";
    h.restoreSoftCollision();
    // The delay of 1 s: no push at all.
    for (int i = 0; i < 4; ++i) {
        // The timers bring the recovery back, and the collision step merely reads it. The fourth
        // pass lands on exactly 1 s and must still give no push.
        h.updateTimers(0.25f);
        m_mover->resetForces();
        h.updateSoftCollisions(LimitsDt);
        EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f)) << i;
    }
    // Then it fades in over 2 s.
    for (int i = 0; i < 4; ++i)
        h.updateTimers(0.25f);
    // One more second is half of the fade, so the recovery must lie strictly between its ends, and
    // the first push appears.
    EXPECT_GT(h.m_softCollisionRecovery, 0.f);
    EXPECT_LT(h.m_softCollisionRecovery, 1.f);
    m_mover->resetForces();
    h.updateSoftCollisions(LimitsDt);
    EXPECT_LT(m_mover->getForce().x, 0.f);
}

// --- the small queries -------------------------------------------------------------------

TEST_F(HeroLimitsTest, TheAIDataAnswer) {
    LimitsHero& h = limitsHero(Vec2d(0.f, 0.5f));
    PolyLine* water = line({Vec2d(-3.f, -3.f), Vec2d(3.f, -3.f)});
    // Set for both passes, so that it is the stance and not the mere presence of a water line that
    // decides whether the value is filled in.
    h.m_swimPolyline = water->getRef();
    h.m_softCollisionRecovery = 0.5f;
    for (bool swimming : {false, true}) {
        SCOPED_TRACE(swimming ? "swimming" : "walking");
        h.m_stance = swimming ? Hero::Stance_Swim : Hero::Stance_Stand;
        Bor_EventQueryAIData query;
        // A mark to show whether the answer writes this field. Walking leaves it at 77; swimming
        // replaces it with the reference of the water line.
        query.m_value = 77;
        m_moverActor->onEvent(&query);
        EXPECT_EQ(query.m_softCollRadius, h.getSoftCollisionRadius());
        EXPECT_EQ(query.m_factor, 0.5f);
        EXPECT_EQ(query.m_sizeReduced, 0);
        EXPECT_EQ(query.m_value, swimming ? i32(water->getRef().getValue()) : 77) << "the asker's value stays";
    }
    m_moverActor->setScale(Vec2d(0.5f, 0.5f));
    Bor_EventQueryAIData reduced;
    m_moverActor->onEvent(&reduced);
    EXPECT_EQ(reduced.m_sizeReduced, 1);
}

TEST_F(HeroLimitsTest, TheSizeClassAndTheWindForce) {
    LimitsHero& h = limitsHero(Vec2d(0.f, 0.5f));
    struct Case {
        f32 scale;
        u32 size;
        bool reduced;
    };
    // Half, normal and double scale map to the classes 0, 1 and 2, and only class 0 counts as
    // reduced.
    for (const Case& c : {Case{0.5f, 0u, true}, Case{1.f, 1u, false}, Case{2.f, 2u, false}}) {
        SCOPED_TRACE(c.scale);
        m_moverActor->setScale(Vec2d(c.scale, c.scale));
        EXPECT_EQ(h.getCharacterSize(), c.size);
        EXPECT_EQ(h.isSizeReduced(), c.reduced);
    }
    h.m_windForces.clear();
    const Vec2d none = h.getCurrentWindForce();
    EXPECT_EQ(none.x, 0.f);
    EXPECT_EQ(none.y, 0.f);
    // The sign is checked separately because -0 compares equal to 0 and would pass the two checks
    // above.
    EXPECT_FALSE(std::signbit(none.x)) << "exactly zero";
    for (const Vec2d& f : {Vec2d(1.f, 2.f), Vec2d(-0.5f, 0.25f), Vec2d(3.f, -1.f)})
        h.m_windForces.push_back({ObjectRef(), f, Vec2d(1.f, 1.f)});
    // The forces are summed per axis: 1 - 0.5 + 3 = 3.5 and 2 + 0.25 - 1 = 1.25. These values are
    // exact in binary, so no tolerance is needed.
    EXPECT_EQ(h.getCurrentWindForce(), Vec2d(3.5f, 1.25f));
}

} // namespace
