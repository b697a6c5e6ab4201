// The activation sequence: the visual's random draws, beam and fill; the
// stone's answers, time and lighting; the trigger's offers, slot refresh,
// activation and its completion in order; the three templates as our writer
// writes them, and a cut record failing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace activationsequencetest {
namespace {

using namespace ZOK;
typedef Bor_ActivationSequenceVisualComponent V;
typedef Bor_ActivationSequenceVisualComponent_Template VT;
typedef Bor_ActivationSequenceStoneComponent S;
typedef Bor_ActivationSequenceStoneComponent_Template ST;
typedef Bor_ActivationSequenceTriggerComponent T;
typedef Bor_ActivationSequenceTriggerComponent_Template TT;
using spawntest::RecordingActor;

// One line per event the recorded actors receive, for the completion order.
std::vector<std::string>* g_log = nullptr;

// The fixture keeps the templates, the log and the detector together. Templates are changed before
// pair() or trigger() loads the component that uses them. The usual course is to place actors,
// load pairs, send activations, step the components by hand and then read their state.
class ActivationSequenceTest : public spawntest::SpawnFixture {
protected:
    // The game's events besides the generic classes.
    void registerClasses() override {
        SpawnFixture::registerClasses();
        // Actors listen only for classes the events factory knows, so the stone events are added
        // on top of the base registrations. Without them the activation, query and finished events
        // of these tests would reach no listener.
        registerEvents(*m_record.m_actorsManager->getEventsFactoryPtr());
    }
    void SetUp() override {
        SpawnFixture::SetUp();
        g_log = &m_log;
        // The template's own default is 2 s. With 1 s a stone needs four updates of 0.25 s, which
        // keeps the sums in the tests exact in floating point.
        m_stoneTpl.m_activationDuration = 1.f;
    }
    void TearDown() override {
        // Cleared before the base teardown, so a hook that still runs while the world comes down
        // finds null and writes nothing.
        g_log = nullptr;
        SpawnFixture::TearDown();
    }
    // The user word serves as a flag here: non-null means the character takes an offered stone.
    // The hook captures nothing and reads all it needs from the actor and from g_log, so the
    // trigger's actor can share it.
    RecordingActor* character(const Vec3d& at, const char* name, bool accepts = false) {
        RecordingActor* a = place<RecordingActor>(at);
        a->setUserFriendly(String8(name));
        a->user = accepts ? a : nullptr;
        a->hook = [](RecordingActor* self, Event* e) {
            // The answer travels back in the event itself: the sender reads m_answered after its
            // call returns. A character that does not accept leaves the field untouched.
            if (Bor_EventActivateStone* offer = DynamicCast<Bor_EventActivateStone>(e))
                if (self->user)
                    offer->m_answered = 1;
            if (g_log && DynamicCast<Bor_EventStoneActivationFinished>(e))
                g_log->push_back(std::string("finished ") + self->getUserFriendly().cStr());
            if (g_log && DynamicCast<EventTrigger>(e))
                g_log->push_back(std::string("trigger ") + self->getUserFriendly().cStr());
        };
        return a;
    }
    // A visual bound to the trigger, and its stone linked to it.
    struct Pair {
        V* visual;
        S* stone;
    };
    // The stone finds its visual by the visual actor's friendly name, so pairs built for one
    // trigger need different names. Without a trigger the visual stays unbound, which is enough
    // for tests of the visual or the stone alone.
    Pair pair(Actor* trigger, const Vec3d& visualAt, const Vec3d& stoneAt, const char* name) {
        Actor* va = place<Actor>(visualAt);
        va->setUserFriendly(String8(name));
        V* v = zoktest::addLoadedComponent<V>(*va, m_visualTpl);
        // This bind is what makes the visual a slot of the trigger: refreshSlots() goes by the
        // bound visuals, while the stone is reached only through its visual.
        if (trigger)
            va->createParentBind(0, trigger, ActorBind::Root, 0, 1, 0, 0);
        Actor* sa = place<Actor>(stoneAt);
        LinkComponent* links = new LinkComponent();
        // The link is entered and the link component loaded before the stone component is added,
        // so the stone can find its visual from the moment it loads.
        links->getChildren().push_back(ChildEntry(ObjectPath(name)));
        sa->addComponent(links);
        links->setTemplate(&m_linkTpl);
        links->onActorLoaded(Pickable::HotReloadType(0));
        S* s = zoktest::addLoadedComponent<S>(*sa, m_stoneTpl);
        return {v, s};
    }
    // Returns the component and hands its actor back through the first parameter, because pairs
    // must be bound to that actor. The linked actors must already exist and carry their names,
    // since the links are made from those names.
    T* trigger(Actor*& actor, bool detector, std::initializer_list<Actor*> linked = {}) {
        actor = place<RecordingActor>(Vec3d(0.f, 5.f, 0.f));
        actor->setUserFriendly(String8("trigger"));
        // The trigger records events like any character, so the event it sends to itself appears
        // in the log as "trigger trigger". The character made here only lends its hook.
        static_cast<RecordingActor*>(actor)->hook = character(Vec3d(), "unused")->hook;
        if (detector) {
            // Kept in the fixture so that a test can fill the list of actors inside by hand, with
            // no physics running.
            m_detector = new DetectorComponent();
            actor->addComponent(m_detector);
        }
        if (linked.size()) {
            LinkComponent* links = new LinkComponent();
            for (Actor* a : linked)
                links->getChildren().push_back(ChildEntry(ObjectPath(a->getUserFriendly().cStr())));
            actor->addComponent(links);
            links->setTemplate(&m_linkTpl);
            links->onActorLoaded(Pickable::HotReloadType(0));
        }
        return zoktest::addLoadedComponent<T>(*actor, m_triggerTpl);
    }
    // Goes straight to the stone, past the trigger's offers and slots. The stone takes the event's
    // sender as its activator, so the sender must be set.
    static void activate(S* stone, Actor* who) {
        Bor_EventActivateStone e;
        e.setSender(who->getRef());
        stone->getActor()->onEvent(&e);
    }
    // Updates run in exactly the order given. The tests put stones before visuals and the trigger
    // last, so the occupant a stone hands over, and the fill that follows from it, can be seen
    // within the same step.
    void step(std::initializer_list<ActorComponent*> order, f32 dt) {
        for (ActorComponent* c : order)
            c->Update(dt);
    }
    // Delivers an animation marker by name without any animation playing, so a test chooses the
    // moment of completion itself.
    static void marker(T* t, StringID name) {
        AnimGameplayEvent e;
        e.m_name = name;
        t->getActor()->onEvent(&e);
    }

