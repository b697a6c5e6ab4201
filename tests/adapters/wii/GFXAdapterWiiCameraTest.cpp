// The Wii renderer's camera, 2D view, object and texture matrices, frustum
// planes, viewport and scissor, read back from the recorded stream.
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "tests/adapters/wii/GXStreamRecords.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

// Compares element by element and names the row and column that differ. With transposed set, b is
// read with its indices swapped, for checking a matrix in the processor's layout. A tolerance of 0
// demands equal values, which is how the tests below show that a matrix was left untouched.
void expectNear44(const float a[4][4], const GMatrix44& b, bool transposed, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a[r][c], transposed ? b.m[c][r] : b.m[r][c], tol) << r << "," << c;
}

// Near 2, far 500, a vertical field of view of 0.9 radians and the shape of the 812 x 456 logical
// screen. The expected numbers in the tests are worked out from these values, so a change here has
// to be carried into them. It returns by value, so a test can alter its copy freely.
Camera makeCamera() {
    Camera cam;
    cam.setNearPlaneDistance(2.f);
    cam.setFarPlaneDistance(500.f);
    cam.setFocale(0.9f);
    cam.setAspectRatio(812.f / 456.f);
    return cam;
}

// One setCamera call is followed through its results: the camera's own position and look-at
// points, the renderer's kept matrices, the matrix and viewport in the stream, and the frustum
// planes written back into the camera.
TEST_F(WiiGraphicsTest, CameraProjectionViewAndPlanes) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // Starts with bit 2 clear, so finding it set afterwards shows that setCamera raised it.
    gfx.setFakeAAState(0);
    Camera cam = makeCamera();
    GXHostClearStream();
    gfx.setCamera(3.f, 4.f, 30.f, &cam);

    EXPECT_EQ(gfx.getFakeAAState() & 2u, 2u);
    EXPECT_EQ(cam.getPosition(), Vec3d(3, 4, 30));
    EXPECT_EQ(cam.getLookAtEye(), Vec3d(3, 4, 30));
    // Without roll the camera looks down negative z, so the target is one unit from the eye: 30 -
    // 1 = 29.
    EXPECT_EQ(cam.getLookAtTarget(), Vec3d(3, 4, 29));
    EXPECT_EQ(gfx.getRotatedViewFlag(), 0);
    // Matrices here act on row vectors, so the translation sits in row 3. The view holds the eye's
    // position negated.
    const GMatrix44& v = gfx.getViewMatrixState();
    EXPECT_FLOAT_EQ(v.m[3][0], -3.f);
    EXPECT_FLOAT_EQ(v.m[3][1], -4.f);
    EXPECT_FLOAT_EQ(v.m[3][2], -30.f);

    const auto proj = gxrec::matrices(2);
    ASSERT_EQ(proj.size(), 1u);
    EXPECT_EQ(proj[0].slot, u32(GX_PERSPECTIVE));
    const GMatrix44& p = gfx.getProjectionMatrix();
    // Half the field of view goes into the tangent: 1 / tan(0.45) is about 2.07 for y, and
    // dividing by the aspect ratio of about 1.78 gives about 1.16 for x.
    const f32 ys = 1.f / std::tan(0.45f);
    EXPECT_FLOAT_EQ(p.m[1][1], ys);
    EXPECT_FLOAT_EQ(p.m[0][0], ys / (812.f / 456.f));
    EXPECT_FLOAT_EQ(p.m[2][2], 500.f / (2.f - 500.f));
    // The processor's: the transpose, with (2,2) = near / (near - far).
    EXPECT_FLOAT_EQ(proj[0].m[0][0], p.m[0][0]);
    EXPECT_FLOAT_EQ(proj[0].m[1][1], p.m[1][1]);
    EXPECT_FLOAT_EQ(proj[0].m[3][2], -1.f);
    EXPECT_FLOAT_EQ(proj[0].m[2][3], p.m[3][2]);
    // The two depth ranges differ by one: the kept matrix maps near to 0 and far to 1, the
    // processor's maps near to -1 and far to 0. So 500 / -498 (about -1.004) becomes 2 / -498
    // (about -0.004), while the offset is the same in both.
    EXPECT_FLOAT_EQ(proj[0].m[2][2], 2.f / (2.f - 500.f));

    // The whole screen: the viewport on the frame buffer's scale.
    const auto vps = gxrec::calls(GXCALL_SetViewport);
    ASSERT_FALSE(vps.empty());
    // The logical screen is 812 wide but the frame buffer only 640, and the viewport is given in
    // frame-buffer pixels. The stream keeps arguments as raw words, hence the conversion back to
    // float.
    EXPECT_FLOAT_EQ(gxrec::asFloat(vps.back()[2]), 640.f);

    // Planes: unit normals; a point in front of the camera is inside all of
    // them (normal . p < distance), one behind it is not inside the near one.
    const Vec3d inside(3.f, 4.f, 0.f);
    for (u32 i = 0; i < Camera::FrustumPlaneCount; ++i) {
        const Plane& pl = cam.getFrustumPlane(i);
        EXPECT_NEAR(pl.m_normal.dot(pl.m_normal), 1.f, 1e-4f) << i;
        if (i != Camera::Plane_Near) {
            EXPECT_LT(pl.m_normal.dot(inside), pl.m_constant) << i;
        }
    }
    const Plane& nearP = cam.getFrustumPlane(Camera::Plane_Near);
    EXPECT_NEAR(nearP.m_normal.z, 1.f, 1e-4f); // outward: towards the eye
    // The near plane passes through the eye itself and ignores the near distance: with the normal
    // along +z the constant is 30, not 28.
    EXPECT_FLOAT_EQ(nearP.m_constant, nearP.m_normal.dot(cam.getPosition()));
    // Left and right mirror each other about the camera's x.
    EXPECT_NEAR(cam.getFrustumPlane(Camera::Side_Left).m_normal.x, -cam.getFrustumPlane(Camera::Side_Right).m_normal.x,
                1e-5f);
}

