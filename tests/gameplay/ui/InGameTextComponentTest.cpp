// The in-game text: the target scale from the line's length (with the
// minimum not below the maximum), the spring over frames, the line set
// while inactive, and the template record.
#include "gameplay/ui/InGameTextComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/ui/LocalisationManager.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Checks how a line's character count becomes a target scale and how the scale reaches that
// target. The fixture stores lines whose id equals their length, so LocalisationId(150) is a line
// of 150 characters. setText marks the layout dirty, then onBecomeActive or prepareText lays the
// line out: the activation puts the scale straight on the target, while prepareText leaves
// Update's spring to carry it there.
class InGameTextTest : public ::testing::Test {
protected:
    InGameTextTest() {
        const u32 lengths[] = {150, 60, 260, 100, 101};
        for (u32 n : lengths)
            m_texts.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(n), String(std::string(n, 'a').c_str()));
        m_texts.setCurrentLanguage(ZOK_LANGUAGE_ENGLISH);
    }
    InGameTextComponent* text() { return zoktest::addLoadedComponent<InGameTextComponent>(m_actor, m_tpl); }

    // Members are destroyed in reverse order, so the actor and its component go before the
    // template and the managers they were loaded with.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids};
    ObjectIdServer m_objectIds;
    LocalisationManager m_texts;
    InGameTextComponent_Template m_tpl;
    Actor m_actor;
};

TEST_F(InGameTextTest, TheTargetScaleFollowsTheLinesLength) {
    const struct {
        u32 min, max, line;
        f32 target;
    } cases[] = {
        {100, 200, 150, 0.5f},
        {100, 200, 60, 0.f},
        {100, 200, 260, 1.f},
        // Broken data (max not above min): 0 up to the minimum, 1 above.
        {100, 100, 100, 0.f},
        {100, 100, 101, 1.f},
        {150, 100, 101, 0.f},
        {150, 100, 260, 1.f},
    };
    // Between the limits the target is linear, outside them it is clamped: (150 - 100) / (200 -
    // 100) = 0.5, while 60 gives 0 and 260 gives 1. A new actor per case loads its component with
    // that case's limits.
    for (const auto& c : cases) {
        m_tpl.m_minCharacters = c.min;
        m_tpl.m_maxCharacters = c.max;
        Actor actor;
        InGameTextComponent* t = zoktest::addLoadedComponent<InGameTextComponent>(actor, m_tpl);
        t->setText(LocalisationId(c.line));
        t->prepareText();
        EXPECT_FLOAT_EQ(t->getTargetScale(), c.target) << c.min << " " << c.max << " " << c.line;
    }
}

TEST_F(InGameTextTest, SetWhileInactiveTheScaleStartsAtItsTarget) {
    InGameTextComponent* t = text();
    t->setText(LocalisationId(150));
    EXPECT_TRUE(t->isDirty()) << "laid out at the activation";
    t->onBecomeActive();
    EXPECT_FALSE(t->isDirty());
    EXPECT_FLOAT_EQ(t->getScale(), 0.5f);
    EXPECT_EQ(t->getScaleSpeed(), 0.f);
    // The same line again changes nothing; an invalid one keeps the field.
    t->setText(LocalisationId(150));
    EXPECT_FALSE(t->isDirty());
    t->setText(LocalisationId());
    EXPECT_FALSE(t->isDirty());
    EXPECT_FLOAT_EQ(t->getTargetScale(), 0.5f);
}

TEST_F(InGameTextTest, TheSpringOverFrames) {
    InGameTextComponent* t = text();
    t->setText(LocalisationId(260));
    // Laid out without an activation, the scale stays at 0 and the spring has the whole distance
    // to cover.
    t->prepareText();
    // speed += ((1 - 0) x 500 - 0 x 50) x 0.01 = 5; scale += 5 x 0.01.
    t->Update(0.01f);
    // The speed is updated first and the scale moves by the new speed; with the old one the scale
    // would still be 0 after this frame.
    EXPECT_FLOAT_EQ(t->getScaleSpeed(), 5.f);
    EXPECT_FLOAT_EQ(t->getScale(), 0.05f);
    // speed += ((1 - 0.05) x 500 - 5 x 50) x 0.01 = 5 + 2.25.
    t->Update(0.01f);
    EXPECT_FLOAT_EQ(t->getScaleSpeed(), 7.25f);
    EXPECT_FLOAT_EQ(t->getScale(), 0.1225f);
    for (int i = 0; i < 300; ++i)
        t->Update(0.01f);
    EXPECT_NEAR(t->getScale(), 1.f, 1e-3f) << "settles on the target";
    t->playAppear();
    EXPECT_FALSE(t->isDisappearFinished());
    t->playDisappear();
    EXPECT_TRUE(t->isDisappearFinished()) << "no animation to wait for";
}

TEST_F(InGameTextTest, TemplateRecord) {
    m_tpl.m_textFieldName = StringID("line");
    m_tpl.m_minCharacters = 5;
    m_tpl.m_maxCharacters = 50;
    InGameTextComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(m_tpl)).failed);
    EXPECT_EQ(back.m_textFieldName, StringID("line"));
    // Not set above, so these two pin the default stiffness and damping that the spring test's
    // numbers rest on.
    EXPECT_EQ(back.m_stiffness, 500.f);
    EXPECT_EQ(back.m_damping, 50.f);
    EXPECT_EQ(back.m_minCharacters, 5u);
    EXPECT_EQ(back.m_maxCharacters, 50u);
}

} // namespace
