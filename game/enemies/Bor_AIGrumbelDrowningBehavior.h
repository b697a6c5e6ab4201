#pragma once
// A Grumbel in water: plays its drown action, then its drowned action, and
// dies (no health left, the behaviour finished). It stands on the water
// base, whose update measures the actor against the water the component
// gave it. An empty drown slot never ends: the Grumbel stays in the water
// as it is.
//
// Bor_AIGrumbelDrowningBehavior_Template's fields, after the water base's
// (name, gravity multiplier): the drown and drowned action slots (each its
// class CRC under "NAME", then its fields). The template owns both.
//
// Main thread only; nothing is allocated per frame.
#include "game/ai/Bor_AIWaterBaseBehavior.h"

namespace ZOK {

class Bor_AIGrumbelDrowningBehavior_Template : public Bor_AIWaterBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelDrowningBehavior_Template, Bor_AIWaterBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelDrowningBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGrumbelDrowningBehavior_Template() {}
    ~Bor_AIGrumbelDrowningBehavior_Template() override;
    Bor_AIGrumbelDrowningBehavior_Template(const Bor_AIGrumbelDrowningBehavior_Template&) = delete;
    Bor_AIGrumbelDrowningBehavior_Template& operator=(const Bor_AIGrumbelDrowningBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_drown = nullptr;   // owned
    AIAction_Template* m_drowned = nullptr; // owned
};

class Bor_AIGrumbelDrowningBehavior : public Bor_AIWaterBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelDrowningBehavior, Bor_AIWaterBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelDrowningBehavior, MemoryId::mId_Factory)

public:
    Bor_AIGrumbelDrowningBehavior() : m_drown(nullptr), m_drowned(nullptr) {}

    // Makes drown and drowned, then the water base's load.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The water base's, then the drown action.
    void onActivate() override;
    // The end of drown plays drowned; any other end kills.
    void onActionFinished() override;

    AIAction* getDrownAction() const { return m_drown; }
    AIAction* getDrownedAction() const { return m_drowned; }

private:
    AIAction* m_drown;
    AIAction* m_drowned;
};

} // namespace ZOK
