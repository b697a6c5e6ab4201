#pragma once
// Cooked animation files written by hand from their byte layouts, field by
// field, so that a writer and a reader that agree on the same mistake are
// caught. Knobs put one fault in; the offsets say where the fields landed.
// And the read of such a file from memory, for the programs that link the
// engine.
#include <cstring>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/StringID.h"
#include "core/string/String.h"
#include "core/types.h"
#include "support/Bytes.h"

namespace testsupport {

// Reads an animation file (an AnimationSerialize) from memory as the loader
// parses it (its linker, serialize, link), then post-processes it; with
// whole, false too unless every byte was read.
template <class T>
bool readAnimationFile(T& object, const u8* data, size_t size, bool whole = false) {
    ZOK::ArchiveMemory archive(data, u32(size));
    if (!object.readFromArchive(archive, 1))
        return false;
    object.postProcess(ZOK::String("memory"), ZOK::String("WII"), 0);
    return !whole || archive.getBytesLeft() == 0;
}

inline void putF32(Bytes& out, f32 v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    putBE32(out, bits);
}

inline void putName(Bytes& out, const char* name) { putBE32(out, ZOK::StringID(name).getId()); }

// A skeleton of three bones listed child first: "hand" (index 0, identifier
// 0x0B) under "arm" (1, 0x0C) under "root" (2, 0x0A); bone link ids 0x1000,
// 0x2000, 0x3000; "arm" carries flag bit 3 in the file, "hand" flag 1 and
// one link id. Rest pose: root at local (1, 2) of length 3, arm at local
// (0, 0.5) of length 2 under it, hand of length 1. Opaque bytes 1 to 8.
// Polyline "edge" (loop 0, type 2): (0, 0) on arm, (1, 0) on hand, the
// second named "tip".
struct SkeletonFixture {
    u32 version = 11;
    i32 rootNameValue = 2; // the name map's value for "root"
    i32 armIdValue = 1;    // the identifier map's value for 0x0C
    u32 restCount = 3;     // as stored; 2 leaves the last record out
    u32 polylineFlag = 1;  // 0: no bank follows
    u32 nameValuesCount = 3;

    // Where the fields landed (set by bytes()).
    size_t nameValuesAt = 0, boneCountAt = 0, restCountAt = 0, polylineFlagAt = 0;

    Bytes bytes() {
        Bytes b;
        putBE32(b, version);
        // Bone-name map: keys in file order, then the index of each.
        putBE32(b, 3);
        putName(b, "hand");
        putName(b, "arm");
        putName(b, "root");
        nameValuesAt = b.size();
        putBE32(b, nameValuesCount);
        putBE32(b, 0);
        putBE32(b, 1);
        putBE32(b, u32(rootNameValue));
        // Bone-identifier map: not the bone indexes.
        putBE32(b, 3);
        putBE32(b, 0x0A);
        putBE32(b, 0x0B);
        putBE32(b, 0x0C);
        putBE32(b, 3);
        putBE32(b, 2);
        putBE32(b, 0);
        putBE32(b, u32(armIdValue));
        // Bones: link id, name, u8 flags, link ids, parent link id.
        boneCountAt = b.size();
        putBE32(b, 3);
        putBE32(b, 0x1000);
        putName(b, "hand");
        b.push_back(0x01);
        putBE32(b, 1);
        putBE32(b, 0xDEAD);
        putBE32(b, 0x2000);
        putBE32(b, 0x2000);
        putName(b, "arm");
        b.push_back(0x08);
        putBE32(b, 0);
        putBE32(b, 0x3000);
        putBE32(b, 0x3000);
        putName(b, "root");
        b.push_back(0x00);
        putBE32(b, 0);
        putBE32(b, 0); // no parent: an id never recorded
        // Rest pose: pos x, y, angle, length, local x, y, local angle,
        // depth, scale x, y, alpha.
        restCountAt = b.size();
        putBE32(b, restCount);
        const f32 records[3][11] = {
            {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.25f, 1.f, 1.f, 1.f},  // hand
            {0.f, 0.f, 0.f, 2.f, 0.f, 0.5f, 0.f, 0.5f, 1.f, 1.f, 1.f},  // arm
            {0.f, 0.f, 0.f, 3.f, 1.f, 2.f, 0.f, 0.75f, 1.f, 1.f, 0.5f}, // root
        };
        for (u32 r = 0; r < restCount && r < 3; ++r)
            for (f32 v : records[r])
                putF32(b, v);
        for (u8 i = 1; i <= 8; ++i)
            b.push_back(i);
        polylineFlagAt = b.size();
        putBE32(b, polylineFlag);
        if (polylineFlag) {
            putBE32(b, 1); // polylines
            putBE32(b, 2); // points: local x, y, bone identifier
            putF32(b, 0.f);
            putF32(b, 0.f);
            putBE32(b, 0x0C);
            putF32(b, 1.f);
            putF32(b, 0.f);
            putBE32(b, 0x0B);
            putBE32(b, 1);
            putName(b, "tip");
            putBE32(b, 1);
            putBE32(b, 1);
            putName(b, "edge");
            putBE32(b, 0); // loop
            putBE32(b, 2); // type
            putBE32(b, 1); // name map
            putName(b, "edge");
            putBE32(b, 1);
            putBE32(b, 0);
        }
        return b;
    }
};

// A patch bank (bank link id 0x50, bank value 2) of one template "arm":
// bones "arm" (link 0x60) and "hand" (0x61) under it, length factor 0.5;
// two patch points (links 0x70, 0x71) on arm and hand; one patch of both.
struct PatchBankFixture {
    u32 version = 13;
    i32 templateNameValue = 0;
    u32 patchTemplateIndex = 0;
    u32 secondPointLink = 0x71; // another id names no point
    u32 secondPointIndex = 1;   // 2 is not below the template's point count
    u32 firstPointBoneLink = 0x60;
    u8 patchPointCount = 2; // above 4 is refused

