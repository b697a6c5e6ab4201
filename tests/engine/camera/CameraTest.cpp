// The render camera: its hand-over to the renderer, the per-frame rays and
// what they tell of the screen at a depth, the rolled view and the copy.
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/adapters/GFXAdapter.h"

namespace {

using namespace ZOK;

// A renderer that records the cameras it is given and stores the position
// back, as a back-end does.
class CameraRecordingGFX : public GFXAdapter {
public:
    // One call of setCamera. The pointer is kept only to compare identity and is not owned.
    struct Given {
        Vec3d pos;
        Camera* camera;
    };
    // The call is recorded before the position is written back, so the list shows what the camera
    // handed over. A null camera is recorded too, but there is nothing to write back to.
    void setCamera(f32 x, f32 y, f32 z, Camera* camera) override {
        given.push_back({Vec3d(x, y, z), camera});
        if (camera)
            camera->forcePosition(Vec3d(x, y, z));
    }
    std::vector<Given> given;
};

// Half extents per unit of distance of a full-screen camera.
Vec2d cameraHalfPerDistance(const Camera& c) {
    // The focale is the whole vertical angle, so its half gives the slope of the top edge. For
    // pi/4 and 812 x 456 this is 0.414 up and 1.781 * 0.414 = 0.738 sideways; at a distance of 100
    // the view reaches 73.8 and 41.4 from its centre.
    const f32 ty = std::tan(0.5f * c.getFocale());
    return Vec2d(c.getAspectRatio() * ty, ty);
}

// The screen point (pixels) of a world point through the renderer's
// right-handed look-at down -z and perspective from the camera's values.
Vec2d cameraProjectToScreen(const Camera& c, const Vec3d& p, f32 w, f32 h) {
    // Worked out from the camera's public values alone, so it checks the camera's rays without
    // using them. A point straight ahead of the eye lands on (w / 2, h / 2). The y term is
    // subtracted because pixels count downwards while world y points up.
    const f32 ys = 1.f / std::tan(0.5f * c.getFocale());
    const f32 xs = ys / c.getAspectRatio();
    const Vec3d& eye = c.getPosition();
    const f32 depth = eye.z - p.z; // -z in view space
    return Vec2d((1.f + xs * (p.x - eye.x) / depth) * w * 0.5f, (1.f - ys * (p.y - eye.y) / depth) * h * 0.5f);
}

// The order matters: update turns the viewport into the aspect ratio, and startFrame then derives
// the rays from that ratio and from the position. Calling startFrame first would give the rays of
// the constructor's ratio of 1 and of the old position.
Camera framedCamera(const Vec3d& pos) {
    Camera c;
    c.update(0.f);
    c.forcePosition(pos);
    c.startFrame();
    return c;
}

// These are the values before any update or startFrame: the ratio is still 1 whatever the screen
// is, and the rays and half extents are zero, so asking for visibility or corners needs a frame
// first. The focale is pi / 4.
TEST(RenderCameraTest, ConstructorValues) {
    Camera c;
    EXPECT_EQ(c.getNearPlaneDistance(), 1.f);
    EXPECT_EQ(c.getFarPlaneDistance(), 10000.f);
    EXPECT_EQ(c.getViewportMin(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c.getViewportMax(), Vec2d(1.f, 1.f));
    EXPECT_EQ(c.getAspectRatio(), 1.f);
    EXPECT_EQ(c.getFocale(), 0.7853982f);
    EXPECT_EQ(c.getMode(), Camera::Mode_Game);
    EXPECT_EQ(c.getPosition(), Vec3d(0.f, 0.f, 150.f));
    EXPECT_EQ(c.getRollAngle(), 0.f);
    EXPECT_EQ(c.isRotated(), 0);
    EXPECT_EQ(c.isNearPlaneForced(), 0);
    EXPECT_EQ(c.getDeltaXY(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c.getHalfExtentPerDepth(), Vec2d(0.f, 0.f));
    for (u32 i = 0; i < Camera::CornerCount; ++i)
        EXPECT_EQ(c.getCornerRay(i), Vec3d(0.f, 0.f, 0.f));
}

TEST(RenderCameraTest, ApplyHandsThePositionAndTheCameraToTheRenderer) {
    Camera c;
    c.forcePosition(Vec3d(1.f, 2.f, 30.f));
    c.apply(); // no renderer: nothing
    // The camera is not told of this renderer. Constructing it is enough for the next apply to
    // reach it, so a renderer left alive would affect later cameras as well.
    CameraRecordingGFX gfx;
    c.apply();
    ASSERT_EQ(gfx.given.size(), 1u);
    EXPECT_EQ(gfx.given[0].pos, Vec3d(1.f, 2.f, 30.f));
    EXPECT_EQ(gfx.given[0].camera, &c);
    // startFrame applies twice: before the side rays and before the corners.
    c.startFrame();
    // One call from the explicit apply and two from startFrame.
    EXPECT_EQ(gfx.given.size(), 3u);
}

// Covers both sources of the screen size: 812 x 456 when there is no renderer, the renderer's
// resolution otherwise. The ratio is taken in pixels: a viewport half as wide gives 406 / 456.
TEST(RenderCameraTest, AspectRatioOfTheViewportInPixels) {
    struct Case {
        Vec2d min, max;
        u32 w, h; // renderer's screen, 0: none
        f32 expected;
    };
    // The reversed corners give a width of -406 and a height of -228. The ratio still has to come
    // out positive, as for the same viewport with its corners in order.
    const Case cases[] = {
        {Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0, 0, 812.f / 456.f},
        {Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f), 0, 0, 406.f / 456.f},
        {Vec2d(0.5f, 0.5f), Vec2d(0.f, 0.f), 0, 0, 812.f / 456.f}, // reversed corners
        {Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 640, 480, 640.f / 480.f},
        {Vec2d(0.25f, 0.f), Vec2d(0.75f, 0.5f), 640, 480, 320.f / 240.f},
    };
    for (const Case& k : cases) {
        GFXAdapter* gfx = nullptr;
        if (k.w) {
            // It has to exist before update asks for the screen size, and it is deleted at the end
            // of the pass so that a case without a renderer really finds none.
            gfx = new CameraRecordingGFX();
            gfx->setResolution(k.w, k.h);
        }
        Camera c;
        c.setViewport(k.min, k.max);
        c.update(0.f);
        EXPECT_FLOAT_EQ(c.getAspectRatio(), k.expected);
        delete gfx;
    }
}

// A viewport of no height keeps the ratio it had, never an infinite one.
TEST(RenderCameraTest, AViewportOfNoHeightKeepsThePreviousAspectRatio) {
    // Without a renderer the first update leaves 812 / 456, which is the value that has to survive
    // the two bad viewports below.
    Camera c;
    c.update(0.f);
    const f32 before = c.getAspectRatio();
    c.setViewport(Vec2d(0.f, 0.5f), Vec2d(1.f, 0.5f));
    c.update(0.f);
    EXPECT_EQ(c.getAspectRatio(), before);
    // A NaN height compares false with everything, so a test such as height == 0 would let it
    // through; the old ratio has to stay here as well.
    c.setViewport(Vec2d(0.f, NAN), Vec2d(1.f, 1.f));
    c.update(0.f);
    EXPECT_EQ(c.getAspectRatio(), before);
    // A frame with it stays finite.
    c.setViewport(Vec2d(0.f, 0.5f), Vec2d(1.f, 0.5f));
    // There is no update before this frame, so it runs with the kept ratio while the top and
    // bottom of the viewport coincide.
    c.startFrame();
    EXPECT_TRUE(std::isfinite(c.getHalfExtentPerDepth().x));
    EXPECT_TRUE(std::isfinite(c.getRectAtZero().m_min.x));
}

// Checks the per-frame data in two ways: the sides against the view pyramid worked out by hand,
// and the corners by projecting them back to the pixels they came from.
TEST(RenderCameraTest, SidePointsSlopesAndCornerRays) {
    const Vec3d pos(10.f, -5.f, 100.f);
    const Camera c = framedCamera(pos);
    const Vec2d half = cameraHalfPerDistance(c);
    EXPECT_EQ(c.getEyePosition(), pos);

    // The order follows the camera's side indices: left, right, top, bottom. The slope check below
    // relies on it, since s < 2 picks x for the first two sides and y for the others.
    const Vec2d sides[Camera::SideCount] = {Vec2d(pos.x - half.x * pos.z, pos.y), Vec2d(pos.x + half.x * pos.z, pos.y),
                                            Vec2d(pos.x, pos.y + half.y * pos.z), Vec2d(pos.x, pos.y - half.y * pos.z)};
    for (u32 s = 0; s < Camera::SideCount; ++s) {
        EXPECT_NEAR(c.getSidePoint(s).x, sides[s].x, 1e-3f) << s;
        EXPECT_NEAR(c.getSidePoint(s).y, sides[s].y, 1e-3f) << s;
        // The unit direction from the eye to the side point on the plane z = 0. For the left side
        // it is (-73.8, 0, -100) scaled to (-0.594, 0, -0.805), so the slope is (-0.594, -1.243)
        // and the product of its two values is 0.738, the half extent per depth.
        Vec3d d(sides[s].x - pos.x, sides[s].y - pos.y, -pos.z);
        d.normalize();
        const Vec2d slope = c.getSideSlope(s);
        EXPECT_NEAR(slope.x, s < 2 ? d.x : d.y, 1e-5f) << s;
        EXPECT_NEAR(slope.y, 1.f / d.z, 1e-4f) << s;
    }
    // Half extents: |left slope's two values multiplied|, then by H / W.
    EXPECT_NEAR(c.getHalfExtentPerDepth().x, half.x, 1e-5f);
    EXPECT_NEAR(c.getHalfExtentPerDepth().y, half.x * 456.f / 812.f, 1e-5f);

    // Unit corner rays, and every corner seen at a depth projects to its
    // screen corner.
    const Vec2d screen[Camera::CornerCount] = {Vec2d(0.f, 0.f), Vec2d(812.f, 0.f), Vec2d(0.f, 456.f),
                                               Vec2d(812.f, 456.f)};
    // Planes at, behind and in front of z = 0, at distances of 100, 140 and 75 from the eye. A
    // mistake in how a ray is scaled to a depth would not show at z = 0 alone.
    for (f32 z : {0.f, -40.f, 25.f}) {
        Vec2d corners[Camera::CornerCount];
        c.getScreenCornersAtZ(z, corners);
        for (u32 i = 0; i < Camera::CornerCount; ++i) {
            EXPECT_NEAR(c.getCornerRay(i).norm(), 1.f, 1e-5f);
            const Vec2d s = cameraProjectToScreen(c, Vec3d(corners[i].x, corners[i].y, z), 812.f, 456.f);
            EXPECT_NEAR(s.x, screen[i].x, 1e-2f) << "corner " << i << " at " << z;
            EXPECT_NEAR(s.y, screen[i].y, 1e-2f) << "corner " << i << " at " << z;
        }
    }
}

// The view widens in proportion to the distance d from the eye. The fourth case has d = 1, so its
// half extents are the bare 0.738 and 0.414; the others mix off-centre eyes with planes on both
// sides of 0.
TEST(RenderCameraTest, CornersAndBoxesAtDepths) {
    struct Case {
        Vec3d pos;
        f32 z;
    };
    const Case cases[] = {
        {Vec3d(0.f, 0.f, 150.f), 0.f},  {Vec3d(0.f, 0.f, 150.f), -50.f},     {Vec3d(30.f, -12.f, 80.f), 10.f},
        {Vec3d(-7.f, 4.f, 20.f), 19.f}, {Vec3d(500.f, 250.f, 60.f), -200.f},
    };
    for (const Case& k : cases) {
        const Camera c = framedCamera(k.pos);
        const Vec2d half = cameraHalfPerDistance(c);
        const f32 d = k.pos.z - k.z;
        const Vec2d expected[Camera::CornerCount] = {
            Vec2d(k.pos.x - half.x * d, k.pos.y + half.y * d), Vec2d(k.pos.x + half.x * d, k.pos.y + half.y * d),
            Vec2d(k.pos.x - half.x * d, k.pos.y - half.y * d), Vec2d(k.pos.x + half.x * d, k.pos.y - half.y * d)};
        Vec2d corners[Camera::CornerCount];
        c.getScreenCornersAtZ(k.z, corners);
        for (u32 i = 0; i < Camera::CornerCount; ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i << " z " << k.z;
            EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i << " z " << k.z;
        }
        // World y points up, so the minimum of the box is the bottom left corner and its maximum
        // the top right one.
        const AABB box = c.getAABBatZ(k.z);
        EXPECT_NEAR(box.m_min.x, expected[Camera::Corner_BottomLeft].x, 1e-3f);
        EXPECT_NEAR(box.m_min.y, expected[Camera::Corner_BottomLeft].y, 1e-3f);
        EXPECT_NEAR(box.m_max.x, expected[Camera::Corner_TopRight].x, 1e-3f);
        EXPECT_NEAR(box.m_max.y, expected[Camera::Corner_TopRight].y, 1e-3f);
    }
}

TEST(RenderCameraTest, ACornerRayParallelToThePlaneLeavesItsOutputAlone) {
    // An eye on the plane z = 0 sees every corner along the plane.
    const Camera c = framedCamera(Vec3d(4.f, 5.f, 0.f));
    for (u32 i = 0; i < Camera::CornerCount; ++i)
        EXPECT_EQ(c.getCornerRay(i).z, 0.f);
    // Four different values, so that an output that was written, even with another corner's value,
    // can be told from one left alone.
    Vec2d corners[Camera::CornerCount] = {Vec2d(1.f, 1.f), Vec2d(2.f, 2.f), Vec2d(3.f, 3.f), Vec2d(4.f, 4.f)};
    c.getScreenCornersAtZ(-10.f, corners);
    EXPECT_EQ(corners[0], Vec2d(1.f, 1.f));
    EXPECT_EQ(corners[3], Vec2d(4.f, 4.f));
    // The box is built from corners that were not written, and comes out as zeros instead of
    // whatever happened to be in memory.
    const AABB box = c.getAABBatZ(-10.f);
    EXPECT_EQ(box.m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(box.m_max, Vec2d(0.f, 0.f));
    // Its sides take the smallest z: slope (0, 1 / 0.0001), no extent.
    EXPECT_EQ(c.getSideSlope(Camera::Side_Left).x, 0.f);
    // The z of the direction is 0 here, and 1 / 0 would be infinite. The floor MinSideZ keeps the
    // slope finite, and since the other factor is 0 the half extent is 0 too.
    EXPECT_FLOAT_EQ(c.getSideSlope(Camera::Side_Left).y, 1.f / Camera::MinSideZ);
    EXPECT_EQ(c.getHalfExtentPerDepth(), Vec2d(0.f, 0.f));
}

// Tests the comparison at the very edge: a box that only touches the border counts as visible, and
// one 0.01 past it does not.
TEST(RenderCameraTest, BoxVisibilityAtADepthCountsItsBorders) {
    const Camera c = framedCamera(Vec3d(0.f, 0.f, 100.f));
    const Vec2d g = c.getHalfExtentPerDepth();
    struct Case {
        AABB box;
        f32 z;
        bool visible;
    };
    // At depth z the box is grown by g * (100 - z) on each side.
    const f32 gx0 = g.x * 100.f, gy0 = g.y * 100.f;
    // At z -50 the distance is 150, so the half width grows from 73.8 to 110.6. A box starting at
    // 74.8 is therefore hidden at z 0 and visible at z -50.
    const f32 gx50 = g.x * 150.f;
    const Case cases[] = {
        {AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)), 0.f, true},
        {AABB(Vec2d(gx0, 0.f), Vec2d(gx0 + 5.f, 1.f)), 0.f, true},            // touches the right border
        {AABB(Vec2d(gx0 + 0.01f, 0.f), Vec2d(gx0 + 5.f, 1.f)), 0.f, false},   // just past it
        {AABB(Vec2d(-5.f - gx0, 0.f), Vec2d(-gx0, 1.f)), 0.f, true},          // touches the left border
        {AABB(Vec2d(0.f, gy0), Vec2d(1.f, gy0 + 3.f)), 0.f, true},            // touches the top
        {AABB(Vec2d(0.f, -gy0 - 3.f), Vec2d(1.f, -gy0 - 0.01f)), 0.f, false}, // below the bottom
        {AABB(Vec2d(gx0 + 1.f, 0.f), Vec2d(gx0 + 5.f, 1.f)), -50.f, true},    // deeper: wider
        {AABB(Vec2d(gx50 + 0.1f, 0.f), Vec2d(gx50 + 5.f, 1.f)), -50.f, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.isRectVisible_NotInlined(k.box, k.z), k.visible)
            << k.box.m_min.x << ", " << k.box.m_min.y << " at " << k.z;
}

TEST(RenderCameraTest, ASubViewportSeesItsOwnPartOfTheScreen) {
    Camera c;
    // The right half and upper half of the screen, 406 x 228 pixels. The aspect ratio equals the
    // full screen's, so only the off-centre placement is tested.
    c.setViewport(Vec2d(0.5f, 0.f), Vec2d(1.f, 0.5f));
    c.update(0.f);
    c.forcePosition(Vec3d(0.f, 0.f, 100.f));
    c.startFrame();
    // Corners of the viewport: pixels (406, 0) to (812, 228) of the screen.
    Vec2d corners[Camera::CornerCount];
    c.getScreenCornersAtZ(0.f, corners);
    // The projection still uses the full 812 x 456 screen: the viewport's corners must land on
    // their own pixels, not on the corners of the screen.
    const Vec2d tl = cameraProjectToScreen(c, Vec3d(corners[0].x, corners[0].y, 0.f), 812.f, 456.f);
    const Vec2d br = cameraProjectToScreen(c, Vec3d(corners[3].x, corners[3].y, 0.f), 812.f, 456.f);
    EXPECT_NEAR(tl.x, 406.f, 1e-2f);
    EXPECT_NEAR(tl.y, 0.f, 1e-2f);
    EXPECT_NEAR(br.x, 812.f, 1e-2f);
    EXPECT_NEAR(br.y, 228.f, 1e-2f);
    EXPECT_NEAR(c.getSidePoint(Camera::Side_Left).x, 0.f, 1e-3f) << "the screen's middle";
}

// A rolled screen can reach as far as its half diagonal in any direction, so the camera uses a
// square of that size and does not depend on the angle. Here the diagonal is 931.3 pixels and the
// half extent 0.414 * 931.3 / 456 = 0.846 per unit.
TEST(RenderCameraTest, ARolledViewCoversTheScreensDiagonalSquare) {
    Camera c;
    c.update(0.f);
    c.forcePosition(Vec3d(20.f, 10.f, 100.f));
    c.setRollAngle(0.6f);
    c.setRotated(1);
    c.startFrame();
    const f32 ty = std::tan(0.5f * c.getFocale());
    const f32 diagonal = std::sqrt(812.f * 812.f + 456.f * 456.f);
    // Square, of the diagonal's half per unit of distance, centred on the eye.
    EXPECT_NEAR(c.getHalfExtentPerDepth().x, ty * diagonal / 456.f, 1e-4f);
    EXPECT_NEAR(c.getHalfExtentPerDepth().y, c.getHalfExtentPerDepth().x, 1e-5f);
    const AABB box = c.getAABBatZ(0.f);
    EXPECT_NEAR(0.5f * (box.m_min.x + box.m_max.x), 20.f, 1e-3f);
    EXPECT_NEAR(0.5f * (box.m_min.y + box.m_max.y), 10.f, 1e-3f);
    EXPECT_NEAR(box.m_max.x - box.m_min.x, box.m_max.y - box.m_min.y, 1e-2f);

    // Every corner of the rolled screen, at any roll, lies inside.
    const f32 hx = c.getAspectRatio() * ty * 100.f, hy = ty * 100.f;
    // Turns the four corners round the eye in steps of 0.35 radians over a full turn. At a
    // distance of 100 they lie 84.6 from the centre, which is also the half side of the box, so
    // the margin is close to nothing and the 0.01 covers rounding.
    for (f32 a = 0.f; a < 6.3f; a += 0.35f)
        for (const Vec2d& k : {Vec2d(-hx, -hy), Vec2d(hx, -hy), Vec2d(-hx, hy), Vec2d(hx, hy)}) {
            const f32 x = 20.f + k.x * std::cos(a) - k.y * std::sin(a);
            const f32 y = 10.f + k.x * std::sin(a) + k.y * std::cos(a);
            EXPECT_GE(x, box.m_min.x - 1e-2f);
            EXPECT_LE(x, box.m_max.x + 1e-2f);
            EXPECT_GE(y, box.m_min.y - 1e-2f);
            EXPECT_LE(y, box.m_max.y + 1e-2f);
        }

    // The renderer rolls only a game camera whose near plane is free.
    EXPECT_TRUE(c.usesRotatedView());
    // Each condition is switched off by itself and then restored, so that every refusal below has
    // a single cause.
    c.setNearPlaneForced(1);
    EXPECT_FALSE(c.usesRotatedView());
    EXPECT_EQ(c.getEffectiveNearPlane(), 1.f);
    c.setNearPlaneForced(0);
    c.setMode(Camera::Mode_Sequence);
    EXPECT_FALSE(c.usesRotatedView());
    c.setMode(Camera::Mode_Game);
    c.setRotated(0);
    EXPECT_FALSE(c.usesRotatedView());
}

// The fields get values unlike the constructor's where possible, so that a field left out of the
// copy shows up as a difference.
TEST(RenderCameraTest, CopyToCopiesEveryField) {
    Camera a;
    a.setViewport(Vec2d(0.1f, 0.2f), Vec2d(0.9f, 0.7f));
    a.setFocale(0.9f);
    a.setNearPlaneDistance(2.f);
    a.setFarPlaneDistance(500.f);
    a.setRollAngle(0.3f);
    a.setRotated(1);
    a.setMode(Camera::Mode_Sequence);
    a.setUseDepthRange(1);
    a.setNearPlaneForced(1);
    a.setLookAt(Vec3d(1.f, 2.f, 3.f), Vec3d(1.f, 2.f, 2.f));
    a.setViewAxes(Vec3d(1.f, 0.f, 0.f), Vec3d(0.f, 1.f, 0.f), Vec3d(0.f, 0.f, 1.f));
    a.setRendererValue(0, 7.f);
    a.setRendererValue(1, 8.f);
    a.update(0.f);
    a.forcePosition(Vec3d(3.f, 4.f, 60.f));
    a.startFrame();
    // Set after startFrame, so that nothing the frame computes can replace the 9 looked for in the
    // copy.
    a.setFrustumPlane(2, Plane(Vec3d(0.f, 1.f, 0.f), 9.f));

    Camera b;
    a.copyTo(b);
    // Compares whole objects byte by byte, padding included. A field added to Camera is covered
    // without touching this test, but a member-wise copy that skips padding could fail it.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Camera)), 0);
    EXPECT_EQ(b.getPosition(), Vec3d(3.f, 4.f, 60.f));
    EXPECT_EQ(b.getMode(), Camera::Mode_Sequence);
    EXPECT_EQ(b.getRollAngle(), 0.3f);
    EXPECT_EQ(b.getRendererValue(1), 8.f);
    EXPECT_EQ(b.getFrustumPlane(2).m_constant, 9.f);
    EXPECT_EQ(b.getCornerRay(Camera::Corner_BottomRight), a.getCornerRay(Camera::Corner_BottomRight));
    a.copyTo(a); // onto itself: nothing changes
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Camera)), 0);
}

