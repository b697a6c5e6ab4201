// The world's cell grid: registration and layer choice, the cells that
// boxes and views reach, frustum projection, and the streaming that
// activates objects, loads and unloads their resources as views move.
#include "engine/world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/container/FixedArray.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Geometry.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/SceneManager.h"
#include "engine/object/Pickable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/scene/SubSceneComponent.h"
#include "engine/world/Cell.h"
#include "engine/world/ObjectGroup.h"
#include "support/StartupManagers.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace {

using namespace ZOK;

// Camera height at which a square camera (aspect 1, default field of view)
// shows `half` units each way at depth 0.
f32 heightForHalfView(f32 half) { return half / std::tan(0.5f * Camera::DefaultFocale); }

// A pickable with a box of half size (hx, hy) around its position.
class CellObject : public Pickable {
public:
    CellObject(f32 x, f32 y, f32 z, f32 hx, f32 hy) {
        setPos(Vec3d(x, y, z));
        setRelativeAABB(AABB(Vec2d(-hx, -hy), Vec2d(hx, hy)));
    }
};

// --- grid and registration ------------------------------------------------------------

class WorldGridTest : public ::testing::Test {
protected:
    // Worlds listen to the scene manager, which start-up makes first.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Scenes};

    void SetUp() override {
        m_ids = new IdServer();
        m_world = new World();
        m_world->createCellIndexes();
    }
    void TearDown() override {
        delete m_world;
        View::deleteAll();
        Pickable::registerAllModifiedInWorldCells();
        delete m_ids;
    }
    // A main view whose camera sits at (x, y) and shows `half` each way.
    Camera* makeMainView(f32 x, f32 y, f32 half) {
        View* view = View::createView("main", 1, 0);
        view->createCamera();
        view->setActive(1);
        view->getCamera()->forcePosition(Vec3d(x, y, heightForHalfView(half)));
        view->getCamera()->startFrame();
        return view->getCamera();
    }
    // (layer, column, row) of every cell holding the object.
    std::vector<std::vector<int>> cellsOf(const Pickable& p) const {
        std::vector<std::vector<int>> out;
        for (u32 layer = 0; layer < World::LayerCount; ++layer)
            for (u32 row = 0; row < m_world->getGridHeight(layer); ++row)
                for (u32 column = 0; column < m_world->getGridWidth(layer); ++column) {
                    const Cell* cell = m_world->getCellAtIndex(layer, u16(column), u16(row));
                    if (cell && cell->getObjects().find(p.getRef()) >= 0)
                        out.push_back({int(layer), int(column), int(row)});
                }
        return out;
    }
    static std::vector<std::vector<int>> range(int layer, int c0, int c1, int r0, int r1) {
        std::vector<std::vector<int>> out;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                out.push_back({layer, c, r});
        return out;
    }

    IdServer* m_ids = nullptr;
    World* m_world = nullptr;
};

TEST_F(WorldGridTest, GridSizesCellSizesAndPositions) {
    const u32 sizes[] = {250, 63, 32, 21};
    const f32 cells[] = {20.f, 80.f, 320.f, 1280.f};
    for (u32 layer = 0; layer < World::LayerCount; ++layer) {
        EXPECT_EQ(m_world->getGridWidth(layer), sizes[layer]);
        EXPECT_EQ(m_world->getGridHeight(layer), sizes[layer]);
        EXPECT_EQ(m_world->getCellSize(layer).x, cells[layer]);
        EXPECT_EQ(m_world->getOccupiedMin(layer).x, 1e19f);
        EXPECT_EQ(m_world->getGridValue(layer, 0, 0), u16(World::NoCell));
    }
    EXPECT_TRUE(m_world->usesCells());

    struct Case {
        f32 x, y;
        bool ok;
        int column, row;
    };
    const Case cases[] = {
        {0.f, 0.f, true, 125, 125}, {-2499.f, 2499.5f, true, 0, 249}, {-2499.5f, 0.f, false, 0, 0},
        {2500.f, 0.f, false, 0, 0}, {0.f, -2500.f, false, 0, 0},      {19.9f, -0.1f, true, 125, 124},
    };
    for (const Case& c : cases) {
        int column = -1, row = -1;
        EXPECT_EQ(m_world->getCellIndexAtPos(0, Vec2d(c.x, c.y), column, row), c.ok) << c.x << "," << c.y;
        if (c.ok) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
    }

    Cell* cell = m_world->createCellAt(1, 3, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getBox().m_min.x, 80.f * 3 - 2500.f);
    EXPECT_EQ(cell->getBox().m_max.y, 80.f * 8 - 2500.f);
    EXPECT_EQ(cell->getColumnBits(), 3u);
    EXPECT_EQ(m_world->getCellAtIndex(1, 3, 7), cell);
    EXPECT_EQ(m_world->getCellAtIndex(1, 63, 7), nullptr);
    EXPECT_EQ(m_world->getGridValue(1, 3, 7), 0u);
    EXPECT_EQ(m_world->createCellAt(1, 63, 0), nullptr) << "outside the grid";

    m_world->setIgnoreCells(1);
    EXPECT_FALSE(m_world->usesCells());
    EXPECT_EQ(m_world->getCellCount(1), 1u) << "cells stay";
    m_world->setIgnoreCells(0);
    EXPECT_TRUE(m_world->usesCells());
    EXPECT_EQ(m_world->getCellAtIndex(1, 3, 7), nullptr) << "the new grid names no cell";
}

