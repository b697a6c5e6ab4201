/*
 * Drives a camera director alone, without a scene or actors, using stub controllers whose place,
 * depth and activity the tests set directly. A test registers its controllers, names one as main
 * and steps frames. Each frame updates the controllers, moves their weights and blends their
 * places into one camera position, on which a sequence or a shake may act. The checks read that
 * position, the weights and the main stack. Game services and views are global state, so the
 * fixture clears them after each test.
 */
#include "engine/camera/CameraControllerManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/world/WorldGameServices.h"

namespace {

using namespace ZOK;

// Sixty steps make one second, which gives the frame counts below their times.
constexpr f32 DirectorFrameTime = 1.f / 60.f;

// A controller at a fixed place, always active, that counts its updates
// and may unregister another controller from its update.
class TestCameraController : public ICameraController {
public:
    // The depth is separate from pos.z, so a test can tell which of the two the director used.
    explicit TestCameraController(Vec3d pos, f32 depth = 10.f, f32 focale = DefaultFocale)
        : m_pos(pos), m_depth(depth), m_focale(focale) {}
    Vec3d getCameraPosition() const override { return m_pos; }
    f32 getCameraFocale() const override { return m_focale; }
    f32 getDepth() const override { return m_depth; }
    void teleport(const Vec3d& point) override { m_teleports.push_back(point); }
    int isAlwaysActive() override { return m_active; }
    void onManagerUpdate(f32) override {
        ++m_updates;
        // Goes through the global instance because the director calls this from inside its own
        // pass over the controllers. The pointer is cleared afterwards, so the removal is asked
        // for once.
        if (m_unregisterOnUpdate)
            CameraControllerManager::instance()->unregisterCameraController(m_unregisterOnUpdate);
        m_unregisterOnUpdate = nullptr;
    }

