// The game's strikes: the template records, the shaped punch's facing and
// placement through the stims manager, the hit marker against the end of
// the animation, the polyline punch's direction, re-hits and wall notice,
// and the jump punch's jump and gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "StrikeTestSupport.h"
#include "core/math/MathConstants.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AIPerformHitPolylineJumpPunchAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace {

using namespace ZOK;
using namespace striketest;

// An animated component whose animation the test declares finished.
class StrikeAnimStub : public AnimatedComponent {
public:
    // The answer comes from the shared flag alone, so a test ends the animation by setting that
    // flag, without a real animation or a pointer to the component.
    bool isAnimToPlayFinished() const override { return s_finished; }
    // Static because the stub is created inside a callback and the tests keep no pointer to it.
    // Its value therefore outlives a single striker and has to be put back by hand.
    static bool s_finished;
};
bool StrikeAnimStub::s_finished = false;

// Has the signature of the striker helper's last argument, so a test can pass its address and the
// stub is added while the striker is being built.
void addStrikeAnimStub(Actor& a) { a.addComponent(new StrikeAnimStub()); }

// Adds two things to the shared strike fixture: the reset of the static animation flag and the
// polygon that the polyline tests send in their events.
class Bor_AIPerformHitTest : public StrikeFixture {
protected:
    // A failed ASSERT returns from the test body at once and skips the reset at the end of a row,
    // so the flag is cleared here too. Otherwise the next test could start with its animation
    // already finished.
    void TearDown() override {
        StrikeAnimStub::s_finished = false;
        StrikeFixture::TearDown();
    }
    // A square polygon two wide ahead of the striker, clockwise (its normals
    // out), as the shaping event carries it in world points.
    std::vector<Vec2d> boxAhead(f32 x0 = 0.2f, f32 x1 = 2.2f) const {
        // The order is lower left, upper left, upper right, lower right. The y range of -0.5 to
        // 1.5 is centred on 0.5, the height at which the polyline tests place their victims.
        return {Vec2d(x0, -0.5f), Vec2d(x0, 1.5f), Vec2d(x1, 1.5f), Vec2d(x1, -0.5f)};
    }
};

