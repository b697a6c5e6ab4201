#pragma once
// The game's builder of the system messages' fields, made and owned by the
// game manager and installed in the system-message manager. The fields are
// built with the game's menus; until then it builds none.
#include "engine/ui/TRCMessage.h"

namespace ZOK {

class Bor_TRCHelper : public TRCHelper {
public:
    void buildPlayerField(const String8&, u32, int) override {}
    void buildMessageField(const String8&, const String8&, int) override {}
    void buildTitleField(const String8&, const String8&, int) override {}

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
