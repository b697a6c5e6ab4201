// The dance eye and door: the eye's states as its stone reports, its angle
// and light; the door's warm-up countdown, tempo, dance, opening with the
// snap to every player, checkpoint reload, free-stone choice and query; the
// two templates as our writer writes them, and a cut record failing.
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

namespace dancedoortest {
namespace {

using namespace ZOK;
typedef Bor_DanceEyeComponent E;
typedef Bor_DanceEyeComponent_Template ET;
typedef Bor_DanceDoorComponent D;
typedef Bor_DanceDoorComponent_Template DT;

// Keeps the animations asked of it, without playing them.
class RecordingAnim : public AnimLightComponent {
public:
    // The base behaviour is replaced entirely, so the recorded list holds each request in order,
    // repeats included.
    void setAnim(const StringID& name, u32) override { played.push_back(name); }
    std::vector<StringID> played;
};

// Keeps the events a character is told.
class Told final : public IEventListener {
public:
    // The actor is given a pointer to this listener, so the listener has to be alive whenever
    // these events are sent.
    void listenTo(Actor& a) {
        for (u32 crc : {Bor_EventSnapDance::GetClassCRCStatic(), Bor_EventDance::GetClassCRCStatic()})
            a.registerEvent(crc, this);
    }
    // A snap is kept by its dance number. A dance is kept by its sender, because the sender is the
    // stone the character is being sent to.
    void onEvent(Event* e) override {
        if (Bor_EventSnapDance* snap = DynamicCast<Bor_EventSnapDance>(e))
            snaps.push_back(snap->m_dance);
        else if (DynamicCast<Bor_EventDance>(e))
            dances.push_back(e->getSender());
    }
    std::vector<i32> snaps;
    std::vector<ObjectRef> dances;
};

// Eyes and doors are updated by hand. Data runs from a stone's report to its eye, and from the
// eyes to their door, so a frame updates the eyes first and lets the door see their new state at
// once.
class DanceDoorTest : public doortest::DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        // A manager that already exists is left in place; m_metronomes then stays null and the
        // reset in TearDown does nothing.
        if (!MetronomeManager::instance()) {
            m_metronomes.reset(new MetronomeManager());
            MetronomeManager::setInstance(m_metronomes.get());
        }
    }
    void TearDown() override {
        m_metronomes.reset();
        DoorWorldFixture::TearDown();
    }
    // Read from the game metronome, the one the door changes when it starts its warm-up and when
    // it opens.
    u32 tempo() const { return MetronomeManager::instance()->getMetronome(MetronomeType_Game)->getTempo(); }
    D* door(const Vec2d& at, Actor* countdown = nullptr) {
        Actor& a = actorAt(at);
        a.setScale(Vec2d(1.f, 1.f)); // a bind needs a frame it can invert
        m_doorActor = &a;
        // The link component is filled, added and loaded before the door component, so the
        // countdown link is there when the door loads. Without a countdown the door has no link
        // component and still works.
        if (countdown) {
            LinkComponent* links = new LinkComponent();
            links->getChildren().push_back(linkTo(*countdown));
            a.addComponent(links);
            links->setTemplate(&m_linkTpl);
            links->onActorLoaded(Pickable::HotReloadType(0));
        }
        return zoktest::addLoadedComponent<D>(a, m_doorTpl);
    }
    // A door has to exist before its eyes. The bind is in place before the eye is loaded and told
    // its resources are ready, because by the end of this method the eye must be registered with
    // its parent. A null parent leaves it unregistered.
    E* eye(Actor* parent, const Vec2d& at, f32 angle = 0.f) {
        Actor& a = actorAt(at, angle);
        if (parent) {
            a.createParentBind(0, parent, ActorBind::Root, 0, 1, 0, 0);
            // Placed actors find their parent by path; here it is told directly.
            a.getParentBind()->setParent(parent->getRef());
        }
        E* e = zoktest::addLoadedComponent<E>(a, m_eyeTpl);
        e->onResourceReady();
        return e;
    }
    // Each call makes a new recorder, so a door built for the next row starts with an empty list
    // of played animations.
    Actor* countdownActor() {
        Actor& a = actorAt(Vec2d(0.f, 9.f));
        m_countdownAnim = new RecordingAnim();
        a.addComponent(m_countdownAnim);
        return &a;
    }
    // A stone actor reported to the eye.
    Actor& stone(E* e, const Vec2d& at, bool npc, bool player, bool succeeded) {
        // This is a bare actor without a stone component. The report a real stone would make is
        // given to the eye directly, which lets each case choose the flags freely.
        Actor& s = actorAt(at);
        e->updateStone(ActorRef(&s), s.getPos(), npc, player, succeeded);
        return s;
    }

