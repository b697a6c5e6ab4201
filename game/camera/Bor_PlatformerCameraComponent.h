#pragma once
// The game's follow camera of the platform levels: the in-game camera whose
// subject hooks read the heroes' controllers (swing and climb locks,
// support, hanging, U-turns, wall slides, the move input, jumps, wind), the
// game manager's page-change sequence and the players' game modes. It makes
// itself main whenever every active player is in the platform mode, and
// answers the camera limiter query from its modifier zone's actor or, when
// that actor has no limiter, from its own template, with death margins only
// on the sides the level moves away from.
//
// Template record: the in-game camera's, then useEjectMargin (int),
// ejectMargin, ejectFlag (int), ejectValue, useDeathMargin (int),
// deathMargin, deathValue, deathFlag (int), useDeathMarginLead (int),
// deathMarginLead, deathValueLead (floats unless marked). No instance
// record.
//
// Main thread only.
#include "engine/camera/InGameCameraComponent.h"

namespace ZOK {

class Bor_EventQueryCameraLimiter;
class Bor_PlatformerCameraComponent_Template;

class Bor_PlatformerCameraComponent : public InGameCameraComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformerCameraComponent, InGameCameraComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformerCameraComponent, MemoryId::mId_Factory)

public:
    // The four sides of a limit, in this order.
    struct Limits {
        f32 left, right, top, bottom;
    };
    struct LimitSwitches {
        i32 left, right, top, bottom;
    };
    // A side not chosen lies this far out.
    static constexpr f32 FarSide = 100.f;

    Bor_PlatformerCameraComponent() {}
    // Leaves the game-wide mode-change registration.
    ~Bor_PlatformerCameraComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}
    // The base's loading, then the game-wide EventPlayerModeChanged.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // EventPlayerModeChanged: main when every active player is in mode 0.
    void onEvent(Event* event) override;

    void setSubjectStance(SubjectStance* stance) override;
    int isPlayingPageSequence(ObjectRef subject) override;
    int isPlayingShooter(ObjectRef subject) override;

    // The limiter query; other events are ignored.
    void onCameraEvent(Event* event) override;

    // Unanswered without a zone; the zone's actor answers first.
    void processQueryLimiter(Bor_EventQueryCameraLimiter* query);
    // The sides the level moves away from (direction above 0.5 in x: left;
    // below -0.5: right; with vertical, above 0.5 in y: bottom, below -0.5:
    // top) get value, the others FarSide; the switches say the same with 1
    // and 0.
    static Limits computeLimits(f32 value, const Vec2d& direction, int withVertical);
    static LimitSwitches computeLimits(const Vec2d& direction, int withVertical);

    const Bor_PlatformerCameraComponent_Template* getPlatformerTemplate() const;

private:
    i32 m_listening = 0; // registered with the event manager
};

class Bor_PlatformerCameraComponent_Template : public InGameCameraComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformerCameraComponent_Template, InGameCameraComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformerCameraComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlatformerCameraComponent::GetClassCRCStatic(); }

    i32 m_useEjectMargin = 1;
    f32 m_ejectMargin = -1.f; // every side
    i32 m_ejectFlag = 1;
    f32 m_ejectValue = 100.f;
    i32 m_useDeathMargin = 1;
    f32 m_deathMargin = 1.f; // the trailing sides
    f32 m_deathValue = 2.f;
    i32 m_deathFlag = 1;
    // Used instead of the three above while the director has a lead subject.
    i32 m_useDeathMarginLead = 1;
    f32 m_deathMarginLead = 1.f;
    f32 m_deathValueLead = 2.f;
};

} // namespace ZOK
