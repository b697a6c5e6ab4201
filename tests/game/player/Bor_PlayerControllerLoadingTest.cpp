// The hero's controller as its actor loads: its states and displays, the
// events it listens to, the spawn paths, the animation inputs, the scale
// after a checkpoint, its clearing and its validation.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;

// A display whose validation fails.
class InvalidDisplay : public Bor_PowerUpDisplay {
public:
    IRTTIObject* CreateNewObject() const override { return new InvalidDisplay(); }
    void validate(int& valid) override { valid = 0; }
};

// Each test builds on one actor at (3, 4) with a scale of 1.5 and on one template. Siblings go on
// the actor first and load() attaches the hero afterwards, because the hero looks for its mover,
// camera subject and animated sibling while it loads.
class HeroLoadingTest : public gamemanagertest::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game = &make();
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        // Both sets of event classes go into the one factory. The listening test looks its classes
        // up there, and reaches() works with the class information the factory returns, so neither
        // set can be left out.
        GameplayFactoryFiller::fillEventComponents(m_actors->getEventsFactory());
        registerEvents(m_actors->getEventsFactory());
        m_actor = std::make_unique<Actor>();
        m_actor->setWorldInitialPos(Vec3d(3.f, 4.f, 1.f));
        m_actor->setWorldInitialScale(Vec2d(1.5f, 1.5f));
        m_actor->initializePosAngleScaleFromInitialValues();
    }
    void TearDown() override {
        // The actor goes while the actors manager still exists. Left to the member's own
        // destructor it would go after TearDown, when the manager has been destroyed.
        m_actor.reset();
        ActorsManager::destroy();
        GameManagerFixture::TearDown();
    }
    // Creates the hero from the template, hands it to the actor and runs its loading step. A
    // second call needs the first hero cleared from the actor beforehand, as the camera test does;
    // m_hero then points at the newest one.
    Bor_PlayerControllerComponent& load() {
        m_hero = static_cast<Bor_PlayerControllerComponent*>(m_tpl.createComponent());
        m_hero->setTemplate(&m_tpl);
        m_actor->addComponent(m_hero);
        m_hero->onActorLoaded(Pickable::HotReloadType(0));
        return *m_hero;
    }
    // An event of class crc reaches the hero through one of the actor's
    // registrations (its own class or a base class of it).
    bool reaches(u32 crc) const {
        // A registration counts in three cases: its class is crc itself, its class derives from
        // crc, or crc derives from its class. The last case looks crc up in the factory, so crc
        // must be registered there before this is called.
        for (const Actor::RegisteredEvent& reg : m_actor->getRegisteredEvents())
            if (reg.m_classInfo->m_crc.getId() == crc || reg.m_classInfo->m_isClass(crc) ||
                m_actors->getEventsFactory().GetClassInfo(crc)->m_isClass(reg.m_classInfo->m_crc.getId()))
                for (IEventListener* l : reg.m_listeners)
                    if (l == m_hero)
                        return true;
        return false;
    }

    gamemanagertest::RecordingGameManager* m_game = nullptr;
    ActorsManager* m_actors = nullptr;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    AIManager m_ai;
    // The hero keeps pointing at this record instead of copying it, so a test can change a value
    // after load() and see it in the next call; the move cursor test relies on this.
    Bor_PlayerControllerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    // Null until load(). The actor holds the component, so a test deletes it by hand only after
    // ClearComponents(0, 1).
    Bor_PlayerControllerComponent* m_hero = nullptr;
};

