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
// demo_data --attract writes that movie (3 s) and makes it skippable with
// PLUS after its first second.
constexpr float AttractIntroSkipAfter = 1.f;
// The attract movies' actor on the main-menu map: after 3 s of idle pads on
// the press-start page its two movies (1 s each) play, 1 s apart.
constexpr const char* AttractActorTemplatePath = "world/demo/actors/attract_movies.act";
constexpr const char* AttractActorName = "attract_movies";
constexpr const char* AttractMovieNames[] = {"movies/attract_0", "movies/attract_1"};
constexpr unsigned AttractMovieCount = 2;
constexpr float AttractIdleDelay = 3.f;
constexpr float AttractBetweenDelay = 1.f;
// The demo menu's actor on the main-menu map with demo_data --attract: the
// walker's figure drawn in 2D at the title page's lower right, its first animation started when the
// map becomes active (no music on the demo's menu).
constexpr const char* DemoMenuTemplatePath = "world/demo/actors/demo_menu.act";
constexpr const char* DemoMenuName = "demo_menu";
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
