// The bounce trigger: its record, the direction modes, the entry cone on a
// turned trigger, the memories (re-entry, a full memory, repeating while
// inside), a receiver that refuses, punches and the bounce back, fruits,
// switching collision off, the linked layer targets; and the hero walking
// into one.
#include "game/doors/Bor_TriggerBounceComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace bouncetest {
namespace {

using namespace doortest;

// What a bounced actor is sent, and how it answers.
class Bounced final : public IEventListener {
public:
    // Registers the one listener for all five kinds of event; onEvent then tells them apart by
    // type. The actor is given a raw pointer, so this object must not move while the actor can
    // still send events.
    void listenTo(Actor& a) {
        for (u32 crc : {BounceStim::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                        Bor_EventBounceToLayer::GetClassCRCStatic(), Bor_EventQueryHitType::GetClassCRCStatic(),
                        EventHitSuccessful::GetClassCRCStatic()})
            a.registerEvent(crc, this);
    }
    // Answers are written into the event itself, which the sender reads once the call returns. The
    // answer goes in before the copy is stored, so the log keeps the event as it was answered.
    void onEvent(Event* e) override {
        if (auto* b = DynamicCast<BounceStim>(e)) {
            // A refusal is expressed differently per kind: here by setting m_runValue to 1, for a
            // layer bounce by leaving m_handled at 0.
            if (refuse)
                b->m_runValue = 1;
            stims.push_back(*b);
        } else if (auto* p = DynamicCast<PunchStim>(e)) {
            punches.push_back(*p);
        } else if (auto* l = DynamicCast<Bor_EventBounceToLayer>(e)) {
            l->m_handled = refuse ? 0 : 1;
            layers.push_back(*l);
        } else if (auto* q = DynamicCast<Bor_EventQueryHitType>(e)) {
            q->m_hitType = hitType;
        } else if (DynamicCast<EventHitSuccessful>(e)) {
            ++hitAnswers;
        }
    }
    // Counts the three ways of being bounced. Answers to punches are left out, as they go to a
    // puncher and are not bounces.
    u32 bounces() const { return u32(stims.size() + punches.size() + layers.size()); }
    std::vector<BounceStim> stims;
    std::vector<PunchStim> punches;
    std::vector<Bor_EventBounceToLayer> layers;
    int hitAnswers = 0;
    bool refuse = false;
    i32 hitType = 0;
};

// What the trigger tells its own actor.
class OwnLog final : public IEventListener {
public:
    // Keeps the flag of each report, in order. An empty list means that the trigger reported no
    // bounce.
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<Bor_EventTriggerBounce>(e))
            flags.push_back(t->m_flag);
    }
    std::vector<u32> flags;
};

// The detector is never run here: inside() writes its list and step() updates the trigger alone,
// so each test decides exactly who is inside and how much time passes. A test may call trigger()
// several times; the pointers then refer to the newest trigger, while m_bounced keeps growing,
// hence the many lookups of its last entry.
class TriggerBounceTest : public DoorWorldFixture {
protected:
    // The trigger on an actor at `at`, with a detector whose list the test
    // fills, and links to `targets` when given.
    Bor_TriggerBounceComponent& trigger(const Vec2d& at = Vec2d(0.f, 0.f), f32 angle = 0.f,
                                        const std::vector<Actor*>& targets = {}) {
        // Detector, links and light are all on the actor before the trigger is loaded, so the
        // trigger finds them complete. It is made active last.
        Actor& a = actorAt(at, angle);
        m_triggerActor = &a;
        m_detector = zoktest::addLoadedComponent<ShapeDetectorComponent>(a, m_detectorTpl);
        // Gives the detector's shape its place once, since no update of the detector will do it;
        // the direction test compares the stim's position with it.
        m_detector->updateShapeAndAABB(1);
        if (!targets.empty()) {
            auto* links = new LinkComponent();
            for (Actor* t : targets)
                links->getChildren().push_back(linkTo(*t));
            a.addComponent(links);
            links->setTemplate(&m_linkTpl);
            links->onActorLoaded(Pickable::HotReloadType(0));
        }
        if (m_withAnim) {
            m_anim = new AnimLightComponent();
            a.addComponent(m_anim);
            m_anim->setActor(&a);
            m_anim->setSkeleton(&m_skeleton);
            m_anim->setLoaded(1);
        }
        // Registered before the trigger exists, so no report can be missed.
        a.registerEvent(Bor_EventTriggerBounce::GetClassCRCStatic(), &m_own);
        m_trigger = zoktest::addLoadedComponent<Bor_TriggerBounceComponent>(a, m_tpl);
        m_trigger->onBecomeActive();
        return *m_trigger;
    }
    // Gives the actor a log of its own; logs are numbered in the order of these calls, across all
    // triggers of the test.
    Actor& bounced(const Vec2d& at) {
        Actor& a = actorAt(at);
        m_bounced.push_back(std::make_unique<Bounced>());
        m_bounced.back()->listenTo(a);
        return a;
    }
    Bounced& log(size_t i = 0) { return *m_bounced[i]; }
    // Replaces the whole list, and the list then stays as it is until the next call. Empty braces
    // mean that everybody has left.
    void inside(std::initializer_list<Actor*> actors) {
        DetectedActorList& list = m_detector->getActorsInside();
        list.clear();
        for (Actor* a : actors)
            list.push_back(ActorRef(a));
    }
    // The default of 0.1 seconds is what the memory durations in the tests are counted against.
    void step(f32 dt = 0.1f) { m_trigger->Update(dt); }

