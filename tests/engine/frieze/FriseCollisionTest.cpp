// A frieze's collision polylines: the runs that collide, the points and
// materials they get, one- and two-sided collision, the storage kept across
// rebuilds, and the junctions found between touching friezes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/container/Vector.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/FriezeConnectionResult.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace frisecollisiontest {

using namespace ZOK;

// An extremity point whose x holds this value counts as absent: the "plain" row below sets it on
// both ends and gets just the two points of its run.
constexpr f32 Unused = std::numeric_limits<f32>::max();

// gtest builds a new fixture for every test, so each one starts with its own m_world and its own
// configurations.
class FriseCollision : public ::testing::Test {
protected:
    // A Generic configuration whose one texture collides at the lower
    // border, strip height 2 (the lower border 1 below the points), and no
    // extremity points.
    FriseConfig* config(const char* path) {
        // The pointer returned is the configuration that a frieze finds later by this path. Tests
        // keep it and change its fields before a build, or between two builds of one frieze.
        FriseConfig* c = m_world.config(path, FriseConfig::Build_Generic);
        // Both switches are needed: with either one at 0 the build gives no polyline, as the last
        // two rows of the runs test show.
        c->m_collision.m_build = 1;
        c->m_textureConfigs[0].m_collision.m_build = 1;
        // Without these two lines a build could add points before and after the run, and the exact
        // point counts below would no longer hold.
        c->m_collision.m_extremityStart = Vec2d(Unused, 0.f);
        c->m_collision.m_extremityStop = Vec2d(Unused, 0.f);
        return c;
    }
    // The order counts: the points and the configuration have to be in place before
    // forceRecomputeData, which builds the collision from both. It appends to the list, so it is
    // meant for a frieze that has no points yet.
    static void build(Frise& f, const char* path, std::initializer_list<Vec2d> list) {
        FriezeTestWorld::points(f, list);
        f.setFriseConfig(Path(path));
        f.forceRecomputeData();
    }
    // Copies the positions out, so a test can check the count first and then index them like the
    // expected list.
    static std::vector<Vec2d> points(const PolyLine& p) {
        std::vector<Vec2d> out;
        for (u32 i = 0; i < p.getPosCount(); ++i)
            out.push_back(p.getPosAt(i));
        return out;
    }
    // The list pointer is null when the frieze holds no collision storage. That counts as 0 here,
    // so tests can compare the count without a null check of their own.
    static u32 polylineCount(const Frise& f) { return f.getStaticCollisions() ? f.getStaticCollisions()->size() : 0; }
    // Checks neither the list pointer nor the index: assert polylineCount first, and with ASSERT,
    // since an EXPECT would go on and dereference.
    static const PolyLine& polyline(const Frise& f, u32 i) { return *(*f.getStaticCollisions())[i]; }

    FriezeTestWorld m_world;
};

// The do/while makes the two checks one statement, which an unbraced if or for can hold. Each
// argument is evaluated twice, so it must have no side effect. The macro takes no streamed
// message; callers in loops use SCOPED_TRACE to name the row.
#define EXPECT_VEC_NEAR(a, b)                                                                                          \
    do {                                                                                                               \
        EXPECT_NEAR((a).x, (b).x, 1e-4f);                                                                              \
        EXPECT_NEAR((a).y, (b).y, 1e-4f);                                                                              \
    } while (0)

TEST_F(FriseCollision, AStraightFriezeOfManyPointsGivesOnePolylineOfTwoPointsInWorldSpace) {
    config("fcg/straight.fcg");
    Frise f;
    // The last point lies at 999 * 0.5 = 499.5. All share y 0, so the 998 between the ends add
    // nothing to the shape and are merged away.
    for (int i = 0; i < 1000; ++i)
        f.getPointsList().addPoint(Vec2d(f32(i) * 0.5f, 0.f));
    // The position is set before the build. Its x and y move the points and its z becomes the
    // depth of the polyline, checked below.
    f.setPos(Vec3d(3.f, 2.f, 1.5f));
    f.setFriseConfig(Path("fcg/straight.fcg"));
    f.forceRecomputeData();
    ASSERT_EQ(polylineCount(f), 1u);
    const PolyLine& p = polyline(f, 0);
    ASSERT_EQ(p.getPosCount(), 2u);
    // World space: local (0, 0) plus the position (3, 2), less the 1 down to the lower border,
    // gives (3, 1).
    EXPECT_VEC_NEAR(p.getPosAt(0), Vec2d(3.f, 1.f));
    EXPECT_VEC_NEAR(p.getPosAt(1), Vec2d(3.f + 499.5f, 1.f));
    EXPECT_EQ(p.getOwnerFrise(), &f);
    // 1.5 has an exact float value and is passed through without arithmetic, so no tolerance is
    // needed.
    EXPECT_EQ(p.getDepth(), 1.5f);
    EXPECT_FALSE(p.isLooping());
    EXPECT_TRUE(f.getCellFlags() & Frise::Cell_HasCollision);
}

