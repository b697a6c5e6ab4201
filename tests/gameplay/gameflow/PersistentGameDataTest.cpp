// The bases of the save records: the per-scene map of a level, the level
// map of a universe and the durable name of a placed actor.
#include "gameplay/gameflow/PersistentGameData.h"

#include <gtest/gtest.h>

#include "core/file/Path.h"
#include "engine/scene/SceneTestSupport.h"
#include "support/Bytes.h"
#include "support/SubSceneTrees.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;

// A level whose scene records are base records, so that the base's own
// walks can be seen.
class PlainLevel : public PersistentGameData_Level {
public:
    PersistentGameData_ISD* createNewISD() const override { return new PersistentGameData_ISD(); }
};

TEST(PersistentGameDataTest, AnEmptyLevelIsACountOfZeroAndANullEntryIsTheInvalidClass) {
    PersistentGameData_Level level;
    EXPECT_EQ(testsupport::writeRecord(level), (Bytes{0, 0, 0, 0}));

    // The base inserts what a null createNewISD gives, and answers null.
    EXPECT_EQ(level.getISD(Path("levels/a/room.isc")), nullptr);
    ASSERT_EQ(level.getISDs().size(), 1u);
    Bytes expected;
    putBE32(expected, 1);
    putBE32(expected, PersistentGameData_Level::sceneKey(Path("room.isc")).getId());
    putBE32(expected, 0xFFFFFFFFu); // no record, no body
    EXPECT_EQ(testsupport::writeRecord(level), expected);

    PersistentGameData_Level back;
    ASSERT_FALSE(testsupport::readRecord(back, expected).failed);
    ASSERT_EQ(back.getISDs().size(), 1u);
    EXPECT_EQ(back.getISDs().begin()->second, nullptr);
    // Copying a null entry copies no record into it.
    PlainLevel copy;
    copy.copyFrom_Base(&back);
    ASSERT_EQ(copy.getISDs().size(), 1u);
    EXPECT_EQ(copy.getISDs().begin()->second, nullptr);
}

TEST(PersistentGameDataTest, ScenesWithOneFileNameShareARecordAndConstLookupsCreateNothing) {
    PlainLevel level;
    EXPECT_EQ(level.getISDConst(Path("levels/a/room.isc")), nullptr);
    EXPECT_TRUE(level.getISDs().empty());
    PersistentGameData_ISD* a = level.getISD(Path("levels/a/room.isc"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(level.getISD(Path("levels/b/room.isc")), a);
    EXPECT_EQ(level.getISDConst(Path("levels/c/room.isc")), a);
    EXPECT_NE(level.getISD(Path("levels/a/hall.isc")), a);
    EXPECT_EQ(level.getISDs().size(), 2u);

    PlainLevel copy;
    copy.copyFrom_Base(&level);
    EXPECT_EQ(copy.getISDs().size(), 2u);
    EXPECT_NE(copy.getISDConst(Path("room.isc")), a) << "a deep copy";
    copy.copyFrom_Base(&copy);
    EXPECT_EQ(copy.getISDs().size(), 2u) << "a copy from itself changes nothing";
    copy.clear();
    EXPECT_TRUE(copy.getISDs().empty());
}

TEST(PersistentGameDataTest, AUniverseOfTheBaseCreatesNoLevel) {
    PersistentGameData_Universe universe;
    EXPECT_EQ(universe.getLevel(StringID("level_1")), nullptr);
    EXPECT_EQ(universe.getLevels().size(), 1u);
    // Level map, then the reward session: two empty lists.
    Bytes expected;
    putBE32(expected, 1);
    putBE32(expected, StringID("level_1").getId());
    putBE32(expected, 0xFFFFFFFFu);
    putBE32(expected, 0);
    putBE32(expected, 0);
    EXPECT_EQ(testsupport::writeRecord(universe), expected);
}

class PackedObjectPathTest : public scenetest::SceneFixture {};

TEST_F(PackedObjectPathTest, TheSceneTextNamesTheHoldingSubScenesInnermostFirst) {
    // outer holder -> scene -> inner holder -> scene -> actor
    SubSceneActor* outer = SubSceneActor::CreateNewObjectStatic();
    outer->setUserFriendly(String8("Outer"));
    Scene* outerScene = Scene::CreateNewObjectStatic();
    outer->setSubScene(outerScene);
    outerScene->setSubSceneActorHolder(outer);
    SubSceneActor* inner = SubSceneActor::CreateNewObjectStatic();
    inner->setUserFriendly(String8("Inner"));
    addTo(*outerScene, inner);
    Scene* innerScene = Scene::CreateNewObjectStatic();
    inner->setSubScene(innerScene);
    innerScene->setSubSceneActorHolder(inner);
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setObjectId(ObjectId(0x0102030405060708ull));
    addTo(*innerScene, actor);

    String8 text;
    PackedObjectPath::buildScenePathText(actor, text);
    EXPECT_STREQ(text.cStr(), "|Inner|Outer");
    PackedObjectPath path(actor);
    EXPECT_EQ(path.m_id, ObjectId(0x0102030405060708ull));
    EXPECT_EQ(path.m_sceneId, StrToCRC("|INNER|OUTER")) << "the hash folds letters";

    // A root-scene actor hashes the empty text.
    Actor root;
    EXPECT_EQ(PackedObjectPath(&root).m_sceneId, StrToCRC(""));
    EXPECT_EQ(PackedObjectPath().m_sceneId, 0xFFFFFFFFu);
    EXPECT_EQ(testsupport::writeRecord(path),
              (Bytes{1, 2, 3, 4, 5, 6, 7, 8, u8(path.m_sceneId >> 24), u8(path.m_sceneId >> 16),
                     u8(path.m_sceneId >> 8), u8(path.m_sceneId)}));
    testsupport::destroyWritten(outer);
}

} // namespace
