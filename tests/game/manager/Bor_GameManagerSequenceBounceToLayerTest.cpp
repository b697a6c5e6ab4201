// The bounce to another layer for the players left behind: who is carried
// and what each is sent, the fanned landing spots, the path through the
// bouncer, a flight of no time, stop, and targets or carried actors that
// are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/events/EventShow.h"
#include "engine/scene/Scene.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// Flies the players left behind to another layer and checks what they are sent and where they are
// along the way. The fixture owns a game manager, four logging actors and a target. players()
// activates and places the first players, start() throws actor 0, and the sequence carries the
// other active ones. The tests feed update() with slices of the duration, so the elapsed time is
// known at every check. A flight that runs its full time sets isFinished(), while stop() ends one
// without it.
typedef Bor_GameManagerSequenceBounceToLayer BounceSeq;

// An actor that logs the sequence's events it receives.
class CarriedActor : public Actor {
public:
    void onEvent(Event* event) override {
        // An event of another kind adds no entry but still goes on to Actor::onEvent, so tests can
        // compare the whole log. A show entry gives its time in hundredths: 0.25 s is written as
        // 25.
        if (DynamicCast<EventDetach>(event))
            log.push_back("detach");
        else if (auto* stop = DynamicCast<EventStopPlayer>(event))
            log.push_back(stop->getStop() ? "stop" : "go");
        else if (auto* trail = DynamicCast<EventTrail>(event))
            log.push_back(trail->getStart() ? "trail on" : "trail off");
        else if (auto* show = DynamicCast<EventShow>(event))
            log.push_back("show " + std::to_string(int(show->getAlpha())) + " in " +
                          std::to_string(int(show->getTransitionTime() * 100.f)));
        Actor::onEvent(event);
    }
    std::vector<std::string> log;
};

class BounceToLayerSequenceTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameManagerConfig_Template config;
        putBorConfig(config);
        m_gm = &make();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized());
        for (u32 i = 0; i < 4; ++i)
            m_actors.push_back(std::make_unique<CarriedActor>());
        m_target = std::make_unique<Actor>();
        m_target->setPos(Vec3d(20.f, 2.f, -3.f));
    }
    void TearDown() override {
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = m_gm->getBorPlayer(i)) {
                // The player lets go of its current actor first, then the refs registered for it
                // are taken back. Both happen before destroyInternal() and before the actors are
                // deleted.
                p->setCurrentActor(ObjectRef());
                for (const ObjectRef& ref : m_registered[i])
                    p->unregisterActor(ref);
            }
        m_gm->destroyInternal();
        m_actors.clear();
        m_target.reset();
        GameManagerFixture::TearDown();
    }
    // Players 0 .. count - 1 active, each with its actor at x 2i; player 0
    // is the one thrown.
    void players(u32 count) {
        // Nobody is deactivated here, so within one test the count can only grow: a smaller one
        // would leave the earlier players active.
        for (u32 i = 0; i < count; ++i) {
            Bor_Player& p = *m_gm->getBorPlayer(i);
            p.setActive(1);
            // A repeated call with the same actor registers nothing new; only a first or replaced
            // actor is registered. m_registered keeps the refs for TearDown.
            if (m_registered[i].empty() || m_registered[i].back() != m_actors[i]->getRef()) {
                p.registerActor(m_actors[i]->getRef(), 0, 0, 1);
                m_registered[i].push_back(m_actors[i]->getRef());
            }
            p.setCurrentActor(m_actors[i]->getRef());
            m_actors[i]->setPos(Vec3d(2.f * f32(i), 0.f, 0.f));
        }
    }
    BounceSeq& seq() { return m_gm->m_seqBounceToLayer; }
    void start(f32 duration, ObjectRef target) {
        // The centre lies one unit above the target, the landing radius is 2 and the fan's step is
        // 0.3 radians. Only duration and target vary between tests.
        seq().start(m_actors[0].get(), target, Vec2d(0.f, 1.f), 2.f, duration, 0.3f);
    }
    // The angle of a landing spot around the centre above the target.
    f32 angleOf(const Vec3d& spot) const {
        const Vec3d centre(20.f, 3.f, 0.f);
        // Zero is straight up and a positive angle leans towards negative x, hence the swapped
        // arguments and the minus sign. An angle of 0.3 at radius 2 is the spot (19.41, 4.91).
        return std::atan2(-(spot.x - centre.x), spot.y - centre.y);
    }

    RecordingGameManager* m_gm = nullptr;
    std::vector<std::unique_ptr<CarriedActor>> m_actors;
    std::vector<ObjectRef> m_registered[4];
    std::unique_ptr<Actor> m_target;
};

TEST_F(BounceToLayerSequenceTest, TheOthersAreCarriedAndTheThrownHeroIsSentNothing) {
    players(3);
    start(1.f, m_target->getRef());
    ASSERT_EQ(seq().getCarriedCount(), 2u);
    EXPECT_EQ(seq().getCarried(0).m_actor, ActorRef(m_actors[1].get()));
    EXPECT_EQ(seq().getCarried(1).m_actor, ActorRef(m_actors[2].get()));
    // Player 2 was put at x 2 * 2 = 4, and its start is already recorded before the first update.
    EXPECT_EQ(seq().getCarried(1).m_startPos, Vec3d(4.f, 0.f, 0.f));
    const std::vector<std::string> sent = {"detach", "stop", "trail on", "show 0 in 25"};
    EXPECT_EQ(m_actors[1]->log, sent);
    EXPECT_EQ(m_actors[2]->log, sent);
    for (int i = 0; i < 4; ++i)
        seq().update(0.25f);
    EXPECT_EQ(seq().isFinished(), 1);
    const std::vector<std::string> all = {"detach", "stop",      "trail on",   "show 0 in 25",
                                          "go",     "trail off", "show 1 in 0"};
    EXPECT_EQ(m_actors[1]->log, all);
    EXPECT_TRUE(m_actors[0]->log.empty()) << "the thrown hero is never sent any";
    EXPECT_TRUE(m_actors[3]->log.empty()) << "an inactive player is not carried";
}

