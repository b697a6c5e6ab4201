// The boss weak point on the puzzles' world: the weak point's actor with a
// light component that keeps the animations asked of it, players of the
// faction that counts, and linked children (a reward that may accept the
// launch, a door) whose logs keep what they are told.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace weakpointtest {

using namespace ZOK;
using Tobbo = Bor_BossTobboAIComponent;

// Differs from 0, the faction an attacker without an AI record has, and from the template's
// default of 0xFFFFFFFF, so neither can pass for the player.
constexpr u32 PlayerFaction = 1;
const StringID Idle("idle"), Appear("appear"), Hide("hide"), HitAnim("hit"), Death("death");

// Keeps the animations asked of it and the restarts, without playing them.
class KeptAnims final : public AnimLightComponent {
public:
    // The base class is not called, so no animation runs and no marker arrives by itself; tests
    // send markers by hand through marker(). played and blends grow together, so the same index in
    // both describes one request.
    void setAnim(const StringID& name, u32 blend) override {
        played.push_back(name);
        blends.push_back(blend);
    }
    // Counted apart from played, because a restart names no animation and would not show up there.
    void resetCurTime() override { ++restarts; }
    // Gives an invalid id when nothing was asked, so a test can compare it without checking for an
    // empty list first.
    StringID last() const { return played.empty() ? StringID() : played.back(); }
    std::vector<StringID> played;
    std::vector<u32> blends;
    int restarts = 0;
};

// A linked child: answers the launch query with its flag and keeps the
// launches, triggers and weak-point hits it is told.
class ChildLog final : public IEventListener {
public:
    // The launch query is listened for like the other events, because a child answers it by
    // writing into the event itself.
    void listenTo(Actor& a) {
        for (u32 crc : {Bor_EventQueryChildLaunch::GetClassCRCStatic(), Bor_EventChildLaunch::GetClassCRCStatic(),
                        EventTrigger::GetClassCRCStatic(), EventBossTobbonHit::GetClassCRCStatic()})
            a.registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryChildLaunch>(e)) {
            // A refusing child leaves the value as it found it, so the answer of another child is
            // not overwritten.
            if (accepts)
                q->m_value = 1;
        } else if (auto* l = DynamicCast<Bor_EventChildLaunch>(e)) {
            launches.push_back(*l);
        } else if (auto* t = DynamicCast<EventTrigger>(e)) {
            triggers.push_back(*t);
            // Triggers and hits go to separate vectors, which lose their relative order; one
            // letter per event keeps it, so a trigger followed by a hit reads "TH".
            order.push_back('T');
        } else if (DynamicCast<EventBossTobbonHit>(e)) {
            hits.push_back(e->getSender());
            order.push_back('H');
        }
    }
    bool accepts = false;
    std::vector<Bor_EventChildLaunch> launches;
    std::vector<EventTrigger> triggers;
    std::vector<ObjectRef> hits;
    std::string order;
};

