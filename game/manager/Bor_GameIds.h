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

// The swarm power-up: a hero who has it is bounced to the repeller that
// last protected him instead of being punched by the dark swarm.
constexpr StringID SwarmPowerUp{0xF12684D8u};

// The polyline regions a dark swarm lives in.
constexpr const char* SwarmRegionText = "swarm_region";
constexpr StringID SwarmRegion{ClassCRC::hash(SwarmRegionText)};

} // namespace GameIds
} // namespace ZOK
