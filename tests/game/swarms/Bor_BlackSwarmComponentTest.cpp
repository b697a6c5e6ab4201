// The dark swarm: its set-up in a container (staggered particles across
// two generators, the spawn choice, the grid and its edge lists), the
// forces one by one, fading and respawning, the velocity cap and drawing
// angle, the density inputs, and the refusals of bad data (a grid past its
// budget, counts past a generator).
#include "game/swarms/Bor_BlackSwarmComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/InputCriterias.h"
#include "engine/physics/PolyLine.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace blackswarmtest {
namespace {

using namespace ZOK;
using Swarm = Bor_BlackSwarmComponent;

// Serves the drawing angle check, which expects pi plus the direction of the velocity.
constexpr f32 Pi = 3.14159265f;

// The destructor removes the internal buffers itself, so this happens while the object is still a
// SwarmGFX and before the GFXAdapter destructor runs.
class SwarmGFX : public GFXAdapter {
public:
    ~SwarmGFX() override { removeInternalBuffers(); }
};

// Builds swarms on bare actors, without the zone: each test plays the zone's part by handing over
// the container, the spawners, the targets and the repellers. The two id servers and the adapter
// are declared before the actors, so they are constructed before anything that may use them.
class Bor_BlackSwarmComponentTest : public ::testing::Test {
protected:
    // The shared random sequence restarts for each test, so a result does not depend on which
    // tests ran before; TearDown does the same for whatever runs next.
    void SetUp() override { Seeder::resetShared(0); }
    void TearDown() override {
        // The actors and their swarms go while the id servers, the adapter and the template are
        // still alive.
        m_actors.clear();
        Seeder::resetShared(0);
    }
    // Writes the two counts into the shared template and loads a swarm from it on a new actor at
    // the given point. Other template fields have to be set before the call, since loading happens
    // here. The actor stays in m_actors, so the returned pointer is valid until TearDown, even
    // when a later call adds another swarm.
    Swarm* swarm(u32 base = 300, u32 second = 200, const Vec2d& at = Vec2d(0.f, 0.f)) {
        m_tpl.m_particleCount = base;
        m_tpl.m_secondParticleCount = second;
        m_actors.push_back(std::make_unique<Actor>());
        Actor& a = *m_actors.back();
        a.setPos(Vec3d(at.x, at.y, 0.f));
        return zoktest::addLoadedComponent<Swarm>(a, m_tpl);
    }
    // A closed polyline through the points, in order.
    std::unique_ptr<PolyLine> line(std::initializer_list<Vec2d> points, bool loop = true) {
        auto p = std::make_unique<PolyLine>();
        for (const Vec2d& v : points)
            p->addPoint(v);
        // The loop flag and the points come first, then the recompute, so that the derived edge
        // data includes the closing edge from the last point to the first.
        p->setLoop(loop ? 1 : 0);
        p->forceRecomputeData();
        return p;
    }
    // The 20 x 8 box from (-10, -4), clockwise: the swarm lives on the
    // right-hand side of each edge.
    std::unique_ptr<PolyLine> box() {
        // With the first edge going up the left side, its right-hand side is +x, which is the
        // interior. Listing the points the other way round would turn each edge's normal outwards.
        return line({Vec2d(-10.f, -4.f), Vec2d(-10.f, 4.f), Vec2d(10.f, 4.f), Vec2d(10.f, -4.f)});
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    SwarmGFX m_gfx;
    Bor_BlackSwarmComponent_Template m_tpl;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

// Before init the swarm holds no particles; init with a container creates both generators'
// particles in one array, the base ones first. The rows sit on both sides of the border at 300 to
// show what restarts there and what does not.
TEST_F(Bor_BlackSwarmComponentTest, TheDefaultsSetUpFiveHundredStaggeredParticlesAcrossTwoGenerators) {
    Swarm* s = swarm();
    EXPECT_FALSE(s->isContainerSet()) << "nothing before the zone gives a container";
    EXPECT_EQ(s->getParticles().size(), 0u);
    auto container = box();
    s->init(container.get());
    ASSERT_TRUE(s->isContainerSet());
    ASSERT_EQ(s->getParticles().size(), 500u);
    struct Row {
        u32 i;
        f32 age;
        u32 generator, index, phase;
    };
    // Age and phase follow the overall number: the age grows by 0.01 per particle and the phase is
    // the number modulo 3. The index restarts in the second generator. Particle 499 therefore has
    // age 4.99, index 499 - 300 = 199 and phase 499 mod 3 = 1.
    const Row rows[] = {{0, 0.f, 0, 0, 0},       {1, 0.01f, 0, 1, 1}, {2, 0.02f, 0, 2, 2},
                        {299, 2.99f, 0, 299, 2}, {300, 3.f, 1, 0, 0}, {499, 4.99f, 1, 199, 1}};
    for (const Row& r : rows) {
        const Swarm::ParticleData& p = s->getParticles()[r.i];
        EXPECT_NEAR(p.age, r.age, 1e-4f) << r.i;
        EXPECT_EQ(p.generator(), r.generator) << r.i;
        EXPECT_EQ(p.index(), r.index) << r.i;
        EXPECT_EQ(p.phase(), r.phase) << r.i;
        EXPECT_EQ(p.alpha(), 255u) << r.i;
        EXPECT_FALSE(p.inside()) << r.i;
        EXPECT_NEAR(p.size, 0.35f, 1e-6f) << "no size variation by default";
        // The packed word also carries the fields read through the accessors above, so a field
        // written at a wrong offset would show up in these ten bits.
        EXPECT_EQ(p.packed & 0x3FFu, 0u) << "the low bits stay 0";
        EXPECT_EQ(s->getPositions()[r.i], Vec2d(0.f, 0.f)) << "no spawner: at the actor";
    }
    EXPECT_EQ(s->getAliveCount(), 500u);
    EXPECT_EQ(s->getGenerator().getManualParticle(299) != nullptr, true);
    EXPECT_EQ(s->getSecondGenerator().getManualParticle(199) != nullptr, true);
    EXPECT_EQ(s->getSecondGenerator().getManualParticle(200), nullptr) << "the second generator holds 200";
    // Torn down when the zone's polyline goes.
    s->setContainerPolyline(ObjectRef());
    EXPECT_FALSE(s->isContainerSet());
    EXPECT_EQ(s->getParticles().size(), 0u);
}

// Checks the cell layout that the force methods rely on: cells one unit wide, a border of one cell
// around the container's box, and a fixed number of edge slots per cell.
TEST_F(Bor_BlackSwarmComponentTest, TheGridIsSizedFromTheBoxAndAFifthEdgeInACellIsNotListed) {
    Swarm* s = swarm(4, 0);
    // An L with its corner at (0, 0): a tall leg and a long one, 0.5 and 0.2
    // thick.
    auto l = line({Vec2d(0.f, 0.f), Vec2d(0.f, 3.5f), Vec2d(0.5f, 3.5f), Vec2d(0.5f, 0.5f), Vec2d(0.5f, 0.2f),
                   Vec2d(3.5f, 0.2f), Vec2d(3.5f, 0.f)});
    s->init(l.get());
    ASSERT_TRUE(s->isContainerSet());
    // The box starts at (0, 0), and the border moves the origin one unit down and left.
    EXPECT_EQ(s->getGridOrigin(), Vec2d(-1.f, -1.f));
    EXPECT_EQ(s->getGridWidth(), 6u) << "ceil(3.5) + 2";
    EXPECT_EQ(s->getGridHeight(), 6u);
    // Three values are kept per cell. The first is the number of edges listed, the second the
    // number of particles.
    ASSERT_EQ(s->getCells().size(), 6u * 6u * 3u);
    // Cell (1, 1), from (0, 0) to (1, 1): five edges come within one unit
    // of it (1, 3, 4, 5 and the closing 7); it lists the first four.
    const u32 cell = 1 + 6 * 1;
    // Cells are numbered row by row, x + width * y, so cell (1, 1) is number 7 and its three
    // values start at 21. Edge n runs from point n - 1 to point n: edge 2 at y = 3.5 and edge 6 at
    // x = 3.5 are both 2.5 units away from this cell and do not count.
    EXPECT_EQ(s->getCells()[cell * 3 + 0], 4);
    const u16* edges = &s->getCellIndices()[cell * Swarm::CellIndexCount];
    EXPECT_EQ(edges[0], 1u);
    EXPECT_EQ(edges[1], 3u);
    EXPECT_EQ(edges[2], 4u);
    EXPECT_EQ(edges[3], 5u);
    // The far corner cell (5, 5) is more than one unit from every edge.
    EXPECT_EQ(s->getCells()[(5 + 6 * 5) * 3 + 0], 0);
}

// The template's record: the base's, then the 20 fields, the second
// generator last; read back whole, and refused when cut anywhere in it.
TEST_F(Bor_BlackSwarmComponentTest, TheTemplateRecordReadsBackAndACutOneFails) {
    m_tpl.m_playerDetectionMargin = 4.f;
    m_tpl.m_maxSpeed = 6.f;
    m_tpl.m_particleColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    m_tpl.m_fadeOutSpeed = 700;
    m_tpl.m_densityFarMin = 11.f;
    m_tpl.m_playerProtectionPath = Path("world/test/protection.act");
    m_tpl.m_secondParticleCount = 77;
    m_tpl.m_secondGenerator.m_params.setNumberPhase(2);
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    Bor_BlackSwarmComponent_Template back;
    const testsupport::ReadResult read = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(read.failed);
    // Reading has to consume exactly the bytes that writing produced; a field present on one side
    // alone would leave a remainder or fail.
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(back.m_playerDetectionMargin, 4.f);
    EXPECT_EQ(back.m_maxSpeed, 6.f);
    EXPECT_EQ(back.m_particleColor, m_tpl.m_particleColor);
    EXPECT_EQ(back.m_fadeOutSpeed, 700u);
    EXPECT_EQ(back.m_densityFarMin, 11.f);
    EXPECT_EQ(back.m_playerProtectionPath, m_tpl.m_playerProtectionPath);
    EXPECT_EQ(back.m_secondParticleCount, 77u);
    EXPECT_EQ(back.m_secondGenerator.m_params.m_phases.size(), 2u);
    EXPECT_EQ(back.m_targetAnticipation, 0.25f) << "not stored";
    // The cuts fall at the last byte, near the end and in the middle. Each one reads into a new
    // template, so values from an earlier read cannot hide a failure.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 60, bytes.size() / 2}) {
        Bor_BlackSwarmComponent_Template shortened;
        EXPECT_TRUE(testsupport::readRecord(shortened, bytes.data(), cut).failed) << cut;
    }
}

TEST_F(Bor_BlackSwarmComponentTest, AContainerPastTheCellBudgetIsRefusedAndTheSwarmStaysEmpty) {
    Swarm* s = swarm();
    // By the sizing rule, ceil(2000) + 2 cells each way, this box would need 2002 x 2002, about
    // four million cells.
    auto huge = line({Vec2d(0.f, 0.f), Vec2d(0.f, 2000.f), Vec2d(2000.f, 2000.f), Vec2d(2000.f, 0.f)});
    s->init(huge.get());
    EXPECT_FALSE(s->isContainerSet());
    EXPECT_EQ(s->getParticles().size(), 0u);
    // An update after a refused init has to be a harmless no-op, because the swarm has neither a
    // grid nor particles.
    s->updateParticles(1.f / 60.f);
    EXPECT_EQ(s->getAliveCount(), 0u);
}

TEST_F(Bor_BlackSwarmComponentTest, CountsPastAGeneratorAreCutToItsMaximum) {
    Swarm* s = swarm(2000, 0);
    // The count is already cut when the component is loaded, before init allocates anything, so
    // the particle array and the generator agree on the size.
    EXPECT_EQ(s->getBaseParticleCount(), ZOK_ParticleGenerator::MaxParticles);
    auto container = box();
    s->init(container.get());
    ASSERT_EQ(s->getParticles().size(), ZOK_ParticleGenerator::MaxParticles);
    EXPECT_EQ(s->getParticles().back().index(), ZOK_ParticleGenerator::MaxParticles - 1);
    // One update at the full count also runs the last particle's index through the generator.
    s->updateParticles(1.f / 60.f);
}

// Each row picks a particle number whose plain index choice helps tell the rules apart. Among the
// usable spawners the choice is the particle number modulo their count: particle 3 of two spawners
// takes number 1, at (5, 0).
TEST_F(Bor_BlackSwarmComponentTest, TheSpawnChoiceServesTargetsFromValidSpawnersFirst) {
    struct Row {
        const char* name;
        std::vector<Vec2d> spawners;
        f32 radius;
        std::vector<Vec2d> targets;
        bool repeller; // a repeller over the first spawner
        u32 particle;
        Vec2d expected;
    };
    // In the third row particle 2 would take spawner 0 by index, but the target (6, 1) is 1.41
    // from the spawner at (5, 0), within its reach of 3, and 11 from the other. In the fourth row
    // the target is 5.83 from both spawners with a reach of 1, so the index decides again. The
    // repeller at (-5, 0.5) covers the first spawner, which is 0.5 from its centre.
    const Row rows[] = {
        {"none: the actor", {}, 5.f, {}, false, 3, Vec2d(1.f, 1.f)},
        {"valid ones, no target: by index", {Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)}, 5.f, {}, false, 3, Vec2d(5.f, 0.f)},
        {"a target within one spawner's reach",
         {Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)},
         3.f,
         {Vec2d(6.f, 1.f)},
         false,
         2,
         Vec2d(5.f, 0.f)},
        {"a target no spawner reaches: any valid",
         {Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)},
         1.f,
         {Vec2d(0.f, 3.f)},
         false,
         2,
         Vec2d(-5.f, 0.f)},
        {"the covered spawner is skipped", {Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)}, 5.f, {}, true, 2, Vec2d(5.f, 0.f)},
        {"every spawner covered: any spawner", {Vec2d(-5.f, 0.f)}, 5.f, {}, true, 3, Vec2d(-5.f, 0.f)},
    };
    for (const Row& row : rows) {
        // A new swarm per row, so no spawner, target or repeller carries over from the row before.
        Swarm* s = swarm(4, 0, Vec2d(1.f, 1.f));
        auto container = box();
        s->init(container.get());
        for (const Vec2d& p : row.spawners)
            s->addSpawner(p, row.radius);
        for (const Vec2d& t : row.targets)
            s->getTargets().push_back(t);
        if (row.repeller)
            s->addRepeller(Vec2d(-5.f, 0.5f), 2.f);
        // The repeller has to be in the grid before the spawners are matched to the targets, and
        // the matching has to be done before a position is asked for.
        s->updateGrids();
        s->computeTargetsSpawners();
        Vec2d at;
        s->getBestSpawnPosition(row.particle, at);
        EXPECT_EQ(at, row.expected) << row.name;
    }
}

