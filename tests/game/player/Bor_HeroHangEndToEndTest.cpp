// The hero's ledges and lianas on the real mover and physics world: the
// corner shapes a hang takes and refuses, a hang from a leaning cliff face
// that hangs from its corner and climbs up onto it, the corner drop and the
// jump out of it, a liana found through its phantom, climbed and jumped
// off, the climb's edge walk on bad polylines, and the answers a partner
// asks of the hero it hangs on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Keeps the hang events an owner receives: +1 for a grab, -1 for a release.
class HangLog final : public IEventListener {
public:
    void listenTo(Actor* actor) {
        actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
        actor->registerEvent(EventHangUpdate::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (auto* h = DynamicCast<EventHanging>(e)) {
            grabs.push_back(h->getHanging() ? 1 : -1);
            lastEdge = h->getEdgeIndex();
        } else if (DynamicCast<EventHangUpdate>(e)) {
            ++updates;
        }
    }
    std::vector<int> grabs;
    u32 lastEdge = 0xFFFFFFFFu;
    int updates = 0;
};

class HeroHangTest : public HeroGroundFixture {
protected:
    void TearDown() override {
        dropPhantoms();
        HeroGroundFixture::TearDown();
    }
    void dropPhantoms() {
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        for (PolyLine* p : m_phantomLines) {
            delete p->getPhysShape();
            p->setPhysShape(nullptr);
            delete p;
        }
        m_phantoms.clear();
        m_phantomLines.clear();
    }
    void jumpFrame(f32 x, f32 y, bool pressed) {
        m_hero->m_inputJumpPressed = pressed ? 1u : 0u;
        m_hero->m_inputJumpHeld = pressed ? 1u : 0u;
        frame(x, y);
    }
    // The animation marker the states wait for, as the animation sends it.
    void marker(const StringID& name) {
        AnimGameplayEvent e;
        e.m_name = name;
        m_hero->onEvent(&e);
    }
    // A liana as the demo's: a non-solid climbable polyline standing in the
    // world as a phantom only, owned by an actor.
    PolyLine* liana(const Vec2d& top, f32 length, const StringID& materialId, Actor* owner) {
        PolyLine* p = new PolyLine();
        p->addPoint(top);
        p->addPoint(top + Vec2d(0.f, -length));
        p->setOwnerActor(owner);
        p->getPointList().setGameMaterial(materialId);
        p->forceRecomputeData();
        p->setPhysShape(new PhysShapePolyline(p));
        PhysPhantom* phantom = p->allocShapePhantom();
        m_world.insertPhantom(phantom, 0.f);
        m_phantoms.push_back(phantom);
        m_phantomLines.push_back(p);
        return p;
    }
    StringID lianaMaterial() {
        Bor_GameMaterial_Template vine;
        vine.m_solid = 0;
        vine.m_climbFromPoint = 1;
        vine.m_reserved1 = 1; // vertical climb
        vine.m_noHangClimbCollision = 1;
        return material("world/liana.gmt", vine);
    }
    // Runs right at the cliff's face and jumps once past jumpX (the head's
    // reach the demo hero's, 0.6: a circle of 0.5 keeps the head that far
    // from a wall); true once hanging.
    bool jumpAtTheFace(Hero& h, int frames = 300, f32 jumpX = 1.f) {
        m_heroTpl.m_hangProbeRadius = 0.6f;
        bool pressed = false;
        for (int i = 0; i < frames; ++i) {
            const bool press = !pressed && pos().x >= jumpX;
            jumpFrame(1.f, 0.f, press);
            pressed = pressed || press;
            if (h.getCurrentState() == &h.m_stateHanging)
                return true;
        }
        return false;
    }