    VT m_visualTpl;
    ST m_stoneTpl;
    TT m_triggerTpl;
    LinkComponent_Template m_linkTpl;
    // Stays null unless trigger() was asked for a detector.
    DetectorComponent* m_detector = nullptr;
    std::vector<std::string> m_log;
};

// A second seeder with the same seed repeats the draws, so the values can be compared exactly.
// Each draw has its own range and advances the state, so swapping two of them in the visual would
// change the results.
TEST_F(ActivationSequenceTest, TheVisualDrawsItsThreeRandomValuesInOrderFromTheSharedSeeder) {
    // The reset has to come right before the pair is built: the visual draws while loading, and
    // any earlier draw from the shared seeder would shift all three values.
    Seeder::resetShared(1234u);
    Seeder expected(1234u);
    const f32 phase1 = expected.GetFloat(-0.9f, 0.9f);
    const f32 phase2 = expected.GetFloat(-0.7f, 0.7f);
    const f32 scroll = expected.GetFloat(0.f, 16.f);
    Pair p = pair(nullptr, Vec3d(), Vec3d(4.f, 0.f, 0.f), "v");
    EXPECT_EQ(p.visual->getSwingPhase1(), phase1);
    EXPECT_EQ(p.visual->getSwingPhase2(), phase2);
    EXPECT_EQ(p.visual->getUVScroll(), scroll);
    EXPECT_GE(phase1, -0.9f);
    EXPECT_LE(phase1, 0.9f);
    EXPECT_FALSE(p.visual->hasTexture()) << "no path, no texture";
}

TEST_F(ActivationSequenceTest, TheBeamsControlPointsAtTimeZeroAndWithStoneAndVisualTogether) {
    m_visualTpl.m_swingPeriod1 = 0.f; // a period of 0 holds the handle still
    m_visualTpl.m_swingPeriod2 = 0.f;
    Pair p = pair(nullptr, Vec3d(1.f, 2.f, 0.f), Vec3d(5.f, 2.f, 0.f), "v");
    RecordingActor* who = character(Vec3d(5.f, 2.f, 0.f), "who");
    activate(p.stone, who);
    // An update of 0 s is enough for the stone to pass its occupant to the visual, while the
    // visual's time stays at 0.
    step({p.stone, p.visual}, 0.f);
    ASSERT_TRUE(p.visual->isVisible());
    Vec2d pts[4];
    p.visual->computeControlPoints(pts);
    // Visual at x = 1 and stone at x = 5 give the direction (1, 0). The beam starts 0.1 from the
    // visual, at 1.1, which leaves 3.9 to the stone. The first handle lies half of that further
    // on, at 3.05, the second 0.05 before the stone, at 4.95.
    const Vec2d expect[4] = {Vec2d(1.1f, 2.f), Vec2d(1.1f + 0.5f * 3.9f, 2.f), Vec2d(4.95f, 2.f), Vec2d(5.f, 2.f)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].x, expect[i].x, 1e-5f) << i;
        EXPECT_NEAR(pts[i].y, expect[i].y, 1e-5f) << i;
    }
    const BezierPatchParams params = p.visual->makePatchParams();
    // Only the difference is compared, because the start is shifted by the random scroll. The
    // default length per texture repeat is 16, so 3.9 gives about 0.244. The tolerance is wider
    // here since the length is measured along the curve.
    EXPECT_NEAR(params.m_uvEnd.x - params.m_uvStart.x, 3.9f / 16.f, 1e-4f) << "the measured length over 16";
    EXPECT_EQ(params.m_blendMode, 2u);
    EXPECT_EQ(params.m_acrossCount, 4u);
    EXPECT_EQ(params.m_alongCount, 128u);
    EXPECT_EQ(params.m_alongLimit, 0xFFFFFFFFu);
    EXPECT_EQ(params.m_endColor.getAlpha(), 0.f);

    // Together: the direction is zero and the points fall to the two ends.
    Pair q = pair(nullptr, Vec3d(3.f, 3.f, 0.f), Vec3d(3.f, 3.f, 0.f), "w");
    // The activator still stands at (5, 2). Points at (3, 3) therefore also show that the beam
    // ends at the stone and not at whoever activates it.
    activate(q.stone, who);
    step({q.stone, q.visual}, 0.1f);
    q.visual->computeControlPoints(pts);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pts[i], Vec2d(3.f, 3.f)) << i;
    q.visual->Draw(); // no texture: nothing drawn, nothing wrong
}

