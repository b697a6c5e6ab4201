#include "engine/scene/SubSceneActor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/id/ObjectPath.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneComponent.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "support/Bytes.h"
#include "support/SubSceneTrees.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace scenetest;

using testsupport::be32At;
using testsupport::Bytes;
using testsupport::collectSubScenes;
using testsupport::destroyWritten;
using testsupport::readRecord;
using testsupport::ReadResult;
using testsupport::writeRecord;

class SubSceneActorTest : public SceneFixture {
protected:
    // levels embedded scenes, each holding the next sub-scene actor.
    SubSceneActor* makeEmbeddedChain(u32 levels) {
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
    const Bytes bytes = writeRecord(*a);

    // Layout: the actor record, path, embedded, content active, Z forced,
    // then the scene's class CRC and the scene record.
    const Bytes sceneRecord = writeScene(*scene);
    a->setEmbedded(0);
    const Bytes external = writeRecord(*a);
    a->setEmbedded(1);
    ASSERT_EQ(bytes.size(), external.size() + 4u + sceneRecord.size());
    EXPECT_EQ(be32At(bytes, external.size() - 12), 1u); // embedded
    EXPECT_EQ(be32At(bytes, external.size() - 8), 1u);  // content active with actor
    EXPECT_EQ(be32At(bytes, external.size() - 4), 1u);  // Z forced
    EXPECT_EQ(be32At(bytes, external.size()), 0x0C75B172u);
    EXPECT_EQ(Bytes(bytes.begin() + external.size() + 4, bytes.end()), sceneRecord);

    SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
    const ReadResult r = readRecord(*back, bytes);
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
    EXPECT_EQ(writeRecord(*back), bytes);

    // Reading again keeps a sub-scene of the same class and reads into it.
    ASSERT_FALSE(readRecord(*back, bytes).failed);
    EXPECT_EQ(back->getSubScene(), sub);
    EXPECT_EQ(sub->getActors().size(), 1u);

    destroyWritten(back);
    destroyWritten(a);
}

// A scene read from the record stays with the actor until another owner
// takes it: deleting the actor deletes it, and a scene deleted before the
// actor is not deleted again.
TEST_F(SubSceneActorTest, ReadSceneIsHeldThroughItsHandle) {
    SubSceneActor* a = makeEmbedded();
    EXPECT_FALSE(a->ownsSubScene());
    const Bytes bytes = writeRecord(*a);

    SubSceneActor* held = SubSceneActor::CreateNewObjectStatic();
    ASSERT_FALSE(readRecord(*held, bytes).failed);
    EXPECT_TRUE(held->ownsSubScene());
    const ObjectRef heldScene = held->getSubSceneRef();
    delete held;
    EXPECT_EQ(heldScene.getObject(), nullptr);

    SubSceneActor* early = SubSceneActor::CreateNewObjectStatic();
    ASSERT_FALSE(readRecord(*early, bytes).failed);
    delete early->getSubScene();
    EXPECT_EQ(early->getSubScene(), nullptr);
    delete early;

    destroyWritten(a);
}

TEST_F(SubSceneActorTest, ExternalRecordHasNoSceneGroup) {
    SubSceneActor a;
    a.setSubScenePath(Path("levels/Other\\Room.ISC"));
    const Bytes bytes = writeRecord(a);
    // Ends with the path and three flags: embedded 0, content 0, Z forced 0.
    ASSERT_GE(bytes.size(), 12u);
    for (size_t at = bytes.size() - 12; at < bytes.size(); at += 4)
        EXPECT_EQ(be32At(bytes, at), 0u);

    SubSceneActor back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.isEmbedded(), 0);
    EXPECT_EQ(back.getSubScene(), nullptr);
    EXPECT_EQ(back.getSubScenePath(), Path("levels/other/room.isc"));
    EXPECT_EQ(writeRecord(back), bytes);

    // Without a sub-scene component nothing is loaded: only the path is
    // normalised, and the handle is left as it was.
    Scene stray;
    back.setSubScene(&stray);
    back.loadExternalScene();
    EXPECT_EQ(back.getSubSceneFromHandle(), &stray);
    EXPECT_EQ(m_files->opens, 0);
    String8 text;
    back.getSubScenePath().getString(text);
    EXPECT_STREQ(text.cStr(), "levels/other/room.isc");
    back.setSubScene(nullptr);

    // State passes carry the same fields, the start flip and the bind.
    SubSceneActor state;
    state.setSubScenePath(Path("a/b.isc"));
    state.setContentActiveWithActor(1);
    state.setStartFlipped(1);
    const Bytes stateBytes = writeRecord(state, ESerializeFlag_StateWrite);
    ASSERT_GE(stateBytes.size(), 20u);
    EXPECT_EQ(be32At(stateBytes, stateBytes.size() - 20), 0u); // embedded
    EXPECT_EQ(be32At(stateBytes, stateBytes.size() - 16), 1u); // content active
    EXPECT_EQ(be32At(stateBytes, stateBytes.size() - 12), 0u); // Z forced
    EXPECT_EQ(be32At(stateBytes, stateBytes.size() - 8), 1u);  // start flipped
    EXPECT_EQ(be32At(stateBytes, stateBytes.size() - 4), 0u);  // no parent bind
    SubSceneActor stateBack;
    const ReadResult sr = readRecord(stateBack, stateBytes, ESerializeFlag_StateRead);
    ASSERT_FALSE(sr.failed);
    EXPECT_EQ(sr.left, 0u);
    EXPECT_EQ(stateBack.getSubScenePath(), Path("a/b.isc"));
    EXPECT_EQ(stateBack.getStartFlipped(), 1);
    EXPECT_EQ(stateBack.getParentBind(), nullptr);
}

