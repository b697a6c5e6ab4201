// A cut scene end to end under the real game manager and cinematic
// manager: a launcher started by a trigger waits for the heroes to be
// ready and plays a two-second score that takes the players out of play
// (a dead one among them), holds its lever for the score's span, tells the
// game it was seen, and gives the players back, the dead one revived. The
// channels the cinematic manager calls inactive switch their events off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/boot/GameInterface.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequenceLauncherComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// A hero that is always ready for a cut scene and logs being taken and
// given back.
class ReadyHero : public Actor {
public:
    explicit ReadyHero(const char* name) : m_name(name) {}
    void onEvent(Event* event) override {
        if (auto* ready = DynamicCast<EventSequenceActorReady>(event))
            ready->m_ready = 1;
        else if (auto* activate = DynamicCast<EventSequenceActorActivate>(event))
            log.push_back(m_name + (activate->m_active ? " taken" : " back"));
        Actor::onEvent(event);
    }
    std::string m_name;
    static std::vector<std::string> log;
};
std::vector<std::string> ReadyHero::log;

u32 g_seenCalls = 0;
void countSeen(Actor*) { ++g_seenCalls; }

class SequenceEndToEndTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_actorsManager = ActorsManager::create();
        ASSERT_NE(m_actorsManager, nullptr);
        GameplayFactoryFiller::fillSequenceComponents(m_actorsManager->getSequenceEventsFactory());
        // The events as the program registers them (an actor hands a
        // listener only the classes the factory knows).
        registerEngineEventClasses(m_actorsManager->getEventsFactory());
        Bor_GameManagerConfig_Template config;
        putBorConfig(config);
        m_gm = &make();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized()) << m_gm->getLastError().cStr();
        m_world = WorldManager::instance()->createAndLoadEmptyWorld(1);
        m_gm->setCurrentMap(m_world);
        for (u32 i = 0; i < 2; ++i)
            m_heroes[i].reset(new ReadyHero(i ? "p1" : "p0"));
        putHeroesInPlay(*m_gm, m_heroes, 2);
        m_gm->getBorPlayer(1)->m_hitPoints = 0; // player 1 is dead
        ReadyHero::log.clear();
        g_seenCalls = 0;
        if (GameInterface* game = GameInterface::instance())
            game->setCutSceneSeenCallback(&countSeen);
    }
    void TearDown() override {
        if (GameInterface* game = GameInterface::instance())
            game->setCutSceneSeenCallback(nullptr);
        tearDownHeroWorld(*m_gm, m_heroes, 2, m_world);
        GameManagerFixture::TearDown();
    }
    World* world() const { return DynamicCast<World>(m_world.getObject()); }
    Actor* place(const char* name) {
        Actor* actor = new Actor();
        actor->setUserFriendly(String8(name));
        Scene* scene = world()->getRootScene();
        scene->registerPickable(actor);
        scene->flushPending(0);
        return actor;
    }
    // The lever, the sequence and its launcher in the level.
    void build() {
        m_score.m_takePlayers = 1;
        m_score.m_seenDelay = 1.f;
        auto* lever = PlayAnim_evtTemplate::CreateNewObjectStatic();
        lever->m_length = 120;
        lever->m_objectPath = ObjectPath("lever");
        lever->m_actorName = StringID("lever");
        lever->m_mode = PlayAnim_evtTemplate::Mode_SubAnim;
        lever->m_anim = "open";
        m_score.addEvent(lever);
        auto* label = Label_evtTemplate::CreateNewObjectStatic();
        label->m_length = 1;
        label->m_label = "start";
        m_score.addEvent(label);
        m_score.updateHierarchy();
        m_lever = place("lever");
        Actor* seqActor = place("seq");
        m_seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*seqActor, m_score);
        m_launcherActor = place("launcher");
        m_launcherTpl.m_sequenceEvent.m_state = EventSequenceControl::State_Play;
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        link->getChildren().push_back(ChildEntry(ObjectPath("seq")));
        link->setTemplate(&m_linkTpl);
        m_launcherActor->addComponent(link);
        link->onActorLoaded(Pickable::HotReload_None);
        m_launcher = zoktest::addLoadedComponent<SequenceLauncherComponent>(*m_launcherActor, m_launcherTpl);
    }
    void frame() {
        m_launcher->Update(1.f / 60.f);
        m_seq->Update(1.f / 60.f);
        m_gm->update(1.f / 60.f);
    }

    RecordingGameManager* m_gm = nullptr;
    ActorsManager* m_actorsManager = nullptr;
    ObjectRef m_world;
    std::unique_ptr<ReadyHero> m_heroes[2];
    SequencePlayerComponent_Template m_score;
    SequenceLauncherComponent_Template m_launcherTpl;
    LinkComponent_Template m_linkTpl;
    Actor* m_lever = nullptr;
    Actor* m_launcherActor = nullptr;
    SequencePlayerComponent* m_seq = nullptr;
    SequenceLauncherComponent* m_launcher = nullptr;
};

