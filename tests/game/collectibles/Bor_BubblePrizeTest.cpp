// Prize bubbles: their prizes' cooked data, the cycling of the prize shown,
// the red-mode kinds, Glet counts, the pop of each kind of prize, and the
// launched bubble's flight, blow-off, curve and hover, and the fixed one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BubblePrizeTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using namespace bubbletest;

// --- cooked data ---

template <class T>
std::vector<u8> bytesOf(T& object) {
    return testsupport::writeRecord(object);
}

template <class T>
ReadFailure readInto(T& object, const std::vector<u8>& bytes) {
    return testsupport::readFailureOf(object, bytes);
}

using testsupport::putEmptyPath;

using BubbleDataTest = BubbleFixture;

// The prize list's record by hand: a count, then per prize the event's
// class id (or all ones for none), its fields, the path, the display state
// and the reward-number flag; then the period, no-cycling and hand-over.
TEST_F(BubbleDataTest, APrizeListReadsFromItsRecordAndRoundTrips) {
    std::vector<u8> bytes;
    testsupport::putBE32(bytes, 1);
    testsupport::putBE32(bytes, 0xFFFFFFFFu); // no event
    putEmptyPath(bytes);
    testsupport::putBE32(bytes, 5);
    testsupport::putBE32(bytes, 1);
    testsupport::putBEF32(bytes, 0.25f);
    testsupport::putBE32(bytes, 1);
    testsupport::putBE32(bytes, 1);
    Bor_BubblePrize_Template read;
    EXPECT_EQ(readInto(read, bytes).cause, ReadFailureCause::None);
    ASSERT_EQ(read.m_prizes.size(), 1u);
    EXPECT_EQ(read.m_prizes[0].m_event, nullptr);
    EXPECT_TRUE(read.m_prizes[0].m_spawnPath.isEmpty());
    EXPECT_EQ(read.m_prizes[0].m_displayState, 5);
    EXPECT_EQ(read.m_prizes[0].m_rewardNumberFlag, 1);
    EXPECT_FLOAT_EQ(read.m_cyclePeriod, 0.25f);
    EXPECT_EQ(read.m_noCycling, 1);
    EXPECT_EQ(read.m_handOver, 1);

    // Defaults, then a filled template through our own writer.
    const Bor_BubblePrize_Template defaults;
    EXPECT_FLOAT_EQ(defaults.m_cyclePeriod, 0.5f);
    EXPECT_EQ(defaults.m_noCycling, 0);
    EXPECT_EQ(defaults.m_handOver, 0);
    Bor_AIBubblePrizeBehavior_Template* written = launchedTemplate({4, 3, 7}, 1);
    written->m_launchDrop = 2.f;
    written->m_waterScale = 2.5f;
    const std::vector<u8> again = bytesOf(*written);
    Bor_AIBubblePrizeBehavior_Template back;
    EXPECT_EQ(readInto(back, again).cause, ReadFailureCause::None);
    EXPECT_EQ(back.getName(), StringID("bubble"));
    EXPECT_EQ(back.m_pathMode, 1);
    ASSERT_EQ(back.m_prize.m_prizes.size(), 3u);
    ASSERT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_prize.m_prizes[0].m_event), nullptr);
    EXPECT_EQ(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_prize.m_prizes[0].m_event)->m_numRewards, 5u);
    ASSERT_NE(DynamicCast<Bor_EventPowerUp>(back.m_prize.m_prizes[1].m_event), nullptr);
    EXPECT_EQ(back.m_prize.m_prizes[2].m_event, nullptr);
    EXPECT_NE(DynamicCast<AIBezierAction_Template>(back.m_flight), nullptr);
    EXPECT_EQ(back.m_blowOff, nullptr);
    EXPECT_NE(back.m_curve, nullptr);
    EXPECT_NE(back.m_hover, nullptr);
    EXPECT_FLOAT_EQ(back.m_launchDrop, 2.f);
    EXPECT_FLOAT_EQ(back.m_arrivalOffset, 1.f);
    EXPECT_FLOAT_EQ(back.m_waterScale, 2.5f);
    EXPECT_EQ(bytesOf(back), again);
    delete written;
}

