// The shooter's waves: the rewards of a wave of 12 with both, one and no
// reward paths; the reward event for the swallower of the last enemy; the
// restart guard; a link child pinned to the third spawnee and released at
// its death; a spawnee gone off screen twice; a wave of no spawnee; the
// modifier's data set restarting its linked wave; the cooked template.
#include "game/shooter/Bor_ShooterSpawnerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterSpawnerModifierComponent.h"
#include "game/swarms/Bor_DynamicFogComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace shooterspawnertest {
namespace {

using namespace ZOK;
using spawntest::RecordingActor;

// A spawnee's fate, as the wave asks it: dead, or swallowed by an actor.
class FateComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FateComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FateComponent, MemoryId::mId_ConfigTemplate)

public:
    // It works through events alone, so the actor need not update or draw it.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // An event sent to the actor reaches a component only if it registered for that class, so each
    // event handled in onEvent() needs its line here.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventQueryHasBeenVacuumed::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventDynamicFogParamSet::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        // The wave asks in its Update(), so a change to dead or swallower has no effect until the
        // next one.
        if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(event))
            q->setIsDead(dead);
        else if (Bor_EventQueryHasBeenVacuumed* v = DynamicCast<Bor_EventQueryHasBeenVacuumed>(event)) {
            v->m_vacuumed = swallower.isValid() ? 1 : 0;
            // The swallower travels as the raw value of its reference, from which the wave gets
            // the earner of the reward.
            v->m_value = i32(swallower.getValue());
        } else if (Bor_EventDynamicFogParamSet* f = DynamicCast<Bor_EventDynamicFogParamSet>(event)) {
            ++fogs;
            fogColor = f->m_fogColor;
            fogValue = f->m_float;
        }
    }
    // Counted, not just flagged, so that a test can tell one fog event from several.
    int fogs = 0;
    u32 fogColor = 0;
    f32 fogValue = 0.f;
    i32 dead = 0;
    ObjectRef swallower;
};
class FateComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FateComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FateComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // The template makes its component here and names the same class by CRC below; the two have to
    // agree.
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) FateComponent(); }
    u32 getComponentClassCRC() const override { return FateComponent::GetClassCRCStatic(); }
};

// Gives null for a null actor and for one without the component. The helpers below use the result
// unchecked, so they are meant for spawnees of the enemy template that still exist.
FateComponent* fate(const Actor* a) { return a ? a->GetComponent<FateComponent>() : nullptr; }

// Keeps the reward events the wave hands over.
class WaveGameManager : public GameManager {
public:
    // Does not pass the event on to the base class, so a reward is recorded here and nothing is
    // spawned for it. The fields hold the latest reward while the counter tells how many came.
    void onEvent(Event* event) override {
        if (Bor_EventSpawnReward* r = DynamicCast<Bor_EventSpawnReward>(event)) {
            ++rewards;
            earner = r->m_earner;
            count = r->m_numRewards;
            axis = r->m_ejectionAxis;
        }
    }
    int rewards = 0;
    ObjectRef earner;
    u32 count = 0;
    Vec2d axis;
};

constexpr const char* EnemyPath = "actor/enemy.act";
constexpr const char* SmallPath = "actor/drop.act";
constexpr const char* BigPath = "actor/keep.act";