    ShapeDetectorComponent_Template m_detectorTpl;
    LinkComponent_Template m_linkTpl;
    Bor_TriggerBounceComponent_Template m_tpl;
    Actor* m_triggerActor = nullptr;
    ShapeDetectorComponent* m_detector = nullptr;
    Bor_TriggerBounceComponent* m_trigger = nullptr;
    // Held by pointer so that a log keeps its address when the vector grows; the actors hold that
    // address.
    std::vector<std::unique_ptr<Bounced>> m_bounced;
    OwnLog m_own;
    bool m_withAnim = false;
    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
};

constexpr f32 Near = 1e-4f;

// The record is written out by hand rather than by the writer, so a mistake made alike in reading
// and writing cannot cancel itself out.
TEST(Bor_TriggerBounceTemplateTest, DefaultsAndTheRecordInFieldOrder) {
    Bor_TriggerBounceComponent_Template tpl;
    EXPECT_EQ(tpl.m_shape, nullptr);
    EXPECT_EQ(tpl.m_hitLevel, 0u);
    EXPECT_EQ(tpl.m_bounceType, 2);
    EXPECT_EQ(tpl.m_faction, 0xFFFFFFFFu);
    EXPECT_EQ(tpl.m_memoryDuration, 1.f);
    EXPECT_FALSE(tpl.m_idleAnim.isValid());
    EXPECT_FALSE(tpl.m_bounceAnim.isValid());
    EXPECT_EQ(tpl.m_bounceDirection, Vec2d(0.f, 1.f));
    EXPECT_EQ(tpl.m_layerBounceSpeed, 3.f);
    EXPECT_EQ(tpl.m_layerBounceHeight1, 5.f);
    EXPECT_EQ(tpl.m_layerBounceHeight2, 7.f);
    EXPECT_EQ(tpl.m_bounceStrength, 1.f);
    EXPECT_EQ(tpl.m_layerBounceOffset, Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl.m_detectionAngle.ToRadians(), 0.f);
    EXPECT_EQ(tpl.m_bounceToLinkedObjects, 1);
    EXPECT_EQ(tpl.m_maxPunchLevel, 1u);
    EXPECT_EQ(tpl.m_registerInAIManager, 1);
    EXPECT_EQ(tpl.m_animOnPunchBounce, 1);
    EXPECT_EQ(Bor_TriggerBounceComponent::MaxMemorized, 10u);
    EXPECT_EQ(Bor_TriggerBounceComponent::MaxPunchMemory, 3u);

    // Written by hand from the layout: no shape, then the 26 fields.
    using testsupport::putBE32;
    using testsupport::putBEF32;
    // The values are mostly different from the defaults, so a field that was skipped would keep
    // its default and be noticed.
    testsupport::Bytes want;
    putBE32(want, 0xFFFFFFFFu); // no shape
    putBE32(want, 2);           // hit level
    putBE32(want, 1);           // bounce type
    putBE32(want, 7);           // faction
    putBEF32(want, 0.5f);       // memory
    putBE32(want, 0x11u);       // idle anim
    putBE32(want, 0x22u);       // bounce anim
    putBEF32(want, 1.f);        // direction
    putBEF32(want, 0.f);
    for (u32 flag : {1u, 1u, 0u, 1u, 1u}) // world space .. radial constrained
        putBE32(want, flag);
    // Seven floats: speed 4, heights 6 and 8, strength 2, offset (0.25, -0.5) and the angle 1.5 in
    // radians.
    for (f32 v : {4.f, 6.f, 8.f, 2.f, 0.25f, -0.5f, 1.5f}) // speed .. offset, angle
        putBEF32(want, v);
    for (u32 v : {1u, 0u, 1u, 3u, 1u, 1u, 0u, 0u}) // repeat .. anim on punch
        putBE32(want, v);

    Bor_TriggerBounceComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, want);
    ASSERT_FALSE(r.failed);
    // Nothing left over proves that the reader takes as many fields as were laid out here.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_hitLevel, 2u);
    EXPECT_EQ(read.m_bounceType, 1);
    EXPECT_EQ(read.m_faction, 7u);
    EXPECT_EQ(read.m_memoryDuration, 0.5f);
    EXPECT_EQ(read.m_bounceAnim.getId(), 0x22u);
    EXPECT_EQ(read.m_bounceDirection, Vec2d(1.f, 0.f));
    EXPECT_EQ(read.m_worldSpaceDirection, 1);
    EXPECT_EQ(read.m_radialConstrained, 1);
    EXPECT_EQ(read.m_layerBounceHeight2, 8.f);
    EXPECT_EQ(read.m_layerBounceOffset, Vec2d(0.25f, -0.5f));
    EXPECT_EQ(read.m_detectionAngle.ToRadians(), 1.5f);
    EXPECT_EQ(read.m_maxPunchLevel, 3u);
    EXPECT_EQ(read.m_animOnPunchBounce, 0);
    // Our writer gives the same bytes back.
    EXPECT_EQ(testsupport::writeRecord(read), want);

    // Cut after any field: the read fails.
    for (size_t cut = 4; cut < want.size(); cut += 4) {
        // The record is 29 words, or 116 bytes, so the cuts run from 4 to 112 bytes and none is
        // complete. Each cut reads into a new template.
        Bor_TriggerBounceComponent_Template t;
        EXPECT_TRUE(testsupport::readRecord(t, want.data(), cut).failed) << cut;
    }
}