// A texture length of 0 gives an empty span, and a swing period of 0 or less gives no swing. Both
// actors lie on y = 0, so any swing would show up as a y other than 0.
TEST_F(ActivationSequenceTest, TheSwingAndSpanNeverDivideByAZeroTemplateValue) {
    m_visualTpl.m_uvLength = 0.f;
    m_visualTpl.m_swingPeriod1 = -1.f;
    m_visualTpl.m_swingPeriod2 = 0.f;
    Pair p = pair(nullptr, Vec3d(), Vec3d(4.f, 0.f, 0.f), "v");
    activate(p.stone, character(Vec3d(), "who"));
    // The time must be above 0 here, or a swing that wrongly ran would be harder to tell from
    // none.
    step({p.stone, p.visual}, 0.3f);
    const BezierPatchParams params = p.visual->makePatchParams();
    EXPECT_EQ(params.m_uvEnd.x, params.m_uvStart.x) << "a span of 0";
    for (const Vec2d& pt : params.m_points) {
        EXPECT_TRUE(std::isfinite(pt.x));
        EXPECT_EQ(pt.y, 0.f) << "no swing";
    }
}

TEST_F(ActivationSequenceTest, TheFillGrowsWithAnOccupantFallsWithoutOneAndFreezesWhenCompleted) {
    Pair p = pair(nullptr, Vec3d(), Vec3d(4.f, 0.f, 0.f), "v");
    V* v = p.visual;
    // The occupant is set on the visual directly and the stone is not updated in this test, so
    // nothing overwrites the state between the calls.
    v->setOccupiedState(ActorRef(p.stone->getActor()), ActorRef(character(Vec3d(), "who")), 1.f);
    v->Update(0.4f);
    EXPECT_FLOAT_EQ(v->m_progress, 0.4f);
    EXPECT_FLOAT_EQ(v->getProgressRatio(), 0.4f);
    // 0.4 + 0.8 = 1.2 goes past the target of 1: the progress stops at 1, while the visual's time
    // runs on to 1.2.
    v->Update(0.8f);
    EXPECT_EQ(v->m_progress, 1.f) << "held at the target";
    EXPECT_TRUE(v->isFull());
    EXPECT_FLOAT_EQ(v->getTime(), 1.2f);
    // Without an occupant a single update of 0.1 s takes the progress from 1 to 0, so the fill
    // does not drain at the speed at which it grew.
    v->setOccupiedState(ActorRef(p.stone->getActor()), ActorRef(), 1.f);
    v->Update(0.1f);
    EXPECT_EQ(v->m_progress, 0.f) << "the occupant left";
    EXPECT_FALSE(v->isVisible());
    v->setOccupiedState(ActorRef(p.stone->getActor()), ActorRef(character(Vec3d(), "b")), 1.f);
    v->Update(0.5f);
    // Completion is set at a progress of 0.5. The next update has an occupant and would add to it,
    // the one after has none and would empty it; both must leave 0.5.
    v->m_isCompleted = true;
    v->Update(0.5f);
    v->setOccupiedState(ActorRef(p.stone->getActor()), ActorRef(), 1.f);
    v->Update(0.5f);
    EXPECT_FLOAT_EQ(v->m_progress, 0.5f) << "frozen once completed";
    // A target of 0 or less: full at once, ratio 1.
    v->m_isCompleted = false;
    // With a target of 0 the ratio cannot be progress over target, so it is fixed at 1 and the
    // slot counts as full.
    v->setOccupiedState(ActorRef(p.stone->getActor()), ActorRef(character(Vec3d(), "c")), 0.f);
    v->Update(0.1f);
    EXPECT_TRUE(v->isFull());
    EXPECT_EQ(v->getProgressRatio(), 1.f);
    EXPECT_TRUE(v->m_isLocked) << "nothing here unlocks a slot";
}