// Checks the defaults on fresh templates first, then writes filled templates to bytes and reads
// them into fresh ones, then feeds the reader damaged bytes. The defaults matter to the later
// parts, because a field the reader skipped would still hold its default.
TEST_F(Bor_AIPerformHitTest, TheTemplatesDefaultsAndRecords) {
    const Bor_AIPerformHitPunchAction_Template punch;
    EXPECT_EQ(punch.m_animName, StringID("hit"));
    EXPECT_EQ(punch.m_hitLevel, 0u);
    EXPECT_EQ(punch.m_hitType, 0);
    EXPECT_EQ(punch.m_hitMarker, StringID("MRK_Perform_Hit"));
    EXPECT_EQ(punch.m_loop, 0);
    const PhysShapeCircle* circle = DynamicCast<PhysShapeCircle>(punch.m_hitShape);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getRadius(), 1.f);
    EXPECT_EQ(punch.m_hitOffset, Vec2d(0.f, 0.f));
    const Bor_AIPerformHitPolylineJumpPunchAction_Template jump;
    EXPECT_EQ(jump.m_dirAngle.ToRadians(), 0.f);
    EXPECT_EQ(jump.m_hitEnvironment, 0);
    EXPECT_EQ(jump.m_rehitDelay, 0.3f);
    EXPECT_EQ(jump.m_jumpUpForce, 200.f);
    EXPECT_EQ(jump.m_jumpForwardForce, 0.f);
    EXPECT_EQ(jump.m_unused, 1.f);
    EXPECT_TRUE(jump.IsClassCRC(AIPerformHitAction_Template::GetClassCRCStatic()));
    // The event id is pinned as a number, so a change to the constant shows up here even though
    // the other tests use it by name.
    EXPECT_EQ(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, 0xF412692Bu);

    // Filled records read back field for field.
    Bor_AIPerformHitPunchAction_Template p;
    // Each value set here differs from the default checked above, so a field lost in writing or
    // reading cannot pass by accident. The fractions are exact in binary, which is why they can be
    // compared for equality.
    p.m_hitLevel = 2;
    p.m_hitType = 5;
    p.m_hitMarker = StringID("MRK_Other");
    p.m_loop = 1;
    p.setHitShape(new PhysShapeCircle(0.75f));
    p.m_hitOffset = Vec2d(1.5f, -0.25f);
    Bor_AIPerformHitPunchAction_Template pBack;
    ASSERT_EQ(readRecord(writeRecord(p), pBack).cause, ReadFailureCause::None);
    EXPECT_EQ(pBack.m_hitLevel, 2u);
    EXPECT_EQ(pBack.m_hitType, 5);
    EXPECT_EQ(pBack.m_hitMarker, StringID("MRK_Other"));
    EXPECT_EQ(pBack.m_loop, 1);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(pBack.m_hitShape), nullptr);
    EXPECT_EQ(DynamicCast<PhysShapeCircle>(pBack.m_hitShape)->getRadius(), 0.75f);
    EXPECT_EQ(pBack.m_hitOffset, Vec2d(1.5f, -0.25f));

    Bor_AIPerformHitPolylineJumpPunchAction_Template j;
    j.m_dirAngle = Angle(0.5f);
    j.m_hitEnvironment = 1;
    j.m_rehitDelay = 0.75f;
    j.m_jumpUpForce = 300.f;
    j.m_jumpForwardForce = 40.f;
    j.m_unused = 7.f;
    Bor_AIPerformHitPolylineJumpPunchAction_Template jBack;
    // The bytes are kept because they are used twice more: for the size check and as the source of
    // the cut record.
    const std::vector<u8> jBytes = writeRecord(j);
    ASSERT_EQ(readRecord(jBytes, jBack).cause, ReadFailureCause::None);
    EXPECT_EQ(jBack.m_dirAngle.ToRadians(), 0.5f);
    EXPECT_EQ(jBack.m_hitEnvironment, 1);
    EXPECT_EQ(jBack.m_rehitDelay, 0.75f);
    EXPECT_EQ(jBack.m_jumpUpForce, 300.f);
    EXPECT_EQ(jBack.m_jumpForwardForce, 40.f);
    EXPECT_EQ(jBack.m_unused, 7.f);
    // The action base's six fields, four of the strike, three of the
    // polyline, three of the jump: 16 words and the two-word scale.
    EXPECT_EQ(jBytes.size(), 4u * 17u);

    // A shape of a class the shape factory lacks fails the read naming it;
    // a cut record fails too.
    std::vector<u8> bad = writeRecord(p);
    const u32 unknown = StringID("NoSuchShape").getId();
    // Overwrites the circle's class id inside the written bytes. The assertion makes sure the id
    // was found, since otherwise the record would be intact and the read below would prove
    // nothing.
    ASSERT_TRUE(replaceWord(bad, PhysShapeCircle::GetClassCRCStatic(), unknown));
    Bor_AIPerformHitPunchAction_Template badBack;
    const ReadFailure failure = readRecord(bad, badBack);
    EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(failure.detail, unknown);
    // A fresh template starts with a circle of radius 1, so null here means the failed read
    // dropped the default shape and did not leave it in place.
    EXPECT_EQ(badBack.m_hitShape, nullptr);
    // Two bytes are half of the last 4-byte word: 66 of 68 remain, so the final field begins but
    // cannot be completed.
    std::vector<u8> cut(jBytes.begin(), jBytes.end() - 2);
    Bor_AIPerformHitPolylineJumpPunchAction_Template cutBack;
    EXPECT_NE(readRecord(cut, cutBack).cause, ReadFailureCause::None);
    // The invalid id leaves no shape, and the action then has none.
    Bor_AIPerformHitPunchAction_Template none;
    // Replaces the default circle with no shape before writing. Unlike the unknown class above,
    // this record is valid and must read back without a failure.
    none.setHitShape(nullptr);
    Bor_AIPerformHitPunchAction_Template noneBack;
    ASSERT_EQ(readRecord(writeRecord(none), noneBack).cause, ReadFailureCause::None);
    EXPECT_EQ(noneBack.m_hitShape, nullptr);
}

