#pragma once
// The shell of a component kind and of its template (core/serialize/
// ClassShell.h): a kind the data may name before its code is built is known
// by its class CRC, with its ancestry, and default-constructible. A read of
// either's data fails the load naming the class (ClassNotRead); made in
// code, the component is neither updated nor drawn, and the template makes
// its component (memory category 48) like any other.
//
//   ZOK_COMPONENT_SHELL(Bor_XComponent, Bor_AIComponent)
//   ZOK_COMPONENT_TEMPLATE_SHELL(Bor_XComponent_Template, Bor_AIComponent_Template, Bor_XComponent)
//
// A family of shells is declared in one header of its folder; the day a kind
// is built, its two lines leave that header for the kind's own file.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

#define ZOK_COMPONENT_SHELL(Name, Base)                                                                                \
    class Name : public ::ZOK::ClassShell<Base> {                                                                      \
        ZOK_DECLARE_CLASS_CRC(Name, Base)                                                                              \
        ZOK_DECLARE_CREATE_NEW(Name, ::ZOK::MemoryId::mId_Factory)                                                     \
                                                                                                                       \
    public:                                                                                                            \
        bool needsUpdate() const override { return false; }                                                            \
        bool needsDraw() const override { return false; }                                                              \
        bool needsDraw2D() const override { return false; }                                                            \
    };

#define ZOK_COMPONENT_TEMPLATE_SHELL(Name, Base, Component)                                                            \
    class Name : public ::ZOK::ClassShell<Base> {                                                                      \
        ZOK_DECLARE_CLASS_CRC(Name, Base)                                                                              \
        ZOK_DECLARE_CREATE_NEW(Name, ::ZOK::MemoryId::mId_Factory)                                                     \
                                                                                                                       \
    public:                                                                                                            \
        ::ZOK::ActorComponent* createComponent() const override {                                                      \
            return new (::ZOK::MemoryId::mId_ConfigTemplate) Component();                                              \
        }                                                                                                              \
        u32 getComponentClassCRC() const override { return Component::GetClassCRCStatic(); }                           \
    };
