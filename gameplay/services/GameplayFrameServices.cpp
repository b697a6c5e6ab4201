#include "gameplay/services/GameplayFrameServices.h"

#include "core/Assert.h"
#include "gameplay/components/LightComponent.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

namespace {

GameplayFrameServices s_gameplayFrameServices;

} // namespace

void GameplayFrameServices::stimsManagerUpdate(f32 dt) {
    ZOK_ASSERT_MSG(StimsManager::instance(), "the gameplay services make the stims manager");
    if (StimsManager* stims = StimsManager::instance())
        stims->update(dt);
}

void GameplayFrameServices::lightProcessLight(LightComponent* light, BaseObject* target,
                                              ZOK_ParticleGenerator* generator) {
    if (light)
        light->processLight(target, generator);
}

void GameplayFrameServices::install() { EngineFrameServices::install(&s_gameplayFrameServices); }

void GameplayFrameServices::uninstall() {
    if (EngineFrameServices::get() == &s_gameplayFrameServices)
        EngineFrameServices::install(nullptr);
}

} // namespace ZOK
