// The robot companion: the hit facts of a punch (hitThisFrame for exactly one
// tree update, a paused frame kept; the later of two punches; a radial hurt
// bounce pushed away from the stim's start; its own punches ignored), its
// faction, the crushable answer, the waypoint network (a waypoint entered
// while inactive given at the next activation) and its locomotion inputs
// (mirrored when flipped on a flat edge, Stance 6 while swimming).
#include <gtest/gtest.h>

#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_WizzetRobotAIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/friends/FriendsTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace wizzetrobottest {
namespace {

using namespace ZOK;
using namespace friendfacts;
using linktest::RecordingActor;

// Puts a robot together from real components, sends events to its actor and reads the outcome in
// three places: the blackboard facts, the waypoint network and the animation inputs. A test calls
// makeRobot first, because the component pointers are null until then and the helpers use them
// unchecked. Hits and waypoints arrive through the actor's onEvent, so the robot's event
// registration is covered too. Update runs the tree and ages the hit facts, while the locomotion
// test calls updateAnimInput directly to check the inputs alone.
class Bor_WizzetRobotAIComponentTest : public friendstest::FriendsFixture {
protected:
    void TearDown() override {
        m_robotActor = nullptr;
        FriendsFixture::TearDown();
    }
    // The mover, controller and animation are added before the robot component, so its siblings
    // are already on the actor when it loads. The activation at the end registers it in the
    // waypoint network.
    Bor_WizzetRobotAIComponent* makeRobot() {
        m_robotActor = actor(*m_root, "robot");
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_robotActor, m_moverTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_robotActor, m_controllerTpl);
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*m_robotActor, m_animTpl);
        // The animation template is left at its defaults, so the inputs are declared by hand. They
        // are all floats because input() reads them with getF32.
        for (const char* name : {"move", "MoveX", "MoveY", "IsSprinting", "Stance", "InAir"})
            m_anim->getInputs().push_back(Input(StringID(name), InputType_F32));
        m_robot = zoktest::addLoadedComponent<Bor_WizzetRobotAIComponent>(*m_robotActor, m_tpl);
        m_robot->onBecomeActive();
        return m_robot;
    }
    Blackboard& facts() { return m_robot->getFacts(); }
    bool has(u32 fact) { return facts().hasFact(StringID(fact)); }
    // Previous, current and effect positions are all set to start, so the stim has not moved. Only
    // a radial punch is expected to take its direction from that point; otherwise dir is the one
    // recorded.
    void punch(ObjectRef from, u32 level, Vec2d dir, i32 type = 0, i32 radial = 0, Vec2d start = Vec2d()) {
        PunchStim s;
        s.setSender(from);
        s.setLevel(level);
        s.setDirection(dir);
        s.setPrevPos(start);
        s.setPos(start);
        s.setFxPos(Vec3d(start.x, start.y, 0.f));
        s.m_receiveHitType = type;
        s.m_radial = radial;
        m_robotActor->onEvent(&s);
    }
    f32 input(const char* name) {
        const i32 i = m_anim->findInputIndex(StringID(name));
        // A missing input gives -99, a value no check expects, so it cannot be mistaken for an
        // input that is really 0.
        return i >= 0 ? m_anim->getInputs()[u32(i)].getF32() : -99.f;
    }

    // The managers are members, so they outlive TearDown and are there whenever a robot is made or
    // used.
    FactionManager m_factions;
    AIManager m_ai;
    Bor_WizzetRobotAIComponent_Template m_tpl;
    StickToPolylinePhysComponent_Template m_moverTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    AnimatedComponent_Template m_animTpl;
    RecordingActor* m_robotActor = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    Bor_GroundAIControllerComponent* m_controller = nullptr;
    AnimatedComponent* m_anim = nullptr;
    Bor_WizzetRobotAIComponent* m_robot = nullptr;
};

