// The spiky ball: the shared spikes profile computed once a frame, the ring
// and its fan mesh, the circles and the transitions between them (both
// ways, none, a request during one, an index beyond the circles), the
// bounding box, and its template as our writer writes it.
#include "game/hazards/Bor_SpikyBallComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/Trigonometry.h"
#include "engine/boot/Singletons.h"
#include "game/events/Bor_CreatureEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace spikyballtest {
namespace {

using namespace ZOK;
typedef Bor_SpikyBallComponent S;
typedef Bor_SpikyBallComponent_Template T;

// Leaves m_detectorScale and m_collision at the defaults of the struct, both 1, so circles built
// here differ only in radius, colour, amplitude and FX.
Bor_SpikyBall_Circle circle(f32 radius, const Color& color, f32 amplitude, const char* fx = nullptr) {
    Bor_SpikyBall_Circle c;
    c.m_radius = radius;
    c.m_color = color;
    c.m_spikeAmplitude = amplitude;
    // A null name leaves m_fx invalid, which is how the third circle of the fixture comes to have
    // no FX.
    if (fx)
        c.m_fx = StringID(fx);
    return c;
}

// The two ends count circles from 1 while requests and getCurrentCircle count from 0:
// transition(1, 2) links the circles at indices 0 and 1.
Bor_SpikyBall_Transition transition(u32 from, u32 to, f32 duration, const char* fx = nullptr) {
    Bor_SpikyBall_Transition t;
    t.m_from = from;
    t.m_to = to;
    t.m_duration = duration;
    if (fx)
        t.m_fx = StringID(fx);
    return t;
}

class SpikyBallTest : public ::testing::Test {
protected:
    // The profile and the frame count outlive a test, so both are put into a known state here
    // before any ball is made.
    void SetUp() override {
        m_gfx.reset(new HeapBufferGFXAdapter());
        m_startup.reset(new testsupport::StartupManagers(testsupport::StartupManagers::Events));
        // The frame count is global. It is kept here and put back in TearDown, so that later tests
        // do not inherit the frames set by these ones.
        m_frameBefore = FrameClock::main().getFrameCount();
        Singletons::m_this.setFrameCount(100);
        // Tests of this fixture start on the same frame 100. With the stamp of an earlier test
        // still in place, the first update would take the profile as already computed for that
        // frame.
        S::profile().resetFrameStampForTest();
        // Circles of radius 1 and 2 (and 3), a transition of 0.5 s between
        // the first two.
        m_tpl.m_circles.push_back(circle(1.f, Color(1.f, 0.f, 0.f, 1.f), 0.5f, "fx_small"));
        m_tpl.m_circles.push_back(circle(2.f, Color(0.f, 1.f, 0.f, 1.f), 0.25f, "fx_big"));
        // This circle has no spikes, no FX and no transition leading to it, so a request for it
        // shows the jump and the empty pending FX.
        m_tpl.m_circles.push_back(circle(3.f, Color(0.f, 0.f, 1.f, 1.f), 0.f));
        m_tpl.m_transitions.push_back(transition(1, 2, 0.5f, "fx_grow"));
        m_tpl.m_texturePath = Path("textures/spiky.tga");
    }
    // Tears down in the reverse order of SetUp: the actors and their components go first, while
    // the event manager and the graphics adapter they were loaded with still exist.
    void TearDown() override {
        m_actors.clear();
        Singletons::m_this.setFrameCount(m_frameBefore);
        m_startup.reset();
        m_gfx.reset();
    }
    // Loads a ball from m_tpl as it stands at the call, so a test that needs other circles or
    // transitions changes m_tpl first. The pointer is good until TearDown clears m_actors.
    S* ball(const Vec3d& pos = Vec3d(4.f, 2.f, 0.5f), f32 scale = 1.f) {
        m_actors.emplace_back(new Actor());
        Actor& a = *m_actors.back();
        a.setPos(pos);
        a.setScale(Vec2d(scale, scale));
        return zoktest::addLoadedComponent<S>(a, m_tpl);
    }
    // Hands the event straight to the component, with no queue between, so the new state can be
    // checked as soon as this returns. The index counts from 0.
    void request(S* s, u32 index) {
        Bor_EventSetSpikyFlower e;
        e.m_value = index;
        s->onEvent(&e);
    }

