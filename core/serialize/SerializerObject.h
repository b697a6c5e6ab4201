#pragma once
// CSerializerObject: the one walk that every data class describes its
// persistent fields with. A data class calls one operation per field, in a
// fixed order, with a null field name; the same walk writes the fields, reads
// them back, clones objects and computes layout signatures. The binary
// stream ignores every name and tag ("NAME", "VAL", "key", "read",
// "CONTENT").
//
// Every data class provides
//   void Serialize(CSerializerObject* s, ESerializeFlags flags) {
//       if (s->OpenObjectGroup(nullptr, 0)) { SerializeImpl(s, flags); s->CloseObjectGroup(); }
//   }
//   void SerializeImpl(CSerializerObject* s, ESerializeFlags flags);  // base first, then its fields
//
// Reading outside data: a read past the end of the stream fails the stream
// (hasFailed), yields zeros and moves nothing; every later read fails too.
// Counts read from the stream are checked against the bytes left before
// anything is allocated. Loaders test hasFailed() at the end of a read.
#include <new>
#include <string>
#include <type_traits>

#include "core/archive/ReadFailure.h"
#include "core/container/ContainerFwd.h"
#include "core/id/StringID.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class String;
class String8;
class Vec2d;
class Vec3d;
class ObjectPath;
class Color;
class ObjectId;
class Angle;
class AngleAmount;
class Path;
class Volume;
class LocalisationId;
class ObjectFactory;

class CSerializerObject {
public:
    CSerializerObject();

    // --- the operations, in slot order ---
    virtual ~CSerializerObject(); // 0
    // Opens the group of one object (index 0) or of container element
    // number index; the group's fields follow only when it answers true.
    virtual bool OpenObjectGroup(const char* name, u32 index) = 0; // 1
    virtual void CloseObjectGroup() = 0;                           // 2
    // A 4-byte unsigned word (unsigned long is 64-bit on this host: the
    // stream keeps 32 bits, reading zero-extends).
    virtual void Serialize(const char* name, unsigned long& value) = 0; // 3
    virtual void Serialize(const char* name, char& value) = 0;          // 4
    virtual void Serialize(const char* name, unsigned char& value) = 0; // 5
    virtual void Serialize(const char* name, short& value) = 0;         // 6
    virtual void Serialize(const char* name, int& value) = 0;           // 7
    virtual void Serialize(const char* name, unsigned int& value) = 0;  // 8
    virtual void Serialize(const char* name, float& value) = 0;         // 9
    virtual void Serialize(const char* name, double& value) = 0;        // 10
    virtual void Serialize(const char* name, bool& value) = 0;          // 11
    virtual void Serialize(const char* name, String& value) = 0;        // 12
    virtual void Serialize(const char* name, Vec2d& value) = 0;         // 13
    virtual void Serialize(const char* name, Vec3d& value) = 0;         // 14
    virtual void Serialize(const char* name, ObjectPath& value) = 0;    // 15
    virtual void Serialize(const char* name, Color& value) = 0;         // 16
    virtual void Serialize(const char* name, ObjectId& value) = 0;      // 17
    virtual void Serialize(const char* name, String8& value) = 0;       // 18
    virtual void Serialize(const char* name, std::string& value) = 0;   // 19
    virtual void Serialize(const char* name, Angle& value) = 0;         // 20
    // Interface default: as an Angle (slot 20).
    virtual void Serialize(const char* name, AngleAmount& value);        // 21
    virtual void Serialize(const char* name, Path& value) = 0;           // 22
    virtual void Serialize(const char* name, StringID& value) = 0;       // 23
    virtual void Serialize(const char* name, Volume& value) = 0;         // 24
    virtual void Serialize(const char* name, LocalisationId& value) = 0; // 25
    virtual void BeginEnumField(const char* name, int& value) = 0;       // 26
    virtual void DescribeEnumValue(int value, const char* name) = 0;     // 27
    virtual void EndEnumField() = 0;                                     // 28
    // Reading: reads the count; writing: writes it.
    virtual bool ReadArrayCount(const char* name, u32& count) = 0; // 29
    // Writing: writes the count; reading: reads and drops a count word.
    virtual bool WriteArrayCount(const char* name, u32 count) = 0; // 30
    virtual void ReservedOperation() {}                            // 31
    virtual bool ReservedQueryA() const { return false; }          // 32
    virtual bool ReservedQueryB() const { return false; }          // 33

