// The swing: the latch arc below it, the memory of a player who let go, one
// arm taken over by a second player, the arm's target length and springs,
// the grasp blend and the lock (a frame of no time included), the
// animation's inputs (a flipped actor's angle), the transition markers, an
// arm closing when its player leaves the range, and the template's arm
// count and rest angles.
#include "game/platforms/Bor_SwingComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace swingtest {

using namespace ZOK;

// The latches a player receives.
class LatchLog final : public IEventListener {
public:
    void listen(Actor* a) { a->registerEvent(Bor_EventSwingLatch::GetClassCRCStatic(), this); }
    // The event is copied into last, so a test can still read its fields after Update has
    // returned.
    void onEvent(Event* e) override {
        if (const Bor_EventSwingLatch* l = DynamicCast<Bor_EventSwingLatch>(e)) {
            ++count;
            last = *l;
        }
    }
    int count = 0;
    Bor_EventSwingLatch last;
};

constexpr f32 Dt = 1.f / 60.f;
// In radians to either side of straight down: seen from the pivot the arc runs from -pi/2 - 0.9 =
// -2.471 to -pi/2 + 0.9 = -0.671.
constexpr f32 MaxAngle = 0.9f;
// Off the origin, so a world position and an offset from the pivot are different numbers.
const Vec2d Pivot(0.f, 5.f);

// A test changes m_tpl first, then calls swing(), which loads the component from it. Players are
// made with player(), put into the detector's list with detect(), and m_swing->Update() then lets
// the arms react; the latches sent are read from latches(i).
class SwingComponentTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl.m_maxSwingAngle = Angle(MaxAngle);
        m_tpl.m_swingLength = 3.f;
        // The fixture's hero is player 0, far away, a player controller.
        m_hero->setPos(Vec3d(-50.f, 0.f, 0.f));
        m_hero->addComponent(new Bor_PlayerControllerComponent());
    }
    // The swing actor at the pivot with a detector (and an animated
    // component with the arms' inputs when asked), its swing loaded.
    Bor_SwingComponent* swing(bool animated = false) {
        // Each call makes a new actor and points the members at it, while the earlier actor stays
        // in m_owners. A reference to an arm taken before the call still belongs to the old swing
        // and has to be fetched again.
        m_swingActor = new Actor();
        m_swingActor->setPos(Vec3d(Pivot, 0.f));
        m_owners.push_back(m_swingActor);
        m_detector = new PlayerDetectorComponent();
        m_swingActor->addComponent(m_detector);
        if (animated) {
            m_anim = new AnimatedComponent();
            for (u32 id : {0xDF0F011Eu, 0x4F143462u, 0xC5B445FFu, 0x892D18CDu})
                m_anim->getInputs().push_back(Input(StringID(id), InputType_U32));
            for (u32 id : {0xF6F06B15u, 0xA9EE3B87u})
                m_anim->getInputs().push_back(Input(StringID(id), InputType_F32));
            m_swingActor->addComponent(m_anim);
        }
        // The detector and the animated component are already on the actor at this point, so the
        // swing is loaded with both in place.
        m_swing = zoktest::addLoadedComponent<Bor_SwingComponent>(*m_swingActor, m_tpl);
        m_swing->onResourceReady();
        return m_swing;
    }
    // A player at pos (slot after the hero), a player controller, its
    // latches logged.
    Actor* player(Vec2d pos) {
        Actor* a = other(HeroFaction, pos);
        a->addComponent(new Bor_PlayerControllerComponent());
        m_game->addPlayerActor(a->getRef());
        // A living player in play.
        Player* slot = m_game->getPlayer(++m_playerSlots);
        slot->setCurrentActor(a->getRef());
        slot->setActive(1);
        static_cast<Bor_Player*>(slot)->m_hitPoints = 3;
        // Each log is allocated on its own, so the address the actor was given as listener stays
        // the same when m_latches grows.
        m_latches.emplace_back(new LatchLog());
        m_latches.back()->listen(a);
        return a;
    }
    LatchLog& latches(size_t i) { return *m_latches[i]; }
    // The whole list is replaced and then stays until the next call, so a player named once is
    // found by every later Update; an empty list takes everybody out. The list is filled directly,
    // without the detector's own update.
    void detect(std::initializer_list<Actor*> actors) {
        m_detector->getActorsInside().clear();
        for (Actor* a : actors)
            m_detector->getActorsInside().push_back(ActorRef(a));
    }
    // The player is named by the event's sender alone, and the event goes straight to the swing
    // actor without waiting for an Update.
    void detach(Actor* who) {
        Bor_EventSwingDetach e;
        e.setSender(who->getRef());
        m_swingActor->onEvent(&e);
    }
    // The lookup's result is used as an index without a check, so ask only for the ids swing(true)
    // has pushed, and only after swing(true).
    f32 input(u32 id) const { return m_anim->getInputs()[u32(m_anim->findInputIndex(StringID(id)))].getValueAsF32(); }
    // The angle is in radians from the x axis, counter-clockwise: at(-MTH_PIBY2, 2) is 2 straight
    // below the pivot, (0, 3).
    Vec2d at(f32 angle, f32 distance) const { return Pivot + Vec2d(std::cos(angle), std::sin(angle)) * distance; }

    Bor_SwingComponent_Template m_tpl;
    Actor* m_swingActor = nullptr;
    PlayerDetectorComponent* m_detector = nullptr;
    AnimatedComponent* m_anim = nullptr;
    Bor_SwingComponent* m_swing = nullptr;
    std::vector<std::unique_ptr<LatchLog>> m_latches;
    u32 m_playerSlots = 0;
};

