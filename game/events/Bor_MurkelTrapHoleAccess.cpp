/*
 * Keeps one shared pointer to the caller's table, not a copy, so the table must outlive its
 * installation.
 */
#include "game/events/Bor_MurkelTrapHoleAccess.h"

namespace ZOK {

namespace {
const Bor_MurkelTrapHoleAccess* s_holeAccess = nullptr;
} // namespace

void Bor_MurkelTrapHoleAccess::install(const Bor_MurkelTrapHoleAccess* access) { s_holeAccess = access; }

const Bor_MurkelTrapHoleAccess* Bor_MurkelTrapHoleAccess::get() { return s_holeAccess; }

} // namespace ZOK
