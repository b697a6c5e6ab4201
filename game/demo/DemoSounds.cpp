#include "game/demo/DemoSounds.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "engine/world/World.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "soundengine/InstanceManager.h"

namespace ZOK {

namespace {

// One of the demo's sounds: its descriptor template (which holds the
// resource's logical user) and the descriptor that plays it.
struct DemoSound {
    const char* name;
    std::unique_ptr<SoundDescriptor_Template> tpl;
    SoundDescriptor descriptor;
    ResourceID id;
    u32 played = 0;
};

struct DemoSoundState {
    bool loaded = false;
    DemoSound step{"step", {}, {}, {}};
    DemoSound hum{"hum", {}, {}, {}};
    bool humStarted = false;
    std::vector<SoundInstance*> instances;
    std::map<u32, bool> onEdge; // walker reference -> stood on an edge last frame
};

DemoSoundState& state() {
    static DemoSoundState s_state;
    return s_state;
}

void loadSound(DemoSound& sound, const char* path, int loop) {
    ResourceManager* resources = ResourceManager::instance();
    if (!resources)
        return;
    sound.tpl.reset(new SoundDescriptor_Template(StringID(sound.name)));
    sound.tpl->m_category = StringID("SFX");
    sound.tpl->m_files.push_back(Path(path));
    sound.tpl->getParams().m_loop = loop;
    sound.tpl->onTemplateLoaded();
    if (!sound.tpl->getResources().empty())
        sound.id = sound.tpl->getResources()[0];
    if (sound.id.isValid())
        resources->queryAddUserToResourcePhysicalData(sound.id);
    sound.descriptor.init(sound.tpl.get(), nullptr, 1);
}

bool play(DemoSound& sound, const Actor& owner) {
    SoundManager* manager = SoundManager::instance();
    Sound* resource = DynamicCast<Sound>(sound.id.getResource());
    if (!manager || !resource || !resource->isPhysicallyLoaded())
        return false;
    SoundInstance* instance = manager->acquireInstance(resource, &sound.descriptor);
    if (!instance)
        return false;
    instance->setParams(owner.getRef(), &sound.descriptor);
    manager->play(instance);
    state().instances.push_back(instance);
    ++sound.played;
    return true;
}

} // namespace

void DemoSounds::update(const World* world) {
    DemoSoundState& s = state();
    SoundManager* manager = SoundManager::instance();
    if (!manager)
        return;
    if (!s.loaded) {
        s.loaded = true;
        loadSound(s.step, demo::StepSoundPath, 0);
        loadSound(s.hum, demo::HumSoundPath, 1);
    }
    for (u32 i = 0; i < s.instances.size();) {
        if (s.instances[i]->isPlaying()) {
            ++i;
            continue;
        }
        manager->releaseInstance(s.instances[i]);
        s.instances.erase(s.instances.begin() + i);
    }
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return;
    const Path walkerPath(demo::WalkerTemplatePath);
    const Path lampPath(demo::LampTemplatePath);
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor)
            continue;
        if (actor->getTemplatePathRef() == walkerPath) {
            const StickToPolylinePhysComponent* mover = actor->GetComponent<StickToPolylinePhysComponent>();
            const bool standing = mover && mover->getStickedEdge();
            bool& was = s.onEdge[actor->getRef().getValue()];
            if (standing && !was)
                play(s.step, *actor);
            was = standing;
        } else if (!s.humStarted && actor->getTemplatePathRef() == lampPath) {
            s.humStarted = play(s.hum, *actor);
        }
    }
}

void DemoSounds::clear() {
    DemoSoundState& s = state();
    if (SoundManager* manager = SoundManager::instance())
        for (SoundInstance* instance : s.instances)
            manager->releaseInstance(instance);
    s.instances.clear();
    ResourceManager* resources = ResourceManager::instance();
    for (DemoSound* sound : {&s.step, &s.hum}) {
        if (resources && sound->id.isValid())
            resources->queryRemoveUserToResourcePhysicalData(sound->id);
        sound->descriptor.uninit();
        sound->tpl.reset();
        sound->id = ResourceID();
        sound->played = 0;
    }
    s.onEdge.clear();
    s.loaded = false;
    s.humStarted = false;
}

u32 DemoSounds::getSoundsPlaying() {
    const SoundManager* manager = SoundManager::instance();
    return manager ? u32(manager->getPlayingList().size()) : 0;
}

u32 DemoSounds::getVoicesPlaying() {
    // The console's adapter is the one that can play.
    SoundAdapter_WII* adapter = static_cast<SoundAdapter_WII*>(SoundAdapter::instance());
    if (!adapter || !adapter->isAvailable())
        return 0;
    const InstanceManager* pool = adapter->getInstanceManager();
    return pool ? pool->getHandleCount() : 0;
}

String8 DemoSounds::getPlayedText() {
    const DemoSoundState& s = state();
    std::string text;
    for (const DemoSound* sound : {&s.hum, &s.step}) {
        if (!text.empty())
            text += ", ";
        text += std::string(sound->name) + " " + std::to_string(sound->played);
    }
    return String8(text.c_str());
}

} // namespace ZOK
