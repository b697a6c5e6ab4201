// The shooter player's controller: its state table, the cooked template,
// the pad's actions for one frame, giving up, the end marker in the
// full-stack catch, the camera-depth mode and the spit from inside the
// body.
#include "game/shooter/Bor_ShooterControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/manager/Bor_Player.h"
#include "support/Bytes.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace shootercontrollertest {
namespace {

using namespace ZOK;
using C = Bor_ShooterControllerComponent;

class ShooterControllerTest : public shootertest::VacuumFixture {
protected:
    void TearDown() override {
        // The component lives and dies with its actor, so this pointer owns nothing and is dropped
        // before the base class tears the world down.
        m_controller = nullptr;
        VacuumFixture::TearDown();
    }
    // The controller on the mover actor at pos; as player 1 when second,
    // else as an actor of no player.
    C* controller(Vec2d pos = Vec2d(0.f, 0.f), bool second = false) {
        mover(pos);
        // The actor joins the players before the component is loaded, so the controller already
        // finds itself on a player's actor when it loads.
        if (second)
            m_game->addPlayerActor(m_moverActor->getRef());
        m_controller = zoktest::addLoadedComponent<C>(*m_moverActor, m_ctlTpl);
        return m_controller;
    }
    Player* player(u32 index) const { return m_game->getPlayer(index); }
    void marker(u32 name) {
        // The marker goes through the actor, the way an animation's would, so the controller's
        // event registration is tested as well.
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_moverActor->onEvent(&e);
    }