TEST_F(SubSceneActorTest, NameWithoutASceneLeavesNoSubScene) {
    SubSceneActor empty;
    empty.setEmbedded(1);
    const Bytes none = writeRecord(empty);
    // An embedded actor without a scene writes the invalid id alone.
    EXPECT_EQ(be32At(none, none.size() - 4), 0xFFFFFFFFu);

    // Reading it destroys the sub-scene the actor had.
    SubSceneActor* a = makeEmbedded();
    const ObjectRef old = a->getSubSceneRef();
    ReadResult r = readRecord(*a, none);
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
        r = readRecord(b, bytes);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(b.getSubScene(), nullptr);
        EXPECT_FALSE(b.getSubSceneRef().isValid());
    }
    destroyWritten(a);
}

TEST_F(SubSceneActorTest, TruncatedRecordsFail) {
    SubSceneActor* a = makeEmbedded();
    const Bytes bytes = writeRecord(*a);
    SubSceneActor shapeOnly;
    const size_t tail = writeRecord(shapeOnly).size(); // up to the flags
    for (size_t cut : {size_t(20), tail - 6, tail + 2, tail + 4, tail + 30, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
        const ReadResult r = readRecord(*back, Bytes(bytes.begin(), bytes.begin() + cut));
        EXPECT_TRUE(r.failed);
        destroyWritten(back);
    }
    destroyWritten(a);
}

TEST_F(SubSceneActorTest, NestingOfEmbeddedScenesIsCapped) {
    for (u32 levels : {SubSceneActor::MaxEmbeddedDepth, SubSceneActor::MaxEmbeddedDepth + 1}) {
        SCOPED_TRACE(levels);
        SubSceneActor* chain = makeEmbeddedChain(levels);
        const Bytes bytes = writeRecord(*chain);
        SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
        const ReadResult r = readRecord(*back, bytes);
        std::vector<Scene*> scenes;
        collectSubScenes(back, scenes);
        if (levels <= SubSceneActor::MaxEmbeddedDepth) {
            EXPECT_FALSE(r.failed);
            EXPECT_EQ(r.left, 0u);
            EXPECT_EQ(scenes.size(), size_t(levels));
        } else {
            EXPECT_TRUE(r.failed);
            EXPECT_LE(scenes.size(), size_t(SubSceneActor::MaxEmbeddedDepth));
        }
        destroyWritten(back);
        destroyWritten(chain);
    }
}

// The scene loader's thread runs on the stack its table row gives it, so
// the deepest nesting a read accepts must fit in that stack.
struct DeepRead {
    Bytes bytes;
    SubSceneActor* back = nullptr;
    ReadResult result;
};

u32 readOnLoaderStack(void* argument) {
    DeepRead* work = static_cast<DeepRead*>(argument);
    work->result = readRecord(*work->back, work->bytes);
    return 0;
}

TEST_F(SubSceneActorTest, TheDeepestAcceptedNestingReadsOnTheSceneLoaderStack) {
    SubSceneActor* chain = makeEmbeddedChain(SubSceneActor::MaxEmbeddedDepth);
    DeepRead work;
    work.bytes = writeRecord(*chain);
    work.back = SubSceneActor::CreateNewObjectStatic();
    ZOK_ThreadManager threads;
    Thread* loader = threads.createThread(&readOnLoaderStack, &work, ThreadSettings::m_settings[eThread_AsyncScene]);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(OSHostWaitThreadEnd(loader->getOSThread()));
    // The manager keeps listed threads past its own end: hand this one back.
    threads.unregisterThread(loader);
    EXPECT_FALSE(work.result.failed);
    EXPECT_EQ(work.result.left, 0u);
    std::vector<Scene*> scenes;
    collectSubScenes(work.back, scenes);
    EXPECT_EQ(scenes.size(), size_t(SubSceneActor::MaxEmbeddedDepth));
    destroyWritten(work.back);
    destroyWritten(chain);
}

TEST_F(SubSceneActorTest, RepositionPlacesContentAndActor) {
    SubSceneActor* a = makeEmbedded();
    Scene* scene = a->getSubScene();
    // The content moves through the sub-scene component's scene.
    a->addComponent(SubSceneComponent::CreateNewObjectStatic());
    a->getSubSceneComponent()->setLoadedSubScene(scene);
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
    // The content, back at its own initial placement, is carried by the
    // actor's: moved by (10, 20), turned by 0.5 about the actor.
    const f32 c = std::cos(0.5f), s = std::sin(0.5f);
    EXPECT_NEAR(inner->get2DPos().x, 10.f + 1.f * c - 2.f * s, 1e-4f);
    EXPECT_NEAR(inner->get2DPos().y, 20.f + 1.f * s + 2.f * c, 1e-4f);
    EXPECT_NEAR(inner->getAngle(), 0.75f, 1e-6f);
    destroyWritten(a);
}

} // namespace

