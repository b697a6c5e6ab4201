// The game interface base: the prompt-type table alone, the prompt callback
// with and without its adapters, the callbacks installed by init, the save
// notification, the cameras of the views, the one-button page action, and
// game materials handed out, prefetched and released.
#include "engine/boot/GameInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace gameinterfacetest {

using namespace ZOK;

// The smallest concrete game interface: registration is a no-op, and notifications are recorded
// instead of displayed.
class TestGameInterface : public GameInterface {
public:
    void registerObjects() override {}
    // Packs both arguments into one number: (1, 0) is stored as 10 and (0, 1) would be 1. The
    // pairs stay distinct while flag is between 0 and 9.
    void displaySaveNotification(int show, int flag) override { notifications.push_back(show * 10 + flag); }
    std::vector<int> notifications;
};

// Records the contexts posted; builds no page.
class RecordingTRC : public TRCManagerAdapter {
public:
    // The base version is not called, so a test can post any context without page data behind it.
    bool _buildAndAddMessage(ErrorContext context) override {
        contexts.push_back(context);
        return false;
    }
    std::vector<ErrorContext> contexts;
};

// Answers for one fixed slot and logs who asked. Constructing it is enough for the static prompt
// callback to find it, so the place where a test declares it decides which calls run with a save
// adapter.
class PromptSaveAdapter : public Adapter_Savegame {
public:
    i32 getEnumeratedContent(u32 player, u32 index, String8& name, String& displayName, int& isEmpty) override {
        // One number per request: player 0, index 0 gives 0, while player 1, index 2 would give
        // 12.
        asked.push_back(player * 10 + index);
        name = String8("slot_0");
        displayName = String("Slot one");
        isEmpty = 0;
        return 1;
    }
    void getPromptCustomText2(String& out) override { out = String("second"); }
    bool isSaving() override { return saving; }
    std::vector<u32> asked;
    bool saving = false;
};

// Narrows the engine's wide text through a temporary String8. The result is a std::string because
// the characters must be copied before that temporary dies.
std::string gameIfText(const String& s) { return String8(s.cStr()).cStr(); }

TEST(GameInterfacePrompts, PromptTypeToContextTable) {
    const struct {
        u32 type;
        i32 context;
    } table[] = {{0, 612},
                 {1, GameInterface::NoPromptContext},
                 {2, 616},
                 {3, 619},
                 {4, 610},
                 {5, 614},
                 {6, 617},
                 {7, 621},
                 {8, 618},
                 {9, 613},
                 {10, GameInterface::NoPromptContext},
                 {0xFFFFFFFFu, GameInterface::NoPromptContext}};
    for (const auto& row : table)
        EXPECT_EQ(GameInterface::getSavePromptContext(row.type), row.context) << row.type;
}

TEST(GameInterfacePrompts, TheCallbackPostsTheContextAndFillsTheTextsOfTypeZero) {
    RecordingTRC trc;
    trc.init();
    PromptSaveAdapter save;

    // Type 2 has a context (616 in the table above), so the empty list can only come from the
    // second argument being 0.
    GameInterface::loadSavePromptShowHideCallback(2, 0);
    EXPECT_TRUE(trc.contexts.empty()) << "hiding does nothing";
    GameInterface::loadSavePromptShowHideCallback(1, 1);
    GameInterface::loadSavePromptShowHideCallback(10, 1);
    EXPECT_TRUE(trc.contexts.empty()) << "types 1 and 10 show nothing";
    EXPECT_TRUE(save.asked.empty());

    GameInterface::loadSavePromptShowHideCallback(4, 1);
    EXPECT_EQ(trc.contexts, (std::vector<ErrorContext>{610}));
    EXPECT_TRUE(save.asked.empty()) << "only type 0 reads the slot";

    GameInterface::loadSavePromptShowHideCallback(0, 1);
    // The recorder is never cleared, so 610 from the previous call stays in front of the new
    // entry.
    EXPECT_EQ(trc.contexts, (std::vector<ErrorContext>{610, 612}));
    EXPECT_EQ(save.asked, (std::vector<u32>{0})) << "slot 0, index 0";
    EXPECT_EQ(gameIfText(trc.m_customParamString), "Slot one");
    EXPECT_EQ(gameIfText(trc.m_customParamString2), "second");
}

// Each block owns its adapters, and they are destroyed at its closing brace. The second block
// therefore starts with no save adapter, even though the first one had one.
TEST(GameInterfacePrompts, WithoutTheirAdaptersTheCallsDoNothing) {
    {
        // No system-message manager: nothing is read or posted.
        PromptSaveAdapter save;
        // Type 0 is the type that would read the slot, so an empty log shows that the callback
        // gave up before reaching the save adapter.
        GameInterface::loadSavePromptShowHideCallback(0, 1);
        EXPECT_TRUE(save.asked.empty());
        TestGameInterface game;
        game.init(); // installs the callbacks on this adapter
        for (u32 type = 0; type < Adapter_Savegame::PromptTypeCount; ++type)
            EXPECT_EQ(save.getPromptShowHideCallback(type), &GameInterface::loadSavePromptShowHideCallback) << type;
        // The first type after those checked by the loop: init leaves it without a callback.
        EXPECT_EQ(save.getPromptShowHideCallback(10), nullptr);
    }
    {
        // No save adapter: init installs nothing, type 0 posts with empty
        // texts.
        RecordingTRC trc;
        trc.init();
        // Seeded with old text so that the empty string checked below proves the callback
        // overwrote it, not just that nobody ever set it.
        trc.setCustomParam_String(String("old"));
        TestGameInterface game;
        game.init();
        // A missing save adapter does not stop init from completing.
        EXPECT_TRUE(game.isInitialised());
        GameInterface::loadSavePromptShowHideCallback(0, 1);
        EXPECT_EQ(trc.contexts, (std::vector<ErrorContext>{612}));
        EXPECT_TRUE(trc.m_customParamString.isEmpty());
        EXPECT_TRUE(trc.m_customParamString2.isEmpty());
    }
}