TEST_F(SwingComponentTest, TheTemplatesDefaultsAreTheGivenOnes) {
    const Bor_SwingComponent_Template d;
    EXPECT_FLOAT_EQ(d.m_swingLength, 1.f);
    EXPECT_FLOAT_EQ(d.m_maxSwingAngle.ToRadians(), 1.5707964f);
    EXPECT_FLOAT_EQ(d.m_gravityMultiplier, 1.f);
    EXPECT_FLOAT_EQ(d.m_memoryDuration, 2.f);
    EXPECT_FLOAT_EQ(d.m_detectRange, 5.f);
    EXPECT_FLOAT_EQ(d.m_maxArmLength, 3.f);
    EXPECT_FLOAT_EQ(d.m_armLengthStiffness, 10.f);
    EXPECT_FLOAT_EQ(d.m_armLengthDamping, 1.f);
    EXPECT_FLOAT_EQ(d.m_armAngleStiffness, 5.f);
    EXPECT_FLOAT_EQ(d.m_armAngleDamping, 1.f);
    EXPECT_FLOAT_EQ(d.m_graspBlendDuration, 0.1f);
    EXPECT_EQ(d.m_armCount, 1u);
    // An assertion and not an expectation, since the loop below indexes four entries.
    ASSERT_EQ(d.m_armRestAngles.size(), 4u);
    // The odd multiples of pi/4, so the four arms rest on the diagonals, a quarter turn apart.
    const f32 rest[] = {0.7853982f, 2.3561945f, 3.9269907f, 5.497787f};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(d.m_armRestAngles[i].ToRadians(), rest[i]);
}

TEST_F(SwingComponentTest, APlayerLatchesOnlyWithinTheArcBelow) {
    // The limits themselves belong to the arc; the rows just outside miss it by 0.01 rad, well
    // above the rounding of the sine and cosine in at().
    const struct {
        const char* name;
        f32 angle; // of the player seen from the pivot
        bool latches;
    } rows[] = {
        {"straight below", -MTH_PIBY2, true},
        {"inside, to the right", -MTH_PIBY2 + 0.5f, true},
        {"at the right limit", -MTH_PIBY2 + MaxAngle, true},
        {"at the left limit", -MTH_PIBY2 - MaxAngle, true},
        {"just outside, right", -MTH_PIBY2 + MaxAngle + 0.01f, false},
        {"just outside, left", -MTH_PIBY2 - MaxAngle - 0.01f, false},
        {"level with the pivot", 0.f, false},
        {"above", MTH_PIBY2, false},
    };
    Actor* p = player(Pivot);
    LatchLog& log = latches(0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh swing for each row, so neither a latch nor a remembered player passes from one
        // row to the next; the one player and his log are shared, which is why the count is reset
        // below.
        swing();
        p->setPos(Vec3d(at(row.angle, 2.f), 0.f));
        log.count = 0;
        detect({p});
        m_swing->Update(Dt);
        EXPECT_EQ(log.count, row.latches ? 1 : 0);
        EXPECT_EQ(m_swing->getArms()[0].m_latched != 0, row.latches);
        // The target is checked in these rows only: a player in range can be followed by an arm
        // that has not latched him, so the other rows make no claim about it.
        if (row.latches) {
            EXPECT_EQ(log.last.getSender(), m_swingActor->getRef());
            EXPECT_FLOAT_EQ(log.last.m_swingParam, 3.f);
            EXPECT_FLOAT_EQ(log.last.m_swingAngle.ToRadians(), MaxAngle);
            EXPECT_FLOAT_EQ(log.last.m_swingFactor, 1.f);
            EXPECT_EQ(m_swing->getArms()[0].m_target, p->getRef());
        }
        detect({});
    }
}

