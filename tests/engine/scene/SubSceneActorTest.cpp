#include "engine/scene/SubSceneActor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace scenetest;

typedef std::vector<u8> Bytes;

Bytes writeActor(SubSceneActor& a, ESerializeFlags flags = ESerializeFlag_DataWrite) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    a.Serialize(&s, flags);
    return Bytes(archive.getData(), archive.getData() + archive.getSize());
}

struct ReadResult {
    bool failed;
    u32 left;
};
ReadResult readActor(SubSceneActor& a, const Bytes& bytes, ESerializeFlags flags = ESerializeFlag_DataRead) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    a.Serialize(&s, flags);
    return {s.hasFailed(), archive.getBytesLeft()};
}

u32 u32At(const Bytes& b, size_t at) {
    return (u32(b[at]) << 24) | (u32(b[at + 1]) << 16) | (u32(b[at + 2]) << 8) | u32(b[at + 3]);
}

class SubSceneActorTest : public SceneFixture {
protected:
    // Every scene reached through the actor's embedded sub-scenes, outermost
    // first (none of them is owned by an actor).
    static void collect(SubSceneActor* a, std::vector<Scene*>& out) {
        Scene* s = a ? a->getSubScene() : nullptr;
        if (!s)
            return;
        out.push_back(s);
        for (u32 i = 0; i < s->getActors().size(); ++i)
            if (s->getActors()[i]->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                collect(static_cast<SubSceneActor*>(s->getActors()[i]), out);
    }
    // Deletes the actor and the sub-scenes below it, innermost first.
    static void destroyTree(SubSceneActor* a) {
        std::vector<Scene*> scenes;
        collect(a, scenes);
        for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
            delete *it;
        delete a;
    }

    // An embedded sub-scene actor whose scene holds one plain actor.
    SubSceneActor* makeEmbedded() {
        SubSceneActor* a = SubSceneActor::CreateNewObjectStatic();
        a->setEmbedded(1);
        a->setSubScenePath(Path("levels/sub/room.isc"));
        a->setContentActiveWithActor(1);
        a->setZForced(1);
        Scene* scene = Scene::CreateNewObjectStatic();
        Actor* inner = Actor::CreateNewObjectStatic();
        inner->setTemplatePath(Path("actors/crate.act"));
        addTo(*scene, inner);
        a->setSubScene(scene);
        return a;
    }
};

TEST_F(SubSceneActorTest, IdentityAndDefaults) {
    EXPECT_EQ(SubSceneActor::GetClassCRCStatic(), 0x4FA40F09u);
    SubSceneActor* a = BaseObjectFactory::instance()->CreateObject<SubSceneActor>(0x4FA40F09u);
    ASSERT_NE(a, nullptr);
    for (u32 crc : {0x4FA40F09u, 0x97CA628Bu, 0x2371CC09u, 0xBFC64EFBu})
        EXPECT_TRUE(a->IsClassCRC(crc));
    EXPECT_FALSE(a->IsClassCRC(0x0C75B172u));
    EXPECT_EQ(a->getObjectType(), u32(BaseObject::eActor));
    EXPECT_EQ(a->isEmbedded(), 0);
    EXPECT_EQ(a->isContentActiveWithActor(), 0);
    EXPECT_TRUE(a->getSubScenePath().isEmpty());
    EXPECT_EQ(a->getSubScene(), nullptr);
    EXPECT_EQ(a->getSubSceneComponent(), nullptr);
    EXPECT_EQ(a->getAlpha(), 1.f);
    EXPECT_TRUE(a->isRepositioned());
    EXPECT_FALSE(a->isContentActivatedThisFrame());
    EXPECT_FALSE(a->isZForced());
    a->setZForced(1);
    EXPECT_TRUE(a->isZForced());
    delete a;
}

TEST_F(SubSceneActorTest, EmbeddedSceneRoundTrip) {
    SubSceneActor* a = makeEmbedded();
    Scene* scene = a->getSubScene();
    ASSERT_NE(scene, nullptr);
    const Bytes bytes = writeActor(*a);

    // Layout: the actor record, path, embedded, content active, Z forced,
    // then the scene's class CRC and the scene record.
    const Bytes sceneRecord = writeScene(*scene);
    a->setEmbedded(0);
    const Bytes external = writeActor(*a);
    a->setEmbedded(1);
    ASSERT_EQ(bytes.size(), external.size() + 4u + sceneRecord.size());
    EXPECT_EQ(u32At(bytes, external.size() - 12), 1u); // embedded
    EXPECT_EQ(u32At(bytes, external.size() - 8), 1u);  // content active with actor
    EXPECT_EQ(u32At(bytes, external.size() - 4), 1u);  // Z forced
    EXPECT_EQ(u32At(bytes, external.size()), 0x0C75B172u);
    EXPECT_EQ(Bytes(bytes.begin() + external.size() + 4, bytes.end()), sceneRecord);

    SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
    const ReadResult r = readActor(*back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back->isEmbedded(), 1);
    EXPECT_EQ(back->isContentActiveWithActor(), 1);
    EXPECT_TRUE(back->isZForced());
    EXPECT_EQ(back->getSubScenePath(), Path("levels/sub/room.isc"));
    Scene* sub = back->getSubScene();
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub, scene);
    ASSERT_EQ(sub->getActors().size(), 1u);
    EXPECT_EQ(sub->getActors()[0]->getTemplatePathRef(), Path("actors/crate.act"));
    // The read attached the scene to its holder.
    EXPECT_EQ(sub->getSubSceneActorHolder(), back);
    EXPECT_EQ(sub->getPath(), Path("levels/sub/room.isc"));
    EXPECT_EQ(writeActor(*back), bytes);