    Vec3d m_pos;
    f32 m_depth;
    f32 m_focale;
    int m_active = 1;
    int m_updates = 0;
    ICameraController* m_unregisterOnUpdate = nullptr;
    std::vector<Vec3d> m_teleports;
};

// A game service that always reports a pause. A test installs it to hold the director from
// outside.
class PausedTestGame : public WorldGameServices {
public:
    bool isInPause() const override { return true; }
};

class CameraDirectorTest : public ::testing::Test {
protected:
    // Installed services and views outlive a test body, so they are dropped here and the next test
    // starts without them.
    void TearDown() override {
        WorldGameServices::install(nullptr);
        View::deleteAll();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            m_director.onEndUpdateProcess(DirectorFrameTime);
    }
    // Gives -1 for a controller without a record, which keeps it apart from a registered one whose
    // weight is 0.
    f32 weightOf(const ICameraController& c) const {
        const CameraControllerData* d = m_director.getControllerData(&c);
        return d ? d->m_weightSmooth : -1.f;
    }
    CameraControllerManager m_director;
};

TEST_F(CameraDirectorTest, WithoutControllersOrMainStackNothingIsBlended) {
    frames(1);
    EXPECT_EQ(m_director.getCameraPosition(), Vec3d());
    TestCameraController a(Vec3d(1.f, 2.f, 3.f));
    m_director.registerCameraController(&a);
    // Registering alone gives no weight. Only an entry in the main stack does, so the position
    // keeps its default while the updates go on.
    frames(3);
    EXPECT_EQ(m_director.getCameraPosition(), Vec3d()) << "an empty main stack blends nothing";
    EXPECT_EQ(weightOf(a), 0.f);
    EXPECT_EQ(a.m_updates, 3) << "the controllers are still updated";
}

TEST_F(CameraDirectorTest, AnInstantSwitchAndAFadeWithTheTemplateFactors) {
    TestCameraController a(Vec3d(0.f, 0.f, 10.f), 10.f);
    TestCameraController b(Vec3d(20.f, 0.f, 30.f), 30.f);
    m_director.registerCameraController(&a);
    m_director.registerCameraController(&b);
    // Factors of 1 bring the weight to 1 within a single frame, which the other tests use as an
    // instant cut.
    m_director.setMainCameraController(&a, 1.f, 1.f);
    frames(1);
    EXPECT_EQ(weightOf(a), 1.f);
    EXPECT_EQ(m_director.getCameraPosition(), a.m_pos);
    EXPECT_EQ(m_director.getCameraDepth(), 10.f);
    EXPECT_EQ(m_director.getMainCameraController(), &a);

    // With small factors the main role changes at once but the weight follows slowly and flattens
    // towards 1: 0.68 after one second, and only 0.26 more in the next.
    m_director.setMainCameraController(&b, 0.05f, 0.03f);
    EXPECT_EQ(m_director.getMainCameraController(), &b);
    EXPECT_TRUE(m_director.isMainCameraController(&b));
    frames(60);
    EXPECT_NEAR(weightOf(b), 0.68f, 0.01f);
    frames(60);
    EXPECT_NEAR(weightOf(b), 0.94f, 0.01f);
    // The normalised weighted mean.
    const f32 wa = weightOf(a), wb = weightOf(b);
    // The weights are not taken to add up to 1, so the sum is divided by their total. As a stands
    // at x = 0, it counts in the divisor only: with wb at 0.94 and wa at 0.06 the result would be
    // 18.8.
    EXPECT_NEAR(m_director.getCameraPosition().x, (wb * 20.f) / (wa + wb), 1e-4f);
    EXPECT_NEAR(m_director.getCameraDepth(), (wa * 10.f + wb * 30.f) / (wa + wb), 1e-4f);
    EXPECT_NEAR(m_director.getCameraFocale(), ICameraController::DefaultFocale, 1e-6f);
}

TEST_F(CameraDirectorTest, UnregisteringBeforeAndAfterAFirstBlend) {
    TestCameraController main(Vec3d(0.f, 0.f, 10.f));
    TestCameraController early(Vec3d(5.f, 0.f, 10.f));
    m_director.registerCameraController(&main);
    m_director.registerCameraController(&early);
    // No frame has run, so this controller has no weight to fade out and its record can go without
    // a trace.
    m_director.unregisterCameraController(&early);
    EXPECT_EQ(m_director.getControllerCount(), 1u) << "never blended: removed at once";

    // A controller that moved, then goes while it has weight: it keeps
    // moving at its last speed and fades out with its last depth.
    TestCameraController mover(Vec3d(0.f, 0.f, 20.f), 20.f);
    m_director.registerCameraController(&mover);
    m_director.setMainCameraController(&mover, 1.f, 1.f);
    frames(1);
    mover.m_pos.x += 1.f; // 60 units per second
    // The second frame lets the director see the move from x = 0 to 1 and so gives it the speed it
    // uses once the controller is gone.
    frames(1);
    m_director.setMainCameraController(&main, 0.05f, 0.03f);
    // The main role moves first, and the controller leaves while it still holds nearly all the
    // weight, so its record has to stay for the fade.
    m_director.unregisterCameraController(&mover);
    ASSERT_EQ(m_director.getControllerCount(), 2u);
    frames(1);
    // Over the fade the camera leans towards the extrapolated position.
    frames(1);
    // At one unit per frame, two frames carry the gone controller from x = 1 to 3. Its weight is
    // still high, so the mean stays above 1 although main pulls towards 0.
    EXPECT_GT(m_director.getCameraPosition().x, 1.f);
    EXPECT_GT(m_director.getCameraDepth(), 10.f) << "the gone controller keeps its depth";
    frames(600);
    EXPECT_EQ(m_director.getControllerCount(), 1u) << "faded below the negligible weight: swept";
    EXPECT_NEAR(m_director.getCameraPosition().x, 0.f, 1e-3f);
}

TEST_F(CameraDirectorTest, AControllerUnregisteringAnotherDuringTheUpdateSkipsNone) {
    TestCameraController a(Vec3d(0.f, 0.f, 10.f)), b(Vec3d(1.f, 0.f, 10.f)), c(Vec3d(2.f, 0.f, 10.f));
    m_director.registerCameraController(&a);
    m_director.registerCameraController(&b);
    m_director.registerCameraController(&c);
    // The controllers are visited in the order a, b, c, so b is marked before its own turn and
    // must not be updated. Taking its record out in mid-pass could shift c past the loop.
    a.m_unregisterOnUpdate = &b; // never blended: its record would go at once
    frames(1);
    EXPECT_EQ(a.m_updates, 1);
    EXPECT_EQ(b.m_updates, 0);
    EXPECT_EQ(c.m_updates, 1) << "the record after the removed one is still visited";
    EXPECT_EQ(m_director.getControllerCount(), 2u) << "the marked record is swept after the pass";
    EXPECT_EQ(m_director.getControllerData(&b), nullptr);
}

TEST_F(CameraDirectorTest, TheMainStackFallsBackFromItsEnd) {
    TestCameraController a(Vec3d(1.f, 0.f, 0.f)), b(Vec3d(2.f, 0.f, 0.f)), c(Vec3d(3.f, 0.f, 0.f));
    for (TestCameraController* x : {&a, &b, &c}) {
        m_director.registerCameraController(x);
        m_director.setMainCameraController(x, 1.f, 1.f);
    }
    // a is already in the stack, so it becomes main without a second entry, and the stack keeps
    // three.
    m_director.setMainCameraController(&a, 1.f, 1.f); // held once
    ASSERT_EQ(m_director.getMainControllers().size(), 3u);
    // Removing a from the middle... of the stack [a, b, c]: c takes its place.
    m_director.removeMainCameraController(&a, 1.f, 1.f);
    // The last entry fills the gap, so [a, b, c] becomes [c, b], not [b, c], and b at the end is
    // the next choice.
    ASSERT_EQ(m_director.getMainControllers().size(), 2u);
    EXPECT_EQ(m_director.getMainControllers()[0], &c);
    EXPECT_EQ(m_director.getMainCameraController(), &b) << "the last entry, b, becomes main";
    // An inactive entry is passed over.
    b.m_active = 0;
    // Only b is left, and it is inactive. With no active entry to turn to, the director keeps the
    // blend it has instead of dropping to nothing.
    m_director.removeMainCameraController(&c, 1.f, 1.f);
    EXPECT_EQ(m_director.getMainCameraController(), &b) << "no active entry: the weights stay";
    m_director.removeMainCameraController(&c, 1.f, 1.f); // not in the stack: nothing
    EXPECT_EQ(m_director.getMainControllers().size(), 1u);
}

TEST_F(CameraDirectorTest, TheSequenceTakesTheCameraAndGivesItBack) {
    TestCameraController a(Vec3d(0.f, 0.f, 10.f), 10.f);
    m_director.registerCameraController(&a);
    m_director.setMainCameraController(&a, 1.f, 1.f);
    frames(1);
    // The speed of 1 gives the sequence its full weight in one frame, so the position, depth and
    // focale below are its own, with nothing of a mixed in.
    m_director.startCameraSequence(Vec3d(10.f, 0.f, 20.f), 1.f, 20.f, 0, 0.5f);
    EXPECT_TRUE(m_director.isCameraSequenceRunning());
    m_director.startCameraSequence(Vec3d(99.f, 0.f, 0.f), 1.f, 1.f, 0, 1.f); // running: ignored
    frames(1);
    EXPECT_EQ(m_director.getSequenceWeight(), 1.f);
    EXPECT_EQ(m_director.getCameraPosition(), Vec3d(10.f, 0.f, 20.f));
    EXPECT_EQ(m_director.getCameraFocale(), 0.5f);
    // MTH_HUGE stands for no new depth: x moves to 12 while the depth stays at the 20 given at the
    // start.
    m_director.setCameraSequencePosition(Vec3d(12.f, 0.f, 20.f), MTH_HUGE);
    frames(1);
    EXPECT_EQ(m_director.getCameraDepth(), 20.f) << "MTH_HUGE keeps the sequence depth";
    EXPECT_EQ(m_director.getCameraPosition().x, 12.f);
    m_director.stopCameraSequence(1.f);
    frames(1);
    EXPECT_EQ(m_director.getCameraPosition(), a.m_pos);
    // The sequence only covered the main controller and never replaced it, so a leads again once
    // the sequence's weight is gone.
    EXPECT_EQ(m_director.getMainCameraController(), &a);
}

TEST_F(CameraDirectorTest, ACinematicCameraModeStopsTheSequence) {
    View::createView("main", 1, 0);
    ASSERT_TRUE(View::m_mainView->createCamera());
    Camera* camera = View::m_mainView->getCamera();
    TestCameraController a(Vec3d(1.f, 2.f, 15.f), 15.f);
    m_director.registerCameraController(&a);
    m_director.setMainCameraController(&a, 1.f, 1.f);
    frames(1);
    EXPECT_EQ(camera->getPosition(), a.m_pos) << "game mode: the render camera follows";
    m_director.startCameraSequence(Vec3d(10.f, 0.f, 20.f), 0.1f, 20.f, 0, 0.5f);
    // The mode changes before any frame has run with the sequence, so the render camera is still
    // at a's place, and that is where it must be held.
    camera->setMode(Camera::Mode_Sequence);
    frames(1);
    EXPECT_FALSE(m_director.isCameraSequenceRunning());
    EXPECT_EQ(camera->getPosition(), a.m_pos) << "a cinematic holds the render camera";
}

TEST_F(CameraDirectorTest, TeleportCutsEveryWeightAndEndsTheShakeAndSequence) {
    TestCameraController a(Vec3d(0.f, 0.f, 10.f)), b(Vec3d(5.f, 0.f, 10.f));
    m_director.registerCameraController(&a);
    m_director.registerCameraController(&b);
    m_director.setMainCameraController(&a, 1.f, 1.f);
    frames(1);
    // b is main but has had no frame to gain weight, and the sequence has just begun, so the
    // teleport meets two unfinished blends.
    m_director.setMainCameraController(&b, 0.05f, 0.03f);
    m_director.startCameraSequence(Vec3d(1.f, 1.f, 1.f), 0.1f, 5.f, 0, 0.5f);
    m_director.setShakesSuspended(true);
    m_director.teleport(Vec3d(7.f, 8.f, 9.f));
    EXPECT_EQ(m_director.getCameraPosition(), Vec3d(7.f, 8.f, 9.f));
    EXPECT_TRUE(m_director.isTeleported());
    EXPECT_FALSE(m_director.isCameraSequenceRunning());
    // Each registered controller is told of the teleport, not just the main one: a has already
    // lost the role here.
    ASSERT_FALSE(a.m_teleports.empty());
    EXPECT_EQ(a.m_teleports.back(), Vec3d(7.f, 8.f, 9.f));
    // The sequence's stop gave the main role back to b at once.
    EXPECT_EQ(weightOf(b), 1.f);
    EXPECT_EQ(weightOf(a), 0.f);
    frames(1);
    EXPECT_FALSE(m_director.isTeleported());
    // The teleport flag lasts until the next frame. The stub only records the point and does not
    // move, so the blend then returns to b's own place.
    EXPECT_EQ(m_director.getCameraPosition(), b.m_pos);
}

TEST_F(CameraDirectorTest, PausesSkipTheBlendButNotTheFlagsAndScreenBox) {
    TestCameraController a(Vec3d(0.f, 0.f, 10.f), 10.f);
    m_director.registerCameraController(&a);
    m_director.setMainCameraController(&a, 1.f, 1.f);
    frames(1);
    const Vec3d held = m_director.getCameraPosition();
    // The controller moves after the held position was taken, so a blend that ran in spite of a
    // pause would show x = 4.
    a.m_pos = Vec3d(4.f, 0.f, 10.f);

    PausedTestGame game;
    CheatManager cheats;
    const struct {
        const char* name;
        bool gamePause, directorPause, cheatPause;
    } cases[] = {
        {"the game manager's pause", true, false, false},
        {"the director's paused field", false, true, false},
        {"the cheat pause", false, false, true},
    };
    for (const auto& c : cases) {
        // All three switches are set on each pass, so exactly one pause is on at a time and each
        // is shown to be enough by itself.
        WorldGameServices::install(c.gamePause ? &game : nullptr);
        m_director.setPaused(c.directorPause);
        cheats.m_paused = c.cheatPause ? 1 : 0;
        frames(1);
        EXPECT_EQ(m_director.getCameraPosition(), held) << c.name;
        // The width is twice the depth of 10 times the tangent of half the focale.
        EXPECT_EQ(m_director.getScreenAABB().m_max.x - m_director.getScreenAABB().m_min.x,
                  2.f * 10.f * std::tan(0.5f * ICameraController::DefaultFocale))
            << c.name;
    }
    // A teleport runs the pass even in pause.
    m_director.setTeleported();
    frames(1);
    EXPECT_EQ(m_director.getCameraPosition(), a.m_pos);
    // The game object is a local and is gone before TearDown() runs, so the global pointer must be
    // cleared here.
    WorldGameServices::install(nullptr);
    m_director.setPaused(false);
    cheats.m_paused = 0;
}

TEST_F(CameraDirectorTest, AShakeRunsOverTheBlendAndEnds) {
    CameraShakeConfig_Template library;
    CameraShake shake;
    shake.m_name = StringID("quake");
    shake.m_duration = 0.5f;
    shake.m_shakeX.m_frequency = 2.f;
    shake.m_shakeX.m_phase = 0.5f * MTH_PI; // full offset at t = 0
    shake.setup();
    library.m_shakes.push_back(shake);
    m_director.setShakeConfig(&library);

    TestCameraController a(Vec3d(3.f, 0.f, 10.f));
    m_director.registerCameraController(&a);
    m_director.setMainCameraController(&a, 1.f, 1.f);
    // A name that is not in the library starts nothing, and the time left stays 0.
    m_director.addShake(StringID("nothing"));
    EXPECT_EQ(m_director.getShakeTimeLeft(), 0.f);
    m_director.addShake(StringID("quake"));
    EXPECT_EQ(m_director.getShakeTimeLeft(), 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(m_director.getCameraPosition().x, 4.f) << "sin(pi/2) added at t = 0";
    // With the frame before, 41 frames or about 0.68 s have passed, more than the duration of 0.5
    // s, and the offset is gone.
    frames(40);
    EXPECT_EQ(m_director.getShakeTimeLeft(), 0.f);
    EXPECT_EQ(m_director.getCameraPosition().x, 3.f);

    // Without a blend the shake is added to the unshaken position, once.
    m_director.removeMainCameraController(&a, 1.f, 1.f);
    m_director.addShake(StringID("quake"));
    frames(1);
    EXPECT_FLOAT_EQ(m_director.getCameraPosition().x, 4.f);
    frames(1);
    EXPECT_LT(m_director.getCameraPosition().x, 4.f);
    EXPECT_GT(m_director.getCameraPosition().x, 3.f);

    m_director.setShakesSuspended(true);
    m_director.addShake(StringID("quake"));
    // The running shake has already used two frames. A new one would have set the time back to the
    // full 0.5 s.
    EXPECT_LT(m_director.getShakeTimeLeft(), 0.5f) << "suspended: no new shake";
}

TEST_F(CameraDirectorTest, TheViewRectangles) {
    m_director.setScreenRatio(2.f);
    // A focale of pi / 2 makes tan(focale / 2) equal 1, so half the height equals the distance
    // and, with the ratio of 2, half the width is twice the distance.
    TestCameraController a(Vec3d(1.f, 2.f, 12.f), 10.f, 0.5f * MTH_PI);
    m_director.registerCameraController(&a);
    m_director.setMainCameraController(&a, 1.f, 1.f);
    frames(1);
    AABB box;
    // The distance is camera z minus plane, 12 - 2 = 10, giving 20 to each side and 10 up and down
    // around (1, 2).
    ASSERT_TRUE(m_director.getAABB(2.f, box));
    EXPECT_NEAR(box.m_min.x, 1.f - 20.f, 1e-4f);
    EXPECT_NEAR(box.m_max.y, 2.f + 10.f, 1e-4f);
    const AABB before = box;
    // The distance is 12 - 12 = 0, so there is no rectangle: the call returns false and leaves the
    // caller's box as it was.
    EXPECT_FALSE(m_director.getAABB(12.f, box)) << "a plane at the camera";
    EXPECT_EQ(box.m_min, before.m_min);
    // The screen box at the blended depth.
    EXPECT_NEAR(m_director.getScreenAABB().m_max.x, 1.f + 20.f, 1e-4f);
    m_director.predictViewAABB(box, Vec2d(0.f, 0.f), 5.f, 0.5f * MTH_PI);
    // The prediction uses only the centre, depth and focale passed in, together with the screen
    // ratio: 2 * 5 * 1 = 10.
    EXPECT_NEAR(box.m_max.x, 10.f, 1e-4f);
}

} // namespace
