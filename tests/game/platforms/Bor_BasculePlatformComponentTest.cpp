// The seesaw: the tilt its loads ask for and the damped spring toward it,
// the landing kicks (none on a level arm), the crush punch, its maximum, and
// the loads whose actors have gone.
#include "game/platforms/Bor_BasculePlatformComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace basculetest {

using namespace ZOK;

// Answers the hit-type query of the actor it listens to.
class HitTypeAnswer : public IEventListener {
public:
    explicit HitTypeAnswer(Actor* a) : m_actor(a) {
        a->registerEvent(Bor_EventQueryHitType::GetClassCRCStatic(), this);
    }
    // Unregisters through the stored pointer, so the actor must outlive this listener.
    ~HitTypeAnswer() { m_actor->unregisterEvent(Bor_EventQueryHitType::GetClassCRCStatic(), this); }
    // A copy would not be registered on the actor, yet its destructor would unregister it.
    HitTypeAnswer(const HitTypeAnswer&) = delete;
    HitTypeAnswer& operator=(const HitTypeAnswer&) = delete;
    void onEvent(Event* e) override {
        // The answer is written into the query itself, so the sender can read it as soon as its
        // onEvent call returns. Other events pass untouched.
        if (Bor_EventQueryHitType* q = DynamicCast<Bor_EventQueryHitType>(e))
            q->m_hitType = hitType;
    }
    i32 hitType = -1;

private:
    Actor* m_actor;
};

class BasculeTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_platform = new Actor();
        m_platform->setPos(Vec3d(0.f, 0.f, 0.f));
        m_platform->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
        // The rest pose is the origin at angle 0, so the platform's angle in these tests comes
        // from the tilt alone.
        m_platform->setLocalInitialRot(0.f);
        m_owners.push_back(m_platform);
        m_seesaw = zoktest::addLoadedComponent<Bor_BasculePlatformComponent>(*m_platform, m_tpl);
    }
    // A load of that weight sticks at `at` (the actor placed there) with speed.
    Actor* stick(Vec2d at, f32 weight = 1.f, Vec2d speed = Vec2d(0.f, 0.f), Actor* who = nullptr) {
        // A given actor is not moved to the position; the caller places it there. The same actor
        // may stick twice, which sends two events.
        Actor* a = who ? who : other(5, at);
        EventStickOnPolyline e;
        e.setStuck(1);
        e.setActor(a->getRef());
        e.setPosition(at);
        e.setSpeed(speed);
        e.setWeight(weight);
        m_platform->onEvent(&e);
        return a;
    }
    void unstick(Actor* a) {
        EventStickOnPolyline e;
        e.setStuck(0);
        e.setActor(a->getRef());
        m_platform->onEvent(&e);
    }

    Bor_BasculePlatformComponent_Template m_tpl;
    Actor* m_platform = nullptr;
    Bor_BasculePlatformComponent* m_seesaw = nullptr;
};

TEST_F(BasculeTest, OneWeightAtAnArmDrivesTheSpringOverTheFirstUpdates) {
    stick(Vec2d(2.f, 0.f));
    // Torque 2 asks for 0.1 rad (a little less as the arm turns); kick =
    // d * 5 - speed * 2.5 each 0.1 s.
    const struct { f32 speed, tilt; } steps[] = {{0.05f, 0.005f}, {0.085f, 0.0135f}, {0.107f, 0.0242f}};
    // First step: the speed becomes 0.1 * 5 * 0.1 = 0.05 and the tilt 0.05 * 0.1 = 0.005, as the
    // new speed moves the tilt in the same step. Second step: 0.095 is left to go, so the kick is
    // 0.475 - 0.125 = 0.35, the speed 0.085 and the tilt 0.0135.
    for (const auto& step : steps) {
        m_seesaw->Update(0.1f);
        EXPECT_NEAR(m_seesaw->getAngularSpeed(), step.speed, 2e-4f);
        EXPECT_NEAR(m_seesaw->getTilt(), step.tilt, 2e-4f);
        EXPECT_FLOAT_EQ(m_platform->getAngle(), -m_seesaw->getTilt()) << "the load's side goes down";
    }
    EXPECT_NEAR(m_seesaw->getLoadTorque(), 2.f, 1e-3f);
}