// The record starts with the shape's class, which decides what the reader does with the shape the
// template already has: keep it when the class is the same, delete it when there is none, fail
// when the class cannot be made.
TEST_F(TriggerBounceTest, TheShapeRoundTripsAndAnUnknownClassFailsTheRead) {
    m_tpl.setShape(new PhysShapeCircle(0.75f));
    m_tpl.m_hitLevel = 3;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    Bor_TriggerBounceComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_NE(back.m_shape, nullptr);
    ASSERT_TRUE(DynamicCast<PhysShapeCircle>(back.m_shape));
    EXPECT_EQ(static_cast<PhysShapeCircle*>(back.m_shape)->getRadius(), 0.75f);
    EXPECT_EQ(back.m_hitLevel, 3u);
    // Read again in place: the same shape object is kept.
    const PhysShape* kept = back.m_shape;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    // Compares addresses, not values: a pointer to the shape taken before the second read stays
    // valid after it.
    EXPECT_EQ(back.m_shape, kept);
    // A null name deletes it.
    Bor_TriggerBounceComponent_Template plain;
    const testsupport::Bytes plainBytes = testsupport::writeRecord(plain);
    ASSERT_FALSE(testsupport::readRecord(back, plainBytes).failed);
    EXPECT_EQ(back.m_shape, nullptr);
    // A class no factory makes fails the read.
    testsupport::Bytes unknown = plainBytes;
    // The first four bytes are the shape's class, so only that changes and the rest of the record
    // stays well formed.
    unknown[0] = 0x12;
    unknown[1] = 0x34;
    unknown[2] = 0x56;
    unknown[3] = 0x78;
    Bor_TriggerBounceComponent_Template bad;
    EXPECT_TRUE(testsupport::readRecord(bad, unknown).failed);
    EXPECT_EQ(bad.m_shape, nullptr);
}

