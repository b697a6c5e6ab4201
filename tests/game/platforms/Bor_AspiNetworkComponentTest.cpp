// The suction pipe: the walk along its frieze (length, entry, positions,
// past the end, backward), the suction curve, and the pipe with the real
// hero on his mover and a plain mover beside him: the geyser's gate, the
// carry along the frieze, the exit along the exit actor's look, the
// non-player's physics off and back on, the drop that releases everyone,
// and the follower built only while someone travels.
#include <gtest/gtest.h>

#include <memory>

#include "engine/frieze/Frise.h"
#include "game/manager/Bor_Player.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "support/ComponentLoading.h"
#include "support/HandedPipe.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace aspinetworktest {

using namespace herotest;
typedef Bor_AspiNetworkComponent Pipe;

// Three edges: right 4, up 3, right 4.
void stairs(Frise& f) {
    // The corners lie at distances 0, 4, 7 and 11 along the frieze. A mouth at (1, 0.5) projects
    // to distance 1 and an exit at (7, 3.2) to 4 + 3 + 3 = 10, which gives the walk of 9 used
    // below.
    for (const Vec2d& p : {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 3.f), Vec2d(8.f, 3.f)})
        f.getPointsList().addPoint(p);
    // The edges are derived from the points, so they are recomputed once the last point is in.
    f.getPointsList().executeRecomputeData();
}

