// The trajectory event: an actor moved, turned and scaled by the keyed
// curves from the sequence's base (or its moving parent), held for the
// span; curves without position keys leave the position; on "camera" the
// event is the main camera controller for its span through the real camera
// director and cinematic manager, publishes the curve's position, rolls the
// camera, and keeps a prefetch view from 90 frames ahead until the span
// ends; the give-back times; the tools' split and concat; the record.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actors/ActorBind.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "tests/gameplay/sequence/SequenceEventTestSupport.h"

namespace {

using namespace ZOK;
using namespace seqevttest;

// The tests build trajectory events with keyed curves, add them to the score, start the sequence
// and step it to chosen frames, then compare the actor or camera with values worked out from the
// keys. Keys hold times local to the event and offsets from a base, so an expected position is the
// curve's value plus the sequence's base (2, 1, 0), or plus the parent's position for a bound
// actor. Events must be in the score, and the actors in the scene, before play() is called. The
// camera tests add a director, a cinematic manager and a main view; the last test works on the
// templates and their record.
class TrajectoryEventTest : public SequenceEventFixture {
protected:
    // Runs postLoad at once, so a field that postLoad reads has to be set on an event made without
    // this helper. The event is not in the score yet: the caller adds its keys and then calls
    // addEvent.
    PlayTrajectory_evtTemplate* move(const char* actor, i32 start, i32 length) {
        auto* e = event<PlayTrajectory_evtTemplate>(start, length, actor);
        e->postLoad();
        return e;
    }
    // Linear keys let the expected values be worked out by plain proportion. The time is local to
    // the event, not a sequence frame.
    static void key(PlayTrajectory_evtTemplate* e, f32 time, const Vec3d& pos) {
        e->m_trajectory.addData(TrajectoryData_Position, pos, Vec3d::Zero, Spline::interp_linear, time, 0);
    }
    // Gives the first registered view with that name, or nullptr when there is none, so callers
    // can test both presence and identity.
    View* countViews(const char* name) const {
        for (u32 i = 0; i < View::m_views.size(); ++i)
            if (View::m_views[i]->getName() == String8(name))
                return View::m_views[i];
        return nullptr;
    }
};

TEST_F(TrajectoryEventTest, AnActorFollowsTheCurvesFromTheSequenceForItsSpan) {
    PlayTrajectory_evtTemplate* walk = move("walker", 10, 20);
    // Key times are local: the sequence frame less the start frame.
    key(walk, 0.f, Vec3d(0.f, 0.f, 0.f));
    key(walk, 20.f, Vec3d(4.f, 2.f, 0.f));
    walk->m_trajectory.addRotData(Vec3d(0.f, 0.f, 0.f), Spline::interp_linear, 0.f, 0);
    walk->m_trajectory.addRotData(Vec3d(0.f, 0.f, 1.f), Spline::interp_linear, 20.f, 0);
    walk->m_trajectory.addScaleData(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, 0.f, 0);
    walk->m_trajectory.addScaleData(Vec3d(3.f, 2.f, 1.f), Spline::interp_linear, 20.f, 0);
    score().addEvent(walk);
    PlayTrajectory_evtTemplate* still = move("statue", 10, 20); // rotation only
    // A single key holds its value over the whole span, so the angle is 0.5 at whichever frame it
    // is read.
    still->m_trajectory.addRotData(Vec3d(0.f, 0.f, 0.5f), Spline::interp_linear, 0.f, 0);
    score().addEvent(still);
    Actor* walker = sceneActor("walker", Vec3d(-7.f, -7.f, 0.f));
    Actor* statue = sceneActor("statue", Vec3d(5.f, 5.f, 0.f));
    SequencePlayerComponent& seq = play();
    struct Row {
        const char* name;
        i32 frame;
        Vec3d pos;
        f32 angle;
        Vec2d scale;
        u32 held;
    };
    // Frame 20 is local time 10 of 20, half of each curve: position (2, 1) plus the base (2, 1)
    // gives (4, 2), the angle is 0.5 and the scale goes from (1, 1) to (2, 1.5). The held count is
    // 2 because the walker and the statue share the same span.
    const Row rows[] = {
        {"before the span: untouched", 9, Vec3d(-7.f, -7.f, 0.f), 0.f, Vec2d(1.f, 1.f), 0},
        {"the span's first frame: local time 0 from the base", 10, Vec3d(2.f, 1.f, 0.f), 0.f, Vec2d(1.f, 1.f), 2},
        {"half way", 20, Vec3d(4.f, 2.f, 0.f), 0.5f, Vec2d(2.f, 1.5f), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows must stay in rising frame order, since one sequence is played on from row to row.
        playTo(row.frame);
        EXPECT_NEAR(walker->getPos().x, row.pos.x, 1e-4f);
        EXPECT_NEAR(walker->getPos().y, row.pos.y, 1e-4f);
        EXPECT_NEAR(walker->getAngle(), row.angle, 1e-4f);
        EXPECT_NEAR(walker->getScale().x, row.scale.x, 1e-4f);
        EXPECT_NEAR(walker->getScale().y, row.scale.y, 1e-4f);
        EXPECT_EQ(seq.getControlledActors().size(), row.held);
    }
    EXPECT_EQ(statue->getPos(), Vec3d(5.f, 5.f, 0.f)) << "no position keys: the position is left";
    EXPECT_NEAR(statue->getAngle(), 0.5f, 1e-5f);
    // The span is 10 up to but not including 30: start 10 plus length 20 is the first frame on
    // which the actors are free.
    playTo(30);
    EXPECT_EQ(seq.getControlledActors().size(), 0u) << "given back at the span's end";
}

TEST_F(TrajectoryEventTest, AnActorBoundToAMovingParentRunsItsCurvesFromTheParent) {
    PlayTrajectory_evtTemplate* ride = move("rider", 0, 40);
    key(ride, 0.f, Vec3d(1.f, 0.f, 0.f));
    key(ride, 20.f, Vec3d(3.f, 0.f, 0.f));
    score().addEvent(ride);
    // The cart stands away from the sequence's base, so a curve run from the wrong origin shows up
    // in x.
    Actor* cart = sceneActor("cart", Vec3d(10.f, 0.f, 0.f));
    Actor* rider = sceneActor("rider", Vec3d(10.f, 0.f, 0.f));
    rider->createParentBind(0, cart, ActorBind::Root, 0, 0, 0, 0);
    ASSERT_NE(rider->getParentBind(), nullptr);
    rider->getParentBind()->setParent(cart->getRef()); // as the bind's path resolves in a level
    play();
    // One frame of 20 moves the curve from 1 to 1.1, and the cart's x of 10 makes it 11.1. From
    // the sequence's base it would be 3.1.
    playTo(1);
    EXPECT_NEAR(rider->getPos().x, 11.1f, 1e-3f);
    // Moved in the middle of the span: at frame 20 the curve is at 3, so the result 23 needs the
    // cart's present x of 20, not the 10 it had when the event began.
    cart->setPos(Vec3d(20.f, 0.f, 0.f));
    playTo(20);
    EXPECT_NEAR(rider->getPos().x, 23.f, 1e-3f) << "the curves follow the parent";
}

// Adds what a camera event works with: a director, a cinematic manager and a main view with a
// camera. The test never hands the two managers to the sequence, so the event has to reach them by
// itself, and they must exist before play().
class CameraTrajectoryTest : public TrajectoryEventTest {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the test can use the main view
    // without checking it again. TearDown still runs.
    void SetUp() override {
        TrajectoryEventTest::SetUp();
        m_director.reset(new CameraControllerManager());
        m_cinematics.reset(new CinematicManager());
        View* main = View::createView("main", 1, 0);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(main->createCamera());
        main->getCamera()->forcePosition(Vec3d(0.f, 0.f, 13.f));
    }
    // Undoes SetUp in reverse. The sequence goes first, while the director and cinematic manager
    // that its camera event registers with are still alive, and the views go before the managers.
    void TearDown() override {
        dropSequence();
        View::deleteAll();
        m_cinematics.reset();
        m_director.reset();
        TrajectoryEventTest::TearDown();
    }
    std::unique_ptr<CameraControllerManager> m_director;
    std::unique_ptr<CinematicManager> m_cinematics;
};

TEST_F(CameraTrajectoryTest, OnTheCameraTheEventIsTheMainControllerForItsSpanWithAPrefetchViewAhead) {
    // Made without move(), because the blend times below have to be set before postLoad derives
    // the give-back times from them.
    PlayTrajectory_evtTemplate* pan = event<PlayTrajectory_evtTemplate>(100, 50, "camera");
    key(pan, 0.f, Vec3d(0.f, 0.f, 10.f));
    key(pan, 50.f, Vec3d(10.f, 0.f, 10.f));
    pan->m_trajectory.addRotData(Vec3d(0.f, 0.f, 0.25f), Spline::interp_linear, 0.f, 0);
    pan->m_trajectory.addScaleData(Vec3d(5.f, 5.f, 1.f), Spline::interp_linear, 0.f, 0);
    pan->m_takeBlendIn = 2.f;
    pan->m_takeBlendOut = 3.f;
    pan->postLoad();
    EXPECT_EQ(pan->isCamera(), 1);
    EXPECT_EQ(pan->m_giveBackBlendIn, 2.f) << "give-back times of 0 take the take times";
    EXPECT_EQ(pan->m_giveBackBlendOut, 3.f);
    // Covers frames 0 to 200, so the frames before the camera's span and frame 150 at its end
    // still lie inside the sequence. Being added first, it puts the camera event at index 1.
    score().addEvent(event<Label_evtTemplate>(0, 200));
    score().addEvent(pan);
    SequencePlayerComponent& seq = play();
    EXPECT_TRUE(score().m_zones.empty()) << "the camera has no zone record";
    auto* camera = DynamicCast<PlayTrajectory_evt>(seq.getEvent(1));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->isBindedActorOk(), 1);
    // The last frame without a prefetch view: 100 less 90 is 10.
    playTo(9);
    EXPECT_EQ(countViews(PlayTrajectory_evt::PrefetchViewName), nullptr);
    playTo(10);
    View* prefetch = countViews(PlayTrajectory_evt::PrefetchViewName);
    ASSERT_NE(prefetch, nullptr) << "90 frames ahead of the span";
    EXPECT_EQ(prefetch, camera->getPrefetchView());
    EXPECT_EQ(prefetch->isActive(), 1);
    // At frame 10 the look-ahead is frame 100, local time 0, so the curve gives 0 and the base
    // adds 2.
    EXPECT_NEAR(prefetch->getCamera()->getPosition().x, 2.f, 1e-4f) << "where the path is at the look-ahead";
    // Still before the span: the prefetch view lives on while the director has not yet been given
    // the event.
    playTo(60);
    EXPECT_EQ(countViews(PlayTrajectory_evt::PrefetchViewName), prefetch) << "made once";
    EXPECT_FALSE(m_director->isMainCameraController(camera));
    playTo(100);
    EXPECT_TRUE(m_director->isMainCameraController(camera));
    EXPECT_EQ(m_cinematics->getCameraControlCount(), 1);
    EXPECT_NEAR(camera->getCameraPosition().x, 2.f, 1e-4f) << "the sequence's base x plus the curve";
    EXPECT_NEAR(View::m_mainView->getCamera()->getRollAngle(), 0.25f, 1e-5f);
    // Local time 25 of 50: the curve's x is 5, and the base makes it 7.
    playTo(125);
    EXPECT_NEAR(camera->getCameraPosition().x, 7.f, 1e-4f);
    EXPECT_EQ(camera->getDepth(), 0.f);
    EXPECT_EQ(camera->isAlwaysActive(), 1);
    // 100 plus 50 is the first frame outside the span. Control, the control count and the prefetch
    // view all have to go on this one frame.
    playTo(150);
    EXPECT_FALSE(m_director->isMainCameraController(camera)) << "given back";
    EXPECT_EQ(m_cinematics->getCameraControlCount(), 0);
    EXPECT_EQ(countViews(PlayTrajectory_evt::PrefetchViewName), nullptr) << "gone with the span";
    EXPECT_EQ(camera->getPrefetchView(), nullptr);
}

TEST_F(TrajectoryEventTest, TheToolsSplitAndJoinTheKeysAndTheRecordReadsBack) {
    PlayTrajectory_evtTemplate* a = move("walker", 0, 40);
    key(a, 0.f, Vec3d(0.f, 0.f, 0.f));
    key(a, 10.f, Vec3d(1.f, 0.f, 0.f));
    key(a, 30.f, Vec3d(3.f, 0.f, 0.f));
    // split gives a new template that belongs to the caller, hence the unique_ptr. The first part
    // stays in a, which is shortened in place.
    std::unique_ptr<SequenceEvent_Template> b(a->split(20));
    ASSERT_NE(b, nullptr);
    auto* after = DynamicCast<PlayTrajectory_evtTemplate>(b.get());
    EXPECT_EQ(a->m_length, 20);
    EXPECT_EQ(a->m_trajectory.getCount(TrajectoryData_Position), 2u);
    EXPECT_EQ(after->m_startFrame, 20);
    EXPECT_EQ(after->m_length, 20);
    ASSERT_EQ(after->m_trajectory.getCount(TrajectoryData_Position), 1u);
    // Times in the second part are local to its own start: the key at 30 less the cut at 20 is 10.
    EXPECT_EQ(after->m_trajectory.getDataTimeAt(TrajectoryData_Position, 0), 10.f);
    EXPECT_EQ(a->split(0), nullptr) << "outside the span";
    // concat undoes the shift: the length becomes 20 plus 20, and the key at 10 goes back to 30.
    // The joined template is only read, and b still owns it.
    EXPECT_EQ(a->concat(after), 1);
    EXPECT_EQ(a->m_length, 40);
    EXPECT_EQ(a->m_trajectory.getCount(TrajectoryData_Position), 3u);
    EXPECT_EQ(a->m_trajectory.getDataTimeAt(TrajectoryData_Position, 2), 30.f);
    // An event of another type is refused, with 0 as the answer.
    Label_evtTemplate label;
    EXPECT_EQ(a->concat(&label), 0);

    PlayTrajectory_evtTemplate* filled = move("walker", 0, 10);
    Actor* walker = sceneActor("walker", Vec3d(4.f, 5.f, 0.f));
    walker->setAngle(0.5f);
    // The first call writes keys, so the second finds curves that are no longer empty and refuses,
    // which keeps keys already made from being overwritten.
    EXPECT_EQ(filled->fillFromActor(walker, Vec3d()), 1);
    EXPECT_EQ(filled->fillFromActor(walker, Vec3d()), 0) << "only empty curves";
    Vec3d rot;
    ASSERT_TRUE(filled->m_trajectory.computeRotAtTime(0.f, rot));
    EXPECT_EQ(rot.z, 0.5f);

    // The give-back times are not 0, so the rule that fills a 0 from the take times cannot hide a
    // value lost in the record.
    a->m_takeBlendIn = 0.5f;
    a->m_giveBackBlendIn = 4.f;
    a->m_giveBackBlendOut = 5.f;
    a->m_option = 0;
    score().addEvent(a);
    score().addEvent(filled);
    score().updateHierarchy();
    SequencePlayerComponent_Template read;
    ASSERT_FALSE(readScore(read, scoreBytes(score())).isSet());
    const auto* r = DynamicCast<PlayTrajectory_evtTemplate>(read.m_events[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_takeBlendIn, 0.5f);
    EXPECT_EQ(r->m_giveBackBlendOut, 5.f);
    EXPECT_EQ(r->m_option, 0);
    EXPECT_EQ(r->m_trajectory.getCount(TrajectoryData_Position), 3u);
    // The owner has to be the template that was read, not the one that was written, because the
    // length that bounds the key times is taken from it.
    EXPECT_EQ(r->m_trajectory.getOwner(), r) << "the curves' owner bounds their times";
    EXPECT_EQ(r->getFrameCount(), 40.f);
}

} // namespace
