// The text fields component: the bone angle rule as a table, the template
// with two fields through a round trip, and the render switch of EventShow.
#include "gameplay/ui/UITextBoxesComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/events/EventShow.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

TEST(UITextBoxesComponentTest, TheBoneAngleRule) {
    // Each row is one direction and the angle it must give. The expected values fit the arc cosine
    // of the normalized x, negated unless y is above zero: (1, -1) has x 0.707, which gives pi/4
    // and then -pi/4. The last two rows fit an x of 0, since the arc cosine of 0 is pi/2 and the
    // sign turns it negative.
    const f32 pi = 3.14159265f;
    const struct {
        const char* what;
        Vec2d d;
        f32 angle;
    } cases[] = {
        {"along x", {2.f, 0.f}, -0.f},
        {"up", {0.f, 3.f}, pi / 2},
        {"down is negated", {0.f, -3.f}, -pi / 2},
        {"back along x, y 0 negated", {-1.f, 0.f}, -pi},
        {"45 degrees up", {1.f, 1.f}, pi / 4},
        {"45 degrees down", {1.f, -1.f}, -pi / 4},
        {"a zero direction", {0.f, 0.f}, -pi / 2},
        {"a tiny one counts as zero", {1e-6f, 1e-6f}, -pi / 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UITextBoxesComponent::boneAngle(c.d), c.angle, 1e-5f) << c.what;
}

TEST(UITextBoxesComponentTest, TemplateWithTwoFieldsRoundTrips) {
    UITextBoxesComponent_Template written;
    written.m_followAngle = 1;
    written.m_screenScale = 1;
    UITextField score;
    score.m_actorPath = Path("ui/score.act");
    score.m_name = StringID("score");
    score.m_lineId = LocalisationId(4);
    score.m_depthRank = 3;
    UITextField title;
    title.m_actorPath = Path("ui/title.act");
    title.m_name = StringID("b_title");
    title.m_color = Color(1.f, 0.f, 0.f, 0.5f);
    title.m_textSize = 30.f;
    written.m_fields.push_back(score);
    written.m_fields.push_back(title);
    // A fresh template, so what is checked below came either from the bytes or from the defaults.
    UITextBoxesComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(written)).failed);
    EXPECT_EQ(back.m_followAngle, 1);
    // Not set on the written template, so this is the default coming through the round trip, as is
    // the depth rank of -1 on the second field.
    EXPECT_EQ(back.m_useBoneScale, 1);
    EXPECT_EQ(back.m_screenScale, 1);
    ASSERT_EQ(back.m_fields.size(), 2u);
    EXPECT_EQ(back.m_fields[0].m_actorPath, Path("ui/score.act"));
    EXPECT_EQ(back.m_fields[0].m_lineId, LocalisationId(4));
    EXPECT_EQ(back.m_fields[0].m_depthRank, 3);
    EXPECT_EQ(back.m_fields[1].m_name, StringID("b_title"));
    EXPECT_EQ(back.m_fields[1].m_color, Color(1.f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(back.m_fields[1].m_textSize, 30.f);
    EXPECT_EQ(back.m_fields[1].m_depthRank, -1);
    // A count past the bytes left fails the read.
    testsupport::Bytes cut = testsupport::writeRecord(written);
    // Only the tail goes, so the record still starts as before and the read has to notice that it
    // runs out.
    cut.resize(cut.size() - 6);
    UITextBoxesComponent_Template broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

TEST(UITextBoxesComponentTest, FieldsWithoutActorsAreKeptButNotAddressable) {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids | testsupport::StartupManagers::Events};
    ObjectIdServer objectIds;
    UITextBoxesComponent_Template tpl;
    // Each of the two fields lacks one half: the first has a path and no name, the second a name
    // and no path.
    UITextField unnamed;
    unnamed.m_actorPath = Path("ui/field.act");
    UITextField pathless;
    pathless.m_name = StringID("score");
    tpl.m_fields.push_back(unnamed);
    tpl.m_fields.push_back(pathless);
    Actor owner;
    owner.enable();
    UITextBoxesComponent* c = zoktest::addLoadedComponent<UITextBoxesComponent>(owner, tpl);
    ASSERT_EQ(c->getFields().size(), 2u);
    c->setText(StringID("score"), String8("12"));
    // Index 1 is the pathless field, because the fields keep the template's order.
    EXPECT_TRUE(c->getFields()[1].m_text.m_text.isEmpty()) << "no text box: not addressable by name";
    c->Update(0.f);
    // EventShow with alpha 0 twice switches rendering off once; 0.5 on again.
    EventShow hide(0.f, 0.f);
    c->onEvent(&hide);
    // The second hide must not be counted again. If it were, the one showing event below would not
    // be enough to bring rendering back to 1.
    c->onEvent(&hide);
    EXPECT_EQ(c->isRenderEnabled(), 0u);
    EventShow half(0.5f, 0.f);
    c->onEvent(&half);
    EXPECT_EQ(c->isRenderEnabled(), 1u);
}

} // namespace