// The rows share one stone and build on each other: "free" has to come first, since nothing takes
// an activator away again. The two answer fields are complementary, so m_refused is 1 exactly when
// m_canActivate is 0.
TEST_F(ActivationSequenceTest, TheStoneAnswersWhoMayActivateIt) {
    Pair p = pair(nullptr, Vec3d(), Vec3d(4.f, 0.f, 0.f), "v");
    RecordingActor* a = character(Vec3d(), "a");
    RecordingActor* b = character(Vec3d(), "b");
    const struct {
        const char* name;
        Actor* occupant;
        bool completed;
        Actor* asker;
        int answer;
    } rows[] = {
        {"free", nullptr, false, a, 1},
        {"occupied by the asker", a, false, a, 1},
        {"occupied by another", a, false, b, 0},
        {"completed", a, true, b, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.occupant)
            activate(p.stone, row.occupant);
        // Set by hand in place of the trigger's completion. A completed stone answers yes even to
        // someone other than its occupant.
        p.stone->m_isCompleted = row.completed;
        Bor_EventQueryCanActivateStone q;
        q.setSender(row.asker->getRef());
        p.stone->getActor()->onEvent(&q);
        EXPECT_EQ(q.m_canActivate, row.answer);
        EXPECT_EQ(q.m_refused, 1 - row.answer);
    }
    // The stone is still held by the first character when the second activates it, and the second
    // replaces it. The query only informs; the activation event itself is not checked against the
    // occupant.
    Bor_EventActivateStone take;
    take.setSender(b->getRef());
    p.stone->getActor()->onEvent(&take);
    EXPECT_EQ(take.m_answered, 1);
    EXPECT_EQ(p.stone->getActivator(), ActorRef(b)) << "any sender is taken";
}

