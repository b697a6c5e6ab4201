#pragma once
// The rules of play a level designer sets for one scene, pushed into the
// game's managers at two moments: the template's settings when the scene's
// world becomes active (the game interface's walk calls
// applyTemplateSettings), the per-player instance settings when the instance
// data is read in the edit mode (not on a cooked scene read).
//
// Template record (positional, eleven 32-bit values, no names): player
// limit (0: none), a game-manager flag, players crushable, enemies
// crushable, enemies take no damage, a cheat-manager flag, then the five
// global power-ups' switches. Each activation copies fields 1 to 6 over the
// previous ones; a power-up switched on stays on (a zero never disables).
//
// Instance data: one PlayerData per player slot (the array only in the
// instance-data modes, flags 0xC3; at most MaxPlayerData entries, each one
// object block). Nothing is saved by this component.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_SceneSettingsComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SceneSettingsComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SceneSettingsComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    enum : u32 { PowerUpCount = 5 };
    // The global power-ups fields 7 to 11 switch on, in the record's order.
    static const StringID PowerUpIds[PowerUpCount];

    u32 m_playerLimit = 0;
    i32 m_gameManagerFlag = 0;
    i32 m_playersCrushable = 0;
    i32 m_enemiesCrushable = 1;
    i32 m_enemiesNoDamage = 0;
    i32 m_cheatFlag = 1;
    i32 m_powerUps[PowerUpCount] = {}; // in the record's order
};

class Bor_SceneSettingsComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SceneSettingsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SceneSettingsComponent, MemoryId::mId_Factory)

public:
    // One player slot's settings.
    struct PlayerData {
        i32 m_first = 0;      // stored only (1 for player 0 at construction)
        i32 m_invincible = 0; // copied to the player's record
        u32 m_third = 0;      // cooked-data modes only; stored only
        u32 m_fourth = 0;     // cooked-data modes only; stored only
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };
    // More entries than any game has players is bad data.
    enum : u32 { MaxPlayerData = 16 };
    typedef SafeArray<PlayerData, 4, MemoryId::mId_Gameplay> PlayerDataArray;

    // One zeroed entry per player slot of the game manager; the first
    // entry's first field 1.
    Bor_SceneSettingsComponent();
    ~Bor_SceneSettingsComponent() override {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The array in the instance-data modes; then, on an edit-mode read that
    // the serializer does not mark as a load without fix-ups,
    // postLoadProperties. A count beyond the bytes left or above
    // MaxPlayerData fails the read with an empty array.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The template's settings into the game's managers; nothing without a
    // template or a game manager.
    virtual void applyTemplateSettings();
    // The invincible flags into the players' records: the array grows to the
    // player count (zeroed entries); slots without a record are skipped.
    void applyInstanceSettings();
    void postLoadProperties() { applyInstanceSettings(); }
    // Only an identifier the power-up manager knows as global.
    static void enablePowerup(const StringID& id, int value);

    // Template settings applied over the run (the program's closing report).
    static u32 s_appliedTotal;

    PlayerDataArray& getPlayerData() { return m_playerData; }
    const PlayerDataArray& getPlayerData() const { return m_playerData; }

private:
    PlayerDataArray m_playerData;
};

} // namespace ZOK
