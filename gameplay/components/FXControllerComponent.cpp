/*
 * Keeps the list of running effects and gives each one a handle through which it can be found,
 * moved or stopped. Both start methods end in playMaterialFX, which is where entries are added,
 * and stopFX is what takes them out one by one.
 */
#include "gameplay/components/FXControllerComponent.h"

#include "engine/actors/Actor.h"

namespace ZOK {

u32 FXControllerComponent::playFX(const StringID& name) { return playMaterialFX(name, nullptr); }

u32 FXControllerComponent::playMaterialFX(const StringID& name, const GameMaterial_Template* material) {
    if (!name.isValid())
        return InvalidHandle;
    // Handles count up and skip the invalid value when they wrap.
    if (m_nextHandle == InvalidHandle)
        m_nextHandle = 0;
    // The last handle given before a wrap is 0xFFFFFFFE; the counter then equals InvalidHandle,
    // and the next start resets it to 0.
    const u32 handle = m_nextHandle++;
    // The position is taken once, at the start. A moving actor does not carry the entry along;
    // setFXPos has to be called for that.
    const Vec3d pos = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    m_playing.push_back({handle, name, material, pos});
    ++m_startCount;
    return handle;
}

// The pointer leads into the array itself, so it should not be kept across a start or a stop:
// stopping an effect can put another entry in the same slot.
const FXControllerComponent::PlayingFx* FXControllerComponent::find(u32 handle) const {
    for (u32 i = 0; i < m_playing.size(); ++i)
        if (m_playing[i].m_handle == handle)
            return &m_playing[i];
    return nullptr;
}

void FXControllerComponent::stopFX(u32 handle, int) {
    for (u32 i = 0; i < m_playing.size(); ++i) {
        if (m_playing[i].m_handle != handle)
            continue;
        // Order does not matter: the last entry takes the freed place.
        m_playing[i] = m_playing[m_playing.size() - 1];
        m_playing.pop_back();
        return;
    }
}

void FXControllerComponent::setFXPos(u32 handle, const Vec3d& pos) {
    for (u32 i = 0; i < m_playing.size(); ++i)
        if (m_playing[i].m_handle == handle)
            m_playing[i].m_pos = pos;
}

} // namespace ZOK
