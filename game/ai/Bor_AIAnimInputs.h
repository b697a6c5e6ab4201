#pragma once
// Writes one named animation input of an actor's animated component: the
// first input of that name, skipped when the graph has none (or there is
// no animated component).
#include "core/id/StringID.h"
#include "engine/display/AnimatedComponent.h"

namespace ZOK {

inline void setAIAnimInput(AnimatedComponent* anim, const StringID& name, u32 value) {
    if (!anim)
        return;
    const i32 index = anim->findInputIndex(name);
    if (index >= 0)
        anim->getInputs()[u32(index)].setFromU32(value);
}

inline void setAIAnimInputF32(AnimatedComponent* anim, const StringID& name, f32 value) {
    if (!anim)
        return;
    const i32 index = anim->findInputIndex(name);
    if (index >= 0)
        anim->getInputs()[u32(index)].setFromF32(value);
}

} // namespace ZOK
