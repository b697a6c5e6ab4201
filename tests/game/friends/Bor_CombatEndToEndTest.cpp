// The robot companion end to end on the physics world: its tree
// [receive hit; find target; attack position -> (in range -> hit target;
// walk to the position)] under Bor_WizzetRobotAIComponent, with the test
// playing the animation's part (the punch's "MRK_Perform_Hit" with its hit
// area, the animations' ends). The robot walks to a grunt of the creatures'
// faction, punches it until it answers that it is dead, and plays its
// front reaction when the hero punches it from behind.
#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/friends/Bor_WizzetRobotAIComponent.h"
#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"
#include "game/friends/nodes/Bor_BTDeciderFindTargetAttackPos.h"
#include "game/friends/nodes/Bor_BTDeciderTargetInRangeToAttack.h"
#include "gameplay/ai/BTActionWalkToTarget.h"
#include "gameplay/ai/BTDecider.h"
#include "tests/game/friends/CombatTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace combatendtoendtest {
namespace {

using namespace ZOK;
using namespace combattest;

// The find action, the range decider and the attack position decider are all given TargetFact, and
// the position decider and the walk share PosFact. Nodes meet only through these names, so a name
// changed on one node alone cuts it off from the others.
const StringID TargetFact("target");
const StringID PosFact("attackPos");
const StringID PunchAnim("punch");
const StringID HurtAnim("hurt");

BTNodeTemplate_Ref refTo(BTNode_Template* node) {
    BTNodeTemplate_Ref r;
    r.m_node = node;
    return r;
}

class Bor_CombatEndToEndTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // These limits must be in the template before makeRobot loads the controller from it.
        m_controllerTpl.m_walkForce = 8000.f;
        m_controllerTpl.m_walkMaxSpeed = 4.f;
        auto* receive = Bor_BTActionReceiveHit_Template::CreateNewObjectStatic();
        receive->m_anim = HurtAnim;
        auto* find = Bor_BTActionFindAttackTarget_Template::CreateNewObjectStatic();
        find->m_targetFact = TargetFact;
        auto* hit = Bor_BTActionHitTarget_Template::CreateNewObjectStatic();
        Bor_BTActionHitTarget_Template::AttackData kick;
        // The same 2 comes back as lastType in the grunt's answers, which shows that the punch
        // that landed was built from this entry.
        kick.m_punchType = 2;
        kick.m_attackLevel = 1;
        kick.m_anim = PunchAnim;
        hit->m_attacks.push_back(kick);
        auto* inRange = Bor_BTDeciderTargetInRangeToAttack_Template::CreateNewObjectStatic();
        inRange->m_targetFact = TargetFact;
        inRange->m_childRefs.push_back(refTo(hit));
        auto* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
        walk->m_walkAnim = StringID("walk");
        walk->m_targetPosFact = PosFact;
        walk->m_useUTurn = 0;
        auto* pos = Bor_BTDeciderFindTargetAttackPos_Template::CreateNewObjectStatic();
        pos->m_targetFact = TargetFact;
        pos->m_attackPosFact = PosFact;
        pos->m_recheckCondition = 1;
        // The order of the children is their priority: the range check with its hit comes before
        // the walk, so the robot walks only while it cannot strike.
        pos->m_childRefs.push_back(refTo(inRange));
        pos->m_childRefs.push_back(refTo(walk));
        auto* root = BTDecider_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(refTo(receive));
        root->m_childRefs.push_back(refTo(find));
        root->m_childRefs.push_back(refTo(pos));
        m_robotTpl.m_behaviorTree.m_root = refTo(root);
        // The ground spans x -10 to 10, which holds the robot's start at -3, the grunt at 2 and
        // the walk between them.
        m_ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    }
    void makeRobot(f32 x) {
        m_robotActor = actor(*m_root, "robot");
        m_robotActor->setPos(Vec3d(x, 0.5f, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_robotActor, m_moverTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_robotActor, m_controllerTpl);
        m_look = new ScriptedLook();
        m_look->setTemplate(&m_animTpl);
        m_robotActor->addComponent(m_look);
        m_look->onActorLoaded(Pickable::HotReloadType(0));
        m_robotPhantom = zoktest::addLoadedComponent<PhantomComponent>(*m_robotActor, m_fighterPhantomTpl);
        m_robot = zoktest::addLoadedComponent<Bor_WizzetRobotAIComponent>(*m_robotActor, m_robotTpl);
        m_robotActor->onBecomeActive();
        m_robot->onBecomeActive();
        m_phantoms.push_back(m_robotPhantom);
        // The robot is placed at y 0.5, above the ground line at y 0. Up to five updates let the
        // mover stick to it before the first step, and the loop ends early once it has.
        for (int i = 0; i < 5 && !m_mover->isStuck(); ++i)
            m_mover->Update(Dt);
    }
    // One frame: the animation's part, the robot's mind, its controller and
    // mover, the phantoms and the world.
    void step() {
        // The count of animations played is compared, not the name, so a second punch straight
        // after the first also restarts the frame count.
        if (m_look->anims != m_lastAnims) {
            m_lastAnims = m_look->anims;
            m_animFrames = 0;
        }
        ++m_animFrames;
        // The equality sends the marker once per play. The count restarts at 1 in the step after
        // the animation begins, so the hit comes in the tenth step.
        if (m_look->last == PunchAnim && m_animFrames == 10) {
            const Vec2d p = m_robotActor->get2DPos();
            const f32 s = m_robotActor->isFlipped() ? -1.f : 1.f;
            // The area lies in front of the robot, in world coordinates, from 0.2 to 2 units ahead
            // and half a unit up and down. At x 1 it covers x 1.2 to 3, or -1 to 0.8 when flipped;
            // the mirroring also reverses the winding of the four points.
            const Vec2d area[] = {p + Vec2d(0.2f * s, 0.5f), p + Vec2d(2.f * s, 0.5f), p + Vec2d(2.f * s, -0.5f),
                                  p + Vec2d(0.2f * s, -0.5f)};
            AnimPolylineEvent hit;
            hit.m_name = StringID(friendmarkers::PerformHit);
            hit.setPoints(area, 4);
            m_robotActor->onEvent(&hit);
        }
        // A punch ends ten frames after its hit marker, so the area is always sent before the
        // animation is reported finished.
        if ((m_look->last == PunchAnim && m_animFrames == 20) || (m_look->last == HurtAnim && m_animFrames == 15))
            m_look->finished = true;
        // The mind runs first so that the controller and the mover act on this frame's decision,
        // and the controller's frame is cleared only after both have run.
        m_robot->Update(Dt);
        m_controller->Update(Dt);
        m_mover->Update(Dt);
        m_controller->clearFrame();
        frame();
        m_world->update(Dt);
    }

    Bor_WizzetRobotAIComponent_Template m_robotTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    PolyLine* m_ground = nullptr;
    RecordingActor* m_robotActor = nullptr;
    Bor_GroundAIControllerComponent* m_controller = nullptr;
    PhantomComponent* m_robotPhantom = nullptr;
    Bor_WizzetRobotAIComponent* m_robot = nullptr;
    // Starting at -1 makes the first step see a change and begin its count from 1.
    int m_lastAnims = -1;
    int m_animFrames = 0;
};