class ShooterSpawnerTest : public spawntest::SpawnFixture {
protected:
    void registerRecordClasses() override {
        SpawnFixture::registerRecordClasses();
        // The enemy template and the events are made by class through these factories, so each
        // class a test has spawned or read back must be registered before it is needed.
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<FateComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<FateComponent_Template>();
        m_record.m_actorsManager->getEventsFactory().RegisterObject<Bor_EventSpawnReward>();
        m_record.m_actorsManager->getEventsFactory().RegisterObject<Bor_EventSpawnRewardGlet>();
        m_record.m_actorsManager->getEventsFactory().RegisterObject<Bor_EventQueryHasBeenVacuumed>();
        m_record.m_actorsManager->getEventsFactory().RegisterObject<Bor_EventDynamicFogParamQuery>();
        m_record.m_actorsManager->getEventsFactory().RegisterObject<Bor_EventDynamicFogParamSet>();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        // Gives each spawnee of this path a FateComponent, through which a test decides when it
        // dies or who swallows it.
        putTemplate(EnemyPath, {FateComponent_Template::CreateNewObjectStatic()});
    }
    void SetUp() override {
        SpawnFixture::SetUp();
        // Rewards go to the current world's root scene.
        m_record.m_worldManager->switchToWorld(m_world);
        // Nothing hands this manager to a wave: once it exists, the waves' reward events arrive at
        // it.
        m_game.reset(new WaveGameManager());
    }
    void TearDown() override {
        // The components go first, while the game manager and the templates they point to still
        // exist. An owner that a test has already cleared is cleared once more, so a loaded owner
        // must not be destroyed before this point.
        for (Actor* a : m_loaded)
            a->ClearComponents(1, 1);
        m_game.reset();
        SpawnFixture::TearDown();
    }
    // A template that outlives the components made from it.
    Bor_ShooterSpawnerComponent_Template& newTpl() {
        // Each template has its own allocation, so its address holds when the vector grows; the
        // components keep that address.
        m_tpls.emplace_back(new Bor_ShooterSpawnerComponent_Template());
        return *m_tpls.back();
    }
    // A wave of n spawnees of the enemy, one per update.
    static void waveOf(Bor_ShooterSpawnerComponent_Template& tpl, i32 n) {
        tpl.m_actorPath = Path(EnemyPath);
        tpl.m_data.m_delay = 0.f;
        tpl.m_data.m_interval = 0.f;
        // The whole wave is a single burst of n without delay or interval, so the number of
        // updates, not the time step, decides how far it has come.
        tpl.m_data.m_perBurst = n;
        tpl.m_data.m_bursts = 1;
    }
    // The same from a spawn-bank entry of that flag word, chosen by id.
    static void bankOf(Bor_ShooterSpawnerComponent_Template& tpl, i32 n, u32 flags) {
        waveOf(tpl, n);
        // Without a direct path the enemy has to come from the bank, so the component also needs
        // the id "enemy", given to load() as its last argument.
        tpl.m_actorPath = Path();
        ActorSpawnBank_Template::ActorSpawnData entry;
        entry.m_id = StringID("enemy");
        entry.m_actorPath = Path(EnemyPath);
        entry.m_flags = flags;
        tpl.m_spawnBank.m_spawns.push_back(entry);
    }
    // Loads a spawner on the owner the way a test needs it: template and spawn id are set before
    // onActorLoaded(), which already takes the flags from the chosen bank entry. A LinkComponent
    // the wave should use is added to the owner before this call.
    Bor_ShooterSpawnerComponent* load(Bor_ShooterSpawnerComponent_Template& tpl, RecordingActor* owner,
                                      const char* spawnId = nullptr) {
        auto* c = static_cast<Bor_ShooterSpawnerComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        if (spawnId)
            c->setSpawnId(StringID(spawnId));
        owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        // Remembered for TearDown(), which takes the components off before the templates go.
        m_loaded.push_back(owner);
        return c;
    }
    // Updates until the timed spawner has finished.
    static void spawnAll(Bor_ShooterSpawnerComponent* c) {
        // The limit of 100 updates keeps a wave that never finishes from hanging the test; the
        // check of the number of spawnees then fails instead. A wave of 12 at one per update stays
        // far below it.
        for (int i = 0; i < 100 && !c->getSpawner().isFinished(); ++i)
            c->Update(0.1f);
    }
    // The index follows the order of spawning and must be below the size of the list.
    static Actor* spawnee(Bor_ShooterSpawnerComponent* c, u32 i) { return c->getSpawned()[i].m_spawnee.getActor(); }
    // Only sets the flags: the wave notices the deaths, and makes its rewards, in the next
    // Update().
    static void killAll(Bor_ShooterSpawnerComponent* c) {
        for (u32 i = 0; i < c->getSpawned().size(); ++i)
            fate(spawnee(c, i))->dead = 1;
    }
    // Matches the EventTrigger that the tests set as the template's start event.
    static void start(Actor* owner) {
        EventTrigger trigger;
        owner->onEvent(&trigger);
    }

