// The 2D ribbon's ring over frames, the point cap at load, one segment's
// patch; the 3D trail fading until empty; both templates' records.
#include "gameplay/fx/TrailComponent.h"
#include "gameplay/fx/Trail3DComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/ComponentLoading.h"

namespace trailcomponenttest {

using namespace ZOK;

// Moves an actor by hand, updates the trail components in steps of 1/60 s and compares ring, patch
// and record contents with worked values. The fixture holds the id servers, a graphics adapter,
// one actor and a ribbon template; ribbon() fills the template and loads a component from it. A
// sample is taken from the actor's position at the moment of Update, so the position has to be set
// first. Events go straight to the component's onEvent, and their effect on the points shows at a
// later Update.
class TrailGFX : public GFXAdapter {
public:
    // Runs before the GFXAdapter destructor, so the internal buffers go while the adapter is still
    // a complete object.
    ~TrailGFX() override { removeInternalBuffers(); }
};

class TrailComponentTest : public ::testing::Test {
protected:
    // Alpha 1 to 0 and thickness 2 are the numbers behind the alphas and widths expected below.
    // The actor starts away from the origin because a ribbon at (0, 0) takes no point.
    TrailComponent* ribbon(u32 points) {
        m_tpl.m_nbPoints = points;
        m_tpl.m_alphaBegin = 1.f;
        m_tpl.m_alphaEnd = 0.f;
        m_tpl.m_thickness = 2.f;
        m_actor.setPos(Vec3d(1.f, 1.f, 0.f));
        return zoktest::addLoadedComponent<TrailComponent>(m_actor, m_tpl);
    }

