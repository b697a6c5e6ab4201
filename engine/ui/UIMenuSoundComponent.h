#pragma once
// The menu sound player: a component that plays the sound matching each
// menu action it receives. It registers itself with the UI menu manager
// when its actor is loaded and unregisters when its actor clears its
// components; the sounds themselves belong to the class that implements it.
//
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"

namespace ZOK {

class UIMenuSoundComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuSoundComponent, ActorComponent)

public:
    // One menu action: the page, the action (an input action or a page
    // sound action) and the item selected when it happened.
    virtual void onAction(const StringID& menu, const StringID& action, const StringID& item) = 0;
    virtual void stopAllSounds() = 0;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Registers with the UI menu manager (when it exists).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Unregisters.
    void onActorClearComponents() override;
};

} // namespace ZOK
