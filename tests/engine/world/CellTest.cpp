#include "engine/world/Cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/id/IdServer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/object/Pickable.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

class CellPickable : public Pickable {
public:
    void onBecomeActive() override {
        ++activations;
        Pickable::onBecomeActive();
        if (hook)
            hook(this);
    }
    bool updatePhysicalReady() override {
        if (readyAfterUpdate)
            setFlag(Flag_PhysicalReady, true);
        return isPhysicalReady();
    }
    void loadResources() override {
        ++resourceLoads;
        Pickable::loadResources();
    }
    // A box of half size h around the position, on a given update type.
    void place(f32 x, f32 y, f32 z, f32 h, UpdateType type) {
        setPos(Vec3d(x, y, z));
        setRelativeAABB(AABB(Vec2d(-h, -h), Vec2d(h, h)));
        setUpdateType(type, 1);
    }
    void setNotReady() { setFlag(Flag_PhysicalReady, false); }

    int activations = 0;
    int resourceLoads = 0;
    bool readyAfterUpdate = false;
    std::function<void(CellPickable*)> hook;
};

class CellTest : public ::testing::Test {
protected:
    // Worlds listen to the scene manager, which start-up makes first.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Scenes};

    void SetUp() override {
        m_ids = new IdServer();
        m_world = new World();
        // The cell spans (0,0)-(10,10); the view shows (-100,-100)-(100,100).
        m_cell.init(Vec2d(0.f, 0.f), Vec2d(10.f, 10.f), 13, 2, m_world);
        // Main view: a square camera (aspect 1, a quarter turn of field of
        // view) that shows (-100,-100)-(100,100) at depth 0; its
        // per-distance half extents are (tan(pi/4), tan(pi/4 * 456/812)),
        // about (1, 0.47).
        m_view = View::createView("main", 1, 0);
        ASSERT_TRUE(m_view->createCamera());
        m_view->getCamera()->forcePosition(Vec3d(0.f, 0.f, 100.f / std::tan(0.5f * Camera::DefaultFocale)));
        m_view->getCamera()->startFrame();
    }
    void TearDown() override {
        View::deleteAll();
        for (CellPickable* p : m_objects)
            delete p;
        delete m_world;
        delete m_ids;
    }
    CellPickable* make(f32 x, f32 y, f32 z = 0.f, f32 h = 1.f,
                       Pickable::UpdateType type = Pickable::UpdateType_CellEnabled) {
        CellPickable* p = new CellPickable();
        p->place(x, y, z, h, type);
        m_objects.push_back(p);
        m_cell.addObject(p->getRef(), 0, 1);
        return p;
    }
    bool inCell(Pickable* p) const { return m_cell.getObjects().find(p->getRef()) >= 0; }
    // m_solvedPointers matches the handles index for index.
    void expectAligned() const {
        ASSERT_EQ(Cell::m_solvedPointers.size(), m_cell.getObjectCount());
        for (u32 i = 0; i < m_cell.getObjectCount(); ++i)
            EXPECT_EQ(Cell::m_solvedPointers[i], m_cell.getObjects()[i].getObject()) << i;
    }

    IdServer* m_ids = nullptr;
    View* m_view = nullptr;
    World* m_world = nullptr;
    Cell m_cell;
    std::vector<CellPickable*> m_objects;
};

TEST_F(CellTest, InitSetsTheBoxAndTheColumnBits) {
    EXPECT_EQ(m_cell.getBox().m_min.x, 0.f);
    EXPECT_EQ(m_cell.getBox().m_max.y, 10.f);
    EXPECT_EQ(m_cell.getColumnBits(), 13u & 7u);
    EXPECT_EQ(m_cell.getFlags(), (13u & 7u) << 28);
    EXPECT_FALSE(m_cell.isEnabled());
    EXPECT_EQ(m_cell.getLastEnabledFrame(), 0xFFFFFFFFu);
    EXPECT_EQ(m_cell.getWorld(), m_world);
    m_cell.setLoadNow(true);
    m_cell.enable(1);
    m_cell.init(Vec2d(5.f, 5.f), Vec2d(1.f, 1.f), 1, 0, m_world);
    EXPECT_EQ(m_cell.getFlags(), 1u << 28);
    EXPECT_EQ(m_cell.getLastEnabledFrame(), 0xFFFFFFFFu);
}