// The end of a world's load asks for the grid again (setIgnoreCells(0));
// a world loaded at once has registered its scene by then, and an object
// that does not move never registers again.
TEST_F(WorldGridTest, AskingAgainForTheGridKeepsTheCellsObjectsRegisteredIn) {
    CellObject p(0.f, 0.f, 0.f, 9.5f, 9.5f);
    m_world->registerOrRemoveObjectInCells(&p, 0);
    const std::vector<std::vector<int>> cells = cellsOf(p);
    ASSERT_EQ(cells, range(0, 124, 126, 124, 126));
    const u32 count = m_world->getCellCount(0);

    m_world->setIgnoreCells(0);
    m_world->createCellIndexes();
    EXPECT_EQ(cellsOf(p), cells);
    EXPECT_EQ(m_world->getCellCount(0), count) << "no cell made anew";
    m_world->registerOrRemoveObjectInCells(&p, 1);
    EXPECT_TRUE(cellsOf(p).empty()) << "and it leaves them as usual";
}

TEST_F(WorldGridTest, RegistrationChoosesTheLayerAndTheCells) {
    makeMainView(0.f, 0.f, 100.f); // per-distance half extents about (1, 0.47)
    struct Case {
        const char* what;
        f32 x, y, z, hx, hy;
        int layer, c0, c1, r0, r1;
    };
    const Case cases[] = {
        // A 5x5 box inside one cell also takes the cells right and above.
        {"5x5", 4.5f, 4.5f, 0.f, 2.5f, 2.5f, 0, 125, 126, 125, 126},
        // 30x10 does not fit 20, fits 80 and is small for it: back to 0.
        {"30x10", 100.f, 0.f, 0.f, 15.f, 5.f, 0, 129, 131, 124, 126},
        {"19x19", 0.f, 0.f, 0.f, 9.5f, 9.5f, 0, 124, 126, 124, 126},
        {"79x79 stays in 1", 0.f, 0.f, 0.f, 39.5f, 39.5f, 1, 30, 32, 30, 32},
        {"330x330 fits 1280, small for it: 2", 0.f, 0.f, 0.f, 165.f, 165.f, 2, 7, 9, 7, 9},
        {"1300 wide: 3", 0.f, 0.f, 0.f, 650.f, 5.f, 3, 1, 3, 1, 2},
        // 10x10 at 50 in front of depth 0 grows by (50, 23.6): 110 x 57.
        {"near the eye", 0.f, 0.f, -50.f, 5.f, 5.f, 1, 30, 32, 30, 32},
        {"behind depth 0", 0.f, 0.f, 50.f, 5.f, 5.f, 0, 124, 126, 124, 126},
        // Beyond the grid: the border cells.
        {"beyond right", 3000.f, 0.f, 0.f, 1.f, 1.f, 0, 249, 249, 124, 126},
        {"beyond left and below", -3000.f, -4000.f, 0.f, 1.f, 1.f, 0, 0, 0, 0, 0},
        {"beyond above, straddling", 2495.f, 2600.f, 0.f, 10.f, 10.f, 0, 249, 249, 249, 249},
        {"far beyond on layer 3", 40000.f, 0.f, 0.f, 650.f, 5.f, 3, 20, 20, 1, 2},
    };
    for (const Case& c : cases) {
        CellObject p(c.x, c.y, c.z, c.hx, c.hy);
        m_world->registerOrRemoveObjectInCells(&p, 0);
        EXPECT_EQ(p.getCellLayer(), u32(c.layer)) << c.what;
        EXPECT_EQ(cellsOf(p), range(c.layer, c.c0, c.c1, c.r0, c.r1)) << c.what;
        EXPECT_TRUE(p.getPlacementFlags() & World::Placement_RegisteredInCells) << c.what;
        m_world->registerOrRemoveObjectInCells(&p, 1);
        EXPECT_TRUE(cellsOf(p).empty()) << c.what;
    }
    EXPECT_EQ(m_world->getMinDepth(), -50.f);
    EXPECT_EQ(m_world->getMaxDepth(), 50.f);
    // Occupied bounds hold every cell that received an object.
    EXPECT_EQ(m_world->getOccupiedMin(0).x, -2500.f);
    EXPECT_EQ(m_world->getOccupiedMax(0).x, 2500.f);
}

