// The dance stone: its windows against the bar, a player's stick in time,
// a companion that never misses, the takeover, rewards, the snap, the
// answers to characters, feedback; its template as our writer writes it and
// a cut record failing.
#include "game/hazards/Bor_DanceStoneComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace dancestonetest {
namespace {

using namespace ZOK;
typedef Bor_DanceStoneComponent S;
typedef Bor_DanceStoneComponent_Template ST;

class RecordingAnim : public AnimLightComponent {
public:
    // Only the requests are kept, so a repeated request for the same feedback would show up as an
    // extra entry.
    void setAnim(const StringID& name, u32) override { played.push_back(name); }
    std::vector<StringID> played;
};

class SnapLog final : public IEventListener {
public:
    void listenTo(Actor& a) { a.registerEvent(Bor_EventSnapDance::GetClassCRCStatic(), this); }
    // The dance number is kept because it tells the stone's own snap, 1, from the one a door sends
    // on opening, 0.
    void onEvent(Event* e) override {
        if (Bor_EventSnapDance* snap = DynamicCast<Bor_EventSnapDance>(e))
            snaps.push_back(snap->m_dance);
    }
    std::vector<i32> snaps;
};

// In the rows the count stays at 3 even when the window is open, because it changes only at the
// moment a window closes. Both bounds are outside. A window whose end is before its start does not
// wrap around the bar, and comparisons with NaN are false, so no position means no open window.
TEST(Bor_DanceStoneTempoTest, AWindowIsOpenStrictlyInsideItsBoundsAndCountsWhenItCloses) {
    const struct {
        const char* name;
        f32 start, end, pos;
        bool open;
    } rows[] = {
        {"inside", 0.f, 0.2f, 0.1f, true},
        {"on the start", 0.f, 0.2f, 0.f, false},
        {"on the end", 0.f, 0.2f, 0.2f, false},
        {"end before start", 0.5f, 0.3f, 0.4f, false},
        {"end equal to start", 0.5f, 0.5f, 0.5f, false},
        {"no metronome (NaN)", 0.f, 1.f, std::nanf(""), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        S::Tempo t;
        t.m_start = row.start;
        t.m_end = row.end;
        u32 count = 3;
        t.update(row.pos, count);
        EXPECT_EQ(t.m_isInWindow, row.open);
        EXPECT_EQ(count, 3u);
    }
    S::Tempo t;
    t.m_start = 0.f;
    t.m_end = 0.2f;
    u32 count = 3;
    t.update(0.1f, count);
    // The hit is set from outside while the window is open. Closing then turns 3 into 4 and clears
    // the mark, so the same hit cannot count for the next window. The next window closes without
    // one and resets 4 to 0.
    t.m_isHit = true;
    t.update(0.3f, count);
    EXPECT_EQ(count, 4u) << "closed hit";
    EXPECT_FALSE(t.m_isHit);
    t.update(0.1f, count);
    t.update(0.3f, count);
    EXPECT_EQ(count, 0u) << "closed missed";
}

// A door, one eye and one stone are joined as in play: the stone reports to its eye and the eye to
// its door. Each case changes the templates first, calls build(), lets someone enter, and then
// drives the bar with beat() or danceBar().
class DanceStoneTest : public doortest::DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        if (!MetronomeManager::instance()) {
            m_metronomes.reset(new MetronomeManager());
            MetronomeManager::setInstance(m_metronomes.get());
        }
        // The warm-up lasts a single default frame, so the dance is reached quickly, and 100 s of
        // dance keep the door from finishing during a case.
        m_doorTpl.m_warmupDuration = 0.01f;
        m_doorTpl.m_danceDuration = 100.f;
    }
    void TearDown() override {
        m_metronomes.reset();
        DoorWorldFixture::TearDown();
    }
    // A door at the origin, its eye above, the stone at (2, 0).
    void build(bool withAnim = false) {
        Actor& d = actorAt(Vec2d(0.f, 0.f));
        d.setScale(Vec2d(1.f, 1.f));
        m_door = zoktest::addLoadedComponent<Bor_DanceDoorComponent>(d, m_doorTpl);
        Actor& e = actorAt(Vec2d(0.f, 3.f));
        e.createParentBind(0, &d, ActorBind::Root, 0, 1, 0, 0);
        e.getParentBind()->setParent(d.getRef());
        m_eye = zoktest::addLoadedComponent<Bor_DanceEyeComponent>(e, m_eyeTpl);
        m_eye->onResourceReady();
        Actor& s = actorAt(Vec2d(2.f, 0.f));
        LinkComponent* links = new LinkComponent();
        links->getChildren().push_back(linkTo(e));
        s.addComponent(links);
        links->setTemplate(&m_linkTpl);
        links->onActorLoaded(Pickable::HotReloadType(0));
        if (withAnim) {
            m_anim = new RecordingAnim();
            s.addComponent(m_anim);
        }
        m_stone = zoktest::addLoadedComponent<S>(s, m_tpl);
        m_stone->onResourceReady();
        m_stone->onBecomeActive();
    }
    // A dancer's entry passes from stone to eye to door within one frame. The way back is slower:
    // the stone learns of the door's new state in the next frame.
    void frame(f32 dt = 0.01f) {
        m_stone->Update(dt);
        m_eye->Update(dt);
        m_door->Update(dt);
    }
    // Entering and leaving are the same event from the stone's detector, told apart by
    // m_activated; the activator is the one who moved.
    void enter(Actor& who, bool in = true) {
        EventTrigger e;
        e.m_activated = in ? 1 : 0;
        e.setActivator(who.getRef());
        m_stone->getActor()->onEvent(&e);
    }
    // The bar at fraction f for one frame, then the stick (0: none) from
    // the player, as the pad's input reaches the stone between two frames.
    void beat(f32 f, f32 stick = 0.f, u32 player = 0) {
        Metronome* game = MetronomeManager::instance()->getMetronome(MetronomeType_Game);
        game->start();
        game->update(0, m_bar, f);
        frame();
        if (stick != 0.f)
            m_stone->Receive(player, stick, S::MoveYAction);
    }
    // One bar: up in the up window, down in the down window.
    void danceBar(f32 up = 1.f, f32 down = -1.f) {
        beat(0.1f, up);
        beat(0.3f);
        beat(0.6f, down);
        beat(0.8f);
        ++m_bar;
    }
    // The first frame brings the dancer to the door and starts the warm-up, the second ends it,
    // and the third is spare. The assertion leaves only this helper, so the calling case runs on
    // after a failure.
    void toDance() {
        for (int i = 0; i < 3 && m_door->getState() != Bor_DanceDoorComponent::State_Dance; ++i)
            frame();
        ASSERT_EQ(m_door->getState(), Bor_DanceDoorComponent::State_Dance);
    }

