#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

#include "core/serialize/Versioning.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace scenetest;

constexpr u32 ActorCRC = 0x97CA628Bu;
constexpr u32 FriseCRC = 0x99BA2AA8u;

class SceneFileTest : public SceneFixture {
protected:
    // Friezes with points: an empty point list does not read back the way
    // it is written (see the report on Frise's record).
    static Frise* makeFrise() {
        Frise* f = Frise::CreateNewObjectStatic();
        f->getPointsList().addPoint(Vec2d(0.f, 0.f));
        f->getPointsList().addPoint(Vec2d(4.f, 1.f));
        return f;
    }

    // A scene with two friezes, two actors and a sub-scene actor embedding
    // a scene with one actor, dependency paths, two connections and an id.
    void fill(Scene& scene) {
        Frise* f1 = makeFrise();
        f1->setLocalInitialPos(Vec3d(1.f, 2.f, 0.5f));
        f1->setUserFriendly(String8("ground"));
        f1->getPointsList().addPoint(Vec2d(10.f, 0.f));
        f1->setFriseConfig(Path("friezes/ground.fcg"));
        Frise* f2 = makeFrise();
        f2->setAlpha(0.25f);
        scene.registerPickable(f1);
        scene.registerPickable(f2);

        Actor* a1 = Actor::CreateNewObjectStatic();
        a1->setTemplatePath(Path("actors/enemy.act"));
        a1->setLocalInitialPos(Vec3d(-3.f, 4.f, 1.f));
        a1->setUserFriendly(String8("enemy@1"));
        Actor* a2 = Actor::CreateNewObjectStatic();
        a2->setTemplatePath(Path("actors/door.act"));
        a2->setStartFlipped(1);
        scene.registerPickable(a1);
        scene.registerPickable(a2);

        SubSceneActor* holder = SubSceneActor::CreateNewObjectStatic();
        holder->setTemplatePath(Path("actors/subscene.act"));
        holder->setSubScenePath(Path("world/parts/house.isc"));
        holder->setEmbedded(1);
        Scene* inner = new (MemoryId::mId_Scene) Scene();
        Actor* innerActor = Actor::CreateNewObjectStatic();
        innerActor->setTemplatePath(Path("actors/chair.act"));
        inner->registerPickable(innerActor);
        inner->flushPending(0);
        holder->setSubScene(inner);
        scene.registerPickable(holder);
        scene.flushPending(0);

        scene.getDependencyPaths().push_back(Path("actors/enemy.act"));
        scene.getDependencyPaths().push_back(Path("textures/rock.png"));
        scene.setSecondPath(Path("world/level1/level1.tsc"));
        FriezeConnectionResult c;
        c.m_pos = Vec2d(10.f, 0.f);
        c.m_path1.fromString("ground");
        c.m_id1 = 1;
        c.m_path2.fromString("..|other");
        c.m_id2 = 0;
        scene.getFriezeConnections().push_back(c);
        c.m_id1 = 7;
        scene.getFriezeConnections().push_back(c);
        scene.setIdentifier(StringID(0x01020304u));
    }

    // A sub-scene given by a test (not read by its holder) is not owned by
    // the holder: the test gives it back.
    static void releaseSubScenes(Scene& scene) {
        for (u32 i = 0; i < scene.getActors().size(); ++i)
            if (scene.getActors()[i]->IsClassCRC(SubSceneActor::GetClassCRCStatic())) {
                SubSceneActor* s = static_cast<SubSceneActor*>(scene.getActors()[i]);
                if (s->ownsSubScene())
                    continue;
                delete s->getSubSceneFromHandle();
                s->setSubScene(nullptr);
            }
    }

    LoadInfo infoFor(const char* path) {
        LoadInfo info;
        info.m_mapPath = Path(path);
        return info;
    }
};

