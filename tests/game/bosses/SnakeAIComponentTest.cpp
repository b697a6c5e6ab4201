// The snake head: loading its parts, placing them on the trajectory, the
// outline's index bookkeeping and the four hit modes, the draw orders,
// death, and a sprite snake travelling a triangle of nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SnakeTestSupport.h"
#include "engine/events/EventShow.h"
#include "engine/physics/PolyLine.h"

namespace snakeaicomponenttest {

using namespace ZOK;
using snaketest::RecordingPart;
using snaketest::SnakeFixture;
using snaketest::TestSnake;

// Adds a body whose outline indices are written by hand, so the hit and draw tests need neither a
// trajectory nor a built outline.
class SnakeAIComponentTest : public SnakeFixture {
protected:
    // n recording parts of length 1 and health 2 on a sprite snake, whose
    // outline indices are set as a body of n parts with two points a side.
    std::vector<RecordingPart*> manualParts(TestSnake& s, u32 n, std::vector<int>* draws = nullptr) {
        // One template is shared by all the parts, and this call overwrites its length and health.
        // Other settings, such as a death animation, are left as the test made them.
        m_partTpl.m_length = 1.f;
        m_partTpl.m_health = 2;
        std::vector<RecordingPart*> out;
        for (u32 i = 0; i < n; ++i) {
            RecordingPart* p = new RecordingPart(draws, int(i));
            // Template, owners and index are in place before onInit runs, so it never sees a
            // half-filled part.
            p->m_template = &m_partTpl;
            p->m_ownerActor = m_snakeActor;
            p->m_ownerComponent = &s;
            p->m_index = i;
            p->onInit();
            s.parts().push_back(p);
            // The same pointer goes into the snake's list and the returned vector. The vector
            // keeps the first numbering when the live list shrinks, but an entry must not be read
            // once its part has been destroyed.
            out.push_back(p);
        }
        // These parts were pushed straight into the list instead of being loaded from templates,
        // so the kind is set by hand.
        s.setRenderKind(BodyPartRender_Sprite);
        // Head end 2; part i forward [2 + 2i, 3 + 2i], back [20 + 2i, 21 + 2i].
        s.setHeadPolylineEnd(2);
        // With n = 4, part 0 gets forward [2, 3] and back [20, 21], and part 3 gets [8, 9] and
        // [26, 27]. Both ends are inclusive. Forward ranges stay clear of the back ones up to n =
        // 9, where the last ends at 19. Unlike a built outline, the back ranges here rise with the
        // part index.
        for (u32 i = 0; i < n; ++i) {
            out[i]->m_forwardStart = 2 + 2 * i;
            out[i]->m_forwardEnd = 3 + 2 * i;
            out[i]->m_backStart = 20 + 2 * i;
            out[i]->m_backEnd = 21 + 2 * i;
        }
        return out;
    }
};

TEST_F(SnakeAIComponentTest, LoadingMakesThePartsInOrderWithTheirIndexLengthAndKind) {
    // The templates must be filled before snake() is called, because the parts are made from them.
    spriteParts(4);
    TestSnake& s = snake();
    ASSERT_EQ(s.getLivePartCount(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        const BodyPartBase* p = s.getLivePart(i);
        EXPECT_EQ(p->m_index, i);
        EXPECT_EQ(p->m_ownerActor, m_snakeActor);
        EXPECT_EQ(p->m_renderKind, BodyPartRender_Sprite);
        EXPECT_FLOAT_EQ(p->m_scaledLength, 1.f);
    }
    EXPECT_EQ(s.getRenderKind(), BodyPartRender_Sprite);
    EXPECT_TRUE(s.needsDraw());
    EXPECT_FLOAT_EQ(s.getTotalLength(), 4.f);
    EXPECT_EQ(m_snakeActor->getObjectGroupIndex(), 0) << "moved before ordinary actors";
    EXPECT_TRUE(m_snakeTpl.m_usePolyline);
    EXPECT_TRUE(m_snakeTpl.m_useMultiplier);
}

TEST_F(SnakeAIComponentTest, NoPartTemplatesDeactivatesThePolylineAndDiesAtOnceInModesTwoAndThree) {
    // The body is empty in each pass, so only the mode decides the outcome: after one Update,
    // modes 0 and 1 leave the snake alive and modes 2 and 3 end it.
    for (i32 mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        m_snakeTpl.m_hitMode = mode;
        TestSnake& s = snake();
        s.onBecomeActive();
        EXPECT_FALSE(s.validateBodyParts(1.f / 60.f));
        s.Update(1.f / 60.f);
        EXPECT_FALSE(s.getBodyPolyline().isActive());
        EXPECT_EQ(s.isDead(), mode == 2 || mode == 3 ? 1 : 0);
    }
}

TEST_F(SnakeAIComponentTest, TheDeathFadesTheActorOutOverPointEightSecondsAndDisablesIt) {
    // With no part templates, this mode makes the first updateAI a death, so no hit has to be set
    // up.
    m_snakeTpl.m_hitMode = SnakeHit_Struck;
    TestSnake& s = snake();
    struct ShowLog final : IEventListener {
        void onEvent(Event* e) override {
            // The event is copied by value, so the checks further down don't depend on how long
            // the sent event lives.
            if (auto* show = DynamicCast<EventShow>(e))
                shows.push_back(*show);
        }
        std::vector<EventShow> shows;
    } log;
    // Registration has to come before updateAI, which sends the event during the call.
    m_snakeActor->registerEvent(EventShow::GetClassCRCStatic(), &log);
    s.updateAI();
    EXPECT_EQ(s.isDead(), 1);
    ASSERT_EQ(log.shows.size(), 1u);
    EXPECT_FLOAT_EQ(log.shows[0].getAlpha(), 0.f);
    EXPECT_FLOAT_EQ(log.shows[0].getTransitionTime(), 0.8f);
    EXPECT_EQ(log.shows[0].getDisableWhenDone(), 1);
    EXPECT_EQ(log.shows[0].getColor().getRed(), 1.f);
    // The answer is written into the query itself, so it can be read as soon as onEvent returns.
    EventQueryIsDead query;
    m_snakeActor->onEvent(&query);
    EXPECT_EQ(query.getIsDead(), 1);
    // Once only.
    s.updateAI();
    EXPECT_EQ(log.shows.size(), 1u);
    m_snakeActor->unregisterEvent(EventShow::GetClassCRCStatic(), &log);
}

TEST_F(SnakeAIComponentTest, TheHeadStandingStillKeepsItsAngle) {
    spriteParts(2);
    TestSnake& s = snake(Vec2d(3.f, 4.f));
    s.onBecomeActive();
    // An arbitrary angle that no direction of travel produced. If a zero displacement were turned
    // into a heading, this value would be overwritten.
    m_snakeActor->setAngle(1.25f);
    s.positionBodyPartsOnTrajectory(0.f);
    EXPECT_FLOAT_EQ(m_snakeActor->getAngle(), 1.25f);
    // Moving along +x turns the head to -pi/2 (its up along the motion).
    m_snakeActor->set2DPos(Vec2d(4.f, 4.f));
    // From (3, 4) to (4, 4) the motion is (1, 0), at angle 0, and the quarter turn for the up axis
    // gives 0 - pi/2. The time step is 0 in both calls, so the change of position alone turns the
    // head.
    s.positionBodyPartsOnTrajectory(0.f);
    EXPECT_NEAR(m_snakeActor->getAngle(), -MTH_PIBY2, 1e-5f);
}

TEST_F(SnakeAIComponentTest, PartsAreAnchoredAtTheirFrontEndsAlongTheTrajectory) {
    spriteParts(3);
    m_snakeTpl.m_depthStep = 0.5f;
    TestSnake& s = snake(Vec2d(0.f, 0.f));
    // Laid out straight behind the head, which faces +x.
    s.initTrajectory(Vec2d(0.f, 0.f), Vec2d(1.f, 0.f));
    s.positionBodyPartsOnTrajectory(0.f);
    for (u32 i = 0; i < 3; ++i) {
        const BodyPart* p = static_cast<const BodyPart*>(s.getLivePart(i));
        EXPECT_NEAR(p->m_spriteRenderer.getPos().x, -f32(i), 1e-4f) << i;
        // Depth counts from i + 1, so part 0 is already one step in: 0.5, 1.0 and 1.5 for the
        // three parts.
        EXPECT_NEAR(p->m_spriteRenderer.getPos().z, 0.5f * f32(i + 1), 1e-5f) << i;
        EXPECT_NEAR(p->m_spriteRenderer.getAngle(), -MTH_PIBY2, 1e-4f) << i;
    }
}

TEST_F(SnakeAIComponentTest, TheSpriteOutlineGivesEachPartItsRangesAndTheTailItsWholeOutline) {
    spriteParts(3);
    m_snakeTpl.m_hitMode = SnakeHit_Struck;
    TestSnake& s = snake();
    s.onBecomeActive();
    s.initTrajectory(Vec2d(0.f, 0.f), Vec2d(1.f, 0.f));
    // The outline is built from the parts as placed, so positioning has to precede
    // updatePolyline_sprite.
    s.positionBodyPartsOnTrajectory(0.f);
    s.updatePolyline_sprite(0.f);
    PolyLine* line = s.getBodyPolyline().getPolyline();
    ASSERT_NE(line, nullptr);
    // 3 parts x 2 points down, 3 x 2 back, and the closing point.
    EXPECT_EQ(line->getPosCount(), 13u);
    const BodyPart* p0 = static_cast<const BodyPart*>(s.getLivePart(0));
    const BodyPart* p2 = static_cast<const BodyPart*>(s.getLivePart(2));
    // Points 0 to 5 run down the body, two a part, 6 to 11 run back up from the tail, and 12
    // closes the loop. Edge k joins points k and k + 1. Part 0's back range 9 to 11 therefore
    // takes in the edge arriving from part 1 (9 to 10) and the closing edge (11 to 12).
    EXPECT_EQ(p0->m_forwardStart, 0u);
    EXPECT_EQ(p0->m_forwardEnd, 1u);
    EXPECT_EQ(p0->m_backStart, 9u);
    EXPECT_EQ(p0->m_backEnd, 11u);
    // The tail: from its forward start to just before the back end.
    EXPECT_EQ(p2->m_forwardStart, 4u);
    // Back start equals forward start, so the single range 4 to 6 covers the tail's forward edge,
    // the edge round its tip and its back edge. Edge 7, which leads on to the next part, stays
    // outside it.
    EXPECT_EQ(p2->m_backStart, 4u);
    EXPECT_EQ(p2->m_backEnd, 6u);
    EXPECT_EQ(line->getPosAt(12).x, line->getPosAt(0).x) << "closed on the first point";
    EXPECT_TRUE(s.getBodyPolyline().isActive());
}

struct HitModeRow {
    const char* name;
    i32 mode;
    // Goes into m_firstPartIsHead, the setting the row names call field 17.
    i32 firstIsHead;
    u32 parts;
    u32 edge;          // struck edge
    bool destroyPart0; // part 0 dies first (health 1)
    // Index of the part expected to lose its health, which need not be the part that owns the
    // struck edge.
    int hitPart;       // -1: none
    // Whether the sender of the stim gets a hit answer back.
    bool answered;
};

// Edges follow the manualParts numbering. Edge 4 is in part 1's forward range [4, 5] and edge 22
// in its back range [22, 23]. Edge 9 ends the range of part 3, the tail of four, so mode 2 moves
// the hit to part 2 while mode 3 keeps it. Edge 1 lies before the head end 2. Edge 2 belongs to
// part 0, which field 17 turns into head, so part 1 takes the hit. Mode 1 ignores the edge: n - 2
// is 2 for four parts and 0 for two.
const HitModeRow HitModeRows[] = {
    {"mode 0 takes no hits", 0, 0, 3, 4, false, -1, false},
    {"mode 1 passes any hit to part n - 2", 1, 0, 4, 2, false, 2, true},
    {"mode 1 with two parts hits part 0", 1, 0, 2, 5, false, 0, true},
    {"mode 2 hits the struck part", 2, 0, 4, 4, false, 1, true},
    {"mode 2 on the back range", 2, 0, 4, 22, false, 1, true},
    {"mode 2 on the tail moves inward", 2, 0, 4, 9, false, 2, true},
    {"mode 2 on the head edge without field 17 hits nothing", 2, 0, 4, 1, false, -1, false},
    {"mode 2 with field 17 on the first part hits part 1", 2, 1, 4, 2, false, 1, true},
    {"mode 3 on a middle part does nothing", 3, 0, 4, 4, false, -1, false},
    {"mode 3 on the last part hits it", 3, 0, 4, 9, false, 3, true},
    {"no edge hits nothing", 2, 0, 4, PhysNoEdge, false, -1, false},
};

TEST_F(SnakeAIComponentTest, HitModesAsATableOverStruckPartField17AndPartsAlive) {
    for (const HitModeRow& row : HitModeRows) {
        SCOPED_TRACE(row.name);
        // Mode and field 17 are written to the template before snake() so that each row's snake
        // starts with them.
        m_snakeTpl.m_hitMode = row.mode;
        m_snakeTpl.m_firstPartIsHead = row.firstIsHead;
        m_partTpl.m_deathAnim = StringID("die"); // the struck part stays in the list
        TestSnake& s = snake();
        std::vector<RecordingPart*> parts = manualParts(s, row.parts);
        Actor& hero = actorAt(Vec2d(0.f, 0.f));
        puzzletest::PuzzleLog heroLog;
        heroLog.listenTo(hero);
        HitStim stim;
        aimStim(stim, row.edge, &hero);
        s.processHitStim(&stim);
        // All the parts are checked, so damage that spills onto a neighbour fails the row too. A
        // struck part must read exactly 0, since negative health has a meaning of its own: such a
        // part takes no hits.
        for (u32 i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i]->m_health, int(i) == row.hitPart ? 0 : 2) << "part " << i;
        EXPECT_EQ(heroLog.hitAnswers, row.answered ? 1 : 0);
        if (row.answered) {
            EXPECT_EQ(s.getLastHitter(), hero.getRef());
        }
        // heroLog lives for one pass of the loop, so it stops listening before it goes out of
        // scope.
        heroLog.stopListening(hero);
    }
}

TEST_F(SnakeAIComponentTest, ModeOneWithTwoPartsAndPartZeroDestroyedLeavesOneAndDies) {
    m_snakeTpl.m_hitMode = SnakeHit_BeforeTail;
    TestSnake& s = snake();
    std::vector<RecordingPart*> parts = manualParts(s, 2);
    Actor& hero = actorAt(Vec2d(0.f, 0.f));
    HitStim stim;
    // Edge 5 is on part 1, the tail, but mode 1 sends the hit to part n - 2 = 0. Its 25 damage far
    // exceeds the health of 2.
    aimStim(stim, 5, &hero, 1); // 25 damage
    s.processHitStim(&stim);
    // No death animation: part 0 is destroyed at once and removed.
    ASSERT_EQ(s.getLivePartCount(), 1u);
    // The survivor moves from index 1 to index 0. From here on parts[0] must not be touched.
    EXPECT_EQ(s.getLivePart(0), parts[1]);
    EXPECT_EQ(s.getPartsLost(), 1u);
    // With one part left, n - 2 names no part that could still be hit, so mode 1 ends the snake
    // while its tail is live.
    s.updateAI();
    EXPECT_EQ(s.isDead(), 1);
}

TEST_F(SnakeAIComponentTest, AStimFromTheHeadItselfIsIgnored) {
    m_snakeTpl.m_hitMode = SnakeHit_Struck;
    // With this on, an accepted stim would reach each part as an offer as well as striking part 1.
    // Both counters staying unchanged shows the sender is rejected before either path.
    m_snakeTpl.m_hitAllParts = 1;
    TestSnake& s = snake();
    std::vector<RecordingPart*> parts = manualParts(s, 3);
    HitStim stim;
    aimStim(stim, 4, m_snakeActor);
    s.processHitStim(&stim);
    EXPECT_EQ(parts[1]->m_health, 2);
    EXPECT_EQ(parts[1]->m_offered, 0);
}

TEST_F(SnakeAIComponentTest, APartOfNegativeHealthIsNotAnsweredUnlessAnotherAccepts) {
    m_snakeTpl.m_hitMode = SnakeHit_Struck;
    m_snakeTpl.m_hitAllParts = 1;
    TestSnake& s = snake();
    std::vector<RecordingPart*> parts = manualParts(s, 3);
    // Edge 4 strikes part 1, but at -1 it takes no damage, so an answer can only come from a part
    // that accepts the offer.
    for (RecordingPart* p : parts)
        p->m_health = -1;
    Actor& hero = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog heroLog;
    heroLog.listenTo(hero);
    HitStim stim;
    aimStim(stim, 4, &hero);
    s.processHitStim(&stim);
    EXPECT_EQ(heroLog.hitAnswers, 0);
    EXPECT_EQ(parts[0]->m_offered, 1) << "field 19 offers the hit to every part";
    parts[2]->m_acceptOffer = true;
    // The same stim again: part 1 still refuses, yet part 2's acceptance is enough for an answer.
    // The log adds up over both calls, so a total of 1 means the first gave none.
    s.processHitStim(&stim);
    EXPECT_EQ(heroLog.hitAnswers, 1);
    heroLog.stopListening(hero);
}

TEST_F(SnakeAIComponentTest, DrawOrders) {
    struct Row {
        const char* name;
        f32 depthStep;
        i32 alternate;
        u32 live;
        std::vector<int> order;
    };
    // For four live parts the alternate order goes 3, 2, then 0, 1. With a single live part it
    // draws nothing, not even that part.
    const Row rows[] = {
        {"positive step: first to last", 0.1f, 0, 4, {0, 1, 2, 3}},
        {"else: last to first", -0.1f, 0, 4, {3, 2, 1, 0}},
        {"alternate: last down to the third, then first, then second", -0.1f, 1, 4, {3, 2, 0, 1}},
        {"alternate with one live part draws nothing", -0.1f, 1, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_snakeTpl.m_depthStep = row.depthStep;
        m_snakeTpl.m_alternateDrawOrder = row.alternate;
        TestSnake& s = snake();
        std::vector<int> draws;
        manualParts(s, row.live, &draws);
        // A dead part as well: drawn after the live ones except in the
        // alternate order.
        RecordingPart* dead = new RecordingPart(&draws, 9);
        dead->m_template = &m_partTpl;
        // Put straight into the dead list, so the test covers drawing alone and no hit or death
        // has to happen first.
        s.deadParts().push_back(dead);
        s.Draw();
        std::vector<int> expected = row.order;
        if (!row.alternate)
            expected.push_back(9);
        EXPECT_EQ(draws, expected);
    }
}

TEST_F(SnakeAIComponentTest, ADestroyedKeepAlivePartFliesOffAndTheRestGoOn) {
    spriteParts(3);
    // Appended after the three plain parts, this one lands at index 3 and is the tail. The casts
    // to the destructible type, here and on the dead part below, rely on that.
    m_snakeTpl.m_parts.push_back(new DestructibleBodyPart_Template());
    snaketest::makeSpritePart(*static_cast<BodyPart_Template*>(m_snakeTpl.m_parts[3]), 2);
    static_cast<DestructibleBodyPart_Template*>(m_snakeTpl.m_parts[3])->m_keepAliveOnDeath = 1;
    // Mode 3: the tail takes its own hits (mode 2 would pass a tail hit to
    // the part before it).
    m_snakeTpl.m_hitMode = SnakeHit_TailOnly;
    TestSnake& s = snake();
    s.onBecomeActive();
    // One Update builds the outline. Until then the tail's m_forwardStart, at which the stim is
    // aimed, isn't a real edge.
    s.Update(1.f / 60.f);
    const BodyPart* last = static_cast<const BodyPart*>(s.getLivePart(3));
    Actor& hero = actorAt(Vec2d(0.f, 0.f));
    HitStim stim;
    aimStim(stim, last->m_forwardStart, &hero, 1);
    s.processHitStim(&stim);
    EXPECT_EQ(s.getLivePartCount(), 3u);
    ASSERT_EQ(s.getDeadPartCount(), 1u);
    EXPECT_EQ(static_cast<const DestructibleBodyPart*>(s.getDeadParts()[0])->m_flying, 1);
    // Another frame with a part in flight: the three live parts keep the snake alive, and the dead
    // one doesn't count against it.
    s.Update(1.f / 60.f);
    EXPECT_EQ(s.isDead(), 0);
}

// A sprite snake on a triangle of nodes travels two laps, each node's event
// arriving in order.
TEST_F(SnakeAIComponentTest, ASnakeTravelsATriangleOfNodesTwiceWithEachEventInOrder) {
    Actor& a = node(Vec2d(0.f, 0.f), 0.5f);
    Actor& b = node(Vec2d(10.f, 0.f), 0.5f);
    Actor& c = node(Vec2d(5.f, 8.f), 0.5f);
    link(a, b);
    link(b, c);
    link(c, a);
    m_nodeTpl.m_event.m_targetSpeed = 6.f;
    // High enough to reach the target speed of 6 in 0.06 s, so the lap time is almost wholly
    // distance over speed.
    m_nodeTpl.m_event.m_acceleration = 100.f;
    spriteParts(4);
    m_snakeTpl.m_hitMode = SnakeHit_Struck;
    TestSnake& s = snake(Vec2d(0.f, 0.f));
    s.onBecomeActive();
    // Started by a trigger from an actor linked to the first node.
    Actor& starter = actorAt(Vec2d(0.f, 0.f));
    link(starter, a);
    EventTrigger go;
    go.setSender(starter.getRef());
    struct Log final : IEventListener {
        void onEvent(Event* e) override {
            if (auto* r = DynamicCast<Bor_EventBossMorayNodeReached>(e))
                senders.push_back(r->getSender());
        }
        std::vector<ObjectRef> senders;
    } log;
    // Registered before the trigger so that the first arrival is logged too.
    m_snakeActor->registerEvent(Bor_EventBossMorayNodeReached::GetClassCRCStatic(), &log);
    m_snakeActor->onEvent(&go);
    // Seven arrivals make two laps: a, b, c, a, b, c, a. In straight lines a lap is 10 + 2 x 9.43
    // = 28.9 units, so two take about 9.6 s at speed 6, just inside the limit of 600 frames. A
    // slower snake or longer sides would need a higher limit.
    for (int f = 0; f < 60 * 10 && log.senders.size() < 7; ++f)
        s.Update(1.f / 60.f);
    ASSERT_GE(log.senders.size(), 7u);
    const ObjectRef order[] = {a.getRef(), b.getRef(), c.getRef()};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(log.senders[i], order[i % 3]) << i;
    EXPECT_EQ(s.getNodesReached(), 7u);
    // The parts trail the head at their spacing.
    const BodyPart* p0 = static_cast<const BodyPart*>(s.getLivePart(0));
    // Part 0 is anchored at its front end, zero length behind the head, so the two positions
    // coincide.
    EXPECT_NEAR((p0->m_spriteRenderer.getPos().truncateTo2D() - m_snakeActor->get2DPos()).norm(), 0.f, 1e-3f);
    EXPECT_TRUE(s.getBodyPolyline().isActive());
    // The trail is bounded: the body's length and one step of samples, and
    // the ring's spare slots.
    EXPECT_LE(s.getTrajectory().getSlotCount(), u32(4.f / 0.1f) + 2 + TrajectoryProvider::SpareSlots);
    m_snakeActor->unregisterEvent(Bor_EventBossMorayNodeReached::GetClassCRCStatic(), &log);
}

} // namespace snakeaicomponenttest

namespace snakeactorpartstest {

using namespace ZOK;
using snaketest::SnakeFixture;
using snaketest::TestSnake;

// Four actor parts on actors of their own (as the spawner would give
// them), each animation showing a forward polyline of two points and a
// back one of two, the head's of three: the outline's ranges, and a hit on
// the third part's edge.
class SnakeActorPartsTest : public SnakeFixture {
protected:
    void TearDown() override {
        m_partActors.clear();
        SnakeFixture::TearDown();
    }
    // Does by hand what loading would do: the actor is flagged ready, and the component gets its
    // actor and skeleton and is marked loaded. It has to be done before the part validates its
    // actor.
    AnimLightComponent* animOn(Actor& a) {
        a.setFlag(Pickable::Flag_PhysicalReady, true);
        AnimLightComponent* anim = new AnimLightComponent();
        a.addComponent(anim);
        anim->setActor(&a);
        anim->setSkeleton(&m_skeleton);
        anim->setLoaded(1);
        return anim;
    }
    // Adds one named polyline to the current frame. Call beginPolylineFrame once first, then this
    // for each polyline. The name must match the one given in the template, or the outline won't
    // find it.
    void show(AnimLightComponent* anim, const char* name, std::initializer_list<Vec2d> points) {
        const std::vector<Vec2d> p(points);
        anim->addCurrentPolyline(StringID(name), p.data(), u32(p.size()));
    }
    AnimSkeleton m_skeleton;
    std::vector<Actor*> m_partActors;
};

TEST_F(SnakeActorPartsTest, TheOutlineMapsEachEdgeToItsPartAndAHitOnTheThirdPartDamagesIt) {
    m_skeleton.addBone(StringID("root"));
    for (int i = 0; i < 4; ++i) {
        BodyPart_Template* p = new BodyPart_Template();
        p->m_length = 1.f;
        p->m_health = 30;
        // The actor path is what makes these actor parts, as the render kind check below confirms.
        p->m_actorRenderer.m_actorPath = Path("world/snake/part.act");
        p->m_actorRenderer.m_forwardPolyline = StringID("fwd");
        p->m_actorRenderer.m_backPolyline = StringID("back");
        m_snakeTpl.m_parts.push_back(p);
    }
    m_snakeTpl.m_headPolyline = StringID("head");
    m_snakeTpl.m_hitMode = SnakeHit_Struck;
    TestSnake& s = snake();
    AnimLightComponent* headAnim = animOn(*m_snakeActor);
    s.setHeadAnim(headAnim);
    ASSERT_EQ(s.getRenderKind(), BodyPartRender_Actor);
    headAnim->beginPolylineFrame();
    show(headAnim, "head", {Vec2d(0.5f, 0.f), Vec2d(0.f, 0.5f), Vec2d(-0.5f, 0.f)});
    for (u32 i = 0; i < 4; ++i) {
        Actor& a = actorAt(Vec2d(-f32(i), 0.f));
        AnimLightComponent* anim = animOn(a);
        anim->beginPolylineFrame();
        show(anim, "fwd", {Vec2d(-f32(i), 0.3f), Vec2d(-f32(i) - 1.f, 0.3f)});
        show(anim, "back", {Vec2d(-f32(i) - 1.f, -0.3f), Vec2d(-f32(i), -0.3f)});
        BodyPart* part = static_cast<BodyPart*>(s.parts()[i]);
        // Takes the place of the spawner. The actor already has its loaded animation by now, which
        // validate() needs to accept it.
        part->m_actorRenderer.setSpawnedActor(a.getRef());
        ASSERT_TRUE(part->validate()) << "part " << i << " takes its loaded actor";
    }
    s.updatePolyline_actor(0.f);
    PolyLine* line = s.getBodyPolyline().getPolyline();
    ASSERT_NE(line, nullptr);
    // Head 3, then each part's 2 down, each part's 2 back up, the close.
    EXPECT_EQ(line->getPosCount(), 3u + 8u + 8u + 1u);
    // The head's three points are 0 to 2, so the end is the last index, not a count. Part i then
    // goes forward from 3 + 2i, which puts part 2 at 6 and 7.
    EXPECT_EQ(s.getHeadPolylineEnd(), 2u);
    const BodyPart* p2 = static_cast<const BodyPart*>(s.getLivePart(2));
    EXPECT_EQ(p2->m_forwardStart, 6u);
    EXPECT_EQ(p2->m_forwardEnd, 7u);
    const BodyPart* tail = static_cast<const BodyPart*>(s.getLivePart(3));
    // The tail's own back points are 11 and 12. Starting at 10 adds the edge round the tip, from
    // its last forward point to its first back point. Part 2 follows at 13 and 14.
    EXPECT_EQ(tail->m_backStart, 10u);
    EXPECT_EQ(tail->m_backEnd, 12u) << "the last part's back range ends a point further";
    EXPECT_EQ(p2->m_backStart, 13u);
    EXPECT_EQ(p2->m_backEnd, 14u);
    // The third part's forward edge.
    Actor& hero = actorAt(Vec2d(0.f, 0.f));
    HitStim stim;
    // Edge 6 is the start of part 2's forward range. Part 2 isn't the tail, so the hit isn't
    // passed inward, and 30 falls by 5 to 25.
    aimStim(stim, 6, &hero, 0);
    s.processHitStim(&stim);
    EXPECT_EQ(static_cast<const BodyPart*>(s.getLivePart(2))->m_health, 25);
    EXPECT_EQ(static_cast<const BodyPart*>(s.getLivePart(1))->m_health, 30);
    // And on its back edge, the other side.
    aimStim(stim, 13, &hero, 0);
    // Edge 13 opens the same part's back range. The second hit counts at once, with no update
    // between the two: 25 to 20.
    s.processHitStim(&stim);
    EXPECT_EQ(static_cast<const BodyPart*>(s.getLivePart(2))->m_health, 20);
}

} // namespace snakeactorpartstest
