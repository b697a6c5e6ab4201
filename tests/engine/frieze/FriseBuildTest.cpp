// The frieze build driver and the frieze object around it: clamps,
// routing, loops opened and closed, bounds, per-frame flags, the full data,
// the visual polyline and its region, events, update groups and clones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/RegionServices.h"
#include "support/Bytes.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace frisebuildtest {

using namespace ZOK;

// Regions as the service is asked for them.
struct RecordingRegions : RegionServices {
    // Keeps calls in the order they arrive and stores the depth as its plain value, so a test can
    // compare it with a float.
    void addRegion(ObjectRef object, const StringID& type, const DepthRange& depth) override {
        added.push_back({object, type, depth.getValue()});
    }
    void removeRegion(ObjectRef object) override { removed.push_back(object); }
    struct Added {
        ObjectRef object;
        StringID type;
        f32 depth;
    };
    std::vector<Added> added;
    std::vector<ObjectRef> removed;
};

// Friezes are locals of the test bodies, so they are destroyed before TearDown takes the servers
// away. The renderer is a member: it exists before SetUp runs and outlives TearDown.
class FriseBuild : public ::testing::Test {
protected:
    ZOK::FriezeRenderer m_renderer; // friezes build their meshes through it
    void SetUp() override {
        // The id servers come first and the resource manager last; TearDown deletes them in the
        // reverse order.
        m_ids = new IdServer();
        m_objectIds = new ObjectIdServer();
        m_objectIds->setTimeFunction(&getConsoleTime);
        m_resources = new ResourceManager();
    }
    void TearDown() override {
        // A recorder installed by a test is a local of its body and is already gone here. A failed
        // ASSERT leaves the body early, before its own uninstall, so the pointer has to be cleared
        // in this place too.
        RegionServices::install(nullptr);
        // Pending operations are run while the manager and both id servers still exist.
        m_resources->flushPendingOps();
        delete m_resources;
        delete m_objectIds;
        delete m_ids;
    }

    // A configuration the manager knows, with one texture.
    FriseConfig* config(const char* path, i32 method = FriseConfig::Build_Generic) {
        // The pointer returned is the configuration a frieze finds by the same path. Tests change
        // its fields directly, and the next forceRecomputeData sees the change.
        return FriezeTestWorld::knownConfig(m_resources, path, method);
    }
    static void points(Frise& f, std::initializer_list<Vec2d> list) { FriezeTestWorld::points(f, list); }

    IdServer* m_ids = nullptr;
    ObjectIdServer* m_objectIds = nullptr;
    ResourceManager* m_resources = nullptr;
};

TEST_F(FriseBuild, TheConsistencyClampsGoIntoTheConfiguration) {
    FriseConfig* c = config("fcg/clamp.fcg");
    // Not a build method the driver accepts; the build is expected to write Build_Generic back
    // into the shared configuration.
    c->m_buildMethod = 12;
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setFriseConfig(Path("fcg/clamp.fcg"));
    f.forceRecomputeData();
    EXPECT_EQ(c->m_buildMethod, FriseConfig::Build_Generic) << "built as Generic and kept so";
    // m_recomputeData is static and shared by all friezes, so it has to be read before another
    // build runs. Two points give one edge.
    EXPECT_EQ(Frise::m_recomputeData.m_edgeListCount, 1u) << "the Generic entry built the edge list";

    struct Row {
        f32 ratio;
        // A ratio near the square root of two snaps to it: 1.45 becomes 1.4142135, while 1.39 and
        // 1.52 lie outside the band and stay. 0.5 is below the minimum and is raised to 1.
        f32 expected;
    } rows[] = {{1.45f, 1.4142135f}, {1.39f, 1.39f}, {1.52f, 1.52f}, {0.5f, 1.f}};
    for (const Row& row : rows) {
        // Set anew for each row, since the build overwrites the field with the clamped value.
        c->m_edgeSplitRatio = row.ratio;
        f.forceRecomputeData();
        EXPECT_FLOAT_EQ(c->m_edgeSplitRatio, row.expected) << row.ratio;
    }
    // One build clamps three independent fields: 20 comes down to 10, and the two negative values
    // come up to 0.
    c->m_smoothFactor = 20.f;
    c->m_visualOffset = -1.f;
    c->m_edgeNormMin = -3.f;
    f.forceRecomputeData();
    EXPECT_EQ(c->m_smoothFactor, 10.f);
    EXPECT_EQ(c->m_visualOffset, 0.f);
    EXPECT_EQ(c->m_edgeNormMin, 0.f);
}

