// The renderer's matrix builders, derived matrices and the conversions
// between world and screen positions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"

namespace ZOK {
namespace {

// A back-end that lets a test set W, V and P and records the viewport.
class MatrixTestAdapter : public GFXAdapter {
public:
    // Stores the three source matrices first and calls computeRenderMatrix last, because the
    // derived matrices have to be built from the complete new set.
    void setMatrices(const GMatrix44& w, const GMatrix44& v, const GMatrix44& p) {
        m_world = w;
        m_view = v;
        m_projection = p;
        computeRenderMatrix();
    }
    // Copies the rectangle, so a test can still read it after setCamera has returned, and counts
    // the calls to show how often a viewport was set.
    void setupViewport(GFX_RECT* rect) override {
        lastViewport = *rect;
        ++viewportCalls;
    }
    GFX_RECT lastViewport;
    int viewportCalls = 0;
};

// Compares entry by entry, so a failure names its row and column. A tolerance of 0 demands equal
// values, and a NaN fails at any tolerance.
void expectMatrixNear(const GMatrix44& a, const GMatrix44& b, f32 tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << "row " << r << " column " << c;
}

// Serves two purposes: a recognisable marker in an output matrix, and a singular input, since four
// equal rows have determinant 0.
GMatrix44 filled(f32 v) {
    GMatrix44 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = v;
    return m;
}

TEST(GFXAdapterMatrixBuilders, RowsOfTheThreeBuilders) {
    GMatrix44 m;
    ASSERT_TRUE(GFXAdapter::GFX_computeMatrixPerspectiveFovRH(m, 1.2f, 1.5f, 2.f, 100.f));
    // The builder halves the field of view, so 1.2 gives 1 / tan(0.6), about 1.462. With row
    // vectors, z = -2 gives a depth of -2q + 2q = 0, and z = -100 gives -98q / 100 = 1, so near
    // maps to 0 and far to 1.
    const f32 ys = 1.f / std::tan(0.6f), q = 100.f / (2.f - 100.f);
    const GMatrix44 persp = {{{ys / 1.5f, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, q, -1}, {0, 0, 2.f * q, 0}}};
    expectMatrixNear(m, persp, 1e-6f);

    ASSERT_TRUE(GFXAdapter::GFX_computeMatrixOrthoOffCenterRH(m, -2.f, 6.f, 1.f, 5.f, -1.f, 1.f));
    // The arguments are left, right, bottom, top, near, far. The scales are 2 / 8, 2 / 4 and 1 /
    // (-1 - 1). The last row moves the box's centre (2, 3) to the origin: -2 x 0.25 = -0.5 and -3
    // x 0.5 = -1.5.
    const GMatrix44 ortho = {{{0.25f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, -0.5f, 0}, {-0.5f, -1.5f, 0.5f, 1}}};
    expectMatrixNear(m, ortho, 1e-6f);

    // Eye at (1, 2, 10) looking down -z: the axes are the world's.
    ASSERT_TRUE(GFXAdapter::GFX_computeMatrixLookAtRH(m, Vec3d(1, 2, 10), Vec3d(1, 2, 9), Vec3d(0, 1, 0)));
    const GMatrix44 look = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -10, 1}}};
    expectMatrixNear(m, look, 1e-6f);

    // Up parallel to the view direction: zero x and y axes.
    ASSERT_TRUE(GFXAdapter::GFX_computeMatrixLookAtRH(m, Vec3d(0, 0, 5), Vec3d(0, 0, 0), Vec3d(0, 0, 1)));
    // The axes stand in the columns, so columns 0 and 1 are x and y. The cross product of up and z
    // is zero here, and it must stay zero when normalised instead of turning into NaN. The builder
    // still returns true.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(m.m[r][0], 0.f);
        EXPECT_EQ(m.m[r][1], 0.f);
    }
    EXPECT_FLOAT_EQ(m.m[2][2], 1.f);
}

