// Buttons on a menu page driven by the UI menu manager: three loaded
// buttons (one default) join their menu on load; the selection moves right
// from the default one and the confirm presses and releases it; the hooks
// come in the order rollover, rollout, press, release; the moved-to
// button's neighbour shrinks; the pressed button's action opens the next
// page; a text box on the page shows a text variable set before its
// rebuild.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/id/ObjectIdServer.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UITextManager.h"
#include "gameplay/ui/UIButtonComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace ZOK;

// Shared by all buttons of a test, so hooks of different buttons land in one list and their order
// can be compared. The fixture clears it in both its constructor and its destructor, so no entry
// passes from one test to the next.
std::vector<std::string> g_uiButtonMenuLog;

class UIButtonMenuTest_Button : public UIButtonComponent {
public:
    // Each hook logs its entry before it calls the base class, so anything the base call sets off
    // is logged after the hook that caused it.
    void onRollover() override {
        g_uiButtonMenuLog.push_back("rollover " + std::string(getFriendly().cStr()));
        UIButtonComponent::onRollover();
    }
    void onRollout() override {
        g_uiButtonMenuLog.push_back("rollout " + std::string(getFriendly().cStr()));
        UIButtonComponent::onRollout();
    }
    void onPressed() override {
        g_uiButtonMenuLog.push_back("press " + std::string(getFriendly().cStr()));
        UIButtonComponent::onPressed();
    }
    void onReleased() override {
        g_uiButtonMenuLog.push_back("release " + std::string(getFriendly().cStr()));
        UIButtonComponent::onReleased();
    }
};

// Members are destroyed in reverse order, so m_actors, declared last, goes first, while the
// templates, the menu manager and the id servers its components were loaded with are still there.
// New members that actors or buttons use belong above it.
class UIButtonMenuTest : public ::testing::Test {
protected:
    UIButtonMenuTest() {
        g_uiButtonMenuLog.clear();
        m_gfx.setResolution(1280, 720);
        m_menus.addMenu(String8("main"));
        m_menus.addMenu(String8("options"));
        m_tpl.m_shadowColor = Color::black();
    }
    ~UIButtonMenuTest() override { g_uiButtonMenuLog.clear(); }
    // Makes a loaded button on an actor of its own. The menu name, action and default flag are set
    // before onActorLoaded, because the load is when the button joins its menu; a name set later
    // would miss that. All buttons share m_tpl, so a change to it reaches every one of them.
    UIButtonMenuTest_Button* button(const char* friendly, const char* menu, f32 relX, int isDefault,
                                    const char* action = "") {
        m_actors.emplace_back();
        Actor& actor = m_actors.back();
        actor.enable();
        auto* b = new UIButtonMenuTest_Button();
        b->setTemplate(&m_tpl);
        b->setFriendly(String8(friendly));
        b->m_menuName = String8(menu);
        b->m_actionName = String8(action);
        b->setDefaultItem(isDefault);
        b->setRelativePos(Vec2d(relX, 0.5f));
        actor.addComponent(b);
        b->onActorLoaded(Pickable::HotReloadType(0));
        b->Update(0.f); // placed on the screen; the initial placement recorded
        return b;
    }
    // One step of 1/60 s for the components alone, actor by actor in the order of creation. The
    // menu manager is not updated here; it moves only through press().
    void frame() {
        for (Actor& a : m_actors)
            for (u32 i = 0; i < a.getComponents().size(); ++i)
                a.getComponents()[i]->Update(1.f / 60.f);
    }
    // Goes straight to the manager's Receive, so no pad state or input adapter takes part. The
    // selection and the press state change within the call; the selected and idle button states
    // are checked after a frame().
    void press(u32 action) { m_menus.Receive(0, 1.f, StringID(action)); }

    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids | testsupport::StartupManagers::Events};
    uitest::InstalledServices m_services;
    ObjectIdServer m_objectIds;
    GFXAdapter m_gfx;
    UIMenuManager m_menus;
    UITextManager m_ui;
    UITextBox_Template m_boxTpl;
    UIButtonComponent_Template m_tpl;
    uitest::RecordingListener m_listener;
    // A deque, since emplace_back leaves references to its earlier elements valid. The tests keep
    // buttons and actors from earlier calls while button() adds more, which a vector could move.
    std::deque<Actor> m_actors;
};