TEST_F(Bor_WizzetRobotAIComponentTest, APunchBecomesTheHitFactsForOneTreeUpdate) {
    makeRobot();
    u32 faction = 0;
    EXPECT_TRUE(facts().getFact<u32>(StringID(HitFaction), faction));
    EXPECT_EQ(faction, 2u);
    EXPECT_EQ(AIUtils::getFaction(m_robotActor), 2u);
    RecordingActor* hero = actor(*m_root, "hero");
    RecordingActor* grunt = actor(*m_root, "grunt");
    // Both punches land before any update. They differ in sender, level, direction and type, so
    // facts mixed from the two would show.
    punch(hero->getRef(), 1, Vec2d(1.f, 0.f));
    punch(grunt->getRef(), 2, Vec2d(-1.f, 0.f), 9);
    ObjectRef attacker;
    u32 level = 0, type = 0;
    Vec2d dir;
    EXPECT_TRUE(facts().getFact<ObjectRef>(StringID(HitAttacker), attacker));
    EXPECT_EQ(attacker, grunt->getRef()) << "the later punch";
    EXPECT_TRUE(facts().getFact<u32>(StringID(HitLevel), level));
    EXPECT_EQ(level, 2u);
    EXPECT_TRUE(facts().getFact<u32>(StringID(HitType), type));
    EXPECT_EQ(type, 9u);
    EXPECT_TRUE(facts().getFact<Vec2d>(StringID(HitDirection), dir));
    EXPECT_EQ(dir, Vec2d(-1.f, 0.f));
    StringID action;
    EXPECT_TRUE(facts().getFact<StringID>(StringID(HitAction), action));
    // The action is derived from the hit type: 9 on the second punch gives the HitType9 name.
    EXPECT_EQ(action, StringID(PunchStim::Action_HitType9));
    // A paused frame keeps the pulse; the next tree update consumes it.
    m_robot->setTreePaused(1);
    // The update runs but the tree does not, so the pulse must survive; otherwise a hit landing
    // during a pause would be lost to the tree.
    m_robot->Update(1.f / 60.f);
    EXPECT_TRUE(has(HitThisFrame));
    m_robot->setTreePaused(0);
    m_robot->Update(1.f / 60.f);
    // The two facts have different lifetimes: HitThisFrame ends with the tree update, while
    // HitPending stays until something removes it.
    EXPECT_FALSE(has(HitThisFrame));
    EXPECT_TRUE(has(HitPending)) << "left for the receive-hit node";
    // Its own punch is no hit.
    facts().removeFact(StringID(HitPending));
    // The pending fact was removed just above, since the one left by the earlier punches would
    // hide whether this one was ignored.
    punch(m_robotActor->getRef(), 1, Vec2d(1.f, 0.f));
    EXPECT_FALSE(has(HitPending));
}

TEST_F(Bor_WizzetRobotAIComponentTest, ARadialHurtBounceAndTheImpactPoint) {
    makeRobot();
    m_robotActor->setPos(Vec3d(3.f, 4.f, 0.f));
    RecordingActor* bomb = actor(*m_root, "bomb");
    // From (0, 0) to the robot at (3, 4) the distance is 5, so the direction is (3/5, 4/5) = (0.6,
    // 0.8). The stim's own direction (0, 1) must not be used.
    punch(bomb->getRef(), 0, Vec2d(0.f, 1.f), 4, 1, Vec2d(0.f, 0.f));
    Vec2d dir;
    ASSERT_TRUE(facts().getFact<Vec2d>(StringID(HitDirection), dir));
    EXPECT_NEAR(dir.x, 0.6f, 1e-5f);
    EXPECT_NEAR(dir.y, 0.8f, 1e-5f);
    // The start is now the robot's own position, so there is no length to normalise by: the result
    // is the zero vector, not the stim's (0, 1).
    punch(bomb->getRef(), 0, Vec2d(0.f, 1.f), 4, 1, Vec2d(3.f, 4.f));
    ASSERT_TRUE(facts().getFact<Vec2d>(StringID(HitDirection), dir));
    EXPECT_EQ(dir, Vec2d(0.f, 0.f)) << "from the robot itself: no direction";
    // The mean of the contact points, at the robot's depth.
    PunchStim s;
    // Built by hand because punch() adds no contacts. The points (1, 1) and (3, 2) average to ((1
    // + 3) / 2, (1 + 2) / 2) = (2, 1.5), and z is the robot's 0.
    s.setSender(bomb->getRef());
    SCollidableContact a, b;
    a.m_contactPoint = Vec2d(1.f, 1.f);
    b.m_contactPoint = Vec2d(3.f, 2.f);
    s.addContact(a);
    s.addContact(b);
    m_robotActor->onEvent(&s);
    Vec3d at;
    ASSERT_TRUE(facts().getFact<Vec3d>(StringID(HitPosition), at));
    EXPECT_EQ(at, Vec3d(2.f, 1.5f, 0.f));
}

