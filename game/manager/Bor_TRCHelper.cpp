/*
 * Writes into the items of a message page, looking each one up by menu name and item id on every
 * call, so no pointer to a menu or item is kept between calls. Title and message share one text
 * helper, where clearing is simply writing the empty text. The player field uses the same helper
 * for its number, but reaches through the item's actor for the picture.
 */
#include "game/manager/Bor_TRCHelper.h"

#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuManager.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"

namespace ZOK {

namespace {

void trcHelperSetText(const String8& menuName, u32 item, const String8& text) {
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->changeMenuItemFriendlyByID(StringID(menuName), StringID(item), text);
}

} // namespace

void Bor_TRCHelper::buildTitleField(const String8& menuName, const String8& text, int clear) {
    trcHelperSetText(menuName, TitleFieldId, clear ? String8() : text);
}

void Bor_TRCHelper::buildMessageField(const String8& menuName, const String8& text, int clear) {
    trcHelperSetText(menuName, MessageFieldId, clear ? String8() : text);
}

void Bor_TRCHelper::buildPlayerField(const String8& menuName, u32 player, int clear) {
    // Emptied before anything is decided, so a number from an earlier message cannot stay beside a
    // new icon or on a message about nobody.
    trcHelperSetText(menuName, PlayerFieldId, String8());
    if (player == TRCMessage_Base::NoPad && !clear)
        return;
    UIMenuManager* menus = UIMenuManager::instance();
    UIComponent* item = menus ? menus->getUIComponentFromID(StringID(menuName), StringID(PlayerFieldId)) : nullptr;
    Actor* actor = item ? item->getActor() : nullptr;
    TextureGraphicComponent2D* picture = actor ? actor->GetComponent<TextureGraphicComponent2D>() : nullptr;
    // The number needs the picture component too: an item without one gets neither icon nor
    // number.
    if (!picture)
        return;
    if (clear) {
        picture->changeTexture(ResourceID());
        return;
    }
    // The player's HUD icon; without one, its number. An index past the
    // HUD's players has neither: it counts as no player.
    if (player >= Bor_PlayerHudScoreComponent::MaxPlayers)
        return;
    // An entry without an icon texture has no icon to show either.
    const Bor_PlayerHudScoreComponent* hud = Bor_PlayerHudScoreComponent::getPlayerComponent(player);
    if (hud && hud->getIconTexture().isValid()) {
        picture->changeTexture(hud->getIconTexture());
        return;
    }
    String8 number;
    // The number shown counts from one: index 0 gives "1" and index 3 gives "4".
    number.setTextFormat("%d", int(player + 1));
    trcHelperSetText(menuName, PlayerFieldId, number);
}

} // namespace ZOK