// --- behaviour --------------------------------------------------------------------
//
// Levels written with our own writers into an in-memory disc and loaded
// through the scene manager; actors take their templates from the template
// database: "actors/subscene.act" lists the sub-scene component,
// "actors/crate.act" a component with no update, "actors/fixed.act" nothing
// but a fixed scale of (3, 3).

namespace {

constexpr f32 HalfPi = 1.57079633f;
constexpr f32 Eps = 1e-4f;

std::string text(const ObjectPath& path) {
    std::string out;
    path.toString(out);
    return out;
}

Vec2d turned(const Vec2d& v, f32 a) {
    return Vec2d(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

#define EXPECT_VEC2_NEAR(actual, ex, ey)                                                                               \
    do {                                                                                                               \
        const Vec2d v_ = (actual);                                                                                     \
        EXPECT_NEAR(v_.x, (ex), Eps);                                                                                  \
        EXPECT_NEAR(v_.y, (ey), Eps);                                                                                  \
    } while (0)

// A holder that keeps the text of its data error.
class CapturingHolder : public SubSceneActor {
public:
    void setDataError(const String& text) override {
        errorText = textOf(text);
        SubSceneActor::setDataError(text);
    }
    std::string errorText;
};

class SubSceneContentTest : public actortest::ActorFixture, public SceneObjectPathWorlds {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        ASSERT_NE(BaseObjectFactory::create(), nullptr);
        m_sm = SceneManager::create();
        ASSERT_NE(m_sm, nullptr);
        m_sm->addListener(&m_listener);
        m_files = new MemoryFileManager();
        m_actors->getComponentsFactory().RegisterObject<SubSceneComponent>();
        m_db->getComponentTemplateFactory().RegisterObject<SubSceneComponent_Template>();
        putActorTemplate("actors/subscene.act", {SubSceneComponent_Template::CreateNewObjectStatic()});
        putActorTemplate("actors/crate.act", {actortest::TestCompC_Template::CreateNewObjectStatic()});
        tpltest::ActorTemplateWriter fixed;
        fixed.setScales(Vec2d(3.f, 3.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
        putFile("actors/fixed.act", tpltest::writeBytes(fixed));
    }
    void TearDown() override {
        SceneObjectPathUtils::setWorlds(nullptr);
        for (World* w : m_worlds)
            delete w;
        // Every scene still loaded goes with the scene manager.
        SceneManager::destroy();
        delete m_files;
        BaseObjectFactory::destroy();
        actortest::ActorFixture::TearDown();
    }

    u32 getWorldCount() const override { return u32(m_worlds.size()); }
    World* getWorldAt(u32 index) const override { return m_worlds[index]; }

    // --- writers ---
    static Actor* crate(Scene& scene, const char* name, Vec3d pos, f32 angle = 0.f,
                        const char* tpl = "actors/crate.act") {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setTemplatePath(Path(tpl));
        a->setUserFriendly(String8(name));
        a->setLocalInitialPos(pos);
        a->setLocalInitialRot(angle);
        scene.registerPickable(a);
        scene.flushPending(0);
        return a;
    }
    static Frise* frieze(Scene& scene, const char* name, Vec3d pos) {
        Frise* f = Frise::CreateNewObjectStatic();
        f->setUserFriendly(String8(name));
        f->setLocalInitialPos(pos);
        scene.registerPickable(f);
        scene.flushPending(0);
        return f;
    }
    // A holder whose record lists the sub-scene component; an embedded one
    // writes `content` inside its record.
    static SubSceneActor* holder(Scene& scene, const char* name, const char* path, Vec3d pos, f32 angle,
                                 Scene* content = nullptr) {
        SubSceneActor* a = SubSceneActor::CreateNewObjectStatic();
        a->setTemplatePath(Path("actors/subscene.act"));
        a->addComponent(SubSceneComponent::CreateNewObjectStatic());
        a->setUserFriendly(String8(name));
        a->setSubScenePath(Path(path));
        a->setLocalInitialPos(pos);
        a->setLocalInitialRot(angle);
        if (content) {
            a->setEmbedded(1);
            a->setSubScene(content);
        }
        scene.registerPickable(a);
        scene.flushPending(0);
        return a;
    }
    void putScene(const char* path, Scene& scene) { m_files->files[cookedName(path)] = writeScene(scene); }

    // "levels/room.isc": the crate at (1, 0) turned by 0.25, the fixed-scale
    // actor at (0, -1) and the frieze "ground" at (0, 2).
    void putRoom() {
        Scene room;
        crate(room, "crate", Vec3d(1.f, 0.f, 0.f), 0.25f);
        crate(room, "statue", Vec3d(0.f, -1.f, 0.f), 0.f, "actors/fixed.act");
        frieze(room, "ground", Vec3d(0.f, 2.f, 0.f));
        putScene("levels/room.isc", room);
    }
    // "levels/level.isc": "hero" at the origin and the sub-scene actor
    // "roomA" at (10, 5) turned by a quarter turn, external (room.isc) or
    // with the same content embedded.
    void putLevel(bool embedded) {
        Scene level;
        crate(level, "hero", Vec3d(0.f, 0.f, 0.f));
        if (embedded) {
            Scene* room = new Scene();
            crate(*room, "crate", Vec3d(1.f, 0.f, 0.f), 0.25f);
            crate(*room, "statue", Vec3d(0.f, -1.f, 0.f), 0.f, "actors/fixed.act");
            frieze(*room, "ground", Vec3d(0.f, 2.f, 0.f));
            holder(level, "roomA", "levels/room.isc", Vec3d(10.f, 5.f, 0.f), HalfPi, room);
            putScene("levels/level.isc", level);
            delete room;
        } else {
            holder(level, "roomA", "levels/room.isc", Vec3d(10.f, 5.f, 0.f), HalfPi);
            putScene("levels/level.isc", level);
        }
    }

    // As the world manager loads a map: at once, then the objects loaded.
    Scene* load(const char* path) {
        LoadInfo info;
        info.m_mapPath = Path(path);
        Scene* scene = m_sm->loadSceneSynchronous(info, 1, 0, 0);
        if (scene)
            scene->onSceneLoaded();
        return scene;
    }

    template <class T = Pickable>
    static T* named(Scene* scene, const char* name) {
        Pickable* p = scene ? scene->getPickableFromUserFriendly(String8(name)) : nullptr;
        return static_cast<T*>(p);
    }

    SceneManager* m_sm = nullptr;
    MemoryFileManager* m_files = nullptr;
    RecordingListener m_listener;
    std::vector<World*> m_worlds;
};

// Each kind of sub-scene, loaded in a level.
struct Kind {
    const char* name;
    bool embedded;
};
const Kind Kinds[] = {{"external", false}, {"embedded", true}};

TEST_F(SubSceneContentTest, ContentIsCarriedByTheActorsPlacement) {
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        putRoom();
        putLevel(kind.embedded);
        Scene* level = load("levels/level.isc");
        ASSERT_NE(level, nullptr);
        SubSceneActor* s = named<SubSceneActor>(level, "roomA");
        ASSERT_NE(s, nullptr);
        Scene* room = s->getSubScene();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(s->getSubSceneComponent(), nullptr);
        EXPECT_EQ(s->getSubSceneComponent()->getSubScene(), room);
        EXPECT_EQ(s->getSubSceneRef(), room->getRef());
        EXPECT_EQ(room->getSubSceneActorHolder(), s);
        EXPECT_EQ(room->getPath(), Path("levels/room.isc"));
        EXPECT_TRUE(m_sm->isSceneRegistered(room)) << "owned through the scene manager";
        EXPECT_FALSE(s->ownsSubScene());
        EXPECT_FALSE(s->hasDataError());
        EXPECT_TRUE(s->hasFlag(Pickable::Flag_AlwaysVisible));
        EXPECT_NE(s->getPlacementFlags() & Pickable::Placement_SubScene, 0u);

        Actor* crateA = named<Actor>(room, "crate");
        Actor* statue = named<Actor>(room, "statue");
        Frise* ground = named<Frise>(room, "ground");
        ASSERT_TRUE(crateA && statue && ground);
        ASSERT_NE(crateA->getTemplate(), nullptr);
        // (1, 0) turned a quarter: (0, 1) from (10, 5).
        EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 6.f);
        EXPECT_NEAR(crateA->getAngle(), HalfPi + 0.25f, Eps);
        EXPECT_VEC2_NEAR(statue->get2DPos(), 11.f, 5.f);
        EXPECT_VEC2_NEAR(ground->get2DPos(), 8.f, 5.f);
        // The actor's box holds its content.
        const AABB box = s->updateAbsoluteAABB();
        EXPECT_TRUE(box.contains(crateA->get2DPos()));
        EXPECT_TRUE(box.contains(ground->get2DPos()));
        EXPECT_TRUE(box.contains(statue->get2DPos()));

        // Moved: the content moves by the same offset; to where it is: not.
        const Vec2d crateBefore = crateA->get2DPos();
        const Vec2d groundBefore = ground->get2DPos();
        s->setPos(s->getPos() + Vec3d(10.f, 0.f, 0.f));
        EXPECT_VEC2_NEAR(crateA->get2DPos(), crateBefore.x + 10.f, crateBefore.y);
        EXPECT_VEC2_NEAR(ground->get2DPos(), groundBefore.x + 10.f, groundBefore.y);
        s->setPos(s->getPos());
        EXPECT_VEC2_NEAR(crateA->get2DPos(), crateBefore.x + 10.f, crateBefore.y);

        // Turned: about the actor's position, by the same angle.
        const Vec2d pivot = s->get2DPos();
        const Vec2d rel = crateA->get2DPos() - pivot;
        const f32 crateAngle = crateA->getAngle();
        s->setAngle(s->getAngle() + 0.5f);
        const Vec2d expected = pivot + turned(rel, 0.5f);
        EXPECT_VEC2_NEAR(crateA->get2DPos(), expected.x, expected.y);
        EXPECT_NEAR(crateA->getAngle(), crateAngle + 0.5f, Eps);

        // Scaled from (1, 1) to (2, 2): distances double, actor scales
        // double except the fixed one, the frieze keeps its scale.
        const Vec2d crateRel = crateA->get2DPos() - pivot;
        const Vec2d groundRel = ground->getAnchorPos().truncateTo2D() - pivot;
        const Vec2d groundPos = ground->get2DPos();
        s->setScale(Vec2d(2.f, 2.f));
        EXPECT_VEC2_NEAR(crateA->get2DPos(), pivot.x + 2.f * crateRel.x, pivot.y + 2.f * crateRel.y);
        EXPECT_VEC2_NEAR(crateA->getScale(), 2.f, 2.f);
        EXPECT_VEC2_NEAR(statue->getScale(), 3.f, 3.f);
        EXPECT_VEC2_NEAR(ground->getScale(), 1.f, 1.f);
        EXPECT_VEC2_NEAR(ground->get2DPos(), groundPos.x + groundRel.x, groundPos.y + groundRel.y);

        m_sm->unloadScene(level);
    }
}

TEST_F(SubSceneContentTest, FlippingTwiceRestoresTheContent) {
    putRoom();
    putLevel(false);
    Scene* level = load("levels/level.isc");
    SubSceneActor* s = named<SubSceneActor>(level, "roomA");
    ASSERT_NE(s, nullptr);
    Actor* crateA = named<Actor>(s->getSubScene(), "crate");
    ASSERT_NE(crateA, nullptr);
    const Vec3d local = crateA->getLocalPos();
    const f32 localAngle = crateA->getLocalAngle();
    EXPECT_VEC2_NEAR(local.truncateTo2D(), 1.f, 0.f);

    s->setFlipped(1);
    EXPECT_EQ(s->isFlipped(), 1);
    EXPECT_EQ(crateA->isFlipped(), 1);
    // Mirrored in the holder's frame: (-1, 0) turned a quarter from (10, 5).
    EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 4.f);
    EXPECT_NEAR(crateA->getAngle(), HalfPi - 0.25f, Eps);
    s->setFlipped(1); // unchanged: nothing moves
    EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 4.f);

