// The talking hat, Fizbo and the Slumbrel over real bubbles and text boxes
// spawned from their templates: the hat's bubble orientation, wake range
// and bounces; Fizbo's triggers and his leaving; the Slumbrel's lines per
// character, its pool, its continue window and its closed start.
#include <gtest/gtest.h>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/friends/TalkingTestSupport.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace talkingcharacterstest {
namespace {

using namespace ZOK;
using namespace talktest;
typedef Bor_TalkingBubbleComponent Bubble;
typedef Bor_TalkingHatAIComponent Hat;
typedef Bor_FizboAIComponent Fizbo;
typedef Bor_SlumbrelAIComponent Slumbrel;

// Hands a named animation marker straight to the component's onEvent, so a test decides when an
// animation has reached a point and no animation has to play. The event is a local and lives only
// for the call.
void marker(ActorComponent& c, u32 name) {
    AnimGameplayEvent e;
    e.m_name = StringID(name);
    c.onEvent(&e);
}

// A component of an actor placed in the scene, given its instance
// sentences before it loads, as the scene's read does.
template <class C, class T>
C* addWithSentences(Actor& actor, const T& tpl, const SafeArray<LocalisationId>& sentences) {
    // The cast is unchecked: C has to be the component class that T's createComponent makes.
    C* c = static_cast<C*>(tpl.createComponent());
    // The component is given the address of the template, not a copy made here, so the template
    // has to outlive it. The fixtures keep theirs as members for that reason.
    c->setTemplate(&tpl);
    actor.addComponent(c);
    c->m_sentences = sentences;
    c->onActorLoaded(Pickable::HotReloadType(0));
    c->onResourceReady();
    return c;
}

// The bubble's text boxes laid out and idle.
void settle(Bubble& b) {
    // A step of zero time lets each box work without using up any reading time. Sentences whose
    // actor or text box is missing are skipped, and a bubble with no sentences makes this a no-op.
    for (u32 i = 0; i < b.getSentenceCount(); ++i)
        if (Actor* a = AIUtils::getActor(b.getSentence(i).m_actor))
            if (UITextBox* box = a->GetComponent<UITextBox>())
                box->Update(0.f);
}

// --- the talking hat -------------------------------------------------------------

// An actor placed anywhere: one without a template keeps its depth
// otherwise.
class Body : public Actor {
public:
    // Writes the position directly instead of going through setPos, so the z given here is the z
    // the body has.
    void placeAt(const Vec3d& p) { m_pos = p; }
};

// The expected value is the angle divided by pi: a dx of 0.5 is 60 degrees, and 60 / 180 gives
// 1/3. The last two rows lie just outside the range of a cosine, where a plain acos would return
// NaN and EXPECT_NEAR would fail; they have to read as 1 and -1.
TEST(Bor_TalkingHatMathTest, TheOrientationFollowsTheBonesAngleFromPlusX) {
    const struct {
        f32 dx, orientation;
    } rows[] = {{1.f, 0.f}, {0.f, 0.5f}, {-1.f, 1.f}, {0.5f, 1.f / 3.f}, {1.0001f, 0.f}, {-1.0001f, 1.f}};
    for (const auto& r : rows)
        EXPECT_NEAR(Hat::orientationFromDirection(r.dx), r.orientation, 1e-6f) << r.dx;
}

class TalkingHatTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        m_hatTpl.m_bubblePath = Path("actor/bubble.act");
    }
    // Makes a hat at the origin; a null bubblePath becomes an empty path, which stands for a hat
    // without a bubble. The path is written into the fixture's one template, which every hat made
    // here points to, so a second call changes it for the first hat as well. A test with two hats
    // should finish with the first before making the second.
    Hat& hat(const SafeArray<LocalisationId>& lines, const char* bubblePath = "actor/bubble.act") {
        m_hatTpl.m_bubblePath = Path(bubblePath ? bubblePath : "");
        Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        // Added before the hat, so the animation component is already on the actor when the hat's
        // onActorLoaded runs.
        zoktest::addLoadedComponent<AnimatedComponent>(*a, m_animTpl);
        Hat* h = addWithSentences<Hat>(*a, m_hatTpl, lines);
        flush();
        return *h;
    }
    // Only delivers the landing. The hat notes it as a request, and the bounce starts, or the
    // request is dropped, in the hat's next Update.
    void land(Hat& h, Actor* who) {
        EventStickOnPolyline stick;
        stick.setActor(who->getRef());
        stick.m_stuck = 1;
        h.onEvent(&stick);
    }
    AnimatedComponent_Template m_animTpl;
    Bor_TalkingHatAIComponent_Template m_hatTpl;
};