    Bor_ShooterControllerComponent_Template m_ctlTpl;
    C* m_controller = nullptr;
};

TEST_F(ShooterControllerTest, TheTableHoldsThirtyStatesServedBySevenImplements) {
    C* c = controller();
    const PlayerStateMachine& m = c->getStateMachine();
    u32 count = 0;
    const C::StateRow* rows = C::getStateTable(count);
    EXPECT_EQ(count, 30u);
    // The machine's array is indexed by state id and sized by StateCount, not by the number of
    // rows. Id 14 has no row, so its place stays null and code walking the array must expect that.
    EXPECT_EQ(m.getStates().size(), u32(C::StateCount));
    EXPECT_EQ(m.getState(14), nullptr);
    // Many states share one implement object, so an implement can't keep data that belongs to a
    // single state.
    EXPECT_EQ(m.getImplements().size(), 7u);
    for (u32 i = 0; i < count; ++i) {
        const WithAnimState* s = DynamicCast<WithAnimState>(m.getState(rows[i].m_id));
        ASSERT_NE(s, nullptr) << rows[i].m_name;
        EXPECT_EQ(s->m_name, StringID(rows[i].m_name));
        // A row without an animation must give the default id, so the null name is tested before a
        // StringID is made from it.
        EXPECT_EQ(s->m_animation, rows[i].m_animation ? StringID(rows[i].m_animation) : StringID()) << rows[i].m_name;
        EXPECT_EQ(s->m_nextStateOnFinish, rows[i].m_next) << rows[i].m_name;
    }
    // Spot checks of the rows' flags.
    const auto* rideOn = DynamicCast<WithAnimState>(m.getState(C::STATE_NORMAL_RIDE_ON));
    // This state ends on its marker alone, while the spit to stand below ends on the marker or on
    // the animation's end.
    EXPECT_TRUE(rideOn->m_finishOnEndMarker);
    EXPECT_FALSE(rideOn->m_finishOnAnimEnd);
    EXPECT_EQ(rideOn->m_nextStateOnFinish, u32(C::STATE_NORMAL));
    const auto* toStand = DynamicCast<WithAnimState>(m.getState(C::STATE_SPIT_TO_STAND));
    EXPECT_TRUE(toStand->m_finishOnEndMarker && toStand->m_finishOnAnimEnd);
    const auto* baseShot = DynamicCast<WithAnimState>(m.getState(C::STATE_SPIT_BASESHOOT));
    EXPECT_FALSE(baseShot->m_restartSameAnim);
    // A state may have no implement at all, so this pointer has to be checked before use.
    EXPECT_EQ(m.getState(C::STATE_WAIT_PLAYER)->m_implement, nullptr);
    EXPECT_NE(DynamicCast<C::StateVacuum>(m.getState(C::STATE_VACCUM_QUICK)->m_implement), nullptr);
    EXPECT_NE(DynamicCast<C::StateSequences>(m.getState(C::STATE_SEQUENCE_LAND_EXIT)->m_implement), nullptr);
    // IsClassCRC also answers for base classes, so one implement matches both checks here. Sibling
    // classes don't match each other, as the hit and bubble check shows.
    EXPECT_TRUE(m.getState(C::STATE_HIT)->m_implement->IsClassCRC(PlayerStateImplement::GetClassCRCStatic()));
    EXPECT_TRUE(m.getState(C::STATE_HIT)->m_implement->IsClassCRC(C::Bor_ShooterStateImplement::GetClassCRCStatic()));
    EXPECT_FALSE(C::StateHit::IsClassCRCStatic(C::StateBubble::GetClassCRCStatic()));
    // Loaded: waiting for the player, the machine owned by the controller.
    EXPECT_EQ(c->getStateId(), u32(C::STATE_WAIT_PLAYER));
    EXPECT_EQ(m.getOwner(), c);
}

TEST_F(ShooterControllerTest, TheLaterActionOfAFrameWinsAndAllAreReleasedAfterTheUpdate) {
    C* c = controller();
    const u32 me = c->getPlayerIndex();
    c->Receive(me, 1.f, StringID(0xC081A149u));
    // A press and a release in the same frame leave the button up. The stick behaves alike: 0.25
    // then -0.5 gives -0.5, not the sum of -0.25.
    c->Receive(me, 0.f, StringID(0xC081A149u));
    c->Receive(me, 0.25f, StringID(0x39850699u));
    c->Receive(me, -0.5f, StringID(0x39850699u));
    c->Receive(me, 1.f, StringID(0xD99FC56Cu));
    c->Receive(me + 1, 1.f, StringID(0x5128F49Bu)); // another player's
    EXPECT_EQ(c->isVacuumAHeld(), 0);
    EXPECT_EQ(c->getMoveStick().x, -0.5f);
    EXPECT_EQ(c->isPrimaryAttackHeld(), 1);
    // The action sent for the next player index was refused, so it leaves no trace here.
    EXPECT_EQ(c->isSecondaryAttackHeld(), 0);
    c->Update(1.f / 60.f);
    // The update uses up the frame's actions, so a button that stays down has to be received again
    // every frame.
    EXPECT_EQ(c->getMoveStick(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c->isPrimaryAttackHeld(), 0);
    // Disabled, nothing is taken.
    c->disablePlayer(1);
    c->Receive(me, 1.f, StringID(0xD99FC56Cu));
    EXPECT_EQ(c->isPrimaryAttackHeld(), 0);
}

TEST_F(ShooterControllerTest, GivingUpCostsASecondPlayerTenHitPointsAndHisLife) {
    const struct Row {
        const char* name;
        bool second;
        u32 state;
        bool dies;
    } rows[] = {
        {"the main player", false, C::STATE_NORMAL, false},
        {"another player", true, C::STATE_NORMAL, true},
        {"another player in the bubble", true, C::STATE_BUBBLE, false},
        {"another player landing", true, C::STATE_SEQUENCE_LAND_EXIT, false},
    };
    for (const Row& r : rows) {
        C* c = controller(Vec2d(0.f, 0.f), r.second);
        if (!r.second) {
            // A controller of no player is given index 0 by hand, which makes it the main
            // player's.
            EventPlayerIndexChange main(0); // the hero's record, the main one
            c->processPlayerIndexChange(&main);
        }
        Bor_Player* p = static_cast<Bor_Player*>(player(c->getPlayerIndex()));
        ASSERT_NE(p, nullptr) << r.name;
        p->setCurrentGameMode(1);
        // The player's record belongs to the game and outlives the row's actor, so the hit points
        // are set again for each row; a row that dies leaves 15.
        p->m_maxHitPoints = 30;
        p->m_hitPoints = 25;
        c->getStateMachine().changeState(r.state);
        // Receive only notes the action and the update acts on it, so the state must be set before
        // both.
        c->Receive(c->getPlayerIndex(), 1.f, StringID(0x3A8E8172u));
        c->Update(1.f / 60.f);
        EXPECT_EQ(c->isDead(), r.dies) << r.name;
        // Giving up takes 25 to 15 and still kills, so death here doesn't wait for the hit points
        // to run out. In the other rows nothing is taken.
        EXPECT_EQ(p->m_hitPoints, r.dies ? 15 : 25) << r.name;
        p->setCurrentGameMode(0);
        // Deleting the actor takes the controller with it. Both pointers are cleared so that
        // neither the next row nor the teardown touches freed objects.
        delete m_moverActor;
        m_moverActor = nullptr;
        m_controller = nullptr;
    }
}

TEST_F(ShooterControllerTest, TheFullStackCatchEndsOnlyAtItsSecondEndMarker) {
    C* c = controller();
    PlayerStateMachine& m = c->getStateMachine();
    ASSERT_TRUE(m.changeState(C::STATE_VACCUM_FINISHED_FULL));
    // No animation plays in this test, so the change that starts the marker count at 0 is sent by
    // hand after entering the state.
    EventAnimChanged changed;
    m_moverActor->onEvent(&changed);
    marker(0x582395E1u);
    // The first marker is counted but doesn't end this state; the second one does.
    EXPECT_EQ(c->getEndMarkerCount(), 1u);
    EXPECT_FALSE(m.isEndMarkerReached());
    marker(0x582395E1u);
    EXPECT_TRUE(m.isEndMarkerReached());
    // Elsewhere the first marker ends the state; an animation change
    // restarts the count.
    ASSERT_TRUE(m.changeState(C::STATE_VACCUM_START));
    m_moverActor->onEvent(&changed);
    // The two markers of the earlier state must not carry over, or the count would be wrong for
    // the new animation.
    EXPECT_EQ(c->getEndMarkerCount(), 0u);
    marker(0x582395E1u);
    EXPECT_TRUE(m.isEndMarkerReached());
}

TEST_F(ShooterControllerTest, MarkersOpenTheWindowsThatEveryExitCloses) {
    C* c = controller();
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_NORMAL));
    c->setMarkerFlags(C::Marker_MovementLocked);
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_ATTACK_START));
    EXPECT_EQ(c->getMarkerFlags(), 0u) << "the exit of the normal state cleared the word";
    // The lock is set again to show that the next marker removes it: the word must equal the chain
    // window alone, not both flags.
    c->setMarkerFlags(C::Marker_MovementLocked);
    marker(0xBA493671u);
    EXPECT_EQ(c->getMarkerFlags(), u32(C::Marker_ChainWindow));
    marker(0x7E6FF100u);
    // The second marker adds its window and keeps the first open.
    EXPECT_EQ(c->getMarkerFlags(), u32(C::Marker_ChainWindow | C::Marker_ReshootWindow));
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_ATTACK_COMBO));
    EXPECT_EQ(c->getMarkerFlags(), 0u);
}