// Roll needs the rotated flag together with an ordinary camera. The test turns it on once, then
// shows two conditions that each switch it off although the flag and the angle stay set.
TEST_F(WiiGraphicsTest, RollAndTheNearOverride) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    Camera cam = makeCamera();
    cam.setRotated(1);
    cam.setRollAngle(0.5f);
    gfx.setCamera(0.f, 0.f, 10.f, &cam);
    EXPECT_EQ(gfx.getRotatedViewFlag(), 1);
    const GMatrix44& r = gfx.getRotatedViewMatrix();
    // A turn about z for row vectors: row 0 is (cos, sin) and row 1 is (-sin, cos). Swapped signs
    // would roll the picture the other way.
    EXPECT_NEAR(r.m[0][0], std::cos(0.5f), 1e-6f);
    EXPECT_NEAR(r.m[0][1], std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(r.m[1][0], -std::sin(0.5f), 1e-6f);
    // Object matrices use the rolled view.
    gfx.setObjectMatrix(GMatrixIdentity);
    EXPECT_NEAR(gfx.getModelView().m[0][1], std::sin(0.5f), 1e-6f);

    // Near forced to 1: no roll, and the projection's near is 1.
    cam.setNearPlaneForced(1);
    gfx.setCamera(0.f, 0.f, 10.f, &cam);
    EXPECT_EQ(gfx.getRotatedViewFlag(), 0);
    // This element is near x far / (near - far). With near at 1 it is 500 / -499, about -1.002;
    // the camera's own near of 2 would give 1000 / -498, about -2.008.
    EXPECT_FLOAT_EQ(gfx.getProjectionMatrix().m[3][2], 500.f / (1.f - 500.f));

    // A sequence camera is never rolled.
    cam.setNearPlaneForced(0);
    cam.setMode(Camera::Mode_Sequence);
    gfx.setCamera(0.f, 0.f, 10.f, &cam);
    EXPECT_EQ(gfx.getRotatedViewFlag(), 0);
}