TEST_F(TalkingHatTest, TheBubbleIsSpawnedWithTheLinesAndDisabled) {
    Hat& h = hat(ids({ShortLine, LongLine}));
    Actor* bubbleActor = h.getBubbleActor();
    ASSERT_NE(bubbleActor, nullptr);
    EXPECT_FALSE(bubbleActor->isEnabled());
    ASSERT_NE(h.getBubbleComponent(), nullptr);
    EXPECT_EQ(h.getBubbleComponent()->getSentenceCount(), 2u);
    // Without a path there is no bubble, and bounces still animate.
    Hat& bare = hat(ids({ShortLine}), nullptr);
    EXPECT_EQ(bare.getBubbleActor(), nullptr);
    playerAt(0, Vec3d(1.f, 0.f, 0.f));
    // This Update has to come before the landing: it is what notices the player at distance 1, and
    // a landing with nobody near would be dropped.
    bare.Update(0.f);
    EXPECT_TRUE(bare.isPlayerNear());
    land(bare, m_game->getPlayer(0)->getCurrentActorObject());
    bare.Update(0.f);
    EXPECT_TRUE(bare.isBouncing());
    EXPECT_EQ(bare.getBounceCount(), 1u);
}

// The defaults are a detect radius of 5 and a lose radius of 8, both strict. A sleeping hat wakes
// below 5 and a woken one stays awake below 8, so a player hovering around 5 does not make it
// flicker.
TEST_F(TalkingHatTest, TheWakeRangeIsStrictAndTheLoseRadiusKeepsAWokenHat) {
    Hat& h = hat(ids({ShortLine}));
    Actor* hero = playerAt(0, Vec3d(5.f, 0.f, 0.f));
    const struct {
        const char* name;
        Vec3d at;
        bool near;
    } steps[] = {
        {"at the detect radius: asleep", Vec3d(5.f, 0.f, 0.f), false},
        {"just inside: awake", Vec3d(4.99f, 0.f, 0.f), true},
        {"between the radii: still awake", Vec3d(0.f, 7.9f, 0.f), true},
        {"at the lose radius: lost", Vec3d(8.f, 0.f, 0.f), false},
        {"between the radii: nothing wakes", Vec3d(6.f, 0.f, 0.f), false},
    };
    // Detection runs in states 0 and 2 only: a woken hat (state 1) looks
    // again once its animation says it is ready, a hat put to sleep (3) once
    // its animation has reset it.
    auto look = [&h] {
        // Without the marker the hat would stay in a state that does not look for players, and
        // isPlayerNear would still give the answer of the step before.
        if (h.getHatState() == 1)
            marker(h, Hat::MarkerHatReady);
        else if (h.getHatState() == 3)
            marker(h, Hat::MarkerHatReset);
        h.Update(0.f);
    };
    // The rows share one hat and build on each other, so their order matters. The distances 7.9
    // and 6 both lie between the radii, yet the first reads near because the hat was awake and the
    // second does not because the row at 8 put it to sleep.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        hero->setPos(s.at);
        look();
        EXPECT_EQ(h.isPlayerNear(), s.near);
    }
    // A player of another depth layer is ignored (an actor without a
    // template keeps its depth through setPos: placed directly).
    Body* deep = place<Body>(Vec3d(1.f, 0.f, 0.f));
    // In the plane this body is 1 away, and even with the depth counted it is about 2.24 away,
    // well below 5. Only the check of the depth layer can keep the hat asleep. The hero still
    // stands at 6, too far to wake it himself.
    deep->placeAt(Vec3d(1.f, 0.f, 2.f));
    Player* second = m_game->getPlayer(1);
    second->registerActor(deep->getRef(), second->getCurrentGameMode(), 1, 1);
    second->setCurrentActor(deep->getRef());
    second->setActive(1);
    look();
    EXPECT_FALSE(h.isPlayerNear()) << "another depth layer";
    // Slot 1 is switched off again so that the following steps depend on the hero alone.
    second->setActive(0);
    // Dead players and inactive slots are ignored.
    hero->setPos(Vec3d(1.f, 0.f, 0.f));
    look();
    ASSERT_TRUE(h.isPlayerNear());
    // The flag is set directly on the fixture's player type while the hero stays at distance 1, so
    // the loss can only come from his being dead and not from the lose radius.
    static_cast<TalkPlayer*>(m_game->getPlayer(0))->m_dead = 1;
    look();
    EXPECT_FALSE(h.isPlayerNear()) << "dead";
    // Revived and noticed again first: the check for an inactive slot means something only if the
    // hat is awake before it.
    static_cast<TalkPlayer*>(m_game->getPlayer(0))->m_dead = 0;
    look();
    ASSERT_TRUE(h.isPlayerNear());
    m_game->getPlayer(0)->setActive(0);
    look();
    EXPECT_FALSE(h.isPlayerNear()) << "inactive";
    // Slot 0 stays inactive here, so the hat can be woken by slot 2 only. The search has to go on
    // past an empty slot.
    playerAt(2, Vec3d(-1.f, 0.f, 0.f));
    look();
    EXPECT_TRUE(h.isPlayerNear()) << "another slot";
}

