#include "game/demo/DemoSounds.h"

#include <map>
#include <string>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "core/Assert.h"
#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "engine/world/World.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "soundengine/InstanceManager.h"

namespace ZOK {

namespace {

// The names of the hero's sounds, as its template lists them.
const char* const HeroSoundNames[] = {"jump", "land", "step"};

struct DemoSoundState {
    u32 steps = 0;
    u32 hums = 0;
    std::map<u32, bool> onEdge;  // walker reference -> stood on an edge last frame
    std::map<u32, bool> humming; // lamp reference -> its hum was counted
    // The hero's sound component: the counters of its slots when last seen
    // (a slot's counter steps once per sound started in it), by actor.
    std::map<u32, std::vector<u16>> heroCounters;
    std::map<std::string, u32> heroPlayed; // sound name -> times started
};

// The name of the sound an instance plays, among the hero's.
std::string heroSoundName(const SoundInstance* instance) {
    const SoundDescriptor* descriptor = instance ? instance->m_descriptor : nullptr;
    const SoundDescriptor_Template* tpl = descriptor ? descriptor->getTemplate() : nullptr;
    for (const char* name : HeroSoundNames)
        if (tpl && tpl->getName() == StringID(name))
            return name;
    return "other";
}

// The sounds the hero's component started since it was last seen. A slot
// whose counter moved holds the newest of them (a sound is collected at the
// earliest by the component's next update, after this frame's count).
void countHeroSounds(DemoSoundState& s, const Actor& hero) {
    const SoundComponent* sound = hero.GetComponent<SoundComponent>();
    if (!sound)
        return;
    std::vector<u16>& seen = s.heroCounters[hero.getRef().getValue()];
    seen.resize(SoundComponent::MaxInstances, 0);
    for (u32 i = 0; i < SoundComponent::MaxInstances; ++i) {
        const SoundComponent::InstanceSlot& slot = sound->getSlot(i);
        const u16 started = u16(slot.m_counter - seen[i]);
        seen[i] = slot.m_counter;
        if (started)
            s.heroPlayed[heroSoundName(slot.m_instance)] += started;
    }
}

DemoSoundState& state() {
    static DemoSoundState s_state;
    return s_state;
}

} // namespace

void DemoSounds::update(const World* world, const Actor* hero) {
    DemoSoundState& s = state();
    if (hero)
        countHeroSounds(s, *hero);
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
    s.heroCounters.clear();
    s.heroPlayed.clear();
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
    std::string text = "hum " + std::to_string(s.hums) + ", step " + std::to_string(s.steps) + "; hero";
    for (const auto& played : s.heroPlayed)
        text += (&played == &*s.heroPlayed.begin() ? " " : ", ") + played.first + " " + std::to_string(played.second);
    if (s.heroPlayed.empty())
        text += " none";
    return String8(text.c_str());
}

u32 DemoSounds::getHeroPlayed(const char* name) {
    const DemoSoundState& s = state();
    const auto it = s.heroPlayed.find(name);
    return it == s.heroPlayed.end() ? 0 : it->second;
}

} // namespace ZOK
