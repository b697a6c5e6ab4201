// The score board: an element (a child link) shown and hidden with the
// actors bound to it, indexes at and past the links and a child that no
// longer resolves changing nothing, item texts changed through a real menu
// manager, and a board in a world that is not current hiding what is bound
// to it.
#include "game/hud/Bor_ScoreBoardComponent.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "game/events/Bor_HUDEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace scoreboardtest {
namespace {

using namespace ZOK;
using latesequencetest::LoggingActor;

// Places a board whose link component holds paths to two elements, with two more actors bound to
// the first, then drives the component with broadcast events and reads back which actors are
// enabled. The fixture is itself the list of worlds used for path lookups: SetUp puts it in place
// of the installed list and TearDown puts the old one back.
class ScoreBoardTest : public latesequencetest::LateSequenceFixture, public SceneObjectPathWorlds {
public:
    void SetUp() override {
        LateSequenceFixture::SetUp();
        m_previousWorlds = SceneObjectPathUtils::getWorlds();
        SceneObjectPathUtils::setWorlds(this);
        m_board = placed("board", Vec3d());
        m_links = new LinkComponent();
        m_board->addComponent(m_links);
        for (const char* name : {"elem_0", "elem_1"}) {
            LoggingActor* element = placed(name, Vec3d());
            element->setUserFriendly(String8(name));
            ObjectPath path;
            SceneObjectPathUtils::getAbsolutePathFromObject(element, path);
            m_links->addChild(path, 0);
            m_elements.push_back(element);
        }
        // Two actors bound to the first element, one to the board.
        for (int i = 0; i < 2; ++i)
            m_bound.push_back(bindTo(m_elements[0], "bound"));
        m_tpl.m_menuId = StringID("hud_menu");
        m_component = zoktest::addLoadedComponent<Bor_ScoreBoardComponent>(*m_board, m_tpl);
    }
    void TearDown() override {
        // The previous list goes back before anything else, since the installed one is this
        // fixture object, which is destroyed right after the test.
        SceneObjectPathUtils::setWorlds(m_previousWorlds);
        LateSequenceFixture::TearDown();
    }
    u32 getWorldCount() const override { return world() ? 1u : 0u; }
    // The index is ignored because the count is at most one.
    World* getWorldAt(u32) const override { return world(); }

    // Binds a new actor to parent and returns it, so binds can be chained: a result can be the
    // parent of the next call.
    LoggingActor* bindTo(Actor* parent, const char* name) {
        LoggingActor* child = placed(name, Vec3d());
        child->createParentBind(0, parent, ActorBind::Root, 0, 1, 0, 0);
        // Placed actors find their parent by path; here it is told directly.
        if (parent->getBindHandler().getChildren().find(child->getRef()) < 0)
            parent->getBindHandler().addChild(child);
        return child;
    }
    // Goes through the event manager instead of calling the component, so the component's
    // listening is tested too. The tests read the flags straight after, with no frame in between.
    static void display(u32 index, int show) {
        Bor_EventHUDDisplayElem event;
        event.m_elementIndex = index;
        event.m_show = show;
        EventManager::instance()->broadcastEvent(&event);
    }
    // The order is fixed: the elements by link index, then the actors bound to element 0. With
    // everything set up, entries 0 and 1 are the elements and 2 and 3 the bound actors.
    std::vector<i32> enabled() const {
        std::vector<i32> out;
        for (Actor* a : m_elements)
            out.push_back(a->isEnabled());
        for (Actor* a : m_bound)
            out.push_back(a->isEnabled());
        return out;
    }