// Registering an object of a sub-scene grows its holder's box (and the
// component's inner box) to hold the object, relative to the holder.
TEST_F(WorldGridTest, RegisteringSubSceneContentGrowsTheHoldersBox) {
    SubSceneActor holder;
    SubSceneComponent* component = SubSceneComponent::CreateNewObjectStatic();
    holder.addComponent(component);
    ASSERT_EQ(holder.getSubSceneComponent(), component);
    holder.setPos(Vec3d(10.f, 0.f, 0.f));
    Scene content;
    content.setSubSceneActorHolder(&holder);
    Actor* inner = Actor::CreateNewObjectStatic();
    inner->setPos(Vec3d(100.f, 50.f, 0.f));
    inner->setRelativeAABB(AABB(Vec2d(-2.f, -2.f), Vec2d(2.f, 2.f)));
    content.registerPickable(inner);
    content.flushPending(0);
    ASSERT_EQ(inner->getScene(), &content);

    m_world->registerOrRemoveObjectInCells(inner, 0);
    EXPECT_EQ(component->getInnerRelativeAABB().m_max, Vec2d(92.f, 52.f));
    EXPECT_TRUE(holder.updateAbsoluteAABB().contains(Vec2d(102.f, 52.f)));
    EXPECT_TRUE(holder.updateAbsoluteAABB().contains(Vec2d(98.f, 48.f)));
    m_world->registerOrRemoveObjectInCells(inner, 1);
}

TEST_F(WorldGridTest, WithoutAMainViewNothingGrowsByDepth) {
    CellObject p(0.f, 0.f, -50.f, 5.f, 5.f);
    m_world->registerOrRemoveObjectInCells(&p, 0);
    EXPECT_EQ(p.getCellLayer(), 0u);
    EXPECT_EQ(p.getCellUpdateBox().m_min.x, -5.f);
    EXPECT_EQ(p.getAABB().m_max.x, 5.f) << "the absolute box is stored";
}

TEST_F(WorldGridTest, MovingKeepsSharedCellsAndRemovingEmptiesThem) {
    CellObject p(4.5f, 4.5f, 0.f, 2.5f, 2.5f);
    m_world->registerOrRemoveObjectInCells(&p, 0);
    ASSERT_EQ(cellsOf(p), range(0, 125, 126, 125, 126));

    p.setPos(Vec3d(24.5f, 4.5f, 0.f));
    m_world->registerOrRemoveObjectInCells(&p, 0);
    EXPECT_EQ(cellsOf(p), range(0, 126, 127, 125, 126));
    const Cell* shared = m_world->getCellAtIndex(0, 126, 125);
    EXPECT_EQ(shared->getObjectCount(), 1u) << "no second entry in a cell it stayed in";

    // A move below 0.1 changes nothing.
    p.setPos(Vec3d(24.55f, 4.5f, 0.f));
    m_world->registerOrRemoveObjectInCells(&p, 0);
    EXPECT_EQ(p.getCellUpdateBox().m_min.x, 22.f);

    // A change of layer moves it to the other layer's cells.
    p.setRelativeAABB(AABB(Vec2d(-39.5f, -39.5f), Vec2d(39.5f, 39.5f)));
    m_world->registerOrRemoveObjectInCells(&p, 0);
    ASSERT_EQ(p.getCellLayer(), 1u);
    EXPECT_EQ(cellsOf(p).front()[0], 1);
    EXPECT_EQ(cellsOf(p).back()[0], 1);

    m_world->registerOrRemoveObjectInCells(&p, 1);
    EXPECT_TRUE(cellsOf(p).empty());

    // Not allowed in cells: left alone.
    CellObject q(0.f, 0.f, 0.f, 1.f, 1.f);
    q.setAllowedCell(0);
    m_world->registerOrRemoveObjectInCells(&q, 0);
    EXPECT_TRUE(cellsOf(q).empty());
    EXPECT_FALSE(q.getCellUpdateBox().isValid());
    // Never registered: removal does nothing.
    CellObject r(0.f, 0.f, 0.f, 1.f, 1.f);
    m_world->registerOrRemoveObjectInCells(&r, 1);
    // Without a grid nothing is registered.
    m_world->ignoreCells();
    m_world->registerOrRemoveObjectInCells(&r, 0);
    EXPECT_FALSE(r.getCellUpdateBox().isValid());
}

TEST_F(WorldGridTest, ASpawnedActorsFirstRegistrationMarksItsCellsForLoading) {
    Actor loaded;
    loaded.setPos(Vec3d(0.f, 0.f, 0.f));
    m_world->registerOrRemoveObjectInCells(&loaded, 0);
    EXPECT_FALSE(m_world->getCellAtIndex(0, 125, 125)->isLoadNow());

    Actor spawned;
    spawned.setActorFlag(Actor::ActorFlag_Spawned, true);
    spawned.setPos(Vec3d(100.f, 0.f, 0.f));
    m_world->registerOrRemoveObjectInCells(&spawned, 0);
    EXPECT_TRUE(m_world->getCellAtIndex(0, 130, 125)->isLoadNow());
    m_world->getCellAtIndex(0, 130, 125)->setLoadNow(false);
    spawned.setPos(Vec3d(100.f, 20.f, 0.f));
    m_world->registerOrRemoveObjectInCells(&spawned, 0);
    EXPECT_FALSE(m_world->getCellAtIndex(0, 130, 126)->isLoadNow()) << "only its first registration";
    m_world->registerOrRemoveObjectInCells(&loaded, 1);
    m_world->registerOrRemoveObjectInCells(&spawned, 1);
}