    // Members are built from top to bottom and destroyed in reverse, so the id servers and the
    // adapter exist before the actor and outlive it.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    TrailGFX m_gfx;
    Actor m_actor;
    TrailComponent_Template m_tpl;
};

TEST_F(TrailComponentTest, TheRingOverFrames) {
    TrailComponent* t = ribbon(4);
    ASSERT_EQ(t->getPointCapacity(), 4u);
    EXPECT_EQ(t->getCount(), 0u);
    // Moving right by one each frame: normals point up, alpha falls from the head.
    for (u32 frame = 0; frame < 6; ++frame) {
        m_actor.setPos(Vec3d(1.f + f32(frame), 1.f, 0.f));
        t->Update(1.f / 60.f);
        // The ring grows by one point a frame until it is full: frame 2 gives 3 points, frames 3
        // to 5 give 4.
        const u32 count = frame + 1 < 4 ? frame + 1 : 4;
        ASSERT_EQ(t->getCount(), count) << frame;
        // The head advances before the point is written, so the first point lands in slot 1, frame
        // 3 wraps to slot 0 and frame 5 ends in slot 2.
        EXPECT_EQ(t->getHead(), (frame + 1) % 4) << frame;
        const TrailPointInfo& head = t->getPoint(t->getHead());
        EXPECT_EQ(head.life, 4);
        EXPECT_FLOAT_EQ(head.alpha, 1.f);
        EXPECT_FLOAT_EQ(head.pos.x, 1.f + f32(frame));
        EXPECT_NEAR(head.normal.x, 0.f, 1e-6f);
        EXPECT_NEAR(head.normal.y, 1.f, 1e-6f);
        EXPECT_FLOAT_EQ(head.width, 2.f);
        u32 index = t->getHead();
        for (u32 i = 1; i < count; ++i) {
            // Adding 3 modulo 4 steps back one slot without taking an unsigned index below zero:
            // slot 0 goes to slot 3.
            index = (index + 3) % 4;
            const TrailPointInfo& p = t->getPoint(index);
            // The divisor is the count, not count - 1, so the oldest point never quite reaches the
            // end alpha: with 4 points the alphas are 1, 0.75, 0.5 and 0.25.
            EXPECT_FLOAT_EQ(p.alpha, 1.f - f32(i) / f32(count)) << frame << " " << i;
            EXPECT_FLOAT_EQ(p.uvTop.x, f32(i) / f32(count));
            EXPECT_FLOAT_EQ(p.uvBottom.y, 1.f);
            // A point starts with a life of 4 and loses one a frame. Here i is always below frame
            // + 1, so the expected value is 4 - i, and the oldest point of a full ring has 1 left.
            EXPECT_EQ(p.life, 4 - i32(i < frame + 1 ? i : frame + 1)) << frame << " " << i;
        }
    }
}

TEST_F(TrailComponentTest, OriginAddsNothingAndAFadeEndsInOneFrame) {
    TrailComponent* t = ribbon(4);
    // This replaces the (1, 1) set by ribbon(). A ribbon whose actor stands exactly at the origin
    // stores no point.
    m_actor.setPos(Vec3d(0.f, 0.f, 0.f));
    t->Update(1.f / 60.f);
    EXPECT_EQ(t->getCount(), 0u);
    m_actor.setPos(Vec3d(2.f, 0.f, 0.f));
    t->Update(1.f / 60.f);
    // The actor has not moved since the last update, yet a second point is added: sampling goes by
    // frame, not by distance.
    t->Update(1.f / 60.f);
    EXPECT_EQ(t->getCount(), 2u);
    EventTrail fade;
    // A default EventTrail means start, as the event further down shows, so a fade needs the flag
    // cleared.
    fade.setStart(0);
    t->onEvent(&fade);
    EXPECT_TRUE(t->isFading());
    // The template keeps its default fade duration of 0.0001 s. One step of about 0.0167 s is
    // longer than that, so this single update ends the fade, empties the ring and switches the
    // trail off.
    t->Update(1.f / 60.f);
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(t->isFading());
    EXPECT_EQ(t->getCount(), 0u);
    EventTrail start;
    t->onEvent(&start);
    EXPECT_TRUE(t->isActive());
    t->Update(1.f / 60.f);
    // The restarted ribbon begins with an empty ring, so nothing joins the new point to those from
    // before the fade.
    EXPECT_EQ(t->getCount(), 1u);
}

TEST_F(TrailComponentTest, PointCountsAtLoad) {
    // One point: the ring never holds a segment.
    TrailComponent* one = ribbon(1);
    for (u32 frame = 0; frame < 3; ++frame) {
        m_actor.setPos(Vec3d(1.f + f32(frame), 1.f, 0.f));
        one->Update(1.f / 60.f);
        EXPECT_EQ(one->getCount(), 1u);
        // With a capacity of one the next slot is (0 + 1) % 1 = 0, so each sample overwrites the
        // last.
        EXPECT_EQ(one->getHead(), 0u);
    }
    // More than the shared patch buffer holds: cut to 1501, with a data error.
    Actor other;
    TrailComponent_Template big;
    big.m_nbPoints = 5000;
    TrailComponent* t = zoktest::addLoadedComponent<TrailComponent>(other, big);
    EXPECT_EQ(t->getPointCapacity(), TrailComponent::MaxPoints);
    // 1501 points make 1500 segments, and buildPatchCurve fills one patch for each pair of
    // neighbouring points.
    EXPECT_EQ(TrailComponent::MaxPoints, 1501u);
    // The error is set on the actor that carries the shortened ribbon; the actor with the valid
    // point count stays unmarked.
    EXPECT_TRUE(other.hasDataError());
    EXPECT_FALSE(m_actor.hasDataError());
    // Both ribbons share one patch buffer.
    EXPECT_EQ(TrailComponent::getSharedPatchDataCount(), 2u);
    ASSERT_NE(TrailComponent::getSharedPatchData(), nullptr);
}

TEST_F(TrailComponentTest, OneSegmentsPatch) {
    TrailPointInfo current;
    current.pos = Vec2d(2.f, 0.f);
    current.normal = Vec2d(0.f, 1.f);
    current.width = 2.f;
    current.uvTop = Vec2d(0.f, 0.f);
    current.uvBottom = Vec2d(0.f, 1.f);
    current.alpha = 1.5f; // clamped
    // Copying keeps normal and width equal, so only position, u and alpha differ between the two
    // ends.
    TrailPointInfo previous = current;
    previous.pos = Vec2d(0.f, 0.f);
    previous.uvTop = Vec2d(0.5f, 0.f);
    previous.uvBottom = Vec2d(0.5f, 1.f);
    previous.alpha = 0.5f;
    TrailPatch p;
    TrailComponent::buildPatchCurve(p, current, previous);
    // Lower edge from (2, -1) to (0, -1), h = 1, the inner points towards each
    // other; the texture edges take the same turned normals, here pointing
    // away from the next u.
    const Vec2d expect[16] = {{2.f, -1.f}, {1.f, -1.f},   {1.f, -1.f},  {0.f, -1.f},   {2.f, 1.f},   {1.f, 1.f},
                              {1.f, 1.f},  {0.f, 1.f},    {0.f, 0.f},   {-0.25f, 0.f}, {0.75f, 0.f}, {0.5f, 0.f},
                              {0.f, 1.f},  {-0.25f, 1.f}, {0.75f, 1.f}, {0.5f, 1.f}};
    // Points 0 to 3 run along the lower edge, 4 to 7 along the upper, 8 to 11 along the top
    // texture edge and 12 to 15 along the bottom one. Inner points lie half an edge length from
    // their ends: for positions 2 - 1 and 0 + 1 both give 1, while for u, from 0 to 0.5, 0 - 0.25
    // gives -0.25 and 0.5 + 0.25 gives 0.75.
    for (u32 i = 0; i < 16; ++i) {
        EXPECT_NEAR(p.points[i].x, expect[i].x, 1e-6f) << i;
        EXPECT_NEAR(p.points[i].y, expect[i].y, 1e-6f) << i;
    }
    EXPECT_EQ(p.colors[0].getAsU32(), 0xFFFFFFFFu);
    // Alpha sits in the low byte: 0.5 * 255 = 127.5, cut down to 127, which is 0x7F.
    EXPECT_EQ(p.colors[1].getAsU32(), 0xFFFFFF7Fu);
    EXPECT_EQ(p.colors[2].getAsU32(), 0xFFFFFFFFu);
    EXPECT_EQ(p.colors[3].getAsU32(), 0xFFFFFFFFu);
}

TEST_F(TrailComponentTest, TemplateRecords) {
    // The CRCs are written out as numbers, so a change to either one fails here.
    EXPECT_EQ(TrailComponent_Template::GetClassCRCStatic(), 0xB64E18CEu);
    EXPECT_EQ(Trail3DComponent_Template::GetClassCRCStatic(), 0xC58BDE47u);
    m_tpl.m_texture = Path("tex/ribbon.png");
    m_tpl.m_nbPoints = 64;
    m_tpl.m_is2D = 1;
    TrailComponent_Template back;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_TRUE(back.m_texture == Path("tex/ribbon.png"));
    EXPECT_EQ(back.m_nbPoints, 64u);
    EXPECT_EQ(back.m_is2D, 1);
    // Never set in this test, so this is the default carried through the record; the one-frame
    // fade above depends on it.
    EXPECT_FLOAT_EQ(back.m_fadeDuration, 0.0001f);

    Trail3DComponent_Template tpl3;
    Trail_Template t;
    t.m_pointCount = 7;
    tpl3.m_trailTemplates.push_back(t);
    tpl3.m_is2D = 1;
    Trail3DComponent_Template back3;
    const testsupport::Bytes bytes3 = testsupport::writeRecord(tpl3);
    ASSERT_FALSE(testsupport::readRecord(back3, bytes3).failed);
    ASSERT_EQ(back3.m_trailTemplates.size(), 1u);
    EXPECT_EQ(back3.m_trailTemplates[0].m_pointCount, 7u);
    EXPECT_EQ(back3.m_is2D, 1);
    Trail3DComponent_Template cut;
    // Half of the record ends before all fields are read, and the reader has to report that as a
    // failure.
    EXPECT_TRUE(testsupport::readRecord(cut, bytes3.data(), bytes3.size() / 2).failed);
}

TEST_F(TrailComponentTest, Trail3DFadesUntilEmpty) {
    Trail3DComponent_Template tpl;
    Trail_Template t;
    t.m_pointCount = 4;
    t.m_fadeTime = 0.5f;
    tpl.m_trailTemplates.push_back(t);
    tpl.m_trailTemplates.push_back(t);
    Trail3DComponent* c = zoktest::addLoadedComponent<Trail3DComponent>(m_actor, tpl);
    ASSERT_EQ(c->getTrails().size(), 2u);
    for (u32 frame = 0; frame < 4; ++frame) {
        m_actor.setPos(Vec3d(1.f + f32(frame), 1.f, 0.f));
        c->Update(1.f / 60.f);
    }
    EXPECT_GT(c->getTrails()[0].getPointCount(), 0u);
    // The start flag on an active trail changes nothing.
    const u32 before = c->getTrails()[0].getPointCount();
    EventTrail start;
    c->onEvent(&start);
    EXPECT_EQ(c->getTrails()[0].getPointCount(), before);
    EventTrail fade;
    fade.setStart(0);
    c->onEvent(&fade);
    ASSERT_TRUE(c->isFading());
    u32 frames = 0;
    // The limit turns a fade that never ends into a failed check instead of a hanging test.
    while (c->isFading() && frames < 1000) {
        c->Update(1.f / 60.f);
        ++frames;
        // The state is read again after Update because the update that empties the last trail
        // clears fading and active together.
        if (c->isFading()) {
            EXPECT_TRUE(c->isActive());
        } // keeps sampling while any trail has something left
    }
    EXPECT_LT(frames, 1000u);
    // With a fade time of 0.5 s the trails need several updates, unlike the 2D ribbon with its
    // tiny default.
    EXPECT_GT(frames, 1u);
    EXPECT_FALSE(c->isActive());
    // Stopped: no more samples.
    const u32 after = c->getTrails()[0].getPointCount();
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getTrails()[0].getPointCount(), after);
}

} // namespace trailcomponenttest