TEST_F(FriseCollision, CollisionRunsFollowTheConfigurationAndItsExtremityPoints) {
    // The "extremities" row, worked: start (0.5, 0.5) times the height 2 is (1, 1) and stop (1,
    // 0.5) is (2, 1). Going outwards from the run's first point (0, -1) they give (-1, 0) and (-2,
    // 0); going outwards from its last point (10, -1) they give (12, 0) and (11, 0).
    struct Row {
        const char* name;
        i32 configBuild;
        i32 textureBuild;
        Vec2d extremityStart;
        Vec2d extremityStop;
        std::vector<Vec2d> expected; // empty: no collision at all
    } rows[] = {
        {"plain", 1, 1, Vec2d(Unused, 0.f), Vec2d(Unused, 0.f), {Vec2d(0.f, -1.f), Vec2d(10.f, -1.f)}},
        // Extremity x and y are in border heights (2): before the start in
        // the order start, stop; after the end in the order stop, start.
        {"extremities",
         1,
         1,
         Vec2d(0.5f, 0.5f),
         Vec2d(1.f, 0.5f),
         {Vec2d(-1.f, 0.f), Vec2d(-2.f, 0.f), Vec2d(0.f, -1.f), Vec2d(10.f, -1.f), Vec2d(12.f, 0.f), Vec2d(11.f, 0.f)}},
        {"configuration's own build off", 0, 1, Vec2d(Unused, 0.f), Vec2d(Unused, 0.f), {}},
        {"texture's build off", 1, 0, Vec2d(Unused, 0.f), Vec2d(Unused, 0.f), {}},
    };
    for (const Row& row : rows) {
        // The path is the same for all rows, so every field that a row varies is written again
        // below, and no row depends on what an earlier one left.
        FriseConfig* c = config("fcg/runs.fcg");
        c->m_collision.m_build = row.configBuild;
        c->m_textureConfigs[0].m_collision.m_build = row.textureBuild;
        c->m_collision.m_extremityStart = row.extremityStart;
        c->m_collision.m_extremityStop = row.extremityStop;
        Frise f;
        build(f, "fcg/runs.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
        // No collision has to mean no storage either: a full data object left behind with an empty
        // list would pass the count check but fail the second one.
        if (row.expected.empty()) {
            EXPECT_EQ(polylineCount(f), 0u) << row.name;
            EXPECT_EQ(f.getFullData(), nullptr) << row.name << ": the storage goes with the collision";
            continue;
        }
        ASSERT_EQ(polylineCount(f), 1u) << row.name;
        const std::vector<Vec2d> got = points(polyline(f, 0));
        // The sizes must match before the loop indexes both lists. A failed ASSERT ends the whole
        // test, so the rows after it do not run.
        ASSERT_EQ(got.size(), row.expected.size()) << row.name;
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(row.name);
            EXPECT_VEC_NEAR(got[i], row.expected[i]);
        }
    }
}

