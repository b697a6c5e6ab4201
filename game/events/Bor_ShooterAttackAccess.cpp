/*
 * Holds the last installed table by address; users of get must test for null before calling
 * through it.
 */
#include "game/events/Bor_ShooterAttackAccess.h"

namespace ZOK {

namespace {
const Bor_ShooterAttackAccess* s_attackAccess = nullptr;
} // namespace

void Bor_ShooterAttackAccess::install(const Bor_ShooterAttackAccess* access) { s_attackAccess = access; }

const Bor_ShooterAttackAccess* Bor_ShooterAttackAccess::get() { return s_attackAccess; }

} // namespace ZOK
