// The Brizzle spawner: the curve parameter at an arc length, the release
// moments, the curve's arms by the activator's speed and look, the flight's
// speed ramp, the arrival, a target gone before the release, the triggers,
// and its template and instance records.
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"

#include <gtest/gtest.h>

#include "core/math/Seeder.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace brizzlespawnertest {
namespace {

using namespace ZOK;
typedef Bor_BrizzleSpawnerComponent S;
typedef Bor_BrizzleSpawnerComponent_Template T;

// Answers the physics query with the speed its user word points at.
void answerSpeed(spawntest::RecordingActor* self, Event* event) {
    // The user word must point at a live Vec2d. It is read at each query, so a test that changes
    // the fixture's m_speed changes the next answer.
    if (EventQueryPhysicsData* q = DynamicCast<EventQueryPhysicsData>(event))
        q->setSpeed(*static_cast<const Vec2d*>(self->user));
}

class BrizzleSpawnerTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        // Restarts the shared seeder so that delays and scattered end points are the same on every
        // run and do not depend on the tests before.
        Seeder::resetShared(0);
        m_tpl.m_brizzlePath = Path("actor/drop.act");
        m_player = place<spawntest::RecordingActor>(Vec3d(0.f, 0.f, 0.f));
        m_player->hook = answerSpeed;
        m_player->user = &m_speed;
    }
    // A spawner at (-5, 0) linked to the targets, n Brizzles each.
    S* spawner(std::initializer_list<Actor*> targets, u32 n) {
        Actor* a = place<Actor>(Vec3d(-5.f, 0.f, 0.f));
        auto* links = new LinkComponent();
        for (Actor* target : targets) {
            ObjectPath path;
            EXPECT_TRUE(SceneObjectPathUtils::getRelativePathFromObject(a, target, path));
            links->getChildren().push_back(ChildEntry(path));
        }
        a->addComponent(links);
        S* s = zoktest::addLoadedComponent<S>(*a, m_tpl);
        // Set after loading but before the first update, because that update builds the list of n
        // entries for each link.
        s->setBrizzlesPerTarget(n);
        return s;
    }
    // An activation unless told otherwise; the spawner keeps the activator, whose position, speed
    // and look later shape the curves.
    void trigger(S* s, Actor* activator, int activated = 1) {
        EventTrigger e;
        e.m_activated = activated;
        e.setActivator(activator->getRef());
        s->getActor()->onEvent(&e);
    }
    // Built, triggered by the player and past every delay: the next update
    // releases them all, at rest.
    S* released(std::initializer_list<Actor*> targets, u32 n) {
        S* s = spawner(targets, n);
        // The first update must come before the trigger, which would otherwise be ignored. Delays
        // lie below 2 s, so an update of 2 s passes them all, and the closing one of 0 s gives
        // what is released no time to fly.
        s->Update(0.f);
        trigger(s, m_player);
        s->Update(2.f);
        s->Update(0.f);
        return s;
    }

    T m_tpl;
    Vec2d m_speed = Vec2d::Zero;
    spawntest::RecordingActor* m_player = nullptr;
};

