// The swarm, with the shared seeder reset: members placed from its draws in
// order, the attraction choice by draw, the 1.5-unit rule, the origin
// ignored, best positions after a target change, a forced move, an empty
// swarm, and its template.
#include "gameplay/fx/SwarmComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "support/ComponentLoading.h"

namespace swarmcomponenttest {

using namespace ZOK;

constexpr f32 TwoPi = 6.2831853f;

// A renderer that gives back the shared sprite index buffer the
// generators ask for.
class SwarmGFX : public GFXAdapter {
public:
    ~SwarmGFX() override { removeInternalBuffers(); }
};

class SwarmComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Seeder::resetShared(0); }
    void TearDown() override { Seeder::resetShared(0); }
    SwarmComponent* swarm(u32 count) {
        m_tpl.m_particleCount = count;
        m_actor.setPos(Vec3d(10.f, 5.f, 1.f));
        return zoktest::addLoadedComponent<SwarmComponent>(m_actor, m_tpl);
    }
    // The point `radius x draw` away from the actor towards `2 pi x draw`.
    static Vec2d around(Seeder& s, const Vec2d& centre, f32 radius) {
        const f32 length = radius * s.GetFloat();
        const f32 angle = TwoPi * s.GetFloat();
        return centre + Vec2d(length * std::cos(angle), length * std::sin(angle));
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    SwarmGFX m_gfx;
    Actor m_actor;
    SwarmComponent_Template m_tpl;
};

TEST_F(SwarmComponentTest, ClassCRCsAndTemplateRecord) {
    EXPECT_EQ(SwarmComponent::GetClassCRCStatic(), 0x89A00B01u);
    EXPECT_EQ(SwarmComponent_Template::GetClassCRCStatic(), 0x5DF8E89Eu);
    m_tpl.m_texture = Path("tex/mote.png");
    m_tpl.m_particleCount = 50;
    m_tpl.m_steerGain = 2.f;
    SwarmComponent_Template back;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_TRUE(back.m_texture == Path("tex/mote.png"));
    EXPECT_EQ(back.m_particleCount, 50u);
    EXPECT_EQ(back.m_spawnRadius, 4.f);
    EXPECT_EQ(back.m_bestChance, 0.3f);
    EXPECT_EQ(back.m_steerGain, 2.f);
    SwarmComponent_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() / 2).failed);
}

TEST_F(SwarmComponentTest, MembersFromTheSeedersDrawsInOrder) {
    SwarmComponent* s = swarm(3);
    ASSERT_EQ(s->getMembers().size(), 3u);
    Seeder::resetShared(0);
    s->initParticles();
    Seeder expect(0);
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SwarmMember& m = s->getMembers()[i];
        const Vec2d pos = around(expect, Vec2d(10.f, 5.f), 4.f);
        const f32 speed = 2.f * expect.GetFloat();
        const f32 heading = TwoPi * expect.GetFloat();
        const f32 angle = TwoPi * expect.GetFloat();
        EXPECT_FLOAT_EQ(m.pos.x, pos.x);
        EXPECT_FLOAT_EQ(m.pos.y, pos.y);
        EXPECT_FLOAT_EQ(m.vel.x, speed * std::cos(heading));
        EXPECT_FLOAT_EQ(m.vel.y, speed * std::sin(heading));
        EXPECT_FLOAT_EQ(m.angle, angle);
        EXPECT_EQ(m.ownBestDistSq, 0.f);
    }
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), expect.getState()) << "four draws per member";
}

