// The fluid fall on a straight curve 20 long, straight down: the
// announcement, the deploying front, the complete stream, the detach delay
// of a closing one, its alphas, the atlas, the texture's travel, the stim
// samples and the punches they send, the polyline, several streams, the
// steps and speeds that would never end; and its records.
#include "game/procedural/Bor_FluidFallAIComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/sequence/CurveComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace fluidfalltest {
namespace {

using namespace ZOK;
typedef Bor_FluidFallAIComponent F;
typedef Bor_FluidFallAIComponent_Template T;

// Keeps the details of the last punch received and counts the punches. Other events fail the cast
// and leave the fields untouched, so a test can compare counts across frames.
class Punches final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            ++count;
            contacts = p->getContactCount();
            type = p->m_receiveHitType;
            sender = p->getSender();
        }
    }
    int count = 0;
    u32 contacts = 0;
    i32 type = -1;
    ObjectRef sender;
};

// Holds one template and at most one fall actor at a time. Template settings last through a test,
// so a second fall() is built with whatever the test set before it. The component reads the
// template through a pointer, which lets tests change a field such as the fade length on a living
// fall.
class FluidFallTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_resources = new ResourceManager();
        m_tpl.m_texturePath = Path("fx/water.tga");
    }
    void TearDown() override {
        // The phantoms leave the world before they are freed and before the base fixture is torn
        // down, since they are allocated from m_world and point at m_circle.
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        delete m_fallActor;
        m_fallActor = nullptr;
        CreatureFixture::TearDown();
        // Runs after the actor and the base fixture are gone, so what they queued on teardown is
        // flushed while the manager still exists.
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // The fall at (0, 20) over a curve of two straight segments of 10 down.
    F& fall(i32 startOpen = 1, f32 speed = 10.f) {
        // The previous actor goes first, so a reference from an earlier fall() must not be used
        // after this call. The same holds for streams, pieces and points reached through it.
        delete m_fallActor;
        m_fallActor = new Actor();
        m_fallActor->setPos(Vec3d(0.f, 20.f, 0.f));
        m_fallActor->setWorldInitialPos(Vec3d(0.f, 20.f, 0.f));
        m_fallActor->setWorldInitialRot(0.f);
        CurveComponent* curve = new CurveComponent();
        // Tangents a third of the segment long make each cubic run evenly along its line, so
        // distance is proportional to the curve parameter and the expected numbers stay simple.
        // Nodes are relative to the actor at y 20: distance d along the stream lies at world y 20
        // - d, and the end is at world y 0.
        for (f32 y : {0.f, -10.f, -20.f})
            curve->getNodes().push_back(CurveComponent::TrajectoryNode(
                Vec3d(0.f, y, 0.f), Vec3d(0.f, y + 10.f / 3.f, 0.f), Vec3d(0.f, y - 10.f / 3.f, 0.f)));
        m_fallActor->addComponent(curve);
        curve->init();
        // The test's template settings have to be in place before fall(), because this step runs
        // once per fall. Fields changed later are read as they stand.
        m_tpl.onTemplateLoaded();
        F* f = static_cast<F*>(m_tpl.createComponent());
        f->setTemplate(&m_tpl);
        // The instance fields are set before onActorLoaded, which acts on them: with m_startOpen
        // at 1 a complete stream already exists when fall() returns, with 0 there is none until an
        // event opens it.
        f->m_startOpen = startOpen;
        f->m_speed = speed;
        m_fallActor->addComponent(f);
        f->onActorLoaded(Pickable::HotReloadType(0));
        m_fall = f;
        return *f;
    }
    // One update then one draw, as the frame runs them.
    void frame(f32 dt = 1.f / 60.f) {
        m_fall->Update(dt);
        m_fall->Draw();
    }
    PhysPhantom* phantomOf(Actor& a) {
        PhysPhantomInitCommonInfo info;
        info.m_pos = a.get2DPos();
        info.m_angle = 0.f;
        info.m_owner = a.getRef();
        info.m_shape = &m_circle;
        info.m_group = CollisionGroup_Actor;
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, a.getDepth());
        // Remembered for TearDown, which takes it out of the world and frees it.
        m_phantoms.push_back(p);
        // One step of the world, so that the new phantom is taken in before a fall looks for
        // contacts.
        m_world.update(1.f / 60.f);
        return p;
    }
    // Goes through the actor rather than straight to the component, so the actor's event dispatch
    // is part of what is tested.
    void generic(const char* id) {
        EventGeneric g;
        g.m_id = StringID(id);
        m_fallActor->onEvent(&g);
    }

    ResourceManager* m_resources = nullptr;
    T m_tpl;
    Actor* m_fallActor = nullptr;
    F* m_fall = nullptr;
    PhysShapeCircle m_circle{0.3f};
    std::vector<PhysPhantom*> m_phantoms;
};

