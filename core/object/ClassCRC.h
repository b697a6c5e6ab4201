#pragma once
// Class identity without language RTTI: a class is known by the StringID of
// its bare name (lookup2, a-z folded to A-Z, bytes taken as signed). The
// hash below is the compile-time twin of StringID's, so every class CRC is a
// constant; a test checks that both agree.
//
// Declaring a class:
//
//   class Actor : public Pickable {
//       ZOK_DECLARE_CLASS_CRC(Actor, Pickable)
//       ZOK_DECLARE_CREATE_NEW(Actor, MemoryId::mId_Actor)
//       ...
//   };
//
// ZOK_DECLARE_CLASS_CRC gives GetClassCRCStatic(), IsClassCRCStatic() (the
// class or an ancestor), and the overrides IsClassCRC / GetObjectClassCRC.
// A class whose identity the data fixes to another value than the hash of
// its name takes that value as a third argument:
//
//   ZOK_DECLARE_CLASS_CRC(EventBossTobbonHit, Event, 0x3CB045D4u)
//
// ZOK_DECLARE_CREATE_NEW gives CreateNewObjectStatic() and CreateNewObject();
// abstract classes leave it out. The root of every chain is IRTTIObject.
// Both macros leave the access at private.
#include "core/id/Lookup2Mix.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {
namespace ClassCRC {

constexpr void mix(u32& a, u32& b, u32& c) { lookup2Mix(a, b, c); }

// Folded byte, sign-extended to 32 bits.
constexpr u32 byteAt(const char* s, u32 i) {
    u8 b = u8(s[i]);
    if (b >= 0x61 && b <= 0x7A)
        b = u8(b - 0x20);
    return u32(i32(i8(b)));
}

constexpr u32 length(const char* s) {
    u32 n = 0;
    while (s[n])
        ++n;
    return n;
}

// StringID of a text: null or empty gives the invalid id 0xFFFFFFFF.
constexpr u32 hash(const char* s) {
    if (!s || !s[0])
        return 0xFFFFFFFFu;
    const u32 n = length(s);
    u32 a = 0x9E3779B9u, b = 0x9E3779B9u, c = 0;
    u32 k = 0, left = n;
    while (left >= 12) {
        a += byteAt(s, k) + (byteAt(s, k + 1) << 8) + (byteAt(s, k + 2) << 16) + (byteAt(s, k + 3) << 24);
        b += byteAt(s, k + 4) + (byteAt(s, k + 5) << 8) + (byteAt(s, k + 6) << 16) + (byteAt(s, k + 7) << 24);
        c += byteAt(s, k + 8) + (byteAt(s, k + 9) << 8) + (byteAt(s, k + 10) << 16) + (byteAt(s, k + 11) << 24);
        mix(a, b, c);
        k += 12;
        left -= 12;
    }
    c += n;
    switch (left) {
    case 11:
        c += byteAt(s, k + 10) << 24;
        [[fallthrough]];
    case 10:
        c += byteAt(s, k + 9) << 16;
        [[fallthrough]];
    case 9:
        c += byteAt(s, k + 8) << 8;
        [[fallthrough]];
    case 8:
        b += byteAt(s, k + 7) << 24;
        [[fallthrough]];
    case 7:
        b += byteAt(s, k + 6) << 16;
        [[fallthrough]];
    case 6:
        b += byteAt(s, k + 5) << 8;
        [[fallthrough]];
    case 5:
        b += byteAt(s, k + 4);
        [[fallthrough]];
    case 4:
        a += byteAt(s, k + 3) << 24;
        [[fallthrough]];
    case 3:
        a += byteAt(s, k + 2) << 16;
        [[fallthrough]];
    case 2:
        a += byteAt(s, k + 1) << 8;
        [[fallthrough]];
    case 1:
        a += byteAt(s, k);
        break;
    default:
        break;
    }
    mix(a, b, c);
    return c;
}

} // namespace ClassCRC
} // namespace ZOK

// Two arguments: the hash of the name; three: the value given.
#define ZOK_DECLARE_CLASS_CRC(...)                                                                                     \
    ZOK_CLASS_CRC_FORM(__VA_ARGS__, ZOK_DECLARE_CLASS_CRC_VALUE, ZOK_DECLARE_CLASS_CRC_NAME, )(__VA_ARGS__)
#define ZOK_CLASS_CRC_FORM(a, b, c, form, ...) form
#define ZOK_DECLARE_CLASS_CRC_NAME(ClassName, ParentName)                                                              \
    ZOK_DECLARE_CLASS_CRC_VALUE(ClassName, ParentName, ::ZOK::ClassCRC::hash(#ClassName))

#define ZOK_DECLARE_CLASS_CRC_VALUE(ClassName, ParentName, Value)                                                      \
public:                                                                                                                \
    static constexpr u32 s_classCRC = Value;                                                                           \
    static constexpr u32 GetClassCRCStatic() { return s_classCRC; }                                                    \
    static bool IsClassCRCStatic(u32 crc) { return crc == s_classCRC || ParentName::IsClassCRCStatic(crc); }           \
    bool IsClassCRC(u32 crc) const override { return IsClassCRCStatic(crc); }                                          \
    u32 GetObjectClassCRC() const override { return s_classCRC; }                                                      \
                                                                                                                       \
private:

#define ZOK_DECLARE_CREATE_NEW(ClassName, Category)                                                                    \
public:                                                                                                                \
    static ClassName* CreateNewObjectStatic() { return new (Category) ClassName(); }                                   \
    ClassName* CreateNewObject() const override { return CreateNewObjectStatic(); }                                    \
                                                                                                                       \
private:
