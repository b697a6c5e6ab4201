// A small cooked level written with our own writers into a folder used as
// the disc: actor templates and a scene file. The scene is read through the
// file manager, loaded, and every actor's template and components checked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/scene/ObjectModelEnvironment.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace actortest;

// Each test gets its own disc folder, object model and scene manager, set up in that order and
// taken down in reverse. The scene manager is created last and destroyed first, while the object
// model and the disc folder are both still there.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_disc.setUp("/tmp/zok_sceneload_test_XXXXXX"));

        ASSERT_TRUE(m_objects.setUp());
        ASSERT_NE(SceneManager::create(), nullptr);
    }
    // GoogleTest also calls this after a failed ASSERT in SetUp, so it can run when only the first
    // steps of SetUp were done.
    void TearDown() override {
        SceneManager::destroy();
        m_objects.tearDown();
        m_disc.tearDown();
    }

    // Writes the cooked form of a data file under the disc folder.
    void putCooked(const char* path, const std::vector<u8>& bytes) { ASSERT_TRUE(m_disc.putCooked(path, bytes)); }

    // Goes through the class's static creation function, for component templates and component
    // instances alike.
    template <class T>
    static T* make() {
        return T::CreateNewObjectStatic();
    }
    // Sets the template path as plain data and adds the components in list order. Nothing here
    // compares them with the template, which lets the test build actors whose components
    // deliberately disagree with it.
    static Actor* actorWith(const char* templatePath, std::initializer_list<ActorComponent*> components) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setTemplatePath(Path(templatePath));
        for (ActorComponent* c : components)
            a->addComponent(c);
        return a;
    }

    scenetest::CookedDisc m_disc;
    scenetest::ObjectModelEnvironment m_objects;
};

