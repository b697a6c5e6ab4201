// The force field: locked while a "Lock" enemy lives (hit points, a dead
// answer, disabled, vacuumed for ever), opening in the frame the last one
// dies with its link events; its answers; the tether's geometry; its
// template with its link events as our writer writes them.
#include "game/hazards/Bor_ForceFieldComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/ActorsManager.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace forcefieldtest {
namespace {

using namespace puzzletest;
// Builds a field actor with linked enemies and a door, steps the force field component by hand and
// reads back its lock state, query answers, tether curves and saved template. The fixture fills
// one template, make() turns it into a field, and frame() advances that field. Enemy state reaches
// the component through listener flags that a test changes between frames, while the door's
// listener keeps the events the field sends. Template edits belong before make(), flag edits
// before the frame() that should see them.
typedef Bor_ForceFieldComponent F;
typedef Bor_ForceFieldComponent_Template T;

// Answers the vacuum query with its flag and keeps the generic events.
class VacuumLog final : public IEventListener {
public:
    // Registers this object's own address with the actor, so the log has to stay where it is for
    // as long as the actor may send it events.
    void listenTo(Actor& a) {
        a.registerEvent(Bor_EventQueryHasBeenVacuumed::GetClassCRCStatic(), this);
        a.registerEvent(EventGeneric::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryHasBeenVacuumed>(e))
            q->m_vacuumed = vacuumed;
        else if (auto* g = DynamicCast<EventGeneric>(e))
            generics.push_back(g->m_id);
    }
    // Written straight into the query as the answer; a test sets it to 1 to make this enemy report
    // itself vacuumed.
    i32 vacuumed = 0;
    std::vector<StringID> generics;
};

class ForceFieldTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // One entry for links tagged "Door", with a different event id for each direction, so the
        // door's log shows which change happened and in what order.
        T::LinkEvent_Template door;
        door.m_tag = StringID("Door");
        auto* close = new EventGeneric();
        close->m_id = StringID("Close");
        auto* open = new EventGeneric();
        open->m_id = StringID("Open");
        door.m_lockEvent = close;
        door.m_openEvent = open;
        m_tpl.m_linkEvents.push_back(door);
    }
    // The field with `locks` enemies linked "Lock" (their logs answer for
    // them) and a door linked "Door".
    F& make(u32 locks) {
        m_field = &actorAt(Vec2d(0.f, 0.f));
        m_logs.clear();
        m_vacuums.clear();
        // The room is reserved up front because the actors keep pointers to these elements.
        // Without it a later emplace_back could move the earlier logs and leave their actors
        // pointing at freed memory.
        m_logs.reserve(locks);
        m_vacuums.reserve(locks);
        m_enemies.clear();
        for (u32 i = 0; i < locks; ++i) {
            m_logs.emplace_back();
            m_vacuums.emplace_back();
            Actor& enemy = listened(m_logs.back(), Vec2d(10.f + f32(i), 0.f));
            m_vacuums.back().listenTo(enemy);
            link(*m_field, enemy, {{"Lock", ""}});
            m_enemies.push_back(&enemy);
        }
        // A link with a tag the field has no use for: a lookup that ignored tags would count it as
        // a lock.
        Actor& other = actorAt(Vec2d(-3.f, 0.f));
        link(*m_field, other, {{"Other", ""}});
        Actor& door = actorAt(Vec2d(-5.f, 0.f));
        m_door.listenTo(door);
        link(*m_field, door, {{"Door", ""}});
        // The component is added last, once all links exist; the lock data is already filled
        // before the first update.
        return *zoktest::addLoadedComponent<F>(*m_field, m_tpl);
    }
    F& field() { return *m_field->GetComponent<F>(); }
    // One step of 0.1 s. Changed enemy flags show in the lock state only after such a step.
    void frame() { field().Update(0.1f); }

    T m_tpl;
    // Points at the field of the latest make(), so field() and frame() act on that one even if a
    // test builds several.
    Actor* m_field = nullptr;
    std::vector<PuzzleLog> m_logs;
    std::vector<VacuumLog> m_vacuums;
    std::vector<Actor*> m_enemies;
    VacuumLog m_door;
};

TEST_F(ForceFieldTest, ItLocksAtItsFirstUpdateAndOpensTheFrameItsLastLockDies) {
    F& f = make(2);
    Vector<Actor*, MemoryId::mId_Vector> locks;
    f.getLocks(locks);
    // The field has four links here, two "Lock", one "Other" and one "Door", and just the first
    // two come back.
    ASSERT_EQ(locks.size(), 2u) << "only the children tagged Lock";
    EXPECT_EQ(f.getLockData().size(), 2u);
    frame();
    EXPECT_EQ(f.isLocked(), 1);
    // The whole list is compared, so this also proves that the lock event went out once.
    EXPECT_EQ(m_door.generics, std::vector<StringID>{StringID("Close")});
    m_logs[0].dead = 1;
    frame();
    EXPECT_EQ(f.isLocked(), 1) << "one lock lives";
    m_logs[1].dead = 1;
    frame();
    EXPECT_EQ(f.isLocked(), 0);
    // Still one "Close": the middle frame, with one lock dead, sent nothing to the door.
    EXPECT_EQ(m_door.generics, (std::vector<StringID>{StringID("Close"), StringID("Open")}));
    // The enemy answers alive again, yet the field neither locks nor sends a second "Close".
    m_logs[1].dead = 0;
    frame();
    EXPECT_EQ(f.isLocked(), 0) << "opening is final";
    EXPECT_EQ(m_door.generics.size(), 2u);
}

