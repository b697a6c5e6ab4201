// The dark swarm zones: the grid lookup of a position, safe circles, and
// the zone manager matching generators, spawners and repellers with their
// "swarm_region" regions in any load order.
#include "game/manager/Bor_BlackSwarmZone.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"
#include "gameplay/ai/RegionsManager.h"

namespace blackswarmzonetest {
namespace {

using namespace ZOK;

// Builds small worlds of actors and square regions, then checks which positions a swarm leaves
// protected and how the zone manager groups its actors by region. Some tests make a zone by hand
// and query its generator's grid; the others register references with the manager, call update,
// and read the zones and the orphan lists. Each zone joins one generator to the region around it,
// and what finds no region waits as an orphan for a later update. The manager singleton lives for
// one test, beside the id servers and regions the fixture holds.
class Bor_BlackSwarmZoneTest : public ::testing::Test {
protected:
    void SetUp() override { Bor_BlackSwarmZoneManager::createSingleton(); }
    void TearDown() override {
        // The manager goes first, while the actors and region lines its zones refer to still
        // exist. The lines are raw pointers owned by the fixture, so they are deleted here.
        Bor_BlackSwarmZoneManager::destroySingleton();
        for (PolyLine* p : m_lines)
            delete p;
    }
    // The fixture owns the actor through a heap pointer, so the returned address stays valid when
    // the vector grows. It becomes invalid once a test resets that entry.
    Actor* actorAt(const Vec2d& at, ActorComponent* component = nullptr) {
        m_actors.push_back(std::make_unique<Actor>());
        Actor* a = m_actors.back().get();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        if (component)
            a->addComponent(component);
        return a;
    }
    Actor* generatorAt(const Vec2d& at) { return actorAt(at, new Bor_BlackSwarmComponent()); }
    Actor* repellerAt(const Vec2d& at, f32 radius) {
        auto* repeller = new Bor_BlackSwarmRepellerAIComponent();
        Actor* a = actorAt(at, repeller);
        // The centre is computed only after actorAt has placed the actor and attached the
        // component, so the circle lies around the given position.
        repeller->computeRepelCenter();
        repeller->setCurrentRadius(radius);
        return a;
    }
    // A closed square region from min to max.
    PolyLine* square(const Vec2d& min, const Vec2d& max) {
        PolyLine* p = new PolyLine();
        // The corners go round the square in order. For (0, 0) and (2, 2) they are (0, 0), (2, 0),
        // (2, 2), (0, 2); any other order could make the edges cross. The loop flag closes the
        // last edge, and the data is recomputed once the shape is complete.
        for (const Vec2d& v : {min, Vec2d(max.x, min.y), max, Vec2d(min.x, max.y)})
            p->addPoint(v);
        p->setLoop(1);
        p->forceRecomputeData();
        m_lines.push_back(p);
        return p;
    }
    // Regions are entered under the swarm id at depth 0, the same depth at which actorAt places
    // its actors. The line remains owned by m_lines, so removing a region does not free it.
    void addRegion(PolyLine* p) { m_regions.addRegion(p->getRef(), GameIds::SwarmRegion, DepthRange(0.f)); }
    Bor_BlackSwarmZoneManager& zones() { return *Bor_BlackSwarmZoneManager::getSingleton(); }

