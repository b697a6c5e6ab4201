#include "core/container/SafeArray.h"

namespace ZOK {

i32 ____find32(u32 value, const u32* data, u32 count, int* hint) {
    if (hint && static_cast<u32>(*hint) < count && data[*hint] == value)
        return *hint;
    for (u32 i = 0; i < count; ++i) {
        if (data[i] == value) {
            if (hint)
                *hint = static_cast<int>(i);
            return static_cast<i32>(i);
        }
    }
    return -1;
}

i32 ____find16(u16 value, const u16* data, u32 count, int* hint) {
    if (hint && static_cast<u32>(*hint) < count && data[*hint] == value)
        return *hint;
    for (u32 i = 0; i < count; ++i) {
        if (data[i] == value) {
            if (hint)
                *hint = static_cast<int>(i);
            return static_cast<i32>(i);
        }
    }
    return -1;
}

// Instantiated here so that the engine's own flags (no exceptions, no RTTI)
// check every member of the array templates.
template class SafeArray<u32>;
template class SafeArray<u16, 2, MemoryId::mId_ActorAnimMesh, 1, 0>;

} // namespace ZOK
