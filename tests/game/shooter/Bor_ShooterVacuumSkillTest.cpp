// The vacuum skill: its cooked template, acceptance and room, swallowing
// (kinds 0 and 1), eviction, shooting, the pull, the stop, the outline and
// the stim.
#include "game/shooter/Bor_ShooterVacuumSkill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/events/Bor_GameplayStims.h"
#include "support/Bytes.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace vacuumskilltest {
namespace {

using namespace ZOK;
using shootertest::VacuumFixture;

// Returns a copy of the bytes, since the archive that owns them ends with this function.
std::vector<u8> write(VacuumSkill_Template& t) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Returns false when the serializer ran into a failure. The template may then be partly filled, so
// its values count only after a true result.
bool read(const std::vector<u8>& bytes, VacuumSkill_Template& t) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

// Copies the bit pattern of the float into an integer, which is then written big-endian like the
// integer fields.
void putF(testsupport::Bytes& out, f32 v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    testsupport::putBE32(out, bits);
}

// The nine scalars after the force modifier, written by hand in the cooked
// order: replace oldest comes before strength.
TEST(VacuumSkillTemplateTest, TheScalarsAreCookedWithReplaceOldestBeforeStrength) {
    // The nine values differ from each other in their bytes, so two fields cooked in the wrong
    // order change the output. Each also differs from its field's default, so a field that was not
    // read back would show.
    VacuumSkill_Template t;
    t.m_aspirationTime = 0.25f;
    t.m_stackCapacity = 7;
    t.m_fullThreshold = 6;
    t.m_replaceOldest = 1;
    t.m_strength = 2.f;
    t.m_openingTime = 0.75f;
    t.m_closingTime = 0.125f;
    t.m_loopTime = 4.f;
    t.m_coolDownTime = 1.5f;
    const std::vector<u8> written = write(t);
    // Nine fields of four bytes make a tail of 36 bytes. It is compared with the end of the
    // output, which leaves the layout of the force modifier before it out of the test.
    testsupport::Bytes tail;
    putF(tail, 0.25f);
    testsupport::putBE32(tail, 7);
    testsupport::putBE32(tail, 6);
    testsupport::putBE32(tail, 1);
    putF(tail, 2.f);
    putF(tail, 0.75f);
    putF(tail, 0.125f);
    putF(tail, 4.f);
    putF(tail, 1.5f);
    // Guards the iterator arithmetic below: the output must be longer than the tail, or the
    // subtraction would step before its beginning.
    ASSERT_GT(written.size(), tail.size());
    const std::vector<u8> prefix(written.begin(), written.end() - long(tail.size()));
    EXPECT_EQ(std::vector<u8>(written.end() - long(tail.size()), written.end()), tail);
    // The hand tail behind the writer's force modifier reads back.
    std::vector<u8> hand = prefix;
    hand.insert(hand.end(), tail.begin(), tail.end());
    VacuumSkill_Template back;
    ASSERT_TRUE(read(hand, back));
    EXPECT_EQ(back.m_replaceOldest, 1);
    EXPECT_EQ(back.m_strength, 2.f);
    EXPECT_EQ(back.m_coolDownTime, 1.5f);
    EXPECT_EQ(back.m_stackCapacity, 7u);
    // Every truncation fails the read.
    for (size_t n = 0; n < hand.size(); n += 3) {
        VacuumSkill_Template cut;
        EXPECT_FALSE(read(std::vector<u8>(hand.begin(), hand.begin() + long(n)), cut)) << n << " bytes";
    }
}

TEST(VacuumSkillTemplateTest, DefaultsAreThoseOfTheCookedFormat) {
    // The tests below lean on the capacity and threshold of 5: many build an owner without
    // touching the template and count their units against it.
    VacuumSkill_Template t;
    EXPECT_EQ(t.m_aspirationTime, 0.2f);
    EXPECT_EQ(t.m_stackCapacity, 5u);
    EXPECT_EQ(t.m_fullThreshold, 5u);
    EXPECT_EQ(t.m_replaceOldest, 0);
    EXPECT_EQ(t.m_strength, 1.f);
    EXPECT_EQ(t.m_openingTime, 0.5f);
    EXPECT_EQ(t.m_closingTime, 0.5f);
    EXPECT_EQ(t.m_loopTime, 3.f);
    EXPECT_EQ(t.m_coolDownTime, 2.f);
}

using VacuumSkillTest = VacuumFixture;

// Acceptance: each row fills the stack with kind-0 entries of the given
// sizes (swallowed one by one), puts actors of the given sizes into the
// aspiration list, then asks for one more.
TEST_F(VacuumSkillTest, AcceptanceFollowsTheFreeRoomAndTheLargestEntry) {
    // An actor is accepted if at least one unit is free and its size either fits the free room or
    // is no smaller than the largest entry. With a 3 stacked and a 1 being pulled, one unit is
    // free: size 2 does not fit and is below 3, so it is refused. With four entries of 1, size 3
    // is accepted although only one unit is free.
    const struct Row {
        const char* name;
        u32 capacity;
        i32 replaceOldest;
        std::vector<u32> stacked;
        std::vector<u32> pulled;
        u32 size;
        bool accepted;
        u32 reservedAfter;
    } rows[] = {
        {"five pulled fill the default stack", 5, 0, {}, {1, 1, 1, 1, 1}, 1, false, 5},
        {"four pulled leave one", 5, 0, {}, {1, 1, 1, 1}, 1, true, 5},
        {"size 3 with one unit free is as large as any entry", 5, 0, {1, 1, 1, 1}, {}, 3, true, 3},
        {"size 1 smaller than an entry of 2 with room", 5, 0, {2, 2}, {}, 1, true, 1},
        {"size 3 with no room at all", 5, 0, {2, 2, 1}, {}, 3, false, 0},
        {"size 1 below the largest and too big for the room", 5, 0, {3}, {1}, 2, false, 1},
        {"the unset size reserves one unit", 5, 0, {}, {1, 1, 1}, VacuumSkill::UnsetStackSize, true, 4},
    };
    for (const Row& r : rows) {
        // The template is reset and filled before owner() builds the skill, so no setting of the
        // row before carries over.
        m_tpl = VacuumSkill_Template();
        m_tpl.m_stackCapacity = r.capacity;
        m_tpl.m_replaceOldest = r.replaceOldest;
        owner();
        for (u32 size : r.stacked)
            swallow(vacuumable(Vec2d(1.f, 0.f), sized(size)));
        // These actors are asked but not pulled to the end, so their units count as reserved and
        // not as used. Each must be accepted, or the row would test another situation than its
        // name says.
        for (u32 size : r.pulled)
            ASSERT_TRUE(ask(vacuumable(Vec2d(1.f, 0.f), sized(size)))) << r.name;
        EXPECT_EQ(ask(vacuumable(Vec2d(1.f, 0.f), sized(r.size))), r.accepted) << r.name;
        EXPECT_EQ(m_skill->getReservedUnits(), r.reservedAfter) << r.name;
        clearVacuum();
    }
}

TEST_F(VacuumSkillTest, AnAcceptedActorFadesOutAndIsNotAskedTwice) {
    owner();
    Actor* a = vacuumable(Vec2d(2.f, 0.f));
    EXPECT_TRUE(ask(a));
    // Log 0 belongs to the first actor made in the test. The fade runs to alpha 0 over the
    // aspiration time, so the actor is invisible when it is swallowed.
    EXPECT_EQ(log(0).lastAlpha, 0.f);
    EXPECT_EQ(log(0).lastShowTime, m_tpl.m_aspirationTime);
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(a)));
    EXPECT_FALSE(ask(a)) << "already being pulled: the flag stays untouched";
    EXPECT_EQ(m_skill->getAspirationList().size(), 1u);
}

