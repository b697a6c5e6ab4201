#pragma once
// The one walk of an owned list of polymorphic objects: a 32-bit count, then
// per element, inside its object group, its class CRC ("NAME",
// 0xFFFFFFFF for a null element) and its record.
//
// Reading reuses the element already at the same place when it has the
// class read, and destroys it otherwise. An element read as 0xFFFFFFFF has
// no record: it is dropped and the list ends one shorter. A class that the
// policy does not make fails the stream (UnknownClass, with the CRC): the
// format gives no size to skip the record by, so nothing after it could be
// read right. After a failure the list keeps only the elements read before
// it; the others are destroyed.
//
// A policy says how elements are made and destroyed:
//   typedef ... Element;                          // the list's pointee
//   static constexpr bool keepOnBadCount();       // a count too large for the
//                                                 // bytes left leaves the list
//                                                 // as it is (else empties it)
//   Element* create(CSerializerObject* s, u32 crc); // null: not made here (may
//                                                 // fail s itself with its cause)
//   void destroy(Element* e);
#include <utility>

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace SerializerDetail {

// The element of a list of pointers.
template <class List>
using ListElement = std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<List&>()[0])>>;

// Plain policy: the factory given (or the serializer's own) makes elements
// of class T (or derived); destroy is delete.
template <class T>
struct FactoryListPolicy {
    typedef T Element;
    static constexpr bool keepOnBadCount() { return false; }
    ObjectFactory* factory;

    Element* create(CSerializerObject* s, u32 crc) {
        u32 required = 0;
        if constexpr (requires { T::GetClassCRCStatic(); })
            required = T::GetClassCRCStatic();
        return static_cast<T*>(s->createObject(factory, crc, required));
    }
    void destroy(Element* e) { delete e; }
};

// Removes element i, the later ones moving down one place.
template <class List>
void removeListSlot(List& list, u32 i) {
    const u32 n = u32(list.size());
    for (u32 j = i + 1; j < n; ++j)
        list[j - 1] = list[j];
    list.resize(n - 1);
}

} // namespace SerializerDetail

// Writing half: the count, then per element its class CRC and its record.
template <class List>
void writeObjectList(CSerializerObject* s, List& list, ESerializeFlags flags) {
    const u32 n = u32(list.size());
    s->WriteArrayCount(nullptr, n);
    for (u32 i = 0; i < n; ++i) {
        if (!s->OpenObjectGroup(nullptr, i))
            continue;
        auto* object = list[i];
        StringID crc(object ? object->GetObjectClassCRC() : StringID::InvalidId);
        s->SerializeFactoryClassNameStringID(crc);
        if (object)
            object->Serialize(s, flags);
        s->CloseObjectGroup();
    }
}

// Reading half (see the top of this file).
template <class List, class Policy>
void readObjectList(CSerializerObject* s, List& list, Policy& policy, ESerializeFlags flags) {
    u32 n = 0;
    if (!s->ReadArrayCount(nullptr, n))
        return;
    // Every element takes at least its 4-byte class CRC.
    if (n > s->getReadRoom(4)) {
        s->failRead(ReadFailureCause::BadCount, n, 4);
        if (Policy::keepOnBadCount())
            return;
        n = 0;
    }
    for (u32 i = n; i < u32(list.size()); ++i) {
        if (list[i])
            policy.destroy(list[i]);
        list[i] = nullptr;
    }
    const u32 old = u32(list.size()) < n ? u32(list.size()) : n;
    list.resize(n);
    if (u32(list.size()) != n) {
        s->failRead(ReadFailureCause::OutOfMemory, 0, 0);
        for (u32 i = 0; i < old && i < u32(list.size()); ++i)
            if (list[i])
                policy.destroy(list[i]);
        list.resize(0);
        return;
    }
    for (u32 i = old; i < n; ++i)
        list[i] = nullptr;

    const u32 streamCount = n;
    u32 k = 0; // the place the next element fills
    for (u32 i = 0; i < streamCount && k < n; ++i) {
        // A refused group leaves the element in place as it is.
        if (!s->OpenObjectGroup(nullptr, i)) {
            if (list[k])
                ++k;
            else {
                SerializerDetail::removeListSlot(list, k);
                --n;
            }
            continue;
        }
        StringID crc(StringID::InvalidId);
        s->SerializeFactoryClassNameStringID(crc);
        typename Policy::Element* e = list[k];
        typename Policy::Element* object = nullptr;
        if (!s->hasFailed() && crc.isValid() && e && e->GetObjectClassCRC() == crc.getId()) {
            object = e;
        } else {
            if (e)
                policy.destroy(e);
            list[k] = nullptr;
            if (crc.isValid() && !s->hasFailed()) {
                object = policy.create(s, crc.getId());
                if (!object && !s->hasFailed())
                    s->failRead(ReadFailureCause::UnknownClass, crc.getId(), 4);
            }
        }
        if (object) {
            object->Serialize(s, flags);
            list[k] = object;
            ++k;
        } else if (!s->hasFailed()) {
            // No class, no record: the following elements close up.
            SerializerDetail::removeListSlot(list, k);
            --n;
        }
        s->CloseObjectGroup();
        if (s->hasFailed())
            break;
    }
    if (s->hasFailed()) {
        for (u32 i = k; i < u32(list.size()); ++i)
            if (list[i])
                policy.destroy(list[i]);
        list.resize(k);
    }
}

// --- the list members of CSerializerObject ---

template <class List>
void CSerializerObject::serializeObjectList(const char* name, List& list, ObjectFactory* factory,
                                            ESerializeFlags flags) {
    if (!isReading()) {
        writeObjectList(this, list, flags);
        return;
    }
    SerializerDetail::FactoryListPolicy<SerializerDetail::ListElement<List>> policy{factory};
    readObjectList(this, list, policy, flags);
}

template <class T, u32 K>
void CSerializerObject::SerializeObjectList(const char* name, Vector<T*, K>& list, ObjectFactory* factory,
                                            ESerializeFlags flags) {
    serializeObjectList(name, list, factory, flags);
}

template <class T, u32 N, u32 C, int A, int B>
void CSerializerObject::SerializeObjectList(const char* name, SafeArray<T*, N, C, A, B>& list, ObjectFactory* factory,
                                            ESerializeFlags flags) {
    serializeObjectList(name, list, factory, flags);
}

} // namespace ZOK