    // Members are destroyed in reverse order, so the id servers, declared first, outlive the
    // regions and actors that are known by reference.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    RegionsManager m_regions;
    std::vector<std::unique_ptr<Actor>> m_actors;
    std::vector<PolyLine*> m_lines;
};

// The grid at (10, 20), 4 by 3 cells: (1, 1) holds 5 particles, (3, 2) one,
// (0, 0) a count byte that reads negative. Outside the grid on any side
// reads as an empty cell: protected.
TEST_F(Bor_BlackSwarmZoneTest, AGridCellWithParticlesIsExposedAndEveryOtherPlaceIsProtected) {
    Actor* generator = generatorAt(Vec2d(11.f, 21.f));
    Bor_BlackSwarmComponent* swarm = generator->GetComponent<Bor_BlackSwarmComponent>();
    // Cells are one unit wide, so the grid covers x from 10 up to 14 and y from 20 up to 23, upper
    // edges excluded. Position (11.5, 21.5) falls in cell (1, 1), while x = 14 is already outside.
    swarm->setGrid(Vec2d(10.f, 20.f), 4, 3);
    swarm->setCellCount(1, 1, 5);
    swarm->setCellCount(3, 2, 1);
    // As a signed byte 0x80 is -128. Only a count above 0 exposes a position, so this cell reads
    // as empty.
    swarm->setCellCount(0, 0, 0x80);
    // The region reference is left null: the protection query needs only the generator's grid and
    // the zone's repellers.
    Bor_BlackSwarmZone zone{ActorRef(generator), ObjectRef()};
    struct Row {
        const char* name;
        Vec2d at;
        bool isProtected;
    };
    const Row rows[] = {
        {"a cell with particles", Vec2d(11.5f, 21.5f), false}, {"the last cell, with one", Vec2d(13.9f, 22.9f), false},
        {"an empty cell", Vec2d(12.5f, 20.5f), true},          {"a count byte below 0", Vec2d(10.5f, 20.5f), true},
        {"left of the grid", Vec2d(9.5f, 21.5f), true},        {"below the grid", Vec2d(11.5f, 19.5f), true},
        {"right of the grid", Vec2d(14.f, 21.5f), true},       {"above the grid", Vec2d(11.5f, 23.f), true},
        {"far outside", Vec2d(-1000.f, 5000.f), true},
    };
    Bor_BlackSwarmZone::ActorPointerList out;
    for (const Row& row : rows) {
        EXPECT_EQ(zone.isPositionProtected(row.at, out), row.isProtected) << row.name;
        // Protection that comes from an empty cell names no repeller, so the list of protecting
        // actors stays empty in every row.
        EXPECT_EQ(out.size(), 0u) << row.name;
    }
}

TEST_F(Bor_BlackSwarmZoneTest, TheTemplatesTuningsWithANegativeHitDelayReadAsNone) {
    Bor_BlackSwarmComponent swarm;
    EXPECT_EQ(swarm.getDetectionMargin(), 30.f) << "the defaults without a template";
    EXPECT_EQ(swarm.getHitDelay(), 0.2f);
    EXPECT_EQ(swarm.getTargetLeadTime(), 0.25f);
    Bor_BlackSwarmComponent_Template tpl;
    EXPECT_EQ(tpl.m_playerDetectionMargin, 30.f);
    EXPECT_EQ(tpl.m_hitDelay, 0.2f);
    // The negative delay stays in the template; it is the component's getter that reads it as 0.
    tpl.m_hitDelay = -1.f;
    swarm.setTemplate(&tpl);
    EXPECT_EQ(swarm.getHitDelay(), 0.f);
}

TEST_F(Bor_BlackSwarmZoneTest, ARepellersCircleProtectsAndOneOfRadiusZeroProtectsNobody) {
    Actor* generator = generatorAt(Vec2d(1.f, 1.f));
    Bor_BlackSwarmComponent* swarm = generator->GetComponent<Bor_BlackSwarmComponent>();
    swarm->setGrid(Vec2d(0.f, 0.f), 4, 4);
    // Every cell holds particles, so inside the grid only a repeller's circle can protect a
    // position.
    for (u32 y = 0; y < 4; ++y)
        for (u32 x = 0; x < 4; ++x)
            swarm->setCellCount(x, y, 3);
    Actor* open = repellerAt(Vec2d(1.f, 1.f), 1.f);
    Actor* shut = repellerAt(Vec2d(3.f, 3.f), 0.f);
    Bor_BlackSwarmZone zone{ActorRef(generator), ObjectRef()};
    zone.registerRepeller(ActorRef(open));
    zone.registerRepeller(ActorRef(shut));
    Bor_BlackSwarmZone::ActorPointerList out;
    // (1.5, 1.5) is about 0.71 from the open repeller's centre, inside its radius of 1. (2.5, 1)
    // is 1.5 away and exposed. The shut repeller is tried at its exact centre, where even a
    // distance of 0 must not count as inside.
    EXPECT_TRUE(zone.isPositionProtected(Vec2d(1.5f, 1.5f), out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], open);
    EXPECT_FALSE(zone.isPositionProtected(Vec2d(2.5f, 1.f), out)) << "outside the circle, in the swarm";
    EXPECT_FALSE(zone.isPositionProtected(Vec2d(3.f, 3.f), out)) << "radius 0: no circle";
    // The first query put one actor in this list, so finding it empty shows that each query clears
    // what the one before left.
    EXPECT_EQ(out.size(), 0u);
}

TEST_F(Bor_BlackSwarmZoneTest, AGeneratorLoadedBeforeItsRegionFormsItsZoneWhenTheRegionComes) {
    Actor* generator = generatorAt(Vec2d(1.f, 1.f));
    zones().registerSwarmGenerator(ActorRef(generator));
    zones().update(0.f);
    EXPECT_EQ(zones().getZones().size(), 0u);
    EXPECT_EQ(zones().getOrphanGenerators().size(), 1u) << "kept and retried";
    PolyLine* region = square(Vec2d(0.f, 0.f), Vec2d(2.f, 2.f));
    addRegion(region);
    zones().update(0.f);
    ASSERT_EQ(zones().getZones().size(), 1u);
    EXPECT_EQ(zones().getOrphanGenerators().size(), 0u);
    EXPECT_EQ(zones().getZones()[0].getPolyLine(), region->getRef());
    // The swarm component is told its region too, so the link is held on both sides.
    EXPECT_EQ(generator->GetComponent<Bor_BlackSwarmComponent>()->getContainerPolyline(), region->getRef());
}

TEST_F(Bor_BlackSwarmZoneTest, ARemovedRegionOrphansItsZoneAndItsReturnFormsItAgain) {
    Actor* generator = generatorAt(Vec2d(1.f, 1.f));
    Actor* spawner = actorAt(Vec2d(1.5f, 1.5f), new Bor_BlackSwarmSpawnerComponent());
    PolyLine* region = square(Vec2d(0.f, 0.f), Vec2d(2.f, 2.f));
    addRegion(region);
    // The spawner is registered before any zone exists. A single update must form the generator's
    // zone and then hand it the waiting spawner.
    zones().registerSwarmSpawner(ActorRef(spawner));
    zones().registerSwarmGenerator(ActorRef(generator));
    zones().update(0.f);
    ASSERT_EQ(zones().getZones().size(), 1u);
    EXPECT_EQ(zones().getOrphanSpawners().size(), 0u);
    EXPECT_EQ(zones().getZones()[0].getSpawners().size(), 1u);
    EXPECT_EQ(generator->GetComponent<Bor_BlackSwarmComponent>()->getSpawners().size(), 1u) << "fed the same frame";

    m_regions.removeRegion(region->getRef());
    // The manager is not told of the removal; update finds that the region is gone, erases the
    // zone and returns its generator and spawner to the orphan lists. That is what lets the same
    // actors form the zone again without being registered anew.
    zones().update(0.f);
    EXPECT_EQ(zones().getZones().size(), 0u) << "destroyed the same frame";
    EXPECT_EQ(zones().getOrphanGenerators().size(), 1u);
    EXPECT_EQ(zones().getOrphanSpawners().size(), 1u);

    addRegion(region);
    zones().update(0.f);
    ASSERT_EQ(zones().getZones().size(), 1u);
    EXPECT_EQ(zones().getZones()[0].getSpawners().size(), 1u);
    EXPECT_EQ(zones().getZones()[0].getPlayerData().size(), 0u) << "its records start empty";
}

// Two overlapping regions, a generator in each: a spawner in both joins the
// first zone; a repeller whose box touches both acts on both.
TEST_F(Bor_BlackSwarmZoneTest, OverlappingRegionsShareRepellersAndTheFirstZoneTakesTheSpawner) {
    // The two squares share the area from (2, 2) to (4, 4). The spawner and the near repeller
    // stand at (3, 3) inside it, while each generator stands in one square only.
    addRegion(square(Vec2d(0.f, 0.f), Vec2d(4.f, 4.f)));
    addRegion(square(Vec2d(2.f, 2.f), Vec2d(6.f, 6.f)));
    Actor* first = generatorAt(Vec2d(1.f, 1.f));
    Actor* second = generatorAt(Vec2d(5.f, 5.f));
    Actor* spawner = actorAt(Vec2d(3.f, 3.f), new Bor_BlackSwarmSpawnerComponent());
    Actor* repeller = repellerAt(Vec2d(3.f, 3.f), 1.f);
    // Its box runs from 29 to 31 on both axes and touches neither region, so each zone must list
    // one repeller, not two.
    Actor* away = repellerAt(Vec2d(30.f, 30.f), 1.f);
    zones().registerSwarmRepeller(ActorRef(repeller));
    zones().registerSwarmRepeller(ActorRef(away));
    zones().registerSwarmSpawner(ActorRef(spawner));
    // Generators are registered last, after everything that needs their zones. Their order sets
    // the order of the zones, and so decides which one gets the shared spawner.
    zones().registerSwarmGenerator(ActorRef(first));
    zones().registerSwarmGenerator(ActorRef(second));
    zones().update(0.f);
    ASSERT_EQ(zones().getZones().size(), 2u);
    EXPECT_EQ(zones().getZones()[0].getGenerator(), ActorRef(first));
    EXPECT_EQ(zones().getZones()[0].getSpawners().size(), 1u);
    EXPECT_EQ(zones().getZones()[1].getSpawners().size(), 0u);
    for (const Bor_BlackSwarmZone& zone : zones().getZones()) {
        ASSERT_EQ(zone.getRepellers().size(), 1u);
        EXPECT_EQ(zone.getRepellers()[0], ActorRef(repeller));
        // The zone lists repellers as actor references, while the swarm holds its own list of
        // circles; both must be filled by the same update.
        ASSERT_EQ(zone.getSwarm()->getRepellers().size(), 1u) << "its safe circle given to the swarm";
        EXPECT_EQ(zone.getSwarm()->getRepellers()[0].radius, 1.f);
    }
    // Unregistering the first generator erases its zone; the other stays.
    zones().unregisterSwarmGenerator(ActorRef(first));
    // The zone is erased by the call itself, with no update in between.
    ASSERT_EQ(zones().getZones().size(), 1u);
    EXPECT_EQ(zones().getZones()[0].getGenerator(), ActorRef(second));
}

// Orphans whose actors are gone are dropped in place: the walk resumes at
// the same index, so the entry after a dropped one is still tried.
TEST_F(Bor_BlackSwarmZoneTest, VanishedOrphansAreDroppedAndTheWalkGoesOn) {
    addRegion(square(Vec2d(0.f, 0.f), Vec2d(2.f, 2.f)));
    Actor* generator = generatorAt(Vec2d(1.f, 1.f));
    Actor* goneA = actorAt(Vec2d(1.f, 1.f), new Bor_BlackSwarmSpawnerComponent());
    Actor* goneB = actorAt(Vec2d(1.f, 1.f), new Bor_BlackSwarmSpawnerComponent());
    Actor* kept = actorAt(Vec2d(1.f, 1.f), new Bor_BlackSwarmSpawnerComponent());
    Actor* outside = actorAt(Vec2d(10.f, 10.f), new Bor_BlackSwarmSpawnerComponent());
    Actor* goneGenerator = generatorAt(Vec2d(1.f, 1.f));
    // The two spawners about to vanish stand next to each other at the front. If the walk moved on
    // after dropping the first, it would step over the second.
    for (Actor* a : {goneA, goneB, kept, outside})
        zones().registerSwarmSpawner(ActorRef(a));
    // A null reference resolves to no actor, just like a vanished one, and must not remain among
    // the orphans either.
    zones().registerSwarmSpawner(ActorRef());
    zones().registerSwarmGenerator(ActorRef(goneGenerator));
    zones().registerSwarmGenerator(ActorRef(generator));
    const ActorRef keptRef(kept), outsideRef(outside);
    // Resetting the owning pointer destroys the actor but keeps its slot in the vector. The test
    // does not unregister these actors, so update has to cope with references that no longer
    // resolve.
    for (Actor* gone : {goneA, goneB, goneGenerator})
        for (auto& owned : m_actors)
            if (owned.get() == gone)
                owned.reset();
    zones().update(0.f);
    ASSERT_EQ(zones().getZones().size(), 1u);
    EXPECT_EQ(zones().getOrphanGenerators().size(), 0u);
    ASSERT_EQ(zones().getZones()[0].getSpawners().size(), 1u);
    EXPECT_EQ(zones().getZones()[0].getSpawners()[0], keptRef);
    ASSERT_EQ(zones().getOrphanSpawners().size(), 1u) << "one in no region stays";
    EXPECT_EQ(zones().getOrphanSpawners()[0], outsideRef);
    // Unregistering also reaches spawners that have already left the orphan list for a zone, and
    // takes effect without an update.
    zones().unregisterSwarmSpawner(keptRef);
    EXPECT_EQ(zones().getZones()[0].getSpawners().size(), 0u) << "removed from its zone";
}

} // namespace
} // namespace blackswarmzonetest
