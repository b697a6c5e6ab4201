#pragma once
// The value a node's text gives for a value type (the set-fact action and
// the fact-equal decider read their texts this way). Numbers are read from
// the start of the text, stop at the first character that is not part of
// the number and are clamped to the type's range: "12abc" is 12, an empty
// text 0, "-1" as unsigned 4294967295; a vector takes up to two (three)
// numbers, the missing ones 0. A bool is true for any non-empty text.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"

namespace ZOK {

namespace btvalue {

int parseInt(const char* text);
unsigned int parseUInt(const char* text);
float parseFloat(const char* text);
// Up to count floats into out (the others left as they are).
void parseFloats(const char* text, float* out, u32 count);
Vec2d parseVec2d(const char* text);
Vec3d parseVec3d(const char* text);

} // namespace btvalue

} // namespace ZOK