// The shaped punch: the target decides the facing, else the flip; the
// offset is mirrored with the direction; the stim goes through the pool.
TEST_F(Bor_AIPerformHitTest, TheShapedPunchFacesItsTargetAndMirrorsItsOffset) {
    // One row gives the striker's flip, target and angle, and the world position and direction
    // that the victim should receive.
    struct Case {
        const char* name;
        bool flipped;
        int target; // 0 none, 1 on the right, -1 on the left, 2 a dead reference
        f32 angle;
        Vec2d expectedPos;
        Vec2d expectedDir;
    };
    // The striker stands at (0, 0.5) and the offset is (1.5, 0.25). Facing right gives (1.5,
    // 0.75); facing left negates only x and gives (-1.5, 0.75). A quarter turn takes the offset to
    // (-0.25, 1.5), so the hit lands at (-0.25, 2) and the direction becomes (0, 1).
    const Case cases[] = {
        {"facing right", false, 0, 0.f, Vec2d(1.5f, 0.75f), Vec2d(1.f, 0.f)},
        {"flipped faces left", true, 0, 0.f, Vec2d(-1.5f, 0.75f), Vec2d(-1.f, 0.f)},
        {"flipped, target on the right", true, 1, 0.f, Vec2d(1.5f, 0.75f), Vec2d(1.f, 0.f)},
        {"target on the left", false, -1, 0.f, Vec2d(-1.5f, 0.75f), Vec2d(-1.f, 0.f)},
        {"a dead target: the flip decides", true, 2, 0.f, Vec2d(-1.5f, 0.75f), Vec2d(-1.f, 0.f)},
        {"turned a quarter", false, 0, MTH_PI * 0.5f, Vec2d(-0.25f, 2.f), Vec2d(0.f, 1.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIPerformHitPunchAction_Template();
        tpl->setHitShape(new PhysShapeCircle(0.2f));
        tpl->m_hitOffset = Vec2d(1.5f, 0.25f);
        tpl->m_hitLevel = 1;
        tpl->m_hitType = 3;
        auto* punch = striker<Bor_AIPerformHitPunchAction>(tpl, Vec2d(0.f, 0.5f), c.flipped);
        ASSERT_NE(punch, nullptr);
        m_strikerActor->setAngle(c.angle);
        // The first victim stands where the hit should land and the second at the same height with
        // x negated, so punches(0) and punches(1) tell the two sides apart. In the quarter turn
        // row they are only 0.5 apart, hence the small hit circle of radius 0.2.
        victim(c.expectedPos, 0.1f);
        victim(Vec2d(-c.expectedPos.x, c.expectedPos.y), 0.1f);
        if (c.target == 1)
            punch->setTarget(other(HeroFaction, Vec2d(5.f, 0.5f))->getRef());
        else if (c.target == -1)
            punch->setTarget(other(HeroFaction, Vec2d(-5.f, 0.5f))->getRef());
        else if (c.target == 2) {
            // The actor is deleted after its reference is handed over, so the action holds a
            // reference that no longer leads to an actor. It has to fall back on the flip, as it
            // does without a target.
            Actor* gone = new Actor();
            punch->setTarget(gone->getRef());
            delete gone;
        }
        // The marker only records that a hit is due. The next frame of the action sends it, which
        // the two counts around strikerFrame show.
        marker("MRK_Perform_Hit");
        EXPECT_EQ(punch->getHitsSent(), 0u) << "never inside the event";
        strikerFrame();
        EXPECT_EQ(punch->getHitsSent(), 1u);
        // Sending puts the stim in the manager's queue. The victim hears of it only when the
        // manager updates, so the update has to come before the punches are read.
        EXPECT_EQ(m_stims->getQueuedCount(), 1u);
        m_stims->update(0.f);
        EXPECT_EQ(punches(0).count, 1);
        EXPECT_EQ(punches(1).count, 0) << "the mirror place is not hit";
        EXPECT_NEAR(punches(0).last.dir.x, c.expectedDir.x, 1e-5f);
        EXPECT_NEAR(punches(0).last.dir.y, c.expectedDir.y, 1e-5f);
        EXPECT_NEAR(punches(0).last.pos.x, c.expectedPos.x, 1e-5f);
        EXPECT_NEAR(punches(0).last.pos.y, c.expectedPos.y, 1e-5f);
        // The level and type are the ones set on this row's template, carried through the stim to
        // the victim.
        EXPECT_EQ(punches(0).last.level, 1u);
        EXPECT_EQ(punches(0).last.type, 3);
        EXPECT_EQ(punches(0).last.faction, u32(CreatureFaction));
        EXPECT_EQ(punches(0).last.sender, m_strikerActor->getRef());
        // Clean for the next row.
        m_logs.clear();
        // Each phantom leaves the world before it is freed, and the list is emptied afterwards so
        // that it keeps no pointer to a freed phantom. Without this the victims of one row could
        // be hit in the next.
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        m_ownedStriker.reset();
        clearAll();
    }
}

// Empties the stim pool first, so the action's own request fails. A hit without a stim must be
// neither counted nor queued, and the action must work again once the pool is refilled.
TEST_F(Bor_AIPerformHitTest, TheShapedPunchSendsNothingWithoutAPooledStim) {
    auto* punch = striker<Bor_AIPerformHitPunchAction>(new Bor_AIPerformHitPunchAction_Template());
    ASSERT_NE(punch, nullptr);
    // The requests need a shape to be made with; this one serves only to drain the pool.
    const PhysShapeCircle c(1.f);
    std::vector<PunchStim*> taken;
    // The loop ends when a request returns null. The count below then confirms that the whole pool
    // was taken and that the action will find nothing.
    while (PunchStim* s = m_stims->requestStim<PunchStim>(&c))
        taken.push_back(s);
    EXPECT_EQ(taken.size(), size_t(StimsManager::PoolSize));
    marker("MRK_Perform_Hit");
    strikerFrame();
    EXPECT_EQ(punch->getHitsSent(), 0u);
    EXPECT_EQ(m_stims->getQueuedCount(), 0u);
    for (PunchStim* s : taken)
        m_stims->sendStim(s);
    // The update works through the stims just sent and gives them back to the pool, so the next
    // request can succeed.
    m_stims->update(0.f);
    // The pool is back: the next marker hits.
    marker("MRK_Perform_Hit");
    strikerFrame();
    // Two markers have come by now but the count is 1, because the one that found no stim was not
    // counted.
    EXPECT_EQ(punch->getHitsSent(), 1u);
}

// A marker and the animation's end in one frame: the hit, then the end;
// looping never ends by itself and still hits on every marker. The
// original sender becomes the initiator.
TEST_F(Bor_AIPerformHitTest, TheHitMarkerAndTheAnimationsEnd) {
    // The rows differ only in the loop flag, so any difference in the number of end notices comes
    // from it.
    struct Case {
        const char* name;
        i32 loop;
        int expectedFinished;
    };
    const Case cases[] = {{"once", 0, 1}, {"looping", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* tpl = new Bor_AIPerformHitPunchAction_Template();
        tpl->m_loop = c.loop;
        tpl->setHitShape(new PhysShapeCircle(0.5f));
        tpl->m_hitOffset = Vec2d(1.f, 0.f);
        auto* punch = striker<Bor_AIPerformHitPunchAction>(tpl, Vec2d(0.f, 0.5f), false, false, &addStrikeAnimStub);
        ASSERT_NE(punch, nullptr);
        victim(Vec2d(1.f, 0.5f));
        // Sent before the marker, so the action already knows the original sender when it builds
        // the stim. The victim sees it as the instigator, while the striker remains the sender.
        EventSetOriginalSender original;
        original.setOriginalSender(m_hero->getRef());
        m_strikerActor->onEvent(&original);
        // A frame with no marker and the animation still running: nothing may be reported as
        // finished yet.
        strikerFrame();
        EXPECT_EQ(finishedCount(), 0);
        // The marker and the finished flag are both set before a single frame, which puts them in
        // the same update. If the end were handled first and cut the update short, the hit would
        // be lost.
        marker("MRK_Perform_Hit");
        StrikeAnimStub::s_finished = true;
        strikerFrame();
        EXPECT_EQ(punch->getHitsSent(), 1u);
        EXPECT_EQ(finishedCount(), c.expectedFinished);
        m_stims->update(0.f);
        EXPECT_EQ(punches(0).count, 1);
        EXPECT_EQ(punches(0).last.instigator, m_hero->getRef());
        // The animation still counts as finished here. In the first row the action has already
        // reported its end, yet a further marker is still answered when the action is updated.
        marker("MRK_Perform_Hit");
        strikerFrame();
        EXPECT_EQ(punch->getHitsSent(), 2u);
        // Another marker makes no hit.
        marker("MRK_Other");
        strikerFrame();
        EXPECT_EQ(punch->getHitsSent(), 2u);
        // Put back by hand so that the next row starts with a running animation.
        StrikeAnimStub::s_finished = false;
        m_logs.clear();
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        m_ownedStriker.reset();
        clearAll();
    }
}

// Calls directionFrom directly, without events or frames. The left normals of the segments are
// averaged to a unit vector, the walk is reversed when the striker is flipped, and the template's
// angle is applied as a turn.
TEST_F(Bor_AIPerformHitTest, ThePolylineDirection) {
    struct Case {
        const char* name;
        std::vector<Vec2d> points;
        bool flipped;
        f32 dirAngle;
        // Whether the call reports a direction. This is separate from the direction's value, since
        // a zero vector can still be reported as given.
        bool given;
        Vec2d expected;
    };
    // Each component of a unit vector on the diagonal, about 0.7071.
    const f32 h = std::sqrt(0.5f);
    // The left normal of (0, 1) is (-1, 0), and that of (-1, 0) is (0, -1). Their sum (-1, -1)
    // scaled to length 1 is (-h, -h). A quarter turn takes (-1, 0) to (0, -1).
    const Case cases[] = {
        {"a rising segment points left of it", {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f)}, false, 0.f, true, Vec2d(-1.f, 0.f)},
        {"flipped: walked backward", {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f)}, true, 0.f, true, Vec2d(1.f, 0.f)},
        {"the mean of two segments",
         {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(-1.f, 1.f)},
         false,
         0.f,
         true,
         Vec2d(-h, -h)},
        {"turned by the angle", {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f)}, false, MTH_PI * 0.5f, true, Vec2d(0.f, -1.f)},
        {"a point and its twin give zero", {Vec2d(1.f, 1.f), Vec2d(1.f, 1.f)}, false, 0.f, true, Vec2d(0.f, 0.f)},
        {"one point gives nothing", {Vec2d(1.f, 1.f)}, false, 0.f, false, Vec2d(9.f, 9.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIPerformHitPolylinePunchAction_Template();
        tpl->m_dirAngle = Angle(c.dirAngle);
        auto* punch = striker<Bor_AIPerformHitPolylinePunchAction>(tpl, Vec2d(0.f, 0.5f), c.flipped);
        ASSERT_NE(punch, nullptr);
        // The values 9, 9 are a mark no direction would produce. When the call returns false,
        // finding them unchanged shows that the output was not written.
        Vec2d out(9.f, 9.f);
        EXPECT_EQ(punch->directionFrom(c.points.data(), u32(c.points.size()), out), c.given);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f);
        m_ownedStriker.reset();
    }
}

// The shaping event sets the shape and the direction; the hit marker's
// event only reshapes and hits; EventSetDirection holds the direction
// against later polyline events.
TEST_F(Bor_AIPerformHitTest, PolylineEventsShapeAimAndHit) {
    auto* punch = striker<Bor_AIPerformHitPolylinePunchAction>(new Bor_AIPerformHitPolylinePunchAction_Template());
    ASSERT_NE(punch, nullptr);
    victim(Vec2d(1.2f, 0.5f));
    // A segment rising at x 2: its left normal points back at -x.
    const std::vector<Vec2d> rising = {Vec2d(2.f, 0.f), Vec2d(2.f, 1.f)};
    polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, boxAhead());
    EXPECT_EQ(punch->getHitShape().getPoints().size(), 4u);
    // The second event replaces the shape and does not add to it: the count goes from 4 points to
    // 2.
    polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, rising);
    EXPECT_NEAR(punch->getHitDir().x, -1.f, 1e-5f);
    EXPECT_EQ(punch->getHitShape().getPoints().size(), 2u);
    // Sent after a direction was already taken from a polyline, so the test covers replacing an
    // existing direction as well as holding the new one.
    EventSetDirection set;
    set.setDirection(Vec2d(0.f, 1.f));
    m_strikerActor->onEvent(&set);
    EXPECT_EQ(punch->isDirOverridden(), 1);
    polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, boxAhead());
    EXPECT_EQ(punch->getHitDir(), Vec2d(0.f, 1.f)) << "held against the polyline event";
    EXPECT_EQ(punch->getHitShape().getPoints().size(), 4u) << "but the shape follows";
    // The hit event sets the pending flag and takes the polygon, but the victim hears nothing
    // until the next frame.
    polylineEvent(StringID("MRK_Perform_Hit").getId(), boxAhead());
    EXPECT_EQ(punch->isHitPending(), 1);
    EXPECT_EQ(punches(0).count, 0);
    strikerFrame();
    EXPECT_EQ(punches(0).count, 1) << "delivered straight, not through the stims manager";
    EXPECT_EQ(m_stims->getQueuedCount(), 0u);
    EXPECT_EQ(punches(0).last.dir, Vec2d(0.f, 1.f));
    EXPECT_EQ(punches(0).last.contacts, 1u);
    EXPECT_EQ(punches(0).last.sender, m_strikerActor->getRef());
    // No original sender was announced in this test, so the instigator stays an invalid reference.
    EXPECT_FALSE(punches(0).last.instigator.isValid());
    // A new activation forgets the override.
    punch->onDeactivate();
    punch->onActivate();
    EXPECT_EQ(punch->isDirOverridden(), 0);
    // The same segment as at the start gives -x again, which shows that polyline events set the
    // direction once more after the new activation.
    polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, rising);
    EXPECT_NEAR(punch->getHitDir().x, -1.f, 1e-5f);
}