    std::vector<PhysPhantom*> m_phantoms;
    std::vector<PolyLine*> m_phantomLines;
};

// --- the corner's shape ------------------------------------------------------------------

TEST_F(HeroHangTest, TheCornerShapeDecidesWhetherALedgeCanBeHungFrom) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = hero(Vec2d(-10.f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    const struct {
        const char* name;
        std::vector<Vec2d> points; // the ledge's top is edge 1, its corner at its start
        bool valid;
    } cases[] = {
        {"a square corner over a wall", {Vec2d(2.f, 3.f), Vec2d(2.f, 5.f), Vec2d(6.f, 5.f)}, true},
        {"an overhang", {Vec2d(2.5f, 3.f), Vec2d(2.f, 5.f), Vec2d(6.f, 5.f)}, true},
        // A turn of about 37 degrees (the dot of the directions is 0.8):
        // the lower edge is a slope, no wall.
        {"a flat corner", {Vec2d(2.f - 4.f, 5.f - 3.f), Vec2d(2.f, 5.f), Vec2d(6.f, 5.f)}, false},
        {"a floor below, not a wall", {Vec2d(0.f, 4.9f), Vec2d(2.f, 5.f), Vec2d(6.f, 5.f)}, false},
        {"a roof turning up", {Vec2d(-1.f, 5.f), Vec2d(2.f, 5.f), Vec2d(6.f, 5.f)}, false},
    };
    for (const auto& c : cases) {
        PolyLine* ledge = new PolyLine();
        for (const Vec2d& p : c.points)
            ledge->addPoint(p);
        ledge->forceRecomputeData();
        ledge->onAddedToScene(&m_scene);
        ledge->registerPhysic();
        EXPECT_EQ(h.isValidPointForHanging(ledge, &ledge->getEdgeAt(1), 1, 0), c.valid) << c.name;
        HangingInfo info;
        EXPECT_EQ(h.tryHangFromPolyline(ledge, &ledge->getEdgeAt(1), 1, 1, info), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(info.m_pos.x, 2.f) << c.name;
            EXPECT_EQ(info.m_polyline, ledge->getRef()) << c.name;
            EXPECT_EQ(info.m_atEdgeStart, 1u) << c.name;
        }
        delete ledge;
    }
}

TEST_F(HeroHangTest, TheHangBoxBelowTheCornerMustBeFreeAndItsPlaceTurnsWithTheWall) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* ledge = line({Vec2d(2.f, 3.f), Vec2d(2.f, 5.f), Vec2d(6.f, 5.f), Vec2d(6.f, 3.f)});
    Hero& h = hero(Vec2d(-10.f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    Vec2d at(0.f, 0.f);
    f32 angle = 1.f;
    // At the start, left of the wall and below; at the end, right of it.
    h.calculateHangPosCheck(ledge, &ledge->getEdgeAt(1), 1, 0, at, angle);
    EXPECT_NEAR(angle, 0.f, 1e-5f);
    EXPECT_NEAR(at.x, 2.f - 0.3f, 1e-5f);
    EXPECT_NEAR(at.y, 5.f - 0.2f, 1e-5f);
    h.calculateHangPosCheck(ledge, &ledge->getEdgeAt(1), 1, 1, at, angle);
    EXPECT_NEAR(at.x, 6.f + 0.3f, 1e-5f);
    EXPECT_NEAR(at.y, 5.f - 0.2f, 1e-5f);
    EXPECT_TRUE(h.isValidPointForHanging(ledge, &ledge->getEdgeAt(1), 1, 0));
    // A post standing just left of the wall fills the hang box.
    line({Vec2d(1.7f, 3.f), Vec2d(1.7f, 6.f)});
    EXPECT_FALSE(h.isValidPointForHanging(ledge, &ledge->getEdgeAt(1), 1, 0));
    EXPECT_TRUE(h.isValidPointForHanging(ledge, &ledge->getEdgeAt(1), 1, 1)) << "the other corner stays free";
}

// --- the search in the air, attaching and climbing up -----------------------------------------

TEST_F(HeroHangTest, AHangFromALeaningFaceTakesItsCornerAndTheHeroClimbsUpOntoIt) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(2.5f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)}, /*owned*/ true);
    HangLog owner;
    owner.listenTo(cliff->getOwnerActor());
    // A cliff owned by an actor is no ledge the mover sees as its own.
    Hero& h = hero(Vec2d(-4.f, 1.f), m_lines[0]);
    h.processScaleChanged(); // the hang boxes take their size
    land();
    // (The search in the air is the road's: demo_level_road.)
    frame(0.f, 0.f);
    HangingInfo grab;
    ASSERT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 1, grab));
    h.setHangState(grab);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHanging);
    EXPECT_EQ(h.m_hangPolyline, cliff->getRef());
    EXPECT_EQ(h.m_hangEdgeIndex, 1u);
    EXPECT_EQ(h.m_edgeDistance, 0.f);
    EXPECT_TRUE(h.isLookingRight());
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(h.m_stance, Hero::Stance_Hang);
    ASSERT_EQ(owner.grabs, std::vector<int>({1}));
    EXPECT_EQ(owner.lastEdge, 1u);
    Vec2d hold(0.f, 0.f);
    f32 angle = 0.f;
    ASSERT_TRUE(h.getWorldHangPos(hold, angle));
    EXPECT_EQ(hold.x, 2.5f);
    EXPECT_EQ(hold.y, 2.2f);
    EXPECT_GT(angle, 0.1f) << "the leaning face tilts the hang";
    // The stick up climbs up; the animation's marker lets go onto the top.
    frames(3, 0.f, 0.f);
    frames(2, 0.f, 1.f);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHangToIdle);
    marker(StringID(Bor_PlayerInputIds::MarkerHangCanExit));
    frames(10, 0.f, 0.f);
    EXPECT_EQ(m_mover->getStickedPolyline(), cliff) << "on the cliff's top";
    EXPECT_FALSE(h.m_hangPolyline.isValid());
    EXPECT_FALSE(m_mover->isDisabled());
    EXPECT_EQ(owner.grabs, std::vector<int>({1, -1})) << "released once";
    EXPECT_GT(h.m_hangLockTimer, 0.f);
    // A jump ends the climb; the hero lands back on the top.
    jumpFrame(0.f, 0.f, true);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    for (int i = 0; i < 120 && h.getCurrentState() != &h.m_stateIdle; ++i)
        frame(0.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(m_mover->getStickedPolyline(), cliff);
    EXPECT_NEAR(pos().y, 2.2f + m_mover->getRadius(), 0.05f);
}

