// The water base on a real water polyline: the entry and the leave told to
// the water's owner, the region found by the update, the distances to the
// water while out of it and inside, and the mover's water physics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/events/FluidEvents.h"
#include "engine/materials/GameMaterial_Template.h"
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
        if (EventSwiming* s = DynamicCast<EventSwiming>(e)) {
            entries.push_back(s->getInWater());
            last.inWater = s->getInWater();
            last.speed = s->getVector();
            last.radius = s->getValue1();
            last.multiplier = s->getValue2();
            last.weight = s->getValue3();
        }
    }
    std::vector<i32> entries;
    struct {
        i32 inWater = 0;
        Vec2d speed;
        f32 radius = 0.f, multiplier = 0.f, weight = 0.f;
    } last;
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

TEST_F(WaterBaseTest, TheMoverSwimsWhileTheBehaviourIsCurrentInAWater) {
    SwimLog log;
    PolyLine* w = water(log);
    GameMaterial_Template thick;
    thick.m_swimResistance = 3.f;
    const StringID thickId = material("materials/thick_water.gmt", thick);
    auto* tpl = new PlainWaterBehavior_Template();
    tpl->m_waterGravityMultiplier = 0.25f;
    PlainWaterBehavior* b = grumbel<PlainWaterBehavior>(tpl, Vec2d(4.f, -2.f), false);
    ASSERT_NE(b, nullptr);
    const f32 ownGravity = m_mover->getGravityMultiplier();
    // Current but in no water: the mover as on land.
    EXPECT_EQ(m_mover->getWaterResistance(), 0.f);
    EXPECT_EQ(m_mover->isRotationEnabled(), 1);
    struct Row {
        const char* name;
        bool dressed;
        f32 resistance;
    } rows[] = {
        {"a water of no known material", false, Bor_AIWaterBaseBehavior::s_defaultWaterResistance},
        {"a water of a thick material", true, 3.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.dressed)
            dress(w, thickId);
        b->setSwimingPolyline(w->getRef());
        EXPECT_EQ(b->getWaterResistance(), row.resistance);
        EXPECT_EQ(m_mover->getWaterResistance(), row.resistance);
        EXPECT_EQ(m_mover->getGravityMultiplier(), 0.25f);
        EXPECT_EQ(m_mover->isRotationEnabled(), 0);
        // The entry carries the mover's radius, third multiplier and weight.
        EXPECT_EQ(log.last.inWater, 1);
        EXPECT_EQ(log.last.radius, m_mover->getRadius());
        EXPECT_EQ(log.last.weight, m_mover->getWeight());
        // Out of the water: the mover's own again; the leave has no radius.
        b->setSwimingPolyline(ObjectRef());
        EXPECT_EQ(log.last.inWater, 0);
        EXPECT_EQ(log.last.radius, 0.f);
        EXPECT_EQ(m_mover->getWaterResistance(), 0.f);
        EXPECT_EQ(m_mover->getGravityMultiplier(), ownGravity);
        EXPECT_EQ(m_mover->isRotationEnabled(), 1);
    }
    // The brake: a second in a water of resistance 3 stops a mover that
    // nothing pushes; the same second out of it does not.
    b->setSwimingPolyline(w->getRef());
    m_mover->setSpeed(Vec2d(4.f, 0.f));
    for (int i = 0; i < 60; ++i)
        m_mover->Update(1.f / 60.f);
    EXPECT_LT(std::fabs(m_mover->getSpeed().x), 0.01f);
    // Leaving the behaviour leaves the water and gives the mover back.
    m_component->setNullBehavior();
    EXPECT_EQ(m_mover->getWaterResistance(), 0.f);
    EXPECT_EQ(m_mover->isRotationEnabled(), 1);
    EXPECT_EQ(m_mover->getGravityMultiplier(), ownGravity);
}

TEST_F(WaterBaseTest, AWaterWithNoSurfaceAboveMeasuresNoSurfaceDistance) {
    SwimLog log;
    // A water whose outline has nothing above or below x 20.
    PolyLine* w = water(log);
    PlainWaterBehavior* b = swimmer(Vec2d(20.f, -2.f));
    ASSERT_NE(b, nullptr);
    b->setSwimingPolyline(w->getRef());
    b->update(1.f / 60.f);
    EXPECT_EQ(b->getSurfaceEdge(), 0xFFFFFFFFu);
    EXPECT_EQ(b->getSurfaceDist(), 0.f);
    // Under the surface: the distance up to it.
    m_moverActor->setPos(Vec3d(4.f, -1.5f, 0.f));
    b->update(1.f / 60.f);
    EXPECT_NE(b->getSurfaceEdge(), 0xFFFFFFFFu);
    EXPECT_NEAR(b->getSurfaceDist(), 1.5f, 1e-4f);
    // Out before the log goes.
    b->setSwimingPolyline(ObjectRef());
}

TEST_F(WaterBaseTest, TheLastLeaveOfAGoneBehaviourCarriesNoMoversValues) {
    SwimLog log;
    PolyLine* w = water(log);
    PlainWaterBehavior* b = swimmer(Vec2d(4.f, -2.f));
    ASSERT_NE(b, nullptr);
    b->setSwimingPolyline(w->getRef());
    m_mover->setSpeed(Vec2d(3.f, 1.f));
    // The actor goes with its AI component and the behaviour in it.
    clearAll();
    m_component = nullptr;
    ASSERT_EQ(log.entries, (std::vector<i32>{1, 0}));
    EXPECT_EQ(log.last.speed, Vec2d(0.f, 0.f));
    EXPECT_EQ(log.last.radius, 0.f);
    EXPECT_EQ(log.last.multiplier, 1.f);
    EXPECT_EQ(log.last.weight, 1.f);
}

} // namespace
