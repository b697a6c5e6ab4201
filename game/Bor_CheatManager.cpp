/*
 * Reads two game options after the engine's own and passes the cheat switch on to the game manager
 * if one exists. An absent key leaves its field untouched.
 */
#include "game/Bor_CheatManager.h"

#include "core/string/String.h"
#include "engine/boot/CommandArgs.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

i32 Bor_CheatManager::readNonZero(const String& text) {
    const u32 length = text.getLen();
    u32 i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool nonZero = false;
    // Digits are tested, never accumulated, so long numbers cannot overflow. " -07x" gives 1;
    // "0.5" gives 0 because scanning stops at the point.
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        nonZero = nonZero || text[i] != '0';
    return nonZero ? 1 : 0;
}

void Bor_CheatManager::init(const CommandArgs& args) {
    CheatManager::init(args);
    String value;
    if (args.find(String("cheatAllPlayersTogether"), value))
        m_allPlayersTogether = readNonZero(value);
    if (args.find(String("cheats"), value)) {
        m_cheatsOn = readNonZero(value);
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->setCheatTeleportsEnabled(m_cheatsOn);
    }
}

} // namespace ZOK
