#pragma once
// The rides on the frame line and in the closing report: "ride <name>
// <state>" while player 0's hero is carried by a suction pipe (its phase),
// and the pipes' tally of actors taken and blown out.
#include <string>

namespace ZOK {

class World;

namespace demoridesreport {

// " ride aspi_pipe pipe" while player 0's hero travels in a pipe of the
// world; empty otherwise. Also keeps the figures of reportText.
std::string frameText(const World* world);
// "rides: pipe aspi_pipe took 1, blew out 1" (each pipe seen, with its
// counts at the last frame it was seen), or "rides: none".
std::string reportText();
void clear();

} // namespace demoridesreport
} // namespace ZOK