TEST_F(FriseBuild, TexturesAreRoutedToTheStaticOrAnimatedMesh) {
    FriseConfig* c = config("fcg/route.fcg");
    // Entry 0 keeps the texture that config() gave it. With the entries below, 0 and 1 are edge
    // textures, 2 has no path and 3 is the filling.
    c->m_textureConfigs.resize(4);
    c->m_textureConfigs[1].m_path = String("tex/b.tga");
    c->m_textureConfigs[2].m_path = String(); // no path: no element
    c->m_textureConfigs[3].m_path = String("tex/fill.tga");
    c->m_fillTextureIndex = 3;
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setFriseConfig(Path("fcg/route.fcg"));

    struct Row {
        const char* name;
        f32 vertexSpeed;
        i32 method;
        // The table the edge textures are looked up in. In the static rows the count of 3 is the
        // filling plus textures 0 and 1; in the animated row the filling stays behind alone,
        // giving 1 static and 2 animated.
        u8 edgeTable;
        u32 staticCount;
        u32 animCount;
    } rows[] = {
        {"static", 0.f, FriseConfig::Build_Generic, Routing_StaticEdge, 3, 0},
        {"vertex animation, Generic", 1.f, FriseConfig::Build_Generic, Routing_AnimEdge, 1, 2},
        {"vertex animation, Archi stays static", 1.f, FriseConfig::Build_Archi, Routing_StaticEdge, 3, 0},
    };
    for (const Row& row : rows) {
        c->m_vertexAnim.m_speed = row.vertexSpeed;
        c->m_buildMethod = row.method;
        f.forceRecomputeData();
        // The routing tables are reached without a frieze, so they describe the latest build and
        // are read right after it.
        const MeshElementRouter* fill = Frise::getRoutingElement(Routing_Fill, 3);
        ASSERT_NE(fill, nullptr) << row.name;
        EXPECT_EQ(fill->m_meshKind, 0u) << row.name << ": the filling stays in the static mesh";
        EXPECT_EQ(fill->m_elementIndex, 0u) << row.name;
        const MeshElementRouter* t0 = Frise::getRoutingElement(row.edgeTable, 0);
        const MeshElementRouter* t1 = Frise::getRoutingElement(row.edgeTable, 1);
        ASSERT_NE(t0, nullptr) << row.name;
        ASSERT_NE(t1, nullptr) << row.name;
        // Mesh kind 0 is the static mesh and 1 the animated one.
        EXPECT_EQ(t0->m_meshKind, row.edgeTable == Routing_AnimEdge ? 1u : 0u) << row.name;
        EXPECT_EQ(t1->m_elementIndex, t0->m_elementIndex + 1) << row.name;
        // Texture 2 has no path, so its lookup gives null and it takes up no element number.
        EXPECT_EQ(Frise::getRoutingElement(row.edgeTable, 2), nullptr) << row.name;
        EXPECT_EQ(Frise::m_recomputeData.m_staticElementCount, row.staticCount) << row.name;
        EXPECT_EQ(Frise::m_recomputeData.m_animElementCount, row.animCount) << row.name;
    }
    EXPECT_EQ(Frise::getFirstNoFillTextureIndex(c), 0);
    // With texture 0 skipped the search moves on to 1, the next one that is not the filling.
    c->m_textureIndexSkipped = 0;
    EXPECT_EQ(Frise::getFirstNoFillTextureIndex(c), 1);
}

TEST_F(FriseBuild, ALoopOpenedForExtremityIsClosedAgainByGeneric) {
    FriseConfig* c = config("fcg/loop.fcg", FriseConfig::Build_Extremity);
    Frise f;
    // The last point repeats the first, and the loop flag is set by hand before the build.
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 4.f), Vec2d(0.f, 4.f), Vec2d(0.f, 0.f)});
    f.getPointsList().m_loop = 1;
    f.setFriseConfig(Path("fcg/loop.fcg"));
    f.forceRecomputeData();
    // The Extremity build clears the loop flag on the points, and the frieze remembers that it did
    // so. Without that memory a later build could not tell an opened loop from a path that was
    // open from the start.
    EXPECT_FALSE(f.getPointsList().isLooping());
    EXPECT_TRUE(f.isLoopOpened());

    // Another frieze built with Generic meanwhile is not closed.
    config("fcg/other.fcg");
    Frise other;
    points(other, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    other.setFriseConfig(Path("fcg/other.fcg"));
    other.forceRecomputeData();
    EXPECT_FALSE(other.getPointsList().isLooping());

    // Same frieze, new method: the remembered opening is used up, so the loop is back and
    // isLoopOpened is false again.
    c->m_buildMethod = FriseConfig::Build_Generic;
    f.forceRecomputeData();
    EXPECT_TRUE(f.getPointsList().isLooping());
    EXPECT_FALSE(f.isLoopOpened());
}