TEST_F(SceneFileTest, WrittenScenesReadBackByteIdentical) {
    Scene source;
    fill(source);
    const std::vector<u8> bytes = writeScene(source);

    Scene copy;
    ASSERT_TRUE(readScene(copy, bytes));
    EXPECT_EQ(copy.getDataEngineVersion(), Versioning::getEngineVersion());
    ASSERT_EQ(copy.getFriezes().size(), 2u);
    ASSERT_EQ(copy.getActors().size(), 3u);
    EXPECT_EQ(copy.getPickables().size(), 5u);
    EXPECT_EQ(copy.getPickables()[0], copy.getFriezes()[0]);
    EXPECT_EQ(copy.getPickables()[2], copy.getActors()[0]);
    ASSERT_EQ(copy.getSubSceneActors().size(), 1u);
    EXPECT_EQ(copy.getSubSceneActors()[0], copy.getActors()[2]->getRef());
    EXPECT_EQ(copy.getDependencyPaths().size(), 2u);
    EXPECT_EQ(copy.getSecondPath(), Path("world/level1/level1.tsc"));
    ASSERT_EQ(copy.getFriezeConnections().size(), 2u);
    EXPECT_EQ(copy.getFriezeConnections()[1].m_id1, 7u);
    EXPECT_EQ(copy.getIdentifier().getId(), 0x01020304u);
    EXPECT_EQ(copy.getActors()[0]->getTemplatePathRef(), Path("actors/enemy.act"));
    // Every object is in the scene and in its identity map.
    for (u32 i = 0; i < copy.getPickables().size(); ++i) {
        Pickable* p = copy.getPickables()[i];
        EXPECT_EQ(p->getScene(), &copy);
        EXPECT_EQ(copy.getObject(p->getObjectId()), p);
    }
    SubSceneActor* holder = static_cast<SubSceneActor*>(copy.getActors()[2]);
    Scene* inner = holder->getSubScene();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getSubSceneActorHolder(), holder);
    EXPECT_EQ(inner->getActors().size(), 1u);

    EXPECT_EQ(writeScene(copy), bytes);
    releaseSubScenes(source);
    releaseSubScenes(copy);
}

// Written from the layout by hand: an empty scene holding one actor.
TEST_F(SceneFileTest, HandWrittenSceneWithOneActor) {
    std::vector<u8> b;
    putU32(b, 0x00000012u); // scene object id
    putU32(b, 0x00000034u);
    putU32(b, 24869u);  // engine version
    putU32(b, 0);       // dependency paths
    putPath(b, "", ""); // second path
    putU32(b, 0);       // friezes
    putU32(b, 1);       // actors
    putU32(b, ActorCRC);
    putU32(b, 0x00000056u); // actor object id
    putU32(b, 0x00000078u);
    putF32(b, 5.f); // initial position
    putF32(b, -2.f);
    putF32(b, 0.5f);  // initial z
    putF32(b, 0.25f); // initial angle
    putF32(b, 1.f);   // initial scale
    putF32(b, 2.f);
    putText(b, "hero"); // user-friendly name
    putU32(b, 0);       // update type overridden
    putU32(b, 1);       // update type
    putF32(b, -1.f);    // relative box
    putF32(b, -1.f);
    putF32(b, 1.f);
    putF32(b, 1.f);
    putPath(b, "actors/", "hero.act");
    putU32(b, 0);           // start flipped
    putU32(b, 0);           // no parent bind
    putU32(b, 0);           // components
    putU32(b, 0);           // frieze connections
    putU32(b, 0xAABBCCDDu); // identifier
    putFile("world/test/one.isc", b);

    Scene scene;
    ASSERT_TRUE(readSceneBinary(&scene, infoFor("world/test/one.isc")));
    EXPECT_EQ(scene.getObjectId(), ObjectId(0x12u, 0x34u));
    EXPECT_EQ(scene.getIdentifier().getId(), 0xAABBCCDDu);
    EXPECT_TRUE(scene.getSecondPath().isEmpty());
    ASSERT_EQ(scene.getActors().size(), 1u);
    Actor* a = scene.getActors()[0];
    EXPECT_EQ(a->getObjectId(), ObjectId(0x56u, 0x78u));
    EXPECT_EQ(a->getLocalInitialPos().x, 5.f);
    EXPECT_EQ(a->getLocalInitialPos().y, -2.f);
    EXPECT_EQ(a->getLocalInitialPos().z, 0.5f);
    EXPECT_EQ(a->getLocalInitialRot(), 0.25f);
    EXPECT_EQ(std::string(a->getUserFriendly().cStr()), "hero");
    EXPECT_EQ(a->getUpdateType(), Pickable::UpdateType_CellEnabled);
    EXPECT_EQ(a->getTemplatePathRef(), Path("actors/hero.act"));
    EXPECT_EQ(scene.getObject(ObjectId(0x56u, 0x78u)), a);
    EXPECT_EQ(m_files->opens, 1);
    EXPECT_EQ(m_files->closes, 1);

    // Our writer gives the same bytes back.
    EXPECT_EQ(writeScene(scene), b);
}