TEST_F(TalkingHatTest, EveryBounceOpensOrStepsTheBubbleWhileAPlayerIsNear) {
    Hat& h = hat(ids({ShortLine, MiddleLine, LongLine}));
    Bubble* b = h.getBubbleComponent();
    ASSERT_NE(b, nullptr);
    Actor* hero = playerAt(0, Vec3d(20.f, 0.f, 0.f));
    // Nobody near: the bounce is dropped.
    land(h, hero);
    // The request is cleared, not kept. If it stayed pending, the hat would bounce by itself as
    // soon as the hero came close.
    h.Update(0.f);
    EXPECT_FALSE(h.isBounceRequested());
    EXPECT_FALSE(h.isBouncing());
    EXPECT_FALSE(h.getBubbleActor()->isEnabled());
    hero->setPos(Vec3d(1.f, 1.f, 0.f));
    h.Update(0.f);
    ASSERT_TRUE(h.isPlayerNear());
    // The Update before noticed the player; this second one moves the hat on to state 1. The ready
    // marker then takes it to 2, the state the first bounce starts from.
    h.Update(0.f);
    EXPECT_EQ(h.getHatState(), 1) << "near, nothing pending, the bubble closed";
    marker(h, Hat::MarkerHatReady);
    EXPECT_EQ(h.getHatState(), 2);
    // Landing, bumping and punching each bounce once the last has finished.
    struct Bounce {
        const char* name;
        u32 current;
        bool opening;
    };
    // With three sentences the index runs 0, 1, 2 and back to 0. Only the first bounce finds the
    // bubble closed and asks it to appear; the others step a bubble that is already open.
    const Bounce bounces[] = {{"landing opens", 0, true},
                              {"a bump steps", 1, false},
                              {"a punch steps", 2, false},
                              {"landing wraps", 0, false}};
    int i = 0;
    for (const Bounce& s : bounces) {
        SCOPED_TRACE(s.name);
        if (i == 1) {
            EventBlockedByPolyline bump;
            h.onEvent(&bump);
        } else if (i == 2) {
            PunchStim punch;
            h.onEvent(&punch);
        } else {
            land(h, hero);
        }
        h.Update(0.f);
        EXPECT_TRUE(h.isBouncing());
        EXPECT_FALSE(h.isBounceRequested());
        EXPECT_TRUE(h.getBubbleActor()->isEnabled());
        if (i == 0) {
            EXPECT_EQ(h.getHatState(), 3) << "from ready";
        }
        // Read before the bubble's own Update, because that is where the request is carried out
        // and the bubble becomes open.
        EXPECT_EQ(b->isAppearRequested(), s.opening);
        b->Update(0.f);
        EXPECT_TRUE(b->isOpen());
        EXPECT_EQ(b->getCurrentSentence(), s.current);
        // Ends the bounce. Without this marker the next request in the table would wait instead of
        // starting.
        marker(h, Hat::MarkerBounceFinish);
        EXPECT_FALSE(h.isBouncing());
        ++i;
    }
    EXPECT_EQ(h.getBounceCount(), 4u);
    // While a bounce plays, the next request waits for its end.
    land(h, hero);
    h.Update(0.f);
    // This second landing comes while the fifth bounce still plays. The request stays set and the
    // count stays at 5 until the finish marker; the Update after that starts the sixth.
    land(h, hero);
    h.Update(0.f);
    EXPECT_TRUE(h.isBounceRequested()) << "waits";
    EXPECT_EQ(h.getBounceCount(), 5u);
    marker(h, Hat::MarkerBounceFinish);
    h.Update(0.f);
    EXPECT_EQ(h.getBounceCount(), 6u);
    marker(h, Hat::MarkerBounceFinish);
    // Brings the hat back to state 0, where it looks for players again. Without it the hero's
    // leaving below would go unnoticed.
    marker(h, Hat::MarkerHatReset);
    EXPECT_EQ(h.getHatState(), 0);
    // The player leaving closes the bubble.
    hero->setPos(Vec3d(30.f, 0.f, 0.f));
    h.Update(0.f);
    EXPECT_FALSE(h.isPlayerNear());
    // The bubble is not updated after the hat here, so the request to disappear is still there to
    // be read.
    EXPECT_TRUE(b->isDisappearRequested());
}

