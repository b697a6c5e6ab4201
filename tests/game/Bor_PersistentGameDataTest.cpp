// The game's save records: defaults, clear, copies, the queries, and the
// save content ("CONTENT": a presence word, then the universe) with its
// failures.
#include "game/Bor_PersistentGameData.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/file/Path.h"
#include "core/object/ObjectFactory.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "support/SaveContent.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

// The class CRCs are the hashes of the class names, computed at compile time.
static_assert(Bor_PersistentGameData_Universe::GetClassCRCStatic() ==
              ClassCRC::hash("Bor_PersistentGameData_Universe"));
static_assert(Bor_PersistentGameData_Level::GetClassCRCStatic() == ClassCRC::hash("Bor_PersistentGameData_Level"));
static_assert(Bor_PersistentGameData_ISD::GetClassCRCStatic() == ClassCRC::hash("Bor_PersistentGameData_ISD"));
static_assert(PersistentGameData_Universe::GetClassCRCStatic() == ClassCRC::hash("PersistentGameData_Universe"));

using testsupport::levelOf;
using testsupport::pathOf;
using testsupport::sceneOf;

// Gives each test a fresh factory that knows the game's record classes. The save content stores
// every level and scene with its class CRC, and the reader needs the factory to turn these into
// objects, so the registration has to come before any read that contains a level.
class Bor_PersistentGameDataTest : public ::testing::Test {
protected:
    void SetUp() override { registerPersistentData(m_records); }

    std::unique_ptr<Bor_PersistentGameData_Universe> grownUniverse() { return testsupport::grownUniverse(); }

    Bytes write(Bor_PersistentGameData_Universe* u) { return testsupport::writeSaveContent(u, m_records); }

    ObjectFactory m_records;
};

TEST_F(Bor_PersistentGameDataTest, NewRecordsHoldTheirDefaults) {
    Bor_PersistentGameData_Universe u;
    EXPECT_TRUE(u.getLevels().empty());
    ASSERT_EQ(u.m_score.m_perPlayer.size(), 4u);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(u.m_score.m_perPlayer[i], 0u);
    EXPECT_FALSE(u.m_worldMap.m_currentWorldTag.isValid());
    EXPECT_FALSE(u.m_worldMap.m_currentLevelTag.isValid());
    EXPECT_EQ(u.m_worldMap.m_lastBrizzleCount, 0xFFFFFFFFu);
    EXPECT_EQ(u.m_worldMap.m_lastToothCount, 0xFFFFFFFFu);
    EXPECT_FALSE(u.m_mainPlayerCostume.isValid());
    Bor_PersistentGameData_Level level;
    EXPECT_EQ(level.m_bestTimeAttackTime, 0xFFFFFFFFu);
    EXPECT_EQ(level.m_spotState, Spot_Closed);
    // Made through the factory by class, each answers its own and its
    // base's class.
    std::unique_ptr<PersistentGameData_Level> made(
        m_records.CreateObject<PersistentGameData_Level>(Bor_PersistentGameData_Level::GetClassCRCStatic()));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsClassCRC(PersistentGameData_Level::GetClassCRCStatic()));
    // The class is asked for as the wrong kind of record, and the factory has to answer null
    // instead of a pointer of the wrong type.
    EXPECT_EQ(m_records.CreateObject<PersistentGameData_Level>(Bor_PersistentGameData_Universe::GetClassCRCStatic()),
              nullptr)
        << "a universe is no level";
    // Counts what registerPersistentData() put in, so a class added to it or lost from it shows up
    // here.
    EXPECT_EQ(m_records.getClassCount(), 3u);
}