// 1 s at 0.25 s an update lights on the fourth one. Durations of 0 and below still need one
// update, because activation alone does not light a stone.
TEST_F(ActivationSequenceTest, TheStoneLightsAfterItsDurationAndAtOnceForADurationOfZero) {
    const struct {
        const char* name;
        f32 duration;
        int updatesToLight;
    } rows[] = {{"1 s at 0.25 s a frame", 1.f, 4}, {"0 s", 0.f, 1}, {"below 0", -2.f, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_stoneTpl.m_activationDuration = row.duration;
        Pair p = pair(nullptr, Vec3d(), Vec3d(4.f, 0.f, 0.f), "v");
        // Time without an activator must not count: if it did, the 1 s row would light one update
        // early and fail inside the loop.
        p.stone->Update(0.25f);
        EXPECT_FALSE(p.stone->isLit()) << "no activator";
        activate(p.stone, character(Vec3d(), "who"));
        for (int i = 0; i < row.updatesToLight; ++i) {
            EXPECT_FALSE(p.stone->isLit()) << i;
            p.stone->Update(0.25f);
        }
        EXPECT_TRUE(p.stone->isLit());
        // With a duration of 0 the ratio has to be 1 and not the result of 0 / 0.
        EXPECT_EQ(p.stone->getProgressRatio(), 1.f);
        EXPECT_TRUE(std::isfinite(p.stone->getProgressRatio()));
    }
}

TEST_F(ActivationSequenceTest, ALitStoneSpawnsItsEffectOnceBoundToItAndKeepsItInPlace) {
    m_stoneTpl.m_fxPath = Path("actor/drop.act");
    Pair p = pair(nullptr, Vec3d(), Vec3d(4.f, 1.f, 0.5f), "v");
    activate(p.stone, character(Vec3d(), "who"));
    // 0.5 s of 1 s: not lit yet, so no effect. The second half brings it to exactly 1 s, and the
    // effect is there after that same update.
    p.stone->Update(0.5f);
    EXPECT_FALSE(p.stone->getFxActor().isValid());
    p.stone->Update(0.5f);
    Actor* fx = p.stone->getFxActor().getActor();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->get2DPos(), Vec2d(4.f, 1.f)) << "no animation: at the stone";
    EXPECT_EQ(p.stone->getActor()->getBinding()->getChildCount(), 1u);
    // The stone is moved by hand. After one more update the same effect actor must stand at x = 6,
    // and no second one may have been spawned.
    p.stone->getActor()->setPos(Vec3d(6.f, 1.f, 0.5f));
    p.stone->Update(0.5f);
    EXPECT_EQ(p.stone->getFxActor().getActor(), fx) << "spawned once";
    EXPECT_EQ(fx->get2DPos(), Vec2d(6.f, 1.f));
}

TEST_F(ActivationSequenceTest, OffersGoToTheTemplatesKindOnlyAndSkipReservedAndLockedSlots) {
    Actor* ta = nullptr;
    T* t = trigger(ta, true);
    Pair one = pair(ta, Vec3d(1.f, 5.f, 0.f), Vec3d(1.f, 0.f, 0.f), "v1");
    Pair two = pair(ta, Vec3d(2.f, 5.f, 0.f), Vec3d(2.f, 0.f, 0.f), "v2");
    // The stones must update once before the slots are refreshed, so that each visual knows its
    // stone and occupant.
    step({one.stone, two.stone}, 0.f);
    t->refreshSlots();
    ASSERT_EQ(t->getSlots().size(), 2u);
    RecordingActor* friend1 = character(Vec3d(), "f1", true);
    RecordingActor* friend2 = character(Vec3d(), "f2", true);
    RecordingActor* friend3 = character(Vec3d(), "f3", true);
    // The casts give the braced list one element type; the list itself stands in for characters
    // the detector would have found.
    for (Actor* a : {static_cast<Actor*>(friend1), static_cast<Actor*>(friend2), static_cast<Actor*>(friend3)})
        m_detector->getActorsInside().push_back(ActorRef(a));
    t->makeOffers();
    EXPECT_EQ(friend1->count(Bor_EventActivateStone::GetClassCRCStatic()), 0) << "both slots locked";
    // Visuals start locked, and each slot holds the lock as well, so the slots are refreshed after
    // unlocking and before the next offers.
    one.visual->setLocked(false);
    two.visual->setLocked(false);
    t->refreshSlots();
    // The first call gives slot 0 to f1 and slot 1 to f2, as both accept, and leaves none for f3.
    // The second call finds both slots reserved and must send nothing, so the counts stay at 1, 1
    // and 0.
    t->makeOffers();
    t->makeOffers();
    EXPECT_EQ(friend1->count(Bor_EventActivateStone::GetClassCRCStatic()), 1) << "reserved: no second offer";
    EXPECT_EQ(friend2->count(Bor_EventActivateStone::GetClassCRCStatic()), 1);
    EXPECT_EQ(friend3->count(Bor_EventActivateStone::GetClassCRCStatic()), 0) << "no free slot left";
    EXPECT_EQ(t->getSlots()[0].m_reservedBy, ActorRef(friend1));
    EXPECT_EQ(t->getSlots()[1].m_reservedBy, ActorRef(friend2));
    // Offers to players only: none of these characters is a player's.
    m_triggerTpl.m_offerToNonPlayers = 0;
    RecordingActor* friend4 = character(Vec3d(), "f4", true);
    m_detector->getActorsInside().clear();
    m_detector->getActorsInside().push_back(ActorRef(friend4));
    t->makeOffers();
    EXPECT_EQ(friend4->count(Bor_EventActivateStone::GetClassCRCStatic()), 0);
}

