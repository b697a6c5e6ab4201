/*
 * Publishes the stim calls through one file-local pointer; the table itself stays with whoever
 * installed it.
 */
#include "game/events/Bor_DamageStimAccess.h"

namespace ZOK {

namespace {
const Bor_DamageStimAccess* s_stimAccess = nullptr;
} // namespace

void Bor_DamageStimAccess::install(const Bor_DamageStimAccess* access) { s_stimAccess = access; }

const Bor_DamageStimAccess* Bor_DamageStimAccess::get() { return s_stimAccess; }

} // namespace ZOK
