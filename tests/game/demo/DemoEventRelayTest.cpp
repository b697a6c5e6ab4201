// The demo's event relay as a bouncer to another layer: a player entering
// is sent a bounce whose target is the relay's first linked actor, with the
// relay as its sender; nothing is sent to an actor that is no player, on a
// trigger that is not an entry, or without a target that resolves; a kind
// the relay does not know sends nothing. As the level's challenges, the
// first player entering has the medal weigh them, once. As a slot's opener
// it unlocks its actor's visual once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/id/ObjectPath.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoEventRelay.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/manager/Bor_Player.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// An actor that keeps the bounces it is sent.
class BouncedActor : public Actor {
public:
    void onEvent(Event* event) override {
        if (auto* bounce = DynamicCast<Bor_EventBounceToLayer>(event))
            bounces.push_back({bounce->getSender(), bounce->m_target, bounce->m_layer});
        Actor::onEvent(event);
    }
    struct Bounce {
        ObjectRef sender, target;
        u32 layer;
    };
    std::vector<Bounce> bounces;
};

class DemoEventRelayTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameManagerConfig_Template config;
        putBorConfig(config);
        m_gm = &make();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized());
        m_scene = std::make_unique<Scene>();
        m_relayTpl.m_kind = DemoEventRelayComponent::Kind_BounceToLayer;
        m_bouncer = named("bouncer");
        m_relay = zoktest::addLoadedComponent<DemoEventRelayComponent>(*m_bouncer, m_relayTpl);
        m_links = zoktest::addLoadedComponent<LinkComponent>(*m_bouncer, m_linkTpl);
        m_target = named("far_target");
        m_player = new BouncedActor();
        m_scene->registerPickable(m_player);
        m_scene->flushPending(0);
        m_gm->getBorPlayer(0)->registerActor(m_player->getRef(), 0, 0, 1);
    }
    void TearDown() override {
        m_gm->getBorPlayer(0)->unregisterActor(m_player->getRef());
        m_scene.reset();
        m_gm->destroyInternal();
        GameManagerFixture::TearDown();
    }
    Actor* named(const char* name) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setUserFriendly(String8(name));
        m_scene->registerPickable(a);
        m_scene->flushPending(0);
        return a;
    }
    void link(const char* path) { m_links->getChildren().push_back(ChildEntry(ObjectPath(path))); }
    // The trigger's event as the bouncer's trigger sends it to its actor.
    void enter(const Actor& who, bool activated = true) {
        EventTrigger trigger;
        trigger.m_activated = activated ? 1 : 0;
        trigger.m_activator = who.getRef();
        m_relay->onEvent(&trigger);
    }

    RecordingGameManager* m_gm = nullptr;
    std::unique_ptr<Scene> m_scene;
    DemoEventRelayComponent_Template m_relayTpl;
    LinkComponent_Template m_linkTpl;
    Actor* m_bouncer = nullptr;
    DemoEventRelayComponent* m_relay = nullptr;
    LinkComponent* m_links = nullptr;
    Actor* m_target = nullptr;
    BouncedActor* m_player = nullptr;
};

TEST_F(DemoEventRelayTest, APlayerEnteringIsBouncedToTheFirstLinkedActor) {
    link("far_target");
    link("bouncer");
    enter(*m_player);
    ASSERT_EQ(m_player->bounces.size(), 1u);
    EXPECT_EQ(m_player->bounces[0].target, m_target->getRef()) << "the first link only";
    EXPECT_EQ(m_player->bounces[0].sender, m_bouncer->getRef());
    EXPECT_EQ(m_player->bounces[0].layer, 1u);
    EXPECT_EQ(m_relay->getSent(), 1u);
}

