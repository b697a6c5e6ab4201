#pragma once
// The rules of play a level designer sets for one scene, pushed into the
// game's managers when the scene's world becomes active (the game
// interface's walk calls applyTemplateSettings). The settings and their
// template come with the collectibles and level meta; until then applying
// them changes nothing.
#include "engine/actors/ActorComponent.h"

namespace ZOK {

class Bor_SceneSettingsComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SceneSettingsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SceneSettingsComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The template's settings into the game's managers.
    virtual void applyTemplateSettings() {}
};

} // namespace ZOK