    std::unique_ptr<MetronomeManager> m_metronomes;
    LinkComponent_Template m_linkTpl;
    Bor_DanceDoorComponent_Template m_doorTpl;
    Bor_DanceEyeComponent_Template m_eyeTpl;
    ST m_tpl;
    Bor_DanceDoorComponent* m_door = nullptr;
    Bor_DanceEyeComponent* m_eye = nullptr;
    S* m_stone = nullptr;
    RecordingAnim* m_anim = nullptr;
    // Counts on across rows and is not reset by build().
    u32 m_bar = 1;
};

TEST_F(DanceStoneTest, APlayerInTimeCountsEachWindowAndIsRewardedForEach) {
    build();
    EXPECT_EQ(m_eye->getStone(), ActorRef(m_stone->getActor())) << "the stone named itself to its eye";
    // Standing five units above the stone keeps the player beyond the snap distance, so no snap
    // mixes with the counting.
    Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
    enter(hero);
    toDance();
    std::vector<u32> counts;
    for (int bar = 0; bar < 3; ++bar) {
        beat(0.1f, 1.f);
        // The count is read after each window has closed, which is why it rises by one at a time:
        // 1 and 2 in the first bar, up to 6 in the third.
        beat(0.3f);
        counts.push_back(m_stone->getDanceCount());
        beat(0.6f, -1.f);
        beat(0.8f);
        counts.push_back(m_stone->getDanceCount());
        ++m_bar;
    }
    EXPECT_EQ(counts, (std::vector<u32>{1, 2, 3, 4, 5, 6}));
    // Six hits give one reward each, the sixth at the goal included. Six is also the default goal,
    // so the success has reached the eye.
    EXPECT_EQ(m_stone->getRewardsSpawned(), 6u);
    EXPECT_TRUE(m_stone->isPlayerGoalReached());
    m_eye->Update(0.f);
    EXPECT_TRUE(m_eye->isUnlock());
}

