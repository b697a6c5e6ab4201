// The text bubble: its four actions over the level's two events as a table
// of (state, event) -> state, the black text shown in idle only, a new text
// while shown closing and reopening the bubble, and its template's record.
#include "game/friends/Bor_TextBubbleBehavior.h"

#include <gtest/gtest.h>

#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/EventActivate.h"
#include "engine/ui/LocalisationManager.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/ui/UITextBox.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace textbubbletest {
namespace {

using namespace ZOK;
// Drives the bubble by hand on a bare actor that carries a loaded text box. Requests go in through
// onEvent, the current action is ended with onActionFinished, and update then lets waiting
// requests act. The state is read by comparing the current action with the behavior's four
// actions, so the tests see transitions and not timers. Fixture members are built in declaration
// order, managers first, and the behavior must be initialised and activated before it gets an
// event.
typedef Bor_TextBubbleBehavior Behavior;

// An idle action that never ends by itself: the test ends each action.
AIIdleAction_Template* action() {
    AIIdleAction_Template* t = new AIIdleAction_Template();
    // Both bounds are far beyond the time a test spends, since the updates here pass 0 seconds; an
    // end comes only from onActionFinished.
    t->m_minDuration = 1000.f;
    t->m_maxDuration = 1000.f;
    return t;
}

// Ties the actors manager to the fixture's lifetime. As a member declared before the actor and the
// behavior, it is destroyed after them.
struct ActorsScope {
    ActorsScope() {
        if (ActorsManager* actors = ActorsManager::create())
            GameplayFactoryFiller::fillEventComponents(actors->getEventsFactory());
    }
    ~ActorsScope() { ActorsManager::destroy(); }
};

class TextBubbleBehaviorTest : public ::testing::Test {
protected:
    // The order matters: the four actions are in the template and the box is on the actor before
    // init, and onActivate then leaves the bubble in Sleep, where both tests start.
    void SetUp() override {
        m_texts.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(1), String("One"));
        m_texts.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(2), String("Two"));
        m_texts.setCurrentLanguage(ZOK_LANGUAGE_ENGLISH);
        m_tpl.m_sleepAction = action();
        m_tpl.m_openAction = action();
        m_tpl.m_idleAction = action();
        m_tpl.m_closeAction = action();
        m_box = zoktest::addLoadedComponent<UITextBox>(m_actor, m_boxTpl);
        m_behavior.setTemplate(&m_tpl);
        m_behavior.init(&m_actor, nullptr);
        m_behavior.onActivate();
    }
    // Runs before any member is destroyed, so the box goes while its template and the managers
    // still exist.
    void TearDown() override { m_actor.ClearComponents(1, 0); }

    enum State { Sleep, Open, Idle, Close, Other };
    // Compares pointers, so it relies on the four actions being distinct objects. Other catches a
    // current action that is none of them, which then fails the comparison instead of passing for
    // a real state.
    State state() const {
        const AIAction* a = m_behavior.getCurrentAction();
        if (a == m_behavior.getSleepAction())
            return Sleep;
        if (a == m_behavior.getOpenAction())
            return Open;
        if (a == m_behavior.getIdleAction())
            return Idle;
        if (a == m_behavior.getCloseAction())
            return Close;
        return Other;
    }
    void display(u32 id) {
        EventDisplayText e;
        e.setText(id);
        m_behavior.onEvent(&e);
    }
    void activate(i32 on) {
        EventActivate e;
        e.setActivate(on);
        m_behavior.onEvent(&e);
    }

    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Ids |
                                            testsupport::StartupManagers::Resources};
    ObjectIdServer m_objectIds;
    ActorsScope m_actors;
    LocalisationManager m_texts;
    UITextBox_Template m_boxTpl;
    Bor_TextBubbleBehavior_Template m_tpl;
    Actor m_actor;
    UITextBox* m_box = nullptr;
    Behavior m_behavior;
};