TEST_F(UIButtonMenuTest, SelectionMovesRightPressesAndOpensTheNextPage) {
    UIButtonMenuTest_Button* left = button("left", "main", 0.2f, 1);
    UIButtonMenuTest_Button* middle = button("middle", "main", 0.5f, 0, "options");
    UIButtonMenuTest_Button* right = button("right", "main", 0.8f, 0);
    button("back", "options", 0.5f, 0);
    // Only middle gets its neighbours here. Left has the shrink flag but no link yet, so the first
    // frames leave its shrinking out of the picture.
    middle->setNeighbours(ActorRef(left->getActor()), ActorRef(right->getActor()));
    left->m_shrinkWithNeighbours = 1;
    middle->m_shrinkWithNeighbours = 1;
    UIMenu* main = m_menus.getMenu(StringID("main"));
    ASSERT_EQ(main->getItemCount(), 3u) << "the buttons joined their menu on load";
    m_menus.showMenuPage(3, StringID("main"), true, &m_listener, 0);
    main->reinitMenuSelection();
    EXPECT_EQ(main->getUIComponentSelected(), left) << "the default item";
    frame();
    EXPECT_EQ(left->getButtonState(), UIButtonComponent::State_IdleSelected);
    // Drops what the first selection of the default item logged, so the list compared at the end
    // starts with the move to the right.
    g_uiButtonMenuLog.clear();

    press(UIMenuManager::Input_PadRight);
    EXPECT_EQ(main->getUIComponentSelected(), middle);
    frame();
    EXPECT_EQ(middle->getButtonState(), UIButtonComponent::State_IdleSelected);
    EXPECT_EQ(left->getButtonState(), UIButtonComponent::State_Idle);
    // The left button shrinks while its neighbour (middle) is selected:
    // middle's own shrink uses its neighbours, left's is set through its link.
    EXPECT_EQ(middle->updateMinActorScale(), 1.f) << "its neighbours are idle";
    // With the link to middle in place and middle selected, one more frame brings left's actor to
    // half size on both axes.
    left->setNeighbours(ActorRef(middle->getActor()), ActorRef());
    frame();
    EXPECT_EQ(left->getActor()->getScale(), Vec2d(0.5f, 0.5f));

    press(UIMenuManager::Input_ItemPress);
    EXPECT_EQ(middle->getButtonState(), UIButtonComponent::State_Pressed);
    press(UIMenuManager::Input_ItemRelease);
    EXPECT_EQ(middle->getButtonState(), UIButtonComponent::State_Released);
    press(UIMenuManager::Input_Confirm);
    // The comparison is exact: the confirm adds no hook entry of its own, and leaving the page
    // logs no rollout for middle.
    EXPECT_EQ(g_uiButtonMenuLog,
              (std::vector<std::string>{"rollout left", "rollover middle", "press middle", "release middle"}));
    EXPECT_EQ(m_menus.getCurrentMenuID(), StringID("options")) << "the action id names the next page";
    // The listener hears the friendly name of the item, "middle", while the page change used its
    // action name, "options".
    EXPECT_EQ(m_listener.m_calls.back(), "action middle");
}

TEST_F(UIButtonMenuTest, ATextBoxOnThePageShowsAVariableSetBeforeTheRebuild) {
    button("left", "main", 0.2f, 1);
    m_actors.emplace_back();
    Actor& label = m_actors.back();
    label.enable();
    UITextBox* box = zoktest::addLoadedComponent<UITextBox>(label, m_boxTpl);
    TextInfo text;
    text.m_text = String("Score: [var:score]");
    box->addTextFromStr(text);
    // Set after the text was added but before the first update. The tag is replaced when the
    // display texts are built, so "[var:score]" still becomes 12 in the frame below.
    m_ui.addVariable(StringID("score"), String8("12"));
    frame();
    ASSERT_EQ(box->getDisplayTexts().size(), 1u);
    EXPECT_EQ(box->getDisplayTexts()[0].m_text, String("Score: 12"));
}

} // namespace