TEST_F(CellTest, AddObjectChecksPresenceOnlyWhenAsked) {
    CellPickable* p = make(5.f, 5.f);
    m_cell.addObject(p->getRef(), 0, 1);
    EXPECT_EQ(m_cell.getObjectCount(), 1u);
    m_cell.addObject(p->getRef(), 0, 0);
    EXPECT_EQ(m_cell.getObjectCount(), 2u);
    EXPECT_TRUE(m_cell.removeObject(p->getRef()));
    EXPECT_TRUE(m_cell.removeObject(p->getRef()));
    EXPECT_FALSE(m_cell.removeObject(p->getRef()));
}

TEST_F(CellTest, EnableTwiceInTheSameFrameProcessesTheCellOnce) {
    CellPickable* p = make(5.f, 5.f);
    m_cell.enable(7);
    EXPECT_TRUE(m_cell.isEnabled());
    EXPECT_EQ(p->activations, 1);
    EXPECT_EQ(p->getLastActiveFrame(), 7u);
    p->onBecomeInactive();
    m_cell.enable(7);
    EXPECT_EQ(p->activations, 1);
    EXPECT_EQ(Cell::m_beingUpdatedCell, nullptr);
    m_cell.enable(8);
    EXPECT_EQ(p->activations, 2);
    m_cell.disable();
    EXPECT_FALSE(m_cell.isEnabled());
}

TEST_F(CellTest, EnableActivatesWhatOverlapsAndDropsWhatLeft) {
    CellPickable* inside = make(5.f, 5.f);
    CellPickable* touching = make(11.1f, 5.f); // box from 10.1: touches the cell grown by 0.1
    CellPickable* outside = make(11.2f, 5.f);  // from 10.2: no longer belongs
    CellPickable* offScreen = make(500.f, 5.f, 0.f, 1.f, Pickable::UpdateType_OnScreen);
    CellPickable* onScreen = make(5.f, 5.f, 0.f, 1.f, Pickable::UpdateType_OnScreen);
    CellPickable* nearer = make(-6.f, 5.f, -5.f); // 5 in front of 0: widened by about (5, 2.4)
    CellPickable* gone = make(5.f, 5.f);
    delete gone;
    m_objects.erase(std::find(m_objects.begin(), m_objects.end(), gone));

    m_cell.enable(3);
    EXPECT_EQ(inside->activations, 1);
    EXPECT_EQ(touching->activations, 1);
    EXPECT_EQ(outside->activations, 0);
    EXPECT_EQ(offScreen->activations, 0);
    EXPECT_EQ(onScreen->activations, 1);
    EXPECT_EQ(nearer->activations, 1);
    EXPECT_TRUE(inCell(touching));
    EXPECT_FALSE(inCell(outside));
    EXPECT_TRUE(inCell(offScreen)); // passed over, kept for later frames
    EXPECT_EQ(m_cell.getObjectCount(), 5u);
    // The view box cached for the frame holds the depth widening.
    EXPECT_EQ(nearer->getAABB().m_min.x, -7.f); // the absolute box is not widened
}

TEST_F(CellTest, WithoutAMainViewNothingCountsAsOnScreen) {
    View::deleteAll();
    CellPickable* onScreen = make(5.f, 5.f, 0.f, 1.f, Pickable::UpdateType_OnScreen);
    CellPickable* cellBound = make(5.f, 5.f);
    m_cell.enable(1);
    EXPECT_EQ(onScreen->activations, 0);
    EXPECT_EQ(cellBound->activations, 1);
}

TEST_F(CellTest, BelongingUsesTheGrownCellTheDepthAndTheCellUpdateBox) {
    struct Case {
        f32 x, z, h;
        bool belongs;
    };
    // Point boxes (h 0) on the edges of the cell grown by 0.1: touching
    // counts.
    const Case cases[] = {
        {0.f - 0.1f, 0.f, 0.f, true}, {-0.2f, 0.f, 0.f, false}, {10.f + 0.1f, 0.f, 0.f, true}, {10.2f, 0.f, 0.f, false},
        {11.2f, 0.f, 1.f, false},     {-6.f, -5.f, 1.f, true}, // 5 in front of depth 0: widened by 5 on x
        {-6.f, 5.f, 1.f, false},                               // behind depth 0: no widening
    };
    for (const Case& c : cases) {
        CellPickable p;
        p.place(c.x, 5.f, c.z, c.h, Pickable::UpdateType_CellEnabled);
        EXPECT_EQ(m_cell.checkObjectBelongsToCell(&p), c.belongs) << c.x << " " << c.z;
        EXPECT_EQ(p.getAABB().m_min.x, c.x - c.h); // the stored absolute box is not widened
    }
    CellPickable far;
    far.place(50.f, 50.f, 0.f, 1.f, Pickable::UpdateType_CellEnabled);
    EXPECT_FALSE(m_cell.checkObjectBelongsToCell(&far));
    far.updateCellUpdateData(AABB(Vec2d(5.f, 5.f), Vec2d(6.f, 6.f)), 0);
    EXPECT_TRUE(m_cell.checkObjectBelongsToCell(&far));
}