TEST_F(BounceToLayerSequenceTest, TheLandingSpotsFanOutAroundTheTarget) {
    struct Case {
        u32 players;
        std::vector<f32> angles;
    };
    // The counts rise because players() only adds. Signs alternate and the size grows by 0.3 an
    // entry: an odd number carried begins straight above the target (0, 0.3, -0.6), an even number
    // one step aside (-0.3, 0.6).
    const Case cases[] = {{2, {0.f}}, {3, {-0.3f, 0.6f}}, {4, {0.f, 0.3f, -0.6f}}};
    for (const Case& k : cases) {
        players(k.players);
        start(1.f, m_target->getRef());
        ASSERT_EQ(seq().getCarriedCount(), k.angles.size());
        for (u32 i = 0; i < k.angles.size(); ++i) {
            // Entry i belongs to player i + 1, since the thrown player 0 has no entry.
            const Vec3d spot = seq().getTargetPoint(i, m_actors[i + 1].get());
            EXPECT_NEAR(angleOf(spot), k.angles[i], 1e-4f) << k.players << " players, entry " << i;
            EXPECT_NEAR(std::hypot(spot.x - 20.f, spot.y - 3.f), 2.f, 1e-4f);
        }
        seq().stop();
        for (auto& a : m_actors)
            a->log.clear();
    }
}

TEST_F(BounceToLayerSequenceTest, TheCarriedPassTheBouncerAtAQuarterAndLandOnTheirSpot) {
    players(2);
    // Set after players(), which puts actor 0 at the origin.
    m_actors[0]->setPos(Vec3d(10.f, 4.f, 0.f)); // the bouncer
    start(2.f, m_target->getRef());
    seq().update(0.5f);
    const Vec3d& at = m_actors[1]->getPos();
    EXPECT_NEAR(at.x, 10.f, 1e-3f);
    EXPECT_NEAR(at.y, 4.f, 1e-3f);
    EXPECT_FALSE(seq().isFinished());
    // The target moves: the last point follows it.
    m_target->setPos(Vec3d(24.f, 2.f, -3.f));
    // The total is now 2 s. The height is 2 + 1 + 2 = 5, from the target, the centre's offset and
    // the radius, as a single carried player lands straight above.
    seq().update(1.5f);
    EXPECT_EQ(seq().isFinished(), 1);
    EXPECT_NEAR(m_actors[1]->getPos().x, 24.f, 1e-3f);
    EXPECT_NEAR(m_actors[1]->getPos().y, 5.f, 1e-3f) << "the radius above the centre";
}

TEST_F(BounceToLayerSequenceTest, AFlightOfNoTimeEndsOnTheFirstUpdateAndStopReleasesInPlace) {
    players(2);
    start(0.f, m_target->getRef());
    seq().update(1.f / 60.f);
    EXPECT_EQ(seq().isFinished(), 1);
    EXPECT_EQ(m_actors[1]->log.back(), "show 1 in 0");
    // stop() shows the players where they are, and does not finish.
    for (auto& a : m_actors)
        a->log.clear();
    start(3.f, m_target->getRef());
    seq().update(0.5f);
    const Vec3d held = m_actors[1]->getPos();
    seq().stop();
    // The earlier flight left the flag at 1, so false here also shows that a new flight does not
    // inherit it.
    EXPECT_FALSE(seq().isFinished());
    EXPECT_EQ(m_actors[1]->getPos(), held);
    const std::vector<std::string> sent = {"detach", "stop",      "trail on",   "show 0 in 25",
                                           "go",     "trail off", "show 1 in 0"};
    EXPECT_EQ(m_actors[1]->log, sent);
    EXPECT_TRUE(m_actors[0]->log.empty());
}

TEST_F(BounceToLayerSequenceTest, AMissingTargetAndAGoneCarriedActor) {
    players(3);
    // A target that does not resolve: the landing area is around the origin.
    start(1.f, ObjectRef());
    // The result is about 1.91, so the one unit offset is not added when there is no target. The
    // first of two entries is at -0.3, and the cosine is the same for either sign.
    EXPECT_NEAR(seq().getTargetPoint(0, m_actors[1].get()).y, 2.f * std::cos(0.3f), 1e-4f);
    seq().stop();
    // A carried actor destroyed during the flight is skipped.
    start(1.f, m_target->getRef());
    seq().update(0.25f);
    // The player drops its reference before the actor is deleted. The sequence is not told, and
    // has to get through the two remaining updates without that actor.
    m_gm->getBorPlayer(1)->setCurrentActor(ObjectRef());
    m_actors[1].reset();
    seq().update(0.25f);
    seq().update(0.5f);
    EXPECT_EQ(seq().isFinished(), 1);
    EXPECT_EQ(m_actors[2]->log.back(), "show 1 in 0");
    // Fills the slot so that m_actors holds no null pointer. The ref in m_registered came from the
    // old actor, and TearDown unregisters by that ref.
    m_actors[1] = std::make_unique<CarriedActor>();
}

TEST_F(BounceToLayerSequenceTest, AtMostFourAreCarried) {
    players(4);
    start(1.f, m_target->getRef());
    // Four active players less the thrown one leave three entries.
    EXPECT_EQ(seq().getCarriedCount(), 3u);
    EXPECT_LE(seq().getCarriedCount(), u32(BounceSeq::MaxCarried));
}

} // namespace