// The record of a class the factory does not make has no size to skip it
// by: the load fails there, naming the class CRC and its byte.
TEST_F(SceneFileTest, AnUnknownClassInTheFriezeListFailsTheLoad) {
    Scene source;
    source.registerPickable(makeFrise());
    Actor* saved = Actor::CreateNewObjectStatic();
    saved->setTemplatePath(Path("actors/enemy.act")); // actors without a template are not saved
    source.registerPickable(saved);
    source.flushPending(0);
    std::vector<u8> bytes = writeScene(source);
    // Header: id 8, version 4, no dependency 4, empty path 12: the frieze
    // count is at 28; an unknown class CRC goes before the frieze's CRC and
    // the count becomes 2.
    ASSERT_EQ(bytes[28 + 3], 1u);
    bytes[28 + 3] = 2;
    const u8 unknown[4] = {0x12, 0x34, 0x56, 0x78};
    bytes.insert(bytes.begin() + 32, unknown, unknown + 4);

    putFile("world/unknown.isc", bytes);
    Scene copy;
    ReadFailure failure;
    EXPECT_FALSE(readSceneBinary(&copy, infoFor("world/unknown.isc"), &failure));
    EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(failure.detail, 0x12345678u);
    EXPECT_EQ(failure.offset, 32u);
    EXPECT_EQ(copy.getFriezes().size(), 0u);
    EXPECT_EQ(copy.getActors().size(), 0u);
    char text[64];
    EXPECT_STREQ(formatReadFailure(failure, text, sizeof(text)), "unknown class CRC 0x12345678 at byte 32");
}

// An actor named in the frieze list is read (the stream stays in step)
// and then left out.
TEST_F(SceneFileTest, AnObjectOfTheWrongKindIsReadThenDropped) {
    Scene source;
    Actor* saved = Actor::CreateNewObjectStatic();
    saved->setTemplatePath(Path("actors/enemy.act")); // actors without a template are not saved
    source.registerPickable(saved);
    source.flushPending(0);
    std::vector<u8> bytes = writeScene(source);
    // Move the actor list's content into the frieze list: counts at 28 and
    // 32 become 1 and 0 in that order, the actor record follows.
    ASSERT_EQ(bytes[31], 0u);
    ASSERT_EQ(bytes[35], 1u);
    std::vector<u8> record(bytes.begin() + 36, bytes.end() - 8); // up to the connections and id
    std::vector<u8> moved(bytes.begin(), bytes.begin() + 28);
    putU32(moved, 1);
    moved.insert(moved.end(), record.begin(), record.end());
    putU32(moved, 0); // actors
    moved.insert(moved.end(), bytes.end() - 8, bytes.end());
    ASSERT_EQ(record[0] << 24 | record[1] << 16 | record[2] << 8 | record[3], int(ActorCRC));

    Scene copy;
    ASSERT_TRUE(readScene(copy, moved));
    EXPECT_EQ(copy.getFriezes().size(), 0u);
    EXPECT_EQ(copy.getActors().size(), 0u);
    EXPECT_EQ(copy.getPickables().size(), 0u);
}

// Every cut of a good file fails cleanly and leaves the scene empty.
TEST_F(SceneFileTest, TruncatedFilesFailAtEveryCutPoint) {
    Scene source;
    fill(source);
    const std::vector<u8> bytes = writeScene(source);
    releaseSubScenes(source);
    ASSERT_GT(bytes.size(), 100u);
    for (size_t cut = 0; cut < bytes.size(); cut += (cut < 64 ? 1 : 7)) {
        putFile("world/cut.isc", std::vector<u8>(bytes.begin(), bytes.begin() + cut));
        Scene scene;
        EXPECT_FALSE(readSceneBinary(&scene, infoFor("world/cut.isc"))) << "cut at " << cut;
        EXPECT_EQ(scene.getPickables().size(), 0u) << "cut at " << cut;
        EXPECT_EQ(scene.getActors().size(), 0u);
        EXPECT_EQ(scene.getFriezes().size(), 0u);
    }
    EXPECT_EQ(m_files->opens, m_files->closes); // the empty file is given back too
}

