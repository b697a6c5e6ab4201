#pragma once
// Moves and fades a screen-space cursor actor from the input adapter's
// touch queries: a released touch fades the actor's graphic component out
// over a second, a held touch puts the actor at the touch point, a pressed
// touch fades it in. Only the first query that answers yes acts in a frame.
// The console's input adapter never reports a touch, so there the cursor
// stays where onActorLoaded put it. Neither it nor its template has a
// serialised field.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class TpControlerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TpControlerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TpControlerComponent, MemoryId::mId_Factory)

public:
    // The graphic component that receives the fades, found by class CRC.
    static constexpr u32 GraphicComponentCRC = 0x804757FEu;
    // The fades last a second.
    static constexpr f32 FadeDuration = 1.f;

    TpControlerComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // The cursor's size (90, 90) and its place (100, 100), in front (-1).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Without an input adapter nothing happens.
    void Update(f32 dt) override;

private:
    // EventShow to the actor's graphic component (none: nothing).
    void showCursor(f32 alpha);
};

class TpControlerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TpControlerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TpControlerComponent_Template, MemoryId::mId_Factory)

public:
    TpControlerComponent_Template() {}

    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TpControlerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