TEST_F(ShooterControllerTest, ACameraDepthChangeWithinAThirdChangesNothingAndBeyondOffCameraKills) {
    C* c = controller();
    m_moverActor->enable();
    Bor_EventShooterCamera_TransitionNotify e;
    e.m_duration = 1.f;
    e.m_z = 0.25f;
    c->onEvent(&e); // as the event manager delivers it
    EXPECT_EQ(c->getMode(), u32(C::Mode_Normal));
    EXPECT_FALSE(c->isDead());
    // Staying in mode 0 at no depth is allowed. For mode 1 a depth of 0.3 is still refused while
    // -0.31 passes, so the limit itself is not enough and a negative depth can exceed it.
    EXPECT_TRUE(c->canChangeMode(0, 0.f));
    EXPECT_FALSE(c->canChangeMode(1, 0.3f));
    EXPECT_TRUE(c->canChangeMode(1, -0.31f));
    // No main view here: the player is not seen, so the change kills him.
    e.m_z = 2.f;
    c->onEvent(&e); // as the event manager delivers it
    // The mode stays normal although 2 is well beyond the limit: the player dies instead of
    // changing.
    EXPECT_EQ(c->getMode(), u32(C::Mode_Normal));
    EXPECT_TRUE(c->isDead());
}

// The mouth bone is missing: the mouth is the zero vector, inside the body
// of an actor at (0.1, 0); the spat actor appears on the body's edge toward
// it. (Its depth, 0.02 in front, needs actors with templates: the end to
// end test checks it.)
TEST_F(ShooterControllerTest, ASpitFromInsideTheBodyStartsOnItsEdge) {
    // The template is filled in before the controller is loaded from it.
    m_ctlTpl.m_ejectVelocity = Vec2d(12.f, 1.f);
    m_ctlTpl.m_spatProtectionTime = 0.4f;
    movertest::MoverFixture::m_tpl.m_radius = 0.5f;
    C* c = controller(Vec2d(0.1f, 0.f));
    m_moverActor->setScale(Vec2d(1.f, 1.f));
    const f32 radius = m_moverActor->getRadius();
    // The mouth is 0.1 from the body's centre, so the radius must be larger for this to be a spit
    // from inside.
    ASSERT_GT(radius, 0.1f);
    // The actor waits disabled and far away at (5, 5), as a swallowed one would, so both its
    // position and its enabling afterwards are the spit's work.
    Actor* spat = vacuumable(Vec2d(5.f, 5.f), sized(1));
    spat->disable();
    VacuumSkill::StackEntry entry;
    c->getVacuumSkill().pushEntryForTest(entry, spat);
    EXPECT_TRUE(c->hasAmmo());
    c->spit();
    EXPECT_TRUE(spat->isEnabled());
    // The mouth lies to the left of the centre, so the edge is at 0.1 - radius; a radius of 0.5
    // would give -0.4.
    EXPECT_NEAR(spat->getPos().x, 0.1f - radius, 1e-5f);
    EXPECT_NEAR(spat->getPos().y, 0.f, 1e-5f);
    EXPECT_EQ(log(0).ejected, 1);
    EXPECT_EQ(log(0).eject4[0], 1.f);
    // The last two values are the template's eject velocity, 12 and 1, passed on unchanged.
    EXPECT_EQ(log(0).eject4[2], 12.f);
    EXPECT_EQ(log(0).eject4[3], 1.f);
    EXPECT_EQ(log(0).lastAlpha, 1.f);
    EXPECT_EQ(c->getLastSpatActor(), ActorRef(spat));
    EXPECT_EQ(c->getSpatProtectionTime(), 0.4f);
    EXPECT_FALSE(c->hasAmmo());
    // Nothing left and no base shot: a spit does nothing.
    c->spit();
    // The count of ejections stays at 1, so the empty stack is noticed before anything is sent.
    EXPECT_EQ(log(0).ejected, 1);
}

