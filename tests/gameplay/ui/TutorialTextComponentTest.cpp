// The tutorial prompt on its own (no animation: every update finds the
// animation finished): its states through show, the hide and forced-hide
// requests the game manager writes, its placement, the icons by pad type
// and its records.
#include "gameplay/ui/TutorialTextComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "gameplay/ui/InGameTextComponent.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Follows the tutorial prompt from a request to its effect on the text component and the actor
// they share. show only stores a pending line and pad type; the next Update makes them the shown
// ones and passes the line to the text component. A normal hide takes two updates, one to start
// the disappear and one to disable the actor, while a forced hide does it all in one. The tests
// write the request fields directly, in place of the game manager.
class TutorialTextTest : public ::testing::Test {
protected:
    TutorialTextTest() {
        m_gfx.setResolution(640, 360);
        m_actor.enable();
        // The text component is added first, so it is already on the actor when the tutorial
        // component is loaded and activated.
        m_text = zoktest::addLoadedComponent<InGameTextComponent>(m_actor, m_textTpl);
        m_tutorial = zoktest::addLoadedComponent<TutorialTextComponent>(m_actor, m_tpl);
        m_tutorial->onBecomeActive();
    }
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids};
    ObjectIdServer m_objectIds;
    GFXAdapter m_gfx;
    InGameTextComponent_Template m_textTpl;
    TutorialTextComponent_Template m_tpl;
    Actor m_actor;
    InGameTextComponent* m_text = nullptr;
    TutorialTextComponent* m_tutorial = nullptr;
};

TEST_F(TutorialTextTest, ShownThenHiddenThroughTheDisappear) {
    m_tutorial->show(LocalisationId(5), 4);
    // The change is only pending here; the shown line and pad type follow in the update.
    EXPECT_EQ(m_tutorial->m_change, 1u);
    m_tutorial->Update(0.f);
    EXPECT_TRUE(m_tutorial->isShown());
    EXPECT_EQ(m_tutorial->getShownLineId(), LocalisationId(5));
    EXPECT_EQ(m_tutorial->getShownPadType(), 4);
    EXPECT_EQ(m_text->getLineId(), LocalisationId(5));
    EXPECT_EQ(m_text->getAppear(), 1u) << "the appear animation";
    // The same line and pad only cancel a pending hide.
    m_tutorial->m_hideRequest = 1;
    m_tutorial->show(LocalisationId(5), 4);
    EXPECT_EQ(m_tutorial->m_change, 0u);
    EXPECT_EQ(m_tutorial->m_hideRequest, 0u);
    // The game manager's hide: the disappear, then the actor goes.
    m_tutorial->m_hideRequest = 1;
    m_tutorial->Update(0.f);
    // isShown turns false as soon as the disappear starts, but the actor must stay enabled until a
    // later update finds the animation finished, or the disappear would be cut off.
    EXPECT_FALSE(m_tutorial->isShown());
    EXPECT_EQ(m_text->getAppear(), 0u);
    EXPECT_TRUE(m_actor.isEnabled());
    m_tutorial->Update(0.f);
    EXPECT_FALSE(m_actor.isEnabled());
}

TEST_F(TutorialTextTest, AShowDroppedBeforeTheUpdateNeverShows) {
    m_tutorial->show(LocalisationId(5), 3);
    // hideTutorialText's writes.
    m_tutorial->m_hideRequest = 1;
    // Clearing the change flag and the pending line together leaves the update nothing to show, so
    // only the hide request is acted on.
    m_tutorial->m_change = 0;
    m_tutorial->m_pendingLineId = LocalisationId();
    m_tutorial->Update(0.f);
    EXPECT_FALSE(m_tutorial->isShown());
    EXPECT_TRUE(m_actor.isEnabled());
    m_tutorial->Update(0.f);
    EXPECT_FALSE(m_actor.isEnabled()) << "disabled on the second update";
}

TEST_F(TutorialTextTest, AForcedHideClearsBothLinesAtOnce) {
    m_tutorial->show(LocalisationId(5), 3);
    m_tutorial->Update(0.f);
    m_tutorial->show(LocalisationId(6), 5);
    m_tutorial->m_forcedHideRequest = 1;
    m_tutorial->Update(0.f);
    EXPECT_FALSE(m_tutorial->isShown());
    EXPECT_FALSE(m_actor.isEnabled());
    EXPECT_FALSE(m_tutorial->getShownLineId().isValid());
    EXPECT_FALSE(m_tutorial->m_pendingLineId.isValid());
    // -1 stands for no pad type, since 0 is a value iconNameOf can be asked about.
    EXPECT_EQ(m_tutorial->getShownPadType(), -1);
    EXPECT_EQ(m_tutorial->m_forcedHideRequest, 0u);
}

TEST_F(TutorialTextTest, PlacedOnTheScreenWithTheIconsByPadType) {
    m_tutorial->m_relativePos = Vec2d(0.25f, 0.5f);
    m_tutorial->Update(0.f);
    // The relative position times the resolution: 0.25 x 640 = 160 and 0.5 x 360 = 180. The scale
    // shrinks likewise, 300 x 640 / 1280 = 150.
    EXPECT_EQ(m_actor.get2DPos(), Vec2d(160.f, 180.f));
    EXPECT_EQ(m_actor.getScale(), Vec2d(150.f, 150.f)) << "300 on a 1280 x 720 screen";
    EXPECT_EQ(m_tutorial->getIconPos(), Vec2d(0.f, 0.f)) << "no polyline point: no icon";
    const struct {
        i32 pad;
        const char* icon;
    } cases[] = {{3, "sidewayWiiIcon"}, {4, "nunchukWiiIcon"}, {5, "classicWiiIcon"}, {0, nullptr}, {6, nullptr}};
    // Pad types 3 to 5 have an icon name; the values tried on either side give null, so a caller
    // has to test the result before using it as a string.
    for (const auto& c : cases) {
        const char* icon = TutorialTextComponent::iconNameOf(c.pad);
        if (c.icon)
            EXPECT_STREQ(icon, c.icon);
        else
            EXPECT_EQ(icon, nullptr) << c.pad;
    }
}

TEST_F(TutorialTextTest, Records) {
    TutorialTextComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(m_tpl)).failed);
    EXPECT_EQ(back.m_screenScale, Vec2d(300.f, 300.f));
    EXPECT_EQ(back.m_iconPolyline, StringID("NewFeature_Pos"));
    m_tutorial->m_relativePos = Vec2d(0.1f, 0.9f);
    TutorialTextComponent placed;
    ASSERT_FALSE(testsupport::readRecord(placed, testsupport::writeRecord(*m_tutorial)).failed);
    EXPECT_EQ(placed.m_relativePos, Vec2d(0.1f, 0.9f));
    // The placement is left out of a checkpoint altogether: the record has no bytes, not default
    // values.
    EXPECT_TRUE(testsupport::writeRecord(*m_tutorial, ESerializeFlag_CheckpointWrite).empty());
}

} // namespace