TEST_F(FriseBuild, BoundsAreWidenedAndTheSecondBoxReachesBehindDepthZero) {
    config("fcg/bounds.fcg");
    {
        Frise f;
        f.setFriseConfig(Path("fcg/bounds.fcg"));
        f.forceRecomputeData();
        // With no points to measure, the box is one unit to each side of the origin.
        EXPECT_EQ(f.getRelativeAABB().m_min, Vec2d(-1.f, -1.f)) << "no points";
        EXPECT_EQ(f.getRelativeAABB().m_max, Vec2d(1.f, 1.f));
    }
    View* view = View::createView("frieze_test", 1, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->createCamera());
    view->getCamera()->startFrame();
    // World units seen per unit of depth, on each axis; the second box is checked against this.
    const Vec2d e = view->getCamera()->getHalfExtentPerDepth();
    for (f32 depth : {-10.f, 0.f, 3.f}) {
        Frise f;
        points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 4.f)});
        f.setFriseConfig(Path("fcg/bounds.fcg"));
        f.setPos(Vec3d(2.f, 1.f, depth));
        f.forceRecomputeData();
        // The points moved by the position span (2, 1) to (10, 5). The mesh adds one unit below
        // the first edge and one to the right of the second, and nothing on the left or at the
        // top, hence (2, 0) to (11, 5).
        const AABB& abs = f.getAABB();
        // The points' bounds with the strip's mesh round them.
        EXPECT_EQ(abs.m_min, Vec2d(2.f, 0.f)) << depth;
        EXPECT_EQ(abs.m_max, Vec2d(11.f, 5.f)) << depth;
        // At depth -10 the second box grows by ten times the extent; at 0 and 3 the growth is zero
        // and the checked sides match the first box.
        const f32 behind = depth < 0.f ? -depth : 0.f;
        EXPECT_FLOAT_EQ(f.getSecondAABB().m_min.x, abs.m_min.x - e.x * behind) << depth;
        EXPECT_FLOAT_EQ(f.getSecondAABB().m_max.y, abs.m_max.y + e.y * behind) << depth;
    }
    View::deleteView(view);
}

TEST_F(FriseBuild, PerFrameFlagsAndTheFullDataFollowTheConfiguration) {
    FriseConfig* c = config("fcg/flags.fcg");
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setFriseConfig(Path("fcg/flags.fcg"));
    struct Row {
        const char* name;
        i32 method;
        f32 phaseSpeed;
        i32 moving;
        bool needsUpdate;
        bool fullData;
    } rows[] = {
        {"static Generic", FriseConfig::Build_Generic, 0.f, 0, false, false},
        {"fluid", FriseConfig::Build_Fluid, 0.f, 0, true, false},
        {"string", FriseConfig::Build_String, 0.f, 0, true, false},
        {"phase speed", FriseConfig::Build_Generic, 0.1f, 0, true, false},
        // The collision build makes a requested mover a moving frieze.
        {"moving requested", FriseConfig::Build_Generic, 0.f, 1, true, true},
    };
    // One frieze goes through all rows, so each build starts from the state the previous row left.
    for (const Row& row : rows) {
        c->m_buildMethod = row.method;
        c->m_vertexAnim.m_phaseSpeed = row.phaseSpeed;
        f.setDynamicRequested(row.moving);
        f.forceRecomputeData();
        EXPECT_EQ(f.hasFriseFlag(Frise::Flag_NeedsUpdate), row.needsUpdate) << row.name;
        EXPECT_EQ(f.getFullData() != nullptr, row.fullData) << row.name;
        EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_RecomputePending)) << row.name;
        // The static cell flag follows the mover request alone: fluid, string and phase speed need
        // updates yet stay static.
        EXPECT_EQ((f.getCellFlags() & Frise::Cell_Static) != 0, !row.moving) << row.name;
    }

    // Update groups: a static built frieze stays out of them.
    ObjectGroup* groups = nullptr;
    // The last row left a moving frieze with full data; this rebuild turns it static again before
    // the group is asked.
    f.setDynamicRequested(0);
    c->m_vertexAnim.m_phaseSpeed = 0.f;
    c->m_buildMethod = FriseConfig::Build_Generic;
    f.forceRecomputeData();
    EXPECT_EQ(f.addObjectInGroupForUpdate(groups, 0), 2);
}

