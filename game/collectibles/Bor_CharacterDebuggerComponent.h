#pragma once
// The character debugger for the game's hero: the engine's display values
// of the mover, then, on an actor with the hero's controller, what the hero
// hangs on: the polyline (or the partner's actor) held, the edge index of
// the hold (-1 without one) and the hold's place along that edge (0 at its
// start corner, 1 at its end). Nothing of its own is serialised (the base's
// record is the record); drawing is not done here.
#include "core/id/ObjectRef.h"
#include "gameplay/physics/CharacterDebuggerComponent.h"

namespace ZOK {

class Bor_CharacterDebuggerComponent : public CharacterDebuggerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CharacterDebuggerComponent, CharacterDebuggerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CharacterDebuggerComponent, MemoryId::mId_Factory)

public:
    Bor_CharacterDebuggerComponent() {}
    ~Bor_CharacterDebuggerComponent() override {}

    // The base's values, then the hero's hang target.
    void Update(f32 dt) override;

    ObjectRef m_hangTarget;   // none when not hanging
    i32 m_hangEdgeIndex = -1; // -1 when not hanging or hanging on a partner
    f32 m_hangEdgeDistance = 0.f;
};

class Bor_CharacterDebuggerComponent_Template : public CharacterDebuggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_CharacterDebuggerComponent_Template, CharacterDebuggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_CharacterDebuggerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_CharacterDebuggerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