    // --- stream state (for bad input) ---
    // True once a read passed the end of the data or the data was found bad.
    virtual bool hasFailed() const { return false; }
    // Marks the stream bad: every later read yields zeros.
    virtual void setFailed() {}
    // The same, with why: the first failure of a stream is the one kept,
    // at the current read position less `back` bytes (the value just read
    // that proved bad) and with its detail (a count, a class CRC).
    virtual void failRead(ReadFailureCause cause, u32 detail, u32 back) { setFailed(); }
    // Why the stream failed (cause None while it has not). A serializer
    // that keeps no cause answers BadValue once failed.
    virtual ReadFailure getReadFailure() const;
    // Reading: how many more elements of elementBytes bytes each (at least
    // 1) the stream still holds; 0xFFFFFFFF when the serializer has no bound.
    virtual u32 getReadRoom(u32 elementBytes) const { return 0xFFFFFFFFu; }
    // A counted array's elements of a plain number type (char, unsigned
    // char, short, int, unsigned int, float, double) in one go, as the slot of
    // their type would give them one by one. False when the serializer has
    // no such shortcut: the array is then walked element by element.
    virtual bool serializeRun(void* values, u32 count, u32 elementBytes) { return false; }

    // --- state ---
    bool isReading() const { return m_reading != 0; }
    ObjectFactory* getFactory() const { return m_factory; }
    void setFactory(ObjectFactory* factory) { m_factory = factory; }
    u32 getProperties() const { return m_properties; }
    void setProperties(u32 properties) { m_properties = properties; }
    bool hasProperty(u32 property) const { return (m_properties & property) != 0; }

    // --- patterns ---
    // The class CRC of a polymorphic object, under "NAME".
    void SerializeFactoryClassNameStringID(StringID& crc) { Serialize("NAME", crc); }

    // Slot 2, spelled with the data class for call sites that name it.
    template <class T>
    void CloseObjectGroup() {
        CloseObjectGroup();
    }

    // An enumeration field: a 32-bit int in the stream. Serialised enum types
    // should declare int as their underlying type, so that any value read
    // from data is a valid one.
    template <class E>
    void SerializeEnum(const char* name, E& value);
    // The same, announcing the allowed values when the serializer describes
    // enumerations.
    struct EnumValue {
        int value;
        const char* name;
    };
    template <class E>
    void SerializeEnum(const char* name, E& value, const EnumValue* values, u32 count);

    // Any field: the slot of its type, a container, an enumeration, or the
    // value's own Serialize(s, flags) for a structured value.
    template <class T>
    void SerializeElement(const char* name, T& value, ESerializeFlags flags);

    // Counted arrays: a 32-bit count, then the elements ("VAL"). A failed
    // read leaves the array empty.
    template <class T, u32 N, u32 C, int A, int B>
    void Serialize(const char* name, SafeArray<T, N, C, A, B>& array, ESerializeFlags flags);
    template <class T, u32 K>
    void Serialize(const char* name, Vector<T, K>& array, ESerializeFlags flags);

    // Maps of values: a count, then per entry its key ("key") and its value.
    // Reading adds to (or replaces in) what the map holds.
    template <class K, class V>
    void Serialize(const char* name, Map<K, V>& map, ESerializeFlags flags);
    // Maps of owned polymorphic objects: per entry its key, the class CRC
    // ("NAME", 0xFFFFFFFF for null) and the object. A replaced value is
    // destroyed.
    template <class K, class V>
    void Serialize(const char* name, Map<K, V*>& map, ObjectFactory* factory, ESerializeFlags flags);

    // Owned object of one known class: a 32-bit presence word ("read"), then
    // the object. Reading 0 destroys the object; reading 1 creates it when
    // null.
    template <class T>
    void SerializeObject(const char* name, T*& object, ESerializeFlags flags);
    // Polymorphic member: the class CRC ("NAME"), then the object; 0xFFFFFFFF
    // alone for null. A null factory means the serializer's own. An existing
    // object of the same class is read into; an unknown class leaves the
    // member null and fails the stream (UnknownClass): its record has no
    // size to skip it by.
    template <class T>
    void SerializeObject(const char* name, T*& object, ObjectFactory* factory, ESerializeFlags flags);