// A camera whose numbers the builders refuse changes nothing: not its own
// position, not the viewport, not the jitter flag, not the matrices.
TEST_F(WiiGraphicsTest, DegenerateCameraKeepsThePreviousMatrices) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    Camera good = makeCamera();
    gfx.setCamera(1.f, 2.f, 20.f, &good);
    // These are copies, not references, so they still hold the good camera's matrices after the
    // calls below.
    const GMatrix44 view = gfx.getViewMatrixState(), proj = gfx.getProjectionMatrix();
    const GMatrix44 vp = gfx.getViewProj();
    struct Case {
        const char* what;
        f32 aspect, zNear, zFar, fov;
    };
    // Each case spoils one divisor of the projection: the aspect ratio, near - far, or the tangent
    // of half the field of view.
    const Case cases[] = {
        {"a zero aspect ratio", 0.f, 2.f, 500.f, 0.9f},
        {"near = far", 812.f / 456.f, 5.f, 5.f, 0.9f},
        {"a zero field of view", 812.f / 456.f, 2.f, 500.f, 0.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Camera bad = makeCamera();
        bad.setAspectRatio(k.aspect);
        bad.setNearPlaneDistance(k.zNear);
        bad.setFarPlaneDistance(k.zFar);
        bad.setFocale(k.fov);
        // The viewport, the forced position and the state 1 below all differ from what a
        // successful call would leave. Had the camera been accepted, its position would read (5,
        // 5, 5) and the state 3.
        bad.setViewport(Vec2d(0.25f, 0.25f), Vec2d(0.5f, 0.5f));
        bad.forcePosition(Vec3d(7.f, 8.f, 9.f));
        gfx.setFakeAAState(1u);
        GXHostClearStream();
        gfx.setCamera(5.f, 5.f, 5.f, &bad);
        EXPECT_TRUE(gxrec::matrices(2).empty());
        EXPECT_TRUE(gxrec::calls(GXCALL_SetViewport).empty());
        EXPECT_TRUE(gxrec::calls(GXCALL_SetViewportJitter).empty());
        EXPECT_EQ(bad.getPosition(), Vec3d(7.f, 8.f, 9.f)) << "the camera stays where it was";
        EXPECT_EQ(gfx.getFakeAAState(), 1u);
        expectNear44(gfx.getViewMatrixState().m, view, false, 0.f);
        expectNear44(gfx.getProjectionMatrix().m, proj, false, 0.f);
        expectNear44(gfx.getViewProj().m, vp, false, 0.f);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_TRUE(std::isfinite(gfx.getWorldViewProj().m[r][c]));
    }
    // An empty 2D box likewise.
    gfx.setOrthoView(3.f, 3.f, 0.f, 1.f);
    expectNear44(gfx.getProjectionMatrix().m, proj, false, 0.f);
}