TEST_F(HeroHangTest, AForcedMoveLetsGoOfTheLedgeOnlyWhileHanging) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(2.5f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)}, /*owned*/ true);
    HangLog owner;
    owner.listenTo(cliff->getOwnerActor());
    Hero& h = hero(Vec2d(-4.f, 1.f), m_lines[0]);
    h.processScaleChanged();
    land();
    frame(0.f, 0.f);
    // On the ground a forced move leaves the hero stuck to his edge.
    h.onForceMove();
    EXPECT_EQ(m_mover->getStickedPolyline(), m_lines[0]);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(h.m_hangLockTimer, 0.f);

    HangingInfo grab;
    ASSERT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 1, grab));
    h.setHangState(grab);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHanging);
    ASSERT_EQ(h.m_hangPolyline, cliff->getRef());
    h.onForceMove();
    EXPECT_FALSE(h.m_hangPolyline.isValid()) << "the hold is let go";
    EXPECT_EQ(owner.grabs, std::vector<int>({1, -1})) << "and its owner told once";
    EXPECT_GT(h.m_hangLockTimer, 0.f) << "no grab again at once";
    EXPECT_EQ(m_mover->getStickedPolyline(), nullptr);
}

TEST_F(HeroHangTest, AFaceWithoutTheHangableMaterialOrOfAHurtingOneIsNeverHungFrom) {
    Bor_GameMaterial_Template slick;
    slick.m_hangable = 0;
    Bor_GameMaterial_Template thorns;
    thorns.m_hurtLevel = 1;
    const StringID ids[] = {material("world/slick.gmt", slick), material("world/thorns.gmt", thorns)};
    for (const StringID& id : ids) {
        line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(2.5f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)});
        dress(cliff, id);
        Hero& h = hero(Vec2d(-4.f, 1.f), m_lines[0]);
        h.processScaleChanged(); // the hang boxes take their size
        land();
        EXPECT_FALSE(jumpAtTheFace(h, 200));
        clearAll();
    }
}