// Between the start and stop markers a hit goes out every frame, and an
// actor is hit once per re-hit delay; a timer landing exactly on 0 frees
// the actor for the next frame's hit.
TEST_F(Bor_AIPerformHitTest, ContinuousHitsSpareAnActorForTheRehitDelay) {
    struct Case {
        const char* name;
        f32 delay;
        f32 dt;
        int updates;
        // Hits expected on each of the two victims, not the sum of both.
        int expectedHits;
    };
    // With 0.5 s and 0.25 s frames the hits fall on frames 1, 3 and 5 of 6. At 60 Hz 0.3 s is 18
    // frames, so they fall on 1, 19, 37 and 55; if rounding stretches the wait to 19 frames, they
    // fall on 1, 20, 39 and 58, which is still 4.
    const Case cases[] = {
        {"0.5 s at 0.25 s frames: every second frame", 0.5f, 0.25f, 6, 3},
        {"the default 0.3 s over a second at 60 Hz", 0.3f, 1.f / 60.f, 60, 4},
        {"no delay: every frame", 0.f, 0.25f, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIPerformHitPolylinePunchAction_Template();
        tpl->m_rehitDelay = c.delay;
        auto* punch = striker<Bor_AIPerformHitPolylinePunchAction>(tpl);
        ASSERT_NE(punch, nullptr);
        victim(Vec2d(1.2f, 0.5f));
        // A second victim shows that the delay is kept per actor: a hit on one must not spare the
        // other.
        victim(Vec2d(1.8f, 0.5f), 0.2f);
        polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, boxAhead());
        // The start event carries the polyline's name, which the action keeps for the hits that
        // follow until the stop.
        polylineEvent(StringID("MRK_Perform_Hit_Start").getId(), boxAhead(), "hit_poly");
        EXPECT_EQ(punch->isContinuous(), 1);
        EXPECT_EQ(punch->getContinuousPolyline(), StringID("hit_poly"));
        for (int i = 0; i < c.updates; ++i)
            strikerFrame(c.dt);
        EXPECT_EQ(punches(0).count, c.expectedHits);
        EXPECT_EQ(punches(1).count, c.expectedHits);
        // At most one timer per victim: a repeated hit must not leave a second entry for the same
        // actor.
        EXPECT_LE(punch->getRehitTimers().size(), 2u);
        polylineEvent(StringID("MRK_Perform_Hit_Stop").getId(), boxAhead());
        EXPECT_EQ(punch->isContinuous(), 0);
        const int before = punches(0).count;
        // Thirty frames last 7.5 s at 0.25 s and 0.5 s at 60 Hz, longer than the delay in each
        // row. This gives the timers time to run out and would expose a hit sent after the stop.
        for (int i = 0; i < 30; ++i)
            strikerFrame(c.dt);
        EXPECT_EQ(punches(0).count, before) << "no hit after the stop";
        EXPECT_TRUE(punch->getRehitTimers().empty()) << "every timer ran out";
        m_logs.clear();
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        m_ownedStriker.reset();
        clearAll();
    }
}

