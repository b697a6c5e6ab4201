// The game's event vocabulary: one row per class with its identity, its
// ancestry, its default record written by hand from the class's fields and
// one field away from its default; beside the table, the records whose
// order or form is easy to get wrong, the queries nobody answers, the
// activator overrides, the owning classes' copies and the pedestal's cap.
#include "game/registration/Bor_Registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "core/object/BinaryClone.h"
#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "gameplay/links/RelayEventComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"

namespace bor_gameplayeventstest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::readRecord;
using testsupport::writeRecord;

// --- record words ----------------------------------------------------------------

u32 f(f32 v) {
    // Gives the bits of the float as a word, so that floats can stand beside integers in a record
    // list: 1.f becomes 0x3F800000. The bytes are copied because a cast would convert the value
    // instead, and u32(2.5f) would be 2.
    u32 bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

// A record of big-endian 32-bit words, the sender first.
Bytes rec(std::initializer_list<u32> words) {
    // Each word adds four bytes, so rec({0, 1}) is seven zero bytes and a 01. The length of a
    // record is therefore checked together with its values: a word too many or too few in a row
    // makes the two byte lists differ.
    Bytes out;
    for (u32 w : words)
        testsupport::putBE32(out, w);
    return out;
}

// Both meanings occur below: an id that was never set in the default records, and a direction of
// -1 in the page change.
constexpr u32 AllOnes = 0xFFFFFFFFu; // the invalid StringID, or -1
// The angle spread in the default records of the reward spawns. Records are compared byte for
// byte, so this must have the very bits of the class's default; a value that is merely close would
// fail.
const u32 PiOver6 = f(MTH_PI / 6.f);

// --- one field away from its default ------------------------------------------

struct FieldCase {
    // Both functions take a plain Event and cast down inside, which lets rows of unrelated classes
    // share one table. The cast is unchecked, so they may only be given an object of the row's own
    // class or of one derived from it.
    std::function<void(Event&)> set;
    std::function<bool(const Event&)> holds; // the field has the value set
    // True when the field is part of the written record. It decides what expectRows wants: a
    // stored value must survive writing and reading, a run-time value must leave the record
    // unchanged and be gone from the object read back.
    bool stored;
};

// The member's type and the value's type are deduced apart, so a row may write a plain 1 for an
// unsigned field. For an inherited field T is the class that declares it: the m_numRewards of
// Bor_EventSpawnRewardHeart gives T as Bor_EventSpawnReward, and the cast below then goes to that
// base, which is as valid for a heart.
template <class T, class M, class V>
FieldCase field(M T::*member, V value, bool stored) {
    // Converted once here, so that the function that sets and the one that compares use the same
    // value of the member's own type.
    const M v = M(value);
    // Everything is captured by value, because both functions run long after this call has
    // returned.
    return {[=](Event& e) { static_cast<T&>(e).*member = v; },
            [=](const Event& e) { return static_cast<const T&>(e).*member == v; }, stored};
}

// For the classes without fields of their own.
FieldCase sender() {
    // The sender is declared in Event and is the first word of the record, so this case works for
    // any event class and counts as stored. The 7 differs from the 0 that the default records
    // begin with.
    return {[](Event& e) { e.setSender(ObjectRef(7u)); }, [](const Event& e) { return e.getSender() == ObjectRef(7u); },
            true};
}

// Names for the last argument of EVFIELD, so that a row reads as what it expects and not as a bare
// true or false.
constexpr bool Stored = true;
constexpr bool RunTime = false;

// What is expected of one class. expectRows makes the object from the crc, follows the base
// upwards, compares the fresh record with the defaults and then applies the field case.
struct EventRow {
    const char* name;
    // Given as a number or as ClassCRC::hash of the name. A number also pins the hash function
    // itself, since it would no longer match if the hashing changed; a row with the hash shows
    // that ClassCRC and StringID agree on the name.
    u32 crc; // the hash of the name, worked out once
    // The direct base only; ancestorsOf finds the rest of the chain.
    const char* base;
    // The record of an object fresh from the factory. The values are written out in the table and
    // not taken from the class, so a changed default, a moved field or an added one shows up as a
    // difference.
    Bytes defaults;
    // The value set must not be the default, or the checks could not tell a field that travelled
    // from one that did not. That is why fields that start out as yes, such as m_canBeVacuumed,
    // are set to 0 in their rows.
    FieldCase field;
};

// The class name becomes the row's string through the # operator. The commas inside a record list
// do not split the macro's arguments, because they stand within the parentheses of rec().
#define EVROW(Class, crc, base, defaults, fieldCase)                                                                   \
    { #Class, crc, base, defaults, fieldCase }
// Takes the class and the member apart and builds the pointer to member, so a member that is
// renamed or removed stops the build instead of leaving a stale row.
#define EVFIELD(Class, member, value, stored) field(&Class::member, value, stored)

const std::vector<EventRow>& eventRows() {
    // Built at the first call and then shared by the tests. As a global it would be filled during
    // start-up together with PiOver6; as a local static it is filled when a test asks for it, when
    // that value has long been set.
    static const std::vector<EventRow> table = {
        // The hero's movement and hanging.
        EVROW(Bor_EventSwingLatch, 0xC6E86A52u, "Event", rec({0}),
              EVFIELD(Bor_EventSwingLatch, m_swingParam, 2.5f, RunTime)),
        EVROW(Bor_EventSwingDetach, 0x75991C2Eu, "Event", rec({0}), sender()),
        EVROW(Bor_EventHangOnCharacter, 0x8FC036B5u, "Event", rec({0}),
              EVFIELD(Bor_EventHangOnCharacter, m_hanging, 1, RunTime)),
        EVROW(Bor_EventQueryHangInfo, 0x1B34039Eu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryHangInfo, m_hangIndex, 4, RunTime)),
        EVROW(Bor_EventQueryStanceInfo, 0x4560B65Bu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryStanceInfo, m_stance, 2, RunTime)),
        EVROW(Bor_EventHangCoopJump, 0xCD32516Bu, "Event", rec({0}), sender()),
        EVROW(Bor_EventQueryIsAccrobatic, 0xFF0A13E3u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryIsAccrobatic, m_acrobatic, 1, RunTime)),
        EVROW(Bor_EventPlayLockAnim, 0x59F27894u, "Event", rec({0}),
              EVFIELD(Bor_EventPlayLockAnim, m_enable, 1, RunTime)),
        EVROW(Bor_EventMagnetTrigger, 0x04392305u, "EventTrigger", rec({0, 0, 0, f(0.f)}),
              EVFIELD(Bor_EventMagnetTrigger, m_force, 3.f, Stored)),
        EVROW(Bor_EventJumpToPos, 0x2F253FD1u, "Event", rec({0}), EVFIELD(Bor_EventJumpToPos, m_mode, 2u, RunTime)),
        EVROW(Bor_EventQueryCanBeAttacked, ClassCRC::hash("Bor_EventQueryCanBeAttacked"), "Event", rec({0}),
              EVFIELD(Bor_EventQueryCanBeAttacked, m_canBeAttacked, 0, RunTime)),
        EVROW(Bor_EventAINetworkWaypoint, ClassCRC::hash("Bor_EventAINetworkWaypoint"), "Event", rec({0}),
              EVFIELD(Bor_EventAINetworkWaypoint, m_waypoint, ObjectRef(5u), RunTime)),
        EVROW(Bor_MoveOnPolylineFromNautilus, ClassCRC::hash("Bor_MoveOnPolylineFromNautilus"), "Event", rec({0}),
              EVFIELD(Bor_MoveOnPolylineFromNautilus, m_advanceDistance, 2.f, RunTime)),
        EVROW(Bor_EventBounceToLayer, 0x24FB642Eu, "Event", rec({0}),
              EVFIELD(Bor_EventBounceToLayer, m_layer, 3u, RunTime)),
        EVROW(Bor_EventAddSoftCollForce, 0x0EB8DBDEu, "Event", rec({0}),
              EVFIELD(Bor_EventAddSoftCollForce, m_forceX, 1.f, RunTime)),
        EVROW(Bor_EventQueryAIData, 0x16C850FBu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryAIData, m_softCollRadius, 0.5f, RunTime)),
        EVROW(Bor_EventQueryHitType, 0x14950227u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryHitType, m_hitType, 3, RunTime)),
        // Scripted moves and special states.
        EVROW(Bor_EventMoveToPoint, 0x99BF230Fu, "Event", rec({0}),
              EVFIELD(Bor_EventMoveToPoint, m_point, Vec2d(1.f, 2.f), RunTime)),
        EVROW(Bor_EventResetMoveToPoint, 0x8FC3314Fu, "Event", rec({0}), sender()),
        EVROW(Bor_EventQueryReachedMoveToPoint, 0xACD3BBDBu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryReachedMoveToPoint, m_reached, 1, RunTime)),
        EVROW(Bor_DoorTeleport, 0xE0F57544u, "EventTeleport", rec({0, 1}),
              EVFIELD(Bor_DoorTeleport, m_value0, 2.f, RunTime)),
        EVROW(Bor_EventScaleDoorTrigger, 0x108CEE9Eu, "Event", rec({0}),
              EVFIELD(Bor_EventScaleDoorTrigger, m_scale, 2.f, RunTime)),
        EVROW(Bor_EventScaleFunnelTrigger, 0x53BCA02Cu, "Event", rec({0}),
              EVFIELD(Bor_EventScaleFunnelTrigger, m_value, 1, RunTime)),
        EVROW(Bor_EventScaleTunnelTrigger, 0xBA02C3E7u, "Event", rec({0}),
              EVFIELD(Bor_EventScaleTunnelTrigger, m_ratio, 0.5f, RunTime)),
        EVROW(Bor_EventQueryWindTunnelInfo, 0x682F9F91u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryWindTunnelInfo, m_tunnel, 2, RunTime)),
        EVROW(Bor_EventQueryGeyserBehavior, 0xC41F0E5Eu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryGeyserBehavior, m_value, 1, RunTime)),
        EVROW(Bor_EventQueryCanJumpFromCurrent, 0xD7D22302u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryCanJumpFromCurrent, m_canJump, 1, RunTime)),
        EVROW(Bor_EventQueryDisableAirControlInfo, 0x09DEC792u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryDisableAirControlInfo, m_flag0, 1, RunTime)),
        EVROW(Bor_EventQueryPaintTrail, 0xDBD8969Cu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryPaintTrail, m_value, 1, RunTime)),
        EVROW(Bor_EventCheckPedestalSupport, 0x635B14C8u, "Event", rec({0}),
              EVFIELD(Bor_EventCheckPedestalSupport, m_flag, 1, RunTime)),
        EVROW(Bor_EventQueryPedestalInfo, 0x6EB8DFDBu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryPedestalInfo, m_isPedestal, 1, RunTime)),
        EVROW(Bor_EventReleasePedestal, 0x72AE7715u, "Event", rec({0}), sender()),
        EVROW(Bor_EventQueryIsInPedestal, 0xA7B1E83Eu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryIsInPedestal, m_onPedestal, 1, RunTime)),
        EVROW(Bor_EventInstantKill, 0xDF28B5FCu, "Event", rec({0}), sender()),
        EVROW(Bor_EventHandsCaught, 0x3E29A438u, "Event", rec({0}), sender()),
        EVROW(Bor_EventHandsRelease, 0x96A934E7u, "Event", rec({0}), sender()),
        EVROW(Bor_EventCaughtInPipe, 0xC5E61B29u, "Event", rec({0}),
              EVFIELD(Bor_EventCaughtInPipe, m_caught, 1, RunTime)),
        EVROW(Bor_EventSnapDance, 0xAD161472u, "Event", rec({0}), EVFIELD(Bor_EventSnapDance, m_dance, 0, RunTime)),
        EVROW(Bor_EventPlayAnimState, 0x99564E73u, "Event", rec({0}),
              EVFIELD(Bor_EventPlayAnimState, m_anim, StringID(5u), RunTime)),
        EVROW(Bor_EventSuperPunchLaunch, 0x9FB3D528u, "Event", rec({0}),
              EVFIELD(Bor_EventSuperPunchLaunch, m_value, 1, RunTime)),
        EVROW(EventHurtNotification, 0x2D2FFE14u, "Event", rec({0}),
              EVFIELD(EventHurtNotification, m_hitLevel, 2, RunTime)),
        EVROW(Bor_EventQueryIsReceivingHit, 0x188516D2u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryIsReceivingHit, m_receivingHit, 1, RunTime)),
        EVROW(Bor_EventTriggerVictory, 0xEA98F0B1u, "Event", rec({0}), sender()),
        // Rewards, collectibles, medals and HUD.
        EVROW(Bor_EventSpawnRewardGlet, 0xD6EC66F1u, "Bor_EventSpawnReward",
              rec({0, 1, 1, f(100.f), PiOver6, f(0.f), f(200.f), f(0.f), 0}),
              EVFIELD(Bor_EventSpawnRewardGlet, m_gletValue, 4, Stored)),
        EVROW(Bor_EventSpawnRewardHeart, 0xC2DA5ABBu, "Bor_EventSpawnReward",
              rec({0, 1, 1, f(100.f), PiOver6, f(0.f), f(200.f), f(0.f)}),
              EVFIELD(Bor_EventSpawnRewardHeart, m_numRewards, 3u, Stored)),
        EVROW(Bor_EventSpawnRewardTun, 0xD1D1E57Bu, "Bor_EventSpawnReward",
              rec({0, 1, 1, f(100.f), PiOver6, f(0.f), f(200.f), f(0.f)}),
              EVFIELD(Bor_EventSpawnRewardTun, m_earner, ObjectRef(3u), RunTime)),
        EVROW(Bor_EventGletEjection, 0x35879D82u, "Event", rec({0, f(0.f), f(200.f), f(0.f), 0, f(0.f)}),
              EVFIELD(Bor_EventGletEjection, m_forPlayersOnly, 1, Stored)),
        EVROW(Bor_EventRewardPickedUp, 0x86962A21u, "Event", rec({0}),
              EVFIELD(Bor_EventRewardPickedUp, m_activator, ObjectRef(6u), RunTime)),
        EVROW(EventPickRewardNotification, 0x6A40E93Du, "Event", rec({0}),
              EVFIELD(EventPickRewardNotification, m_picker, ObjectRef(6u), RunTime)),
        EVROW(Bor_EventAddGlet, 0x923675EDu, "Event", rec({0, 0}), EVFIELD(Bor_EventAddGlet, m_secondGlet, 1, Stored)),
        EVROW(Bor_EventGletReachesScore, 0xD75B7B72u, "Event", rec({0, 0, 0, 0}),
              EVFIELD(Bor_EventGletReachesScore, m_amount, 5u, Stored)),
        EVROW(Bor_EventQueryGletStage, 0xB449DFAAu, "Event", rec({0}),
              EVFIELD(Bor_EventQueryGletStage, m_red, 1, RunTime)),
        EVROW(Bor_EventPowerUp, 0x8169E1D5u, "Event", rec({0, AllOnes, 0}),
              EVFIELD(Bor_EventPowerUp, m_powerUp, StringID(9u), Stored)),
        EVROW(Bor_EventSetBubblePrizeRewardNumber, 0x8B9F1E9Cu, "Event", rec({0}),
              EVFIELD(Bor_EventSetBubblePrizeRewardNumber, m_number, 3, RunTime)),
        EVROW(Bor_EventSetDeathReward, 0x9CFE53AAu, "Event", rec({0}),
              EVFIELD(Bor_EventSetDeathReward, m_value, 1, RunTime)),
        EVROW(Bor_EventSetPickedUp, 0x7C3B85E4u, "Event", rec({0}),
              EVFIELD(Bor_EventSetPickedUp, m_activator, ObjectRef(6u), RunTime)),
        EVROW(Bor_EventReuse, 0x3A484DCBu, "Event", rec({0}), EVFIELD(Bor_EventReuse, m_value, 1, RunTime)),
        EVROW(Bor_EventHunterBirdBind, 0x5E1F52CBu, "Event", rec({0}), sender()),
        EVROW(Bor_EventHunterBirdUnbind, 0xC29DFB97u, "Event", rec({0}), sender()),
        EVROW(Bor_EventTakeTooth, 0x4083D1E9u, "Event", rec({0}), sender()),
        EVROW(Bor_EventChestUpsideDown, 0x71AF5B8Eu, "EventTrigger", rec({0, 0, 0}), sender()),
        EVROW(Bor_EventMedalCinematicEnded, 0x5E2951FBu, "Event", rec({0}), sender()),
        EVROW(Bor_EventMedalNonCinematicEnded, 0x7B5C06F8u, "Event", rec({0}), sender()),
        EVROW(Bor_EventHUDDisplayElem, 0x8DDEF6F0u, "Event", rec({0, AllOnes, 0}),
              EVFIELD(Bor_EventHUDDisplayElem, m_show, 1, Stored)),
        EVROW(Bor_EventHUDSetText, 0x3AAFDB5Fu, "Event", rec({0, 0, 0}),
              EVFIELD(Bor_EventHUDSetText, m_textId, String8("TXT"), Stored)),
        // Pages, doors, stargates, stones and level flow.
        EVROW(Bor_EventTriggerChangePage, 0xBE55A0E3u, "Event",
              rec({0, f(0.f), f(0.f), f(0.f), f(0.f), f(0.f), f(0.f), f(0.f), f(0.f), f(0.f), 0, 0, f(0.f), 0, 0}),
              EVFIELD(Bor_EventTriggerChangePage, m_speed, 2.f, Stored)),
        EVROW(Bor_EventChangePage, 0xD8F053BEu, "EventTrigger", rec({0, 0, 0}),
              EVFIELD(Bor_EventChangePage, m_stage, 2, RunTime)),
        EVROW(Bor_EventChangePageQueryPoints, 0x9F0DBC8Eu, "Event", rec({0}),
              EVFIELD(Bor_EventChangePageQueryPoints, m_value, 1, RunTime)),
        EVROW(Bor_EventTriggerEnterDoor, 0x922B15E8u, "Event", rec({0, 0}),
              EVFIELD(Bor_EventTriggerEnterDoor, m_door, 3u, Stored)),
        EVROW(Bor_EventQueryDoorData, 0xABF4F340u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryDoorData, m_flag, 1, RunTime)),
        EVROW(Bor_EventTeleportUsed, 0x2449B05Cu, "Event", rec({0}),
              EVFIELD(Bor_EventTeleportUsed, m_destination, Vec2d(1.f, 2.f), RunTime)),
        EVROW(Bor_EventTriggerStargate, 0x027089C4u, "Event", rec({0, f(0.f), f(0.f), f(0.f), f(0.f)}),
              EVFIELD(Bor_EventTriggerStargate, m_speed, 4.f, Stored)),
        EVROW(Bor_EventStargateUse, 0xF0306CA1u, "Event", rec({0}), EVFIELD(Bor_EventStargateUse, m_stage, 2, RunTime)),
        EVROW(Bor_EventStargateStageFinished, 0xB62137DAu, "Event", rec({0}),
              EVFIELD(Bor_EventStargateStageFinished, m_value0, 1, RunTime)),
        EVROW(Bor_EventCanDanceOnStone, 0x7207AFEBu, "Event", rec({0}),
              EVFIELD(Bor_EventCanDanceOnStone, m_taken, 1, RunTime)),
        EVROW(Bor_EventQueryEmptyStone, 0xE24784AEu, "Event", rec({0}), sender()),
        EVROW(Bor_EventActivateStone, 0x454DC95Du, "Event", rec({0}),
              EVFIELD(Bor_EventActivateStone, m_answered, 1, RunTime)),
        EVROW(Bor_EventQueryCanActivateStone, 0x25C4C7F3u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryCanActivateStone, m_canActivate, 1, RunTime)),
        EVROW(Bor_EventStoneActivationFinished, 0xA66D0ED6u, "Event", rec({0}), sender()),
        EVROW(Bor_EventDance, 0xE6B51AA6u, "Event", rec({0}), sender()),
        EVROW(Bor_EventGoToWorldMap, 0x7E0DA8AEu, "Event", rec({0, 1, 0}),
              EVFIELD(Bor_EventGoToWorldMap, m_levelCompleted, 1, Stored)),
        EVROW(Bor_EventWorldMapUnlock, 0xBC9995FAu, "Event", rec({0, 0, 0, AllOnes, 0}),
              EVFIELD(Bor_EventWorldMapUnlock, m_save, 1, Stored)),
        EVROW(Bor_EventEndSequence, 0xF025BDDDu, "Event", rec({0, 1}),
              EVFIELD(Bor_EventEndSequence, m_value, 3, Stored)),
        EVROW(Bor_EventFxScreen, 0x131F58F1u, "Event", rec({0, 0, AllOnes}),
              EVFIELD(Bor_EventFxScreen, m_start, 1u, Stored)),
        EVROW(Bor_EventTriggerStartTimeAttack, 0xE2263995u, "Event", rec({0}),
              EVFIELD(Bor_EventTriggerStartTimeAttack, m_start, 1, RunTime)),
        EVROW(Bor_EventReturnTeeth, 0xD441E375u, "Event", rec({0}),
              EVFIELD(Bor_EventReturnTeeth, m_count, 3u, RunTime)),
        EVROW(Bor_EventRestoreDeath, 0xDEF29270u, "Event", rec({0}), sender()),
        // AI orders, creatures, level objects and bosses.
        EVROW(Bor_EventAIOrder, 0xC2EFFB06u, "EventGeneric", rec({0, AllOnes, f(0.3f), f(3.f), 0}),
              EVFIELD(Bor_EventAIOrder, m_waitMode, 2, Stored)),
        EVROW(Bor_EventAIOrderProcessed, 0x753EB412u, "Event", rec({0}), sender()),
        EVROW(Bor_EventAIQueryNextOrder, 0x88DC54F3u, "Event", rec({0}),
              EVFIELD(Bor_EventAIQueryNextOrder, m_reference, ObjectRef(2u), RunTime)),
        EVROW(Bor_EventRescueFriendly, 0x3FA77226u, "Event", rec({0}), sender()),
        EVROW(Bor_EventQueryIsRescued, 0x72039CD8u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryIsRescued, m_rescued, 1, RunTime)),
        EVROW(Bor_EventReinitializeNPC, 0xBC59396Cu, "Event", rec({0}), sender()),
        EVROW(Bor_EventSpawn, 0x95EBDBAEu, "Event", rec({0}), sender()),
        EVROW(Bor_EventUturn, 0xA7D081D4u, "Event", rec({0}), sender()),
        EVROW(Bor_EventReleaseChild, 0x092404E3u, "Event", rec({0}), sender()),
        EVROW(Bor_EventFruitAttachQuery, 0x71B527A7u, "Event", rec({0}),
              EVFIELD(Bor_EventFruitAttachQuery, m_answer0, 1, RunTime)),
        EVROW(Bor_EventFruitDetach, 0xAD80A304u, "Event", rec({0}), EVFIELD(Bor_EventFruitDetach, m_value, 1, RunTime)),
        EVROW(Bor_EventBouncePropagate, 0xCCE9F5DAu, "Event", rec({0}), sender()),
        EVROW(Bor_EventSetSpikyFlower, 0x6599BFC8u, "Event", rec({0, 0}),
              EVFIELD(Bor_EventSetSpikyFlower, m_value, 2u, Stored)),
        EVROW(Bor_EventBreakableBreak, 0x6E5A5CDAu, "Event", rec({0}),
              EVFIELD(Bor_EventBreakableBreak, m_value, 1, RunTime)),
        EVROW(Bor_EventBreakableQuery, 0xFB9887D0u, "Event", rec({0}),
              EVFIELD(Bor_EventBreakableQuery, m_value0, 1, RunTime)),
        EVROW(Bor_EventQueryOpen, 0xAA5EFBF9u, "Event", rec({0}), EVFIELD(Bor_EventQueryOpen, m_open, 1, RunTime)),
        EVROW(Bor_EventBulletLaunch, 0x8413779Eu, "Event", rec({0}), sender()),
        EVROW(Bor_EventChildLaunch, ClassCRC::hash("Bor_EventChildLaunch"), "Event", rec({0}),
              EVFIELD(Bor_EventChildLaunch, m_launchOrigin, Vec3d(1.f, 2.f, 3.f), RunTime)),
        EVROW(Bor_EventChildLaunchAll, 0x64F81366u, "Event", rec({0}), sender()),
        EVROW(Bor_EventQueryChildLaunch, 0xC7374E80u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryChildLaunch, m_value, 1, RunTime)),
        EVROW(Bor_EventSpawnWave, 0xC374A1DCu, "Event", rec({0, 0, f(0.f), f(0.f), 0}),
              EVFIELD(Bor_EventSpawnWave, m_float1, 2.f, Stored)),
        EVROW(Bor_MusicScoreOpenEvent, 0x4159C9FCu, "Event", rec({0}),
              EVFIELD(Bor_MusicScoreOpenEvent, m_float0, 1.f, RunTime)),
        EVROW(Bor_MusicScoreCloseEvent, 0x3594F776u, "Event", rec({0}), sender()),
        EVROW(Bor_EventHunterBulletLaunched, 0xD49501A9u, "Event", rec({0}),
              EVFIELD(Bor_EventHunterBulletLaunched, m_value, 1, RunTime)),
        EVROW(Bor_EventStoneManLaunch, 0x5C72EE76u, "Event", rec({0, 0}),
              EVFIELD(Bor_EventStoneManLaunch, m_value, 2u, Stored)),
        EVROW(Bor_EventQueryHunterNode, 0x158E9506u, "Event", rec({0, 1, 1, 3, 2, 0, f(3.f)}),
              EVFIELD(Bor_EventQueryHunterNode, m_unsigned2, 4u, Stored)),
        EVROW(Bor_EventBossSpawnActor, 0x5D29A83Cu, "Event", rec({0, AllOnes, f(0.f), f(0.f), f(0.f), 0}),
              EVFIELD(Bor_EventBossSpawnActor, m_actorIndex, 2u, Stored)),
        EVROW(Bor_EventBossMorayNodeReached, 0x2FE1EFB6u, "EventTrigger", rec({0, 0, 0, f(10.f), f(0.f), 0, 0, 0}),
              EVFIELD(Bor_EventBossMorayNodeReached, m_acceleration, 1.5f, Stored)),
        EVROW(Bor_EventBossMorayFireMissile, 0x207EF479u, "Event", rec({0, 0}),
              EVFIELD(Bor_EventBossMorayFireMissile, m_missile, 1u, Stored)),
        EVROW(Bor_EventSetMissileRegion, 0x139F84D4u, "Event", rec({0}),
              EVFIELD(Bor_EventSetMissileRegion, m_noRegion, 1, RunTime)),
        EVROW(Bor_EventSetInitialNode, 0x9FFFA77Du, "Event", rec({0, 1, 0}),
              EVFIELD(Bor_EventSetInitialNode, m_fromSender, 0, Stored)),
        EVROW(Bor_EventSetNodeSelector, 0xC063DC63u, "Event", rec({0}), sender()),
        EVROW(Bor_EventNodeReached, 0x5B9AEF47u, "EventTrigger",
              rec({0, 0, 0, 0, 0, f(0.f), f(0.f), f(0.f), f(1.f), f(1.f), f(0.f), f(0.f), f(0.f), f(0.f), f(0.f),
                   f(0.f), f(0.f), f(0.f)}),
              EVFIELD(Bor_EventNodeReached, m_release, 2, Stored)),
        // The game cameras.
        EVROW(Bor_EventQueryCameraLimiter, 0x2A41AF1Bu, "Event",
              rec({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, f(0.f), 1, 0, 0, 0, 0, 0, f(2.f), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              EVFIELD(Bor_EventQueryCameraLimiter, m_answered, 1, Stored)),
        EVROW(Bor_EventShooterCamera_TransitionNotify, 0x42900F3Du, "Event", rec({0, f(0.f), 0, f(0.f)}),
              EVFIELD(Bor_EventShooterCamera_TransitionNotify, m_type, 3, Stored)),
        // Shooter mode and vacuum.
        EVROW(Bor_EventShooterVacuumed, 0x6B84CB57u, "Event", rec({0}),
              EVFIELD(Bor_EventShooterVacuumed, m_value, 1, RunTime)),
        EVROW(Bor_EventShooterSwallow, 0x67CCF6C7u, "Event", rec({0}), sender()),
        EVROW(Bor_EventShooterEjectActor, 0xABFA77D0u, "Event", rec({0}),
              EVFIELD(Bor_EventShooterEjectActor, m_value0, 1.f, RunTime)),
        EVROW(Bor_EventCanBeVacuum, 0xBABD9FAAu, "Event", rec({0, 1}),
              EVFIELD(Bor_EventCanBeVacuum, m_canBeVacuumed, 0, Stored)),
        EVROW(Bor_EventIsInfluencedByVacuum, 0xD2323736u, "Event", rec({0, 1}),
              EVFIELD(Bor_EventIsInfluencedByVacuum, m_influenced, 0, Stored)),
        EVROW(Bor_EventQueryHasBeenVacuumed, 0x1410740Au, "Event", rec({0, 0}),
              EVFIELD(Bor_EventQueryHasBeenVacuumed, m_vacuumed, 1, Stored)),
        EVROW(Bor_EventHasBeenVacuumed, 0x04BC48F2u, "Event", rec({0}), sender()),
        EVROW(Bor_EventShooterVacuumBhvChangeState, 0x14B2E13Eu, "Event", rec({0, 0}),
              EVFIELD(Bor_EventShooterVacuumBhvChangeState, m_state, 2u, Stored)),
        EVROW(Bor_EventShooterInvulnerableActor, 0xFF8BD538u, "Event", rec({0, 1}),
              EVFIELD(Bor_EventShooterInvulnerableActor, m_invulnerable, 0, Stored)),
        EVROW(Bor_EventShooterSpawnerDataSet, 0x1B151655u, "EventTimedSpawnerDataSet",
              rec({0, f(0.f), f(1.f), AllOnes, AllOnes, f(0.f)}),
              EVFIELD(Bor_EventShooterSpawnerDataSet, m_spawnerId, StringID(3u), RunTime)),
        EVROW(Bor_EventShooterBossDataSet, 0xE1701B86u, "Event", rec({0, 0, f(0.f)}),
              EVFIELD(Bor_EventShooterBossDataSet, m_float, 2.f, Stored)),
        EVROW(Bor_EventDynamicFogParamSet, 0xE2ED0CF9u, "Event", rec({0}),
              EVFIELD(Bor_EventDynamicFogParamSet, m_fogColor, 0x11223344u, RunTime)),
        // The game manager's own and the Murkel's.
        EVROW(Bor_EventQueryMurkelificationPosition, 0xC5DBE00Au, "Event", rec({0}),
              EVFIELD(Bor_EventQueryMurkelificationPosition, m_position, Vec3d(1.f, 2.f, 3.f), RunTime)),
        EVROW(Bor_EventQueryCanMurkelify, 0xCAFBB568u, "Event", rec({0}),
              EVFIELD(Bor_EventQueryCanMurkelify, m_canMurkelify, 1, RunTime)),
        EVROW(Bor_EventUnmurkelify, 0x7D1A9B7Eu, "Event", rec({0}), sender()),
        // Orders to behaviour-tree friends, fights, level objects, scores and
        // the world map.
        EVROW(Bor_EventAIOrderBT, ClassCRC::hash("Bor_EventAIOrderBT"), "Event", rec({0, 0}),
              EVFIELD(Bor_EventAIOrderBT, m_order, 4, Stored)),
        EVROW(Bor_EventAIBTSetDetectionArea, ClassCRC::hash("Bor_EventAIBTSetDetectionArea"), "Event", rec({0}),
              EVFIELD(Bor_EventAIBTSetDetectionArea, m_enter, 1, RunTime)),
        EVROW(Bor_EventDisableAIOrderBT, ClassCRC::hash("Bor_EventDisableAIOrderBT"), "Event", rec({0, 1}),
              EVFIELD(Bor_EventDisableAIOrderBT, m_disable, 0, Stored)),
        EVROW(Bor_EventAttackGranted, ClassCRC::hash("Bor_EventAttackGranted"), "Event", rec({0}),
              EVFIELD(Bor_EventAttackGranted, m_accepted, 1u, RunTime)),
        EVROW(Bor_EventDyingStoneMan, ClassCRC::hash("Bor_EventDyingStoneMan"), "Event", rec({0}), sender()),
        EVROW(Bor_EventDynamicFogParamQuery, 0x89F9D426u, "Event", rec({0}),
              EVFIELD(Bor_EventDynamicFogParamQuery, m_answered, 1u, RunTime)),
        EVROW(Bor_EventTriggerBounce, ClassCRC::hash("Bor_EventTriggerBounce"), "Event", rec({0}),
              EVFIELD(Bor_EventTriggerBounce, m_flag, 1u, RunTime)),
        EVROW(Bor_EventRegisterBubblePrizeHub, ClassCRC::hash("Bor_EventRegisterBubblePrizeHub"), "Event", rec({0}),
              sender()),
        EVROW(Bor_EventNotifyBubblePrizeHub, ClassCRC::hash("Bor_EventNotifyBubblePrizeHub"), "Event", rec({0}),
              EVFIELD(Bor_EventNotifyBubblePrizeHub, m_flag, 1u, RunTime)),
        EVROW(Bor_EventWaveGeneratorNotification, ClassCRC::hash("Bor_EventWaveGeneratorNotification"), "Event",
              rec({0}), EVFIELD(Bor_EventWaveGeneratorNotification, m_fade, 0.5f, RunTime)),
        EVROW(Bor_EventShooterLandingRequested, ClassCRC::hash("Bor_EventShooterLandingRequested"), "Event", rec({0}),
              EVFIELD(Bor_EventShooterLandingRequested, m_position, Vec2d(1.f, 2.f), RunTime)),
        EVROW(Bor_EventShooterVacuumReleased, ClassCRC::hash("Bor_EventShooterVacuumReleased"), "Event", rec({0}),
              sender()),
        EVROW(Bor_EventShowBrizzleMedal, ClassCRC::hash("Bor_EventShowBrizzleMedal"), "Event", rec({0}),
              EVFIELD(Bor_EventShowBrizzleMedal, m_extraFlags, 3u, RunTime)),
        EVROW(Bor_EventScoreGuageAddGlet, ClassCRC::hash("Bor_EventScoreGuageAddGlet"), "Event", rec({0}),
              EVFIELD(Bor_EventScoreGuageAddGlet, m_count, 5u, RunTime)),
        EVROW(Bor_EventWMDisplayWorldRecap, ClassCRC::hash("Bor_EventWMDisplayWorldRecap"), "Event", rec({0}),
              EVFIELD(Bor_EventWMDisplayWorldRecap, m_show, 1, RunTime)),
        EVROW(Bor_EventMainGletDestroyed, ClassCRC::hash("Bor_EventMainGletDestroyed"), "Event", rec({0}), sender()),
        EVROW(Bor_EventShowUI, ClassCRC::hash("Bor_EventShowUI"), "Event", rec({0}), sender()),
        EVROW(Bor_EventQueryGletCount, ClassCRC::hash("Bor_EventQueryGletCount"), "Event", rec({0}),
              EVFIELD(Bor_EventQueryGletCount, m_firstCount, 2u, RunTime)),
        EVROW(Bor_EventScoreSetup, ClassCRC::hash("Bor_EventScoreSetup"), "Event", rec({0}),
              EVFIELD(Bor_EventScoreSetup, m_value, 1u, RunTime)),
        EVROW(Bor_EventShowBrizzleToothScore, ClassCRC::hash("Bor_EventShowBrizzleToothScore"), "Event", rec({0}),
              EVFIELD(Bor_EventShowBrizzleToothScore, m_handled, 1u, RunTime)),
        EVROW(Bor_EventFetchBrizzleToothScoreInfos, ClassCRC::hash("Bor_EventFetchBrizzleToothScoreInfos"), "Event",
              rec({0}), EVFIELD(Bor_EventFetchBrizzleToothScoreInfos, m_busy, 1u, RunTime)),
        EVROW(Bor_EventWMOpenPaths, ClassCRC::hash("Bor_EventWMOpenPaths"), "Event", rec({0}), sender()),
        EVROW(Bor_EventFetchWMOpenPaths, ClassCRC::hash("Bor_EventFetchWMOpenPaths"), "Event", rec({0}),
              EVFIELD(Bor_EventFetchWMOpenPaths, m_opened, 1u, RunTime)),
        // The stims.
        EVROW(PunchStim, 0x0BF3E60Fu, "HitStim", rec({0, 0, f(0.f), f(0.f), AllOnes, 0, f(0.f), 0, f(1.f)}),
              EVFIELD(PunchStim, m_receiveHitType, 8, Stored)),
        EVROW(RehitStim, 0x3C1F6670u, "PunchStim", rec({0, 0, f(0.f), f(0.f), AllOnes, 0, f(0.f), 0, f(1.f)}),
              EVFIELD(RehitStim, m_attacker, ObjectRef(5u), RunTime)),
        EVROW(BounceStim, 0x30DD3B8Du, "EventStim", rec({0, 2, f(0.f), f(0.f), 0, f(1.f)}),
              EVFIELD(BounceStim, m_forceFactor, 2.f, Stored)),
        EVROW(ScareStim, 0x1DBFF097u, "EventStim", rec({0}), sender()),
        EVROW(VacuumStim, 0x236122FCu, "WindStim", rec({0}), EVFIELD(VacuumStim, m_outlineLength, 1.f, RunTime)),
    };
    return table;
}

// The game's event classes with no factory entry: made only by the code
// that sends them. The same checks, against a factory of their own.
const std::vector<EventRow>& noEntryRows() {
    // Kept apart from eventRows() because the size of that table is compared with the number of
    // classes the game registers. A class that gains or loses its factory entry has to move from
    // one table to the other.
    static const std::vector<EventRow> table = {
        EVROW(Bor_EventSpawnReward, 0xC7F09858u, "Event", rec({0, 1, 1, f(100.f), PiOver6, f(0.f), f(200.f), f(0.f)}),
              EVFIELD(Bor_EventSpawnReward, m_ejectionSpeed, 150.f, Stored)),
        EVROW(Bor_EventSequenceFinished, 0x8D2586DFu, "Event", rec({0}), sender()),
        EVROW(Bor_EventWMShowNewNotification, 0xCF247E1Fu, "Event", rec({0}),
              EVFIELD(Bor_EventWMShowNewNotification, m_value, 1, RunTime)),
        EVROW(Bor_EventWMShow, 0xDBDEA1E9u, "Event", rec({0}), EVFIELD(Bor_EventWMShow, m_show, 1, RunTime)),
    };
    return table;
}

// Four events the game's code sends that the generic table enters: the same
// checks, against the generic event factory.
const std::vector<EventRow>& genericRows() {
    // The field of EventTeleportToActor is an ActorRef built from an ObjectRef. It is a run-time
    // field like the other three here, so the default record of all four is the sender alone.
    static const std::vector<EventRow> table = {
        EVROW(EventQueryIsDisabled, ClassCRC::hash("EventQueryIsDisabled"), "Event", rec({0}),
              EVFIELD(EventQueryIsDisabled, m_disabled, 1, RunTime)),
        EVROW(EventQueryIsCaught, ClassCRC::hash("EventQueryIsCaught"), "Event", rec({0}),
              EVFIELD(EventQueryIsCaught, m_caught, 1, RunTime)),
        EVROW(EventTeleportToActor, 0x213F08B6u, "Event", rec({0}),
              EVFIELD(EventTeleportToActor, m_target, ActorRef(ObjectRef(4u)), RunTime)),
        EVROW(EventPlayerHpChanged, 0x5CB25E38u, "Event", rec({0}),
              EVFIELD(EventPlayerHpChanged, m_revived, 1, RunTime)),
    };
    return table;
}

