#pragma once
// The identifiers the game's screens name and the data must use with the
// same texts (the demo data writer writes them): menu pages, items, the
// menu music and the credits level. Each is the StringID of its text.
#include "core/id/StringID.h"
#include "core/object/ClassCRC.h"

namespace ZOK {
namespace ScreenIds {

// Menu pages.
constexpr const char* TitlePageText = "menutitlescreen";
constexpr const char* PressStartPageText = "menuStart_WII";
constexpr const char* SlotsPageText = "menuPlaywii";
constexpr const char* PausePageText = "menuPause";
constexpr const char* WorldMapPageText = "menuWorldMap";
constexpr const char* HomeMapPageText = "menuHomeMap";
constexpr const char* CreditsMapPageText = "menuCreditsMap";
constexpr const char* ScoreRecapPageText = "ScoreRecap";
constexpr const char* LevelStatsPageText = "levelstats";
constexpr const char* LevelStatsMenuText = "levelStats";

// The press-start item and the three slot items (their friendly names).
constexpr const char* PressStartItemText = "pressstart";
constexpr const char* SlotItemTexts[3] = {"slot_1", "slot_2", "slot_3"};

// The menu music (played on music slot 2).
constexpr const char* MenuMusicText = "menu_music";
constexpr StringID MenuMusic{ClassCRC::hash(MenuMusicText)};

// The level whose pause page is "menuCreditsMap".
constexpr const char* CreditsTagText = "credits";
constexpr StringID CreditsTag{ClassCRC::hash(CreditsTagText)};

// Localised texts of the slot list.
constexpr u32 EmptySlotTextId = 3712;
constexpr u32 DeletedSlotTextId = 4499;

// System-message contexts of the main menu.
constexpr i32 LoadErrorContext = 620;
constexpr i32 DeleteConfirmContext = 613;
constexpr i32 SlotListOnceContext = 623;

// The world-map pause pages' items made active by availability.
constexpr const char* SaveGameItemText = "savegame";
constexpr const char* AchievementsItemText = "achievements";

// The level tag whose world-map spot shows no enter icon.
constexpr const char* NoSpotIconLevelText = "level_noenter";
constexpr StringID NoSpotIconLevel{ClassCRC::hash(NoSpotIconLevelText)};

// Menu priorities.
constexpr u32 PausePriority = 2;
constexpr u32 MainMenuPriority = 3;
constexpr u32 TitlePriority = 5;

} // namespace ScreenIds
} // namespace ZOK