TEST_F(SwingComponentTest, APlayerWhoLetGoIsNotCaughtAgainWithinTheMemory) {
    swing();
    Actor* p = player(at(-MTH_PIBY2, 2.f));
    detect({p});
    m_swing->Update(Dt);
    ASSERT_EQ(latches(0).count, 1);
    detach(p);
    const Bor_SwingComponent::ArmData& arm = m_swing->getArms()[0];
    EXPECT_EQ(arm.m_latched, 0);
    EXPECT_EQ(arm.m_target, p->getRef()) << "the arm goes on pointing at the player";
    ASSERT_EQ(m_swing->getMemoryCount(), 1u);
    EXPECT_FLOAT_EQ(m_swing->getMemory(0).m_timeLeft, 2.f);
    // 2 s at 60 updates a second: caught again once the memory has run out.
    int updates = 0;
    // The player stays in the detector's list throughout, so only the memory holds the latch back.
    // The limit of 200 ends the loop if he is never caught.
    while (latches(0).count == 1 && updates < 200) {
        m_swing->Update(Dt);
        ++updates;
    }
    EXPECT_EQ(latches(0).count, 2);
    // 2 s take 120 updates of 1/60 s and the next one latches; the tolerance of 1 allows for
    // rounding as the time left is counted down.
    EXPECT_NEAR(updates, 121, 1) << "not within the memory's 2 s";
    EXPECT_EQ(m_swing->getMemoryCount(), 0u);
    // The arm holds p again by now and the hero was never latched, so his detach must leave no
    // memory behind.
    detach(m_hero);
    EXPECT_EQ(m_swing->getMemoryCount(), 0u) << "a detach from one not held is ignored";
}

TEST_F(SwingComponentTest, ASecondPlayerTakesTheOnlyArmWhileTheFirstIsNotLatched) {
    swing();
    Actor* first = player(at(-MTH_PIBY2, 3.f));
    Actor* second = player(at(-MTH_PIBY2 + 0.3f, 2.f));
    // The first is followed by the idle arm, not detected.
    m_swing->Update(Dt);
    // Both stand within the range of 5, at 3 and 2, so this shows that the scan's order decides
    // and not which comes first in the game.
    ASSERT_EQ(m_swing->getArms()[0].m_target, second->getRef()) << "the last eligible player of the scan";
    // Set by hand to get the state under test, an unlatched arm pointing at the first player,
    // which the scan alone would not leave.
    m_swing->getArms()[0].m_target = first->getRef();
    detect({second});
    m_swing->Update(Dt);
    EXPECT_EQ(latches(1).count, 1);
    EXPECT_EQ(m_swing->getArms()[0].m_target, second->getRef());
    EXPECT_EQ(m_swing->getArms()[0].m_latched, 1);
    // Now latched: the first one, detected, finds no arm.
    detect({first});
    m_swing->Update(Dt);
    EXPECT_EQ(latches(0).count, 0);
    EXPECT_EQ(m_swing->getArms()[0].m_target, second->getRef());
}

TEST_F(SwingComponentTest, TheHeldArmReachesThePlayersHandUpToItsMaximumLength) {
    // The second row is within the detect range of 5 but beyond the default arm length of 3, so
    // the arm stops 1 short of the hand.
    const struct { f32 distance, length; } rows[] = {{2.f, 2.f}, {4.f, 3.f}};
    Actor* p = player(Pivot);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.distance);
        swing();
        p->setPos(Vec3d(at(-MTH_PIBY2, row.distance), 0.f));
        detect({p});
        // 20 updates are 0.33 s, more than three times the grasp blend of 0.1 s, so the shown arm
        // has fully reached the hand when it is checked.
        for (int i = 0; i < 20; ++i) {
            m_swing->setPlayerGraspPoint(p->get2DPos(), p->getRef());
            m_swing->Update(Dt);
        }
        const Bor_SwingComponent::ArmData& arm = m_swing->getArms()[0];
        EXPECT_FLOAT_EQ(arm.m_graspBlendTime, 0.1f);
        EXPECT_NEAR(arm.m_length, row.length, 1e-5f);
        EXPECT_NEAR(arm.m_shownLength, row.length, 1e-5f);
        EXPECT_NEAR(arm.m_shownAngle, -MTH_PIBY2, 1e-5f) << "straight down, the actor unrotated";
        detect({});
    }
}