#undef EVFIELD
#undef EVROW

// The engine's bases a game class may stand on, each with its own base.
const char* engineBaseOf(const std::string& name) {
    // Event is listed with a null base, which is where the walk in ancestorsOf ends. A game class
    // derived from an engine class that is not listed needs a new entry here, or its chain breaks
    // off before Event.
    static const std::map<std::string, const char*> bases = {
        {"Event", nullptr},
        {"EventTrigger", "Event"},
        {"EventGeneric", "Event"},
        {"EventTeleport", "Event"},
        {"EventTimedSpawnerDataSet", "Event"},
        {"EventStim", "Event"},
        {"HitStim", "EventStim"},
        {"WindStim", "EventStim"},
    };
    // Null is the answer both for Event and for a name not listed, such as that of a game class.
    // ancestorsOf therefore looks through the rows as well before it takes null for the end.
    auto it = bases.find(name);
    return it == bases.end() ? nullptr : it->second;
}

// The row's ancestors up to Event, nearest first: game classes from the
// table, then the engine's.
std::vector<std::string> ancestorsOf(const EventRow& row) {
    // For RehitStim this gives PunchStim, HitStim, EventStim and Event: the first comes from its
    // own row, the second from the row of PunchStim, the last two from the engine's list.
    std::vector<std::string> out;
    // Each turn adds one name and moves to its base. A name found in neither place ends the loop
    // too; the list then does not finish with Event, and expectRows stops on that.
    for (std::string base = row.base; !base.empty();) {
        out.push_back(base);
        const char* next = engineBaseOf(base);
        // Both tables are searched because a base may be a class without a factory entry:
        // Bor_EventSpawnReward, on which the Glet, heart and Tun rows stand, is in the second one.
        for (const std::vector<EventRow>* table : {&eventRows(), &noEntryRows()})
            for (const EventRow& other : *table)
                if (base == other.name)
                    next = other.base;
        // A std::string must not be assigned a null pointer, so the end of the chain is turned
        // into the empty string that the loop tests for.
        base = next ? next : "";
    }
    return out;
}

