#pragma once
// The game's fixed identifiers: ids that the code names and the data must use
// with the same texts (the demo data writer writes them). Each is the StringID
// of its text, computed at compile time.
#include "core/id/StringID.h"
#include "core/object/ClassCRC.h"

namespace ZOK {
namespace GameIds {

// The fade every sequence of the configuration uses unless the data names
// another.
constexpr const char* DefaultFadeText = "Fade_Default";
constexpr StringID DefaultFade{ClassCRC::hash(DefaultFadeText)};

// The mission type a level falls back to when no mission has its map type.
constexpr const char* DefaultMissionTypeText = "Mission_Default";
constexpr StringID DefaultMissionType{ClassCRC::hash(DefaultMissionTypeText)};

// The map type of a world-map spot that is a world rather than a level.
constexpr const char* WorldMapTypeText = "World";
constexpr StringID WorldMapType{ClassCRC::hash(WorldMapTypeText)};

// Fixed level tags: the base names of their map files, without extension.
constexpr const char* WorldMapTagText = "worldmap";
constexpr StringID WorldMapTag{ClassCRC::hash(WorldMapTagText)};
constexpr const char* EndOfLevelMapTagText = "endoflevel";
constexpr StringID EndOfLevelMapTag{ClassCRC::hash(EndOfLevelMapTagText)};
constexpr const char* MainMenuTagText = "mainmenu";
constexpr StringID MainMenuTag{ClassCRC::hash(MainMenuTagText)};
constexpr const char* PrologueTagText = "prologue";
constexpr StringID PrologueTag{ClassCRC::hash(PrologueTagText)};
constexpr const char* FirstWorldTagText = "world_01";
constexpr StringID FirstWorldTag{ClassCRC::hash(FirstWorldTagText)};

// The world map's fixed spots. Both of the final pair completed: the whole
// game is done. Completing the special spot marks its four spots as just
// completed (world-only); the chain C, D, E moves the map's current level
// on by one spot each. E is the first of the final pair.
constexpr const char* FinalSpotTextA = "world_final";
constexpr StringID FinalSpotA{ClassCRC::hash(FinalSpotTextA)};
constexpr const char* FinalSpotTextB = "level_final";
constexpr StringID FinalSpotB{ClassCRC::hash(FinalSpotTextB)};
constexpr const char* SpecialSpotText = "world_dark";
constexpr StringID SpecialSpot{ClassCRC::hash(SpecialSpotText)};
constexpr StringID SpecialSpotCompletes[4] = {
    StringID{ClassCRC::hash("world_dark_01")},
    StringID{ClassCRC::hash("world_dark_02")},
    StringID{ClassCRC::hash("world_dark_03")},
    StringID{ClassCRC::hash("world_dark_04")},
};
constexpr const char* ChainSpotTextC = "level_chain_c";
constexpr StringID ChainSpotC{ClassCRC::hash(ChainSpotTextC)};
constexpr const char* ChainSpotTextD = "level_chain_d";
constexpr StringID ChainSpotD{ClassCRC::hash(ChainSpotTextD)};
constexpr StringID ChainSpotE = FinalSpotA;

// The power-up every player loses when the whole game state is cleared.
constexpr const char* ClearedPlayerPowerUpText = "PowerUp_Dive";
constexpr StringID ClearedPlayerPowerUp{ClassCRC::hash(ClearedPlayerPowerUpText)};

// The link tag by which a checkpoint names the sub-scenes its reload
// restores.
constexpr const char* CheckpointSceneLinkTagText = "checkpointScene";
constexpr StringID CheckpointSceneLinkTag{ClassCRC::hash(CheckpointSceneLinkTagText)};

// The level whose friendlies, all rescued, earn the rescue reward.
constexpr const char* RescueLevelTagText = "level_rescue";
constexpr StringID RescueLevelTag{ClassCRC::hash(RescueLevelTagText)};

// The swarm power-up: a hero who has it is bounced to the repeller that
// last protected him instead of being punched by the dark swarm.
constexpr StringID SwarmPowerUp{0xF12684D8u};

// The polyline regions a dark swarm lives in.
constexpr const char* SwarmRegionText = "swarm_region";
constexpr StringID SwarmRegion{ClassCRC::hash(SwarmRegionText)};

// The sound bus mixes: by the number of active players (fewer than 2, 2,
// 3 or 4) and the pause's. The sound configuration names them.
constexpr const char* BusMixSoloText = "BusMix_Solo";
constexpr StringID BusMixSolo{ClassCRC::hash(BusMixSoloText)};
constexpr const char* BusMixDuoText = "BusMix_Duo";
constexpr StringID BusMixDuo{ClassCRC::hash(BusMixDuoText)};
constexpr const char* BusMixGroupText = "BusMix_Group";
constexpr StringID BusMixGroup{ClassCRC::hash(BusMixGroupText)};
constexpr const char* BusMixPauseText = "BusMix_Pause";
constexpr StringID BusMixPause{ClassCRC::hash(BusMixPauseText)};
// The mix that holds the sound down while the level is restored after
// every player died.
constexpr const char* BusMixRestoreDeathText = "BusMix_RestoreDeath";
constexpr StringID BusMixRestoreDeath{ClassCRC::hash(BusMixRestoreDeathText)};

// The skip-level offer after repeated deaths at one checkpoint: its menu
// page, the item that skips, the two that refuse, the text box that asks
// (its friendly name) and the question's localised text.
constexpr const char* SkipLevelMenuText = "menu_skiplevel";
constexpr StringID SkipLevelMenu{ClassCRC::hash(SkipLevelMenuText)};
constexpr const char* SkipLevelItemSkipText = "skiplevel_skip";
constexpr StringID SkipLevelItemSkip{ClassCRC::hash(SkipLevelItemSkipText)};
constexpr const char* SkipLevelItemRetryText = "skiplevel_retry";
constexpr StringID SkipLevelItemRetry{ClassCRC::hash(SkipLevelItemRetryText)};
constexpr const char* SkipLevelItemBackText = "skiplevel_back";
constexpr StringID SkipLevelItemBack{ClassCRC::hash(SkipLevelItemBackText)};
constexpr const char* SkipLevelTextBoxText = "TextBox";
constexpr StringID SkipLevelTextBox{ClassCRC::hash(SkipLevelTextBoxText)};
constexpr u32 SkipLevelQuestionTextId = 4508;

// The developer's faded checkpoint teleports, actions of the cheat input
// category, in the order of their targets (1 next, 2 previous, 3 first,
// 4 current).
constexpr const char* CheatTeleportActionTexts[4] = {"CHEAT_TELEPORT_NEXT", "CHEAT_TELEPORT_PREVIOUS",
                                                     "CHEAT_TELEPORT_FIRST", "CHEAT_TELEPORT_CURRENT"};
constexpr StringID CheatTeleportActions[4] = {
    StringID{ClassCRC::hash("CHEAT_TELEPORT_NEXT")},
    StringID{ClassCRC::hash("CHEAT_TELEPORT_PREVIOUS")},
    StringID{ClassCRC::hash("CHEAT_TELEPORT_FIRST")},
    StringID{ClassCRC::hash("CHEAT_TELEPORT_CURRENT")},
};

// The end of the game: the closing movie (under the movie folder), the
// credits level's tag (the name "credits") and the bus mix that plays
// under the movie.
constexpr const char* EndGameMoviePath = "movies/cine_fin";
constexpr const char* CreditsLevelTagText = "credits";
constexpr StringID CreditsLevelTag{0x8E19BAB8u};
constexpr StringID BusMixEndGameMovie{0x3E35CED5u};

// The land-of-the-dead portal: the spot it completes when used, and the
// world spot whose object path becomes the map's current world and level.
constexpr StringID LandOfTheDeadPortalSpot{0x3112216Bu};
constexpr StringID LandOfTheDeadWorldSpot{0x4466E79Fu};

} // namespace GameIds
} // namespace ZOK
