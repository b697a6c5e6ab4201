#pragma once
// A large ship of the shooter levels: a multi-piece enemy (its cannons and
// fittings are pieces) tinted by depth fog. The farther the ship stands
// behind the camera's plane, the stronger the fog, up to full over the fog
// distance. The colour and distance come from the template, the placed
// instance or, once one arrives, a dynamic fog event (from the level's fog
// objects or a parent ship), whose colour is blended in over a quarter of a
// second. The ship passes its fog to every bound child (child ships take it
// as their own dynamic fog) and feeds an animation input with the time
// since it was last hit on a bouncing surface (capped at 99 s).
//
// Bor_ShooterPirateShipAIComponent_Template's fields, after the multi-piece
// template's: hit input (an animation input name), fog-always (0), template
// fog colour (a Vec3d of 0..255 channels, black), template fog distance
// (1). The instance's fields, in placed-instance data only: use-template-fog
// (1), then, only when it is 0, the fog colour (black, alpha 1) and
// distance (30). Run-time fog state is not serialised.
//
// Main thread only.
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"

namespace ZOK {

class Bor_ShooterPirateShipAIComponent_Template : public Bor_MultiPiecesActorAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterPirateShipAIComponent_Template, Bor_MultiPiecesActorAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterPirateShipAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterPirateShipAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_hitInput;
    i32 m_fogAlways = 0;
    Vec3d m_fogColor = Vec3d(0.f, 0.f, 0.f); // channels in 0..255
    f32 m_fogDistance = 1.f;
};

class Bor_ShooterPirateShipAIComponent : public Bor_MultiPiecesActorAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterPirateShipAIComponent, Bor_MultiPiecesActorAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterPirateShipAIComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 BlendTime = 0.25f;      // seconds a new dynamic fog takes to come in
    static constexpr f32 MaxTimeSinceHit = 99.f; // seconds

    Bor_ShooterPirateShipAIComponent() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    void processHit(HitStim* stim) override;
    void onPieceHit(Actor* piece) override;

    // The base colour taken again and the fog applied at the current depth.
    void preChangeProperties();
    // The fog at depth z: strength from the distance behind the camera's
    // plane, passed to the children and the ship's own look.
    void applyFog(f32 z);

    const Bor_ShooterPirateShipAIComponent_Template* getShipTemplate() const;
    const Color& getFogColor() const { return m_fogColor; }
    const Color& getTargetColor() const { return m_targetColor; }
    f32 getBlendTimeLeft() const { return m_blendTimeLeft; }
    f32 getTimeSinceHit() const { return m_timeSinceHit; }
    i32 hasDynamicFog() const { return m_dynamicFogSet; }
    f32 getFogDistance() const;

    // Placed-instance fields.
    i32 m_useTemplateFog = 1;
    Color m_instanceFogColor = Color(0.f, 0.f, 0.f, 1.f);
    f32 m_instanceFogDistance = 30.f;

private:
    void computeBaseColor();
    f32 cameraDepth() const;

    f32 m_timeSinceHit = MaxTimeSinceHit;
    Color m_fogColor = Color(0.f, 0.f, 0.f, 0.f);
    Color m_targetColor = Color(0.f, 0.f, 0.f, 0.f);
    f32 m_blendTimeLeft = 0.f;
    f32 m_lastCameraDepth = 0.f;
    f32 m_cameraDepthOffset = 0.f;
    i32 m_dynamicFogSet = 0;
    Color m_dynamicFogColor = Color(0.f, 0.f, 0.f, 1.f);
    f32 m_dynamicFogDistance = 30.f;
};

} // namespace ZOK