    s->setFlipped(0);
    EXPECT_EQ(crateA->isFlipped(), 0);
    EXPECT_VEC2_NEAR(crateA->getLocalPos().truncateTo2D(), local.x, local.y);
    EXPECT_NEAR(crateA->getLocalAngle(), localAngle, Eps);
    EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 6.f);
}

TEST_F(SubSceneContentTest, RecursiveInclusionIsRefused) {
    // A file that includes itself, and one included two levels up.
    {
        Scene self;
        holder(self, "loop", "levels/self.isc", Vec3d(), 0.f);
        putScene("levels/self.isc", self);
        Scene a;
        holder(a, "toB", "levels/b.isc", Vec3d(), 0.f);
        putScene("levels/a.isc", a);
        Scene b;
        crate(b, "inB", Vec3d());
        holder(b, "back", "Levels/A.isc", Vec3d(), 0.f);
        putScene("levels/b.isc", b);
    }
    Scene* self = load("levels/self.isc");
    SubSceneActor* loop = named<SubSceneActor>(self, "loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->hasDataError());
    EXPECT_EQ(loop->getSubScene(), nullptr);
    EXPECT_TRUE(loop->updatePhysicalReady()) << "a refused actor counts as ready";
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 1u);
    m_sm->unloadScene(self);

    Scene* a = load("levels/a.isc");
    SubSceneActor* toB = named<SubSceneActor>(a, "toB");
    ASSERT_NE(toB, nullptr);
    EXPECT_FALSE(toB->hasDataError());
    Scene* b = toB->getSubScene();
    ASSERT_NE(b, nullptr);
    SubSceneActor* back = named<SubSceneActor>(b, "back");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->hasDataError());
    EXPECT_EQ(back->getSubScene(), nullptr);
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 2u);
    EXPECT_EQ(textOf(SubSceneComponent::recursionErrorText(back)),
              "Recursive scene instance inclusion detected, loading is interrupted.\n\n"
              "Object path: levels/a.isc|toB|back");

    // The text the refused actor is given.
    Scene root;
    root.setPath(Path("levels/c.isc"));
    CapturingHolder* c = new CapturingHolder();
    c->addComponent(SubSceneComponent::CreateNewObjectStatic());
    c->setUserFriendly(String8("again"));
    c->setSubScenePath(Path("levels/c.isc"));
    root.registerPickable(c);
    root.flushPending(0);
    c->loadExternalScene();
    EXPECT_EQ(
        c->errorText,
        "Recursive scene instance inclusion detected, loading is interrupted.\n\nObject path: levels/c.isc|again");
    EXPECT_EQ(c->getSubScene(), nullptr);
}

