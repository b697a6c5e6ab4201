/*
 * Passes the two bus enumerations through the serializer and checks values that were read against
 * the legal set. The tables give the serializer the declared values and their names, while the two
 * predicates decide what is legal without consulting the tables. A new value therefore has to be
 * added to the table, its count and the predicate alike.
 */
#include "engine/sound/BusEnums.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

const CSerializerObject::EnumValue FilterKinds[BusFilterKind_ValueCount] = {
    {0, "BusFilterKind_0"}, {1, "BusFilterKind_1"}, {2, "BusFilterKind_2"},
    {3, "BusFilterKind_3"}, {4, "BusFilterKind_4"},
};

// There are 32 entries although the values run to 32: 0 to 29 make thirty, then 31 and 32. Index
// and value agree only up to 29, as index 30 holds value 31.
const CSerializerObject::EnumValue ReverbPresets[BusReverbPreset_ValueCount] = {
    {0, "BusReverbPreset_0"},   {1, "BusReverbPreset_1"},   {2, "BusReverbPreset_2"},   {3, "BusReverbPreset_3"},
    {4, "BusReverbPreset_4"},   {5, "BusReverbPreset_5"},   {6, "BusReverbPreset_6"},   {7, "BusReverbPreset_7"},
    {8, "BusReverbPreset_8"},   {9, "BusReverbPreset_9"},   {10, "BusReverbPreset_10"}, {11, "BusReverbPreset_11"},
    {12, "BusReverbPreset_12"}, {13, "BusReverbPreset_13"}, {14, "BusReverbPreset_14"}, {15, "BusReverbPreset_15"},
    {16, "BusReverbPreset_16"}, {17, "BusReverbPreset_17"}, {18, "BusReverbPreset_18"}, {19, "BusReverbPreset_19"},
    {20, "BusReverbPreset_20"}, {21, "BusReverbPreset_21"}, {22, "BusReverbPreset_22"}, {23, "BusReverbPreset_23"},
    {24, "BusReverbPreset_24"}, {25, "BusReverbPreset_25"}, {26, "BusReverbPreset_26"}, {27, "BusReverbPreset_27"},
    {28, "BusReverbPreset_28"}, {29, "BusReverbPreset_29"}, {31, "BusReverbPreset_31"}, {32, "BusReverbPreset_32"},
};

} // namespace

// A value read from outside the legal set fails the read (the record is
// positional: a wrong value means the bytes are not a configuration).
void serializeBusFilterKind(CSerializerObject* serializer, BusFilterKind& value) {
    serializer->SerializeEnum(nullptr, value, FilterKinds, BusFilterKind_ValueCount);
    // Nothing is checked when writing, or after an earlier failure, whose cause is thus not
    // replaced by this one.
    if (serializer->isReading() && !serializer->hasFailed() && !isBusFilterKindValue(value)) {
        serializer->failRead(ReadFailureCause::BadValue, u32(value), 4);
        // The field is left with a legal value, the same one a new BusDef starts with.
        value = BusFilterKind_4;
    }
}

void serializeBusReverbPreset(CSerializerObject* serializer, BusReverbPreset& value) {
    serializer->SerializeEnum(nullptr, value, ReverbPresets, BusReverbPreset_ValueCount);
    // The value -1 passes this check although ReverbPresets has no entry for it.
    if (serializer->isReading() && !serializer->hasFailed() && !isBusReverbPresetValue(value)) {
        serializer->failRead(ReadFailureCause::BadValue, u32(value), 4);
        value = BusReverbPreset_None;
    }
}

bool isBusFilterKindValue(int value) { return value >= 0 && value <= 4; }

// For example -1, 29 and 31 pass, while -2, 30 and 33 do not.
bool isBusReverbPresetValue(int value) { return value == -1 || (value >= 0 && value <= 32 && value != 30); }

} // namespace ZOK
