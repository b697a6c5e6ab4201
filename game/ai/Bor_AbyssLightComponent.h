#pragma once
// A light of the abyss: the engine's light on an actor of the dark deep
// water, with a circular radius its owners change at any time and a fade-out
// they start. While the fade runs (the stop timer is not negative) the radius
// shrinks linearly from the radius the fade began with to 0 over the stop
// duration; at 0 the fade ends (timer -1) and, when the owner asked for it,
// the light's actor goes: disabled when it was spawned, else its destruction
// is requested. A stop duration not above 0 ends the fade at the next update.
//
// Each update the lit radii follow the radius (far = radius, near = radius
// - 1), and a glow breathes around the light: a textured quad whose alpha,
// size and circular wobble follow a random period (a period not above 0
// holds the breathing at its time-0 values). The light sits on the end of
// the template's bone when the actor's animation has it, else on the actor,
// plus the owner's offset. A loop sound plays while it is active, its
// "Light_Volume" input following radius / base radius (capped at 1; a base
// radius not above 0 gives 1 for any radius above 0).
//
// Active lights are listed in a registry (activation order; a removal swaps
// the last one into the gap) that answers whether a segment touches any of
// them; a light leaves it when it becomes inactive, when its actor clears
// its components and when it is destroyed.
//
// It lives beside the AI bases because the creatures that carry such a light
// (the angler fish) and the dark zones' own kinds both reach its fields.
//
// Bor_AbyssLightComponent_Template's fields, after the light's: base radius
// (the radius at load), use-glow flag, glow texture, glow depth, glow size
// factor, bone, breathing period min and max, alpha variation, size
// variation, wobble radius, loop sound.
//
// Scene data only, not in checkpoints; main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"
#include "gameplay/fx/LightComponent.h"

namespace ZOK {

class AnimLightComponent;
class SoundComponent;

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
    static constexpr u32 GlowVertexCount = 6; // the buffer's; four form the quad
    static constexpr u32 GlowIndexCount = 6;
    static constexpr u32 InvalidSound = 0xFFFFFFFFu;

    Bor_AbyssLightComponent();
    // Leaves the registry and gives back the glow.
    ~Bor_AbyssLightComponent() override;

    // The light's load, then the radius becomes the template's base radius;
    // the glow's texture and mesh; the actor's animation and sound.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The lit radii, the light's update, the fade, the breathing, the glow's
    // vertices and the sound's volume.
    void Update(f32 dt) override;
    // The glow, when it has a texture and the radius is above 0.
    void Draw() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;

    // The fade alone (Update runs it after the light's own work).
    void updateStop(f32 dt);
    bool isStopping() const { return m_stopTimer >= 0.f; }
    // The breathing alone.
    void updateVariations(f32 dt);
    // The glow quad's vertices from the centre, the radius and the breathing.
    void computeVertexBuffer();
    // The light's centre: the end of the template's bone when the animation
    // has it, else the actor's position; plus the offset.
    Vec2d get2DPos() const;

    // True when the segment from start along the unit direction over length
    // (or from a to b) touches an active abyss light. A segment whose ends
    // are one point tests that point.
    static bool segmentIntersectWithLight(const Vec2d& start, const Vec2d& dir, f32 length);
    static bool segmentIntersectWithLight(const Vec2d& a, const Vec2d& b);
    static const SafeArray<Bor_AbyssLightComponent*>& getInstances() { return ms_instances; }

    // "Light_Volume" for a radius against the base radius.
    static f32 volumeFor(f32 radius, f32 baseRadius);

    // Written by owners.
    f32 m_radius = 0.f;
    Vec2d m_offset = Vec2d(0.f, 0.f);
    f32 m_stopDuration = 0.f;    // seconds the current fade lasts
    f32 m_stopTimer = -1.f;      // seconds left in the fade; negative: no fade
    f32 m_stopStartRadius = 0.f; // radius when the fade began
    bool m_destroyWhenStopped = false;

    // --- for the tests and the report ---
    bool isRegistered() const { return m_registered; }
    f32 getGlowAlpha() const { return m_glowAlpha; }
    f32 getGlowSizeDelta() const { return m_glowSizeDelta; }
    const Vec2d& getGlowWobble() const { return m_glowWobble; }
    f32 getVariationTime() const { return m_variationTime; }
    f32 getVariationPeriod() const { return m_variationPeriod; }
    void setVariation(f32 time, f32 period) {
        m_variationTime = time;
        m_variationPeriod = period;
    }
    const VertexPCT* getGlowVertices() const { return m_glowVertices; }
    const ZOK_Mesh& getGlowMesh() const { return m_glowMesh; }
    const ResourceID& getTextureId() const { return m_textureId; }
    u32 getSoundHandle() const { return m_soundHandle; }

private:
    const Bor_AbyssLightComponent_Template* getAbyssTemplate() const;
    void registerLight();
    void unregisterLight();
    void loadTexture();
    void freeTexture();
    void createMesh();
    void destroyMesh();
    void startSound();
    void stopSound();
    void updateSound();

    static SafeArray<Bor_AbyssLightComponent*> ms_instances;

    f32 m_variationTime = 0.f;
    f32 m_variationPeriod = 0.f;
    f32 m_glowAlpha = 1.f;
    f32 m_glowSizeDelta = 0.f;
    Vec2d m_glowWobble = Vec2d(0.f, 0.f);
    AnimLightComponent* m_animComponent = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    u32 m_soundHandle = InvalidSound;
    ResourceID m_textureId;
    ZOK_Mesh m_glowMesh;
    ZOK_IndexBuffer* m_glowIndices = nullptr;
    VertexPCT m_glowVertices[GlowVertexCount];
    bool m_registered = false;
};

} // namespace ZOK