// Bad data fails the read with its cause: a count past the bytes left, an
// event class no factory makes, a record cut short.
TEST_F(BubbleDataTest, BadPrizeDataFailsTheReadWithItsCause) {
    Bor_BubblePrize_Template one;
    one.m_prizes.push_back(prizeOf(4));
    const std::vector<u8> good = bytesOf(one);
    std::vector<u8> counted = good;
    counted[0] = 0x7F; // 2^30 prizes and more
    std::vector<u8> unknown = good;
    // The event's class id follows the count.
    unknown[4] = 0x12, unknown[5] = 0x34, unknown[6] = 0x56, unknown[7] = 0x78;
    const std::vector<u8> cut(good.begin(), good.begin() + long(good.size() - 6));
    struct Row {
        const char* name;
        std::vector<u8> bytes;
        ReadFailureCause cause;
        bool listEmpty;
    } rows[] = {
        // The period's bytes are read as the second prize's event class.
        {"a prize count past the bytes left", counted, ReadFailureCause::UnknownClass, true},
        {"an unknown event class", unknown, ReadFailureCause::UnknownClass, true},
        {"a record cut in its last fields", cut, ReadFailureCause::TooShort, false},
    };
    for (const Row& row : rows) {
        Bor_BubblePrize_Template read;
        const ReadFailure failure = readInto(read, row.bytes);
        EXPECT_EQ(int(failure.cause), int(row.cause)) << row.name;
        EXPECT_EQ(read.m_prizes.empty(), row.listEmpty) << row.name << ": a failed list is left empty";
    }
}

// --- cycling and kinds ---

using BubblePrizeTest = BubbleFixture;

TEST_F(BubblePrizeTest, TheShownPrizeCyclesWithItsPeriodAndWraps) {
    struct Row {
        const char* name;
        u32 prizes;
        i32 noCycling;
        std::vector<f32> steps;
        u32 index;
    } rows[] = {
        {"at the period exactly the prize stays", 3, 0, {0.5f}, 0},
        {"just past the period the next one shows", 3, 0, {0.5f, 0.01f}, 1},
        {"the timer keeps the time past the period", 3, 0, {0.6f, 0.41f}, 2},
        {"the third wraps to the first", 3, 0, {0.51f, 0.5f, 0.5f}, 0},
        {"no cycling keeps the first", 3, 1, {0.6f, 0.6f}, 0},
        {"one prize never cycles", 1, 0, {0.6f, 0.6f}, 0},
    };
    for (const Row& row : rows) {
        Bor_BubblePrize_Template tpl;
        for (u32 i = 0; i < row.prizes; ++i)
            tpl.m_prizes.push_back(prizeOf(i32(6 + i)));
        tpl.m_noCycling = row.noCycling;
        Actor actor;
        Bor_BubblePrize prize;
        prize.init(&actor, &tpl);
        for (f32 dt : row.steps)
            prize.update(dt);
        EXPECT_EQ(prize.getCurrentIndex(), row.index) << row.name;
        EXPECT_EQ(prize.getBankState(), u32(6 + row.index)) << row.name;
    }
}

TEST_F(BubblePrizeTest, RedModeShowsAndTreatsTheThreeKindsAsTheirRedOnes) {
    const struct {
        i32 kind;
        bool red;
        i32 shown;
    } rows[] = {{4, false, 4}, {4, true, 9}, {10, true, 11}, {12, true, 13},
                {5, true, 5},  {3, true, 3}, {9, true, 9},   {10, false, 10}};
    for (const auto& row : rows)
        EXPECT_EQ(Bor_BubblePrize::shownKind(row.kind, row.red), row.shown) << row.kind << (row.red ? " red" : "");
    // Without a red score Glet the kinds are shown as they are.
    Bor_BubblePrize_Template tpl;
    tpl.m_prizes.push_back(prizeOf(4));
    Actor actor;
    Bor_BubblePrize prize;
    prize.init(&actor, &tpl);
    EXPECT_EQ(prize.getBankState(), 4u);
}

