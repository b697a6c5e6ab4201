// The chest: its template's record (by hand and through our writer, with
// the failures of a count past the bytes and unknown classes), the target
// speed around the safe distance, the state and speed each link kind gives,
// the slowing down, the shrinking and growing back, the eyes' targets, the
// camera, hits and the break's events.
#include <gtest/gtest.h>

#include <cmath>

#include "ChestTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/SequenceEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "support/Bytes.h"

namespace chesttest {
namespace {

using namespace trajectory;
typedef Bor_AIChest2Behavior Chest;

using testsupport::putEmptyPath;

// Returns the failure record and not just a pass or fail, so a test can tell a bad count from an
// unknown class or a record that ends too soon. The object is filled in place, and after a failure
// its fields must not be relied on.
ReadFailure readInto(Bor_AIChest2Behavior_Template& object, const std::vector<u8>& bytes) {
    return testsupport::readFailureOf(object, bytes);
}

// The record by hand up to the break events' count, then the rest: the
// behaviour name, 14 floats, the eye centre, 2 floats, a path, the relic
// index, a path, 3 switches.
std::vector<u8> handRecordHead() {
    std::vector<u8> b;
    testsupport::putBE32(b, StringID("chest").getId());
    // Each float holds its own position in the record, so a field read from the wrong place shows
    // at once: m_safeDistance must come back as 1, m_vulnerableSpeed as 9 and m_eyeDown as 14.
    for (int i = 1; i <= 14; ++i)
        testsupport::putBEF32(b, f32(i));
    testsupport::putBEF32(b, 0.5f);
    testsupport::putBEF32(b, 0.25f);
    testsupport::putBEF32(b, 0.3f);
    testsupport::putBEF32(b, 0.6f);
    putEmptyPath(b);
    testsupport::putBE32(b, 9);
    putEmptyPath(b);
    // The switches alternate 1, 0, 1. The two checked after the read, m_breakEventsAtOnce and
    // m_moveSequence, both expect 1, so a reader one switch out of step would pick up the 0 for
    // one of them.
    testsupport::putBE32(b, 1);
    testsupport::putBE32(b, 0);
    testsupport::putBE32(b, 1);
    return b;
}
// Writes what follows the break events: the detector wait 2, the think time 3, the turnaround
// switch and its delay 0.75, then one word per state for its action. It is apart from the head
// because the event count and the events go between the two, and each test writes its own.
void putTail(std::vector<u8>& b) {
    testsupport::putBEF32(b, 2.f);
    testsupport::putBEF32(b, 3.f);
    testsupport::putBE32(b, 1);
    testsupport::putBEF32(b, 0.75f);
    for (u32 i = 0; i < Bor_AIChest2Behavior_Template::StateCount; ++i)
        testsupport::putBE32(b, 0xFFFFFFFFu); // no action
}

class Bor_AIChest2DataTest : public ChestFixture {};

TEST_F(Bor_AIChest2DataTest, ItsTemplateReadsFromItsRecordAndRoundTripsWithItsEventsAndActions) {
    // The defaults are checked on an untouched object, since the record below sets these fields
    // and would hide a wrong starting value.
    const Bor_AIChest2Behavior_Template defaults;
    EXPECT_FLOAT_EQ(defaults.m_safeDistance, 1.f);
    EXPECT_FLOAT_EQ(defaults.m_eyeUp, 0.2f);
    EXPECT_FLOAT_EQ(defaults.m_eyeDown, 0.8f);
    EXPECT_FLOAT_EQ(defaults.m_eyeCenter.y, 0.4f);
    EXPECT_FLOAT_EQ(defaults.m_eyeHeight, 0.4f);
    EXPECT_EQ(defaults.m_relicIndex, -1);

    std::vector<u8> bytes = handRecordHead();
    testsupport::putBE32(bytes, 0); // no break events
    putTail(bytes);
    Bor_AIChest2Behavior_Template read;
    // An assertion, not an expectation: the field checks below mean nothing if the read stopped
    // part way.
    ASSERT_EQ(readInto(read, bytes).cause, ReadFailureCause::None);
    EXPECT_FLOAT_EQ(read.m_safeDistance, 1.f);
    EXPECT_FLOAT_EQ(read.m_vulnerableSpeed, 9.f);
    EXPECT_FLOAT_EQ(read.m_eyeDown, 14.f);
    EXPECT_FLOAT_EQ(read.m_eyeCenter.x, 0.5f);
    EXPECT_FLOAT_EQ(read.m_eyeCenter.y, 0.25f);
    EXPECT_FLOAT_EQ(read.m_eyeHeight, 0.6f);
    EXPECT_EQ(read.m_relicIndex, 9);
    EXPECT_EQ(read.m_breakEventsAtOnce, 1);
    EXPECT_EQ(read.m_moveSequence, 1);
    EXPECT_FLOAT_EQ(read.m_detectorWait, 2.f);
    EXPECT_FLOAT_EQ(read.m_thinkTime, 3.f);
    EXPECT_EQ(read.m_turnaroundEnabled, 1);
    EXPECT_FLOAT_EQ(read.m_turnaroundDelay, 0.75f);
    for (AIAction_Template* action : read.m_actions)
        EXPECT_EQ(action, nullptr);

    // Through our writer, with the three break events and fifteen actions.
    Bor_AIChest2Behavior_Template* written = chestTemplate(0.25f);
    // A path with text in it, because the record by hand only covers empty ones.
    written->m_relicPath = Path("world/chest/relic.act");
    auto* powerUp = Bor_EventPowerUp::CreateNewObjectStatic();
    powerUp->m_powerUp = StringID(0xF02301C2u);
    written->m_breakEvents.push_back(powerUp);
    written->m_breakEvents.push_back(Bor_EventTakeTooth::CreateNewObjectStatic());
    written->m_breakEvents.push_back(EventSequenceControl::CreateNewObjectStatic());
    const std::vector<u8> again = testsupport::writeRecord(*written);
    Bor_AIChest2Behavior_Template back;
    ASSERT_EQ(readInto(back, again).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_relicPath, Path("world/chest/relic.act"));
    ASSERT_EQ(back.m_breakEvents.size(), 3u);
    EXPECT_EQ(DynamicCast<Bor_EventPowerUp>(back.m_breakEvents[0])->m_powerUp, StringID(0xF02301C2u));
    EXPECT_NE(DynamicCast<Bor_EventTakeTooth>(back.m_breakEvents[1]), nullptr);
    EXPECT_NE(DynamicCast<EventSequenceControl>(back.m_breakEvents[2]), nullptr);
    // The action table has no slot for state 0, so a state's action sits at its value minus one.
    // The duration 0.25 is the one given to chestTemplate above; finding it in the break slot
    // shows that the actions kept both their order and their contents.
    const auto* breakIdle = DynamicCast<AIIdleAction_Template>(back.m_actions[Chest::State_Break - 1]);
    ASSERT_NE(breakIdle, nullptr);
    EXPECT_FLOAT_EQ(breakIdle->m_minDuration, 0.25f);
    delete written;
}

TEST_F(Bor_AIChest2DataTest, ABadRecordFailsItsReadWithItsCause) {
    struct Row {
        const char* name;
        std::vector<u8> bytes;
        ReadFailureCause cause;
    };
    std::vector<u8> countPast = handRecordHead();
    // Nothing follows this count, so 5000 events cannot fit. The read must give BadCount, which
    // shows that the count itself was refused, and not TooShort from running out of bytes at the
    // first event.
    testsupport::putBE32(countPast, 5000); // events past the bytes left
    std::vector<u8> unknownEvent = handRecordHead();
    testsupport::putBE32(unknownEvent, 1);
    testsupport::putBE32(unknownEvent, 0x12345678u);
    std::vector<u8> unknownAction = handRecordHead();
    testsupport::putBE32(unknownAction, 0);
    putTail(unknownAction);
    // Cuts off the action words that putTail wrote, four bytes for each state, and puts one
    // unknown class id where the first action belongs. All before it stays valid, so the failure
    // can only come from that word.
    unknownAction.resize(unknownAction.size() - 4 * Bor_AIChest2Behavior_Template::StateCount);
    testsupport::putBE32(unknownAction, 0x12345678u);
    std::vector<u8> truncated = handRecordHead();
    // Half of the head ends well before the event count, so this row runs out of bytes among the
    // plain fields and expects TooShort.
    truncated.resize(truncated.size() / 2);
    const Row rows[] = {
        {"an event count past the bytes left", countPast, ReadFailureCause::BadCount},
        {"a break event of an unknown class", unknownEvent, ReadFailureCause::UnknownClass},
        {"an unknown class in place of an action", unknownAction, ReadFailureCause::UnknownClass},
        {"a record cut short", truncated, ReadFailureCause::TooShort},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row, so nothing that a failed read left half filled reaches the
        // next one.
        Bor_AIChest2Behavior_Template read;
        EXPECT_EQ(readInto(read, row.bytes).cause, row.cause);
    }
}

// Through the template database, as a level loads it: the chest's actor
// reads; cut short or with an unknown class in place of its first action,
// its load fails, the file named with the cause.
TEST_F(Bor_AIChest2DataTest, ABadChestFailsItsLoadThroughTheDatabaseWithTheFileNamed) {
    // The log is shared by the whole program and keeps entries from earlier tests; without this
    // the count of 0 expected after the good load could fail for reasons outside this test.
    LoadFailureLog::clear();
    tpltest::ActorTemplateWriter writer;
    auto* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_behavior = chestTemplate();
    writer.add(mind);
    const std::vector<u8> good = tpltest::writeBytes(writer);
    // The bytes are stored under the cooked path while the database is asked for the plain one, so
    // the load also goes through the path's translation.
    m_disc.put(cooked("world/chest/chest.act"), good);
    TemplateDatabase* db = m_record.m_templateDatabase;
    EXPECT_NE(db->getTemplate<Actor_Template>(this, Path("world/chest/chest.act")), nullptr);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);