TEST_F(ActivationSequenceTest, TheSlotsFollowTheBoundVisualsAndTheLastTakesTheGoneOnesPlace) {
    Actor* ta = nullptr;
    T* t = trigger(ta, false);
    Pair a = pair(ta, Vec3d(1.f, 5.f, 0.f), Vec3d(1.f, 0.f, 0.f), "va");
    Pair b = pair(ta, Vec3d(2.f, 5.f, 0.f), Vec3d(2.f, 0.f, 0.f), "vb");
    Pair c = pair(ta, Vec3d(3.f, 5.f, 0.f), Vec3d(3.f, 0.f, 0.f), "vc");
    RecordingActor* who = character(Vec3d(), "who");
    // Only the middle stone gets an occupant, so the checks below can tell the slots apart by
    // index.
    activate(b.stone, who);
    step({a.stone, b.stone, c.stone}, 0.f);
    t->refreshSlots();
    ASSERT_EQ(t->getSlots().size(), 3u);
    EXPECT_EQ(t->getSlots()[1].m_stone, ActorRef(b.stone->getActor()));
    EXPECT_EQ(t->getSlots()[1].m_occupant, ActorRef(who));
    EXPECT_EQ(t->getSlots()[1].m_reservedBy, ActorRef(who)) << "the occupant reserves at creation";
    EXPECT_TRUE(t->getSlots()[0].m_isLocked);
    // The destruction is carried out by the flushes, so they must run before the slots are
    // refreshed.
    a.visual->getActor()->requestDestruction();
    flush();
    flush();
    t->refreshSlots();
    ASSERT_EQ(t->getSlots().size(), 2u);
    // The slots va, vb, vc become vc, vb: the last one fills the gap and the rest stay put. An
    // index into the slots is therefore not stable across a refresh.
    EXPECT_EQ(t->getSlots()[0].m_visual, ActorRef(c.visual->getActor())) << "the last moved into the first place";
    EXPECT_EQ(t->getSlots()[1].m_visual, ActorRef(b.visual->getActor()));
    // A query for an empty stone, through a stone and its visual.
    Bor_EventQueryEmptyStone q;
    // The question goes to the occupied stone and is passed on to the trigger. Slot 0, now vc, has
    // no occupant and is the answer, although its visual was not unlocked here.
    b.stone->getActor()->onEvent(&q);
    EXPECT_EQ(q.m_stone, c.stone->getActor()->getRef()) << "the first slot with no occupant";
}

TEST_F(ActivationSequenceTest, TwoStonesHeldCompleteOnTheMarkerOnceInOrder) {
    Actor* ta = nullptr;
    RecordingActor* door = character(Vec3d(9.f, 0.f, 0.f), "door");
    T* t = trigger(ta, false, {door});
    Pair one = pair(ta, Vec3d(1.f, 5.f, 0.f), Vec3d(1.f, 0.f, 0.f), "v1");
    Pair two = pair(ta, Vec3d(2.f, 5.f, 0.f), Vec3d(2.f, 0.f, 0.f), "v2");
    RecordingActor* hero = character(Vec3d(), "hero");
    RecordingActor* friend1 = character(Vec3d(), "friend");
    activate(one.stone, hero);
    activate(two.stone, friend1);
    // Stones light first, visuals fill next, and the trigger counts the full slots last.
    const std::initializer_list<ActorComponent*> frame = {one.stone, two.stone, one.visual, two.visual, t};
    for (int i = 0; i < 3; ++i)
        step(frame, 0.25f);
    // Three updates of 0.25 s leave both fills at 0.75, short of the target of 1, so the trigger
    // must not count them as full.
    EXPECT_FALSE(t->isAllActivated()) << "0.75 s of 1";
    step(frame, 0.25f);
    step(frame, 0.25f);
    EXPECT_TRUE(one.visual->isFull());
    EXPECT_TRUE(t->isAllActivated());
    EXPECT_EQ(t->getFullSlotCount(), 2u);
    // A marker with another name must leave everything as it was, even over three further updates
    // with all slots full.
    marker(t, StringID(0x12345678u));
    for (int i = 0; i < 3; ++i)
        step(frame, 0.25f);
    EXPECT_FALSE(t->isActivationDone()) << "only the activation marker completes";
    EXPECT_TRUE(m_log.empty());
    marker(t, T::ActivationMarker);
    // Two updates follow the marker: a completion that ran again on the second would double the
    // log entries.
    step(frame, 0.25f);
    step(frame, 0.25f);
    EXPECT_TRUE(t->isActivationDone());
    EXPECT_TRUE(one.stone->m_isCompleted);
    EXPECT_TRUE(two.visual->m_isCompleted);
    // Each entry is the event's kind and the receiver's name. The activators hear first, in slot
    // order, then the trigger's own actor, then the actors linked to it.
    const std::vector<std::string> expected = {"finished hero", "finished friend", "trigger trigger", "trigger door"};
    EXPECT_EQ(m_log, expected) << "once, in order";
    EXPECT_EQ(hero->count(Bor_EventStoneActivationFinished::GetClassCRCStatic()), 1);
}