TEST_F(HeroLoadingTest, TheStatesAndDisplaysAreListedAndTheHeroStandsIdle) {
    Bor_PlayerControllerComponent& hero = load();
    const PlayerControllerState* expected[] = {
        &hero.m_stateIdle,
        &hero.m_stateHitPrepare,
        &hero.m_stateHitRelease,
        &hero.m_stateJump,
        &hero.m_stateHelicopter,
        &hero.m_stateFalling,
        &hero.m_stateHanging,
        &hero.m_stateIdleToHang,
        &hero.m_stateHangToIdle,
        &hero.m_stateHangToJump,
        &hero.m_stateCoopHangClimb,
        &hero.m_stateHitReceive,
        &hero.m_stateHitReceiveCrash,
        &hero.m_stateClimbing,
        &hero.m_statePunchComboMitraille,
        &hero.m_stateWallSlide,
        &hero.m_stateCrushedByCharacter,
        &hero.m_stateDeadSoul,
        &hero.m_stateRevive,
        &hero.m_stateHangToStanding,
        &hero.m_stateLock,
        &hero.m_stateSnapDance,
        &hero.m_statePlayAnim,
        &hero.m_stateSwimIdle,
        &hero.m_stateSwing,
        &hero.m_stateStartLevel,
        &hero.m_stateExitLevel,
        &hero.m_stateDeath,
        &hero.m_stateCaught,
        &hero.m_stateCaughtInPipe,
        &hero.m_stateBounceToLayer,
        &hero.m_stateJumpToPos,
        &hero.m_stateStargate,
        &hero.m_stateOnPedestal,
    };
    // ASSERT and not EXPECT: with a longer list of states the loop below would read past the 34
    // entries of expected.
    ASSERT_EQ(hero.getStates().size(), sizeof(expected) / sizeof(expected[0]));
    for (u32 i = 0; i < hero.getStates().size(); ++i)
        EXPECT_EQ(hero.getStates()[i], expected[i]) << "position " << i;
    EXPECT_EQ(hero.getCurrentState(), &hero.m_stateIdle);
    // The jump state has not been entered yet, so its owner must have been set while loading and
    // not by a switch to it.
    EXPECT_EQ(hero.m_stateJump.getOwner(), &hero) << "every state is bound";

    ASSERT_EQ(hero.m_displays.size(), 4u);
    EXPECT_EQ(hero.m_displays[0], &hero.m_heartShield);
    EXPECT_EQ(hero.m_displays[1], &hero.m_superPunchGaugeA);
    EXPECT_EQ(hero.m_displays[2], &hero.m_superPunchGaugeB);
    EXPECT_EQ(hero.m_displays[3], &hero.m_swarmRepeller);
    // Compared by address: the display must use the record embedded in m_tpl itself. The two
    // gauges have records of their own, so gauge B working with the record of gauge A fails on the
    // next line.
    EXPECT_EQ(hero.m_heartShield.getTemplate(), &m_tpl.m_heartShield);
    EXPECT_EQ(hero.m_superPunchGaugeB.getTemplate(), &m_tpl.m_superPunchGaugeB);
    EXPECT_EQ(hero.m_swarmRepeller.getActor(), m_actor.get());
    // A new player slot reaches every display.
    EventPlayerIndexChange change(2);
    // Sent to the actor and not to the hero, so the slot only arrives if the hero registered for
    // the event while loading and then passes it on to its four displays.
    m_actor->onEvent(&change);
    EXPECT_EQ(hero.getPlayerIndex(), 2u);
    for (Bor_PowerUpDisplay* display : hero.m_displays)
        EXPECT_EQ(display->getPlayerIndex(), 2u);

    EXPECT_EQ(hero.m_softCollisionScale, m_tpl.m_softCollisionScaleDefault);
    EXPECT_EQ(hero.m_moveTargetMultiplier, m_tpl.m_moveTargetMultiplierMin);
    EXPECT_EQ(hero.m_previousPosition, Vec2d(3.f, 4.f));
}