    // Owns the manager only when SetUp had to create it.
    std::unique_ptr<MetronomeManager> m_metronomes;
    LinkComponent_Template m_linkTpl;
    DT m_doorTpl;
    ET m_eyeTpl;
    // The latest door's actor, used as the parent for the eyes made after it.
    Actor* m_doorActor = nullptr;
    RecordingAnim* m_countdownAnim = nullptr;
};

// Each step is one report and one update, and a state moves on by at most one place. The passing
// states, such as waking or relocking, last exactly one update here. A report that changes during
// a passing state is acted on only after that state ends.
TEST_F(DanceDoorTest, TheEyeFollowsItsStonesReportsThroughItsStates) {
    E* e = eye(nullptr, Vec2d(0.f, 0.f));
    EXPECT_FALSE(e->isRegistered()) << "bound to nothing: never registers";
    Actor& s = stone(e, Vec2d(3.f, 0.f), false, false, false);
    const struct {
        const char* name;
        bool npc, player, succeeded;
        E::State after;
    } steps[] = {
        {"asleep", false, false, false, E::State_Asleep},
        {"occupied: waking", false, true, false, E::State_Waking},
        {"left before the wake ends: the wake finishes", false, false, false, E::State_Watching},
        {"then falls asleep", false, false, false, E::State_FallingAsleep},
        {"asleep again", false, false, false, E::State_Asleep},
        {"a companion dances", true, false, false, E::State_Waking},
        {"watching", true, false, false, E::State_Watching},
        {"its success: unlocking", true, false, true, E::State_Unlocking},
        {"unlocked", true, false, true, E::State_Unlocked},
        {"success lost: relocking", true, false, false, E::State_Relocking},
        {"watching again", true, false, false, E::State_Watching},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        e->updateStone(ActorRef(&s), s.getPos(), st.npc, st.player, st.succeeded);
        e->Update(0.1f);
        EXPECT_EQ(e->getState(), st.after);
        // Occupied follows the latest report at once, whatever the state: in the third step the
        // eye is watching although nobody is on the stone.
        EXPECT_EQ(e->isOccupied(), st.npc || st.player);
    }
}