// Calls the force methods directly with their strengths as arguments, so neither the template's
// values nor the phases of updateParticles affect the expected numbers.
TEST_F(Bor_BlackSwarmComponentTest, EachForceAsTheSpecSaysOneRowEach) {
    Swarm* s = swarm(4, 0);
    auto container = box();
    s->init(container.get());
    // Container: the left edge runs up from (-10, -4) to (-10, 4); its
    // right-hand normal (8, 0) points into the box. A particle beyond it is
    // pushed in; one inside feels nothing.
    struct EdgeRow {
        const char* name;
        Vec2d p;
        Vec2d force;
    };
    // The normal is not normalised, so a longer edge pushes harder: the left edge, 8 long, gives 8
    // * 200 = 1600, and the top one, 20 long, gives 4000. The points half a unit outside still lie
    // in the border cells, since the grid spans x from -11 to 11; the point at x = 50 has no cell
    // and gets no force.
    const EdgeRow edges[] = {
        {"left of the left edge", Vec2d(-10.5f, 0.f), Vec2d(8.f * 200.f, 0.f)},
        {"right of it, inside", Vec2d(-9.5f, 0.f), Vec2d(0.f, 0.f)},
        {"above the top edge", Vec2d(0.f, 4.5f), Vec2d(0.f, -20.f * 200.f)},
        {"right of the right edge", Vec2d(10.5f, 0.f), Vec2d(-8.f * 200.f, 0.f)},
        {"below the bottom edge", Vec2d(0.f, -4.5f), Vec2d(0.f, 20.f * 200.f)},
        {"outside the grid", Vec2d(50.f, 0.f), Vec2d(0.f, 0.f)},
    };
    for (const EdgeRow& row : edges) {
        Vec2d f(0.f, 0.f);
        s->computeParticleContainerRepulsion(row.p, s->cellOf(row.p), 200.f, f);
        EXPECT_EQ(f, row.force) << row.name;
    }
    // Repellers: a circle of radius 2 at (0, 0).
    s->addRepeller(Vec2d(0.f, 0.f), 2.f);
    // A new repeller takes part in the cell lookups only once the grids have been updated.
    s->updateGrids();
    struct RepellerRow {
        const char* name;
        Vec2d p;
        bool inside;
        Vec2d force;
    };
    // The push has the full strength whatever the distance, as long as the point is within the
    // radius. The factor 0.81 is 0.9 squared and applies to squared distances: with radius 2 the
    // inside limit is 0.81 * 4 = 3.24, so 1.7 (2.89) is inside, while 1.9 (3.61) is not but is
    // still under 4 and is pushed. The point (1.9, 1.9) has 7.22 and is beyond the circle.
    const RepellerRow repellers[] = {
        {"at 85 % of its radius", Vec2d(1.7f, 0.f), true, Vec2d(150.f, 0.f)},
        {"at 95 %: pushed, not inside", Vec2d(0.f, -1.9f), false, Vec2d(0.f, -150.f)},
        {"out of its radius, same cell: no average, no NaN", Vec2d(1.9f, 1.9f), false, Vec2d(0.f, 0.f)},
        {"at its centre: a zero average", Vec2d(0.f, 0.f), true, Vec2d(0.f, 0.f)},
    };
    for (const RepellerRow& row : repellers) {
        Vec2d f(0.f, 0.f);
        EXPECT_EQ(s->computeParticleRepellersRepulsion(row.p, s->cellOf(row.p), 0.81f, 150.f, f), row.inside)
            << row.name;
        // Both zero cases could divide by zero, one by a count of no repellers and the other by a
        // zero length, and a NaN would then spread into the velocity and position.
        EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y)) << row.name;
        EXPECT_NEAR(f.x, row.force.x, 1e-3f) << row.name;
        EXPECT_NEAR(f.y, row.force.y, 1e-3f) << row.name;
    }
    // Attraction: unit vector to the particle's target times the strength.
    Vec2d none(0.f, 0.f);
    s->computeParticleAttraction(0, Vec2d(0.f, 0.f), 10.f, none);
    EXPECT_EQ(none, Vec2d(0.f, 0.f)) << "no target: nothing";
    // The target (3, 4) is 5 away, so its unit vector (0.6, 0.8) times 10 gives (6, 8). Particle 2
    // takes target 2 mod 2 = 0.
    s->getTargets().push_back(Vec2d(3.f, 4.f));
    s->getTargets().push_back(Vec2d(0.f, -2.f));
    Vec2d first(0.f, 0.f), second(0.f, 0.f);
    s->computeParticleAttraction(2, Vec2d(0.f, 0.f), 10.f, first);
    s->computeParticleAttraction(3, Vec2d(0.f, 0.f), 10.f, second);
    EXPECT_NEAR(first.x, 6.f, 1e-5f);
    EXPECT_NEAR(first.y, 8.f, 1e-5f);
    EXPECT_NEAR(second.y, -10.f, 1e-5f) << "particle 3 aims at target 3 mod 2";
}

