#pragma once
// Why a read of outside data failed: the cause found first, where in the
// data it was found, and a detail that depends on the cause (a count, a
// class CRC). Kept by the memory archive and the serializers over it; set
// on the failure path only, and only by the first failure of a read.
#include "core/types.h"

namespace ZOK {

enum class ReadFailureCause : u8 {
    None = 0,
    CannotOpen,   // the file is not there or does not open
    CannotRead,   // the file opened but its bytes could not be read whole
    TooShort,     // a read passed the end of the data
    BadCount,     // a count larger than the bytes left could hold (detail: the count)
    UnknownClass, // a class CRC that no factory makes here (detail: the CRC)
    NestedScene,  // a scene where the data may hold none, or nested too deep
    BadValue,     // a value out of its range
    OutOfMemory,  // the storage for the data could not be allocated
    WrongVersion, // a format version word this reader does not read (detail: the word)
    ClassNotRead  // a class this program knows by name but cannot read the data of (detail: the CRC)
};

struct ReadFailure {
    ReadFailureCause cause = ReadFailureCause::None;
    u32 offset = 0; // byte of the data where the fault was found
    u32 detail = 0;

    bool isSet() const { return cause != ReadFailureCause::None; }
};

// The cause in a few words ("too short", "unknown class CRC").
const char* readFailureCauseName(ReadFailureCause cause);

// The whole failure in one line, e.g. "unknown class CRC 0x12345678 at byte
// 40", "bad count 1000000 at byte 8", "cannot open". Writes at most size
// bytes (terminated); answers out.
char* formatReadFailure(const ReadFailure& failure, char* out, u32 size);

} // namespace ZOK