TEST_F(HeroLoadingTest, TheHeroListensToItsGameWideAndActorEvents) {
    load();
    u32 count = 0;
    const u32* global = Bor_PlayerControllerComponent::globalEventClasses(count);
    EXPECT_EQ(count, 4u);
    for (u32 i = 0; i < count; ++i) {
        EXPECT_TRUE(m_actors->getEventsFactory().IsRegistered(global[i])) << std::hex << global[i];
        EXPECT_TRUE(EventManager::instance()->isRegistered(global[i], m_hero)) << std::hex << global[i];
    }
    // Writes 69 over the 4 in count, which is why the last loop of this test spells out the 4
    // again.
    const u32* perActor = Bor_PlayerControllerComponent::actorEventClasses(count);
    EXPECT_EQ(count, 69u);
    for (u32 i = 0; i < count; ++i) {
        ASSERT_TRUE(m_actors->getEventsFactory().IsRegistered(perActor[i])) << std::hex << perActor[i];
        EXPECT_TRUE(reaches(perActor[i])) << std::hex << perActor[i];
    }

    // Cleared: the game-wide registrations go.
    m_actor->ClearComponents(1, 1);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_FALSE(EventManager::instance()->isRegistered(global[i], m_hero));
}

TEST_F(HeroLoadingTest, TheCameraSubjectIsTheActorsOwnOrNone) {
    EXPECT_EQ(load().m_cameraSubject, nullptr) << "an actor without one";
    m_actor->ClearComponents(1, 1);
    auto* subject = new CameraSubjectComponent();
    m_actor->addComponent(subject);
    EXPECT_EQ(load().m_cameraSubject, subject);
}

TEST_F(HeroLoadingTest, EmptySpawnPathsDeclareNothingAndLeaveNoTrail) {
    Bor_PlayerControllerComponent& hero = load();
    EXPECT_FALSE(hero.m_deathSpawner.isValid());
    EXPECT_FALSE(hero.m_trailSpawner.isValid());
    EXPECT_FALSE(hero.m_bounceToLayerSpawner.isValid());
    EXPECT_FALSE(hero.m_trailActor.isValid());
    EXPECT_EQ(hero.m_trailNormalSize, 1u);
}

TEST_F(HeroLoadingTest, TheAnimationInputsAreResolvedOnce) {
    Bor_PlayerControllerComponent& hero = load();
    EXPECT_EQ(hero.m_animInputsResolved, 0u);
    hero.onResourceReady();
    EXPECT_EQ(hero.m_animInputsResolved, 59u);
    // A marker: a second resolving would write its own result over the 7, so finding 7 again shows
    // that the resolved inputs were left alone.
    hero.m_animInputIndices[3] = 7;
    hero.onResourceReady();
    EXPECT_EQ(hero.m_animInputIndices[3], 7u) << "a second call leaves the indices";
    EXPECT_STREQ(Bor_PlayerInputIds::AnimInputNames[0], "Speed");
    EXPECT_STREQ(Bor_PlayerInputIds::AnimInputNames[16], "Angle");
}

TEST_F(HeroLoadingTest, ACheckpointScalesTheHeroByThePlayersScale) {
    Bor_PlayerControllerComponent& hero = load();
    m_game->setPlayersScale(2.f);
    hero.onCheckpointLoaded();
    EXPECT_EQ(m_actor->getScale(), Vec2d(3.f, 3.f));
    m_game->setPlayersScale(1.f);
    hero.onCheckpointLoaded();
    // With the factor back at 1 the scale is 1.5 again, so it is worked out from the initial scale
    // each time; multiplying the current scale would leave 3 here.
    EXPECT_EQ(m_actor->getScale(), Vec2d(1.5f, 1.5f));
}

TEST_F(HeroLoadingTest, OneInvalidDisplayMakesTheHeroInvalid) {
    Bor_PlayerControllerComponent& hero = load();
    // Starts at 0 to show that validate() sets the flag to 1 itself when nothing is wrong; the
    // caller need not prepare it.
    int valid = 0;
    hero.validate(valid);
    EXPECT_EQ(valid, 1);
    InvalidDisplay bad;
    // Third of four, so a valid display still follows it in the list, and the 0 must survive that
    // one.
    hero.m_displays[2] = &bad;
    hero.validate(valid);
    EXPECT_EQ(valid, 0);
    // bad is a local and dies at the end of this test, before TearDown drops the hero, so the list
    // must not keep its address.
    hero.m_displays[2] = &hero.m_superPunchGaugeB;
}

} // namespace

