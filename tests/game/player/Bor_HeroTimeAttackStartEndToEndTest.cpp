// The time attack's start with the real hero: a hero running along the
// floor when the chrono is touched is flown on a three-point path whose
// second point carries on his way (his speed read before the start event,
// to which he answers with a stop that zeroes it); a hero standing still
// goes straight; both are held, stopped, by the start.
#include <gtest/gtest.h>

#include "engine/events/PhysicsEvents.h"
#include "game/manager/Bor_GameManagerSequenceStartTimeAttack.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroTimeAttackStartTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(4);
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        Bor_Player& p = *gameManager().getBorPlayer(0);
        p.setActive(1);
        p.setCurrentGameMode(0);
        p.m_hitPoints = 5;
        p.registerActor(m_moverActor->getRef(), 0, 1, 1);
        p.setCurrentActor(m_moverActor->getRef());
        EventPlayerIndexChange change(0);
        m_moverActor->onEvent(&change);
        h.changeState(&h.m_stateIdle);
    }
    void TearDown() override {
        gameManager().stopAllSequences();
        Bor_Player& p = *gameManager().getBorPlayer(0);
        p.setCurrentActor(ObjectRef());
        p.setActive(0);
        HeroGroundFixture::TearDown();
    }
    Bor_GameManagerSequenceStartTimeAttack& attack() { return gameManager().m_seqStartTimeAttack; }
    // The speed the hero's actor answers, as the sequence asks it.
    Vec2d speed() {
        EventQueryPhysicsData query;
        m_moverActor->onEvent(&query);
        return query.getSpeed();
    }

    PolyLine* m_floor = nullptr;
};

TEST_F(HeroTimeAttackStartTest, ARunningHeroCarriesOnHisWayFirstAStandingOneGoesStraight) {
    struct Row {
        const char* name;
        f32 stick;
        u32 points;
    };
    const Row rows[] = {
        {"running right", 1.f, 3},
        {"standing", 0.f, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frames(40, row.stick, 0.f);
        const Vec2d speed = this->speed();
        if (row.points == 3) {
            ASSERT_GT(speed.x, 1.f) << "the hero runs";
        }
        const Vec3d at = m_moverActor->getPos();
        gameManager().triggerStartTimeAttackSequence(2.f);
        ASSERT_EQ(attack().getCarriedCount(), 1u);
        const Spline& path = attack().getCarried(0).m_path;
        ASSERT_EQ(path.GetNumPoints(), row.points);
        EXPECT_EQ(path.GetNthPoint(0), at);
        if (row.points == 3) {
            EXPECT_NEAR(path.GetNthPoint(1).x, at.x + speed.x, 1e-4f) << "on along his run";
            EXPECT_NEAR(path.GetNthPoint(1).y, at.y + speed.y, 1e-4f);
            EXPECT_EQ(path.GetTimeAt(1), 0.5f);
        }
        // The start holds him: his run is stopped.
        EXPECT_EQ(this->speed().x, 0.f);
        gameManager().stopAllSequences();
        frames(5);
    }
}

} // namespace