TEST_F(SubSceneContentTest, ObjectPathsLeadIntoAndOutOfSubScenes) {
    putRoom();
    putLevel(false);
    Scene* level = load("levels/level.isc");
    World* world = World::CreateNewObjectStatic();
    m_worlds.push_back(world);
    world->addScene(level);
    SceneObjectPathUtils::setWorlds(this);
    ASSERT_EQ(world->getScenes().size(), 2u) << "the sub-scene joins the world";

    SubSceneActor* s = named<SubSceneActor>(level, "roomA");
    Actor* hero = named<Actor>(level, "hero");
    Actor* crateA = named<Actor>(s->getSubScene(), "crate");
    ASSERT_TRUE(s && hero && crateA);

    ObjectPath path;
    SceneObjectPathUtils::getAbsolutePathFromObject(crateA, path);
    EXPECT_EQ(text(path), "levels/level.isc|roomA|crate");
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(ObjectPath("levels/level.isc|roomA|crate")), crateA);
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(ObjectPath("levels/level.isc|roomA|ground")),
              named(s->getSubScene(), "ground"));

    ObjectPath down;
    ASSERT_TRUE(SceneObjectPathUtils::getRelativePathFromObject(hero, crateA, down));
    EXPECT_EQ(text(down), "roomA|crate");
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromRelativePath(hero, ObjectPath("roomA|crate")), crateA);
    ObjectPath up;
    ASSERT_TRUE(SceneObjectPathUtils::getRelativePathFromObject(crateA, hero, up));
    EXPECT_EQ(text(up), "..|hero");
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromRelativePath(crateA, ObjectPath("..|hero")), hero);
}