// Records the memory category of every allocation while it lives.
struct CategoryProbe {
    // Takes the place of the global allocation hook and passes each call on to the old one. Only
    // one probe may live at a time: a second inside the first would save record() as the old hook,
    // and the next allocation would then call itself without end.
    CategoryProbe() {
        // Saved before the new hook is set. In the other order record() would be saved as its own
        // predecessor and would call itself for ever.
        s_previous = Memory::m_mallocCategoryFunction;
        Memory::m_mallocCategoryFunction = &record;
        // Cleared for each probe, so that a creation that allocates nothing through the hook does
        // not pass with the category left over from the row before.
        s_last = -1;
    }
    // Puts the old hook back when the scope is left, so allocations made after it are no longer
    // recorded.
    ~CategoryProbe() { Memory::m_mallocCategoryFunction = s_previous; }
    // The hook is a plain function pointer and carries no object, so this function and the state
    // it uses have to be static.
    static void* record(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
        // A later allocation overwrites an earlier one, so the value read afterwards is the
        // category of the last.
        s_last = int(category);
        return s_previous(size, category);
    }
    static inline Memory::MallocCategoryFunction s_previous = nullptr;
    static inline int s_last = -1;
};

// Each row's class through the factory: identity, ancestry, defaults and
// record.
void expectRows(const ObjectFactory& factory, const std::vector<EventRow>& rows) {
    // Every row goes through the same steps on one object: identity and ancestry first, then the
    // default record, then the record with one field changed, and last the clone. The order
    // matters, since the changed field stays set on the object from the moment it is applied.
    for (const EventRow& row : rows) {
        // Adds the class name to every failure below. The checks run in one loop, so their line
        // numbers alone would not say which row failed.
        SCOPED_TRACE(row.name);
        // One class takes the CRC its data names instead of its name's hash.
        if (std::string(row.name) != "Bor_EventDynamicFogParamQuery") {
            // Ties the crc in the row to the name in the row. Whether the class itself reports
            // that crc is a separate check, made on the object below, and that one has no
            // exception.
            EXPECT_EQ(StringID(row.name).getId(), row.crc);
        }
        IRTTIObject* object;
        {
            // The probe lives only around the creation. The strings and lists made by the checks
            // that follow allocate as well and are kept out of the result by the end of this
            // block.
            CategoryProbe probe;
            object = factory.CreateObjectRaw(row.crc);
            // The last allocation made while the object was created must carry the factory's
            // category. A constructor that allocated under another category after the object's own
            // memory was taken would change this value.
            EXPECT_EQ(CategoryProbe::s_last, int(MemoryId::mId_Factory));
        }
        // Without an object none of the later steps can run, so this leaves the function at once
        // and the rows after it are not checked.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetObjectClassCRC(), row.crc);
        const std::vector<std::string> ancestors = ancestorsOf(row);
        // The list always holds at least the row's own base, so back() is valid. A chain that does
        // not end in Event means that a base is missing from the tables, and the loop below would
        // then pass while testing too little.
        ASSERT_EQ(ancestors.back(), "Event");
        for (const std::string& name : ancestors) {
            // Ancestry is asked in two ways that must agree: of the object itself here, and of the
            // factory in the next line, which has only the two crcs to go by.
            EXPECT_TRUE(object->IsClassCRC(StringID(name.c_str()).getId())) << name;
            EXPECT_TRUE(factory.IsClassCRC(row.crc, StringID(name.c_str()).getId())) << name;
        }
        for (const EventRow& other : rows) {
            // The other half of the ancestry check: a class must not claim kinship with any other
            // row. The search compares a std::string with a C string, so it goes by the text and
            // not by the pointer.
            const bool ancestor = std::find(ancestors.begin(), ancestors.end(), other.name) != ancestors.end();
            // The row itself is told apart by its address, which works because rows is taken by
            // reference and other refers to an element of the same table. Ancestors that have a
            // row of their own, as PunchStim has for RehitStim, are left out too.
            if (&other != &row && !ancestor) {
                EXPECT_FALSE(object->IsClassCRC(other.crc)) << other.name;
            }
        }

        // The factory hands out the common base type. The cast down is unchecked and rests on the
        // ancestry test above, where each row's chain ends in Event.
        Event* event = static_cast<Event*>(object);
        // Compared before any field is touched, while the object is still as the factory built it.
        EXPECT_EQ(writeRecord(*event), row.defaults);
        // CreateNewObject gives another object of the same class with its defaults, so the spoiled
        // read does not disturb the object under test.
        Event* cut = static_cast<Event*>(event->CreateNewObject());
        // One byte is missing from the end, so the last field cannot be read whole, whichever it
        // is. Even the shortest record, the sender alone, is tried this way with three of its four
        // bytes.
        EXPECT_TRUE(readRecord(*cut, row.defaults.data(), row.defaults.size() - 1).failed) << "a record cut short";

        // One field away from its default: a stored one travels, a run-time
        // one does not.
        row.field.set(*event);
        // With m_secondGlet set to 1, the record of Bor_EventAddGlet goes from the words 0, 0 to
        // 0, 1. With m_hanging set, that of Bor_EventHangOnCharacter stays the one word of the
        // sender.
        const Bytes written = writeRecord(*event);
        EXPECT_EQ(written != row.defaults, row.field.stored);
        // Starts from the defaults again, so the field can hold the new value after the read only
        // if the record carried it.
        Event* back = static_cast<Event*>(event->CreateNewObject());
        const testsupport::ReadResult read = readRecord(*back, written);
        EXPECT_FALSE(read.failed);
        // The reader must use up exactly what the writer wrote. A field that is written but not
        // read would leave bytes behind, and in a larger record the next object would start in the
        // wrong place.
        EXPECT_EQ(read.left, 0u);
        EXPECT_EQ(row.field.holds(*back), row.field.stored);
        // Writing the object just read must give the same bytes again, which covers the stored
        // fields that the row's one field case does not look at.
        EXPECT_EQ(writeRecord(*back), written);
        Event* clone = static_cast<Event*>(event->CreateNewObject());
        // The clone is held to the rule of the record and not to that of a C++ copy: a field that
        // is not stored does not reach it. Code that needs a run-time value in a clone has to set
        // it there itself.
        EXPECT_TRUE(BinaryClone<Event>(event, clone));
        EXPECT_EQ(writeRecord(*clone), written);
        EXPECT_EQ(row.field.holds(*clone), row.field.stored);
        // CreateObjectRaw and CreateNewObject leave the objects to the caller, so the original and
        // the three made from it are deleted here.
        delete clone;
        delete back;
        delete cut;
        delete event;
    }
}