TEST_F(SceneLoadTest, EveryActorGetsItsTemplateAndItsComponentsInTemplateOrder) {
    // The two templates share TestCompA but place it differently: first in walker, second in
    // counter. An order based on the class alone could not satisfy both.
    putCooked("actors/walker.act", actorTemplateBytes({make<TestCompA_Template>(), make<TestCompB_Template>()}));
    putCooked("actors/counter.act", actorTemplateBytes({make<TestCompC_Template>(), make<TestCompA_Template>()}));

    // The level: instance values on every component; one actor lacks a
    // component of its template, one holds a stray one, one names a template
    // that is not on the disc.
    {
        // The source scene lives only in this block. By the time the file is read it is gone, so
        // the checks further down see only what went through the cooked bytes.
        Scene level;
        auto* a = make<TestCompA>();
        a->m_value = 42;
        auto* b = make<TestCompB>();
        b->m_speed = 3.5f;
        Actor* full = actorWith("actors/walker.act", {a, b});
        full->setUserFriendly(String8("full"));
        auto* c = make<TestCompC>();
        c->m_count = 9;
        // Has the TestCompC of its template but no TestCompA. After the load it must hold C with
        // count 9, then a TestCompA made for it with value 0.
        Actor* lacking = actorWith("actors/counter.act", {c});
        lacking->setUserFriendly(String8("lacking"));
        // Two mismatches in one actor: walker has no TestCompC, so the stray one must go, and the
        // TestCompA that walker does list is absent and must be made in front of b2.
        auto* stray = make<TestCompC>();
        stray->m_count = 5;
        auto* b2 = make<TestCompB>();
        b2->m_speed = 8.f;
        Actor* withStray = actorWith("actors/walker.act", {stray, b2});
        withStray->setUserFriendly(String8("stray"));
        // No putCooked call writes this template, so the path leads to no file. The component is
        // there to give the actor saved content all the same.
        Actor* orphan = actorWith("actors/nowhere.act", {make<TestCompA>()});
        orphan->setUserFriendly(String8("orphan"));
        for (Actor* actor : {full, lacking, withStray, orphan})
            level.registerPickable(actor);
        // One frieze beside four actors, so the counts checked after the read tell the two lists
        // apart.
        Frise* ground = Frise::CreateNewObjectStatic();
        ground->getPointsList().addPoint(Vec2d(0.f, 0.f));
        ground->getPointsList().addPoint(Vec2d(50.f, 0.f));
        level.registerPickable(ground);
        // Registrations are queued until a flush, so this has to come before writeScene for the
        // objects to be part of the written scene.
        level.flushPending(0);
        putCooked("world/test/level.isc", scenetest::writeScene(level));
    }

    Scene scene;
    LoadInfo info;
    info.m_mapPath = Path("world/test/level.isc");
    // With 0 as last argument the file server decides whether cooked scenes are read; with 1 the
    // flag in the load info would.
    ASSERT_TRUE(XMLAll::readMapFolder(&scene, info, 0));
    EXPECT_EQ(scene.getPath(), info.m_mapPath);
    ASSERT_EQ(scene.getActors().size(), 4u);
    ASSERT_EQ(scene.getFriezes().size(), 1u);
    // Reading alone gives the objects as they were saved. Templates, component order and m_loaded
    // are looked at only after this call, which completes the load.
    scene.onSceneLoaded();

    // Looks an actor up by the name given to it before writing. The cast is unchecked and holds
    // because the names asked for here all belong to actors, not to the frieze.
    auto find = [&](const char* name) { return static_cast<Actor*>(scene.getPickableFromUserFriendly(String8(name))); };
    const Actor_Template* walker = find("full")->getTemplate();
    const Actor_Template* counter = find("lacking")->getTemplate();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(find("stray")->getTemplate(), walker) << "one template shared by its actors";
    EXPECT_EQ(find("full")->getTemplatePathRef(), Path("actors/walker.act"));

    struct Expect {
        const char* actor;
        const Actor_Template* tpl;
        std::vector<u32> classes;
    };
    // The class lists follow the templates, not the saved actors: "lacking" was saved with C alone
    // and is expected as C, A; "stray" was saved as C, B and is expected as A, B.
    const Expect expects[] = {
        {"full", walker, {TestCompA::GetClassCRCStatic(), TestCompB::GetClassCRCStatic()}},
        {"lacking", counter, {TestCompC::GetClassCRCStatic(), TestCompA::GetClassCRCStatic()}},
        {"stray", walker, {TestCompA::GetClassCRCStatic(), TestCompB::GetClassCRCStatic()}},
    };
    for (const Expect& e : expects) {
        Actor* actor = find(e.actor);
        ASSERT_NE(actor, nullptr) << e.actor;
        EXPECT_FALSE(actor->hasDataError()) << e.actor;
        // Fatal on a mismatch, because the loop below indexes the actor's components by the
        // expected count.
        ASSERT_EQ(actor->getComponentCount(), e.classes.size()) << e.actor;
        for (u32 i = 0; i < e.classes.size(); ++i) {
            ActorComponent* c = actor->getComponentAt(i);
            EXPECT_EQ(c->GetObjectClassCRC(), e.classes[i]) << e.actor << " " << i;
            // Compares pointers: component i must use the very template object at index i of the
            // actor's template, not an equal one.
            EXPECT_EQ(c->getTemplate(), e.tpl->getComponent(i)) << e.actor << " " << i;
            EXPECT_EQ(c->getActor(), actor);
            EXPECT_EQ(static_cast<TestComponentBase*>(c)->m_loaded, 1);
        }
    }
    // Instance values read from the scene file, defaults for made components.
    EXPECT_EQ(find("full")->GetComponent<TestCompA>()->m_value, 42);
    // 3.5 and 8 have exact float representations and are stored as such, so plain equality is
    // enough.
    EXPECT_EQ(find("full")->GetComponent<TestCompB>()->m_speed, 3.5f);
    EXPECT_EQ(find("lacking")->GetComponent<TestCompC>()->m_count, 9);
    EXPECT_EQ(find("lacking")->GetComponent<TestCompA>()->m_value, 0);
    // The stray component is removed, not merely moved behind those of the template.
    EXPECT_EQ(find("stray")->GetComponent<TestCompC>(), nullptr);
    EXPECT_EQ(find("stray")->GetComponent<TestCompB>()->m_speed, 8.f);
    EXPECT_EQ(find("stray")->GetComponent<TestCompA>()->m_value, 0);

    // A template missing from the disc: the actor keeps a data error.
    Actor* orphan = find("orphan");
    // The failure stays with this one actor: the scene was still read, and the other three passed
    // the checks above.
    EXPECT_EQ(orphan->getTemplate(), nullptr);
    EXPECT_TRUE(orphan->hasDataError());
}

// The disc folder exists but this test puts nothing in it. The scene's path is set only by a read
// that succeeds, so it must still be empty afterwards.
TEST_F(SceneLoadTest, AMissingSceneFileReadsNothing) {
    Scene scene;
    LoadInfo info;
    info.m_mapPath = Path("world/test/none.isc");
    EXPECT_FALSE(XMLAll::readMapFolder(&scene, info, 0));
    EXPECT_TRUE(scene.getPath().isEmpty());
}

} // namespace