namespace {

// The walk-cycle cursor's rate over the achieved speed factor, or over the
// ground angle past the largest angle, with the mover found at load (its
// ground direction still zero: an angle of a quarter turn). A range of no
// width gives the edge rate instead of dividing by its width.
TEST_F(HeroLoadingTest, TheMoveCursorRateFollowsTheSpeedFactorRange) {
    m_actor->addComponent(new StickToPolylinePhysComponent());
    Bor_PlayerControllerComponent& hero = load();
    ASSERT_NE(hero.getCharacterPhys(), nullptr);
    m_tpl.m_moveCursorSpeedFactorMin = 0.f;
    m_tpl.m_moveCursorSpeedFactorMax = 2.f;
    m_tpl.m_moveCursorCentreRate = 1.f;
    m_tpl.m_moveCursorEdgeRate = 3.f;
    // Larger than the quarter turn of about 1.571 that the ground angle has here, so the speed
    // factor picks the rate in the cases below.
    m_tpl.m_moveCursorMaxAngle = 2.f;
    struct Case {
        const char* name;
        f32 min, max, factor, rate;
    };
    // For 0 to 2 the centre is 1 and the half width 1. A factor of 1.5 lies half way to the end,
    // so the rate is half way from 1 to 3, which is 2; -1 lies outside and gets the edge rate of
    // 3, not a larger one.
    const Case cases[] = {
        {"the centre", 0.f, 2.f, 1.f, 1.f},          {"half way to an end", 0.f, 2.f, 1.5f, 2.f},
        {"at an end", 0.f, 2.f, 2.f, 3.f},           {"outside", 0.f, 2.f, -1.f, 3.f},
        {"a range of no width", 1.f, 1.f, 1.f, 3.f},
    };
    for (const Case& k : cases) {
        m_tpl.m_moveCursorSpeedFactorMin = k.min;
        m_tpl.m_moveCursorSpeedFactorMax = k.max;
        hero.m_achievedSpeedFactor = k.factor;
        hero.m_moveDir = Bor_PlayerControllerComponent::MoveDir_Right;
        hero.m_moveCursor = 0.f;
        hero.updateMoveCursor(0.5f);
        EXPECT_FLOAT_EQ(hero.m_moveCursor, 0.5f * k.rate) << k.name;
    }
    // Past the largest angle the ground angle picks the rate.
    m_tpl.m_moveCursorMaxAngle = 0.3f;
    const f32 quarter = 1.5707964f;
    // The first range has the ground angle at its centre and gives the centre rate of 1; the
    // second has no width and gives the edge rate of 3.
    const f32 ranges[][3] = {{quarter - 0.5f, quarter + 0.5f, 1.f}, {quarter, quarter, 3.f}};
    for (const auto& r : ranges) {
        m_tpl.m_moveCursorAngleMin = r[0];
        m_tpl.m_moveCursorAngleMax = r[1];
        hero.m_moveCursor = 0.f;
        hero.updateMoveCursor(0.5f);
        EXPECT_FLOAT_EQ(hero.m_moveCursor, 0.5f * r[2]);
    }
    hero.m_moveDir = Bor_PlayerControllerComponent::MoveDir_None;
    // The cursor stands at 1.5 from the last range, so the zero below comes from a reset and not
    // from a step of no length.
    hero.updateMoveCursor(0.5f);
    EXPECT_EQ(hero.m_moveCursor, 0.f) << "no move, no cursor";
}

} // namespace