    std::unique_ptr<WaveGameManager> m_game;
    std::vector<std::unique_ptr<Bor_ShooterSpawnerComponent_Template>> m_tpls;
    // A member, so that it outlives the modifier component, which TearDown() clears.
    Bor_ShooterSpawnerModifierComponent_Template m_modTpl;
    std::vector<Actor*> m_loaded;
};

// 12 spawnees killed: with both paths 2 big rewards and 2 small ones, with
// the small one 12 small ones; the big path alone makes the wave untracked:
// no reward at all.
TEST_F(ShooterSpawnerTest, TheRewardsOfAWaveOfTwelve) {
    struct Case {
        const char* name;
        bool small, big;
        u32 bigs, smalls;
    };
    // The first row fits a big reward worth five small ones: 12 / 5 gives 2 big ones and the
    // remainder of 2 comes as small ones. Without the big path all 12 are small.
    const Case cases[] = {
        {"both paths", true, true, 2, 2},
        {"the small path", true, false, 0, 12},
        {"the big path alone", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
        waveOf(tpl, 12);
        if (c.small)
            tpl.m_smallReward = Path(SmallPath);
        if (c.big)
            tpl.m_bigReward = Path(BigPath);
        tpl.setStartEvent(new EventTrigger());
        RecordingActor* owner = place();
        Bor_ShooterSpawnerComponent* wave = load(tpl, owner);
        start(owner);
        // The small path decides whether the wave watches its spawnees; an untracked wave never
        // learns that they died and so makes no reward.
        EXPECT_EQ(wave->isTracking(), c.small);
        spawnAll(wave);
        ASSERT_EQ(wave->getSpawned().size(), 12u);
        killAll(wave);
        // One update does it all: the wave finds its spawnees dead and makes every reward.
        wave->Update(0.1f);
        u32 bigs = 0, smalls = 0;
        // The two kinds are told apart by their components: the actor of the big path carries a
        // KeepAliveComponent, that of the small path does not.
        for (const auto& r : wave->getRewardActors()) {
            const Actor* a = DynamicCast<Actor>(r.m_actor.getObject());
            ASSERT_NE(a, nullptr);
            (a->GetComponent<KeepAliveComponent>() ? bigs : smalls) += 1;
        }
        EXPECT_EQ(bigs, c.bigs);
        EXPECT_EQ(smalls, c.smalls);
        // Nobody swallowed an enemy, so the rewards are actors and no event goes to the game
        // manager.
        EXPECT_EQ(m_game->rewards, 0);
        // Ends this wave before the next row, while its owner stays in the scene.
        owner->ClearComponents(1, 1);
        flush();
    }
}

// The last enemy swallowed: one reward event for the swallower, counting
// every spawnee, though the others were shot; no reward actor.
TEST_F(ShooterSpawnerTest, TheLastEnemySwallowedSendsOneRewardEventCountingTwelve) {
    Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
    waveOf(tpl, 12);
    tpl.m_smallReward = Path(SmallPath);
    tpl.setRewardEvent(new Bor_EventSpawnReward());
    tpl.setStartEvent(new EventTrigger());
    RecordingActor* owner = place();
    RecordingActor* swallower = place(Vec3d(-3.f, 0.f, 0.f));
    Bor_ShooterSpawnerComponent* wave = load(tpl, owner);
    ASSERT_NE(wave->getRewardEvent(), nullptr);
    start(owner);
    spawnAll(wave);
    ASSERT_EQ(wave->getSpawned().size(), 12u);
    killAll(wave);
    // The last spawnee is swallowed but not dead. The wave counts it as gone all the same, and
    // takes from it how the last death came about.
    fate(spawnee(wave, 11))->dead = 0;
    fate(spawnee(wave, 11))->swallower = swallower->getRef();
    wave->Update(0.1f);
    EXPECT_TRUE(wave->isAllDead());
    EXPECT_TRUE(wave->isLastDeathSwallowed());
    EXPECT_EQ(m_game->rewards, 1);
    EXPECT_EQ(m_game->count, 12u);
    // The reference has gone through the query as an integer and must come back as the same actor.
    EXPECT_EQ(m_game->earner, swallower->getRef());
    // The swallower stands 3 units to the left, and the axis comes out with length 1 rather than
    // as (-3, 0).
    EXPECT_EQ(m_game->axis, Vec2d(-1.f, 0.f));
    // A small path is set, yet the event takes the place of the reward actors.
    EXPECT_TRUE(wave->getRewardActors().empty());
    // Another update with everyone still gone must not send the event a second time.
    wave->Update(0.1f);
    EXPECT_EQ(m_game->rewards, 1);
}

// The restart guard (bit 1 of the entry's flag word): a start while
// enemies live changes nothing; once they are dead a start begins a new
// wave.
TEST_F(ShooterSpawnerTest, TheRestartGuardRefusesAStartWhileEnemiesLive) {
    Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
    // The value 2 has just bit 1 set, which is the guard.
    bankOf(tpl, 3, 2u);
    tpl.setStartEvent(new EventTrigger());
    RecordingActor* owner = place();
    Bor_ShooterSpawnerComponent* wave = load(tpl, owner, "enemy");
    EXPECT_TRUE(wave->isRestartGuard());
    start(owner);
    // No reward path is set here, so it is the guard that makes the wave watch its spawnees; it
    // has to know whether any of them lives.
    EXPECT_TRUE(wave->isTracking());
    spawnAll(wave);
    ASSERT_EQ(wave->getSpawned().size(), 3u);
    // A start that went through would reset the timed spawner, so its count is compared as well as
    // the list.
    const u32 spawned = wave->getSpawner().getSpawnCount();
    start(owner);
    EXPECT_EQ(wave->getSpawned().size(), 3u);
    EXPECT_TRUE(wave->getSpawner().isFinished());
    EXPECT_EQ(wave->getSpawner().getSpawnCount(), spawned);
    killAll(wave);
    // Without this update the wave would still take its enemies for living and refuse the next
    // start.
    wave->Update(0.1f);
    EXPECT_TRUE(wave->isAllDead());
    start(owner);
    // An accepted start empties the list at once, before the first new spawnee; those come with
    // the updates.
    EXPECT_TRUE(wave->getSpawned().empty());
    EXPECT_FALSE(wave->isAllDead());
    spawnAll(wave);
    EXPECT_EQ(wave->getSpawned().size(), 3u);
}

// A link child tagged 3 is pinned to the third spawnee when it is made and
// let go when that spawnee dies; without a spawn bank nothing is pinned to
// a spawnee.
TEST_F(ShooterSpawnerTest, ALinkChildTaggedThreeRidesTheThirdSpawnee) {
    for (bool withBank : {true, false}) {
        SCOPED_TRACE(withBank ? "from a spawn bank" : "without one");
        Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
        if (withBank)
            bankOf(tpl, 4, 0u);
        else
            waveOf(tpl, 4);
        tpl.setStartEvent(new EventTrigger());
        RecordingActor* owner = place();
        RecordingActor* rider = new RecordingActor();
        // Both rounds share one scene, and the link finds its child by name, so each rider needs a
        // name of its own.
        rider->setUserFriendly(String8(withBank ? "rider" : "rider_2"));
        scene()->registerPickable(rider);
        // The rider must be in the scene, not pending, when the wave looks up the link's path.
        scene()->flushPending(0);
        LinkComponent* link = new LinkComponent();
        ChildEntry child{ObjectPath(withBank ? "rider" : "rider_2")};
        // The number in the tag counts from 1, so "3" means the spawnee at index 2.
        child.addTag(StringID(Bor_ShooterSpawnerComponent::TagBindToSpawnee), String8("3"));
        link->getChildren().push_back(child);
        // Added before the wave is loaded, so that the wave finds the owner's link and its
        // children.
        owner->addComponent(link);
        Bor_ShooterSpawnerComponent* wave = load(tpl, owner, withBank ? "enemy" : nullptr);
        start(owner);
        // Until the third spawnee exists the rider waits in this list and is bound to the owner in
        // the meantime.
        ASSERT_EQ(wave->getBinds().size(), 1u);
        EXPECT_EQ(rider->getBoundParent(), owner);
        spawnAll(wave);
        ASSERT_EQ(wave->getSpawned().size(), 4u);
        if (withBank) {
            // The entry has moved from the waiting list to the spawnee's own list of bound actors,
            // from which it is released at the spawnee's death.
            EXPECT_TRUE(wave->getBinds().empty());
            EXPECT_EQ(rider->getBoundParent(), spawnee(wave, 2));
            EXPECT_EQ(wave->getSpawned()[2].m_boundActors.size(), 1u);
            fate(spawnee(wave, 2))->dead = 1;
            wave->Update(0.1f);
            EXPECT_EQ(rider->getParentBind(), nullptr);
            EXPECT_TRUE(wave->getSpawned()[2].m_boundActors.empty());
        } else {
            // All four spawnees are there, yet the rider is still waiting and stays with the
            // owner.
            EXPECT_EQ(wave->getBinds().size(), 1u);
            EXPECT_EQ(rider->getBoundParent(), owner);
        }
        owner->ClearComponents(1, 1);
        flush();
    }
}

// A living spawnee gone (disabled after it was seen enabled) for two checks
// in a row ends the wave without reward; a wave of no spawnee whose spawner
// has finished is all dead at once.
TEST_F(ShooterSpawnerTest, AnEscapeTwiceLosesTheWaveAndNoSpawneeWinsIt) {
    {
        Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
        waveOf(tpl, 2);
        tpl.m_smallReward = Path(SmallPath);
        tpl.setStartEvent(new EventTrigger());
        RecordingActor* owner = place();
        Bor_ShooterSpawnerComponent* wave = load(tpl, owner);
        start(owner);
        spawnAll(wave);
        // One more update lets the wave see both spawnees enabled. Without it the second would
        // still count as not yet active, and disabling it would not be an escape.
        wave->Update(0.1f);
        ASSERT_EQ(wave->getSpawned().size(), 2u);
        EXPECT_EQ(wave->getSpawned()[1].m_notYetActive, 0);
        // With one dead and one gone, the wave is neither all dead nor still fighting, so the
        // escape alone decides it.
        fate(spawnee(wave, 0))->dead = 1;
        spawnee(wave, 1)->disable();
        // The counter is static and runs on across waves and tests, so only its increase is
        // compared.
        const u32 lost = Bor_ShooterSpawnerComponent::s_wavesLost;
        // The first check only notes the escape and goes on tracking; the second in a row ends the
        // wave and disables its owner.
        wave->Update(0.1f);
        EXPECT_TRUE(wave->isEscaped());
        EXPECT_TRUE(wave->isTracking());
        wave->Update(0.1f);
        EXPECT_FALSE(wave->isTracking());
        EXPECT_FALSE(owner->isEnabled());
        EXPECT_TRUE(wave->getRewardActors().empty());
        EXPECT_EQ(Bor_ShooterSpawnerComponent::s_wavesLost, lost + 1);
        owner->ClearComponents(1, 1);
        flush();
    }
    {
        Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
        // A burst of 0 is still a valid wave: the first update finishes the timed spawner, and the
        // next finds no spawnee alive.
        waveOf(tpl, 0);
        tpl.m_smallReward = Path(SmallPath);
        tpl.setStartEvent(new EventTrigger());
        RecordingActor* owner = place();
        Bor_ShooterSpawnerComponent* wave = load(tpl, owner);
        start(owner);
        wave->Update(0.1f);
        EXPECT_TRUE(wave->getSpawner().isFinished());
        wave->Update(0.1f);
        EXPECT_TRUE(wave->isAllDead());
        // The wave is won, but the reward counts spawnees, and 0 of them earn nothing.
        EXPECT_TRUE(wave->getRewardActors().empty());
        EXPECT_FALSE(owner->isEnabled());
    }
}

// The modifier, triggered, sends its linked wave its timing and tween set:
// the wave starts again with that timing.
TEST_F(ShooterSpawnerTest, TheModifiersDataSetRestartsItsLinkedWave) {
    Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
    waveOf(tpl, 1);
    tpl.m_smallReward = Path(SmallPath);
    tpl.setStartEvent(new EventTrigger());
    // Made by hand instead of with place(), because the modifier's link finds the wave by the name
    // "wave", which has to be set before the actor is registered.
    RecordingActor* owner = new RecordingActor();
    owner->setUserFriendly(String8("wave"));
    scene()->registerPickable(owner);
    scene()->flushPending(0);
    Bor_ShooterSpawnerComponent* wave = load(tpl, owner);
    start(owner);
    spawnAll(wave);
    ASSERT_EQ(wave->getSpawned().size(), 1u);

    Bor_ShooterSpawnerModifierComponent_Template& modTpl = m_modTpl;
    // Makes the modifier send the instance data filled in below rather than its template's. The
    // second flag makes a trigger send it.
    modTpl.m_useInstanceData = 1;
    modTpl.m_sendOnTrigger = 1;
    RecordingActor* remote = place();
    LinkComponent* link = new LinkComponent();
    link->getChildren().push_back(ChildEntry(ObjectPath("wave")));
    // The link is in place before the modifier loads; its children are the waves the data goes to.
    remote->addComponent(link);
    auto* modifier = zoktest::addLoadedComponent<Bor_ShooterSpawnerModifierComponent>(*remote, modTpl);
    m_loaded.push_back(remote);
    // Differs from the 1 in the wave's own template, so the number of spawnees shows whose timing
    // is used.
    modifier->getInstanceData().m_perBurst = 3;
    modifier->getInstanceData().m_bursts = 1;
    modifier->getInstanceData().m_interval = 0.f;
    modifier->setTweenSet(StringID("swoop"));
    // Triggers the modifier's actor; the wave itself gets no trigger, only the data set.
    start(remote);
    EXPECT_TRUE(owner->isEnabled());
    // The restart empties the list although the first spawnee was never killed: this wave has no
    // restart guard.
    EXPECT_TRUE(wave->getSpawned().empty());
    EXPECT_EQ(wave->getEffectiveData().m_perBurst, 3);
    spawnAll(wave);
    EXPECT_EQ(wave->getSpawned().size(), 3u);
}

// A linked fog gives every spawnee its colour, packed blue first (its
// template's while it uses it) and its value.
TEST_F(ShooterSpawnerTest, EverySpawneeGetsTheLinkedFogsColourBlueFirst) {
    Bor_ShooterSpawnerComponent_Template& tpl = newTpl();
    waveOf(tpl, 2);
    tpl.setStartEvent(new EventTrigger());
    Bor_DynamicFogComponent_Template fogTpl;
    // Red, green and blue all differ, so a swapped order would change the packed value.
    fogTpl.m_fogColor = Color(1.f, 0.5f, 0.25f, 1.f); // red, green, blue, alpha
    fogTpl.m_fogDistance = 12.f;
    RecordingActor* fogActor = new RecordingActor();
    fogActor->setUserFriendly(String8("fog"));
    scene()->registerPickable(fogActor);
    scene()->flushPending(0);
    zoktest::addLoadedComponent<Bor_DynamicFogComponent>(*fogActor, fogTpl);
    m_loaded.push_back(fogActor);
    RecordingActor* owner = place();
    // The wave reaches the fog through its owner's link, so the link is added before the wave is
    // loaded.
    LinkComponent* link = new LinkComponent();
    link->getChildren().push_back(ChildEntry(ObjectPath("fog")));
    owner->addComponent(link);
    Bor_ShooterSpawnerComponent* wave = load(tpl, owner);
    start(owner);
    // The fog's values are kept in one event when the wave starts, and each spawnee then gets them
    // from it.
    ASSERT_NE(wave->getFogEvent(), nullptr);
    spawnAll(wave);
    ASSERT_EQ(wave->getSpawned().size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
        const FateComponent* f = fate(spawnee(wave, i));
        // Exactly one event each: later updates do not send it again to a spawnee that has it.
        EXPECT_EQ(f->fogs, 1);
        // From the top byte down: blue 0.25 * 255 = 63.75 is cut to 0x3F, green 127.5 to 0x7F,
        // then red and alpha are 0xFF each. Rounding would give 0x40 and 0x80, so the fractions
        // must be dropped.
        EXPECT_EQ(f->fogColor, 0x3F7FFFFFu) << std::hex << f->fogColor;
        EXPECT_EQ(f->fogValue, 12.f);
    }
}

// The cooked template: the timed spawner's fields, then the bank, the tween
// sets, the two flags, the two paths and the reward event; every cut fails.
TEST_F(ShooterSpawnerTest, TheTemplateReadsBackAndACutFails) {
    Bor_ShooterSpawnerComponent_Template tpl;
    // The flag word 3 sets bits 0 and 1, so a field read back as a plain yes or no would not pass.
    bankOf(tpl, 12, 3u);
    tpl.m_tweenSets.push_back(StringID("swoop"));
    tpl.m_cameraRelative = 1;
    tpl.m_bindSpawnees = 1;
    tpl.m_smallReward = Path(SmallPath);
    tpl.m_bigReward = Path(BigPath);
    // Uses the derived-looking class on purpose in the round trip: the cast further down shows
    // that the event comes back as the class that was written, for which that class has to be in
    // the events factory.
    tpl.setRewardEvent(new Bor_EventSpawnRewardGlet());
    ArchiveMemory archive;
    {
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataWrite);
    }
    // Copied out of the archive so that shorter beginnings of the same data can be read below.
    const std::vector<u8> bytes(archive.getData(), archive.getData() + archive.getSize());
    // Reads from an archive of its own each time and reports the serializer's failure state, so
    // the result tells whether the data sufficed, not whether the fields are right.
    auto read = [](const std::vector<u8>& b, Bor_ShooterSpawnerComponent_Template& out) {
        ArchiveMemory in(b.data(), u32(b.size()));
        CSerializerObjectBinary s(&in);
        out.Serialize(&s, ESerializeFlag_DataRead);
        return !s.hasFailed();
    };
    Bor_ShooterSpawnerComponent_Template back;
    ASSERT_TRUE(read(bytes, back));
    ASSERT_EQ(back.m_spawnBank.m_spawns.size(), 1u);
    EXPECT_EQ(back.m_spawnBank.m_spawns[0].m_flags, 3u);
    ASSERT_EQ(back.m_tweenSets.size(), 1u);
    EXPECT_EQ(back.m_cameraRelative, 1);
    EXPECT_EQ(back.m_bindSpawnees, 1);
    EXPECT_EQ(back.m_bigReward, Path(BigPath));
    EXPECT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_rewardEvent), nullptr);
    // Starts with no data at all and stops short of the full size. Since 7 and 4 have no common
    // factor, the cuts fall at varying places within four-byte fields, not just at their borders.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        // A new template for each cut, so that nothing from an earlier partial read is left in it.
        Bor_ShooterSpawnerComponent_Template part;
        EXPECT_FALSE(read(std::vector<u8>(bytes.begin(), bytes.begin() + long(cut)), part)) << cut;
    }
}

} // namespace
} // namespace shooterspawnertest