    // Owned list of polymorphic objects: a count, then per element its class
    // CRC and its record. Reading reuses an element of the same class at the
    // same position and destroys the others; an element 0xFFFFFFFF is
    // dropped and the list ends one shorter; a class the factory does not
    // make fails the stream (SerializeObjectList.h).
    template <class T, u32 K>
    void SerializeObjectList(const char* name, Vector<T*, K>& list, ObjectFactory* factory, ESerializeFlags flags);
    template <class T, u32 N, u32 C, int A, int B>
    void SerializeObjectList(const char* name, SafeArray<T*, N, C, A, B>& list, ObjectFactory* factory,
                             ESerializeFlags flags);

    // The object the factory (or, when null, the serializer's own) makes for
    // crc when it is of class requiredCRC (0: any class); null otherwise, and
    // a made object of the wrong class is destroyed.
    IRTTIObject* createObject(ObjectFactory* factory, u32 crc, u32 requiredCRC);

protected:
    u32 m_reading;            // 1 while reading into objects
    ObjectFactory* m_factory; // default factory of polymorphic members
    u32 m_properties;         // ESerializerProperty bits

private:
    template <class Array>
    void serializeArray(const char* name, Array& array, ESerializeFlags flags);
    template <class List>
    void serializeObjectList(const char* name, List& list, ObjectFactory* factory, ESerializeFlags flags);
    template <class T>
    T* createAs(ObjectFactory* factory, u32 crc);
};

namespace SerializerDetail {

// Least number of stream bytes that one value of T takes in the binary
// stream; 0 when it depends on the value's class (structured values).
template <class T>
struct MinBytes {
    static constexpr u32 value = std::is_enum_v<T> ? 4 : 0;
};
template <>
struct MinBytes<unsigned long> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<char> {
    static constexpr u32 value = 1;
};
template <>
struct MinBytes<unsigned char> {
    static constexpr u32 value = 1;
};
template <>
struct MinBytes<short> {
    static constexpr u32 value = 2;
};
template <>
struct MinBytes<int> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<unsigned int> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<float> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<double> {
    static constexpr u32 value = 8;
};
template <>
struct MinBytes<bool> {
    static constexpr u32 value = 1;
};
template <>
struct MinBytes<String> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<Vec2d> {
    static constexpr u32 value = 8;
};
template <>
struct MinBytes<Vec3d> {
    static constexpr u32 value = 12;
};
template <>
struct MinBytes<ObjectPath> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<Color> {
    static constexpr u32 value = 16;
};
template <>
struct MinBytes<ObjectId> {
    static constexpr u32 value = 8;
};
template <>
struct MinBytes<String8> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<std::string> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<Angle> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<AngleAmount> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<Path> {
    static constexpr u32 value = 12;
};
template <>
struct MinBytes<StringID> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<Volume> {
    static constexpr u32 value = 4;
};
template <>
struct MinBytes<LocalisationId> {
    static constexpr u32 value = 4;
};

// Plain number types whose stream image is their memory image swapped.
template <class T>
constexpr bool IsRawRun =
    std::is_same_v<T, char> || std::is_same_v<T, unsigned char> || std::is_same_v<T, short> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned int> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// Values whose stream size depends on the value (texts, paths).
template <class T>
constexpr bool IsVariableSize =
    std::is_same_v<T, String> || std::is_same_v<T, String8> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, ObjectPath> || std::is_same_v<T, Path>;

template <class T>
concept HasSlot = requires(CSerializerObject* s, T& v) {
    s->Serialize("", v);
};
template <class T>
concept IsContainer = requires(CSerializerObject* s, T& v) {
    s->Serialize("", v, ESerializeFlag_None);
};

// A map key before it is read: the invalid id where the key type has one.
template <class K>
K invalidKey() {
    if constexpr (std::is_constructible_v<K, u32>)
        return K(StringID::InvalidId);
    else
        return K();
}

// An owned object of a known class: the class's own creator when it has
// one, else a plain (category 1) allocation that pairs with delete.
template <class T>
T* createDefault() {
    if constexpr (requires { T::CreateNewObjectStatic(); })
        return T::CreateNewObjectStatic();
    else
        return new (std::nothrow) T();
}

} // namespace SerializerDetail

// ---------------------------------------------------------------------------

template <class E>
void CSerializerObject::SerializeEnum(const char* name, E& value) {
    int v = int(value);
    BeginEnumField(name, v);
    EndEnumField();
    if (isReading())
        value = E(v);
}