    size_t patchesAt = 0;

    Bytes bytes() {
        Bytes b;
        putBE32(b, version);
        putBE32(b, 0x50);
        putF32(b, 2.f);
        putBE32(b, 1);
        putName(b, "arm");
        putBE32(b, 1);
        putBE32(b, u32(templateNameValue));
        putBE32(b, 1); // templates
        // Bone-name map, length factor.
        putBE32(b, 2);
        putName(b, "arm");
        putName(b, "hand");
        putBE32(b, 2);
        putBE32(b, 0);
        putBE32(b, 1);
        putF32(b, 0.5f);
        // Bones.
        putBE32(b, 2);
        putBE32(b, 0x60);
        putName(b, "arm");
        b.push_back(0);
        putBE32(b, 0);
        putBE32(b, 0);
        putBE32(b, 0x61);
        putName(b, "hand");
        b.push_back(0);
        putBE32(b, 1);
        putBE32(b, 0x70); // a link to a patch point
        putBE32(b, 0x60);
        // Rest pose.
        putBE32(b, 2);
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 11; ++i)
                putF32(b, i == 3 ? 2.f : (i == 8 || i == 9 ? 1.f : 0.f));
        // Patch points: link, index, texture coordinate and direction, bone
        // link, position and direction on the bone.
        putBE32(b, 2);
        putBE32(b, 0x70);
        putBE32(b, 0);
        putF32(b, 0.f);
        putF32(b, 0.f);
        putF32(b, 1.f);
        putF32(b, 0.f);
        putBE32(b, firstPointBoneLink);
        putF32(b, 0.f);
        putF32(b, 1.f);
        putF32(b, 1.f);
        putF32(b, 0.f);
        putBE32(b, 0x71);
        putBE32(b, secondPointIndex);
        putF32(b, 1.f);
        putF32(b, 1.f);
        putF32(b, 0.f);
        putF32(b, 1.f);
        putBE32(b, 0x61);
        putF32(b, 1.f);
        putF32(b, -1.f);
        putF32(b, 0.f);
        putF32(b, 1.f);
        // Patches: bank link, template index, u8 count, point links.
        patchesAt = b.size();
        putBE32(b, 1);
        putBE32(b, 0x50);
        putBE32(b, patchTemplateIndex);
        b.push_back(patchPointCount);
        for (u8 k = 0; k < patchPointCount; ++k)
            putBE32(b, k == 1 ? secondPointLink : 0x70 + k);
        return b;
    }
};

} // namespace testsupport
