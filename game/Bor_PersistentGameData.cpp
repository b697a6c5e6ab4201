/*
 * Saves, copies and totals the game's progress as a tree: the universe maps tags to levels, and a
 * level maps keys to scene records. Serialisation runs down that tree, with the base's part ahead
 * of the game's fields at each step, and the same calls serve reading and writing. Cage, relic and
 * tooth totals are not stored but worked out by walking the scene records when asked; only the
 * returned-teeth count is a stored snapshot of such a walk. Map entries are cast to the game's
 * class before use, so null entries and entries of another class drop out of the walks.
 */
#include "game/Bor_PersistentGameData.h"

#include "core/container/Vector.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

constexpr u32 PlayerSlots = 4;

// SpotStateCount sizes this table and also bounds the check on reading, so a new state needs its
// enum value, its row here and a larger count together.
const CSerializerObject::EnumValue SpotStates[SpotStateCount] = {
    {Spot_Closed, "Spot_Closed"},   {Spot_Open, "Spot_Open"},           {Spot_Locked, "Spot_Locked"},
    {Spot_Started, "Spot_Started"}, {Spot_Completed, "Spot_Completed"},
};

// A spot state outside its five values fails the read (and reads as closed):
// nothing indexes by an unchecked state.
void serializeSpotState(CSerializerObject* serializer, ESpot_State& state) {
    serializer->SerializeEnum(nullptr, state, SpotStates, SpotStateCount);
    // The cast to unsigned lets one comparison reject both ends: 5 is too large, and -1 becomes
    // 0xFFFFFFFF. Writing skips the check.
    if (serializer->isReading() && u32(state) >= SpotStateCount) {
        // Reported before the state is overwritten, so the failure carries the value that was read
        // and not Spot_Closed.
        serializer->failRead(ReadFailureCause::BadValue, u32(state), 4);
        state = Spot_Closed;
    }
}

// Fills an array with count zeros.
template <class T>
void resetArray(SafeArray<T>& array, u32 count) {
    array.clear();
    array.resize(count);
    // Writes every element, so the zeros do not depend on what resize leaves in new entries.
    for (u32 i = 0; i < array.size(); ++i)
        array[i] = T(0);
}

// An object group around a value's own serialisation.
template <class F>
void inGroup(CSerializerObject* serializer, F body) {
    // When the group does not open, body is skipped and its fields keep the values they had; the
    // close runs only for a group that opened.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        body();
        serializer->CloseObjectGroup();
    }
}

} // namespace

// --- AbsoluteObjectPath --------------------------------------------------------

void AbsoluteObjectPath::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    inGroup(serializer, [&] {
        m_path.Serialize(serializer, flags);
        serializer->Serialize(nullptr, m_levelTag);
    });
}

// --- Bor_PersistentGameData_ISD ------------------------------------------------

void Bor_PersistentGameData_ISD::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PersistentGameData_ISD::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_markedObjects, flags);
    serializer->Serialize(nullptr, m_takenTeeth, flags);
    serializer->Serialize(nullptr, m_seenCutScenes, flags);
    serializer->Serialize(nullptr, m_takenRelicMask);
    serializer->Serialize(nullptr, m_brokenCageMask);
}

void Bor_PersistentGameData_ISD::clear() {
    m_markedObjects.clear();
    m_takenTeeth.clear();
    m_seenCutScenes.clear();
    m_takenRelicMask = 0;
    m_brokenCageMask = 0;
}

void Bor_PersistentGameData_ISD::copyFrom_Base(const PersistentGameData_ISD* other) {
    // The cast and the self test come before any assignment, so a rejected source leaves this
    // record as it was.
    const Bor_PersistentGameData_ISD* from = DynamicCast<Bor_PersistentGameData_ISD>(other);
    if (!from || from == this)
        return;
    m_markedObjects = from->m_markedObjects;
    m_takenTeeth = from->m_takenTeeth;
    m_seenCutScenes = from->m_seenCutScenes;
    m_takenRelicMask = from->m_takenRelicMask;
    m_brokenCageMask = from->m_brokenCageMask;
}

bool Bor_PersistentGameData_ISD::isObjectTaken(const PackedObjectPathList& list, const PackedObjectPath& path) {
    return list.find(path) >= 0;
}

void Bor_PersistentGameData_ISD::setIsObjectTaken(PackedObjectPathList& list, const PackedObjectPath& path, int taken) {
    // One lookup serves both branches and makes the list behave as a set: adding twice leaves one
    // entry, and removing an absent path does nothing. The tooth totals rely on this, since they
    // use the list's size. Order is not kept: removing A from A, B, C leaves C, B.
    const i32 at = list.find(path);
    if (taken) {
        if (at < 0)
            list.push_back(path);
    } else if (at >= 0) {
        list.removeAtUnordered(u32(at));
    }
}

