/*
 * The macro writes a pair of classes tied together in code: the template's createComponent makes a
 * new X, and the class CRC it reports is X's own, so both name the same type. The component asks
 * for updates but for neither kind of drawing, and adds no update step of its own.
 */
#pragma once
// Small actor components for the benchmarks: ZOK_BENCH_COMPONENT(X, T)
// declares the component X with one instance value of type T and its
// template X_Template. Expand it inside a file's own namespace.
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

// X is defined first because the template's inline methods create it and ask for its CRC. The
// value starts as T(), which is zero for a number, and is serialized without a name, only when a
// data or edit flag is set; other passes leave it alone. T must be a type the serializer accepts,
// and one with a comma outside parentheses, such as a map of two types, needs an alias first,
// since the preprocessor would split it into two arguments. The text ends with its own semicolon.
#define ZOK_BENCH_COMPONENT(X, T)                                                                                      \
    class X : public ActorComponent {                                                                                  \
        ZOK_DECLARE_CLASS_CRC(X, ActorComponent)                                                                       \
        ZOK_DECLARE_CREATE_NEW(X, MemoryId::mId_ConfigTemplate)                                                        \
                                                                                                                       \
    public:                                                                                                            \
        void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {                                     \
            if (u32(flags) & ESerializeFlag_DataOrEdit)                                                                \
                s->Serialize(nullptr, m_value);                                                                        \
        }                                                                                                              \
        bool needsUpdate() const override { return true; }                                                             \
        bool needsDraw() const override { return false; }                                                              \
        bool needsDraw2D() const override { return false; }                                                            \
        T m_value = T();                                                                                               \
    };                                                                                                                 \
    class X##_Template : public TemplateActorComponent {                                                               \
        ZOK_DECLARE_CLASS_CRC(X##_Template, TemplateActorComponent)                                                    \
        ZOK_DECLARE_CREATE_NEW(X##_Template, MemoryId::mId_ConfigTemplate)                                             \
                                                                                                                       \
    public:                                                                                                            \
        ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) X(); }            \
        u32 getComponentClassCRC() const override { return X::GetClassCRCStatic(); }                                   \
    };