TEST_F(DemoEventRelayTest, NothingIsSentWithoutAPlayerAnEntryOrATarget) {
    struct Case {
        const char* name;
        const char* link; // null: no link
        bool player, activated;
    };
    const Case cases[] = {{"no link", nullptr, true, true},
                          {"a link that resolves to nothing", "gone", true, true},
                          {"an actor that is no player", "far_target", false, true},
                          {"a trigger that is no entry", "far_target", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_links->getChildren().clear();
        if (c.link)
            link(c.link);
        m_player->bounces.clear();
        enter(c.player ? static_cast<const Actor&>(*m_player) : *m_target, c.activated);
        EXPECT_TRUE(m_player->bounces.empty());
        EXPECT_EQ(m_relay->getSent(), 0u);
    }
}

TEST_F(DemoEventRelayTest, AKindTheRelayDoesNotKnowSendsNothing) {
    link("far_target");
    m_relayTpl.m_kind = 99;
    enter(*m_player);
    EXPECT_TRUE(m_player->bounces.empty());
    EXPECT_EQ(m_relay->getSent(), 0u) << "not a swing latch either";
}

// The level's challenges: a player entering has the medal told to weigh
// the level's challenges (the challenge flag, the time attack left out,
// nothing else asked: no cage, no boss, no sequence, no end of the level),
// the relay its sender; an actor no player owns, a leaving player and a
// second entry tell it nothing.
TEST_F(DemoEventRelayTest, TheFirstPlayerEnteringHasTheMedalWeighTheLevelsChallengesOnce) {
    testsupport::StartupManagers startup(testsupport::StartupManagers::Events);
    struct Listener final : IEventListener {
        void onEvent(Event* e) override {
            if (auto* m = DynamicCast<Bor_EventShowBrizzleMedal>(e))
                got.push_back(*m);
        }
        std::vector<Bor_EventShowBrizzleMedal> got;
    } listener;
    EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &listener);
    m_relayTpl.m_kind = DemoEventRelayComponent::Kind_LevelChallenges;
    const struct {
        const char* step;
        const Actor* who;
        bool activated;
        u32 heard;
    } steps[] = {
        {"an actor no player owns", m_target, true, 0},
        {"a player leaving", m_player, false, 0},
        {"player 0 entering", m_player, true, 1},
        {"player 0 entering again", m_player, true, 1},
    };
    for (const auto& s : steps) {
        enter(*s.who, s.activated);
        EXPECT_EQ(listener.got.size(), s.heard) << s.step;
        EXPECT_EQ(m_relay->getSent(), s.heard) << s.step;
    }
    EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &listener);
    ASSERT_EQ(listener.got.size(), 1u);
    const Bor_EventShowBrizzleMedal& m = listener.got[0];
    EXPECT_EQ(m.getSender(), m_bouncer->getRef());
    const i32 values[] = {m.m_cage,      m.m_boss,         m.m_sequence,      m.m_sequence2,    m.m_endLevel,
                          m.m_challenge, m.m_noTimeAttack, m.m_noGletAttack2, m.m_noGletAttack4};
    const i32 expected[] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(values[i], expected[i]) << "value " << i;
    EXPECT_FALSE(m.m_sequenceActor.isValid());
    EXPECT_EQ(m.m_extraFlags, 0u);
}

// The actors' manager, with the game's events, for the stone's and the
// trigger's registered events; made for the test when none is up.
struct GameEvents {
    GameEvents() {
        m_made = ActorsManager::instance() == nullptr;
        if (m_made)
            ActorsManager::create();
        ObjectFactory& factory = *ActorsManager::instance()->getEventsFactoryPtr();
        registerEvents(factory);
        // The animation's markers, which the engine's own table brings.
        if (!factory.GetClassInfo(AnimGameplayEvent::GetClassCRCStatic()))
            factory.RegisterObject<AnimGameplayEvent>();
    }
    ~GameEvents() {
        if (m_made)
            ActorsManager::destroy();
    }
    bool m_made = false;
};

// The relay on an activation stone: a player entering the stone's box
// activates it on his own behalf when the stone says he may (free, or
// already his); nobody else takes it from him, nor does an actor no player
// owns or a leaving player.
TEST_F(DemoEventRelayTest, APlayerEnteringAFreeStoneActivatesItAndKeepsIt) {
    GameEvents events;
    m_relayTpl.m_kind = DemoEventRelayComponent::Kind_StandOnStone;
    Bor_ActivationSequenceStoneComponent_Template stoneTpl;
    auto* stone = zoktest::addLoadedComponent<Bor_ActivationSequenceStoneComponent>(*m_bouncer, stoneTpl);
    BouncedActor* second = new BouncedActor();
    m_scene->registerPickable(second);
    m_scene->flushPending(0);
    m_gm->getBorPlayer(1)->registerActor(second->getRef(), 0, 0, 1);
    const struct {
        const char* step;
        const Actor* who;
        bool activated;
        const Actor* holder; // null: none
        u32 sent;
    } steps[] = {
        {"an actor no player owns", m_target, true, nullptr, 0},
        {"a player leaving", m_player, false, nullptr, 0},
        {"player 0 on the free stone", m_player, true, m_player, 1},
        {"player 1 on player 0's stone", second, true, m_player, 1},
        {"player 0 again", m_player, true, m_player, 2},
    };
    for (const auto& s : steps) {
        enter(*s.who, s.activated);
        EXPECT_EQ(stone->getActivator().getObjectRef(), s.holder ? s.holder->getRef() : ObjectRef()) << s.step;
        EXPECT_EQ(m_relay->getSent(), s.sent) << s.step;
    }
    m_gm->getBorPlayer(1)->unregisterActor(second->getRef());
}