void Bor_PersistentGameData_ISD::setMaskBit(u32& mask, u32 index, int set) {
    // Index 5 gives bit 5, 70 wraps to bit 6, and 40 stays 40 and is dropped by the test below.
    // That test must precede the shift, because shifting a 32-bit value by 32 or more is
    // undefined.
    const u32 bit = index % 64;
    if (bit >= MaskBits)
        return;
    if (set)
        mask |= 1u << bit;
    else
        mask &= ~(1u << bit);
}

bool Bor_PersistentGameData_ISD::testMaskBit(u32 mask, u32 index) {
    // Must reduce the index exactly as setMaskBit does. The range test stands first so that
    // short-circuiting keeps an oversized shift from being evaluated.
    const u32 bit = index % 64;
    return bit < MaskBits && (mask & (1u << bit)) != 0;
}

// --- Bor_PersistentGameData_Level ----------------------------------------------

Bor_PersistentGameData_Level::Bor_PersistentGameData_Level()
    : m_challengeMask(0), m_spotState(Spot_Closed), m_bestTimeAttackTime(NoTime), m_bestGletAttack(0), m_hasWarning(0),
      m_skipped(0) {}

void Bor_PersistentGameData_Level::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PersistentGameData_Level::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_cageMapDoorsPassed, flags);
    serializer->Serialize(nullptr, m_challengeMask);
    serializeSpotState(serializer, m_spotState);
    serializer->Serialize(nullptr, m_bestTimeAttackTime);
    serializer->Serialize(nullptr, m_bestGletAttack);
    serializer->Serialize(nullptr, m_hasWarning);
    serializer->Serialize(nullptr, m_skipped);
    // The two nested groups are part of the saved form, although they hold a single record;
    // dropping one would change the layout.
    inGroup(serializer, [&] {
        inGroup(serializer, [&] {
            Bor_PersistentGameData_LevelTracking& t = m_tracking;
            serializer->Serialize(nullptr, t.m_value0);
            serializer->Serialize(nullptr, t.m_value1);
            serializer->Serialize(nullptr, t.m_value2);
            serializer->Serialize(nullptr, t.m_value3);
            serializer->Serialize(nullptr, t.m_value4);
            // The float is stored between m_value4 and m_value5, unlike its place in the struct,
            // so this sequence and not the declaration gives the layout.
            serializer->Serialize(nullptr, t.m_floatValue);
            serializer->Serialize(nullptr, t.m_value5);
            serializer->Serialize(nullptr, t.m_value6);
        });
    });
}

// setFrom also calls this directly, to fill a scene slot that the copied level left empty.
PersistentGameData_ISD* Bor_PersistentGameData_Level::createNewISD() const {
    return new (MemoryId::mId_Gameplay) Bor_PersistentGameData_ISD();
}

void Bor_PersistentGameData_Level::copyFrom_Base(const PersistentGameData_Level* other) {
    // Runs before the class check, so a source of another class still goes through the base's copy
    // while the fields below stay unchanged.
    PersistentGameData_Level::copyFrom_Base(other);
    const Bor_PersistentGameData_Level* from = DynamicCast<Bor_PersistentGameData_Level>(other);
    if (!from || from == this)
        return;
    m_cageMapDoorsPassed = from->m_cageMapDoorsPassed;
    m_challengeMask = from->m_challengeMask;
    m_spotState = from->m_spotState;
    m_bestTimeAttackTime = from->m_bestTimeAttackTime;
    m_bestGletAttack = from->m_bestGletAttack;
    m_hasWarning = from->m_hasWarning;
    m_skipped = from->m_skipped;
    m_tracking = from->m_tracking;
}

void Bor_PersistentGameData_Level::setFrom(const Bor_PersistentGameData_Level* other, int keepSeenCutScenes) {
    struct Kept {
        StringID key;
        PackedObjectPathList seen;
    };
    // The lists are copied by value before copyFrom_Base runs, because that call replaces the
    // scene records they come from. Copying a record onto itself loses nothing, so nothing is
    // gathered then.
    Vector<Kept> kept;
    if (keepSeenCutScenes && other != this)
        for (const auto& entry : getISDs())
            if (const Bor_PersistentGameData_ISD* isd = DynamicCast<Bor_PersistentGameData_ISD>(entry.second))
                kept.push_back(Kept{entry.first, isd->m_seenCutScenes});
    copyFrom_Base(other);
    for (const Kept& k : kept) {
        // A reference to the map's own pointer, so a record created below is stored in the map. A
        // scene absent from other gets an entry here and, apart from its seen cut scenes, a blank
        // record.
        PersistentGameData_ISD*& slot = getISDs()[k.key];
        if (!slot)
            slot = createNewISD();
        // Adding through setIsObjectTaken avoids duplicates: kept scenes A, B merged into copied
        // B, C give B, C, A.
        if (Bor_PersistentGameData_ISD* isd = DynamicCast<Bor_PersistentGameData_ISD>(slot))
            for (u32 j = 0; j < k.seen.size(); ++j)
                Bor_PersistentGameData_ISD::setIsObjectTaken(isd->m_seenCutScenes, k.seen[j], 1);
    }
}

