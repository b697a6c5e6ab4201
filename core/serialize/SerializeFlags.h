#pragma once
// The kind of a serialisation pass, in read/write pairs. Data classes test
// masks of these bits to choose which of their fields take part: 0xC0
// persistent data either way, 0xC3 persistent or edited, 0x0C checkpoint,
// 0x30 state, and others.
#include "core/types.h"

namespace ZOK {

enum ESerializeFlags : u32 {
    ESerializeFlag_None = 0x00,
    ESerializeFlag_EditRead = 0x01,        // edited properties, read
    ESerializeFlag_EditWrite = 0x02,       // edited properties, written
    ESerializeFlag_CheckpointRead = 0x04,  // checkpoint restore
    ESerializeFlag_CheckpointWrite = 0x08, // checkpoint capture
    ESerializeFlag_StateRead = 0x10,       // current (non-initial) state, read
    ESerializeFlag_StateWrite = 0x20,      // current state, written
    ESerializeFlag_DataRead = 0x40,        // persistent data: cooked files, saves, clone target
    ESerializeFlag_DataWrite = 0x80,       // persistent data: saves, snapshots, clone source

    ESerializeFlag_Data = 0xC0,
    ESerializeFlag_DataOrEdit = 0xC3,
    ESerializeFlag_Checkpoint = 0x0C,
    ESerializeFlag_State = 0x30,
};

constexpr ESerializeFlags operator|(ESerializeFlags a, ESerializeFlags b) { return ESerializeFlags(u32(a) | u32(b)); }

// Properties of a serializer (a bit set).
enum ESerializerProperty : u32 {
    // Positional stream: an owned object's presence is a 32-bit word, not a
    // named group.
    SerializerProperty_Binary = 0x01,
    // Enumeration fields also announce their allowed values.
    SerializerProperty_DescribeEnums = 0x02,
    // Data classes skip their post-read recomputations.
    SerializerProperty_NoLoadFixups = 0x04,
    // The serializer describes the fields (an editor's or a layout walk):
    // optional blocks that the binary form always holds are announced by a
    // presence word first.
    SerializerProperty_Describe = 0x08,
    // The layout-signature walk: records whose reading-only blocks describe
    // older data leave them out of the signature.
    SerializerProperty_LayoutSignature = 0x10,
};

} // namespace ZOK