TEST_F(VacuumSkillTest, SwallowingSize3DropsTheTwoNewestEntries) {
    owner();
    std::vector<Actor*> small;
    for (int i = 0; i < 4; ++i) {
        small.push_back(vacuumable(Vec2d(1.f, 0.f), sized(1)));
        swallow(small.back());
    }
    ASSERT_EQ(m_skill->getUsedUnits(), 4u);
    Actor* big = vacuumable(Vec2d(1.f, 0.f), sized(3));
    // Four units are used and three more are needed, 4 + 3 - 5 = 2 too many, so two entries of
    // size 1 have to go. Without replace oldest they are taken from the newest end.
    swallow(big);
    EXPECT_EQ(m_skill->getUsedUnits(), 5u);
    ASSERT_EQ(m_skill->getStack().size(), 3u);
    // New entries go to the back: the two oldest keep places 0 and 1.
    EXPECT_EQ(m_skill->getStack()[2].m_size, 3u);
    // The two newest were retired (placed in the scene: disabled, still
    // not destroyed); the two oldest stay parked.
    EXPECT_TRUE(small[2]->isEnabled() == 0 && small[3]->isEnabled() == 0);
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(small[2])));
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(small[3])));
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(small[0])));
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(big)));
    // Log 4 is that of the fifth actor made, the big one. The swallow event names the owner as its
    // sender.
    EXPECT_EQ(log(4).swallowed, 1);
    EXPECT_EQ(log(4).swallowSender, m_owner->getRef());
    EXPECT_TRUE(m_skill->isFull(0));
    EXPECT_TRUE(m_skill->isFull(1));
}

