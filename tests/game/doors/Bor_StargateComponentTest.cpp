// The star gate on the real physics world and game manager: it reacts to
// players only once armed; its teleport area is rebuilt from its animation
// polyline in its own frame (reversed when flipped, at most 64 points);
// the first overlapping contact that is a player is sent the trip's start
// (its bone, or the gate) and speed; the sequence's event disarms it for
// good. And its template's order.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysPhantom.h"
#include "game/doors/Bor_StargateComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace {

using namespace doortest;

// Gates are built around a skeleton with one bone and one named polyline, while players and other
// actors get phantoms that the gate can find in the physics world. Events sent to the players are
// gathered in a DoorLog each.
class GateComponentTest : public DoorWorldFixture {
protected:
    // The bank's polyline carries just its name; its points are supplied per gate by gate(). The
    // speed of 9 differs from the default of 7, so a test can tell that the template's value was
    // sent.
    void SetUp() override {
        DoorWorldFixture::SetUp();
        m_startBone = m_skeleton.addBone(StringID("gate_start"), -1);
        AnimPolylineBank* bank = new AnimPolylineBank();
        AnimPolyline area;
        area.m_name = StringID("gate_area");
        bank->addPolyline(area);
        m_skeleton.setPolylineBank(bank);
        m_tpl.m_speed = 9.f;
        m_tpl.m_areaPolyline = StringID("gate_area");
    }
    // The phantoms leave the world before they are freed, and both happen before the base fixture
    // is torn down, while the world can still be used.
    void TearDown() override {
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        DoorWorldFixture::TearDown();
    }
    // The gate at pos with its animation's polyline (world points).
    Bor_StargateComponent& gate(Actor& a, const std::vector<Vec2d>& outline) {
        // The light is given its actor, skeleton and polyline before the gate component is loaded
        // on top of it. m_anim is overwritten by each call and so belongs to the gate built last.
        m_anim = new AnimLightComponent();
        a.addComponent(m_anim);
        m_anim->setActor(&a);
        a.setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        if (!outline.empty())
            m_anim->addCurrentPolyline(StringID("gate_area"), outline.data(), u32(outline.size()));
        m_log.listenTo(a);
        return *zoktest::addLoadedComponent<Bor_StargateComponent>(a, m_tpl);
    }
    // A phantom of the actors' group owned by the actor.
    void phantomOf(Actor& a) {
        // The owner is what leads from a contact back to an actor, and so lets the gate tell
        // players from others. The phantom stays where the actor stood at this moment.
        PhysPhantomInitCommonInfo info;
        info.m_pos = a.get2DPos();
        info.m_angle = 0.f;
        info.m_owner = a.getRef();
        info.m_shape = &m_circle;
        info.m_group = CollisionGroup_Actor;
        PhysPhantom* p = m_world.allocPhantom(info);
        // The bounds are worked out before the insertion, so the phantom enters the world with a
        // box that fits its position.
        p->updateAABB();
        m_world.insertPhantom(p, a.getDepth());
        m_phantoms.push_back(p);
    }
    Actor& playerWithPhantom(u32 index, const Vec2d& at) {
        Actor& a = playerAt(index, at);
        phantomOf(a);
        return a;
    }
    // Goes through the actor, as the gate's own events do in these tests.
    void arm(Actor& a) {
        EventTrigger arming;
        arming.m_activated = 0; // whatever its flag
        a.onEvent(&arming);
    }

    AnimSkeleton m_skeleton;
    i32 m_startBone = -1;
    AnimLightComponent* m_anim = nullptr;
    Bor_StargateComponent_Template m_tpl;
    // One circle serves every phantom by address, so it must live until TearDown has removed them.
    PhysShapeCircle m_circle{0.3f};
    std::vector<PhysPhantom*> m_phantoms;
    DoorLog m_log;
};

