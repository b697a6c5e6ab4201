#pragma once
// Forward declarations of the engine's containers, with their default
// template arguments. Include this instead of a container header where a
// declaration is enough.
#include <type_traits>

#include "core/memory/MemoryId.h"
#include "core/types.h"

namespace ZOK {

// Growable array of plain elements: T the element type, N the capacity of the
// first growth, C the memory category of a new array. A and B are kept for
// source compatibility and change no operation.
template <class T, u32 N = 8, u32 C = MemoryId::mId_SafeArray, int A = 1, int B = 1>
class SafeArray;

// Array of N inline slots with a count; no heap storage.
template <class T, u32 N>
class FixedArray;

// Two parallel arrays: 32-bit keys and 4-byte values (T is int or unsigned int).
template <class T>
class KeyArray;

class String;
class String8;
class StringID;
class ObjectRef;

// Memory category of the storage of a Vector<T>: 13 for records, 40 for
// pointers, 43 for plain numbers, 42 for texts and text identifiers. A module
// whose element type belongs to another category specialises this next to
// the type (before any Vector of it is used):
//   template <> struct VectorCategory<VertexPCT> { static constexpr u32 value = MemoryId::mId_GraphicVertex; };
template <class T>
struct VectorCategory {
    static constexpr u32 value = std::is_pointer_v<T>                             ? u32(MemoryId::mId_ArrayPointer)
                                 : (std::is_arithmetic_v<T> || std::is_enum_v<T>) ? u32(MemoryId::mId_ArrayPlain)
                                                                                  : u32(MemoryId::mId_Vector);
};
template <>
struct VectorCategory<String> {
    static constexpr u32 value = MemoryId::mId_ArrayString;
};
template <>
struct VectorCategory<String8> {
    static constexpr u32 value = MemoryId::mId_ArrayString;
};
template <>
struct VectorCategory<StringID> {
    static constexpr u32 value = MemoryId::mId_ArrayString;
};
template <>
struct VectorCategory<ObjectRef> {
    static constexpr u32 value = MemoryId::mId_ArrayPointer;
};

// Category allocator of the standard containers (see AllocVector.h).
template <class T, u32 K>
class AllocVector;

// Standard containers whose every block lives in a memory category.
template <class T, u32 K = VectorCategory<T>::value>
class Vector;
template <class K, class V>
class Map;
template <class T>
class List;

} // namespace ZOK