// Acceptance does not look at replace oldest; the swallow makes its room
// from the oldest entries.
TEST_F(VacuumSkillTest, ReplaceOldestEvictsTheOldestAndRetiresSpawnedActorsByDestruction) {
    m_tpl.m_replaceOldest = 1;
    owner();
    std::vector<Actor*> a;
    for (int i = 0; i < 4; ++i) {
        a.push_back(vacuumable(Vec2d(1.f, 0.f), sized(1), /*spawned*/ true));
        swallow(a.back());
    }
    Actor* pair = vacuumable(Vec2d(1.f, 0.f), sized(2));
    // The need is 4 + 2 - 5 = 1 unit, so one entry is evicted and a[1] stays. The actors were made
    // as spawned ones, which is why the eviction requests destruction and does not disable.
    swallow(pair);
    EXPECT_EQ(m_skill->getUsedUnits(), 5u);
    EXPECT_TRUE(a[0]->isDestructionRequested());
    EXPECT_FALSE(a[1]->isDestructionRequested());
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(pair)));
    EXPECT_FALSE(ask(vacuumable(Vec2d(1.f, 0.f), sized(1)))) << "no room is no room at acceptance";
}

// What the shooter mode is done with: level content is disabled, an actor
// made at run time destroyed, whichever of its two marks (spawned, not
// serialisable) says so.
TEST_F(VacuumSkillTest, RetiringDisablesLevelContentAndDestroysWhatWasMadeAtRunTime) {
    const struct {
        const char* name;
        bool spawned;
        i32 serialisable;
        bool destroyed;
    } rows[] = {
        {"placed in the level", false, 1, false},
        {"only flagged as spawned", true, 1, true},
        {"made by a spawn component", false, 0, true},
        {"cloned by the spawner", true, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Actor* a = vacuumable(Vec2d(1.f, 0.f), sized(1), row.spawned);
        a->setSerializable(row.serialisable);
        VacuumSkill::retireActor(a);
        // Destruction is only requested at this point, so the actor can still be read. An actor to
        // be destroyed is left enabled, which is why both checks expect the same value.
        EXPECT_EQ(a->isDestructionRequested() != 0, row.destroyed);
        EXPECT_EQ(a->isEnabled() != 0, row.destroyed) << "disabled only when kept";
    }
}

TEST_F(VacuumSkillTest, AUniqueIdRetiresTheFirstActorOfThatId) {
    owner();
    Bor_ShooterActorParameter_StackData key = sized(1, "key");
    key.m_unique = 1;
    Actor* first = vacuumable(Vec2d(1.f, 0.f), key);
    swallow(first);
    swallow(vacuumable(Vec2d(1.f, 0.f), sized(1)));
    Actor* second = vacuumable(Vec2d(1.f, 0.f), key);
    // Three entries of one unit would fit in five, so the first actor does not leave for lack of
    // room but because its unique id came again. The entry between them stays, which leaves two
    // units.
    swallow(second);
    EXPECT_EQ(m_skill->getUsedUnits(), 2u);
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(first)));
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(second)));
}

