#pragma once
// The rules of play a level designer sets for one scene, pushed into the
// game's managers when the scene's world becomes active (the game
// interface's walk calls applyTemplateSettings).
//
// Template record (positional, eleven 32-bit values, no names): player
// limit (0: none), a game-manager flag, players crushable, enemies
// crushable, enemies take no damage, a cheat-manager flag, then the five
// global power-ups' switches. Of these, applying the settings pushes the
// players-crushable setting into the game manager; without a settings
// actor it stays off.
// WAITS: the other settings' pushes (player limit, enemies, cheat flag,
// power-ups) and the per-player instance data.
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

    u32 m_playerLimit = 0;
    i32 m_gameManagerFlag = 0;
    i32 m_playersCrushable = 0;
    i32 m_enemiesCrushable = 1;
    i32 m_enemiesNoDamage = 0;
    i32 m_cheatFlag = 1;
    i32 m_powerUps[5] = {}; // in the record's order
};

class Bor_SceneSettingsComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SceneSettingsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SceneSettingsComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The template's settings into the game's managers; nothing without a
    // template or a game manager.
    virtual void applyTemplateSettings();
};

} // namespace ZOK