    // Reading again keeps a sub-scene of the same class and reads into it.
    ASSERT_FALSE(readActor(*back, bytes).failed);
    EXPECT_EQ(back->getSubScene(), sub);
    EXPECT_EQ(sub->getActors().size(), 1u);

    destroyTree(back);
    destroyTree(a);
}

// A scene read from the record stays with the actor until another owner
// takes it: deleting the actor deletes it, and a scene deleted before the
// actor is not deleted again.
TEST_F(SubSceneActorTest, ReadSceneIsHeldThroughItsHandle) {
    SubSceneActor* a = makeEmbedded();
    EXPECT_FALSE(a->ownsSubScene());
    const Bytes bytes = writeActor(*a);

    SubSceneActor* held = SubSceneActor::CreateNewObjectStatic();
    ASSERT_FALSE(readActor(*held, bytes).failed);
    EXPECT_TRUE(held->ownsSubScene());
    const ObjectRef heldScene = held->getSubSceneRef();
    delete held;
    EXPECT_EQ(heldScene.getObject(), nullptr);

    SubSceneActor* early = SubSceneActor::CreateNewObjectStatic();
    ASSERT_FALSE(readActor(*early, bytes).failed);
    delete early->getSubScene();
    EXPECT_EQ(early->getSubScene(), nullptr);
    delete early;

    destroyTree(a);
}

TEST_F(SubSceneActorTest, ExternalRecordHasNoSceneGroup) {
    SubSceneActor a;
    a.setSubScenePath(Path("levels/Other\\Room.ISC"));
    const Bytes bytes = writeActor(a);
    // Ends with the path and three flags: embedded 0, content 0, Z forced 0.
    ASSERT_GE(bytes.size(), 12u);
    for (size_t at = bytes.size() - 12; at < bytes.size(); at += 4)
        EXPECT_EQ(u32At(bytes, at), 0u);

    SubSceneActor back;
    const ReadResult r = readActor(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.isEmbedded(), 0);
    EXPECT_EQ(back.getSubScene(), nullptr);
    EXPECT_EQ(back.getSubScenePath(), Path("levels/other/room.isc"));
    EXPECT_EQ(writeActor(back), bytes);

    // No component or scene manager loads it yet: the path stays normalised
    // and the actor has no scene.
    Scene stray;
    back.setSubScene(&stray);
    back.loadExternalScene();
    EXPECT_EQ(back.getSubScene(), nullptr);
    String8 text;
    back.getSubScenePath().getString(text);
    EXPECT_STREQ(text.cStr(), "levels/other/room.isc");

    // State passes carry the same fields, the start flip and the bind.
    SubSceneActor state;
    state.setSubScenePath(Path("a/b.isc"));
    state.setContentActiveWithActor(1);
    state.setStartFlipped(1);
    const Bytes stateBytes = writeActor(state, ESerializeFlag_StateWrite);
    ASSERT_GE(stateBytes.size(), 20u);
    EXPECT_EQ(u32At(stateBytes, stateBytes.size() - 20), 0u); // embedded
    EXPECT_EQ(u32At(stateBytes, stateBytes.size() - 16), 1u); // content active
    EXPECT_EQ(u32At(stateBytes, stateBytes.size() - 12), 0u); // Z forced
    EXPECT_EQ(u32At(stateBytes, stateBytes.size() - 8), 1u);  // start flipped
    EXPECT_EQ(u32At(stateBytes, stateBytes.size() - 4), 0u);  // no parent bind
    SubSceneActor stateBack;
    const ReadResult sr = readActor(stateBack, stateBytes, ESerializeFlag_StateRead);
    ASSERT_FALSE(sr.failed);
    EXPECT_EQ(sr.left, 0u);
    EXPECT_EQ(stateBack.getSubScenePath(), Path("a/b.isc"));
    EXPECT_EQ(stateBack.getStartFlipped(), 1);
    EXPECT_EQ(stateBack.getParentBind(), nullptr);
}