// The text is compared twice: with the rectangle the camera returns, so that the two agree, and
// with fixed numbers, so that both cannot be wrong together. A distance of 100 times 0.738 and
// 0.414 gives the 73.8 and 41.4.
TEST(RenderCameraTest, TheFrameReportsTheRectangleAtDepthZero) {
    Camera c;
    c.update(0.f);
    c.forcePosition(Vec3d(0.f, 0.f, 100.f));
    c.startFrame();
    const AABB r = c.getRectAtZero();
    char expected[128];
    std::snprintf(expected, sizeof(expected), "camera at z 0: (%.1f, %.1f) to (%.1f, %.1f)", r.m_min.x, r.m_min.y,
                  r.m_max.x, r.m_max.y);
    EXPECT_STREQ(c.getRectAtZeroText().cStr(), expected);
    EXPECT_STREQ(c.getRectAtZeroText().cStr(), "camera at z 0: (-73.8, -41.4) to (73.8, 41.4)");
}

TEST(RenderCameraTest, TheRendererScreenSizeDrivesTheRays) {
    CameraRecordingGFX gfx;
    // A 4:3 screen, unlike the 812 x 456 used without a renderer, so a camera still using that
    // size would fail by a wide margin: 0.738 instead of 0.552 sideways.
    gfx.setResolution(640, 480);
    Camera c;
    c.update(0.f);
    c.forcePosition(Vec3d(0.f, 0.f, 50.f));
    c.startFrame();
    const f32 ty = std::tan(0.5f * c.getFocale());
    EXPECT_NEAR(c.getHalfExtentPerDepth().x, ty * 640.f / 480.f, 1e-5f);
    EXPECT_NEAR(c.getHalfExtentPerDepth().y, ty, 1e-5f);
    // This uses the whole focale scaled by height over width, not its half: tan(0.785 * 0.75) =
    // 0.668.
    EXPECT_FLOAT_EQ(c.getDeltaXY().y, std::fabs(std::tan(c.getFocale() * 480.f / 640.f)));
    Vec2d corners[Camera::CornerCount];
    c.getScreenCornersAtZ(0.f, corners);
    const Vec2d s = cameraProjectToScreen(c, Vec3d(corners[3].x, corners[3].y, 0.f), 640.f, 480.f);
    EXPECT_NEAR(s.x, 640.f, 1e-2f);
    EXPECT_NEAR(s.y, 480.f, 1e-2f);
}

} // namespace