TEST_F(SwingComponentTest, OneUpdateOfAPointingArmsSprings) {
    swing();
    Actor* p = player(at(-MTH_PIBY2 + 0.2f, 2.f));
    // Nobody is detected in this test, so the arm only points: the springs move it and no latch
    // takes part.
    m_swing->getArms()[0].m_target = p->getRef();
    m_swing->Update(0.1f);
    const Bor_SwingComponent::ArmData& arm = m_swing->getArms()[0];
    // From length 0 and angle 0 at rest: T = 2, A = -pi/2 + 0.2 (inside the
    // arc, so the clamp keeps it).
    const f32 lengthSpeed = (2.f * 10.f) * 0.1f;
    EXPECT_NEAR(arm.m_lengthSpeed, lengthSpeed, 1e-5f);
    EXPECT_NEAR(arm.m_length, lengthSpeed * 0.1f, 1e-5f);
    // With A = -1.3708 the speed is -0.6854 and the angle -0.0685. This counts on a start at angle
    // 0, which holds for a swing without an animated component; with one, the arm starts at its
    // rest angle.
    const f32 angleSpeed = (-MTH_PIBY2 + 0.2f) * 5.f * 0.1f;
    EXPECT_NEAR(arm.m_angleSpeed, angleSpeed, 1e-5f);
    EXPECT_NEAR(arm.m_angle, angleSpeed * 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(arm.m_shownAngle, arm.m_angle) << "no hand yet";
    EXPECT_EQ(arm.m_state, Bor_SwingComponent::ArmState_Opening);
}

TEST_F(SwingComponentTest, TheBlendOntoTheHandAndTheLock) {
    swing();
    Actor* p = player(at(-MTH_PIBY2, 2.f));
    Bor_SwingComponent::ArmData& arm = m_swing->getArms()[0];
    arm.m_target = p->getRef();
    m_swing->setPlayerGraspPoint(p->get2DPos(), p->getRef());
    m_swing->Update(0.05f);
    // r = 0 on the first update: shown as simulated; half the blend after.
    EXPECT_FLOAT_EQ(arm.m_graspBlendTime, 0.05f);
    EXPECT_FLOAT_EQ(arm.m_shownLength, arm.m_length);
    m_swing->Update(0.05f);
    // The ratio is taken from the blend time before this update adds to it: 0.05 / 0.1 = 0.5,
    // halfway between the simulated length and the hand's distance of 2.
    EXPECT_NEAR(arm.m_shownLength, arm.m_length + (2.f - arm.m_length) * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(arm.m_graspBlendTime, 0.1f) << "capped at the duration";

    // The speeds come from the jump of the shown values: (1 - 0.5) * 60 = 30 and (2 - 1) * 60 =
    // 60. With no frame time there is nothing to divide by, so the old 7 and 8 must survive.
    const struct {
        const char* name;
        f32 frameTime;
        f32 angleSpeed, lengthSpeed;
    } rows[] = {
        {"a frame of 1/60 s", 1.f / 60.f, 0.5f * 60.f, 1.f * 60.f},
        {"a frame of no time keeps the speeds", 0.f, 7.f, 8.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_SwingComponent::ArmData a;
        a.m_shownAngle = 0.5f;
        a.m_shownLength = 1.f;
        a.m_angleSpeed = 7.f;
        a.m_lengthSpeed = 8.f;
        // Static and working on the arm alone, so a bare ArmData will do and no swing has to be
        // updated.
        Bor_SwingComponent::lockArm(a, 1.f, 2.f, row.frameTime);
        EXPECT_NEAR(a.m_angleSpeed, row.angleSpeed, 1e-3f);
        EXPECT_NEAR(a.m_lengthSpeed, row.lengthSpeed, 1e-3f);
        EXPECT_TRUE(std::isfinite(a.m_angleSpeed));
        EXPECT_FLOAT_EQ(a.m_angle, 1.f);
        EXPECT_FLOAT_EQ(a.m_shownAngle, 1.f);
        EXPECT_FLOAT_EQ(a.m_length, 2.f);
        EXPECT_FLOAT_EQ(a.m_shownLength, 2.f);
    }
}

TEST_F(SwingComponentTest, TheAnimationReadsTheArmsStateMovingAndAngleFlippedOrNot) {
    swing(true);
    Bor_SwingComponent::ArmData& arm = m_swing->getArms()[0];
    EXPECT_FLOAT_EQ(arm.m_angle, 0.7853982f) << "starts at its rest angle";
    // The angle sent lies from 0 up to, but not including, a full turn: -0.5 goes out as 5.783. A
    // flipped actor mirrors it, 0.5 becoming pi - 0.5 = 2.642, and for -pi the mirrored result is
    // a full turn, which has to arrive as 0.
    const struct {
        const char* name;
        int flipped;
        f32 shown, sent;
    } rows[] = {
        {"plain", 0, 0.5f, 0.5f},
        {"plain, negative", 0, -0.5f, MTH_2PI - 0.5f},
        {"flipped", 1, 0.5f, MTH_2PI - (0.5f + MTH_PI)},
        {"flipped, -pi", 1, -MTH_PI, 0.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_swingActor->setFlipped(row.flipped);
        arm.m_shownAngle = row.shown;
        arm.m_state = Bor_SwingComponent::ArmState_Open;
        // Called directly and not through Update, which would simulate the arm and overwrite the
        // shown angle and the state set by hand.
        m_swing->updateAnimInput();
        EXPECT_NEAR(input(0xF6F06B15u), row.sent, 1e-5f);
        // The open state is expected to reach the animation as the number 5, so renumbering the
        // states would change what it reads.
        EXPECT_FLOAT_EQ(input(0xDF0F011Eu), 5.f);
        EXPECT_FLOAT_EQ(input(0xC5B445FFu), 1.f);
    }
    arm.m_state = Bor_SwingComponent::ArmState_Idle;
    m_swing->updateAnimInput();
    EXPECT_FLOAT_EQ(input(0xC5B445FFu), 0.f) << "idle does not move";
    // The template's default is one arm, so the inputs of the second have to read 0 and not keep
    // an older value.
    EXPECT_FLOAT_EQ(input(0x4F143462u), 0.f) << "arm 1 not in use";
    EXPECT_FLOAT_EQ(input(0x892D18CDu), 0.f);
}

TEST_F(SwingComponentTest, TheTransitionMarkersEndEachArmsOpeningAndClosing) {
    // Set before swing(), because the number of arms in use is settled when the component loads.
    m_tpl.m_armCount = 4;
    // All three stand at (40, 5), far past the detect range, so no arm has anybody to reach for.
    player(at(0.f, 40.f));
    player(at(0.f, 40.f));
    player(at(0.f, 40.f));
    swing();
    ASSERT_EQ(m_swing->getArms().size(), 4u);
    // The order matters: the marker at index i ends the transition of arm i.
    const u32 markers[] = {0x99AB9C65u, 0xF31CB64Cu, 0x8D0F0877u, 0xBFB38088u};
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // All four arms are put into the same state, so the loop over j shows that a marker moves
        // its own arm and leaves the others alone.
        for (auto& arm : m_swing->getArms())
            arm.m_state = Bor_SwingComponent::ArmState_Opening;
        AnimGameplayEvent e;
        e.m_name = StringID(markers[i]);
        m_swingActor->onEvent(&e);
        for (u32 j = 0; j < 4; ++j)
            EXPECT_EQ(m_swing->getArms()[j].m_state,
                      j == i ? Bor_SwingComponent::ArmState_Open : Bor_SwingComponent::ArmState_Opening);
        for (auto& arm : m_swing->getArms())
            arm.m_state = Bor_SwingComponent::ArmState_Closing;
        // The same marker serves both transitions and the arm's state decides the result: opening
        // becomes open, closing becomes idle.
        m_swingActor->onEvent(&e);
        EXPECT_EQ(m_swing->getArms()[i].m_state, Bor_SwingComponent::ArmState_Idle);
    }
    // The loop above left the last arm idle, so every arm has to be closing again before the check
    // that none becomes idle.
    for (auto& arm : m_swing->getArms())
        arm.m_state = Bor_SwingComponent::ArmState_Closing;
    AnimGameplayEvent other;
    other.m_name = StringID("somethingElse");
    m_swingActor->onEvent(&other);
    for (const auto& arm : m_swing->getArms())
        EXPECT_NE(arm.m_state, Bor_SwingComponent::ArmState_Idle) << "another name ends nothing";
    EXPECT_STREQ(Bor_SwingComponent::getArmStateName(Bor_SwingComponent::ArmState_Opening), "Opening");
    EXPECT_STREQ(Bor_SwingComponent::getArmStateName(Bor_SwingComponent::ArmState_None), "None");
}

// The detect range alone decides whom an arm follows: a player who steps
// just past it makes the open arm close, and one back within it while the
// arm closes is reached for again only once the closing has ended (the
// flicker a player landing at the range's edge shows).
TEST_F(SwingComponentTest, AnArmWhosePlayerStepsOutOfRangeClosesBeforeReachingForHimAgain) {
    swing();
    Actor* p = player(at(-MTH_PIBY2 + 0.5f, 4.9f));
    AnimGameplayEvent marker;
    // The first arm's marker, the same id as at index 0 in the marker test.
    marker.m_name = StringID(0x99AB9C65u);
    const Bor_SwingComponent::ArmData& arm = m_swing->getArms()[0];
    // Each step starts from the state the one before it left, so the rows cannot be reordered. The
    // distances lie close to the default range of 5: 4.95 keeps the arm open and 5.05 closes it.
    const struct {
        const char* name;
        f32 distance; // from the pivot this update; negative: the marker instead
        i32 state;
        bool followed;
    } steps[] = {
        {"in range: reached for", 4.9f, Bor_SwingComponent::ArmState_Opening, true},
        {"the opening ends", -1.f, Bor_SwingComponent::ArmState_Open, true},
        {"still open", 4.95f, Bor_SwingComponent::ArmState_Open, true},
        {"just past the range: let go", 5.05f, Bor_SwingComponent::ArmState_Closing, false},
        {"back in range while closing", 4.f, Bor_SwingComponent::ArmState_Closing, true},
        {"the closing ends", -1.f, Bor_SwingComponent::ArmState_Idle, true},
        {"reached for again", 4.f, Bor_SwingComponent::ArmState_Opening, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.distance < 0.f) {
            m_swingActor->onEvent(&marker);
        } else {
            p->setPos(Vec3d(at(-MTH_PIBY2 + 0.5f, step.distance), 0.f));
            m_swing->Update(Dt);
        }
        // State and target are checked apart because they part ways while the arm closes: back at
        // distance 4 the player is the target again at once, but the arm goes on closing until the
        // marker has made it idle.
        EXPECT_EQ(arm.m_state, step.state);
        EXPECT_EQ(arm.m_target == p->getRef(), step.followed);
    }
    EXPECT_EQ(latches(0).count, 0) << "nobody touched the detector";
}

TEST_F(SwingComponentTest, TheArmCountAndTheRestAngles) {
    const struct {
        const char* name;
        u32 armCount, restAngles;
        u32 inUse;
        std::vector<f32> angles; // of the arms in use
    } rows[] = {
        {"no arm", 0, 4, 0, {}},
        {"one", 1, 4, 1, {0.7853982f}},
        {"more than the players: capped", 9, 4, 4, {0.7853982f, 2.3561945f, 3.9269907f, 5.497787f}},
        {"past the rest list: 0", 3, 1, 3, {0.7853982f, 0.f, 0.f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_armCount = row.armCount;
        // This shortens the shared template's own list, and growing it later would not bring the
        // dropped angles back. The row with a single angle therefore has to stay last.
        m_tpl.m_armRestAngles.resize(row.restAngles);
        // The animated form is needed here, since the arms of a plain swing do not start at their
        // rest angles.
        swing(true);
        ASSERT_EQ(m_swing->getArms().size(), 4u) << "one per player";
        // Nine arms asked for come down to four, while the array has four entries even when none
        // is in use.
        EXPECT_EQ(m_swing->getArmsInUse(), row.inUse);
        for (u32 i = 0; i < 4; ++i) {
            const Bor_SwingComponent::ArmData& arm = m_swing->getArms()[i];
            EXPECT_EQ(arm.m_state,
                      i < row.inUse ? Bor_SwingComponent::ArmState_Idle : Bor_SwingComponent::ArmState_None);
            // The row lists angles for the arms in use only, so without this check the index would
            // run past its end.
            if (i < row.inUse) {
                EXPECT_FLOAT_EQ(arm.m_angle, row.angles[i]);
            }
        }
        // Half a second with nobody in range; arms without a rest angle of their own must come
        // through it with finite angles too.
        for (int k = 0; k < 30; ++k)
            m_swing->Update(Dt);
        for (u32 i = 0; i < row.inUse; ++i)
            EXPECT_TRUE(std::isfinite(m_swing->getArms()[i].m_angle));
    }
}

} // namespace swingtest
