// Water and string friezes: the build of their edge fluids, levels,
// colours, bounds and polylines; the surface's simulation; the shapers and
// events that reach it through the frieze; and its drawing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/FluidShaper.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/physics/PolyLine.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/engine/frieze/FriezeViewTestSupport.h"

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace frisefluidtest {

using namespace ZOK;

// A frieze with this region id gets a closed visual polyline, while another region keeps its plain
// points. The allocation test sets it too, so that its friezes have that polyline.
constexpr u32 SwimRegion = 0x4B05AAA2u;

// An actor that counts the fluid events it hears and answers the influence
// query with a point of its choice.
class ListeningActor : public Actor {
public:
    // Counts by event type and answers the influence query in place, by writing the position into
    // the event that the sender reads back. Subclasses call this first to keep the counts and the
    // answer.
    void onEvent(Event* event) override {
        if (DynamicCast<EventFluidCollisionPolylineChanged>(event))
            ++changed;
        if (EventQueryWaterInfluence* q = DynamicCast<EventQueryWaterInfluence>(event)) {
            ++queried;
            q->setPosition(answer);
        }
    }
    u32 changed = 0;
    u32 queried = 0;
    Vec2d answer;
};

// A flat profile: height h over [from, to] with the given weight and marks.
class FlatShaper : public FluidShaper {
public:
    // The marks default to 1, so a shaper stamps the points it covers unless a test passes 0. The
    // axis is set to +x.
    FlatShaper(f32 h, f32 w, f32 from, f32 to, i32 markA = 1, i32 markB = 1)
        : m_h(h), m_w(w), m_from(from), m_to(to), m_a(markA), m_b(markB) {
        m_axis = Vec2d(1.f, 0.f);
    }
    // The count is static, shared by all shapers, because a deleted shaper can no longer be asked.
    // A test that reads it sets it to 0 first.
    ~FlatShaper() override { ++s_deleted; }
    // Both ends of the range are included. Outside it the hit, the weight, the marks and the
    // height are all 0, so every output is written on both paths.
    f32 getHeight(f32 x, i32& hit, f32& weight, i32& a, i32& b) const override {
        hit = x >= m_from && x <= m_to;
        weight = hit ? m_w : 0.f;
        a = hit ? m_a : 0;
        b = hit ? m_b : 0;
        return hit ? m_h : 0.f;
    }
    static inline int s_deleted = 0;
    f32 m_h, m_w, m_from, m_to;
    i32 m_a, m_b;
};

// Tests first make a configuration under a path, then build a frieze that names that path, and
// then reach into its fluid data through the static helpers. The fluid state is read and written
// directly, so a test can run one simulation step alone instead of a whole update.
class FriseFluid : public ::testing::Test {
public:
    // A fluid configuration: one texture, segment length 0.2, one layer.
    FriseConfig* config(const char* path, i32 method = FriseConfig::Build_Fluid) {
        FriseConfig* c = m_world.config(path, method);
        // With this length a point's index is its distance along the edge divided by 0.2: an edge
        // 10 long has 50 segments, and x = 5 is point 25. Many expected indices below rest on
        // this.
        c->m_fluidSegmentLength = 0.2f;
        c->m_fluidLayers.resize(1);
        return c;
    }
    // Points and loop flag are set before the recompute, because the fluid data is built from them
    // there. The fixture owns the frieze, and the returned reference stays good until the test
    // ends, even when the owning vector grows, since the vector holds pointers.
    Frise& frieze(const char* path, std::initializer_list<Vec2d> list, bool loop = false) {
        Frise* f = new Frise();
        FriezeTestWorld::points(*f, list);
        f->getPointsList().setLoop(loop ? 1 : 0);
        f->setFriseConfig(Path(path));
        f->forceRecomputeData();
        m_friezes.emplace_back(f);
        return *f;
    }
    Actor& actor(const Vec2d& pos) {
        // Every actor made here is a ListeningActor although the return type is the base class.
        // That is what makes the static_cast in the tests that read the counters valid.
        ListeningActor* a = new ListeningActor();
        a->setPos(Vec3d(pos, 0.f));
        m_actors.emplace_back(a);
        return *a;
    }
    static DataFluid& fluid(Frise& f) { return *f.getMeshFluidData(); }
    static EdgeFluid& edge(Frise& f, u32 i) { return fluid(f).m_edgeFluids[i]; }
    static std::vector<f32> heights(const EdgeFluid& e, u32 layer = 0) {
        std::vector<f32> out;
        // N segments have N + 1 points, so the last index is included. The height is the y of each
        // entry.
        for (u32 i = 0; i <= e.m_segmentCount; ++i)
            out.push_back(e.m_heights[layer][i].y);
        return out;
    }
    // Neither the list nor the entry is checked for null. A test asserts the count first, or knows
    // that its configuration builds collision.
    static PolyLine& collision(const Frise& f, u32 i) { return *(*f.getStaticCollisions())[i]; }
    // A frieze without collision has no list at all, which counts as 0.
    static u32 collisionCount(const Frise& f) { return f.getStaticCollisions() ? f.getStaticCollisions()->size() : 0; }
    static PolyLine* visual(const Frise& f) {
        return DynamicCast<PolyLine>(IdServer::instance()->getObject(f.getVisualPolylineRef()));
    }
    // The elevation map made, as the first update makes it.
    static void init(Frise& f) { fluid(f).checkElevationMapInitialization(f.getConfig()); }

    // Members are destroyed in reverse order: the friezes go first, then the actors, then the
    // world they were made in. Moving these lines would change that order.
    FriezeTestWorld m_world;
    std::vector<std::unique_ptr<Actor>> m_actors;
    std::vector<std::unique_ptr<Frise>> m_friezes;
};

// The do-while makes the two checks one statement, so the macro can stand wherever a single
// statement can. Each argument is evaluated twice and should have no side effects.
#define EXPECT_VEC_NEAR(a, b)                                                                                          \
    do {                                                                                                               \
        EXPECT_NEAR((a).x, (b).x, 1e-4f);                                                                              \
        EXPECT_NEAR((a).y, (b).y, 1e-4f);                                                                              \
    } while (0)

// --- build ---------------------------------------------------------------------------

TEST_F(FriseFluid, EdgeFluidsTheirSegmentsAndWhereTheyClose) {
    // The count is the edge length over the segment length, held between 1 and 128. An edge of 25
    // gives 25 / 0.2 = 125, while 30 would give 150 and is cut to 128. A segment length of 0 ends
    // at the upper limit and NaN at the lower one. The strip reaches 1 to each side of the
    // polyline, so lower corners have y = -1.
    struct Row {
        const char* name;
        std::function<void(FriseConfig&)> tweak;
        std::vector<Vec2d> points;
        bool loop;
        std::vector<u32> segments; // per edge fluid; empty: none built
        Vec2d lastEnd;             // m_pos[2] of the last edge fluid
    } rows[] = {
        {"only the fill texture",
         [](FriseConfig& c) { c.m_fillTextureIndex = 0; },
         {Vec2d(0.f, 0.f), Vec2d(25.f, 0.f)},
         false,
         {},
         Vec2d()},
        {"25 long: 125 segments, 30 long: 128",
         nullptr,
         {Vec2d(0.f, 0.f), Vec2d(25.f, 0.f), Vec2d(55.f, 0.f)},
         false,
         {125, 128},
         Vec2d(55.f, -1.f)},
        {"open: closes on the last edge's end",
         nullptr,
         {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)},
         false,
         {20},
         Vec2d(4.f, -1.f)},
        {"looped: closes on edge 0's start",
         nullptr,
         {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -10.f), Vec2d(0.f, -10.f)},
         true,
         {},
         Vec2d()},
        {"segment length 0: 128",
         [](FriseConfig& c) { c.m_fluidSegmentLength = 0.f; },
         {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)},
         false,
         {128},
         Vec2d(4.f, -1.f)},
        {"segment length NaN: 1",
         [](FriseConfig& c) { c.m_fluidSegmentLength = std::nanf(""); },
         {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)},
         false,
         {1},
         Vec2d(4.f, -1.f)},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a path of its own, so a tweak made to one configuration cannot reach the
        // next row.
        const std::string path = "fcg/build" + std::to_string(n++) + ".fcg";
        FriseConfig* c = config(path.c_str());
        if (row.tweak)
            row.tweak(*c);
        Frise* f = new Frise();
        for (const Vec2d& p : row.points)
            f->getPointsList().addPoint(p);
        f->getPointsList().setLoop(row.loop ? 1 : 0);
        f->setFriseConfig(Path(path.c_str()));
        f->forceRecomputeData();
        m_friezes.emplace_back(f);
        // The looped row is settled here, before the test for an empty segment list below, which
        // would otherwise read its empty list as nothing built.
        if (row.loop) {
            ASSERT_NE(f->getMeshFluidData(), nullptr);
            const Vector<EdgeFluid>& list = fluid(*f).m_edgeFluids;
            ASSERT_GE(list.size(), 2u);
            // Positions 0 and 1 are the lower and upper start of an edge fluid, 2 and 3 its lower
            // and upper end. On a loop the last end must meet the first start on both borders.
            EXPECT_VEC_NEAR(list.back().m_pos[2], list[0].m_pos[0]);
            EXPECT_VEC_NEAR(list.back().m_pos[3], list[0].m_pos[1]);
            continue;
        }
        if (row.segments.empty()) {
            // Two results are accepted when there is nothing to build: no fluid data at all, or
            // fluid data with an empty list.
            EXPECT_TRUE(!f->getMeshFluidData() || fluid(*f).m_edgeFluids.empty());
            continue;
        }
        ASSERT_NE(f->getMeshFluidData(), nullptr);
        ASSERT_EQ(fluid(*f).m_edgeFluids.size(), row.segments.size());
        for (u32 i = 0; i < row.segments.size(); ++i)
            EXPECT_EQ(edge(*f, i).m_segmentCount, row.segments[i]) << i;
        EXPECT_VEC_NEAR(fluid(*f).m_edgeFluids.back().m_pos[2], row.lastEnd);
        // The build writes this value back into the configuration, so it is read from there and
        // not from the frieze.
        EXPECT_EQ(c->m_edgeSplitRatio, 10.f) << "raised to 10";
    }
}

