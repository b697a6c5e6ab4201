// The demo walker on the demo ground polyline: it falls onto it, walks to
// and fro along it within its range, and the frame line's text says where
// it is and what it stands on.
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

#include "game/demo/DemoComponents.h"
#include "game/demo/DemoWalker.h"

#include <string>
#include <vector>

#include "engine/camera/CameraControllerManager.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "support/ComponentLoading.h"

namespace movertest {

class DemoWalkerTest : public MoverFixture {
protected:
    void TearDown() override {
        delete m_walker;
        delete m_ground;
        MoverFixture::TearDown();
    }
    void makeGround() {
        m_ground = new Actor();
        m_ground->setPos(Vec3d(0, -1, 0));
        auto* c = static_cast<DemoGroundComponent*>(m_groundTpl.createComponent());
        c->setTemplate(&m_groundTpl);
        m_ground->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onBecomeActive();
        m_groundComponent = c;
    }
    void makeWalker(const Vec2d& at) {
        m_walker = new Actor();
        m_walker->setPos(Vec3d(at.x, at.y, 0));
        m_walker->setWorldInitialPos(Vec3d(at.x, at.y, 0));
        m_walkTpl.set(2.f, 3.f);
        m_stickTpl.m_radius = 0.5f;
        m_walk = static_cast<DemoMoverComponent*>(m_walkTpl.createComponent());
        m_walk->setTemplate(&m_walkTpl);
        m_walker->addComponent(m_walk);
        m_stick = static_cast<StickToPolylinePhysComponent*>(m_stickTpl.createComponent());
        m_stick->setTemplate(&m_stickTpl);
        m_walker->addComponent(m_stick);
        m_walk->onActorLoaded(Pickable::HotReloadType(0));
        m_stick->onActorLoaded(Pickable::HotReloadType(0));
    }
    void walk(int n) {
        for (int i = 0; i < n; ++i) {
            m_walk->Update(1.f / 60.f);
            m_stick->Update(1.f / 60.f);
        }
    }
    std::string text() const { return demoWalkerFrameText(*m_walker).cStr(); }

    DemoGroundComponent_Template m_groundTpl;
    DemoMoverComponent_Template m_walkTpl;
    StickToPolylinePhysComponent_Template m_stickTpl;
    Actor* m_ground = nullptr;
    Actor* m_walker = nullptr;
    DemoGroundComponent* m_groundComponent = nullptr;
    DemoMoverComponent* m_walk = nullptr;
    StickToPolylinePhysComponent* m_stick = nullptr;
};

TEST_F(DemoWalkerTest, TheWalkerFallsOntoTheGroundAndWalksWithinItsRange) {
    makeGround();
    ASSERT_NE(m_groundComponent->getPolyline(), nullptr);
    EXPECT_EQ(m_groundComponent->getPolyline()->getOwnerActor(), m_ground);
    EXPECT_EQ(m_groundComponent->getPolyline()->isPhysRegistered(), 1);
    makeWalker(Vec2d(1, 0));
    EXPECT_EQ(text(), "walker 1.00 0.00 in the air");
    walk(30);
    ASSERT_TRUE(m_stick->isStuck());
    EXPECT_EQ(m_stick->getStickedPolylineRef(), m_groundComponent->getPolyline()->getRef());
    EXPECT_NEAR(m_walker->getPos().y, -0.5f, 1e-4f);
    f32 lo = 100.f, hi = -100.f;
    for (int i = 0; i < 600; ++i) {
        walk(1);
        lo = m_walker->getPos().x < lo ? m_walker->getPos().x : lo;
        hi = m_walker->getPos().x > hi ? m_walker->getPos().x : hi;
        ASSERT_TRUE(m_stick->isStuck()) << i;
    }
    EXPECT_LT(lo, -1.9f) << "went to the left end of its range";
    EXPECT_GT(hi, 3.9f) << "and to the right end";
    EXPECT_GT(lo, -2.5f);
    EXPECT_LT(hi, 4.5f);
    // The ground ahead: to the polyline's end in the mover's direction.
    const PolyLine* ground = m_groundComponent->getPolyline();
    const f32 x = m_walker->getPos().x;
    const f32 ahead = m_walk->getDirection() > 0 ? ground->getPosAt(2).x - x : x - ground->getPosAt(0).x;
    char want[96];
    std::snprintf(want, sizeof want, "walker %.2f -0.50 on edge %u, %.2f ahead", x, m_stick->getStickedEdgeIndex(),
                  ahead);
    EXPECT_EQ(text(), want);
    m_walk->setDirection(-m_walk->getDirection());
    std::snprintf(want, sizeof want, "walker %.2f -0.50 on edge %u, %.2f ahead", x, m_stick->getStickedEdgeIndex(),
                  (ground->getPosAt(2).x - ground->getPosAt(0).x) - ahead);
    EXPECT_EQ(text(), want) << "turned round";

    // Out of the world: the walker falls off once its edge is gone.
    m_groundComponent->onBecomeInactive();
    walk(2);
    EXPECT_FALSE(m_stick->isStuck());
}

TEST_F(DemoWalkerTest, AnActorWithoutMoverSaysSo) {
    Actor plain;
    plain.setPos(Vec3d(-3.25f, 2, 0));
    EXPECT_STREQ(demoWalkerFrameText(plain).cStr(), "walker -3.25 2.00 no mover");
}

} // namespace movertest

namespace movertest {

// The frame line's count: walkers (actors of the walker template) whose
// subject box the camera shows; other actors do not count.
TEST_F(DemoWalkerTest, TheFrameLineCountsTheWalkersOnScreen) {
    CameraControllerManager director;
    director.teleport(Vec3d(0.f, 0.f, 10.f));
    AABB view;
    ASSERT_TRUE(director.getAABB(0.f, view));
    CameraSubjectComponent_Template box;
    std::vector<Actor*> actors;
    auto add = [&](const char* templatePath, f32 x) {
        Actor* a = new Actor();
        a->setTemplatePath(Path(templatePath));
        m_scene.registerPickable(a);
        m_scene.flushPending(0);
        a->setPos(Vec3d(x, 0.f, 0.f));
        zoktest::addLoadedComponent<CameraSubjectComponent>(*a, box);
        actors.push_back(a);
        return a;
    };
    add(demo::WalkerTemplatePath, 0.f);
    Actor* leaving = add(demo::WalkerTemplatePath, view.m_max.x + 1.f); // touching counts
    add("world/demo/actors/other.act", 0.f);
    EXPECT_EQ(std::string(demoWalkersOnScreenText(&m_scene).cStr()), "walkers on screen 2 of 2");
    leaving->setPos(Vec3d(view.m_max.x + 1.5f, 0.f, 0.f));
    EXPECT_EQ(std::string(demoWalkersOnScreenText(&m_scene).cStr()), "walkers on screen 1 of 2");
    EXPECT_EQ(std::string(demoWalkersOnScreenText(nullptr).cStr()), "walkers on screen 0 of 0");
    for (Actor* a : actors)
        m_scene.unregisterPickable(a, 1);
    m_scene.flushPending(0);
}

} // namespace movertest