    std::vector<u8> unknown = good;
    // Looks for the idle action's class id, high byte first as the record stores it. Changing one
    // byte of the first match makes the class unknown but keeps the length and every later offset,
    // so the failure comes from the class and not from a shifted record. The break matters: later
    // actions keep their id.
    const u32 idle = AIIdleAction_Template::GetClassCRCStatic();
    for (size_t i = 0; i + 4 <= unknown.size(); ++i)
        if (unknown[i] == u8(idle >> 24) && unknown[i + 1] == u8(idle >> 16) && unknown[i + 2] == u8(idle >> 8) &&
            unknown[i + 3] == u8(idle)) {
            unknown[i] ^= 0x5A;
            break;
        }
    struct Row {
        const char* file;
        std::vector<u8> bytes;
        ReadFailureCause cause;
    };
    const Row rows[] = {
        {"world/chest/cut_chest.act", std::vector<u8>(good.begin(), good.begin() + long(good.size() / 2)),
         ReadFailureCause::None},
        {"world/chest/unknown_chest.act", unknown, ReadFailureCause::UnknownClass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Each bad version has a path of its own, apart from the good chest loaded above, so its
        // log entries can be found by file name.
        m_disc.put(cooked(row.file), row.bytes);
        EXPECT_EQ(db->getTemplate<Actor_Template>(this, Path(row.file)), nullptr);
        ASSERT_TRUE(LoadFailureLog::hasFile(row.file));
        for (u32 i = 0; i < LoadFailureLog::getCount(); ++i) {
            LoadFailureLog::Entry entry;
            ASSERT_TRUE(LoadFailureLog::get(i, entry));
            // The log is not cleared between rows, so the second row can still meet the first
            // one's entries. They are skipped by comparing the text of the names, not their
            // pointers.
            if (std::string(entry.file) != row.file)
                continue;
            EXPECT_NE(entry.cause, ReadFailureCause::None) << entry.reason;
            // None in a row does not mean success. It means the exact cause is left open: the
            // chest cut in half only has to fail with some cause, while the unknown class must be
            // named as such.
            if (row.cause != ReadFailureCause::None) {
                EXPECT_EQ(entry.cause, row.cause) << entry.reason;
            }
        }
    }
    LoadFailureLog::clear();
}

// A chest on the straight link a -> b, triggered and running.
class Bor_AIChest2MovesTest : public ChestFixture {
protected:
    void SetUp() override {
        ChestFixture::SetUp();
        m_a = node("na", Vec3d(0.f, 0.f, 0.f));
        m_b = node("nb", Vec3d(10.f, 0.f, 0.f));
        link(m_a, m_b, LinkStraight);
        m_tpl = chestTemplate();
        // These values make the expected numbers easy to follow: a safe distance of 4, speeds from
        // 1 to 5 on ordinary links and from 2 to 6 on curved ones, so a player at distance 2 is
        // exactly half way in and gives 3 or 4.
        m_tpl->m_safeDistance = 4.f;
        m_tpl->m_minSpeed = 1.f;
        m_tpl->m_maxSpeed = 5.f;
        m_tpl->m_minSpeedCurved = 2.f;
        m_tpl->m_maxSpeedCurved = 6.f;
        m_tpl->m_crawlSpeed = 0.5f;
        m_tpl->m_turnStartSpeed = 2.f;
        m_tpl->m_turnEndSpeed = 6.f;
        m_tpl->m_vulnerableSpeed = 3.f;
        m_tpl->m_shrunkScale = 0.5f;
        m_actor = chest(m_tpl, Vec3d(0.f, 0.f, 0.f), m_a);
        m_chest = chestOf(m_actor);
        ASSERT_NE(m_chest, nullptr);
        m_chest->onActivate();
        // The trigger starts the follower, but the chest's state is still State_Wait until an
        // update runs. Tests that need a running chest therefore call changeState themselves.
        trigger(m_actor);
        ASSERT_TRUE(m_chest->getFollower()->isActive());
    }
    // The order matters: the target speed depends on the stored player distance, the vulnerability
    // and the safe distance of this link, so all three are set before it is computed. The chest's
    // own actor stands in as the nearest player because only the distance counts here. A negative
    // distance means the player is ahead.
    f32 speedAt(const Chest2LinkInfo& link, f32 distance, bool vulnerable = false) {
        m_chest->setNearestPlayer(ActorRef(m_actor), distance);
        m_chest->setVulnerable(vulnerable ? 1 : 0);
        m_chest->updateSafeDistance(link);
        return m_chest->computeTargetSpeed(link);
    }