TEST_F(SequenceEndToEndTest, ALaunchedScoreTakesThePlayersHoldsItsActorAndGivesThemBack) {
    build();
    EXPECT_FALSE(m_seq->isPlaying());
    EventTrigger trigger;
    trigger.m_activated = 1;
    m_launcherActor->onEvent(&trigger);
    EXPECT_TRUE(m_launcher->isPending());
    frame(); // the heroes are ready: the launcher plays its sequence
    ASSERT_TRUE(m_seq->isPlaying());
    EXPECT_TRUE(m_seq->arePlayersTaken());
    EXPECT_EQ(m_cinematics->getSequencePlayersCount(), 1u);
    EXPECT_FALSE(m_gm->getBorPlayer(0)->isActive()) << "out of play while it plays";
    EXPECT_EQ(ReadyHero::log, (std::vector<std::string>{"p0 taken", "p1 taken"}));
    ASSERT_EQ(m_seq->getControlledActors().size(), 1u) << "the lever, held";
    EXPECT_EQ(m_seq->getControlledActors()[0].m_actor, m_lever->getRef());
    EXPECT_TRUE(m_lever->getScene()->isAlwaysActiveActor(m_lever));

    // Two seconds of frames: 60 a second of play time.
    u32 frames = 1;
    while (m_seq->isPlaying() && frames < 200) {
        const i32 before = m_seq->getCurrentFrame();
        frame();
        ++frames;
        if (m_seq->isPlaying()) {
            EXPECT_EQ(m_seq->getCurrentFrame(), before + 1);
        }
    }
    EXPECT_EQ(frames, 120u) << "the score's 120 frames";
    EXPECT_GT(g_seenCalls, 0u) << "seen after its first second";
    EXPECT_TRUE(m_seq->getControlledActors().empty()) << "the lever given back";
    EXPECT_FALSE(m_lever->getScene()->isAlwaysActiveActor(m_lever));
    EXPECT_FALSE(m_seq->arePlayersTaken());
    EXPECT_EQ(m_cinematics->getSequencePlayersCount(), 0u);
    EXPECT_TRUE(m_gm->getBorPlayer(0)->isActive()) << "back in play";
    EXPECT_FALSE(m_gm->getBorPlayer(1)->isDead()) << "the dead one revived";
}

TEST_F(SequenceEndToEndTest, AnEventOnAChannelOfAnotherPlayerCountIsSwitchedOff) {
    build();
    // Two players in play: "NbPlayers_1" is inactive, "NbPlayers_2" is not.
    auto* one = Label_evtTemplate::CreateNewObjectStatic();
    one->m_length = 10;
    one->m_channel = "NbPlayers_1";
    one->computeChannelID();
    auto* two = Label_evtTemplate::CreateNewObjectStatic();
    two->m_length = 10;
    two->m_channel = "NbPlayers_2";
    two->computeChannelID();
    m_score.addEvent(one);
    m_score.addEvent(two);
    m_score.updateHierarchy();
    m_seq->onActorLoaded(Pickable::HotReload_None);
    u32 on = 0, off = 0;
    for (u32 i = 0; i < m_seq->getEventCount(); ++i) {
        const SequenceEvent* e = m_seq->getEvent(i);
        if (e->getTemplate() == one)
            off += e->isEnabled() ? 0u : 1u;
        if (e->getTemplate() == two)
            on += e->isEnabled() ? 1u : 0u;
    }
    EXPECT_EQ(off, 1u) << "the one-player channel is off";
    EXPECT_EQ(on, 1u) << "the two-player channel plays";
}

} // namespace