template <class E>
void CSerializerObject::SerializeEnum(const char* name, E& value, const EnumValue* values, u32 count) {
    int v = int(value);
    BeginEnumField(name, v);
    if (hasProperty(SerializerProperty_DescribeEnums))
        for (u32 i = 0; i < count; ++i)
            DescribeEnumValue(values[i].value, values[i].name);
    EndEnumField();
    if (isReading())
        value = E(v);
}

template <class T>
void CSerializerObject::SerializeElement(const char* name, T& value, ESerializeFlags flags) {
    if constexpr (std::is_enum_v<T>)
        SerializeEnum(name, value);
    else if constexpr (SerializerDetail::HasSlot<T>)
        Serialize(name, value);
    else if constexpr (SerializerDetail::IsContainer<T>)
        Serialize(name, value, flags);
    else
        value.Serialize(this, flags);
}

template <class Array>
void CSerializerObject::serializeArray(const char* name, Array& array, ESerializeFlags flags) {
    typedef std::remove_reference_t<decltype(array[0])> T;
    constexpr bool rawRun = SerializerDetail::IsRawRun<T>;
    if (!isReading()) {
        const u32 n = u32(array.size());
        WriteArrayCount(name, n);
        if (rawRun && n && serializeRun(array.data(), n, u32(sizeof(T))))
            return;
        for (u32 i = 0; i < n; ++i) {
            if (OpenObjectGroup(nullptr, i)) {
                SerializeElement("VAL", array[i], flags);
                CloseObjectGroup();
            }
        }
        return;
    }
    u32 n = 0;
    if (!ReadArrayCount(name, n))
        return;
    constexpr u32 minBytes = SerializerDetail::MinBytes<T>::value;
    const u32 room = getReadRoom(minBytes ? minBytes : 1);
    if (n > room && minBytes) {
        failRead(ReadFailureCause::BadCount, n, 4);
        array.resize(0);
        return;
    }
    // Elements of a structured type may take no bytes at all in some passes;
    // the storage for those beyond the bytes left grows one at a time.
    const u32 first = n < room ? n : room;
    array.resize(first);
    if (u32(array.size()) != first) {
        failRead(ReadFailureCause::OutOfMemory, 0, 0);
        array.resize(0);
        return;
    }
    if (rawRun && n == first && n && serializeRun(array.data(), n, u32(sizeof(T)))) {
        if (hasFailed())
            array.resize(0);
        return;
    }
    // Once the count fits the bytes left, elements of a fixed size cannot
    // run out of data: only the others are checked one by one.
    constexpr bool checkEach = !minBytes || SerializerDetail::IsVariableSize<T>;
    for (u32 i = 0; i < n; ++i) {
        if (i >= u32(array.size())) {
            const u32 grown = i * 2 + 1 < n ? i * 2 + 1 : n;
            array.resize(grown);
            if (u32(array.size()) != grown) {
                failRead(ReadFailureCause::OutOfMemory, 0, 0);
                break;
            }
        }
        if (OpenObjectGroup(nullptr, i)) {
            SerializeElement("VAL", array[i], flags);
            CloseObjectGroup();
        }
        if (checkEach && hasFailed())
            break;
    }
    if (hasFailed())
        array.resize(0);
}

template <class T, u32 N, u32 C, int A, int B>
void CSerializerObject::Serialize(const char* name, SafeArray<T, N, C, A, B>& array, ESerializeFlags flags) {
    serializeArray(name, array, flags);
}

template <class T, u32 K>
void CSerializerObject::Serialize(const char* name, Vector<T, K>& array, ESerializeFlags flags) {
    serializeArray(name, array, flags);
}

template <class K, class V>
void CSerializerObject::Serialize(const char* name, Map<K, V>& map, ESerializeFlags flags) {
    if (!isReading()) {
        WriteArrayCount(name, u32(map.size()));
        u32 i = 0;
        for (auto it = map.begin(); it != map.end(); ++it, ++i) {
            if (OpenObjectGroup(nullptr, i)) {
                K key = it->first;
                SerializeElement("key", key, flags);
                SerializeElement("VAL", it->second, flags);
                CloseObjectGroup();
            }
        }
        return;
    }
    u32 n = 0;
    if (!ReadArrayCount(name, n))
        return;
    constexpr u32 keyBytes = SerializerDetail::MinBytes<K>::value;
    if (n > getReadRoom(keyBytes ? keyBytes : 1)) {
        failRead(ReadFailureCause::BadCount, n, 4);
        return;
    }
    for (u32 i = 0; i < n && !hasFailed(); ++i) {
        if (OpenObjectGroup(nullptr, i)) {
            K key = SerializerDetail::invalidKey<K>();
            SerializeElement("key", key, flags);
            if (hasFailed())
                break;
            SerializeElement("VAL", map[key], flags);
            CloseObjectGroup();
        }
    }
}