    std::unique_ptr<HeapBufferGFXAdapter> m_gfx;
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    // Held by pointer so that an actor keeps its address when a second ball makes the vector grow.
    std::vector<std::unique_ptr<Actor>> m_actors;
    u32 m_frameBefore = 0;
    T m_tpl;
};

TEST_F(SpikyBallTest, TheProfileSamplesTheSpikesOverMinusThreeToThreeOnceAFrame) {
    S* first = ball();
    S* second = ball(Vec3d(8.f, 2.f, 0.5f));
    Bor_SpikeRing::Profile& p = S::profile();
    EXPECT_EQ(p.m_shaper.getPartCount(), 40u) << "radius 3: 13.33 a unit";
    for (u32 i = 0; i < 40; ++i) {
        EXPECT_EQ(p.m_shaper.getPart(i).m_amplitude, 1.f) << i << ": no lowered ends";
        EXPECT_EQ(p.m_shaper.getPart(i).m_weight, 1.f) << i;
    }
    // The samples the shaper gives before its first time slice.
    Bor_FluidShaper_Spikes reference;
    // The same set-up as the profile's own shaper: radius 3 and no ramp. It is never advanced, so
    // its heights are those at phase 0.
    reference.setRadius(3.f);
    reference.setRampFactor(0.f);
    reference.computeLinearPartCount();
    reference.setPosition(Vec2d(0.f, 0.f));
    // The count is compared as a difference, because the profile is shared and may have been
    // computed by earlier tests.
    const u32 before = p.m_computations;
    first->Update(1.f / 60.f);
    second->Update(1.f / 60.f);
    EXPECT_EQ(p.m_computations, before + 1) << "two balls, one computation";
    // The 64 samples are 6 / 64 = 0.09375 apart starting at -3: k = 13 gives -3 + 1.21875 =
    // -1.78125, and k = 63 stops one step short of +3.
    const struct {
        u32 k;
        f32 x;
    } samples[] = {{0, -3.f}, {1, -2.90625f}, {2, -2.8125f}, {13, -1.78125f}, {32, 0.f}, {63, 2.90625f}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.k);
        i32 inRange = 0, drawMark = 0, collisionMark = 0;
        f32 weight = 0.f;
        // The stored wave is half the shaper's height. It also shows that sampling comes before
        // the phase moves on, since the reference is still at phase 0.
        EXPECT_FLOAT_EQ(p.m_computedWave[s.k],
                        0.5f * reference.getHeight(s.x, inRange, weight, drawMark, collisionMark));
    }
    EXPECT_GT(p.m_computedWave[0], 0.f) << "part 0 is a peak";
    EXPECT_EQ(p.m_shaper.getPulsePhase(), 0.5f) << "one time slice";
    // A new frame number is what lets the profile be computed again. The balls now update in the
    // other order, to show that whichever comes first does the work.
    Singletons::m_this.setFrameCount(101);
    second->Update(1.f / 60.f);
    first->Update(1.f / 60.f);
    EXPECT_EQ(p.m_computations, before + 2);
    EXPECT_EQ(p.m_shaper.getPulsePhase(), 1.f);
    // The directions: 64 steps of 2 pi / 64 and the first again.
    for (u32 k : {0u, 16u, 40u}) {
        f32 c = 0.f, sn = 0.f;
        CosSin_0_2pi_a(f32(k) * (6.28318530718f / 64.f), &c, &sn);
        EXPECT_FLOAT_EQ(p.m_precomputedWaveCosSin[k].x, c) << k;
        EXPECT_FLOAT_EQ(p.m_precomputedWaveCosSin[k].y, sn) << k;
    }
    // Compared exactly: entry 64 has to equal entry 0 bit for bit, or the ring would show a seam
    // where it closes.
    EXPECT_EQ(p.m_precomputedWaveCosSin[64].x, p.m_precomputedWaveCosSin[0].x);
    EXPECT_EQ(p.m_precomputedWaveCosSin[64].y, p.m_precomputedWaveCosSin[0].y);
}