// A test fills m_tpl and links its children first, then calls load(), then sends events. The
// helpers that send events use m_tobbo, which is null until load() has run.
class WeakPointFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // Only one manager is wanted: when one already exists m_ai stays empty, and the reset in
        // TearDown then does nothing.
        if (!AIManager::instance())
            m_ai.reset(new AIManager());
        m_tpl.m_idleAnim = Idle;
        m_tpl.m_appearAnim = Appear;
        m_tpl.m_hideAnim = Hide;
        m_tpl.m_hitAnim = HitAnim;
        m_tpl.m_deathAnim = Death;
        m_tpl.m_faction = PlayerFaction;
        m_player = &playerAt(0, Vec2d(-2.f, 0.f));
        factionOf(*m_player, PlayerFaction);
        m_weak = &actorAt(Vec2d(0.f, 1.f));
    }
    void TearDown() override {
        for (auto& [actor, log] : m_children)
            for (u32 crc : {Bor_EventQueryChildLaunch::GetClassCRCStatic(), Bor_EventChildLaunch::GetClassCRCStatic(),
                            EventTrigger::GetClassCRCStatic(), EventBossTobbonHit::GetClassCRCStatic()})
                actor->unregisterEvent(crc, log);
        PuzzleFixture::TearDown();
        // Released after the base teardown, so the manager made here still exists while the base
        // clears its world.
        m_ai.reset();
    }
    void factionOf(Actor& a, u32 faction) {
        // addActor may give no record; the actor then keeps no faction from here.
        if (AIData* data = AIManager::instance()->addActor(ActorRef(&a), DepthRange(a.getDepth())))
            data->m_faction = faction;
    }
    // A linked child of the weak point; link before load().
    Actor& child(ChildLog& log, bool accepts) {
        Actor& a = actorAt(Vec2d(3.f, 0.f));
        log.accepts = accepts;
        log.listenTo(a);
        m_children.push_back({&a, &log});
        link(*m_weak, a);
        // Starts disabled, so that finding the child enabled later proves that the launch did it.
        a.disable();
        return a;
    }
    // The animation component is added first, so it is already on the actor when the weak point is
    // loaded.
    Tobbo& load() {
        m_anims = new KeptAnims();
        m_weak->addComponent(m_anims);
        m_tobbo = zoktest::addLoadedComponent<Tobbo>(*m_weak, m_tpl);
        return *m_tobbo;
    }
    // Sent straight to the component, past the actor's event registration. A test about what the
    // weak point listens for must go through m_weak->onEvent instead.
    void punch(const Actor& from) {
        PunchStim p;
        p.setSender(from.getRef());
        m_tobbo->onEvent(&p);
    }
    // Without an activator the event keeps its default one. A later trigger without an activator
    // is therefore not the same as repeating the first, which matters to the tests that notify the
    // activator.
    void trigger(const Actor* activator = nullptr) {
        EventTrigger t;
        t.m_activated = 1;
        if (activator)
            t.m_activator = activator->getRef();
        m_tobbo->onEvent(&t);
    }
    void generic(const char* id) {
        EventGeneric g;
        g.m_id = StringID(id);
        m_tobbo->onEvent(&g);
    }
    // Markers are named by number here: the value becomes the StringID that the weak point
    // compares with its marker constants.
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_tobbo->onEvent(&e);
    }
    // Shown as data shows it: the trigger, then (single-hit mode) the
    // appear animation's marker.
    void expose() {
        trigger();
        if (!m_tpl.m_multiHit)
            marker(Tobbo::ExposeMarker);
    }

    std::unique_ptr<AIManager> m_ai;
    Bor_BossTobboAIComponent_Template m_tpl;
    Actor* m_player = nullptr;
    Actor* m_weak = nullptr;
    KeptAnims* m_anims = nullptr;
    Tobbo* m_tobbo = nullptr;
    std::vector<std::pair<Actor*, ChildLog*>> m_children;
};

// (state, event, mode) → (state, animation): one event on a weak point made
// hidden, exposed or dying first.
enum class Before { Hidden, Exposed, Dying };
// Punch comes from the player, whose faction counts, and Trigger carries no activator. Open and
// Close are generic events, and the last three are animation markers.
enum class Then { Punch, Trigger, Open, Close, ExposeMarker, HideMarker, DiedMarker };

// exposed, dying and anim are what must hold after the one event in then; before and multiHit
// describe the setup.
struct StepRow {
    const char* name;
    Before before;
    Then then;
    i32 multiHit;
    i32 exposed;
    i32 dying;
    StringID anim; // the animation asked by the event (invalid: none)
};

class WeakPointStepTest : public WeakPointFixture, public ::testing::WithParamInterface<StepRow> {};