// Clockwise, as the physics polygons wind.
const std::vector<Vec2d> Square = {Vec2d(9.f, -1.f), Vec2d(9.f, 1.f), Vec2d(11.f, 1.f), Vec2d(11.f, -1.f)};

// Uses a template of its own, since SetUp has already changed m_tpl.
TEST_F(GateComponentTest, TheTemplateKeepsItsOrderAndDefaults) {
    Bor_StargateComponent_Template defaults;
    EXPECT_EQ(defaults.m_speed, 7.f);
    EXPECT_FALSE(defaults.m_startBone.isValid());
    EXPECT_FALSE(defaults.m_areaPolyline.isValid());
}

// The three phantoms have a radius of 0.3 and stand within 0.2 of the centre of a square two units
// wide, so all of them overlap the area; only being a player and being first decides who is
// caught.
TEST_F(GateComponentTest, OnlyAnArmedGateCatchesTheFirstPlayerInItsArea) {
    Actor& g = actorAt(Vec2d(10.f, 0.f));
    Bor_StargateComponent& s = gate(g, Square);
    Actor& companion = actorAt(Vec2d(10.f, 0.f));
    phantomOf(companion); // not a player: skipped
    Actor& p0 = playerWithPhantom(0, Vec2d(10.f, 0.2f));
    Actor& p1 = playerWithPhantom(1, Vec2d(10.f, -0.2f));
    DoorLog l0, l1;
    l0.listenTo(p0);
    l1.listenTo(p1);
    m_world.update(1.f / 60.f); // the phantoms into the broad phase
    s.Update(1.f / 60.f);
    EXPECT_FALSE(s.getTeleportArea().isValid()) << "not armed: not even built";
    EXPECT_TRUE(l0.gates.empty() && l1.gates.empty());
    arm(g);
    EXPECT_TRUE(s.isArmed());
    s.Update(1.f / 60.f);
    ASSERT_EQ(l0.gates.size() + l1.gates.size(), 1u) << "one player in an update";
    // Which of the two players comes first depends on the order of the contacts, so the test takes
    // whichever log holds the event and otherwise counts both together.
    const Bor_EventTriggerStargate& use = l0.gates.empty() ? l1.gates[0] : l0.gates[0];
    EXPECT_EQ(use.getSender(), g.getRef());
    EXPECT_EQ(use.m_startPos, Vec3d(10.f, 0.f, 0.f)) << "no bone named: the gate itself";
    EXPECT_EQ(use.m_speed, 9.f);
    // Armed and unused, it goes on every update; the sequence's own event
    // disarms it for good.
    s.Update(1.f / 60.f);
    EXPECT_EQ(l0.gates.size() + l1.gates.size(), 2u);
    // The event goes to the gate this time, not to a player. After it, arming again has no effect
    // and the total stays at 2.
    Bor_EventTriggerStargate used;
    g.onEvent(&used);
    EXPECT_TRUE(s.isUsed());
    arm(g);
    s.Update(1.f / 60.f);
    EXPECT_EQ(l0.gates.size() + l1.gates.size(), 2u);
}

// A world point is taken relative to the gate at (10, 0) and turned back by its angle: (9, -1)
// becomes (-1, -1), and for a quarter turn (-1, 1). The flipped row is the plain row read from its
// last point to its first.
TEST_F(GateComponentTest, TheAreaIsThePolylineInTheGatesFrameReversedWhenFlipped) {
    struct Row {
        const char* name;
        f32 angle;
        i32 flipped;
        std::vector<Vec2d> local;
    };
    const f32 half = MTH_PI * 0.5f;
    const Row rows[] = {
        {"plain", 0.f, 0, {Vec2d(-1.f, -1.f), Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f)}},
        {"flipped", 0.f, 1, {Vec2d(1.f, -1.f), Vec2d(1.f, 1.f), Vec2d(-1.f, 1.f), Vec2d(-1.f, -1.f)}},
        // Turned a quarter: the world's +x is the gate's -y.
        {"turned", half, 0, {Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f), Vec2d(-1.f, -1.f)}},
    };
    for (const Row& r : rows) {
        Actor& g = actorAt(Vec2d(10.f, 0.f), r.angle);
        // The flip is set before the area is built, since it decides the order of the points.
        g.setFlipped(r.flipped);
        Bor_StargateComponent& s = gate(g, Square);
        // Called directly, so the gate needs neither arming nor an update.
        s.updateTeleportArea();
        const auto& points = s.getTeleportArea().getVertex();
        // An assertion, because the loop below indexes the expected points by this count.
        ASSERT_EQ(points.size(), r.local.size()) << r.name;
        for (u32 i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, r.local[i].x, 1e-5f) << r.name << " point " << i;
            EXPECT_NEAR(points[i].y, r.local[i].y, 1e-5f) << r.name << " point " << i;
        }
    }
}

