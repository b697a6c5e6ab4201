/*
 * Holds one shared pointer to the installed call table, which is not copied and must outlive its
 * use.
 */
#include "game/events/Bor_BabyPiranhaAccess.h"

namespace ZOK {

namespace {
const Bor_BabyPiranhaAccess* s_babyPiranhaAccess = nullptr;
} // namespace

void Bor_BabyPiranhaAccess::install(const Bor_BabyPiranhaAccess* access) { s_babyPiranhaAccess = access; }

const Bor_BabyPiranhaAccess* Bor_BabyPiranhaAccess::get() { return s_babyPiranhaAccess; }

} // namespace ZOK