TEST(Bor_GameplayEventsTest, EveryClassHasItsIdentityAncestryDefaultsAndRecord) {
    ObjectFactory factory;
    registerEvents(factory);
    // The count closes the gap that the rows leave open. expectRows finds a row without a class,
    // but a class registered without a row would go unnoticed; it makes the count larger than the
    // table.
    EXPECT_EQ(factory.getClassCount(), u32(eventRows().size())) << "every class once, nothing else";
    expectRows(factory, eventRows());
    // The classes with no entry: the same identity, ancestry and record.
    ObjectFactory unlisted;
    // expectRows creates its objects through a factory, so these classes get one that exists only
    // for this test. They are named once more here, and a new row in noEntryRows() needs its line
    // in this list.
    unlisted.RegisterObject<Bor_EventSpawnReward>();
    unlisted.RegisterObject<Bor_EventSequenceFinished>();
    unlisted.RegisterObject<Bor_EventWMShowNewNotification>();
    unlisted.RegisterObject<Bor_EventWMShow>();
    expectRows(unlisted, noEntryRows());
    // The same crcs are asked of the game's own factory, which must not know them. If one were
    // entered there, it would belong in eventRows() instead.
    for (const EventRow& row : noEntryRows())
        EXPECT_FALSE(factory.IsRegistered(row.crc)) << row.name << ": made only by its sender";
    for (const EventRow& row : genericRows())
        EXPECT_FALSE(factory.IsRegistered(row.crc)) << row.name << ": entered by the generic table";
    ObjectFactory generic;
    // The generic table enters more classes than the four rows, EventTrigger for one, so here the
    // count is not compared.
    GameplayFactoryFiller::fillEventComponents(generic);
    expectRows(generic, genericRows());
}