// Each row sets one mix of the mode flags and checks the direction that arrives. A fixed direction
// turns with the trigger unless it is in world space: (1, 0) at a quarter turn becomes (0, 1). A
// radial one points from the trigger to the actor at unit length: (3, 4) becomes (0.6, 0.8), and
// an actor on the centre gets (0, 0).
TEST_F(TriggerBounceTest, TheDirectionModes) {
    const f32 quarter = MTH_PI * 0.5f;
    // About 0.707, either component of a unit vector along a diagonal. The constrained rows expect
    // such diagonals, up and left for an actor above, down and right for one below, and are not
    // marked as radial.
    const f32 h = std::sqrt(0.5f);
    struct Row {
        const char* name;
        i32 worldSpace, radial, constrained;
        f32 angle;
        Vec2d dir;
        Vec2d actorAt;
        Vec2d want;
        i32 radialFlag;
    };
    const Row rows[] = {
        {"fixed, unturned", 0, 0, 0, 0.f, Vec2d(1.f, 0.f), Vec2d(0.f, 3.f), Vec2d(1.f, 0.f), 0},
        {"fixed, in the actor's frame", 0, 0, 0, quarter, Vec2d(1.f, 0.f), Vec2d(0.f, 3.f), Vec2d(0.f, 1.f), 0},
        {"fixed, in the world", 1, 0, 0, quarter, Vec2d(1.f, 0.f), Vec2d(0.f, 3.f), Vec2d(1.f, 0.f), 0},
        {"radial", 0, 1, 0, quarter, Vec2d(1.f, 0.f), Vec2d(3.f, 4.f), Vec2d(0.6f, 0.8f), 1},
        {"radial on the centre", 0, 1, 0, 0.f, Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 1},
        {"radial constrained, up", 0, 1, 1, 0.f, Vec2d(1.f, 0.f), Vec2d(0.f, 3.f), Vec2d(-h, h), 0},
        {"radial constrained, down", 0, 1, 1, 0.f, Vec2d(1.f, 0.f), Vec2d(0.f, -3.f), Vec2d(h, -h), 0},
    };
    for (const Row& row : rows) {
        m_tpl.m_worldSpaceDirection = row.worldSpace;
        m_tpl.m_radial = row.radial;
        m_tpl.m_radialConstrained = row.constrained;
        m_tpl.m_bounceDirection = row.dir;
        m_tpl.m_bounceStrength = 2.5f;
        m_tpl.m_bounceType = Bor_TriggerBounceComponent_Template::BounceType_1;
        // Built anew for each row, after the template has been filled in. Hit level stays 0, so
        // the bounce comes as a BounceStim and not as a punch.
        trigger(Vec2d(0.f, 0.f), row.angle);
        Actor& a = bounced(row.actorAt);
        inside({&a});
        step();
        ASSERT_EQ(log(m_bounced.size() - 1).stims.size(), 1u) << row.name;
        const BounceStim& s = log(m_bounced.size() - 1).stims[0];
        EXPECT_NEAR(s.m_direction.x, row.want.x, Near) << row.name;
        EXPECT_NEAR(s.m_direction.y, row.want.y, Near) << row.name;
        EXPECT_EQ(s.m_value, row.radialFlag) << row.name;
        EXPECT_EQ(s.m_bounceType, 1) << row.name;
        EXPECT_EQ(s.m_forceFactor, 2.5f) << row.name;
        EXPECT_EQ(s.getSender(), m_triggerActor->getRef()) << row.name;
        // The stim carries the trigger's own angle, even in the rows where the direction ignores
        // it.
        EXPECT_NEAR(s.getAngle(), row.angle, Near) << row.name;
        EXPECT_EQ(s.getPos(), m_detector->getShapePosition()) << row.name;
    }
}

// The aperture is the whole width of the cone, so an actor may be up to 45 degrees from the
// trigger's up. Unturned, up is 90 degrees: 134 is 44 away and bounced, 136 is 46 away and not.
// Turned a quarter, up is 180, so -136, the same as 224, is inside and -134, the same as 226, is
// outside.
TEST_F(TriggerBounceTest, TheEntryConeOnATurnedTrigger) {
    // A quarter-turn aperture: 45 degrees either side of the trigger's up.
    m_tpl.m_detectionAngle = Angle(MTH_PI * 0.5f);
    struct Row {
        const char* name;
        f32 triggerAngle;
        f32 entryDegrees; // where the actor is, seen from the trigger
        bool bounced;
    };
    const Row rows[] = {
        {"straight above", 0.f, 90.f, true},
        {"just inside the left edge", 0.f, 134.f, true},
        {"just outside the left edge", 0.f, 136.f, false},
        {"just inside the right edge", 0.f, 46.f, true},
        {"just outside the right edge", 0.f, 44.f, false},
        {"below", 0.f, -90.f, false},
        {"turned a quarter: its up is the world's left", MTH_PI * 0.5f, 180.f, true},
        {"turned a quarter: from above", MTH_PI * 0.5f, 90.f, false},
        {"turned a quarter: inside the lower edge", MTH_PI * 0.5f, -136.f, true},
        {"turned a quarter: outside the lower edge", MTH_PI * 0.5f, -134.f, false},
    };
    for (const Row& row : rows) {
        trigger(Vec2d(0.f, 0.f), row.triggerAngle);
        // The actor stands two units from the trigger at this angle, so only the direction of
        // entry differs between the rows.
        const f32 r = row.entryDegrees * MTH_DEGTORAD;
        Actor& a = bounced(Vec2d(2.f * std::cos(r), 2.f * std::sin(r)));
        inside({&a});
        step();
        EXPECT_EQ(log(m_bounced.size() - 1).bounces(), row.bounced ? 1u : 0u) << row.name;
    }
}

