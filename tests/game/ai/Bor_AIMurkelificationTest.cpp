// The Murkel's take-over leap: its record, the aim at the point its victim
// gives (refused past the vertical limits), the launch speed and the flight
// on a real mover, the frame steps (the first frame waits, the hits past
// the hit progress until an enemy reports contact, the turn along the
// motion, the drop and the landing), the take-over on the victim's yes and
// the release where the victim lets the Murkel go.
#include <gtest/gtest.h>

#include <cmath>

#include "StrikeTestSupport.h"
#include "core/math/MathConstants.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/InputCriterias.h"
#include "game/ai/Bor_AIMurkelificationAction.h"
#include "game/events/Bor_MurkelEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace {

using namespace ZOK;
using namespace striketest;

// An animated component whose animation the test declares finished.
class LeapAnimStub : public AnimatedComponent {
public:
    bool isAnimToPlayFinished() const override { return s_finished; }
    static bool s_finished;
};
bool LeapAnimStub::s_finished = false;

void addLeapAnimStub(Actor& a) { a.addComponent(new LeapAnimStub()); }

// An animated component with four of the leap's five inputs ("Landed" is
// missing), in this order.
const AnimatedComponent_Template& leapInputsTemplate() {
    static const AnimatedComponent_Template* tpl = [] {
        auto* t = new AnimatedComponent_Template();
        t->m_inputs.push_back(InputDesc(StringID("HasJumped"), InputType_U32));
        t->m_inputs.push_back(InputDesc(StringID("JumpCursor"), InputType_F32));
        t->m_inputs.push_back(InputDesc(StringID(Bor_AIMurkelificationAction::JumpTimeOverInput), InputType_U32));
        t->m_inputs.push_back(InputDesc(StringID("Falling"), InputType_U32));
        return t;
    }();
    return *tpl;
}
void addLeapInputs(Actor& a) { zoktest::addLoadedComponent<AnimatedComponent>(a, leapInputsTemplate()); }

// The victim's side of the take-over: where the Murkel should be, and
// whether it may be taken over.
class LeapVictim : public IEventListener {
public:
    LeapVictim() = default;
    LeapVictim(const LeapVictim&) = delete;
    LeapVictim& operator=(const LeapVictim&) = delete;
    ~LeapVictim() {
        if (m_actor) {
            m_actor->unregisterEvent(Bor_EventQueryMurkelificationPosition::GetClassCRCStatic(), this);
            m_actor->unregisterEvent(Bor_EventQueryCanMurkelify::GetClassCRCStatic(), this);
        }
    }
    void listenTo(Actor* a) {
        m_actor = a;
        a->registerEvent(Bor_EventQueryMurkelificationPosition::GetClassCRCStatic(), this);
        a->registerEvent(Bor_EventQueryCanMurkelify::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (Bor_EventQueryMurkelificationPosition* q = DynamicCast<Bor_EventQueryMurkelificationPosition>(e)) {
            ++positionQueries;
            q->m_position = point;
        } else if (Bor_EventQueryCanMurkelify* q = DynamicCast<Bor_EventQueryCanMurkelify>(e)) {
            ++canQueries;
            if (answers)
                q->m_canMurkelify = yes;
        }
    }
    Actor* m_actor = nullptr;
    Vec3d point;
    bool answers = true;
    i32 yes = 1;
    int positionQueries = 0;
    int canQueries = 0;
};

class Bor_AIMurkelificationTest : public StrikeFixture {
protected:
    void TearDown() override {
        LeapAnimStub::s_finished = false;
        m_victims.clear();
        StrikeFixture::TearDown();
    }
    // An actor of the hero's faction that answers the two queries.
    Actor* leapVictim(Vec2d at, Vec3d point, i32 yes = 1) {
        Actor* a = other(HeroFaction, at);
        m_victims.emplace_back(new LeapVictim());
        m_victims.back()->listenTo(a);
        m_victims.back()->point = point;
        m_victims.back()->yes = yes;
        return a;
    }
    LeapVictim& victimAnswers(size_t i) { return *m_victims[i]; }
    // The leap activated again, aimed at that actor.
    void aimAt(Bor_AIMurkelificationAction* leap, const ObjectRef& target) {
        leap->onDeactivate();
        leap->setTarget(target);
        leap->onActivate();
    }
    template <class E>
    void sendFrom(const Actor* sender) {
        E e;
        e.setSender(sender ? sender->getRef() : ObjectRef());
        m_strikerActor->onEvent(&e);
    }