TEST(Bor_ActivationSequenceTemplatesTest, FieldsInOrderAndACutRecordFails) {
    ST st;
    EXPECT_EQ(st.m_activationDuration, 2.f);
    st.m_fxPath = Path("actor/fx.act");
    st.m_activationDuration = 1.5f;
    TT tt;
    EXPECT_EQ(tt.m_offerStones, 1);
    EXPECT_EQ(tt.m_offerToNonPlayers, 1);
    tt.m_offerToNonPlayers = 0;
    VT vt;
    EXPECT_EQ(vt.m_uvLength, 16.f);
    EXPECT_EQ(vt.m_swingAngle1, 1.0471976f);
    EXPECT_EQ(vt.m_blendMode, 2u);
    vt.m_endWidth = 3.f;
    vt.m_blendMode = 5;

    const testsupport::Bytes stBytes = testsupport::writeRecord(st);
    testsupport::Bytes tail;
    testsupport::putBEF32(tail, 1.5f);
    // The float is compared as four big-endian bytes at the very end, so a field added after the
    // duration would show here as well.
    EXPECT_EQ(testsupport::Bytes(stBytes.end() - 4, stBytes.end()), tail) << "the duration last";
    ST stBack;
    ASSERT_FALSE(testsupport::readRecord(stBack, stBytes).failed);
    EXPECT_EQ(stBack.m_activationDuration, 1.5f);
    EXPECT_EQ(stBack.m_fxPath, Path("actor/fx.act"));

    const testsupport::Bytes ttBytes = testsupport::writeRecord(tt);
    TT ttBack;
    ASSERT_FALSE(testsupport::readRecord(ttBack, ttBytes).failed);
    EXPECT_EQ(ttBack.m_offerToNonPlayers, 0);

    const testsupport::Bytes vtBytes = testsupport::writeRecord(vt);
    VT vtBack;
    ASSERT_FALSE(testsupport::readRecord(vtBack, vtBytes).failed);
    EXPECT_EQ(vtBack.m_endWidth, 3.f);
    EXPECT_EQ(vtBack.m_blendMode, 5u);
    // A blend mode outside the 20 reads as the default.
    testsupport::Bytes bad(vtBytes.begin(), vtBytes.end() - 4);
    testsupport::putBE32(bad, 20u);
    ASSERT_FALSE(testsupport::readRecord(vtBack, bad).failed);
    EXPECT_EQ(vtBack.m_blendMode, 2u);

    for (const testsupport::Bytes* bytes : {&stBytes, &ttBytes, &vtBytes})
        for (size_t cut : {size_t(1), size_t(4), bytes->size() / 2, bytes->size() - 1}) {
            ST a;
            TT b;
            VT c;
            // The byte array's address picks the template type to read into, since each record
            // needs its own. The cuts run from one missing byte to a single byte left.
            const bool failed =
                bytes == &stBytes   ? testsupport::readRecord(a, bytes->data(), bytes->size() - cut).failed
                : bytes == &ttBytes ? testsupport::readRecord(b, bytes->data(), bytes->size() - cut).failed
                                    : testsupport::readRecord(c, bytes->data(), bytes->size() - cut).failed;
            EXPECT_TRUE(failed) << cut;
        }
}

} // namespace
} // namespace activationsequencetest
