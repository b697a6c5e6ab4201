#pragma once
// Lists the players whose physical shape (their controller's phantom
// shape) overlaps the detection shape, with the index, dead, first-player,
// game-mode and radius rules of the template. The cheap tests come first;
// the detector's own box and sweep are computed at most once a frame.
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

class PlayerDetectorComponent_Template : public ShapeDetectorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(PlayerDetectorComponent_Template, ShapeDetectorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayerDetectorComponent_Template, MemoryId::mId_Factory)

public:
    // The shape detector's fields, then playerIndex, includeDead,
    // firstPlayerOnly, gameMode, radius.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_playerIndex = -1;
    i32 m_includeDead = 0;
    i32 m_firstPlayerOnly = 0;
    u32 m_gameMode = 0xFFFFFFFFu;
    f32 m_radius = -1.f;
};

class PlayerDetectorComponent : public ShapeDetectorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayerDetectorComponent, ShapeDetectorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayerDetectorComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
};

} // namespace ZOK
