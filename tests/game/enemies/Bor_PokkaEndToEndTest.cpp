// The hopping Pokka end to end on the character mover, the physics world,
// the stims manager, a player detector and the game manager: woken by its
// trigger when the hero walks into its detector's box, it hops; a
// player actor walking into it makes it bristle, and every frame of the
// contact from the bristle's second on a punch reaches that player through
// the stims manager and the physics world, never aimed within 18 degrees of
// straight up; the bristle over, another player actor coming down on it
// from above, landing as a player's controller does (its circle against
// the actors' phantoms, the interaction query, then the crush), squashes
// it: its crush behaviour, then its death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysWorld.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tests/game/enemies/PokkaTestSupport.h"

namespace {

using namespace ZOK;
using namespace pokkatest;

constexpr f32 Frame = 1.f / 60.f;
constexpr f32 Deg = 3.14159265358979f / 180.f;

class PokkaEndToEndTest : public PokkaFixture {
protected:
    void SetUp() override {
        PokkaFixture::SetUp();
        // The players' landing finds the Pokka among the actors' phantoms.
        // Its phantom reaches past the mover's circle (radius 1) and a
        // player's shape (0.5), with which the Pokka feels a touch: a player
        // coming down on it crushes it before it feels him.
        m_phantomTpl.m_collisionFilter = CollisionGroup_Actor;
        m_phantomTpl.setShape(new PhysShapeCircle(1.8f));
        m_roaming->m_jumpHeight = 1.f;
        m_roaming->m_bristleDuration = 0.5f;
        m_waitForTrigger = 1;
        // The hero's controller gives the detector his shape.
        m_controllerTpl.m_phantomShape = new PhysShapeCircle(0.5f);
        zoktest::addLoadedComponent<PlayerControllerComponent>(*m_hero, m_controllerTpl);
        // His shape where he stands answers the Pokka's touch test: the
        // ear's answer comes after the controller's (which has no phantom
        // here).
        m_hero->unregisterEvent(EventQueryPhysShape::GetClassCRCStatic(), &m_heroEar);
        m_hero->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), &m_heroEar);
        m_detectorTpl.setShape(new PhysShapeBox(Vec2d(3.f, 2.f)));
        m_triggerTpl.m_sendToSelf = 1;
        EventTrigger* enter = new EventTrigger();
        enter->m_activated = 1;
        m_triggerTpl.setOnEnterEvent(enter);
    }
    // The Pokka with its box (3 to either side) and the trigger that wakes
    // it when a player walks in.
    void wakingPokka() {
        pokka(0.f);
        m_detector = zoktest::addLoadedComponent<PlayerDetectorComponent>(*m_moverActor, m_detectorTpl);
        m_trigger = zoktest::addLoadedComponent<TriggerComponent>(*m_moverActor, m_triggerTpl);
    }
    void frame() {
        m_detector->Update(Frame);
        m_trigger->Update(Frame);
        step(Frame);
    }
    // A player's landing check for this frame: what his circle touches
    // among the actors' phantoms is asked whether it can be crushed, and
    // crushed (a normal-sized crusher) when it answers.
    u32 landingOf(Actor* player, f32 radius) {
        const PhysShapeCircle circle(radius);
        PhysContactsContainer contacts;
        const Vec2d pos = player->get2DPos();
        m_world.collidePhantoms(pos, pos, 0.f, &circle, player->getDepth(), CollisionGroup_Actor, contacts);
        u32 crushes = 0;
        for (u32 i = 0; i < contacts.size(); ++i) {
            Actor* other = AIUtils::getActor(contacts[i].m_owner);
            if (!other || other == player)
                continue;
            EventInteractionQuery query;
            query.setSender(player->getRef());
            other->onEvent(&query);
            if (query.getAnswer() != 1)
                continue;
            EventCrushed crushed;
            crushed.setSender(player->getRef());
            crushed.setFallVector(Vec2d(0.f, -1.f));
            crushed.setCrusherSize(1);
            crushed.setCrushed(1);
            other->onEvent(&crushed);
            ++crushes;
        }
        return crushes;
    }
    Bor_AIPokkaRoamingBehavior::State_t state() const { return roaming()->getState(); }

    PlayerControllerComponent_Template m_controllerTpl;
    PlayerDetectorComponent_Template m_detectorTpl;
    TriggerComponent_Template m_triggerTpl;
    PlayerDetectorComponent* m_detector = nullptr;
    TriggerComponent* m_trigger = nullptr;
    // A player's actor and his phantom moved together.
    void place(Actor* a, PhysPhantom* p, const Vec2d& at) {
        a->setPos(Vec3d(at.x, at.y, 0.f));
        p->setPos3D(Vec3d(at.x, at.y, 0.f));
        p->synchronizePos();
        p->updateAABB();
    }
};