TEST_F(CellTest, CheckForPhysicalReady) {
    CellPickable* ready = make(5.f, 5.f);
    EXPECT_TRUE(m_cell.checkForPhysicalReady());

    // Not ready and belonging: its resources are asked for.
    CellPickable* loading = make(5.f, 5.f);
    loading->setNotReady();
    EXPECT_FALSE(m_cell.checkForPhysicalReady());
    EXPECT_EQ(loading->resourceLoads, 1);
    EXPECT_EQ(loading->areResourcesLoaded(), 1);
    // Resources loaded but still not ready: false at once.
    EXPECT_FALSE(m_cell.checkForPhysicalReady());
    EXPECT_EQ(loading->resourceLoads, 1);
    // Becomes ready when asked.
    loading->readyAfterUpdate = true;
    EXPECT_TRUE(m_cell.checkForPhysicalReady());

    // Not ready and no longer belonging: dropped, the walk goes on.
    CellPickable* left = make(5.f, 5.f);
    left->setNotReady();
    left->place(80.f, 80.f, 0.f, 1.f, Pickable::UpdateType_CellEnabled);
    EXPECT_TRUE(m_cell.checkForPhysicalReady());
    EXPECT_FALSE(inCell(left));
    EXPECT_TRUE(inCell(ready));
    EXPECT_EQ(m_cell.getObjectCount(), 2u);
}

// An object made active adds and removes cell objects: both lists move
// together.
TEST_F(CellTest, AddAndRemoveWhileEnablingKeepTheSolvedPointersAligned) {
    CellPickable* a = make(5.f, 5.f);
    CellPickable* b = make(5.f, 5.f);
    CellPickable* c = make(5.f, 5.f);
    CellPickable* extra = new CellPickable();
    extra->place(6.f, 6.f, 0.f, 1.f, Pickable::UpdateType_CellEnabled);
    m_objects.push_back(extra);
    bool checked = false;
    a->hook = [&](CellPickable*) {
        EXPECT_EQ(Cell::m_beingUpdatedCell, &m_cell);
        m_cell.addObject(extra->getRef(), 0, 1);
        expectAligned();
        EXPECT_TRUE(m_cell.removeObject(b->getRef()));
        expectAligned();
        checked = true;
    };
    m_cell.enable(5);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(inCell(b));
    EXPECT_TRUE(inCell(extra));
    EXPECT_TRUE(inCell(c));
    EXPECT_EQ(c->activations, 1);
    EXPECT_EQ(extra->activations, 1);
    // Outside an enable, the class-wide list is left alone.
    const u32 solved = Cell::m_solvedPointers.size();
    m_cell.removeObject(extra->getRef());
    EXPECT_EQ(Cell::m_solvedPointers.size(), solved);
}

TEST(DepthRange, NearestWholeDepthTiesGoUp) {
    struct Case {
        f32 z;
        f32 expected;
    };
    const Case cases[] = {{2.5f, 3.f}, {-2.5f, -2.f}, {-2.6f, -3.f}, {0.49f, 0.f}, {-0.5f, 0.f}, {7.f, 7.f}};
    for (const Case& c : cases)
        EXPECT_EQ(DepthRange(c.z).getValue(), c.expected) << c.z;
    EXPECT_EQ(DepthRange().getValue(), 3.4028235e38f);
    EXPECT_EQ(DepthRange::InvalidDepthRange, DepthRange());
    EXPECT_FALSE(DepthRange().isValid());
    EXPECT_EQ(DepthRange(2.6f), DepthRange(3.4f));
    EXPECT_NE(DepthRange(2.4f), DepthRange(2.5f));
}

} // namespace
