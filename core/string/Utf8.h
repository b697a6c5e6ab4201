#pragma once
// UTF-8 helpers of the text classes.
#include "core/types.h"

namespace ZOK {

// Bytes of the UTF-8 form of a code point: 1 up to 0x7F, 2 up to 0x7FF, 3 up
// to 0xFFFF except the surrogates 0xD800-0xDFFF (0), 4 up to 0x10FFFF, 0 above.
u32 utf8EncodedLength(u32 codePoint);
// Writes the UTF-8 form (no terminator); nothing when the length is 0.
// Answers the bytes written.
u32 utf8Encode(char* out, u32 codePoint);
// Decodes one sequence of exactly count bytes (1 to 4) by the bit layout,
// without checking the continuation bytes; any other count gives 0.
u32 utf8DecodeSequence(const char* bytes, u32 count);
// Decodes up to byteCount bytes (stopping at a 0 byte) into UTF-16 units:
// code points above 0xFFFF become surrogate pairs; a malformed, overlong or
// surrogate sequence becomes U+FFFD for its first byte. Writes to out when it
// is not null; answers the unit count.
u32 utf8DecodeUnits(const char* bytes, u32 byteCount, u16* out);

} // namespace ZOK
