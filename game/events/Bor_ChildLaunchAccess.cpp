/*
 * Holds the installed table by address, not by copy; the latest install wins, null included.
 */
#include "game/events/Bor_ChildLaunchAccess.h"

namespace ZOK {

namespace {
const Bor_ChildLaunchAccess* s_access = nullptr;
} // namespace

void Bor_ChildLaunchAccess::install(const Bor_ChildLaunchAccess* access) { s_access = access; }

const Bor_ChildLaunchAccess* Bor_ChildLaunchAccess::get() { return s_access; }

} // namespace ZOK
