// The sword fish: its turn toward the target, the wind-up and the dash that
// stops short, a fish already on its goal point, the shape that detects, the
// phantom given back, the sword's hurt periods, and its record (an unknown shape class fails it).
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AISwordFishBehavior.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/StrikeTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tests/gameplay/platforms/PolylineTestSupport.h"

namespace swordfishtest {

using namespace ZOK;
using namespace striketest;
// Runs a sword fish behavior inside a real actor and checks what it does frame by frame. fish()
// builds the actor with its target anchor, phantom and optional sword polyline, and loads the AI
// component last; step() then updates that component alone, in frames of Dt. Detection is steered
// through m_answer, a listener on the hero that replies to the fish's EventCollide, while sword
// hits are counted by punch logs on the actors that may be struck. The templates live in the
// fixture, so a test changes m_swordTpl before it calls fish().
typedef Bor_AISwordFishBehavior S;

constexpr f32 Dt = 0.05f;

// A player that says whether the fish's shape touches it.
class CollideAnswer : public IEventListener {
public:
    // Counts the questions as well as answering them, so a test can tell a fish that asked and was
    // refused from one that never asked. Other events pass without a count.
    void onEvent(Event* e) override {
        if (EventCollide* c = DynamicCast<EventCollide>(e)) {
            ++asked;
            c->setCollided(inside ? 1 : 0);
        }
    }
    bool inside = false;
    int asked = 0;
};

class SwordFishTest : public StrikeFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the game, the hero and the world used below come
        // from it.
        StrikeFixture::SetUp();
        // The registration tables install how the enemies read sub-anchors.
        ObjectFactory components;
        // Called for its side effect on the sub-anchors; the factory it fills is local and is
        // dropped at the end of this method.
        registerActorComponentsFactory_Misc(components);
        m_swordTpl = new Bor_AISwordFishBehavior_Template();
        m_swordTpl->m_idleAction = new aitest::RecAction_Template();
        m_swordTpl->m_anticipationAction = new aitest::RecAction_Template();
        m_swordTpl->m_attackAction = new aitest::RecAction_Template();
        m_swordTpl->m_arrivalAction = new aitest::RecAction_Template();
        m_swordTpl->m_detectionShape = new PhysShapeBox(Vec2d(3.f, 1.f));
        // These three values give the numbers the dash tests expect: a target 8 units away leaves
        // a goal at 8 - 2 = 6, reached at 10 units a second after 0.2 s of wind-up.
        m_swordTpl->m_anticipationDuration = 0.2f;
        m_swordTpl->m_attackSpeed = 10.f;
        m_swordTpl->m_stopDistance = 2.f;
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_behavior = m_swordTpl;
        m_game->getPlayer(0)->setActive(1);
        // The player's current actor is the hero, and m_answer listens on the hero, so the
        // question put to the player arrives there.
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_hero->registerEvent(EventCollide::GetClassCRCStatic(), &m_answer);
    }
    void TearDown() override {
        // The listener comes off and the fish is destroyed while the base fixture still has its
        // hero and world; its own TearDown runs last.
        m_hero->unregisterEvent(EventCollide::GetClassCRCStatic(), &m_answer);
        m_fish.reset();
        StrikeFixture::TearDown();
    }
    // With a sword, an animation component whose frame holds the sword's
    // polyline (set with sword()).
    S* fish(Vec2d at, Vec3d targetOffset, bool withSword = false) {
        // reset() creates the new actor before it deletes the old one, so tests that build several
        // fish empty m_fish first. The old actor is gone by the time m_phantomTpl is replaced
        // below, so its phantom component never outlives its template.
        m_fish.reset(new Actor());
        m_fish->setPos(Vec3d(at.x, at.y, 0.f));
        m_fish->setWorldInitialPos(Vec3d(at.x, at.y, 0.f));
        Bor_SubAnchor_Template target;
        target.m_name = StringID(S::TargetAnchor);
        target.m_offset = targetOffset;
        // The anchors template is shared by all fish of a test, so the target of the last one is
        // cleared and exactly one remains.
        m_anchorsTpl.getAnchors().clear();
        m_anchorsTpl.getAnchors().push_back(target);
        zoktest::addLoadedComponent<Bor_SubAnchorComponent>(*m_fish, m_anchorsTpl);
        m_phantomTpl.reset(new PhantomComponent_Template());
        m_phantomTpl->setShape(new PhysShapeCircle(0.5f));
        m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_fish, *m_phantomTpl);
        m_anim = nullptr;
        if (withSword) {
            // The skeleton is a fixture member and outlasts a single fish; the check keeps a
            // second armed fish from adding the root bone twice.
            if (m_skeleton.getBonesOrder().empty())
                m_skeleton.addBone(StringID("root"));
            m_anim = polylinetest::addLoadedAnim(m_fish.get(), &m_skeleton);
        }
        m_fish->onBecomeActive();
        // Loaded last, so that the anchors, the phantom and the animation component are already on
        // the actor when the behavior starts.
        m_ai = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_fish, m_tpl);
        return m_ai ? DynamicCast<S>(m_ai->getCurrentBehavior()) : nullptr;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            m_ai->Update(Dt);
    }
    // The sword of this frame, in world points: a thin blade from `from`
    // to `to` along x.
    void sword(Vec2d from, Vec2d to) {
        // The corners run around the blade: from (0, 0) to (2, 0) gives (0, -0.1), (2, -0.1), (2,
        // 0.1), (0, 0.1). One call is enough for many steps, because step() does not update the
        // animation component and so leaves its frame in place.
        const Vec2d points[4] = {from + Vec2d(0.f, -0.1f), to + Vec2d(0.f, -0.1f), to + Vec2d(0.f, 0.1f),
                                 from + Vec2d(0.f, 0.1f)};
        m_anim->beginPolylineFrame();
        m_anim->addCurrentPolyline(StringID(S::SwordPolyline), points, 4);
    }
    // The hero's body: a circle phantom at pos that the sword's query finds.
    void heroBody(Vec2d pos) {
        m_hero->setPos(Vec3d(pos.x, pos.y, 0.f));
        // The phantom's description takes a bare pointer to the shape, so m_shapes has to keep the
        // shape for as long as the phantom exists.
        m_shapes.emplace_back(new PhysShapeCircle(0.5f));
        PhysPhantomInitCommonInfo info;
        info.m_pos = pos;
        info.m_owner = m_hero->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        // Kept so that the phantom can be taken out of the world and freed again; the sword test
        // does this after each row.
        m_phantoms.push_back(p);
    }

    Bor_FixedAIComponent_Template m_tpl;
    Bor_AISwordFishBehavior_Template* m_swordTpl = nullptr; // m_tpl's
    Bor_SubAnchorComponent_Template m_anchorsTpl;
    std::unique_ptr<PhantomComponent_Template> m_phantomTpl;
    PhantomComponent* m_phantom = nullptr;
    std::unique_ptr<Actor> m_fish;
    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr; // m_fish's
    Bor_FixedAIComponent* m_ai = nullptr;
    CollideAnswer m_answer;
};