// Sixteen actors in reach: the query gives 15 contacts, the array spares
// the 15 it saw, kept in reference order.
TEST_F(Bor_AIPerformHitTest, TheRehitArrayHoldsFifteenInReferenceOrder) {
    auto* punch = striker<Bor_AIPerformHitPolylinePunchAction>(new Bor_AIPerformHitPolylinePunchAction_Template());
    ASSERT_NE(punch, nullptr);
    // The victims stand at x from 0.5 to 2.0 in steps of 0.1, all inside the polygon's 0.2 to 2.2.
    // The sixteenth is therefore left out by the limit and not by its position.
    for (int i = 0; i < 16; ++i)
        victim(Vec2d(0.5f + 0.1f * f32(i), 0.5f), 0.05f);
    polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, boxAhead(0.2f, 2.2f));
    polylineEvent(StringID("MRK_Perform_Hit").getId(), boxAhead(0.2f, 2.2f));
    strikerFrame();
    EXPECT_EQ(punch->getHitsDelivered(), 15u);
    ASSERT_EQ(punch->getRehitTimers().size(), 15u);
    // The comparison is strict, so it proves both the order and that no actor appears twice.
    for (u32 i = 1; i < punch->getRehitTimers().size(); ++i)
        EXPECT_TRUE(punch->getRehitTimers()[i - 1].m_actor < punch->getRehitTimers()[i].m_actor);
}