TEST_F(WiiGraphicsTest, OrthoViewObjectAndTextureMatrices) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // Bit 2 is set beforehand so that its clearing by init2DRender can be seen.
    gfx.setFakeAAState(2);
    GXHostClearStream();
    gfx.init2DRender();
    EXPECT_EQ(gfx.getFakeAAState() & 2u, 0u);
    const auto proj = gxrec::matrices(2);
    ASSERT_EQ(proj.size(), 1u);
    EXPECT_EQ(proj[0].slot, u32(GX_ORTHOGRAPHIC));
    // The 2D view spans 812 x 456 logical units from the bottom left corner: x = 0 lands on -1 and
    // x = 812 on 812 x 2 / 812 - 1 = 1.
    EXPECT_FLOAT_EQ(proj[0].m[0][0], 2.f / 812.f);
    EXPECT_FLOAT_EQ(proj[0].m[1][1], 2.f / 456.f);
    EXPECT_FLOAT_EQ(proj[0].m[0][3], -1.f);
    EXPECT_FLOAT_EQ(proj[0].m[1][3], -1.f);
    EXPECT_FLOAT_EQ(proj[0].m[2][2], -0.5f);
    EXPECT_FLOAT_EQ(proj[0].m[2][3], 0.5f * -1.f); // near / (near - far) = 0.5, negated
    expectNear44(gfx.getModelView().m, GMatrixIdentity, false, 0.f);
    auto pos = gxrec::matrices(0);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].slot, u32(GX_PNMTX0));
    ASSERT_FALSE(gxrec::calls(GXCALL_SetCurrentMtx).empty());
    EXPECT_EQ(gxrec::calls(GXCALL_SetCurrentMtx).back()[0], u32(GX_PNMTX0));

    // An object matrix after a camera: the 3 x 4 of M x V, transposed.
    Camera cam = makeCamera();
    gfx.setCamera(7.f, 8.f, 40.f, &cam);
    GMatrix44 m = GMatrixIdentity;
    m.m[0][0] = 2.f;
    m.m[3][0] = 5.f;
    m.m[3][1] = -1.f;
    GXHostClearStream();
    gfx.setMatrixTransform(MATRIXMODE(3), &m);
    pos = gxrec::matrices(0);
    ASSERT_EQ(pos.size(), 1u);
    // Row 0 of the processor's = column 0 of M x V: x scale 2, x offset 5 - 7.
    EXPECT_FLOAT_EQ(pos[0].m[0][0], 2.f);
    EXPECT_FLOAT_EQ(pos[0].m[0][3], -2.f);
    // The other offsets follow in the same way: y is -1 - 8 = -9 and z is 0 - 40 = -40.
    EXPECT_FLOAT_EQ(pos[0].m[1][3], -9.f);
    EXPECT_FLOAT_EQ(pos[0].m[2][3], -40.f);
    EXPECT_FLOAT_EQ(gfx.getObjectMatrix().m[0][0], 2.f);

    // Other slot: loaded there, nothing kept, slot 0 stays current.
    GXHostClearStream();
    gfx.setObjectMatrix(GMatrixIdentity, GX_PNMTX3);
    pos = gxrec::matrices(0);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].slot, u32(GX_PNMTX3));
    EXPECT_FLOAT_EQ(pos[0].m[0][3], -7.f);
    EXPECT_TRUE(gxrec::calls(GXCALL_SetCurrentMtx).empty());
    EXPECT_FLOAT_EQ(gfx.getObjectMatrix().m[0][0], 2.f);

    // Modes 4, 5 and 7 are object matrices too; 0 and 6 the view.
    for (u32 mode : {4u, 5u, 7u}) {
        GXHostClearStream();
        gfx.setMatrixTransform(MATRIXMODE(mode), &GMatrixIdentity);
        EXPECT_EQ(gxrec::matrices(0).size(), 1u) << mode;
    }
    // The view modes come last because they replace the camera's view, on which the offsets
    // checked above depend. Setting a view loads no position matrix by itself.
    for (u32 mode : {0u, 6u}) {
        GXHostClearStream();
        gfx.setMatrixTransform(MATRIXMODE(mode), &m);
        EXPECT_TRUE(gxrec::matrices(0).empty()) << mode;
        EXPECT_FLOAT_EQ(gfx.getViewMatrix()->m[3][0], 5.f);
    }

    // Texture matrix: slot 30, 3 x 4, both coordinates through it.
    GMatrix44 t = GMatrixIdentity;
    t.m[3][0] = 0.25f;
    t.m[3][1] = 0.5f;
    GXHostClearStream();
    GFX_UVANIM anim;
    anim.m_matrix = t;
    gfx.setUVAnim(anim);
    const auto tex = gxrec::matrices(1);
    ASSERT_EQ(tex.size(), 1u);
    EXPECT_EQ(tex[0].slot, u32(GX_TEXMTX0));
    EXPECT_EQ(tex[0].form, u32(GX_MTX3x4));
    EXPECT_FLOAT_EQ(tex[0].m[0][3], 0.25f);
    EXPECT_FLOAT_EQ(tex[0].m[1][3], 0.5f);
    auto gens = gxrec::calls(GXCALL_SetTexCoordGen2);
    // Two generators are set, for coordinates 0 and 1, and both read the first texture coordinate
    // of the vertex.
    ASSERT_EQ(gens.size(), 2u);
    for (u32 i = 0; i < 2; ++i)
        EXPECT_EQ(gens[i], (std::vector<uint32_t>{i, GX_TG_MTX3x4, GX_TG_TEX0, GX_TEXMTX0, 0, GX_PTIDENTITY}));
    EXPECT_FLOAT_EQ(gfx.getTextureMatrix().m[3][1], 0.5f);
    GXHostClearStream();
    gfx.resetUVAnim();
    gens = gxrec::calls(GXCALL_SetTexCoordGen2);
    ASSERT_EQ(gens.size(), 2u);
    // The reset points the generators at the built-in identity, so whatever remains in GX_TEXMTX0
    // no longer affects the coordinates.
    EXPECT_EQ(gens[1], (std::vector<uint32_t>{1, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, 0, GX_PTIDENTITY}));
    expectNear44(gfx.getTextureMatrix().m, GMatrixIdentity, false, 0.f);

    // The starting colour differs from the expected opaque black in each component, so the call
    // must have written all four.
    Color c(1, 1, 1, 0);
    gfx.getBufferValue(&c, 3, 4);
    EXPECT_EQ(c, Color(0, 0, 0, 1));
}