// The program's registration: the engine's and the gameplay layer's
// classes, then the game's, in one event factory.
TEST(Bor_GameplayEventsTest, TheGameClassesJoinTheEngineAndGameplayClasses) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillEventComponents(factory);
    // Taken between the two registrations, so that the growth can be measured. A game class whose
    // crc was already in use would add nothing to the count, and the sum below would come out too
    // small.
    const u32 before = factory.getClassCount();
    registerEvents(factory);
    EXPECT_EQ(factory.getClassCount(), before + u32(eventRows().size())) << "no game class replaces another";
    // One class from each side: EventTrigger comes from the generic table, PunchStim from the
    // game's. Both must be present once the two have been merged.
    EXPECT_TRUE(factory.IsRegistered(EventTrigger::GetClassCRCStatic()));
    EXPECT_TRUE(factory.IsRegistered(PunchStim::GetClassCRCStatic()));
}

// --- delivery to actors --------------------------------------------------------

class Recorder : public IEventListener {
public:
    // Keeps the crc and not the event, since the tests send events that live on their own stack.
    void onEvent(Event* event) override { received.push_back(event->GetObjectClassCRC()); }
    std::vector<u32> received;
};

class Bor_GameEventsActorTest : public ::testing::Test {
protected:
    // The body runs when all members have been built, so the factory inside m_actors can be filled
    // here. Every test of this fixture starts with both groups of classes registered.
    Bor_GameEventsActorTest() {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        registerEvents(m_actors.getEventsFactory());
    }

    // The order of these members counts: the id servers are built first and the actor last.
    // Destruction runs the other way round, so the actor goes while the manager and the id servers
    // are still there.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
    Actor m_actor;
};

// A listener of a base class receives the derived classes; the reward
// spawns' base has no entry, so a listener registers for each kind.
TEST_F(Bor_GameEventsActorTest, AListenerOfABaseClassReceivesTheDerivedClasses) {
    // Three ears, one for each case: a base class with a factory entry, a base class without one,
    // and two kinds registered one by one on the same listener.
    Recorder triggers, base, rewards;
    m_actor.registerEvent(EventTrigger::GetClassCRCStatic(), &triggers);
    m_actor.registerEvent(Bor_EventSpawnReward::GetClassCRCStatic(), &base);
    m_actor.registerEvent(Bor_EventSpawnRewardGlet::GetClassCRCStatic(), &rewards);
    m_actor.registerEvent(Bor_EventSpawnRewardHeart::GetClassCRCStatic(), &rewards);
    Bor_EventMagnetTrigger magnet;
    Bor_EventSpawnRewardGlet glet;
    Bor_EventSpawnRewardHeart heart;
    // Nobody listens for this kind. It would turn up in base if the listener for
    // Bor_EventSpawnReward were served, and in rewards if registering for its sister classes were
    // enough.
    Bor_EventSpawnRewardTun tun;
    Bor_EventPowerUp powerUp;
    // The element type is spelled out because the addresses have different types, from which no
    // common one could be deduced.
    for (Event* e : std::initializer_list<Event*>{&magnet, &glet, &heart, &tun, &powerUp})
        m_actor.onEvent(e);
    EXPECT_EQ(triggers.received, std::vector<u32>{Bor_EventMagnetTrigger::GetClassCRCStatic()});
    // None of the three reward events reached it, although all three derive from the class it
    // registered for.
    EXPECT_TRUE(base.received.empty());
    // The order is compared too: the events arrive in the order in which they were sent.
    EXPECT_EQ(rewards.received, (std::vector<u32>{Bor_EventSpawnRewardGlet::GetClassCRCStatic(),
                                                  Bor_EventSpawnRewardHeart::GetClassCRCStatic()}));
}

// An actor that answers none of them sends every query back as it was
// built: answers that mean no or nothing, or yes where the default is yes.
TEST_F(Bor_GameEventsActorTest, QueriesNobodyAnswersComeBackWithTheirDefaults) {
    // Gives the actor a listener for an event that is not sent, so that the queries meet an actor
    // with a registration that does not fit and not just an empty one.
    Recorder other;
    m_actor.registerEvent(Bor_EventTakeTooth::GetClassCRCStatic(), &other);

    Bor_EventQueryHangInfo hang;
    Bor_EventQueryHitType hitType;
    Bor_EventQueryCanMurkelify murkelify;
    Bor_EventQueryMurkelificationPosition murkelPos;
    Bor_EventCanBeVacuum canBeVacuum;
    Bor_EventIsInfluencedByVacuum influenced;
    Bor_EventQueryAIData aiData;
    Bor_EventQueryPedestalInfo pedestal;
    Bor_EventQueryWindTunnelInfo tunnel;
    Bor_EventQueryDisableAirControlInfo airControl;
    Bor_EventAIQueryNextOrder nextOrder;
    Bor_EventBounceToLayer bounce;
    for (Event* e : std::initializer_list<Event*>{&hang, &hitType, &murkelify, &murkelPos, &canBeVacuum, &influenced,
                                                  &aiData, &pedestal, &tunnel, &airControl, &nextOrder, &bounce})
        m_actor.onEvent(e);
    EXPECT_TRUE(other.received.empty());

    EXPECT_FALSE(hang.m_hangObject.isValid());
    // An index of -1 and not 0, so that an asker can tell no answer from the first index. The hit
    // type and the tunnel below use -1 in the same way.
    EXPECT_EQ(hang.m_hangIndex, -1);
    EXPECT_EQ(hang.m_hangValue, 1);
    EXPECT_EQ(hang.m_firstKind, 0);
    EXPECT_EQ(hang.m_secondKind, 0);
    EXPECT_EQ(hitType.m_hitType, -1);
    EXPECT_EQ(murkelify.m_canMurkelify, 0) << "a victim that does not answer is not taken over";
    EXPECT_EQ(murkelPos.m_position, Vec3d::Zero);
    // These two start as yes: an actor that wants no part in the vacuum has to answer, while
    // silence means that it takes part.
    EXPECT_EQ(canBeVacuum.m_canBeVacuumed, 1);
    EXPECT_EQ(influenced.m_influenced, 1);
    EXPECT_EQ(aiData.m_softCollRadius, 0.f);
    EXPECT_EQ(aiData.m_factor, 1.f);
    EXPECT_EQ(pedestal.m_supported.size(), 0u);
    EXPECT_EQ(pedestal.m_isPedestal, 0);
    // Starts at 1 although the answer beside it, m_isPedestal, starts at 0. The flag alone
    // therefore does not show that a pedestal has answered.
    EXPECT_EQ(pedestal.m_flag, 1);
    EXPECT_EQ(tunnel.m_tunnel, -1);
    EXPECT_EQ(airControl.m_flag2, 1);
    // The query holds an order of its own with the defaults that an order event has, 0.3 and 3 as
    // in the row of Bor_EventAIOrder. The values look usable, so it is the invalid id below that
    // shows no order was put in.
    EXPECT_EQ(nextOrder.m_nextOrder.m_distance, 0.3f);
    EXPECT_EQ(nextOrder.m_nextOrder.m_duration, 3.f);
    EXPECT_FALSE(nextOrder.m_nextOrder.m_id.isValid());
    EXPECT_EQ(bounce.m_handled, 0);
}

// --- records that are easy to get wrong ----------------------------------------

template <class T>
T readBack(const Bytes& bytes, u32* left = nullptr) {
    // Reads the bytes into a new event of class T and returns it by value, so T has to be default
    // constructible and copyable.
    T event;
    const testsupport::ReadResult read = readRecord(event, bytes);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed read the test goes on with whatever was read.
    EXPECT_FALSE(read.failed);
    // A caller that passes a pointer gets the number of unread bytes and judges it himself.
    // Without one, any byte left over is a failure.
    if (left)
        *left = read.left;
    else
        EXPECT_EQ(read.left, 0u);
    return event;
}