// The same visit is played for both kinds of trigger. The three steps take 0.3 seconds, well
// within the memory of 1 second, so the actor is still memorised when it returns; a plain trigger
// bounces it a second time regardless, while one with a hit level holds back.
TEST_F(TriggerBounceTest, APlainTriggerBouncesAReEntryAgainAHitLevelTriggerDoesNot) {
    for (u32 level : {0u, 2u}) {
        m_tpl.m_hitLevel = level;
        m_tpl.m_memoryDuration = 1.f;
        trigger();
        Actor& a = bounced(Vec2d(0.f, 1.f));
        Bounced& got = log(m_bounced.size() - 1);
        inside({&a});
        step();
        // One update without the actor, so that the trigger notices the exit and the return counts
        // as an entry.
        inside({});
        step();
        inside({&a}); // back in while still memorised
        step();
        if (level == 0) {
            EXPECT_EQ(got.stims.size(), 2u);
            EXPECT_TRUE(got.punches.empty());
        } else {
            // A hit level of 2 turns the bounce into a punch. The values that follow are those of
            // the punch sent, among them level 1 and the position of the actor that is hit.
            ASSERT_EQ(got.punches.size(), 1u);
            EXPECT_TRUE(got.stims.empty());
            const PunchStim& p = got.punches[0];
            EXPECT_EQ(p.getLevel(), 1u);
            EXPECT_EQ(p.m_receiveHitType, 4);
            EXPECT_EQ(p.getFactionField(), 0xFFFFFFFFu);
            EXPECT_EQ(p.getFxPos(), a.getPos());
            EXPECT_EQ(p.m_hitParam, 0.f);
            EXPECT_EQ(p.m_hitFactor, 1.f);
            EXPECT_NEAR(p.getDirection().y, 1.f, Near);
        }
    }
}

// Six steps are 0.6 seconds, far beyond the memory of 0.25. The timer stops at 0 but the entry
// stays while the actor is inside, and that entry is what prevents a second bounce.
TEST_F(TriggerBounceTest, AStillActorIsBouncedOnceThenForgottenOnlyAfterItLeaves) {
    m_tpl.m_memoryDuration = 0.25f;
    trigger();
    Actor& a = bounced(Vec2d(0.f, 1.f));
    inside({&a});
    for (int i = 0; i < 6; ++i)
        step();
    EXPECT_EQ(log().bounces(), 1u);
    ASSERT_EQ(m_trigger->getMemorizedCount(), 1u);
    EXPECT_EQ(m_trigger->getMemorized(0).m_timer, 0.f);
    inside({});
    // The timer has already run out, so the first update without the actor drops the entry, and
    // the next entry is bounced as new.
    step();
    EXPECT_EQ(m_trigger->getMemorizedCount(), 0u);
    inside({&a});
    step();
    EXPECT_EQ(log().bounces(), 2u);
}

// The first bounce loses the step's time in the same update: 0.25 - 0.1 is 0.15, then 0.05, then
// the third step runs it out.
TEST_F(TriggerBounceTest, RepeatWhileInsideBouncesAgainEachTimeTheMemoryRunsOut) {
    m_tpl.m_memoryDuration = 0.25f;
    m_tpl.m_repeatWhileInside = 1;
    trigger();
    Actor& a = bounced(Vec2d(0.f, 1.f));
    inside({&a});
    step(0.1f); // bounced; memory 0.15 after this update
    step(0.1f); // 0.05
    EXPECT_EQ(log().bounces(), 1u);
    step(0.1f); // runs out: again, memory restarts
    EXPECT_EQ(log().bounces(), 2u);
    // The full duration, not 0.15: the update that restarts the memory takes nothing off it.
    EXPECT_EQ(m_trigger->getMemorized(0).m_timer, 0.25f);
}