TEST_F(WorldGridTest, CellsFromABoxKeepToTheOccupiedBoundsAndTheMargins) {
    // One object in the middle of each cell of row 125, columns 100 to 150
    // (each also reaches the next column and row).
    std::vector<CellObject*> objects;
    for (int c = 100; c <= 150; ++c) {
        objects.push_back(new CellObject(-2500.f + 20.f * c + 10.f, 10.f, 0.f, 1.f, 1.f));
        m_world->registerOrRemoveObjectInCells(objects.back(), 0);
    }
    // Columns of the listed cells of row 125, in list order.
    auto columnsOf = [&](const World::CellIndexList& list) {
        std::vector<int> columns;
        for (u32 i = 0; i < list.size(); ++i) {
            const Cell* cell = m_world->getCell(0, list[i]);
            if (cell->getBox().m_min.y == 0.f)
                columns.push_back(int((cell->getBox().m_min.x + 2500.f) / 20.f));
        }
        return columns;
    };
    auto x = [](int column, f32 offset) { return -2500.f + 20.f * f32(column) + offset; };

    // Any-frame query over columns 120 to 121: collected with a margin of 3,
    // nothing enabled.
    World::CellIndexList out;
    m_world->getCellsFromBox(0, Vec2d(x(120, 5.f), 5.f), Vec2d(x(121, 5.f), 15.f), out, World::AnyFrame, 1, 1);
    EXPECT_EQ(columnsOf(out), (std::vector<int>{117, 118, 119, 120, 121, 122, 123, 124}));
    EXPECT_TRUE(m_world->getEnabledCells(0).empty());
    // Unique: asking again adds nothing.
    const u32 size = out.size();
    m_world->getCellsFromBox(0, Vec2d(x(120, 5.f), 5.f), Vec2d(x(121, 5.f), 15.f), out, World::AnyFrame, 1, 1);
    EXPECT_EQ(out.size(), size);

    // A frame query also enables the cells within a margin of 1.
    out.clear();
    m_world->getCellsFromBox(0, Vec2d(x(120, 5.f), 5.f), Vec2d(x(121, 5.f), 15.f), out, 50, 0, 1);
    EXPECT_EQ(columnsOf(m_world->getEnabledCells(0)), (std::vector<int>{119, 120, 121, 122}));
    for (u32 i = 0; i < m_world->getEnabledCells(0).size(); ++i) {
        const Cell* cell = m_world->getCell(0, m_world->getEnabledCells(0)[i]);
        EXPECT_TRUE(cell->isEnabled());
        EXPECT_EQ(cell->getLastEnabledFrame(), 50u);
    }
    EXPECT_EQ(columnsOf(out), (std::vector<int>{117, 118, 119, 120, 121, 122, 123, 124}));
    m_world->clearCellsEnable(0);
    EXPECT_TRUE(m_world->getEnabledCells(0).empty());
    EXPECT_FALSE(m_world->getCellAtIndex(0, 120, 125)->isEnabled());

    // A query beyond the occupied bounds becomes the band up to their edge
    // (the last occupied column is 151).
    out.clear();
    m_world->getCellsFromBox(0, Vec2d(x(170, 0.f), 5.f), Vec2d(x(171, 0.f), 15.f), out, World::AnyFrame, 1, 0);
    EXPECT_EQ(columnsOf(out), (std::vector<int>{149, 150, 151}));

    // A query that reaches past the grid's edge still gets the cells inside.
    CellObject edge(2495.f, 10.f, 0.f, 1.f, 1.f);
    m_world->registerOrRemoveObjectInCells(&edge, 0);
    out.clear();
    m_world->getCellsFromBox(0, Vec2d(2490.f, 5.f), Vec2d(2600.f, 15.f), out, World::AnyFrame, 1, 0);
    EXPECT_EQ(columnsOf(out), (std::vector<int>{249}));
    m_world->registerOrRemoveObjectInCells(&edge, 1);

    for (CellObject* o : objects) {
        m_world->registerOrRemoveObjectInCells(o, 1);
        delete o;
    }
}

TEST_F(WorldGridTest, AWideFrameQueryIsCutTo101CellsAroundItsCentre) {
    std::vector<CellObject*> objects;
    for (int c = 0; c < 250; c += 1) {
        objects.push_back(new CellObject(-2500.f + 20.f * c + 10.f, 10.f, 0.f, 1.f, 1.f));
        m_world->registerOrRemoveObjectInCells(objects.back(), 0);
    }
    World::CellIndexList out;
    m_world->getCellsFromBox(0, Vec2d(-2490.f, 5.f), Vec2d(2490.f, 15.f), out, 9, 1, 0);
    int lo = 1000, hi = -1;
    for (u32 i = 0; i < out.size(); ++i) {
        const Cell* cell = m_world->getCell(0, out[i]);
        const int c = int((cell->getBox().m_min.x + 2500.f) / 20.f);
        lo = c < lo ? c : lo;
        hi = c > hi ? c : hi;
    }
    // Columns 0 to 249 recentred on 124: 74 to 174, plus the margin of 3.
    EXPECT_EQ(lo, 71);
    EXPECT_EQ(hi, 177);
    for (CellObject* o : objects) {
        m_world->registerOrRemoveObjectInCells(o, 1);
        delete o;
    }
}