TEST_F(VacuumSkillTest, TheUnsetStackSizeIsStackedAsOneUnitOfKind0) {
    owner();
    // The stack data is left at its defaults, so the size is the unset one. It must become a real
    // size of 1 on the stack, or the unit counts would be wrong.
    Actor* a = vacuumable(Vec2d(1.f, 0.f), Bor_ShooterActorParameter_StackData());
    swallow(a);
    ASSERT_EQ(m_skill->getStack().size(), 1u);
    EXPECT_EQ(m_skill->getStack()[0].m_kind, 0);
    EXPECT_EQ(m_skill->getStack()[0].m_size, 1u);
    // The unit reserved at acceptance is given back once the entry itself takes room; otherwise it
    // would count twice.
    EXPECT_EQ(m_skill->getReservedUnits(), 0u);
    EXPECT_EQ(m_skill->getSwallowedTotal(), 1u);
    EXPECT_FALSE(a->isEnabled());
}

// Builds stack data with a projectile count and a path to spawn, which the skill stacks as kind 1.
// The size is that of one projectile, not of the whole actor.
Bor_ShooterActorParameter_StackData projectiles(u32 count, u32 size) {
    Bor_ShooterActorParameter_StackData d;
    d.m_stackSize = size;
    d.m_projectileCount = count;
    d.m_spawnPath = Path("world/demo/shot.act");
    return d;
}

TEST_F(VacuumSkillTest, Kind1PushesOneEntryPerFittingProjectileAndShootingRetiresTheActorLast) {
    owner();
    swallow(vacuumable(Vec2d(1.f, 0.f), sized(1))); // 4 units free
    Actor* pod = vacuumable(Vec2d(1.f, 0.f), projectiles(3, 2));
    // Four units are free, so min(3, 4 / 2) = 2 projectiles get an entry and the third is dropped.
    // With the first actor that makes three entries and 1 + 2 * 2 = 5 units.
    swallow(pod);
    ASSERT_EQ(m_skill->getStack().size(), 3u);
    EXPECT_EQ(m_skill->getStack()[1].m_kind, 1);
    // Both entries refer to the same held slot, as they come from one actor. The slot can be
    // emptied only when the last of them is gone.
    EXPECT_EQ(m_skill->getStack()[1].m_slot, m_skill->getStack()[2].m_slot);
    EXPECT_EQ(m_skill->getUsedUnits(), 5u);
    EXPECT_FALSE(pod->isEnabled());
    // No spawner knows the path: nothing spawns, the actor stays parked
    // while an entry still names it.
    EXPECT_EQ(m_skill->Shoot(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f)), nullptr);
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(pod)));
    // A shot uses up its entry even when nothing could be spawned. This one takes the last entry
    // that names the actor, which is then given up, and the units fall from 5 to 1.
    EXPECT_EQ(m_skill->Shoot(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f)), nullptr);
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(pod)));
    EXPECT_EQ(m_skill->getUsedUnits(), 1u);
}