// One actor more than the memory holds, 11 for 10 places, all entering in the same update. The
// limit applies to remembering and not to bouncing, so the eleventh is bounced as well.
TEST_F(TriggerBounceTest, AFullMemoryStillBouncesButDoesNotMemorise) {
    trigger();
    std::vector<Actor*> actors;
    for (u32 i = 0; i < Bor_TriggerBounceComponent::MaxMemorized + 1; ++i)
        actors.push_back(&bounced(Vec2d(0.1f * f32(i), 1.f)));
    // Filled by hand because inside() takes a fixed list of arguments.
    DetectedActorList& list = m_detector->getActorsInside();
    list.clear();
    for (Actor* a : actors)
        list.push_back(ActorRef(a));
    step();
    for (size_t i = 0; i < actors.size(); ++i)
        EXPECT_EQ(log(i).bounces(), 1u) << i;
    EXPECT_EQ(m_trigger->getMemorizedCount(), Bor_TriggerBounceComponent::MaxMemorized);
    bool lastKept = false;
    // The actor left out is the last in the detector's list, which shows that places are given in
    // list order and that a full memory pushes nobody out.
    for (u32 i = 0; i < m_trigger->getMemorizedCount(); ++i)
        lastKept |= m_trigger->getMemorized(i).m_actor == ActorRef(actors.back());
    EXPECT_FALSE(lastKept);
}

// Runs the same bounce accepted and then refused. Acceptance starts the bounce animation and sends
// one report; the memory gains its entry in both cases.
TEST_F(TriggerBounceTest, ARefusedBounceHasNoAnimationNorReportButIsMemorised) {
    m_withAnim = true;
    m_tpl.m_bounceAnim = StringID("boing");
    for (bool refuse : {false, true}) {
        trigger();
        Actor& a = bounced(Vec2d(0.f, 1.f));
        log(m_bounced.size() - 1).refuse = refuse;
        log(m_bounced.size() - 1).hitType = 1;
        // The log is shared by both passes, so the report of the first must go before the second
        // is judged.
        m_own.flags.clear();
        inside({&a});
        step();
        EXPECT_EQ(m_trigger->isBouncing(), !refuse) << refuse;
        EXPECT_EQ(m_own.flags, refuse ? std::vector<u32>{} : std::vector<u32>{1u}) << refuse;
        EXPECT_EQ(m_trigger->getMemorizedCount(), 1u) << refuse;
    }
}

// A punch is handled in two stages: the answer to the puncher is sent inside the event, and the
// bounce back follows in the next Update. The memory of punches is separate from that of actors
// inside; here nobody is ever put inside.
TEST_F(TriggerBounceTest, PunchesAboveTheLevelAreIgnoredAPunchBouncesThePuncherBackNextUpdate) {
    m_tpl.m_receivePunches = 1;
    m_tpl.m_maxPunchLevel = 1;
    m_tpl.m_memoryDuration = 0.5f;
    // With punches received and a shape given, loading makes the phantom checked below.
    m_tpl.setShape(new PhysShapeCircle(1.f));
    trigger(Vec2d(0.f, 0.f));
    EXPECT_NE(m_trigger->getPhantom(), nullptr);
    Actor& puncher = bounced(Vec2d(-1.f, 0.f));
    auto punch = [&](u32 level) {
        PunchStim p;
        p.setSender(puncher.getRef());
        p.setLevel(level);
        p.setDirection(Vec2d(1.f, 0.f));
        m_triggerActor->onEvent(&p);
    };
    // Level 2 is above the maximum of 1: no answer, and nothing left over for the update to
    // bounce.
    punch(2);
    step();
    EXPECT_EQ(log().hitAnswers, 0);
    EXPECT_EQ(log().bounces(), 0u);

    punch(1);
    EXPECT_EQ(log().hitAnswers, 1); // answered at once
    EXPECT_EQ(log().bounces(), 0u); // bounced at the next update
    step(0.1f);
    ASSERT_EQ(log().stims.size(), 1u);
    // The punch came along +x from a puncher standing at x = -1, so being sent back means a
    // direction of -1.
    EXPECT_NEAR(log().stims[0].m_direction.x, -1.f, Near);
    ASSERT_EQ(m_trigger->getPunchMemoryCount(), 1u);
    EXPECT_EQ(m_trigger->getPunchMemory(0).m_byPunch, 1);
    // Memorised for the memory's duration: punches in between are ignored.
    punch(1);
    EXPECT_EQ(log().hitAnswers, 1);
    // The step is as long as the whole memory, so whatever the previous update left of it is used
    // up and the entry is gone.
    step(0.5f);
    EXPECT_EQ(m_trigger->getPunchMemoryCount(), 0u);
    punch(1);
    EXPECT_EQ(log().hitAnswers, 2);
}

