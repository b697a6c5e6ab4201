#pragma once
// Enumerated bus settings shared by the bus definitions and the bus events.
// Only the numbers are fixed; this platform's sound adapter gives neither a
// meaning. Both go through the serializer's enumeration protocol as 32-bit
// integers.
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

// Filter kind of a bus: five values, 0 to 4.
enum BusFilterKind : int {
    BusFilterKind_0 = 0,
    BusFilterKind_1 = 1,
    BusFilterKind_2 = 2,
    BusFilterKind_3 = 3,
    BusFilterKind_4 = 4,
};

// Reverb preset of a bus: 0 to 29, 31 and 32 (30 is not a value); a bus
// definition uses -1 for "no preset", which is not a declared value.
enum BusReverbPreset : int {
    BusReverbPreset_None = -1,
    BusReverbPreset_First = 0,
    BusReverbPreset_29 = 29,
    BusReverbPreset_31 = 31,
    BusReverbPreset_32 = 32,
};

// Number of declared values of each enumeration.
constexpr u32 BusFilterKind_ValueCount = 5;
constexpr u32 BusReverbPreset_ValueCount = 32;

// One enumeration field each: begin, the declared values when the serializer
// describes enumerations, end. Reading a value outside the legal set (for
// the preset: the declared values and -1) fails the read with a bad value.
void serializeBusFilterKind(CSerializerObject* serializer, BusFilterKind& value);
void serializeBusReverbPreset(CSerializerObject* serializer, BusReverbPreset& value);
bool isBusFilterKindValue(int value);
bool isBusReverbPresetValue(int value);

} // namespace ZOK
