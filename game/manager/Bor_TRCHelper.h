#pragma once
// The game's builder of the system messages' fields, made and owned by the
// game manager and installed in the system-message manager: it writes the
// title and the message into their items of the message's page, and the
// player field (the player's HUD icon, or number) of messages about one
// player. A page
// without the item is left as it is. Main thread only.
#include "engine/ui/TRCMessage.h"

namespace ZOK {

class Bor_TRCHelper : public TRCHelper {
public:
    // The items of the system-message pages, by identifier.
    static constexpr u32 PlayerFieldId = 0xA4366182u;
    static constexpr u32 MessageFieldId = 0x89788564u;
    static constexpr u32 TitleFieldId = 0x1A3FE780u;

    // The player item's text is emptied; then, for a player (not 0xFFFFFFFF)
    // and without `clear`, the item's picture shows the player's HUD icon,
    // or its text the player's number (index + 1) when the player has no
    // HUD score component. An index of 4 or more counts as no player. With
    // `clear` the item's picture goes too.
    void buildPlayerField(const String8& menuName, u32 player, int clear) override;
    // The message item's text, or the empty text with `clear`.
    void buildMessageField(const String8& menuName, const String8& text, int clear) override;
    // The title item's text, or the empty text with `clear`.
    void buildTitleField(const String8& menuName, const String8& text, int clear) override;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
