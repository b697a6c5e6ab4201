#pragma once
// Spawns m_count actors of a template at its activation, at the actor (or
// at a bone of it) in its scene (a sub-scene's spawns go to the scene that
// holds it), each turned by a further m_angleStep from m_startAngle and
// flipped as the actor is, then finishes at once. Each spawnee gets the
// template's event and, when one was heard, the original sender. Spawnees
// come from the spawner's pools (declared at load).
//
// AISpawnAction_Template's fields: the action base's, then spawn path, bone
// name, event (an object: its class CRC under "NAME", then its fields),
// count, start angle, angle step.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AISpawnAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AISpawnAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AISpawnAction_Template, MemoryId::mId_Factory)

public:
    AISpawnAction_Template() = default;
    ~AISpawnAction_Template() override;
    AISpawnAction_Template(const AISpawnAction_Template&) = delete;
    AISpawnAction_Template& operator=(const AISpawnAction_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;
    void setEvent(Event* event);

    Path m_spawnPath;
    StringID m_boneName;
    Event* m_event = nullptr; // owned
    u32 m_count = 1;
    f32 m_startAngle = 0.f; // radians
    f32 m_angleStep = 0.f;  // radians
};

class AISpawnAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AISpawnAction, AIAction)

public:
    ~AISpawnAction() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onActivate() override;

    const ObjectRef& getOriginalSender() const { return m_originalSender; }

    // Actors spawned since the program started.
    static u32 s_spawned;

protected:
    SpawneeGenerator m_generator;
    Event* m_event = nullptr; // owned clone
    ObjectRef m_originalSender;
};

} // namespace ZOK
