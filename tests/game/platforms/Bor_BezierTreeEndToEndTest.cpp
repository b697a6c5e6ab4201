// The hero on the real mover and physics world with a Bezier vine and a
// platform tree: a trigger opens the vine, which grows from its root; once
// open the hero walks along its extruded polyline, and closing it takes the
// polyline from under him, so that he falls. A trigger opens the platform
// tree, which brings its three platforms out along their paths to their
// places, and the hero lands on the last one and stands there.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace beziertreeendtoend {

using namespace ZOK;
typedef Bor_BezierTreeAIComponent C;
typedef Bor_PlatformTreeComponent Tree;

class BezierTreeEndToEndTest : public herotest::HeroGroundFixture {};

TEST_F(BezierTreeEndToEndTest, ATriggeredVineGrowsTheHeroWalksOnItAndFallsWhenItCloses) {
    PolyLine* bank = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    // The vine: level from x 0 to 8, 0.4 thick, its top level with the
    // bank; closed at the start, its polyline only while open.
    C::Node a, b;
    a.m_pos = Vec3d(0.f, -0.2f, 0.f);
    b.m_pos = Vec3d(8.f, -0.2f, 0.f);
    a.m_angle = b.m_angle = 0.f;
    C::Branch branch;
    branch.m_nodes.push_back(a);
    branch.m_nodes.push_back(b);
    Bor_BezierTreeAIComponent_Template tpl;
    tpl.m_attachToActor = 0;
    tpl.m_polylineMode = C::PolylineMode_DoubleSided;
    tpl.m_polylineWidth = tpl.m_polylineStartWidth = tpl.m_polylineEndWidth = 0.4f;
    tpl.m_polylineOnlyWhenOpen = 1;
    tpl.m_anemone.m_growSpeed = 8.f;
    tpl.onTemplateLoaded();
    Actor vine;
    vine.setPos(Vec3d(0.f, 0.f, 0.f));
    vine.setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    vine.setLocalInitialRot(0.f);
    C* c = static_cast<C*>(tpl.createComponent());
    c->setTemplate(&tpl);
    c->m_anemone.m_startOpen = 0;
    c->m_branches.push_back(branch);
    vine.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    c->onResourceReady();
    ASSERT_EQ(c->m_anemone.getState(), Tree::State_Closed);
    ASSERT_NE(c->m_branches[0].m_polyline, nullptr);
    ProceduralPolyline* poly = c->m_branches[0].m_polyline;
    const auto step = [&](f32 x) {
        frame(x, 0.f);
        c->Update(1.f / 60.f);
    };

    herotest::Hero& h = hero(Vec2d(-4.f, 1.f), bank);
    (void)h;
    land();
    c->Update(1.f / 60.f);
    EXPECT_FALSE(poly->isActive()) << "no collision while closed";

    EventTrigger open;
    open.m_activated = 1;
    vine.onEvent(&open);
    f32 lastVisible = 0.f;
    bool growing = true;
    for (int i = 0; i < 120 && c->m_anemone.getState() != Tree::State_Open; ++i) {
        step(0.f);
        growing = growing && c->m_branches[0].m_visibleLength >= lastVisible;
        lastVisible = c->m_branches[0].m_visibleLength;
    }
    EXPECT_TRUE(growing) << "it grows from its root out";
    ASSERT_EQ(c->m_anemone.getState(), Tree::State_Open);
    EXPECT_EQ(c->m_branches[0].m_growRatio, 1.f);
    EXPECT_TRUE(poly->isActive());

    bool onVine = false;
    for (int i = 0; i < 600 && pos().x < 5.f; ++i) {
        step(1.f);
        onVine = onVine || m_mover->getStickedPolyline() == poly->getPolyline();
    }
    for (int i = 0; i < 20; ++i)
        step(0.f);
    EXPECT_TRUE(onVine) << "at " << pos().x << " " << pos().y;
    EXPECT_EQ(m_mover->getStickedPolyline(), poly->getPolyline()) << "standing on it";
    EXPECT_NEAR(pos().y - m_mover->getRadius(), 0.f, 0.1f) << "on its top side";

    EventTrigger close;
    close.m_activated = 1;
    vine.onEvent(&close);
    EXPECT_EQ(c->m_anemone.getState(), Tree::State_ClosingLoop);
    step(0.f);
    EXPECT_FALSE(poly->isActive()) << "gone from under him at once";
    for (int i = 0; i < 60; ++i)
        step(0.f);
    EXPECT_NE(m_mover->getStickedPolyline(), poly->getPolyline());
    EXPECT_LT(pos().y, -1.f) << "he falls";
}

