#pragma once
// Root interface of class-CRC identity. Objects, events and resources derive
// from it; a class declares its identity with ZOK_DECLARE_CLASS_CRC.
//
// Its objects are always allocated and freed through the engine's Memory
// hooks: `new (category) T`, plain `new T` (category 1) and `delete` pair up
// the same way in the program and in unit tests, where the global operators
// are the C library's.
#include <cstddef>
#include <new>

#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/types.h"

namespace ZOK {

class IRTTIObject {
public:
    virtual ~IRTTIObject() {}
    // True when crc is this object's class or one of its ancestors.
    virtual bool IsClassCRC(u32 crc) const { return false; }
    virtual u32 GetObjectClassCRC() const = 0;
    // A new default-constructed object of the same class (null when the
    // allocation failed).
    virtual IRTTIObject* CreateNewObject() const = 0;

    // End of every IsClassCRCStatic chain.
    static bool IsClassCRCStatic(u32) { return false; }

    // Allocation through the engine's memory.
    ZOK_ENGINE_ALLOCATION()
};

// The object as a T when its class is T or derives from T, else null.
template <class T>
T* DynamicCast(IRTTIObject* object) {
    return object && object->IsClassCRC(T::GetClassCRCStatic()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* DynamicCast(const IRTTIObject* object) {
    return object && object->IsClassCRC(T::GetClassCRCStatic()) ? static_cast<const T*>(object) : nullptr;
}

} // namespace ZOK