// Two limits of the outline: a single point encloses nothing, so even an armed gate has no valid
// area, and beyond 64 points the rest is dropped.
TEST_F(GateComponentTest, AnOutlineOfOnePointCatchesNobodyAndOneOfSeventyKeepsItsFirst64) {
    Actor& g = actorAt(Vec2d(10.f, 0.f));
    Bor_StargateComponent& s = gate(g, {Vec2d(10.f, 0.f)});
    Actor& p0 = playerWithPhantom(0, Vec2d(10.f, 0.f));
    DoorLog l0;
    l0.listenTo(p0);
    m_world.update(1.f / 60.f);
    arm(g);
    s.Update(1.f / 60.f);
    EXPECT_FALSE(s.getTeleportArea().isValid());
    EXPECT_TRUE(l0.gates.empty());
    std::vector<Vec2d> ring;
    // Seventy points on a circle of radius 1 around the gate, so that in the gate's frame point i
    // is simply (cos, sin) of its angle.
    for (int i = 0; i < 70; ++i) {
        const f32 a = f32(i) * MTH_2PI / 70.f;
        ring.push_back(Vec2d(10.f + std::cos(a), std::sin(a)));
    }
    Actor& g2 = actorAt(Vec2d(10.f, 0.f));
    Bor_StargateComponent& s2 = gate(g2, ring);
    s2.updateTeleportArea();
    ASSERT_EQ(s2.getTeleportArea().getVertexCount(), 64u);
    // Index 63 still has the angle of the 64th of 70 points, which shows that the list is cut off
    // and not thinned out evenly.
    EXPECT_NEAR(s2.getTeleportArea().getVertex()[63].x, std::cos(63.f * MTH_2PI / 70.f), 1e-5f);
    EXPECT_NEAR(s2.getTeleportArea().getVertex()[63].y, std::sin(63.f * MTH_2PI / 70.f), 1e-5f);
}

// Calls useDoor itself, so no arming, area or contact is involved. The bone is away from the gate
// at (10, 0), so the two possible starts cannot be confused.
TEST_F(GateComponentTest, TheTripStartsAtTheNamedBone) {
    // Has to be set before gate() loads the component from this template.
    m_tpl.m_startBone = StringID("gate_start");
    Actor& g = actorAt(Vec2d(10.f, 0.f));
    g.setPos(Vec3d(10.f, 0.f, 0.f));
    Bor_StargateComponent& s = gate(g, Square);
    // Both ends of the bone get the same point, so the expected start is the same whichever end is
    // used.
    m_anim->getBones()[u32(m_startBone)].m_pos = Vec2d(10.5f, 3.f);
    m_anim->getBones()[u32(m_startBone)].m_posEnd = Vec2d(10.5f, 3.f);
    Actor& p0 = playerWithPhantom(0, Vec2d(10.f, 0.f));
    DoorLog l0;
    l0.listenTo(p0);
    s.useDoor(p0.getRef());
    ASSERT_EQ(l0.gates.size(), 1u);
    EXPECT_EQ(l0.gates[0].m_startPos, Vec3d(10.5f, 3.f, 0.f));
}

} // namespace
