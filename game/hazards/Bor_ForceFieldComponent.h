#pragma once
// An arena force field: locked (solid, pushing AI actors away) while the
// enemies it is tied to live, then open for good. So far only its locked
// flag, which cages ask before they take a hit; a field made in code is
// open. Its data still fail their read (the template's shell in
// Bor_HazardShells.h).
// WAITS: the arena force field's fields and behaviour (locking, tethers,
// the opening).
#include "core/serialize/ClassShell.h"
#include "engine/display/GraphicComponent.h"

namespace ZOK {

class Bor_ForceFieldComponent : public ClassShell<GraphicComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_ForceFieldComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ForceFieldComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // 1 until the field opens.
    i32 isLocked() const { return m_locked; }
    void setLocked(i32 locked) { m_locked = locked ? 1 : 0; }

private:
    i32 m_locked = 0;
};

} // namespace ZOK