// A miss resets the count but takes back no rewards. In the first row the count goes 1, 2, 3, 0
// with three rewards; in the second 1, 0, 1, 2, again with three. The stick held up scores in the
// up window and misses in the down one, so it goes 1, 0, 1, 0 with two. At half strength nothing
// scores.
TEST_F(DanceStoneTest, TheReadersWindowCases) {
    const struct {
        const char* name;
        std::vector<std::pair<f32, f32>> bar; // up stick, down stick per bar
        u32 count;
        u32 rewards;
    } rows[] = {
        {"a missed down window resets", {{1.f, -1.f}, {1.f, 0.f}}, 0, 3},
        {"a miss then two hits", {{1.f, 0.f}, {1.f, -1.f}}, 2, 3},
        {"the stick held up: only the ups score", {{1.f, 1.f}, {1.f, 1.f}}, 0, 2},
        {"a push too weak", {{0.5f, -0.5f}}, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        build();
        Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
        enter(hero);
        toDance();
        for (const auto& b : row.bar)
            danceBar(b.first, b.second);
        EXPECT_EQ(m_stone->getDanceCount(), row.count);
        EXPECT_EQ(m_stone->getRewardsSpawned(), row.rewards);
    }
}

TEST_F(DanceStoneTest, InputFromAnotherPlayerOrActionIsIgnored) {
    build();
    Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
    playerAt(1, Vec2d(3.f, 5.f));
    enter(hero);
    toDance();
    // Both inputs arrive while the up window is open, so timing cannot be why they are ignored.
    // One comes from the second player, the other from the right player with another action.
    beat(0.1f, 1.f, 1);
    m_stone->Receive(0, 1.f, StringID(0x1234u));
    beat(0.3f);
    EXPECT_EQ(m_stone->getDanceCount(), 0u);
}

TEST_F(DanceStoneTest, ACompanionCountsWhileTheDoorIsIdleAndAPlayerTakesOver) {
    // The long warm-up keeps the door from reaching its dance during the whole case.
    m_doorTpl.m_warmupDuration = 100.f;
    build();
    Actor& companion = actorAt(Vec2d(2.f, 0.f));
    enter(companion);
    // No stick is given in these beats: a companion's windows count as hit by themselves, one for
    // up and one for down.
    beat(0.1f);
    beat(0.3f);
    beat(0.6f);
    beat(0.8f);
    EXPECT_EQ(m_stone->getDanceCount(), 2u) << "never misses, whatever the door";
    EXPECT_EQ(m_stone->getRewardsSpawned(), 0u) << "no rewards for a companion";
    EXPECT_EQ(m_stone->getDancer(), ActorRef(&companion));
    Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
    // The takeover starts from zero, so the companion's two hits do not help the player towards
    // the goal.
    enter(hero);
    EXPECT_EQ(m_stone->getDancer(), ActorRef(&hero));
    EXPECT_EQ(m_stone->getDanceCount(), 0u);
    Actor& other = actorAt(Vec2d(2.f, 0.f));
    enter(other);
    EXPECT_EQ(m_stone->getDancer(), ActorRef(&hero)) << "a companion never takes a player's stone";
    // Leaving is checked against the current dancer, so someone refused earlier can go without
    // disturbing the player.
    enter(other, false);
    EXPECT_EQ(m_stone->getDancer(), ActorRef(&hero)) << "only the dancer leaving frees it";
    enter(hero, false);
    EXPECT_FALSE(m_stone->getDancer().isValid());
}

// The reward depends on the count after the hit. The first bar reaches 1, worth 1, then 2, which
// is the goal and worth 5. The second bar reaches 3 and 4, each worth 5, for 16 in all.
TEST_F(DanceStoneTest, RewardsBelowAndFromTheGoal) {
    m_tpl.m_danceGoal = 2;
    m_tpl.m_rewardBelowGoal = 1;
    m_tpl.m_rewardAtGoal = 5;
    build();
    Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
    enter(hero);
    toDance();
    danceBar();
    EXPECT_EQ(m_stone->getRewardsSpawned(), 1u + 5u) << "count 1 below the goal, count 2 at it";
    danceBar();
    EXPECT_EQ(m_stone->getRewardsSpawned(), 1u + 5u + 5u + 5u);
}

// The limits themselves still snap, 0.1 across and 0.375 up. The last row lies below the stone,
// which shows that the distance is taken without its sign.
TEST_F(DanceStoneTest, APlayerDancerCloseEnoughIsSnappedOnce) {
    const struct {
        const char* name;
        Vec2d offset;
        bool snapped;
    } rows[] = {
        {"on the stone", Vec2d(0.f, 0.f), true},           {"at the x distance", Vec2d(0.1f, 0.f), true},
        {"past the x distance", Vec2d(0.2f, 0.f), false},  {"at the y distance", Vec2d(0.f, 0.375f), true},
        {"past the y distance", Vec2d(0.f, -0.5f), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        build();
        Actor& hero = playerAt(0, Vec2d(2.f, 0.f) + row.offset);
        // The player starts flipped so that the turn to the right can be seen.
        hero.setFlipped(1);
        SnapLog log;
        log.listenTo(hero);
        enter(hero);
        frame();
        // The player is still within reach in this second frame, so a stone that forgot its snap
        // would send another.
        frame();
        EXPECT_EQ(log.snaps.size(), row.snapped ? 1u : 0u);
        EXPECT_EQ(m_stone->isSnapSent(), row.snapped);
        if (row.snapped) {
            EXPECT_EQ(log.snaps[0], 1);
            EXPECT_EQ(hero.isFlipped(), 0) << "turned to face right";
        }
        hero.setPos(Vec3d(-50.f, 0.f, 0.f));
        m_stone->getActor()->setPos(Vec3d(-50.f, 0.f, 0.f)); // out of the next row's way
    }
}

TEST_F(DanceStoneTest, TheStoneAnswersWhoMayDanceOnIt) {
    build();
    Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
    Actor& companion = actorAt(Vec2d(4.f, 0.f));
    // The four answers are listed as can dance, door idle, door open and taken. A new query each
    // time keeps old answers out.
    const auto ask = [&](Actor& who) {
        Bor_EventCanDanceOnStone q;
        q.setSender(who.getRef());
        m_stone->getActor()->onEvent(&q);
        return std::vector<i32>{q.m_canDance, q.m_doorIdle, q.m_doorOpen, q.m_taken};
    };
    EXPECT_EQ(ask(companion), (std::vector<i32>{1, 1, 0, 0})) << "free, door idle";
    enter(hero);
    // A refusal because of another dancer leaves both door answers at 0, though the door is idle.
    // They mean something only when the stone is not taken by someone else.
    EXPECT_EQ(ask(companion), (std::vector<i32>{0, 0, 0, 1})) << "taken";
    // No frame has run since the player entered, so the door has not yet left its idle state.
    EXPECT_EQ(ask(hero), (std::vector<i32>{1, 1, 0, 0})) << "its own dancer";
    toDance();
    EXPECT_EQ(ask(hero), (std::vector<i32>{1, 0, 0, 0})) << "the door dances";
    // The query for an empty stone goes on to the door.
    Bor_EventQueryEmptyStone q;
    // The only stone's dancer reached the eye during the frames of toDance(), so the door finds
    // nothing free and names itself.
    m_stone->getActor()->onEvent(&q);
    EXPECT_EQ(q.m_door, m_door->getActor()->getRef()) << "every stone taken: the door answers itself";
}

TEST_F(DanceStoneTest, FeedbackFollowsTheCountAndTheDoor) {
    // With a goal of 1, a single hit is enough to move the feedback from waiting to dancing.
    m_tpl.m_danceGoal = 1;
    build(true);
    Actor& hero = playerAt(0, Vec2d(2.f, 5.f));
    enter(hero);
    frame();
    EXPECT_EQ(m_stone->getFeedbackState(), 0) << "nothing before the dance";
    toDance();
    frame(); // the stone sees the dance at its next update
    EXPECT_EQ(m_stone->getFeedbackState(), 2);
    beat(0.1f, 1.f);
    beat(0.3f);
    EXPECT_EQ(m_stone->getFeedbackState(), 1);
    // Several frames pass in each feedback state, yet each animation is asked for once, when the
    // state changes.
    EXPECT_EQ(m_anim->played, (std::vector<StringID>{S::WaitAnim, S::DanceAnim}));
}

TEST(Bor_DanceStoneTemplateTest, FieldsInOrderTwoWindowsAndACutRecordFails) {
    ST t;
    // These defaults are the ones the fixture's beats rely on: 0.1 and 0.6 have to stay inside the
    // windows, 0.3 and 0.8 outside.
    EXPECT_EQ(t.m_upWindow.m_end, 0.2f);
    EXPECT_EQ(t.m_downWindow.m_start, 0.5f);
    EXPECT_EQ(t.m_downWindow.m_end, 0.7f);
    EXPECT_EQ(t.m_danceGoal, 6u);
    t.m_danceGoal = 2;
    t.m_upWindow.m_start = 0.05f;
    t.m_rewardAtGoal = 7;
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    testsupport::Bytes tail;
    // The reward below the goal keeps its default of 1 and the one at the goal is changed to 7, so
    // the two differ and their order can be checked.
    testsupport::putBE32(tail, 1u);
    testsupport::putBE32(tail, 7u);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 8, bytes.end()), tail) << "the rewards last";
    ST back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_danceGoal, 2u);
    // Exact equality is right for these fractions, because the same float bits are written and
    // read back without any arithmetic.
    EXPECT_EQ(back.m_upWindow.m_start, 0.05f);
    EXPECT_EQ(back.m_downWindow.m_end, 0.7f);
    for (size_t cut : {size_t(1), size_t(4), bytes.size() / 2, bytes.size() - 1}) {
        ST cutBack;
        EXPECT_TRUE(testsupport::readRecord(cutBack, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace dancestonetest
