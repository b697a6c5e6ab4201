// Cages: locks broken by hits on their polylines, the smash, the crush
// window, the release and the medal event, the broken cage on reload, the
// game-wide lock and the cage's cooked record.
#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/Bor_PersistentGameData.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/events/CheckpointEvents.h"
#include "tests/game/collectibles/RescueTestSupport.h"

namespace {

using namespace ZOK;
using rescuetest::MedalLog;
using rescuetest::RescueFixture;

// Marker ids handed to marker() to end a lock's hit. They are not interchangeable: each one frees
// its own lock only, so a test that needs a second weak hit on a lock has to send the matching id
// first.
constexpr u32 LeftEndOfHit = 0x0ABFF32Du;
constexpr u32 RightEndOfHit = 0xB4609AD0u;

// Adds nothing to the fixture. The tests get a cage from it, drive the cage with hitCage and
// marker, and read the result from the behaviour. A hit is aimed by listing the polylines it
// touches, here m_lockLeft, m_lockRight or m_body.
class CageTest : public RescueFixture {};

TEST_F(CageTest, TwoWeakHitsOnEachLockSmashTheCageAndABusyLockIgnoresHits) {
    Actor* a = cage();
    Bor_AICageBehavior* c = cageOf(a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getState(), Bor_AICageBehavior::State_Stand);
    EXPECT_FLOAT_EQ(a->getScale().x, 4.f);

    // With no strength given the hit is weak, so it takes the lock one step only, from Intact to
    // Damaged. A damaged lock still counts as left, which is why getLocksLeft stays at 2.
    hitCage(a, {m_lockLeft});
    EXPECT_EQ(c->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Damaged);
    EXPECT_EQ(c->isLockBusy(Bor_AICageBehavior::Lock_Left), 1);
    EXPECT_EQ(c->getLocksLeft(), 2u);
    // Busy until one of its end-of-hit markers: the hit changes nothing.
    hitCage(a, {m_lockLeft});
    EXPECT_EQ(c->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Damaged);
    marker(a, LeftEndOfHit);
    EXPECT_EQ(c->isLockBusy(Bor_AICageBehavior::Lock_Left), 0);
    // The marker has cleared the busy flag, so this second weak hit counts: Damaged becomes Broken
    // and the count drops from 2 to 1. One lock still holds, so the cage keeps standing.
    hitCage(a, {m_lockLeft});
    EXPECT_EQ(c->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Broken);
    EXPECT_EQ(c->getLocksLeft(), 1u);
    EXPECT_EQ(c->getState(), Bor_AICageBehavior::State_Stand);

    // The right lock's marker does not free the left one.
    hitCage(a, {m_lockRight});
    // Sent while the right lock is busy, this id must leave it busy. If either marker freed both
    // locks, the hit below could land before the right lock's own reaction had ended.
    marker(a, LeftEndOfHit);
    EXPECT_EQ(c->isLockBusy(Bor_AICageBehavior::Lock_Right), 1);
    marker(a, RightEndOfHit);
    // Breaking the last lock starts the smash within the same hit, with no update in between. The
    // attacker and the component's smashed flag are therefore already set when they are checked.
    hitCage(a, {m_lockRight});
    EXPECT_EQ(c->getState(), Bor_AICageBehavior::State_Smash);
    EXPECT_EQ(c->getAttacker(), m_hero->getRef());
    EXPECT_EQ(cageComponentOf(a)->isSmashed(), 1);
}

TEST_F(CageTest, StrongHitsBreakEachLockAtOnce) {
    Actor* a = cage();
    // The third argument is the hit's strength. At 1 or 2 a single hit takes an intact lock
    // straight to Broken, with no marker needed between hits.
    hitCage(a, {m_lockLeft}, 1);
    EXPECT_EQ(cageOf(a)->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Broken);
    hitCage(a, {m_lockRight}, 2);
    EXPECT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Smash);
}