namespace {

// A renderer that builds the matrices as the base does; `lens` replaces
// the camera's focale in its projection, to tell whose unprojection the
// camera used.
class CameraMatrixGFX : public GFXAdapter {
public:
    // The base builds its matrices first; then only the projection is replaced, and the render
    // matrix has to be computed again or it would still hold the old projection. A null camera or
    // a lens of 0 leaves the base's result as it is.
    void setCamera(f32 x, f32 y, f32 z, Camera* camera) override {
        GFXAdapter::setCamera(x, y, z, camera);
        if (camera && lens > 0.f) {
            GFX_computeMatrixPerspectiveFovRH(m_projection, lens, camera->getAspectRatio(),
                                              camera->getEffectiveNearPlane(), camera->getFarPlaneDistance());
            computeRenderMatrix();
        }
    }
    f32 lens = 0.f;
};

// Runs the same frame twice, without a renderer and with one, and compares everything the frame
// produces: side points, slopes, corner rays, extents, the rectangle at z 0 and the frustum
// planes.
TEST(RenderCameraTest, TheRenderersUnprojectionGivesTheSameRays) {
    struct Case {
        const char* name;
        Vec3d pos;
        Vec2d viewMin, viewMax;
        f32 nearPlane;
        i32 rotated;
    };
    const Case cases[] = {
        {"full screen", Vec3d(10.f, -5.f, 100.f), Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 1.f, 0},
        {"a sub-viewport", Vec3d(0.f, 0.f, 100.f), Vec2d(0.5f, 0.f), Vec2d(1.f, 0.5f), 1.f, 0},
        {"a near plane of 4", Vec3d(30.f, -12.f, 80.f), Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 4.f, 0},
        {"a rolled view", Vec3d(20.f, 10.f, 100.f), Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 1.f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both cameras go through the same steps. The roll angle is set in every case, but only
        // the last one turns the rotation on, so the angle alone must not change the rays.
        auto frame = [&](Camera& c) {
            c.setViewport(k.viewMin, k.viewMax);
            c.setNearPlaneDistance(k.nearPlane);
            c.setRollAngle(0.6f);
            c.setRotated(k.rotated);
            c.update(0.f);
            c.forcePosition(k.pos);
            c.startFrame();
        };
        Camera own; // no renderer: the camera's own unprojection
        // This frame has to run before gfx is constructed, or it would use the renderer too. The
        // gfx of each pass ends with the pass, so the next one starts without a renderer again.
        frame(own);
        CameraMatrixGFX gfx;
        gfx.setResolution(812, 456);
        Camera c;
        frame(c);
        // Shows that the renderer holds matrices for this very camera. Without this check the
        // comparisons could pass with both cameras using their own unprojection.
        ASSERT_EQ(gfx.getMatrixCamera(), &c);
        for (u32 s = 0; s < Camera::SideCount; ++s) {
            EXPECT_NEAR(c.getSidePoint(s).x, own.getSidePoint(s).x, 2e-3f) << s;
            EXPECT_NEAR(c.getSidePoint(s).y, own.getSidePoint(s).y, 2e-3f) << s;
            EXPECT_NEAR(c.getSideSlope(s).x, own.getSideSlope(s).x, 1e-5f) << s;
            EXPECT_NEAR(c.getSideSlope(s).y, own.getSideSlope(s).y, 1e-4f) << s;
        }
        for (u32 i = 0; i < Camera::CornerCount; ++i) {
            EXPECT_NEAR(c.getCornerRay(i).x, own.getCornerRay(i).x, 1e-5f) << i;
            EXPECT_NEAR(c.getCornerRay(i).y, own.getCornerRay(i).y, 1e-5f) << i;
            EXPECT_NEAR(c.getCornerRay(i).z, own.getCornerRay(i).z, 1e-5f) << i;
        }
        EXPECT_NEAR(c.getHalfExtentPerDepth().x, own.getHalfExtentPerDepth().x, 1e-5f);
        EXPECT_NEAR(c.getHalfExtentPerDepth().y, own.getHalfExtentPerDepth().y, 1e-5f);
        const AABB a = c.getRectAtZero(), b = own.getRectAtZero();
        EXPECT_NEAR(a.m_min.x, b.m_min.x, 2e-3f);
        EXPECT_NEAR(a.m_max.y, b.m_max.y, 2e-3f);
        for (u32 p = 0; p < Camera::FrustumPlaneCount; ++p)
            EXPECT_NEAR(c.getFrustumPlane(p).m_constant, own.getFrustumPlane(p).m_constant, 1e-3f) << p;
    }
    // The full-screen camera through the renderer meets the values its
    // own rays are checked against.
    CameraMatrixGFX gfx;
    gfx.setResolution(812, 456);
    const Vec3d pos(10.f, -5.f, 100.f);
    const Camera c = framedCamera(pos);
    const Vec2d half = cameraHalfPerDistance(c);
    EXPECT_NEAR(c.getSidePoint(Camera::Side_Left).x, pos.x - half.x * pos.z, 1e-3f);
    EXPECT_NEAR(c.getSidePoint(Camera::Side_Top).y, pos.y + half.y * pos.z, 1e-3f);
    EXPECT_NEAR(c.getHalfExtentPerDepth().x, half.x, 1e-5f);
    EXPECT_NEAR(c.getHalfExtentPerDepth().y, half.x * 456.f / 812.f, 1e-5f);
    Vec2d corners[Camera::CornerCount];
    c.getScreenCornersAtZ(-40.f, corners);
    const Vec2d s = cameraProjectToScreen(c, Vec3d(corners[3].x, corners[3].y, -40.f), 812.f, 456.f);
    EXPECT_NEAR(s.x, 812.f, 1e-2f);
    EXPECT_NEAR(s.y, 456.f, 1e-2f);
}

TEST(RenderCameraTest, TheRaysFollowTheRenderersProjection) {
    // A renderer whose lens is twice as wide: the camera sees what the
    // renderer draws, not what its own focale would give.
    CameraMatrixGFX gfx;
    gfx.setResolution(812, 456);
    gfx.lens = 1.2f;
    Camera c;
    c.update(0.f);
    c.forcePosition(Vec3d(0.f, 0.f, 100.f));
    c.startFrame();
    // Half of the lens of 1.2. Its tangent is 0.684 against 0.414 for the camera's own focale, so
    // the top side lies at 68.4 instead of 41.4.
    const f32 ty = std::tan(0.6f);
    EXPECT_NEAR(c.getHalfExtentPerDepth().x, c.getAspectRatio() * ty, 1e-4f);
    EXPECT_NEAR(c.getSidePoint(Camera::Side_Top).y, ty * 100.f, 1e-2f);

    // A renderer that refuses the camera's numbers builds no matrices: the
    // camera's own rays.
    Camera bad;
    // Far equal to near leaves no depth range, and a perspective matrix divides by that range.
    bad.setFarPlaneDistance(bad.getNearPlaneDistance());
    bad.update(0.f);
    bad.forcePosition(Vec3d(0.f, 0.f, 100.f));
    bad.startFrame();
    // A null matrix camera tells the camera not to use the renderer's matrices, which may still be
    // those of an earlier camera. The top side is back at 41.4, from its own focale.
    EXPECT_EQ(gfx.getMatrixCamera(), nullptr);
    EXPECT_NEAR(bad.getSidePoint(Camera::Side_Top).y, std::tan(0.5f * bad.getFocale()) * 100.f, 1e-3f);
}

} // namespace
