#pragma once
// The demo's front end: the splash map, the main-menu map (its title and
// the intro movie's actor) and the menu pages the game's screens show, with
// the menu input maps. The demo data writer writes them; the game
// configuration names them.
namespace ZOK {
namespace demo {

constexpr const char* SplashMapPath = "world/demo/frontend/splash.isc";
constexpr const char* MainMenuMapPath = "world/demo/frontend/mainmenu.isc";
// The intro movie's actor (auto-play off): its movie is not on the disc, so
// the intro of a new game ends at once.
constexpr const char* IntroActorTemplatePath = "world/demo/actors/intro_movie.act";
constexpr const char* MissingIntroMoviePath = "movies/newgame_intro";
// The menu pages, one scene each, named after the page. The last is the
// system messages' one-button page (the load error 620 and the controller
// messages are drawn on it): the message text and its button.
constexpr const char* MenuFolder = "world/demo/menus/";
constexpr const char* OneButtonPageName = "TRCMessage_OneButton";
constexpr const char* MenuPages[] = {"menutitlescreen", "menuStart_WII",  "menuPlaywii",    "menuPause",
                                     "menuWorldMap",    "menuHomeMap",    "menuCreditsMap", "ScoreRecap",
                                     "levelstats",      "menu_skiplevel", OneButtonPageName};
constexpr unsigned MenuPageCount = sizeof(MenuPages) / sizeof(MenuPages[0]);
// The game's 2D world (demo_data --solo): kept from start-up on and never
// paused with the map, so what it holds runs while the restore after every
// player died has the level paused. It holds the skip-level offer's element.
constexpr const char* World2DPath = "world/demo/frontend/world2d.isc";
constexpr const char* SkipLevelName = "skip_level";
constexpr const char* SkipLevelTemplatePath = "world/demo/actors/skip_level.act";
// The menus' actions on the remote (with or without its Nunchuk).
constexpr const char* MenuInputSidewayPath = "config/input/menu_sideway.ipt";
constexpr const char* MenuInputNunchukPath = "config/input/menu_nunchuk.ipt";

} // namespace demo
} // namespace ZOK
