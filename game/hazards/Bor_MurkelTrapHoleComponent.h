#pragma once
// The visible hole of a Murkel trap: an animated actor whose animation shows
// whether the hole is open. It has no logic of its own: the trap, which holds
// a reference to the hole's actor, writes its open state into m_holeOpen at
// every update, and the hole hands it to its animation as an input.
//
// At load it plays its start animation and registers as the animated
// component's input provider; without an animated component or without a
// start animation it sets no input at all.
//
// Bor_MurkelTrapHoleComponent_Template's record: the start animation
// (StringID). No instance record. Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AnimatedComponent;

class Bor_MurkelTrapHoleComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MurkelTrapHoleComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MurkelTrapHoleComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_startAnim; // played at load; invalid: none
};

class Bor_MurkelTrapHoleComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_MurkelTrapHoleComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MurkelTrapHoleComponent, MemoryId::mId_Factory)

public:
    // The animated component's input that receives the open state.
    static constexpr u32 HoleOpenInput = 0x3A73F084u;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void updateAnimInput() override;

    // Written by the trap at every update: 1 while the hole is open.
    void setHoleOpen(int open) { m_holeOpen = open; }
    int getHoleOpen() const { return m_holeOpen; }
    AnimatedComponent* getAnimComponent() const { return m_animComponent; }

private:
    const Bor_MurkelTrapHoleComponent_Template* getHoleTemplate() const {
        return static_cast<const Bor_MurkelTrapHoleComponent_Template*>(m_template);
    }

    int m_holeOpen = 0;
    AnimatedComponent* m_animComponent = nullptr;
};

} // namespace ZOK