// The force is d * strength / |d|², where d runs from the mean of the other particles in the cell
// to this one, so it grows as they come closer. With one other 0.4 to the right, d is (-0.4, 0)
// and the force is -0.4 * 50 / 0.16 = -125. Particle 0 must be left out of its own mean, and alone
// it must get zero rather than a division by zero.
TEST_F(Bor_BlackSwarmComponentTest, SeparationPushesFromTheMeanOfTheOthersInTheCell) {
    struct Row {
        const char* name;
        u32 others;
        Vec2d force;
    };
    // Particle 0 at (0.5, 0.5) of the cell from (0, 0); the others at
    // (0.9, 0.5), (0.5, 0.9), (0.9, 0.9) in turn.
    const Row rows[] = {
        {"alone in its cell", 0, Vec2d(0.f, 0.f)},
        {"one other 0.4 right", 1, Vec2d(-50.f / 0.4f, 0.f)},
        {"three others, their mean", 3, Vec2d(0.f, 0.f)},
    };
    const Vec2d others[3] = {Vec2d(0.9f, 0.5f), Vec2d(0.5f, 0.9f), Vec2d(0.9f, 0.9f)};
    for (const Row& row : rows) {
        // There are as many particles as spawners, so with no targets the choice by index puts
        // particle k on spawner k.
        Swarm* s = swarm(1 + row.others, 0);
        auto container = box();
        s->init(container.get());
        // The particles are placed by the zone's spawners: one per particle.
        s->addSpawner(Vec2d(0.5f, 0.5f), 1.f);
        for (u32 k = 0; k < row.others; ++k)
            s->addSpawner(others[k], 1.f);
        s->updateGrids();
        s->computeTargetsSpawners();
        // At init there were no spawners yet and the particles were put at the actor, so they are
        // placed again here. The second updateGrids is needed to list them in the cells of their
        // new positions.
        s->initParticlesPosition();
        s->updateGrids();
        Vec2d f(0.f, 0.f);
        const Vec2d p = s->getPositions()[0];
        s->computeParticleSeparation(0, p, s->cellOf(p), 50.f, f);
        // The mean of the three is about (0.767, 0.767), so each component is near -0.267 * 50 /
        // 0.142 = -93.75. It is computed here, and the force in that row is not read.
        if (row.others == 3) {
            const Vec2d mean = (others[0] + others[1] + others[2]) * (1.f / 3.f);
            const Vec2d d = p - mean;
            EXPECT_NEAR(f.x, d.x * 50.f / d.sqrnorm(), 1e-2f) << row.name;
            EXPECT_NEAR(f.y, d.y * 50.f / d.sqrnorm(), 1e-2f) << row.name;
        } else {
            EXPECT_NEAR(f.x, row.force.x, 1e-2f) << row.name;
            EXPECT_NEAR(f.y, row.force.y, 1e-2f) << row.name;
        }
        EXPECT_FALSE(std::isnan(f.x)) << row.name;
    }
}