TEST_F(ForceFieldTest, WhatKeepsALockAlive) {
    // Each row sets up a single enemy, so the field's lock state is that enemy's state. The health
    // column counts only in rows with an AI.
    const struct {
        const char* name;
        bool withAI;
        i32 health;
        i32 answersDead;
        bool disabled;
        i32 vacuumed;
        bool alive;
    } rows[] = {
        {"no AI, answers alive", false, 0, 0, false, 0, true},
        {"no AI, answers dead", false, 0, 1, false, 0, false},
        {"AI with hit points, its answer ignored", true, 10, 1, false, 0, true},
        {"AI out of hit points", true, 0, 0, false, 0, false},
        {"disabled", false, 0, 0, true, 0, false},
        {"vacuumed", false, 0, 0, false, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        F& f = make(1);
        Actor& enemy = *m_enemies[0];
        if (row.withAI) {
            // With an AI present its hit points decide: 10 points outweigh a dead answer, and 0
            // points mean dead although the answer says alive.
            auto* ai = new AIComponent();
            enemy.addComponent(ai);
            ai->setHealth(row.health);
        }
        // Set before the first update, so a row with a dead enemy also covers a field that opens
        // without having been locked for a frame.
        m_logs[0].dead = row.answersDead;
        m_vacuums[0].vacuumed = row.vacuumed;
        if (row.disabled)
            enemy.disable();
        frame();
        EXPECT_EQ(f.isLocked(), row.alive ? 1 : 0);
    }
}

TEST_F(ForceFieldTest, AVacuumedLockStaysDeadEvenIfItComesBack) {
    F& f = make(2);
    frame();
    // The first frame saw both enemies alive; this one is vacuumed afterwards, and the next update
    // puts it on the field's list.
    m_vacuums[0].vacuumed = 1;
    frame();
    EXPECT_EQ(f.getVacuumed().size(), 1u);
    m_vacuums[0].vacuumed = 0;
    frame();
    // Neither removed now that the answer is 0 again, nor entered a second time.
    EXPECT_EQ(f.getVacuumed().size(), 1u);
    EXPECT_FALSE(f.isEnemyAlive(m_enemies[0]));
    // The second enemy alone keeps the field shut, so the vacuumed one did not open it by itself.
    EXPECT_EQ(f.isLocked(), 1);
    m_logs[1].dead = 1;
    frame();
    EXPECT_EQ(f.isLocked(), 0);
}

TEST_F(ForceFieldTest, ItsAnswersFollowTheLockAndTheActorsScale) {
    m_tpl.m_fieldRadius = 1.5f;
    make(1);
    // The two axes differ on purpose. The radius follows y: 1.5 * 2 = 3, where x would leave it at
    // 1.5.
    m_field->setScale(Vec2d(1.f, 2.f));
    frame();
    Bor_EventQueryAIData data;
    Bor_EventQueryOpen open;
    m_field->onEvent(&data);
    m_field->onEvent(&open);
    EXPECT_FLOAT_EQ(data.m_softCollRadius, 3.f);
    EXPECT_EQ(open.m_open, 0);
    m_logs[0].dead = 1;
    frame();
    // Fresh query objects, so the answers below cannot be left over from the locked state.
    Bor_EventQueryAIData after;
    Bor_EventQueryOpen opened;
    m_field->onEvent(&after);
    m_field->onEvent(&opened);
    EXPECT_EQ(after.m_softCollRadius, 0.f);
    EXPECT_EQ(opened.m_open, 1);
}

// With no enemy to wait for, the first update already leaves the field open.
TEST_F(ForceFieldTest, WithoutLocksItOpensAtOnce) {
    F& f = make(0);
    frame();
    EXPECT_EQ(f.isLocked(), 0);
}

TEST_F(ForceFieldTest, TheTetherJointSwingAndSegments) {
    // The joint lies at the smaller of the field radius, 1 by default, and half the enemy's
    // distance: 10 gives min(1, 5) = 1, and 1.5 gives min(1, 0.75) = 0.75. A straight first part
    // has joint / segment length pieces, 1 / 0.1 = 10; a length of 0.001 would ask for 1000 and is
    // capped.
    const struct {
        const char* name;
        f32 enemyX;
        f32 period;
        f32 segmentLength;
        f32 joint;
        bool swings;
        u32 firstSegments; // of the first part, straight when unswung
    } rows[] = {
        {"far enemy: the joint at the radius", 10.f, 1.f, 0.1f, 1.f, true, 0},
        {"near enemy: at half its distance", 1.5f, 1.f, 0.1f, 0.75f, true, 0},
        {"no period: no swing", 10.f, 0.f, 0.1f, 1.f, false, 10},
        {"no segment length: the drawer's limit", 10.f, 0.f, 0.f, 1.f, false, F::MaxTetherSegments},
        {"a step too fine: the drawer's limit", 10.f, 0.f, 0.001f, 1.f, false, F::MaxTetherSegments},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both periods are set together, since the straight rows need the two waves off at once.
        m_tpl.m_wavePeriod1 = m_tpl.m_wavePeriod2 = row.period;
        m_tpl.m_tetherSegmentLength = row.segmentLength;
        F& f = make(1);
        frame();
        F::TetherParts tether;
        // The end point is passed in, so the row's distance applies although the enemy actor
        // itself stands at x = 10.
        ASSERT_TRUE(f.computeTether(f.getLockData()[0], Vec2d(row.enemyX, 0.f), tether));
        EXPECT_FLOAT_EQ(tether.m_jointDistance, row.joint);
        const BezierPatchParams& first = tether.m_parts[0];
        const BezierPatchParams& second = tether.m_parts[1];
        // The parts must share this point exactly, or a gap would show at the joint.
        EXPECT_EQ(first.m_points[3], second.m_points[0]);
        EXPECT_FLOAT_EQ(first.m_points[3].x, row.joint);
        EXPECT_EQ(second.m_points[3], Vec2d(row.enemyX, 0.f));
        // The tether fades out at both outer ends, and its width narrows from 1 over 0.5 at the
        // joint to 0.2 at the enemy.
        EXPECT_EQ(first.m_startColor.m_a, 0.f);
        EXPECT_EQ(second.m_endColor.m_a, 0.f);
        EXPECT_EQ(first.m_startWidth, 1.f);
        EXPECT_EQ(first.m_endWidth, 0.5f);
        EXPECT_EQ(second.m_endWidth, 0.2f);
        EXPECT_EQ(first.m_blendMode, 2u);
        EXPECT_EQ(first.m_acrossCount, 4u);
        EXPECT_EQ(first.m_alongLimit, 128u);
        EXPECT_FLOAT_EQ(second.m_uvStart.x, first.m_uvEnd.x) << "the texture runs on across the joint";
        // Only an unswung part has a known shape: field and enemy both lie on y = 0, so its
        // control point does too.
        if (!row.swings) {
            EXPECT_FLOAT_EQ(first.m_points[1].y, 0.f);
            EXPECT_EQ(first.m_alongCount, row.firstSegments);
        }
    }
}

TEST(Bor_ForceFieldTemplateTest, TheTemplateWithItsLinkEventsReadsBackAndBadRecordsFail) {
    T tpl;
    EXPECT_EQ(tpl.m_fieldRadius, 1.f);
    EXPECT_EQ(tpl.m_keptFloat, 2.f);
    EXPECT_EQ(tpl.m_pushMaxForce, 800.f);
    EXPECT_EQ(tpl.m_tetherBlendMode, 2);
    T::LinkEvent_Template entry;
    entry.m_tag = StringID("Door");
    auto* open = new EventGeneric();
    open->m_id = StringID("Open");
    entry.m_openEvent = open;
    tpl.m_linkEvents.push_back(entry);
    // Unlike the default of 2, so a read that skipped the field would be noticed.
    tpl.m_tetherBlendMode = 7;
    tpl.m_jointFraction = 0.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    {
        // An event class the factory does not make fails the read.
        ActorsManager none;
        T unknown;
        EXPECT_TRUE(testsupport::readRecord(unknown, bytes).failed);
    }
    ActorsManager actors;
    // The same bytes that just failed now load, the one difference being that the factory knows
    // the event class.
    actors.getEventsFactory().RegisterObject<EventGeneric>();
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_linkEvents.size(), 1u);
    EXPECT_EQ(back.m_linkEvents[0].m_tag, StringID("Door"));
    // The entry was written without a lock event, and the gap has to come back as null rather than
    // as an empty event.
    EXPECT_EQ(back.m_linkEvents[0].m_lockEvent, nullptr);
    const auto* read = DynamicCast<EventGeneric>(back.m_linkEvents[0].m_openEvent);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_id, StringID("Open"));
    EXPECT_EQ(back.m_tetherBlendMode, 7);
    EXPECT_EQ(back.m_jointFraction, 0.25f);
    // The blend mode is the record's last word: one outside 0-19 reads as 2.
    testsupport::Bytes badMode(bytes.begin(), bytes.end() - 4);
    // 20 is the first value past the range. The read itself succeeds and only the value is
    // replaced.
    testsupport::putBE32(badMode, 20);
    T modeBack;
    ASSERT_FALSE(testsupport::readRecord(modeBack, badMode).failed);
    EXPECT_EQ(modeBack.m_tetherBlendMode, 2);
    // Cuts of 1, 6, 11, 16 and 21 bytes end the record both inside a 32-bit word and, at 16, on a
    // word boundary.
    for (size_t cut = 1; cut <= 24; cut += 5) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace forcefieldtest
