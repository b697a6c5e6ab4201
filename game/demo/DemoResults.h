#pragma once
// The demo's end-of-level results stage (demo_data --results): the map the
// configuration's end-of-level tag names, which the first level's exit
// switches to. Around the players' checkpoint it holds the gauge (its jar Glets
// in front of the glass, a quad) and, left and right of it, the four count
// displays ranked 0 to 3 on curves into the glass's top, the trophy over
// the glass, two fiesta lamps and two disco lamps whose sparks start when
// the gauge triggers them, and the cine actor that, cued by the gauge, brings
// it in half a second later. The demo level's Glet thresholds are 5, 10 and
// 15.
#include "core/math/Vec2d.h"

namespace ZOK {
namespace demo {

constexpr const char* ResultsMapPath = "world/demo/results.isc";
constexpr const char* ResultsGaugeTemplatePath = "world/demo/actors/results_gauge.act";
constexpr const char* ResultsGlassTemplatePath = "world/demo/actors/results_glass.act";
constexpr const char* ResultsDisplayTemplatePaths[4] = {
    "world/demo/actors/results_display_0.act", "world/demo/actors/results_display_1.act",
    "world/demo/actors/results_display_2.act", "world/demo/actors/results_display_3.act"};
constexpr const char* ResultsTrophyTemplatePath = "world/demo/actors/results_trophy.act";
constexpr const char* ResultsLampTemplatePath = "world/demo/actors/results_lamp.act";
constexpr const char* ResultsCineTemplatePath = "world/demo/actors/results_cine.act";

constexpr const char* ResultsGaugeName = "results_gauge";
constexpr const char* ResultsGlassName = "results_glass";
constexpr const char* ResultsDisplayNames[4] = {"results_display_0", "results_display_1", "results_display_2",
                                                "results_display_3"};
constexpr const char* ResultsTrophyName = "results_trophy";
constexpr const char* ResultsFiestaNames[2] = {"results_fiesta_1", "results_fiesta_2"};
constexpr const char* ResultsDiscoNames[2] = {"results_disco_1", "results_disco_2"};
constexpr const char* ResultsCineName = "results_cine";

constexpr int ResultsThresholds[3] = {5, 10, 15};

// The stage, in the map's plane: the players' checkpoint at x 0 on the
// ground (y 0); the glass (its quad ResultsGlassSize) centred over it, the
// jar's region from 2 below its centre to 2 above; the displays left and
// right of it, each on its curve to the glass's top.
constexpr float ResultsGaugeX = 0.f;
constexpr float ResultsGaugeY = 3.f;
constexpr Vec2d ResultsGlassSize = Vec2d(1.4f, 4.4f);
constexpr float ResultsGaugeZ = 0.05f;   // the gauge, its jar Glets in front of the glass (depth 0)
constexpr float ResultsJarBottom = -2.f; // from the gauge's centre
constexpr float ResultsJarHeight = 4.f;
constexpr float ResultsDisplayY = 4.f;
constexpr float ResultsDisplayX[4] = {-3.f, 3.f, -5.f, 5.f};
constexpr float ResultsPourSpeed = 6.f;  // units per second along a curve
constexpr float ResultsCueDelay = 0.5f;  // seconds from the gauge's cue to its arrival
constexpr unsigned ResultsJarGlets = 24; // the glass's decorative Glets

} // namespace demo
} // namespace ZOK
