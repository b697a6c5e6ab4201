#pragma once
// The dead-soul display: while its player's character waits in its dead-soul
// state for a partner to revive it (and some active player still lives),
// the actor follows the character and plays its effect in the colour of the
// player's identity. When the last living player dies too, every dead soul
// stops.
//
// Template only (no instance record, nothing in checkpoints). Main thread
// only.
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class FXControllerComponent;
class Player;

class Bor_PlayerDeadSoul2DComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerDeadSoul2DComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerDeadSoul2DComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;
    static constexpr u32 NoHandle = 0xFFFFFFFFu;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // The frame's rule: an active player in the dead-soul state while more
    // players are active than dead.
    static bool computeShown(bool active, bool inDeadSoul, u32 activePlayers, u32 deadPlayers);
    // On: the effect plays and its handle is kept; off: it stops.
    void toggleFX(bool on);
    void updateActor3DPosition(const Vec3d& position);
    // The playing effect's particle generators take the identity's colour.
    void updateFXColor(const Player& player);

    u32 getPlayerIndex() const { return m_playerIndex; }
    i32 isShown() const { return m_isShown; }
    u32 getFxHandle() const { return m_fxHandle; }

private:
    FXControllerComponent* m_fxController = nullptr;
    i32 m_isShown = 0;
    u32 m_playerIndex = NoPlayer;
    u32 m_fxHandle = NoHandle;
};

class Bor_PlayerDeadSoul2DComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerDeadSoul2DComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerDeadSoul2DComponent_Template, MemoryId::mId_Factory)

public:
    Bor_PlayerDeadSoul2DComponent_Template() : m_fxName("BubbleView") {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlayerDeadSoul2DComponent::GetClassCRCStatic(); }

    StringID m_fxName; // the effect played while shown
};

} // namespace ZOK
