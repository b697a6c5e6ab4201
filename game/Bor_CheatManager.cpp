#include "game/Bor_CheatManager.h"

#include "engine/boot/CommandArgs.h"

namespace ZOK {

void Bor_CheatManager::init(const CommandArgs& args) {
    CheatManager::init(args);
    m_cheatAllPlayersTogether = args.isSet("cheatAllPlayersTogether") ? 1 : 0;
}

} // namespace ZOK