TEST_F(CageTest, AHitThatTouchesNoLockOrComesFromNoPlayerChangesNothing) {
    Actor* a = cage();
    hitCage(a, {m_body});
    // This actor is no player, yet its punch does touch the left lock. The contact is built by
    // hand so that the sender is the only reason left for the cage to ignore the hit.
    Actor stranger;
    PunchStim p = punch(&stranger);
    SCollidableContact contact;
    contact.m_collidable = m_lockLeft->getRef();
    p.addContact(contact);
    a->onEvent(&p);
    EXPECT_EQ(cageOf(a)->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Intact);
    EXPECT_EQ(cageOf(a)->getLocksLeft(), 2u);
}

// Type 9 smashes the cage without touching any polyline, while type 6 must touch the body. Both
// are refused until the window has run out, counted here from the cage's reset because no lock has
// been hit.
TEST_F(CageTest, ACrushSmashesTheCageOnlyHalfASecondAfterTheLastLockHit) {
    struct {
        const char* name;
        u32 framesAfter;
        i32 type;
        bool body;
        bool smashed;
    } rows[] = {
        {"crush at once after the reset", 0, 9, false, false},
        // Half a second is (u32)(0.5 / frame time) frames: 29 at a float
        // 1/60, whose quotient falls just below 30.
        {"crush one frame short", 28, 9, false, false},
        {"crush at the window's end", 29, 9, false, true},
        {"body hit of type 6 at the window's end", 29, 6, true, true},
        {"type 6 off the body", 29, 6, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new cage for each row restarts the window, so framesAfter is the whole wait and no row
        // inherits a smash from the one before.
        Actor* a = cage();
        advanceFrames(row.framesAfter);
        if (row.body)
            hitCage(a, {m_body}, 0, row.type);
        else
            hitCage(a, {}, 0, row.type);
        EXPECT_EQ(cageOf(a)->getState() == Bor_AICageBehavior::State_Smash, row.smashed);
        if (row.smashed) {
            // A crush skips the lock by lock path: a lock that was never hit goes directly to
            // Smashed, not to Broken.
            EXPECT_EQ(cageOf(a)->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Smashed);
        }
    }
}

TEST_F(CageTest, ACrushWindowOfAZeroFrameTimeUsesSixtyFramesASecond) {
    // The frame time is shared by the whole program, so it is saved here and put back below. An
    // ASSERT placed before the restore could leave it at zero for the tests that follow.
    const f32 before = Singletons::m_this.m_frameTime;
    Singletons::m_this.m_frameTime = 0.f;
    Actor* a = cage();
    advanceFrames(28);
    hitCage(a, {}, 0, 9);
    EXPECT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Stand);
    // The refused crush at frame 28 does not restart the window. If it did, this single extra
    // frame would not be enough to reach 29.
    advanceFrames(1);
    hitCage(a, {}, 0, 9);
    Singletons::m_this.m_frameTime = before;
    EXPECT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Smash);
}

TEST_F(CageTest, TheSmashMarkerReleasesOnceAndTheMedalFollowsFiveUpdatesLater) {
    MedalLog medals;
    Bor_AICageBehavior_Template* tpl = Bor_AICageBehavior_Template::CreateNewObjectStatic();
    tpl->m_brizzleCount = 3;
    Actor* a = cage(tpl, 4);
    hitCage(a, {m_lockLeft}, 1);
    hitCage(a, {m_lockRight}, 1);
    ASSERT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Smash);
    // The game-wide lock is raised by an update during the smash. While it is up, canOptInOptOut
    // answers false.
    updateCage(a);
    EXPECT_EQ(Bor_AICageBehavior::s_globalLocksOptOut, 1);
    EXPECT_FALSE(m_game->canOptInOptOut());

    // No Brizzle template: each of the three draws its two numbers and is
    // skipped (no flip draw).
    Seeder::resetShared();
    marker(a, "MRK_Smash_opens");
    // The shared seeder's state is compared with a new one advanced by hand: 3 Brizzles at 2 draws
    // each make 6. One draw more or less would shift the random sequence for everything that uses
    // the shared seeder afterwards.
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), [] {
        Seeder s;
        for (int i = 0; i < 6; ++i)
            s.GetU32();
        return s.getState();
    }());
    marker(a, "MRK_Smash_opens");
    EXPECT_EQ(cageOf(a)->getMedalCountdown(), 5);
    // Four updates pass without an event and the fifth sends it. The ten further updates at the
    // end show that the finished countdown does not start again.
    updateCage(a, 4);
    EXPECT_TRUE(medals.got.empty());
    updateCage(a);
    ASSERT_EQ(medals.got.size(), 1u);
    const Bor_EventShowBrizzleMedal& m = medals.got[0];
    EXPECT_EQ(m.getSender(), a->getRef());
    EXPECT_EQ(m.m_cage, 1);
    EXPECT_EQ(m.m_boss, 0);
    EXPECT_EQ(m.m_endLevel, 1); // index 4 is the template's last cage
    EXPECT_EQ(m.m_challenge, 0);
    EXPECT_EQ(m.m_noTimeAttack, 1);
    EXPECT_EQ(m.m_noGletAttack2, 1);
    EXPECT_EQ(m.m_noGletAttack4, 1);
    EXPECT_FALSE(m.m_sequenceActor.isValid());
    EXPECT_EQ(m.m_extraFlags, 0u);
    updateCage(a, 10);
    EXPECT_EQ(medals.got.size(), 1u);
}