TEST_F(SpikyBallTest, TheRingAndItsFanOnAScaledActor) {
    S* s = ball(Vec3d(4.f, 2.f, 0.5f), 2.f);
    // A step of no time still computes the profile and places the ring, which Draw then turns into
    // vertices.
    s->Update(0.f);
    s->Draw();
    const Bor_SpikeRing::Profile& p = S::profile();
    // Circle 0: radius 1 x scale 2, amplitude 0.5.
    const f32 r0 = 2.f * (1.f + 0.5f * p.m_computedWave[0]);
    // Direction 0 is (1, 0), so the whole radius goes into x. The scale multiplies both the
    // circle's radius and its spikes.
    EXPECT_FLOAT_EQ(s->getRingPoints()[0].x, 4.f + r0);
    EXPECT_NEAR(s->getRingPoints()[0].y, 2.f, 1e-6f);
    EXPECT_EQ(s->getRingPoints()[64].x, s->getRingPoints()[0].x);
    EXPECT_EQ(s->getRingPoints()[64].y, s->getRingPoints()[0].y);
    const f32 r16 = 2.f * (1.f + 0.5f * p.m_computedWave[16]);
    EXPECT_NEAR(s->getRingPoints()[16].y, 2.f + r16, 1e-5f) << "a quarter turn";

    // The staging buffer is shared by the balls and holds what the last fill wrote, so it is read
    // straight after this ball's Draw.
    const VertexPCT* v = Bor_SpikeRing::stagingVertices();
    EXPECT_EQ(v[0].m_pos.x, 4.f);
    EXPECT_EQ(v[0].m_pos.y, 2.f);
    EXPECT_EQ(v[0].m_pos.z, s->getActor()->getDepth()) << "the centre at the actor's depth";
    // The centre has uv (0, 1). Rim vertex k + 1 has u = k / 64 and v = 0, so vertex 33, ring
    // point 32, lies at u = 0.5.
    EXPECT_EQ(v[0].m_uv.x, 0.f);
    EXPECT_EQ(v[0].m_uv.y, 1.f);
    EXPECT_EQ(v[1].m_pos.x, s->getRingPoints()[0].x);
    EXPECT_EQ(v[1].m_pos.z, 0.f) << "the rim at depth 0";
    EXPECT_EQ(v[65].m_uv.x, 1.f);
    EXPECT_EQ(v[65].m_uv.y, 0.f);
    EXPECT_EQ(v[33].m_uv.x, 0.5f);
    EXPECT_EQ(v[0].m_color, 0xFF0000FFu);

    ASSERT_NE(s->getIndexBuffer(), nullptr);
    // 64 triangles of 3 indices. Triangle i is (0, i + 1, i + 2), so the last one, i = 63, starts
    // at index 189 and reads (0, 64, 65).
    ASSERT_EQ(s->getIndexBuffer()->m_indexCount, 192u);
    const u16* idx = static_cast<const u16*>(s->getIndexBuffer()->m_data);
    ASSERT_NE(idx, nullptr);
    EXPECT_EQ(idx[0], 0);
    EXPECT_EQ(idx[1], 1);
    EXPECT_EQ(idx[2], 2);
    EXPECT_EQ(idx[189], 0);
    EXPECT_EQ(idx[190], 64);
    EXPECT_EQ(idx[191], 65) << "the last triangle closes on the copy of the first rim point";
    ASSERT_EQ(s->getMesh().m_elements.size(), 1u);
    EXPECT_EQ(s->getMesh().m_elements[0].m_count, 192u);
    if (s->getMesh().m_vertexBuffer) {
        EXPECT_EQ(s->getMesh().m_vertexBuffer->m_vertexCount, 130u);
        // 24 bytes a vertex: three floats of position, a packed colour and two floats of texture
        // coordinates.
        EXPECT_EQ(s->getMesh().m_vertexBuffer->m_stride, 24u);
    }
}

