#pragma once
// The platform tree: a plant that grows linked platforms out of itself and
// pulls them back in. Until its behaviour is built it is a shell (engine/
// actors/ComponentShell.h): known by class with its ancestry, a read of its
// data fails the load naming the class.
//
// Its template already holds the four progress thresholds the state
// platforms it drives read (Bor_PlatformAIComponent::setState), the 8th to
// 11th fields of its record, with their defaults.
// WAITS: «the platform tree», its other fields and its behaviour.
#include "engine/actors/ComponentShell.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_PlatformTreeComponent, ActorComponent)

class Bor_PlatformTreeComponent_Template : public ::ZOK::ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformTreeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformTreeComponent_Template, ::ZOK::MemoryId::mId_Factory)

public:
    ::ZOK::ActorComponent* createComponent() const override {
        return new (::ZOK::MemoryId::mId_ConfigTemplate) Bor_PlatformTreeComponent();
    }
    u32 getComponentClassCRC() const override { return Bor_PlatformTreeComponent::GetClassCRCStatic(); }

    // Progress of a child along its path, 0 at the closed end, 1 open.
    f32 m_openingHalfLevel = 0.1f;   // opening: above it, half open
    f32 m_closingClosedLevel = 0.1f; // closing: below it, closed
    f32 m_openingOpenLevel = 0.7f;   // opening: above it, open
    f32 m_closingHalfLevel = 0.7f;   // closing: below it, half open
};

} // namespace ZOK
