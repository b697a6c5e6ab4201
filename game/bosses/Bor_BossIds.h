#pragma once
// The names the bosses' data and code share as StringID values: the link
// tags a snake reads on the links between its nodes.
#include "core/types.h"

namespace ZOK {

namespace BossIds {

// A node link's integer tag: the snake's flip state while it travels that
// link.
constexpr u32 SnakeLinkFlipTag = 0x1FDE44ECu;
// A node link with this tag is never chosen by the leading player's
// direction (only a selector can pick it).
constexpr u32 SnakeLinkNoPlayerChoiceTag = 0xE2685308u;

} // namespace BossIds

} // namespace ZOK
