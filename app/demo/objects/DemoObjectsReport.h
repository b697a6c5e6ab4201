#pragma once
// The bounce triggers, the geyser and the teleport doors of the demo's
// roads on the frame line and in the closing report.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demoobjectsreport {

// "bounce bouncer_near layer" on a frame where a bounce trigger threw an
// actor (its kind: stim, punch or layer), "geyser Erupting launched 1 hint
// 1" while the level has a geyser (its state, its launched children and
// whether its hint actor is there), "teleport teleport_exit" on a frame
// where a teleport door sent a character, "waves 1 fade 1.00" for each
// string-wave generator (its running waves and its amplitude fade), with
// "string layers 1 2" while its waves are registered on its string's fluid
// layers (each registration's layer) followed by "string crest 78.62 0.31"
// (the world x where the string's drawn surface stands highest and that
// height, its layers summed), and
// "fader 0.62" for each string-wave fader (its value, 1 at the top), and
// "door door_dark hit reactions 1 wind on" for a dark arena door (closed,
// playing its reaction to a strike or open; its wind on, paused or none);
// each only where it applies.
std::string frameText(const World* world);
// "bounces 2, geyser launched 3, teleports 1": the bounces and teleports
// seen, the most children the geyser had launched; empty when the level
// had none of them.
std::string reportText();
// "string waves: most at once 1, fader lowest 0.48": the most waves a
// generator ran at once and the lowest value a fader took; empty when the
// level had neither.
std::string stringWavesText();
// "dark door door_dark: reactions 1, open, wind paused": the dark arena
// door at the last frame; empty when the level had none.
std::string darkDoorText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demoobjectsreport
} // namespace ZOK
