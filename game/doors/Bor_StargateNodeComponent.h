#pragma once
// A node of a star gate's chain: the star-gate sequence flies the players
// from node to node, along the children of each node's link component, and
// finds the nodes by this component. It has no data of its own and does
// nothing by itself.
//
// Bor_StargateNodeComponent_Template, in its stored order: the node's kind
// (1: a teleport node, where the flight stops behind a fade and goes on
// from the node linked to it; 0: a plain node), the delay before the screen
// fades back in when the flight goes on from this node, the fade's
// duration, and the time factor of the leg that ends at this node.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_StargateNodeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StargateNodeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StargateNodeComponent_Template, MemoryId::mId_Factory)

public:
    enum Kind : i32 { Kind_Plain = 0, Kind_Teleport = 1 };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    bool isTeleport() const { return m_kind == Kind_Teleport; }

    i32 m_kind = Kind_Plain;
    f32 m_fadeInDelay = 0.f;
    f32 m_fadeDuration = 1.f;
    f32 m_timeFactor = 1.f;
};

class Bor_StargateNodeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StargateNodeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StargateNodeComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    const Bor_StargateNodeComponent_Template* getNodeTemplate() const;
};

} // namespace ZOK