// An attached fruit is exempt even while the detector lists it. The attachment starts with a query
// that names the fruit and ends with a detach event sent by it.
TEST_F(TriggerBounceTest, AttachedFruitsAreNotBouncedUntilTheyDetach) {
    m_tpl.m_acceptFruits = 1;
    trigger();
    Actor& fruit = bounced(Vec2d(0.f, 1.f));
    Bor_EventFruitAttachQuery query;
    query.m_reference = fruit.getRef();
    m_triggerActor->onEvent(&query);
    EXPECT_EQ(query.m_answer0, 1);
    EXPECT_EQ(m_trigger->getAttachedFruitCount(), 1u);
    // The same query object is sent again with its answer still at 1, and an answered query adds
    // nothing.
    m_triggerActor->onEvent(&query); // answered already: not added twice
    EXPECT_EQ(m_trigger->getAttachedFruitCount(), 1u);
    inside({&fruit});
    step();
    EXPECT_EQ(log().bounces(), 0u);
    // The fruit is recognised by the sender, so that has to be set before the event goes out.
    Bor_EventFruitDetach detach;
    detach.setSender(fruit.getRef());
    m_triggerActor->onEvent(&detach);
    EXPECT_EQ(m_trigger->getAttachedFruitCount(), 0u);
    // An update with nobody inside, so that the fruit's return counts as a new entry.
    inside({});
    step();
    inside({&fruit});
    step();
    EXPECT_EQ(log().bounces(), 1u);

    // A trigger that takes no fruit leaves the query unanswered.
    m_tpl.m_acceptFruits = 0;
    // A new trigger, loaded after the template has changed; the query must come back with its
    // answer at 0.
    trigger();
    Bor_EventFruitAttachQuery refused;
    refused.m_reference = fruit.getRef();
    m_triggerActor->onEvent(&refused);
    EXPECT_EQ(refused.m_answer0, 0);
}

// Disabling empties the memories and takes the trigger off its registration; enabling registers it
// again. The actor stays in the detector's list the whole time, so the bounce count depends on the
// trigger's state alone.
TEST_F(TriggerBounceTest, DisablingCollisionClearsTheMemoriesAndStopsBouncing) {
    m_tpl.m_blocksHits = 1;
    trigger();
    EventQueryBlocksHits blocks;
    m_triggerActor->onEvent(&blocks);
    EXPECT_EQ(blocks.getBlocks(), 1);
    Actor& a = bounced(Vec2d(0.f, 1.f));
    inside({&a});
    step();
    EXPECT_EQ(m_trigger->getMemorizedCount(), 1u);
    EventDisableCollision off;
    off.setDisable(1);
    m_triggerActor->onEvent(&off);
    EXPECT_TRUE(m_trigger->isDisabled());
    EXPECT_FALSE(m_trigger->isRegistered());
    EXPECT_EQ(m_trigger->getMemorizedCount(), 0u);
    // The actor is inside and no longer memorised, so only the disabled state keeps the count at
    // 1.
    step();
    EXPECT_EQ(log().bounces(), 1u);
    EventDisableCollision on;
    on.setDisable(0);
    m_triggerActor->onEvent(&on);
    EXPECT_TRUE(m_trigger->isRegistered());
    step(); // the actor inside is new again: its list was emptied
    EXPECT_EQ(log().bounces(), 2u);
}

