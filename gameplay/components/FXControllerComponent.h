#pragma once
// The effect controller of an actor: starts the named sounds and particle
// effects of its template on events and animation markers. The player
// controller and its states find it on their actor and hand it on.
//
// What is here is the controller's running list: an effect started by name
// (plain, or in the variant of a game material) gets a handle and stays
// listed until it is stopped; its position can be moved; the controller
// also keeps the material its owner stands on. The effects' own drawing
// comes with the effect bank.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"

namespace ZOK {

class GameMaterial_Template;
class ZOK_ParticleGenerator;

class FXControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FXControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FXControllerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 InvalidHandle = 0xFFFFFFFFu;

    // One running effect.
    struct PlayingFx {
        u32 m_handle;
        StringID m_name;
        const GameMaterial_Template* m_material; // null for a plain effect
        Vec3d m_pos;
    };

    FXControllerComponent() {}
    ~FXControllerComponent() override { m_playing.setCapacity(0); }

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // Starts the named effect at the actor's position; its handle, or
    // InvalidHandle for the invalid name.
    u32 playFX(const StringID& name);
    // The same in the variant of that material (none: the plain effect).
    u32 playMaterialFX(const StringID& name, const GameMaterial_Template* material);
    // Stops a running effect; an unknown handle does nothing.
    void stopFX(u32 handle, int immediate);
    void setFXPos(u32 handle, const Vec3d& pos);
    // The effect's particle generator: none until the effect bank draws them.
    ZOK_ParticleGenerator* getParticleGenerator(u32 handle, const StringID& name) const { return nullptr; }

    bool isPlaying(u32 handle) const { return find(handle) != nullptr; }
    // The running effect of that handle, or null.
    const PlayingFx* find(u32 handle) const;
    const SafeArray<PlayingFx, 8, MemoryId::mId_Gameplay>& getPlaying() const { return m_playing; }
    // Effects started since construction (a stop does not lower it).
    u32 getStartCount() const { return m_startCount; }

    // The game material the owner stands on (invalid for none).
    const StringID& getCurrentMaterial() const { return m_currentMaterial; }
    void setCurrentMaterial(const StringID& material) { m_currentMaterial = material; }

private:
    SafeArray<PlayingFx, 8, MemoryId::mId_Gameplay> m_playing;
    u32 m_nextHandle = 0;
    u32 m_startCount = 0;
    StringID m_currentMaterial;
};

static_assert(FXControllerComponent::GetClassCRCStatic() == 0x8D4FFFB6u, "the class CRC data names");

} // namespace ZOK
