// Two heroes through a page door, end to end: the real game manager and its
// players, both heroes' controllers on their movers and the page doors'
// components. The first hero walks into the door (its trigger event), flies
// alone for the door's grace time, the second is taken along when it ends,
// the destination page loads behind the fade, both come out of the
// destination door and walk to its point, and its checkpoint is current;
// the first, the leader, travels without the trail the second shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/managers/RewardManager.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/events/Bor_PageEvents.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

typedef Bor_GameManagerSequenceChangePage PageSeq;

constexpr f32 PageDt = 1.f / 60.f;

// The manager's sequence walk, which its frame runs.
struct SequenceWalk : Bor_GameManager {
    using Bor_GameManager::updateSequences;
};

class HeroPageDoorTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(4);
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        // The doors: the page door the first hero walks into, and the
        // destination one further on, on a page that does not run yet.
        m_pageTpl.m_waitTime = 0.5f;
        m_pageTpl.m_fade = 1;
        // (Made after the fixture's start-up, which begins a fresh object
        // table.)
        m_source = std::make_unique<Actor>();
        m_destination = std::make_unique<Actor>();
        m_checkpoint = std::make_unique<Actor>();
        m_source->setPos(Vec3d(4.f, 0.5f, 0.f));
        zoktest::addLoadedComponent<Bor_ChangePageComponent>(*m_source, m_pageTpl);
        m_destination->setPos(Vec3d(30.f, 0.5f, 0.f));
        m_destination->setFlag(Pickable::Flag_Active, false);
        // The destination's box gives its points: it faces right (flipped),
        // so the players come out 5.5 to its right (the box's half width
        // and 5) and walk on to 6.5 (the half width and the side distance
        // of 6), both on the floor.
        m_destination->setFlipped(1);
        m_boxTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
        zoktest::addLoadedComponent<PlayerDetectorComponent>(*m_destination, m_boxTpl);
        m_arrival = zoktest::addLoadedComponent<Bor_ChangePageComponent>(*m_destination, m_pageTpl);
        m_checkpoint->setPos(Vec3d(32.f, 0.5f, 0.f));
        // The two heroes on the floor, players 0 and 1.
        m_heroes[0] = &heroOf<Hero>(Vec2d(2.f, 0.5f), m_floor, 0);
        join(*m_heroes[0], *m_moverActor, 0);
        m_secondActor = std::make_unique<Actor>();
        m_secondActor->setPos(Vec3d(-3.f, 0.5f, 0.f));
        m_secondMover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_secondActor, m_tpl);
        m_heroes[1] = zoktest::addLoadedComponent<Hero>(*m_secondActor, m_heroTpl);
        m_secondMover->forceStickOnEdge(m_floor, &m_floor->getEdgeAt(0), 0);
        m_secondActor->setPos(Vec3d(-3.f, 0.5f, 0.f));
        m_heroes[1]->m_wasOnEdge = 1;
        m_heroes[1]->m_currentGravityDir = Vec2d(0.f, -1.f);
        join(*m_heroes[1], *m_secondActor, 1);
    }
    void TearDown() override {
        gameManager().stopAllSequences();
        for (u32 i = 0; i < 2; ++i) {
            Bor_Player& p = player(i);
            p.setCurrentActor(ObjectRef());
            p.setActive(0);
        }
        m_secondActor.reset();
        m_source.reset();
        m_destination.reset();
        m_checkpoint.reset();
        HeroGroundFixture::TearDown();
    }
    Bor_Player& player(u32 i) { return *gameManager().getBorPlayer(i); }
    void join(Hero& h, Actor& actor, u32 index) {
        Bor_Player& p = player(index);
        p.setActive(1);
        p.setCurrentGameMode(0);
        p.m_hitPoints = 5;
        actor.setWorldInitialScale(Vec2d(1.f, 1.f));
        actor.setScale(Vec2d(1.f, 1.f));
        p.registerActor(actor.getRef(), 0, 1, 1);
        p.setCurrentActor(actor.getRef());
        EventPlayerIndexChange change(index);
        actor.onEvent(&change);
        h.changeState(&h.m_stateIdle);
    }
    // What the door's trigger tells the hero walking into it.
    void walkIntoTheDoor(Actor& hero) {
        const Vec3d& at = m_source->getPos();
        Bor_EventTriggerChangePage go(m_source->getRef(), at, at, at, 0, ActorRef(m_destination.get()),
                                      ActorRef(m_checkpoint->getRef()), m_pageTpl.m_waitTime, m_pageTpl.m_fade, 1);
        hero.onEvent(&go);
    }
    // One frame of both heroes, their movers and the manager's sequences;
    // the sequence's state after it.
    PageSeq::State step() {
        for (u32 i = 0; i < 2; ++i)
            m_heroes[i]->Update(PageDt);
        m_mover->Update(PageDt);
        m_secondMover->Update(PageDt);
        (gameManager().*(&SequenceWalk::updateSequences))(PageDt);
        return seq().getState();
    }
    PageSeq& seq() { return gameManager().m_seqChangePage; }
    bool listed() { return gameManager().isPlayingSeq(&seq()) >= 0; }

    PolyLine* m_floor = nullptr;
    Bor_ChangePageComponent_Template m_pageTpl;
    PlayerDetectorComponent_Template m_boxTpl;
    std::unique_ptr<Actor> m_source;
    std::unique_ptr<Actor> m_destination;
    std::unique_ptr<Actor> m_checkpoint;
    Bor_ChangePageComponent* m_arrival = nullptr;
    Hero* m_heroes[2] = {nullptr, nullptr};
    std::unique_ptr<Actor> m_secondActor;
    StickToPolylinePhysComponent* m_secondMover = nullptr;
};

