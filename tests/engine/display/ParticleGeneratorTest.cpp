// The particle generator and its pool: the pool's order and late release,
// the sizing of the particle array and its buffers, the template record,
// the manual particles and the generator's transform.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "support/Bytes.h"
#include "tests/engine/display/ParticleTestSupport.h"

namespace particletest {
namespace {

// The pool lives for the whole run and earlier tests may have given its
// generators back in any order: every entry is taken and given back from the
// top down, which leaves the free list in its first order (511 handed out
// first).
void restoreFirstPoolOrder() {
    // Keeps each generator with its index, because giving one back needs both.
    std::vector<std::pair<ZOK_ParticleGenerator*, i32>> taken;
    i32 index = 0;
    // Drains the pool until it returns null. The index is an output argument, overwritten by each
    // call.
    while (ZOK_ParticleGenerator* g = ZOK_ParticleGenerator::getGenerator(index))
        taken.emplace_back(g, index);
    std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& t : taken)
        ZOK_ParticleGenerator::freeGenerator(t.first, t.second);
    // Releases the waiting entries at once, without the three flushes that a freed generator
    // otherwise needs.
    ZOK_ParticleGenerator::freePool();
}

TEST_F(ParticleTest, ThePoolHandsOutFromTheTopAndFreesOnTheThirdFlush) {
    ZOK_ParticleGenerator::initPool();
    ASSERT_EQ(ZOK_ParticleGenerator::getPool().size(), 512u);
    // Depends on the other tests: one that kept a generator, or left one waiting for its flushes,
    // fails here and not in its own body.
    ASSERT_EQ(ZOK_ParticleGenerator::getFreeIndexCount(), 512u) << "a pool left as found by every test";
    restoreFirstPoolOrder();
    ASSERT_EQ(ZOK_ParticleGenerator::getFreeIndexCount(), 512u);
    // The index travels with the generator: getGenerator writes it and freeGenerator takes it back
    // as the place to look first.
    i32 a = 0, b = 0, c = 0;
    ZOK_ParticleGenerator* ga = ZOK_ParticleGenerator::getGenerator(a);
    ZOK_ParticleGenerator* gb = ZOK_ParticleGenerator::getGenerator(b);
    ZOK_ParticleGenerator* gc = ZOK_ParticleGenerator::getGenerator(c);
    EXPECT_EQ(a, 511);
    EXPECT_EQ(b, 510);
    EXPECT_EQ(c, 509);
    ASSERT_NE(gb, nullptr);
    // Freeing only starts a countdown of 3, and each flush takes one off: 3, 2, 1, then release.
    // After two flushes the entry still holds the generator with the countdown at 1.
    ZOK_ParticleGenerator::freeGenerator(gb, 510);
    ZOK_ParticleGenerator::FlushGenerators();
    ZOK_ParticleGenerator::FlushGenerators();
    EXPECT_EQ(ZOK_ParticleGenerator::getPool()[510].generator, gb) << "still drawn two flushes on";
    EXPECT_EQ(ZOK_ParticleGenerator::getPool()[510].countdown, 1);
    ZOK_ParticleGenerator::FlushGenerators();
    EXPECT_EQ(ZOK_ParticleGenerator::getPool()[510].generator, nullptr);
    i32 again = 0;
    ZOK_ParticleGenerator* gd = ZOK_ParticleGenerator::getGenerator(again);
    // The free list works as a stack here: 510 came back last and goes out before 508, the next
    // index never used.
    EXPECT_EQ(again, 510) << "the freed entry is handed out next";

    // An index that names another generator's entry: found by the scan.
    ZOK_ParticleGenerator::freeGenerator(ga, c);
    // The index passed is 509 but the generator lives in 511. The entry's pointer has to be
    // compared before the index is believed, or a generator still in use would be released.
    EXPECT_EQ(ZOK_ParticleGenerator::getPool()[511].countdown, 3);
    // A countdown of -1 marks an entry that is not waiting to be freed.
    EXPECT_EQ(ZOK_ParticleGenerator::getPool()[509].countdown, -1) << "the other generator stays in use";
    // An index of -1 names no entry, so this generator too is found by its pointer.
    ZOK_ParticleGenerator::freeGenerator(gc, -1);
    ZOK_ParticleGenerator::freeGenerator(gd, again);
    ZOK_ParticleGenerator::freeGenerator(gd, again); // listed once
    // Three generators wait although four calls were made. A second listing would return one entry
    // to the free list twice, and two owners could then get the same slot.
    EXPECT_EQ(ZOK_ParticleGenerator::getIndexesToFreeCount(), 3u);
    ZOK_ParticleGenerator::freePool();
    EXPECT_EQ(ZOK_ParticleGenerator::getIndexesToFreeCount(), 0u);
    EXPECT_EQ(ZOK_ParticleGenerator::getFreeIndexCount(), 512u);
}

TEST_F(ParticleTest, AnExhaustedPoolGivesNothing) {
    ZOK_ParticleGenerator::initPool();
    std::vector<std::pair<ZOK_ParticleGenerator*, i32>> taken;
    for (u32 i = 0; i < 512; ++i) {
        i32 index = -2;
        taken.push_back({ZOK_ParticleGenerator::getGenerator(index), index});
    }
    // Starts at 0 so that the -1 below proves the failed call wrote it; a caller can test either
    // the pointer or the index.
    i32 index = 0;
    EXPECT_EQ(ZOK_ParticleGenerator::getGenerator(index), nullptr);
    EXPECT_EQ(index, -1);
    for (auto& t : taken)
        ZOK_ParticleGenerator::freeGenerator(t.first, t.second);
    // Leaves all 512 entries free, which the pool order test requires whichever of the two runs
    // first.
    ZOK_ParticleGenerator::freePool();
    EXPECT_EQ(ZOK_ParticleGenerator::getFreeIndexCount(), 512u);
}

TEST_F(ParticleTest, TheCapacityFollowsTheRequestTheCapAndTheEmissionRate) {
    const struct {
        // The capacity is the smaller of the capped request and the particles one pass through the
        // phases can hold, phase time / period: 1 / 0.05 = 20 beats a request of 100. Only the
        // request's own limits, at least 1 and at most 1000, are written back to m_maxParticles,
        // so that stays 100.
        u32 request;
        f32 period;
        f32 phaseTime;
        u32 capacity, stored;
    } cases[] = {
        {0, 0.05f, 1.f, 1, 1},             // 0 becomes 1
        {5000, 0.f, 1.f, 1000, 1000},      // capped
        {100, 0.05f, 1.f, 20, 100},        // one phase of a second
        {100, 0.f, 1.f, 100, 100},         // no period
        {100, 0.000001f, 1e30f, 100, 100}, // a huge ratio saturates
        {100, 0.5f, 0.f, 0, 100},          // no time: no slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        params().m_maxParticles = c.request;
        params().m_emitPeriod = c.period;
        params().m_phases[0].m_phaseTime = c.phaseTime;
        auto gen = make();
        EXPECT_EQ(gen->getCapacity(), c.capacity);
        EXPECT_EQ(gen->getParameters().m_maxParticles, c.stored);
        // Each slot owns one quad of four vertices.
        EXPECT_EQ(gen->getVertexCount(), 4 * c.capacity);
        EXPECT_EQ(gen->getFreeSlotCount(), c.capacity);
    }
}

TEST_F(ParticleTest, DepthStackingDoublesTheBuffersAndSizesItsListFromTheCappedCount) {
    // The largest u32 shows that the cap comes before any multiplication: doubling the raw request
    // would overflow 32 bits.
    params().m_maxParticles = 0xFFFFFFFFu;
    params().m_emitPeriod = 0.f;
    params().m_depthStacking = 1;
    auto gen = make();
    EXPECT_EQ(gen->getCapacity(), 1000u);
    // Stacking gives each particle two quads, hence eight vertices, twelve indices and two sort
    // entries: 2 x 1000 = 2000.
    EXPECT_EQ(gen->getVertexCount(), 8u * 1000u);
    // Only a lower bound, because the index buffer belongs to the graphics object and not to this
    // generator.
    EXPECT_GE(m_gfx.getSpriteIndexCapacity(), 12u * 1000u);
    ASSERT_NE(gen->getSortList(), nullptr);
    EXPECT_EQ(gen->getSortList()->getSize(), 2000u);
}

TEST_F(ParticleTest, SlotsGoOutFromZeroAndComeBack) {
    params().m_maxParticles = 4;
    params().m_emitPeriod = 0.f;
    auto gen = make();
    ZOK_Particle* p0 = gen->allocateParticle();
    ZOK_Particle* p1 = gen->allocateParticle();
    EXPECT_EQ(p0, gen->getParticle(0));
    EXPECT_EQ(p1, gen->getParticle(1));
    gen->deallocateParticle(p0);
    // The slot given back last is the next one out, although slots 2 and 3 were never used.
    EXPECT_EQ(gen->allocateParticle(), p0);
    // Two slots are still taken here; the reset has to reclaim them without a deallocateParticle
    // call for each.
    gen->reInit();
    EXPECT_EQ(alive(*gen), 0u);
    EXPECT_EQ(gen->getFreeSlotCount(), 4u);
}

TEST_F(ParticleTest, TheTemplateRecordsFieldsInOrder) {
    m_tpl.m_dynamicBoundingBox = 1;
    m_tpl.m_loopPhases = 1;
    m_tpl.m_animStart = 2;
    m_tpl.m_animEnd = 5;
    m_tpl.m_animFrameRate = 8.f;
    m_tpl.m_screenSpace = 1;
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        m_tpl.Serialize(&s, ESerializeFlag_DataWrite);
    }
    const testsupport::Bytes bytes = testsupport::bytesOf(out);
    // Offsets count bytes and a field takes four, so 0, 8 and 16 are the first, third and fifth
    // words; the fifth is the animation start, 2.
    EXPECT_EQ(testsupport::be32At(bytes, 0), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, 8), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, 16), 2u);
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 1u) << "screen space last";
    ZOK_ParticleGenerator_Template back;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary r(&in);
    back.Serialize(&r, ESerializeFlag_DataRead);
    EXPECT_FALSE(r.hasFailed());
    EXPECT_EQ(back.m_animFrameRate, 8.f);
    EXPECT_EQ(back.m_params.m_phases.size(), 1u);
    // The class check also accepts the base class, so code holding a TemplateObj can recognise
    // this type.
    EXPECT_TRUE(back.IsClassCRC(TemplateObj::GetClassCRCStatic()));
}