namespace {

// Running on walls and ceilings with the mover stuck to a wall or ceiling
// edge: a turnabout at a downward speed of 10 or less, the wall slide above
// it, a drop from a ceiling when pushing down.
TEST_F(HeroLoadingTest, RunningOnWallsTurnsAboutSlidesOrDropsFromTheCeiling) {
    auto* mover = new StickToPolylinePhysComponent();
    m_actor->addComponent(mover);
    Bor_PlayerControllerComponent& hero = load();
    const Vec2d down(0.f, -1.f);
    mover->setCurrentGravityDir(down);
    // Set by hand next to the mover's value: the hero copies the direction from the mover in
    // Update(), which this test never calls.
    hero.m_currentGravityDir = down;

    // A wall, and a ceiling edge (whichever way of the two is a ceiling).
    PolyLine wall;
    wall.addPoint(Vec2d(0.f, 0.f));
    wall.addPoint(Vec2d(0.f, 10.f));
    wall.forceRecomputeData();
    ASSERT_EQ(mover->getEdgeOrientationType(wall.getEdgeAt(0).getDirection()), 1u);
    PolyLine ceiling;
    ceiling.addPoint(Vec2d(10.f, 5.f));
    ceiling.addPoint(Vec2d(0.f, 5.f));
    ceiling.forceRecomputeData();
    // Whether the edge counts as a ceiling depends on the order of its points, so it is built the
    // other way round when the first order does not give type 2. The clear() keeps the old two
    // points out of it.
    if (mover->getEdgeOrientationType(ceiling.getEdgeAt(0).getDirection()) != 2u) {
        ceiling.clear();
        ceiling.addPoint(Vec2d(0.f, 5.f));
        ceiling.addPoint(Vec2d(10.f, 5.f));
        ceiling.forceRecomputeData();
    }
    ASSERT_EQ(mover->getEdgeOrientationType(ceiling.getEdgeAt(0).getDirection()), 2u);

    struct Case {
        const char* name;
        PolyLine* edge;
        Vec2d speed;
        u32 wasOnEdge;
        u32 moveDir;
        const PlayerControllerState* state;
        Vec2d speedAfter;
        bool stuckAfter;
    };
    // In the first row the turned speed of 5 is raised to the template's stick force; in the
    // second the 10 stays, so the expected values fit only a force from 5 to 10. At 12 the limit
    // of 10 is passed and the speed is left as it was. On the ceiling the 3 sideways is kept while
    // the mover comes loose.
    const Case cases[] = {
        {"falling at 5 turns about, pushed up to the stick force", &wall, Vec2d(0.f, -5.f), 0, 0, &hero.m_stateIdle,
         Vec2d(0.f, m_tpl.m_stickOnWallsForce), true},
        {"falling at 10 still turns about", &wall, Vec2d(0.f, -10.f), 0, 0, &hero.m_stateIdle, Vec2d(0.f, 10.f), true},
        {"falling at 12 slides", &wall, Vec2d(0.f, -12.f), 0, 0, &hero.m_stateWallSlide, Vec2d(0.f, -12.f), true},
        {"down on a ceiling drops", &ceiling, Vec2d(3.f, 0.f), 1, Bor_PlayerControllerComponent::MoveDir_Down,
         &hero.m_stateIdle, Vec2d(3.f, 0.f), false},
    };
    for (const Case& k : cases) {
        hero.changeState(&hero.m_stateIdle);
        mover->forceStickOnEdge(k.edge, &k.edge->getEdgeAt(0), 0);
        ASSERT_TRUE(mover->isStuck()) << k.name;
        mover->setSpeed(k.speed);
        hero.m_wasOnEdge = k.wasOnEdge;
        hero.m_moveDir = Bor_PlayerControllerComponent::EMoveDir(k.moveDir);
        hero.m_wallRunTimer = 1.f;
        hero.updateStickOnWalls(0.01f);
        EXPECT_EQ(hero.getCurrentState(), k.state) << k.name;
        EXPECT_EQ(mover->getSpeed(), k.speedAfter) << k.name;
        EXPECT_EQ(mover->isStuck(), k.stuckAfter) << k.name;
        if (k.state == &hero.m_stateWallSlide) {
            EXPECT_EQ(hero.m_stateWallSlide.getWallEdgeIndex(), 0u) << k.name;
        }
        if (!k.stuckAfter) {
            EXPECT_EQ(hero.m_wallRunTimer, 0.f) << k.name;
        }
        // wall and ceiling are locals, so the mover must have let go of their edges before the
        // test returns; this also gives the next row a loose mover.
        mover->unstick(1);
    }
}

} // namespace

