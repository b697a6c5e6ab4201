#pragma once
// The bubble that keeps a player in sight when its character leaves the
// camera's view: after the appear delay it fades in at the screen edge
// nearest the character (kept the template's margin in from the edges),
// its arrow bone turned towards the character, and follows it there; once
// the character is back it waits the disappear delay and fades out where
// it was. The bubble is the actor's animation, whose opacity is the fade.
//
// Template only (no instance record, nothing in checkpoints); positions are
// screen pixels (y down). Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class Bor_PlayerOffScreenIconComponent_Template;
class Player;

class Bor_PlayerOffScreenIconComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerOffScreenIconComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerOffScreenIconComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onResourceReady() override;

    // Places the bubble for the character and turns its arrow.
    void positionBubble();

    // The bubble's place for a projected point (y flipped, H - y) on a
    // screen of height h: clamped inside the margin, flipped back.
    static Vec2d clampToScreen(const Vec2d& flipped, const Vec2d& margin, f32 w, f32 h);
    // The unit direction from the bubble to the character (both in the
    // flipped frame); (0, 0) when they meet.
    static Vec2d arrowDirection(const Vec2d& flippedTarget, const Vec2d& flippedBubble);

    u32 getPlayerIndex() const { return m_playerIndex; }
    i32 isShown() const { return m_isShown; }
    f32 getStateTimer() const { return m_stateTimer; }
    const Vec2d& getLastPos() const { return m_lastPos; }
    i32 getArrowBone() const { return m_arrowBone; }
    // The bubble's opacity (its animation's; 0 without one).
    f32 getAlpha() const;
    // The bubble is fading in, shown or fading out.
    bool isOnScreen() const { return getAlpha() > 0.f; }

private:
    const Bor_PlayerOffScreenIconComponent_Template* tpl() const;
    // The off-screen test of the frame's step 2.
    bool computeShown(Player& player, Actor& character) const;

    Player* m_player = nullptr;
    Actor* m_playerActor = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    i32 m_arrowBone = -1;
    i32 m_isShown = 0;
    f32 m_stateTimer = 0.f; // seconds since m_isShown last changed
    Vec2d m_lastPos = Vec2d(0.f, 0.f);
    u32 m_playerIndex = NoPlayer;
    f32 m_alphaNoAnim = 0.f; // the fade without an animation component
};

class Bor_PlayerOffScreenIconComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerOffScreenIconComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerOffScreenIconComponent_Template, MemoryId::mId_Factory)

public:
    Bor_PlayerOffScreenIconComponent_Template() : m_arrowBoneName("arrow") {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlayerOffScreenIconComponent::GetClassCRCStatic(); }

    // In the record's order.
    StringID m_arrowBoneName;
    Vec2d m_screenMargin = Vec2d(0.f, 0.f); // pixels kept from the screen edges
    f32 m_appearDelay = 0.f;                // seconds
    f32 m_fadeInDuration = 0.f;             // seconds; 0 or less: at once
    f32 m_disappearDelay = 0.f;             // seconds
    f32 m_fadeOutDuration = 0.f;            // seconds; 0 or less: at once
};

} // namespace ZOK
