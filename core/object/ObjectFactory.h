#pragma once
// Map from class CRC to the means of making an instance of the class and of
// testing its ancestry without one. Filled at start-up, read-only afterwards
// (lookups need no lock). Polymorphic members and lists in cooked data are a
// class CRC followed by the object's fields, so reading them needs one.
//
// It lives in the core because the serializer creates polymorphic objects
// through it.
#include "core/container/Map.h"
#include "core/id/StringID.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
template <class Base>
class ClassShell;

// Whether T is a class shell (core/serialize/ClassShell.h): a class whose
// field reader is the shell's, which fails every read of its data.
namespace classshell {
template <class B>
char (&probe(void (ClassShell<B>::*)(CSerializerObject*, ESerializeFlags)))[2];
char probe(...);
} // namespace classshell
template <class T>
constexpr bool isClassShell() {
    if constexpr (requires { &T::SerializeImpl; })
        return sizeof(classshell::probe(&T::SerializeImpl)) == 2;
    else
        return false;
}

class ObjectFactory {
public:
    typedef IRTTIObject* (*CreateFunction)();
    typedef bool (*IsClassFunction)(u32 crc);

    struct ClassInfo {
        CreateFunction m_create;   // a new default-constructed instance
        IsClassFunction m_isClass; // true for the class's CRC and its ancestors'
        StringID m_crc;            // the CRC the entry was registered under
    };

    ObjectFactory();
    virtual ~ObjectFactory();

    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    // Enters (or replaces) the entry of a class CRC.
    void RegisterObject(u32 crc, CreateFunction create, IsClassFunction isClass);
    // A class declared with ZOK_DECLARE_CLASS_CRC and ZOK_DECLARE_CREATE_NEW.
    // A class shell's entry is noted as one (for the start-up report).
    template <class T>
    void RegisterObject() {
        RegisterObject(T::GetClassCRCStatic(), &CreateInstance<T>, &T::IsClassCRCStatic);
        if constexpr (isClassShell<T>())
            m_shells[T::GetClassCRCStatic()] = 1;
    }
    // One row of a registration table: a class's entry, computed when the
    // program is compiled (rowOf<T>()), and whether the class is a shell.
    struct Row {
        u32 m_crc;
        CreateFunction m_create;
        IsClassFunction m_isClass;
        bool m_shell;
    };
    template <class T>
    static constexpr Row rowOf() {
        return Row{T::GetClassCRCStatic(), &CreateInstance<T>, &T::IsClassCRCStatic, isClassShell<T>()};
    }
    // Enters each row of a table, in its order, as RegisterObject<T> would.
    void RegisterRows(const Row* rows, u32 count);
    template <u32 N>
    void RegisterRows(const Row (&rows)[N]) {
        RegisterRows(rows, N);
    }
    // The create function of a class with CreateNewObjectStatic.
    template <class T>
    static IRTTIObject* CreateInstance() {
        return T::CreateNewObjectStatic();
    }

    // The entry of a class CRC, or null.
    const ClassInfo* GetClassInfo(u32 crc) const;
    bool IsRegistered(u32 crc) const { return GetClassInfo(crc) != nullptr; }
    // The entry's class test: whether the class registered under crc is, or
    // derives from, the class ancestorCRC. False for an unknown crc.
    bool IsClassCRC(u32 crc, u32 ancestorCRC) const;
    u32 getClassCount() const { return u32(m_classes.size()); }
    // Entries whose class is a shell: data naming them cannot be read yet.
    u32 getShellCount() const { return u32(m_shells.size()); }
    bool isShell(u32 crc) const { return m_shells.find(crc) != m_shells.end(); }
    // The registered class CRCs in ascending order (for tools that walk
    // every class).
    template <class Out>
    void getClassCRCs(Out& out) const {
        for (const auto& entry : m_classes)
            out.push_back(entry.first);
    }

    // A new instance of the class registered under crc; null when unknown
    // or when the allocation failed.
    IRTTIObject* CreateObjectRaw(u32 crc) const;
    // The same as a T. An object that is not a T (by its own IsClassCRC) is
    // destroyed and null is answered, so a caller never gets the wrong type.
    template <class T>
    T* CreateObject(u32 crc) const {
        IRTTIObject* object = CreateObjectRaw(crc);
        if constexpr (requires { T::GetClassCRCStatic(); }) {
            if (object && !object->IsClassCRC(T::GetClassCRCStatic())) {
                delete object;
                object = nullptr;
            }
        }
        return static_cast<T*>(object);
    }

private:
    Map<u32, ClassInfo> m_classes;
    Map<u32, u8> m_shells; // the CRCs of the entries that are shells
};

} // namespace ZOK