TEST(GFXAdapterMatrixBuilders, ZeroDivisorsAreRefusedAndTheMatrixKept) {
    // No valid result of the builders consists of sevens alone, so a partial write before a
    // refusal would show.
    const GMatrix44 keep = filled(7.f);
    struct Case {
        const char* what;
        bool ortho;
        // For the perspective cases a is the field of view and b the aspect, with c and d unused.
        // For the ortho cases a to d are left, right, bottom and top.
        f32 a, b, c, d, n, f;
    } cases[] = {
        {"perspective, zero aspect", false, 1.f, 0.f, 0, 0, 1.f, 10.f},
        {"perspective, zero field of view", false, 0.f, 1.f, 0, 0, 1.f, 10.f},
        {"perspective, near = far", false, 1.f, 1.f, 0, 0, 5.f, 5.f},
        {"ortho, right = left", true, 3.f, 3.f, 0.f, 1.f, -1.f, 1.f},
        {"ortho, top = bottom", true, 0.f, 1.f, 2.f, 2.f, -1.f, 1.f},
        {"ortho, near = far", true, 0.f, 1.f, 0.f, 1.f, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GMatrix44 m = keep;
        const bool ok = c.ortho ? GFXAdapter::GFX_computeMatrixOrthoOffCenterRH(m, c.a, c.b, c.c, c.d, c.n, c.f)
                                : GFXAdapter::GFX_computeMatrixPerspectiveFovRH(m, c.a, c.b, c.n, c.f);
        EXPECT_FALSE(ok);
        expectMatrixNear(m, keep, 0.f);
    }
}

TEST(GFXAdapterMatrixBuilders, SingularInvertsToIdentity) {
    // The output starts as threes, so the identity found below must have been written by the
    // failing call. This differs from the builders, which leave their output alone when they
    // refuse.
    GMatrix44 out = filled(3.f);
    EXPECT_FALSE(GFXAdapter::GFX_invertMatrix(out, filled(1.f)));
    expectMatrixNear(out, GMatrixIdentity, 0.f);
}

TEST(GFXAdapterProjection, IdentityMatricesOnA640By480Screen) {
    MatrixTestAdapter gfx;
    gfx.setResolution(640, 480);
    gfx.setMatrices(GMatrixIdentity, GMatrixIdentity, GMatrixIdentity);
    Vec3d s;
    // Screen x is (x + 1) / 2 x 640 and screen y is (1 - y) / 2 x 480, so y points down: (0, 0)
    // lands on (320, 240) and (1, 1) on the top right corner (640, 0). Depth passes through
    // unchanged.
    gfx.compute3DTo2D(Vec3d(0, 0, 0.5f), s);
    EXPECT_EQ(s, Vec3d(320, 240, 0.5f));
    gfx.compute3DTo2D(Vec3d(1, 1, 0), s);
    EXPECT_EQ(s, Vec3d(640, 0, 0));

    // w = 0 (a point on the camera plane): the centre, depth 0; and back,
    // the zero vector.
    GMatrix44 flat = GMatrixIdentity;
    // The fourth column is now all zero, so w is 0 for whatever point is projected, not just for
    // the one used here.
    flat.m[3][3] = 0.f;
    gfx.setMatrices(GMatrixIdentity, GMatrixIdentity, flat);
    gfx.compute3DTo2D(Vec3d(0.3f, 0.2f, 0.1f), s);
    EXPECT_EQ(s, Vec3d(320, 240, 0));
    // The singular VP inverts to the identity, whose w is 1 here.
    Vec3d w;
    gfx.compute2DTo3D(Vec3d(320, 240, 0.25f), w);
    EXPECT_EQ(w, Vec3d(0, 0, 0.25f));
}

TEST(GFXAdapterProjection, UnprojectUndoesProjectForInvertibleMatrices) {
    MatrixTestAdapter gfx;
    gfx.setResolution(812, 456);
    // The fixed seed repeats the same matrices on each run, so a failing trial can be reproduced.
    std::mt19937 rng(36);
    std::uniform_real_distribution<f32> u(-1.f, 1.f);
    int checked = 0;
    // Trials with a small w are skipped, hence up to 200 attempts for 50 checks. The count at the
    // end keeps the test from passing with too few comparisons.
    for (int trial = 0; trial < 200 && checked < 50; ++trial) {
        GMatrix44 v = GMatrixIdentity, p = GMatrixIdentity;
        // Small offsets keep both matrices near the identity. The view's last column stays (0, 0,
        // 0, 1), while the projection changes in all 16 entries, so w depends on the point.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                v.m[r][c] += 0.5f * u(rng);
        for (int c = 0; c < 3; ++c)
            v.m[3][c] = 3.f * u(rng);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                p.m[r][c] += 0.3f * u(rng);
        gfx.setMatrices(GMatrixIdentity, v, p);
        GMatrix44 back;
        GMatrix44 vp = gfx.getViewProj();
        // Inverting the stored inverse must lead back to the view-projection matrix. This runs
        // before the check on w, so skipped trials test it too.
        GFXAdapter::GFX_invertMatrix(back, gfx.getViewProjInv());
        expectMatrixNear(back, vp, 2e-3f);
        const Vec3d world(4.f * u(rng), 4.f * u(rng), 4.f * u(rng));
        // w far from zero only: the conversion's precision is that of 1/w.
        const f32 wc = world.x * vp.m[0][3] + world.y * vp.m[1][3] + world.z * vp.m[2][3] + vp.m[3][3];
        if (std::fabs(wc) < 0.2f)
            continue;
        Vec3d s, again;
        gfx.compute3DTo2D(world, s);
        // The z of s carries the depth from the projection; without it the screen point would only
        // fix a line in the world.
        gfx.compute2DTo3D(s, again);
        EXPECT_NEAR(again.x, world.x, 2e-2f);
        EXPECT_NEAR(again.y, world.y, 2e-2f);
        EXPECT_NEAR(again.z, world.z, 2e-2f);
        ++checked;
    }
    EXPECT_EQ(checked, 50);
}

TEST(GFXAdapterProjection, ScreenPointOnAWorldDepthAndRotationOnly) {
    // Views are held in static state, so they are cleared before the test as well as after it.
    View::deleteAll();
    View* view = View::createView("main", 1, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->createCamera());
    Camera* cam = view->getCamera();
    cam->forcePosition(Vec3d(10.f, 5.f, 20.f));

    MatrixTestAdapter gfx;
    gfx.setResolution(640, 480);
    GMatrix44 v, p;
    // The view matrix is built from the camera's own position, so the two agree. The camera looks
    // down -z from z = 20, which puts the plane z = 2 at a distance of 18.
    ASSERT_TRUE(GFXAdapter::GFX_computeMatrixLookAtRH(v, cam->getPosition(), cam->getPosition() - Vec3d(0, 0, 1),
                                                      Vec3d(0, 1, 0)));
    ASSERT_TRUE(GFXAdapter::GFX_computeMatrixPerspectiveFovRH(p, 0.8f, 640.f / 480.f, 1.f, 1000.f));
    gfx.setMatrices(GMatrixIdentity, v, p);

    // The screen centre on the plane z = 2 lies straight below the camera.
    Vec3d w;
    gfx.compute2DTo3D(Vec2d(320, 240), 2.f, w);
    EXPECT_NEAR(w.x, 10.f, 1e-3f);
    EXPECT_NEAR(w.y, 5.f, 1e-3f);
    EXPECT_EQ(w.z, 2.f);
    // A point projected from z = 2 comes back.
    Vec3d s;
    gfx.compute3DTo2D(Vec3d(13.f, 1.f, 2.f), s);
    gfx.compute2DTo3D(Vec2d(s.x, s.y), 2.f, w);
    EXPECT_NEAR(w.x, 13.f, 1e-2f);
    EXPECT_NEAR(w.y, 1.f, 1e-2f);

    // Rotation only: the view's translation is ignored, so the screen
    // centre maps to x = y = 0.
    Vec2d r;
    // The depth s.z came from a point on z = 2. As the camera looks along the z axis, that depth
    // holds for the whole plane, so it can be used with the screen centre. The two calls differ by
    // exactly the camera's x and y.
    gfx.coord2DTo3D(Vec2d(320, 240), s.z, r, true);
    EXPECT_NEAR(r.x, 0.f, 1e-3f);
    EXPECT_NEAR(r.y, 0.f, 1e-3f);
    gfx.coord2DTo3D(Vec2d(320, 240), s.z, r, false);
    EXPECT_NEAR(r.x, 10.f, 1e-3f);
    EXPECT_NEAR(r.y, 5.f, 1e-3f);
    View::deleteAll();
}

TEST(GFXAdapterProjection, CameraViewportFromItsCorners) {
    MatrixTestAdapter gfx;
    gfx.setResolution(812, 456);
    // Without a camera the viewport is the whole screen.
    gfx.setCamera(1.f, 2.f, 3.f, nullptr);
    EXPECT_EQ(gfx.lastViewport.left, 0);
    EXPECT_EQ(gfx.lastViewport.top, 0);
    EXPECT_EQ(gfx.lastViewport.right, 812);
    EXPECT_EQ(gfx.lastViewport.bottom, 456);
    Camera cam;
    // The corners are fractions of the screen: 0.25 x 812 = 203, 0.5 x 456 = 228 and 0.75 x 812 =
    // 609. The last, 0.999 x 456 = 455.544, tells truncation from rounding, which would give 456.
    cam.setViewport(Vec2d(0.25f, 0.5f), Vec2d(0.75f, 0.999f));
    gfx.setCamera(0.f, 0.f, 0.f, &cam);
    EXPECT_EQ(gfx.lastViewport.left, 203);
    EXPECT_EQ(gfx.lastViewport.top, 228);
    EXPECT_EQ(gfx.lastViewport.right, 609);
    EXPECT_EQ(gfx.lastViewport.bottom, 455); // truncated
    EXPECT_EQ(gfx.viewportCalls, 2);
}

} // namespace
} // namespace ZOK
