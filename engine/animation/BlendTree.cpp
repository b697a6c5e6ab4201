/*
 * Counts per thread how deep node records nest during a read; each successful enter needs one
 * leave, and a refused enter needs none.
 */
#include "engine/animation/BlendTree.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {
thread_local u32 t_nodeDepth = 0;
}

bool BlendTreeReadDepth::enter(CSerializerObject* serializer, u32 max) {
    if (t_nodeDepth >= max) {
        serializer->failRead(ReadFailureCause::BadValue, t_nodeDepth, 0);
        return false;
    }
    ++t_nodeDepth;
    return true;
}

void BlendTreeReadDepth::leave() {
    if (t_nodeDepth)
        --t_nodeDepth;
}

} // namespace ZOK
