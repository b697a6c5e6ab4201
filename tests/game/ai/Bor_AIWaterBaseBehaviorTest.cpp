// The water base on a real water polyline: the entry and the leave told to
// the water's owner, the region found by the update, and the distances to
// the water while out of it and inside.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/events/FluidEvents.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "gameplay/ai/RegionsManager.h"
#include "tests/game/enemies/GrumbelTestSupport.h"

namespace {

using namespace ZOK;
using namespace grumbeltest;

class PlainWaterBehavior : public Bor_AIWaterBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(PlainWaterBehavior, Bor_AIWaterBaseBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
};
class PlainWaterBehavior_Template : public Bor_AIWaterBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(PlainWaterBehavior_Template, Bor_AIWaterBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(PlainWaterBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) PlainWaterBehavior(); }
};

// The water's owner: what EventSwiming says.
class SwimLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventSwiming* s = DynamicCast<EventSwiming>(e))
            entries.push_back(s->getInWater());
    }
    std::vector<i32> entries;
};

class WaterBaseTest : public GrumbelFixture {
protected:
    void TearDown() override {
        GrumbelFixture::TearDown();
        m_regions.reset();
    }
    // A closed water 8 wide from y -4 to 0, owned by an actor whose swim
    // events the log keeps.
    PolyLine* water(SwimLog& log) {
        PolyLine* w =
            line({Vec2d(0.f, -4.f), Vec2d(8.f, -4.f), Vec2d(8.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -4.f)}, true);
        w->getOwnerActor()->registerEvent(EventSwiming::GetClassCRCStatic(), &log);
        return w;
    }
    PlainWaterBehavior* swimmer(const Vec2d& at) {
        return grumbel<PlainWaterBehavior>(new PlainWaterBehavior_Template(), at, false);
    }
    std::unique_ptr<RegionsManager> m_regions;
};

TEST_F(WaterBaseTest, TheWaterIsToldOfTheEntryAndTheLeaveOnce) {
    SwimLog log;
    PolyLine* w = water(log);
    PlainWaterBehavior* b = swimmer(Vec2d(4.f, -2.f));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->getPhysComponent(), nullptr);
    b->setSwimingPolyline(w->getRef());
    b->setSwimingPolyline(w->getRef());
    EXPECT_EQ(log.entries, (std::vector<i32>{1}));
    // Leaving the behaviour leaves the water.
    m_component->setNullBehavior();
    EXPECT_EQ(log.entries, (std::vector<i32>{1, 0}));
    EXPECT_FALSE(b->getSwimingPolyline().isValid());
    EXPECT_FALSE(b->isActive());
}

TEST_F(WaterBaseTest, TheUpdateFindsTheSwimRegionAndMeasuresTheWater) {
    m_regions.reset(new RegionsManager());
    SwimLog log;
    PolyLine* w = water(log);
    m_regions->addRegion(w->getRef(), StringID(Bor_AIWaterBaseBehavior::SwimRegionId), DepthRange(0.f));
    PlainWaterBehavior* b = swimmer(Vec2d(4.f, -2.f));
    ASSERT_NE(b, nullptr);
    b->update(1.f / 60.f);
    EXPECT_EQ(b->getSwimingPolyline(), w->getRef());
    EXPECT_EQ(log.entries, (std::vector<i32>{1}));
    struct Row {
        const char* name;
        Vec2d at;
        i32 inside;
        f32 closest;
    };
    const Row rows[] = {
        {"inside", Vec2d(4.f, -2.f), 1, 0.f},
        {"0.2 above the surface", Vec2d(4.f, 0.2f), 0, 0.2f},
        {"0.5 above the surface", Vec2d(4.f, 0.5f), 0, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_moverActor->setPos(Vec3d(row.at.x, row.at.y, 0.f));
        b->update(1.f / 60.f);
        EXPECT_EQ(b->isInside(), row.inside);
        EXPECT_NEAR(b->getClosestDist(), row.closest, 1e-4f);
    }
    // A water that is gone cannot be measured: 0.
    m_regions.reset();
    b->setSwimingPolyline(ObjectRef(0x7777u));
    b->update(1.f / 60.f);
    EXPECT_EQ(b->getClosestDist(), 0.f);
}

} // namespace