TEST_F(BezierTreeEndToEndTest, ATriggeredPlatformTreeBringsThreePlatformsOutAndTheHeroStandsOnTheLast) {
    PolyLine* bank = line({Vec2d(-10.f, 0.f), Vec2d(2.f, 0.f)});
    // The tree on the bank at x 1, its three platforms placed end to end
    // past the bank's end (planks 2 long, level with it); each plank's
    // polyline is kept under its platform actor by the test.
    const char* names[3] = {"plank_a", "plank_b", "plank_c"};
    const f32 placedX[3] = {3.f, 5.f, 7.f};
    Actor* platforms[3];
    PolyLine* planks[3];
    for (int i = 0; i < 3; ++i) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(names[i]));
        a->setPos(Vec3d(placedX[i], 0.f, 0.f));
        a->setLocalInitialPos(Vec3d(placedX[i], 0.f, 0.f));
        a->setLocalInitialRot(0.f);
        m_scene.registerPickable(a);
        platforms[i] = a;
        planks[i] = line({Vec2d(placedX[i] - 1.f, 0.f), Vec2d(placedX[i] + 1.f, 0.f)});
    }
    Actor* tree = new Actor();
    tree->setUserFriendly(String8("tree"));
    tree->setPos(Vec3d(1.f, 0.f, 0.f));
    tree->setLocalInitialPos(Vec3d(1.f, 0.f, 0.f));
    tree->setLocalInitialRot(0.f);
    m_scene.registerPickable(tree);
    m_scene.flushPending(0);
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    for (const char* name : names)
        link->getChildren().push_back(ChildEntry(ObjectPath(name)));
    tree->addComponent(link);
    Bor_PlatformTreeComponent_Template tpl;
    tpl.m_maxChildDelay = 0.3f;
    tpl.m_growSpeed = 4.f;
    tpl.onTemplateLoaded();
    Tree* t = zoktest::addLoadedComponent<Tree>(*tree, tpl);
    t->setStartOpen(0);
    t->onSceneActive();
    ASSERT_EQ(t->getState(), Tree::State_Closed);
    // The planks follow their platforms, and are gone while hidden.
    const auto follow = [&]() {
        for (int i = 0; i < 3; ++i) {
            const Vec2d at = platforms[i]->get2DPos();
            const Vec2d delta =
                at - Vec2d(0.5f * (planks[i]->getPosAt(0).x + planks[i]->getPosAt(1).x), planks[i]->getPosAt(0).y);
            if (delta != Vec2d(0.f, 0.f)) {
                // Out of the world while it moves, so that it goes back in
                // at its new place.
                planks[i]->unregisterPhysic();
                planks[i]->offsetData(delta);
                planks[i]->forceRecomputeData();
            }
            if (platforms[i]->isEnabled())
                planks[i]->registerPhysic();
            else
                planks[i]->unregisterPhysic();
        }
    };
    follow();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(platforms[i]->isEnabled()) << "hidden in the closed tree";
    herotest::Hero& h = hero(Vec2d(-4.f, 1.f), bank);
    (void)h;
    land();

    EventTrigger open;
    open.m_activated = 1;
    tree->onEvent(&open);
    std::vector<Tree::State> seen{t->getState()};
    for (int i = 0; i < 600 && t->getState() != Tree::State_Open; ++i) {
        t->Update(1.f / 60.f);
        follow();
        frame(0.f, 0.f);
        if (seen.back() != t->getState())
            seen.push_back(t->getState());
    }
    const std::vector<Tree::State> chain = {Tree::State_OpeningLoop, Tree::State_OpeningWait, Tree::State_Open};
    EXPECT_EQ(seen, chain);
    // Each stays where the last point of its way put it, a hair short of
    // its place: a child is placed only while it is on its way.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(platforms[i]->get2DPos().x, placedX[i], 0.01f) << names[i] << " at its place";
        EXPECT_NEAR(platforms[i]->get2DPos().y, 0.f, 0.01f) << names[i] << " at its place";
        EXPECT_TRUE(platforms[i]->isEnabled()) << names[i];
    }
    // He drops onto the last one, out where it was placed, and stands.
    m_mover->getActor()->setPos(Vec3d(7.f, 2.f, 0.f));
    m_mover->unstick(1);
    for (int i = 0; i < 90; ++i) {
        t->Update(1.f / 60.f);
        follow();
        frame(0.f, 0.f);
    }
    EXPECT_EQ(m_mover->getStickedPolyline(), planks[2]) << "at " << pos().x << " " << pos().y;
    EXPECT_NEAR(pos().y - m_mover->getRadius(), 0.f, 0.05f);
    for (Actor* a : platforms)
        m_scene.unregisterPickable(a, 1);
    m_scene.unregisterPickable(tree, 1);
    m_scene.flushPending(0);
}

} // namespace beziertreeendtoend
