/*
 * Keeps one borrowed pointer to the call table; install replaces it without copying, so the table
 * must outlive its use.
 */
#include "game/events/Bor_BounceTriggerAccess.h"

namespace ZOK {

namespace {
const Bor_BounceTriggerAccess* s_bounceTriggerAccess = nullptr;
} // namespace

void Bor_BounceTriggerAccess::install(const Bor_BounceTriggerAccess* access) { s_bounceTriggerAccess = access; }

const Bor_BounceTriggerAccess* Bor_BounceTriggerAccess::get() { return s_bounceTriggerAccess; }

} // namespace ZOK