TEST_F(CageTest, TheCageBreaksWhenItsSmashEndsAndClearsTheGlobalLock) {
    Actor* a = cage();
    hitCage(a, {m_lockLeft}, 1);
    hitCage(a, {m_lockRight}, 1);
    updateCage(a);
    ASSERT_EQ(Bor_AICageBehavior::s_globalLocksOptOut, 1);
    // The state is set directly, standing in for the end of the smash animation. Entering Broken
    // is what lowers the game-wide lock; no further update is needed.
    cageOf(a)->setState(Bor_AICageBehavior::State_Broken);
    EXPECT_EQ(Bor_AICageBehavior::s_globalLocksOptOut, 0);
    // The destructor leaves the lock clear too.
    hitCage(a, {}, 0, 9);
    EXPECT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Broken);
}

TEST_F(CageTest, ACheckpointReloadPutsTheCageBackAndABrokenCageIsDrawnFaded) {
    Actor* a = cage(nullptr, 2, true, true);
    hitCage(a, {m_lockLeft}, 1);
    hitCage(a, {m_lockRight}, 1);
    updateCage(a);
    EventRevertToLastCheckpoint revert;
    // The event goes through the event manager, not straight to the actor, so this also depends on
    // the cage being registered for it.
    EventManager::instance()->broadcastEvent(&revert);
    EXPECT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Stand);
    EXPECT_EQ(cageOf(a)->getLocksLeft(), 2u);
    EXPECT_EQ(Bor_AICageBehavior::s_globalLocksOptOut, 0);

    // The saved progress marks cage 2 broken.
    auto* isd = static_cast<Bor_PersistentGameData_ISD*>(m_game->getCurrentLevelData().getISD(Path("cage_test.isc")));
    ASSERT_NE(isd, nullptr);
    // Progress holds one bit per cage index, so cage 2 is the value 4. The reset below reads it,
    // and the cage still comes back standing with both locks usable; only its look and its
    // standing Brizzles differ.
    isd->m_brokenCageMask = 1u << 2;
    EXPECT_TRUE(m_game->getIsCageBroken(a));
    cageOf(a)->resetState();
    EXPECT_EQ(cageOf(a)->getState(), Bor_AICageBehavior::State_Stand);
    EXPECT_EQ(cageOf(a)->areStandingBrizzlesSpawned(), 1);
    EXPECT_FLOAT_EQ(a->GetComponent<AnimLightComponent>()->getAlpha(), 0.75f);
    // A reset clears the activation a broken cage would send.
    EXPECT_EQ(cageOf(a)->isActivationPending(), 0);
    // Still hittable.
    hitCage(a, {m_lockLeft});
    EXPECT_EQ(cageOf(a)->getLockState(Bor_AICageBehavior::Lock_Left), Bor_AICageBehavior::Lock_Damaged);
}

