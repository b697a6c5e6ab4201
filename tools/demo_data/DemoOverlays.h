#pragma once
// The screen overlays of the demo's world map and loading map: the Brizzle
// and teeth counters (game/demo/DemoScoreDisplay.h) and the content-unlock
// announcer on the world map, the level-title actor on the first world's
// loading map, whose text the loading screen sets to the level's title, and
// (with demo_data --cage) the load-notification icon and the HUD actor with
// the score board in the level. With
// --cage, demo_level_2 is a level of the first kind that the cage's Brizzle
// unlocks, so that the announcer has its sentence after the first level.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Bor_GameManagerConfig_Template;
class Localisation_Template;
class Scene;

namespace demooverlays {

constexpr const char* AnnouncerName = "wm_content_unlock";
constexpr const char* AnnouncerTemplatePath = "world/demo/actors/wm_content_unlock.act";
constexpr const char* LevelTitleName = "level_title";
constexpr const char* LevelTitleTemplatePath = "world/demo/actors/level_title.act";
constexpr const char* LoadNotificationName = "load_notification";
constexpr const char* LoadNotificationTemplatePath = "world/demo/actors/load_notification.act";
constexpr const char* HudName = "hud";
constexpr const char* HudTemplatePath = "world/demo/actors/hud.act";
// The texts: the unlock sentence, and the titles of demo_level_2 and of
// the world map, which the loading screen shows.
constexpr u32 UnlockSentenceTextId = 20;
constexpr u32 SecondLevelTitleTextId = 21;
constexpr u32 WorldMapTitleTextId = 22;
// The announcer's panel at the screen's middle, a little below it.
constexpr float AnnouncerScreenX = 0.5f;
constexpr float AnnouncerScreenY = 0.6f;
// Brizzles that open demo_level_2 with --cage: the cage's one.
constexpr u32 SecondLevelBrizzles = 1;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates: the counters, the announcer, the level title, the load
// notification and the HUD actor.
std::vector<File> files();
// The world map's counters and announcer (2D actors).
void placeWorldMapActors(Scene& map);
std::vector<const char*> worldMapDependencyPaths();
// The loading map's title actor.
void placeLoadingMapActors(Scene& map);
// The level's load-notification icon and its HUD actor with the score
// board, whose element is the counters (with --cage).
void placeLevelActors(Scene& level);
// The second level's unlock by the cage's Brizzle (with --cage): its kind
// and its Brizzle requirement; the demo's mission also for its kind.
void unlockSecondLevelByBrizzles(Bor_GameManagerConfig_Template& config);
// The sentence and the title in the demo's languages.
void addTexts(Localisation_Template& texts);

} // namespace demooverlays
} // namespace ZOK