// Keeps the trail switches an actor receives (1 on, 0 off).
class TrailLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* trail = DynamicCast<EventTrail>(e))
            switches.push_back(trail->getStart());
    }
    std::vector<int> switches;
};

TEST_F(HeroPageDoorTest, TwoHeroesGoThroughThePageDoorTheSecondAfterTheGraceTime) {
    Actor* first = m_moverActor;
    Actor* second = m_secondActor.get();
    TrailLog trails[2];
    first->registerEvent(EventTrail::GetClassCRCStatic(), &trails[0]);
    second->registerEvent(EventTrail::GetClassCRCStatic(), &trails[1]);
    walkIntoTheDoor(*first);
    EXPECT_FALSE(listed()) << "the hero takes the door in his own frame";
    ASSERT_EQ(step(), PageSeq::FirstPlayerTravel) << "two living players: the first flies alone";
    ASSERT_TRUE(listed());
    EXPECT_EQ(seq().getTravellerCount(), 1u);
    EXPECT_TRUE(seq().isPlayerInSequence(first->getRef()));
    EXPECT_FALSE(seq().isPlayerInSequence(second->getRef()));
    EXPECT_TRUE(m_heroes[0]->m_changePageTravel);
    EXPECT_FALSE(m_heroes[1]->m_changePageTravel);
    EXPECT_EQ(seq().m_useFade, 1) << "the destination page does not run yet";
    // The grace time: the first flies toward the door, the second stays.
    const f32 firstStart = first->getPos().x;
    int graceFrames = 0;
    while (step() == PageSeq::FirstPlayerTravel && graceFrames < 120)
        ++graceFrames;
    EXPECT_NEAR(f32(graceFrames + 1) * PageDt, m_pageTpl.m_waitTime, 2.f * PageDt);
    EXPECT_GT(first->getPos().x, firstStart + 0.5f) << "flown toward the door";
    EXPECT_NEAR(second->getPos().x, -3.f, 0.5f) << "the second waited where he stood";
    // The leader, who entered the door, travels without the trail.
    EXPECT_TRUE(seq().isLeader(first));
    EXPECT_FALSE(seq().isLeader(second));
    EXPECT_TRUE(trails[0].switches.empty()) << "the leader's trail stays off";
    // Then the second is taken along, his trail on.
    EXPECT_EQ(trails[1].switches, std::vector<int>{1});
    EXPECT_EQ(seq().getTravellerCount(), 2u);
    EXPECT_TRUE(seq().isPlayerInSequence(second->getRef()));
    EXPECT_TRUE(m_heroes[1]->m_changePageTravel);
    EXPECT_FALSE(gameManager().canPauseWorldMap()) << "not before every traveller arrived";
    // The states on to the end; both out of the destination door.
    std::vector<PageSeq::State> states{seq().getState()};
    for (int i = 0; i < 1200 && listed(); ++i) {
        const PageSeq::State s = step();
        if (s != states.back())
            states.push_back(s);
    }
    EXPECT_FALSE(listed()) << "the sequence ran its course";
    EXPECT_EQ(states, (std::vector<PageSeq::State>{PageSeq::AllPlayersTravel, PageSeq::FadeOut, PageSeq::Teleported,
                                                   PageSeq::Enter, PageSeq::Done, PageSeq::Idle}));
    // Out of the flight a few frames above the floor, they land.
    for (int i = 0; i < 30; ++i)
        step();
    StickToPolylinePhysComponent* movers[2] = {m_mover, m_secondMover};
    for (u32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Actor* hero = i ? second : first;
        EXPECT_GT(hero->getPos().x, 35.f) << "out on the destination's right";
        EXPECT_LT(hero->getPos().x, 39.f);
        EXPECT_EQ(movers[i]->getStickedPolyline(), m_floor) << "standing on the ground there";
    }
    EXPECT_FALSE(m_heroes[0]->m_changePageTravel);
    EXPECT_FALSE(m_heroes[1]->m_changePageTravel);
    EXPECT_EQ(gameManager().getCurrentCheckpointRef(), m_checkpoint->getRef()) << "the destination checkpoint";
    EXPECT_EQ(std::count(trails[0].switches.begin(), trails[0].switches.end(), 1), 0) << "never on for the leader";
    ASSERT_FALSE(trails[1].switches.empty());
    EXPECT_EQ(trails[1].switches.front(), 1);
    EXPECT_EQ(trails[1].switches.back(), 0) << "the second's trail off on the way out";
    EXPECT_FALSE(seq().isLeader(first)) << "no leader once it is over";
    first->unregisterEvent(EventTrail::GetClassCRCStatic(), &trails[0]);
    second->unregisterEvent(EventTrail::GetClassCRCStatic(), &trails[1]);
}

} // namespace