TEST_F(ParticleTest, AnEmptyPhaseListEmitsNothing) {
    // A period of 0 is the harder case: with a phase it would fill all ten slots in one update.
    for (const f32 period : {0.1f, 0.f}) {
        SCOPED_TRACE(period);
        params().m_phases.clear(); // the record's default list
        params().m_emitCount = 0xFFFFFFFFu;
        params().m_emitPeriod = period;
        params().m_maxParticles = 10;
        auto gen = make();
        // The default phase count is 1; the generator brings it down to the real length of the
        // list, so nothing indexes a phase that does not exist.
        EXPECT_EQ(gen->getParameters().m_phaseCount, 0u);
        for (int i = 0; i < 10; ++i) {
            gen->update(0.25f, 0);
            EXPECT_EQ(gen->getActiveCount(), 0u);
        }
        EXPECT_EQ(gen->drawParticles(0), 0);
    }
}

TEST_F(ParticleTest, ManualParticlesAreListedLastFirstAndKeepTheirSize) {
    params().m_maxParticles = 4;
    auto gen = make();
    gen->spawnNParticle(3, 0.f);
    EXPECT_EQ(gen->getActiveCount(), 3u);
    EXPECT_EQ(gen->getEmittedCount(), 3u);
    const ZOK_Particle* p = gen->getManualList();
    // Each spawned particle goes to the head of the list, so it reads 2, 1, 0. The decrement
    // inside the condition lets the unsigned index visit 0 and stop without wrapping.
    for (u32 i = 3; i-- > 0;) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p, gen->getManualParticle(i));
        p = p->m_next;
    }
    EXPECT_EQ(p, nullptr);
    EXPECT_FALSE(gen->getManualParticle(0)->has(ZOK_Particle::Flag_Alive)) << "until the owner turns it on";
    gen->changeManualParticleState(0, 1);
    // The mode is switched on the generator's own parameters, after the particles exist.
    gen->getParameters().m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    gen->changeManualParticleSize(0, 2.f);
    gen->changeManualParticleSize(7, 2.f); // past the array: nothing
    // Begins the frame's box at this point, and each updateManualParticle widens it: (1, 1) and
    // (3, -1) give min (1, -1) and max (3, 1). It has to come first, or the box would not start
    // from the owner's position.
    gen->startManualUpdate(Vec3d(1.f, 1.f, 0.f));
    gen->updateManualParticle(0, Vec3d(3.f, -1.f, 0.f), Vec3d(), 0.f);
    for (int i = 0; i < 3; ++i)
        gen->update(0.25f, 0);
    EXPECT_EQ(gen->getManualParticle(0)->m_size, Vec2d(2.f, 2.f)) << "also while the phase blends";
    EXPECT_EQ(gen->getParameters().m_boundingBox.m_min, Vec2d(1.f, -1.f));
    EXPECT_EQ(gen->getParameters().m_boundingBox.m_max, Vec2d(3.f, 1.f));
    gen->changeManualParticleColor(1, Color(1.f, 0.5f, 0.f, 2.f));
    // Bytes are packed with clamping and cut fractions: 0.5 gives 127 and an alpha of 2 gives 255.
    EXPECT_EQ(gen->getManualParticle(1)->m_color, (ParColor{255, 127, 0, 255}));
    gen->changeManualParticleAlpha(1, 9);
    // The end colour takes the alpha too, otherwise the blend over the phase would drift away from
    // the value just set.
    EXPECT_EQ(gen->getManualParticle(1)->m_endColor.a, 9);
    gen->changeManualParticleState(2, 2); // bit 0 only
    EXPECT_FALSE(gen->getManualParticle(2)->has(ZOK_Particle::Flag_Alive));
}

