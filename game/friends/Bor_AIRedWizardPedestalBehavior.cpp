/*
 * Turns a bone of the actor into a two-point platform while an order is in force. The order's
 * sender and range are stored by setData, and activation switches the polyline on and starts the
 * pedestal action. Each update first checks the giver, the bone and the players' range, and
 * reports the behaviour finished if one fails. Otherwise it moves the polyline to the bone before
 * running the base update. Deactivation switches the polyline off and forgets the order.
 */
#include "game/friends/Bor_AIRedWizardPedestalBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

Bor_AIRedWizardPedestalBehavior_Template::~Bor_AIRedWizardPedestalBehavior_Template() {
    // The template owns this action, and deleting null does nothing.
    delete m_pedestalAction;
    m_pedestalAction = nullptr;
}

void Bor_AIRedWizardPedestalBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_pedestalAction, flags);
    serializer->Serialize(nullptr, m_bone);
    serializer->Serialize(nullptr, m_gameMaterial);
}

AIBehavior* Bor_AIRedWizardPedestalBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRedWizardPedestalBehavior();
}

Bor_AIRedWizardPedestalBehavior::Bor_AIRedWizardPedestalBehavior()
    : m_pedestalAction(nullptr), m_polyline(), m_points(), m_boneIndex(NoBone), m_orderGiver(), m_playerRange(0.f) {}

Bor_AIRedWizardPedestalBehavior::~Bor_AIRedWizardPedestalBehavior() {
    m_points.clear();
    m_polyline.clear();
}

void Bor_AIRedWizardPedestalBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIRedWizardPedestalBehavior_Template* tpl =
        DynamicCast<Bor_AIRedWizardPedestalBehavior_Template>(m_template);
    m_pedestalAction = tpl ? createAiAction(tpl->m_pedestalAction) : nullptr;
    if (m_actor && m_aiComponent) {
        // Stick and hang events reach the polyline through onEvent, which also answers the
        // interaction queries.
        for (u32 crc : {EventStickOnPolyline::GetClassCRCStatic(), EventHanging::GetClassCRCStatic(),
                        EventInteractionQuery::GetClassCRCStatic()})
            m_actor->registerEvent(crc, m_aiComponent);
        m_polyline.init(m_actor, m_aiComponent, 0);
        if (tpl && !tpl->m_gameMaterial.isEmpty()) {
            World::addGameMaterialFromFile(tpl->m_gameMaterial, m_actor->getResourceGroup());
            m_polyline.setGameMaterial(tpl->m_gameMaterial);
        }
    }
    // The two loops leave exactly two points whatever the array held before, as updatePolyline
    // writes to indices 0 and 1.
    while (m_points.size() < 2)
        m_points.push_back(Vec2d(0.f, 0.f));
    while (m_points.size() > 2)
        m_points.pop_back();
}

void Bor_AIRedWizardPedestalBehavior::onResourceReady() {
    AIBehavior::onResourceReady();
    const Bor_AIRedWizardPedestalBehavior_Template* tpl =
        DynamicCast<Bor_AIRedWizardPedestalBehavior_Template>(m_template);
    if (m_animLightComponent && tpl) {
        const i32 index = m_animLightComponent->getBoneIndex(tpl->m_bone);
        // A negative index means the bone was not found and becomes NoBone, which makes update end
        // the behaviour.
        m_boneIndex = index >= 0 ? u32(index) : NoBone;
    }
}

int Bor_AIRedWizardPedestalBehavior::isActivatedByEvent(Event* event) {
    static const StringID s_pedestal("pedestal");
    const Bor_EventAIOrder* order = DynamicCast<Bor_EventAIOrder>(event);
    return order && order->m_id == s_pedestal ? 1 : 0;
}

void Bor_AIRedWizardPedestalBehavior::setData(Event* event) {
    if (const Bor_EventAIOrder* order = DynamicCast<Bor_EventAIOrder>(event)) {
        m_orderGiver = order->getSender();
        // The order's m_duration is used here as a distance: the range that update tests the
        // players against.
        m_playerRange = order->m_duration;
    }
}

void Bor_AIRedWizardPedestalBehavior::onActivate() {
    m_polyline.activate();
    setAction(m_pedestalAction, 0);
}

void Bor_AIRedWizardPedestalBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    m_polyline.deactivate();
    // With the giver cleared, an update without a new order ends at its first check.
    m_orderGiver = ObjectRef();
    m_playerRange = 0.f;
}

void Bor_AIRedWizardPedestalBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    m_polyline.onEvent(event);
    if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event))
        query->setAnswer(0);
}

void Bor_AIRedWizardPedestalBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    // The input follows the polyline's current users, so it returns to 0 when the last one leaves.
    setAIAnimInput(m_animatedComponent, StringID(IsSupportingInputId), m_polyline.getUsers().size() ? 1u : 0u);
}

void Bor_AIRedWizardPedestalBehavior::update(f32 dt) {
    Actor* giver = AIUtils::getActor(m_orderGiver);
    // Without the bone there is no platform to stand: the behaviour ends as
    // it does without an order.
    if (!giver || !m_actor || !m_animLightComponent || m_boneIndex == NoBone) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    m_players.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_players);
    // The range is measured from the order giver, not from this actor, so the platform can end
    // while a player is still on it if the giver is too far away.
    if (!AIUtils::hasActorInRange(m_players, giver, giver->isFlipped(), m_playerRange, 1, 0)) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    // The platform follows the bone only while the pedestal action is the current one. During
    // another action the points keep their last values.
    if (m_pedestalAction && m_currentAction == m_pedestalAction)
        updatePolyline(dt);
    AIBehavior::update(dt);
}

void Bor_AIRedWizardPedestalBehavior::updatePolyline(f32 dt) {
    Vec2d a(0.f, 0.f);
    Vec2d b(0.f, 0.f);
    if (m_animLightComponent && m_boneIndex != NoBone) {
        // The last argument picks the end of the bone: 0 fills a and 1 fills b. An end that can't
        // be read falls back to the origin.
        if (!m_animLightComponent->getBonePos(m_boneIndex, a, 0))
            a = Vec2d(0.f, 0.f);
        if (!m_animLightComponent->getBonePos(m_boneIndex, b, 1))
            b = Vec2d(0.f, 0.f);
    }
    if (m_points.size() < 2)
        return;
    const bool flipped = m_actor && m_actor->isFlipped();
    // Swapping the ends keeps the direction of the line when the actor is mirrored. If a.x = 0 and
    // b.x = 2 unflipped, the points run from 0 to 2; mirrored, with a.x = 2 and b.x = 0, the swap
    // again gives 0 to 2.
    m_points[0] = flipped ? b : a;
    m_points[1] = flipped ? a : b;
    // The points are set before the polyline's update so that it works with this frame's bone
    // position.
    m_polyline.setPoints(m_points);
    m_polyline.update(dt);
}

} // namespace ZOK
