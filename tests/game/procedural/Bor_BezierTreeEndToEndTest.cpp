// The hero on the real mover and physics world with a Bezier vine: a
// trigger opens the vine, which grows from its root; once open the hero
// walks along its extruded polyline, and closing it takes the polyline from
// under him, so that he falls.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/procedural/Bor_BezierTreeAIComponent.h"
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

} // namespace beziertreeendtoend