    std::vector<std::unique_ptr<LeapVictim>> m_victims;
};

TEST_F(Bor_AIMurkelificationTest, TheTemplatesDefaultsAndRecord) {
    const Bor_AIMurkelificationAction_Template leap;
    EXPECT_EQ(leap.m_animName, StringID("hit"));
    EXPECT_EQ(leap.m_hitMarker, StringID("MRK_Perform_Hit"));
    ASSERT_NE(DynamicCast<PhysShapeCircle>(leap.m_hitShape), nullptr);
    EXPECT_EQ(leap.m_jumpDuration, 0.83f);
    EXPECT_EQ(leap.m_jumpGravityMultiplier, 0.5f);
    EXPECT_EQ(leap.m_dropGravityMultiplier, 2.f);
    EXPECT_EQ(leap.m_dropSpeed, 10.f);
    EXPECT_EQ(leap.m_hitProgress, 0.5f);
    EXPECT_EQ(leap.m_maxTargetHeight, 2.99f);
    EXPECT_EQ(leap.m_maxTargetVerticalDistance, 3.f);
    EXPECT_TRUE(leap.IsClassCRC(Bor_AIPerformHitPunchAction_Template::GetClassCRCStatic()));
    EXPECT_EQ(Bor_AIMurkelificationAction::JumpTimeOverInput, 0x8B58F2D6u);
    std::unique_ptr<AIAction> made(leap.createAIAction());
    EXPECT_NE(DynamicCast<Bor_AIMurkelificationAction>(made.get()), nullptr);

    Bor_AIMurkelificationAction_Template filled;
    filled.m_hitLevel = 1;
    filled.setHitShape(new PhysShapeCircle(0.4f));
    filled.m_hitOffset = Vec2d(0.25f, -0.5f);
    filled.m_jumpDuration = 0.6f;
    filled.m_jumpGravityMultiplier = 0.75f;
    filled.m_dropGravityMultiplier = 3.f;
    filled.m_dropSpeed = 8.f;
    filled.m_hitProgress = 0.4f;
    filled.m_maxTargetHeight = 2.f;
    filled.m_maxTargetVerticalDistance = 2.5f;
    const std::vector<u8> bytes = writeRecord(filled);
    // The punch's record, then the seven floats.
    Bor_AIPerformHitPunchAction_Template punch;
    punch.setHitShape(new PhysShapeCircle(0.4f));
    EXPECT_EQ(bytes.size(), writeRecord(punch).size() + 7u * 4u);
    Bor_AIMurkelificationAction_Template back;
    ASSERT_EQ(readRecord(bytes, back).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_hitLevel, 1u);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(back.m_hitShape), nullptr);
    EXPECT_EQ(DynamicCast<PhysShapeCircle>(back.m_hitShape)->getRadius(), 0.4f);
    EXPECT_EQ(back.m_hitOffset, Vec2d(0.25f, -0.5f));
    EXPECT_EQ(back.m_jumpDuration, 0.6f);
    EXPECT_EQ(back.m_jumpGravityMultiplier, 0.75f);
    EXPECT_EQ(back.m_dropGravityMultiplier, 3.f);
    EXPECT_EQ(back.m_dropSpeed, 8.f);
    EXPECT_EQ(back.m_hitProgress, 0.4f);
    EXPECT_EQ(back.m_maxTargetHeight, 2.f);
    EXPECT_EQ(back.m_maxTargetVerticalDistance, 2.5f);
    // The last float cut short fails the read.
    const std::vector<u8> cut(bytes.begin(), bytes.end() - 1);
    Bor_AIMurkelificationAction_Template cutBack;
    EXPECT_NE(readRecord(cut, cutBack).cause, ReadFailureCause::None);
}