// With the environment flag a level polyline in the polygon tells the
// behaviour; the striker's own polyline does not.
TEST_F(Bor_AIPerformHitTest, TheWallNotice) {
    // The rows vary the template's flag and the owner of the wall; the wall's position is the same
    // in each.
    struct Case {
        const char* name;
        i32 hitEnvironment;
        bool ownWall;
        int expected;
    };
    const Case cases[] = {
        {"a wall", 1, false, 1},
        {"without the flag", 0, false, 0},
        {"its own polyline", 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* tpl = new Bor_AIPerformHitPolylinePunchAction_Template();
        tpl->m_hitEnvironment = c.hitEnvironment;
        auto* punch = striker<Bor_AIPerformHitPolylinePunchAction>(tpl);
        ASSERT_NE(punch, nullptr);
        // An upright line at x 1 from y -2 to 3. It crosses the whole polygon, which spans x 0.2
        // to 2.2 and y -0.5 to 1.5. No victim is placed, so the notice does not depend on hitting
        // one.
        PolyLine* wall = line({Vec2d(1.f, -2.f), Vec2d(1.f, 3.f)});
        if (c.ownWall)
            wall->setOwnerActor(m_strikerActor);
        polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, boxAhead());
        polylineEvent(StringID("MRK_Perform_Hit").getId(), boxAhead());
        strikerFrame();
        // The action's own counter and what the behaviour heard are checked separately, so a
        // notice that was counted but not delivered would fail.
        EXPECT_EQ(punch->getWallNotices(), u32(c.expected));
        EXPECT_EQ(behaviourHeard(EventStimNotify::GetClassCRCStatic()), c.expected);
        m_ownedStriker.reset();
        clearAll();
    }
}

