#pragma once
// The talking characters on the frame line and in the closing report:
// "bubble OWNER sentence N/M state S" for each talking character's bubble
// (Fizbo's state, the hat's awake or asleep, the Slumbrel's open or
// closed; " off" once the character's actor is disabled), and the tally of
// what each said: "talk: fizbo said 2 left; hat said 2; slumbrel line 1
// for p0", or "talk: none".
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demotalkreport {

// The fields of the world's talking characters; empty without any. Also
// keeps the figures of reportText.
std::string frameText(const World* world);
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demotalkreport
} // namespace ZOK