// The point the victim gives, measured from the actor's base; refused past
// the height above it or the vertical distance either way, and then a leap
// one unit straight up.
TEST_F(Bor_AIMurkelificationTest, TheTargetTheVictimGivesAndTheRefusedOnes) {
    struct Case {
        const char* name;
        int target; // 1 a victim, 0 none, 2 a dead reference
        f32 dx, dy; // the victim's point from the striker's base
        bool accepted;
    };
    const Case cases[] = {
        {"beside, at the base's height", 1, 6.f, 0.f, true},
        {"far to the side at the same height", 1, 40.f, 0.f, true},
        {"2.98 above", 1, 1.f, 2.98f, true},
        {"2.995 above: past 2.99", 1, 1.f, 2.995f, false},
        {"2.9 below", 1, -1.f, -2.9f, true},
        {"3.5 below: past 3", 1, 2.f, -3.5f, false},
        {"no target", 0, 0.f, 0.f, false},
        {"a dead target", 2, 0.f, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* leap = striker<Bor_AIMurkelificationAction>(new Bor_AIMurkelificationAction_Template(), Vec2d(1.f, 2.f));
        ASSERT_NE(leap, nullptr);
        const Vec3d base = m_strikerActor->getBase();
        const Vec3d point(base.x + c.dx, base.y + c.dy, 0.5f);
        if (c.target == 1) {
            aimAt(leap, leapVictim(Vec2d(3.f, 2.f), point)->getRef());
            EXPECT_EQ(victimAnswers(0).positionQueries, 1);
        } else if (c.target == 2) {
            Actor* gone = new Actor();
            const ObjectRef ref = gone->getRef();
            delete gone;
            aimAt(leap, ref);
        } else {
            aimAt(leap, ObjectRef());
        }
        const Vec2d expected = c.accepted ? Vec2d(point.x, point.y) : Vec2d(1.f, 3.f);
        EXPECT_NEAR(leap->getTargetPos().x, expected.x, 1e-5f);
        EXPECT_NEAR(leap->getTargetPos().y, expected.y, 1e-5f);
        EXPECT_NEAR(leap->getTargetOffset().x, expected.x - 1.f, 1e-5f);
        EXPECT_NEAR(leap->getTargetOffset().y, expected.y - 2.f, 1e-5f);
        EXPECT_EQ(leap->isJumping(), 0) << "the leap waits for its marker";
        m_victims.clear();
        m_ownedStriker.reset();
        clearAll();
    }
}

// v = (offset.x / T, offset.y / T - T * 0.5 * k * g.y) under the world's
// gravity (0, -40); a zero or negative time is a leap already over: no
// launch speed, and the first jump frame is at progress 1.
TEST_F(Bor_AIMurkelificationTest, TheLaunchSpeedFromTheOffsetAndTheTime) {
    struct Case {
        const char* name;
        f32 duration, gravityMultiplier;
        Vec2d offset;
        Vec2d expectedSpeed; // (9, 9): left as it was
    };
    const Case cases[] = {
        {"the defaults", 0.83f, 0.5f, Vec2d(3.f, 1.5f), Vec2d(3.f / 0.83f, 1.5f / 0.83f + 0.83f * 0.5f * 0.5f * 40.f)},
        {"one second, full gravity, to the left", 1.f, 1.f, Vec2d(-2.f, 0.f), Vec2d(-2.f, 20.f)},
        {"no gravity in the jump", 0.5f, 0.f, Vec2d(1.f, -1.f), Vec2d(2.f, -2.f)},
        {"a zero time", 0.f, 0.5f, Vec2d(3.f, 1.5f), Vec2d(9.f, 9.f)},
        {"a negative time", -1.f, 0.5f, Vec2d(3.f, 1.5f), Vec2d(9.f, 9.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIMurkelificationAction_Template();
        tpl->m_jumpDuration = c.duration;
        tpl->m_jumpGravityMultiplier = c.gravityMultiplier;
        tpl->m_maxTargetHeight = 100.f;
        tpl->m_maxTargetVerticalDistance = 100.f;
        auto* leap = striker<Bor_AIMurkelificationAction>(tpl, Vec2d(0.f, 3.f), false, true);
        ASSERT_NE(leap, nullptr);
        ASSERT_EQ(leap->getMover(), m_mover);
        aimAt(leap, leapVictim(Vec2d(4.f, 3.f), Vec3d(c.offset.x, 3.f + c.offset.y, 0.f))->getRef());
        m_mover->setSpeed(Vec2d(9.f, 9.f));
        m_mover->setGravityMultiplier(1.f);
        marker("MRK_Jump");
        EXPECT_EQ(leap->isJumping(), 1);
        EXPECT_NEAR(m_mover->getSpeed().x, c.expectedSpeed.x, 1e-4f);
        EXPECT_NEAR(m_mover->getSpeed().y, c.expectedSpeed.y, 1e-4f);
        EXPECT_EQ(m_mover->getGravityMultiplier(), c.gravityMultiplier);
        EXPECT_EQ(leap->getJumpTimeLeft(), c.duration > 0.f ? c.duration : 0.f);
        strikerFrame(); // the first frame waits
        strikerFrame();
        EXPECT_EQ(leap->getJumpProgress(), c.duration > 0.f ? 0.f : 1.f);
        EXPECT_EQ(leap->isJumpTimeOver(), c.duration > 0.f ? 0 : 1);
        EXPECT_TRUE(std::isfinite(m_strikerActor->getAngle()));
        m_victims.clear();
        clearAll();
    }
}

// On a real mover from the ground, the leap lands on the victim's point
// after the jump time, under the jump's reduced gravity.
TEST_F(Bor_AIMurkelificationTest, TheLeapReachesTheVictimsPointOnARealMover) {
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    auto* leap =
        striker<Bor_AIMurkelificationAction>(new Bor_AIMurkelificationAction_Template(), Vec2d(0.f, 0.5f), false, true);
    ASSERT_NE(leap, nullptr);
    for (int i = 0; i < 5 && !m_mover->isStuck(); ++i)
        m_mover->Update(1.f / 60.f);
    ASSERT_TRUE(m_mover->isStuck());
    const Vec2d start = m_strikerActor->get2DPos();
    // 2 above its base (its feet, a radius below its centre): within the
    // 2.99 the leap accepts.
    ASSERT_GT(m_strikerActor->getRadius(), 0.f);
    const Vec3d point(start.x + 3.f, m_strikerActor->getBase().y + 2.f, 0.f);
    aimAt(leap, leapVictim(Vec2d(5.f, 0.5f), point)->getRef());
    marker("MRK_Jump");
    EXPECT_FALSE(m_mover->isStuck()) << "unstuck to leap";
    const f32 dt = 1.f / 60.f;
    f32 flown = 0.f;
    f32 highest = start.y;
    while (flown + dt * 0.5f < 0.83f) {
        m_mover->Update(dt);
        flown += dt;
        highest = std::max(highest, m_strikerActor->get2DPos().y);
    }
    EXPECT_NEAR(m_strikerActor->get2DPos().x, point.x, 0.15f);
    EXPECT_NEAR(m_strikerActor->get2DPos().y, point.y, 0.3f);
    EXPECT_GT(highest, point.y) << "an arc, over the point and down onto it";
}

// The steps of the jump at T = 1 s, hit progress 0.5 and 0.25 s frames:
// the frame after activation waits; progress is taken before the time is
// spent; the punch goes out past 0.5, every frame, until an enemy reports
// contact; before 0.5 the actor turns along its motion, after it is level.
TEST_F(Bor_AIMurkelificationTest, TheJumpsFramesHitsAndTurns) {
    auto* tpl = new Bor_AIMurkelificationAction_Template();
    tpl->m_jumpDuration = 1.f;
    tpl->setHitShape(new PhysShapeCircle(0.3f));
    auto* leap = striker<Bor_AIMurkelificationAction>(tpl, Vec2d(0.f, 0.5f), false, false);
    ASSERT_NE(leap, nullptr);
    Actor* friendly = other(4, Vec2d(9.f, 9.f));
    Actor* enemy = other(HeroFaction, Vec2d(9.f, 9.f));
    marker("MRK_Jump"); // with the activation: the first frame still waits
    strikerFrame(0.25f);
    EXPECT_EQ(leap->isFirstUpdate(), 0);
    EXPECT_EQ(leap->getJumpTimeLeft(), 1.f);
    struct Step {
        Vec2d move; // the actor moved by this before the frame
        f32 progress, timeLeft;
        u32 hits;
        f32 angle;
        int timeOver;
    };
    const f32 h = MTH_PI * 0.25f;
    const Step steps[] = {
        {Vec2d(1.f, 1.f), 0.f, 0.75f, 0u, h + MTH_PI, 0},    // rising to the right
        {Vec2d(1.f, -1.f), 0.25f, 0.5f, 0u, -h + MTH_PI, 0}, // falling: the heading negated
        {Vec2d(1.f, 0.f), 0.5f, 0.25f, 0u, 0.f, 0},          // at the hit progress: level, no hit yet
        {Vec2d(1.f, 0.f), 0.75f, 0.f, 1u, 0.f, 1},           {Vec2d(1.f, 0.f), 1.f, 0.f, 2u, 0.f, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.progress);
        m_strikerActor->setPos(m_strikerActor->getPos() + Vec3d(s.move.x, s.move.y, 0.f));
        strikerFrame(0.25f);
        EXPECT_FLOAT_EQ(leap->getJumpProgress(), s.progress);
        EXPECT_FLOAT_EQ(leap->getJumpTimeLeft(), s.timeLeft);
        EXPECT_EQ(leap->getHitsSent(), s.hits);
        EXPECT_NEAR(m_strikerActor->getAngle(), s.angle, 1e-5f);
        EXPECT_EQ(leap->isJumpTimeOver(), s.timeOver);
    }
    // The hit marker has no effect of its own; a second jump marker does
    // not restart the jump.
    marker("MRK_Perform_Hit");
    marker("MRK_Jump");
    EXPECT_EQ(leap->getJumpTimeLeft(), 0.f);
    strikerFrame(0.25f);
    EXPECT_EQ(leap->getHitsSent(), 3u);
    // A notice from a creature that is no enemy changes nothing; one from an
    // enemy stops the hits mid-jump.
    sendFrom<EventStimNotify>(friendly);
    strikerFrame(0.25f);
    EXPECT_EQ(leap->getHitsSent(), 4u);
    sendFrom<EventStimNotify>(enemy);
    EXPECT_EQ(leap->isEnemyTouched(), 1);
    strikerFrame(0.25f);
    strikerFrame(0.25f);
    EXPECT_EQ(leap->getHitsSent(), 4u);
    // No crushing while leaping.
    EventInteractionQuery query;
    query.setAnswer(1);
    m_strikerActor->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 0);
}

// A flipped actor turns without the half turn; standing still is a heading
// of -pi/2.
TEST_F(Bor_AIMurkelificationTest, TheTurnAlongTheMotion) {
    struct Case {
        const char* name;
        bool flipped;
        Vec2d move;
        f32 expected;
    };
    const f32 h = MTH_PI * 0.25f;
    const Case cases[] = {
        {"flipped, rising left", true, Vec2d(-1.f, 1.f), 3.f * h},
        {"flipped, straight left: level counts as down", true, Vec2d(-1.f, 0.f), -MTH_PI},
        {"standing still", false, Vec2d(0.f, 0.f), -MTH_PI * 0.5f + MTH_PI},
        {"falling straight down", false, Vec2d(0.f, -2.f), -MTH_PI * 0.5f + MTH_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* leap = striker<Bor_AIMurkelificationAction>(new Bor_AIMurkelificationAction_Template(), Vec2d(0.f, 0.5f),
                                                          c.flipped);
        ASSERT_NE(leap, nullptr);
        strikerFrame();
        marker("MRK_Jump");
        m_strikerActor->setPos(m_strikerActor->getPos() + Vec3d(c.move.x, c.move.y, 0.f));
        strikerFrame();
        EXPECT_NEAR(m_strikerActor->getAngle(), c.expected, 1e-5f);
        m_ownedStriker.reset();
        clearAll();
    }
}

// Anti-gravity stops the mover in the air; the stop drops it along the AI
// component's gravity at the drop speed; touching ground lands it, and the
// action ends with the landing's animation. Deactivation gives back the
// multiplier of the activation and forgets the leap at once.
TEST_F(Bor_AIMurkelificationTest, TheDropTheLandingAndTheEnd) {
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    auto* leap = striker<Bor_AIMurkelificationAction>(new Bor_AIMurkelificationAction_Template(), Vec2d(0.f, 3.f),
                                                      false, true, &addLeapAnimStub);
    ASSERT_NE(leap, nullptr);
    leap->onDeactivate();
    m_mover->setGravityMultiplier(1.25f);
    leap->setJumpAtOnce(1);
    leap->onActivate();
    EXPECT_EQ(leap->getSavedGravityMultiplier(), 1.25f);
    EXPECT_EQ(leap->isJumping(), 1) << "at once, without a marker";
    EXPECT_NEAR(leap->getTargetOffset().x, 0.f, 1e-6f) << "no target asked: straight up";
    strikerFrame();
    marker("MRK_Antigrav_Start");
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    marker("MRK_Antigrav_Stop");
    EXPECT_EQ(leap->isFalling(), 1);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 2.f);
    EXPECT_NEAR(m_mover->getSpeed().x, 0.f, 1e-5f);
    EXPECT_NEAR(m_mover->getSpeed().y, -10.f, 1e-5f);
    int frames = 0;
    while (!leap->hasLanded() && frames < 120) {
        m_mover->Update(1.f / 60.f);
        strikerFrame();
        ++frames;
    }
    EXPECT_EQ(leap->hasLanded(), 1);
    EXPECT_EQ(finishedCount(), 0) << "the landing's animation still plays";
    LeapAnimStub::s_finished = true;
    strikerFrame();
    EXPECT_EQ(finishedCount(), 1);
    leap->onDeactivate();
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.25f);
    EXPECT_EQ(leap->isJumpAtOnce(), 0);
}

// The state reaches the animation's inputs by name; an input the graph
// lacks is skipped.
TEST_F(Bor_AIMurkelificationTest, TheAnimationInputs) {
    auto* tpl = new Bor_AIMurkelificationAction_Template();
    tpl->m_jumpDuration = 1.f;
    auto* leap = striker<Bor_AIMurkelificationAction>(tpl, Vec2d(0.f, 0.5f), false, false, &addLeapInputs);
    ASSERT_NE(leap, nullptr);
    AnimatedComponent* anim = m_strikerActor->GetComponent<AnimatedComponent>();
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->getInputs().size(), 4u);
    marker("MRK_Jump");
    for (int i = 0; i < 3; ++i)
        strikerFrame(0.25f);
    leap->updateAnimInputs();
    EXPECT_EQ(anim->getInputs()[0].m_u32, 1u);
    EXPECT_FLOAT_EQ(anim->getInputs()[1].getValueAsF32(), 0.25f);
    EXPECT_EQ(anim->getInputs()[2].m_u32, 0u);
    EXPECT_EQ(anim->getInputs()[3].m_u32, 0u);
    for (int i = 0; i < 3; ++i)
        strikerFrame(0.25f);
    marker("MRK_Antigrav_Stop");
    leap->updateAnimInputs();
    EXPECT_FLOAT_EQ(anim->getInputs()[1].getValueAsF32(), 1.f);
    EXPECT_EQ(anim->getInputs()[2].m_u32, 1u) << "the time is used up";
    EXPECT_EQ(anim->getInputs()[3].m_u32, 1u);
}