// --- Fizbo ---------------------------------------------------------------------

class FizboTest : public TalkFixture {
protected:
    // The disappearAnim flag picks the way out: with an animation name Fizbo passes through
    // Leaving, with an invalid one he goes straight to Hidden. The appear animation is left at its
    // default, so he starts talking without an appearance to wait for.
    Fizbo& fizbo(const char* bubblePath, bool disappearAnim) {
        m_fizboTpl.m_bubblePath = Path(bubblePath);
        m_fizboTpl.m_disappearAnim = disappearAnim ? StringID("leave") : StringID();
        Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        zoktest::addLoadedComponent<AnimatedComponent>(*a, m_animTpl);
        Fizbo* f = addWithSentences<Fizbo>(*a, m_fizboTpl, ids({ShortLine, MiddleLine}));
        flush();
        return *f;
    }
    // Only files the request; Fizbo acts on it in his next Update. Two calls before one frame
    // therefore reach him together.
    static void trigger(Fizbo& f, int on) {
        EventTrigger t;
        t.m_activated = on;
        f.onEvent(&t);
    }
    // One frame of Fizbo and his bubble.
    static void frame(Fizbo& f) {
        // Fizbo goes first, so what he asks of the bubble is carried out within the same frame.
        // One frame after a trigger on, the bubble is already open.
        f.Update(1.f / 60.f);
        if (Bubble* b = f.getBubbleComponent())
            b->Update(1.f / 60.f);
    }
    AnimatedComponent_Template m_animTpl;
    Bor_FizboAIComponent_Template m_fizboTpl;
};

TEST_F(FizboTest, OnAndOffInOneFrameWhileHiddenStartTheAppearanceAndDropTheOff) {
    Fizbo& f = fizbo("actor/bubble_auto.act", true);
    EXPECT_EQ(f.getState(), Fizbo::Hidden);
    EXPECT_TRUE(f.getBubbleActor()->isEnabled()) << "the bubble starts closed itself";
    // Both triggers arrive before a single Update. The on is taken and the off is thrown away;
    // kept, it would send him off as soon as the bubble had run through its sentences.
    trigger(f, 1);
    trigger(f, 0);
    frame(f);
    EXPECT_EQ(f.getState(), Fizbo::Talking) << "no appear animation: straight to talking";
    EXPECT_FALSE(f.isTriggerOffRequested()) << "dropped";
    EXPECT_TRUE(f.getBubbleComponent()->isOpen());
    // A trigger off while hidden is dropped too.
    Fizbo& g = fizbo("actor/bubble_auto.act", true);
    trigger(g, 0);
    frame(g);
    EXPECT_EQ(g.getState(), Fizbo::Hidden);
    EXPECT_FALSE(g.isTriggerOffRequested());
}

