#pragma once
// printf-style formatting into 8-bit or 16-bit buffers. The format is 8-bit
// and follows the standard rules, with one difference: "%ls" takes a 16-bit
// text (const char16_t*, never wchar_t) and "%lc" a 16-bit unit. Into an
// 8-bit buffer 16-bit units are cut to their low byte; into a 16-bit buffer
// 8-bit characters are widened without sign. "%n" writes nothing.
//
// Output stops at capacity - 1 units and is always terminated (nothing is
// written when capacity is 0). The result is the number of units written,
// terminator excluded.
#include <cstdarg>

#include "core/types.h"

namespace ZOK {

u32 formatText8(char* out, u32 capacity, const char* format, va_list args);
u32 formatText16(u16char* out, u32 capacity, const char* format, va_list args);

u32 formatText8f(char* out, u32 capacity, const char* format, ...);
u32 formatText16f(u16char* out, u32 capacity, const char* format, ...);

} // namespace ZOK
