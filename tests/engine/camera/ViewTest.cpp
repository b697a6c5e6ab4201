// Views, the render camera's per-frame derivation and the camera
// controller manager's view prediction.
#include "engine/camera/View.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Vec3d.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"

namespace {

using namespace ZOK;

class ViewTest : public ::testing::Test {
protected:
    // The view list and the main view pointer are static, so views left by one test would still be
    // there in the next. Emptying them here also covers a test that stopped at a failed ASSERT.
    void TearDown() override { View::deleteAll(); }
};

TEST_F(ViewTest, CreateViewListsItAndMakesTheFirstAskedForMain) {
    View* a = View::createView("side", 0, 0);
    ASSERT_NE(a, nullptr);
    // With 0 as the second argument a view does not become main, even while there is no main view.
    EXPECT_EQ(View::m_mainView, nullptr);
    View* main = View::createView("main", 1, 0);
    View* other = View::createView("other", 1, 1);
    EXPECT_EQ(View::m_mainView, main) << "an existing main view is kept";
    ASSERT_EQ(View::m_views.size(), 3u);
    EXPECT_EQ(View::m_views[0], a);
    EXPECT_EQ(View::m_views[2], other);
    EXPECT_STREQ(main->getName().cStr(), "main");
    EXPECT_EQ(other->isFixedCellQuery(), 1);
    EXPECT_EQ(a->isFixedCellQuery(), 0);

    // No camera, inactive, no rectangle until told otherwise.
    EXPECT_EQ(a->getCamera(), nullptr);
    EXPECT_EQ(a->isActive(), 0);
    EXPECT_EQ(a->getRectSource(), View::RectSource_None);
    ASSERT_TRUE(a->createCamera());
    EXPECT_NE(a->getCamera(), nullptr);
    EXPECT_EQ(a->getRectSource(), View::RectSource_Camera);
    // The rectangle source follows the latest call: none at first, the camera once one is created,
    // then the target box. The last rectangle already answers with the box, without an update in
    // between.
    const AABB box(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    a->setTargetAABB(box);
    EXPECT_EQ(a->getRectSource(), View::RectSource_Target);
    EXPECT_EQ(a->getTargetAABB().m_max.y, 4.f);
    EXPECT_EQ(a->getLastRect().m_min.x, -1.f);

    // Unlike createView, this replaces an existing main view, and it also activates the new one.
    a->setMainView();
    EXPECT_EQ(View::m_mainView, a);
    EXPECT_EQ(a->isActive(), 1);
}

TEST_F(ViewTest, DeletingTheMainViewMakesTheFirstRemainingOneMain) {
    View* a = View::createView("a", 1, 0);
    View* b = View::createView("b", 0, 0);
    View* c = View::createView("c", 0, 0);
    View::deleteView(b);
    ASSERT_EQ(View::m_views.size(), 2u);
    EXPECT_EQ(View::m_views[1], c) << "the last entry takes the hole";
    EXPECT_EQ(View::m_mainView, a);
    // c was created with 0 as its second argument, yet it becomes main because it is the one view
    // left.
    View::deleteView(a);
    EXPECT_EQ(View::m_mainView, c);
    // Null is accepted and changes nothing. Deleting c, the last view, then leaves the main
    // pointer null instead of dangling.
    View::deleteView(nullptr);
    View::deleteView(c);
    EXPECT_EQ(View::m_mainView, nullptr);
    EXPECT_EQ(View::m_views.size(), 0u);
    View::createView("x", 1, 0);
    View::deleteAll();
    EXPECT_EQ(View::m_mainView, nullptr);
    EXPECT_EQ(View::m_views.size(), 0u);
}

TEST(CameraTest, AspectRatioComesFromTheViewportInPixels) {
    Camera camera;
    // The ratio is 1 until the first update computes it from the viewport.
    EXPECT_EQ(camera.getAspectRatio(), 1.f);
    camera.update(0.f);
    EXPECT_FLOAT_EQ(camera.getAspectRatio(), 812.f / 456.f);
    // Half the width gives 0.5 * 812 = 406 pixels over the unchanged 456, a ratio of about 0.89.
    camera.setViewport(Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f));
    camera.update(0.f);
    EXPECT_FLOAT_EQ(camera.getAspectRatio(), 406.f / 456.f);
}

TEST(CameraTest, StartFrameDerivesTheRectangleTheFrustumAndTheHalfExtents) {
    Camera camera;
    EXPECT_EQ(camera.getPosition().z, 150.f);
    EXPECT_EQ(camera.usesDepthRange(), 0);
    camera.update(0.f);
    camera.forcePosition(Vec3d(10.f, -5.f, 100.f));
    camera.startFrame();

    // ty is half the visible height per unit of depth, and tx widens it by the aspect ratio. The
    // eye is at z 100, so the rectangle at z 0 reaches 100 * tx and 100 * ty to each side of (10,
    // -5).
    const f32 ty = std::tan(0.5f * Camera::DefaultFocale);
    const f32 tx = (812.f / 456.f) * ty;
    const AABB rect = camera.getRectAtZero();
    EXPECT_NEAR(rect.m_min.x, 10.f - 100.f * tx, 1e-3f);
    EXPECT_NEAR(rect.m_max.x, 10.f + 100.f * tx, 1e-3f);
    EXPECT_NEAR(rect.m_min.y, -5.f - 100.f * ty, 1e-3f);
    EXPECT_NEAR(rect.m_max.y, -5.f + 100.f * ty, 1e-3f);

    EXPECT_NEAR(camera.getHalfExtentPerDepth().x, tx, 1e-5f);
    EXPECT_NEAR(camera.getHalfExtentPerDepth().y, tx * 456.f / 812.f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.getDeltaXY().x, std::fabs(std::tan(Camera::DefaultFocale)));
    // The ratio scales the angle before the tangent is taken, unlike the half extents above, where
    // it scales the tangent.
    EXPECT_FLOAT_EQ(camera.getDeltaXY().y, std::fabs(std::tan(Camera::DefaultFocale * 456.f / 812.f)));

    // Inside is where normal . p < constant for all five planes.
    auto inside = [&](const Vec3d& p) {
        // Written as a negated "less than" so that a point exactly on a plane, or a NaN, counts as
        // outside.
        if (!(camera.getNearPlane().m_normal.dot(p) < camera.getNearPlane().m_constant))
            return false;
        for (u32 s = 0; s < Camera::SideCount; ++s)
            if (!(camera.getSidePlane(s).m_normal.dot(p) < camera.getSidePlane(s).m_constant))
                return false;
        return true;
    };
    EXPECT_TRUE(inside(Vec3d(10.f, -5.f, 0.f)));
    // The points lie one percent inside a corner of the rectangle, then one percent beyond its
    // right and its lower side, which ties the side planes to the rectangle checked above.
    EXPECT_TRUE(inside(Vec3d(10.f + 0.99f * 100.f * tx, -5.f + 0.99f * 100.f * ty, 0.f)));
    EXPECT_FALSE(inside(Vec3d(10.f + 1.01f * 100.f * tx, -5.f, 0.f)));
    EXPECT_FALSE(inside(Vec3d(10.f, -5.f - 1.01f * 100.f * ty, 0.f)));
    EXPECT_FALSE(inside(Vec3d(10.f, -5.f, 99.5f))) << "closer than the near plane";
    EXPECT_FALSE(inside(Vec3d(10.f, -5.f, 120.f))) << "behind the eye";
}

TEST(CameraTest, ARectangleCloseToTheEyeIsNeverSmallerThan40By20) {
    Camera camera;
    // At a distance of 1 the field of view covers far less than 40 by 20, so the minimum applies,
    // centred on the camera: x runs from -17 to 23 and y from -6 to 14.
    camera.forcePosition(Vec3d(3.f, 4.f, 1.f));
    camera.startFrame();
    const AABB rect = camera.getRectAtZero();
    EXPECT_FLOAT_EQ(rect.getWidth(), 40.f);
    EXPECT_FLOAT_EQ(rect.getHeight(), 20.f);
    EXPECT_FLOAT_EQ(rect.getCenter().x, 3.f);
    EXPECT_FLOAT_EQ(rect.getCenter().y, 4.f);
}

TEST(CameraControllerManagerTest, PredictedViewIsCentredWithTheScreenRatio) {
    EXPECT_EQ(CameraControllerManager::instance(), nullptr);
    {
        // The constructor registers the instance and the destructor clears it, so the inner block
        // lets the last line see it gone.
        CameraControllerManager manager;
        EXPECT_EQ(CameraControllerManager::instance(), &manager);
        EXPECT_EQ(manager.getScreenRatio(), 1.f);
        manager.setScreenRatio(2.f);
        AABB box;
        manager.predictViewAABB(box, Vec2d(100.f, 50.f), 23.f, 0.785398f);
        // h is about 9.53, so the box is about 19.05 high, and twice that wide at the screen ratio
        // of 2.
        const f32 h = std::fabs(23.f * std::tan(0.5f * 0.785398f));
        EXPECT_FLOAT_EQ(box.m_min.y, 50.f - h);
        EXPECT_FLOAT_EQ(box.m_max.y, 50.f + h);
        EXPECT_FLOAT_EQ(box.m_min.x, 100.f - 2.f * h);
        EXPECT_FLOAT_EQ(box.m_max.x, 100.f + 2.f * h);
        // A negative distance gives the same box.
        AABB mirrored;
        manager.predictViewAABB(mirrored, Vec2d(100.f, 50.f), -23.f, 0.785398f);
        // With a signed half extent the maximum would land left of the centre, near 80.95 instead
        // of 119.05.
        EXPECT_FLOAT_EQ(mirrored.m_max.x, box.m_max.x);

        View* main = View::createView("main", 1, 0);
        ASSERT_TRUE(main->createCamera());
        // The update has to come before the refresh: the manager takes its ratio from the main
        // view's camera, which answers 1 until then.
        main->getCamera()->update(0.f);
        manager.refreshScreenRatio();
        EXPECT_FLOAT_EQ(manager.getScreenRatio(), 812.f / 456.f);
        // This test does not use the ViewTest fixture, so it empties the static view list itself.
        View::deleteAll();
    }
    EXPECT_EQ(CameraControllerManager::instance(), nullptr);
}

} // namespace