TEST(WorldClipping, PolygonsAreClippedToTheNegativeSideOfAPlane) {
    World::ClipPolygon square;
    square.push_back(Vec3d(-1.f, -1.f, 0.f));
    square.push_back(Vec3d(1.f, -1.f, 0.f));
    square.push_back(Vec3d(1.f, 1.f, 0.f));
    square.push_back(Vec3d(-1.f, 1.f, 0.f));
    World::ClipPolygon out;
    // Keep x < 0.5.
    const Plane plane(Vec3d(1.f, 0.f, 0.f), 0.5f);
    World::intersectPolygonWithNegativePlane(square, out, plane);
    ASSERT_EQ(out.size(), 4u);
    f32 maxX = -10.f, minX = 10.f;
    for (u32 i = 0; i < out.size(); ++i) {
        maxX = out[i].x > maxX ? out[i].x : maxX;
        minX = out[i].x < minX ? out[i].x : minX;
    }
    EXPECT_FLOAT_EQ(maxX, 0.5f);
    EXPECT_FLOAT_EQ(minX, -1.f);

    World::ClipPolygon empty;
    World::intersectPolygonWithNegativePlane(empty, out, plane);
    EXPECT_EQ(out.size(), 0u);
    World::ClipPolygon point;
    point.push_back(Vec3d(0.f, 0.f, 0.f));
    World::intersectPolygonWithNegativePlane(point, out, plane);
    EXPECT_EQ(out.size(), 1u);
    point[0] = Vec3d(2.f, 0.f, 0.f);
    World::intersectPolygonWithNegativePlane(point, out, plane);
    EXPECT_EQ(out.size(), 0u);
    // Wholly outside.
    World::intersectPolygonWithNegativePlane(square, out, Plane(Vec3d(1.f, 0.f, 0.f), -2.f));
    EXPECT_EQ(out.size(), 0u);
}

TEST_F(WorldGridTest, TheFrustumIsProjectedOnAPlaneOfDepth) {
    Camera* camera = makeMainView(100.f, 50.f, 40.f);
    AABB box;
    ASSERT_TRUE(m_world->projectFrustumOnPlane(camera, 0.f, 0, box));
    EXPECT_NEAR(box.m_min.x, 60.f, 1e-2f);
    EXPECT_NEAR(box.m_max.x, 140.f, 1e-2f);
    EXPECT_NEAR(box.m_min.y, 10.f, 1e-2f);
    EXPECT_NEAR(box.m_max.y, 90.f, 1e-2f);
    // At depth -10: the section is wider, then grown by deltaXY * 10.
    ASSERT_TRUE(m_world->projectFrustumOnPlane(camera, -10.f, 0, box));
    const f32 z = camera->getPosition().z;
    const f32 half = 40.f * (z + 10.f) / z;
    EXPECT_NEAR(box.m_max.x, 100.f + half + 10.f * camera->getDeltaXY().x, 1e-2f);
    EXPECT_NEAR(box.m_max.y, 50.f + half + 10.f * camera->getDeltaXY().y, 1e-2f);
    // Behind the eye nothing remains: the camera's point.
    EXPECT_FALSE(m_world->projectFrustumOnPlane(camera, z + 10.f, 0, box));
    EXPECT_EQ(box.m_min.x, 100.f);
    EXPECT_EQ(box.m_max.y, 50.f);
    // Between the eye and the near plane only the near clip removes it.
    EXPECT_TRUE(m_world->projectFrustumOnPlane(camera, z - 0.5f, 0, box));
    EXPECT_FALSE(m_world->projectFrustumOnPlane(camera, z - 0.5f, 1, box));
}

TEST_F(WorldGridTest, ViewRectanglesComeFromTheCameraTheTargetOrTheLastOne) {
    Camera* camera = makeMainView(0.f, 0.f, 40.f);
    View* view = View::m_mainView;
    AABB box;
    ASSERT_TRUE(m_world->projectViewToAABB(view, box));
    EXPECT_NEAR(box.m_max.x, 40.f, 1e-2f);
    EXPECT_NEAR(view->getLastRect().m_max.x, 40.f, 1e-2f) << "stored as the cell rectangle";

    // With the depth range: the frustum at the objects' depths too.
    CellObject nearObject(0.f, 0.f, -20.f, 1.f, 1.f);
    m_world->registerOrRemoveObjectInCells(&nearObject, 0);
    camera->setUseDepthRange(1);
    ASSERT_TRUE(m_world->projectViewToAABB(view, box));
    EXPECT_GT(box.m_max.x, 40.f + 20.f);
    camera->setUseDepthRange(0);
    m_world->registerOrRemoveObjectInCells(&nearObject, 1);

    View* target = View::createView("t", 0, 1);
    target->setTargetAABB(AABB(Vec2d(1.f, 2.f), Vec2d(3.f, 4.f)));
    ASSERT_TRUE(m_world->projectViewToAABB(target, box));
    EXPECT_EQ(box.m_min.y, 2.f);
    target->setUseLastRect(1);
    target->setLastRect(AABB(Vec2d(7.f, 7.f), Vec2d(8.f, 8.f)));
    ASSERT_TRUE(m_world->projectViewToAABB(target, box));
    EXPECT_EQ(box.m_min.x, 7.f);

    View* none = View::createView("n", 0, 0);
    ASSERT_TRUE(m_world->projectViewToAABB(none, box));
    EXPECT_FALSE(box.isValid());
    none->setRectSource(View::RectSource_Camera);
    EXPECT_FALSE(m_world->projectViewToAABB(none, box)) << "no camera";
}

