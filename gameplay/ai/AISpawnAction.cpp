/*
 * Prepares at load and spawns at activation. Loading declares the template's path to the spawner
 * together with m_generator, clones the event and registers the AI component for
 * EventSetOriginalSender. Activation settles the position and the scene once, then asks the
 * generator for each actor in turn and sends it its events. An original sender heard in between is
 * kept in m_originalSender and passed on, so a chain of spawns can still name where it began.
 */
#include "gameplay/ai/AISpawnAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

u32 AISpawnAction::s_spawned = 0;

AISpawnAction_Template::~AISpawnAction_Template() { delete m_event; }

void AISpawnAction_Template::setEvent(Event* event) {
    // Without this test, setting the held event again would delete it and keep a dangling pointer.
    if (event == m_event)
        return;
    delete m_event;
    m_event = event;
}

void AISpawnAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_spawnPath);
    serializer->Serialize(nullptr, m_boneName);
    serializer->SerializeObject(nullptr, m_event, triggerEventFactory(), flags);
    serializer->Serialize(nullptr, m_count);
    serializer->Serialize(nullptr, m_startAngle);
    serializer->Serialize(nullptr, m_angleStep);
}

AIAction* AISpawnAction_Template::createAIAction() const { return new (MemoryId::mId_System) AISpawnAction(); }

AISpawnAction::~AISpawnAction() { delete m_event; }

void AISpawnAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    const AISpawnAction_Template* tpl = DynamicCast<AISpawnAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    // Whichever action loads first creates the spawner if there is none yet.
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner && !tpl->m_spawnPath.isEmpty())
        spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_spawnPath);
    // Cloned because activation writes this actor as the sender, which must not alter the
    // template's event.
    if (tpl->m_event && !m_event)
        m_event = cloneTriggerEvent(tpl->m_event);
    if (m_aiComponent)
        m_actor->registerEvent(EventSetOriginalSender::GetClassCRCStatic(), m_aiComponent);
}

void AISpawnAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    // The latest sender heard replaces the earlier one and stays for later activations.
    if (const EventSetOriginalSender* sender = DynamicCast<EventSetOriginalSender>(event))
        m_originalSender = sender->getOriginalSender();
}

void AISpawnAction::onActivate() {
    AIAction::onActivate();
    const AISpawnAction_Template* tpl = DynamicCast<AISpawnAction_Template>(m_template);
    if (tpl && m_actor) {
        Vec3d pos = m_actor->getPos();
        if (tpl->m_boneName.isValid() && m_animLightComponent) {
            const u32 bone = m_animLightComponent->getBoneIndex(tpl->m_boneName);
            // 0xFFFFFFFF is the index for a bone that was not found; the actor's own position is
            // then used.
            if (bone != 0xFFFFFFFFu) {
                // A separate variable, so that pos is unchanged when getBonePos fails.
                Vec3d bonePos = pos;
                if (m_animLightComponent->getBonePos(bone, bonePos, 0))
                    pos = bonePos;
            }
        }
        Scene* scene = m_actor->getScene();
        // Goes up one level only: to the scene of the actor that holds the sub-scene.
        if (scene && scene->getSubSceneActorHolder())
            scene = scene->getSubSceneActorHolder()->getScene();
        f32 angle = tpl->m_startAngle;
        // With a count of 3, a start of 0 and a step of 0.5, the angles are 0, 0.5 and 1. A failed
        // spawn still advances the angle, so the others keep their places and a gap remains.
        for (u32 i = 0; i < tpl->m_count; ++i, angle += tpl->m_angleStep) {
            Actor* spawnee = m_generator.getSpawnee(scene, pos, angle);
            if (!spawnee)
                continue;
            ++s_spawned;
            spawnee->setStartFlipped(m_actor->isFlipped());
            if (m_event) {
                // The same event object serves every spawnee, so a receiver must not change it or
                // keep it as its own.
                m_event->setSender(m_actor->getRef());
                spawnee->onEvent(m_event);
            }
            if (m_originalSender.isValid()) {
                EventSetOriginalSender original;
                original.setSender(m_actor->getRef());
                original.setOriginalSender(m_originalSender);
                spawnee->onEvent(&original);
            }
        }
    }
    // Reached even with a count of 0, failed spawns or no template, so the behaviour is not left
    // waiting.
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
