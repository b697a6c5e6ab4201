#pragma once
// Named inputs of the rides' animation and sound components: set by name,
// nothing when the component has no input of that name.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

inline void setRideInput(SafeArray<Input>& inputs, const StringID& name, f32 value) {
    const i32 index = findInputIndex(inputs, name);
    if (index >= 0)
        inputs[u32(index)].setFromF32(value);
}

} // namespace ZOK