void expectNear(const Vec3d& got, const Vec2d& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(Bor_AspiNetworkFollowerTest, WalksTheEdgesBetweenMouthAndExitEitherWay) {
    Frise f;
    stairs(f);
    // Distances in the samples are measured from the walk's entry point, not from the frieze's
    // first point: 4.5 forward from x 1 is 3 units along the first edge and 1.5 up the second, so
    // (4, 1.5).
    struct Sample {
        f32 distance;
        Vec2d want;
    };
    struct Case {
        const char* name;
        Vec2d mouth, exit;
        f32 length;
        Vec2d entry;
        Sample samples[3];
    } cases[] = {
        {"forward over three edges",
         Vec2d(1.f, 0.5f),
         Vec2d(7.f, 3.2f),
         9.f,
         Vec2d(1.f, 0.f),
         {{3.f, Vec2d(4.f, 0.f)}, {4.5f, Vec2d(4.f, 1.5f)}, {8.f, Vec2d(6.f, 3.f)}}},
        {"backward over three edges",
         Vec2d(7.f, 3.2f),
         Vec2d(1.f, 0.5f),
         9.f,
         Vec2d(7.f, 3.f),
         {{1.f, Vec2d(6.f, 3.f)}, {4.5f, Vec2d(4.f, 1.5f)}, {8.f, Vec2d(2.f, 0.f)}}},
        {"backward on one edge",
         Vec2d(3.f, -0.2f),
         Vec2d(1.f, -0.2f),
         2.f,
         Vec2d(3.f, 0.f),
         {{0.5f, Vec2d(2.5f, 0.f)}, {1.f, Vec2d(2.f, 0.f)}, {2.f, Vec2d(1.f, 0.f)}}},
    };
    for (const Case& c : cases) {
        const Pipe::FriseFollower walk(&f, c.mouth, c.exit);
        ASSERT_TRUE(walk.isValid()) << c.name;
        EXPECT_NEAR(walk.getLength(), c.length, 1e-4f) << c.name;
        expectNear(walk.getEntryPoint(), c.entry, c.name);
        expectNear(walk.getPos(0.f), c.entry, c.name);
        for (const Sample& s : c.samples)
            expectNear(walk.getPos(s.distance), s.want, c.name);
        // None of the walks in the table passes through (0, 0), so a walk that stopped at its exit
        // instead of returning the zero vector would fail here.
        const Vec3d beyond = walk.getPos(c.length + 0.5f);
        EXPECT_EQ(beyond.x, 0.f) << c.name << ": past the end is the zero vector";
        EXPECT_EQ(beyond.y, 0.f) << c.name;
    }
    // A frieze of one point has no edge to walk.
    Frise lone;
    lone.getPointsList().addPoint(Vec2d(1.f, 1.f));
    EXPECT_FALSE(Pipe::FriseFollower(&lone, Vec2d(), Vec2d(2.f, 0.f)).isValid());
}

TEST(Bor_AspiNetworkFollowerTest, TheSuctionCurveIsTheCubicOfItsFourPoints) {
    const Vec3d p0(0.f, 0.f, 0.f), p1(1.f, 0.f, 0.f), p2(3.f, 4.f, 0.f), p3(4.f, 4.f, 0.f);
    // With these points x is (0 + 3 + 9 + 4) / 8 = 2 and y is (0 + 0 + 12 + 4) / 8 = 2.
    const Vec3d mid = Pipe::bezier(p0, p1, p2, p3, 0.5f);
    // (p0 + 3 p1 + 3 p2 + p3) / 8
    EXPECT_FLOAT_EQ(mid.x, 2.f);
    EXPECT_FLOAT_EQ(mid.y, 2.f);
    expectNear(Pipe::bezier(p0, p1, p2, p3, 0.f), Vec2d(0.f, 0.f), "start");
    expectNear(Pipe::bezier(p0, p1, p2, p3, 1.f), Vec2d(4.f, 4.f), "end");
}

typedef zoktest::HandedPipe TestPipe;

// Builds a loaded pipe above a hero who stands on the floor. Travellers are put in the detector's
// list by hand, and time moves in steps of 1/60 s, either through pipeFrame or by updating the
// pipe alone.
class AspiNetworkTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(1);
        m_floor = line({Vec2d(-20.f, 0.f), Vec2d(40.f, 0.f)});
        hero(Vec2d(0.f, 0.5f), m_floor, 0);
        Bor_Player& p = *gameManager().getBorPlayer(0);
        p.setActive(1);
        p.setCurrentGameMode(0);
        // The hero's moving actor is both registered and made current for player 0. The tests
        // expect the pipe to mark that actor as a player, and the plain actor from other() as
        // none.
        p.registerActor(m_moverActor->getRef(), 0, 1, 1);
        p.setCurrentActor(m_moverActor->getRef());
        m_hero->changeState(&m_hero->m_stateIdle);

        // The pipe runs right at y 4 from x 1 to x 9; its exit blows right.
        for (const Vec2d& q : {Vec2d(1.f, 4.f), Vec2d(5.f, 4.f), Vec2d(9.f, 4.f)})
            m_frieze.getPointsList().addPoint(q);
        m_frieze.getPointsList().executeRecomputeData();
        m_exit = std::make_unique<Actor>();
        m_exit->setPos(Vec3d(9.f, 4.f, 0.f));
        m_pipeActor = std::make_unique<Actor>();
        m_pipeActor->setPos(Vec3d(1.f, 4.f, 0.f));
        m_detector = zoktest::addLoadedComponent<DetectorComponent>(*m_pipeActor, m_detectorTpl);
        m_geyser = new Bor_GeyserPlatformAIComponent();
        m_pipeActor->addComponent(m_geyser);
        // Round numbers make the phases countable in frames of 1/60 s: 0.5 s of suction is 30
        // frames, 8 units of frieze at 8 a second are 60, and 2 units past the exit at 4 a second
        // are 30.
        m_tplPipe.m_suctionDuration = 0.5f;
        m_tplPipe.m_pipeSpeed = 8.f;
        m_tplPipe.m_exitSpeed = 4.f;
        m_tplPipe.m_exitDistance = 2.f;
        m_tplPipe.m_depthRestoreDistance = 1.f;
        m_pipe = new TestPipe();
        m_pipe->setTemplate(&m_tplPipe);
        m_pipeActor->addComponent(m_pipe);
        // Loaded after the detector and the geyser have joined the actor, so both are there when
        // the pipe is set up.
        m_pipe->onActorLoaded(Pickable::HotReloadType(0));
        m_pipe->m_frieze = &m_frieze;
        m_pipe->m_exit = m_exit.get();
    }
    void TearDown() override {
        // The pipe points at the exit actor and the frieze, so its actor goes first, while both
        // still exist.
        m_pipeActor.reset();
        m_exit.reset();
        m_other.reset();
        // Player 0 belongs to the manager, so his reference to the hero is cleared here, before
        // the base fixture tears down.
        if (Bor_Player* p = gameManager().getBorPlayer(0)) {
            p->setCurrentActor(ObjectRef());
            p->setActive(0);
        }
        HeroGroundFixture::TearDown();
    }
    // A plain actor on a mover of its own, not a player.
    StickToPolylinePhysComponent* other(const Vec2d& pos) {
        // A second call replaces the previous actor, and a component returned earlier goes with
        // it. The returned pointer belongs to the new actor.
        m_other = std::make_unique<Actor>();
        m_other->setPos(Vec3d(pos.x, pos.y, 0.f));
        return zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_other, m_tpl);
    }
    // Nothing in these tests takes an actor out of the list again, so it counts as inside until
    // the end.
    void enter(Actor& a) { m_detector->getActorsInside().push_back(ActorRef(&a)); }
    // One frame: the hero, the movers, then the pipe.
    void pipeFrame() {
        // The pipe runs after the hero, so what it tells him in one frame shows in his state in
        // the next. That is why the tests run one more frame before they ask caught().
        frame();
        m_pipe->Update(1.f / 60.f);
    }
    bool caught() const { return m_hero->getCurrentState() == &m_hero->m_stateCaughtInPipe; }

    PolyLine* m_floor = nullptr;
    Frise m_frieze;
    std::unique_ptr<Actor> m_exit, m_pipeActor, m_other;
    DetectorComponent_Template m_detectorTpl;
    DetectorComponent* m_detector = nullptr;
    Bor_GeyserPlatformAIComponent* m_geyser = nullptr;
    Bor_AspiNetworkComponent_Template m_tplPipe;
    TestPipe* m_pipe = nullptr;
};