TEST_P(WeakPointStepTest, OneEventMovesTheWeakPointAsItsRowSays) {
    const StepRow& row = GetParam();
    m_tpl.m_multiHit = row.multiHit;
    // Two hits separate the modes. With multiHit 1 the first punch leaves one hit to go and plays
    // the hit animation; with multiHit 0 the first punch is already decisive, whatever the count.
    m_tpl.m_hitCount = 2;
    load();
    if (row.before != Before::Hidden)
        expose();
    // Single-hit mode needs one punch to start dying, multi-hit mode needs both of the two hits
    // set above.
    if (row.before == Before::Dying) {
        punch(*m_player);
        if (row.multiHit)
            punch(*m_player);
        ASSERT_TRUE(m_tobbo->isDying());
    }
    // Taken after the setup, so the appear and death animations asked for on the way to the
    // starting state are not credited to the event under test.
    const size_t asked = m_anims->played.size();
    switch (row.then) {
    case Then::Punch:
        punch(*m_player);
        break;
    case Then::Trigger:
        trigger();
        break;
    case Then::Open:
        generic("Open");
        break;
    case Then::Close:
        generic("Close");
        break;
    case Then::ExposeMarker:
        marker(Tobbo::ExposeMarker);
        break;
    case Then::HideMarker:
        marker(Tobbo::HideMarker);
        break;
    case Then::DiedMarker:
        marker(Tobbo::DiedMarker);
        break;
    }
    EXPECT_EQ(m_tobbo->isExposed(), row.exposed);
    EXPECT_EQ(m_tobbo->isDying(), row.dying);
    // An unchanged count gives the invalid id, which is how a row says that no animation is
    // expected.
    const StringID anim = m_anims->played.size() > asked ? m_anims->played.back() : StringID();
    EXPECT_EQ(anim, row.anim);
    EXPECT_LE(m_anims->played.size(), asked + 1) << "one animation per event at most";
}

