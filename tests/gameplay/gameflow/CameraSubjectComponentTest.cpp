// The camera subject box: its record, its world box, whether it is on
// screen, and the service through which the in-game camera reads it once the
// program's start-up has installed the gameplay services.
#include "gameplay/gameflow/CameraSubjectComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/actors/Actor.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraSubjectServices.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// Places actors in an active scene, gives them a camera subject component and compares its box
// with corners worked out from position, scale and template. place() brings an actor through
// registration and loading before it sets position and scale, so the box is asked for only
// afterwards. The on-screen test also needs a main camera and a few passes of the camera manager,
// because the visible rectangle comes from there. The last test reads the same box through the
// installed service instead of the component.
class CameraSubjectComponentTest : public actortest::ActorFixture {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        m_actors->getEventsFactory().RegisterObject<EventPause>();
        m_events = EventManager::create();
        m_director.reset(new CameraControllerManager());
        m_scene.reset(new Scene());
        m_scene->setActive(1);
    }
    void TearDown() override {
        // The scene goes first, so its actors and cameras are released while the camera and event
        // managers still exist.
        m_scene.reset();
        m_director.reset();
        EventManager::destroy();
        View::deleteAll();
        actortest::ActorFixture::TearDown();
    }
    Actor* place(Vec3d pos, Vec2d scale = Vec2d(1.f, 1.f)) {
        // All actors of a test share one bare template, written on the first call. The flag starts
        // clear in each test because gtest builds a new fixture object for each one.
        if (!m_templateWritten) {
            putActorTemplate("actors/camera_subject_test.act", {});
            m_templateWritten = true;
        }
        Actor* actor = Actor::CreateNewObjectStatic();
        actor->setTemplatePath(Path("actors/camera_subject_test.act"));
        m_scene->registerPickable(actor);
        // Registration is only queued by the call before, so it is carried out here, and the actor
        // belongs to the scene by the time onLoaded runs.
        m_scene->processRegisterPending();
        actor->onLoaded(Pickable::HotReload_None);
        actor->setPos(pos);
        actor->setScale(scale);
        return actor;
    }

    bool m_templateWritten = false;
    EventManager* m_events = nullptr;
    std::unique_ptr<CameraControllerManager> m_director;
    std::unique_ptr<Scene> m_scene;
};

TEST_F(CameraSubjectComponentTest, TheRecordIsThreeVectors) {
    CameraSubjectComponent_Template tpl;
    Bytes expected;
    // The order is minimum corner, maximum corner, offset. With the defaults this makes six
    // big-endian floats, 24 bytes.
    for (f32 v : {-1.f, -1.f, 1.f, 1.f, 0.f, 0.f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);
    tpl.m_boxOffset = Vec2d(0.5f, 2.f);
    CameraSubjectComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(tpl)).failed);
    EXPECT_EQ(back.m_boxOffset, Vec2d(0.5f, 2.f));
    Bytes cut = expected;
    // Ten bytes end inside the third float, after a complete minimum corner.
    cut.resize(10);
    EXPECT_TRUE(testsupport::readRecord(back, cut).failed);
}

TEST_F(CameraSubjectComponentTest, TheBoxFollowsPositionAndScale) {
    CameraSubjectComponent_Template tpl;
    struct Case {
        Vec2d scale;
        AABB want;
    } cases[] = {
        {Vec2d(2.f, 2.f), AABB(Vec2d(8.f, 3.f), Vec2d(12.f, 7.f))},
        // A negative scale swaps the corners' roles; the box is not reordered.
        {Vec2d(-2.f, 1.f), AABB(Vec2d(12.f, 4.f), Vec2d(8.f, 6.f))},
    };
    for (const Case& k : cases) {
        Actor* a = place(Vec3d(10.f, 5.f, 0.f), k.scale);
        auto* c = zoktest::addLoadedComponent<CameraSubjectComponent>(*a, tpl);
        // Each corner is position plus scale times the template corner. Scale 2 gives 10 - 2 = 8
        // and 5 - 2 = 3 for the minimum. With x scale -2 the minimum's x becomes 10 + 2 = 12,
        // greater than the maximum's 8, so code using this box cannot rely on min being below max.
        EXPECT_EQ(c->getAABB().m_min, k.want.m_min);
        EXPECT_EQ(c->getAABB().m_max, k.want.m_max);
    }
}

TEST_F(CameraSubjectComponentTest, OnScreenTouchingCountsAndBehindTheCameraIsUnknown) {
    FixedCameraComponent_Template fixed;
    fixed.m_startAsMainCamera = 1;
    zoktest::addLoadedComponent<FixedCameraComponent>(*place(Vec3d()), fixed);
    // The camera takes effect through the manager's end-of-update pass, so passes have to run
    // before a view rectangle can be asked for.
    for (int i = 0; i < 3; ++i)
        m_director->onEndUpdateProcess(1.f / 60.f);
    AABB view;
    ASSERT_TRUE(m_director->getAABB(0.f, view));
    CameraSubjectComponent_Template edge;
    // A minimum x of 0 puts the box's left edge exactly at the actor's x, so an actor placed at
    // view.m_max.x touches the view's right edge.
    edge.m_boxMin = Vec2d(0.f, -1.f);
    edge.m_boxMax = Vec2d(1.f, 1.f);
    auto* touching = zoktest::addLoadedComponent<CameraSubjectComponent>(*place(Vec3d(view.m_max.x, 0.f, 0.f)), edge);
    // The argument is the answer given when the view is unknown. Passing 0 where true is expected,
    // and 1 for the box outside, shows that both results come from the comparison.
    EXPECT_TRUE(touching->isSubjectOnScreen(0));
    auto* outside =
        zoktest::addLoadedComponent<CameraSubjectComponent>(*place(Vec3d(view.m_max.x + 0.5f, 0.f, 0.f)), edge);
    EXPECT_FALSE(outside->isSubjectOnScreen(1));
    auto* behind = zoktest::addLoadedComponent<CameraSubjectComponent>(*place(Vec3d(0.f, 0.f, 50.f)), edge);
    // At z = 50 the actor is behind the camera and there is no rectangle to compare with, so the
    // answer simply follows the argument.
    EXPECT_TRUE(behind->isSubjectOnScreen(1));
    EXPECT_FALSE(behind->isSubjectOnScreen(0));
}

TEST_F(CameraSubjectComponentTest, TheStartUpServicesGiveTheCameraTheBox) {
    GameplaySingletonsServices::install();
    const CameraSubjectServices* services = CameraSubjectServices::get();
    ASSERT_NE(services, nullptr);
    CameraSubjectComponent_Template tpl;
    Actor* with = place(Vec3d(3.f, 1.f, 0.f));
    zoktest::addLoadedComponent<CameraSubjectComponent>(*with, tpl);
    AABB box;
    ASSERT_TRUE(services->getSubjectAABB(*with, box));
    EXPECT_EQ(box.m_min, Vec2d(2.f, 0.f));
    EXPECT_EQ(box.m_max, Vec2d(4.f, 2.f));
    // The box starts with a recognisable value: for an actor without the component the service
    // returns false and must leave the caller's box as it was.
    AABB untouched(Vec2d(7.f, 7.f));
    EXPECT_FALSE(services->getSubjectAABB(*place(Vec3d()), untouched));
    EXPECT_EQ(untouched.m_min, Vec2d(7.f, 7.f));
    // The installed services are global state, so they are removed here and do not reach later
    // tests.
    GameplaySingletonsServices::uninstall();
    EXPECT_EQ(CameraSubjectServices::get(), nullptr);
}

} // namespace