// The relay on an activation trigger stands in for its animation: the
// activation marker goes to its actor once, endTime seconds after every
// slot is full (0.45 s: the third frame fills it, the fifth passes the
// time), and never before.
TEST_F(DemoEventRelayTest, TheActivationMarkerComesOnceItsTimeAfterTheSlotsAreFull) {
    GameEvents events;
    m_relayTpl.m_kind = DemoEventRelayComponent::Kind_ActivationMarker;
    m_relayTpl.m_endTime = 0.45f;
    Bor_ActivationSequenceTriggerComponent_Template triggerTpl;
    triggerTpl.m_offerStones = 0;
    auto* trigger = zoktest::addLoadedComponent<Bor_ActivationSequenceTriggerComponent>(*m_bouncer, triggerTpl);
    // One slot: a visual bound to the trigger, its stone linked to it.
    Actor* visualActor = named("beam");
    Bor_ActivationSequenceVisualComponent_Template visualTpl;
    auto* visual = zoktest::addLoadedComponent<Bor_ActivationSequenceVisualComponent>(*visualActor, visualTpl);
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParentPath(ObjectPath("bouncer"));
    bind->m_type = ActorBind::Root;
    visualActor->setParentBind(bind);
    Actor* stoneActor = named("stone");
    Bor_ActivationSequenceStoneComponent_Template stoneTpl;
    stoneTpl.m_activationDuration = 0.25f;
    LinkComponent_Template linkTpl;
    LinkComponent* toBeam = new LinkComponent();
    toBeam->getChildren().push_back(ChildEntry(ObjectPath("beam")));
    stoneActor->addComponent(toBeam);
    toBeam->setTemplate(&linkTpl);
    toBeam->onActorLoaded(Pickable::HotReloadType(0));
    auto* stone = zoktest::addLoadedComponent<Bor_ActivationSequenceStoneComponent>(*stoneActor, stoneTpl);
    Bor_EventActivateStone step;
    step.setSender(m_player->getRef());
    stoneActor->onEvent(&step);
    const struct {
        f32 dt;
        bool full;
        bool marker;
        u32 sent;
    } frames[] = {
        {0.1f, false, false, 0}, {0.1f, false, false, 0}, {0.1f, true, false, 0},
        {0.2f, true, false, 0},  {0.2f, true, true, 1},   {0.2f, true, true, 1},
    };
    u32 frame = 0;
    for (const auto& f : frames) {
        stone->Update(f.dt);
        visual->Update(f.dt);
        trigger->Update(f.dt);
        m_relay->Update(f.dt);
        EXPECT_EQ(trigger->isAllActivated(), f.full) << "frame " << frame;
        EXPECT_EQ(trigger->isActivationMarkerReached(), f.marker) << "frame " << frame;
        EXPECT_EQ(m_relay->getSent(), f.sent) << "frame " << frame;
        ++frame;
    }
}

} // namespace

// The relay on a slot's visual opens the slot at its first update, once:
// a lock put back afterwards stays (the relay does not fight what closes
// the slot), and on an actor without a visual it does nothing.
TEST_F(DemoEventRelayTest, TheOpenSlotKindUnlocksItsActorsVisualOnce) {
    m_relayTpl.m_kind = DemoEventRelayComponent::Kind_OpenSlot;
    m_relay->Update(1.f / 60.f);
    EXPECT_EQ(m_relay->getSent(), 0u) << "no visual on its actor: nothing to open";
    Actor* beam = named("beam");
    Bor_ActivationSequenceVisualComponent_Template visualTpl;
    auto* visual = zoktest::addLoadedComponent<Bor_ActivationSequenceVisualComponent>(*beam, visualTpl);
    auto* opener = zoktest::addLoadedComponent<DemoEventRelayComponent>(*beam, m_relayTpl);
    ASSERT_TRUE(visual->m_isLocked) << "a slot starts locked";
    opener->Update(1.f / 60.f);
    EXPECT_FALSE(visual->m_isLocked);
    EXPECT_EQ(opener->getSent(), 1u);
    visual->setLocked(true);
    opener->Update(1.f / 60.f);
    EXPECT_TRUE(visual->m_isLocked) << "opened once only";
    EXPECT_EQ(opener->getSent(), 1u);
}
