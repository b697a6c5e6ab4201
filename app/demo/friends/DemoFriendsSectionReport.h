#pragma once
// The frame-line fields of the friends' section (demo_data --friends) and
// its closing line, one row of the table in DemoFriendsSectionReport.cpp
// per friend of the section (game/demo/DemoFriendsSection.h).
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demofriendssectionreport {

// Each row's field ("  held friend held_friend_01 held 1 rescued 0 murkel
// none node murkelified ground pause at -4.66", ...); empty without the
// section's friends. Also keeps the figures of the closing line.
std::string frameText(const World* world);
// "friends section: ..." with each row's figures; empty when none was seen.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demofriendssectionreport
} // namespace ZOK
