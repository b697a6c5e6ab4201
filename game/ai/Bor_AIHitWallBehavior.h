#pragma once
// A thrown creature pinned against what it flew into: the ground AI asks
// canHitWall of a blocking event and hands it over (setData); the behaviour
// holds the mover off, lays the actor flat against the wall or ceiling
// (turned round when the template asks, never on a ceiling), pins its
// animation to the point of impact (the top of a low wall) and plays its
// action; when it ends, or the component switches away, the angle, facing
// and mover come back.
//
// Bor_AIHitWallBehavior_Template's fields, after the behaviour name: the
// hit-wall action (a tagged action template), low wall height, minimum
// wall height, flip on wall, minimum impact angle, a spare float.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class EventBlockedByPolyline;
class PhantomComponent;
class StickToPolylinePhysComponent;

class Bor_AIHitWallBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHitWallBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHitWallBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIHitWallBehavior_Template();
    ~Bor_AIHitWallBehavior_Template() override;
    Bor_AIHitWallBehavior_Template(const Bor_AIHitWallBehavior_Template&) = delete;
    Bor_AIHitWallBehavior_Template& operator=(const Bor_AIHitWallBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_hitWallAction = nullptr; // owned
    f32 m_lowWallHeight = 1.f;                    // below: pinned at the wall's top
    f32 m_minWallHeight = 0.5f;                   // below: not hit
    i32 m_flipOnWall = 0;
    Angle m_minImpactAngle; // 5 degrees
    f32 m_spareA = 2.f;     // read, unused
};

class Bor_AIHitWallBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHitWallBehavior, AIBehavior)

public:
    enum WallKind { WallKind_Wall = 0, WallKind_Ceiling = 1, WallKind_LowWall = 2 };
    static constexpr u32 WallKindInput = 0xF13826F1u;
    static constexpr u32 PolyLineClassCRC = 0x732A7AA3u;

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // 1 when the blocking event is an impact to pin on.
    int canHitWall(EventBlockedByPolyline* event);
    void setData(EventBlockedByPolyline* event);

    AIAction* getHitWallAction() const { return m_hitWallAction; }
    i32 getWallKind() const { return m_wallKind; }
    i32 isFlippedByHit() const { return m_flipped; }
    i32 isInAir() const { return m_inAir; }
    const Vec2d& getPinPoint() const { return m_pinPoint; }

private:
    const Bor_AIHitWallBehavior_Template* getHitWallTemplate() const;
    void startHitWall();
    void restoreAfterHitWall();

    PhantomComponent* m_phantomComponent = nullptr;
    StickToPolylinePhysComponent* m_stickPhys = nullptr;
    AIAction* m_hitWallAction = nullptr;
    i32 m_inAir = 0;
    i32 m_wallKind = 0;
    f32 m_savedAngle = 0.f;
    Vec2d m_savedPos = Vec2d(0.f, 0.f);
    i32 m_firstFrame = 0;
    i32 m_flipped = 0;
    ObjectRef m_polyline;
    u32 m_edgeIndex = 0xFFFFFFFFu;
    Vec2d m_contactPos = Vec2d(0.f, 0.f);
    Vec2d m_pinPoint = Vec2d(0.f, 0.f);
};

} // namespace ZOK