TEST_F(SubSceneContentTest, ShowEventsFadeTheContentOverTime) {
    putRoom();
    putLevel(true);
    Scene* level = load("levels/level.isc");
    SubSceneActor* s = named<SubSceneActor>(level, "roomA");
    ASSERT_NE(s, nullptr);
    Frise* ground = named<Frise>(s->getSubScene(), "ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getAlpha(), 1.f);

    // At once.
    EventShow now(0.5f, 0.f);
    s->onEvent(&now);
    EXPECT_EQ(s->getAlpha(), 0.5f);
    EXPECT_EQ(ground->getAlpha(), 0.5f);
    EXPECT_EQ(s->getFadeTimeLeft(), 0.f);

    // Over two seconds, linearly, from the current alpha.
    EventShow slow(0.1f, 2.f);
    s->onEvent(&slow);
    EXPECT_EQ(ground->getAlpha(), 0.5f) << "a fade starts with the next update";
    const f32 expected[] = {0.4f, 0.3f, 0.2f, 0.1f, 0.1f};
    for (f32 alpha : expected) {
        s->update(0.5f);
        EXPECT_NEAR(s->getAlpha(), alpha, Eps);
        EXPECT_NEAR(ground->getAlpha(), alpha, Eps);
    }
    EXPECT_EQ(ground->getAlpha(), 0.1f) << "the target exactly at the end";

    // Another event type starts no fade.
    EventTrigger other;
    s->onEvent(&other);
    s->update(0.5f);
    EXPECT_EQ(ground->getAlpha(), 0.1f);
}

TEST_F(SubSceneContentTest, ContentActiveWithTheActorIsActivatedEachFrame) {
    putRoom();
    putLevel(false);
    Scene* level = load("levels/level.isc");
    SubSceneActor* s = named<SubSceneActor>(level, "roomA");
    ASSERT_NE(s, nullptr);
    Scene* room = s->getSubScene();
    Actor* statue = named<Actor>(room, "statue");
    statue->disable();
    ObjectGroup groups[2];

    // Without the flag the content waits for its cells.
    s->addObjectInGroupForUpdate(groups, 0);
    EXPECT_TRUE(room->getActiveObjects().isEmpty());
    ASSERT_EQ(groups[1].getElements().size(), 1u) << "only the actor itself";
    groups[1].clear();

    s->setContentActiveWithActor(1);
    s->addObjectInGroupForUpdate(groups, 0);
    SafeArray<BaseObject*> active;
    IdServer::instance()->getObjectListNoNullV2(room->getActiveObjects(), &active);
    ASSERT_EQ(active.size(), 2u) << "every enabled object of the content";
    EXPECT_TRUE(named(room, "crate")->isActive());
    EXPECT_TRUE(named(room, "ground")->isActive());
    EXPECT_FALSE(statue->isActive());
    // The active content joined the frame's update groups, and the actor the
    // post-update list that grows enclosing boxes.
    EXPECT_EQ(groups[1].getElements().size(), 2u)
        << "the crate and the actor itself; the built static frieze needs no update";
    ObjectGroup* frame = World::getFrameLists().m_updateGroups;
    ASSERT_EQ(frame[1].getPostUpdateElements().size(), 2u);
    EXPECT_EQ(frame[1].getPostUpdateElements()[0], s);
    frame[1].clear();

    // A disabled actor puts nothing in.
    s->disable();
    groups[1].clear();
    s->addObjectInGroupForUpdate(groups, 0);
    EXPECT_EQ(frame[1].getPostUpdateElements().size(), 0u);
    frame[1].clear();
}

TEST_F(SubSceneContentTest, TheActorsBoxGrowsWithItsMovingContent) {
    putRoom();
    putLevel(false);
    Scene* level = load("levels/level.isc");
    SubSceneActor* s = named<SubSceneActor>(level, "roomA");
    ASSERT_NE(s, nullptr);
    Actor* crateA = named<Actor>(s->getSubScene(), "crate");
    ASSERT_NE(crateA, nullptr);

    // A content object that moved away: after the frame's update the
    // holder's box grows to hold it (the object groups' post-update).
    crateA->setPos(Vec3d(40.f, -20.f, 0.f));
    EXPECT_FALSE(s->updateAbsoluteAABB().contains(Vec2d(40.f, -20.f)));
    ObjectGroup group;
    group.addPostUpdateElement(crateA);
    group.postUpdate();
    EXPECT_TRUE(s->updateAbsoluteAABB().contains(Vec2d(40.f, -20.f)));
    EXPECT_TRUE(group.getPostUpdateElements().empty());
    // The component keeps it from now on.
    s->setRelativeAABB(AABB());
    s->getSubSceneComponent()->Update(0.f);
    EXPECT_TRUE(s->updateAbsoluteAABB().contains(Vec2d(40.f, -20.f)));

    // Static friezes report their boxes relative to the actor.
    s->registerStaticFriezeAABB(AABB(Vec2d(11.f, 5.f), Vec2d(12.f, 9.f)));
    EXPECT_VEC2_NEAR(s->getStaticFriezeAABB().m_min, 0.f, 0.f);
    EXPECT_VEC2_NEAR(s->getStaticFriezeAABB().m_max, 2.f, 4.f);
}

TEST_F(SubSceneContentTest, CheckpointsPauseAndSpawnedActorsReachTheContent) {
    putRoom();
    putLevel(true);
    Scene* level = load("levels/level.isc");
    SubSceneActor* s = named<SubSceneActor>(level, "roomA");
    ASSERT_NE(s, nullptr);
    Scene* room = s->getSubScene();
    Actor* crateA = named<Actor>(room, "crate");
    Frise* ground = named<Frise>(room, "ground");

    // The contained pickables: the actor, every actor of the content, the
    // friezes as objects.
    SafeArray<ActorRef> actors;
    SafeArray<ObjectRef> objects;
    s->registerContainedPickables(actors, objects);
    ASSERT_EQ(actors.size(), 3u);
    EXPECT_EQ(actors[0].getActor(), s);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], ground->getRef());

    s->pauseUpdate();
    EXPECT_TRUE(s->hasActorFlag(Actor::ActorFlag_UpdatePaused));
    EXPECT_TRUE(crateA->hasActorFlag(Actor::ActorFlag_UpdatePaused));
    s->unpauseUpdate();
    EXPECT_FALSE(crateA->hasActorFlag(Actor::ActorFlag_UpdatePaused));

    // A checkpoint puts actor and content back at their initial placement
    // and ends any fade.
    s->setPos(s->getPos() + Vec3d(4.f, 4.f, 0.f));
    EventShow fade(0.f, 3.f);
    s->onEvent(&fade);
    s->update(1.f);
    s->postLoadCheckpointData();
    EXPECT_VEC2_NEAR(s->get2DPos(), 10.f, 5.f);
    EXPECT_NEAR(s->getAngle(), HalfPi, Eps);
    EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 6.f);
    EXPECT_EQ(s->getAlpha(), 1.f);
    EXPECT_EQ(s->getFadeTimeLeft(), 0.f);

    // Spawned actors of the content are asked to go.
    crateA->setActorFlag(Actor::ActorFlag_Spawned, true);
    s->deleteSpawnedActors();
    EXPECT_EQ(crateA->isDestructionRequested(), 1);
    room->flushPending(0);
    EXPECT_EQ(named(room, "crate"), nullptr);
}

