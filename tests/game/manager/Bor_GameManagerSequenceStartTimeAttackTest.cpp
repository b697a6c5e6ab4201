// The flight to the start of a time attack: the living players held, the
// two- and three-point paths to the first checkpoint's spawn spot, the
// release in the frame the flight ends (late joiners too), no first
// checkpoint, stop, and the manager's one run at a time.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gameflow/CheckpointComponent.h"
#include "tests/game/manager/GateSequenceTestSupport.h"

namespace {

using namespace gatesequencetest;

typedef Bor_GameManagerSequenceStartTimeAttack AttackSeq;

class StartTimeAttackTest : public GateFixture {
public:
    // Hands out the manager's own sequence by reference, so a run started through the manager and
    // one started on it directly work on the same state.
    AttackSeq& attack() { return m_gm->m_seqStartTimeAttack; }
    // The map's first checkpoint at (40, 3), its scene the root scene.
    Actor* firstCheckpoint() {
        // The actor stands at depth 7 so that a test can tell whether the flight aims at the
        // actor's own depth or at the scene's, which is 0.
        Actor* actor = named("checkpoint", Vec3d(40.f, 3.f, 7.f));
        CheckpointComponent* component = zoktest::addLoadedComponent<CheckpointComponent>(*actor, m_checkpointTpl);
        component->setIndex(0);
        m_gm->registerCheckpoint(m_gm->getCurrentMap(), actor->getRef());
        return actor;
    }
    CheckpointComponent_Template m_checkpointTpl;
};

TEST_F(StartTimeAttackTest, TheLivingPlayersAreHeldFlownToTheFirstCheckpointAndReleasedOnArrival) {
    Actor* checkpoint = firstCheckpoint();
    m_gateHeroes[1]->speed = Vec2d(3.f, 0.f);
    // Cleared first, so the check after the trigger passes only if the trigger itself sets the
    // reference to the checkpoint's scene.
    m_gm->setCurrentSceneReference(nullptr);
    m_gm->triggerStartTimeAttackSequence(2.f);
    EXPECT_EQ(m_gm->getCurrentSceneReference(), checkpoint->getScene());
    EXPECT_EQ(attack().m_targetPos, Vec3d(40.f, 3.f, 0.f)) << "the spawn spot at the checkpoint's scene depth";
    ASSERT_EQ(attack().getCarriedCount(), 2u);
    EXPECT_EQ(m_gateHeroes[0]->timeAttack, std::vector<i32>{1});
    EXPECT_EQ(m_gateHeroes[1]->timeAttack, std::vector<i32>{1});
    const Spline& still = attack().getCarried(0).m_path;
    ASSERT_EQ(still.GetNumPoints(), 2u) << "a player standing still goes straight";
    EXPECT_EQ(still.GetTimeAt(1), 2.f);
    const Spline& moving = attack().getCarried(1).m_path;
    ASSERT_EQ(moving.GetNumPoints(), 3u) << "a moving player carries on first";
    // The middle point lies one second of movement ahead of the start: x 1 plus speed 3 gives 4.
    // It is passed 0.5 s into the flight of 2 s.
    EXPECT_EQ(moving.GetNthPoint(1), Vec3d(4.f, 0.f, 0.f));
    EXPECT_EQ(moving.GetTimeAt(1), 0.5f);
    EXPECT_EQ(attack().getCarried(1).m_startPos, Vec3d(1.f, 0.f, 0.f));

    m_gm->update(0.5f);
    EXPECT_NEAR(m_gateHeroes[1]->getPos().x, 4.f, 1e-4f);
    EXPECT_FALSE(attack().isFinished());
    // Player 2 joins in flight: not carried, released with the others.
    player(2).setActive(1);
    // The flight has now run 0.5 + 1 = 1.5 s of its 2 s, so nobody may be released yet.
    m_gm->update(1.f);
    EXPECT_EQ(m_gateHeroes[0]->timeAttack.size(), 1u) << "still held";
    EXPECT_TRUE(m_gateHeroes[2]->timeAttack.empty());
    // Another second would bring the timer to 2.5 s; it is held at 2, so the players land on the
    // path's last point and not beyond it.
    attack().update(1.f);
    EXPECT_EQ(attack().m_timer, 2.f) << "never above the flight";
    EXPECT_EQ(attack().isFinished(), 1);
    for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(m_gateHeroes[i]->getPos(), Vec3d(40.f, 3.f, 0.f)) << "player " << i;
        EXPECT_EQ(m_gateHeroes[i]->timeAttack, (std::vector<i32>{1, 0})) << "released in the frame the flight ends";
    }
    // A single 0 without a 1 before it: the late joiner was never held, but the release goes to
    // him as well, and he stays where he stood at x 2.
    EXPECT_EQ(m_gateHeroes[2]->timeAttack, std::vector<i32>{0});
    EXPECT_EQ(m_gateHeroes[2]->getPos(), Vec3d(2.f, 0.f, 0.f));
    EXPECT_EQ(attack().m_landedCount, 1u);
}

