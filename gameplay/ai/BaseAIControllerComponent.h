#pragma once
// The base of the locomotion controllers: the components that turn an AI's
// wishes (a move input each frame) into movement on its physics. It caches
// the actor's physics component at load and keeps this frame's and the
// previous frame's move input. No factory makes one: the ground controller
// derives from it.
//
// BaseAIControllerComponent_Template has no fields of its own.
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PhysComponent;

class BaseAIControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(BaseAIControllerComponent, ActorComponent)

public:
    BaseAIControllerComponent() : m_physComponent(nullptr), m_moveInput(0.f, 0.f), m_prevMoveInput(0.f, 0.f) {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int& valid) override { valid = 1; }

    PhysComponent* getPhysComponent() const { return m_physComponent; }
    const Vec2d& getMoveInput() const { return m_moveInput; }
    void setMoveInput(const Vec2d& input) { m_moveInput = input; }
    const Vec2d& getPrevMoveInput() const { return m_prevMoveInput; }
    // This frame's and the previous frame's move input both.
    void setMoveInputs(const Vec2d& v) {
        m_moveInput = v;
        m_prevMoveInput = v;
    }

protected:
    PhysComponent* m_physComponent;
    Vec2d m_moveInput;     // this frame's wish
    Vec2d m_prevMoveInput; // the previous frame's
};

class BaseAIControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BaseAIControllerComponent_Template, TemplateActorComponent)
};

} // namespace ZOK
