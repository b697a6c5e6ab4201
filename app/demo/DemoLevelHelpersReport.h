#pragma once
// The level helpers on the frame line and in the closing report: the
// tutorial prompt showing (its pad type), the eyes following the players
// (their two input values), and the tutorials shown over the run.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demolevelhelpersreport {

// "tutorial 4" while a prompt shows (the pad type of the prompt); empty
// otherwise. Notes the tutorial and its pad type for the report.
std::string tutorialText();
// "eyes chest 0.71 0.52" for each actor of the world's root scene with
// eyes, separated by two spaces; empty where there are none.
std::string eyesText(const World* world);
// "tutorials shown: tutorial_start (pad types 4 5), tutorial_sprint (pad
// types 4); sprint tutorial switched off; prompt drew "Hold Z to run""
// ("tutorials shown: none", "sprint tutorial on" while the saved flag is
// clear, and "prompt drew nothing" when the game's prompt drew no text).
std::string reportText();
// "ambiance 1 0.10 0.20 0.60 0.35 vanish 0.42 appear 0.00" for the cage
// map's ambiance (its state, colour and the first object's alpha of each
// group); empty where the level has none.
std::string ambianceText(const World* world);
// "cage map: steps 2, colour 0.90 0.60 0.10 0.35, vanish 0.00, appear 1.00"
// once an ambiance was seen; empty otherwise.
std::string ambianceReportText();
void clear();
// Its closing lines among the sections' (the default road's tutorials, --cagemap's
// ambiance), then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demolevelhelpersreport
} // namespace ZOK
