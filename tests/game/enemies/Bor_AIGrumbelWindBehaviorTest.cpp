// The wind walk on the real mover: the turn into the wind, the walk, the
// 0.2 s floor after a single gust, gusts every frame, and the ground lost
// mid-walk.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/Bor_AIGrumbelWindBehavior.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayStims.h"
#include "tests/game/enemies/GrumbelTestSupport.h"

namespace {

using namespace ZOK;
using namespace grumbeltest;
using aitest::RecAction_Template;

class GrumbelWindTest : public GrumbelFixture {
protected:
    // The walker on long ground at x 0, facing right, started with a gust
    // blowing that way.
    Bor_AIGrumbelWindBehavior* gust(const Vec2d& wind, bool uturnSlot = true) {
        line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        auto* t = new Bor_AIGrumbelWindBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        if (uturnSlot)
            t->m_uturn = new RecAction_Template();
        Bor_AIGrumbelWindBehavior* b = grumbel<Bor_AIGrumbelWindBehavior>(t, Vec2d(0.f, 1.f));
        if (!b)
            return nullptr;
        WindStim stim;
        stim.setWindForce(wind);
        b->setData(&stim);
        m_component->setBehavior(b, 1);
        return b;
    }
    std::string action(Bor_AIGrumbelWindBehavior* b) const {
        AIAction* a = b->getCurrentAction();
        if (!a)
            return "none";
        if (a == b->getMoveAction())
            return "move";
        if (a == b->getUturnAction())
            return "uturn";
        if (a == b->getIdleAction())
            return "idle";
        return "other";
    }
    void blow() {
        WindStim stim;
        m_moverActor->onEvent(&stim);
    }
};

// The look is (1, 0): a wind with it turns first; across (dot 0) and
// against, the Grumbel walks as it faces.
TEST_F(GrumbelWindTest, AWindWithTheLookTurnsFirstAcrossAndAgainstWalkAtOnce) {
    struct Row {
        const char* name;
        Vec2d wind;
        bool uturnSlot;
        const char* expected;
        bool flippedWhenWalking;
    };
    const Row rows[] = {
        {"with the look: u-turn first", Vec2d(3.f, 0.f), true, "uturn", true},
        {"with the look, no u-turn action: flipped at once", Vec2d(3.f, 0.f), false, "move", true},
        {"across", Vec2d(0.f, 3.f), true, "move", false},
        {"against", Vec2d(-3.f, 0.f), true, "move", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        Bor_AIGrumbelWindBehavior* b = gust(row.wind, row.uturnSlot);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getWindDirection(), row.wind);
        EXPECT_EQ(b->getWindTimer(), Bor_AIGrumbelWindBehavior::MinDuration);
        EXPECT_EQ(action(b), row.expected);
        if (action(b) == "uturn")
            b->onActionFinished();
        EXPECT_EQ(action(b), "move");
        EXPECT_EQ(m_moverActor->isFlipped() != 0, row.flippedWhenWalking);
        EXPECT_EQ(DynamicCast<AIWalkInDirAction>(b->getMoveAction())->isWalkingLeft() != 0, row.flippedWhenWalking);
        // The walk's end finishes the behaviour.
        EXPECT_EQ(m_component->ends, 0);
        b->onActionFinished();
        EXPECT_EQ(m_component->ends, 1);
    }
}

// One gust at activation: the walk lasts until the 0.2 s timer is out.
// Gusts every frame: it goes on.
TEST_F(GrumbelWindTest, OneGustLastsTheFloorAndGustsEveryFrameKeepItGoing) {
    const f32 dt = 1.f / 60.f;
    Bor_AIGrumbelWindBehavior* b = gust(Vec2d(-3.f, 0.f));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->hasWindThisFrame()) << "the gust that started it";
    int frames = 0;
    while (m_component->ends == 0 && frames < 60) {
        m_mover->Update(dt);
        b->update(dt);
        ++frames;
    }
    EXPECT_EQ(m_component->ends, 1);
    // 12 frames bring the timer to 0; the next one without a gust ends it.
    EXPECT_GE(frames, 13);
    EXPECT_LE(frames, 14);

    clearAll();
    m_component = nullptr;
    Bor_AIGrumbelWindBehavior* kept = gust(Vec2d(-3.f, 0.f));
    for (int i = 0; i < 60; ++i) {
        blow();
        m_mover->Update(dt);
        kept->update(dt);
    }
    EXPECT_EQ(m_component->ends, 0);
    EXPECT_EQ(kept->getWindTimer(), 0.f);
    kept->update(dt);
    EXPECT_EQ(m_component->ends, 1) << "the first frame without a gust";
}

TEST_F(GrumbelWindTest, LosingTheGroundEndsItThatFrame) {
    Bor_AIGrumbelWindBehavior* b = gust(Vec2d(-3.f, 0.f));
    ASSERT_NE(b, nullptr);
    blow();
    b->update(1.f / 60.f);
    EXPECT_EQ(m_component->ends, 0);
    m_mover->unstick(0);
    m_moverActor->setPos(Vec3d(0.f, 10.f, 0.f));
    ASSERT_EQ(m_mover->getStickedPolyline(), nullptr);
    blow();
    b->update(1.f / 60.f);
    EXPECT_EQ(m_component->ends, 1) << "despite the gust and the timer";
}

} // namespace