TEST_F(BubblePrizeTest, AGletCountAddsEachGletPrizeAndNothingOfAPooledBubble) {
    Actor* level = bubble(launchedTemplate({4, 5, 4, 3, 0}));
    Bor_EventQueryGletCount query;
    level->onEvent(&query);
    EXPECT_EQ(query.m_firstCount, 2u);
    EXPECT_EQ(query.m_secondCount, 1u);
    // A fixed bubble does not answer.
    Bor_AIBubblePrizeFixedBehavior_Template* fixedTpl =
        Bor_AIBubblePrizeFixedBehavior_Template::CreateNewObjectStatic();
    fixedTpl->m_prize.m_prizes.push_back(prizeOf(4));
    Actor* fixed = bubble(fixedTpl);
    Bor_EventQueryGletCount asked;
    fixed->onEvent(&asked);
    EXPECT_EQ(asked.m_firstCount, 0u);
}

// --- pops ---

TEST_F(BubblePrizeTest, APopHandsThePrizeShownToThePopper) {
    HeardLog heard;
    heard.listenTo(m_hero);
    struct Row {
        const char* name;
        i32 kind; // 4: Glets, 3: a power-up, 7: no event
        bool rewardSpawned;
        int powerUps;
    } rows[] = {
        {"Glets go to the game manager for the popper", 4, true, 0},
        {"a power-up goes to the popper", 3, false, 1},
        {"an event of no prize kind is not sent", 7, false, 0},
    };
    for (const Row& row : rows) {
        m_game->lastEarner = ObjectRef();
        const int powerUpsBefore = heard.powerUps;
        Bor_BubblePrize_Template tpl;
        tpl.m_prizes.push_back(prizeOf(row.kind));
        if (row.kind == 7)
            tpl.m_prizes[0].m_event = Bor_EventQueryGletCount::CreateNewObjectStatic();
        Actor actor;
        actor.setPos(Vec3d(3.f, 1.f, 0.f));
        Bor_BubblePrize prize;
        prize.init(&actor, &tpl);
        const u32 popped = Bor_BubblePrize::s_poppedTotal;
        prize.pop(m_hero->getRef());
        EXPECT_EQ(Bor_BubblePrize::s_poppedTotal, popped + 1) << row.name;
        EXPECT_EQ(m_game->lastEarner == m_hero->getRef(), row.rewardSpawned) << row.name;
        if (row.rewardSpawned) {
            EXPECT_EQ(m_game->lastPos, Vec3d(3.f, 1.f, 0.f)) << row.name;
            const auto* clone = DynamicCast<Bor_EventSpawnReward>(prize.getEventClone(0));
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(clone->getSender(), actor.getRef()) << "the bubble sends it";
            EXPECT_NE(clone, tpl.m_prizes[0].m_event) << "a private copy";
        }
        EXPECT_EQ(heard.powerUps, powerUpsBefore + row.powerUps) << row.name;
    }
    EXPECT_EQ(heard.lastPowerUp, StringID("hit_resistant"));
}

// A prize list left empty by the data: nothing shown, nothing handed out.
TEST_F(BubblePrizeTest, ABubbleWithoutPrizesShowsNothingAndJustBursts) {
    Bor_BubblePrize_Template tpl;
    Actor actor;
    Bor_BubblePrize prize;
    prize.init(&actor, &tpl);
    prize.update(1.f);
    EXPECT_EQ(prize.getBankState(), 0u);
    m_game->lastEarner = ObjectRef();
    const u32 records = Bor_BubblePrize::s_popRecordCount;
    prize.pop(m_hero->getRef());
    EXPECT_FALSE(m_game->lastEarner.isValid());
    if (records < Bor_BubblePrize::MaxPopRecords) {
        EXPECT_EQ(Bor_BubblePrize::s_popRecords[records].kind, -1);
    }
    // Nor does a prize without a template.
    Bor_BubblePrize bare;
    bare.init(&actor, nullptr);
    EXPECT_EQ(bare.getBankState(), 0u);
    bare.pop(m_hero->getRef());
}