// The table compares whole records, where two fields with the same default could change places
// unseen. Here nearly every word has a value of its own, and each is looked for in the field it
// belongs to.
TEST(Bor_GameplayEventsTest, HandWrittenRecordsReadIntoTheirFieldsInTheirOrder) {
    // The magnet: exactly sender, activated, activator, force.
    const Bor_EventMagnetTrigger magnet = readBack<Bor_EventMagnetTrigger>(rec({1, 1, 5, f(2.5f)}));
    EXPECT_EQ(magnet.getSender(), ObjectRef(1u));
    EXPECT_EQ(magnet.m_activated, 1);
    EXPECT_EQ(magnet.getActivator(), ObjectRef(5u));
    EXPECT_EQ(magnet.m_force, 2.5f);

    // The reward spawns: the speed variation before the speed; the Glet
    // value last, and the heart without it.
    const Bytes gletBytes = rec({2, 3, 0, f(10.f), f(0.25f), f(2.f), f(300.f), f(0.5f), 9});
    // The variation is 10 and the speed 300, so reading them in the more natural order, speed
    // first, would show at once.
    const Bor_EventSpawnRewardGlet glet = readBack<Bor_EventSpawnRewardGlet>(gletBytes);
    EXPECT_EQ(glet.m_numRewards, 3u);
    EXPECT_EQ(glet.m_forPlayersOnly, 0);
    EXPECT_EQ(glet.m_ejectionSpeedVariation, 10.f);
    EXPECT_EQ(glet.m_ejectionAngleSpread, Angle(0.25f));
    EXPECT_EQ(glet.m_ejectionParam, 2.f);
    EXPECT_EQ(glet.m_ejectionSpeed, 300.f);
    EXPECT_EQ(glet.m_ejectionAngle, Angle(0.5f));
    EXPECT_EQ(glet.m_gletValue, 9);
    u32 left = 0;
    // The same 36 bytes are read as a heart, which takes eight of the nine words and leaves four
    // bytes. The shared part ahead of the Glet value is therefore laid out alike in both classes.
    const Bor_EventSpawnRewardHeart heart = readBack<Bor_EventSpawnRewardHeart>(gletBytes, &left);
    EXPECT_EQ(left, 4u) << "the heart stops before the Glet value";
    EXPECT_EQ(heart.m_ejectionSpeed, 300.f);
    // The default record shows values without names, and some of them are equal: the ejection
    // parameter and the angle are both zero there. These lines say which field holds which
    // default.
    const Bor_EventSpawnReward defaults;
    EXPECT_EQ(defaults.m_numRewards, 1u);
    EXPECT_EQ(defaults.m_forPlayersOnly, 1);
    EXPECT_EQ(defaults.m_ejectionParam, 0.f) << "no ejection";
    // The axis has no word in the record, so the row in the table cannot show its default.
    EXPECT_EQ(defaults.m_ejectionAxis, Vec2d(1.f, 0.f));

    // The page change: three points, direction, destination door, speed,
    // activate checkpoint, flag; the source door is not in the record.
    Bytes pageBytes =
        rec({0, f(1.f), f(2.f), f(3.f), f(4.f), f(5.f), f(6.f), f(7.f), f(8.f), f(9.f), AllOnes, 12, f(1.5f), 1, 2});
    const Bor_EventTriggerChangePage page = readBack<Bor_EventTriggerChangePage>(pageBytes);
    EXPECT_EQ(page.m_enterPoint, Vec3d(1.f, 2.f, 3.f));
    // The middle point is not looked at by name here; the event built below has 4, 5, 6 in that
    // place and must give the same record.
    EXPECT_EQ(page.m_finalPoint, Vec3d(7.f, 8.f, 9.f));
    // The word with all bits set comes back as -1, so the direction keeps its sign on the way
    // through an unsigned word.
    EXPECT_EQ(page.m_direction, -1);
    EXPECT_EQ(page.m_destinationDoor.getValue(), 12u);
    EXPECT_EQ(page.m_speed, 1.5f);
    EXPECT_EQ(page.m_activateCheckpoint, 1);
    EXPECT_EQ(page.m_flag, 2);
    // Filled by the constructor with the same values plus a source door of 13. As the record has
    // to equal pageBytes, the 13 appears nowhere in it, and the destination 12 must be the first
    // of the two door arguments.
    Bor_EventTriggerChangePage built(ObjectRef(0u), Vec3d(1.f, 2.f, 3.f), Vec3d(4.f, 5.f, 6.f), Vec3d(7.f, 8.f, 9.f),
                                     -1, ActorRef(ObjectRef(12u)), ActorRef(ObjectRef(13u)), 1.5f, 1, 2);
    EXPECT_EQ(writeRecord(built), pageBytes) << "the source door stays out";

    // The order: after the sender the id, two floats and the wait mode.
    const Bor_EventAIOrder order = readBack<Bor_EventAIOrder>(rec({4, 0x1234u, f(0.5f), f(6.f), 2}));
    // The id travels as its number, not as a text: 0x1234 is taken over as it is and not hashed
    // again.
    EXPECT_EQ(order.m_id, StringID(0x1234u));
    EXPECT_EQ(order.m_distance, 0.5f);
    EXPECT_EQ(order.m_duration, 6.f);
    EXPECT_EQ(order.m_waitMode, 2);

    // The shooter spawner's data: the timed spawner's five fields; its id
    // is not read.
    const Bor_EventShooterSpawnerDataSet spawner =
        readBack<Bor_EventShooterSpawnerDataSet>(rec({0, f(0.5f), f(2.f), 3, 4, f(1.f)}));
    EXPECT_EQ(spawner.getDelay(), 0.5f);
    EXPECT_EQ(spawner.getInterval(), 2.f);
    EXPECT_EQ(spawner.getPerBurst(), 3);
    EXPECT_EQ(spawner.getBursts(), 4);
    EXPECT_EQ(spawner.getBurstDelay(), 1.f);
    // The six words are the sender and the five values above. readBack accepts no leftover bytes,
    // so the id has no word of its own and keeps its invalid default.
    EXPECT_FALSE(spawner.m_spawnerId.isValid());

    // The path node: its margins as nested objects after the floats.
    Bor_EventNodeReached node;
    // Eight different values, so that a swap of the two margins or of two sides within one would
    // change the bytes.
    node.m_ejectMargin = Margin(1.f, 2.f, 3.f, 4.f);
    node.m_deathMargin = Margin(5.f, 6.f, 7.f, 8.f);
    const Bytes nodeBytes = writeRecord(node);
    const Bytes margins = rec({f(1.f), f(2.f), f(3.f), f(4.f), f(5.f), f(6.f), f(7.f), f(8.f)});
    // Guards the iterator arithmetic in the next line: with a record shorter than the margins,
    // end() minus their size would point before its beginning.
    ASSERT_GE(nodeBytes.size(), margins.size());
    // Only the last 32 bytes are compared, two margins of four floats each. The words in front of
    // them are covered by the row in the table.
    EXPECT_TRUE(std::equal(margins.begin(), margins.end(), nodeBytes.end() - margins.size()));
    const Bor_EventNodeReached nodeBack = readBack<Bor_EventNodeReached>(nodeBytes);
    // The last float of the whole record. It comes out as 8 only if everything before it was read
    // at its proper length.
    EXPECT_EQ(nodeBack.m_deathMargin.m_bottom, 8.f);
}

// Receive-hit types outside the named ones are kept as they are.
TEST(Bor_GameplayEventsTest, EveryReceiveHitTypeReadsBackUnchanged) {
    // The list mixes neighbouring values with a negative one and a large one. A read that forced
    // unknown numbers into a range or onto a default would change at least one of them.
    for (i32 type : {-1, 0, 1, 2, 3, 7, 8, 9, 1000}) {
        PunchStim punch;
        punch.m_receiveHitType = type;
        EXPECT_EQ(readBack<PunchStim>(writeRecord(punch)).m_receiveHitType, type) << type;
    }
}

// The world-map unlock's spots and the HUD texts go through the counted
// forms; a count beyond the bytes left fails before the list grows.
TEST(Bor_GameplayEventsTest, ListsAndTextsAreCountedAndCheckedAgainstTheBytesLeft) {
    Bor_EventWorldMapUnlock unlock;
    unlock.m_spots.push_back(StringID(0xAu));
    unlock.m_spots.push_back(StringID(0xBu));
    unlock.m_newCurrentSpot = StringID(0xCu);
    const Bytes bytes = writeRecord(unlock);
    // After the sender comes the count 2, then the two spots in the order they were added. The new
    // current spot, 0xC, stands behind them with one word between.
    EXPECT_EQ(bytes, rec({0, 2, 0xA, 0xB, 0, 0xC, 0}));
    const Bor_EventWorldMapUnlock back = readBack<Bor_EventWorldMapUnlock>(bytes);
    ASSERT_EQ(back.m_spots.size(), 2u);
    EXPECT_EQ(back.m_spots[1], StringID(0xBu));

    Bytes huge = bytes;
    // Byte 4 is the highest byte of the second word, so the count 00 00 00 02 turns into 10 00 00
    // 02 while the bytes behind it stay the same.
    huge[4] = 0x10; // a count of 0x10000002
    Bor_EventWorldMapUnlock failed;
    // The list is given one spot beforehand. Finding it empty after the failed read shows that the
    // read cleared it and then added nothing; without this spot, an untouched list would look the
    // same.
    failed.m_spots.push_back(StringID(1u));
    EXPECT_TRUE(readRecord(failed, huge).failed);
    EXPECT_TRUE(failed.m_spots.empty());

    Bor_EventHUDSetText text;
    text.m_itemName = String8("score");
    text.m_textId = String8("T1");
    const Bytes textBytes = writeRecord(text);
    // The sender takes 4 bytes, then each text has a length word and its letters: 4 and 5 for
    // score, 4 and 2 for T1, together 19. There is no closing zero and no padding.
    EXPECT_EQ(textBytes.size(), 4u + 4 + 5 + 4 + 2);
    const Bor_EventHUDSetText textBack = readBack<Bor_EventHUDSetText>(textBytes);
    EXPECT_EQ(textBack.m_itemName, String8("score"));
    EXPECT_EQ(textBack.m_textId, String8("T1"));
    Bytes longText = textBytes;
    // Byte 7 is the lowest byte of the first length, so 5 becomes 64. Only 11 of the 19 bytes
    // follow that length, and the read must fail without reaching past them.
    longText[7] = 0x40; // the first text claims 64 bytes
    Bor_EventHUDSetText cut;
    EXPECT_TRUE(readRecord(cut, longText).failed);
}

// Copies of the classes that own a text, a list or a spline hold their own.
TEST(Bor_GameplayEventsTest, CopiesOfOwningClassesHoldTheirOwnTextsListsAndPaths) {
    Bor_EventWorldMapUnlock unlock;
    unlock.m_spots.push_back(StringID(1u));
    // In each of these cases the original is changed after the copy was made. A copy that shared
    // the memory would show the new value.
    Bor_EventWorldMapUnlock unlockCopy(unlock);
    unlock.m_spots[0] = StringID(2u);
    EXPECT_EQ(unlockCopy.m_spots[0], StringID(1u));

    Bor_EventHUDSetText text;
    text.m_itemName = String8("a");
    // Made empty and then assigned, so this one goes through the assignment operator; the other
    // cases use the copy constructor.
    Bor_EventHUDSetText textCopy;
    textCopy = text;
    text.m_itemName = String8("b");
    EXPECT_EQ(textCopy.m_itemName, String8("a"));

    Bor_EventStargateUse gate;
    gate.m_path.AddSplinePoint(Vec3d(1.f, 0.f, 0.f), Spline::interp_linear, 0.f);
    Bor_EventStargateUse gateCopy(gate);
    // The original now has two points. The copy must still report the one it was made with.
    gate.m_path.AddSplinePoint(Vec3d(2.f, 0.f, 0.f), Spline::interp_linear, 1.f);
    EXPECT_EQ(gateCopy.m_path.GetNumPoints(), 1u);

    Bor_EventSpawnRewardGlet reward;
    // This list has no word in the record of nine words, so a clone through the record would lose
    // it. A C++ copy has to carry it along, and as a list of its own.
    reward.m_spawnedRewards.push_back(ObjectRef(3u));
    Bor_EventSpawnRewardGlet rewardCopy(reward);
    reward.m_spawnedRewards[0] = ObjectRef(4u);
    EXPECT_EQ(rewardCopy.m_spawnedRewards[0], ObjectRef(3u));
}

