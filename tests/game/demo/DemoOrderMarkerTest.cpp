// The demo's order box and order marker with the real friendly ground
// character: the box's goto on the first player entry, its answer for the
// marker, the marker's orders sent only to a friend locked to it and near,
// and its list running out.
#include <gtest/gtest.h>

#include <memory>

#include "core/id/ObjectPath.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoOrderMarker.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/friends/FriendlyGroundTestSupport.h"

namespace {

using namespace ZOK;

class DemoOrderMarkerTest : public friendlytest::FriendlyComponentFixture {
protected:
    void SetUp() override {
        FriendlyComponentFixture::SetUp();
        m_scene = std::make_unique<Scene>();
        DemoOrderMarkerComponent_Template::Order wait;
        wait.m_word = StringID("wait");
        wait.m_waitMode = 1;
        wait.m_range = 2.5f;
        DemoOrderMarkerComponent_Template::Order exit;
        exit.m_word = StringID("exit");
        m_markerTpl.m_orders.push_back(wait);
        m_markerTpl.m_orders.push_back(exit);
        m_markerTpl.m_radius = 1.5f;
        m_boxTpl.m_role = DemoOrderMarkerComponent::Role_Box;
        // The friend in the scene, so that the givers' links find it.
        friendly();
        m_moverActor->setUserFriendly(String8("friend"));
        m_scene->registerPickable(m_moverActor);
        m_scene->flushPending(0);
        m_box = giver("box", m_boxTpl, 0.f, {"friend", "marker"});
        m_marker = giver("marker", m_markerTpl, 5.f, {"friend"});
    }
    void TearDown() override {
        // The friend is the fixture's.
        m_scene->unregisterPickable(m_moverActor, 0);
        m_scene->flushPending(0);
        m_scene.reset();
        FriendlyComponentFixture::TearDown();
    }
    DemoOrderMarkerComponent* giver(const char* name, const DemoOrderMarkerComponent_Template& tpl, f32 dx,
                                    std::initializer_list<const char*> linked) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setUserFriendly(String8(name));
        const Vec2d p = at(dx);
        a->setPos(Vec3d(p.x, p.y, 0.f));
        m_scene->registerPickable(a);
        m_scene->flushPending(0);
        LinkComponent* links = zoktest::addLoadedComponent<LinkComponent>(*a, m_linkTpl);
        for (const char* child : linked)
            links->getChildren().push_back(ChildEntry(ObjectPath(child)));
        return zoktest::addLoadedComponent<DemoOrderMarkerComponent>(*a, tpl);
    }
    void enterBox() {
        EventTrigger trigger;
        trigger.m_activated = 1;
        trigger.m_activator = m_hero->getRef();
        m_box->getActor()->onEvent(&trigger);
    }
    void moveMarker(f32 dx) {
        const Vec2d p = at(dx);
        m_marker->getActor()->setPos(Vec3d(p.x, p.y, 0.f));
    }

    std::unique_ptr<Scene> m_scene;
    LinkComponent_Template m_linkTpl;
    DemoOrderMarkerComponent_Template m_boxTpl;
    DemoOrderMarkerComponent_Template m_markerTpl;
    DemoOrderMarkerComponent* m_box = nullptr;
    DemoOrderMarkerComponent* m_marker = nullptr;
};

// The first entry only: the goto (arrival 0) makes the friend ask the box
// at once, and the box answers with the marker's first order, from the
// marker, to which the friend is then locked.
TEST_F(DemoOrderMarkerTest, TheBoxSendsOneGotoAndAnswersWithTheMarkersFirstOrder) {
    enterBox();
    enterBox();
    EXPECT_EQ(m_box->getSent(), 1u);
    step();
    EXPECT_EQ(m_box->getAnswered(), 1u);
    EXPECT_TRUE(m_friend->isNextOrderLocked());
    const Bor_EventAIOrder& next = m_friend->getNextOrder();
    EXPECT_EQ(next.getSender(), m_marker->getActor()->getRef());
    EXPECT_EQ(next.m_id, StringID("wait"));
    EXPECT_EQ(next.m_waitMode, 1);
    EXPECT_FLOAT_EQ(next.m_duration, 2.5f);
    // An answer moves no list on: the marker still gives the wait.
    EXPECT_EQ(m_marker->getNextIndex(), 0u);
}

// The marker gives its order to the friend locked to it once the friend
// is within its radius (at it counts), once; the friend done with it asks
// again and is given the exit; then the list is done and nothing answers.
TEST_F(DemoOrderMarkerTest, TheMarkerSendsItsOrdersToTheLockedFriendWithinItsRadiusThenRunsOut) {
    const f32 dt = 1.f / 60.f;
    m_marker->Update(dt);
    EXPECT_EQ(m_marker->getSent(), 0u) << "the friend is not locked to it";
    enterBox();
    step();
    ASSERT_TRUE(m_friend->isNextOrderLocked());
    m_marker->Update(dt);
    EXPECT_EQ(m_marker->getSent(), 0u) << "5 away, beyond its radius";
    moveMarker(1.5f);
    m_marker->Update(dt);
    EXPECT_EQ(m_marker->getSent(), 1u);
    EXPECT_FALSE(m_friend->isNextOrderLocked());
    EXPECT_EQ(m_friend->getCurrentOrder().m_id, StringID("wait"));
    EXPECT_EQ(m_friend->getCurrentOrder().getSender(), m_marker->getActor()->getRef());
    m_marker->Update(dt);
    EXPECT_EQ(m_marker->getSent(), 1u) << "no longer locked: nothing more";
    // The wait done, the friend asks the marker: the exit, locked again.
    m_friend->onFinishedOrder();
    ASSERT_TRUE(m_friend->isNextOrderLocked());
    EXPECT_EQ(m_friend->getNextOrder().m_id, StringID("exit"));
    m_marker->Update(dt);
    EXPECT_EQ(m_marker->getSent(), 2u);
    EXPECT_EQ(m_friend->getCurrentOrder().m_id, StringID("exit"));
    Bor_EventAIQueryNextOrder query;
    m_marker->getActor()->onEvent(&query);
    EXPECT_EQ(query.m_answered, 0) << "its list is done";
    m_friend->onFinishedOrder();
    EXPECT_FALSE(m_friend->isNextOrderLocked());
}

} // namespace
