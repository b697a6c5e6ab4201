#include "engine/managers/EngineFrameServices.h"

#include "engine/frieze/Frise.h"
#include "engine/physics/PhysWorld.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

namespace {

EngineFrameServices s_defaultServices;
EngineFrameServices* s_services = &s_defaultServices;

} // namespace

void EngineFrameServices::physWorldUpdate(f32 dt) {
    // Frames run without a world in tests that build only some managers.
    if (PhysWorld* world = PhysWorld::instance())
        world->update(dt);
}

void EngineFrameServices::friseUpdateAllAnimations(f32 dt) { Frise::UpdateAllAnimations(dt); }

void EngineFrameServices::friseDrawAllAnimations() { Frise::DrawAllAnimations(); }

void EngineFrameServices::uiMenuManagerUpdate() {
    // Frames run without the menus in tests that build only some managers.
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->update();
}

void EngineFrameServices::install(EngineFrameServices* services) {
    s_services = services ? services : &s_defaultServices;
}

EngineFrameServices* EngineFrameServices::get() { return s_services; }

} // namespace ZOK