TEST_F(SceneFileTest, CountsLargerThanTheBytesLeftFailBeforeAnyAllocation) {
    struct Case {
        const char* name;
        size_t offset; // the count word to spoil
    };
    // dependency count at 12, frieze count at 28, actor count at 32.
    const Case cases[] = {{"dependencies", 12}, {"friezes", 28}, {"actors", 32}};
    Scene source;
    const std::vector<u8> good = writeScene(source);
    ASSERT_EQ(good.size(), 8u + 4 + 4 + 12 + 4 + 4 + 4 + 4);
    for (const Case& c : cases) {
        std::vector<u8> bad = good;
        bad[c.offset] = 0x7F;
        bad[c.offset + 1] = 0xFF;
        putFile("world/bad.isc", bad);
        Scene scene;
        EXPECT_FALSE(readSceneBinary(&scene, infoFor("world/bad.isc"))) << c.name;
    }
    // A connection count that does not fit.
    std::vector<u8> bad = good;
    bad[36] = 0x10;
    putFile("world/bad.isc", bad);
    Scene scene;
    EXPECT_FALSE(readSceneBinary(&scene, infoFor("world/bad.isc")));
}

namespace {

void putWord(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(u8(v >> shift));
}

// A scene whose frieze list holds a scene whose actor list holds a scene,
// and so on for `levels` levels: read as whole nested scenes, a few MB of it
// would overflow the stack.
std::vector<u8> scenesNestedInLists(const std::vector<u8>& emptyScene, u32 levels) {
    const std::vector<u8> header(emptyScene.begin(), emptyScene.begin() + 28); // up to the frieze count
    std::vector<u8> out;
    out.reserve(size_t(levels) * 40);
    for (u32 i = 0; i < levels; ++i) {
        out.insert(out.end(), header.begin(), header.end());
        if (i % 2)
            putWord(out, 0); // no frieze; the scene goes in the actor list
        putWord(out, 1);
        putWord(out, Scene::GetClassCRCStatic());
    }
    return out;
}

} // namespace

