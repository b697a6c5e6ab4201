#pragma once
// The game's door sequences on the frame line and in the closing report:
// the page door's run with its state, the doors it went between, how many
// players it carried and the doors the saved progress lists as used.
#include <string>

namespace ZOK {
namespace demodoorsreport {

// " ChangePage FadeOut" while the page door's sequence is listed, for the
// frame line's seq field; empty otherwise. Also keeps the figures of
// reportText.
std::string sequenceFields();
// "doors: page door_page_a -> door_page_b, travellers 1, used doors 1"
// (the last page door's run: its doors by name, the most players it
// carried, and the used doors of the saved progress), or "doors: none".
std::string reportText();
void clear();

} // namespace demodoorsreport
} // namespace ZOK
