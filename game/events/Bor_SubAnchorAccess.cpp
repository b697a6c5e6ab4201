#include "game/events/Bor_SubAnchorAccess.h"

namespace ZOK {

namespace {
const Bor_SubAnchorAccess* s_subAnchorAccess = nullptr;
} // namespace

void Bor_SubAnchorAccess::install(const Bor_SubAnchorAccess* access) { s_subAnchorAccess = access; }

const Bor_SubAnchorAccess* Bor_SubAnchorAccess::get() { return s_subAnchorAccess; }

} // namespace ZOK