TEST(GameInterfaceFrame, TheSaveNotificationShowsWhileTheAdapterSaves) {
    TestGameInterface game;
    game.postWorldUpdate(0.1f); // no adapter
    PromptSaveAdapter save;
    game.postWorldUpdate(0.1f);
    EXPECT_TRUE(game.notifications.empty());
    save.saving = true;
    game.postWorldUpdate(0.1f);
    // Called directly as well as through postWorldUpdate. Each call adds one entry, which is why
    // 10 is expected twice.
    game.updateSavingNotification();
    EXPECT_EQ(game.notifications, (std::vector<int>{10, 10})) << "displaySaveNotification(1, 0)";
}

TEST(GameInterfaceFrame, OnlyActiveViewsWithACameraUpdateTheirCamera) {
    View* active = View::createView("gi_active", 0, 0);
    View* inactive = View::createView("gi_inactive", 0, 0);
    // Active but never given a camera: updateViewsBehavior has to step over it without using a
    // null camera.
    View* bare = View::createView("gi_bare", 0, 0);
    ASSERT_TRUE(active && inactive && bare);
    ASSERT_TRUE(active->createCamera());
    ASSERT_TRUE(inactive->createCamera());
    active->setActive(1);
    inactive->setActive(0);
    bare->setActive(1);
    for (View* v : {active, inactive}) {
        v->getCamera()->setViewport(Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f));
        // An aspect ratio the update would not produce, so a camera still holding 7 was not
        // touched.
        v->getCamera()->setAspectRatio(7.f);
    }
    f32 w, h;
    Camera::getScreenSize(w, h);
    TestGameInterface game;
    game.updateViewsBehavior(1.f / 60.f);
    // The viewport covers half the width and the full height, so the ratio is that of the visible
    // part: a 640 by 480 screen would give 0.5 * 640 / 480, about 0.667.
    EXPECT_FLOAT_EQ(active->getCamera()->getAspectRatio(), 0.5f * w / h);
    EXPECT_FLOAT_EQ(inactive->getCamera()->getAspectRatio(), 7.f) << "an inactive view is skipped";
    // The views come from a static factory and not from the game interface, so the test deletes
    // them itself.
    View::deleteView(bare);
    View::deleteView(inactive);
    View::deleteView(active);
}

TEST(GameInterfaceMenus, PagesGetTheOneButtonPageAction) {
    TestGameInterface game;
    // Calls go through the listener base, which exercises the virtual overrides. The menu argument
    // is null throughout, so these answers must depend on the input alone.
    UIMenuManager::MenuItemActionListener& listener = game;
    EXPECT_EQ(listener.onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Confirm), StringID("x")),
              UIMenuManager::applyItemAction());
    // Only confirm leads to the item action here; back yields an invalid id, meaning no action.
    EXPECT_FALSE(listener.onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Back), StringID("x")).isValid());
    EXPECT_FALSE(listener.onMenuItemOtherAction(nullptr, StringID(UIMenuManager::Input_Extra1)));
}

class GameInterfaceMaterialTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        tpltest::TemplateFixture::SetUp();
        // The database needs the class in its factory before it can build a material from a file.
        // The base SetUp runs first because m_db is used here.
        m_db->getClassTemplateFactory().RegisterObject<GameMaterial_Template>();
    }
};

TEST_F(GameInterfaceMaterialTest, MaterialsAreHandedOutPrefetchedAndReleasedWithTheInterface) {
    GameMaterial_Template ice;
    ice.m_friction = 0.1f;
    putFile("materials/ice.gmt", tools::writeGameMaterialFile(ice));
    PrefetchFactory::Params params;
    // The file is already in place, so the failure comes from the missing interface and not from
    // the path.
    EXPECT_FALSE(GameInterface::PrefetchGmt(Path("materials/ice.gmt"), params)) << "no game interface";
    {
        TestGameInterface game;
        EXPECT_TRUE(GameInterface::PrefetchGmt(Path("materials/ice.gmt"), params));
        EXPECT_FALSE(GameInterface::PrefetchGmt(Path("materials/none.gmt"), params));
        // The pointer is only good inside this block: the template leaves the database when the
        // interface is destroyed.
        const GameMaterial_Template* material = game.allocateGameMaterial(Path("materials/ice.gmt"), false);
        ASSERT_NE(material, nullptr);
        EXPECT_FLOAT_EQ(material->getFriction(), 0.1f);
        // The interface holds the material through its client object. That registration keeps the
        // template loaded, and the check after the block relies on it ending with the interface.
        EXPECT_TRUE(m_db->isTemplateClient(Path("materials/ice.gmt").getStringID(), &game.getMaterialClients()));
    }
    EXPECT_FALSE(m_db->hasTemplate(Path("materials/ice.gmt"))) << "released with the interface";
}

} // namespace gameinterfacetest