TEST_F(AspiNetworkTest, TheHeroIsSuckedInCarriedAlongTheFriezeAndBlownOutAlongTheExitsLook) {
    EXPECT_EQ(m_geyser->getState(), 1) << "a geyser is open at load";
    m_geyser->close();
    enter(*m_moverActor);
    pipeFrame();
    EXPECT_EQ(m_pipe->getTravelerCount(), 0u) << "the closed geyser takes nobody";
    EXPECT_FALSE(caught());

    m_geyser->open();
    pipeFrame();
    ASSERT_EQ(m_pipe->getTravelerCount(), 1u) << "still in the detector: taken once the geyser opens";
    pipeFrame();
    EXPECT_TRUE(caught()) << "the hero answered the catch";
    EXPECT_EQ(m_pipe->getTraveler(0).m_isPlayer, 1);

    // The suction curve ends at the mouth after half a second.
    for (int i = 0; i < 30; ++i)
        pipeFrame();
    EXPECT_EQ(m_pipe->getTraveler(0).m_phase, Pipe::Phase_Pipe);
    // The wide x tolerance allows for a frame or two already spent in the pipe, at 8 / 60 = 0.13
    // units a frame.
    EXPECT_NEAR(m_moverActor->getPos().x, 1.f, 0.5f) << "at the mouth, coming in along the pipe's look";
    EXPECT_NEAR(m_moverActor->getPos().y, 4.f, 0.2f);
    // Along the frieze: x grows, y stays on it.
    f32 lastX = m_moverActor->getPos().x;
    int steps = 0;
    while (m_pipe->getTravelerCount() && m_pipe->getTraveler(0).m_phase == Pipe::Phase_Pipe && steps < 200) {
        pipeFrame();
        ++steps;
        // The frame that switches to the exit phase is counted, but not held to the on-frieze
        // checks below.
        if (m_pipe->getTraveler(0).m_phase != Pipe::Phase_Pipe)
            break;
        EXPECT_GE(m_moverActor->getPos().x, lastX);
        EXPECT_NEAR(m_moverActor->getPos().y, 4.f, 1e-4f);
        lastX = m_moverActor->getPos().x;
    }
    EXPECT_NEAR(steps, 60, 2) << "8 units at 8 per second";
    ASSERT_EQ(m_pipe->getTravelerCount(), 1u);
    EXPECT_EQ(m_pipe->getTraveler(0).m_phase, Pipe::Phase_Exit);
    // Out of the exit, rightward, released after 2 units.
    const f32 exitX = m_moverActor->getPos().x;
    // Two units at 4 a second take about 30 frames; the limit of 40 keeps a traveller who is never
    // released from hanging the test.
    for (int i = 0; i < 40 && m_pipe->getTravelerCount(); ++i)
        pipeFrame();
    EXPECT_EQ(m_pipe->getTravelerCount(), 0u);
    EXPECT_GT(m_moverActor->getPos().x, exitX + 1.5f);
    pipeFrame();
    EXPECT_FALSE(caught()) << "released at the exit";
    EXPECT_EQ(m_mover->isDisabled(), 0);
}

