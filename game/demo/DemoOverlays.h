#pragma once
// The demo's view of the screen overlays on the world map and the loading
// screen: the Brizzle and teeth counters of the world map (their field is
// game/demo/DemoScoreDisplay.h's), the content-unlock announcer while it
// talks, the level title the loading screen shows and the load
// notification while it stands on screen. The frame line's fields and the
// closing report's line read them.
#include <string>

namespace ZOK {

class World;

// Once a frame: what the world map's counters flew and counted (the
// current map's display, when the map is not the rescue's level).
void demoOverlaysUpdate(const World* currentMap);
// "unlock 0 0 "A new level is open!"" while the announcer talks: its stage,
// the sentence's index in it and the sentence's text, then " leaving" while
// the sentence disappears after a page; empty otherwise.
std::string demoUnlockFrameText();
// "title "The world map"" while the loading screen shows the level title.
std::string demoLevelTitleFrameText();
// "loadnote 576,408 scale 12.00,14.93" while the load notification is
// enabled: its place in pixels and its scale.
std::string demoLoadNotificationFrameText();
// "world-map overlays: brizzles 0 -> 1, teeth 0 -> 0, icons flown 1;
// unlock sentences 1, paged 1, silent; titles "The world map"".
std::string demoOverlaysReportText();

} // namespace ZOK