// Each way a scene file fails gives its own cause, with the byte where it
// was found; the scene is left empty (untouched when the file is missing).
TEST_F(SceneFileTest, AFailedReadSaysWhy) {
    Scene empty;
    const std::vector<u8> good = writeScene(empty);
    ASSERT_EQ(good.size(), 44u);
    auto withWord = [&](size_t at, u32 v) {
        std::vector<u8> b = good;
        b[at] = u8(v >> 24), b[at + 1] = u8(v >> 16), b[at + 2] = u8(v >> 8), b[at + 3] = u8(v);
        return b;
    };
    std::vector<u8> sceneInActors = withWord(32, 1);
    sceneInActors.insert(sceneInActors.begin() + 36, {0x0C, 0x75, 0xB1, 0x72});
    struct Case {
        const char* what;
        bool present;
        std::vector<u8> bytes;
        ReadFailureCause cause;
        u32 offset;
        u32 detail;
        const char* text;
    } cases[] = {
        {"missing", false, {}, ReadFailureCause::CannotOpen, 0, 0, "cannot open"},
        {"empty", true, {}, ReadFailureCause::TooShort, 0, 0, "too short at byte 0"},
        {"cut in the version", true, std::vector<u8>(good.begin(), good.begin() + 10), ReadFailureCause::TooShort, 8, 0,
         "too short at byte 8"},
        {"frieze count", true, withWord(28, 0x10000), ReadFailureCause::BadCount, 28, 0x10000,
         "bad count 65536 at byte 28"},
        {"connection count", true, withWord(36, 0x100), ReadFailureCause::BadCount, 36, 0x100,
         "bad count 256 at byte 36"},
        {"scene in the actor list", true, sceneInActors, ReadFailureCause::NestedScene, 36, Scene::GetClassCRCStatic(),
         "nested scene refused at byte 36"},
        {"scenes nested in lists", true, scenesNestedInLists(good, 100000), ReadFailureCause::NestedScene, 32,
         Scene::GetClassCRCStatic(), "nested scene refused at byte 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* path = c.present ? "world/bad.isc" : "world/none.isc";
        if (c.present)
            putFile(path, c.bytes);
        Scene scene;
        ReadFailure failure;
        EXPECT_FALSE(readSceneBinary(&scene, infoFor(path), &failure));
        EXPECT_EQ(failure.cause, c.cause);
        EXPECT_EQ(failure.offset, c.offset);
        EXPECT_EQ(failure.detail, c.detail);
        char text[80];
        EXPECT_STREQ(formatReadFailure(failure, text, sizeof(text)), c.text);
        EXPECT_EQ(scene.getActors().size() + scene.getFriezes().size(), 0u);
        // The scene keeps the cause for whoever loaded it.
        EXPECT_FALSE(XMLAll::readMapFolder(&scene, infoFor(path), 0));
        EXPECT_EQ(scene.getReadFailure().cause, c.cause);
    }
    // A read that succeeds clears the cause.
    putFile("world/good.isc", good);
    Scene scene;
    scene.setReadFailure(ReadFailure{ReadFailureCause::TooShort, 1, 2});
    EXPECT_TRUE(XMLAll::readMapFolder(&scene, infoFor("world/good.isc"), 0));
    EXPECT_FALSE(scene.getReadFailure().isSet());
}

TEST_F(SceneFileTest, AMissingFileLeavesTheSceneUntouched) {
    Scene scene;
    Actor* a = Actor::CreateNewObjectStatic();
    scene.registerPickable(a);
    scene.flushPending(0);
    scene.setPath(Path("world/old.isc"));
    EXPECT_FALSE(readSceneBinary(&scene, infoFor("world/missing.isc")));
    EXPECT_FALSE(XMLAll::readMapFolder(&scene, infoFor("world/missing.isc"), 0));
    EXPECT_EQ(scene.getActors().size(), 1u);
    EXPECT_EQ(scene.getPath(), Path("world/old.isc"));
    EXPECT_FALSE(readSceneBinary(nullptr, infoFor("world/missing.isc")));
}

TEST_F(SceneFileTest, ReadMapFolderReadsCookedScenesAndSetsThePath) {
    Scene source;
    Actor* saved = Actor::CreateNewObjectStatic();
    saved->setTemplatePath(Path("actors/enemy.act")); // actors without a template are not saved
    source.registerPickable(saved);
    source.flushPending(0);
    putFile("world/level2/level2.isc", writeScene(source));
    LoadInfo info = infoFor("world/level2/level2.isc");

    Scene scene;
    ASSERT_TRUE(XMLAll::readMapFolder(&scene, info, 0));
    EXPECT_EQ(scene.getPath(), info.m_mapPath);
    EXPECT_EQ(scene.getActors().size(), 1u);

    // The load info's flag decides when asked to; the file server otherwise.
    Scene other;
    EXPECT_FALSE(XMLAll::readMapFolder(&other, info, 1));
    EXPECT_TRUE(other.getPath().isEmpty());
    info.m_readCooked = 1;
    EXPECT_TRUE(XMLAll::readMapFolder(&other, info, 1));
    m_fileServer->setCookedScene(0);
    Scene third;
    EXPECT_FALSE(XMLAll::readMapFolder(&third, info, 0));
    EXPECT_EQ(third.getActors().size(), 0u);
}

// Reading into a scene that holds objects replaces them.
TEST_F(SceneFileTest, ReadingClearsTheSceneFirst) {
    Scene source;
    source.registerPickable(makeFrise());
    source.flushPending(0);
    const std::vector<u8> bytes = writeScene(source);

    Scene scene;
    int deleted = 0;
    CountingActor* old = new (MemoryId::mId_Actor) CountingActor();
    old->deleted = &deleted;
    scene.registerPickable(old);
    scene.flushPending(0);
    ASSERT_TRUE(readScene(scene, bytes));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(scene.getActors().size(), 0u);
    EXPECT_EQ(scene.getFriezes().size(), 1u);
}

TEST_F(SceneFileTest, ApplyingAConnectionChainsTheSecondPolylineAfterTheFirst) {
    PolyLine first;
    PolyLine second;
    first.addPoint(Vec2d(0.f, 0.f));
    first.addPoint(Vec2d(10.f, 0.f));
    second.addPoint(Vec2d(11.f, 1.f));
    second.addPoint(Vec2d(20.f, 0.f));
    FriezeConnectionResult c;
    c.m_pos = Vec2d(10.f, 0.f);
    c.applyResult(); // no polylines: nothing
    c.m_prevPolyline = &first;
    c.m_nextPolyline = &second;
    c.applyResult();
    EXPECT_EQ(second.getConnection().getPrevious(), &first);
    EXPECT_EQ(first.getConnection().getNext(), &second);
    EXPECT_EQ(second.getPosAt(0).x, 10.f);
    EXPECT_EQ(second.getPosAt(0).y, 0.f);
}

} // namespace