// Distance is measured from the trigger and not from the actor: left and right are both 4 away
// from the trigger, though the actor at (1, 1) is closer to the right one. Of two equals the one
// linked first wins, and left comes before right in the list.
TEST_F(TriggerBounceTest, TheNearestLinkedTargetTheFirstOfTwoAtEqualDistance) {
    Actor& left = actorAt(Vec2d(-4.f, 0.f));
    Actor& right = actorAt(Vec2d(4.f, 0.f));
    Actor& far = actorAt(Vec2d(0.f, 9.f));
    m_tpl.m_hitLevel = 2;
    m_tpl.m_layerBounceOffset = Vec2d(0.5f, 1.f);
    trigger(Vec2d(0.f, 0.f), 0.f, {&far, &left, &right});
    Actor& a = bounced(Vec2d(1.f, 1.f));
    inside({&a});
    step();
    ASSERT_EQ(log().layers.size(), 1u);
    const Bor_EventBounceToLayer& l = log().layers[0];
    EXPECT_EQ(l.m_target, left.getRef());
    // The three values are the template's defaults for speed and the two heights, in that order;
    // the layer sent is the hit level of 2.
    EXPECT_EQ(l.m_time0, 3.f);
    EXPECT_EQ(l.m_time1, 5.f);
    EXPECT_EQ(l.m_time2, 7.f);
    EXPECT_EQ(l.m_offset, Vec2d(0.5f, 1.f));
    EXPECT_EQ(l.m_layer, 2u);
    EXPECT_EQ(l.getSender(), m_triggerActor->getRef());
    EXPECT_EQ(m_trigger->getLastBounceKind(), Bor_TriggerBounceComponent::Bounce_Layer);

    // On the same side only: the actor on the right goes to the right.
    m_tpl.m_linkedObjectSameSide = 1;
    // The actor's x is 1, so left at -4 is on the wrong side and right at 4 is chosen, although
    // left still comes first in the list.
    trigger(Vec2d(0.f, 0.f), 0.f, {&far, &left, &right});
    Actor& b = bounced(Vec2d(1.f, 0.f));
    inside({&b});
    step();
    ASSERT_EQ(log(1).layers.size(), 1u);
    EXPECT_EQ(log(1).layers[0].m_target, right.getRef());

    // A refused bounce to a layer counts as failed.
    m_tpl.m_linkedObjectSameSide = 0;
    // A single link, so the target is certain and the refusal is the only thing that differs.
    trigger(Vec2d(0.f, 0.f), 0.f, {&left});
    Actor& c = bounced(Vec2d(1.f, 0.f));
    log(2).refuse = true;
    m_own.flags.clear();
    inside({&c});
    step();
    // The event did reach the actor; it is the missing report that shows the bounce was counted as
    // failed.
    EXPECT_EQ(log(2).layers.size(), 1u);
    EXPECT_TRUE(m_own.flags.empty());
}

// On the real physics world, the players' detector and the hero's
// controller: the hero walks in and leaves along the bounce direction.
TEST_F(TriggerBounceTest, TheHeroWalksInAndLeavesAlongTheBounceDirection) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    // Set before hero() builds the hero from this template.
    m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f); // what player detectors see
    hero(Vec2d(-3.f, 0.f), ground);
    // The hero's actor is registered as the current one of an active player with hit points, so
    // that a detector of players has a player to find.
    Bor_Player& p = *gameManager().getBorPlayer(0);
    p.setActive(1);
    p.m_hitPoints = 5;
    p.registerActor(m_moverActor->getRef(), 0, 1, 1);
    p.setCurrentActor(m_moverActor->getRef());
    land();

    PlayerDetectorComponent_Template detectorTpl;
    detectorTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
    Actor& a = actorAt(Vec2d(0.f, 0.5f));
    // Here the detector does its own work, unlike in the other tests, where the list is filled by
    // hand.
    auto* detector = zoktest::addLoadedComponent<PlayerDetectorComponent>(a, detectorTpl);
    m_tpl.m_bounceDirection = Vec2d(0.f, 1.f);
    auto* bouncer = zoktest::addLoadedComponent<Bor_TriggerBounceComponent>(a, m_tpl);
    bouncer->onBecomeActive();

    // The height of the hero standing on the ground, against which the flight is measured.
    f32 lastY = m_moverActor->get2DPos().y;
    bool rose = false;
    for (int i = 0; i < 120 && !rose; ++i) {
        // The order within a frame matters: the hero moves, the detector then refreshes its list,
        // and the trigger reads that list. The walk ends at the first bounce, or after 120 frames,
        // which is two seconds.
        frame(1.f, 0.f);
        detector->Update(1.f / 60.f);
        bouncer->Update(1.f / 60.f);
        rose = bouncer->getBounceCount() > 0;
    }
    // Without a bounce the heights below would mean nothing, so the test stops here.
    ASSERT_TRUE(rose);
    // The bounce's take-off, then the flight up the bounce direction.
    frames(25);
    const f32 y = m_moverActor->get2DPos().y;
    // One more frame tells whether the hero is still rising, which the height alone would not
    // show.
    frame();
    EXPECT_GT(m_moverActor->get2DPos().y, y);
    EXPECT_GT(y, lastY + 1.f);
    // The hero was bounced once on the way through and not again.
    EXPECT_EQ(bouncer->getBounceCount(), 1u);
}

} // namespace
} // namespace bouncetest