// Balls of different colours fill the one staging buffer in turn: each
// fill leaves every vertex in its own colour and the fixed coordinates in
// place, whatever filled it before (black included).
TEST(Bor_SpikeRingTest, EachFillLeavesItsColourOnEveryStagingVertex) {
    // No actor or component is needed here: fillMesh takes the position, the ring and the colour
    // directly.
    ZOK_Mesh mesh;
    Vec2d ring[Bor_SpikeRing::RingPoints];
    for (u32 k = 0; k < Bor_SpikeRing::RingPoints; ++k)
        ring[k] = Vec2d(f32(k), -f32(k));
    // The second black covers a fill whose colour has not changed, and the closing red a fill that
    // follows an all-zero colour.
    const Color colors[] = {Color(1.f, 0.f, 0.f, 1.f), Color(1.f, 1.f, 1.f, 1.f), Color(0.f, 0.f, 0.f, 0.f),
                            Color(0.f, 0.f, 0.f, 0.f), Color(1.f, 0.f, 0.f, 1.f)};
    for (const Color& c : colors) {
        Bor_SpikeRing::fillMesh(mesh, Vec3d(1.f, 2.f, 3.f), ring, c, ResourceID());
        const VertexPCT* v = Bor_SpikeRing::stagingVertices();
        const u32 packed = Bor_SpikeRing::packColor(c);
        for (u32 k = 0; k < Bor_SpikeRing::VertexCount; ++k)
            ASSERT_EQ(v[k].m_color, packed) << std::hex << packed << " vertex " << k;
        // The given depth goes to the centre alone. Ring point 64, at (64, -64), lands on vertex
        // 65 with depth 0.
        EXPECT_EQ(v[0].m_pos.z, 3.f);
        EXPECT_EQ(v[0].m_uv.y, 1.f);
        EXPECT_EQ(v[65].m_pos.x, 64.f);
        EXPECT_EQ(v[65].m_pos.y, -64.f);
        EXPECT_EQ(v[65].m_pos.z, 0.f);
        EXPECT_EQ(v[65].m_uv.x, 1.f);
        EXPECT_EQ(v[2].m_uv.x, 1.f / 64.f);
    }
}

// Channels are clamped to 0..1, multiplied by 255 and cut rather than rounded: 0.5 gives 127.5 and
// so 0x7F, 0.999 gives 254.7 and so 0xFE. Red is the highest byte and alpha the lowest.
TEST(Bor_SpikeRingTest, TheColourIsClampedThenPackedRedFirst) {
    const struct {
        Color color;
        u32 packed;
    } rows[] = {
        {Color(1.f, 0.f, 0.f, 1.f), 0xFF0000FFu},
        {Color(0.f, 1.f, 0.f, 0.5f), 0x00FF007Fu},
        {Color(2.f, -1.f, 0.5f, 0.f), 0xFF007F00u},
        {Color(0.999f, 0.25f, 1.f, 1.f), 0xFE3FFFFFu},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Bor_SpikeRing::packColor(row.color), row.packed) << std::hex << row.packed;
}

TEST_F(SpikyBallTest, TransitionsGrowBothWaysAndAJumpWithoutOne) {
    S* s = ball();
    EXPECT_EQ(s->getState(), S::State_Circle);
    EXPECT_EQ(s->getRadius(), 1.f);
    EXPECT_EQ(s->getPendingFX(), StringID("fx_small")) << "load settles on circle 0";
    s->Update(0.f);
    // The target changes at once while the current circle stays the old one until the duration is
    // over.
    request(s, 1);
    EXPECT_EQ(s->getState(), S::State_Transition);
    EXPECT_EQ(s->getTargetCircle(), 1u);
    EXPECT_EQ(s->getPendingFX(), StringID("fx_grow"));
    // The radius is linear in time: 0.125 of 0.5 s is a quarter of the way from 1 to 2, so 1.25.
    // The steps are exact in binary and add up to exactly 0.5, which ends the transition on the
    // third.
    const struct {
        f32 dt;
        f32 radius;
        S::State_t state;
    } grow[] = {
        {0.125f, 1.25f, S::State_Transition}, {0.125f, 1.5f, S::State_Transition}, {0.25f, 2.f, S::State_Circle}};
    for (const auto& step : grow) {
        s->Update(step.dt);
        EXPECT_FLOAT_EQ(s->getRadius(), step.radius);
        EXPECT_EQ(s->getState(), step.state);
    }
    EXPECT_EQ(s->getCurrentCircle(), 1u);
    EXPECT_EQ(s->getPendingFX(), StringID("fx_big"));
    s->Update(0.f);
    EXPECT_EQ(s->getColor().m_g, 1.f);
    EXPECT_EQ(s->getSpikeAmplitude(), 0.25f);
    // Back down through the same transition.
    request(s, 0);
    EXPECT_EQ(s->getState(), S::State_Transition);
    // The transition is stored as 1 to 2 but also serves the way back: half of its 0.5 s brings
    // the radius from 2 down to 1.5.
    s->Update(0.25f);
    EXPECT_FLOAT_EQ(s->getRadius(), 1.5f);
    s->Update(0.25f);
    EXPECT_EQ(s->getState(), S::State_Circle);
    EXPECT_EQ(s->getRadius(), 1.f);
    // No transition links circles 0 and 2: a jump.
    s->Update(0.f);
    // The jump is complete inside the request, so the radius is already 3 without an update.
    request(s, 2);
    EXPECT_EQ(s->getState(), S::State_Circle);
    EXPECT_EQ(s->getCurrentCircle(), 2u);
    EXPECT_EQ(s->getRadius(), 3.f);
    // The current circle again: settled at once, its FX again.
    s->Update(0.f);
    request(s, 2);
    EXPECT_EQ(s->getState(), S::State_Circle);
    EXPECT_FALSE(s->getPendingFX().isValid()) << "circle 2 has no FX";
    // The first request jumps from circle 2 to circle 0. The second names the circle already
    // current and still settles on it, leaving its FX pending.
    request(s, 0);
    request(s, 0);
    EXPECT_EQ(s->getPendingFX(), StringID("fx_small"));
}

