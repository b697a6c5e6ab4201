#include "app/demo/DemoLevelEnd.h"

#include <cstdio>

#include "app/demo/DemoSaveRoad.h"
#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/boot/Singletons.h"
#include "game/demo/DemoLevel.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {
namespace DemoLevelEnd {

namespace {

bool s_completedSeen = false;
u32 s_completedFrame = 0;
// The level completed (the road may go on to another).
StringID s_completedTag;
// The screen the game asked for once the level was completed.
String8 s_screenAfter;
// The screen the level was completed on.
String8 s_screenAtCompletion;

// A level tag's text: the base name of its configured map (the tag is the
// StringID of it), else its value in hex.
std::string tagText(const Bor_GameManager& game, const StringID& tag) {
    if (tag == GameIds::FirstWorldTag)
        return GameIds::FirstWorldTagText;
    const Bor_GameManagerConfig_Template* config = game.getTemplate();
    const Path path = config ? config->getLevelPath(tag) : Path();
    if (!path.isEmpty())
        return String8(path.getBasenameWithoutExtension().cStr()).cStr();
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08X", tag.getId());
    return hex;
}

const char* mixName(const StringID& mix) {
    if (mix == GameIds::BusMixSolo)
        return "solo";
    if (mix == GameIds::BusMixDuo)
        return "duo";
    if (mix == GameIds::BusMixGroup)
        return "group";
    return "none";
}

} // namespace

void makeWorldLevelRecords() {
    Bor_GameManager* game = Bor_GameManager::get();
    Bor_PersistentGameData_Universe* universe = game ? game->getPersistentGameData() : nullptr;
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    if (!universe || !config)
        return;
    // Each world's levels (a world is no level of its own), and the
    // junctions of no world (no map of their own).
    for (const MapConfig& map : config->getMaps()) {
        if (map.m_mapType == GameIds::WorldMapType)
            continue;
        if (map.m_worldTag.isValid() || map.m_path.isEmpty())
            universe->getLevel(map.m_tag);
    }
}

std::string frameText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "level none";
    return "level " + tagText(*game, game->getCurrentLevelTag()) + " state " +
           std::to_string(int(game->getCurrentLevelState())) + "  input p0 " + game->getForcedInputConfigName(0) +
           " p1 " + game->getForcedInputConfigName(1) + "  mix " + mixName(game->getPlayingDefaultBusMix());
}

void afterFrame() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // A level completed in this run: its end reached on the current screen
    // (a level a loaded save holds completed is not this run's).
    const GameScreenBase* screen = game->getCurrentGameScreen();
    const bool endReached = screen && screen->isEndOfLevelReached();
    if (!s_completedSeen && endReached && game->getCurrentLevelState() == Spot_Completed) {
        s_completedSeen = true;
        s_completedFrame = Singletons::m_this.getFrameCount();
        s_screenAtCompletion = game->getCurrentScreenName();
        s_completedTag = game->getCurrentLevelTag();
        std::printf("zok: level %s completed at frame %u\n", tagText(*game, game->getCurrentLevelTag()).c_str(),
                    s_completedFrame);
    }
    // The screen the level's end asks for: the first one after the screen
    // the level was completed on.
    if (s_completedSeen && !s_screenAfter.getLen() && game->getCurrentScreenName() != String8("GameScreen_Initial") &&
        game->getCurrentScreenName() != s_screenAtCompletion)
        s_screenAfter = game->getCurrentScreenName();
}

std::string reportText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "no game manager";
    const StringID levelTag = s_completedSeen ? s_completedTag : game->getCurrentLevelTag();
    const std::string level = tagText(*game, levelTag);
    std::string text = "level " + level + (s_completedSeen ? " completed" : " not completed");
    if (s_completedSeen) {
        // Saved when a slot write that began with the level's end reached
        // the storage whole, and the slot holds the level completed.
        const Bor_PersistentGameData_Universe* universe = game->getPersistentGameData();
        const Bor_PersistentGameData_Level* saved = universe ? universe->getStoredLevel(levelTag) : nullptr;
        const bool written = DemoSaveRoad::slotWrittenSince(s_completedFrame);
        text += written && saved && saved->m_spotState == Spot_Completed
                    ? ", saved to slot " + std::to_string(game->getCurrentSaveSlot())
                    : ", not saved";
        text += s_screenAfter.getLen() ? ", screen " + std::string(s_screenAfter.cStr()) + " requested"
                                       : ", no screen requested";
    }
    // The world's spots as the universe holds them (read back from slot 0 by
    // the save report before this line).
    text += "\nzok:   world " + std::string(GameIds::FirstWorldTagText) + " " +
            std::to_string(int(const_cast<Bor_GameManager*>(game)->getWMSpotState(GameIds::FirstWorldTag))) + ":";
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    bool first = true;
    if (config)
        for (const MapConfig& map : config->getMaps()) {
            // The world's levels (a junction has no map of its own).
            if (map.m_worldTag != GameIds::FirstWorldTag || map.m_path.isEmpty())
                continue;
            text += (first ? " " : ", ") + tagText(*game, map.m_tag) + " " +
                    std::to_string(int(const_cast<Bor_GameManager*>(game)->getWMSpotState(map.m_tag)));
            first = false;
        }
    return text;
}

} // namespace DemoLevelEnd
} // namespace ZOK