TEST_F(FizboTest, HeLeavesOnlyOnceAnAutoAdvancingBubbleIsPastItsLastSentence) {
    Fizbo& f = fizbo("actor/bubble_auto.act", true);
    Bubble* b = f.getBubbleComponent();
    ASSERT_NE(b, nullptr);
    trigger(f, 1);
    frame(f);
    ASSERT_EQ(f.getState(), Fizbo::Talking);
    // Unlike an off while hidden, an off while talking is remembered, and each later frame can act
    // on it once the bubble is done.
    trigger(f, 0);
    frame(f);
    EXPECT_EQ(f.getState(), Fizbo::Talking) << "the bubble is not done";
    EXPECT_TRUE(f.isTriggerOffRequested()) << "the off waits";
    marker(*b, Bubble::MarkerShowText);
    // At most 600 frames, ten seconds at 1/60. The limit makes a bubble that fails to finish show
    // up in the checks below instead of hanging the test.
    for (int i = 0; i < 600 && f.getState() == Fizbo::Talking; ++i) {
        // frame() updates Fizbo and the bubble but not the text boxes, which are actors of their
        // own, so they are updated here on every pass.
        settle(*b);
        frame(f);
    }
    EXPECT_TRUE(b->isFinished());
    EXPECT_EQ(f.getState(), Fizbo::Leaving);
    // Either answer is right: the bubble is updated after Fizbo in the same frame, so it may
    // already have acted on the request to close.
    EXPECT_TRUE(b->isDisappearRequested() || !b->isOpen()) << "his bubble closes";
}

TEST_F(FizboTest, WithABubbleThatDoesNotAutoAdvanceHeNeverLeaves) {
    Fizbo& f = fizbo("actor/bubble.act", false);
    trigger(f, 1);
    frame(f);
    trigger(f, 0);
    marker(*f.getBubbleComponent(), Bubble::MarkerShowText);
    // Two seconds of frames with the off pending. The bubble stays on its sentence and does not
    // count as finished, so the off has nothing to act on.
    for (int i = 0; i < 120; ++i) {
        settle(*f.getBubbleComponent());
        frame(f);
    }
    EXPECT_EQ(f.getState(), Fizbo::Talking);
    EXPECT_TRUE(f.getActor()->isEnabled());
}

TEST_F(FizboTest, ABubbleThatSpawnedNoTextBoxIsDoneAndLetsHimLeave) {
    Fizbo& f = fizbo("actor/bubble_mute.act", false);
    ASSERT_NE(f.getBubbleComponent(), nullptr);
    EXPECT_EQ(f.getBubbleComponent()->getSentenceCount(), 0u);
    trigger(f, 1);
    frame(f);
    ASSERT_EQ(f.getState(), Fizbo::Talking);
    trigger(f, 0);
    // With no sentence to get through, the bubble is done at once, and the off is honoured in this
    // very frame, without a text marker or any waiting.
    frame(f);
    // No disappear animation: straight back to hidden, still enabled.
    EXPECT_EQ(f.getState(), Fizbo::Hidden);
    EXPECT_TRUE(f.getActor()->isEnabled());
}

// --- the Slumbrel ---------------------------------------------------------------

class SlumbrelTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        // A fixed seed makes the draw from the pool the same on every run; the expected value in
        // the first test below depends on it.
        Seeder::resetShared(0);
        // The bubble numbers its sentences in the order of these lists: the hero's two lines are 0
        // and 1, the friend's is 2, and the pool, where there is one, is 3 and 4. The tests
        // compare against these indices, not against the line ids 4 to 8. Slot 0 plays the hero
        // and slot 1 the friend; slot 2 has no dialog.
        Bor_SlumbrelAIComponent_Template::Dialog hero, other;
        hero.m_playerName = StringID("hero");
        hero.m_lines = ids({4, 5});
        other.m_playerName = StringID("friend");
        other.m_lines = ids({6});
        m_tpl.m_dialogs.push_back(hero);
        m_tpl.m_dialogs.push_back(other);
        m_tpl.m_bubblePath = Path("actor/bubble_keep.act");
    }
    // The pool is written into the template before the component loads, because the bubble's
    // sentences are put together from the template. A test without a pool gets a bubble of three
    // sentences.
    Slumbrel& sleeper(bool pool) {
        if (pool)
            m_tpl.m_randomLines = ids({7, 8});
        Actor* a = place<Actor>(Vec3d(0.f, 3.f, 0.f));
        Slumbrel* s = zoktest::addLoadedComponent<Slumbrel>(*a, m_tpl);
        s->onResourceReady();
        flush();
        return *s;
    }
    static void hang(Slumbrel& s, Actor* who, int on) {
        EventHanging e;
        e.setActor(who->getRef());
        e.setHanging(on);
        s.onEvent(&e);
    }
    // The sentence the bubble shows after a grab of `who`, the grab kept.
    static u32 grab(Slumbrel& s, Actor* who) {
        // The caller has to send the release itself. While this player hangs on he is the one
        // being answered, and a grab by another gets no line.
        hang(s, who, 1);
        // If nothing was answered this is still the sentence shown last, so tests that expect
        // silence compare getLinesShown instead.
        return s.getBubbleComponent()->getCurrentSentence();
    }
    Bor_SlumbrelAIComponent_Template m_tpl;
};

TEST_F(SlumbrelTest, EachCharacterHearsHisDialogThenThePool) {
    Slumbrel& s = sleeper(true);
    ASSERT_NE(s.getBubbleComponent(), nullptr);
    EXPECT_EQ(s.getBubbleComponent()->getSentenceCount(), 5u) << "3 dialog lines and 2 of the pool";
    EXPECT_EQ(s.getDialogLineCount(), 3u);
    EXPECT_EQ(s.getRandomLineCount(), 2u);
    Actor* hero = playerAt(0, Vec3d(0.f, 3.f, 0.f));
    Actor* other = playerAt(1, Vec3d(0.f, 3.f, 0.f));
    EXPECT_EQ(grab(s, hero), 0u) << "the hero's first line";
    EXPECT_TRUE(s.getBubbleComponent()->isAppearRequested());
    EXPECT_EQ(s.getLastDialogLine(), 0u);
    EXPECT_EQ(s.getLastPlayerSlot(), 0u);
    hang(s, hero, 0);
    EXPECT_EQ(grab(s, hero), 1u) << "again within the window: his second";
    hang(s, hero, 0);
    // Past his dialog: the pool, by the seeder's next draw (1013904223 % 2).
    EXPECT_EQ(grab(s, hero), 3u + 1013904223u % 2u);
    // The draw is odd, so the remainder is 1 and sentence 4 shows, the second of the pool. It
    // belongs to no dialog, hence NoLine.
    EXPECT_EQ(s.getLastDialogLine(), Slumbrel::NoLine);
    hang(s, hero, 0);
    EXPECT_EQ(grab(s, other), 2u) << "another player starts at his own first line";
}

TEST_F(SlumbrelTest, WithoutAPoolTheDialogCyclesAndACharacterWithoutOneHearsNothing) {
    Slumbrel& s = sleeper(false);
    Actor* hero = playerAt(0, Vec3d(0.f, 3.f, 0.f));
    Actor* third = playerAt(2, Vec3d(0.f, 3.f, 0.f));
    // The hero's dialog has two lines. Without a pool to fall back on, the third grab starts again
    // at 0.
    const u32 expected[] = {0, 1, 0, 1};
    for (u32 line : expected) {
        EXPECT_EQ(grab(s, hero), line);
        hang(s, hero, 0);
    }
    // Five seconds outlast the continue window of three. The zero step after it gives the Slumbrel
    // one more Update with the window run out, so the hero's grabs no longer count when the third
    // player comes.
    s.Update(5.f);
    s.Update(0.f);
    const u32 shown = s.getLinesShown();
    hang(s, third, 1);
    EXPECT_EQ(s.getLinesShown(), shown) << "no dialog, no pool: nothing";
}

