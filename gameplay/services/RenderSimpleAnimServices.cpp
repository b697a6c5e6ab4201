/*
 * Holds one replaceable service pointer that it does not own, null until something is installed,
 * and finds the matching component on an actor by class CRC.
 */
#include "gameplay/services/RenderSimpleAnimServices.h"

#include "engine/actors/Actor.h"

namespace ZOK {

namespace {
RenderSimpleAnimServices* s_renderSimpleAnimServices = nullptr;
}

void RenderSimpleAnimServices::install(RenderSimpleAnimServices* services) { s_renderSimpleAnimServices = services; }

RenderSimpleAnimServices* RenderSimpleAnimServices::get() { return s_renderSimpleAnimServices; }

ActorComponent* RenderSimpleAnimServices::findComponent(const Actor* actor) {
    return actor ? actor->getComponentFromStaticClassCRC(ComponentClassCRC) : nullptr;
}

} // namespace ZOK
