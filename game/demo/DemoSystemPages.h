#pragma once
// The demo's system-message page: the two-button page the damaged-save
// message (607) and the storage messages are drawn on, read as the game
// manager reads its menus: a menu of the page's name in the UI menu
// manager, given a kept world of the page's scene whose update and draw
// stay off until the system-message manager shows the page. It is read at
// once on the first frame, after the boot has put up its loading screen
// (reading it before would hold the boot's wait for an idle resource
// manager) and before the first update of the system messages, which takes
// a message posted at start-up (the save adapter's) only once the loading
// screen is down.
//
// WAITS: the game's screens. The game configuration's menus gate the boot
// table: with a menu there, the boot goes on to the map's screen change,
// which pauses the game until a screen built for it leaves the pause (the
// game's screens are idle, and the demo's road loads the level itself). Once
// the screens are built the page is one of the configuration's menus.
//
// Main thread only.
namespace ZOK {

// Each frame, before the world update: the first call reads the page; once
// it is loaded its world is switched off (update and draw) until the page
// is shown.
void updateDemoSystemPages();
// With the game's resources: the page's world goes.
void unloadDemoSystemPages();

} // namespace ZOK