template <class K, class V>
void CSerializerObject::Serialize(const char* name, Map<K, V*>& map, ObjectFactory* factory, ESerializeFlags flags) {
    if (!isReading()) {
        WriteArrayCount(name, u32(map.size()));
        u32 i = 0;
        for (auto it = map.begin(); it != map.end(); ++it, ++i) {
            if (OpenObjectGroup(nullptr, i)) {
                K key = it->first;
                SerializeElement("key", key, flags);
                StringID crc(it->second ? it->second->GetObjectClassCRC() : StringID::InvalidId);
                SerializeFactoryClassNameStringID(crc);
                if (it->second)
                    it->second->Serialize(this, flags);
                CloseObjectGroup();
            }
        }
        return;
    }
    u32 n = 0;
    if (!ReadArrayCount(name, n))
        return;
    constexpr u32 keyBytes = SerializerDetail::MinBytes<K>::value;
    if (n > getReadRoom((keyBytes ? keyBytes : 1) + 4)) {
        failRead(ReadFailureCause::BadCount, n, 4);
        return;
    }
    for (u32 i = 0; i < n && !hasFailed(); ++i) {
        if (OpenObjectGroup(nullptr, i)) {
            K key = SerializerDetail::invalidKey<K>();
            SerializeElement("key", key, flags);
            StringID crc(StringID::InvalidId);
            SerializeFactoryClassNameStringID(crc);
            if (hasFailed())
                break;
            V*& value = map[key];
            delete value;
            value = crc.isValid() ? createAs<V>(factory, crc.getId()) : nullptr;
            if (value)
                value->Serialize(this, flags);
            else if (crc.isValid())
                failRead(ReadFailureCause::UnknownClass, crc.getId(), 4);
            CloseObjectGroup();
        }
    }
}

template <class T>
void CSerializerObject::SerializeObject(const char* name, T*& object, ESerializeFlags flags) {
    int present = (!isReading() && object) ? 1 : 0;
    if (hasProperty(SerializerProperty_Binary))
        Serialize("read", present);
    else
        present = OpenObjectGroup(name, 0) ? 1 : 0;
    if (isReading()) {
        if (present && !hasFailed()) {
            if (!object)
                object = SerializerDetail::createDefault<T>();
            if (!object) {
                failRead(ReadFailureCause::OutOfMemory, 0, 0);
                return;
            }
            object->Serialize(this, flags);
            CloseObjectGroup();
        } else {
            delete object;
            object = nullptr;
        }
    } else if (object) {
        object->Serialize(this, flags);
        CloseObjectGroup();
    }
}

template <class T>
T* CSerializerObject::createAs(ObjectFactory* factory, u32 crc) {
    u32 required = 0;
    if constexpr (requires { T::GetClassCRCStatic(); })
        required = T::GetClassCRCStatic();
    return static_cast<T*>(createObject(factory, crc, required));
}

template <class T>
void CSerializerObject::SerializeObject(const char* name, T*& object, ObjectFactory* factory, ESerializeFlags flags) {
    if (!OpenObjectGroup(nullptr, 0))
        return;
    if (isReading()) {
        StringID crc(StringID::InvalidId);
        SerializeFactoryClassNameStringID(crc);
        if (crc.isValid() && !hasFailed()) {
            if (!object || object->GetObjectClassCRC() != crc.getId()) {
                delete object;
                object = createAs<T>(factory, crc.getId());
            }
            // The record of a class not made here cannot be skipped: the
            // stream is wrong from here on.
            if (object)
                object->Serialize(this, flags);
            else
                failRead(ReadFailureCause::UnknownClass, crc.getId(), 4);
        } else {
            delete object;
            object = nullptr;
        }
    } else {
        StringID crc(object ? object->GetObjectClassCRC() : StringID::InvalidId);
        SerializeFactoryClassNameStringID(crc);
        if (object)
            object->Serialize(this, flags);
    }
    CloseObjectGroup();
}

} // namespace ZOK

// The polymorphic list walk that serializeObjectList uses.
#include "core/serialize/SerializeObjectList.h"