TEST_F(AspiNetworkTest, ANonPlayersPhysicsIsOffWhileCarriedAndBackOnAtTheExit) {
    StickToPolylinePhysComponent* phys = other(Vec2d(0.f, 3.f));
    enter(*m_other);
    // This test updates the pipe alone and never calls the mover's own update, so the speed read
    // at the end is the one the pipe gave it.
    m_pipe->Update(1.f / 60.f);
    ASSERT_EQ(m_pipe->getTravelerCount(), 1u);
    EXPECT_EQ(m_pipe->getTraveler(0).m_isPlayer, 0);
    EXPECT_NE(phys->isDisabled(), 0);
    // The whole trip takes about 0.5 + 1 + 0.5 = 2 s, or 120 frames, well inside the limit.
    for (int i = 0; i < 400 && m_pipe->getTravelerCount(); ++i)
        m_pipe->Update(1.f / 60.f);
    EXPECT_EQ(m_pipe->getTravelerCount(), 0u);
    EXPECT_EQ(phys->isDisabled(), 0);
    EXPECT_FLOAT_EQ(phys->getSpeed().x, 4.f) << "the exit speed along the exit's look";
    // Still in the detector: not taken again until it leaves and comes back.
    m_pipe->Update(1.f / 60.f);
    EXPECT_EQ(m_pipe->getTravelerCount(), 0u);
}

TEST_F(AspiNetworkTest, LosingThePipesFriezeReleasesEveryTraveller) {
    StickToPolylinePhysComponent* phys = other(Vec2d(0.f, 3.f));
    enter(*m_moverActor);
    enter(*m_other);
    pipeFrame();
    pipeFrame();
    ASSERT_EQ(m_pipe->getTravelerCount(), 2u);
    ASSERT_TRUE(caught());
    // The frieze goes while both are travelling, so the pipe has to let them go at its next update
    // instead of at the exit.
    m_pipe->m_frieze = nullptr;
    pipeFrame();
    EXPECT_EQ(m_pipe->getTravelerCount(), 0u);
    EXPECT_EQ(phys->isDisabled(), 0) << "the non-player's physics is back on";
    pipeFrame();
    EXPECT_FALSE(caught()) << "the hero's caught state ended";
}

TEST_F(AspiNetworkTest, AnIdlePipeBuildsNoFollower) {
    // The counter is static and shared with the other tests, so the difference matters, not the
    // value.
    const u32 before = Pipe::FriseFollower::s_builds;
    for (int i = 0; i < 10; ++i)
        m_pipe->Update(1.f / 60.f);
    EXPECT_EQ(Pipe::FriseFollower::s_builds, before);
    other(Vec2d(0.f, 3.f));
    enter(*m_other);
    m_pipe->Update(1.f / 60.f);
    EXPECT_EQ(Pipe::FriseFollower::s_builds, before + 1) << "built for the intake";
}

} // namespace aspinetworktest