TEST_F(BubblePrizeTest, AFixedBubbleTakesTheRewardNumberOnlyForItsFlaggedSpawnPrize) {
    struct Row {
        const char* name;
        i32 flag;
        u32 expected;
    } rows[] = {{"flagged", 1, 9u}, {"not flagged", 0, 5u}};
    for (const Row& row : rows) {
        auto* tpl = Bor_AIBubblePrizeFixedBehavior_Template::CreateNewObjectStatic();
        tpl->m_prize.m_prizes.push_back(prizeOf(4, 5));
        tpl->m_prize.m_prizes[0].m_rewardNumberFlag = row.flag;
        Actor* a = bubble(tpl);
        Bor_EventSetBubblePrizeRewardNumber number;
        number.m_number = 9;
        a->onEvent(&number);
        const auto* clone = DynamicCast<Bor_EventSpawnReward>(fixedOf(a)->getPrize().getEventClone(0));
        ASSERT_NE(clone, nullptr) << row.name;
        EXPECT_EQ(clone->m_numRewards, row.expected) << row.name;
    }
}

// --- the launched bubble ---

using LaunchedBubbleTest = BubbleFixture;

// The flight's four points: the launch origin, the origin lowered by the
// drop, the rest position less the offset along the bubble's up axis, and
// the rest position; the curve's ends show them through its tangents.
TEST_F(LaunchedBubbleTest, TheFlightGoesFromTheOriginToTheRestPositionAlongTheUpAxis) {
    const struct {
        const char* name;
        f32 angle;
        Vec2d endTangent; // 3 (p3 - p2)
    } rows[] = {
        {"upright", 0.f, Vec2d(0.f, 3.f)},
        {"turned a quarter", 1.5707964f, Vec2d(-3.f, 0.f)},
    };
    for (const auto& row : rows) {
        Actor* a = bubble(launchedTemplate({4}), Vec3d(4.f, 2.f, 0.f), row.angle);
        Bor_AIBubblePrizeBehavior* b = launchedOf(a);
        ASSERT_NE(b, nullptr);
        step(a);
        EXPECT_EQ(b->getState(), Bor_AIBubblePrizeBehavior::State_WaitLaunch) << row.name;
        EXPECT_FALSE(a->isEnabled()) << row.name << ": hidden until launched";
        const Vec3d origin(0.f, 0.f, 0.f);
        launch(a, origin);
        EXPECT_EQ(b->getState(), Bor_AIBubblePrizeBehavior::State_Launched) << row.name;
        EXPECT_EQ(b->getLaunchOrigin(), origin) << row.name;
        step(a);
        AIBezierAction* flight = b->getFlight();
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(b->getCurrentAction(), flight) << row.name;
        EXPECT_NEAR(flight->pointAt(0.f).x, 0.f, 1e-5f) << row.name;
        EXPECT_NEAR(flight->pointAt(1.f).x, 4.f, 1e-5f) << row.name;
        EXPECT_NEAR(flight->pointAt(1.f).y, 2.f, 1e-5f) << row.name;
        const Vec3d start = flight->tangentAt(0.f);
        EXPECT_NEAR(start.x, 0.f, 1e-4f) << row.name;
        EXPECT_NEAR(start.y, -3.f, 1e-4f) << row.name << ": the drop of 1 below the origin";
        const Vec3d end = flight->tangentAt(1.f);
        EXPECT_NEAR(end.x, row.endTangent.x, 1e-4f) << row.name;
        EXPECT_NEAR(end.y, row.endTangent.y, 1e-4f) << row.name;
    }
}

