/*
 * Keeps one file-wide pointer to the installed access table; the table is not copied, so it must
 * stay alive until another, or null, is installed.
 */
#include "game/events/Bor_SubAnchorAccess.h"

namespace ZOK {

namespace {
const Bor_SubAnchorAccess* s_subAnchorAccess = nullptr;
} // namespace

void Bor_SubAnchorAccess::install(const Bor_SubAnchorAccess* access) { s_subAnchorAccess = access; }

const Bor_SubAnchorAccess* Bor_SubAnchorAccess::get() { return s_subAnchorAccess; }

bool Bor_SubAnchorAccess::getPosOf(const Actor* actor, const StringID& name, Vec3d& out) {
    const Bor_SubAnchorAccess* access = get();
    return access && access->getPos && access->getPos(actor, name, out);
}

} // namespace ZOK
