// Water and string friezes: the build of their edge fluids, levels,
// colours, bounds and polylines; the surface's simulation; the shapers and
// events that reach it through the frieze; and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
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

namespace frisefluidtest {

using namespace ZOK;

constexpr u32 SwimRegion = 0x4B05AAA2u;

// An actor that counts the fluid events it hears and answers the influence
// query with a point of its choice.
class ListeningActor : public Actor {
public:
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
    FlatShaper(f32 h, f32 w, f32 from, f32 to, i32 markA = 1, i32 markB = 1)
        : m_h(h), m_w(w), m_from(from), m_to(to), m_a(markA), m_b(markB) {
        m_axis = Vec2d(1.f, 0.f);
    }
    ~FlatShaper() override { ++s_deleted; }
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

class FriseFluid : public ::testing::Test {
protected:
    // A fluid configuration: one texture, segment length 0.2, one layer.
    FriseConfig* config(const char* path, i32 method = FriseConfig::Build_Fluid) {
        FriseConfig* c = m_world.config(path, method);
        c->m_fluidSegmentLength = 0.2f;
        c->m_fluidLayers.resize(1);
        return c;
    }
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
        ListeningActor* a = new ListeningActor();
        a->setPos(Vec3d(pos, 0.f));
        m_actors.emplace_back(a);
        return *a;
    }
    static DataFluid& fluid(Frise& f) { return *f.getMeshFluidData(); }
    static EdgeFluid& edge(Frise& f, u32 i) { return fluid(f).m_edgeFluids[i]; }
    static std::vector<f32> heights(const EdgeFluid& e, u32 layer = 0) {
        std::vector<f32> out;
        for (u32 i = 0; i <= e.m_segmentCount; ++i)
            out.push_back(e.m_heights[layer][i].y);
        return out;
    }
    static PolyLine& collision(const Frise& f, u32 i) { return *(*f.getStaticCollisions())[i]; }
    static u32 collisionCount(const Frise& f) { return f.getStaticCollisions() ? f.getStaticCollisions()->size() : 0; }
    static PolyLine* visual(const Frise& f) {
        return DynamicCast<PolyLine>(IdServer::instance()->getObject(f.getVisualPolylineRef()));
    }
    // The elevation map made, as the first update makes it.
    static void init(Frise& f) { fluid(f).checkElevationMapInitialization(f.getConfig()); }

    FriezeTestWorld m_world;
    std::vector<std::unique_ptr<Actor>> m_actors;
    std::vector<std::unique_ptr<Frise>> m_friezes;
};

#define EXPECT_VEC_NEAR(a, b)                                                                                          \
    do {                                                                                                               \
        EXPECT_NEAR((a).x, (b).x, 1e-4f);                                                                              \
        EXPECT_NEAR((a).y, (b).y, 1e-4f);                                                                              \
    } while (0)

// --- build ---------------------------------------------------------------------------

TEST_F(FriseFluid, EdgeFluidsTheirSegmentsAndWhereTheyClose) {
    struct Row {
        const char* name;
        std::function<void(FriseConfig&)> tweak;
        std::vector<Vec2d> points;
        bool loop;
        std::vector<u32> segments; // per edge fluid; empty: none built
        Vec2d lastEnd;             // m_pos[2] of the last edge fluid
    } rows[] = {
        {"only the fill texture", [](FriseConfig& c) { c.m_fillTextureIndex = 0; },
         {Vec2d(0.f, 0.f), Vec2d(25.f, 0.f)}, false, {}, Vec2d()},
        {"25 long: 125 segments, 30 long: 128", nullptr,
         {Vec2d(0.f, 0.f), Vec2d(25.f, 0.f), Vec2d(55.f, 0.f)}, false, {125, 128}, Vec2d(55.f, -1.f)},
        {"open: closes on the last edge's end", nullptr, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)}, false, {20},
         Vec2d(4.f, -1.f)},
        {"looped: closes on edge 0's start", nullptr,
         {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -10.f), Vec2d(0.f, -10.f)}, true, {}, Vec2d()},
        {"segment length 0: 128", [](FriseConfig& c) { c.m_fluidSegmentLength = 0.f; },
         {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)}, false, {128}, Vec2d(4.f, -1.f)},
        {"segment length NaN: 1", [](FriseConfig& c) { c.m_fluidSegmentLength = std::nanf(""); },
         {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)}, false, {1}, Vec2d(4.f, -1.f)},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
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
        if (row.loop) {
            ASSERT_NE(f->getMeshFluidData(), nullptr);
            const Vector<EdgeFluid>& list = fluid(*f).m_edgeFluids;
            ASSERT_GE(list.size(), 2u);
            EXPECT_VEC_NEAR(list.back().m_pos[2], list[0].m_pos[0]);
            EXPECT_VEC_NEAR(list.back().m_pos[3], list[0].m_pos[1]);
            continue;
        }
        if (row.segments.empty()) {
            EXPECT_TRUE(!f->getMeshFluidData() || fluid(*f).m_edgeFluids.empty());
            continue;
        }
        ASSERT_NE(f->getMeshFluidData(), nullptr);
        ASSERT_EQ(fluid(*f).m_edgeFluids.size(), row.segments.size());
        for (u32 i = 0; i < row.segments.size(); ++i)
            EXPECT_EQ(edge(*f, i).m_segmentCount, row.segments[i]) << i;
        EXPECT_VEC_NEAR(fluid(*f).m_edgeFluids.back().m_pos[2], row.lastEnd);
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
    f->setVtxColorWithExtrem(f->getConfig()->m_textureConfigs[0], up, down, upOpen, downOpen, 1);
    ASSERT_NE(down, downOpen);
    const Vector<EdgeFluid>& list = fluid(*f).m_edgeFluids;
    ASSERT_EQ(list.size(), 3u);
    const EdgeFluid* before = nullptr;
    const EdgeFluid* after = nullptr;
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
    ASSERT_EQ(fluid(*g).m_edgeFluids.size(), 2u);
    EXPECT_VEC_NEAR(edge(*g, 0).m_pos[2], Vec2d(5.f, -1.f)); // closed where the hole starts
    EXPECT_VEC_NEAR(edge(*g, 1).m_pos[0], Vec2d(10.f, -1.f));
    EXPECT_EQ(edge(*g, 0).m_colors[0], downOpen);
    EXPECT_EQ(edge(*g, 0).m_colors[2], down);
    EXPECT_EQ(edge(*g, 1).m_colors[0], downOpen);
}