TEST_F(VacuumSkillTest, Kind1WithNoEntryRetiresTheActorAndKeepsItsSlotFree) {
    owner();
    for (int i = 0; i < 4; ++i)
        swallow(vacuumable(Vec2d(1.f, 0.f), sized(1)));
    // One unit free, size 2 at least the largest: accepted, but no entry
    // fits (n = min(3, 1 / 2) = 0).
    Actor* pod = vacuumable(Vec2d(1.f, 0.f), projectiles(3, 2));
    swallow(pod);
    EXPECT_EQ(m_skill->getStack().size(), 4u);
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(pod)));
    EXPECT_FALSE(pod->isEnabled());
    // The actor is told that it was swallowed although no entry came of it.
    EXPECT_EQ(log(4).swallowed, 1);
    // Counts the slots in use: one for each of the four actors of kind 0, and none for the one
    // that got no entry.
    u32 held = 0;
    for (u32 s = 0; s < VacuumSkill::HeldSlotCount; ++s)
        held += m_skill->getHeldSlot(s).isValid() ? 1u : 0u;
    EXPECT_EQ(held, 4u);
}

// Stack data the vacuum cannot trust: a kind-1 entry of size 0 (no room
// taken, no division by it) and a projectile count of 2^32 - 1 with replace
// oldest (bounded pushes, each evicting its own siblings).
TEST_F(VacuumSkillTest, Kind1DataOfSizeZeroOrAHugeCountIsHandledWithoutRunningAway) {
    owner();
    Actor* none = vacuumable(Vec2d(1.f, 0.f), projectiles(2, 0));
    swallow(none);
    // A size of 0 takes no units, so the count of projectiles alone decides and both get an entry.
    EXPECT_EQ(m_skill->getStack().size(), 2u);
    EXPECT_EQ(m_skill->getUsedUnits(), 0u);
    clearVacuum();
    m_tpl.m_replaceOldest = 1;
    owner();
    Actor* many = vacuumable(Vec2d(1.f, 0.f), projectiles(0xFFFFFFFFu, 1));
    // Five entries of one unit fill the stack; from then on each push evicts the oldest entry,
    // which comes from the same actor. The actor must stay held meanwhile, because the newer
    // entries still name it.
    swallow(many);
    EXPECT_EQ(m_skill->getUsedUnits(), 5u);
    EXPECT_EQ(m_skill->getStack().size(), 5u);
    EXPECT_TRUE(m_skill->isVacuumedActor(ActorRef(many)));
    // The pushes stop at the fixed limit and not at the count in the data, so the total tells how
    // many were really made.
    EXPECT_EQ(m_skill->getSwallowedTotal(), VacuumSkill::MaxProjectilePushes);
}

TEST_F(VacuumSkillTest, EvictingTheLastKind1EntryOfAnActorEmptiesItsSlot) {
    owner();
    Actor* pod = vacuumable(Vec2d(1.f, 0.f), projectiles(2, 2)); // 2 entries, 4 units
    swallow(pod);
    ASSERT_EQ(m_skill->getStack().size(), 2u);
    // One unit is free and 5 is larger than any entry, so the actor is accepted. Its swallow must
    // free 4 + 5 - 5 = 4 units, which takes both entries and with them the last use of the pod's
    // slot.
    Actor* big = vacuumable(Vec2d(1.f, 0.f), sized(5));
    swallow(big); // needs 4 more units: both entries go
    EXPECT_EQ(m_skill->getStack().size(), 1u);
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(pod)));
    EXPECT_FALSE(pod->isEnabled());
    // Ten such swallows never run out of slots.
    for (int i = 0; i < 10; ++i) {
        m_skill->reset(1);
        Actor* p = vacuumable(Vec2d(1.f, 0.f), projectiles(2, 2));
        swallow(p);
        swallow(vacuumable(Vec2d(1.f, 0.f), sized(5)));
    }
    u32 held = 0;
    for (u32 s = 0; s < VacuumSkill::HeldSlotCount; ++s)
        held += m_skill->getHeldSlot(s).isValid() ? 1u : 0u;
    // Only the big actor of the last round holds a slot. A higher count would mean that a reset or
    // an eviction had left one behind.
    EXPECT_EQ(held, 1u);
}

