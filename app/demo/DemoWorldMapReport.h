#pragma once
// The demo's world map on the frame line and in the closing report: the
// loading screen's phase, the world map's leader (its spot, place and walk)
// and its followers, and the level entered from it; the second level's
// stargate manager and its lamps.
#include <string>

namespace ZOK {

class World;

namespace demowmreport {

// "wm level" while the first level plays; "wm loading phase 2 countdown
// 30" on the loading screen; "wm map stand spot demo_level Completed
// leader 0.00 0.00 standing followers 20 40 60" on the world map (the spot
// the leader stands on with its state, "spot none" on the way; the delays
// in records of the follower slots that follow, "followers none" without
// one), then " king 3 beams 4" with a crystal king in the map world (its
// state and the quads its last draw queued); "wm next demo_level_2" in the
// level entered from it. Also keeps the figures of reportText.
std::string frameText(const World* world);
// "world map: loading screens 2, map frames N, leader demo_level -> mid_spot
// -> demo_level_2 x 0.00 to 9.00, walked N frames, followers 3 at 20 40 60,
// entered demo_level_2" (the spots stood on or walked through), then
// ", king state 3 beams drawn N frames" once a crystal king was seen.
std::string reportText();
// "stargate none" in a world without a stargate manager; "stargate 1 lamps
// 2/2 lit" with one: the sequence it started (0 before its trigger) and of
// its linked actors, those whose sparks emit; with a star gate in the scene
// its state follows: " gate idle", " gate armed" (by its trigger), " gate
// caught" (a player sent on), " gate disarmed" (by the sequence's answer).
// Also keeps the figures of stargateReportText and gateReportText.
std::string stargateText(const World* world);
// "stargate: sequence 1, 2 actors triggered, lamps lit 2 of 2" (the last
// manager's figures), or "stargate: none seen".
std::string stargateReportText();
// "star gate: armed yes, 1 players caught, disarmed yes, spot 26.50 2.50"
// (the last star gate's figures; the spot its start bone gave the
// sequence), or "" when no frame showed one.
std::string gateReportText();
// "footpath spot_demo_level 1 0.84" on the world map: the footpath whose
// branch grows (else the demo level's spot's), its branches' states (0
// closed, 1 opening, 2 open, one digit a branch) and the first opening
// branch's drawn length (the first branch's length once open); "" off the
// map or without a footpath. Also keeps the figures of footpathReportText.
std::string footpathText(const World* world);
// 'sign "[actor:world/demo/actors/wm_fx.act] 1"' on the world map while
// the requirement sign writes its text, "sign hidden" once it has disabled
// itself; "" off the map or without a sign.
std::string signText(const World* world);
// "wm marker 4" on the world map: the new-content marker's state; "" off
// the map or without the marker.
std::string markerText(const World* world);
// "loading driver 1 0" on a loading map with a sequence driver: its start
// commands and its level requests; "" elsewhere.
std::string loadingDriverText(const World* world);
// "footpaths: demo_level opened 2 branches in N frames, answered at frame
// N; sign demo_level_2 hidden at frame N" (the first opening seen: the
// branches opened along its road, the frames from its first growing frame
// to its last arrival, the frame its spot first answered the unlock
// sequence; the frame the sign disabled itself), "none" where nothing was
// seen.
std::string footpathReportText();
// "recap 2 levels 2" on the world map with a world recap: its state (0
// fading in ... 2 shown ... 6 hidden) and the levels it lists; "" elsewhere.
// Also keeps the figures of progressReportText.
std::string recapText(const World* world);
// "bonus locked blocker off line 1" on the world map with a bonus-level
// spot: its state, the activation last sent to its blocker and the last
// line its bubble said (-1 before the first); "" elsewhere.
std::string bonusText(const World* world);
// "world map: stats cages N teeth N; recap shown N hidden N; bonus
// demo_bonus lines said N, blocker sends N": the statistics board's values
// as its text boxes hold them ("-" for a box with no text; none without a
// board), the recap's shows and hides and the bonus spot's
// lines and blocker sends (none without them).
std::string progressReportText();
void clear();

} // namespace demowmreport
} // namespace ZOK