TEST_F(SubSceneContentTest, TheSplitLoadFinishesSubSceneActorsLast) {
    putRoom();
    putLevel(false);
    World* world = World::CreateNewObjectStatic();
    m_worlds.push_back(world);
    LoadInfo info;
    info.m_mapPath = Path("levels/level.isc");
    info.m_asyncLoad = 1;
    info.m_worldRef = world->getRef();
    m_sm->preloadScene(info);
    const SceneSplitOnLoad& split = m_sm->getSplitOnLoad();
    SubSceneActor* s = nullptr;
    for (int frame = 0; frame < 20 && !(world->getRootScene() && m_sm->isSceneRegistered(world->getRootScene()));
         ++frame) {
        m_sm->updateAsynchronousLoading();
        Scene* root = world->getRootScene();
        if (!s && root && split.getState() == SceneSplitOnLoad::State_Finished) {
            s = named<SubSceneActor>(root, "roomA");
            ASSERT_NE(s, nullptr);
            // Loaded as an actor, its own end still to come.
            EXPECT_EQ(split.getSubSceneActors().size(), 1u);
            EXPECT_EQ(s->getPlacementFlags() & Pickable::Placement_SubScene, 0u);
        }
    }
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->getPlacementFlags() & Pickable::Placement_SubScene, 0u);
    EXPECT_TRUE(s->hasFlag(Pickable::Flag_AlwaysVisible));
    Scene* room = s->getSubScene();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(world->getScenes().size(), 2u);
    Actor* crateA = named<Actor>(room, "crate");
    ASSERT_NE(crateA, nullptr);
    ASSERT_NE(crateA->getTemplate(), nullptr) << "the content was loaded by the split load";
    EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 6.f);
    EXPECT_TRUE(s->updateAbsoluteAABB().contains(crateA->get2DPos()));
}