u32 Bor_PersistentGameData_Level::getBrokenCageMask() const {
    // Combining with OR counts a cage marked in two scenes once: masks 0b0011 and 0b0110 give
    // 0b0111, three cages and not four. A level without scene records gives 0.
    u32 mask = 0;
    for (const auto& entry : getISDs())
        if (const Bor_PersistentGameData_ISD* isd = DynamicCast<Bor_PersistentGameData_ISD>(entry.second))
            mask |= isd->m_brokenCageMask;
    return mask;
}

u32 Bor_PersistentGameData_Level::getTakenRelicMask() const {
    u32 mask = 0;
    for (const auto& entry : getISDs())
        if (const Bor_PersistentGameData_ISD* isd = DynamicCast<Bor_PersistentGameData_ISD>(entry.second))
            mask |= isd->m_takenRelicMask;
    return mask;
}

u32 Bor_PersistentGameData_Level::getTakenToothCount() const {
    // Unlike the masks, list sizes are added with no comparison between scenes: three teeth in one
    // and two in another give 5.
    u32 count = 0;
    for (const auto& entry : getISDs())
        if (const Bor_PersistentGameData_ISD* isd = DynamicCast<Bor_PersistentGameData_ISD>(entry.second))
            count += isd->m_takenTeeth.size();
    return count;
}

u32 Bor_PersistentGameData_Level::countBits(unsigned int value) {
    u32 count = 0;
    // Each pass clears the lowest set bit, so the loop runs once per set bit: 22 (0b10110) becomes
    // 20, 16, then 0, giving 3. Zero skips the loop.
    for (; value; value &= value - 1)
        ++count;
    return count;
}

// --- the universe's plain records ---------------------------------------------

void Bor_PersistentGameData_Score::reset() { resetArray(m_perPlayer, PlayerSlots); }

void Bor_PersistentGameData_UniverseTracking::reset() {
    resetArray(m_floatPerPlayer, PlayerSlots);
    resetArray(m_uintPerPlayer, PlayerSlots);
}

void Bor_PersistentGameData_WorldMap::WorldInfo::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    inGroup(serializer, [&] {
        serializeSpotState(serializer, m_state);
        serializer->Serialize(nullptr, m_hasWarning);
    });
}

void Bor_PersistentGameData_WorldMap::reset() {
    m_worldInfos.clear();
    m_currentWorld.clear();
    m_currentWorldTag.invalidate();
    m_currentLevel.clear();
    m_currentLevelTag.invalidate();
    // All ones and not zero, so that a real count of 0 still differs from the reset value.
    m_lastBrizzleCount = 0xFFFFFFFFu;
    m_lastToothCount = 0xFFFFFFFFu;
}

// The two last counts are never written or read.
void Bor_PersistentGameData_WorldMap::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Since the two last counts are left out, reading a save into an existing record leaves them
    // as they were.
    inGroup(serializer, [&] {
        serializer->Serialize(nullptr, m_worldInfos, flags);
        serializer->Serialize(nullptr, m_currentWorld);
        serializer->Serialize(nullptr, m_currentWorldTag);
        serializer->Serialize(nullptr, m_currentLevel);
        serializer->Serialize(nullptr, m_currentLevelTag);
    });
}

// --- Bor_PersistentGameData_Universe -------------------------------------------

Bor_PersistentGameData_Universe::Bor_PersistentGameData_Universe()
    : m_returnedTeethCount(0), m_sprintTutorialDisabled(0), m_knownCostumeCount(0) {}