namespace {

// The frame's edge bookkeeping and gravity with the real mover: a take-off
// during a hit release starts the late jump, elsewhere it does not; a
// landing empties the reward victims; a gravity too small has no direction.
TEST_F(HeroLoadingTest, TakeOffLandingAndGravityInTheFrame) {
    auto* mover = new StickToPolylinePhysComponent();
    m_actor->addComponent(mover);
    Bor_PlayerControllerComponent& hero = load();
    PolyLine floor;
    floor.addPoint(Vec2d(-10.f, 0.f));
    floor.addPoint(Vec2d(10.f, 0.f));
    floor.forceRecomputeData();
    const f32 dt = 0.01f;

    struct Case {
        const char* name;
        PlayerControllerState* state;
        bool wasOnEdge;
        bool stuck;
        f32 lateJump;
    };
    // Update() starts the timer and takes one step off it in the same call, hence the time less
    // dt. The jump row expects 0, so leaving an edge is not enough by itself: the state decides.
    const Case cases[] = {
        {"take-off in a hit release", &hero.m_stateHitRelease, true, false, m_tpl.m_hitReleaseTakeOffTime - dt},
        {"take-off in the punch combo", &hero.m_statePunchComboMitraille, true, false,
         m_tpl.m_hitReleaseTakeOffTime - dt},
        {"take-off while jumping", &hero.m_stateJump, true, false, 0.f},
        {"walking off while idle: the idle state's late jump", &hero.m_stateIdle, true, false,
         m_tpl.m_hitReleaseTakeOffTime - dt},
        {"landing", &hero.m_stateIdle, false, true, 0.f},
    };
    for (const Case& k : cases) {
        hero.changeState(k.state);
        mover->unstick(1);
        if (k.stuck)
            mover->forceStickOnEdge(&floor, &floor.getEdgeAt(0), 0);
        // Update() compares this with whether the mover is stuck now: 1 and loose is a take-off, 0
        // and stuck is a landing.
        hero.m_wasOnEdge = k.wasOnEdge ? 1 : 0;
        hero.m_lateJumpTimer = 0.f;
        hero.m_rewardVictims.clear();
        hero.m_rewardVictims.push_back(ActorRef(m_actor.get()));
        hero.Update(dt);
        EXPECT_FLOAT_EQ(hero.m_lateJumpTimer, k.lateJump) << k.name;
        EXPECT_EQ(hero.m_rewardVictims.empty(), k.stuck && !k.wasOnEdge) << k.name;
        EXPECT_EQ(hero.m_wasOnEdge, k.stuck ? 1u : 0u) << k.name;
    }

    // The gravity direction: normalised, or none when too small.
    mover->setCurrentGravity(Vec2d(0.f, -20.f));
    // Length 2 on purpose: the hero must scale it to (0, -1), while the gravity itself is taken
    // over with its length of 20.
    mover->setCurrentGravityDir(Vec2d(0.f, -2.f));
    hero.Update(dt);
    EXPECT_EQ(hero.m_currentGravity, Vec2d(0.f, -20.f));
    EXPECT_EQ(hero.m_currentGravityDir, Vec2d(0.f, -1.f));
    // At a length of 0.000001 the answer is the zero vector, neither a direction scaled up from
    // next to nothing nor the one kept from the frame before.
    mover->setCurrentGravityDir(Vec2d(0.f, -1e-6f));
    hero.Update(dt);
    EXPECT_EQ(hero.m_currentGravityDir, Vec2d(0.f, 0.f));
}

// The basic controller's loading makes an animated sibling report its bone
// data as always there.
TEST_F(HeroLoadingTest, TheAnimatedSiblingUpdatesEveryBone) {
    auto* anim = new AnimatedComponent();
    m_actor->addComponent(anim);
    load();
    EXPECT_EQ(anim->getUpdateAllBones(), 1);
}

} // namespace