TEST(Bor_GameplayEventsTest, TheRewardPickUpsAnswerTheirOwnActivators) {
    Bor_EventRewardPickedUp picked;
    // The calls go through a reference to the base class, as they do in code that knows only
    // Event, so it is the overrides that are tested and not the fields.
    Event& asEvent = picked;
    asEvent.setActivator(ObjectRef(8u));
    EXPECT_EQ(picked.m_activator, ObjectRef(8u));
    EXPECT_EQ(asEvent.getActivator(), ObjectRef(8u));

    Bor_EventSetPickedUp setPicked;
    // Given a different number on purpose: if the activator were taken from this field, the answer
    // would be 5 and not 9.
    setPicked.m_value = 5u;
    setPicked.m_activator = ObjectRef(9u);
    Event& setAsEvent = setPicked;
    EXPECT_EQ(setAsEvent.getActivator(), ObjectRef(9u)) << "the second word";
    // In this class only the getter leads to m_activator. Code that has to name the activator must
    // write the field, since the setter of the base leaves it at 9.
    setAsEvent.setActivator(ObjectRef(1u));
    EXPECT_EQ(setPicked.m_activator, ObjectRef(9u)) << "it sets nothing";
}

// At most ten supported actors: the eleventh is dropped.
TEST(Bor_GameplayEventsTest, ThePedestalListKeepsTenActors) {
    Bor_EventQueryPedestalInfo pedestal;
    // The return value is checked for each of the ten, so the full size is reached without an
    // early refusal.
    for (u32 i = 1; i <= 10; ++i)
        EXPECT_TRUE(pedestal.addSupported(ObjectRef(i)));
    EXPECT_FALSE(pedestal.addSupported(ObjectRef(11u)));
    ASSERT_EQ(pedestal.m_supported.size(), 10u);
    // The last entry is still the tenth actor: the eleventh neither replaced it nor pushed an
    // older one out.
    EXPECT_EQ(pedestal.m_supported.back(), ObjectRef(10u));
}

TEST(Bor_GameplayEventsTest, ConstructorsWithArgumentsFillTheirFields) {
    const Bor_EventSwingLatch latch(ObjectRef(2u), 0.5f, Angle(1.f), 3.f);
    EXPECT_EQ(latch.getSender(), ObjectRef(2u));
    EXPECT_EQ(latch.m_swingAngle, Angle(1.f));
    // The default angle is a quarter turn, so the 1 above can only have come from the argument.
    EXPECT_EQ(Bor_EventSwingLatch().m_swingAngle, Angle(MTH_PI / 2.f));
    const Bor_EventJumpToPos jump(ObjectRef(3u), 4u, 0.75f);
    EXPECT_EQ(jump.m_target, ObjectRef(3u));
    EXPECT_EQ(jump.m_mode, 4u);
    // Not among the arguments, so it must keep its default in the constructor that fills the rest.
    // The same goes for m_handled of the bounce and m_apply of the door below.
    EXPECT_EQ(jump.m_flag, 0);
    EXPECT_EQ(Bor_EventJumpToPos().m_mode, 0xFFFFFFFFu);
    const Bor_EventBounceToLayer bounce(1.f, 2.f, 3.f, ObjectRef(4u), Vec2d(5.f, 6.f), 7u);
    EXPECT_EQ(bounce.m_time2, 3.f);
    EXPECT_EQ(bounce.m_layer, 7u);
    EXPECT_EQ(bounce.m_handled, 0);
    const Bor_DoorTeleport door(Vec3d(1.f, 2.f, 3.f), 0.5f, 6.f, 7.f);
    EXPECT_EQ(door.m_position, Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(door.m_angle, 0.5f);
    EXPECT_EQ(door.m_apply, 1);
    EXPECT_EQ(door.m_value1, 7.f);
    Bor_EventQueryDoorData doorData;
    // Filled by a setter and not by a constructor: a query is sent empty, and the one who answers
    // writes both points and the flag in a single call.
    doorData.setData(Vec2d(1.f, 2.f), Vec2d(3.f, 4.f), 1);
    EXPECT_EQ(doorData.m_exitPoint, Vec2d(3.f, 4.f));
    EXPECT_EQ(doorData.m_flag, 1);
    const Bor_EventTeleportUsed used(ObjectRef(5u), ObjectRef(6u), Vec2d(7.f, 8.f));
    EXPECT_EQ(used.getSender(), ObjectRef(5u));
    EXPECT_EQ(used.m_usedObject, ObjectRef(6u));
    const Bor_EventTriggerStargate gate(ObjectRef(9u), Vec3d(1.f, 1.f, 1.f), 2.f);
    EXPECT_EQ(gate.getSender(), ObjectRef(9u));
    EXPECT_EQ(gate.m_speed, 2.f);
    const EventPlayerHpChanged hp;
    EXPECT_EQ(hp.m_player, nullptr);
    // Without a player the value is -1 and not 0, so an event that was never filled cannot be
    // taken for a player with no points left.
    EXPECT_EQ(hp.m_value, -1);
}

// --- an authored event in a template --------------------------------------------

class SpawnRewardCopies : public IEventListener {
public:
    // The event is turned into bytes while it is being delivered, because nothing promises that
    // the relayed copy still exists after onEvent returns.
    void onEvent(Event* event) override { records.push_back(writeRecord(*event)); }
    std::vector<Bytes> records;
};

// A relay whose output is a Glet request, cooked by the template's own
// writer: it reads only once the game's classes are in the event factory,
// and then relays a copy equal to the authored one.
TEST(Bor_GameplayEventsTest, ARelayTemplateReadsAGletRequestAndRelaysAnEqualCopy) {
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    // Only the generic classes for now. The game's are held back until line by line the first read
    // has been seen to fail, so registerEvents must not move up to here.
    GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());

    Bytes cooked;
    Bytes authored;
    {
        // The block ends the life of the written template before anything is read. What passes on
        // to the rest of the test is only the two byte lists.
        RelayEventComponent_Template written;
        written.getRelays().resize(1);
        RelayData& relay = written.getRelays()[0];
        relay.m_eventIn = new Bor_EventTakeTooth();
        Bor_EventSpawnRewardGlet* glet = new Bor_EventSpawnRewardGlet();
        glet->m_numRewards = 4;
        glet->m_ejectionSpeed = 120.f;
        glet->m_ejectionParam = 1.f;
        glet->m_gletValue = 7;
        glet->m_earner = ObjectRef(3u); // run time: not authored
        relay.m_eventOut = glet;
        relay.m_relayToChildren = 0;
        // Written before the sender is changed, so the cooked template holds the request without
        // one. The lines after it only prepare the record to compare with.
        cooked = writeRecord(written);
        // The relayed event is expected to bear the sender of the event that set it off, here the
        // 5 that the tooth gets further down.
        glet->setSender(ObjectRef(5u));
        // The earner is no part of the record, so clearing it does not alter the bytes; it only
        // makes the object match what a reader would get.
        glet->m_earner = ObjectRef();
        authored = writeRecord(*glet);
    }

    // A class the event factory lacks fails the read: its record has no
    // size to skip it by.
    RelayEventComponent_Template lacking;
    {
        // The serializer is set up by hand here, since the test wants the cause of the failure and
        // not just the fact that reading failed.
        ArchiveMemory archive(cooked.data(), u32(cooked.size()));
        CSerializerObjectBinary s(&archive);
        lacking.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
    }
    // The relay that could not be read is not left behind half filled, with an incoming event and
    // no outgoing one.
    EXPECT_TRUE(lacking.getRelays().empty());

    // The same bytes are readable from here on. Nothing but this registration has changed between
    // the two reads, so the missing classes were the only obstacle.
    registerEvents(actors.getEventsFactory());
    RelayEventComponent_Template tpl;
    const testsupport::ReadResult read = readRecord(tpl, cooked);
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    ASSERT_EQ(tpl.getRelays().size(), 1u);
    // The outgoing event is held by a pointer to its base, so the cast is needed to show that the
    // class was restored and not just some event.
    ASSERT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(tpl.getRelays()[0].m_eventOut), nullptr);

    // Declared after the template, so it is destroyed before it. The component on it works with
    // that template through the pointer given by setTemplate, which must stay valid until then.
    Actor owner;
    RelayEventComponent* component = static_cast<RelayEventComponent*>(tpl.createComponent());
    component->setTemplate(&tpl);
    owner.addComponent(component);
    // Called by hand, as no scene loads this actor. The template has to be set and the component
    // attached by this time.
    component->onActorLoaded(Pickable::HotReloadType(0));
    SpawnRewardCopies copies;
    owner.registerEvent(Bor_EventSpawnRewardGlet::GetClassCRCStatic(), &copies);
    Bor_EventTakeTooth tooth;
    tooth.setSender(ObjectRef(5u));
    owner.onEvent(&tooth);
    ASSERT_EQ(copies.records.size(), 1u);
    // Equal bytes mean that the count 4, the speed 120, the parameter 1 and the Glet value 7 all
    // came through the cooking, the reading and the relay, along with the sender 5.
    EXPECT_EQ(copies.records[0], authored);
}

} // namespace bor_gameplayeventstest