// The jump: up along the actor's up vector, forward along its facing.
TEST_F(Bor_AIPerformHitTest, TheJumpPunchsJumpAngle) {
    // One row gives the flip and the angle, and the force the mover should hold after the jump.
    struct Case {
        const char* name;
        bool flipped;
        f32 angle;
        Vec2d expected;
    };
    const f32 q = MTH_PI * 0.5f;
    // The upward force is the default 200 and the forward force 40. Facing left negates only the
    // forward part. After a quarter turn up points to -x and forward to +y, so the sum is (-200,
    // 40).
    const Case cases[] = {
        {"level, facing right", false, 0.f, Vec2d(40.f, 200.f)},
        {"level, facing left", true, 0.f, Vec2d(-40.f, 200.f)},
        {"turned a quarter, facing right", false, q, Vec2d(-200.f, 40.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIPerformHitPolylineJumpPunchAction_Template();
        tpl->m_jumpForwardForce = 40.f;
        auto* jump = striker<Bor_AIPerformHitPolylineJumpPunchAction>(tpl, Vec2d(0.f, 3.f), c.flipped, true);
        ASSERT_NE(jump, nullptr);
        // The last argument of striker asked for a mover. The jump acts through it, so the test
        // stops here if the action did not find the same one.
        ASSERT_EQ(jump->getMover(), m_mover);
        m_strikerActor->setAngle(c.angle);
        // Cleared just before the marker, so the force read below is the jump's alone.
        m_mover->setForce(Vec2d(0.f, 0.f));
        marker("MRK_Jump");
        strikerFrame();
        EXPECT_EQ(jump->hasJumped(), 1);
        EXPECT_NEAR(m_mover->getForce().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(m_mover->getForce().y, c.expected.y, 1e-3f);
        clearAll();
    }
}

// Once jumped, landing ends the action.
TEST_F(Bor_AIPerformHitTest, TheJumpPunchEndsWhenItLands) {
    // Level ground at y 0 for the striker to stand on, leave and land on again.
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    auto* jump = striker<Bor_AIPerformHitPolylineJumpPunchAction>(
        new Bor_AIPerformHitPolylineJumpPunchAction_Template(), Vec2d(0.f, 0.5f), false, true);
    ASSERT_NE(jump, nullptr);
    // Lets the striker settle on the ground first, stopping as soon as the mover is stuck to it.
    // The jump has to start from there for a landing to be a real change.
    for (int i = 0; i < 5 && !m_mover->isStuck(); ++i)
        frame();
    ASSERT_TRUE(m_mover->isStuck());
    marker("MRK_Jump");
    strikerFrame();
    EXPECT_EQ(jump->hasJumped(), 1);
    int frames = 0;
    // The limit of 240 frames, 4 s at 60 Hz, makes a jump that does not end fail the check below
    // instead of hanging the test.
    while (finishedCount() == 0 && frames < 240) {
        // The mover is stepped before the action, so the action judges the landing by this frame's
        // contact.
        m_mover->Update(1.f / 60.f);
        strikerFrame();
        ++frames;
    }
    EXPECT_EQ(finishedCount(), 1);
    // An action that took the ground it started from for a landing would finish at once, and this
    // count would be too small.
    EXPECT_GT(frames, 5) << "it left the ground first";
    // The end also clears the jump flag, so the same action could jump again.
    EXPECT_EQ(jump->hasJumped(), 0);
}

// Gravity off at the start marker, back at the stop or at deactivation
// when the stop never came; an activation that never switched it off
// leaves what other code set.
TEST_F(Bor_AIPerformHitTest, TheJumpPunchRestoresOnlyTheGravityItSaved) {
    // One row gives the markers that are sent, a multiplier set in between by other code, and the
    // value expected after the stop and after the deactivation.
    struct Case {
        const char* name;
        bool start, stop;
        f32 setMeanwhile; // negative: nothing set by other code
        f32 afterStop;
        f32 afterDeactivation;
    };
    // In the first row the multiplier goes 1.5, 0, 1.5 and the deactivation leaves it alone. In
    // the second it stays 0 until the deactivation restores 1.5. In the last two nothing was
    // saved, so the 0 set by other code must survive both steps.
    const Case cases[] = {
        {"start and stop", true, true, -1.f, 1.5f, 1.5f},
        {"the stop never came", true, false, -1.f, 0.f, 1.5f},
        {"never switched off: swimming's 0 stays", false, false, 0.f, 0.f, 0.f},
        {"a stop alone changes nothing", false, true, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* jump = striker<Bor_AIPerformHitPolylineJumpPunchAction>(
            new Bor_AIPerformHitPolylineJumpPunchAction_Template(), Vec2d(0.f, 3.f), false, true);
        ASSERT_NE(jump, nullptr);
        // An unusual value, so that a restore to a fixed 1 would not pass for a restore of the
        // saved multiplier.
        m_mover->setGravityMultiplier(1.5f);
        if (c.start) {
            marker("MRK_Antigrav_Start");
            strikerFrame();
            EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
        }
        if (c.setMeanwhile >= 0.f)
            m_mover->setGravityMultiplier(c.setMeanwhile);
        if (c.stop) {
            marker("MRK_Antigrav_Stop");
            strikerFrame();
        }
        EXPECT_EQ(m_mover->getGravityMultiplier(), c.afterStop);
        // Called directly, because the restore at deactivation must work without a further frame.
        jump->onDeactivate();
        EXPECT_EQ(m_mover->getGravityMultiplier(), c.afterDeactivation);
        clearAll();
    }
}

// Without a mover the jump and gravity markers do nothing, and the strike
// still hits.
TEST_F(Bor_AIPerformHitTest, TheJumpPunchWithoutAMover) {
    // Built without asking for a mover, so each jump and gravity path runs with a null one,
    // including the deactivation at the end.
    auto* jump =
        striker<Bor_AIPerformHitPolylineJumpPunchAction>(new Bor_AIPerformHitPolylineJumpPunchAction_Template());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->getMover(), nullptr);
    victim(Vec2d(1.2f, 0.5f));
    marker("MRK_Jump");
    // Sent in the same frame as the jump marker and the hit, so a missing mover must not stop the
    // rest of that update.
    marker("MRK_Antigrav_Start");
    polylineEvent(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent, boxAhead());
    polylineEvent(StringID("MRK_Perform_Hit").getId(), boxAhead());
    strikerFrame();
    marker("MRK_Antigrav_Stop");
    strikerFrame();
    jump->onDeactivate();
    EXPECT_EQ(jump->hasJumped(), 0);
    EXPECT_EQ(punches(0).count, 1);
}

} // namespace
