#include "engine/boot/GameInterface.h"

#include "engine/camera/Camera.h"
#include "engine/camera/View.h"

namespace ZOK {

GameInterface::GameInterface() : m_initialised(false), m_screenTransitionDuration(2.f) { setInstance(this); }

GameInterface::~GameInterface() { clearInstance(this); }

void GameInterface::init() { m_initialised = true; }

void GameInterface::postWorldUpdate(f32 dt) { updateSavingNotification(); }

void GameInterface::updateViewsBehavior(f32 dt) {
    for (u32 i = 0; i < View::m_views.size(); ++i) {
        View* view = View::m_views[i];
        if (view && view->isActive() && view->getCamera())
            view->getCamera()->update(dt);
    }
}

} // namespace ZOK
