/*
 * Forwards two of the engine's frame hooks to gameplay code and counts the lights that were
 * successfully applied in the current frame. The count is file-level state stamped with a frame
 * number, so the first success of a new frame resets it and no frame-start call is needed.
 */
#include "gameplay/services/GameplayFrameServices.h"

#include "core/Assert.h"
#include "engine/boot/Singletons.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/LightComponent.h"

namespace ZOK {

namespace {

GameplayFrameServices s_gameplayFrameServices;

// The draw pass's receivers reached, and the frame they were counted in.
u32 s_receiversLit = 0;
u32 s_receiversLitFrame = 0;

} // namespace

void GameplayFrameServices::stimsManagerUpdate(f32 dt) {
    ZOK_ASSERT_MSG(StimsManager::instance(), "the gameplay services make the stims manager");
    if (StimsManager* stims = StimsManager::instance())
        stims->update(dt);
}

void GameplayFrameServices::lightProcessLight(LightComponent* light, BaseObject* target,
                                              ZOK_ParticleGenerator* generator) {
    if (!light || !light->processLight(target, generator))
        return;
    const u32 frame = Singletons::m_this.getFrameCount();
    if (frame != s_receiversLitFrame) {
        s_receiversLitFrame = frame;
        s_receiversLit = 0;
    }
    ++s_receiversLit;
}

// The stamp is compared because the counter keeps its old total until the next success: three
// receivers lit in frame 10 and none in frame 11 read as 3, then 0.
u32 GameplayFrameServices::getReceiversLitThisFrame() {
    return s_receiversLitFrame == Singletons::m_this.getFrameCount() ? s_receiversLit : 0;
}

void GameplayFrameServices::install() {
    // A new run counts afresh, whatever frame an earlier one ended at.
    s_receiversLit = 0;
    s_receiversLitFrame = 0;
    EngineFrameServices::install(&s_gameplayFrameServices);
}

void GameplayFrameServices::uninstall() {
    if (EngineFrameServices::get() == &s_gameplayFrameServices)
        EngineFrameServices::install(nullptr);
}

} // namespace ZOK
