#pragma once
// The mind of the Murkel that lurks in the ground. It runs the trap
// behaviour (Bor_AIMurkelTrapBehavior), keeps its character physics off
// while it lurks, spawns the hole it hides in (when the trap starts hidden)
// and writes the trap's open state into the hole at every update. A hit the
// receive-hit behaviour accepts is either punched back at the attacker (a
// low hit while the trap's hit window is open: the Murkel takes nothing) or
// kills the Murkel at once: health 0, physics on, the receive-hit behaviour
// with that hit, and the after-hit behaviour when that one ends.
//
// Bor_MurkelTrapAIComponent_Template's fields, after the game AI base's:
// hole path, hole offset (from the Murkel's position), trap behaviour,
// receive-hit behaviour (tagged behaviour templates; either slot of another
// class than its own is left empty), after-hit behaviour (any tagged
// behaviour template).
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_AIMurkelTrapBehavior;
class Bor_AIReceiveHitBehavior;

class Bor_MurkelTrapAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MurkelTrapAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MurkelTrapAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_MurkelTrapAIComponent_Template() = default;
    ~Bor_MurkelTrapAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_holePath;
    Vec3d m_holeOffset;
    TemplateAIBehavior* m_trapBehavior = nullptr;       // owned
    TemplateAIBehavior* m_receiveHitBehavior = nullptr; // owned
    TemplateAIBehavior* m_afterHitBehavior = nullptr;   // owned
};

class Bor_MurkelTrapAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MurkelTrapAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MurkelTrapAIComponent, MemoryId::mId_Factory)

public:
    // The animation input set to 1 when the Murkel is hit, known by its id.
    static constexpr u32 HitInput = 0xB1EEC949u;
    // The punch type of the hit sent back.
    static constexpr i32 ReturnedPunchType = 4;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;

    // --- added here ---
    virtual void processHit(HitStim* hit);

    Bor_AIMurkelTrapBehavior* getTrapBehavior() const { return m_trapBehavior; }
    Bor_AIReceiveHitBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getAfterHitBehavior() const { return m_afterHitBehavior; }
    const ObjectRef& getHole() const { return m_hole; }
    // Hits sent back so far.
    u32 getReturnedHits() const { return m_returnedHits; }

protected:
    const Bor_MurkelTrapAIComponent_Template* getTrapTemplate() const;
    void returnHit(HitStim* hit);

    SpawneeGenerator m_holeSpawner;
    ObjectRef m_hole;
    Bor_AIMurkelTrapBehavior* m_trapBehavior = nullptr;
    Bor_AIReceiveHitBehavior* m_receiveHitBehavior = nullptr;
    AIBehavior* m_afterHitBehavior = nullptr;
    u32 m_returnedHits = 0;
};

} // namespace ZOK
