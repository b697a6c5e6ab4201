#pragma once
// The ambiance of a cage map: the whole scene's colour changes in two steps
// as the map's two groups of cages open, and decor vanishes then appears
// in circles spreading from the actor.
//
// The actor's links name, by tag, the decor group that starts visible
// (VanishingTag), the one that starts invisible (AppearingTag) and the two
// cage groups (FirstCagesTag, SecondCagesTag), asked every frame whether
// they are open. The first group opening blends the colour from the first
// to the second colour and fades the visible group out from the actor
// outwards; the second group opening (never before the first) blends to
// the third colour and fades the invisible group in.
//
// Template record (positional): the three colours; the two blend durations
// (seconds); the near and far depth offsets of the colour primitive (ints);
// the fade width (seconds) and speed (units per second) of the first
// spread, then of the second; the extent added to the actor's box (an
// object block holding its minimum and maximum).
//
// Main thread only. The decor lists are gathered on the first frame; the
// spreads walk them each frame while they run, nothing after.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/AFTERFX.h"

namespace ZOK {

class Bor_CageMapAmbianceComponent_Template;
class LinkComponent;

class Bor_CageMapAmbianceComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CageMapAmbianceComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CageMapAmbianceComponent, MemoryId::mId_Factory)

public:
    static const StringID VanishingTag;   // 0xEE6CD660
    static const StringID AppearingTag;   // 0x6D95CA7A
    static const StringID FirstCagesTag;  // 0x70460753
    static const StringID SecondCagesTag; // 0x776C33ED
    // Below and above these fractions of a blend the colour is the start or
    // the end colour.
    static constexpr f32 SnapLow = 0.02f;
    static constexpr f32 SnapHigh = 0.98f;

    enum State : i32 {
        State_WaitFirst = 0,
        State_FirstChange = 1,
        State_WaitSecond = 2,
        State_SecondChange = 3,
        State_Done = 4
    };
    typedef SafeArray<ObjectRef, 16, MemoryId::mId_Gameplay> DecorList;

    Bor_CageMapAmbianceComponent();
    ~Bor_CageMapAmbianceComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }

    // State 0, the first colour, the link component; no spread running.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    // The colour primitive into the renderer's depth-sorted list.
    void Draw() override;
    // The actor's box grown by the template's extent (scaled, placed).
    void updateAABB();

    // The colour a fraction p into a blend from a to b, with the snaps.
    static Color blend(const Color& a, const Color& b, f32 p);
    // One decor object's alpha for a spread: the end alpha at once for a
    // speed or width of 0 or less (which would otherwise never end or give
    // no number), else the radial fade. 1 when it reached its end alpha.
    static i32 spreadAlpha(Pickable* pickable, const Vec2d& centre, f32 speed, f32 time, f32 width, int appear);

    i32 getState() const { return m_state; }
    f32 getTimer() const { return m_timer; }
    const Color& getColor() const { return m_color; }
    i32 getFirstOpen() const { return m_firstOpen; }
    i32 getSecondOpen() const { return m_secondOpen; }
    f32 getFirstSpreadTime() const { return m_firstSpreadTime; }
    f32 getSecondSpreadTime() const { return m_secondSpreadTime; }
    bool isFirstSpreadFinished() const { return m_firstSpreadFinished; }
    bool isSecondSpreadFinished() const { return m_secondSpreadFinished; }
    const AFTERFX& getPrimitive() const { return m_primitive; }
    const DecorList& getVanishing() const { return m_vanishing; }
    const DecorList& getAppearing() const { return m_appearing; }

private:
    const Bor_CageMapAmbianceComponent_Template* tpl() const;
    void gatherDecor();
    // The spread over one list; 1 when the last object reached its end.
    i32 spread(const DecorList& list, f32 speed, f32 time, f32 width, int appear) const;

    i32 m_state = State_WaitFirst;
    f32 m_timer = 0.f;
    Color m_color;
    bool m_firstFrameDone = false;
    i32 m_firstOpen = 0;
    i32 m_secondOpen = 0;
    f32 m_firstSpreadTime = 0.f;
    f32 m_secondSpreadTime = 0.f;
    bool m_firstSpreadFinished = true;
    bool m_secondSpreadFinished = true;
    LinkComponent* m_links = nullptr;
    DecorList m_vanishing;
    DecorList m_appearing;
    // The colour screen the renderer draws (after-effect kind 9); its
    // texture handles stay invalid.
    AFTERFX m_primitive;
};

class Bor_CageMapAmbianceComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CageMapAmbianceComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CageMapAmbianceComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_CageMapAmbianceComponent::GetClassCRCStatic(); }

    Color m_firstColor;
    Color m_secondColor;
    Color m_thirdColor;
    f32 m_firstDuration = 1.f;
    f32 m_secondDuration = 1.f;
    i32 m_nearOffset = -1000;
    i32 m_farOffset = 1000;
    f32 m_firstFadeWidth = 0.5f;
    f32 m_firstSpeed = 4.f;
    f32 m_secondFadeWidth = 0.5f;
    f32 m_secondSpeed = 4.f;
    AABB m_extent = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
};

} // namespace ZOK