TEST_F(FriseFluid, AVisualHoleSplitsTheStripWithOpenEndColoursOnBothSides) {
    config("fcg/hole.fcg");
    // A looped square whose second edge is a hole: the other three edges
    // each give an edge fluid, joined round the loop except at the hole.
    Frise* f = new Frise();
    FriezeTestWorld::points(*f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -10.f), Vec2d(0.f, -10.f)});
    f->getPointsList().setLoop(1);
    f->getPointsList().setHoleAt(1, PolyLineEdge::Hole_Visual);
    f->setFriseConfig(Path("fcg/hole.fcg"));
    f->forceRecomputeData();
    m_friezes.emplace_back(f);
    u32 up, down, upOpen, downOpen;
    // The expected colours come from the frieze's own function, so the test does not depend on the
    // configured values. The open pair is for an end with no neighbour, the other pair for a
    // joined end.
    f->setVtxColorWithExtrem(f->getConfig()->m_textureConfigs[0], up, down, upOpen, downOpen, 1);
    // If both pairs were equal, the checks below could not tell an open end from a joined one.
    ASSERT_NE(down, downOpen);
    const Vector<EdgeFluid>& list = fluid(*f).m_edgeFluids;
    ASSERT_EQ(list.size(), 3u);
    const EdgeFluid* before = nullptr;
    const EdgeFluid* after = nullptr;
    // The neighbours of the hole are found by the edge index stored in the visual line, so the
    // test does not assume that an edge fluid's place in the list equals its edge number.
    for (const EdgeFluid& e : list) {
        EXPECT_NE(e.m_visualLine.m_index, 1) << "no edge fluid on the hole";
        if (e.m_visualLine.m_index == 0)
            before = &e;
        if (e.m_visualLine.m_index == 2)
            after = &e;
    }
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->m_colors[0], down) << "joined to the last one round the loop";
    EXPECT_EQ(before->m_colors[2], downOpen);
    EXPECT_EQ(before->m_colors[3], upOpen);
    EXPECT_EQ(after->m_colors[0], downOpen);
    EXPECT_EQ(after->m_colors[1], upOpen);
    EXPECT_EQ(after->m_colors[2], down);

    // On an open strip the piece before the hole is open at both ends: its
    // end takes the ordinary colours again.
    Frise* g = new Frise();
    FriezeTestWorld::points(*g, {Vec2d(0.f, 0.f), Vec2d(5.f, 0.f), Vec2d(10.f, 0.f), Vec2d(15.f, 0.f)});
    g->getPointsList().setHoleAt(1, PolyLineEdge::Hole_Visual);
    g->setFriseConfig(Path("fcg/hole.fcg"));
    g->forceRecomputeData();
    m_friezes.emplace_back(g);
    // Three edges less the hole leave two edge fluids. The second one comes from edge 2, so list
    // position and edge number differ from here on.
    ASSERT_EQ(fluid(*g).m_edgeFluids.size(), 2u);
    EXPECT_VEC_NEAR(edge(*g, 0).m_pos[2], Vec2d(5.f, -1.f)); // closed where the hole starts
    EXPECT_VEC_NEAR(edge(*g, 1).m_pos[0], Vec2d(10.f, -1.f));
    EXPECT_EQ(edge(*g, 0).m_colors[0], downOpen);
    EXPECT_EQ(edge(*g, 0).m_colors[2], down);
    EXPECT_EQ(edge(*g, 1).m_colors[0], downOpen);
}

// Each flag recomputes its own part and leaves the others as they were. The visual line is placed
// by the visual offset, 0.5 of the way from the lower border at 0 to the upper at 2, so y = 1. The
// collision lines use 0.25, so y = 0.5.
TEST_F(FriseFluid, UpdateDataRecomputesWhatEachFlagAsks) {
    FriseConfig* c = config("fcg/flags.fcg");
    c->m_collision.m_offset = 0.25f;
    c->m_visualOffset = 0.5f;
    struct Row {
        u32 flags;
        // The step divides the segment count: 128 / 2 = 64. Steps of 0 and -1 count as 1 and give
        // the full 128.
        i32 step;
        bool length, visual, collision;
        u32 count;
    } rows[] = {
        {EdgeFluid::Update_Length, 1, true, false, false, 0},
        {EdgeFluid::Update_Visual, 1, false, true, false, 128},
        {EdgeFluid::Update_Collision, 2, false, false, true, 64},
        {EdgeFluid::Update_Visual | EdgeFluid::Update_Collision, 0, false, true, true, 128},
        {EdgeFluid::Update_Collision, -1, false, false, true, 128},
        {7, 1, true, true, true, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "flags " << row.flags << " step " << row.step);
        c->m_fluidPolylineStep = row.step;
        // A bare edge fluid outside any frieze starts with 128 segments, a length of 0 and lines
        // at the zero vector. Those starting values are how the checks below recognise a part that
        // was not recomputed.
        EdgeFluid e;
        e.m_pos[0] = Vec2d(0.f, 0.f);
        e.m_pos[1] = Vec2d(0.f, 2.f);
        e.m_pos[2] = Vec2d(8.f, 0.f);
        e.m_pos[3] = Vec2d(8.f, 2.f);
        e.updateData(c, row.flags);
        EXPECT_EQ(e.m_length != 0.f, row.length);
        if (row.length) {
            EXPECT_FLOAT_EQ(e.m_length, 8.f);
            // 8 / 0.2 = 40. In the row with all flags the line counts are also 40, so the length
            // must be handled before the lines that divide its result.
            EXPECT_EQ(e.m_segmentCount, 40u);
            EXPECT_EQ(e.m_capacity, 64u);
        } else {
            EXPECT_EQ(e.m_segmentCount, 128u) << "untouched";
        }
        EXPECT_EQ(e.m_visualLine.m_stop != Vec2d(), row.visual);
        if (row.visual) {
            EXPECT_VEC_NEAR(e.m_visualLine.m_start, Vec2d(0.f, 1.f));
            EXPECT_EQ(e.m_visualLine.m_count, row.count);
            EXPECT_VEC_NEAR(e.m_visualLine.m_normal, Vec2d(0.f, 1.f));
        }
        EXPECT_EQ(e.m_collisionLines[0].m_stop != Vec2d(), row.collision);
        if (row.collision) {
            EXPECT_VEC_NEAR(e.m_collisionLines[0].m_start, Vec2d(0.f, 0.5f));
            EXPECT_VEC_NEAR(e.m_collisionLines[0].m_stop, Vec2d(8.f, 0.5f));
            // The back line starts where the front one stops and has the opposite normal, so it
            // serves the other side of the same strip.
            EXPECT_VEC_NEAR(e.m_collisionLines[1].m_start, Vec2d(8.f, 0.5f));
            EXPECT_VEC_NEAR(e.m_collisionLines[1].m_normal, Vec2d(0.f, -1.f)); // the back faces the other way
            EXPECT_EQ(e.m_collisionLines[0].m_count, row.count);
        }
    }
}