    TrajectoryNodeComponent *m_a = nullptr, *m_b = nullptr;
    Bor_AIChest2Behavior_Template* m_tpl = nullptr;
    Actor* m_actor = nullptr;
    Chest* m_chest = nullptr;
};

TEST_F(Bor_AIChest2MovesTest, TheTargetSpeedRisesAsTheNearestPlayerComesWithinTheSafeDistance) {
    struct Row {
        const char* name;
        u32 type;
        // A value of -1 means the link has no such tag and the template's value is used. 0 is a
        // real value: a link minimum of 0 replaces the template's 1.
        f32 linkSafe, linkMin, linkMax;
        bool vulnerable;
        f32 distance;
        f32 speed;
    };
    // The expected speeds follow min + (max - min) * (1 - distance / safe), with the fraction held
    // between 0 and 1. At distance 2 of 4 this is 1 + 4 * 0.5 = 3; with the link's 0 and 10 it is
    // 5; with a link minimum of 3 it is 3 + 2 * 0.5 = 4. A vulnerable chest ignores the distance
    // and takes 3, or the link's maximum of 7.
    const Row rows[] = {
        {"at the safe distance: the minimum", LinkDefault, -1.f, -1.f, -1.f, false, 4.f, 1.f},
        {"beyond it: the minimum", LinkDefault, -1.f, -1.f, -1.f, false, 9.f, 1.f},
        {"half way in", LinkDefault, -1.f, -1.f, -1.f, false, 2.f, 3.f},
        {"at distance 0: the maximum", LinkDefault, -1.f, -1.f, -1.f, false, 0.f, 5.f},
        {"ahead of the chest: the maximum", LinkDefault, -1.f, -1.f, -1.f, false, -3.f, 5.f},
        {"the link's min and max", LinkDefault, -1.f, 0.f, 10.f, false, 2.f, 5.f},
        {"the link's min only", LinkDefault, -1.f, 3.f, -1.f, false, 2.f, 4.f},
        {"the link's safe distance", LinkDefault, 8.f, -1.f, -1.f, false, 4.f, 3.f},
        {"a safe distance of 0 runs at the maximum", LinkDefault, 0.f, -1.f, -1.f, false, 4.f, 5.f},
        {"a curved link's own speeds", LinkCurvedC, -1.f, -1.f, -1.f, false, 2.f, 4.f},
        {"vulnerable: its one speed", LinkCurvedC, -1.f, -1.f, -1.f, true, 0.f, 3.f},
        {"vulnerable with the link's max", LinkDefault, -1.f, -1.f, 7.f, true, 0.f, 7.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TrajectoryLinkInfo info;
        info.m_type = StringID(row.type);
        Chest2LinkInfo link(info);
        link.m_safeDistance = row.linkSafe;
        link.m_minSpeed = row.linkMin;
        link.m_maxSpeed = row.linkMax;
        EXPECT_NEAR(speedAt(link, row.distance, row.vulnerable), row.speed, 1e-5f);
        // Matters most for the row with a safe distance of 0, where dividing by it would give an
        // infinite or undefined speed that the follower would then be asked to move at.
        EXPECT_TRUE(std::isfinite(m_chest->getTargetSpeed()));
    }
}

TEST_F(Bor_AIChest2MovesTest, EachLinkKindGivesItsStateAndSpeed) {
    struct Row {
        const char* name;
        u32 type;
        f32 progress;
        Chest::State_t state;
        f32 speed;
    };
    // The nearest player half way in: computeTargetSpeed gives 3 (6 on the
    // curved kind's own speeds, 4).
    const Row rows[] = {
        {"running", LinkDefault, 0.5f, Chest::State_Run, 3.f},
        {"high jump", LinkJumpHigh, 0.5f, Chest::State_Jump, 3.f},
        {"turning backwards, a quarter in", LinkTurnBackwards, 0.25f, Chest::State_Jump, 2.f + 0.0625f * 4.f},
        {"turning forwards, a quarter in", LinkTurnForwards, 0.25f, Chest::State_Jump, 2.f + 0.5625f * 4.f},
        {"low jump", LinkJumpLow, 0.5f, Chest::State_LowJump, 3.f},
        {"horizontal", LinkHorizontal, 0.5f, Chest::State_Horizontal, 3.f},
        {"straight", LinkStraight, 0.5f, Chest::State_Straight, 3.f},
        {"constant", LinkCurvedB, 0.5f, Chest::State_Constant, 1.f},
        {"curved", LinkCurvedC, 0.5f, Chest::State_Curved, 4.f},
        {"a stop point with the player near", chest::LinkStopPoint, 0.5f, Chest::State_Run, 3.f},
        {"a kind the chest does not know", LinkHop, 0.5f, Chest::State_Run, 3.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TrajectoryLinkInfo info;
        info.m_type = StringID(row.type);
        Chest2LinkInfo link(info);
        // Back to running before each row, so the state expected comes from this link and is not
        // left over from the row before.
        m_chest->changeState(Chest::State_Run);
        m_chest->setNearestPlayer(ActorRef(m_actor), 2.f);
        m_chest->updateSafeDistance(link);
        m_chest->updateState(link, row.progress, 1.f / 60.f);
        EXPECT_EQ(m_chest->getState(), row.state);
        EXPECT_NEAR(m_chest->getTargetSpeed(), row.speed, 1e-5f);
        const bool held = m_chest->getFollower()->m_hold != 0;
        EXPECT_FALSE(held) << "a running chest's follower is not held";
    }
}

TEST_F(Bor_AIChest2MovesTest, ItSlowsDownAtAStopPointOrAClosedGateAndWaits) {
    struct Row {
        const char* name;
        u32 type;
        Chest::State_t waiting;
    };
    // The gate row comes last on purpose: the loop leaves the chest in State_WaitTrigger, and the
    // steps after the loop start from there.
    const Row rows[] = {
        {"a stop point with no player near", chest::LinkStopPoint, Chest::State_WaitPlayer},
        {"a trigger gate with no trigger left", chest::LinkTriggerGate, Chest::State_WaitTrigger},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_chest->changeState(Chest::State_Run);
        // The slowing down starts from the follower's actual speed, so it is set to a known 4
        // while the chest still runs.
        m_chest->getFollower()->setRuntimeSpeed(4.f, 1);
        TrajectoryLinkInfo info;
        info.m_type = StringID(row.type);
        Chest2LinkInfo link(info);
        // Distance 9 is beyond the safe distance of 4, which is what makes the stop point hold the
        // chest. With the player at 2 the same link lets it run on.
        m_chest->setNearestPlayer(ActorRef(m_actor), 9.f);
        m_chest->updateSafeDistance(link);
        // The update at progress 0 only enters State_SlowDown and keeps the follower's speed of 4
        // as the start of the curve; the next two calls depend on it.
        m_chest->updateState(link, 0.f, 1.f / 60.f);
        ASSERT_EQ(m_chest->getState(), Chest::State_SlowDown);
        // s0 (1 - p^3) from the follower's speed when it began.
        m_chest->updateState(link, 0.5f, 1.f / 60.f);
        EXPECT_NEAR(m_chest->getTargetSpeed(), 4.f * (1.f - 0.125f), 1e-5f);
        EXPECT_EQ(m_chest->getState(), Chest::State_SlowDown);
        // At 0.99 the curve gives 4 * (1 - 0.970) = about 0.12, below the crawl speed of 0.5. The
        // chest then waits: its target speed stays at 0.5 instead of falling to 0, and the
        // follower is held.
        m_chest->updateState(link, 0.99f, 1.f / 60.f);
        EXPECT_EQ(m_chest->getState(), row.waiting) << "below the crawl speed";
        EXPECT_FLOAT_EQ(m_chest->getTargetSpeed(), 0.5f);
        EXPECT_EQ(m_chest->getFollower()->m_hold, 1);
    }
    // A trigger opens the gate: the chest runs on.
    trigger(m_actor);
    // The count is 1 and not 2: the trigger that first started the chest in SetUp is not kept for
    // a gate.
    EXPECT_EQ(m_chest->getTriggerCounter(), 1);
    TrajectoryLinkInfo gate;
    gate.m_type = StringID(chest::LinkTriggerGate);
    Chest2LinkInfo onGate(gate);
    m_chest->updateState(onGate, 0.99f, 1.f / 60.f);
    EXPECT_EQ(m_chest->getState(), Chest::State_Run);
    // Leaving the gate uses the trigger up.
    TrajectoryLinkInfo run;
    Chest2LinkInfo offGate(run);
    m_chest->updateState(offGate, 0.f, 1.f / 60.f);
    EXPECT_EQ(m_chest->getTriggerCounter(), 0);
    // A gate left while slowing down, with no trigger left, takes none.
    m_chest->updateState(onGate, 0.f, 1.f / 60.f);
    ASSERT_EQ(m_chest->getState(), Chest::State_SlowDown);
    m_chest->updateState(offGate, 0.f, 1.f / 60.f);
    // The counter stops at 0. If it went to -1 here, the next trigger would only bring it back to
    // 0 and the gate would stay closed.
    EXPECT_EQ(m_chest->getTriggerCounter(), 0);
    EXPECT_EQ(m_chest->getState(), Chest::State_Run);
}

TEST_F(Bor_AIChest2MovesTest, ItShrinksAlongAScalingLinkAndGrowsBackOnTheNext) {
    TrajectoryLinkInfo info;
    Chest2LinkInfo scaling(info);
    scaling.m_scaling = 1;
    Chest2LinkInfo plain(info);
    struct Row {
        const char* name;
        const Chest2LinkInfo* link;
        f32 progress;
        f32 size;
    };
    // The rows are one sequence on the same chest and must keep their order. Half way gives 0.75
    // both when shrinking from 1 to 0.5 and when growing back, so the direction only shows on the
    // plain link after it: 0.5 after the first scaling link, 1 after the second.
    const Row rows[] = {
        {"start of the first scaling link", &scaling, 0.f, 1.f},
        {"half way", &scaling, 0.5f, 0.75f},
        {"its end", &scaling, 1.f, 0.5f},
        {"off it: shrunk", &plain, 0.3f, 0.5f},
        {"still shrunk", &plain, 0.9f, 0.5f},
        {"half way along the next: growing back", &scaling, 0.5f, 0.75f},
        {"off it: full size", &plain, 0.f, 1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_chest->updateScale(*row.link, row.progress);
        EXPECT_NEAR(m_actor->getScale().x, row.size, 1e-5f);
        EXPECT_NEAR(m_actor->getScale().y, row.size, 1e-5f);
    }
}

TEST_F(Bor_AIChest2MovesTest, TheEyesLookAtTheNearestPlayerWithinTheirRanges) {
    // Defaults: left-right 0 to 1, up-down 0.2 to 0.8, centre (0, 0.4),
    // sensitivity 0.2, 0.4 above the player.
    m_tpl->m_eyeRight = 1.f;
    m_tpl->m_eyeLeft = 0.f;
    struct Row {
        const char* name;
        Vec2d player; // relative to the chest
        f32 leftRight, upDown;
    };
    // The offset times the sensitivity is divided by half of each range, 0.5 and 0.3, and held to
    // a length of 1. One unit right is 0.2 / 0.5 = 0.4, giving 0.5 + 0.5 * 0.4 = 0.7. For (-25,
    // 15) it is (-10, 10), cut back to about (-0.71, 0.71), so the eyes stop on an ellipse and not
    // in the corner of the ranges. Up lowers the second value, as the upper bound is the smaller
    // number.
    const Row rows[] = {
        {"level with the eyes", Vec2d(0.f, 0.f), 0.5f, 0.5f},
        {"a unit to the right", Vec2d(1.f, 0.f), 0.7f, 0.5f},
        {"far right: held to the range", Vec2d(10.f, 0.f), 1.f, 0.5f},
        {"a unit above", Vec2d(0.f, 1.f), 0.5f, 0.5f - 0.2f},
        {"far up and left", Vec2d(-25.f, 15.f), 0.5f - 0.5f * std::sqrt(0.5f), 0.5f - 0.3f * std::sqrt(0.5f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f32 lr = -1.f, ud = -1.f;
        // The function takes the point to look at, not the player's position, so the eye height of
        // 0.4 is added here. It equals the height of the eye centre, which is why a player at the
        // chest's own level gives the middle of both ranges.
        m_chest->computeEyeFromTargetPosition(row.player + Vec2d(0.f, 0.4f), 1.f, lr, ud);
        EXPECT_NEAR(lr, row.leftRight, 1e-4f);
        EXPECT_NEAR(ud, row.upDown, 1e-4f);
    }
    // Equal bounds give the centre value instead of a division by zero.
    m_tpl->m_eyeLeft = m_tpl->m_eyeRight = 0.3f;
    m_tpl->m_eyeUp = m_tpl->m_eyeDown = 0.6f;
    f32 lr = -1.f, ud = -1.f;
    m_chest->computeEyeFromTargetPosition(Vec2d(5.f, 5.f), 1.f, lr, ud);
    EXPECT_FLOAT_EQ(lr, 0.3f);
    EXPECT_FLOAT_EQ(ud, 0.6f);

    // Each frame the inputs go half way to their target.
    m_tpl->m_eyeLeft = 0.f;
    m_tpl->m_eyeRight = 1.f;
    m_tpl->m_eyeUp = 0.2f;
    m_tpl->m_eyeDown = 0.8f;
    // Ten units to the right puts the left-right target at its limit of 1. Starting from 0, the
    // input then goes to 0.5 and to 0.75.
    Actor* player = named("player", Vec3d(10.f, 0.f, 0.f));
    const i32 index = m_anim->findInputIndex(StringID(chest::EyeLeftRightInput));
    // Must stop the test: the index is cast to unsigned below, and -1 would become a huge one.
    ASSERT_GE(index, 0);
    m_anim->getInputs()[u32(index)].setValue(0.f);
    m_chest->updateEyePos(player);
    EXPECT_NEAR(m_anim->getInputs()[u32(index)].getF32(), 0.5f, 1e-5f);
    m_chest->updateEyePos(player);
    EXPECT_NEAR(m_anim->getInputs()[u32(index)].getF32(), 0.75f, 1e-5f);
}

TEST_F(Bor_AIChest2MovesTest, ItKeepsTheCameraOnItselfOnlyWhileItRunsAndIsNotVulnerable) {
    CameraControllerManager* cameras = CameraControllerManager::instance();
    if (!cameras)
        GTEST_SKIP() << "no camera director on this road";
    TrajectoryLinkInfo info;
    Chest2LinkInfo link(info);
    m_chest->changeState(Chest::State_Run);
    m_chest->updateCamera(link);
    // A subject index of 0 or more means the camera director follows the actor, a negative one
    // that it does not. A plain link is enough here because the chest runs.
    EXPECT_GE(cameras->getSubjectIndex(m_actor->getRef()), 0);
    Chest2LinkInfo off(info);
    off.m_cameraOff = 1;
    m_chest->updateCamera(off);
    EXPECT_LT(cameras->getSubjectIndex(m_actor->getRef()), 0);
    m_chest->changeState(Chest::State_WaitPlayer);
    Chest2LinkInfo on(info);
    on.m_cameraOn = 1;
    m_chest->updateCamera(on);
    EXPECT_GE(cameras->getSubjectIndex(m_actor->getRef()), 0) << "the tag holds whatever the state";
    // Being vulnerable wins over the link's tag: the same link that kept the camera on the chest
    // now lets it go.
    m_chest->setVulnerable(1);
    m_chest->updateCamera(on);
    EXPECT_LT(cameras->getSubjectIndex(m_actor->getRef()), 0);
}

TEST_F(Bor_AIChest2MovesTest, OnlyAVulnerableChestThatIsNotInvincibleBreaksAndStaysBroken) {
    PunchStim punch;
    punch.setSender(m_actor->getRef());
    m_actor->onEvent(&punch);
    // Still State_Wait because no frame has run since the trigger in SetUp; the punch changed
    // nothing.
    EXPECT_EQ(m_chest->getState(), Chest::State_Wait) << "not yet vulnerable";
    EventInteractionQuery query;
    m_actor->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 0);

    m_chest->setVulnerable(1);
    // The same query object is sent again, so its answer going from 0 to 1 comes from the chest's
    // vulnerability alone.
    m_actor->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 1);
    // Being crushed breaks the chest just as a punch does, and no sender is needed.
    EventCrushed crushed;
    m_actor->onEvent(&crushed);
    EXPECT_EQ(m_chest->getState(), Chest::State_Break);
    EXPECT_EQ(m_chest->getFollower()->m_hold, 1);
    // The follower still has its next node: the link under it no longer
    // changes a broken chest's state.
    frame(m_actor);
    EXPECT_EQ(m_chest->getState(), Chest::State_Break);
    for (int i = 0; i < 40; ++i)
        frame(m_actor);
    EXPECT_EQ(m_chest->getState(), Chest::State_Broken) << "the break action has finished";
    // More frames after the end, to show that State_Broken is final and that no later update
    // starts the chest again.
    for (int i = 0; i < 10; ++i)
        frame(m_actor);
    EXPECT_EQ(m_chest->getState(), Chest::State_Broken);
}

// Keeps the break's events an actor receives.
class BreakEars : public IEventListener {
public:
    // The actor keeps a plain pointer to this listener, so the destructor must take it back, and
    // the actor has to outlive the listener. In the test below the listeners are locals and go
    // before the fixture's scene does.
    BreakEars(Actor* a, u32 crc) : m_actor(a), m_crc(crc) { a->registerEvent(crc, this); }
    ~BreakEars() { m_actor->unregisterEvent(m_crc, this); }
    // A copy would never have been registered, yet its destructor would still call
    // unregisterEvent.
    BreakEars(const BreakEars&) = delete;
    BreakEars& operator=(const BreakEars&) = delete;
    void onEvent(Event*) override { ++heard; }
    int heard = 0;

private:
    Actor* m_actor;
    u32 m_crc;
};

// With the break events sent at once they go twice: at the hit and at the
// relic marker. The sequence start goes to the first linked actor with a
// sequence player (the node before it has none), the power-up to every
// player, the tooth to the game manager; the actor is disabled after.
TEST_F(Bor_AIChest2MovesTest, TheBreakEventsGoToTheSequenceThePlayersAndTheGameManager) {
    // A second chest with its own template, so the fixture's chest, which has none of these
    // events, takes no part.
    Bor_AIChest2Behavior_Template* tpl = chestTemplate();
    tpl->m_breakEventsAtOnce = 1;
    tpl->m_disableAfterBreakEvents = 1;
    tpl->m_moveSequence = 1;
    tpl->m_breakEvents.push_back(EventSequenceControl::CreateNewObjectStatic());
    auto* powerUp = Bor_EventPowerUp::CreateNewObjectStatic();
    powerUp->m_powerUp = StringID(0x9A6F5797u);
    tpl->m_breakEvents.push_back(powerUp);
    tpl->m_breakEvents.push_back(Bor_EventTakeTooth::CreateNewObjectStatic());
    Actor* sequence = named("sequence", Vec3d(0.f, 0.f, 2.f));
    sequence->addComponent(new SequencePlayerComponent());
    Actor* breaker = chest(tpl, Vec3d(3.f, 1.f, 0.f), m_a);
    // Added after the link to its node, so the search for a sequence player has to pass over an
    // actor that has none.
    breaker->GetComponent<LinkComponent>()->getChildren().push_back(ChildEntry(ObjectPath("sequence")));
    Chest* c = chestOf(breaker);
    // Activated but never triggered: a chest that still waits can break too, once it is
    // vulnerable.
    c->onActivate();
    Actor* player = hero(Vec3d(0.f, 0.f, 0.f));
    BreakEars sequenceEars(sequence, EventSequenceControl::GetClassCRCStatic());
    BreakEars playerEars(player, Bor_EventPowerUp::GetClassCRCStatic());
    // Taken before the hit, since the checks are about the change in the count and not its total.
    const u32 teeth = m_manager->getCurrentLevelData().getTakenToothCount();

    c->setVulnerable(1);
    PunchStim punch;
    punch.setSender(player->getRef());
    breaker->onEvent(&punch);
    ASSERT_EQ(c->getState(), Chest::State_Break);
    EXPECT_EQ(sequenceEars.heard, 1);
    EXPECT_EQ(playerEars.heard, 1);
    EXPECT_EQ(m_manager->getCurrentLevelData().getTakenToothCount(), teeth + 1);
    EXPECT_FALSE(breaker->isEnabled());
    AnimGameplayEvent smash;
    smash.m_name = StringID(chest::RelicMarker);
    // Sent straight to the actor, which the hit has already disabled; the chest must still answer
    // the marker.
    breaker->onEvent(&smash);
    EXPECT_EQ(sequenceEars.heard, 2) << "sent again at the relic marker";
    EXPECT_EQ(playerEars.heard, 2);
    // The tooth event goes out twice like the others, but the game manager counts one tooth per
    // chest, so the total stays at one more than before the hit.
    EXPECT_EQ(m_manager->getCurrentLevelData().getTakenToothCount(), teeth + 1) << "the same tooth";
}

} // namespace
} // namespace chesttest