TEST(Bor_BrizzleSpawnerCurveTest, TheParameterAtADistanceLiesOneStepBeyondItsChord) {
    // B(t) = (3t, 0): 32 chords of 3/32, the first of length 0.
    const Bezier4<Vec2d> line(Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(2.f, 0.f), Vec2d(3.f, 0.f));
    // A distance of 0.5 covers five chords of 0.09375 and a third of the sixth, which on the plain
    // line is t = 0.1667. As the first chord measured has length 0, the answer comes one step of
    // 1/32 later, at 0.1979. The lengths add up to 31 chords, 2.90625, so 2.95 already gives 1.
    const struct {
        const char* name;
        f32 distance;
        u32 steps;
        f32 t;
    } rows[] = {
        {"no distance", 0.f, 32, 0.f},
        {"0.5: in the chord ending at t = 6/32", 0.5f, 32, 0.1875f + 0.03125f * (0.03125f / 0.09375f)},
        {"2.9: in the last chord measured", 2.9f, 32, 0.96875f + 0.03125f * (0.0875f / 0.09375f)},
        {"2.95: past the length measured to 31/32", 2.95f, 32, 1.f},
        {"past the end", 10.f, 32, 1.f},
        {"no step counts as one", 0.5f, 0, 1.f},
        {"one step", 0.5f, 1, 1.f},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(S::getTatDist(line, row.distance, row.steps), row.t, 1e-5f) << row.name;
}

TEST_F(BrizzleSpawnerTest, EachLinkGetsItsBrizzlesWithDelaysFromTheSharedSeeder) {
    Actor* a = place<Actor>(Vec3d(10.f, 0.f, 0.f));
    Actor* b = place<Actor>(Vec3d(20.f, 0.f, 0.f));
    Actor* gone = place<Actor>(Vec3d(30.f, 0.f, 0.f));
    S* s = spawner({a, gone, b}, 5);
    // Destroyed before the first update, which is when the links are resolved. The link itself
    // stays in the list and must be skipped without shifting the others.
    gone->requestDestruction();
    flush();
    EXPECT_FALSE(s->isInitialised());
    trigger(s, m_player);
    EXPECT_FALSE(s->isStarted()) << "a trigger before the first update is ignored";
    s->Update(0.f);
    ASSERT_TRUE(s->isInitialised());
    ASSERT_EQ(s->getTargets().size(), 10u) << "the unresolved link adds nothing";
    // The first draw from state 0: 1013904223, mantissa 0x1E3779.
    EXPECT_FLOAT_EQ(s->getTargets()[0].m_delay, 2.f * (f32(0x1E3779) / 8388608.f));
    for (size_t i = 0; i < 10; ++i) {
        const S::BrizzleTarget& r = s->getTargets()[i];
        // The entries are grouped by link: five for the first target, then five for the last.
        EXPECT_EQ(r.m_target, (i < 5 ? a : b)->getRef()) << i;
        EXPECT_GE(r.m_delay, 0.f);
        EXPECT_LT(r.m_delay, 2.f);
        EXPECT_FALSE(r.m_brizzle.isValid());
        if (i > 0) {
            EXPECT_NE(r.m_delay, s->getTargets()[i - 1].m_delay) << i;
        }
    }
    // Released each at its own moment.
    trigger(s, m_player);
    u32 released = 0;
    // 130 frames of 1/60 s are about 2.17 s, past the longest possible delay.
    for (int frame = 0; frame < 130; ++frame) {
        s->Update(1.f / 60.f);
        u32 now = 0;
        for (const S::BrizzleTarget& r : s->getTargets())
            now += r.m_brizzle.isValid() || !r.m_target.isValid() ? 1 : 0;
        EXPECT_GE(now, released);
        released = now;
    }
    EXPECT_EQ(released, 10u);
    for (const S::BrizzleTarget& r : s->getTargets()) {
        const Actor* target = r.m_target == a->getRef() ? a : b;
        if (r.m_target.isValid()) {
            // The end point is scattered around the target by up to 3, with a little room for
            // rounding.
            EXPECT_LE((r.m_curve.m_p3 - target->get2DPos()).norm(), 3.f + 1e-4f);
        }
    }
}

TEST_F(BrizzleSpawnerTest, TheArmsGrowWithTheActivatorsSpeedAndFollowItsLookWhenStill) {
    // The arm runs linearly from 1 at the lowest speed to 2 at the highest. Speed 3 between 1 and
    // 5 is half way and gives 1.5; speed 9 is twice the range above the lowest and gives 1 + 2 =
    // 3. A still activator gets 1, not less, and equal limits give 1 without dividing by their
    // difference of 0.
    const struct {
        const char* name;
        Vec2d speed;
        int flipped;
        f32 minSpeed, maxSpeed;
        Vec2d firstArm;
    } rows[] = {
        {"still: its look, arm 1", Vec2d::Zero, 0, 1.f, 5.f, Vec2d(1.f, 0.f)},
        {"still and flipped", Vec2d::Zero, 1, 1.f, 5.f, Vec2d(-1.f, 0.f)},
        {"speed 3 upward: arm 1.5", Vec2d(0.f, 3.f), 0, 1.f, 5.f, Vec2d(0.f, 1.5f)},
        {"speed 9: arm 3, not clamped", Vec2d(-9.f, 0.f), 0, 1.f, 5.f, Vec2d(-3.f, 0.f)},
        {"equal speeds: the shortest arm", Vec2d(4.f, 0.f), 0, 2.f, 2.f, Vec2d(1.f, 0.f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_minActivatorSpeed = row.minSpeed;
        m_tpl.m_maxActivatorSpeed = row.maxSpeed;
        m_speed = row.speed;
        m_player->setFlipped(row.flipped);
        Actor* target = place<Actor>(Vec3d(10.f, 4.f, 0.f));
        const S* s = released({target}, 1);
        ASSERT_EQ(s->getTargets().size(), 1u);
        const Bezier4<Vec2d>& c = s->getTargets()[0].m_curve;
        ASSERT_TRUE(s->getTargets()[0].m_brizzle.isValid());
        // The curve starts at the activator at (0, 0), not at the spawner at (-5, 0).
        EXPECT_NEAR(c.m_p0.x, 0.f, 1e-5f);
        EXPECT_NEAR(c.m_p0.y, 0.f, 1e-5f);
        EXPECT_NEAR(c.m_p1.x - c.m_p0.x, row.firstArm.x, 1e-5f);
        EXPECT_NEAR(c.m_p1.y - c.m_p0.y, row.firstArm.y, 1e-5f);
        const f32 arm = row.firstArm.norm();
        EXPECT_NEAR((c.m_p2 - c.m_p3).norm(), arm, 1e-4f) << "the same arm at the end";
        // The second handle lies on the line from the end back to the start, whatever direction
        // the first arm took.
        EXPECT_NEAR((c.m_p2 - c.m_p3).normalized().x, (c.m_p0 - c.m_p3).normalized().x, 1e-4f)
            << "arriving from the start's side";
        EXPECT_LE((c.m_p3 - target->get2DPos()).norm(), 3.f + 1e-4f);
        EXPECT_NE(s->getTargets()[0].m_brizzle.getActor(), nullptr);
        m_player->setFlipped(0);
    }
}

TEST_F(BrizzleSpawnerTest, ABrizzleSpeedsUpToItsTopSpeedAndIsDestroyedOnArrival) {
    Actor* target = place<Actor>(Vec3d(6.f, 0.f, 0.f));
    S* s = released({target}, 1);
    const S::BrizzleTarget& r = s->getTargets()[0];
    EXPECT_EQ(r.m_speed, 0.f) << "at rest on its release";
    // An acceleration of 10 adds 1 in each update of 0.1 s until the top speed of 5 holds it.
    const f32 speeds[] = {1.f, 2.f, 3.f, 4.f, 5.f, 5.f};
    for (f32 want : speeds) {
        s->Update(0.1f);
        EXPECT_NEAR(r.m_speed, want, 1e-5f);
    }
    // Each update moves by the speed from before its own acceleration: 0 + 0.1 + 0.2 + 0.3 + 0.4 +
    // 0.5 = 1.5. With the speeds after it the sum would be 2.
    EXPECT_NEAR(r.m_distance, 1.5f, 1e-5f);
    EXPECT_EQ(s->getFlyingCount(), 1u);
    // Copied, because the entry's own reference is cleared on arrival and the actor still has to
    // be checked after that.
    const ActorRef brizzle = r.m_brizzle;
    const Vec2d on = r.m_curve.getPos(r.m_t);
    EXPECT_NEAR(brizzle.getActor()->get2DPos().x, on.x, 1e-5f) << "placed on its curve";
    EXPECT_NEAR(brizzle.getActor()->get2DPos().y, on.y, 1e-5f);
    // The frame limit only ends the loop if the Brizzle fails to arrive; a cleared target is the
    // sign that it has.
    for (int frame = 0; frame < 600 && r.m_target.isValid(); ++frame)
        s->Update(1.f / 60.f);
    EXPECT_FALSE(r.m_target.isValid()) << "finished";
    EXPECT_FALSE(r.m_brizzle.isValid());
    EXPECT_GE(r.m_t, 1.f);
    EXPECT_EQ(s->getArrivedCount(), 1u);
    EXPECT_EQ(s->getFlyingCount(), 0u);
    ASSERT_NE(brizzle.getActor(), nullptr);
    // Arrival only requests the destruction, so the actor can still be reached until the flushes
    // below.
    EXPECT_TRUE(brizzle.getActor()->isDestructionRequested());
    flush();
    flush();
    EXPECT_EQ(brizzle.getActor(), nullptr);
    // Two long updates go past every delay again; a finished entry must not be released a second
    // time.
    s->Update(2.f);
    s->Update(2.f);
    EXPECT_FALSE(s->getTargets()[0].m_brizzle.isValid()) << "released once";
}

TEST_F(BrizzleSpawnerTest, ATargetGoneBeforeTheReleaseIsNeverFlownTo) {
    Actor* target = place<Actor>(Vec3d(6.f, 0.f, 0.f));
    S* s = spawner({target}, 3);
    s->Update(0.f);
    trigger(s, m_player);
    // The target goes between the trigger and the next update, so no Brizzle can have left yet.
    // The 200 frames, about 3.3 s, then pass every delay.
    target->requestDestruction();
    flush();
    flush();
    for (int frame = 0; frame < 200; ++frame)
        s->Update(1.f / 60.f);
    EXPECT_EQ(s->getFlyingCount(), 0u);
    for (const S::BrizzleTarget& r : s->getTargets())
        EXPECT_FALSE(r.m_brizzle.isValid());
}

TEST_F(BrizzleSpawnerTest, LaterTriggersOnlyChangeTheActivator) {
    Actor* target = place<Actor>(Vec3d(6.f, 0.f, 0.f));
    Actor* other = place<Actor>(Vec3d(1.f, 2.f, 0.f));
    S* s = spawner({target}, 1);
    s->Update(0.f);
    trigger(s, m_player, 0);
    EXPECT_FALSE(s->isStarted()) << "a deactivating trigger";
    trigger(s, m_player);
    EXPECT_TRUE(s->isStarted());
    // The first delay drawn after the reset is about 0.47 s, so nothing has been released at 0.25
    // s and the change of activator still affects the curve.
    s->Update(0.25f);
    trigger(s, other);
    EXPECT_EQ(s->getActivator(), ActorRef(other));
    EXPECT_FLOAT_EQ(s->getElapsed(), 0.25f) << "not restarted";
    s->Update(2.f);
    s->Update(0.f);
    // The start point is taken at the release, from the activator held then, and not from the one
    // that started the spawner.
    EXPECT_NEAR(s->getTargets()[0].m_curve.m_p0.x, 1.f, 1e-5f) << "from the latest activator";
    EXPECT_NEAR(s->getTargets()[0].m_curve.m_p0.y, 2.f, 1e-5f);
}

// Without links there are no entries at all. Without a path the entries are built as usual, one
// for each Brizzle, but no actor is spawned for them.
TEST_F(BrizzleSpawnerTest, NoLinksNoPathNothingIsReleased) {
    S* unlinked = zoktest::addLoadedComponent<S>(*place<Actor>(), m_tpl);
    unlinked->Update(0.f);
    trigger(unlinked, m_player);
    unlinked->Update(3.f);
    EXPECT_TRUE(unlinked->getTargets().empty());
    m_tpl.m_brizzlePath = Path();
    Actor* target = place<Actor>(Vec3d(6.f, 0.f, 0.f));
    S* pathless = released({target}, 2);
    pathless->Update(0.1f);
    EXPECT_EQ(pathless->getFlyingCount(), 0u);
    ASSERT_EQ(pathless->getTargets().size(), 2u);
    EXPECT_FALSE(pathless->getTargets()[0].m_brizzle.isValid());
}

TEST(Bor_BrizzleSpawnerRecordTest, TheTemplateKeepsItsEightFieldsAndACutRecordFails) {
    const T defaults;
    EXPECT_TRUE(defaults.m_brizzlePath.isEmpty());
    EXPECT_EQ(defaults.m_maxCurveDistance, 2.f);
    EXPECT_EQ(defaults.m_minCurveDistance, 1.f);
    EXPECT_EQ(defaults.m_maxActivatorSpeed, 5.f);
    EXPECT_EQ(defaults.m_minActivatorSpeed, 1.f);
    EXPECT_EQ(defaults.m_flightMaxSpeed, 5.f);
    EXPECT_EQ(defaults.m_flightAcceleration, 10.f);
    // Not idle in the record: it is written and read like the others and takes the last four
    // bytes.
    EXPECT_EQ(defaults.m_unused, 0.5f);
    const S component;
    EXPECT_EQ(component.getBrizzlesPerTarget(), 5u);
    EXPECT_EQ(component.m_maxSpawnDelay, 2.f);
    EXPECT_EQ(component.m_targetScatterRadius, 3.f);

    T t;
    t.m_brizzlePath = Path("actor/brizzle.act");
    const f32 values[] = {2.5f, 0.5f, 6.f, 0.25f, 7.f, 11.f, 0.75f};
    // The pointers follow the order of the record, and the seven values all differ, so two swapped
    // fields would change the expected bytes.
    f32* fields[] = {&t.m_maxCurveDistance,
                     &t.m_minCurveDistance,
                     &t.m_maxActivatorSpeed,
                     &t.m_minActivatorSpeed,
                     &t.m_flightMaxSpeed,
                     &t.m_flightAcceleration,
                     &t.m_unused};
    for (size_t i = 0; i < 7; ++i)
        *fields[i] = values[i];
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    ASSERT_GE(bytes.size(), 28u);
    testsupport::Bytes tail;
    for (f32 v : values)
        testsupport::putBEF32(tail, v);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 28, bytes.end()), tail) << "the seven floats after the path";
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_brizzlePath, t.m_brizzlePath);
    // Writing the read template again must give the same bytes, which covers the fields not
    // compared one by one.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Steps of 3 put the cuts at changing places within the four-byte fields, and they go on into
    // the path before them.
    for (size_t cut = 1; cut <= bytes.size(); cut += 3) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

TEST(Bor_BrizzleSpawnerRecordTest, TheInstanceCountIsCappedAndACutOneFails) {
    // The cap is 64: 64 passes unchanged, 65 and the largest 32-bit value are lowered to it, and 0
    // is kept. A count that is too large does not fail the read.
    const struct { u32 written, read; } rows[] = {{0, 0}, {5, 5}, {64, 64}, {65, 64}, {0xFFFFFFFFu, 64}};
    for (const auto& row : rows) {
        testsupport::Bytes bytes;
        testsupport::putBE32(bytes, row.written);
        S s;
        ASSERT_FALSE(testsupport::readRecord(s, bytes).failed) << row.written;
        EXPECT_EQ(s.getBrizzlesPerTarget(), row.read) << row.written;
        // The record is a single four-byte count, so sizes 0 to 3 are all the ways to cut it
        // short.
        for (size_t size = 0; size < 4; ++size) {
            S cut;
            EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), size).failed) << size;
        }
    }
}

} // namespace
} // namespace brizzlespawnertest