TEST_F(FriseFluid, LayerColoursArePackedBlueFirstFromLayerOneOn) {
    FriseConfig* c = config("fcg/colours.fcg");
    c->m_fluidLayers.resize(3);
    // Layer 0 takes no part in the checks: the first four colour slots belong to it, and the layer
    // colours are looked up from slot 4 on.
    c->m_fluidLayers[0].m_color = Color(0.f, 0.f, 0.f, 0.f);
    c->m_fluidLayers[1].m_color = Color(1.f, 0.5f, 0.25f, 1.f); // r g b a
    c->m_fluidLayers[2].m_color = Color(-1.f, 0.f, 2.f, 0.5f);  // clamped
    Frise& f = frieze("fcg/colours.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    const EdgeFluid& e = edge(f, 0);
    for (u32 k = 0; k < 4; ++k) {
        // Reading from the high byte down: blue 0.25 gives 63 or 3F, green 0.5 gives 127 or 7F,
        // and red and alpha 1 give FF. Fractions are cut, not rounded. The four corners share one
        // colour.
        EXPECT_EQ(e.m_colors[4 + k], 0x3F7FFFFFu) << k;
        // The red of -1 is clamped to 00 and the blue of 2 to FF, and alpha 0.5 gives 7F. Without
        // the clamp such values would spill into the neighbouring bytes.
        EXPECT_EQ(e.m_colors[8 + k], 0xFF00007Fu) << k;
    }
}

TEST_F(FriseFluid, LevelsSideLevelsAndBoundsWithTheSideMargin) {
    FriseConfig* c = config("fcg/levels.fcg");
    c->m_fluidLevelsUp = 1;
    c->m_fluidLevelsDown = 2;
    c->m_fluidLevelOffset = Vec3d(0.f, 0.f, 0.4f);
    c->m_fluidSideLevelA.m_enabled = 1;
    c->m_fluidSideLevelA.m_sizeA = 2.f;
    c->m_fluidSideLevelA.m_sizeB = 0.5f;
    c->m_fluidSideLevelA.m_depthOffset = 0.1f;
    c->m_fluidSideLevelA.m_levelPos = 0.5f;
    Frise& f = frieze("fcg/levels.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    const Vector<EdgeFluidLevel>& levels = fluid(f).m_levels;
    // Two levels below, the main one and one above make four, and the enabled side A adds the
    // fifth at the end of the list.
    ASSERT_EQ(levels.size(), 5u);
    // Weights rise towards the main level: thirds for the two below it, 1 for the main one and a
    // half for the single one above.
    const f32 weights[4] = {1.f / 3.f, 2.f / 3.f, 1.f, 0.5f};
    // Positions are counted from the main level in steps of one over the number of levels: level 0
    // is at (0 - 2) / 4 = -0.5. The depth is the level offset's z times this, here 0.4 x -0.5 =
    // -0.2.
    const f32 positions[4] = {-0.5f, -0.25f, 0.f, 0.25f};
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(levels[k].m_data.m_weight, weights[k]) << k;
        EXPECT_FLOAT_EQ(levels[k].m_data.m_levelPos, positions[k]) << k;
        EXPECT_EQ(levels[k].m_data.m_side, 0);
        EXPECT_EQ(levels[k].m_data.m_hasSideLevels, 1);
        EXPECT_FLOAT_EQ(levels[k].getDepth(), 0.4f * positions[k]);
        EXPECT_EQ(levels[k].m_layers.size(), 1u);
    }
    const EdgeFluidLevel& side = levels[4];
    EXPECT_EQ(side.m_data.m_side, -1);
    EXPECT_FLOAT_EQ(side.m_data.m_sizeA, 2.f);
    EXPECT_FLOAT_EQ(side.m_data.m_sizeB, 0.5f);
    // With these numbers the side level stands at 0.1 + 2 x 0.5 x 2 = 2.1.
    EXPECT_FLOAT_EQ(side.getDepth(), 0.1f + 2.f * 0.5f * 2.f) << "depth offset + start height x pos x size A";

    // Water widens its box at both ends by the side margin; a string does not.
    const AABB& water = fluid(f).m_aabbBuilder.getBox();
    EXPECT_NEAR(water.m_min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(water.m_max.x, 4.5f, 1e-5f);
    EXPECT_NEAR(water.m_max.y, 1.f, 1e-5f);
    FriseConfig* s = config("fcg/levels_string.fcg", FriseConfig::Build_String);
    // The string gets the same side level as the water, so the difference between the two boxes
    // comes from the build method and not from the settings.
    s->m_fluidSideLevelA = c->m_fluidSideLevelA;
    Frise& g = frieze("fcg/levels_string.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    EXPECT_NEAR(fluid(g).m_aabbBuilder.getBox().m_min.x, 0.f, 1e-5f);
    EXPECT_NEAR(fluid(g).m_aabbBuilder.getBox().m_max.x, 4.f, 1e-5f);
}

TEST_F(FriseFluid, CollisionPolylinesChainWithoutJoiningAndStringsGetTwoSides) {
    FriseConfig* water = config("fcg/pool.fcg");
    water->m_collision.m_build = 1;
    water->m_collision.m_offset = 1.f; // on the upper border
    Frise& f = frieze("fcg/pool.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(20.f, 2.f)});
    ASSERT_EQ(collisionCount(f), 2u);
    // Each edge keeps a polyline of its own, and the second only links back to the first. The
    // first has no previous one, because the frieze is open.
    EXPECT_EQ(collision(f, 1).getConnection().getPrevious(), &collision(f, 0));
    EXPECT_EQ(collision(f, 0).getPosCount(), 51u) << "50 steps: 49 points and the stop";
    EXPECT_VEC_NEAR(collision(f, 0).getPosAt(0), Vec2d(0.f, 1.f));
    EXPECT_EQ(edge(f, 0).m_collisionLines[0].m_index, 0);
    EXPECT_EQ(edge(f, 1).m_collisionLines[0].m_index, 1);
    EXPECT_EQ(collision(f, 0).getConnection().getPrevious(), nullptr);

    FriseConfig* string = config("fcg/string.fcg", FriseConfig::Build_String);
    string->m_collision.m_build = 1;
    // One edge now gives two polylines: the front at index 0 and the back at index 1, which the
    // edge fluid records in its two collision lines.
    string->m_stringCollisionSides = 2;
    Frise& g = frieze("fcg/string.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    ASSERT_EQ(collisionCount(g), 2u);
    const PolyLine& front = collision(g, 0);
    const PolyLine& back = collision(g, 1);
    EXPECT_LT(front.getPosAt(0).x, front.getPosAt(front.getPosCount() - 1).x);
    EXPECT_GT(back.getPosAt(0).x, back.getPosAt(back.getPosCount() - 1).x) << "the back runs the other way";
    EXPECT_EQ(edge(g, 0).m_collisionLines[1].m_index, 1);
}

TEST_F(FriseFluid, ASwimRegionGetsAClosedVisualPolyline) {
    FriseConfig* c = config("fcg/swim.fcg");
    c->m_regionId = StringID(SwimRegion);
    c->m_fluidPolylineStep = 5;
    Frise& f = frieze("fcg/swim.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -4.f)});
    // The polyline is reached through its object reference and cast, so a missing object or one of
    // another type shows up as null here.
    PolyLine* poly = visual(f);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(fluid(f).m_edgeFluids.size(), 2u);
    const EdgeProcessData& first = edge(f, 0).m_visualLine;
    EXPECT_EQ(first.m_firstPoint, 0u);
    // 50 segments over a step of 5 make 10 steps, so the last point is 10 - 2 = 8 and the edge
    // gives the nine points 0 to 8. The total below adds the second edge's points, counted the
    // same way, and one closing corner.
    EXPECT_EQ(first.m_lastPoint, edge(f, 0).m_segmentCount / 5 - 2) << "N / 5 steps: one point fewer";
    EXPECT_TRUE(poly->isLooping());
    EXPECT_EQ(poly->getOwnerFrise(), &f);
    // The visual points of both edge fluids, then the closing corner.
    EXPECT_EQ(poly->getPosCount(),
              9u + (edge(f, 1).m_visualLine.m_lastPoint - edge(f, 1).m_visualLine.m_firstPoint + 1) + 1u);

    config("fcg/noswim.fcg")->m_regionId = StringID("water");
    Frise& g = frieze("fcg/noswim.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    PolyLine* plain = visual(g);
    ASSERT_NE(plain, nullptr) << "another region takes the points as they are";
    // The two frieze points stay as they are: no points along the surface and no closing corner
    // are added.
    EXPECT_EQ(plain->getPosCount(), 2u);
}

// --- simulation ----------------------------------------------------------------------

TEST_F(FriseFluid, SurfaceSimulation) {
    // Each row builds its own frieze, acts on it and checks the heights.
    struct Row {
        const char* name;
        // The lambdas capture nothing and get the fixture as an argument, which lets them sit in a
        // constant table and still own friezes and actors through it.
        std::function<void(FriseFluid&)> run;
    };
    const Row rows[] = {
        {"rest stays rest whatever the constants",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_rest.fcg");
             c->m_fluidDamping = 0.7f;
             c->m_fluidSpeed = 3.f;
             c->m_fluidRestoring = 0.9f;
             c->m_fluidPropagation = 0.5f;
             Frise& f = t.frieze("fcg/sim_rest.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(20.f, 0.f)});
             for (int i = 0; i < 50; ++i)
                 f.update(1.f / 60.f);
             for (const EdgeFluid& e : fluid(f).m_edgeFluids)
                 for (u32 i = 0; i <= e.m_segmentCount; ++i) {
                     // The comparison is exact on purpose. At rest the height is 0.5 and the x of
                     // the entry is 0, and fifty frames on two joined edges must add no rounding
                     // drift at all.
                     EXPECT_EQ(e.m_heights[0][i].y, 0.5f);
                     EXPECT_EQ(e.m_heights[0][i].x, 0.f);
                 }
         }},
        {"a joint within 0.00001 is one surface; corners further apart reflect",
         [](FriseFluid& t) {
             t.config("fcg/sim_joint.fcg");
             for (const bool apart : {false, true}) {
                 Frise& f = t.frieze("fcg/sim_joint.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(20.f, 0.f)});
                 init(f);
                 EdgeFluid& a = edge(f, 0);
                 EdgeFluid& b = edge(f, 1);
                 if (apart)
                     b.m_pos[0].x += 0.0001f;
                 // The bump sits one point before the joint, so it arrives there within the few
                 // steps that follow.
                 a.m_heights[0][a.m_segmentCount - 1].y = 0.8f;
                 for (int i = 0; i < 10; ++i) {
                     fluid(f).handlePropagation(&f, f.getConfig());
                     if (!apart) {
                         // On a shared joint the last point of one edge and the first of the next
                         // stand for the same place, so they must agree after every step and not
                         // only at the end.
                         EXPECT_EQ(a.m_heights[0][a.m_segmentCount].y, b.m_heights[0][0].y);
                     }
                 }
                 bool moved = false;
                 // Point 0 is left out because it belongs to the joint. Movement further in shows
                 // that the wave went across.
                 for (u32 i = 1; i <= b.m_segmentCount; ++i)
                     moved |= b.m_heights[0][i].y != 0.5f;
                 EXPECT_EQ(moved, !apart) << (apart ? "reflected" : "crossed");
             }
         }},
        {"a looped frieze couples its last edge fluid to its first",
         [](FriseFluid& t) {
             t.config("fcg/sim_loop.fcg");
             Frise& f = t.frieze("fcg/sim_loop.fcg",
                                 {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -10.f), Vec2d(0.f, -10.f)}, true);
             init(f);
             EdgeFluid& last = fluid(f).m_edgeFluids.back();
             EdgeFluid& first = fluid(f).m_edgeFluids[0];
             last.m_heights[0][last.m_segmentCount - 1].y = 0.8f;
             for (int i = 0; i < 5; ++i)
                 fluid(f).handlePropagation(&f, f.getConfig());
             // Point 1 is the first one beyond the joint, so a change here means that the wave
             // passed from the last edge fluid into the first.
             EXPECT_NE(first.m_heights[0][1].y, 0.5f);
         }},
        {"an entering swimmer pushes 9 points; one at rest pushes nothing",
         [](FriseFluid& t) {
             t.config("fcg/sim_enter.fcg");
             Frise& f = t.frieze("fcg/sim_enter.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(f);
             Actor& still = t.actor(Vec2d(5.f, 0.f));
             // The swimmer stands on the surface but has no speed, so it is listed without a
             // splash.
             fluid(f).addActor(still.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
             for (f32 h : heights(edge(f, 0)))
                 EXPECT_EQ(h, 0.5f);
             Actor& diver = t.actor(Vec2d(5.f, 0.f));
             fluid(f).addActor(diver.getRef(), Vec2d(0.f, 2.f), 1.f, 1.f, 1.f, 0);
             const std::vector<f32> h = heights(edge(f, 0));
             // The share at k points from the centre is 1 - (k / 5)^2, where 5 is the radius 1
             // over the segment length 0.2. For k = 3 that is 1 - 0.36 = 0.64. At k = 5 it is 0,
             // so nine points move and points 20 and 30 stay exactly at rest.
             const f32 shares[5] = {1.f, 0.96f, 0.84f, 0.64f, 0.36f};
             for (int k = 0; k < 5; ++k) {
                 EXPECT_NEAR(h[25 + k], 0.5f - 0.1f * shares[k], 1e-6f) << k;
                 EXPECT_NEAR(h[25 - k], 0.5f - 0.1f * shares[k], 1e-6f) << -k;
             }
             EXPECT_EQ(h[20], 0.5f);
             EXPECT_EQ(h[30], 0.5f);
             EXPECT_EQ(fluid(f).m_actors.size(), 2u);
             // The influence is stored with the actor, and the next influence check starts from
             // it.
             EXPECT_FLOAT_EQ(fluid(f).m_actors[1].m_influenceFactor, 1.f) << "the factor carried on";
         }},
        {"radius 0 touches 3 points",
         [](FriseFluid& t) {
             t.config("fcg/sim_radius0.fcg");
             Frise& f = t.frieze("fcg/sim_radius0.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(f);
             fluid(f).sendPerturbation(Vec2d(5.f, 0.f), 20.f, 0.f, 0, 1.f);
             const std::vector<f32> h = heights(edge(f, 0));
             EXPECT_NEAR(h[25], 0.4f, 1e-6f);
             // The reach does not drop to zero with the radius. The neighbours' share of 0.75 is 1
             // - (1 / 2)^2, as for a reach of two points, and the second neighbour's share is 0.
             EXPECT_NEAR(h[24], 0.5f - 0.1f * 0.75f, 1e-6f);
             EXPECT_NEAR(h[26], 0.5f - 0.1f * 0.75f, 1e-6f);
             EXPECT_EQ(h[23], 0.5f);
             EXPECT_EQ(h[27], 0.5f);
         }},
        {"a weight on a string: -0.3, then -0.03",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_weight.fcg", FriseConfig::Build_String);
             c->m_collision.m_build = 1;
             Frise& f = t.frieze("fcg/sim_weight.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(f);
             Actor& walker = t.actor(Vec2d(5.f, 1.f)); // on the upper border
             fluid(f).addActor(walker.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
             EXPECT_EQ(edge(f, 0).m_heights[0][25].y, 0.5f) << "a surface with collision takes no entry splash";
             f32 before = 0.5f;
             // The differences are compared, not the heights, because each check adds to the last.
             // Propagation is not run in between, so the whole change comes from the weight: the
             // first contact pushes ten times as hard as the ones after it.
             for (const f32 push : {-0.3f, -0.03f, -0.03f}) {
                 fluid(f).checkActorInfluence();
                 const f32 now = edge(f, 0).m_heights[0][25].y;
                 EXPECT_NEAR(now - before, push, 1e-6f);
                 before = now;
             }
         }},
        {"an influence stops at the end of an open frieze and wraps on a looped one",
         [](FriseFluid& t) {
             t.config("fcg/sim_end.fcg");
             Frise& open = t.frieze("fcg/sim_end.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(open);
             // The centre is 0.1 from the end and the reach is 1, so most of its right side lies
             // past the last point. On an open frieze that part has nowhere to go and is dropped.
             fluid(open).sendPerturbation(Vec2d(9.9f, 0.f), 20.f, 1.f, 0, 1.f);
             EXPECT_LT(edge(open, 0).m_heights[0][50].y, 0.5f);
             Frise& loop = t.frieze("fcg/sim_end.fcg",
                                    {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -10.f), Vec2d(0.f, -10.f)}, true);
             init(loop);
             const EdgeFluid& last = fluid(loop).m_edgeFluids.back();
             // Near the end of the last edge fluid, on its strip.
             const Vec2d dir = (last.m_pos[2] - last.m_pos[0]).normalized();
             // The point is 0.3 before the end and half a unit to the side, inside the strip. Its
             // reach of 1 runs over the corner.
             const Vec2d at = last.m_pos[2] - dir * 0.3f + dir.getPerpendicular() * 0.5f;
             fluid(loop).sendPerturbation(at, 20.f, 1.f, 0, 1.f);
             EXPECT_LT(edge(loop, 0).m_heights[0][1].y, 0.5f) << "carried onto the first edge fluid";
         }},
        {"absorption over the whole free edge",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_absorb.fcg", FriseConfig::Build_String);
             c->m_fluidAbsorbStart = 1.f;
             // The length is far longer than the edge, so the ramp is cut to the edge's 51 points.
             c->m_fluidAbsorbLength = 50.f;
             Frise& f = t.frieze("fcg/sim_absorb.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(f);
             EdgeFluid& e = edge(f, 0);
             for (u32 i = 0; i <= e.m_segmentCount; ++i)
                 e.m_heights[0][i].y = 1.5f;
             fluid(f).handleAbsorptionAtEdgeStartEnd_String(c);
             const u32 n = e.m_segmentCount;
             // The pull at the first point is 1, which takes the whole distance from 1.5 to the
             // rest height 0.5. At the last point it is 1 / 51, so the height only falls to about
             // 1.48.
             EXPECT_FLOAT_EQ(e.m_heights[0][0].y, 0.5f) << "the first point pulled by a0";
             EXPECT_NEAR(e.m_heights[0][n].y, 1.5f - 1.f / f32(n + 1), 1e-5f) << "the ramp reaches the last point";
             // A NaN or negative length absorbs nothing.
             for (const f32 length : {std::nanf(""), -1.f}) {
                 c->m_fluidAbsorbLength = length;
                 e.m_heights[0][0].y = 1.5f;
                 fluid(f).handleAbsorptionAtEdgeStartEnd_String(c);
                 EXPECT_EQ(e.m_heights[0][0].y, 1.5f);
             }
         }},
        {"collision height -1000 keeps the surface; another value flattens; the back mirrors",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_height.fcg", FriseConfig::Build_String);
             c->m_collision.m_build = 1;
             c->m_stringCollisionSides = 2;
             Frise& f = t.frieze("fcg/sim_height.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             f.update(0.f); // the first frame makes the elevation map
             const PolyLine& front = collision(f, 0);
             const PolyLine& back = collision(f, 1);
             FluidFriseLayer& layer = fluid(f).m_layers[0];
             // The front lies at the lower border, -1, plus the height: -1 + 0.5 = -0.5, or -1 +
             // 0.3 x 2 = -0.4 with a fixed height and its multiplier. The back lies 0.2 below the
             // border less the height, -1 - 0.2 - 0.6 = -1.8, or simply 0.2 below the front when
             // mirrored.
             struct Case {
                 f32 height;
                 f32 multiplier;
                 i32 mirror;
                 f32 frontY, backY;
             } cases[] = {
                 {-1000.f, 1.f, 0, -0.5f, -1.7f}, // back: 0.2 + |0.5| below
                 {-1000.f, 1.f, 1, -0.5f, -0.7f}, // back follows the front, 0.2 below
                 {0.3f, 2.f, 0, -0.4f, -1.8f},
             };
             for (const Case& k : cases) {
                 // The fluid data holds its own copy of the layers, so the value is changed there
                 // and not in the configuration.
                 layer.m_collisionHeight = k.height;
                 layer.m_mirrorBack = k.mirror;
                 f.setFluidLayerCollisionHeightMultiplier(0, k.multiplier);
                 fluid(f).updateCollisionPolyLine_InString(&f, c);
                 EXPECT_NEAR(front.getPosAt(10).y, k.frontY, 1e-5f) << k.height << " mirror " << k.mirror;
                 EXPECT_NEAR(back.getPosAt(10).y, k.backY, 1e-5f) << k.height << " mirror " << k.mirror;
             }
         }},
        {"a border margin past the whole string answers as one just past it, and never overflows",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_margin.fcg", FriseConfig::Build_String);
             c->m_collision.m_build = 1;
             c->m_stringCollisionSides = 2;
             c->m_fluidPolylineStep = 2;
             Frise& f = t.frieze("fcg/sim_margin.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             f.update(0.f);
             FluidFriseLayer& layer = fluid(f).m_layers[0];
             layer.m_collisionHeight = 0.3f;
             layer.m_useBorderHeight = 1;
             layer.m_borderHeight = 0.25f;
             // Points 40 to 60 owned by another layer: the points of layer 0
             // near them are in its border.
             for (u32 i = 40; i <= 60; ++i)
                 edge(f, 0).m_stampB[i] = 1;
             // Sets the margin, recomputes both collision polylines and returns their heights,
             // front first and then back. Nothing else changes between calls, so two equal results
             // mean that the two margins act alike.
             auto points = [&](i32 margin) {
                 layer.m_borderMargin = margin;
                 fluid(f).updateCollisionPolyLine_InString(&f, c);
                 std::vector<f32> out;
                 for (u32 side = 0; side < 2; ++side)
                     for (u32 i = 0; i < collision(f, side).getPosCount(); ++i)
                         out.push_back(collision(f, side).getPosAt(i).y);
                 return out;
             };
             // Far past the string's ends, and past i32 once multiplied by
             // the step of 2: the same answers as a margin just past them.
             const std::vector<f32> past = points(1000);
             EXPECT_EQ(points(0x40000000), past);
             EXPECT_EQ(points(0x7FFFFFFF), past);
             // Negative margins have a limit of their own, so they are compared with -1000 and not
             // with the positive result.
             const std::vector<f32> pastBack = points(-1000);
             EXPECT_EQ(points(-0x40000000), pastBack);
             // The smallest i32 is written as a subtraction because 2147483648 does not fit the
             // type before the minus sign is applied. This value has no positive counterpart, so
             // negating it would overflow.
             EXPECT_EQ(points(i32(-2147483647 - 1)), pastBack);
             // Margins inside the string border more or fewer points.
             EXPECT_NE(points(3), points(0));
             EXPECT_NE(points(3), past);
         }},
        {"a step from the file as large as an i32 borders as a step past the whole string, and never overflows",
         [](FriseFluid& t) {
             // The collision's points for a step and a margin, each on a
             // configuration and a frieze of its own (the step sets the
             // polyline's points when the frieze is built).
             auto points = [&](i32 step, i32 margin) {
                 // Step and margin are both part of the path, so no two combinations share a
                 // configuration.
                 const std::string path =
                     "fcg/sim_step_" + std::to_string(step) + "_" + std::to_string(margin) + ".fcg";
                 FriseConfig* c = t.config(path.c_str(), FriseConfig::Build_String);
                 c->m_collision.m_build = 1;
                 c->m_stringCollisionSides = 2;
                 c->m_fluidPolylineStep = step;
                 Frise& f = t.frieze(path.c_str(), {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
                 f.update(0.f);
                 FluidFriseLayer& layer = fluid(f).m_layers[0];
                 layer.m_collisionHeight = 0.3f;
                 layer.m_useBorderHeight = 1;
                 layer.m_borderHeight = 0.25f;
                 layer.m_borderMargin = margin;
                 // Points 1 to 10, beside the string's first point, owned
                 // by another layer.
                 for (u32 i = 1; i <= 10; ++i)
                     edge(f, 0).m_stampB[i] = 1;
                 fluid(f).updateCollisionPolyLine_InString(&f, c);
                 std::vector<f32> out;
                 for (u32 side = 0; side < 2; ++side)
                     for (u32 i = 0; i < collision(f, side).getPosCount(); ++i)
                         out.push_back(collision(f, side).getPosAt(i).y);
                 return out;
             };
             for (const i32 margin : {1, 2, -2, 0}) {
                 // The string has 50 segments, so a step of 1000 is already longer than all of it
                 // and serves as the reference for the huge ones.
                 const std::vector<f32> pastTheString = points(1000, margin);
                 // Two empty results would compare equal, so the reference must hold points.
                 ASSERT_FALSE(pastTheString.empty());
                 EXPECT_EQ(points(0x60000000, margin), pastTheString) << "margin " << margin;
                 EXPECT_EQ(points(0x7FFFFFFF, margin), pastTheString) << "margin " << margin;
                 // 2 x 1717986920 + 1717986920 / 2 wraps to 4 in 32 bits:
                 // the first point would see the other layer's points.
                 EXPECT_EQ(points(1717986920, margin), pastTheString) << "margin " << margin;
             }
         }},
        {"the changed-polyline event reaches listed actors only, once per side",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_event.fcg", FriseConfig::Build_String);
             c->m_collision.m_build = 1;
             c->m_stringCollisionSides = 2;
             Frise& f = t.frieze("fcg/sim_event.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             // A frieze is a valid object but not an actor. The list accepts its reference, so the
             // walk that sends the event must cope with an entry that does not resolve to an
             // actor.
             Frise& notAnActor = t.frieze("fcg/sim_event.fcg", {Vec2d(0.f, 5.f), Vec2d(1.f, 5.f)});
             auto& listed = static_cast<ListeningActor&>(t.actor(Vec2d(5.f, 1.f)));
             auto& other = static_cast<ListeningActor&>(t.actor(Vec2d(50.f, 1.f)));
             fluid(f).addActor(listed.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
             fluid(f).addActor(notAnActor.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
             ASSERT_EQ(fluid(f).m_actors.size(), 2u);
             fluid(f).ProcessEdgeFluidList_InString(1.f / 60.f);
             // One event comes for the front polyline and one for the back in a single pass. The
             // actor that was never added hears nothing, however the surface changes.
             EXPECT_EQ(listed.changed, 2u);
             EXPECT_EQ(other.changed, 0u);
         }},
        {"updateUV with dt 0 moves nothing; a still scroll is never touched",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_uv.fcg");
             c->m_textureConfigs[0].m_scrollUv = Vec2d(1.f, -2.f);
             Frise& f = t.frieze("fcg/sim_uv.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             const Vec2d uv = edge(f, 0).m_uv[2];
             fluid(f).updateUV(0.f);
             EXPECT_EQ(edge(f, 0).m_uv[2], uv);
             fluid(f).updateUV(0.5f);
             // The shift is scroll times dt: (1, -2) x 0.5 = (0.5, -1).
             EXPECT_VEC_NEAR(edge(f, 0).m_uv[2], uv + Vec2d(0.5f, -1.f));
             // The scroll is cleared on the edge fluid itself, since updateUV works from that
             // copy. The coordinates must then keep the shift they already have.
             edge(f, 0).m_uvScroll = Vec2d(0.f, 0.f);
             fluid(f).updateUV(0.5f);
             EXPECT_VEC_NEAR(edge(f, 0).m_uv[2], uv + Vec2d(0.5f, -1.f));
         }},
        {"a segment length of 0 reaches every point; NaN gives the least reach",
         [](FriseFluid& t) {
             t.config("fcg/sim_seg0.fcg")->m_fluidSegmentLength = 0.f;
             Frise& f = t.frieze("fcg/sim_seg0.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(f);
             ASSERT_EQ(edge(f, 0).m_segmentCount, 128u);
             fluid(f).sendPerturbation(Vec2d(5.f, 0.f), 20.f, 1.f, 1, 1.f); // random mode: every reached point moves
             u32 moved = 0;
             for (f32 h : heights(edge(f, 0)))
                 moved += h != 0.5f;
             // There are 129 points and each is pushed by its own random draw. One is allowed to
             // stay, since a draw of 0 leaves its height at 0.5.
             EXPECT_GE(moved, 128u);
             t.config("fcg/sim_segnan.fcg")->m_fluidSegmentLength = std::nanf("");
             Frise& g = t.frieze("fcg/sim_segnan.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(g);
             // NaN leaves a single segment with a point at each end. The push from the middle of
             // the edge must still reach the first of them.
             ASSERT_EQ(edge(g, 0).m_segmentCount, 1u);
             fluid(g).sendPerturbation(Vec2d(5.f, 0.f), 20.f, 1.f, 0, 1.f);
             EXPECT_NE(edge(g, 0).m_heights[0][0].y, 0.5f);
         }},
        {"a layer count beyond the copy's layers walks only the layers there are",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_layers.fcg", FriseConfig::Build_String);
             c->m_collision.m_build = 1;
             c->m_stringCollisionSides = 2;
             Frise& f = t.frieze("fcg/sim_layers.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             // The count is raised after the build, so the configuration and the copied layers now
             // disagree. Loops that took the configuration's count would index height arrays that
             // do not exist.
             c->m_fluidLayerCount = 3; // more than the one layer the fluid data copied
             EXPECT_EQ(fluid(f).getLayerCount(c), 1u);
             for (int i = 0; i < 3; ++i)
                 f.update(1.f / 60.f);
             // The updates must not create the array of the second layer on the way either.
             EXPECT_TRUE(edge(f, 0).m_heights[1].empty());
             c->m_fluidLayerCount = 1;
         }},
        {"an influence depth of 0: full at the surface, nothing away from it",
         [](FriseFluid& t) {
             FriseConfig* c = t.config("fcg/sim_depth0.fcg");
             c->m_fluidInfluenceDepth = 0.f;
             Frise& f = t.frieze("fcg/sim_depth0.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
             init(f);
             Actor& a = t.actor(Vec2d(5.f, 0.f)); // in the strip
             fluid(f).addActor(a.getRef(), Vec2d(0.f, 2.f), 1.f, 1.f, 1.f, 0);
             // The actor is right at the surface, where a depth of 0 would turn the falloff into 0
             // / 0. It counts as full influence, so the splash is the usual 0.1.
             EXPECT_NEAR(edge(f, 0).m_heights[0][25].y, 0.4f, 1e-6f);
             EXPECT_EQ(fluid(f).m_actors[0].m_influenceFactor, 1.f);
             a.setPos(Vec3d(5.f, 5.f, 0.f)); // out above: the carried factor still pushes once
             fluid(f).checkActorInfluence();
             EXPECT_EQ(fluid(f).m_actors[0].m_influenceFactor, 0.f);
             // The heights are kept after the one push that the carried influence still gave. The
             // next check starts from an influence of 0 and must leave them exactly alike.
             const std::vector<f32> once = heights(edge(f, 0));
             a.setPos(Vec3d(5.5f, 5.f, 0.f));
             fluid(f).checkActorInfluence();
             EXPECT_EQ(heights(edge(f, 0)), once) << "then nothing";
             for (f32 h : once)
                 EXPECT_FALSE(std::isnan(h));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.run(*this);
    }
}

TEST_F(FriseFluid, AnActorThatLeavesWhileTheFluidWalksTheListStopsNothing) {
    // Answering the influence query, the first actor takes the second out of
    // the list: the walk goes on over its copy and skips the one that left.
    FriseConfig* c = config("fcg/leaver.fcg", FriseConfig::Build_String);
    c->m_collision.m_build = 1;
    Frise& f = frieze("fcg/leaver.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    init(f);
    class Remover : public ListeningActor {
    public:
        // The base class counts and answers first, then the victim is removed while the fluid is
        // still inside its walk over the actors.
        void onEvent(Event* event) override {
            ListeningActor::onEvent(event);
            if (DynamicCast<EventQueryWaterInfluence>(event) && m_fluid)
                m_fluid->removeActor(m_victim, Vec2d(0.f, 0.f));
        }
        DataFluid* m_fluid = nullptr;
        ObjectRef m_victim;
    };
    auto* first = new Remover();
    first->setPos(Vec3d(2.f, 1.f, 0.f));
    first->answer = Vec2d(2.f, 1.f);
    m_actors.emplace_back(first);
    auto& second = static_cast<ListeningActor&>(actor(Vec2d(8.f, 1.f)));
    auto& third = static_cast<ListeningActor&>(actor(Vec2d(5.f, 1.f)));
    first->m_fluid = &fluid(f);
    // The reference is only known once the second actor exists, so the remover is completed here,
    // before the walk.
    first->m_victim = second.getRef();
    // The last argument makes the fluid ask this actor where it acts, which triggers the removal.
    // It is added before its victim so that the walk reaches it first.
    fluid(f).addActor(first->getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 1);
    fluid(f).addActor(second.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
    fluid(f).addActor(third.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
    fluid(f).checkActorInfluence();
    EXPECT_EQ(first->queried, 1u);
    ASSERT_EQ(fluid(f).m_actors.size(), 2u);
    // Points 40, 25 and 10 lie at x = 8, 5 and 2, below the second, third and first actor. They
    // are far enough apart for each push to be seen alone.
    EXPECT_EQ(edge(f, 0).m_heights[0][40].y, 0.5f) << "the one that left pushed nothing";
    EXPECT_LT(edge(f, 0).m_heights[0][25].y, 0.5f) << "the third still pushed";
    EXPECT_LT(edge(f, 0).m_heights[0][10].y, 0.5f) << "the first pushed where it answered";
}

TEST_F(FriseFluid, ShapersRegisterBlendAndStamp) {
    FriseConfig* c = config("fcg/shapers.fcg", FriseConfig::Build_String);
    // The layers are set before the frieze is built, because the fluid data takes its copy of them
    // during the build.
    c->m_fluidLayers.resize(2);
    c->m_fluidLayerCount = 2;
    Frise& f = frieze("fcg/shapers.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    FlatShaper::s_deleted = 0;

    // Registration: once per layer, counted; removed and deleted at 0.
    FlatShaper* heavy = new FlatShaper(1.f, 0.5f, 0.f, 2.f);
    f.registerFluidShaper(0, heavy);
    // Registering the same shaper on the same layer again adds no reference, so one unregister is
    // enough to undo it.
    f.registerFluidShaper(0, heavy);
    EXPECT_EQ(heavy->getRefCount(), 1);
    f.registerFluidShaper(1, heavy);
    EXPECT_EQ(heavy->getRefCount(), 2);
    // Layer 2 does not exist, so the call is ignored and takes no reference that nobody would
    // release.
    f.registerFluidShaper(2, heavy);
    EXPECT_EQ(heavy->getRefCount(), 2) << "the copy has two layers";
    f.unregisterFluidShaper(1, heavy);
    EXPECT_EQ(heavy->getRefCount(), 1);
    EXPECT_EQ(FlatShaper::s_deleted, 0);

    // Blending: weight 0.5 or more replaces the surface, lighter blends in.
    FlatShaper* light = new FlatShaper(1.f, 0.1f, 4.f, 6.f, 0, 0);
    f.registerFluidShaper(0, light);
    init(f);
    fluid(f).processVirtualPerturbers(&f, c);
    const EdgeFluid& e = edge(f, 0);
    EXPECT_FLOAT_EQ(e.m_heights[0][5].y, 1.f) << "x = 1: replaced";
    // The blend factor is twice the weight, at most 1: 2 x 0.1 = 0.2, so 0.2 of the shaper's 1 and
    // 0.8 of the rest height 0.5 give 0.6. With a weight of 0.5 the factor is already 1 and the
    // old height is gone.
    EXPECT_FLOAT_EQ(e.m_heights[0][25].y, 0.2f * 1.f + 0.8f * 0.5f) << "x = 5: w = 2 x 0.1";
    EXPECT_FLOAT_EQ(e.m_heights[0][40].y, 0.5f) << "x = 8: untouched";

    // Stamps: a later layer's stamp wins.
    FlatShaper* upper = new FlatShaper(0.f, 1.f, 1.f, 3.f);
    f.registerFluidShaper(1, upper);
    fluid(f).processVirtualPerturbers(&f, c);
    EXPECT_EQ(e.m_stampA[2], 0u) << "x = 0.4: layer 0 only";
    EXPECT_EQ(e.m_stampB[2], 0u);
    // Point 10 lies where the ranges 0 to 2 and 1 to 3 meet. Layers are walked in order, so the
    // stamp of layer 1 is written last.
    EXPECT_EQ(e.m_stampA[10], 1u) << "x = 2: both layers, the later wins";
    EXPECT_EQ(e.m_stampB[10], 1u);
    EXPECT_EQ(e.m_stampA[25], 0u) << "the light one raises no mark";

    // A rebuild releases them: deleted at 0.
    f.forceRecomputeData();
    // Each of the three had one reference left, held by the fluid data. The pointers heavy, light
    // and upper are dangling from here on.
    EXPECT_EQ(FlatShaper::s_deleted, 3);

    // A water frieze ignores shapers.
    config("fcg/shapers_water.fcg");
    Frise& w = frieze("fcg/shapers_water.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    w.registerFluidShaper(0, new FlatShaper(1.f, 1.f, 0.f, 10.f));
    for (int i = 0; i < 3; ++i)
        w.update(1.f / 60.f);
    for (f32 h : heights(edge(w, 0)))
        EXPECT_EQ(h, 0.5f);
}

TEST_F(FriseFluid, AWarmFrameAllocatesNothing) {
    // Water and a two-sided string, three layers, actors in them: once the
    // first frame has made the height arrays, frames allocate nothing.
    for (const i32 method : {i32(FriseConfig::Build_Fluid), i32(FriseConfig::Build_String)}) {
        SCOPED_TRACE(method);
        const std::string path = "fcg/warm" + std::to_string(method) + ".fcg";
        FriseConfig* c = config(path.c_str(), method);
        c->m_collision.m_build = 1;
        c->m_stringCollisionSides = 2;
        c->m_regionId = StringID(SwimRegion);
        c->m_fluidLayers.resize(3);
        c->m_fluidLayerCount = 3;
        Frise& f = frieze(path.c_str(), {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(20.f, 1.f)});
        auto& standing = static_cast<ListeningActor&>(actor(Vec2d(5.f, 1.f)));
        auto& asking = static_cast<ListeningActor&>(actor(Vec2d(12.f, 1.f)));
        asking.answer = Vec2d(12.f, 1.f);
        fluid(f).addActor(standing.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
        // The last argument of 1 makes this actor answer a query each time, so the path that sends
        // events is part of the measured frames.
        fluid(f).addActor(asking.getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 1);
        f.update(1.f / 60.f);
        f.update(1.f / 60.f);
        benchsupport::installCountingHooks();
        benchsupport::s_allocations = 0;
        // Counting covers the ten updates alone. It is switched off before the next check, since
        // the test library may allocate there.
        benchsupport::s_counting = true;
        for (int i = 0; i < 10; ++i)
            f.update(1.f / 60.f);
        benchsupport::s_counting = false;
        EXPECT_EQ(benchsupport::s_allocations, 0u);
        // Guards against an empty success: the frames really went through the actors and asked one
        // of them.
        EXPECT_GT(asking.queried, 0u);
    }
}

// --- events --------------------------------------------------------------------------

TEST_F(FriseFluid, EventsReachTheLiquidThroughTheFrieze) {
    config("fcg/events.fcg");
    Frise& f = frieze("fcg/events.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    init(f);
    Actor& a = actor(Vec2d(5.f, 0.f));

    EventStickOnPolyline stick;
    stick.setActor(a.getRef());
    stick.setWeight(2.f);
    // The same event adds the actor when stuck is 1 and removes it when it is 0, so one object
    // serves for both directions.
    stick.setStuck(1);
    f.onEvent(&stick);
    ASSERT_EQ(fluid(f).m_actors.size(), 1u);
    EXPECT_EQ(fluid(f).m_actors[0].m_weight, 2.f);
    EXPECT_EQ(fluid(f).m_actors[0].m_speedFactor, 1.f);
    stick.setStuck(0);
    f.onEvent(&stick);
    EXPECT_TRUE(fluid(f).m_actors.empty());

    EventSwiming swim;
    swim.setActor(a.getRef());
    swim.setInWater(1);
    swim.setVector(Vec2d(0.f, -2.f));
    swim.setValue1(1.f); // radius
    swim.setValue2(1.f); // speed factor
    swim.setValue3(3.f); // weight
    swim.setValue(1);    // asks where it acts
    f.onEvent(&swim);
    ASSERT_EQ(fluid(f).m_actors.size(), 1u);
    EXPECT_EQ(fluid(f).m_actors[0].m_useQuery, 1);
    // The swimmer enters with a speed of -2 and the surface still goes down by 0.1, as it does for
    // +2 in the simulation test.
    EXPECT_NEAR(edge(f, 0).m_heights[0][25].y, 0.4f, 1e-6f) << "the entry splash";
    swim.setInWater(0);
    f.onEvent(&swim);
    EXPECT_TRUE(fluid(f).m_actors.empty());
    // Leaving lifts the point by the same 0.1 it was pushed down by, so without propagation in
    // between the surface is back at rest.
    EXPECT_NEAR(edge(f, 0).m_heights[0][25].y, 0.5f, 1e-6f) << "leaving pushes back";

    // Splashes: smooth in mode 0, the random sequence otherwise.
    EventSwimingPlouf splash;
    splash.setPosition(Vec2d(5.f, 0.f));
    splash.setValue1(20.f);
    // A radius of 0 keeps the splash to the centre and one point on each side, which makes the
    // number of random draws below known.
    splash.setValue2(0.f);
    splash.setValue(0);
    f.onEvent(&splash);
    EXPECT_NEAR(edge(f, 0).m_heights[0][25].y, 0.4f, 1e-6f);
    init(f);
    for (u32 i = 0; i <= 50; ++i)
        edge(f, 0).m_heights[0][i].y = 0.5f;
    // The state is read before the splash, so the test can run the same sequence beside the fluid
    // and predict every draw.
    u32 state = DataFluid::getRandomWaterState();
    std::vector<f32> draws;
    for (int k = 0; k < 3; ++k) {
        // The multiplication is meant to wrap at 32 bits, which is why the state is unsigned.
        state = state * 1664525u + 1013904223u;
        // The upper 23 bits become the mantissa of a float with the exponent of 1, which gives a
        // value from 1 up to but not including 2. Subtracting 1 leaves a draw from 0 to just under
        // 1.
        draws.push_back(std::bit_cast<f32>((state >> 9) | 0x3F800000u) - 1.f);
    }
    splash.setValue(1);
    f.onEvent(&splash);
    // The right side first (centre, then +1), then the left (-1).
    EXPECT_NEAR(edge(f, 0).m_heights[0][25].y, 0.5f - 0.1f * draws[0], 1e-6f);
    EXPECT_NEAR(edge(f, 0).m_heights[0][26].y, 0.5f - 0.1f * draws[1], 1e-6f);
    EXPECT_NEAR(edge(f, 0).m_heights[0][24].y, 0.5f - 0.1f * draws[2], 1e-6f);
    // Equal states show that the splash took exactly three draws: the centre is drawn once and not
    // again for the left side.
    EXPECT_EQ(DataFluid::getRandomWaterState(), state);

    // Wave generators, without duplicates.
    EventOnLinkedToWaveGenerator link;
    link.setGenerator(a.getRef());
    f.onEvent(&link);
    // The second event names the same generator and must leave the list with one entry. Unlinking
    // once then empties it.
    f.onEvent(&link);
    ASSERT_NE(f.getStringWaveGenerators(), nullptr);
    EXPECT_EQ(f.getStringWaveGenerators()->size(), 1u);
    link.setLinked(0);
    f.onEvent(&link);
    EXPECT_TRUE(f.getStringWaveGenerators()->empty());
}

// --- drawing -------------------------------------------------------------------------

class FriseFluidDraw : public friezetest::ViewFixture<FriseFluid> {
protected:
    FriseFluidDraw() : ViewFixture("fluid_draw") {}
    // Drawing adds to this list and does not clear it, so the tests reset it by hand between two
    // draws.
    u32 queued() const { return m_world.m_gfx->getMainZList().getCount(); }
};

TEST_F(FriseFluidDraw, LevelsAreQueuedAtTheirDepthsAndCulledAtTheNearestAndFarthest) {
    FriseConfig* c = config("fcg/draw.fcg");
    c->m_fluidLevelsDown = 1;
    c->m_fluidLevelOffset = Vec3d(0.f, 0.f, 60.f); // the lower level (position -0.5) lies far behind
    Frise& f = frieze("fcg/draw.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setColorFactor(Color(0.5f, 0.5f, 0.5f, 1.f));
    ASSERT_EQ(fluid(f).m_levels.size(), 2u);
    // 60 x -0.5 = -30, with the lower level first in the list.
    EXPECT_FLOAT_EQ(fluid(f).m_levels[0].getDepth(), -30.f);
    f.draw();
    ASSERT_EQ(queued(), 2u);
    EXPECT_NEAR(m_world.m_gfx->getMainZList().getNode(0)->m_depth, -30.f, 1e-4f);
    EXPECT_NEAR(m_world.m_gfx->getMainZList().getNode(1)->m_depth, 0.f, 1e-4f);
    // The colour factor set on the frieze must have reached its levels by the time they are
    // queued.
    EXPECT_EQ(fluid(f).m_levels[0].m_colorFactor, Color(0.5f, 0.5f, 0.5f, 1.f));
    m_world.m_gfx->getMainZList().ZList_reset();

    // Beside the view at the frieze's depth but inside the wider view at the
    // far level's depth: both levels are queued. Without the far level the
    // same frieze is culled.
    const f32 perDepth = m_view->getCamera()->getHalfExtentPerDepth().x;
    f.setPos(Vec3d(perDepth * 35.f, 0.f, 0.f));
    f.draw();
    EXPECT_EQ(queued(), 2u);
    m_world.m_gfx->getMainZList().ZList_reset();
    config("fcg/draw_flat.fcg");
    Frise& flat = frieze("fcg/draw_flat.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    flat.setPos(Vec3d(perDepth * 35.f, 0.f, 0.f));
    flat.draw();
    // Position and points match the frieze above and only the far level is missing, so the
    // different count comes from the depths used for culling.
    EXPECT_EQ(queued(), 0u);
    m_world.m_gfx->getMainZList().ZList_reset();
}

TEST_F(FriseFluidDraw, DrawGivesTheRendererPointsSlantsFrameAndCoordinates) {
    FriseConfig* c = config("fcg/drawcall.fcg");
    c->m_fluidLevelUvOffset = Vec2d(1.f, 0.f);
    Frise& f = frieze("fcg/drawcall.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setPos(Vec3d(1.f, 2.f, 0.f));
    init(f);
    EdgeFluid& e = edge(f, 0);
    // One point is raised and stamped by hand, so that it can be told from its neighbours in the
    // recorded call.
    e.m_heights[0][3].y = 0.75f;
    e.m_stampA[3] = 2;
    EdgeFluidLevel& level = fluid(f).m_levels[0];
    level.m_data.m_weight = 0.5f;
    level.m_data.m_levelPos = 0.5f;
    level.m_data.m_hasSideLevels = 1;
    RecordingGFXAdapter& gfx = *m_world.m_gfx;
    // Building the world may have left calls in the record, and the checks below count from zero.
    gfx.blendAndFluid.clear();
    e.Draw(&level.m_data, Vec2d(1.f, 2.f), level.m_layers);
    ASSERT_EQ(gfx.blendAndFluid.size(), 2u);
    EXPECT_EQ(gfx.blendAndFluid[0].first, "setAlphaBlend");
    EXPECT_EQ(gfx.blendAndFluid[1].first, "drawFluid");
    EXPECT_EQ(gfx.blendAndFluid[1].second, 21u) << "N + 1 points";
    const RecordingGFXAdapter::FluidCall& call = gfx.lastFluid;
    // The stamp becomes x, and the height is scaled by the level's weight: 0.75 x 0.5 = 0.375. The
    // untouched neighbour has stamp 0 and 0.5 x 0.5 = 0.25.
    EXPECT_EQ(call.points[3], Vec2d(2.f, 0.375f)) << "(stamp, weighted height)";
    EXPECT_EQ(call.points[4], Vec2d(0.f, 0.25f));
    EXPECT_FLOAT_EQ(call.segments, 20.f);
    EXPECT_EQ(call.side, 0u);
    EXPECT_FLOAT_EQ(call.slant0, 0.f) << "upright ends";
    // Frame: across (down) by the start height, along by 128 x length / N.
    EXPECT_NEAR(call.frame.m[0][1], -2.f, 1e-5f);
    // The row along the strip covers 128 segments whatever the real count is. One segment is 4 /
    // 20 = 0.2 long, so the row is 25.6.
    EXPECT_NEAR(call.frame.m[1][0], 128.f * 4.f / 20.f, 1e-4f);
    EXPECT_NEAR(call.frame.m[3][0], 1.f, 1e-5f);
    EXPECT_NEAR(call.frame.m[3][1], -1.f + 2.f + 2.f, 1e-5f) << "lower start + height + frieze position";
    // Coordinates: the level's U offset; the strip keeps the lower half of V.
    EXPECT_VEC_NEAR(call.uvs[0], e.m_uv[0] + Vec2d(0.5f, 0.f));
    // A level with side levels shares the texture with them, so its V range ends halfway between
    // the two borders.
    EXPECT_NEAR(call.uvs[1].y, (e.m_uv[0].y + e.m_uv[1].y) * 0.5f, 1e-6f);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(call.colors[k], e.m_colors[k]);

    // A side level stands in depth and takes the upper half of V.
    level.m_data.m_side = 1;
    e.Draw(&level.m_data, Vec2d(1.f, 2.f), level.m_layers);
    EXPECT_EQ(gfx.lastFluid.side, 1u);
    // The height points have the same size as before but the opposite sign, because side +1
    // negates the weight.
    EXPECT_EQ(gfx.lastFluid.points[3], Vec2d(2.f, -0.375f)) << "weight negated on side +1";
    EXPECT_NEAR(gfx.lastFluid.uvs[0].y, e.m_uv[1].y, 1e-6f);
    // The test does not fix which row carries the depth. The sum of the three z parts must equal
    // the start height of 2.
    EXPECT_NEAR(std::fabs(gfx.lastFluid.frame.m[2][2]) + std::fabs(gfx.lastFluid.frame.m[1][2]) +
                    std::fabs(gfx.lastFluid.frame.m[0][2]),
                2.f, 1e-4f)
        << "one row of the frame points in depth";

    // Without layers nothing is drawn.
    gfx.blendAndFluid.clear();
    Vector<FluidFriseLayer> none;
    e.Draw(&level.m_data, Vec2d(1.f, 2.f), none);
    EXPECT_TRUE(gfx.blendAndFluid.empty());
}

// The drawn surface is the one characters collide with: every layer's
// height adds to it (a wave shaped on layer 1 shows), a layer the
// configuration does not draw adds nothing.
TEST_F(FriseFluidDraw, TheDrawnSurfaceSumsTheLayersAsTheCollisionDoes) {
    FriseConfig* c = config("fcg/drawlayers.fcg", FriseConfig::Build_String);
    c->m_fluidLayers.resize(3);
    c->m_fluidLayerCount = 3;
    Frise& f = frieze("fcg/drawlayers.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    init(f);
    EdgeFluid& e = edge(f, 0);
    EdgeFluidLevel& level = fluid(f).m_levels[0];
    level.m_data.m_weight = 0.5f;
    // Layer 0 holds the rest height, while the other layers rest at 0 and only add to it, so a
    // trough can be a negative value.
    const f32 rest = e.m_heights[0][0].y;
    e.m_heights[1][5].y = 0.4f;  // a bump on layer 1
    e.m_heights[2][5].y = 0.2f;  // spikes on layer 2 at the same point
    e.m_heights[1][9].y = -0.6f; // a trough
    RecordingGFXAdapter& gfx = *m_world.m_gfx;
    struct Row {
        u32 layers;
        u32 point;
        f32 height;
    } rows[] = {{3, 5, rest + 0.6f}, {3, 9, rest - 0.6f}, {3, 2, rest}, {2, 5, rest + 0.4f}, {1, 5, rest}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.layers << " layers, point " << row.point);
        // The number of layers drawn is the size of the list passed in. The heights of layers 1
        // and 2 stay in the edge fluid throughout, so a row with fewer layers proves that they are
        // left out.
        Vector<FluidFriseLayer> drawn;
        drawn.resize(row.layers);
        e.Draw(&level.m_data, Vec2d(0.f, 0.f), drawn);
        // The layers are summed before the level's weight of 0.5 is applied: at point 5 with three
        // layers, (rest + 0.4 + 0.2) x 0.5.
        EXPECT_NEAR(gfx.lastFluid.points[row.point].y, row.height * 0.5f, 1e-5f);
    }
}

} // namespace frisefluidtest