TEST_F(PokkaEndToEndTest, ItBristlesAtATouchingPlayerHitsHimEveryFrameAndIsSquashedByALandingOne) {
    phantomFor(m_hero);
    wakingPokka();
    ASSERT_NE(roaming(), nullptr);
    // The hero far off (at -6): it waits.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(state(), Bor_AIPokkaRoamingBehavior::State_WaitTrigger) << "it waits for its trigger";
    EXPECT_NEAR(m_moverActor->get2DPos().x, 0.f, 1e-3f);
    // He walks into its box.
    place(m_hero, m_phantoms[0], Vec2d(-3.f, 0.5f));
    frame();
    EXPECT_NE(state(), Bor_AIPokkaRoamingBehavior::State_WaitTrigger) << "woken by the hero in its box";
    // It hops: it leaves the ground and comes back to it (its landing
    // animation ends at once).
    f32 highest = m_moverActor->get2DPos().y;
    bool landed = false;
    for (int i = 0; i < 400 && !landed; ++i) {
        frame();
        m_anim->finished = state() == Bor_AIPokkaRoamingBehavior::State_Land;
        highest = std::max(highest, m_moverActor->get2DPos().y);
        landed = highest > 1.f && state() == Bor_AIPokkaRoamingBehavior::State_Land;
    }
    ASSERT_TRUE(landed) << "a hop off the ground and back, highest " << highest;
    m_anim->finished = false;
    // The hero walks into it from its right: he stands touching it and
    // keeps touching it while it bristles.
    const auto touch = [&] { place(m_hero, m_phantoms[0], m_moverActor->get2DPos() + Vec2d(0.8f, 0.f)); };
    touch();
    frame();
    ASSERT_EQ(state(), Bor_AIPokkaRoamingBehavior::State_Bristle);
    EXPECT_TRUE(m_heroEar.punches.empty()) << "no hit on the bristle's first frame";
    u32 frames = 0;
    while (state() == Bor_AIPokkaRoamingBehavior::State_Bristle && frames < 60) {
        touch();
        frame();
        ++frames;
        if (state() == Bor_AIPokkaRoamingBehavior::State_Bristle) {
            EXPECT_EQ(m_heroEar.punches.size(), frames) << "a hit every frame of the contact";
        }
    }
    ASSERT_FALSE(m_heroEar.punches.empty());
    EXPECT_GE(m_heroEar.punches.size() + 1, frames);
    for (const PunchStim& hit : m_heroEar.punches) {
        EXPECT_EQ(hit.getSender(), m_moverActor->getRef());
        EXPECT_GE(std::fabs(hit.getAngle() - 90.f * Deg), 18.f * Deg - 1e-4f) << "never near straight up";
    }
    // The bristle is over; the hero steps away.
    place(m_hero, m_phantoms[0], Vec2d(-8.f, 0.5f));
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_NE(m_pokka->getCurrentBehavior(), m_pokka->getCrushBehavior());
    const u32 hitsBefore = u32(m_heroEar.punches.size());
    // A second player joins, far off.
    PlayerEar lander;
    Actor* above = player(-8.f, lander);
    phantomFor(above);
    // The other player comes down on it from 3 above at 6 a second.
    Vec2d at = m_moverActor->get2DPos() + Vec2d(0.f, 3.f);
    u32 crushes = 0;
    for (int i = 0; i < 120 && crushes == 0; ++i) {
        at = Vec2d(m_moverActor->get2DPos().x, at.y - 6.f * Frame);
        place(above, m_phantoms[1], at);
        crushes = landingOf(above, 0.5f);
        frame();
    }
    ASSERT_EQ(crushes, 1u) << "the landing crushes it once";
    EXPECT_GT(above->get2DPos().y, m_moverActor->get2DPos().y) << "from above";
    EXPECT_EQ(m_pokka->getCurrentBehavior(), m_pokka->getCrushBehavior()) << "squashed";
    EXPECT_EQ(m_pokka->isBristling(), 0);
    EXPECT_TRUE(lander.punches.empty()) << "it did not bristle at the lander";
    EXPECT_EQ(m_heroEar.punches.size(), hitsBefore);
    // Its squash over, it dies.
    m_pokka->onBehaviorFinished();
    EXPECT_EQ(m_pokka->getCurrentBehavior(), m_pokka->getDeathBehavior());
    EXPECT_EQ(m_pokka->getHealth(), 0);
}

} // namespace