// The content of a fresh universe is 30 words, 120 bytes. No class follows the presence word,
// unlike for levels and scenes, and m_lastBrizzleCount and m_lastToothCount have no word at all,
// so a loaded universe does not get them from the save.
TEST_F(Bor_PersistentGameDataTest, AFreshUniverseWritesTheHandWrittenContent) {
    Bor_PersistentGameData_Universe u;
    Bytes b;
    putBE32(b, 1); // presence
    putBE32(b, 0); // levels
    putBE32(b, 0); // reward tag values
    putBE32(b, 0); // reward timer values
    // The per-player arrays are written like lists, with their count first: 4, then the four
    // values.
    putBE32(b, 4); // scores
    for (int i = 0; i < 4; ++i)
        putBE32(b, 0);
    putBE32(b, 0);           // world infos
    putBE32(b, 0);           // current world path (empty text)
    putBE32(b, 0xFFFFFFFFu); // current world tag
    putBE32(b, 0);           // current level path
    putBE32(b, 0xFFFFFFFFu); // current level tag
    putBE32(b, 4);
    for (int i = 0; i < 4; ++i)
        putBEF32(b, 0.f);
    putBE32(b, 4);
    for (int i = 0; i < 4; ++i)
        putBE32(b, 0);
    putBE32(b, 0);           // doors
    putBE32(b, 0);           // returned teeth
    putBE32(b, 0xFFFFFFFFu); // costume
    putBE32(b, 0);           // sprint tutorial
    putBE32(b, 0);           // known costumes
    putBE32(b, 0);           // used costumes
    EXPECT_EQ(write(&u), b);
    EXPECT_EQ(write(nullptr), (Bytes{0, 0, 0, 0})) << "no universe: the presence word alone";
}

