#include "core/container/KeyArray.h"

namespace ZOK {

// Instantiated here so that the engine's own flags check every member.
template class KeyArray<int>;
template class KeyArray<unsigned int>;

} // namespace ZOK