TEST_F(FluidFallTest, TheAnnouncementEndsByTimeOrByDistance) {
    m_tpl.m_announce = 1;
    // Steps of 0.125 s are exact in binary, so the limits are hit without rounding. By time: 4 x
    // 0.125 = 0.5 s. By distance: 1.25 per update gives exactly 20 after 16, which is not yet past
    // the end; the 17th gives 21.25 and opens, long before the 5 s are over.
    const struct {
        const char* name;
        f32 duration;
        int updates; // to the opening
    } rows[] = {
        {"by time: 0.5 s", 0.5f, 4},
        {"by distance: past 20 at 10 per s", 5.f, 17},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_announceDuration = r.duration;
        F& f = fall(0);
        generic("Open");
        ASSERT_EQ(f.getFallCount(), 1u);
        EXPECT_EQ(f.getFall(0).m_state, F::State_Announcing);
        // Runs one update fewer than the row names, so the state is checked on both sides of the
        // change.
        for (int i = 1; i < r.updates; ++i)
            frame(0.125f);
        EXPECT_EQ(f.getFall(0).m_state, F::State_Announcing);
        EXPECT_EQ(f.getLastDrawnPieceCount(), 0u) << "nothing is drawn while announcing";
        frame(0.125f);
        EXPECT_EQ(f.getFall(0).m_state, F::State_Deploying);
        // The distance covered while announcing is not handed on: the front starts from the
        // source.
        EXPECT_EQ(f.getFall(0).m_headDistance, 0.f);
    }
}

TEST_F(FluidFallTest, TheFrontDeploysToCompleteAndDrawsBetweenTailAndFront) {
    F& f = fall(0);
    generic("Open");
    generic("Open"); // while open: nothing
    ASSERT_EQ(f.getFallCount(), 1u);
    frame(0.75f); // the front at 7.5, in the first segment
    ASSERT_EQ(f.getLastPieces().size(), 1u);
    // The distance is speed times time, 10 x 0.75 = 7.5, and the end of the piece lies at 20 - 7.5
    // = 12.5 in world y.
    EXPECT_NEAR(f.getLastPieces()[0].m_length, 7.5f, 0.05f);
    EXPECT_NEAR(f.getLastPieces()[0].m_curve.m_p3.y, 12.5f, 0.05f) << "the piece ends at the front";
    EXPECT_NEAR(f.getLastPieces()[0].m_endWidth, 2.f + (5.f - 2.f) * 0.75f, 0.05f) << "from the top width";
    frame(0.75f); // 15: two pieces
    ASSERT_EQ(f.getLastPieces().size(), 2u);
    // The first piece now fills its segment of 10, and the second holds the remaining 15 - 10 = 5.
    EXPECT_NEAR(f.getLastPieces()[1].m_length, 5.f, 0.05f);
    EXPECT_EQ(f.getFall(0).m_state, F::State_Deploying);
    // This step would carry the front to 22.5; it is held at the curve's length of 20 and the
    // stream becomes complete.
    frame(0.75f);
    EXPECT_EQ(f.getFall(0).m_state, F::State_Complete);
    EXPECT_FLOAT_EQ(f.getFall(0).m_headDistance, 20.f);
}