TEST_F(Bor_WizzetRobotAIComponentTest, AWaypointEnteredWhileInactiveIsGivenAtActivation) {
    makeRobot();
    const ActorRef self(m_robotActor->getRef());
    EXPECT_TRUE(m_robot->isRegistered());
    m_robot->onBecomeInactive();
    EXPECT_FALSE(m_robot->isRegistered());
    RecordingActor* w = waypoint("w", 0.f, 0.f);
    Bor_EventAINetworkWaypoint entered;
    entered.setSender(w->getRef());
    // An inactive robot still receives the event: the fact is set at once, but the network holds
    // nothing for an actor that is not registered.
    m_robotActor->onEvent(&entered);
    EXPECT_TRUE(has(WaypointChanged));
    EXPECT_FALSE(network().getWaypointFromActor(self).isValid()) << "not registered";
    // Registration comes back and the remembered waypoint goes with it, without the event being
    // sent again.
    m_robot->onBecomeActive();
    EXPECT_EQ(network().getWaypointFromActor(self), ActorRef(w->getRef()));
    m_robot->onBecomeActive();
    EXPECT_TRUE(m_robot->isRegistered()) << "registering twice does nothing more";
    EventInteractionQuery crush;
    // The answer is written into the event during the call, so it can be read straight afterwards.
    m_robotActor->onEvent(&crush);
    EXPECT_EQ(crush.getAnswer(), 1) << "crushable";
}

TEST_F(Bor_WizzetRobotAIComponentTest, TheLocomotionInputsAreInTheGravitysFrameMirroredWhenFlipped) {
    makeRobot();
    PolyLine ground;
    ground.addPoint(Vec2d(-5.f, 0.f));
    ground.addPoint(Vec2d(5.f, 0.f));
    ground.forceRecomputeData();
    // With gravity straight down, its frame lines up with the world axes, so the input (0.6, 0.8)
    // should come through unchanged.
    m_mover->setCurrentGravityDir(Vec2d(0.f, -1.f));
    m_controller->setMoveInput(Vec2d(0.6f, 0.8f));
    m_robot->updateAnimInput();
    EXPECT_FLOAT_EQ(input("MoveX"), 0.6f);
    EXPECT_FLOAT_EQ(input("MoveY"), 0.8f);
    // The overall amount is the input's length: the square root of 0.36 + 0.64 is 1.
    EXPECT_FLOAT_EQ(input("move"), 1.f);
    // No edge is set on the mover yet, which counts as being in the air.
    EXPECT_FLOAT_EQ(input("InAir"), 1.f);
    EXPECT_FLOAT_EQ(input("Stance"), 0.f);
    m_robotActor->setFlipped(1);
    // Puts the mover on the ground's single segment directly, with no physics step; this is what
    // turns InAir to 0 below.
    movertest::StickToPolylineMoverAccess::setStickedEdge(*m_mover, &ground, 0);
    m_controller->m_navMode = GroundAIControllerComponent::NavMode_Swim;
    m_controller->m_sprint = 1;
    m_robot->updateAnimInput();
    // Only the component along the ground changes sign with the flip; MoveY keeps its 0.8.
    EXPECT_FLOAT_EQ(input("MoveX"), -0.6f);
    EXPECT_FLOAT_EQ(input("MoveY"), 0.8f);
    EXPECT_FLOAT_EQ(input("InAir"), 0.f);
    EXPECT_FLOAT_EQ(input("Stance"), 6.f);
    EXPECT_FLOAT_EQ(input("IsSprinting"), 1.f);
}

} // namespace
} // namespace wizzetrobottest
