#pragma once
// The root of the ground walkers' behaviours: an AI behaviour that knows the
// actor's polyline mover. Never made on its own: its template makes no
// behaviour. Behaviours that do not walk (fish and the like) stand on it
// alone and may run on an actor without a mover.
//
// Bor_AIGroundBaseBehavior_Template holds only the behaviour's name.
//
// Main thread only.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIGroundBaseBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundBaseBehavior_Template, TemplateAIBehavior)
};

class Bor_AIGroundBaseBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundBaseBehavior, AIBehavior)

public:
    Bor_AIGroundBaseBehavior() : m_physComponent(nullptr) {}
    ~Bor_AIGroundBaseBehavior() override {}
    // Nothing beyond the AI behaviour's check.
    void validate(int& valid) override { AIBehavior::validate(valid); }
    // Caches the mover (null when the actor has none).
    void onActorLoaded(Pickable::HotReloadType type) override;

    StickToPolylinePhysComponent* getPhysComponent() const { return m_physComponent; }

protected:
    StickToPolylinePhysComponent* m_physComponent;
};

} // namespace ZOK