TEST_F(SpikyBallTest, ARequestDuringATransitionCompletesTheRunningOneFirst) {
    S* s = ball();
    request(s, 1);
    // A quarter of the way to circle 1, so the next request finds a transition still running.
    s->Update(0.125f);
    request(s, 2);
    // Circle 1 reached at once, then 1 to 2 has no transition: a jump.
    EXPECT_EQ(s->getState(), S::State_Circle);
    EXPECT_EQ(s->getCurrentCircle(), 2u);
    EXPECT_EQ(s->getRadius(), 3.f);
    // Circles 2 and 1 have no transition either, so this jump leaves circle 1 settled for the next
    // part.
    request(s, 1);
    EXPECT_EQ(s->getCurrentCircle(), 1u);
    // Starts the way down from 1 to 0. The request halfway through first finishes it on circle 0,
    // then starts the same transition upwards, which is why the current circle is 0 and not 1.
    request(s, 0);
    s->Update(0.25f);
    request(s, 1);
    EXPECT_EQ(s->getState(), S::State_Transition) << "0 then back towards 1";
    EXPECT_EQ(s->getCurrentCircle(), 0u);
}

TEST_F(SpikyBallTest, AnIndexBeyondTheCirclesIsStoredButNothingApplied) {
    S* s = ball();
    s->Update(0.f);
    // With three circles, 3 is the first index past the end. The two largest values probe the step
    // from index to number: 0xFFFFFFFF plus one wraps to 0.
    for (u32 index : {3u, 7u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        // Each round starts again from circle 0, so the radius of 1 expected below comes from a
        // known look and not from the previous index.
        request(s, 0);
        s->Update(0.f);
        request(s, index);
        EXPECT_EQ(s->getState(), S::State_Circle) << "no transition names it";
        EXPECT_EQ(s->getCurrentCircle(), index);
        EXPECT_EQ(s->getRadius(), 1.f) << "circle 0's look kept";
        // The stored index stays beyond the array during a frame, so updating and drawing have to
        // cope with it as well as the request.
        s->Update(1.f / 60.f);
        s->Draw();
        EXPECT_EQ(s->getRadius(), 1.f);
    }
    EXPECT_EQ(s->findTransition(0xFFFFFFFFu, 0u), nullptr);
    // A transition naming a missing circle: the radius stays, the state
    // still ends after the duration.
    m_tpl.m_transitions.push_back(transition(1, 5, 0.2f));
    S* t = ball();
    // Index 4 is circle 5 when counted from 1, so the new transition matches even though there are
    // only three circles.
    request(t, 4);
    EXPECT_EQ(t->getState(), S::State_Transition);
    t->Update(0.1f);
    EXPECT_EQ(t->getRadius(), 1.f);
    // 0.1 + 0.15 = 0.25 s is past the duration of 0.2 s. The missing circle becomes the current
    // one although it has no look to apply.
    t->Update(0.15f);
    EXPECT_EQ(t->getState(), S::State_Circle);
    EXPECT_EQ(t->getCurrentCircle(), 4u);
}

TEST_F(SpikyBallTest, TheBoxIsTwiceTheLargestCircleAtTheActorsScale) {
    m_tpl.m_circles.clear();
    m_tpl.m_circles.push_back(circle(1.f, Color(1.f, 0.f, 0.f, 1.f), 0.5f));
    m_tpl.m_circles.push_back(circle(3.f, Color(1.f, 0.f, 0.f, 1.f), 0.5f));
    S* s = ball(Vec3d(0.f, 0.f, 0.f), 2.f);
    // This is the template's radius, before the actor's scale. The box then reaches 2 x 3 x 2 = 12
    // to each side, and the spike amplitude takes no part in it.
    EXPECT_EQ(s->getMaxCircleRadius(), 3.f);
    const AABB& box = s->getActor()->getRelativeAABB();
    EXPECT_FLOAT_EQ(box.getMin().x, -12.f);
    EXPECT_FLOAT_EQ(box.getMin().y, -12.f);
    EXPECT_FLOAT_EQ(box.getMax().x, 12.f);
    EXPECT_FLOAT_EQ(box.getMax().y, 12.f);
}

TEST(Bor_SpikyBallTemplateTest, CirclesTransitionsThenTextureAndACutRecordFails) {
    const Bor_SpikyBall_Circle c;
    EXPECT_EQ(c.m_radius, 1.f);
    EXPECT_EQ(c.m_detectorScale, 1.f);
    EXPECT_EQ(c.m_color.m_r, 1.f);
    EXPECT_EQ(c.m_color.m_g, 0.f);
    EXPECT_EQ(c.m_collision, 1);
    EXPECT_EQ(c.m_spikeAmplitude, 0.5f);
    EXPECT_FALSE(c.m_fx.isValid());
    const Bor_SpikyBall_Transition t;
    EXPECT_EQ(t.m_from, 0u);
    EXPECT_EQ(t.m_to, 1u);
    EXPECT_EQ(t.m_duration, 0.1f);

    T tpl;
    tpl.m_circles.push_back(circle(0.5f, Color(0.f, 1.f, 0.f, 1.f), 0.25f, "fx_a"));
    // The detector scale and the collision flag are moved off their defaults of 1, so a field the
    // reader skipped would show.
    tpl.m_circles.back().m_collision = 0;
    tpl.m_circles.back().m_detectorScale = 0.75f;
    tpl.m_circles.push_back(circle(2.f, Color(1.f, 0.f, 0.f, 1.f), 1.f));
    tpl.m_transitions.push_back(transition(1, 2, 0.3f, "fx_t"));
    tpl.m_texturePath = Path("textures/ball.tga");
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_circles.size(), 2u);
    EXPECT_EQ(back.m_circles[0].m_radius, 0.5f);
    EXPECT_EQ(back.m_circles[0].m_detectorScale, 0.75f);
    EXPECT_EQ(back.m_circles[0].m_color.m_g, 1.f);
    EXPECT_EQ(back.m_circles[0].m_collision, 0);
    EXPECT_EQ(back.m_circles[0].m_spikeAmplitude, 0.25f);
    EXPECT_EQ(back.m_circles[0].m_fx, StringID("fx_a"));
    EXPECT_EQ(back.m_circles[1].m_radius, 2.f);
    ASSERT_EQ(back.m_transitions.size(), 1u);
    EXPECT_EQ(back.m_transitions[0].m_from, 1u);
    EXPECT_EQ(back.m_transitions[0].m_to, 2u);
    EXPECT_EQ(back.m_transitions[0].m_duration, 0.3f);
    EXPECT_EQ(back.m_transitions[0].m_fx, StringID("fx_t"));
    EXPECT_EQ(back.m_texturePath, Path("textures/ball.tga"));
    // The cut is the number of bytes missing at the end, from a single one up to a record of which
    // two bytes are left.
    for (size_t cut : {size_t(1), size_t(4), bytes.size() / 2, bytes.size() - 2}) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
        // Even the loss of the last byte, long after the circles were read, has to leave no
        // circles behind: a failed read gives no half-filled template.
        EXPECT_TRUE(truncated.m_circles.empty());
    }
}

} // namespace
} // namespace spikyballtest