TEST_F(TextBubbleBehaviorTest, TheFourActionsOverTheLevelsEvents) {
    ASSERT_NE(m_behavior.getTextBox(), nullptr);
    ASSERT_EQ(state(), Sleep);
    // One row is an operation, the text id that only Text reads, and what must hold after the
    // update that follows.
    struct Step {
        const char* name;
        enum { Text, Hide, Allow, Forbid, Finished, Frame } op;
        u32 id;
        State after;
        bool boxVisible;
    };
    // The rows form one continuous run: each starts in the state the row before left, so none can
    // be moved or dropped alone. For example, the text sent while forbidden stays in Sleep, and
    // the next row opens it by allowing alone, with no new text.
    const Step steps[] = {
        {"a text opens at the next update", Step::Text, 1, Open, false},
        {"the open ends in idle with the text shown", Step::Finished, 0, Idle, true},
        {"idle stays", Step::Frame, 0, Idle, true},
        {"a new text closes", Step::Text, 2, Close, false},
        {"the close reopens on it", Step::Finished, 0, Open, false},
        {"shown again", Step::Finished, 0, Idle, true},
        {"a forbidding activate closes", Step::Forbid, 0, Close, false},
        {"the close ends in sleep", Step::Finished, 0, Sleep, false},
        {"a text while forbidden waits", Step::Text, 1, Sleep, false},
        {"allowed: it opens", Step::Allow, 0, Open, false},
        {"idle", Step::Finished, 0, Idle, true},
        {"a hide closes", Step::Hide, 0, Close, false},
        {"and the close ends in sleep", Step::Finished, 0, Sleep, false},
        {"a hide while asleep only marks it", Step::Hide, 0, Sleep, false},
        {"a text opens", Step::Text, 1, Open, false},
        {"the waiting hide closes the idle at once", Step::Finished, 0, Close, false},
        {"asleep, the hide taken", Step::Finished, 0, Sleep, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        switch (s.op) {
        case Step::Text:
            display(s.id);
            break;
        case Step::Hide:
            // Hiding has no event of its own: it is the text event carrying the invalid id.
            display(LocalisationId::InvalidValue);
            break;
        case Step::Allow:
            activate(1);
            break;
        case Step::Forbid:
            activate(0);
            break;
        case Step::Finished:
            m_behavior.onActionFinished();
            break;
        case Step::Frame:
            break;
        }
        // Zero time passes, so a change of state comes from a request or a finished action, never
        // from a duration.
        m_behavior.update(0.f);
        EXPECT_EQ(state(), s.after);
        EXPECT_EQ(m_box->isVisible() != 0, s.boxVisible);
    }
    // The hide sent while asleep outlived the text that followed it; had it stayed set, it would
    // close the next bubble too.
    EXPECT_FALSE(m_behavior.isHideRequested()) << "taken by the sleep";
}

TEST_F(TextBubbleBehaviorTest, IdleShowsTheRequestedTextInBlackAndANewTextReplacesIt) {
    display(1);
    m_behavior.update(0.f);
    // No update follows, yet Idle is expected: ending the open changes the state within the call
    // itself.
    m_behavior.onActionFinished();
    ASSERT_EQ(state(), Idle);
    ASSERT_EQ(m_box->getSourceTexts().size(), 1u);
    EXPECT_EQ(m_box->getSourceTexts()[0].m_lineId, LocalisationId(1));
    EXPECT_EQ(m_box->getSourceTexts()[0].m_color, 0x000000FFu) << "black";
    display(2);
    m_behavior.update(0.f);
    EXPECT_EQ(state(), Close);
    EXPECT_FALSE(m_behavior.isTextRequested()) << "taken by the close";
    // Two ends in a row, again without an update: the first takes Close to Open, the second Open
    // to Idle.
    m_behavior.onActionFinished();
    m_behavior.onActionFinished();
    ASSERT_EQ(state(), Idle);
    ASSERT_EQ(m_box->getSourceTexts().size(), 1u) << "the old text cleared";
    EXPECT_EQ(m_box->getSourceTexts()[0].m_lineId, LocalisationId(2));
}

} // namespace
} // namespace textbubbletest
