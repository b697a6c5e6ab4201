/*
 * Keeps one pointer to the current services, which starts at a static default object so that get
 * works before any install.
 */
#include "engine/managers/EngineFrameServices.h"

namespace ZOK {

namespace {

EngineFrameServices s_defaultServices;
EngineFrameServices* s_services = &s_defaultServices;

} // namespace

void EngineFrameServices::install(EngineFrameServices* services) {
    s_services = services ? services : &s_defaultServices;
}

EngineFrameServices* EngineFrameServices::get() { return s_services; }

} // namespace ZOK
