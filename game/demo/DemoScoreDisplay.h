#pragma once
// The demo's Brizzle and teeth counters on the rescue's road (demo_data
// --cage): the display's actor stands in the level, and the demo plays the
// world map's part: the counts are recorded as the world map last showed
// them when the level starts, and once the cage is broken the display is
// asked to show from the cage's place, so the Brizzle won flies as an icon
// to its counter, which counts up; once nothing flies and the counts are
// reached, the display fades out again. The record is left as it was, for
// the world map after the level (game/demo/DemoOverlays.h). The frame line's field and the
// closing report's line read it.
#include "core/string/String8.h"

namespace ZOK {

class World;

namespace demo {
constexpr const char* ScoreDisplayName = "brizzle_teeth_display";
constexpr const char* ScoreDisplayTemplatePath = "world/demo/actors/brizzle_teeth_display.act";
// The display's actor is drawn with the screen's 2D actors: its place is in
// screen pixels, the screen's middle.
constexpr float ScoreDisplayScreenX = 320.f;
constexpr float ScoreDisplayScreenY = 228.f;
// The frames the counters stay on screen once counted up.
constexpr unsigned ScoreDisplayHoldFrames = 90;
} // namespace demo

// Once a frame, before the frame texts: the world map's record, the show
// and the hide. Nothing without the display in the world.
void demoScoreDisplayUpdate(const World* world);
// "overlay brizzles 0.40/1 teeth 0.00/0 alpha 1.00 box 421,14-472,65
// icons 1 brizzle 300,240 size 12": the counters' shown and target counts,
// the display's alpha, the Brizzle counter's box in screen pixels and the
// icons in flight with their place and half size; empty while the display
// is faded out or absent.
String8 demoScoreDisplayFrameText(const World* world);
// The closing report's line: "score display: brizzles 0 -> 1, teeth 0 -> 0,
// icons flown 1" or "score display: not shown".
String8 demoScoreDisplayReportText();

} // namespace ZOK
