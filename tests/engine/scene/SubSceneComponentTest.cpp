#include "engine/scene/SubSceneComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace scenetest;

// A sub-scene actor at (5, 5) with its component, and a scene of two
// actors at (2, 1) and (9, 12) handed to it.
class SubSceneComponentTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_holder = SubSceneActor::CreateNewObjectStatic();
        m_component = SubSceneComponent::CreateNewObjectStatic();
        m_holder->addComponent(m_component);
        m_holder->setPos(Vec3d(5.f, 5.f, 0.f));
        m_scene = SceneManager::instance()->createScene(Path("levels/room.isc"), 1, ObjectRef());
        ASSERT_NE(m_scene, nullptr);
        at(Vec3d(2.f, 1.f, 0.f));
        at(Vec3d(9.f, 12.f, 0.f));
    }
    void TearDown() override {
        delete m_holder;
        SceneFixture::TearDown();
    }
    Actor* at(const Vec3d& pos) {
        Actor* a = addTo(*m_scene, Actor::CreateNewObjectStatic());
        a->setPos(pos);
        return a;
    }

    SubSceneActor* m_holder = nullptr;
    SubSceneComponent* m_component = nullptr;
    Scene* m_scene = nullptr;
};

TEST_F(SubSceneComponentTest, IdentityAndTemplate) {
    EXPECT_EQ(SubSceneComponent::GetClassCRCStatic(), 0x1778A9FFu);
    EXPECT_TRUE(m_component->IsClassCRC(ActorComponent::GetClassCRCStatic()));
    EXPECT_TRUE(m_component->needsUpdate());
    EXPECT_FALSE(m_component->needsDraw());
    EXPECT_FALSE(m_component->needsDraw2D());
    EXPECT_EQ(m_holder->getSubSceneComponent(), m_component);

    SubSceneComponent_Template tpl;
    EXPECT_TRUE(tpl.IsClassCRC(TemplateActorComponent::GetClassCRCStatic()));
    EXPECT_EQ(tpl.getComponentClassCRC(), 0x1778A9FFu);
    ActorComponent* made = tpl.createComponent();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), 0x1778A9FFu);
    delete made;
}

TEST_F(SubSceneComponentTest, ReadinessFollowsTheScene) {
    EXPECT_TRUE(m_component->isPhysicalReady()) << "no scene file named";
    m_component->setLoadedSubScene(m_scene);
    EXPECT_EQ(m_component->getSubScenePath(), Path("levels/room.isc"));
    EXPECT_TRUE(m_component->isPhysicalReady());
    m_scene->setLoading(1);
    EXPECT_FALSE(m_component->isPhysicalReady());
    m_scene->setLoading(0);
    // Deleted by someone else: nothing is held any more, nor ready.
    EXPECT_EQ(SceneManager::instance()->unloadScene(m_scene), 1);
    EXPECT_EQ(m_component->getSubScene(), nullptr);
    EXPECT_FALSE(m_component->isPhysicalReady());
}

TEST_F(SubSceneComponentTest, TheActorsBoxHoldsTheContent) {
    // An empty scene: a box of no size at the actor.
    Scene* empty = SceneManager::instance()->createScene(Path("levels/empty.isc"), 1, ObjectRef());
    m_component->setLoadedSubScene(empty);
    EXPECT_EQ(m_holder->getRelativeAABB().m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(m_holder->getRelativeAABB().m_max, Vec2d(0.f, 0.f));

    // Another scene replaces it (the first is unloaded).
    const ObjectRef emptyRef = empty->getRef();
    m_component->setLoadedSubScene(m_scene);
    EXPECT_EQ(emptyRef.getObject(), nullptr);
    const AABB expected(Vec2d(-3.f, -4.f), Vec2d(4.f, 7.f));
    EXPECT_EQ(m_holder->getRelativeAABB().m_min, expected.m_min);
    EXPECT_EQ(m_holder->getRelativeAABB().m_max, expected.m_max);
    EXPECT_EQ(m_component->getInnerRelativeAABB().m_max, expected.m_max);

    // Every frame the inner box comes back, whatever shrank the actor's.
    m_holder->setRelativeAABB(AABB());
    m_component->Update(0.016f);
    EXPECT_EQ(m_holder->getRelativeAABB().m_min, expected.m_min);
    EXPECT_EQ(m_holder->getRelativeAABB().m_max, expected.m_max);

    // A box level with the actor grows it as it is; a deeper one first by
    // the camera's view extent per unit of depth times the difference.
    m_component->growInternalRelativeAABBFromAbsolute(AABB(Vec2d(20.f, 5.f), Vec2d(21.f, 6.f)), 0.f);
    EXPECT_EQ(m_holder->getRelativeAABB().m_max, Vec2d(16.f, 7.f));
    View* view = View::createView("main", 1, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->createCamera());
    view->getCamera()->setFocale(0.5f);
    view->getCamera()->computeDeltaXY();
    const Vec2d perDepth = view->getCamera()->getDeltaXY();
    m_component->growInternalRelativeAABBFromAbsolute(AABB(Vec2d(5.f, -10.f), Vec2d(5.f, -10.f)), -2.f);
    EXPECT_NEAR(m_holder->getRelativeAABB().m_min.y, -15.f - 2.f * perDepth.y, 1e-4f);
    EXPECT_NEAR(m_component->getInnerRelativeAABB().m_min.x, std::fmin(-3.f, -2.f * perDepth.x), 1e-4f);
    View::deleteView(view);
}

TEST_F(SubSceneComponentTest, ActivityFollowsTheActorsScene) {
    m_component->setLoadedSubScene(m_scene);
    m_component->onSceneActive();
    EXPECT_EQ(m_scene->isActive(), 1);
    m_component->onSceneInactive();
    EXPECT_EQ(m_scene->isActive(), 0);
}

TEST_F(SubSceneComponentTest, ClearingUnloadsThroughTheSceneManager) {
    // Listed by the manager: unloaded, that is deleted.
    m_component->setLoadedSubScene(m_scene);
    const ObjectRef ref = m_scene->getRef();
    m_component->clear();
    EXPECT_EQ(ref.getObject(), nullptr);
    EXPECT_TRUE(m_component->getSubScenePath().isEmpty());
    EXPECT_EQ(m_component->getInnerRelativeAABB().m_max, Vec2d(0.f, 0.f));

    // Not listed: left to its owner, without a holder that may go.
    Scene other;
    other.setSubSceneActorHolder(m_holder);
    m_component->setLoadedSubScene(&other);
    m_component->clear();
    EXPECT_EQ(other.getSubSceneActorHolder(), nullptr);
    EXPECT_EQ(m_component->getSubScene(), nullptr);
}

} // namespace