TEST_F(SwarmComponentTest, AttractionByDraw) {
    // One member: a first frame (dt 0) draws the target and records the
    // member's place P0 as every best; the member then steps away from the
    // target to P1 and one frame of 0.5 s runs from a known seeder state.
    m_tpl.m_damping = 0.5f;
    struct Case {
        const char* what;
        f32 bestChance, targetChance;
        Vec2d actor, p0;
        f32 away; // |P1 - P0|
        int pull; // 0 none, 1 best, 2 target
        u32 seed;
    } cases[] = {
        {"best, by a draw below its chance", 1.f, 0.f, Vec2d(3.f, 2.f), Vec2d(4.f, 2.f), 3.f, 1, 7},
        {"target when the draw misses the best", 0.f, 1.f, Vec2d(3.f, 2.f), Vec2d(4.f, 2.f), 3.f, 2, 7},
        {"neither", 0.f, 0.f, Vec2d(3.f, 2.f), Vec2d(4.f, 2.f), 3.f, 0, 7},
        {"within 1.5 units of the best", 1.f, 0.f, Vec2d(3.f, 2.f), Vec2d(4.f, 2.f), 1.4f, 0, 7},
        {"a best exactly at the origin is ignored", 1.f, 0.f, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 3.f, 0, 7},
        // With the default chances the target is never chosen: best at the
        // origin for every draw gives no pull.
        {"defaults, seed 1", 0.3f, 0.1f, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 3.f, 0, 1},
        {"defaults, seed 2", 0.3f, 0.1f, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 3.f, 0, 2},
        {"defaults, seed 99", 0.3f, 0.1f, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 3.f, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_tpl.m_bestChance = c.bestChance;
        m_tpl.m_targetChance = c.targetChance;
        m_tpl.m_particleCount = 1;
        Actor actor;
        actor.setPos(Vec3d(c.actor.x, c.actor.y, 0.f));
        SwarmComponent* s = zoktest::addLoadedComponent<SwarmComponent>(actor, m_tpl);
        SwarmMember& m = s->getMembers()[0];
        m.pos = c.p0;
        m.vel = Vec2d(0.f, 0.f);
        s->Update(0.f);
        ASSERT_EQ(s->getBestPos(), c.p0);
        const Vec2d target = s->getTarget();
        Vec2d dir = c.p0 - target;
        const f32 len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        ASSERT_GT(len, 0.f);
        dir = dir * (1.f / len);
        const Vec2d p1 = c.p0 + dir * c.away;
        m.pos = p1;
        Seeder::resetShared(c.seed);
        Seeder expect(c.seed);
        expect.GetFloat(); // the choice
        s->updateParticles(0.5f);
        EXPECT_EQ(s->getBestPos(), c.p0) << "the member moved away from the target";
        if (c.pull == 0) {
            EXPECT_EQ(m.vel, Vec2d(0.f, 0.f));
        } else {
            const Vec2d p = c.pull == 1 ? c.p0 : target;
            const f32 c1 = expect.GetFloat() * m_tpl.m_attractWeight;
            const f32 c2 = expect.GetFloat() * m_tpl.m_ownBestWeight;
            const Vec2d dv = ((p - p1) * c1 + (c.p0 - p1) * c2) * (m_tpl.m_steerGain * 0.5f);
            EXPECT_NEAR(m.vel.x, dv.x, 1e-4f);
            EXPECT_NEAR(m.vel.y, dv.y, 1e-4f);
        }
        EXPECT_NEAR(m.pos.x, p1.x + m.vel.x * 0.5f, 1e-4f);
        actor.ClearComponents(1, 0);
    }
}

TEST_F(SwarmComponentTest, TargetChangeResetsBestsAndAForcedMoveScatters) {
    SwarmComponent* s = swarm(4);
    s->Update(0.1f); // first frame: a target, every best from the members
    EXPECT_EQ(s->getTargetTimer(), 1.f);
    const Vec2d target = s->getTarget();
    EXPECT_LE(std::sqrt((target.x - 10.f) * (target.x - 10.f) + (target.y - 5.f) * (target.y - 5.f)), 4.f);
    EXPECT_GT(s->getBestDistSq(), 0.f);
    for (const SwarmMember& m : s->getMembers())
        EXPECT_GT(m.ownBestDistSq, 0.f);

    // A forced move: members around the new place, every best forgotten.
    m_actor.setPos(Vec3d(100.f, 0.f, 1.f));
    Seeder::resetShared(3);
    const std::vector<Vec2d> velocities = [&] {
        std::vector<Vec2d> v;
        for (const SwarmMember& m : s->getMembers())
            v.push_back(m.vel);
        return v;
    }();
    s->onForceMove();
    Seeder expect(3);
    for (u32 i = 0; i < 4; ++i) {
        const SwarmMember& m = s->getMembers()[i];
        const Vec2d p = around(expect, Vec2d(100.f, 0.f), 4.f);
        EXPECT_FLOAT_EQ(m.pos.x, p.x);
        EXPECT_FLOAT_EQ(m.pos.y, p.y);
        EXPECT_EQ(m.vel, velocities[i]) << "kept";
        EXPECT_EQ(m.ownBestDistSq, 0.f);
    }
    EXPECT_EQ(s->getBestDistSq(), 0.f);
    // The bounds cover the generator's box.
    s->Update(0.1f);
    const AABB& box = m_actor.getRelativeAABB();
    for (const SwarmMember& m : s->getMembers()) {
        EXPECT_LE(box.m_min.x, m.pos.x - 100.f);
        EXPECT_GE(box.m_max.x, m.pos.x - 100.f);
        EXPECT_LE(box.m_min.y, m.pos.y);
        EXPECT_GE(box.m_max.y, m.pos.y);
    }
}

TEST_F(SwarmComponentTest, AnEmptySwarmStillUpdatesItsGenerator) {
    SwarmComponent* s = swarm(0);
    EXPECT_TRUE(s->getMembers().empty());
    s->Update(0.1f);
    s->Update(0.1f);
    EXPECT_EQ(s->getGenerator().getParameters().m_position, m_actor.getPos());
    EXPECT_EQ(m_actor.getPos().x, 10.f);
    EXPECT_EQ(s->getTargetTimer(), 0.9f);
    // Cooked data asking for more members than a generator holds.
    Actor actor;
    m_tpl.m_particleCount = 0xFFFFFFFFu;
    SwarmComponent* big = zoktest::addLoadedComponent<SwarmComponent>(actor, m_tpl);
    EXPECT_EQ(big->getMembers().size(), SwarmComponent_Template::MaxParticleCount);
    actor.ClearComponents(1, 0);
}

} // namespace swarmcomponenttest
