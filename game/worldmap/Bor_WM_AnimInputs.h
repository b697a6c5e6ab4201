#pragma once
// Writing one named input of an animated component, as the world map's
// controller and spots do: an input the component's list does not hold is
// skipped.
#include "core/id/StringID.h"
#include "engine/display/AnimatedComponent.h"

namespace ZOK {
namespace wmanim {

inline void setInput(AnimatedComponent* anim, u32 id, f32 value) {
    if (!anim)
        return;
    const i32 index = anim->findInputIndex(StringID(id));
    if (index >= 0 && u32(index) < anim->getInputs().size())
        anim->getInputs()[u32(index)].setFromF32(value);
}

inline void setInput(AnimatedComponent* anim, u32 id, u32 value) {
    if (!anim)
        return;
    const i32 index = anim->findInputIndex(StringID(id));
    if (index >= 0 && u32(index) < anim->getInputs().size())
        anim->getInputs()[u32(index)].setFromU32(value);
}

} // namespace wmanim
} // namespace ZOK