// --- streaming ---------------------------------------------------------------------------

// An actor that records what the world does to it, frame by frame.
class StreamedActor : public Actor {
public:
    void onBecomeActive() override {
        if (!isActive())
            activations.push_back(Singletons::m_this.getFrameCount());
        Actor::onBecomeActive();
    }
    void onBecomeInactive() override {
        if (isActive())
            deactivations.push_back(Singletons::m_this.getFrameCount());
        Actor::onBecomeInactive();
    }
    void loadResources() override {
        if (!areResourcesLoaded())
            loads.push_back(Singletons::m_this.getFrameCount());
        Actor::loadResources();
    }
    void unloadResources() override {
        if (areResourcesLoaded())
            unloads.push_back(Singletons::m_this.getFrameCount());
        Actor::unloadResources();
    }
    bool updatePhysicalReady() override {
        ++readyChecks;
        if (readyWhenAsked)
            setFlag(Flag_PhysicalReady, true);
        return isPhysicalReady();
    }

    bool readyWhenAsked = true;
    int readyChecks = 0;
    std::vector<u32> activations, deactivations, loads, unloads;
};

class WorldStreamingTest : public actortest::ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        ASSERT_NE(SceneManager::create(), nullptr);
        Singletons::m_this.setFrameCount(100);
        m_world = new World();
        m_world->createCellIndexes();
        m_scene = new Scene();
        m_world->addScene(m_scene);
        m_world->setActive(1);
        View* view = View::createView("main", 1, 0);
        view->createCamera();
        view->setActive(1);
        m_camera = view->getCamera();
    }
    void TearDown() override {
        delete m_scene;
        delete m_world;
        View::deleteAll();
        World::m_loadResourcesMask = 7;
        SceneManager::destroy();
        Singletons::m_this.setFrameCount(0);
        ActorFixture::TearDown();
    }

    // An actor of the scene with a box of half size h at (x, y), registered
    // in the cells as a moved object is.
    StreamedActor* add(f32 x, f32 y, f32 h, Pickable::UpdateType type = Pickable::UpdateType_CellEnabled) {
        StreamedActor* a = new (MemoryId::mId_Actor) StreamedActor();
        m_scene->registerPickable(a);
        m_scene->flushPending(0);
        a->setRelativeAABB(AABB(Vec2d(-h, -h), Vec2d(h, h)));
        a->setUpdateType(type, 1);
        a->setPos(Vec3d(x, y, 0.f));
        return a;
    }
    void registerMoved() { Pickable::registerAllModifiedInWorldCells(); }
    void lookAt(f32 x, f32 y, f32 half) { m_camera->forcePosition(Vec3d(x, y, heightForHalfView(half))); }

    // One frame as the world manager runs it.
    void frame() {
        Singletons::m_this.advanceFrame();
        for (u32 i = 0; i < View::m_views.size(); ++i)
            if (View::m_views[i]->isActive() && View::m_views[i]->getCamera())
                View::m_views[i]->getCamera()->startFrame();
        m_world->swapActiveObjectsList();
        m_world->flushPending();
        m_world->startFrame();
        ObjectGroup* groups = World::getFrameLists().m_updateGroups;
        groups[0].clear();
        groups[1].clear();
    }
    u32 now() const { return Singletons::m_this.getFrameCount(); }

    World* m_world = nullptr;
    Scene* m_scene = nullptr;
    Camera* m_camera = nullptr;
};

// Layer-0 column of x.
int columnOf(f32 x) { return int(std::floor((x + 2500.f) / 20.f)); }

// Three hundred actors along a line; the camera pans across them. Each
// actor becomes active in exactly the frames in which the cell it lies in
// is within one cell of the camera's view (cell-enabled actors), or in
// which its box also overlaps the view (on-screen actors), and inactive in
// the others.
TEST_F(WorldStreamingTest, ActorsAreActiveExactlyWhileTheirCellIsReached) {
    const int count = 300;
    std::vector<StreamedActor*> actors;
    std::vector<f32> xs;
    for (int i = 0; i < count; ++i) {
        const f32 x = -1495.f + 10.f * f32(i);
        xs.push_back(x);
        actors.push_back(add(x, 3.f, 1.f, i % 2 ? Pickable::UpdateType_OnScreen : Pickable::UpdateType_CellEnabled));
    }
    registerMoved();

    const f32 half = 50.f;
    std::vector<std::vector<u32>> expectedActivations(count);
    bool wasExpected[count] = {};
    for (int f = 0; f < 370; ++f) {
        const f32 cx = -1299.5f + 7.f * f32(f);
        lookAt(cx, 10.f, half);
        frame();
        const int first = columnOf(cx - half), last = columnOf(cx + half);
        for (int i = 0; i < count; ++i) {
            const int k = columnOf(xs[i] - 1.f);
            bool expected = k >= first - 1 && k <= last + 1;
            if (i % 2)
                expected = expected && xs[i] + 1.f >= cx - half && xs[i] - 1.f <= cx + half;
            ASSERT_EQ(actors[i]->isActive(), expected) << "actor " << i << " frame " << f;
            if (expected && !wasExpected[i])
                expectedActivations[i].push_back(now());
            wasExpected[i] = expected;
        }
    }
    int reached = 0;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(actors[i]->activations, expectedActivations[i]) << "actor " << i;
        reached += !expectedActivations[i].empty();
        EXPECT_EQ(actors[i]->deactivations.size() + (wasExpected[i] ? 1 : 0), actors[i]->activations.size())
            << "actor " << i;
    }
    EXPECT_GT(reached, 250);
}