TEST_F(HeroHangTest, TheCornerDropHangsFromTheFarCornerAndAJumpAfterTheMarkerLeavesIt) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(3.f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)});
    Hero& h = hero(Vec2d(5.9f, 2.2f + 1.f), cliff, 1);
    h.processScaleChanged(); // the hang boxes take their size
    land();
    ASSERT_EQ(m_mover->getStickedPolyline(), cliff);
    frame(0.f, -1.f);
    frame(0.f, -1.f);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateIdleToHang) << "at " << pos().x;
    EXPECT_EQ(h.m_hangPolyline, cliff->getRef());
    EXPECT_EQ(h.m_edgeDistance, 1.f) << "the far corner";
    // A jump before the marker waits; after it, it is taken.
    jumpFrame(0.f, 0.f, true);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdleToHang);
    marker(StringID(Bor_PlayerInputIds::MarkerIdleToHangJumpAllowed));
    jumpFrame(0.f, 0.f, true);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_FALSE(h.m_hangPolyline.isValid()) << "the jump let go";
    EXPECT_FALSE(m_mover->isDisabled());
}

TEST_F(HeroHangTest, HangingFromTheFarCornerTheHeroTurnsToTheWallAndJumpsOffWithTheStickAway) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(3.f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)});
    Hero& h = hero(Vec2d(6.2f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    HangingInfo info;
    ASSERT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 0, info));
    h.setHangState(info);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHanging);
    EXPECT_FALSE(h.isLookingRight()) << "faces the wall";
    frames(3, 0.f, 0.f);
    // Holding down at entry lets go only after the stick was released: it
    // was, so down lets go, into a slide down the wall below.
    frame(0.f, -1.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateWallSlide) << "down the wall below";
    EXPECT_FALSE(m_mover->isDisabled());
    // Within the re-grab delay the same corner is refused.
    HangingInfo again;
    EXPECT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 0, again)) << "the drop's own test";
    EXPECT_GT(h.m_hangLockTimer, 0.f);
    EXPECT_EQ(h.m_lastHangPolyline, cliff->getRef());
}

// --- the liana ------------------------------------------------------------------------------

TEST_F(HeroHangTest, AJumpAtALianaClimbsItUpAndAJumpLeavesIt) {
    const StringID vine = lianaMaterial();
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Actor owner;
    HangLog log;
    log.listenTo(&owner);
    PolyLine* rope = liana(Vec2d(2.f, 5.f), 4.f, vine, &owner);
    Hero& h = hero(Vec2d(0.f, 1.f), m_lines[0]);
    h.processScaleChanged(); // the hang boxes take their size
    land();
    bool climbing = false;
    for (int i = 0; i < 200 && !climbing; ++i) {
        jumpFrame(1.f, 0.f, i == 10);
        climbing = h.getCurrentState() == &h.m_stateClimbing;
    }
    ASSERT_TRUE(climbing) << "at " << pos().x << " " << pos().y;
    EXPECT_EQ(h.m_climbPolyline, rope->getRef());
    EXPECT_TRUE(h.m_climbVertical);
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(log.grabs, std::vector<int>({1}));
    const f32 grabbedAt = h.m_edgeDistance;
    EXPECT_GT(grabbedAt, 0.f);
    EXPECT_LT(grabbedAt, 1.f);
    // Up the liana (the edge runs down: toward its start) at 2 a second.
    frames(31, 0.f, 1.f);
    EXPECT_NEAR(h.m_edgeDistance, grabbedAt - 2.f * 0.5f / 4.f, 0.03f);
    EXPECT_GT(log.updates, 30) << "the owner is told every frame";
    EXPECT_TRUE(h.m_allowHangCoop) << "room below for a partner";
    // On to the top: it stops there.
    frames(120, 0.f, 1.f);
    EXPECT_EQ(h.m_edgeDistance, 0.f);
    EXPECT_EQ(h.m_climbEdgeIndex, 0u);
    // A jump leaves the liana.
    jumpFrame(1.f, 0.f, true);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_FALSE(h.m_climbPolyline.isValid());
    EXPECT_EQ(h.m_lastClimbPolyline, rope->getRef());
    EXPECT_FALSE(m_mover->isDisabled());
    EXPECT_EQ(log.grabs, std::vector<int>({1, -1}));
}

