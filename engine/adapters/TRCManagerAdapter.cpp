/*
 * Reads the adapter pointer from the Singletons record at each call.
 */
#include "engine/adapters/TRCManagerAdapter.h"

#include "engine/boot/Singletons.h"

namespace ZOK {

TRCManagerAdapter* TRCManagerAdapter::get() { return Singletons::m_this.m_trcAdapter; }

} // namespace ZOK