TEST_F(CageTest, TargetsAreHandedOutInTurn) {
    const ObjectRef targets[3] = {ObjectRef(11), ObjectRef(22), ObjectRef(33)};
    SafeArray<ObjectRef> out;
    // Ten slots over three targets wrap round: slots 0, 3, 6 and 9 all get the first one. With no
    // targets there is nothing to cycle through, so the list stays empty.
    Bor_AICageBehavior::handOutTargets(targets, 3, 10, out);
    ASSERT_EQ(out.size(), 10u);
    for (u32 i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], targets[i % 3]) << i;
    SafeArray<ObjectRef> none;
    Bor_AICageBehavior::handOutTargets(targets, 0, 10, none);
    EXPECT_TRUE(none.empty());
    // The cage without links hands out nothing.
    Actor* a = cage();
    SafeArray<ObjectRef> fromCage;
    cageOf(a)->getBrizzleTargets(fromCage, 4);
    EXPECT_TRUE(fromCage.empty());
}

TEST_F(CageTest, AReleaseSpawnsNoMoreBrizzlesThanTheSpawnerHolds) {
    struct {
        const char* name;
        u32 count;
        u32 released;
    } rows[] = {{"ten", 10, 10}, {"at the bound", 64, 64}, {"far past it", 0x7FFFFFFFu, 64}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_AICageBehavior_Template* tpl = Bor_AICageBehavior_Template::CreateNewObjectStatic();
        tpl->m_brizzleCount = row.count;
        Actor* a = cage(tpl);
        hitCage(a, {m_lockLeft}, 1);
        hitCage(a, {m_lockRight}, 1);
        // Resetting just before the marker keeps draws made by earlier steps or rows out of the
        // comparison.
        Seeder::resetShared();
        marker(a, "MRK_Smash_opens");
        // Two draws for each Brizzle asked (none spawns without a template).
        Seeder s;
        // The count is capped at 64 before anything is drawn, so the last row costs 128 draws, the
        // same as the row at the bound.
        for (u32 i = 0; i < 2 * row.released; ++i)
            s.GetU32();
        EXPECT_EQ(Seeder::getSharedSeeder().getState(), s.getState());
    }
}

std::vector<u8> writeCage(Bor_CageAIComponent& c, ESerializeFlags flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    c.SerializeImpl(&s, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Reads the last four bytes as a big-endian number, so 00 00 00 03 gives 3. The caller must check
// for at least four bytes first, because n - 4 would wrap round on a shorter record.
i32 lastWord(const std::vector<u8>& bytes) {
    const size_t n = bytes.size();
    return i32(u32(bytes[n - 4]) << 24 | u32(bytes[n - 3]) << 16 | u32(bytes[n - 2]) << 8 | u32(bytes[n - 1]));
}

TEST_F(CageTest, TheCageComponentWritesItsIndexInSceneDataAndItsSmashInCheckpoints) {
    Bor_CageAIComponent_Template tpl;
    Bor_CageAIComponent c;
    c.setTemplate(&tpl);
    // Index and smashed flag get different values, 3 and 1, so the last word of each record tells
    // which of the two was written.
    c.setCageIndex(3);
    c.setSmashed(1);
    const std::vector<u8> none = writeCage(c, ESerializeFlag_StateWrite);
    const std::vector<u8> data = writeCage(c, ESerializeFlag_DataWrite);
    const std::vector<u8> checkpoint = writeCage(c, ESerializeFlag_CheckpointWrite);
    ASSERT_GE(data.size(), 4u);
    ASSERT_GE(checkpoint.size(), 4u);
    EXPECT_EQ(lastWord(data), 3);
    EXPECT_EQ(lastWord(checkpoint), 1);

    // Read back into a fresh component.
    Bor_CageAIComponent back;
    back.setTemplate(&tpl);
    ArchiveMemory archive(data.data(), u32(data.size()));
    CSerializerObjectBinary s(&archive);
    back.SerializeImpl(&s, ESerializeFlag_DataRead);
    EXPECT_FALSE(s.hasFailed());
    EXPECT_EQ(back.getCageIndex(), 3);
    // The source component was smashed, but scene data does not carry that, so the copy keeps its
    // default of 0.
    EXPECT_EQ(back.isSmashed(), 0);
}

} // namespace