TEST_F(StartTimeAttackTest, APlayerMovingSlowlyGoesStraight) {
    struct Row {
        const char* name;
        Vec2d speed;
        u32 points;
    };
    // The squared speed decides, and it has to exceed 1 for the extra point: 0.6² + 0.6² = 0.72
    // and (-1)² = 1 go straight, 1.01² = 1.0201 and (-8)² = 64 do not.
    const Row rows[] = {
        {"standing", Vec2d(0.f, 0.f), 2},
        {"slow on both axes", Vec2d(0.6f, 0.6f), 2},
        {"a squared speed of exactly 1", Vec2d(0.f, -1.f), 2},
        {"just above", Vec2d(1.01f, 0.f), 3},
        {"falling fast", Vec2d(0.f, -8.f), 3},
    };
    for (const Row& row : rows) {
        m_gateHeroes[0]->speed = row.speed;
        // Started without the manager, so no listing refuses the next row's start; the stop at the
        // end of each row ends the run before the speed changes.
        attack().start(1.f);
        ASSERT_EQ(attack().getCarriedCount(), 2u) << row.name;
        EXPECT_EQ(attack().getCarried(0).m_path.GetNumPoints(), row.points) << row.name;
        EXPECT_EQ(attack().getCarried(0).m_path.GetNthPoint(i32(row.points) - 1), Vec3d(0.f, 0.f, 0.f))
            << row.name << ": no first checkpoint, the landing spot is the origin";
        attack().stop();
    }
}

TEST_F(StartTimeAttackTest, StopReleasesEveryLivingPlayerWithoutFinishing) {
    m_gm->triggerStartTimeAttackSequence(3.f);
    m_gm->triggerStartTimeAttackSequence(9.f);
    EXPECT_EQ(attack().m_flightDuration, 3.f) << "one run at a time";
    m_gm->update(1.f);
    // Set between the hold and the stop, so this player's log keeps its 1 and gets no 0.
    player(1).m_dying = 1;
    m_gm->stopAllSequences();
    EXPECT_FALSE(attack().isFinished());
    EXPECT_EQ(m_gateHeroes[0]->timeAttack, (std::vector<i32>{1, 0}));
    EXPECT_EQ(m_gateHeroes[1]->timeAttack, std::vector<i32>{1}) << "a dying player is not released";
}

TEST_F(StartTimeAttackTest, AFlightOfNoTimeEndsOnItsFirstUpdate) {
    for (f32 duration : {0.f, -2.f}) {
        // Moved away from the origin on each pass; otherwise the landing check would hold even if
        // the flight moved nobody.
        m_gateHeroes[0]->setPos(Vec3d(5.f, 1.f, 0.f));
        attack().start(duration);
        EXPECT_EQ(attack().m_flightDuration, 0.f);
        attack().update(0.1f);
        EXPECT_EQ(attack().isFinished(), 1) << duration;
        EXPECT_EQ(m_gateHeroes[0]->getPos(), Vec3d(0.f, 0.f, 0.f));
        // The log grows over both passes, so the last entry is the one that belongs to this run.
        EXPECT_EQ(m_gateHeroes[0]->timeAttack.back(), 0);
    }
}

} // namespace
