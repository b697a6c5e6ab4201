#pragma once
// A floating platform that bobs: a spring pulls it toward a point that
// dips below its initial place by up to the bob amplitude and comes back
// over the bob period (both drawn anew at each period's end), against its
// speed and the AI's gravity. Loaded by a user as heavy as the sink weight
// or more, it stops bobbing: gravity pulls it down against its damping
// until it is below its sink anchor (Bor_SubAnchorComponent, 0x5B4EE366),
// then a spring holds it at the anchor (its initial place without an anchor
// component). It never ends by itself. A period of 0 gives no bob.
//
// Bor_AICornFloatAction_Template's fields, after the action's, ten floats:
// the smallest amplitude (read, then read again: the fourth value holds),
// shortest period (1), longest period (2), smallest amplitude (1), largest
// amplitude (2), bob stiffness (1), damping (1), sink weight (1), sunk
// stiffness (1), sunk damping (1); the animation defaults to "Float". The
// animation input 0x8EF46B43 tells whether anybody stands on it.
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_SubAnchorComponent;
class PhysComponent;
class PolylineComponent;

class Bor_AICornFloatAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AICornFloatAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AICornFloatAction_Template, MemoryId::mId_Factory)

public:
    Bor_AICornFloatAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_minPeriod;
    f32 m_maxPeriod;
    f32 m_minAmplitude;
    f32 m_maxAmplitude;
    f32 m_bobStiffness;
    f32 m_damping;
    f32 m_sinkWeight;
    f32 m_sunkStiffness;
    f32 m_sunkDamping;
};

class Bor_AICornFloatAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AICornFloatAction, AIAction)

public:
    static constexpr u32 SinkAnchor = 0x5B4EE366u;
    static constexpr u32 LoadedInput = 0x8EF46B43u;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void update(f32 dt) override;
    void updateAnimInputs() override;

    // One frame under the heaviest user weight w (the polyline's).
    void step(f32 dt, f32 w);
    // The bob point's drop below the initial place at a phase of the period
    // (0 for a period of 0).
    static f32 bobDrop(f32 amplitude, f32 period, f32 timer);

    int isLoaded() const { return m_loaded; }
    int isSunk() const { return m_sunk; }
    f32 getBobTimer() const { return m_bobTimer; }
    f32 getBobPeriod() const { return m_bobPeriod; }
    f32 getBobAmplitude() const { return m_bobAmplitude; }

private:
    PhysComponent* m_phys = nullptr;
    PolylineComponent* m_polyline = nullptr;
    Bor_SubAnchorComponent* m_anchor = nullptr;
    int m_loaded = 0;
    int m_sunk = 0;
    f32 m_bobTimer = 0.f;
    f32 m_bobPeriod = 0.f;
    f32 m_bobAmplitude = 0.f;
};

} // namespace ZOK
