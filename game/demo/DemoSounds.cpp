#include "game/demo/DemoSounds.h"

#include <map>
#include <string>

#include "adapters/wii/SoundAdapter_WII.h"
#include "core/Assert.h"
#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "engine/world/World.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "soundengine/InstanceManager.h"

namespace ZOK {

namespace {

struct DemoSoundState {
    u32 steps = 0;
    u32 hums = 0;
    std::map<u32, bool> onEdge;  // walker reference -> stood on an edge last frame
    std::map<u32, bool> humming; // lamp reference -> its hum was counted
};

DemoSoundState& state() {
    static DemoSoundState s_state;
    return s_state;
}

} // namespace

void DemoSounds::update(const World* world) {
    DemoSoundState& s = state();
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return;
    const Path walkerPath(demo::WalkerTemplatePath);
    const Path lampPath(demo::LampTemplatePath);
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        SoundComponent* sound = actor ? actor->GetComponent<SoundComponent>() : nullptr;
        if (!sound)
            continue;
        if (actor->getTemplatePathRef() == walkerPath) {
            const StickToPolylinePhysComponent* mover = actor->GetComponent<StickToPolylinePhysComponent>();
            const bool standing = mover && mover->getStickedEdge();
            bool& was = s.onEdge[actor->getRef().getValue()];
            if (standing && !was && sound->playSound(StringID("step")) != SoundComponent::InvalidSoundHandle)
                ++s.steps;
            was = standing;
        } else if (actor->getTemplatePathRef() == lampPath) {
            bool& counted = s.humming[actor->getRef().getValue()];
            if (!counted && sound->getDefaultHandle() != SoundComponent::InvalidSoundHandle) {
                counted = true;
                ++s.hums;
            }
        }
    }
}

void DemoSounds::clear() {
    DemoSoundState& s = state();
    s.steps = 0;
    s.hums = 0;
    s.onEdge.clear();
    s.humming.clear();
}

u32 DemoSounds::getSoundsPlaying() {
    const SoundManager* manager = SoundManager::instance();
    ZOK_ASSERT_MSG(manager, "the singletons record makes the sound manager");
    return manager ? u32(manager->getPlayingList().size()) : 0;
}

u32 DemoSounds::getVoicesPlaying() {
    // The console's adapter is the one that can play.
    SoundAdapter_WII* adapter = static_cast<SoundAdapter_WII*>(SoundAdapter::instance());
    ZOK_ASSERT_MSG(adapter, "start-up makes the sound adapter");
    if (!adapter || !adapter->isAvailable())
        return 0;
    const InstanceManager* pool = adapter->getInstanceManager();
    return pool ? pool->getHandleCount() : 0;
}

String8 DemoSounds::getPlayedText() {
    const DemoSoundState& s = state();
    const std::string text = "hum " + std::to_string(s.hums) + ", step " + std::to_string(s.steps);
    return String8(text.c_str());
}

} // namespace ZOK