TEST_F(FriseFluid, UpdateDataRecomputesWhatEachFlagAsks) {
    FriseConfig* c = config("fcg/flags.fcg");
    c->m_collision.m_offset = 0.25f;
    c->m_visualOffset = 0.5f;
    struct Row {
        u32 flags;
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
        EdgeFluid e;
        e.m_pos[0] = Vec2d(0.f, 0.f);
        e.m_pos[1] = Vec2d(0.f, 2.f);
        e.m_pos[2] = Vec2d(8.f, 0.f);
        e.m_pos[3] = Vec2d(8.f, 2.f);
        e.updateData(c, row.flags);
        EXPECT_EQ(e.m_length != 0.f, row.length);
        if (row.length) {
            EXPECT_FLOAT_EQ(e.m_length, 8.f);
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
            EXPECT_VEC_NEAR(e.m_collisionLines[1].m_start, Vec2d(8.f, 0.5f));
            EXPECT_VEC_NEAR(e.m_collisionLines[1].m_normal, Vec2d(0.f, -1.f)); // the back faces the other way
            EXPECT_EQ(e.m_collisionLines[0].m_count, row.count);
        }
    }
}

TEST_F(FriseFluid, LayerColoursArePackedBlueFirstFromLayerOneOn) {
    FriseConfig* c = config("fcg/colours.fcg");
    c->m_fluidLayers.resize(3);
    c->m_fluidLayers[0].m_color = Color(0.f, 0.f, 0.f, 0.f);
    c->m_fluidLayers[1].m_color = Color(1.f, 0.5f, 0.25f, 1.f);  // r g b a
    c->m_fluidLayers[2].m_color = Color(-1.f, 0.f, 2.f, 0.5f);   // clamped
    Frise& f = frieze("fcg/colours.fcg", {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    const EdgeFluid& e = edge(f, 0);
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(e.m_colors[4 + k], 0x3F7FFFFFu) << k;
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
    ASSERT_EQ(levels.size(), 5u);
    const f32 weights[4] = {1.f / 3.f, 2.f / 3.f, 1.f, 0.5f};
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
    EXPECT_FLOAT_EQ(side.getDepth(), 0.1f + 2.f * 0.5f * 2.f) << "depth offset + start height x pos x size A";

    // Water widens its box at both ends by the side margin; a string does not.
    const AABB& water = fluid(f).m_aabbBuilder.getBox();
    EXPECT_NEAR(water.m_min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(water.m_max.x, 4.5f, 1e-5f);
    EXPECT_NEAR(water.m_max.y, 1.f, 1e-5f);
    FriseConfig* s = config("fcg/levels_string.fcg", FriseConfig::Build_String);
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
    EXPECT_EQ(collision(f, 1).getConnection().getPrevious(), &collision(f, 0));
    EXPECT_EQ(collision(f, 0).getPosCount(), 51u) << "50 steps: 49 points and the stop";
    EXPECT_VEC_NEAR(collision(f, 0).getPosAt(0), Vec2d(0.f, 1.f));
    EXPECT_EQ(edge(f, 0).m_collisionLines[0].m_index, 0);
    EXPECT_EQ(edge(f, 1).m_collisionLines[0].m_index, 1);
    EXPECT_EQ(collision(f, 0).getConnection().getPrevious(), nullptr);

    FriseConfig* string = config("fcg/string.fcg", FriseConfig::Build_String);
    string->m_collision.m_build = 1;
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
    PolyLine* poly = visual(f);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(fluid(f).m_edgeFluids.size(), 2u);
    const EdgeProcessData& first = edge(f, 0).m_visualLine;
    EXPECT_EQ(first.m_firstPoint, 0u);
    EXPECT_EQ(first.m_lastPoint, edge(f, 0).m_segmentCount / 5 - 2) << "N / 5 steps: one point fewer";
    EXPECT_TRUE(poly->isLooping());
    EXPECT_EQ(poly->getOwnerFrise(), &f);
    // The visual points of both edge fluids, then the closing corner.
    EXPECT_EQ(poly->getPosCount(), 9u + (edge(f, 1).m_visualLine.m_lastPoint - edge(f, 1).m_visualLine.m_firstPoint + 1) + 1u);

    config("fcg/noswim.fcg")->m_regionId = StringID("water");
    Frise& g = frieze("fcg/noswim.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    PolyLine* plain = visual(g);
    ASSERT_NE(plain, nullptr) << "another region takes the points as they are";
    EXPECT_EQ(plain->getPosCount(), 2u);
}

} // namespace frisefluidtest