// Without a mover the markers only move the state, and the hits still go.
TEST_F(Bor_AIMurkelificationTest, TheLeapWithoutAMover) {
    auto* tpl = new Bor_AIMurkelificationAction_Template();
    tpl->m_jumpDuration = 0.f;
    auto* leap = striker<Bor_AIMurkelificationAction>(tpl);
    ASSERT_NE(leap, nullptr);
    EXPECT_EQ(leap->getMover(), nullptr);
    marker("MRK_Jump");
    strikerFrame();
    strikerFrame();
    EXPECT_EQ(leap->getHitsSent(), 1u);
    marker("MRK_Antigrav_Start");
    marker("MRK_Antigrav_Stop");
    strikerFrame();
    EXPECT_EQ(leap->isFalling(), 1);
    EXPECT_EQ(leap->hasLanded(), 0) << "nothing to land with";
    leap->onDeactivate();
}

// The victim that reports the hit and says yes takes the Murkel in (its
// actor disabled), whatever the state; a no, no answer or a gone sender
// leave it out. The release brings it back where the victim says and ends
// the action; a release from a gone victim only enables it again.
TEST_F(Bor_AIMurkelificationTest, TheTakeOverAndTheRelease) {
    struct Case {
        const char* name;
        int victim; // 1 answers, 0 answers nothing, 2 gone
        i32 yes;
        bool takenIn;
    };
    const Case cases[] = {
        {"a yes", 1, 1, true},
        {"a no", 1, 0, false},
        {"no answer", 0, 1, false},
        {"a gone sender", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* leap = striker<Bor_AIMurkelificationAction>(new Bor_AIMurkelificationAction_Template());
        ASSERT_NE(leap, nullptr);
        Actor* victim = leapVictim(Vec2d(2.f, 0.5f), Vec3d(4.f, 1.f, 0.25f), c.yes);
        victimAnswers(0).answers = c.victim != 0;
        EXPECT_EQ(leap->isValid(m_strikerActor, victim), c.victim != 0 && c.yes != 0);
        Actor* gone = new Actor();
        EventHitSuccessful hit;
        hit.setSender(c.victim == 2 ? gone->getRef() : victim->getRef());
        delete gone;
        m_strikerActor->onEvent(&hit);
        EXPECT_EQ(m_strikerActor->isEnabled(), c.takenIn ? 0 : 1);
        if (c.takenIn) {
            sendFrom<Bor_EventUnmurkelify>(victim);
            EXPECT_EQ(m_strikerActor->isEnabled(), 1);
            EXPECT_EQ(finishedCount(), 1);
            EXPECT_EQ(m_strikerActor->get2DPos(), Vec2d(4.f, 1.f));
        }
        m_victims.clear();
        m_ownedStriker.reset();
        clearAll();
    }
    // Let go by a victim that is gone: enabled again where it was, and the
    // action goes on.
    m_lines.lines.clear();
    auto* leap = striker<Bor_AIMurkelificationAction>(new Bor_AIMurkelificationAction_Template(), Vec2d(1.f, 2.f));
    ASSERT_NE(leap, nullptr);
    m_strikerActor->disable();
    sendFrom<Bor_EventUnmurkelify>(nullptr);
    EXPECT_EQ(m_strikerActor->isEnabled(), 1);
    EXPECT_EQ(finishedCount(), 0);
    EXPECT_EQ(m_strikerActor->get2DPos(), Vec2d(1.f, 2.f));
}

} // namespace