// The attraction adds 10000 / 60, about 167, to the speed in one frame, far above the limit of 4.
// The particle is inside the box, so the container adds nothing.
TEST_F(Bor_BlackSwarmComponentTest, TheVelocityIsCappedAndDrawnFromItsAngle) {
    m_tpl.m_initialSpeed = 0.f;
    m_tpl.m_attraction = 10000.f;
    Swarm* s = swarm(1, 0);
    auto container = box();
    s->init(container.get());
    s->getTargets().push_back(Vec2d(0.f, -3.f));
    s->updateParticles(1.f / 60.f);
    const Swarm::ParticleData& p = s->getParticles()[0];
    EXPECT_NEAR(p.velocity.x, 0.f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -4.f, 1e-4f) << "capped at the top speed";
    // Along -y: pi + (-pi / 2).
    EXPECT_NEAR(s->getGenerator().getManualParticle(0)->m_angle, Pi / 2.f, 1e-4f);
    // The position moves by the velocity after the cap, 4 / 60 of a unit, and not by the raw one.
    EXPECT_NEAR(s->getPositions()[0].y, -4.f / 60.f, 1e-5f);
}

// The step is the time times the speed, rounded down and limited to 255: 500 / 60 = 8.33 gives 8,
// and 0.6 * 500 = 300 gives 255. Kept in a byte without the limit, 300 would become 44 and a long
// frame would fade less than a short one.
TEST_F(Bor_BlackSwarmComponentTest, TheFadeStepSaturatesInsteadOfWrapping) {
    struct Row {
        f32 dt;
        u32 speed;
        u32 step;
    };
    const Row rows[] = {{1.f / 60.f, 500, 8}, {1.f / 60.f, 100, 1}, {0.6f, 500, 255}, {0.6f, 100, 60}, {0.f, 500, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(Swarm::fadeStep(r.dt, r.speed), r.step) << r.dt << " x " << r.speed;
}

TEST_F(Bor_BlackSwarmComponentTest, AParticleCaughtInARepellerFadesOutAndRespawnsAtASpawnerOutsideIt) {
    // With no speed, attraction or repulsion the particle stays where the repeller covers it, and
    // the long lifetime rules out a respawn by age.
    m_tpl.m_initialSpeed = 0.f;
    m_tpl.m_attraction = 0.f;
    m_tpl.m_repellerRepulsion = 0.f;
    m_tpl.m_particleLifetime = 100.f;
    Swarm* s = swarm(1, 0);
    auto container = box();
    s->init(container.get());
    // The particle starts at the actor (0, 0), inside 90 % of the circle;
    // the spawner far from it.
    s->addRepeller(Vec2d(0.f, 0.f), 2.f);
    s->addSpawner(Vec2d(8.f, 0.f), 3.f);
    const f32 dt = 1.f / 60.f;
    s->updateParticles(dt); // phase 0: the container
    EXPECT_FALSE(s->getParticles()[0].inside());
    EXPECT_EQ(s->getParticles()[0].alpha(), 255u);
    s->updateParticles(dt); // phase 1: the repellers mark it, and it fades at once
    EXPECT_TRUE(s->getParticles()[0].inside());
    EXPECT_EQ(s->getParticles()[0].alpha(), 255u - 8u);
    // Counts the two updates above; the limit of 100 ends the loop if no respawn ever comes.
    u32 frames = 2;
    while (s->getRespawnCount() == 0 && frames < 100) {
        s->updateParticles(dt);
        ++frames;
    }
    EXPECT_EQ(s->getRespawnCount(), 1u);
    // The first fade step was in frame 2. By frame 32 there have been 31 steps of 8, leaving 255 -
    // 248 = 7, and the step in frame 33 uses that up and respawns the particle.
    EXPECT_EQ(frames, 2u + 31u) << "255 / 8 steps, then the respawn";
    EXPECT_EQ(s->getPositions()[0], Vec2d(8.f, 0.f));
    EXPECT_EQ(s->getParticles()[0].alpha(), 255u);
    EXPECT_FALSE(s->getParticles()[0].inside());
    // It started at age 0 and has lived 33 / 60 = 0.55 seconds; a restarted age would be near 0.
    EXPECT_GT(s->getParticles()[0].age, 0.5f) << "a respawn from a repeller keeps its age";
}

// The other cause of a respawn: here the age does go back to 0. The fade speed gives 100000 / 60
// per frame, limited to 255, so a single step empties the alpha and the respawn comes within the
// five frames allowed.
TEST_F(Bor_BlackSwarmComponentTest, PastItsLifetimeAParticleRespawnsWithItsAgeRestarted) {
    m_tpl.m_initialSpeed = 0.f;
    m_tpl.m_particleLifetime = 0.05f;
    m_tpl.m_fadeOutSpeed = 100000;
    Swarm* s = swarm(1, 0);
    auto container = box();
    s->init(container.get());
    s->addSpawner(Vec2d(3.f, 1.f), 3.f);
    for (int f = 0; f < 5 && !s->getRespawnCount(); ++f)
        s->updateParticles(1.f / 60.f);
    ASSERT_EQ(s->getRespawnCount(), 1u);
    EXPECT_EQ(s->getParticles()[0].age, 0.f);
    EXPECT_EQ(s->getPositions()[0], Vec2d(3.f, 1.f));
}

// At x = 40 the particle has no cell, so the forces that look up a cell must skip it instead of
// reading outside the arrays. The attraction needs no cell and still adds 10 / 60 to the speed,
// which lets a stray particle move towards its target.
TEST_F(Bor_BlackSwarmComponentTest, AParticleOutsideTheGridFeelsOnlyTheAttraction) {
    m_tpl.m_initialSpeed = 0.f;
    Swarm* s = swarm(1, 0, Vec2d(40.f, 0.f));
    auto container = box();
    s->init(container.get());
    s->getTargets().push_back(Vec2d(40.f, 1.f));
    s->updateParticles(1.f / 60.f);
    EXPECT_NEAR(s->getParticles()[0].velocity.x, 0.f, 1e-6f);
    EXPECT_NEAR(s->getParticles()[0].velocity.y, 10.f / 60.f, 1e-5f);
}

// The input is (max² - spread) / (max² - min²) limited to 0..1, so the spread is a squared
// distance and a tighter swarm gives a higher value. Far at 49 would be 351 / 336 and is cut to 1;
// close at 100 would be negative and is cut to 0. With equal radii the divisor is 0, so the value
// becomes a step: 1 up to the squared radius and 0 beyond it.
TEST_F(Bor_BlackSwarmComponentTest, TheDensityInputsFollowTheSpread) {
    struct Row {
        const char* name;
        f32 spread, minRadius, maxRadius, value;
    };
    const Row rows[] = {
        {"close at a spread of 49", 49.f, 6.5f, 8.5f, (72.25f - 49.f) / (72.25f - 42.25f)},
        {"far at 49", 49.f, 8.f, 20.f, 1.f},
        {"close at 100", 100.f, 6.5f, 8.5f, 0.f},
        {"far at 100", 100.f, 8.f, 20.f, (400.f - 100.f) / (400.f - 64.f)},
        {"equal radii, at the radius", 25.f, 5.f, 5.f, 1.f},
        {"equal radii, beyond", 25.5f, 5.f, 5.f, 0.f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Swarm::densityInput(r.spread, r.minRadius, r.maxRadius), r.value, 1e-5f) << r.name;
}

// Inputs are found by their names. The first sound lacks the close input and carries one that does
// not belong to the swarm; the second has both in far, close order, so writing by position would
// swap the values.
TEST_F(Bor_BlackSwarmComponentTest, TheSoundGetsTheDensityInputsItHasAndSkipsTheOthers) {
    SoundComponent sound;
    sound.getInputs().push_back(Input(StringID("Density"), InputType_F32));
    sound.getInputs().push_back(Input(StringID("SwarmDensity_far"), InputType_F32));
    sound.getInputs()[0].setValue(0.5f);
    Swarm::setDensityInputs(sound, 100.f, m_tpl);
    ASSERT_EQ(sound.getInputs().size(), 2u) << "no input added for the missing close one";
    EXPECT_EQ(sound.getInputs()[0].getF32(), 0.5f) << "another input untouched";
    EXPECT_NEAR(sound.getInputs()[1].getF32(), (400.f - 100.f) / (400.f - 64.f), 1e-5f);
    SoundComponent both;
    both.getInputs().push_back(Input(StringID("SwarmDensity_far"), InputType_F32));
    both.getInputs().push_back(Input(StringID("SwarmDensity_close"), InputType_F32));
    Swarm::setDensityInputs(both, 49.f, m_tpl);
    EXPECT_EQ(both.getInputs()[0].getF32(), 1.f);
    // (72.25 - 49) / (72.25 - 42.25) = 23.25 / 30 = 0.775.
    EXPECT_NEAR(both.getInputs()[1].getF32(), 0.775f, 1e-3f);
}

// Runs the forces, fading and respawning together for 240 frames, 4 seconds. The spawners are on
// the right and the target on the left, with the repeller between them, so particles heading for
// the target meet it on the way.
TEST_F(Bor_BlackSwarmComponentTest, AWarmFrameOfTheDefaultsKeepsEveryParticleFinite) {
    Swarm* s = swarm();
    auto container = box();
    s->init(container.get());
    s->addSpawner(Vec2d(8.f, 2.f), 10.f);
    s->addSpawner(Vec2d(8.f, -2.f), 10.f);
    s->addRepeller(Vec2d(0.f, 0.f), 3.f);
    s->getTargets().push_back(Vec2d(-5.f, 0.f));
    for (int f = 0; f < 240; ++f)
        s->updateParticles(1.f / 60.f);
    u32 listed = 0;
    // Adds up the particle count of each cell, the second of its three values.
    for (u32 c = 0; c < s->getGridWidth() * s->getGridHeight(); ++c)
        listed += u32(s->getCells()[c * 3 + 1]);
    EXPECT_GT(listed, 0u) << "the grid the zone reads holds particles";
    for (u32 i = 0; i < s->getPositions().size(); ++i) {
        // Stops at the first NaN, since one bad position tends to reach others through the cell
        // means and would only repeat the message.
        ASSERT_FALSE(std::isnan(s->getPositions()[i].x) || std::isnan(s->getPositions()[i].y)) << i;
        // The margin of 0.001 over the limit of 4 allows for rounding when the velocity is scaled
        // down.
        EXPECT_LE(s->getParticles()[i].velocity.norm(), 4.001f) << i;
    }
    EXPECT_GT(s->getRespawnCount(), 0u) << "the staggered lifetimes ran out, and the repeller caught some";
    EXPECT_FALSE(std::isnan(s->getSpread()));
}

} // namespace
} // namespace blackswarmtest