TEST_F(SubSceneActorTest, NameWithoutASceneLeavesNoSubScene) {
    SubSceneActor empty;
    empty.setEmbedded(1);
    const Bytes none = writeActor(empty);
    // An embedded actor without a scene writes the invalid id alone.
    EXPECT_EQ(u32At(none, none.size() - 4), 0xFFFFFFFFu);

    // Reading it destroys the sub-scene the actor had.
    SubSceneActor* a = makeEmbedded();
    const ObjectRef old = a->getSubSceneRef();
    ReadResult r = readActor(*a, none);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(old.getObject(), nullptr);
    EXPECT_EQ(a->getSubScene(), nullptr);

    // A class no factory makes, or one that is not a scene: nothing is made.
    for (u32 crc : {0x12345678u, Actor::GetClassCRCStatic()}) {
        SCOPED_TRACE(crc);
        Bytes bytes(none.begin(), none.end() - 4);
        putU32(bytes, crc);
        SubSceneActor b;
        r = readActor(b, bytes);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(b.getSubScene(), nullptr);
        EXPECT_FALSE(b.getSubSceneRef().isValid());
    }
    destroyTree(a);
}

TEST_F(SubSceneActorTest, TruncatedRecordsFail) {
    SubSceneActor* a = makeEmbedded();
    const Bytes bytes = writeActor(*a);
    SubSceneActor shapeOnly;
    const size_t tail = writeActor(shapeOnly).size(); // up to the flags
    for (size_t cut : {size_t(20), tail - 6, tail + 2, tail + 4, tail + 30, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
        const ReadResult r = readActor(*back, Bytes(bytes.begin(), bytes.begin() + cut));
        EXPECT_TRUE(r.failed);
        destroyTree(back);
    }
    destroyTree(a);
}

TEST_F(SubSceneActorTest, NestingOfEmbeddedScenesIsCapped) {
    // levels embedded scenes, each holding the next sub-scene actor.
    auto makeChain = [this](u32 levels) {
        SubSceneActor* top = SubSceneActor::CreateNewObjectStatic();
        SubSceneActor* current = top;
        for (u32 i = 0; i < levels; ++i) {
            current->setEmbedded(1);
            Scene* scene = Scene::CreateNewObjectStatic();
            current->setSubScene(scene);
            if (i + 1 < levels) {
                SubSceneActor* next = SubSceneActor::CreateNewObjectStatic();
                next->setTemplatePath(Path("actors/subscene.act")); // saved only with a template
                addTo(*scene, next);
                current = next;
            }
        }
        return top;
    };
    for (u32 levels : {SubSceneActor::MaxEmbeddedDepth, SubSceneActor::MaxEmbeddedDepth + 1}) {
        SCOPED_TRACE(levels);
        SubSceneActor* chain = makeChain(levels);
        const Bytes bytes = writeActor(*chain);
        SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
        const ReadResult r = readActor(*back, bytes);
        std::vector<Scene*> scenes;
        collect(back, scenes);
        if (levels <= SubSceneActor::MaxEmbeddedDepth) {
            EXPECT_FALSE(r.failed);
            EXPECT_EQ(r.left, 0u);
            EXPECT_EQ(scenes.size(), size_t(levels));
        } else {
            EXPECT_TRUE(r.failed);
            EXPECT_LE(scenes.size(), size_t(SubSceneActor::MaxEmbeddedDepth));
        }
        destroyTree(back);
        destroyTree(chain);
    }
}

TEST_F(SubSceneActorTest, RepositionPlacesContentAndActor) {
    SubSceneActor* a = makeEmbedded();
    Scene* scene = a->getSubScene();
    Actor* inner = scene->getActors()[0];
    inner->setLocalInitialPos(Vec3d(1.f, 2.f, 0.f));
    inner->setLocalInitialRot(0.25f);
    a->setLocalInitialPos(Vec3d(10.f, 20.f, 1.f));
    a->setLocalInitialRot(0.5f);
    a->setRepositioned(false);

    a->onLoadReposition();
    EXPECT_TRUE(a->isRepositioned());
    // (The depth of an actor follows only once it has a template.)
    EXPECT_EQ(a->get2DPos(), Vec2d(10.f, 20.f));
    EXPECT_EQ(a->getAngle(), 0.5f);
    EXPECT_EQ(inner->get2DPos(), Vec2d(1.f, 2.f));
    EXPECT_EQ(inner->getAngle(), 0.25f);
    destroyTree(a);
}

} // namespace
