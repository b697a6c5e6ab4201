/*
 * Keeps one shared pointer to the caller's table, not a copy, so the table must outlive its
 * installation.
 */
#include "game/events/Bor_SequenceSlotAccess.h"

namespace ZOK {

namespace {
const Bor_SequenceSlotAccess* s_sequenceSlotAccess = nullptr;
} // namespace

void Bor_SequenceSlotAccess::install(const Bor_SequenceSlotAccess* access) { s_sequenceSlotAccess = access; }

const Bor_SequenceSlotAccess* Bor_SequenceSlotAccess::get() { return s_sequenceSlotAccess; }

} // namespace ZOK