// In single-hit mode an animation request and the change of state are separate rows: a trigger on
// an exposed weak point asks for Hide but leaves exposed at 1, and only the hide marker brings it
// to 0. The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, WeakPointStepTest,
    ::testing::Values(
        StepRow{"HiddenPunchedDoesNothing", Before::Hidden, Then::Punch, 0, 0, 0, StringID()},
        StepRow{"HiddenTriggeredPlaysAppearAndWaitsForItsMarker", Before::Hidden, Then::Trigger, 0, 0, 0, Appear},
        StepRow{"TheAppearMarkerExposes", Before::Hidden, Then::ExposeMarker, 0, 1, 0, StringID()},
        StepRow{"ExposedTriggeredPlaysHide", Before::Exposed, Then::Trigger, 0, 1, 0, Hide},
        StepRow{"TheHideMarkerHides", Before::Exposed, Then::HideMarker, 0, 0, 0, StringID()},
        StepRow{"ExposedPunchedOnceDies", Before::Exposed, Then::Punch, 0, 0, 1, Death},
        StepRow{"DyingPunchedDoesNothing", Before::Dying, Then::Punch, 0, 0, 1, StringID()},
        StepRow{"DyingTriggeredDoesNothing", Before::Dying, Then::Trigger, 0, 0, 1, StringID()},
        StepRow{"DyingOpenedDoesNothing", Before::Dying, Then::Open, 0, 0, 1, StringID()},
        StepRow{"TheDeathMarkerEndsDying", Before::Dying, Then::DiedMarker, 0, 0, 0, StringID()},
        StepRow{"HiddenOpenedPlaysAppear", Before::Hidden, Then::Open, 0, 0, 0, Appear},
        StepRow{"HiddenClosedDoesNothing", Before::Hidden, Then::Close, 0, 0, 0, StringID()},
        StepRow{"ExposedClosedPlaysHide", Before::Exposed, Then::Close, 0, 1, 0, Hide},
        StepRow{"MultiHitTriggerExposesAtOnce", Before::Hidden, Then::Trigger, 1, 1, 0, Appear},
        StepRow{"MultiHitIgnoresTheAppearMarker", Before::Hidden, Then::ExposeMarker, 1, 0, 0, StringID()},
        StepRow{"MultiHitSecondTriggerHidesWithoutAnimation", Before::Exposed, Then::Trigger, 1, 0, 0, StringID()},
        StepRow{"MultiHitFirstPunchPlaysHit", Before::Exposed, Then::Punch, 1, 1, 0, HitAnim},
        StepRow{"MultiHitCloseStillPlaysHide", Before::Exposed, Then::Close, 1, 1, 0, Hide}),
    [](const ::testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

TEST_F(WeakPointFixture, IdleShowsOnActivationWhileHiddenWithTheDefaultBlend) {
    load();
    m_tobbo->onBecomeActive();
    ASSERT_FALSE(m_anims->played.empty());
    EXPECT_EQ(m_anims->last(), Idle);
    EXPECT_EQ(m_anims->blends.back(), 0xFFFFFFFFu);
    expose();
    // expose() has just asked for the appear animation; clearing it leaves only what the second
    // activation would ask.
    m_anims->played.clear();
    m_tobbo->onBecomeActive();
    EXPECT_TRUE(m_anims->played.empty()) << "an exposed weak point keeps its animation";
}

// The hit count is left at the template's default. The countdown goes from 10 to 6 in four
// punches, stays at 6 while hidden, returns to 10 on the next exposure, and then needs ten fresh
// punches.
TEST_F(WeakPointFixture, TenHitsCountDownAndReExposureResetsTheCountdown) {
    m_tpl.m_multiHit = 1;
    load();
    trigger();
    EXPECT_EQ(m_tobbo->getHitsLeft(), 10u);
    for (int i = 0; i < 4; ++i)
        punch(*m_player);
    EXPECT_EQ(m_tobbo->getHitsLeft(), 6u);
    // Repeated hits ask for the same animation by name, so the restart count is what shows that it
    // begins again each time.
    EXPECT_EQ(m_anims->restarts, 4) << "every hit restarts the hit animation";
    trigger(); // hidden
    EXPECT_FALSE(m_tobbo->isExposed());
    punch(*m_player);
    EXPECT_EQ(m_tobbo->getHitsLeft(), 6u) << "a hidden weak point counts nothing";
    m_anims->played.clear();
    trigger(); // shown again
    EXPECT_EQ(m_tobbo->getHitsLeft(), 10u);
    EXPECT_TRUE(m_anims->played.empty()) << "the appear animation plays on the first exposure only";
    // Nine punches take the count from 10 to 1, so none of them may be decisive.
    for (int i = 0; i < 9; ++i) {
        punch(*m_player);
        EXPECT_EQ(m_anims->last(), HitAnim) << i;
        EXPECT_FALSE(m_tobbo->isDying()) << i;
    }
    punch(*m_player);
    EXPECT_TRUE(m_tobbo->isDying()) << "the tenth hit is decisive";
    EXPECT_FALSE(m_tobbo->isExposed());
    EXPECT_EQ(m_anims->last(), Death);
}

TEST_F(WeakPointFixture, TheDefaultFactionLetsNoAttackerHurtIt) {
    // SetUp chose the player's faction; a freshly made template gives back the default.
    m_tpl.m_faction = Bor_BossTobboAIComponent_Template().m_faction;
    EXPECT_EQ(m_tpl.m_faction, 0xFFFFFFFFu);
    load();
    expose();
    punch(*m_player);
    Actor& stranger = actorAt(Vec2d(1.f, 0.f));
    // Faction 0 does not match 0xFFFFFFFF either, so having no record is no way around the
    // default.
    punch(stranger); // no AI record: faction 0
    EXPECT_TRUE(m_tobbo->isExposed());
    EXPECT_FALSE(m_tobbo->isDying());
}

TEST_F(WeakPointFixture, AnotherFactionOrAGoneAttackerIsIgnored) {
    load();
    expose();
    Actor& enemy = actorAt(Vec2d(1.f, 0.f));
    // The faction becomes 2 against the expected 1. The same punch from the player would start the
    // death at once in this mode.
    factionOf(enemy, PlayerFaction + 1);
    punch(enemy);
    PunchStim gone;
    // An invalid sender leads to no actor, so there is no faction to compare and the punch must be
    // dropped.
    gone.setSender(ObjectRef());
    m_tobbo->onEvent(&gone);
    EXPECT_TRUE(m_tobbo->isExposed());
    EXPECT_FALSE(m_tobbo->isDying());
}

TEST_F(WeakPointFixture, OneChildAcceptingTheLaunchIsLaunchedFromTheWeakPointAndAllChildrenHearOfTheHit) {
    ChildLog refusing, reward, door;
    // The refusing child is linked ahead of the accepting one, so a refusal must not end the
    // search for a child to launch.
    Actor& first = child(refusing, false);
    Actor& launched = child(reward, true);
    child(door, false);
    load();
    // Moved after load(), so the launch origin checked below must be the place at the moment of
    // the hit and not the one at loading.
    m_weak->setPos(Vec3d(4.f, 2.f, 0.f));
    expose();
    punch(*m_player);
    EXPECT_TRUE(refusing.launches.empty());
    EXPECT_FALSE(first.isEnabled()) << "a refusing child is left alone";
    ASSERT_EQ(reward.launches.size(), 1u);
    EXPECT_TRUE(launched.isEnabled());
    EXPECT_EQ(reward.launches[0].getSender(), launched.getRef()) << "the child sends its own launch";
    EXPECT_EQ(reward.launches[0].m_launchOrigin, Vec3d(4.f, 2.f, 0.f));
    // The launch picks one child, but the notification does not: the refusing children get the
    // same trigger and hit as the launched one.
    for (ChildLog* log : {&refusing, &reward, &door}) {
        EXPECT_EQ(log->order, "TH") << "a trigger first, then the weak point's hit";
        ASSERT_EQ(log->triggers.size(), 1u);
        EXPECT_EQ(log->triggers[0].getSender(), m_weak->getRef());
        EXPECT_EQ(log->triggers[0].m_activated, 1);
        EXPECT_FALSE(log->triggers[0].m_activator.isValid());
        ASSERT_EQ(log->hits.size(), 1u);
        EXPECT_EQ(log->hits[0], m_weak->getRef());
    }
}

TEST_F(WeakPointFixture, WithoutAnAcceptingChildNothingIsLaunched) {
    ChildLog a, b;
    child(a, false);
    child(b, false);
    load();
    expose();
    // Called directly to read its result, which is 0 when no linked child accepts.
    EXPECT_EQ(m_tobbo->triggerRewards(), 0);
    EXPECT_TRUE(a.launches.empty());
    EXPECT_TRUE(b.launches.empty());
}

TEST_F(WeakPointFixture, FlagNineNotifiesNobodyUntilTheDeathMarkerThenTheActivatorToo) {
    m_tpl.m_deferredChildren = 1;
    m_tpl.m_notifyActivator = 1;
    ChildLog door, boss;
    child(door, false);
    Actor& activator = actorAt(Vec2d(-6.f, 0.f));
    boss.listenTo(activator);
    // The activator is not linked to the weak point, so whatever it hears can come only from
    // having been the trigger's activator.
    m_children.push_back({&activator, &boss});
    load();
    // expose() is not used here, because its trigger names no activator. The marker is then sent
    // by hand.
    trigger(&activator);
    marker(Tobbo::ExposeMarker);
    punch(*m_player);
    EXPECT_TRUE(m_tobbo->isDying());
    EXPECT_TRUE(door.order.empty());
    EXPECT_TRUE(boss.hits.empty());
    // The punch alone left both logs empty; this marker releases the children's trigger and hit
    // together with the activator's hit.
    marker(Tobbo::NotifyMarker);
    EXPECT_EQ(door.order, "TH");
    ASSERT_EQ(boss.hits.size(), 1u);
    EXPECT_EQ(boss.hits[0], m_weak->getRef());
}

TEST_F(WeakPointFixture, TheActivatorHearsOfTheHitOnlyWithFlagEightAndNotAfterAGenericEvent) {
    ChildLog boss;
    Actor& activator = actorAt(Vec2d(-6.f, 0.f));
    boss.listenTo(activator);
    m_children.push_back({&activator, &boss});
    m_tpl.m_notifyActivator = 1;
    load();
    trigger(&activator);
    EXPECT_EQ(m_tobbo->getLastActivator(), ActorRef(&activator));
    generic("Nothing");
    EXPECT_FALSE(m_tobbo->getLastActivator().isValid()) << "a generic event has no activator";
    // The generic event cleared the activator, so it has to be named again. The weak point is
    // still hidden through both triggers, as only the marker exposes it, and two triggers from one
    // activator still bring it a single hit.
    trigger(&activator);
    trigger(&activator);
    marker(Tobbo::ExposeMarker);
    punch(*m_player);
    EXPECT_EQ(boss.hits.size(), 1u);
    marker(Tobbo::NotifyMarker);
    EXPECT_EQ(boss.hits.size(), 1u) << "without flag 9 the marker tells nobody";
}

TEST_F(WeakPointFixture, AStompIsAllowedFromAboveWhileExposedAndLandsAsAHit) {
    load();
    EventInteractionQuery query;
    query.setSender(m_player->getRef());
    // The weak point stands at height 1, so 3 is above it and the -3 used further down is below.
    m_player->setPos(Vec3d(0.f, 3.f, 0.f));
    m_tobbo->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 0) << "hidden";
    expose();
    m_tobbo->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 1);
    // A new query is needed because the first already holds the answer 1, which would hide a
    // refusal that writes nothing.
    EventInteractionQuery below;
    below.setSender(m_player->getRef());
    m_player->setPos(Vec3d(0.f, -3.f, 0.f));
    m_tobbo->onEvent(&below);
    EXPECT_EQ(below.getAnswer(), 0) << "from below";
    gameManager().setEnemiesCrushable(0);
    m_player->setPos(Vec3d(0.f, 3.f, 0.f));
    EventInteractionQuery off;
    off.setSender(m_player->getRef());
    m_tobbo->onEvent(&off);
    EXPECT_EQ(off.getAnswer(), 0) << "the scene forbids stomps";
    // Stomps are allowed again before the crush is sent, so it is tried under the same conditions
    // as the accepted query.
    gameManager().setEnemiesCrushable(1);
    EventCrushed crushed;
    crushed.setSender(m_player->getRef());
    m_tobbo->onEvent(&crushed);
    EXPECT_TRUE(m_tobbo->isDying());
}

TEST_F(WeakPointFixture, AnUnstompableWeakPointDoesNotListenForStomps) {
    // Set before load(), so the weak point is loaded already knowing that it cannot be stomped.
    m_tpl.m_stompable = 0;
    load();
    expose();
    EventInteractionQuery query;
    query.setSender(m_player->getRef());
    m_player->setPos(Vec3d(0.f, 3.f, 0.f));
    // Sent through the actor, since the registration is what is tested; a call on m_tobbo would
    // bypass it.
    m_weak->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 0);
    EventCrushed crushed;
    crushed.setSender(m_player->getRef());
    m_weak->onEvent(&crushed);
    EXPECT_FALSE(m_tobbo->isDying());
    // The control case: a punch by the same route does arrive, so the silence above comes from the
    // stomp events not being listened for.
    PunchStim p;
    p.setSender(m_player->getRef());
    m_weak->onEvent(&p);
    EXPECT_TRUE(m_tobbo->isDying()) << "punches still reach it through its actor";
}

} // namespace weakpointtest