TEST_F(ShooterControllerTest, VacuumRequestsAreAnsweredOnlyInTheVacuumStates) {
    C* c = controller();
    Actor* a = vacuumable(Vec2d(2.f, 0.f), sized(1));
    Bor_EventShooterVacuumed ask;
    ask.setSender(a->getRef());
    m_moverActor->onEvent(&ask);
    // The controller is still waiting for its player, so the request is left unanswered.
    EXPECT_EQ(ask.m_value, 0);
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_VACCUM_LOOP));
    // The same event is sent again with its value still 0, so the 1 can only come from this second
    // delivery.
    m_moverActor->onEvent(&ask);
    EXPECT_EQ(ask.m_value, 1);
    EXPECT_EQ(c->getVacuumSkill().getAspirationList().size(), 1u);
}

// --- the cooked template -----------------------------------------------------

std::vector<u8> write(Bor_ShooterControllerComponent_Template& t) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

bool read(const std::vector<u8>& bytes, Bor_ShooterControllerComponent_Template& t) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataRead);
    // Leftover bytes count as a failure too, so a reader that takes fewer fields than were written
    // is caught even when no read fails.
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

TEST_F(ShooterControllerTest, TheTemplateRoundTripsItsFortyOneFieldsAndFailsWhenCut) {
    Bor_ShooterControllerComponent_Template t;
    t.m_bankState = 2;
    t.m_moveSpeedMax = 12.f;
    t.m_clampMarginsY = Vec2d(0.1f, 0.2f);
    t.m_mouthBone = StringID("mouth");
    t.m_swallowBone = StringID("belly");
    t.m_vacuum.m_stackCapacity = 8;
    t.m_vacuum.m_replaceOldest = 1;
    t.m_ejectVelocity = Vec2d(14.f, 0.f);
    t.m_baseShotPath = Path("world/demo/shooter_shot.act");
    t.m_secondaryHoldTime = 0.75f;
    t.m_releaseToStop = 1;
    const std::vector<u8> bytes = write(t);
    Bor_ShooterControllerComponent_Template back;
    ASSERT_TRUE(read(bytes, back));
    EXPECT_EQ(back.m_bankState, 2u);
    EXPECT_EQ(back.m_moveSpeedMax, 12.f);
    EXPECT_EQ(back.m_clampMarginsY, Vec2d(0.1f, 0.2f));
    EXPECT_EQ(back.m_swallowBone, StringID("belly"));
    EXPECT_EQ(back.m_vacuum.m_stackCapacity, 8u);
    EXPECT_EQ(back.m_vacuum.m_replaceOldest, 1);
    EXPECT_EQ(back.m_ejectVelocity, Vec2d(14.f, 0.f));
    EXPECT_EQ(back.m_baseShotPath, Path("world/demo/shooter_shot.act"));
    EXPECT_EQ(back.m_secondaryHoldTime, 0.75f);
    EXPECT_EQ(back.m_releaseToStop, 1);
    // The last field is release-to-stop, one word.
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 1u);
    // Steps of 7 bytes make the cuts fall inside words as well as between them: 0, 7, 14 and so
    // on. The first is an empty archive, which must fail like the others, and each cut is read
    // into a fresh template.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        Bor_ShooterControllerComponent_Template cut;
        EXPECT_FALSE(read(std::vector<u8>(bytes.begin(), bytes.begin() + long(n)), cut)) << n;
    }
}

} // namespace
} // namespace shootercontrollertest