// Angles run counterclockwise from the right and are brought into 0 to 360, so straight below is
// 270 and not -90. Flipping mirrors left and right, which is 180 minus the angle: 135 becomes 45,
// and 225 becomes -45, read as 315.
TEST_F(DanceDoorTest, TheEyesAngleInputForStonesAroundItFlippedAndNot) {
    const struct {
        const char* name;
        Vec2d d;
        f32 degrees, flippedDegrees;
    } rows[] = {
        {"right", Vec2d(2.f, 0.f), 0.f, 180.f},          {"above", Vec2d(0.f, 2.f), 90.f, 90.f},
        {"below", Vec2d(0.f, -2.f), 270.f, 270.f},       {"left above", Vec2d(-1.f, 1.f), 135.f, 45.f},
        {"left below", Vec2d(-1.f, -1.f), 225.f, 315.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(E::angleInputDegrees(E::angleTo(row.d, 0.f, false)), row.degrees, 1e-3f);
        EXPECT_NEAR(E::angleInputDegrees(E::angleTo(row.d, 0.f, true)), row.flippedDegrees, 1e-3f);
    }
    // The eye is off the origin to show that the offset is used and not the stone's position: (1,
    // 3) minus (1, 1) is (0, 2), giving 90 degrees and a distance of 2. An update of no time is
    // enough to compute both.
    E* e = eye(nullptr, Vec2d(1.f, 1.f));
    stone(e, Vec2d(1.f, 3.f), false, false, false);
    e->Update(0.f);
    EXPECT_NEAR(E::angleInputDegrees(e->getAngle()), 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(e->getDist(), 2.f);
}

TEST_F(DanceDoorTest, TheLightRunsFromTheEyeToTheStoneAndStartsOver) {
    // At 4 units a second, each update of 0.5 s moves the light by 2.
    m_eyeTpl.m_godraySpeed = 4.f;
    E* e = eye(nullptr, Vec2d(0.f, 0.f));
    // The offset (3, 4) has length 5, so the direction is (0.6, 0.8), the factors used for the
    // position below.
    Actor& s = stone(e, Vec2d(3.f, 4.f), false, false, false);
    e->Update(0.5f);
    EXPECT_EQ(e->getGodrayOffset(), 0.f) << "asleep: the light stays at the eye";
    // Occupying the stone starts the light in the very next update, while the eye is still waking.
    e->updateStone(ActorRef(&s), s.getPos(), false, true, false);
    const f32 offsets[] = {2.f, 4.f, 0.f, 2.f}; // distance 5: past it, back to 0
    for (f32 expected : offsets) {
        e->Update(0.5f);
        EXPECT_FLOAT_EQ(e->getGodrayOffset(), expected);
        EXPECT_NEAR(e->getGodrayPos().x, 0.6f * expected, 1e-5f);
        EXPECT_NEAR(e->getGodrayPos().y, 0.8f * expected, 1e-5f);
    }
}

// The step depends on the time left after an update: 1 from three seconds, 2 from two, 3 from one
// and 4 at zero. With 3 s, the updates leave 2.5, 2, 1.5, 1, 0.5 and 0, giving 1, 2, 2, 3, 3, 4.
// With 5 s, the first three updates leave more than three seconds and stay at 0.
TEST_F(DanceDoorTest, TheCountdownStepsAtThreeTwoOneAndZeroSecondsLeft) {
    const struct {
        const char* name;
        f32 warmup;
        std::vector<i32> steps; // after each 0.5 s update of the warm-up
    } rows[] = {
        {"3 s", 3.f, {1, 2, 2, 3, 3, 4}},
        {"5 s", 5.f, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_doorTpl.m_warmupDuration = row.warmup;
        D* d = door(Vec2d(0.f, 0.f), countdownActor());
        E* e = eye(m_doorActor, Vec2d(0.f, 2.f));
        stone(e, Vec2d(2.f, 0.f), false, true, false);
        // Updates of no time carry the occupied stone to the eye and start the warm-up without
        // using any of it. The first half second below is then counted whole.
        e->Update(0.f);
        d->Update(0.f);
        ASSERT_EQ(d->getState(), D::State_Warmup);
        std::vector<i32> seen;
        for (size_t i = 0; i < row.steps.size(); ++i) {
            d->Update(0.5f);
            seen.push_back(d->getCountdownStep());
        }
        EXPECT_EQ(seen, row.steps);
        EXPECT_EQ(d->getState(), D::State_Dance);
        const std::vector<StringID> anims(std::begin(D::CountdownAnims), std::end(D::CountdownAnims));
        // A step held over two updates must not ask for its animation twice, so the list equals
        // the table of animations exactly.
        EXPECT_EQ(m_countdownAnim->played, anims) << "each step once, in order";
    }
}

TEST_F(DanceDoorTest, TheDoorWarmsUpDancesItsLengthAndOpensOnceEveryEyeIsReady) {
    m_doorTpl.m_warmupDuration = 1.f;
    m_doorTpl.m_danceDuration = 2.f;
    Actor& hero = playerAt(0, Vec2d(5.f, 0.f));
    Actor& second = playerAt(1, Vec2d(6.f, 0.f));
    Told heroTold, secondTold;
    heroTold.listenTo(hero);
    secondTold.listenTo(second);
    // The tempo and opening are checked without a countdown actor, which the door does not need.
    D* d = door(Vec2d(0.f, 0.f));
    E* a = eye(m_doorActor, Vec2d(-1.f, 2.f));
    E* b = eye(m_doorActor, Vec2d(1.f, 2.f));
    ASSERT_EQ(d->getEyes().size(), 2u);
    Actor& sa = stone(a, Vec2d(-2.f, 0.f), false, true, false);
    Actor& sb = stone(b, Vec2d(2.f, 0.f), false, false, false);
    // The door comes last so that it reads eyes already updated in this frame.
    const auto frame = [&](f32 dt) {
        a->Update(dt);
        b->Update(dt);
        d->Update(dt);
    };
    frame(0.5f);
    EXPECT_EQ(d->getState(), D::State_Idle) << "one stone free";
    EXPECT_EQ(tempo(), MetronomeManager::DefaultTempo);
    // A companion fills the second stone and a player the first; for starting the warm-up both
    // kinds count alike.
    b->updateStone(ActorRef(&sb), sb.getPos(), true, false, false);
    frame(0.5f);
    EXPECT_EQ(d->getState(), D::State_Warmup);
    EXPECT_EQ(tempo(), 80u);
    EXPECT_EQ(MetronomeManager::instance()->getMetronome(MetronomeType_Game)->getBeatsPerBar(), 4u);
    // Both leave during the warm-up: the door goes on.
    a->updateStone(ActorRef(&sa), sa.getPos(), false, false, false);
    b->updateStone(ActorRef(&sb), sb.getPos(), false, false, false);
    // The frame that entered the warm-up used none of its time, so the full second takes these two
    // frames.
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(d->getState(), D::State_Dance);
    // Success does not shorten the dance: 2 s at 0.5 s a frame.
    a->updateStone(ActorRef(&sa), sa.getPos(), false, true, true);
    int danceFrames = 0;
    // The cap of 20 frames ends the loop if the door never leaves its dance, turning an endless
    // run into a failed count.
    while (d->getState() == D::State_Dance && danceFrames < 20) {
        frame(0.5f);
        ++danceFrames;
    }
    EXPECT_EQ(danceFrames, 4);
    EXPECT_EQ(d->getState(), D::State_ReadyForOpen);
    // The end of the dance sends no snap yet; it comes with the opening.
    EXPECT_TRUE(heroTold.snaps.empty());
    // Every eye opens for the door (7, then 8 once its animation is over).
    frame(0.1f);
    EXPECT_EQ(a->getState(), E::State_OpeningForDoor);
    EXPECT_EQ(b->getState(), E::State_OpeningForDoor) << "straight from asleep";
    EXPECT_EQ(d->getState(), D::State_ReadyForOpen);
    // The eyes finish their animation earlier in this frame than the door looks, so the door opens
    // in the same frame.
    frame(0.1f);
    EXPECT_TRUE(a->isReadyForDoorOpen());
    EXPECT_EQ(d->getState(), D::State_Open);
    EXPECT_EQ(tempo(), 120u);
    EXPECT_EQ(heroTold.snaps, std::vector<i32>{0});
    EXPECT_EQ(secondTold.snaps, std::vector<i32>{0});

    // A checkpoint reload: idle again, no second tempo change.
    MetronomeManager::instance()->setTimeSignature(100, 4, 4, MetronomeType_Game);
    d->onCheckpointLoaded();
    EXPECT_EQ(d->getState(), D::State_Idle);
    // The second stone is free, so the door stays idle and has no reason to set its warm-up tempo.
    frame(0.5f);
    EXPECT_EQ(tempo(), 100u);
}

// The stones lie 1, 3 and 5 units from the door. The distance is not taken from the walker: from
// (9, 0) the second stone is 12 away and the third only 4, yet the third is chosen.
TEST_F(DanceDoorTest, ACharacterIsSentToTheFarthestFreeStoneAndTheQueryAnswersWhenAllAreTaken) {
    D* d = door(Vec2d(0.f, 0.f));
    E* near = eye(m_doorActor, Vec2d(0.f, 1.f));
    E* far = eye(m_doorActor, Vec2d(0.f, 2.f));
    E* farther = eye(m_doorActor, Vec2d(0.f, 3.f));
    Actor& s1 = stone(near, Vec2d(1.f, 0.f), false, false, false);
    Actor& s2 = stone(far, Vec2d(-3.f, 0.f), false, false, false);
    Actor& s3 = stone(farther, Vec2d(5.f, 0.f), false, false, false);
    // The eyes take in their stones' positions during an update, so one of no time comes before
    // the choice.
    for (E* e : {near, far, farther})
        e->Update(0.f);
    Actor& walker = actorAt(Vec2d(9.f, 0.f));
    Told told;
    told.listenTo(walker);
    // The character arrives as the activator of an ordinary trigger event sent to the door, and
    // hears back through a dance event.
    EventTrigger entered;
    entered.m_activated = 1;
    entered.setActivator(walker.getRef());
    m_doorActor->onEvent(&entered);
    EXPECT_EQ(told.dances, std::vector<ObjectRef>{s3.getRef()});
    // With the farthest stone taken, the next farthest is offered, both to a direct search and to
    // the query.
    farther->updateStone(ActorRef(&s3), s3.getPos(), true, false, false);
    farther->Update(0.f);
    EXPECT_EQ(d->searchEmptyStone(), ActorRef(&s2));
    Bor_EventQueryEmptyStone q;
    m_doorActor->onEvent(&q);
    EXPECT_EQ(q.m_stone, s2.getRef());
    // The answer holds a stone or a door, never both here: a free stone leaves the door reference
    // unset.
    EXPECT_FALSE(q.m_door.isValid());
    for (E* e : {near, far}) {
        e->updateStone(e->getStone(), e->getStone().getActor()->getPos(), false, true, false);
        e->Update(0.f);
    }
    // A new query is used so that the stone found by the first one cannot be mistaken for an
    // answer.
    Bor_EventQueryEmptyStone all;
    m_doorActor->onEvent(&all);
    EXPECT_FALSE(all.m_stone.isValid());
    EXPECT_EQ(all.m_door, m_doorActor->getRef());
    EXPECT_EQ(all.m_stonePos, m_doorActor->getPos()) << "no anchor: the door's position";
    (void)s1;
}

TEST(Bor_DanceDoorTemplatesTest, FieldsInOrderAndACutRecordFails) {
    DT dt;
    EXPECT_EQ(dt.m_danceDuration, 10.f);
    EXPECT_EQ(dt.m_warmupDuration, 3.f);
    dt.m_danceDuration = 4.f;
    dt.m_warmupDuration = 3.5f;
    // Only the last eight bytes are compared, because the record also holds what comes before
    // these two fields. The values differ, so swapped fields would be noticed.
    const testsupport::Bytes bytes = testsupport::writeRecord(dt);
    testsupport::Bytes tail;
    testsupport::putBEF32(tail, 4.f);
    testsupport::putBEF32(tail, 3.5f);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 8, bytes.end()), tail) << "the dance before the warm-up";
    DT back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_warmupDuration, 3.5f);
    ET et;
    EXPECT_EQ(et.m_godraySpeed, 4.f);
    // Setting one entry late in the array, together with the speed, shows that both survive the
    // way out and back.
    et.m_stateAnims[7] = StringID(0x1234u);
    et.m_godraySpeed = 2.f;
    const testsupport::Bytes eyeBytes = testsupport::writeRecord(et);
    ET eyeBack;
    ASSERT_FALSE(testsupport::readRecord(eyeBack, eyeBytes).failed);
    EXPECT_EQ(eyeBack.m_stateAnims[7], StringID(0x1234u));
    EXPECT_EQ(eyeBack.m_godraySpeed, 2.f);
    // The cuts run from one missing byte to a record of a single byte. Each read gets a new
    // template, so nothing left from an earlier read can hide a failure.
    for (size_t cut : {size_t(1), size_t(4), bytes.size() / 2, bytes.size() - 1}) {
        DT d;
        EXPECT_TRUE(testsupport::readRecord(d, bytes.data(), bytes.size() - cut).failed) << cut;
    }
    for (size_t cut : {size_t(1), size_t(4), eyeBytes.size() / 2, eyeBytes.size() - 1}) {
        ET e;
        EXPECT_TRUE(testsupport::readRecord(e, eyeBytes.data(), eyeBytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace dancedoortest