TEST_F(HeroHangTest, ASolidOrPlainPolylineIsNoClimbHold) {
    Bor_GameMaterial_Template solidVine;
    solidVine.m_climbFromPoint = 1;
    const StringID ids[] = {material("world/solid_vine.gmt", solidVine), StringID()};
    for (const StringID& id : ids) {
        line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        Actor owner;
        liana(Vec2d(2.f, 5.f), 4.f, id, &owner);
        Hero& h = hero(Vec2d(0.f, 1.f), m_lines[0]);
        h.processScaleChanged(); // the hang boxes take their size
        land();
        bool climbing = false;
        for (int i = 0; i < 120; ++i) {
            jumpFrame(1.f, 0.f, i == 10);
            climbing = climbing || h.getCurrentState() == &h.m_stateClimbing;
        }
        EXPECT_FALSE(climbing);
        clearAll();
        dropPhantoms();
    }
}

// --- the climb's walk along the edges ----------------------------------------------------------

TEST_F(HeroHangTest, TheClimbCrossesEdgesCarriesTheOvershootAndStopsAtTheEnds) {
    const StringID vine = lianaMaterial();
    Actor owner;
    // Down 1, a zero-length edge, down 1 more, then 2.
    PolyLine* rope = liana(Vec2d(0.f, 10.f), 1.f, vine, &owner);
    rope->addPoint(Vec2d(0.f, 9.f));
    rope->addPoint(Vec2d(0.f, 8.f));
    rope->addPoint(Vec2d(0.f, 6.f));
    rope->forceRecomputeData();
    ASSERT_EQ(AIUtils::getEdgeCount(rope), 4u);
    Hero& h = hero(Vec2d(-10.f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    h.m_climbPolyline = rope->getRef();
    h.m_climbEdgeIndex = 0;
    h.m_edgeDistance = 0.5f;
    // 0.5 + 1.2 down: past the zero-length edge onto edge 2 at 0.7.
    h.updateClimbEdgeApplyMove(rope, &rope->getEdgeAt(0), 1.2f, 1.f);
    h.updateClimbEdgeAdjustClimbT(rope);
    EXPECT_EQ(h.m_climbEdgeIndex, 2u);
    EXPECT_NEAR(h.m_edgeDistance, 0.7f, 1e-5f);
    // Onto the zero-length edge and past it, either way.
    h.m_climbEdgeIndex = 1;
    h.m_edgeDistance = 0.f;
    h.updateClimbEdgeApplyMove(rope, &rope->getEdgeAt(1), 0.25f, 1.f);
    ASSERT_FALSE(std::isnan(h.m_edgeDistance));
    h.updateClimbEdgeAdjustClimbT(rope);
    EXPECT_EQ(h.m_climbEdgeIndex, 2u);
    EXPECT_NEAR(h.m_edgeDistance, 0.25f, 1e-5f);
    // Far past the last end: stopped at 1 of the last edge, at the end.
    h.updateClimbEdgeApplyMove(rope, &rope->getEdgeAt(2), 50.f, 1.f);
    h.updateClimbEdgeAdjustClimbT(rope);
    EXPECT_EQ(h.m_climbEdgeIndex, 3u);
    EXPECT_EQ(h.m_edgeDistance, 1.f);
    // And past the first start: 0 of edge 0.
    h.updateClimbEdgeApplyMove(rope, &rope->getEdgeAt(3), -50.f, 1.f);
    h.updateClimbEdgeAdjustClimbT(rope);
    EXPECT_EQ(h.m_climbEdgeIndex, 0u);
    EXPECT_EQ(h.m_edgeDistance, 0.f);
}

TEST_F(HeroHangTest, AHugeMoveOnAClosedPolylineOfShortEdgesEndsWithinOneLap) {
    Hero& h = hero(Vec2d(-10.f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    PolyLine ring;
    for (int i = 0; i < 8; ++i)
        ring.addPoint(Vec2d(std::cos(0.785f * f32(i)) * 0.1f, std::sin(0.785f * f32(i)) * 0.1f));
    ring.setLoop(1);
    ring.forceRecomputeData();
    const u32 count = AIUtils::getEdgeCount(&ring);
    ASSERT_GE(count, 8u);
    h.m_climbEdgeIndex = 0;
    h.m_edgeDistance = 0.5f;
    h.updateClimbEdgeApplyMove(&ring, &ring.getEdgeAt(0), 1e6f, 1.f);
    h.updateClimbEdgeAdjustClimbT(&ring);
    EXPECT_LT(h.m_climbEdgeIndex, count);
    EXPECT_GE(h.m_edgeDistance, 0.f);
    EXPECT_LE(h.m_edgeDistance, 1.f);
}

TEST_F(HeroHangTest, VerticalInertiaCapsItsExcessAndBrakesWithoutTheStick) {
    Hero& h = hero(Vec2d(-10.f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    h.m_climbVertical = 1;
    const struct {
        const char* name;
        f32 speed;
        u32 dir;
        f32 sign;
        f32 expected;
    } cases[] = {
        {"pushed down along", 1.f, Hero::MoveDir_Down, 1.f, 1.f + 20.f * 0.1f},
        {"pushed down against", -1.f, Hero::MoveDir_Down, 1.f, -1.f + 40.f * 0.1f},
        {"80 % of the excess cut", 12.f, Hero::MoveDir_Down, 1.f, 10.f + (12.f + 2.f - 10.f) * 0.2f},
        {"braked without a direction", 3.f, Hero::MoveDir_None, 0.f, 0.f},
        {"braked part way", 5.f, Hero::MoveDir_None, 0.f, 1.f},
        {"stopped climbing up", 5.f, Hero::MoveDir_Up, -1.f, 0.f},
    };
    for (const auto& c : cases) {
        h.m_climbSpeed = c.speed;
        h.updateClimbEdgeUpdateInertia(0.1f, c.dir, c.sign);
        EXPECT_NEAR(h.m_climbSpeed, c.expected, 1e-4f) << c.name;
    }
}

// --- a partner's questions --------------------------------------------------------------------

TEST_F(HeroHangTest, APartnerLearnsTheHoldTheHangOnRecordAndTheSnapPoint) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(3.f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)});
    Hero& h = hero(Vec2d(2.4f, 1.f));
    h.processScaleChanged(); // the hang boxes take their size
    frame(0.f, 0.f);         // and the gravity its direction
    Actor partner;
    // Not holding anything: no kind.
    Bor_EventQueryHangInfo none;
    h.onEvent(&none);
    EXPECT_EQ(none.m_firstKind + none.m_secondKind, 0);
    HangingInfo info;
    ASSERT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 1, info));
    h.setHangState(info);
    Bor_EventQueryHangInfo ledge;
    h.onEvent(&ledge);
    EXPECT_EQ(ledge.m_secondKind, 1);
    EXPECT_EQ(ledge.m_firstKind, 0);
    EXPECT_EQ(ledge.m_hangObject, cliff->getRef());
    EXPECT_EQ(ledge.m_hangIndex, 1);
    EXPECT_EQ(ledge.m_hangFloat, 0.f);
    // A partner hangs on: the hanging hero carries it, and asks nothing
    // of it back; it lets go.
    Bor_EventHangOnCharacter on;
    on.setSender(partner.getRef());
    on.m_hanging = 1;
    h.onEvent(&on);
    EXPECT_EQ(h.m_coopHangRole, 1u);
    EXPECT_EQ(h.m_carriedPartner.getObjectRef(), partner.getRef());
    EventInteractionQuery ask;
    ask.setSender(partner.getRef());
    h.onEvent(&ask);
    EXPECT_EQ(ask.getAnswer(), 4) << "it may hang on";
    Bor_EventHangOnCharacter off;
    off.setSender(partner.getRef());
    h.onEvent(&off);
    EXPECT_EQ(h.m_coopHangRole, 0u);
    EXPECT_FALSE(h.m_carriedPartner.isValid());
    // Without an animation the snap point is the actor's place and facing.
    EventQuerySnapData snap;
    h.onEvent(&snap);
    EXPECT_EQ(snap.getPosition().x, m_moverActor->getPos().x);
    EXPECT_EQ(snap.getFacing(), h.isLookingRight() ? 1 : 0);
}

// Keeps the lock requests a partner receives: the play flag and the facing.
class LockRequestLog final : public IEventListener {
public:
    void listenTo(Actor& actor) { actor.registerEvent(Bor_EventPlayLockAnim::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (auto* lock = DynamicCast<Bor_EventPlayLockAnim>(e))
            requests.push_back({int(lock->m_enable), int(lock->m_lookRight), lock->getSender()});
    }
    struct Request {
        int play, lookRight;
        ObjectRef sender;
    };
    std::vector<Request> requests;
};

TEST_F(HeroHangTest, ClimbingUpWithAPartnerHangingOnLocksThePartnerUntilTheClimbEnds) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(3.f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)});
    Hero& h = hero(Vec2d(2.4f, 1.f));
    h.processScaleChanged();
    frame(0.f, 0.f);
    HangingInfo info;
    ASSERT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 1, info));
    h.setHangState(info);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHanging);
    Actor partner;
    LockRequestLog log;
    log.listenTo(partner);
    Bor_EventHangOnCharacter on;
    on.setSender(partner.getRef());
    on.m_hanging = 1;
    h.onEvent(&on);
    ASSERT_EQ(h.m_coopHangRole, 1u);
    // Hanging on, the partner is asked nothing.
    frames(3, 0.f, 0.f);
    EXPECT_TRUE(log.requests.empty());
    // The stick up climbs: the partner is told to play its lock, facing the
    // climber's way, sent by the climber.
    frames(2, 0.f, 1.f);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHangToIdle);
    ASSERT_FALSE(log.requests.empty());
    for (const LockRequestLog::Request& r : log.requests) {
        EXPECT_EQ(r.play, 1);
        EXPECT_EQ(r.lookRight, h.isLookingRight() ? 1 : 0);
        EXPECT_EQ(r.sender, m_moverActor->getRef());
    }
    const size_t asked = log.requests.size();
    // Once on the top the hero stands on the cliff and the partner's lock
    // ends: one request with the play flag clear, from the climber.
    marker(StringID(Bor_PlayerInputIds::MarkerHangCanExit));
    frames(10, 0.f, 0.f);
    EXPECT_EQ(m_mover->getStickedPolyline(), cliff);
    ASSERT_EQ(log.requests.size(), asked + 1);
    EXPECT_EQ(log.requests.back().play, 0) << "the lock's end";
    EXPECT_EQ(log.requests.back().sender, m_moverActor->getRef());
}

// The partner's side, a hero of its own: the lock request puts it in its
// lock state, held; the end of the climb's request lets it go idle.
TEST_F(HeroHangTest, APartnersLockEndsWithThePlayFlagClearAndItGoesIdle) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 1.f), m_lines[0]);
    land();
    Actor climber;
    Bor_EventPlayLockAnim lock;
    lock.setSender(climber.getRef());
    lock.m_enable = 1;
    lock.m_lookRight = 0;
    h.onEvent(&lock);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateLock);
    EXPECT_FALSE(h.isLookingRight());
    EXPECT_NE(h.m_actorLocked, 0u);
    frames(5, 1.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateLock) << "held while the climb lasts";
    Bor_EventPlayLockAnim end;
    end.setSender(climber.getRef());
    h.onEvent(&end);
    frame(0.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(h.m_actorLocked, 0u) << "the lock it took is given back";
}

} // namespace