void Bor_PersistentGameData_Universe::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PersistentGameData_Universe::SerializeImpl(serializer, flags);
    inGroup(serializer,
            [&] { inGroup(serializer, [&] { serializer->Serialize(nullptr, m_score.m_perPlayer, flags); }); });
    // Only one group is opened here because the world map's own Serialize opens the second; score
    // and tracking open both of theirs in this method.
    inGroup(serializer, [&] { m_worldMap.Serialize(serializer, flags); });
    inGroup(serializer, [&] {
        inGroup(serializer, [&] {
            serializer->Serialize(nullptr, m_tracking.m_floatPerPlayer, flags);
            serializer->Serialize(nullptr, m_tracking.m_uintPerPlayer, flags);
        });
    });
    serializer->Serialize(nullptr, m_passedDoors, flags);
    serializer->Serialize(nullptr, m_returnedTeethCount);
    serializer->Serialize(nullptr, m_mainPlayerCostume);
    serializer->Serialize(nullptr, m_sprintTutorialDisabled);
    serializer->Serialize(nullptr, m_knownCostumeCount);
    serializer->Serialize(nullptr, m_usedCostumes, flags);
}

void Bor_PersistentGameData_Universe::clear() {
    // Score and tracking return to four zeros per array and not to empty arrays, so indexing by
    // player slot still works after a clear.
    m_score.reset();
    m_tracking.reset();
    m_worldMap.reset();
    m_sprintTutorialDisabled = 0;
    m_returnedTeethCount = 0;
    m_knownCostumeCount = 0;
    m_mainPlayerCostume.invalidate();
    destroyContent();
}

PersistentGameData_Level* Bor_PersistentGameData_Universe::createNewLevel() const {
    return new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Level();
}

const Bor_PersistentGameData_Level* Bor_PersistentGameData_Universe::getStoredLevel(const StringID& tag) const {
    // Uses find and not the index operator, so asking for an unknown tag adds no entry to the map.
    auto it = getLevels().find(tag);
    return it == getLevels().end() ? nullptr : DynamicCast<Bor_PersistentGameData_Level>(it->second);
}

template <class Visit>
void Bor_PersistentGameData_Universe::forEachLevel(const Bor_PersistentGameData_Level* current,
                                                   const StringID& currentTag, Visit visit) const {
    // Only tags already in the map are visited: current takes the place of a stored entry and is
    // not added as an extra level.
    for (const auto& entry : getLevels()) {
        const Bor_PersistentGameData_Level* level = DynamicCast<Bor_PersistentGameData_Level>(entry.second);
        // The swap comes before the null test, so current is visited even where the stored entry
        // under its tag is null or of another class.
        if (current && currentTag.isValid() && entry.first == currentTag)
            level = current;
        if (level)
            visit(*level);
    }
}

u32 Bor_PersistentGameData_Universe::getBrokenCageCount() const {
    u32 count = 0;
    // A null current turns the substitution off, so this total reflects stored records alone.
    forEachLevel(nullptr, StringID(), [&](const Bor_PersistentGameData_Level& level) {
        count += Bor_PersistentGameData_Level::countBits(level.getBrokenCageMask());
    });
    return count;
}

u32 Bor_PersistentGameData_Universe::getTotalTakenToothCount(const Bor_PersistentGameData_Level* current,
                                                             const StringID& currentTag) const {
    u32 count = 0;
    forEachLevel(current, currentTag,
                 [&](const Bor_PersistentGameData_Level& level) { count += level.getTakenToothCount(); });
    return count;
}

u32 Bor_PersistentGameData_Universe::computeBrizzleCount(const Bor_PersistentGameData_Level* current,
                                                         const StringID& currentTag) const {
    u32 count = 0;
    forEachLevel(current, currentTag, [&](const Bor_PersistentGameData_Level& level) {
        // The mask 0x17 keeps bits 0, 1, 2 and 4, so bit 3 adds nothing. A level with cage mask
        // 0b101 and challenge mask 0x1F yields 2 + 4 = 6.
        count += Bor_PersistentGameData_Level::countBits(level.getBrokenCageMask()) +
                 Bor_PersistentGameData_Level::countBits(level.m_challengeMask & BrizzleChallengeMask);
    });
    return count;
}

void Bor_PersistentGameData_Universe::returnTeeth() { returnTeeth(nullptr, StringID()); }

void Bor_PersistentGameData_Universe::returnTeeth(const Bor_PersistentGameData_Level* current,
                                                  const StringID& currentTag) {
    // Assigned and not added, because the total already includes teeth returned earlier: with 30
    // returned and 42 taken the count becomes 42, and a repeated call changes nothing.
    m_returnedTeethCount = getTotalTakenToothCount(current, currentTag);
}

void Bor_PersistentGameData_Universe::addCostumeUsed(const StringID& costume) {
    // The array itself accepts duplicates; this lookup keeps a costume used many times to one
    // entry.
    if (m_usedCostumes.find(costume) < 0)
        m_usedCostumes.push_back(costume);
}

bool Bor_PersistentGameData_Universe::isCostumeUsed(const StringID& costume) const {
    return m_usedCostumes.find(costume) >= 0;
}

} // namespace ZOK
