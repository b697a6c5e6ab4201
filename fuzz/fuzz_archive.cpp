// Fuzzes the memory archive and the value readers built on it: scalars,
// texts, paths, ids, maths values, maps, arrays, raw runs, links between
// objects, version words, and the counted containers of the binary
// serializer over the same archive.
//
// An input is a script: a one-byte operation, then that value's bytes, again
// and again. The target reads every value it can and writes each one it read
// to a second archive; reading that second archive must then succeed whole
// and write the very same bytes again (what our writer makes, our reader
// takes back unchanged).
#include <cstdint>
#include <cstring>
#include <string>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/serialize/Versioning.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "fuzz/FuzzSupport.h"

using namespace ZOK;

namespace {

enum Op : u8 {
    OpU8,
    OpU16,
    OpU32,
    OpU64,
    OpF32,
    OpF64,
    OpBool,
    OpString,
    OpString8,
    OpPath,
    OpStringID,
    OpVec2d,
    OpColor,
    OpColorInteger,
    OpAngle,
    OpMap,           // Map<StringID, float>, the archive's own form
    OpSafeArray,     // SafeArray<u32>, the archive's own form
    OpUnits16,       // u32 count, then that many 16-bit units
    OpUnits32,       // u32 count, then that many 32-bit units
    OpBlock,         // u32 count, then that many raw bytes
    OpSkip,          // u32 count, then that many bytes passed over
    OpLink,          // u8 slot, then the slot object's link id
    OpPtr,           // a link id resolved to a slot object (or null)
    OpVersion,       // a version word compared with the engine's
    OpAllVersions,   // the twelve format versions
    OpSerTexts,      // serializer: Vector<String8>
    OpSerInts,       // serializer: SafeArray<int> (one raw run)
    OpSerPoints,     // serializer: Vector<Vec2d>
    OpSerTable,      // serializer: Map<StringID, String>
    OpSerText,       // serializer: std::string
    OpSerObjectPath, // serializer: ObjectPath through its text form
    OpCount
};

constexpr u32 SlotCount = 8;

// Objects that links and pointers refer to; only their addresses matter.
struct Slots {
    int objects[SlotCount];
    int* slot(u32 i) { return &objects[i % SlotCount]; }
    // The slot index of a resolved pointer, or SlotCount for none.
    u32 indexOf(const void* p) const {
        for (u32 i = 0; i < SlotCount; ++i)
            if (p == &objects[i])
                return i;
        return SlotCount;
    }
};

// A value with a member serialize(ArchiveMemory&) used both ways.
template <class T>
bool copyValue(ArchiveMemory& in, ArchiveMemory& out, Op op) {
    T value{};
    value.serialize(in);
    if (in.hasFailed())
        return false;
    out.writeU8(op);
    value.serialize(out);
    return true;
}

template <class T>
bool copyScalar(ArchiveMemory& in, ArchiveMemory& out, Op op) {
    T value{};
    in.serializeInternal(value);
    if (in.hasFailed())
        return false;
    out.writeU8(op);
    out.serializeInternal(value);
    return true;
}

// A container through the binary serializer, read then written.
template <class T>
bool copySerialized(ArchiveMemory& in, ArchiveMemory& out, Op op) {
    T value;
    CSerializerObjectBinary reader(&in);
    reader.Serialize(nullptr, value, ESerializeFlag_DataRead);
    if (reader.hasFailed())
        return false;
    out.writeU8(op);
    CSerializerObjectBinary writer(&out);
    writer.Serialize(nullptr, value, ESerializeFlag_DataWrite);
    return true;
}

template <class T>
bool copySlot(ArchiveMemory& in, ArchiveMemory& out, Op op) {
    T value{};
    CSerializerObjectBinary reader(&in);
    reader.Serialize(nullptr, value);
    if (reader.hasFailed())
        return false;
    out.writeU8(op);
    CSerializerObjectBinary writer(&out);
    writer.Serialize(nullptr, value);
    return true;
}

// One counted run of units read with the archive's checked run readers.
bool copyUnits(ArchiveMemory& in, ArchiveMemory& out, Op op) {
    const u32 count = in.readU32();
    const u32 unit = op == OpUnits16 ? 2 : op == OpUnits32 ? 4 : 1;
    if (in.hasFailed() || !in.hasRoomFor(count, unit))
        return false;
    Vector<u8> bytes(size_t(count) * unit);
    u8* data = bytes.data();
    if (op == OpUnits16)
        in.readUnits16(reinterpret_cast<u16*>(data), count);
    else if (op == OpUnits32)
        in.serializeUnits32(reinterpret_cast<u32*>(data), count);
    else
        in.readBlock(data, count);
    if (in.hasFailed())
        return false;
    out.writeU8(op);
    out.writeU32(count);
    if (op == OpUnits16)
        out.writeUnits16(reinterpret_cast<const u16*>(data), count);
    else if (op == OpUnits32)
        out.serializeUnits32(reinterpret_cast<u32*>(data), count);
    else
        out.writeBlock(data, count);
    return true;
}

// Reads operations from in until it ends or fails, writing each value read
// to out. Answers whether every byte of in was taken.
bool walk(ArchiveMemory& in, ArchiveMemory& out) {
    Slots readSlots{};
    while (in.getBytesLeft() > 0 && !in.hasFailed()) {
        const Op op = Op(in.readU8() % OpCount);
        bool ok = true;
        switch (op) {
        case OpU8:
            ok = copyScalar<u8>(in, out, op);
            break;
        case OpU16:
            ok = copyScalar<u16>(in, out, op);
            break;
        case OpU32:
            ok = copyScalar<u32>(in, out, op);
            break;
        case OpU64:
            ok = copyScalar<u64>(in, out, op);
            break;
        case OpF32:
            ok = copyScalar<f32>(in, out, op);
            break;
        case OpF64:
            ok = copyScalar<f64>(in, out, op);
            break;
        case OpBool:
            ok = copyScalar<bool>(in, out, op);
            break;
        case OpString:
            ok = copyValue<String>(in, out, op);
            break;
        case OpString8:
            ok = copyValue<String8>(in, out, op);
            break;
        case OpPath:
            ok = copyValue<Path>(in, out, op);
            break;
        case OpStringID:
            ok = copyValue<StringID>(in, out, op);
            break;
        case OpVec2d:
            ok = copyValue<Vec2d>(in, out, op);
            break;
        case OpColor:
            ok = copyValue<Color>(in, out, op);
            break;
        case OpColorInteger:
            ok = copyValue<ColorInteger>(in, out, op);
            break;
        case OpAngle:
            ok = copyValue<Angle>(in, out, op);
            break;
        case OpMap:
            ok = copyValue<Map<StringID, f32>>(in, out, op);
            break;
        case OpSafeArray:
            ok = copyValue<SafeArray<u32>>(in, out, op);
            break;
        case OpUnits16:
        case OpUnits32:
        case OpBlock:
            ok = copyUnits(in, out, op);
            break;
        case OpSkip: {
            const u32 n = in.readU32();
            ok = !in.hasFailed() && in.skip(n);
            if (ok) {
                out.writeU8(op);
                out.writeU32(n);
                for (u32 i = 0; i < n; ++i)
                    out.writeU8(0);
            }
            break;
        }
        case OpLink: {
            const u8 slot = in.readU8();
            in.serializeLink(readSlots.slot(slot));
            ok = !in.hasFailed();
            if (ok) {
                out.writeU8(op);
                out.writeU8(u8(slot % SlotCount));
                // The writer numbers objects by address: one object, one id.
                out.serializeLink(readSlots.slot(slot));
            }
            break;
        }
        case OpPtr: {
            void* target = nullptr;
            in.serializePtr(target);
            ok = !in.hasFailed();
            zokfuzz::check(!target || readSlots.indexOf(target) < SlotCount, "a pointer resolved to a linked object");
            if (ok) {
                out.writeU8(op);
                out.serializePtr(target);
            }
            break;
        }
        case OpVersion: {
            Versioning::serializeVersion(in, Versioning::EngineVersion);
            ok = !in.hasFailed();
            if (ok) {
                out.writeU8(op);
                Versioning::serializeVersion(out, Versioning::EngineVersion);
            }
            break;
        }
        case OpAllVersions: {
            Versioning::serializeAll(in);
            ok = !in.hasFailed();
            if (ok) {
                out.writeU8(op);
                Versioning::serializeAll(out);
            }
            break;
        }
        case OpSerTexts:
            ok = copySerialized<Vector<String8>>(in, out, op);
            break;
        case OpSerInts:
            ok = copySerialized<SafeArray<int>>(in, out, op);
            break;
        case OpSerPoints:
            ok = copySerialized<Vector<Vec2d>>(in, out, op);
            break;
        case OpSerTable:
            ok = copySerialized<Map<StringID, String>>(in, out, op);
            break;
        case OpSerText:
            ok = copySlot<std::string>(in, out, op);
            break;
        case OpSerObjectPath:
            ok = copySlot<ObjectPath>(in, out, op);
            break;
        case OpCount:
            break;
        }
        if (!ok)
            break;
    }
    return !in.hasFailed() && in.getBytesLeft() == 0;
}

// --- seeds ---------------------------------------------------------------------

// Writes a script with the writers of the values themselves.
struct Script {
    ArchiveMemory a;
    void op(Op o) { a.writeU8(o); }
    template <class T>
    void value(Op o, T v) {
        op(o);
        v.serialize(a);
    }
    template <class T>
    void scalar(Op o, T v) {
        op(o);
        a.serializeInternal(v);
    }
    template <class T>
    void container(Op o, T& v) {
        op(o);
        CSerializerObjectBinary s(&a);
        s.Serialize(nullptr, v, ESerializeFlag_DataWrite);
    }
    template <class T>
    void slot(Op o, T v) {
        op(o);
        CSerializerObjectBinary s(&a);
        s.Serialize(nullptr, v);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    ArchiveMemory input(data, u32(size));
    ArchiveMemory first;
    walk(input, first);

    // What was written reads back whole and writes the same bytes again.
    ArchiveMemory again(first.getData(), first.getSize());
    ArchiveMemory second;
    zokfuzz::check(walk(again, second), "a written script reads back whole");
    zokfuzz::checkSame(first.getData(), first.getSize(), second.getData(), second.getSize(),
                       "a script read back writes the same bytes");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, Script& s) {
        const std::vector<u8> bytes = zokfuzz::bytesOf(s.a);
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        ArchiveMemory out;
        if (!walk(in, out) || zokfuzz::bytesOf(out) != bytes) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };

    {
        Script s;
        s.scalar(OpU8, u8(0xAB));
        s.scalar(OpU16, u16(0x1234));
        s.scalar(OpU32, u32(0xDEADBEEF));
        s.scalar(OpU64, u64(0x0102030405060708ull));
        s.scalar(OpF32, 1.5f);
        s.scalar(OpF64, -2.25);
        s.scalar(OpBool, true);
        put("scalars", s);
    }
    {
        Script s;
        s.value(OpString, String("Hello, world"));
        s.value(OpString, String());
        s.value(OpString8, String8("level_01"));
        s.value(OpString8, String8(""));
        put("texts", s);
    }
    {
        Script s;
        s.value(OpPath, Path("world/level1/a.isc.ckd"));
        s.value(OpPath, Path("root.tpl"));
        s.value(OpPath, Path());
        s.value(OpStringID, StringID("hero"));
        put("paths", s);
    }
    {
        Script s;
        s.value(OpVec2d, Vec2d(1.f, -2.f));
        s.value(OpColor, Color(0.25f, 0.5f, 0.75f, 1.f));
        s.value(OpColorInteger, ColorInteger(0x11223344u));
        s.value(OpAngle, Angle(true, 90.f));
        put("maths", s);
    }
    {
        Script s;
        Map<StringID, f32> table;
        table[StringID("speed")] = 3.f;
        table[StringID("jump")] = 1.25f;
        s.value(OpMap, table);
        SafeArray<u32> words;
        for (u32 w : {1u, 2u, 3u, 0xFFFFFFFFu})
            words.push_back(w);
        s.value(OpSafeArray, words);
        put("containers", s);
    }
    {
        Script s;
        const u16 units[] = {0x48, 0x69, 0x263A};
        s.op(OpUnits16);
        s.a.writeU32(3);
        s.a.writeUnits16(units, 3);
        u32 words[] = {7, 8};
        s.op(OpUnits32);
        s.a.writeU32(2);
        s.a.serializeUnits32(words, 2);
        s.op(OpBlock);
        s.a.writeU32(4);
        s.a.writeBlock("abcd", 4);
        s.op(OpSkip);
        s.a.writeU32(2);
        s.a.writeU8(0);
        s.a.writeU8(0);
        put("runs", s);
    }
    {
        // Two objects linked, then pointers to both and a null one.
        Script s;
        Slots slots{};
        s.op(OpLink);
        s.a.writeU8(0);
        s.a.serializeLink(slots.slot(0));
        s.op(OpLink);
        s.a.writeU8(3);
        s.a.serializeLink(slots.slot(3));
        void* p = slots.slot(3);
        s.op(OpPtr);
        s.a.serializePtr(p);
        p = slots.slot(0);
        s.op(OpPtr);
        s.a.serializePtr(p);
        p = nullptr;
        s.op(OpPtr);
        s.a.serializePtr(p);
        put("links", s);
    }
    {
        Script s;
        s.op(OpVersion);
        Versioning::serializeVersion(s.a, Versioning::EngineVersion);
        s.op(OpAllVersions);
        Versioning::serializeAll(s.a);
        put("versions", s);
    }
    {
        Script s;
        Vector<String8> texts;
        texts.push_back(String8("one"));
        texts.push_back(String8("two"));
        s.container(OpSerTexts, texts);
        SafeArray<int> ints;
        for (int v : {-1, 0, 42})
            ints.push_back(v);
        s.container(OpSerInts, ints);
        Vector<Vec2d> points;
        points.push_back(Vec2d(0.5f, 0.25f));
        s.container(OpSerPoints, points);
        Map<StringID, String> names;
        names[StringID("a")] = String("alpha");
        names[StringID("b")] = String("beta");
        s.container(OpSerTable, names);
        s.slot(OpSerText, std::string("plain"));
        s.slot(OpSerObjectPath, ObjectPath("world.isc|..|sub|door"));
        put("serializer", s);
    }
    return failures;
}
