#include "engine/boot/Singletons.h"

namespace ZOK {

constinit Singletons Singletons::m_this;

} // namespace ZOK
