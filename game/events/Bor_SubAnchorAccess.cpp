#include "game/events/Bor_SubAnchorAccess.h"

namespace ZOK {

namespace {
const Bor_SubAnchorAccess* s_access = nullptr;
} // namespace

void Bor_SubAnchorAccess::install(const Bor_SubAnchorAccess* access) { s_access = access; }

const Bor_SubAnchorAccess* Bor_SubAnchorAccess::get() { return s_access; }

} // namespace ZOK