// No pop before the flight ends; after it, path mode 0 blows off and other
// modes follow the curve then hover; a player's touch or hit pops it in any
// of those, another sender's hit never does; the end of the blow-off or
// the hover takes it away unpopped.
TEST_F(LaunchedBubbleTest, ItPopsOnlyAfterTheFlightAndBlowsOffOrHovers) {
    Actor* stranger = other(3);
    enum class By { Touch, PlayerHit, OtherHit, Nobody };
    struct Row {
        const char* name;
        i32 pathMode;
        int framesAfterFlight;
        i32 stateBefore;
        By by;
        bool popped;
    } rows[] = {
        {"touched while blowing off", 0, 10, Bor_AIBubblePrizeBehavior::State_BlowOff, By::Touch, true},
        {"hit by the hero while blowing off", 0, 10, Bor_AIBubblePrizeBehavior::State_BlowOff, By::PlayerHit, true},
        {"hit by another actor", 0, 10, Bor_AIBubblePrizeBehavior::State_BlowOff, By::OtherHit, false},
        {"touched while on the curve", 1, 10, Bor_AIBubblePrizeBehavior::State_Curve, By::Touch, true},
        {"hit while hovering", 1, 70, Bor_AIBubblePrizeBehavior::State_Hover, By::PlayerHit, true},
        {"blown off to its end", 0, 70, Bor_AIBubblePrizeBehavior::State_Done, By::Nobody, false},
        {"hovered to its end", 1, 130, Bor_AIBubblePrizeBehavior::State_Done, By::Nobody, false},
    };
    for (const Row& row : rows) {
        Actor* a = bubble(launchedTemplate({4}, row.pathMode), Vec3d(4.f, 2.f, 0.f), 0.f, true);
        Bor_AIBubblePrizeBehavior* b = launchedOf(a);
        PlayerDetectorComponent* detector = a->GetComponent<PlayerDetectorComponent>();
        ASSERT_NE(detector, nullptr);
        launch(a, Vec3d(0.f, 0.f, 0.f));
        const u32 popped = Bor_BubblePrize::s_poppedTotal;
        // During the flight (half a second) a hit pops nothing.
        for (int f = 0; f < 20; ++f) {
            punchBy(a, m_hero);
            step(a);
        }
        EXPECT_EQ(b->getState(), Bor_AIBubblePrizeBehavior::State_Launched) << row.name;
        EXPECT_EQ(Bor_BubblePrize::s_poppedTotal, popped) << row.name;
        step(a, 12 + row.framesAfterFlight);
        EXPECT_EQ(b->getState(), row.stateBefore) << row.name;
        // A touch: the hero in the detector's list, as its update leaves it.
        if (row.by == By::Touch)
            detector->getActorsInside().push_back(ActorRef(m_hero->getRef()));
        if (row.by == By::PlayerHit)
            punchBy(a, m_hero);
        if (row.by == By::OtherHit)
            punchBy(a, stranger);
        m_game->lastEarner = ObjectRef();
        step(a);
        EXPECT_EQ(m_game->lastEarner.isValid(), row.popped) << row.name << ": the Glets go to the popper";
        if (row.popped) {
            EXPECT_EQ(m_game->lastEarner, m_hero->getRef()) << row.name;
        }
        EXPECT_EQ(Bor_BubblePrize::s_poppedTotal, popped + (row.popped ? 1u : 0u)) << row.name;
        if (row.popped || row.by == By::Nobody) {
            EXPECT_EQ(b->getState(), Bor_AIBubblePrizeBehavior::State_Done) << row.name;
            EXPECT_EQ(mindOf(a)->getHealth(), 0) << row.name;
        } else {
            EXPECT_EQ(b->getState(), row.stateBefore) << row.name;
        }
    }
}

} // namespace