// Every scene a sub-scene actor brings in goes with it, once.
TEST_F(SubSceneContentTest, SubScenesGoWithTheirHolderOnce) {
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        putRoom();
        putLevel(kind.embedded);
        m_listener.events.clear();

        // Unloaded with the level.
        Scene* level = load("levels/level.isc");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(m_sm->getLoadedSceneCount(), 2u);
        EXPECT_EQ(m_sm->unloadScene(level), 1);
        EXPECT_EQ(m_sm->getLoadedSceneCount(), 0u);
        EXPECT_EQ(m_listener.count("deleted"), 2);

        // The sub-scene unloaded first: its holder forgets it.
        level = load("levels/level.isc");
        SubSceneActor* s = named<SubSceneActor>(level, "roomA");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(m_sm->unloadScene(s->getSubScene()), 1);
        EXPECT_EQ(s->getSubScene(), nullptr);
        EXPECT_EQ(s->getSubSceneComponent()->getSubScene(), nullptr);
        s->setPos(s->getPos() + Vec3d(1.f, 0.f, 0.f)); // nothing left to carry
        EXPECT_EQ(m_sm->unloadScene(level), 1);

        // Clones hold sub-scenes of their own; a deleted clone takes its
        // one with it.
        level = load("levels/level.isc");
        s = named<SubSceneActor>(level, "roomA");
        ASSERT_NE(s, nullptr);
        SubSceneActor* copy = static_cast<SubSceneActor*>(s->clone(level, 1));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->IsClassCRC(SubSceneActor::GetClassCRCStatic()));
        EXPECT_NE(copy->getObjectId(), s->getObjectId());
        Scene* copied = copy->getSubScene();
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, s->getSubScene());
        EXPECT_EQ(copied->getSubSceneActorHolder(), copy);
        EXPECT_EQ(copied->getPickables().size(), 3u);
        EXPECT_TRUE(m_sm->isSceneRegistered(copied));
        EXPECT_EQ(m_sm->getLoadedSceneCount(), 3u);
        EXPECT_VEC2_NEAR(named(copied, "crate")->get2DPos(), 10.f, 6.f);
        level->unregisterPickable(copy, 1);
        level->flushPending(0);
        EXPECT_EQ(m_sm->getLoadedSceneCount(), 2u);
        // The embedded run leaves its level and a second clone to the scene
        // manager's shutdown.
        ASSERT_NE(s->clone(level, 1), nullptr);
        EXPECT_EQ(m_sm->getLoadedSceneCount(), 3u);
        if (!kind.embedded) {
            m_sm->unloadScene(level);
            EXPECT_EQ(m_sm->getLoadedSceneCount(), 0u);
        }
    }
}

} // namespace

namespace {

// A checkpoint restore of a level holding a sub-scene actor gives back the
// same sub-scene, held by the same actor, registered with the scene manager
// and listed in the same world, with its content back at its initial
// placement.
TEST_F(SubSceneContentTest, ACheckpointRestoreKeepsTheSubSceneInItsWorld) {
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        putRoom();
        putLevel(kind.embedded);
        Scene* level = load("levels/level.isc");
        ASSERT_NE(level, nullptr);
        World* world = World::CreateNewObjectStatic();
        m_worlds.push_back(world);
        world->addScene(level);
        SubSceneActor* s = named<SubSceneActor>(level, "roomA");
        ASSERT_NE(s, nullptr);
        Scene* room = s->getSubScene();
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(world->getScenes().size(), 2u);
        Actor* crateA = named<Actor>(room, "crate");
        ASSERT_NE(crateA, nullptr);
        const ObjectRef crateRef = crateA->getRef();
        const u32 scenesBefore = m_sm->getLoadedSceneCount();

        level->replaceReinitDataByCurrent();
        level->forcedActorsSaveCheckpoint();
        crateA->setPos(Vec3d(40.f, -20.f, 0.f));
        s->setPos(s->getPos() + Vec3d(3.f, 0.f, 0.f));
        const ObjectRef roomRef = room->getRef();
        level->forcedActorsLoadCheckpoint();

        ASSERT_EQ(roomRef.getObject(), room) << "the sub-scene is not deleted";
        EXPECT_EQ(s->getSubScene(), room) << "the same scene";
        EXPECT_EQ(s->getSubSceneComponent()->getSubScene(), room);
        EXPECT_EQ(room->getSubSceneActorHolder(), s);
        EXPECT_TRUE(m_sm->isSceneRegistered(room));
        EXPECT_EQ(m_sm->getLoadedSceneCount(), scenesBefore);
        EXPECT_EQ(room->getWorld(), world);
        ASSERT_EQ(world->getScenes().size(), 2u) << "the world still streams the sub-scene";
        EXPECT_EQ(world->getScenes()[1], room);
        ASSERT_EQ(crateRef.getObject(), crateA) << "the same content";
        EXPECT_EQ(room->getPickables().size(), 3u);
        EXPECT_EQ(crateA->getComponentCount(), 1u) << "the content object reloaded";
        const ActorsManager::ActorDataContainer* data = m_actors->getSerializeDataActor(crateA);
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->m_checkpointData, nullptr) << "the content keeps the checkpoint it saved";
        EXPECT_VEC2_NEAR(s->get2DPos(), 10.f, 5.f);
        EXPECT_VEC2_NEAR(crateA->get2DPos(), 10.f, 6.f);
        EXPECT_TRUE(s->updateAbsoluteAABB().contains(crateA->get2DPos()));
        EXPECT_FALSE(s->updateAbsoluteAABB().contains(Vec2d(40.f, -20.f))) << "the box is rebuilt";

        // A second restore is as sound as the first.
        level->forcedActorsLoadCheckpoint();
        EXPECT_EQ(s->getSubScene(), room);
        EXPECT_EQ(world->getScenes().size(), 2u);
        EXPECT_EQ(m_sm->unloadScene(level), 1);
        EXPECT_EQ(m_sm->getLoadedSceneCount(), 0u);
        EXPECT_TRUE(world->getScenes().empty());
    }
}

} // namespace