TEST_F(WorldStreamingTest, ResourcesLoadOneColumnInEightPerFrameAndUnloadWhenOutOfRange) {
    // Point boxes on cell corners: each actor lies in one cell only, in
    // columns 120 to 135 of row 125.
    std::vector<StreamedActor*> actors;
    for (int c = 120; c <= 135; ++c)
        actors.push_back(add(-2500.f + 20.f * c, 0.f, 0.f));
    // Far actors keep the occupied bounds wide.
    StreamedActor* far = add(-2000.f, 0.f, 0.f);
    registerMoved();

    lookAt(-2500.f + 20.f * 127.5f, 0.f, 300.f);
    std::vector<u32> loadedAt(actors.size(), 0);
    for (int f = 0; f < 8; ++f) {
        frame();
        for (u32 i = 0; i < actors.size(); ++i) {
            const u32 column = 120 + i;
            if ((now() & 7) == (column & 7))
                loadedAt[i] = now();
            EXPECT_TRUE(actors[i]->isActive()) << "active at once, loaded on its slot";
            ASSERT_EQ(actors[i]->loads.size(), loadedAt[i] ? 1u : 0u) << "column " << column << " frame " << now();
            if (loadedAt[i]) {
                EXPECT_EQ(actors[i]->loads[0], loadedAt[i]) << "column " << column;
            }
        }
    }
    EXPECT_TRUE(far->loads.empty());

    // Leaving the range unloads at once; active objects keep theirs.
    lookAt(-2000.f, 0.f, 40.f);
    frame();
    for (StreamedActor* a : actors) {
        ASSERT_EQ(a->unloads.size(), 1u);
        EXPECT_EQ(a->unloads[0], now());
        EXPECT_FALSE(a->isActive());
    }
    EXPECT_TRUE(far->isActive());
    EXPECT_TRUE(far->unloads.empty());
}

TEST_F(WorldStreamingTest, CellsOutsideTheEnableMarginLoadOnTheirSlotAtMostFiveReadyPerFrame) {
    // The camera shows columns 124 to 125; eight actors lie in column 128,
    // which the collect margin (3) reaches but the enable margin (1) does
    // not, so only the streaming asks them to get ready.
    StreamedActor* anchor = add(-2500.f + 20.f * 124 + 10.f, 10.f, 1.f);
    std::vector<StreamedActor*> waiting;
    for (int i = 0; i < 8; ++i) {
        waiting.push_back(add(-2500.f + 20.f * 128, 0.f, 0.f));
        waiting.back()->setFlag(Pickable::Flag_PhysicalReady, false);
    }
    registerMoved();
    lookAt(-2500.f + 20.f * 125, 10.f, 15.f);

    // Column 128 is visited on frames where (frame & 7) == 0.
    while ((now() + 1) % 8 != 0) {
        frame();
        for (StreamedActor* a : waiting)
            EXPECT_TRUE(a->loads.empty());
    }
    frame();
    int ready = 0;
    for (StreamedActor* a : waiting) {
        EXPECT_EQ(a->loads.size(), 1u);
        ready += a->isPhysicalReady();
        EXPECT_FALSE(a->isActive());
    }
    EXPECT_EQ(ready, 5) << "five actors per layer and frame";
    EXPECT_TRUE(anchor->isActive());

    // With the mask at every frame the rest follow on the next frame.
    World::m_loadResourcesMask = 0xFFFFFFFFu;
    frame();
    ready = 0;
    for (StreamedActor* a : waiting)
        ready += a->isPhysicalReady();
    EXPECT_EQ(ready, 8);
}