TEST_F(FluidFallTest, AStreamMadeCompleteShowsFromItsSecondFrame) {
    F& f = fall(1);
    ASSERT_EQ(f.getFallCount(), 1u);
    EXPECT_EQ(f.getFall(0).m_state, F::State_Complete);
    frame();
    EXPECT_EQ(f.getLastDrawnPieceCount(), 0u);
    frame();
    EXPECT_EQ(f.getLastDrawnPieceCount(), 2u);
    generic("forceOpen");
    EXPECT_EQ(f.getFallCount(), 2u) << "forceOpen adds a stream whatever the state";
    // Two frames again, because the added stream draws nothing in its first one.
    frame();
    frame();
    EXPECT_EQ(f.getLastDrawnPieceCount(), 4u) << "two streams, one after the other";
}

TEST_F(FluidFallTest, TheDetachDelayOfAClosingStream) {
    m_tpl.m_fadeLength = 2.f;
    // At speed 10 the fade of 2 takes 2 / 10 = 0.2 s to flow past. The stream drawn only 1 long
    // gets 0.1 s more, the time for the 1 unit it lacks to the fade length.
    const struct {
        const char* name;
        f32 drawn;
        f32 delay;
    } rows[] = {
        {"drawn longer than the fade", 20.f, 0.2f},
        {"drawn 1", 1.f, 0.3f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        F& f = fall(1);
        f.getFall(0).m_drawnLength = r.drawn;
        f.closeFall(f.getFall(0));
        EXPECT_EQ(f.getFall(0).m_state, F::State_Closing);
        EXPECT_NEAR(f.getFall(0).m_detachDelay, r.delay, 1e-6f);
    }
    // From a complete stream: the source fades on the second update, the
    // tail moves on the update after the delay reaches 0.
    F& f = fall(1);
    frame();
    frame();
    generic("Close");
    F::FluidFallProgress& s = f.getFall(0);
    EXPECT_NEAR(s.m_detachDelay, 0.2f, 1e-6f);
    // updateDeploy is called directly to step this stream alone. The delay goes from 0.2 to 0.075,
    // then is held at 0 instead of going negative.
    f.updateDeploy(s, 0.125f);
    EXPECT_EQ(s.m_tailFading, 0);
    f.updateDeploy(s, 0.125f);
    EXPECT_EQ(s.m_tailFading, 1);
    EXPECT_EQ(s.m_detachDelay, 0.f);
    EXPECT_EQ(s.m_tailDistance, 0.f);
    f.updateDeploy(s, 0.125f);
    // One full step of 10 x 0.125. The 0.05 s by which the last step overran the delay is not
    // turned into distance.
    EXPECT_NEAR(s.m_tailDistance, 1.25f, 1e-5f);
    // Twenty more steps of 1.25 bring more than the 18.75 the tail still has to go, so it reaches
    // the end of the stream and the state becomes dead.
    for (int i = 0; i < 20; ++i)
        f.updateDeploy(s, 0.125f);
    EXPECT_EQ(s.m_state, F::State_Dead);
    // Removal happens in the frame and not in updateDeploy, which is why s could still be read
    // above. It must not be used from here on.
    frame();
    EXPECT_EQ(f.getFallCount(), 0u) << "a dead stream is removed";
}

TEST_F(FluidFallTest, TheAlphaAlongTheStream) {
    F& f = fall(1);
    F::FluidFallProgress& s = f.getFall(0);
    // The fade length is the default 2. The front's ramp is (total - d) / 2, so 19 of 20 gives
    // 0.5. For a fading source, D is the fade length less the distance left in the delay, 2 - 0.1
    // x 10 = 1, and the ramp is (d + 2 - D) / 2, which is 0.5 at d = 0. Where both ramps apply the
    // smaller one counts: in the last row 0.25 from the source against 0.75 from the front, not
    // their product.
    const struct {
        const char* name;
        i32 fading;
        f32 delay, total, d, alpha;
    } rows[] = {
        {"complete, opaque to 18", 0, 0.f, 20.f, 17.9f, 1.f},
        {"complete, half at 19", 0, 0.f, 20.f, 19.f, 0.5f},
        {"complete, 0 at its end", 0, 0.f, 20.f, 20.f, 0.f},
        // Detaching with 0.1 s left at 10: D = 1; the source end from 0.5.
        {"detaching, the source end", 1, 0.1f, 20.f, 0.f, 0.5f},
        {"detaching, past it", 1, 0.1f, 20.f, 5.f, 1.f},
        {"detached and short: both ends", 1, 0.f, 2.f, 0.5f, 0.25f},
    };
    for (const auto& r : rows) {
        // The two fields are set by hand while the state stays complete, so the rows test the
        // alpha on its own, without a running close.
        s.m_tailFading = r.fading;
        s.m_detachDelay = r.delay;
        EXPECT_NEAR(f.alphaAt(s, r.d, r.total), r.alpha, 1e-5f) << r.name;
    }
    // No fade length: opaque, no ramps.
    m_tpl.m_fadeLength = 0.f;
    // A fade length of 0 must give full alpha even at the very end, where the ramp would otherwise
    // be 0 / 0.
    s.m_tailFading = 0;
    EXPECT_EQ(f.alphaAt(s, 20.f, 20.f), 1.f);
    const F::PieceAlpha a = f.pieceAlpha(s, 10.f, 20.f, 20.f);
    EXPECT_EQ(a.m_endAlpha, 1.f);
    EXPECT_EQ(a.m_fadeInEnd, 0.f);
    EXPECT_EQ(a.m_fadeOutStart, 1.f);
    // Detaching with the source fade ending (D = 1.5) inside a piece that
    // starts at 1: the ramp ends half a unit into it.
    m_tpl.m_fadeLength = 2.f;
    s.m_tailFading = 1;
    s.m_detachDelay = 0.05f;
    // With 0.05 x 10 = 0.5 left to flow, the alpha at 1 is (1 + 0.5) / 2 = 0.75. It reaches 1 at
    // 1.5, which is 0.5 / 10 = 0.05 of this piece. Ramp positions are fractions of the piece, not
    // distances.
    const F::PieceAlpha c = f.pieceAlpha(s, 1.f, 11.f, 20.f);
    EXPECT_NEAR(c.m_fadeOutStart, 0.05f, 1e-5f);
    EXPECT_NEAR(c.m_startAlpha, 0.75f, 1e-5f);
    EXPECT_NEAR(c.m_endColorAlpha, 1.f, 1e-5f);
    s.m_tailFading = 0;
    s.m_detachDelay = 0.f;
    // A piece that holds the front's fade: the ramp starts 2 before its end.
    m_tpl.m_fadeLength = 2.f;
    const F::PieceAlpha b = f.pieceAlpha(s, 10.f, 20.f, 20.f);
    // The front's ramp starts at 20 - 2 = 18, which is (18 - 10) / 10 = 0.8 of the piece.
    EXPECT_NEAR(b.m_fadeOutStart, 0.8f, 1e-5f);
    EXPECT_NEAR(b.m_endAlpha, 0.f, 1e-5f);
    EXPECT_NEAR(b.m_startAlpha, 1.f, 1e-5f);
}

TEST_F(FluidFallTest, TheAtlasStepsEveryIntervalAndWraps) {
    m_tpl.m_atlasFrameInterval = 10;
    F& f = fall(1);
    f.setAtlas(4);
    // Nine updates stay on the first image and the tenth steps on. Thirty more make forty, four
    // steps in all, and with four images the index is back at 0.
    for (int i = 0; i < 9; ++i)
        f.Update(1.f / 60.f);
    EXPECT_EQ(f.getAtlasIndex(), 0u);
    f.Update(1.f / 60.f);
    EXPECT_EQ(f.getAtlasIndex(), 1u);
    for (int i = 0; i < 30; ++i)
        f.Update(1.f / 60.f);
    EXPECT_EQ(f.getAtlasIndex(), 0u) << "wrapped after the fourth";
}

TEST_F(FluidFallTest, TheTextureTravelsWithTheFluidAndAZeroRepeatLengthDoesNotRepeat) {
    const struct {
        f32 uvLength;
        f32 u0, u1;
    } rows[] = {{4.f, -5.f, -2.5f}, {0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}};
    for (const auto& r : rows) {
        m_tpl.m_uvLength = r.uvLength;
        F& f = fall(1);
        frame();
        frame();
        // Scrolled 20 + 2 x 1/6 by now; the second segment starts at 10.
        ASSERT_EQ(f.getLastPieces().size(), 2u);
        const BezierPatchParams& p = f.getLastPieces()[1].m_params;
        const f32 scroll = f.getFall(0).m_scrollDistance;
        if (r.uvLength > 0.f) {
            // The texture coordinate is distance less scroll, over the repeat length: about (10 -
            // 20.333) / 4 = -2.583 at the start. It falls as the scroll grows, which moves the
            // image downstream. The segment of 10 spans 10 / 4 = 2.5 repeats whatever the scroll.
            EXPECT_NEAR(p.m_uvStart.x, (10.f - scroll) / 4.f, 1e-4f);
            EXPECT_NEAR(p.m_uvEnd.x - p.m_uvStart.x, 2.5f, 1e-3f);
        } else {
            // A repeat length of 0 or below pins both ends to exactly 0, so there is no division
            // by it.
            EXPECT_EQ(p.m_uvStart.x, r.u0) << r.uvLength;
            EXPECT_EQ(p.m_uvEnd.x, r.u1) << r.uvLength;
        }
    }
}

TEST_F(FluidFallTest, TheStimSamplesAndTheirQuadsPunchAWalkerUnderTheStream) {
    m_tpl.m_useStim = 1;
    m_tpl.m_stimStep = 5.f;
    m_tpl.m_stimWidthFactor = 0.2f;
    m_tpl.m_faction = CreatureFaction;
    F& f = fall(1);
    // World y 3 is distance 17 down the stream, inside the quad between the samples at 15 and 20.
    // The walker's circle of 0.3 touches no other quad, so a single punch a frame is expected.
    Actor* walker = other(HeroFaction, Vec2d(0.f, 3.f));
    Punches got;
    walker->registerEvent(PunchStim::GetClassCRCStatic(), &got);
    // The stream finds its targets through the physics world, so the walker needs a phantom there.
    phantomOf(*walker);
    frame();
    frame();
    // 0, 5, 10 on the first segment, 10, 15, 20 on the second: two points each.
    const Vector<Vec2d>& points = f.getFall(0).m_stimPoints;
    // Each segment is sampled from its own start to its own end, so the joint at 10 appears twice:
    // 6 samples of 2 points. Sample i is the pair 2i and 2i + 1, which makes points 2 and 3 the
    // sample at 5, and points 8 and 9 the one at 15.
    ASSERT_EQ(points.size(), 12u);
    // Relative to the actor, a fifth of the width: 3.5 halfway down the
    // first segment (from the top width 2 to 5).
    EXPECT_NEAR(points[2].x - points[3].x, 0.7f, 1e-4f);
    EXPECT_NEAR(points[8].x - points[9].x, 1.f, 1e-4f);
    EXPECT_NEAR(points[2].y, -5.f, 1e-3f);
    EXPECT_NEAR(points[11].y, -20.f, 1e-3f);
    // The frames before may already have punched, so the test counts from here.
    const int before = got.count;
    frame();
    EXPECT_EQ(got.count, before + 1) << "one quad holds the walker, once a frame";
    EXPECT_EQ(got.type, 4);
    EXPECT_EQ(got.sender, m_fallActor->getRef());
    EXPECT_GE(got.contacts, 1u);
    // Off, no punch.
    m_tpl.m_useStim = 0;
    frame();
    EXPECT_EQ(got.count, before + 1);
}

TEST_F(FluidFallTest, StepsOrSpeedsThatWouldNeverEnd) {
    m_tpl.m_useStim = 1;
    // A sampling loop that advances by its step would not get past the first sample with 0. Both
    // features are switched on here, so the empty results come from the steps alone.
    m_tpl.m_stimStep = 0.f;
    m_tpl.m_usePolyline = 1;
    m_tpl.m_polylineStep = 0.f;
    F& f = fall(1);
    frame();
    frame();
    EXPECT_TRUE(f.getFall(0).m_stimPoints.empty()) << "a stim step of 0 builds no surface";
    EXPECT_EQ(f.getFall(0).m_polylinePoints.size(), 0u) << "a polyline step of 0 builds no polyline";
    EXPECT_EQ(f.getFall(0).m_polyline.isActive(), 0);
    // This replaces the actor, so f is no longer valid and the new fall has its own reference. The
    // detach delay is a length over the speed, which has no value at speed 0; closing therefore
    // goes straight to dead, and the next frame removes the stream.
    F& still = fall(1, 0.f);
    generic("Close");
    EXPECT_EQ(still.getFall(0).m_state, F::State_Dead) << "a stream that does not flow ends at once";
    frame();
    EXPECT_EQ(still.getFallCount(), 0u);
}

TEST_F(FluidFallTest, APolylineRunsDownTheStreamBesideItsStims) {
    m_tpl.m_useStim = 1;
    m_tpl.m_usePolyline = 1;
    m_tpl.m_polylineStep = 8.f;
    F& f = fall(1);
    frame();
    frame();
    frame();
    const F::FluidFallProgress& s = f.getFall(0);
    // 0 and 8 on the first segment, 16 and the end on the second.
    ASSERT_EQ(s.m_polylinePoints.size(), 4u);
    // Distance 16 is world y 20 - 16 = 4. The stim points are relative to the actor, so the two
    // lists can't be compared directly.
    EXPECT_NEAR(s.m_polylinePoints[2].y, 4.f, 1e-2f);
    EXPECT_NEAR(s.m_polylinePoints[0].y, 20.f, 1e-3f) << "world points";
    EXPECT_NEAR(s.m_polylinePoints[s.m_polylinePoints.size() - 1].y, 0.f, 1e-3f) << "the last at the end";
    EXPECT_FALSE(s.m_stimPoints.empty()) << "the stim surface keeps its own samples";
    EXPECT_EQ(s.m_polyline.isActive(), 1);
    ASSERT_NE(s.m_polyline.getPolyline(), nullptr);
}

// A trigger works as a toggle: it opens a closed fall and closes an open one. m_ignoreTrigger cuts
// off that path alone, and an id that matches nothing leaves the state as it was.
TEST_F(FluidFallTest, TriggersAndEvents) {
    m_tpl.m_announce = 1;
    F& f = fall(0);
    EventTrigger t;
    m_fallActor->onEvent(&t);
    ASSERT_EQ(f.getFallCount(), 1u);
    EXPECT_EQ(f.getFall(0).m_state, F::State_Announcing);
    m_fallActor->onEvent(&t);
    EXPECT_EQ(f.getFall(0).m_state, F::State_Closing) << "a trigger during the announcement closes it";
    // Still 0, because the stream was closed before its front ever left the source.
    EXPECT_EQ(f.getFall(0).m_headDistance, 0.f);
    EXPECT_EQ(f.isOpen(), 0);
    m_tpl.m_ignoreTrigger = 1;
    m_fallActor->onEvent(&t);
    EXPECT_EQ(f.isOpen(), 0);
    generic("Open");
    EXPECT_EQ(f.isOpen(), 1) << "the ids still work";
    generic("Other");
    EXPECT_EQ(f.isOpen(), 1);
}

TEST_F(FluidFallTest, TheInstanceRecord) {
    F& f = fall(0);
    f.m_uvMode = 1;
    f.m_topWidth = 3.f;
    f.m_width = 6.f;
    f.m_speed = 4.f;
    const testsupport::Bytes data = testsupport::writeRecord(f, ESerializeFlag_DataWrite);
    const testsupport::Bytes checkpoint = testsupport::writeRecord(f, ESerializeFlag_CheckpointWrite);
    F back;
    back.setTemplate(&m_tpl);
    const testsupport::ReadResult read = testsupport::readRecord(back, data, ESerializeFlag_DataRead);
    ASSERT_FALSE(read.failed);
    // Nothing left over means the reader takes exactly the bytes the writer made.
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(back.m_uvMode, 1);
    EXPECT_EQ(back.m_startOpen, 0);
    EXPECT_EQ(back.m_topWidth, 3.f);
    EXPECT_EQ(back.m_width, 6.f);
    EXPECT_EQ(back.m_speed, 4.f);
    // The UV mode is written in every pass; a value outside 0 and 1 reads as 0.
    ASSERT_GE(checkpoint.size(), 4u);
    EXPECT_EQ(testsupport::be32At(checkpoint, checkpoint.size() - 4), 1u);
    testsupport::Bytes stray = checkpoint;
    // The mode is the last big-endian word of the record, so its low byte is the very last one;
    // this turns 1 into 9.
    stray[stray.size() - 1] = 9;
    F strayBack;
    ASSERT_FALSE(testsupport::readRecord(strayBack, stray, ESerializeFlag_CheckpointRead).failed);
    EXPECT_EQ(strayBack.m_uvMode, 0);
}

class FluidFallTemplateTest : public gametemplates::GameTemplateDatabaseFixture {
protected:
    void SetUp() override {
        GameTemplateDatabaseFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
    }
    // The lengths, steps and times set here differ from the defaults checked in the test below, so
    // a field that was skipped on load would show up as its default.
    static T* written() {
        T* t = T::CreateNewObjectStatic();
        t->m_texturePath = Path("fx/lava.tga");
        t->m_uvLength = 3.f;
        t->m_tessellationStep = 0.5f;
        t->m_stimStep = 2.f;
        t->m_fadeLength = 1.5f;
        t->m_useStim = 1;
        t->m_faction = 7;
        t->m_announce = 1;
        t->m_announceDuration = 2.f;
        t->m_atlasFrameInterval = 6;
        t->m_announceFx = StringID("a1");
        t->m_openFx = StringID("open");
        t->m_extraFx = StringID("extra");
        t->m_flowFx = StringID("flow");
        t->m_announceFx2 = StringID("a2");
        t->m_usePolyline = 1;
        t->m_polylineStep = 3.f;
        t->m_gameMaterial = Path("world/lava.gmt");
        t->m_zOffset = 0.25f;
        t->m_ignoreTrigger = 1;
        return t;
    }
    ActorsManager m_actors;
};

TEST_F(FluidFallTemplateTest, ItLoadsWhatOurWriterWroteAndDamagedDataFails) {
    // A freshly made template shows the defaults, before any data is loaded.
    const T d;
    EXPECT_EQ(d.m_uvLength, 0.f);
    EXPECT_EQ(d.m_tessellationStep, 0.1f);
    EXPECT_EQ(d.m_stimStep, 1.f);
    EXPECT_EQ(d.m_stimWidthFactor, 0.2f);
    EXPECT_EQ(d.m_fadeLength, 2.f);
    EXPECT_EQ(d.m_announceDuration, 5.f);
    EXPECT_EQ(d.m_atlasFrameInterval, 10u);
    EXPECT_EQ(d.m_polylineStep, 2.f);
    EXPECT_EQ(d.m_scrollTexture, 1);
    const std::vector<u8> bytes = gametest::templateBytes(written());
    const T* back = load<T>("world/objects/lava.act", bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_texturePath, Path("fx/lava.tga"));
    EXPECT_EQ(back->m_uvLength, 3.f);
    EXPECT_EQ(back->m_stimStep, 2.f);
    EXPECT_EQ(back->m_fadeLength, 1.5f);
    EXPECT_EQ(back->m_faction, 7u);
    EXPECT_EQ(back->m_atlasFrameInterval, 6u);
    EXPECT_EQ(back->m_extraFx, StringID("extra"));
    EXPECT_EQ(back->m_announceFx2, StringID("a2"));
    EXPECT_EQ(back->m_polylineStep, 3.f);
    EXPECT_EQ(back->m_gameMaterial, Path("world/lava.gmt"));
    EXPECT_EQ(back->m_zOffset, 0.25f);
    EXPECT_EQ(back->m_ignoreTrigger, 1);
    // The inverse of the tessellation step, 1 / 0.5 = 2. written() does not set it, so the value
    // comes from the load.
    EXPECT_EQ(back->m_segmentsPerLength, 2.f) << "computed on load";
    // Checked before the damaged loads below, which are meant to fail.
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
    // Cuts 4 to 116 bytes off the end in steps of 4, and stops earlier if the data is shorter so
    // that something is always left. Every cut gets its own path, so no load can be answered by an
    // earlier one.
    for (size_t cut = 4; cut < 120 && cut < bytes.size(); cut += 4)
        expectLoadFails(("world/objects/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace fluidfalltest