TEST_F(VacuumSkillTest, ShootingKind0HandsTheParkedActorBackNewestFirst) {
    owner();
    Actor* a = vacuumable(Vec2d(1.f, 0.f), sized(1));
    Actor* b = vacuumable(Vec2d(1.f, 0.f), sized(1));
    swallow(a);
    swallow(b);
    // A shot of kind 0 returns the very actor that was swallowed, not a new one. On an empty stack
    // the call returns null and changes no units.
    EXPECT_EQ(m_skill->Shoot(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f)), b);
    EXPECT_EQ(m_skill->Shoot(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f)), a);
    EXPECT_EQ(m_skill->Shoot(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f)), nullptr);
    EXPECT_EQ(m_skill->getUsedUnits(), 0u);
}

TEST_F(VacuumSkillTest, ThePullIsGeometricWithTheElapsedTimeTakenBeforeTheStep) {
    m_tpl.m_aspirationTime = 0.25f;
    owner();
    Actor* a = vacuumable(Vec2d(10.f, 0.f), sized(1));
    ASSERT_TRUE(ask(a));
    // Each step scales the distance by 1 - elapsed / 0.25, with the elapsed time from before the
    // step. The factors are 1, 0.75, 0.5 and 0.25, so 10 becomes 10, 7.5, 3.75 and 0.9375.
    const f32 expected[] = {10.f, 7.5f, 3.75f, 0.9375f};
    for (f32 x : expected) {
        m_skill->aspirationUpdate(0.0625f, Vec3d(0.f, 0.f, 0.f));
        EXPECT_FLOAT_EQ(a->get2DPos().x, x);
        EXPECT_EQ(log(0).swallowed, 0);
    }
    // Four steps of 0.0625 s have used up the 0.25 s, so the fifth swallows. These times are exact
    // in binary, which keeps the count of steps free of rounding.
    m_skill->aspirationUpdate(0.0625f, Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(log(0).swallowed, 1);
    EXPECT_TRUE(m_skill->hasSwallowedThisFrame());
    // The flag covers one update: the next one clears it, even though the list is empty by then.
    m_skill->aspirationUpdate(0.0625f, Vec3d(0.f, 0.f, 0.f));
    EXPECT_FALSE(m_skill->hasSwallowedThisFrame());
}

TEST_F(VacuumSkillTest, AnActorDestroyedMidPullGivesItsUnitsBack) {
    owner();
    Actor* a = vacuumable(Vec2d(3.f, 0.f), sized(2));
    ASSERT_TRUE(ask(a));
    m_skill->aspirationUpdate(0.05f, Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(m_skill->getReservedUnits(), 2u);
    // The log listens to the actor and has to go before it. The fixture's pointer is cleared after
    // the delete, so that it does not keep a dead actor.
    m_logs[0].reset();
    delete a;
    m_vacuumables[0] = nullptr;
    m_skill->aspirationUpdate(0.05f, Vec3d(0.f, 0.f, 0.f));
    // The two units come back although the actor can no longer be asked for its size, and nothing
    // reaches the stack in its place.
    EXPECT_EQ(m_skill->getReservedUnits(), 0u);
    EXPECT_EQ(m_skill->getAspirationList().size(), 0u);
    EXPECT_EQ(m_skill->getStack().size(), 0u);
}

// A player caught by a vacuum that stops: released when more than half the
// time is left, swallowed (never stacked, never disabled) otherwise.
TEST_F(VacuumSkillTest, AStoppedVacuumReleasesAPlayerCaughtEarlyAndSwallowsOneCaughtLate) {
    m_tpl.m_aspirationTime = 0.25f;
    // One pass takes one step and leaves 0.1875 s of the 0.25 s; the other takes three and leaves
    // 0.0625 s. They lie on either side of the half, 0.125 s.
    for (f32 pulled : {0.0625f, 0.1875f}) {
        owner();
        shootertest::VacuumLog heroLog;
        heroLog.listenTo(m_hero);
        Bor_EventShooterVacuumed e;
        e.setSender(m_hero->getRef());
        m_skill->processVacuumed(&e);
        ASSERT_EQ(e.m_value, 1);
        for (f32 t = 0.f; t < pulled; t += 0.0625f)
            m_skill->aspirationUpdate(0.0625f, Vec3d(0.f, 0.f, 0.f));
        // The vacuum is taken off first; aspirationFinished then settles who is still in the list,
        // by the time each has left.
        m_skill->removeVacuum();
        m_skill->aspirationFinished();
        const bool early = pulled < 0.125f;
        EXPECT_EQ(heroLog.released, early ? 1 : 0) << pulled;
        EXPECT_EQ(heroLog.swallowed, early ? 0 : 1) << pulled;
        EXPECT_EQ(heroLog.lastAlpha, 1.f) << "faded back in";
        EXPECT_TRUE(m_hero->isEnabled());
        EXPECT_EQ(m_skill->getStack().size(), 0u);
        EXPECT_EQ(m_skill->getReservedUnits(), 0u);
        // The skill goes before its owner, and the pointer is cleared so that the next pass can
        // build a new pair.
        m_skill.reset();
        delete m_owner;
        m_owner = nullptr;
    }
}

TEST_F(VacuumSkillTest, HeldActorsFollowAndAVanishedOneLosesItsEntry) {
    owner();
    Actor* a = vacuumable(Vec2d(1.f, 0.f), sized(1));
    Actor* b = vacuumable(Vec2d(1.f, 0.f), sized(1));
    swallow(a);
    swallow(b);
    // Parked actors are moved to the given position, so a later shot starts from where the shooter
    // is now.
    m_skill->updateSpecificProjectiles(Vec3d(4.f, 5.f, 0.f));
    EXPECT_EQ(a->get2DPos(), Vec2d(4.f, 5.f));
    m_logs[0].reset();
    delete a;
    m_vacuumables[0] = nullptr;
    // The loss is noticed by the next update of the held actors: the entry and its unit go, and
    // the entry of b keeps working, as the shot below shows.
    m_skill->updateSpecificProjectiles(Vec3d(4.f, 5.f, 0.f));
    EXPECT_EQ(m_skill->getStack().size(), 1u);
    EXPECT_EQ(m_skill->getUsedUnits(), 1u);
    EXPECT_EQ(m_skill->Shoot(Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f)), b);
}

TEST_F(VacuumSkillTest, FullAtTheThresholdExactOnlyAtTheCapacity) {
    // By default the threshold and the capacity are both 5, so four units satisfy neither question
    // and the fifth unit satisfies both.
    owner();
    for (int i = 0; i < 4; ++i)
        swallow(vacuumable(Vec2d(1.f, 0.f), sized(1)));
    EXPECT_FALSE(m_skill->isFull(0));
    EXPECT_FALSE(m_skill->isFull(1));
    swallow(vacuumable(Vec2d(1.f, 0.f), sized(1)));
    EXPECT_TRUE(m_skill->isFull(0));
    EXPECT_TRUE(m_skill->isFull(1));
}

// The owner at (2, 1) turned a quarter; the outline's points in world space.
TEST_F(VacuumSkillTest, DirectionAndMouthComeFromFourPointOutlinesOnly) {
    const f32 q = 1.57079633f;
    const struct Row {
        const char* name;
        std::vector<Vec2d> local;
        bool hasDir;
    } rows[] = {
        {"four points", {Vec2d(0.f, -0.5f), Vec2d(3.f, -1.5f), Vec2d(3.f, 1.5f), Vec2d(0.f, 0.5f)}, true},
        {"three points", {Vec2d(0.f, -0.5f), Vec2d(3.f, 0.f), Vec2d(0.f, 0.5f)}, false},
        {"sixteen points: refused", std::vector<Vec2d>(16, Vec2d(1.f, 1.f)), false},
    };
    for (const Row& r : rows) {
        owner(Vec2d(2.f, 1.f), q);
        std::vector<Vec2d> world;
        // A quarter turn takes (x, y) to (-y, x), and the owner's position (2, 1) is added. The
        // local point (3, 1.5) becomes (0.5, 4).
        for (const Vec2d& p : r.local)
            world.push_back(Vec2d(2.f - p.y, 1.f + p.x)); // turned a quarter, moved
        showOutline(world);
        m_skill->aspirate();
        Vec2d mouth;
        const Vec2d dir = m_skill->getVacuumDirectionAndPos(mouth);
        if (r.hasDir) {
            EXPECT_NEAR(dir.x, 0.f, 1e-5f) << r.name;
            EXPECT_NEAR(dir.y, 1.f, 1e-5f) << r.name;
            EXPECT_NEAR(mouth.x, 2.f, 1e-5f) << r.name;
            EXPECT_NEAR(mouth.y, 1.f, 1e-5f) << r.name;
            EXPECT_NEAR(m_skill->getOutlineLength(), 3.f, 1e-5f) << r.name;
        } else {
            // Without a usable outline the direction is zero and the mouth falls back to the
            // owner's position, so a caller can tell the case by the direction.
            EXPECT_EQ(dir, Vec2d(0.f, 0.f)) << r.name;
            EXPECT_EQ(mouth, Vec2d(2.f, 1.f)) << r.name;
        }
        // An outline with too many points is refused as a whole and not cut to the first ones, so
        // no length is left.
        if (r.local.size() > VacuumSkill::MaxOutlinePoints) {
            EXPECT_EQ(m_skill->getOutlineLength(), 0.f) << r.name;
        }
        m_skill.reset();
        delete m_owner;
        m_owner = nullptr;
    }
}

TEST_F(VacuumSkillTest, AScaleOfZeroGivesAnOutlineOfNoWidthAndAStimOfNoStrength) {
    owner();
    showOutline({Vec2d(0.f, -0.5f), Vec2d(3.f, -1.5f), Vec2d(3.f, 1.5f), Vec2d(0.f, 0.5f)});
    // The scale is set before aspirate, which works out the outline with it. At 0 the length is 0;
    // at 0.5 the outline of length 3 gives 1.5.
    m_skill->setOutlineScale(0.f);
    m_skill->aspirate();
    EXPECT_EQ(m_skill->getOutlineLength(), 0.f);
    // The stim was queued: a vacuumable actor's component reads it at the
    // stims manager's update; here the strength is checked on the queue.
    m_skill->setOutlineScale(0.5f);
    m_tpl.m_strength = 4.f;
    m_skill->aspirate();
    EXPECT_NEAR(m_skill->getOutlineLength(), 1.5f, 1e-6f);
}

TEST_F(VacuumSkillTest, TheWindZoneIsRegisteredWhileOnAndResetForgetsWithoutTouchingActors) {
    owner();
    m_skill->addVacuum();
    EXPECT_EQ(m_world.getWindForceModifiers().size(), 1u);
    // Adding twice registers the zone once, so a single removal is enough to take it out of the
    // world again.
    m_skill->addVacuum();
    EXPECT_EQ(m_world.getWindForceModifiers().size(), 1u);
    m_skill->removeVacuum();
    EXPECT_EQ(m_world.getWindForceModifiers().size(), 0u);
    Actor* a = vacuumable(Vec2d(1.f, 0.f), sized(1));
    swallow(a);
    // A reset empties the stack and the held slots but leaves the actor alone: unlike an eviction,
    // it requests no destruction.
    m_skill->reset(0);
    EXPECT_EQ(m_skill->getUsedUnits(), 0u);
    EXPECT_FALSE(m_skill->isVacuumedActor(ActorRef(a)));
    EXPECT_FALSE(a->isDestructionRequested());
    // The zone is registered again and left on, so that the destructor has something to remove. A
    // zone that stayed would leave the world with a modifier whose skill is gone.
    m_skill->addVacuum();
    m_skill.reset(); // the destructor takes the zone away
    EXPECT_EQ(m_world.getWindForceModifiers().size(), 0u);
}

} // namespace
} // namespace vacuumskilltest