    const SceneObjectPathWorlds* m_previousWorlds = nullptr;
    LoggingActor* m_board = nullptr;
    LinkComponent* m_links = nullptr;
    // Filled in the same loop as the links, so an index here is also the element index an event
    // carries.
    std::vector<LoggingActor*> m_elements;
    std::vector<LoggingActor*> m_bound;
    Bor_ScoreBoardComponent_Template m_tpl;
    Bor_ScoreBoardComponent* m_component = nullptr;
};

TEST_F(ScoreBoardTest, AnElementIsShownAndHiddenWithItsBoundActors) {
    ASSERT_EQ(enabled(), (std::vector<i32>{1, 1, 1, 1}));
    display(0, 0);
    EXPECT_EQ(enabled(), (std::vector<i32>{0, 1, 0, 0})) << "element 0 and both its bound actors";
    display(1, 0);
    EXPECT_EQ(enabled(), (std::vector<i32>{0, 0, 0, 0}));
    display(0, 1);
    // Showing element 0 brings back its own two actors, while element 1 keeps the 0 from its own
    // event.
    EXPECT_EQ(enabled(), (std::vector<i32>{1, 0, 1, 1}));
}

TEST_F(ScoreBoardTest, AnIndexAtOrPastTheLinksOrAChildThatIsGoneChangesNothing) {
    struct Row {
        const char* name;
        u32 index;
    };
    // Two links exist, so 2 is the first index out of range. Each row asks to hide, because with
    // everything enabled a wrong hit would show up as a 0.
    const Row rows[] = {{"at the child count", 2}, {"past it", 7}, {"no element", Bor_EventHUDDisplayElem::NoElement}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        display(row.index, 0);
        EXPECT_EQ(enabled(), (std::vector<i32>{1, 1, 1, 1}));
    }
    removeActor(m_elements[1]);
    // The pointer is dropped along with the actor so that enabled() does not read it. The link
    // stays in the link component, so index 1 is still in range and only the path lookup comes up
    // empty.
    m_elements.pop_back();
    display(1, 0);
    EXPECT_EQ(enabled(), (std::vector<i32>{1, 1, 1})) << "the link no longer resolves";
}

TEST_F(ScoreBoardTest, ItemTextsChangeThroughTheMenuManager) {
    UIMenuManager menus;
    menus.addMenu(String8("hud_menu"));
    // Declared after the menu manager and so destroyed before it.
    Actor itemActor;
    UIComponent* item = UIComponent::CreateNewObjectStatic();
    item->setFriendly(String8("score"));
    // The same id as m_menuId in the board's template; the event names only the item, not the
    // menu.
    item->setMenuId(StringID("hud_menu"));
    itemActor.addComponent(item);
    menus.getMenu(StringID("hud_menu"))->addUIComponent(item);

    Bor_EventHUDSetText event;
    event.m_itemName = String8("score");
    event.m_textId = String8("1234");
    EventManager::instance()->broadcastEvent(&event);
    EXPECT_STREQ(item->getText().cStr(), "1234");

    event.m_itemName = String8("other");
    // The text differs from the one already shown, so a match on the wrong item would be seen.
    event.m_textId = String8("x");
    EventManager::instance()->broadcastEvent(&event);
    EXPECT_STREQ(item->getText().cStr(), "1234") << "an unknown item changes nothing";
}

TEST_F(ScoreBoardTest, InAWorldThatIsNotCurrentTheBoardHidesWhatIsBoundToIt) {
    LoggingActor* direct = bindTo(m_board, "direct");
    LoggingActor* indirect = bindTo(direct, "indirect");
    // Called by hand on the fixture's board, as the counterpart to the second world below: the
    // same chain of binds, but nothing is hidden.
    m_component->onBecomeActive();
    EXPECT_EQ(direct->isEnabled(), 1) << "the current world: nothing hidden";
    EXPECT_EQ(indirect->isEnabled(), 1);

    // A board preloaded in a second world.
    const ObjectRef otherRef = WorldManager::instance()->createAndLoadEmptyWorld(1);
    World* other = DynamicCast<World>(otherRef.getObject());
    ASSERT_NE(other, nullptr);
    // Adds an actor to the second world's root scene and flushes at once, so it is no longer
    // pending when it is bound.
    auto inOther = [&](const char* name) {
        LoggingActor* actor = new LoggingActor(name);
        other->getRootScene()->registerPickable(actor);
        other->getRootScene()->flushPending(0);
        return actor;
    };
    LoggingActor* board = inOther("far_board");
    LoggingActor* far = inOther("far_bound");
    LoggingActor* farther = inOther("farther_bound");
    // Each pair is parent, then child, giving the chain board, far, farther. The first pair is
    // written out in full because its type gives the list its element type.
    for (std::pair<Actor*, Actor*> bind : {std::pair<Actor*, Actor*>(board, far), {far, farther}}) {
        bind.second->createParentBind(0, bind.first, ActorBind::Root, 0, 1, 0, 0);
        // The same guard as in bindTo: the child is added only if the bind has not already listed
        // it.
        if (bind.first->getBindHandler().getChildren().find(bind.second->getRef()) < 0)
            bind.first->getBindHandler().addChild(bind.second);
    }
    Bor_ScoreBoardComponent* component = zoktest::addLoadedComponent<Bor_ScoreBoardComponent>(*board, m_tpl);
    component->onBecomeActive();
    EXPECT_EQ(far->isEnabled(), 0);
    EXPECT_EQ(farther->isEnabled(), 0) << "and what is bound to those";
    EXPECT_EQ(board->isEnabled(), 1) << "the board itself stays";
    // Deleted last, as the checks above still read actors that live in this world.
    WorldManager::instance()->deleteWorld(other);
}

} // namespace
} // namespace scoreboardtest
