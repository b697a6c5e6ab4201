#include "core/container/FixedArray.h"

namespace ZOK {

// Instantiated here so that the engine's own flags check every member.
template class FixedArray<u32, 15>;

} // namespace ZOK