TEST_F(WorldStreamingTest, SecondaryViewsAddCellsOnlyWhereTheyShowMore) {
    StreamedActor* centre = add(10.f, 10.f, 1.f);
    StreamedActor* right = add(510.f, 10.f, 1.f);
    StreamedActor* farRight = add(2010.f, 10.f, 1.f);
    registerMoved();
    lookAt(0.f, 0.f, 100.f);

    // Inside the main view: nothing more.
    View* inside = View::createView("inside", 0, 0);
    inside->setTargetAABB(AABB(Vec2d(-50.f, -50.f), Vec2d(50.f, 50.f)));
    inside->setActive(1);
    frame();
    EXPECT_TRUE(centre->isActive());
    EXPECT_FALSE(right->isActive());

    // Sticking out to the right by more than half its area.
    View* side = View::createView("side", 0, 0);
    side->setTargetAABB(AABB(Vec2d(50.f, -50.f), Vec2d(550.f, 50.f)));
    side->setActive(1);
    frame();
    EXPECT_TRUE(right->isActive());

    // Overlapping, but too little outside: skipped and given the main rectangle.
    side->setTargetAABB(AABB(Vec2d(-90.f, -50.f), Vec2d(150.f, 50.f)));
    frame();
    EXPECT_FALSE(right->isActive());
    EXPECT_NEAR(side->getLastRect().m_max.x, 100.f, 1e-2f);

    // A prefetch view (fixed cell query) streams resources but activates
    // nothing; a view with no rectangle adds nothing.
    View::deleteView(side);
    View* prefetch = View::createView("prefetch", 0, 1);
    prefetch->setTargetAABB(AABB(Vec2d(1990.f, 0.f), Vec2d(2030.f, 20.f)));
    prefetch->setActive(1);
    View* empty = View::createView("empty", 0, 0);
    empty->setActive(1);
    World::m_loadResourcesMask = 0xFFFFFFFFu;
    frame();
    EXPECT_FALSE(farRight->isActive());
    EXPECT_EQ(farRight->loads.size(), 1u);
    EXPECT_FALSE(right->isActive());
}

TEST_F(WorldStreamingTest, AViewReachingPastTheGridsEdgeStillActivatesTheEdgeCells) {
    // Straddling the right edge: registered in the border column 249.
    StreamedActor* edge = add(2495.f, 10.f, 10.f);
    StreamedActor* inside = add(2450.f, 10.f, 1.f);
    registerMoved();
    ASSERT_EQ(edge->getCellLayer(), 0u);
    lookAt(2480.f, 10.f, 50.f); // shows 2430 to 2530
    frame();
    EXPECT_TRUE(edge->isActive());
    EXPECT_TRUE(inside->isActive());
}

TEST_F(WorldStreamingTest, AnObjectWhollyBeyondTheGridBecomesActiveInItsBorderCell) {
    StreamedActor* beyond = add(2600.f, 10.f, 1.f);
    registerMoved();
    ASSERT_EQ(beyond->getCellLayer(), 0u);
    lookAt(2560.f, 10.f, 50.f); // shows 2510 to 2610, past the edge
    frame();
    EXPECT_TRUE(beyond->isActive());
    frame();
    EXPECT_TRUE(beyond->isActive()) << "kept in its border cell";
}

TEST_F(WorldStreamingTest, PendingDeactivationsAndAlwaysActiveActors) {
    StreamedActor* a = add(10.f, 10.f, 1.f);
    StreamedActor* far = add(1010.f, 10.f, 1.f);
    registerMoved();
    lookAt(0.f, 0.f, 100.f);
    frame();
    ASSERT_TRUE(a->isActive());
    m_world->addPendingDeactivation(a->getRef());
    frame();
    EXPECT_EQ(a->deactivations.size(), 1u) << "deactivated at the next frame start";
    EXPECT_TRUE(m_world->getPendingDeactivations().empty());

    EXPECT_FALSE(far->isActive());
    m_scene->setAlwaysActiveActor(far, 1);
    frame();
    EXPECT_TRUE(far->isActive());
    frame();
    EXPECT_TRUE(far->isActive());
    EXPECT_EQ(far->activations.size(), 1u);
}

TEST_F(WorldStreamingTest, AWorldWithoutCellsActivatesEveryEnabledObject) {
    StreamedActor* a = add(10.f, 10.f, 1.f);
    StreamedActor* b = add(2400.f, -2400.f, 1.f);
    StreamedActor* off = add(0.f, 0.f, 1.f);
    off->disable();
    m_world->setIgnoreCells(1);
    EXPECT_EQ(a->isAllowedInCells(), 0);
    lookAt(0.f, 0.f, 10.f);
    frame();
    frame();
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(off->isActive());
    EXPECT_EQ(a->activations.size(), 1u);
    EXPECT_TRUE(a->loads.empty()) << "the cells load nothing";
}

TEST_F(WorldStreamingTest, PhysicalReadinessOfAnArea) {
    StreamedActor* a = add(10.f, 10.f, 1.f);
    registerMoved();
    const AABB area(Vec2d(0.f, 0.f), Vec2d(20.f, 20.f));
    EXPECT_TRUE(m_world->isPhysicalReady(area));
    a->setFlag(Pickable::Flag_PhysicalReady, false);
    a->readyWhenAsked = false;
    EXPECT_FALSE(m_world->isPhysicalReady(area));
    EXPECT_EQ(a->loads.size(), 1u) << "asked to load";
    a->readyWhenAsked = true;
    EXPECT_TRUE(m_world->isPhysicalReady(area));
    m_world->setLoading(1);
    EXPECT_FALSE(m_world->isPhysicalReady(area));
    m_world->setLoading(0);
}

} // namespace