// A target on the left is met by flipping first and then turning by what remains. For (-3, -3) the
// direction is -135 degrees; the flip accounts for 180 of them, which leaves the 45 expected here.
// Straight left leaves 0.
TEST_F(SwordFishTest, ItTurnsTowardItsTargetAndFlipsForOneOnTheLeft) {
    const struct {
        const char* name;
        Vec3d offset;
        i32 flipped;
        f32 angle;
    } rows[] = {
        {"right", Vec3d(5.f, 0.f, 0.f), 0, 0.f},
        {"up right", Vec3d(3.f, 3.f, 0.f), 0, MTH_PI / 4.f},
        {"left", Vec3d(-5.f, 0.f, 0.f), 1, 0.f},
        {"down left", Vec3d(-3.f, -3.f, 0.f), 1, MTH_PI / 4.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        S* s = fish(Vec2d(0.f, 0.f), r.offset);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(m_fish->isFlipped(), r.flipped);
        // The difference is brought into the canonical range before the comparison, so that two
        // angles a full turn apart count as equal.
        EXPECT_NEAR(canonizeAngle(m_fish->getAngle() - r.angle), 0.f, 1e-4f);
        EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
        // The fish switches its actor's phantom off while it is active; onDeactivate() turns it on
        // again, as a later test checks.
        EXPECT_EQ(m_phantom->isDisabled(), 1);
        m_fish.reset();
    }
}

TEST_F(SwordFishTest, APlayerInItsShapeStartsTheWindUpThenTheDashStopsShort) {
    S* s = fish(Vec2d(0.f, 0.f), Vec3d(8.f, 0.f, 0.f));
    ASSERT_NE(s, nullptr);
    step(3);
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
    // Proves that the idle frames above did put the question, so that staying idle comes from the
    // answer and not from a missing check.
    EXPECT_GT(m_answer.asked, 0);
    m_answer.inside = true;
    step();
    ASSERT_EQ(s->getCurrentAction(), s->getAnticipationAction());
    int windUp = 0;
    // The limit of 50 frames keeps a wind-up that never ends from hanging the test; it fails the
    // range check below instead. The dash loop is bounded in the same way.
    while (s->getCurrentAction() == s->getAnticipationAction() && windUp < 50) {
        step();
        ++windUp;
    }
    // The timer's 0.2 s in frames of 0.05 s (rounding may add one), then
    // the frame after it ends.
    EXPECT_GE(windUp, 5);
    EXPECT_LE(windUp, 6);
    ASSERT_EQ(s->getCurrentAction(), s->getAttackAction());
    int dash = 0;
    while (s->getCurrentAction() == s->getAttackAction() && dash < 100) {
        step();
        ++dash;
    }
    EXPECT_EQ(s->getCurrentAction(), s->getArrivalAction());
    EXPECT_NEAR(m_fish->getPos().x, 6.f, 1e-4f);
    EXPECT_NEAR(m_fish->getPos().y, 0.f, 1e-4f);
    // The way is 8 - 2 = 6 units at 0.5 a frame, so 12 frames, with one either way for rounding
    // and for the frame in which the action changes.
    EXPECT_GE(dash, 11);
    EXPECT_LE(dash, 13);
    // Ten more frames show that the arrival neither drifts on nor starts another dash, though the
    // player still answers as inside.
    step(10);
    EXPECT_NEAR(m_fish->getPos().x, 6.f, 1e-4f);
}

// On its goal point it never moves and never arrives.
TEST_F(SwordFishTest, AFishOnItsGoalPointStays) {
    // The target is 2 units away and the stop distance is 2, so the goal is the fish's own
    // position and the dash has no direction.
    S* s = fish(Vec2d(0.f, 0.f), Vec3d(2.f, 0.f, 0.f));
    ASSERT_NE(s, nullptr);
    m_answer.inside = true;
    // One second: a frame for the detection and about five for the wind-up leave over ten frames
    // of the attack.
    step(20);
    EXPECT_EQ(s->getCurrentAction(), s->getAttackAction());
    // Compared exactly: a position that became NaN from normalizing a zero-length direction would
    // fail here as well.
    EXPECT_EQ(m_fish->getPos().x, 0.f);
    EXPECT_EQ(m_fish->getPos().y, 0.f);
}

// The sword hurts a player it holds once every half second, any other actor
// on every frame, an actor through a polyline it owns (a platform's, in the
// world as a phantom) like the actor itself, and never the sword fish
// through its own polyline; two seconds at 20 frames a second.
TEST_F(SwordFishTest, TheSwordHurtsAPlayerEveryHalfSecondAndOthersEveryFrame) {
    enum Kind { ThePlayer, AnActor, AnActorsPolyline, ItsOwnPolyline };
    const struct {
        const char* name;
        Kind kind;
        // Inclusive bounds for the 40 frames of a row. A hit each half second gives 4 in two
        // seconds, or 5 when the first lands at the start.
        int lowest, highest;
    } rows[] = {
        {"the player", ThePlayer, 4, 5},
        {"an actor that is no player", AnActor, 40, 40},
        {"an actor's polyline", AnActorsPolyline, 40, 40},
        {"its own polyline", ItsOwnPolyline, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PunchLog heroLog;
        PunchLog ownerLog;
        std::unique_ptr<PolyLine> wall;
        PhysPhantom* wallPhantom = nullptr;
        if (r.kind == ThePlayer) {
            heroBody(Vec2d(1.f, 0.f));
            heroLog.listenTo(m_hero);
        } else if (r.kind == AnActor) {
            victim(Vec2d(1.f, 0.f));
        }
        // The target far on the right, the detection never answered: it idles.
        S* s = fish(Vec2d(0.f, 0.f), Vec3d(20.f, 0.f, 0.f), true);
        ASSERT_NE(s, nullptr);
        Actor* owner = nullptr;
        if (r.kind == AnActorsPolyline || r.kind == ItsOwnPolyline) {
            // The other actor stands at (8, 8), well away from the blade, so a punch can reach it
            // only through the polyline it owns.
            owner = r.kind == AnActorsPolyline ? other(HeroFaction, Vec2d(8.f, 8.f)) : m_fish.get();
            ownerLog.listenTo(owner);
            wall.reset(new PolyLine());
            // A vertical line at x = 1 from y = -2 to 2, which crosses the blade lying between x =
            // 0 and x = 2.
            wall->addPoint(Vec2d(1.f, -2.f));
            wall->addPoint(Vec2d(1.f, 2.f));
            wall->setOwnerActor(owner);
            wall->forceRecomputeData();
            wall->setPhysShape(new PhysShapePolyline(wall.get()));
            wallPhantom = wall->allocShapePhantom();
            ASSERT_NE(wallPhantom, nullptr);
            m_world.insertPhantom(wallPhantom, 0.f);
        }
        sword(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f));
        step(40);
        EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
        // The log depends on who should be hurt: the hero, the victim added last, or the owner of
        // the polyline.
        const PunchLog& log = r.kind == ThePlayer ? heroLog : r.kind == AnActor ? punches(m_logs.size() - 1) : ownerLog;
        EXPECT_GE(log.count, r.lowest);
        EXPECT_LE(log.count, r.highest);
        // The row that expects no punch has no last punch to look at, so its fields are checked
        // only for the others.
        if (r.lowest) {
            EXPECT_EQ(log.last.sender, m_fish->getRef());
            EXPECT_EQ(log.last.type, i32(S::StimPunchType));
            EXPECT_EQ(log.last.level, 0u);
            EXPECT_GE(log.last.contacts, 1u);
        }
        if (wall) {
            // The phantom leaves the world before it is freed, and both happen before the polyline
            // it was allocated from is destroyed.
            m_world.removePhantom(wallPhantom);
            m_world.deallocPhantom(wallPhantom);
            wall->setOwnerActor(nullptr);
            wall.reset();
            // The owner can be the fish itself, so its listener has to come off before m_fish is
            // reset below; ownerLog also ends with this row.
            owner->unregisterEvent(PunchStim::GetClassCRCStatic(), &ownerLog);
            ownerLog.m_actor = nullptr;
        }
        m_fish.reset();
        // The hero lives on through all rows while heroLog ends with this one, so it must not stay
        // registered.
        if (r.kind == ThePlayer)
            m_hero->unregisterEvent(PunchStim::GetClassCRCStatic(), &heroLog);
        heroLog.m_actor = nullptr;
        // Without this the hero's circle at (1, 0) would still lie under the blade in the rows
        // that follow and could be hit there.
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
    }
}

TEST_F(SwordFishTest, WithoutADetectionShapeItDetectsNobody) {
    // Done before fish() builds the behavior. The pointer is also set to null, since the template
    // stays in use after the delete.
    delete m_swordTpl->m_detectionShape;
    m_swordTpl->m_detectionShape = nullptr;
    S* s = fish(Vec2d(0.f, 0.f), Vec3d(8.f, 0.f, 0.f));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getDetectionShape(), nullptr);
    m_answer.inside = true;
    step(5);
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
    // Zero questions, although the answer would have been yes: without a shape the player is not
    // even asked.
    EXPECT_EQ(m_answer.asked, 0);
}

