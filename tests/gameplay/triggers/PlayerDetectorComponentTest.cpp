// The player detector's rules, the button trigger over scripted pads and
// the sequence launcher's lock, prepare, ready and release order.
#include "gameplay/triggers/PlayerDetectorComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/sequence/SequenceLauncherComponent.h"
#include "gameplay/triggers/TriggerOnButtonPressedComponent.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/gameplay/gameflow/MortalPlayersTestSupport.h"
#include "tests/gameplay/triggers/ShapeTestSupport.h"

namespace playerdetectortest {

using namespace ZOK;

using mortalplayerstest::TestGame;
using mortalplayerstest::TestPlayer;

// A player actor that answers the sequence events and logs them.
class PlayerActor : public Actor {
public:
    // Logs before forwarding to Actor::onEvent. The answer to a ready query is written into the
    // event itself, so the sender can read it once the call returns.
    void onEvent(Event* e) override {
        if (auto* p = DynamicCast<EventSequenceActorPrepare>(e))
            m_log->push_back(m_name + " prepare " + std::to_string(p->m_prepare));
        if (auto* r = DynamicCast<EventSequenceActorReady>(e)) {
            // The answer is chosen before the countdown drops: starting from 2, three queries
            // answer 0, 0 and 1, and later ones stay at 1.
            r->m_ready = m_notReadyFrames > 0 ? 0 : 1;
            if (m_notReadyFrames > 0)
                --m_notReadyFrames;
            m_log->push_back(m_name + " ready? " + std::to_string(r->m_ready));
        }
        Actor::onEvent(e);
    }
    std::string m_name;
    // Not owned. SetUp points it at the fixture's log, and onEvent uses it without a null check,
    // so it must be set before a sequence event arrives.
    std::vector<std::string>* m_log = nullptr;
    int m_notReadyFrames = 0;
};

// The fixture is itself the listener for EventLockPlayers and writes to the same log as the player
// actors, which lets one comparison check the order of locks, prepares and ready queries together.
// ShapeWorld is a base class, so its managers exist before SetUp runs and outlive TearDown.
class PlayerDetectorTest : public ::testing::Test, public shapetest::ShapeWorld, public IEventListener {
public:
    void SetUp() override {
        m_events = new EventManager();
        m_events->registerEvent(EventLockPlayers::GetClassCRCStatic(), this);
        m_game = new TestGame();
        m_controllerTemplate.m_phantomShape = new PhysShapeCircle(0.5f);
        for (u32 i = 0; i < 4; ++i) {
            auto* a = new PlayerActor();
            a->m_name = "p" + std::to_string(i);
            a->m_log = &m_log;
            // Parks the actor far from the zones, which the tests create at the default position,
            // so a player is inside only after a test places it there.
            a->set2DPos(Vec2d(100.f, 0.f));
            m_actorList.emplace_back(a);
            PlayerControllerComponent* c =
                static_cast<PlayerControllerComponent*>(m_controllerTemplate.createComponent());
            // The template has to be set before the component is added and loaded; load() below
            // keeps the same order.
            c->setTemplate(&m_controllerTemplate);
            a->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            m_players[i] = a;
            Player* p = m_game->getPlayer(i);
            // Registered under the player's current game mode and then made its current actor,
            // which ties player i to m_players[i] for the detector and the launcher.
            p->registerActor(a->getRef(), p->getCurrentGameMode(), 1, 1);
            p->setCurrentActor(a->getRef());
        }
        m_detectorTemplate.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
    }
    void TearDown() override {
        // Components go first, while the game and the event manager they may refer to still exist.
        // The listener is then removed before its manager is deleted. The actors themselves live
        // on in m_actorList until ShapeWorld is destroyed.
        for (auto& a : m_actorList)
            a->ClearComponents(1, 0);
        delete m_game;
        m_events->unregisterEvent(EventLockPlayers::GetClassCRCStatic(), this);
        delete m_events;
    }
    void onEvent(Event* e) override {
        // The static cast holds because SetUp registers the fixture for this one event class.
        m_log.push_back("lock " + std::to_string(static_cast<EventLockPlayers*>(e)->getLock()));
    }
    TestPlayer& player(u32 i) { return *static_cast<TestPlayer*>(m_game->getPlayer(i)); }
    // Places player i at x (active) or leaves it out (inactive).
    void place(u32 i, f32 x, bool active = true) {
        // Since y stays 0, x alone is the distance to a zone at the origin.
        m_players[i]->set2DPos(Vec2d(x, 0.f));
        player(i).setActive(active);
    }
    std::vector<ActorRef> detected(PlayerDetectorComponent* d) {
        // The list is refilled by Update, so a change made by a test shows up only through this
        // call. The result is a copy that later updates cannot alter.
        d->Update(0.f);
        return std::vector<ActorRef>(d->getActorsInside().begin(), d->getActorsInside().end());
    }
    template <class C, class T>
    C* load(Actor* a, T& tpl) {
        // The cast is unchecked: C must be the class that tpl.createComponent() really makes. The
        // component also keeps working from tpl after this returns, so tpl must not change or go
        // away unnoticed.
        C* c = static_cast<C*>(tpl.createComponent());
        c->setTemplate(&tpl);
        a->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }

    EventManager* m_events = nullptr;
    TestGame* m_game = nullptr;
    PlayerControllerComponent_Template m_controllerTemplate;
    PlayerDetectorComponent_Template m_detectorTemplate;
    PlayerActor* m_players[4] = {};
    // The zone of the running case, kept here so that a setup function can scale it before the
    // detector is loaded on it.
    Actor* m_zone = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(PlayerDetectorTest, TheRulesOfIndexDeathFirstPlayerGameModeAndRadius) {
    const ActorRef p0(m_players[0]), p1(m_players[1]);
    const struct {
        const char* name;
        std::function<void(PlayerDetectorComponent_Template&, PlayerDetectorTest&)> setup;
        std::vector<ActorRef> expected;
    } cases[] = {
        {"both inside", [](auto&, auto&) {}, {p0, p1}},
        {"playerIndex 1", [](auto& t, auto&) { t.m_playerIndex = 1; }, {p1}},
        {"a dead player", [](auto&, auto& f) { f.player(0).m_dead = 1; }, {p1}},
        {"includeDead",
         [](auto& t, auto& f) {
             f.player(0).m_dead = 1;
             t.m_includeDead = 1;
         },
         {p0, p1}},
        {"firstPlayerOnly", [](auto& t, auto&) { t.m_firstPlayerOnly = 1; }, {p0}},
        {"firstPlayerOnly with player 0 outside",
         [](auto& t, auto& f) {
             // Player 1 is still inside at 0.9, yet the expected list is empty: the rule does not
             // pass on to the next player found inside.
             t.m_firstPlayerOnly = 1;
             f.place(0, 50.f);
         },
         {}},
        {"game mode not held by all",
         [](auto& t, auto& f) {
             // Player 0 holds mode 7 and stands inside, but the others are in mode 0, so not even
             // player 0 is reported.
             t.m_gameMode = 7;
             f.player(0).setCurrentGameMode(7);
         },
         {}},
        {"game mode held by all",
         [](auto& t, auto& f) {
             t.m_gameMode = 7;
             for (u32 i = 0; i < 4; ++i)
                 f.player(i).setCurrentGameMode(7);
         },
         {p0, p1}},
        {"radius 0.4: too far", [](auto& t, auto&) { t.m_radius = 0.4f; }, {}},
        {"radius 0.4, scale (1, 3): 1.2",
         [](auto& t, auto& f) {
             // The scaled radius is 0.4 * 3 = 1.2, which reaches the players at distance 0.9.
             // Unscaled, 0.4 does not.
             t.m_radius = 0.4f;
             f.m_zone->setScale(Vec2d(1.f, 3.f));
         },
         {p0, p1}},
        {"radius 0.4, scale (-3, 1): the larger is 1",
         [](auto& t, auto& f) {
             // The scales are compared with their signs: the larger of -3 and 1 is 1, so the
             // radius stays 0.4 and misses 0.9. Comparing magnitudes would give 1.2 and find both.
             t.m_radius = 0.4f;
             f.m_zone->setScale(Vec2d(-3.f, 1.f));
         },
         {}},
        {"not detectable while inactive", [](auto&, auto& f) { f.place(1, 0.5f, false); }, {p0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDetectorComponent_Template tpl;
        tpl.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        // Undoes what the previous case did to the players, since they are shared by all cases
        // while the template and the zone are new each time.
        for (u32 i = 0; i < 4; ++i) {
            player(i).m_dead = 0;
            player(i).setCurrentGameMode(0);
            place(i, 100.f, i < 2);
        }
        place(0, -0.9f);
        place(1, 0.9f);
        Actor* zone = m_zone = actor();
        // Runs after the players are placed and before the detector is loaded, so a case can
        // override positions as well as template values and scale.
        c.setup(tpl, *this);
        PlayerDetectorComponent* d = load<PlayerDetectorComponent>(zone, tpl);
        EXPECT_EQ(detected(d), c.expected);
        // The zone stays in m_actorList, but tpl ends with this iteration, so the component
        // pointing to it has to go now.
        zone->ClearComponents(1, 0);
    }
    // Disabled: empty from the next update on.
    place(0, -0.9f);
    // Also makes player 1 active again, which the last case had switched off.
    place(1, 0.9f);
    Actor* zone = actor();
    PlayerDetectorComponent* d = load<PlayerDetectorComponent>(zone, m_detectorTemplate);
    EXPECT_EQ(detected(d).size(), 2u);
    EventDisableCollision off;
    zone->onEvent(&off);
    EXPECT_TRUE(detected(d).empty());
}

TEST_F(PlayerDetectorTest, TheButtonTriggerFiresForPlayersInsideHoldingTheCombination) {
    inputtest::ScriptedInputAdapter pads;
    TriggerOnButtonPressedComponent_Template tpl;
    EventTrigger* enter = new EventTrigger();
    // The exit event below keeps the flag at 0; that difference is how the counter tells the two
    // apart.
    enter->m_activated = 1;
    tpl.setOnEnterEvent(enter);
    tpl.setOnExitEvent(new EventTrigger());
    // With the one-shot rule on, the repeated enters counted below would not come.
    tpl.m_triggerOnce = 0;
    tpl.m_buttons.push_back(2);
    tpl.m_buttons.push_back(5);
    for (u32 i = 0; i < 4; ++i)
        place(i, 100.f, i < 2);
    place(0, 0.f);
    Actor* zone = actor();
    load<PlayerDetectorComponent>(zone, m_detectorTemplate);
    TriggerComponent* t = load<TriggerOnButtonPressedComponent>(zone, tpl);
    int enters = 0, exits = 0;
    // A local struct cannot use the test's local variables, hence the pointers to the two counts.
    struct Counter : IEventListener {
        int* enters;
        int* exits;
        void onEvent(Event* e) override { (static_cast<EventTrigger*>(e)->m_activated ? *enters : *exits) += 1; }
    } counter;
    counter.enters = &enters;
    counter.exits = &exits;
    zone->registerEvent(EventTrigger::GetClassCRCStatic(), &counter);
    // The detector updates before the trigger, so the trigger reads this frame's list and not the
    // one of the frame before.
    auto step = [&] {
        for (ActorComponent* c : {static_cast<ActorComponent*>(zone->GetComponent<PlayerDetectorComponent>()),
                                  static_cast<ActorComponent*>(t)})
            c->Update(0.f);
    };
    step();
    EXPECT_EQ(enters, 0) << "nothing held";
    pads.setButton(0, 2, InputAdapter::PressStatus_Pressed);
    step();
    EXPECT_EQ(enters, 0) << "one of the two";
    // JustPressed counts as held just like Pressed, and the scripted state stays as set until it
    // is changed.
    pads.setButton(0, 5, InputAdapter::PressStatus_JustPressed);
    step();
    EXPECT_EQ(enters, 1);
    step();
    EXPECT_EQ(enters, 2) << "every frame the combination is held";
    // Player 1 outside pressing them adds nothing; inside, two runs.
    pads.setButton(1, 2, InputAdapter::PressStatus_Pressed);
    pads.setButton(1, 5, InputAdapter::PressStatus_Pressed);
    step();
    EXPECT_EQ(enters, 3);
    // Both players now hold the buttons inside: 2 pressing players times 2 actors in the list
    // gives 4 enters on top of the 3.
    place(1, 0.5f);
    step();
    EXPECT_EQ(enters, 3 + 4) << "two players pressing: the comparison runs twice, each of two actors enters";
    place(0, 50.f);
    place(1, 50.f);
    step();
    EXPECT_EQ(exits, 0) << "never an exit";
    // The counter is on the stack while the zone outlives the test body, so the registration must
    // end here.
    zone->unregisterEvent(EventTrigger::GetClassCRCStatic(), &counter);
}

TEST_F(PlayerDetectorTest, TheLauncherLocksWaitsForEveryPlayerThenPlaysAndReleases) {
    for (u32 i = 0; i < 4; ++i)
        place(i, 100.f, i < 2);
    // Two refusals from player 1 keep the launcher waiting for exactly the two frames of the loop
    // below.
    m_players[1]->m_notReadyFrames = 2;
    SequenceLauncherComponent_Template tpl;
    tpl.m_sequenceEvent.m_state = EventSequenceControl::State_Play;
    Actor* launcher = actor();
    Actor* sequence = actor();
    (void)sequence;
    SequenceLauncherComponent* l = load<SequenceLauncherComponent>(launcher, tpl);
    EventTrigger off;
    launcher->onEvent(&off);
    EXPECT_TRUE(m_log.empty()) << "a deactivating trigger does not start it";
    EventTrigger on;
    on.m_activated = 1;
    // The lock and the prepare calls happen inside this call, before any update. Players 2 and 3
    // are inactive and get nothing.
    launcher->onEvent(&on);
    EXPECT_EQ(m_log, std::vector<std::string>({"lock 1", "p0 prepare 1", "p1 prepare 1"}));
    for (int frame = 0; frame < 2; ++frame) {
        m_log.clear();
        // Both players are asked again in each frame, including player 0, who was ready the first
        // time.
        l->Update(0.f);
        EXPECT_EQ(m_log, std::vector<std::string>({"p0 ready? 1", "p1 ready? 0"}));
        EXPECT_EQ(l->isPending(), 1);
    }
    m_log.clear();
    // Player 1's countdown has reached 0. One update gets the last answer, releases the lock and
    // then sends prepare 0 to both players.
    l->Update(0.f);
    EXPECT_EQ(m_log,
              std::vector<std::string>({"p0 ready? 1", "p1 ready? 1", "lock 0", "p0 prepare 0", "p1 prepare 0"}));
    EXPECT_EQ(l->isPending(), 0);
    m_log.clear();
    // Once released, the launcher asks nobody again, so an extra update leaves the log empty.
    l->Update(0.f);
    EXPECT_TRUE(m_log.empty());
}

} // namespace playerdetectortest