TEST_F(FriseBuild, TheVisualPolylineIsARegionWhileTheFriezeIsActive) {
    // Declared before the frieze, so it is destroyed after it.
    RecordingRegions regions;
    RegionServices::install(&regions);
    FriseConfig* c = config("fcg/water.fcg");
    c->m_regionId = StringID("Swim");
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setFriseConfig(Path("fcg/water.fcg"));
    f.setPos(Vec3d(10.f, 2.f, 1.2f));
    f.forceRecomputeData();
    EXPECT_TRUE(regions.added.empty()) << "not active yet";

    f.onBecomeActive();
    ASSERT_EQ(regions.added.size(), 1u);
    EXPECT_EQ(regions.added[0].type, StringID("Swim"));
    // The frieze stands at depth 1.2, but the region is registered at the whole depth 1.
    EXPECT_EQ(regions.added[0].depth, 1.f);
    // The recorder holds a reference, not a pointer, so the polyline is looked up through the id
    // server while the frieze is active.
    const PolyLine* visual = DynamicCast<PolyLine>(m_ids->getObject(regions.added[0].object));
    ASSERT_NE(visual, nullptr);
    ASSERT_EQ(visual->getPosCount(), 2u);
    // Local point (4, 0) plus the position (10, 2).
    EXPECT_EQ(visual->getPosAt(1), Vec2d(14.f, 2.f)) << "in world space";
    EXPECT_EQ(visual->getOwnerFrise(), &f);

    f.onBecomeInactive();
    ASSERT_EQ(regions.removed.size(), 1u);
    EXPECT_EQ(regions.removed[0], regions.added[0].object);

    // Without the service nothing is registered.
    RegionServices::install(nullptr);
    f.onBecomeActive();
    // The count is still the one from the first activation.
    EXPECT_EQ(regions.added.size(), 1u);
}

// An actor that leaves the frieze's listeners when told.
class LeavingListener : public Actor {
public:
    // Counts the call first, then takes itself out of the list while the frieze is still
    // notifying. With no frieze set it just counts.
    void onEvent(Event*) override {
        ++told;
        if (frieze) {
            // Taken by reference, so the removal changes the frieze's own list.
            auto& list = frieze->getEventListeners();
            for (u32 i = 0; i < list.size(); ++i)
                if (list[i] == getRef()) {
                    list.removeAt(i);
                    break;
                }
        }
    }
    Frise* frieze = nullptr;
    int told = 0;
};

TEST_F(FriseBuild, EventsReachEveryListenerOnceAndSwitchTheCollision) {
    Frise f;
    LeavingListener a, b;
    a.frieze = &f;
    b.frieze = &f;
    // Order matters: when a removes itself from slot 0, b moves down into that slot. A plain walk
    // by index would go on to slot 1 and miss b.
    f.getEventListeners().push_back(a.getRef());
    f.getEventListeners().push_back(b.getRef());
    EventDisableCollision off;
    off.setDisable(1);
    f.onEvent(&off);
    EXPECT_EQ(a.told, 1);
    EXPECT_EQ(b.told, 1) << "a listener leaving does not hide the next one";
    EXPECT_TRUE(f.hasFriseFlag(Frise::Flag_CollisionDisabled));

    // Enabling on an inactive frieze records the flag only.
    EventDisableCollision on;
    on.setDisable(0);
    f.onEvent(&on);
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_CollisionDisabled));
    // This frieze was never activated, so enabling the collision must not register physics.
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_PhysicRegistered));
}

TEST_F(FriseBuild, AClonesRecordEqualsItsSource) {
    config("fcg/clone.fcg");
    // The second pass clones a frieze with no points, where both counts must still agree.
    for (bool withPoints : {true, false}) {
        Frise source;
        if (withPoints)
            points(source, {Vec2d(0.f, 0.f), Vec2d(3.f, 1.f)});
        source.setFriseConfig(Path("fcg/clone.fcg"));
        source.setThickness(2.f);
        // The clone belongs to the caller, which deletes it at the end of each pass.
        Pickable* copy = source.clone(nullptr, 0);
        ASSERT_NE(copy, nullptr);
        Frise* clone = static_cast<Frise*>(copy);
        EXPECT_EQ(clone->getConfig(), source.getConfig()) << withPoints;
        EXPECT_EQ(clone->getThickness(), 2.f) << withPoints;
        EXPECT_EQ(clone->getPointsList().getPosCount(), source.getPointsList().getPosCount()) << withPoints;
        // Everything compared so far is equal, but the clone must have an id of its own, or the
        // two would be one object to the id server.
        EXPECT_NE(clone->getObjectId(), source.getObjectId()) << withPoints;
        delete clone;
    }
}

} // namespace frisebuildtest