TEST_F(Bor_CombatEndToEndTest, TheRobotWalksToTheGruntPunchesItDeadAndReactsToTheHerosPunch) {
    RecordingActor* grunt = thing("grunt", 2.f, 0.3f, CreatureFaction);
    // The lambda captures nothing, so its state lives in the Answers behind the actor's user
    // pointer. The first punch leaves dead at 0, the second sets it to 1, and later death queries
    // get that value.
    grunt->hook = [](RecordingActor* self, Event* event) {
        Answers& s = *static_cast<Answers*>(self->user);
        if (PunchStim* p = DynamicCast<PunchStim>(event)) {
            ++s.punches;
            s.lastType = p->m_receiveHitType;
            s.dead = s.punches >= 2 ? 1 : 0;
        } else if (EventQueryIsDead* d = DynamicCast<EventQueryIsDead>(event)) {
            d->setIsDead(s.dead);
        }
    };
    makeRobot(-3.f);
    int frames = 0;
    // The cap of 600 frames turns a robot that never arrives into a failed assertion instead of an
    // endless loop.
    while (answers(grunt).punches < 2 && frames < 600) {
        step();
        ++frames;
    }
    ASSERT_EQ(answers(grunt).punches, 2) << "punched twice in " << frames << " frames";
    EXPECT_GT(m_robotActor->getPos().x, -1.5f) << "walked to it";
    EXPECT_EQ(answers(grunt).lastType, 2) << "a crouch kick";
    // Sixty frames are three times the length of a punch, so another attack on the grunt would
    // have time to land and be counted.
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_EQ(answers(grunt).punches, 2) << "a dead grunt is no target";
    EXPECT_FALSE(m_robot->getFacts().hasFact(TargetFact));

    // The hero punches it from behind.
    RecordingActor* hero = thing("hero", m_robotActor->getPos().x - 1.f, 0.5f, HeroFaction, true);
    // Taken before the punch, so the check below proves that a new animation started.
    const int before = m_look->anims;
    PunchStim punch;
    punch.setSender(hero->getRef());
    punch.setLevel(1);
    // The hero stands one unit to the robot's left, so the blow travels towards positive x, and
    // facing him means being flipped.
    punch.setDirection(Vec2d(1.f, 0.f));
    m_robotActor->onEvent(&punch);
    step();
    EXPECT_GT(m_look->anims, before);
    EXPECT_EQ(m_look->last, HurtAnim);
    EXPECT_EQ(m_robotActor->isFlipped(), 1) << "turned to face the hero";
    // The reaction began in the single step above; it counts from 1 in the first of these steps
    // and is finished in the fifteenth, which leaves fifteen more for the pending hit to be
    // cleared.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_FALSE(m_robot->getFacts().hasFact(StringID(friendfacts::HitPending)));
    EXPECT_EQ(m_robot->getPunchesReceived(), 1u);
}

} // namespace
} // namespace combatendtoendtest