TEST_F(FriseCollision, FlipAndTheTwoDoubleModesOrderAndCloseThePolylines) {
    // Flip and double are separate fields of the configuration. The rows change one at a time, so
    // each result can be put down to one setting.
    struct Row {
        const char* name;
        i32 flip;
        i32 doubleMode;
        u32 polylines;
        Vec2d firstStart; // first point of polyline 0
        bool loop;        // polyline 0 closed
    } rows[] = {
        {"forward", 0, 0, 1, Vec2d(0.f, -1.f), false},
        {"flipped", 1, 0, 1, Vec2d(10.f, -1.f), false},
        {"mirrored polylines of their own", 0, 1, 2, Vec2d(0.f, -1.f), false},
        {"closed two-sided", 0, 2, 1, Vec2d(0.f, -1.f), true},
    };
    for (const Row& row : rows) {
        FriseConfig* c = config("fcg/double.fcg");
        c->m_collisionFlip = row.flip;
        c->m_collisionDouble = row.doubleMode;
        Frise f;
        build(f, "fcg/double.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
        SCOPED_TRACE(row.name);
        ASSERT_EQ(polylineCount(f), row.polylines);
        const PolyLine& front = polyline(f, 0);
        // A flip changes the direction, not the place: the run from (0, -1) to (10, -1) then
        // starts at its right end, (10, -1).
        EXPECT_VEC_NEAR(front.getPosAt(0), row.firstStart);
        // The != 0 turns whatever isLooping returns into a bool, so that any non-zero value equals
        // true.
        EXPECT_EQ(front.isLooping() != 0, row.loop);
        if (row.doubleMode == 1) {
            // The back side runs the other way at the mirrored offset (the
            // upper border).
            const std::vector<Vec2d> back = points(polyline(f, 1));
            // The front goes from (0, -1) to (10, -1); the back starts above the end of the front,
            // at (10, 1), and returns to (0, 1).
            ASSERT_EQ(back.size(), 2u);
            EXPECT_VEC_NEAR(back[0], Vec2d(10.f, 1.f));
            EXPECT_VEC_NEAR(back[1], Vec2d(0.f, 1.f));
        }
        if (row.doubleMode == 2) {
            const std::vector<Vec2d> all = points(front);
            // The whole outline is (0, -1), (10, -1), (10, 1), (0, 1), (0, -1). The closing point
            // is stored as a point of its own, so a closed outline of four corners has five
            // positions.
            ASSERT_EQ(all.size(), 5u) << "front, back, and the first point again";
            EXPECT_VEC_NEAR(all[2], Vec2d(10.f, 1.f));
            EXPECT_VEC_NEAR(all[4], all[0]);
        }
    }
}

TEST_F(FriseCollision, PointsMergeOnALineAndDropWhenTooClose) {
    FriseConfig* c = config("fcg/merge.fcg");
    Frise f;
    // This build is here only to give the frieze a polyline with index 0; its points are cleared
    // so that the calls below start from an empty one.
    build(f, "fcg/merge.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    ASSERT_EQ(polylineCount(f), 1u);
    PolyLine* p = (*f.getStaticCollisions())[0];
    p->clear();
    // Values that stand for "no point yet": last is so far off that the first real point cannot
    // lie within 0.1 of it. last, before and count carry the state from call to call, so the same
    // three variables have to go through the whole sequence.
    Vec2d last(1e30f, 1e30f), before(-1e30f, -1e30f);
    u32 count = 0;
    const Path none = GameMaterial_Template::nullMatName;
    EXPECT_TRUE(f.AddPointInCollisionData(c, Vec2d(0.f, 0.f), last, before, count, 0, none));
    // The distance to (0, 0) is sqrt(0.05² + 0.05²), about 0.071, under the limit of 0.1. The
    // false result means that the polyline got no new point.
    EXPECT_FALSE(f.AddPointInCollisionData(c, Vec2d(0.05f, 0.05f), last, before, count, 0, none))
        << "closer than 0.1 to the last point: dropped";
    EXPECT_TRUE(f.AddPointInCollisionData(c, Vec2d(5.f, 0.05f), last, before, count, 0, none));
    // On the line from (0, 0) to (10, 0) the middle point (5, 0.05) is only 0.05 off. No point is
    // added; the last one is moved to (10, 0) instead, so the count stays 2 although the polyline
    // now reaches further.
    EXPECT_FALSE(f.AddPointInCollisionData(c, Vec2d(10.f, 0.f), last, before, count, 0, none))
        << "the middle point lies within the tolerance of the line: it moves";
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(p->getPosCount(), 2u);
    EXPECT_VEC_NEAR(p->getPosAt(1), Vec2d(10.f, 0.f));

    // With 0.01 both points are kept. For (15, 0.05) the middle point (10, 0) is about 0.033 off
    // the line from (0, 0); for (20, 0) the middle point (15, 0.05) is 0.05 off the line from (10,
    // 0). That makes 2 + 2 = 4 points.
    c->m_collisionMergeTolerance = 0.01f;
    EXPECT_TRUE(f.AddPointInCollisionData(c, Vec2d(15.f, 0.05f), last, before, count, 0, none));
    EXPECT_TRUE(f.AddPointInCollisionData(c, Vec2d(20.f, 0.f), last, before, count, 0, none))
        << "off the line by more than the tolerance: kept";
    EXPECT_EQ(p->getPosCount(), 4u);
}

TEST_F(FriseCollision, PointsTakeTheTextureMaterialElseTheConfigurationsElseNone) {
    struct Row {
        const char* name;
        const char* texture;
        const char* configuration;
        const char* expected; // null: none
    } rows[] = {
        {"texture's", "mat/grass.gmt", "mat/rock.gmt", "mat/grass.gmt"},
        {"configuration's", "", "mat/rock.gmt", "mat/rock.gmt"},
        {"none", "", "", nullptr},
    };
    // The rows go down the order of choice: the material of the texture wins even when the
    // configuration has one, an empty texture path passes the choice on, and two empty paths give
    // none.
    for (const Row& row : rows) {
        FriseConfig* c = config("fcg/material.fcg");
        c->m_textureConfigs[0].m_gameMaterial = Path(row.texture);
        c->m_gameMaterial = Path(row.configuration);
        // The rule is checked on its own first, for texture configuration 0, and then through a
        // whole build, so a failure shows whether the choice or its way into the polyline is at
        // fault.
        EXPECT_EQ(Frise::getCollisionGameMaterial(c, 0) == Path(row.expected ? row.expected : ""), true) << row.name;
        Frise f;
        build(f, "fcg/material.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
        ASSERT_EQ(polylineCount(f), 1u) << row.name;
        const PolyLine& p = polyline(f, 0);
        // An edge holds its material as an id, not as a path, so the expected path is turned into
        // its id. A default StringID stands for no material.
        const StringID want = row.expected ? StringID(Path(row.expected).getStringID()) : StringID();
        EXPECT_EQ(p.getEdgeAt(0).getGameMaterial(), want) << row.name;
    }
}

TEST_F(FriseCollision, ARebuildReusesGrowsAndShrinksThePolylines) {
    FriseConfig* c = config("fcg/rebuild.fcg");
    Frise f;
    build(f, "fcg/rebuild.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    ASSERT_EQ(polylineCount(f), 1u);
    // Kept for its address, to tell a reused polyline from a new one at the same index.
    // Connections hold plain PolyLine pointers, so a rebuild that replaced the object would leave
    // them dangling.
    const PolyLine* first = &polyline(f, 0);
    f.forceRecomputeData();
    ASSERT_EQ(polylineCount(f), 1u);
    EXPECT_EQ(&polyline(f, 0), first) << "same count: the polyline is reused";
    // The reused polyline has to be emptied before it is filled again; otherwise it would hold 4
    // points here.
    EXPECT_EQ(polyline(f, 0).getPosCount(), 2u);
    // The configuration is changed in place and the frieze is not told: the next recompute reads
    // it again. Mode 1 adds the mirrored polyline, so the count goes from 1 to 2, with the first
    // one still at its address.
    c->m_collisionDouble = 1;
    f.forceRecomputeData();
    ASSERT_EQ(polylineCount(f), 2u) << "more";
    EXPECT_EQ(&polyline(f, 0), first);
    c->m_collisionDouble = 0;
    f.forceRecomputeData();
    ASSERT_EQ(polylineCount(f), 1u) << "fewer";
    // The point lists in the full data have to shrink together with the polylines, so that one
    // index fits both.
    EXPECT_EQ(f.getFullData()->m_collisionPointLists.size(), 1u);
    // The result is the index of a polyline without points, or -1 when there is none. Clearing
    // polyline 0 by hand below changes it from -1 to 0.
    EXPECT_EQ(f.getIdEmptyCollision(), -1);
    (*f.getStaticCollisions())[0]->clear();
    EXPECT_EQ(f.getIdEmptyCollision(), 0);
}

TEST_F(FriseCollision, AMovingFriezesTwinsFollowItsTransformAndRestWhenItStops) {
    config("fcg/moving.fcg");
    Frise f;
    // Only a request: the frieze becomes dynamic in the build, so the request has to come before
    // it.
    f.setDynamicRequested(1);
    build(f, "fcg/moving.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    ASSERT_TRUE(f.isDynamic());
    ASSERT_TRUE(f.getDynamicCollisions());
    ASSERT_EQ(f.getDynamicCollisions()->size(), 1u);
    // This reference follows the twin through the moves below. It must not be read after the
    // second recompute, which empties the list.
    const PolyLine& twin = *(*f.getDynamicCollisions())[0];
    EXPECT_VEC_NEAR(twin.getPosAt(0), Vec2d(0.f, -1.f));
    GMatrix44 shift;
    shift.setIdentity();
    // Row 3 of the matrix holds the translation, so this moves the frieze by (4, 2): the first
    // point goes from (0, -1) to (4, 1) and the second from (10, -1) to (14, 1).
    shift.m[3][0] = 4.f;
    shift.m[3][1] = 2.f;
    f.setDynamicTransform(shift);
    f.applyDynamicTransform();
    EXPECT_VEC_NEAR(twin.getPosAt(0), Vec2d(4.f, 1.f));
    EXPECT_VEC_NEAR(twin.getPosAt(1), Vec2d(14.f, 1.f));

    // Dropping the request does nothing by itself; the recompute after it ends the movement. The
    // list of twins stays allocated but empty, while the static polyline remains.
    f.setDynamicRequested(0);
    f.forceRecomputeData();
    EXPECT_FALSE(f.isDynamic());
    EXPECT_EQ(f.getDynamicCollisions()->size(), 0u);
    ASSERT_EQ(polylineCount(f), 1u);
    // The transform went back to the identity.
    EXPECT_VEC_NEAR(polyline(f, 0).getPosAt(0), Vec2d(0.f, -1.f));
}

TEST_F(FriseCollision, AMovingFriezeReloadedAtACheckpointPutsItsMeshAndTwinsBackAtItsPlacement) {
    config("fcg/moving.fcg");
    // Has to exist before onLoaded runs. Being declared before the frieze, it is also destroyed
    // after it.
    PhysWorld physics; // the load registers its collisions
    Frise f;
    f.setDynamicRequested(1);
    f.setWorldInitialPos(Vec3d(5.f, 3.f, 0.f));
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/moving.fcg"));
    // onLoaded does the build here, so there is no forceRecomputeData call as in the other tests.
    f.onLoaded(Pickable::HotReload_None);
    ASSERT_TRUE(f.isDynamic());
    ASSERT_TRUE(f.getDynamicCollisions());
    ASSERT_EQ(f.getDynamicCollisions()->size(), 1u);
    ASSERT_NE(f.getMeshStaticData(), nullptr);
    const PolyLine& twin = *(*f.getDynamicCollisions())[0];
    // A reference to the live matrix, not a copy: the later checks see each move through it.
    const GMatrix44& mesh = f.getMeshStaticData()->m_mesh.m_matrix;
    // The twin shows the lower border, 1 below the placement (5, 3), hence (5, 2). The mesh matrix
    // holds the placement itself, so its y is 3.
    EXPECT_VEC_NEAR(twin.getPosAt(0), Vec2d(5.f, 2.f));
    EXPECT_VEC_NEAR(Vec2d(mesh.m[3][0], mesh.m[3][1]), Vec2d(5.f, 3.f));
    // A copy by value, taken before the move, to compare with the box after the reload.
    const AABB placed = f.getAABB();
    // Its controller moves it by (4, 1).
    GMatrix44 shift;
    shift.setIdentity();
    shift.m[3][0] = 4.f;
    shift.m[3][1] = 1.f;
    // The transform is applied on top of the placement and does not replace it: the twin goes from
    // (5, 2) to (9, 3) and the mesh from (5, 3) to (9, 4).
    f.setDynamicTransform(shift);
    f.applyDynamicTransform();
    EXPECT_VEC_NEAR(twin.getPosAt(0), Vec2d(9.f, 3.f));
    EXPECT_VEC_NEAR(Vec2d(mesh.m[3][0], mesh.m[3][1]), Vec2d(9.f, 4.f));
    // The checkpoint's reload: back where the scene placed it.
    f.postCheckPoint();
    // Twins, mesh and box must all return. If one of them kept the shift of (4, 1), drawing and
    // collision would no longer agree.
    EXPECT_VEC_NEAR(twin.getPosAt(0), Vec2d(5.f, 2.f));
    EXPECT_VEC_NEAR(twin.getPosAt(1), Vec2d(15.f, 2.f));
    EXPECT_VEC_NEAR(Vec2d(mesh.m[3][0], mesh.m[3][1]), Vec2d(5.f, 3.f));
    EXPECT_VEC_NEAR(f.getAABB().getMin(), placed.getMin());
    EXPECT_VEC_NEAR(f.getAABB().getMax(), placed.getMax());
}

// --- connections -------------------------------------------------------------------

TEST_F(FriseCollision, TouchingFriezesConnectOnceWhateverTheirOrder) {
    config("fcg/connect.fcg");
    Frise left, right;
    build(left, "fcg/connect.fcg", {Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f)});
    // The gap of 0.05 is under the 0.1 within which an end and a start count as touching.
    build(right, "fcg/connect.fcg", {Vec2d(0.05f, 0.f), Vec2d(20.f, 0.f)});
    ASSERT_EQ(polylineCount(left), 1u);
    ASSERT_EQ(polylineCount(right), 1u);
    PolyLine* l = (*left.getStaticCollisions())[0];
    PolyLine* r = (*right.getStaticCollisions())[0];
    // Which polyline is the previous one follows from whose end meets whose start, never from the
    // place in the list, so both orders must give the same result.
    for (int order = 0; order < 2; ++order) {
        Pickable* list[2] = {&left, &right};
        if (order)
            std::swap(list[0], list[1]);
        Vector<FriezeConnectionResult> results;
        Frise::checkConnections(list, 2, results);
        ASSERT_EQ(results.size(), 1u) << "order " << order;
        EXPECT_EQ(results[0].m_prevPolyline, l);
        EXPECT_EQ(results[0].m_nextPolyline, r);
        // The junction lies at the end of the previous polyline, (0, -1), not at the start of the
        // next one or halfway between them.
        EXPECT_VEC_NEAR(results[0].m_pos, l->getPosAt(1));
        EXPECT_EQ(results[0].m_id1, 0xFFFFFFFFu);
        EXPECT_TRUE(results[0].m_path1.isEmpty());
    }
    // The searches above only collected: the second order found the junction again because nothing
    // had been linked yet. The link is made by applyResult.
    Vector<FriezeConnectionResult> results;
    Pickable* list[2] = {&left, &right};
    Frise::checkConnections(list, 2, results);
    for (const FriezeConnectionResult& result : results)
        result.applyResult();
    EXPECT_EQ(r->getConnection().getPrevious(), l);
    EXPECT_VEC_NEAR(r->getPosAt(0), l->getPosAt(1)); // pinned onto the junction
    // Cleared so that the size below counts the new search alone. The polylines are linked by now,
    // and a junction that is already made must not be reported again.
    results.clear();
    Frise::checkConnections(list, 2, results);
    EXPECT_EQ(results.size(), 0u) << "a second search adds nothing";
}

TEST_F(FriseCollision, TwoFriezesStartingAtOneEndTakeItOnceAndBothLetGoSafely) {
    config("fcg/connect.fcg");
    // Held by pointer so that it can be destroyed before the two friezes that may point to its
    // polyline.
    auto left = std::make_unique<Frise>();
    Frise first, second;
    build(*left, "fcg/connect.fcg", {Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f)});
    // Both friezes start within 0.1 of the end at (0, -1), at distances 0.02 and 0, so both
    // qualify and only one may have it.
    build(first, "fcg/connect.fcg", {Vec2d(0.02f, 0.f), Vec2d(20.f, 0.f)});
    build(second, "fcg/connect.fcg", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    PolyLine* l = (*left->getStaticCollisions())[0];
    Pickable* list[3] = {left.get(), &first, &second};
    Vector<FriezeConnectionResult> results;
    Frise::checkConnections(list, 3, results);
    ASSERT_EQ(results.size(), 1u) << "one next for one end";
    EXPECT_EQ(results[0].m_prevPolyline, l);
    for (const FriezeConnectionResult& result : results)
        result.applyResult();
    // Which of the two wins is not laid down here: the winner is read from the result and the
    // other one is worked out from it.
    PolyLine* taken = results[0].m_nextPolyline;
    PolyLine* a = (*first.getStaticCollisions())[0];
    PolyLine* b = (*second.getStaticCollisions())[0];
    PolyLine* other = taken == a ? b : a;
    EXPECT_EQ(l->getConnection().getNext(), taken);
    // The one that lost must not keep a one-sided link to the left polyline; nothing would reset
    // it when that polyline goes.
    EXPECT_EQ(other->getConnection().getPrevious(), nullptr);
    // The left frieze goes first: neither of the others keeps a pointer to
    // its polyline (the sanitiser catches a write through one).
    left.reset();
    EXPECT_EQ(taken->getConnection().getPrevious(), nullptr);
    EXPECT_EQ(other->getConnection().getPrevious(), nullptr);
}

TEST_F(FriseCollision, LoopsMoversFarEndsAndShortStartsNeverConnect) {
    struct Row {
        const char* name;
        std::vector<Vec2d> second; // the second frieze's points
        i32 moving;
        i32 method;
    } rows[] = {
        {"ends 0.2 apart", {Vec2d(0.2f, 0.f), Vec2d(20.f, 0.f)}, 0, FriseConfig::Build_Generic},
        {"second point within 0.1", {Vec2d(0.f, 0.f), Vec2d(0.05f, 0.f)}, 0, FriseConfig::Build_Generic},
        {"moving", {Vec2d(0.f, 0.f), Vec2d(20.f, 0.f)}, 1, FriseConfig::Build_Generic},
        {"a loop", {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, 10.f)}, 0, FriseConfig::Build_Generic},
    };
    config("fcg/left.fcg");
    Frise left;
    // Ends at (0, -1), where the second frieze starts in each row except the first, so the gap
    // alone cannot explain the missing connection there.
    build(left, "fcg/left.fcg", {Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f)});
    for (const Row& row : rows) {
        FriseConfig* c = config("fcg/other.fcg");
        c->m_buildMethod = row.method;
        Frise other;
        other.setDynamicRequested(row.moving);
        for (const Vec2d& p : row.second)
            other.getPointsList().addPoint(p);
        // Only the loop row has more than two points. setLoop has to be called before the
        // recompute, because the polyline is closed during the build.
        const bool loop = row.second.size() > 2;
        if (loop)
            other.getPointsList().setLoop(1);
        other.setFriseConfig(Path("fcg/other.fcg"));
        other.forceRecomputeData();
        Pickable* list[2] = {&left, &other};
        Vector<FriezeConnectionResult> results;
        Frise::checkConnections(list, 2, results);
        EXPECT_EQ(results.size(), 0u) << row.name;
        if (loop) {
            // Shows that the loop did get its polyline, so it was refused for being closed and not
            // because there was nothing to connect.
            ASSERT_EQ(polylineCount(other), 1u);
            EXPECT_TRUE(polyline(other, 0).isLooping()) << "its ends met";
        }
    }
}

TEST_F(FriseCollision, TheWorldLinksItsFriezesAfterTheirBuildRaisedItsFlag) {
    config("fcg/world.fcg");
    // Comes before the world, so that the managers are there when it is created and are still
    // there when it is destroyed.
    testsupport::StartupManagers managers(testsupport::StartupManagers::Scenes);
    World world;
    Scene* root = new Scene();
    world.addScene(root);
    Frise* left = new Frise();
    Frise* right = new Frise();
    root->registerPickable(left);
    root->registerPickable(right);
    // The flush has to come before the builds: a frieze raises the flag of its own world, so it
    // needs to have one by then.
    root->flushPending(0);
    ASSERT_EQ(left->getWorld(), &world);
    EXPECT_EQ(world.areFriezeConnectionsDirty(), 0);
    build(*left, "fcg/world.fcg", {Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f)});
    build(*right, "fcg/world.fcg", {Vec2d(0.f, 0.f), Vec2d(20.f, 0.f)});
    EXPECT_EQ(world.areFriezeConnectionsDirty(), 1) << "finalisation raised the flag";

    // One call does the whole job: it searches, applies the results, empties the list of the scene
    // and lowers the flag.
    world.updateFriezeConnections();
    EXPECT_EQ(world.areFriezeConnectionsDirty(), 0);
    EXPECT_TRUE(root->getFriezeConnections().empty()) << "applied, then emptied";
    EXPECT_EQ(polyline(*right, 0).getConnection().getPrevious(), &polyline(*left, 0));
    EXPECT_EQ(polyline(*left, 0).getConnection().getNext(), &polyline(*right, 0));
    // Deleted while the world is still alive.
    delete root;
}

} // namespace frisecollisiontest