TEST_F(Bor_PersistentGameDataTest, AHandWrittenSaveReadsIntoTheRecords) {
    Bytes b;
    putBE32(b, 1);
    putBE32(b, 1); // one level
    putBE32(b, StringID("level_1").getId());
    putBE32(b, Bor_PersistentGameData_Level::GetClassCRCStatic());
    putBE32(b, 1); // one scene
    // Scenes are filed under the key that sceneKey() makes from the path. Key, class and body
    // follow each other, the same pattern as for the level around them.
    putBE32(b, PersistentGameData_Level::sceneKey(Path("hall.isc")).getId());
    putBE32(b, Bor_PersistentGameData_ISD::GetClassCRCStatic());
    // The scene's body is three lists (marked, teeth, cut scenes) and two masks. A path in a list
    // takes three words, so the one tooth is a count and 12 bytes.
    putBE32(b, 0); // marked
    putBE32(b, 1); // one tooth
    putBE32(b, 0x00000001u);
    putBE32(b, 0x00000002u);
    putBE32(b, 0x5CE1u);
    putBE32(b, 0);    // cut scenes
    putBE32(b, 0x2u); // relics
    putBE32(b, 0x1u); // cages
    putBE32(b, 0);    // level doors
    // 0x17 is binary 10111: four challenge bits, which the Brizzle count further down turns into
    // 4.
    putBE32(b, 0x17u);
    putBE32(b, 4); // completed
    putBE32(b, 61);
    putBE32(b, 300);
    putBE32(b, 0);
    putBE32(b, 1);
    // The words are 1 to 5, all different, so a shifted read shows: the last of them must land in
    // m_value4 as 5.
    for (int i = 0; i < 5; ++i)
        putBE32(b, u32(i + 1));
    putBEF32(b, 1.5f);
    putBE32(b, 6);
    putBE32(b, 7);
    // The rest of a fresh universe, with one costume.
    Bor_PersistentGameData_Universe fresh;
    // A used costume sits at the very end of the content, so the read has to stay in step all the
    // way to find it.
    fresh.addCostumeUsed(StringID("costume_red"));
    const Bytes rest = write(&fresh);
    // The first 8 bytes of the fresh content are its presence word and its level count of 0. Both
    // already stand at the head of b, there with one level, so only what follows the levels is
    // appended.
    b.insert(b.end(), rest.begin() + 8, rest.end());

    // Starts null: with a presence word of 1 the reader makes the universe and hands it back
    // through this pointer, and the test then owns it.
    Bor_PersistentGameData_Universe* u = nullptr;
    ReadFailure failure;
    ASSERT_TRUE(testsupport::readSaveContent(b.data(), b.size(), u, m_records, &failure))
        << readFailureCauseName(failure.cause);
    std::unique_ptr<Bor_PersistentGameData_Universe> owned(u);
    const Bor_PersistentGameData_Level* level = u->getStoredLevel(StringID("level_1"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_challengeMask, 0x17u);
    EXPECT_EQ(level->m_spotState, Spot_Completed);
    EXPECT_EQ(level->m_bestTimeAttackTime, 61u);
    EXPECT_EQ(level->m_skipped, 1);
    EXPECT_EQ(level->m_tracking.m_value4, 5u);
    EXPECT_EQ(level->m_tracking.m_floatValue, 1.5f);
    EXPECT_EQ(level->m_tracking.m_value6, 7u);
    EXPECT_EQ(level->getTakenRelicMask(), 0x2u);
    // A null level and an invalid tag mean that no level is live, so the totals come from the
    // stored records alone.
    EXPECT_EQ(u->getTotalTakenToothCount(nullptr, StringID()), 1u);
    // One cage bit from 0x1 and four challenge bits from 0x17.
    EXPECT_EQ(u->computeBrizzleCount(nullptr, StringID()), 1u + 4u);
    EXPECT_TRUE(u->isCostumeUsed(StringID("costume_red")));
    // Writing the records back must give the same bytes, which also covers the fields that are not
    // checked one by one above.
    EXPECT_EQ(write(u), b);
}

TEST_F(Bor_PersistentGameDataTest, AGrownUniverseRoundTripsFieldByField) {
    std::unique_ptr<Bor_PersistentGameData_Universe> u = grownUniverse();
    const Bytes once = write(u.get());
    // Here the reader gets an existing universe to fill. Ownership is taken only after the read,
    // from the pointer as the reader left it.
    Bor_PersistentGameData_Universe* back = new Bor_PersistentGameData_Universe();
    ASSERT_TRUE(testsupport::readSaveContent(once.data(), once.size(), back, m_records));
    std::unique_ptr<Bor_PersistentGameData_Universe> owned(back);
    EXPECT_EQ(write(back), once);
    EXPECT_EQ(back->getLevels().size(), 2u);
    const Bor_PersistentGameData_Level* one = back->getStoredLevel(StringID("level_1"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getTakenToothCount(), 2u);
    EXPECT_EQ(one->m_bestTimeAttackTime, 93u);
    EXPECT_EQ(one->m_cageMapDoorsPassed.size(), 1u);
    EXPECT_EQ(back->m_score.m_perPlayer[2], 450u);
    EXPECT_EQ(back->m_worldMap.m_worldInfos.size(), 2u);
    EXPECT_EQ(back->m_worldMap.m_worldInfos[StringID("world_b")].m_hasWarning, 1);
    EXPECT_EQ(back->m_worldMap.m_currentLevelTag, StringID("level_2"));
    EXPECT_EQ(back->m_worldMap.m_lastBrizzleCount, 0xFFFFFFFFu) << "never saved";
    EXPECT_EQ(back->m_passedDoors.size(), 1u);
    // A passed door is an object path together with the tag of its level, and both halves have to
    // survive.
    EXPECT_EQ(back->m_passedDoors[0], AbsoluteObjectPath(pathOf(5), StringID("level_1")));
    EXPECT_EQ(back->m_tracking.m_floatPerPlayer[1], 2.5f);
    EXPECT_EQ(back->m_knownCostumeCount, 6u);
    EXPECT_EQ(back->m_usedCostumes.size(), 2u);
    EXPECT_EQ(back->getRewardSession().m_timerValues.size(), 1u);
}

TEST_F(Bor_PersistentGameDataTest, BadSavesFailWithTheirCause) {
    std::unique_ptr<Bor_PersistentGameData_Universe> u = grownUniverse();
    const Bytes good = write(u.get());
    // Offsets in the grown universe's content: presence, level count, then
    // level_1's key and class.
    constexpr size_t LevelClassAt = 12;
    // The first scene's class comes after the level's scene count and key.
    constexpr size_t SceneClassAt = 24;
    // level_1's spot state: after its scene (3 lists, 2 masks) and its doors.
    const size_t sceneBody = 4 + 12 + 4 + 24 + 4 + 12 + 8;
    // From 24: 4 for the class, 68 for the scene, 4 + 12 for a list of one door and 4 for the
    // challenge mask give 116.
    const size_t spotAt = SceneClassAt + 4 + sceneBody + 4 + 12 + 4;
    // Guards the sums above: if the layout or the grown data shifts, the test stops here instead
    // of overwriting some other field.
    ASSERT_EQ(testsupport::be32At(good, spotAt), u32(Spot_Completed));
    // Each case replaces one word of the good content. The universe and level classes are known to
    // the factory, yet count as unknown where another kind of record is expected. A count of
    // 0x10000000 is far more than the remaining bytes could hold, and 5 is one past
    // Spot_Completed, which is 4.
    struct Case {
        const char* name;
        size_t at;
        u32 word;
        ReadFailureCause cause;
    } cases[] = {
        {"an unknown level class", LevelClassAt, ClassCRC::hash("NoSuchRecord"), ReadFailureCause::UnknownClass},
        {"the universe as a level", LevelClassAt, Bor_PersistentGameData_Universe::GetClassCRCStatic(),
         ReadFailureCause::UnknownClass},
        {"a level as a scene", SceneClassAt, Bor_PersistentGameData_Level::GetClassCRCStatic(),
         ReadFailureCause::UnknownClass},
        {"a level count too large", 4, 0x10000000u, ReadFailureCause::BadCount},
        {"a spot state of 5", spotAt, 5, ReadFailureCause::BadValue},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        // The content is big-endian, so the word goes in high byte first: 5 becomes 0, 0, 0, 5.
        bad[c.at] = u8(c.word >> 24);
        bad[c.at + 1] = u8(c.word >> 16);
        bad[c.at + 2] = u8(c.word >> 8);
        bad[c.at + 3] = u8(c.word);
        Bor_PersistentGameData_Universe* read = nullptr;
        ReadFailure failure;
        EXPECT_FALSE(testsupport::readSaveContent(bad.data(), bad.size(), read, m_records, &failure)) << c.name;
        EXPECT_EQ(failure.cause, c.cause) << c.name << ": " << readFailureCauseName(failure.cause);
        // Whatever a failed read leaves in the pointer belongs to the test; if it is still null,
        // the delete does nothing.
        delete read;
    }
    // Cut short anywhere, the read fails: at a value, or at a count that no
    // longer fits the bytes left.
    for (size_t size : {size_t(2), size_t(LevelClassAt + 2), spotAt, good.size() - 1}) {
        // The lengths are 2, 14, 116 and one byte less than the whole: inside the presence word,
        // inside level_1's class, right before the spot state, and inside the last word.
        Bor_PersistentGameData_Universe* read = nullptr;
        ReadFailure failure;
        EXPECT_FALSE(testsupport::readSaveContent(good.data(), size, read, m_records, &failure)) << size;
        EXPECT_TRUE(failure.cause == ReadFailureCause::TooShort || failure.cause == ReadFailureCause::BadCount)
            << size << ": " << readFailureCauseName(failure.cause);
        delete read;
    }
}

TEST_F(Bor_PersistentGameDataTest, ClearKeepsCostumesDoorsAndTheRewardSession) {
    std::unique_ptr<Bor_PersistentGameData_Universe> u = grownUniverse();
    // levelOf() makes a level that is not there yet, so the clear has more to drop than the two
    // grown levels.
    levelOf(*u, "level_3");
    u->clear();
    EXPECT_TRUE(u->getLevels().empty());
    EXPECT_EQ(u->m_score.m_perPlayer[2], 0u);
    EXPECT_TRUE(u->m_worldMap.m_worldInfos.empty());
    EXPECT_FALSE(u->m_worldMap.m_currentWorldTag.isValid());
    EXPECT_EQ(u->m_worldMap.m_lastBrizzleCount, 0xFFFFFFFFu);
    EXPECT_EQ(u->m_returnedTeethCount, 0u);
    // The known costume count goes back to 0 while the list of used costumes below stays, so after
    // a clear the two need not agree.
    EXPECT_EQ(u->m_knownCostumeCount, 0u);
    EXPECT_FALSE(u->m_mainPlayerCostume.isValid());
    EXPECT_TRUE(u->isCostumeUsed(StringID("costume_red")));
    EXPECT_EQ(u->m_passedDoors.size(), 1u);
    EXPECT_EQ(u->getRewardSession().m_tagValues.size(), 1u);
    u->addCostumeUsed(StringID("costume_red"));
    EXPECT_EQ(u->m_usedCostumes.size(), 2u) << "a costume already listed is not added";
}

TEST_F(Bor_PersistentGameDataTest, TakenListsAndMaskBits) {
    PackedObjectPathList list;
    Bor_PersistentGameData_ISD::setIsObjectTaken(list, pathOf(1), 1);
    Bor_PersistentGameData_ISD::setIsObjectTaken(list, pathOf(1), 1);
    EXPECT_EQ(list.size(), 1u) << "the same tooth twice";
    Bor_PersistentGameData_ISD::setIsObjectTaken(list, pathOf(2), 1);
    Bor_PersistentGameData_ISD::setIsObjectTaken(list, pathOf(3), 1);
    // Removal puts the last path in the place of the removed one and shortens the list: 1, 2, 3
    // without 1 becomes 3, 2. The order of a list therefore cannot be relied on.
    Bor_PersistentGameData_ISD::setIsObjectTaken(list, pathOf(1), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], pathOf(3)) << "the last path moves into the gap";
    EXPECT_EQ(list[1], pathOf(2));
    EXPECT_FALSE(Bor_PersistentGameData_ISD::isObjectTaken(list, pathOf(1)));
    // Removing a path that is not listed leaves the list as it is.
    Bor_PersistentGameData_ISD::setIsObjectTaken(list, pathOf(9), 0);
    EXPECT_EQ(list.size(), 2u);

    // The index counts modulo 64, and of that only 0 to 31 reach the mask: 65 acts as 1 and gives
    // 0x2, while 97 acts as 33 and gives nothing. In C++ a shift of a 32-bit value by 32 or more
    // is undefined, so these results cannot be left to a bare shift.
    struct Case {
        u32 index;
        u32 mask;
    } cases[] = {{0, 0x1u}, {31, 0x80000000u}, {32, 0}, {63, 0}, {64, 0x1u}, {65, 0x2u}, {97, 0}};
    for (const Case& c : cases) {
        u32 mask = 0;
        Bor_PersistentGameData_ISD::setMaskBit(mask, c.index, 1);
        EXPECT_EQ(mask, c.mask) << c.index;
        // Testing a full mask has to agree with setting: true for just those indices that can set
        // a bit.
        EXPECT_EQ(Bor_PersistentGameData_ISD::testMaskBit(0xFFFFFFFFu, c.index), c.mask != 0) << c.index;
    }
}

TEST_F(Bor_PersistentGameDataTest, QueriesTakeTheLiveLevelForItsTagAndSkipNullEntries) {
    std::unique_ptr<Bor_PersistentGameData_Universe> u = grownUniverse();
    // A cage of index 0 broken in two scenes of level_1 counts once.
    Bor_PersistentGameData_Level* one = levelOf(*u, "level_1");
    // The masks of a level's scenes are joined before their bits are counted: 0x5 in the hall and
    // 0x1 here give 0x5, two cages, where adding up the scenes would give 3.
    sceneOf(*one, "levels/one/yard.isc")->m_brokenCageMask = 0x1;
    // Null entries in both maps.
    one->getISDs()[StringID("nothing.isc")] = nullptr;
    u->getLevels()[StringID("level_null")] = nullptr;
    EXPECT_EQ(u->getBrokenCageCount(), 2u);
    // Two teeth in level_1 and one in level_2.
    EXPECT_EQ(u->getTotalTakenToothCount(nullptr, StringID()), 3u);
    // level_1: cages 0 and 2, challenges 0x28 & 0x17 = none; level_2: none.
    EXPECT_EQ(u->computeBrizzleCount(nullptr, StringID()), 2u);

    // The live level is a separate object outside the universe's map. Passed with a tag, it stands
    // in for the stored record of that tag.
    Bor_PersistentGameData_Level live;
    Bor_PersistentGameData_ISD* scene = sceneOf(live, "levels/one/hall.isc");
    for (u64 id = 10; id < 15; ++id)
        scene->m_takenTeeth.push_back(pathOf(id));
    live.m_challengeMask = 0x1F; // four bits earn a Brizzle, bit 3 does not
    // The five live teeth replace the two stored for level_1, and level_2 adds its one.
    EXPECT_EQ(u->getTotalTakenToothCount(&live, StringID("level_1")), 5u + 1u);
    // 0x1F & 0x17 leaves 0x17, four bits. The live level has no broken cage, so the two stored for
    // level_1 drop out of the sum.
    EXPECT_EQ(u->computeBrizzleCount(&live, StringID("level_1")), 4u);
    EXPECT_EQ(u->getTotalTakenToothCount(&live, StringID("level_9")), 3u) << "a level with no entry is not counted";
    EXPECT_EQ(u->getTotalTakenToothCount(&live, StringID()), 3u) << "an invalid tag takes the stored records";
    u->returnTeeth();
    EXPECT_EQ(u->m_returnedTeethCount, 3u) << "always the stored records";
    // Four bits in each 0xF0, so 4 + 4.
    EXPECT_EQ(Bor_PersistentGameData_Level::countBits(0xF0F0u), 8u);
    // The copies and the write skip the null entries too.
    Bor_PersistentGameData_Level copy;
    copy.copyFrom_Base(one);
    EXPECT_EQ(copy.getISDs().size(), 3u);
    EXPECT_EQ(copy.getBrokenCageMask(), 0x5u);
    // Comes last because it takes the records away. The null entries are still in the maps, so it
    // has to get past them as well.
    u->destroyContent();
}

TEST_F(Bor_PersistentGameDataTest, RestoringACheckpointKeepsTheCutScenesSeenSince) {
    Bor_PersistentGameData_Level checkpoint;
    sceneOf(checkpoint, "hall.isc")->m_seenCutScenes.push_back(pathOf(1));
    checkpoint.m_bestGletAttack = 40;
    Bor_PersistentGameData_Level live;
    // With 0 as its second argument this is a plain copy, so live starts with the checkpoint's cut
    // scene 1; the next lines add 2 in the hall and 3 in the cave.
    live.setFrom(&checkpoint, 0);
    sceneOf(live, "hall.isc")->m_seenCutScenes.push_back(pathOf(2));
    sceneOf(live, "cave.isc")->m_seenCutScenes.push_back(pathOf(3));

    // A restore keeps what was seen since; a commit takes the copy as it is.
    Bor_PersistentGameData_Level restored;
    restored.setFrom(&live, 0);
    // With 1 the cut scenes are merged. The hall has path 1 on both sides and 2 only in the older
    // state; the shared path is listed once, which gives two. The cave is not in the checkpoint
    // and still keeps its path.
    restored.setFrom(&checkpoint, 1);
    EXPECT_EQ(restored.m_bestGletAttack, 40u);
    EXPECT_EQ(sceneOf(restored, "hall.isc")->m_seenCutScenes.size(), 2u);
    EXPECT_EQ(sceneOf(restored, "cave.isc")->m_seenCutScenes.size(), 1u);
    Bor_PersistentGameData_Level committed;
    committed.setFrom(&live, 0);
    committed.setFrom(&checkpoint, 0);
    EXPECT_EQ(sceneOf(committed, "hall.isc")->m_seenCutScenes.size(), 1u);
    // getISDConst() looks the scene up without adding it. sceneOf() would make the missing scene
    // and so hide that the plain copy dropped it.
    EXPECT_EQ(committed.getISDConst(Path("cave.isc")), nullptr);
    // The level's own fields survive a clear; its scenes do not.
    committed.clear();
    EXPECT_TRUE(committed.getISDs().empty());
    EXPECT_EQ(committed.m_bestGletAttack, 40u);
}

} // namespace
