#pragma once
// A light of the abyss: the engine's light on an actor of the dark deep
// water, with a circular radius its owners change at any time and a fade-out
// they start. While the fade runs (the stop timer is not negative) the radius
// shrinks linearly from the radius the fade began with to 0 over the stop
// duration; at 0 the fade ends (timer -1) and, when the owner asked for it,
// the light's actor goes: disabled when it was spawned, else its destruction
// is requested. A stop duration not above 0 ends the fade at the next update.
//
// It lives beside the AI bases because the creatures that carry such a light
// (the angler fish) and the dark zones' own kinds both reach its fields.
//
// Bor_AbyssLightComponent_Template's fields, after the light's: base radius
// (the radius at load), use-glow flag, glow texture, glow depth, glow size
// factor, bone, breathing period min and max, alpha variation, size
// variation, wobble radius, loop sound.
// WAITS: «Abyss light and the creatures of darkness»: the glow quad, the
// breathing, the loop sound, the lit radii following m_radius, the bone
// anchor and the registry of active lights with its segment test (the dark
// zones' abyss light).
//
// Scene data only, not in checkpoints; main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/fx/LightComponent.h"

namespace ZOK {

class Bor_AbyssLightComponent_Template : public LightComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AbyssLightComponent_Template, LightComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AbyssLightComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_baseRadius = 2.f; // radius at load
    i32 m_useGlow = 1;
    Path m_texturePath;
    f32 m_glowDepth = 0.f;
    f32 m_glowSizeFactor = 0.5f; // half-size of the glow as a fraction of the radius
    StringID m_boneName;         // invalid: the actor's position
    f32 m_periodMin = 1.f;       // seconds
    f32 m_periodMax = 2.f;       // seconds
    f32 m_alphaVariation = 0.15f;
    f32 m_sizeVariation = 0.1f;
    f32 m_wobbleRadius = 0.2f;
    StringID m_loopSound; // invalid: silent
};

class Bor_AbyssLightComponent : public LightComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AbyssLightComponent, LightComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AbyssLightComponent, MemoryId::mId_Factory)

public:
    // The light's load, then the radius becomes the template's base radius.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The light's update, then the fade.
    void Update(f32 dt) override;

    // The fade alone (Update runs it after the light's own work).
    void updateStop(f32 dt);
    bool isStopping() const { return m_stopTimer >= 0.f; }
    // The light's centre: the actor's position plus the offset.
    Vec2d get2DPos() const;

    // Written by owners.
    f32 m_radius = 0.f;
    Vec2d m_offset = Vec2d(0.f, 0.f);
    f32 m_stopDuration = 0.f;    // seconds the current fade lasts
    f32 m_stopTimer = -1.f;      // seconds left in the fade; negative: no fade
    f32 m_stopStartRadius = 0.f; // radius when the fade began
    bool m_destroyWhenStopped = false;

private:
    const Bor_AbyssLightComponent_Template* getAbyssTemplate() const;
};

} // namespace ZOK