TEST_F(ParticleTest, TheTransformTurnsAboutThePositionOrCarriesTheLocalFrame) {
    // Points are row vectors, so the translation sits in row 3 of the matrix and not in its last
    // column.
    auto apply = [](const GMatrix44& m, f32 x, f32 y) {
        return Vec2d(x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]);
    };
    auto gen = make();
    ParticleGeneratorParameters& p = gen->getParameters();
    p.m_position = Vec3d(10.f, 0.f, 0.f);
    p.m_useMatrix = 1;
    gen->setRotation(MTH_PI / 2.f);
    gen->setScale(Vec2d(2.f, 1.f));
    gen->computeTransformMatrix();
    // Relative to the position (10, 0) the point is (1, 0); scaling makes it (2, 0), the quarter
    // turn (0, 2), and adding the position back gives (10, 2).
    Vec2d q = apply(gen->getTransform(), 11.f, 0.f);
    EXPECT_NEAR(q.x, 10.f, 1e-5f);
    EXPECT_NEAR(q.y, 2.f, 1e-5f);
    // The box of the frame, turned with it.
    p.m_workingBox = AABB(Vec2d(10.f, 0.f), Vec2d(11.f, 0.f));
    gen->transformBoundingBoxWithMatrix();
    // The corners (10, 0) and (11, 0) land on (10, 0) and (10, 2), so the flat box becomes an
    // upright one.
    EXPECT_NEAR(p.m_workingBox.m_max.y, 2.f, 1e-5f);
    EXPECT_NEAR(p.m_workingBox.m_min.x, 10.f, 1e-5f);

    p.m_localSpace = 1;
    p.m_localOffset = Vec2d(1.f, 1.f);
    gen->computeTransformMatrix();
    q = apply(gen->getTransform(), 1.f, 0.f);
    // The offset is scaled but not turned; turning it as well would give (9, 4).
    EXPECT_NEAR(q.x, 12.f, 1e-5f); // (0, 2) + (10 + 2 x 1, 0 + 1 x 1)
    EXPECT_NEAR(q.y, 3.f, 1e-5f);
    // Turning the matrix off drops the rotation, while the scale still applies to the offset: 10 +
    // 2 x 1 = 12 and 0 + 1 x 1 = 1.
    p.m_useMatrix = 0;
    gen->computeTransformMatrix();
    q = apply(gen->getTransform(), 0.f, 0.f);
    EXPECT_EQ(q, Vec2d(12.f, 1.f)) << "the local frame alone";
}

} // namespace
} // namespace particletest
