#pragma once
// What breaks a tie between primitives queued at one depth. The console's
// list adds to each depth a bias from the low 16 bits of the primitive's
// address, so that two primitives of one depth keep one order. On this host
// those bits change from run to run with how the loading threads'
// allocations fall between the main thread's, and so would the order of
// two overlapping primitives and the pixels where they meet; a run that
// must draw the same frames every time (the host program on its virtual
// clock) takes the bias from the primitive's place in the queue instead,
// the same on every run. Set once at start-up, before any frame.
#include "core/types.h"

namespace ZOK {

enum class ZListTieKey : u8 {
    Address,    // the low 16 bits of the primitive's address (the default)
    QueueOrder, // the low 16 bits of the node's index in its list
};

void setZListTieKey(ZListTieKey key);
ZListTieKey getZListTieKey();

} // namespace ZOK