TEST_F(SwordFishTest, ItsOwnShapeIsACopyAndDeactivationGivesThePhantomBack) {
    S* s = fish(Vec2d(0.f, 0.f), Vec3d(8.f, 0.f, 0.f));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->getDetectionShape(), nullptr);
    // A different pointer means the behavior holds a shape of its own, apart from the template's;
    // the cast below shows that it kept the class.
    EXPECT_NE(s->getDetectionShape(), m_swordTpl->m_detectionShape);
    const auto* box = DynamicCast<PhysShapeBox>(s->getDetectionShape());
    ASSERT_NE(box, nullptr);
    s->onDeactivate();
    EXPECT_EQ(m_phantom->isDisabled(), 0);
}

TEST_F(SwordFishTest, TheRecordReadsBackAndAnUnknownShapeFailsIt) {
    // Reading creates the attack action through this factory, so its class has to be registered
    // before the record is read back.
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    Bor_AISwordFishBehavior_Template tpl;
    tpl.m_attackAction = new aitest::RecAction_Template();
    tpl.m_detectionShape = new PhysShapeCircle(2.5f);
    tpl.m_stopDistance = 1.5f;
    tpl.m_unusedFloat1 = 7.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AISwordFishBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    const auto* circle = DynamicCast<PhysShapeCircle>(back.m_detectionShape);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getRadius(), 2.5f);
    EXPECT_EQ(back.m_stopDistance, 1.5f);
    EXPECT_EQ(back.m_unusedFloat1, 7.f);
    // These fields were left alone in tpl, so they show that the defaults survive the write and
    // the read next to the changed values.
    EXPECT_EQ(back.m_anticipationDuration, 1.f);
    EXPECT_EQ(back.m_attackSpeed, 10.f);
    EXPECT_EQ(back.m_unusedFloat2, 5.f);
    // Steps of 3 bytes also cut inside four-byte values, not just between them.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AISwordFishBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // The shape's class renamed to one no factory makes.
    testsupport::Bytes bad = bytes;
    const u32 crc = PhysShapeCircle::GetClassCRCStatic();
    bool patched = false;
    // Looks for the class id of the circle as four big-endian bytes and alters only the first
    // match. The bound k + 4 <= size keeps all four reads inside the buffer, and the XOR with a
    // nonzero value is sure to change the byte.
    for (size_t k = 0; k + 4 <= bad.size() && !patched; ++k)
        if (bad[k] == u8(crc >> 24) && bad[k + 1] == u8(crc >> 16) && bad[k + 2] == u8(crc >> 8) &&
            bad[k + 3] == u8(crc)) {
            bad[k] ^= 0x5A;
            patched = true;
        }
    ASSERT_TRUE(patched);
    Bor_AISwordFishBehavior_Template unknown;
    EXPECT_TRUE(testsupport::readRecord(unknown, bad).failed);
    EXPECT_EQ(unknown.m_detectionShape, nullptr);
}

} // namespace swordfishtest
