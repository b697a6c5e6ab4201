// The system messages' fields as the game fills them: the title and the
// message texts (and their clearing), and the player field, which shows the
// player's HUD icon, or its number when the player has no HUD score
// component, and nothing for no player or an index past the players.
#include "game/manager/Bor_TRCHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace {

using namespace ZOK;

// A message page with the three items; the player item's actor carries a
// picture unless a case asks for a page without one.
class TRCHelperFieldsTest : public ::testing::Test {
protected:
    static constexpr const char* Page = "trc_page";

    void SetUp() override { menus.addMenu(String8(Page)); }
    // A HUD entry takes its player's index as the game tells it.
    static void registerHud(Bor_PlayerHudScoreComponent& hud, u32 player) {
        EventPlayerIndexChange change(player);
        hud.onEvent(&change);
    }

    UIComponent* addItem(Actor& actor, u32 id) {
        UIComponent* item = UIComponent::CreateNewObjectStatic();
        item->setID(StringID(id));
        item->setMenuId(StringID(Page));
        actor.addComponent(item);
        menus.getMenu(StringID(Page))->addUIComponent(item);
        return item;
    }
    TextureGraphicComponent2D* addPicture(Actor& actor) {
        TextureGraphicComponent2D* picture = TextureGraphicComponent2D::CreateNewObjectStatic();
        actor.addComponent(picture);
        return picture;
    }
    std::string text(UIComponent* item) const { return item->getText().cStr(); }

    IdServer ids;
    UIMenuManager menus;
    Bor_TRCHelper helper;
    Texture heldIcon{Path("hud/earlier.tga")};
    Texture hudIcon{Path("hud/player_2.tga")};
};

TEST_F(TRCHelperFieldsTest, TitleAndMessageTextsAndTheirClearing) {
    Actor titleActor, messageActor;
    UIComponent* title = addItem(titleActor, Bor_TRCHelper::TitleFieldId);
    UIComponent* message = addItem(messageActor, Bor_TRCHelper::MessageFieldId);
    EXPECT_EQ(Bor_TRCHelper::TitleFieldId, 0x1A3FE780u);
    EXPECT_EQ(Bor_TRCHelper::MessageFieldId, 0x89788564u);
    EXPECT_EQ(Bor_TRCHelper::PlayerFieldId, 0xA4366182u);

    helper.buildTitleField(String8(Page), String8("Controller"), 0);
    helper.buildMessageField(String8(Page), String8("Reconnect the remote."), 0);
    EXPECT_EQ(text(title), "Controller");
    EXPECT_EQ(text(message), "Reconnect the remote.");
    helper.buildTitleField(String8(Page), String8("Controller"), 1);
    helper.buildMessageField(String8(Page), String8("Reconnect the remote."), 1);
    EXPECT_EQ(text(title), "");
    EXPECT_EQ(text(message), "");

    // Another page, or a page without the item, is left as it is.
    helper.buildTitleField(String8("other_page"), String8("x"), 0);
    EXPECT_EQ(text(title), "");
}

TEST_F(TRCHelperFieldsTest, ThePlayerFieldShowsTheHudIconOrTheNumberAndClearsBoth) {
    Bor_PlayerHudScoreComponent hud;
    hud.setIconTexture(ResourceID(&hudIcon));
    struct Case {
        const char* what;
        u32 player;
        int clear;
        bool hudForPlayer1; // player 1's HUD score component is listed
        const char* text;
        Texture* texture; // the picture's texture after the call
    } cases[] = {
        // No player: the text is emptied, the picture kept.
        {"no player", 0xFFFFFFFFu, 0, false, "", &heldIcon},
        // Clearing takes the icon away even for no player.
        {"clear, no player", 0xFFFFFFFFu, 1, false, "", nullptr},
        {"clear, a player", 1, 1, true, "", nullptr},
        // Without a HUD score component, the number (index + 1).
        {"player 0 without HUD", 0, 0, false, "1", &heldIcon},
        {"player 1 without HUD", 1, 0, false, "2", &heldIcon},
        {"player 3 without HUD", 3, 0, false, "4", &heldIcon},
        // With one, its icon and no number.
        {"player 1 with HUD", 1, 0, true, "", &hudIcon},
        // Another player's HUD is not this one's.
        {"player 0, player 1 with HUD", 0, 0, true, "1", &heldIcon},
        // Past the HUD's four players: no player at all.
        {"index 4", 4, 0, true, "", &heldIcon},
        {"index 17", 17, 0, false, "", &heldIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor actor;
        UIComponent* field = addItem(actor, Bor_TRCHelper::PlayerFieldId);
        TextureGraphicComponent2D* picture = addPicture(actor);
        picture->changeTexture(ResourceID(&heldIcon));
        field->setText(String8("stale"));
        if (c.hudForPlayer1)
            registerHud(hud, 1);
        else
            hud.onActorClearComponents();

        helper.buildPlayerField(String8(Page), c.player, c.clear);
        EXPECT_EQ(text(field), c.text);
        EXPECT_EQ(picture->getTextureId(), ResourceID(c.texture));
        menus.getMenu(StringID(Page))->removeUIComponent(field);
    }
}

TEST_F(TRCHelperFieldsTest, AHudEntryWithoutAnIconTextureShowsThePlayersNumber) {
    Bor_PlayerHudScoreComponent hud; // no icon texture set
    registerHud(hud, 2);
    Actor actor;
    UIComponent* field = addItem(actor, Bor_TRCHelper::PlayerFieldId);
    TextureGraphicComponent2D* picture = addPicture(actor);
    picture->changeTexture(ResourceID(&heldIcon));
    helper.buildPlayerField(String8(Page), 2, 0);
    EXPECT_EQ(text(field), "3");
    EXPECT_EQ(picture->getTextureId(), ResourceID(&heldIcon)) << "the picture is left as it was";
    menus.getMenu(StringID(Page))->removeUIComponent(field);
}

TEST_F(TRCHelperFieldsTest, APlayerItemWithoutAPictureOnlyLosesItsText) {
    Actor actor;
    UIComponent* field = addItem(actor, Bor_TRCHelper::PlayerFieldId);
    field->setText(String8("stale"));
    helper.buildPlayerField(String8(Page), 1, 0);
    EXPECT_EQ(text(field), "") << "no picture: not even the number";
    // No page of that name: nothing to do, nothing crashes.
    helper.buildPlayerField(String8("no_such_page"), 1, 0);
    helper.buildPlayerField(String8("no_such_page"), 1, 1);
}

TEST_F(TRCHelperFieldsTest, AHudComponentLeavesThePlayersTableWhenDestroyed) {
    {
        Bor_PlayerHudScoreComponent hud;
        registerHud(hud, 2);
        EXPECT_EQ(Bor_PlayerHudScoreComponent::getPlayerComponent(2), &hud);
        Bor_PlayerHudScoreComponent other;
        registerHud(other, 7); // past the players: no entry
        EXPECT_EQ(Bor_PlayerHudScoreComponent::getPlayerComponent(7), nullptr);
        EXPECT_EQ(Bor_PlayerHudScoreComponent::getPlayerComponent(2), &hud);
    }
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getPlayerComponent(2), nullptr);
}

} // namespace
