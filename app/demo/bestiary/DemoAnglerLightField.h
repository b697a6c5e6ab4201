#pragma once
// The angler fish's light on the frame line, for the section that places
// an angler fish: whether the fish carries its light and where the light
// is. It reads the fish's own component and nothing of the section.
#include <string>

namespace ZOK {

class Actor;

namespace demoanglerlightfield {

// The fish's component holds a light that is still there.
bool carriesLight(const Actor* angler);
// "angler light on at 12.50 -3.00": the light the fish carries and where
// it sits; "angler light off at X Y" at the fish's own place once it has let
// the light go (or never had one); empty without an angler fish.
std::string frameText(const Actor* angler);

} // namespace demoanglerlightfield
} // namespace ZOK
