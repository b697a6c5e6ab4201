/*
 * Turns a recorded read failure into text: one function maps the cause to a fixed phrase, and the
 * other adds the detail and byte offset where the cause has them.
 */
#include "core/archive/ReadFailure.h"

#include <cstdio>

namespace ZOK {

// Answers string literals, so the caller must not free them. A value outside the enumerators falls
// out of the switch to the last return.
const char* readFailureCauseName(ReadFailureCause cause) {
    switch (cause) {
    case ReadFailureCause::None:
        return "no failure";
    case ReadFailureCause::CannotOpen:
        return "cannot open";
    case ReadFailureCause::CannotRead:
        return "cannot read";
    case ReadFailureCause::TooShort:
        return "too short";
    case ReadFailureCause::BadCount:
        return "bad count";
    case ReadFailureCause::UnknownClass:
        return "unknown class CRC";
    case ReadFailureCause::NestedScene:
        return "nested scene refused";
    case ReadFailureCause::BadValue:
        return "bad value";
    case ReadFailureCause::OutOfMemory:
        return "out of memory";
    case ReadFailureCause::WrongVersion:
        return "wrong version";
    case ReadFailureCause::ClassNotRead:
        return "unreadable class CRC";
    }
    return "unknown failure";
}

// With size 0 nothing is written, not even a terminator. Text that is too long is cut to fit.
char* formatReadFailure(const ReadFailure& failure, char* out, u32 size) {
    if (!out || size == 0)
        return out;
    const char* name = readFailureCauseName(failure.cause);
    switch (failure.cause) {
    case ReadFailureCause::None:
    case ReadFailureCause::CannotOpen:
    case ReadFailureCause::CannotRead:
    case ReadFailureCause::OutOfMemory:
        std::snprintf(out, size, "%s", name);
        break;
    case ReadFailureCause::BadCount:
    case ReadFailureCause::WrongVersion:
        std::snprintf(out, size, "%s %u at byte %u", name, failure.detail, failure.offset);
        break;
    case ReadFailureCause::UnknownClass:
    case ReadFailureCause::ClassNotRead:
        // The detail is padded to eight hex digits, so 0x1A2B prints as 0x00001A2B.
        std::snprintf(out, size, "%s 0x%08X at byte %u", name, failure.detail, failure.offset);
        break;
    // TooShort, NestedScene and BadValue carry no detail worth printing, giving for example "too
    // short at byte 40".
    default:
        std::snprintf(out, size, "%s at byte %u", name, failure.offset);
        break;
    }
    return out;
}

} // namespace ZOK