namespace {

// A current state that notes, as it is left, what the clearing has undone.
class ExitProbe : public PlayerControllerState {
public:
    PlayerControllerState* CreateNewObject() const override { return new ExitProbe(); }
    StringID getAnimAction() const override { return StringID("probe"); }
    void onExit() override {
        ++exits;
        globalRegistered = EventManager::instance()->isRegistered(EventPlayerHpChanged::GetClassCRCStatic(), hero);
        listenerRegistered = hero->m_listenerRegistered;
        phantomGone = hero->getPhantom() == nullptr;
    }
    Bor_PlayerControllerComponent* hero = nullptr;
    int exits = 0;
    // These three start as the opposite of what the test expects, so a clearing that never left
    // the state would not pass by chance.
    bool globalRegistered = true;
    u32 listenerRegistered = 1;
    bool phantomGone = false;
};

// Clearing: the base's step (the phantom), the game-wide registrations and
// the input listener go before the current state is left.
TEST_F(HeroLoadingTest, ClearingUndoesTheRegistrationsBeforeLeavingTheState) {
    m_tpl.m_phantomShape = new PhysShapeCircle(0.5f);
    Bor_PlayerControllerComponent& hero = load();
    ASSERT_NE(hero.getPhantom(), nullptr);
    hero.addListener();
    ExitProbe probe;
    probe.hero = &hero;
    probe.init(&hero, nullptr, nullptr, nullptr);
    hero.changeState(&probe);
    // The first argument 0 takes the component off the actor without deleting it, so the test can
    // still read the hero and then deletes it itself.
    m_actor->ClearComponents(0, 1);
    EXPECT_EQ(probe.exits, 1);
    EXPECT_FALSE(probe.globalRegistered);
    EXPECT_EQ(probe.listenerRegistered, 0u);
    EXPECT_TRUE(probe.phantomGone);
    EXPECT_EQ(hero.getCurrentState(), &probe) << "the current state stays";
    // Done while probe is still alive, as the hero's current state is that local.
    delete m_hero;
    m_hero = nullptr;
}

// A state entered by a switch that clears the actor's components: the
// state is left as outside any switch, with no previous or next state.
class ClearingOnEnter : public PlayerControllerState {
public:
    PlayerControllerState* CreateNewObject() const override { return new ClearingOnEnter(); }
    StringID getAnimAction() const override { return StringID("clearing"); }
    void onEnter() override { actor->ClearComponents(0, 1); }
    void onExit() override {
        ++exits;
        previousAtExit = hero->getPreviousState();
        nextAtExit = hero->getNextState();
    }
    Actor* actor = nullptr;
    Bor_PlayerControllerComponent* hero = nullptr;
    int exits = 0;
    // Both begin as null, the value the test expects, so they count only together with exits being
    // 1.
    PlayerControllerState* previousAtExit = nullptr;
    PlayerControllerState* nextAtExit = nullptr;
};

TEST_F(HeroLoadingTest, ClearingDuringASwitchLeavesTheStateWithNoPreviousOrNextState) {
    Bor_PlayerControllerComponent& hero = load();
    // Idle is the state the switch comes from. Were the switch's own record still in place during
    // the clearing, the previous state seen at the exit would be idle and not null.
    ASSERT_EQ(hero.getCurrentState(), &hero.m_stateIdle);
    ClearingOnEnter probe;
    probe.actor = m_actor.get();
    probe.hero = &hero;
    probe.init(&hero, nullptr, nullptr, nullptr);
    hero.changeState(&probe);
    // Left exactly once: the rest of the interrupted switch must not leave it again.
    EXPECT_EQ(probe.exits, 1);
    EXPECT_EQ(probe.previousAtExit, nullptr);
    EXPECT_EQ(probe.nextAtExit, nullptr);
    EXPECT_EQ(hero.getCurrentState(), &probe) << "the current state stays";
    delete m_hero;
    m_hero = nullptr;
}

} // namespace
