// The save notification on a fake clock and a save adapter whose
// save-in-progress flag the test sets: the minimum time, a save that keeps
// it up, the hide of a hidden notification, and the template record.
#include "gameplay/ui/SaveNotificationComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Drives the save notification by hand: a test moves m_now, calls Update and reads the visibility
// from the actor's draw flag. show stores the clock's time as the display start, and Update hides
// the notification once more than the minimum time has passed and no save is in progress. Hiding
// puts the start time back to 0, which the clock's starting value of 10 keeps distinct from a real
// start.
class ClockSystemAdapter : public testsupport::StillSystemAdapter {
public:
    f64 getTime() override { return m_now; }
    f64 m_now = 10.0;
};

class SaveNotificationTest : public ::testing::Test {
protected:
    SaveNotificationComponent* notification() {
        return zoktest::addLoadedComponent<SaveNotificationComponent>(m_actor, m_tpl);
    }
    // Read from the actor, not the component, so the tests see the effect of show and hide rather
    // than the component's own record of it.
    bool drawn() const { return !m_actor.hasActorFlag(Actor::ActorFlag_DrawDisabled); }

    ClockSystemAdapter m_clock;
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids};
    ObjectIdServer m_objectIds;
    Adapter_Savegame m_save;
    SaveNotificationComponent_Template m_tpl;
    Actor m_actor;
};

TEST_F(SaveNotificationTest, StaysTheMinimumTimeThenHidesItself) {
    m_actor.enable();
    SaveNotificationComponent* n = notification();
    EXPECT_FALSE(drawn()) << "starts invisible";
    n->show();
    EXPECT_TRUE(drawn());
    EXPECT_EQ(n->getDisplayStartTime(), 10.0);
    // Exactly 10.0 + 1.5, the default minimum: the comparison is strict, so the hide needs a later
    // time such as 11.51.
    m_clock.m_now = 11.5;
    n->Update(0.f);
    EXPECT_TRUE(drawn()) << "not at the minimum time exactly";
    m_clock.m_now = 11.51;
    n->Update(0.f);
    EXPECT_FALSE(drawn());
    EXPECT_EQ(n->getDisplayStartTime(), 0.0);
}

TEST_F(SaveNotificationTest, ASecondShowRestartsTheTime) {
    m_actor.enable();
    SaveNotificationComponent* n = notification();
    n->show();
    m_clock.m_now = 11.0;
    n->show();
    // 2.0 s after the first show, which would be past the 1.5 s minimum if the second show had not
    // moved the start to 11.0.
    m_clock.m_now = 12.0;
    n->Update(0.f);
    EXPECT_TRUE(drawn()) << "1.0 s since the second show";
    EXPECT_EQ(n->getDisplayStartTime(), 11.0);
}

TEST_F(SaveNotificationTest, ASaveInProgressKeepsItUp) {
    m_actor.enable();
    SaveNotificationComponent* n = notification();
    n->show();
    m_save.setSaveInProgress(1);
    m_clock.m_now = 1000.0;
    n->Update(0.f);
    EXPECT_TRUE(drawn());
    // The clock stays at 1000, so the cleared flag alone lets this update hide the notification.
    m_save.setSaveInProgress(0);
    n->Update(0.f);
    EXPECT_FALSE(drawn());
}

TEST_F(SaveNotificationTest, HidingAHiddenNotificationChangesNothing) {
    SaveNotificationComponent* n = notification();
    n->hide();
    EXPECT_FALSE(drawn());
    EXPECT_EQ(n->getDisplayStartTime(), 0.0);
    EXPECT_EQ(n->isRegistered(), 0u) << "no game manager to register with";
}

TEST_F(SaveNotificationTest, TemplateRecord) {
    const testsupport::Bytes defaults = testsupport::writeRecord(m_tpl);
    // 1.5, then (0.5, 0.5).
    const testsupport::Bytes expected = {0x3F, 0xC0, 0, 0, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0};
    // Comparing the raw bytes fixes the defaults, the field order and the byte order together,
    // which a round trip through the same code could not.
    EXPECT_EQ(defaults, expected);
    m_tpl.m_minDisplayTime = 3.f;
    m_tpl.m_relativePos = Vec2d(0.9f, 0.1f);
    SaveNotificationComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(m_tpl)).failed);
    EXPECT_EQ(back.m_minDisplayTime, 3.f);
    EXPECT_EQ(back.m_relativePos, Vec2d(0.9f, 0.1f));
}

} // namespace