TEST_F(BasculeTest, LandingKicksByTheArmsAngleToTheLevel) {
    const struct {
        const char* name;
        Vec2d at;
        f32 kick; // speed 2, weight 1: k = 0.01
    } rows[] = {
        {"right, above the level", Vec2d(2.f, 2.f), 0.02f},
        {"right, below the level", Vec2d(2.f, -2.f), 0.02f},
        {"left, above the level", Vec2d(-2.f, 2.f), -0.02f},
        {"right, on a level arm: no kick", Vec2d(2.f, 0.f), 0.f},
        {"left, on a level arm: no kick", Vec2d(-2.f, 0.f), 0.f},
        {"at the pivot", Vec2d(0.f, 0.f), 0.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading again clears the kick of the row before, so the rows do not add up.
        m_seesaw->onActorLoaded(Pickable::HotReloadType(0));
        stick(row.at, 1.f, Vec2d(0.f, -2.f));
        EXPECT_NEAR(m_seesaw->getKick(), row.kick, 1e-5f);
    }
    // The jump's punch crushes a hundred times harder.
    m_seesaw->onActorLoaded(Pickable::HotReloadType(0));
    Actor* puncher = other(5, Vec2d(2.f, 2.f));
    // The listener has to be in place before the landing, because the kick is read straight after
    // the event with no update between.
    HitTypeAnswer answer(puncher);
    answer.hitType = 1;
    stick(Vec2d(2.f, 2.f), 1.f, Vec2d(0.f, -2.f), puncher);
    EXPECT_NEAR(m_seesaw->getKick(), 2.f, 1e-3f);
    answer.hitType = 2;
    m_seesaw->onActorLoaded(Pickable::HotReloadType(0));
    stick(Vec2d(2.f, 2.f), 1.f, Vec2d(0.f, -2.f), puncher);
    EXPECT_NEAR(m_seesaw->getKick(), 0.02f, 1e-5f);
}

TEST_F(BasculeTest, TheTiltStaysWithinItsMaximum) {
    const struct {
        const char* name;
        f32 maxTilt, weight;
        f32 tilt; // after 200 updates of 0.05 s
    } rows[] = {
        {"a small load settles at its angle", 0.785f, 1.f, 0.1f},
        {"a large load stops at the maximum", 0.785f, 100.f, 0.785f},
        {"a load past a half turn still presses the same way", 0.785f, 1e5f, 0.785f},
        {"a maximum of 0 holds it level", 0.f, 100.f, 0.f},
    };
    // A torque of 2 asks for 0.1 rad, so weight 1 on this arm asks for 0.1, weight 100 for 10 and
    // weight 1e5 for 10000. The last is many turns, and wrapping it into one turn could press the
    // wrong way.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_maxTilt = Angle(row.maxTilt);
        m_seesaw->onActorLoaded(Pickable::HotReloadType(0));
        m_platform->setAngle(0.f);
        stick(Vec2d(2.f, 0.f), row.weight);
        f32 most = 0.f;
        for (int i = 0; i < 200; ++i) {
            m_seesaw->Update(0.05f);
            // The largest swing is kept as well as the last one, so an overshoot past the maximum
            // fails even if the arm comes back.
            most = std::max(most, std::fabs(m_seesaw->getTilt()));
        }
        EXPECT_NEAR(m_seesaw->getTilt(), row.tilt, 2e-3f);
        EXPECT_LE(most, row.maxTilt + 1e-6f);
    }
}

TEST_F(BasculeTest, LoadsCancelLeaveAndCountTwice) {
    Actor* left = stick(Vec2d(-2.f, 0.f));
    Actor* right = stick(Vec2d(2.f, 0.f));
    m_seesaw->Update(0.1f);
    EXPECT_FLOAT_EQ(m_seesaw->getTilt(), 0.f) << "equal weights at equal arms";
    // The loads now press -2, 2 and 2, a sum of 2. Taking away one right entry and the left one
    // leaves a single 2, so the torque stays the same and the entry count tells the two cases
    // apart.
    stick(Vec2d(2.f, 0.f), 1.f, Vec2d(0.f, 0.f), right);
    m_seesaw->Update(0.1f);
    EXPECT_NEAR(m_seesaw->getLoadTorque(), 2.f, 1e-3f) << "a second stick without leaving counts twice";
    unstick(right);
    unstick(left);
    m_seesaw->Update(0.1f);
    EXPECT_NEAR(m_seesaw->getLoadTorque(), 2.f, 1e-3f) << "one entry each gone";
    EXPECT_EQ(m_seesaw->getLoads().size(), 1u);
}

TEST_F(BasculeTest, AnEmptyPlatformSwingsBackAndGoneLoadsAreDropped) {
    // Made with new rather than by the fixture's helper, because the test deletes it itself.
    Actor* gone = new Actor();
    gone->setPos(Vec3d(2.f, 0.f, 0.f));
    stick(Vec2d(2.f, 0.f), 5.f, Vec2d(0.f, 0.f), gone);
    for (int i = 0; i < 60; ++i)
        m_seesaw->Update(0.05f);
    // Weight 5 on an arm of 2 asks for 0.5 rad, a little less as the arm turns, so 0.3 is passed
    // within these 3 s.
    ASSERT_GT(m_seesaw->getTilt(), 0.3f);
    // No leave event is sent; the seesaw has to notice at its next update that the actor is gone.
    delete gone;
    m_seesaw->Update(0.05f);
    EXPECT_EQ(m_seesaw->getLoads().size(), 0u) << "the entry of an actor that is no more";
    for (int i = 0; i < 400; ++i)
        m_seesaw->Update(0.05f);
    EXPECT_NEAR(m_seesaw->getTilt(), 0.f, 1e-3f);
    EXPECT_NEAR(m_seesaw->getAngularSpeed(), 0.f, 1e-3f);
}

TEST_F(BasculeTest, AStepOfNoTimeChangesNothing) {
    stick(Vec2d(2.f, 2.f), 1.f, Vec2d(0.f, -2.f));
    // The landing is one from the kick table, so there is a kick of 0.02 to lose.
    const f32 kick = m_seesaw->getKick();
    for (f32 dt : {0.f, -0.1f}) {
        m_seesaw->Update(dt);
        EXPECT_FLOAT_EQ(m_seesaw->getTilt(), 0.f);
        EXPECT_FLOAT_EQ(m_seesaw->getKick(), kick) << "kept for the next step";
    }
}

} // namespace basculetest