// Sets a rectangle, checks the scaled viewport and its scissor, then reads the rectangle back.
// Only y is scaled, by a factor that depends on the console's aspect and the drawing aspect
// together.
TEST_F(WiiGraphicsTest, ViewportRoundTripsOverScalesAndJitter) {
    struct Case {
        int consoleAspect, drawAspect;
        f32 scaleY;
    } scales[] = {{1, 1, 1.f}, {0, 1, 0.75f}, {1, 0, 4.f / 3.f}};
    // The last rectangle has odd edges, so scaling gives fractions: at 0.75 its top is 75.75 and
    // its height 76.5. It would expose a getViewport that rounds wrongly on the way back.
    const GFX_RECT rects[] = {{0, 0, 640, 456}, {40, 30, 600, 330}, {13, 101, 97, 203}};
    for (const Case& s : scales) {
        // Set before the renderer is started, so that the console's aspect is already in place
        // when it initialises.
        HostGetConfig()->aspectRatio = s.consoleAspect;
        InitialisedWii w;
        GFXAdapter_WII& gfx = w.gfx;
        gfx.setResolution_WII(640, 456, u32(s.drawAspect));
        ASSERT_FLOAT_EQ(gfx.getEfbScale().x, 1.f);
        ASSERT_FLOAT_EQ(gfx.getEfbScale().y, s.scaleY);
        for (u32 jitter : {0u, 1u, 3u}) {
            gfx.setFakeAAState(jitter);
            for (GFX_RECT r : rects) {
                SCOPED_TRACE(testing::Message() << "scale " << s.scaleY << " jitter " << jitter << " top " << r.top);
                GXHostClearStream();
                gfx.setupViewport(&r);
                f32 v[6];
                GXGetViewportv(v);
                // Bit 2 is ignored here, so states 1 and 3 both move the viewport down half a line
                // and state 0 does not.
                const bool odd = (jitter & ~2u) == 1u;
                EXPECT_FLOAT_EQ(v[1], f32(r.top) * s.scaleY + (odd ? 0.5f : 0.f));
                EXPECT_FLOAT_EQ(v[3], f32(r.bottom - r.top) * s.scaleY);
                EXPECT_EQ(v[4], -1.f);
                EXPECT_EQ(v[5], 1.f);
                const auto sc = gxrec::calls(GXCALL_SetScissor);
                ASSERT_EQ(sc.size(), 1u);
                // The viewport's scissor drops the fraction after the jitter is added: 75.75 + 0.5
                // = 76.25 gives 76, against 75 without jitter.
                EXPECT_EQ(sc[0][1], u32(v[1]));
                EXPECT_EQ(sc[0][3], u32(v[3]));
                GFX_RECT back;
                gfx.getViewport(&back);
                EXPECT_EQ(back.left, r.left);
                EXPECT_EQ(back.top, r.top);
                EXPECT_EQ(back.right, r.right);
                EXPECT_EQ(back.bottom, r.bottom);

                GXHostClearStream();
                // A scissor set directly takes no jitter: the same top of 101 at scale 0.75 gives
                // 75 in each state.
                gfx.setScissorRect(&r);
                const auto sc2 = gxrec::calls(GXCALL_SetScissor);
                ASSERT_EQ(sc2.size(), 1u);
                EXPECT_EQ(sc2[0], (std::vector<uint32_t>{u32(r.left), u32(f32(r.top) * s.scaleY), u32(r.right - r.left),
                                                         u32(f32(r.bottom - r.top) * s.scaleY)}));
            }
        }
    }
}

// Rectangles given inside out or off the top-left corner: the scissor
// takes 0 for a negative place or size (no float-to-unsigned conversion of
// a negative value).
TEST_F(WiiGraphicsTest, NegativeViewportAndScissorSizesGiveAnEmptyScissor) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // With bit 2 masked out this state is not 1, so there is no half-line shift and both calls
    // below can be held to the same expected scissor.
    gfx.setFakeAAState(0xFFFFu);
    const f32 sx = gfx.getEfbScale().x, sy = gfx.getEfbScale().y;
    struct Case {
        const char* what;
        GFX_RECT rect;
        std::vector<uint32_t> scissor;
    };
    // The size is taken from the edges before the place is raised to 0. The last rectangle
    // therefore keeps its width of 20 - (-10) = 30 and height of 30 - (-5) = 35 before scaling,
    // though it now starts at the corner.
    const Case cases[] = {
        {"inside out", {100, 50, 40, 20}, {u32(100.f * sx), u32(50.f * sy), 0, 0}},
        {"right of left, above top", {10, 60, 30, 20}, {u32(10.f * sx), u32(60.f * sy), u32(20.f * sx), 0}},
        {"off the top-left corner", {-10, -5, 20, 30}, {0, 0, u32(30.f * sx), u32(35.f * sy)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GFX_RECT r = k.rect;
        GXHostClearStream();
        gfx.setScissorRect(&r);
        gfx.setupViewport(&r);
        const auto sc = gxrec::calls(GXCALL_SetScissor);
        ASSERT_EQ(sc.size(), 2u);
        EXPECT_EQ(sc[0], k.scissor) << "setScissorRect";
        EXPECT_EQ(sc[1], k.scissor) << "setupViewport";
    }
}

} // namespace
} // namespace ZOK