TEST_F(SlumbrelTest, TheContinueWindowAfterLettingGoAndASecondHanger) {
    Slumbrel& s = sleeper(false);
    Bubble* b = s.getBubbleComponent();
    Actor* hero = playerAt(0, Vec3d(0.f, 3.f, 0.f));
    Actor* other = playerAt(1, Vec3d(0.f, 3.f, 0.f));
    EXPECT_EQ(grab(s, hero), 0u);
    // A second player grabbing while the hero is answered gets nothing.
    const u32 shown = s.getLinesShown();
    hang(s, other, 1);
    EXPECT_EQ(s.getLinesShown(), shown);
    // The second player is counted as hanging although he got no line. He lets go first, so that
    // the hero's release is the one that leaves nobody hanging.
    EXPECT_EQ(s.getHangerCount(), 2u);
    hang(s, other, 0);
    hang(s, hero, 0);
    EXPECT_FLOAT_EQ(s.getContinueTimer(), 3.f);
    // Nothing else updates the bubble in this test. It has to be open before its closing can be
    // observed.
    b->Update(0.f);
    ASSERT_TRUE(b->isOpen());
    s.Update(2.f);
    EXPECT_FALSE(b->isDisappearRequested()) << "inside the window";
    // One second of the window is left and 1.5 pass: the timer stops at 0 and does not go on to
    // -0.5.
    s.Update(1.5f);
    EXPECT_FLOAT_EQ(s.getContinueTimer(), 0.f);
    s.Update(0.f);
    EXPECT_TRUE(b->isDisappearRequested()) << "the window ran out with nobody answered";
    EXPECT_EQ(grab(s, hero), 0u) << "after the window: the first line again";
}

TEST_F(SlumbrelTest, ItAnswersWhetherItIsOpen) {
    Slumbrel& s = sleeper(false);
    Bor_EventQueryOpen q;
    // The answer comes back in the event itself: the handler writes m_open before onEvent returns.
    s.onEvent(&q);
    EXPECT_EQ(q.m_open, 1);
}

// A closed sleeper and its linked actors, in a scene with links.
class ClosedSlumbrelTest : public linktest::LinkFixture {};

TEST_F(ClosedSlumbrelTest, AClosedSleeperIsSilentOpensOnceAllLetGoAndTriggersItsLinks) {
    // The link is on the owner, with one child, before the Slumbrel is loaded. The child m_a
    // counts the triggers it receives, while m_b and m_c do the hanging.
    LinkComponent* link = makeLink(m_owner);
    link->addChild(rel("a"), 1);
    Bor_SlumbrelAIComponent_Template tpl;
    tpl.m_startClosed = 1;
    Slumbrel* s = zoktest::addLoadedComponent<Slumbrel>(*m_owner, tpl);
    ASSERT_TRUE(s->isClosed());
    Bor_EventQueryOpen q;
    s->onEvent(&q);
    EXPECT_EQ(q.m_open, 0);
    EventHanging e;
    e.setActor(m_b->getRef());
    e.setHanging(1);
    s->onEvent(&e);
    e.setActor(m_c->getRef());
    s->onEvent(&e);
    EXPECT_EQ(s->getHangerCount(), 2u);
    EXPECT_EQ(s->getLinesShown(), 0u);
    // The event still names m_c, so this is his release. The count falls from 2 to 1, and the
    // Slumbrel opens only at 0.
    e.setHanging(0);
    s->onEvent(&e);
    EXPECT_TRUE(s->isClosed()) << "one still hangs";
    EXPECT_EQ(m_a->count(EventTrigger::GetClassCRCStatic()), 0);
    // The last one lets go: the Slumbrel opens and sends its child exactly one trigger.
    e.setActor(m_b->getRef());
    s->onEvent(&e);
    EXPECT_FALSE(s->isClosed());
    EXPECT_EQ(m_a->count(EventTrigger::GetClassCRCStatic()), 1);
    // Open for good: hangs from now on trigger nothing more.
    e.setHanging(1);
    s->onEvent(&e);
    e.setHanging(0);
    s->onEvent(&e);
    EXPECT_EQ(m_a->count(EventTrigger::GetClassCRCStatic()), 1);
    // Reset by hand, so that the 1 checked next must have been written by the handler.
    q.m_open = 0;
    s->onEvent(&q);
    EXPECT_EQ(q.m_open, 1);
    // The template is a local of this test while the owner belongs to the fixture and lives on.
    // The components are removed here, before the template they point to is gone.
    m_owner->ClearComponents(1, 0);
}

} // namespace
} // namespace talkingcharacterstest
