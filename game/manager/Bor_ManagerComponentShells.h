#pragma once
// The pause actor and the screen fades the game manager drives.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the pause actor's and the fades' behaviour.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "engine/actors/ComponentShell.h"
#include "engine/ui/UIComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_PauseActorComponent, TriggerComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PauseActorComponent_Template, TriggerComponent_Template, Bor_PauseActorComponent)
ZOK_COMPONENT_SHELL(Bor_UIFadeScreenComponent, UIComponent)

// One named fade: how long it takes, its colour and the animation it plays.
struct UIFadeEntry {
    StringID m_name;      // invalid when a read makes the entry
    f32 m_duration = 0.f; // seconds
    Color m_color;
    StringID m_animation; // invalid when a read makes the entry
};

// The fades' template: the UI template's fields, then the named fades, which
// a new template holds none of (and no storage for).
class Bor_UIFadeScreenComponent_Template : public ClassShell<UIComponent_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_UIFadeScreenComponent_Template, UIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_UIFadeScreenComponent_Template, MemoryId::mId_Factory)

public:
    typedef SafeArray<UIFadeEntry, 8, MemoryId::mId_SafeArray> Fades;

    ActorComponent* createComponent() const override {
        return new (MemoryId::mId_ConfigTemplate) Bor_UIFadeScreenComponent();
    }
    u32 getComponentClassCRC() const override { return Bor_UIFadeScreenComponent::GetClassCRCStatic(); }
    const Fades& getFades() const { return m_fades; }

private:
    Fades m_fades;
};

} // namespace ZOK
