/*
 * Tints a ship and the actors bound to it with a fog whose alpha grows with their depth behind the
 * camera. The base colour comes from the template or the instance, and a fog event replaces it as
 * the target that Update blends towards. Loading, activation, depth changes, fog events and camera
 * movement all end in applyFog, which sets the alpha and hands the current colour to the children.
 * A ship bound to another receives that same event in its own onEvent, so fog travels down the
 * hierarchy. Separately, a timer restarted by processHit feeds an animation input.
 */
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

typedef Bor_ShooterPirateShipAIComponent Ship;

void Bor_ShooterPirateShipAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_MultiPiecesActorAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitInput);
    serializer->Serialize(nullptr, m_fogAlways);
    serializer->Serialize(nullptr, m_fogColor);
    serializer->Serialize(nullptr, m_fogDistance);
}

ActorComponent* Bor_ShooterPirateShipAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Ship();
}

u32 Bor_ShooterPirateShipAIComponent_Template::getComponentClassCRC() const { return Ship::GetClassCRCStatic(); }

const Bor_ShooterPirateShipAIComponent_Template* Ship::getShipTemplate() const {
    return DynamicCast<Bor_ShooterPirateShipAIComponent_Template>(m_template);
}

void Ship::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_MultiPiecesActorAIComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit) {
        // The flag goes first because it decides whether the two fog fields follow in the data;
        // moving it would change the layout.
        serializer->Serialize(nullptr, m_useTemplateFog);
        if (!m_useTemplateFog) {
            serializer->Serialize(nullptr, m_instanceFogColor);
            serializer->Serialize(nullptr, m_instanceFogDistance);
        }
    }
    // An edit may have changed the fog source, so colour and tint are taken again at once, unless
    // the serializer asks for no load fixups.
    if ((flags & (ESerializeFlag_EditRead | ESerializeFlag_EditWrite)) &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        preChangeProperties();
}

// Template channels are scaled from 0..255 to 0..1, so 128 becomes about 0.502, while the alpha is
// left for applyFog to set. Instance colours are copied as they are. The target is set equal to
// the current colour so that no later blend step pulls towards an old one.
void Ship::computeBaseColor() {
    const Bor_ShooterPirateShipAIComponent_Template* tpl = getShipTemplate();
    if (m_useTemplateFog) {
        if (tpl) {
            m_fogColor.setRed(tpl->m_fogColor.x / 255.f);
            m_fogColor.setGreen(tpl->m_fogColor.y / 255.f);
            m_fogColor.setBlue(tpl->m_fogColor.z / 255.f);
        }
    } else {
        m_fogColor = m_instanceFogColor;
    }
    m_targetColor = m_fogColor;
}

void Ship::onActorLoaded(Pickable::HotReloadType type) {
    Bor_MultiPiecesActorAIComponent::onActorLoaded(type);
    if (m_actor) {
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventDynamicFogParamSet::GetClassCRCStatic(), this);
    }
    // Starting at the cap makes a newly loaded ship read as not recently hit.
    m_timeSinceHit = MaxTimeSinceHit;
    computeBaseColor();
}

void Ship::preChangeProperties() {
    computeBaseColor();
    if (m_actor)
        applyFog(m_actor->getDepth());
}

void Ship::onBecomeActive() {
    Bor_MultiPiecesActorAIComponent::onBecomeActive();
    // With no blend pending, applyFog writes the alpha straight into the current colour.
    m_blendTimeLeft = 0.f;
    if (m_actor)
        applyFog(m_actor->getDepth());
}

// The new depth is passed on directly, since Update reacts to the camera and to blends but not to
// the ship's own movement in depth.
void Ship::onDepthChanged(f32 oldZ, f32 newZ) {
    Bor_MultiPiecesActorAIComponent::onDepthChanged(oldZ, newZ);
    applyFog(newZ);
}

void Ship::onEvent(Event* event) {
    Bor_MultiPiecesActorAIComponent::onEvent(event);
    Bor_EventDynamicFogParamSet* fog = DynamicCast<Bor_EventDynamicFogParamSet>(event);
    if (!fog)
        return;
    // Set before applyFog runs, because getFogDistance and the template-fog test there both depend
    // on it. Nothing in this class clears it again, so the event's distance stays in force over
    // the template's and the instance's.
    m_dynamicFogSet = 1;
    // The colour is packed with red in the top byte and alpha in the lowest: 0xFF8000FF gives red
    // 1, green about 0.502, blue 0, alpha 1. The alpha in the target is then overwritten by the
    // depth strength whenever applyFog gets past its early returns.
    const u32 c = fog->m_fogColor;
    m_dynamicFogColor = Color(f32((c >> 24) & 0xFF) / 255.f, f32((c >> 16) & 0xFF) / 255.f,
                              f32((c >> 8) & 0xFF) / 255.f, f32(c & 0xFF) / 255.f);
    m_targetColor = m_dynamicFogColor;
    m_dynamicFogDistance = fog->m_float;
    m_blendTimeLeft = BlendTime;
    if (m_actor)
        applyFog(m_actor->getDepth());
}

f32 Ship::getFogDistance() const {
    if (m_dynamicFogSet)
        return m_dynamicFogDistance;
    if (m_useTemplateFog) {
        const Bor_ShooterPirateShipAIComponent_Template* tpl = getShipTemplate();
        return tpl ? tpl->m_fogDistance : 1.f;
    }
    return m_instanceFogDistance;
}

f32 Ship::cameraDepth() const {
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    return cameras ? cameras->getCameraPosition().z : 0.f;
}

void Ship::applyFog(f32 z) {
    const f32 distance = getFogDistance();
    if (getHealth() <= 0)
        return;
    const Bor_ShooterPirateShipAIComponent_Template* tpl = getShipTemplate();
    // Plain template fog is applied only if the template asks for it; instance fog and dynamic fog
    // pass regardless.
    if ((!tpl || !tpl->m_fogAlways) && m_useTemplateFog && !m_dynamicFogSet)
        return;
    if (distance == 0.f)
        return; // no range: no fog rather than a division by zero
    // A main controller depth of 0 is ignored, so the last non-zero offset stays in use.
    if (const CameraControllerManager* cameras = CameraControllerManager::instance())
        if (const ICameraController* main = cameras->getMainCameraController())
            if (main->getDepth() != 0.f)
                m_cameraDepthOffset = main->getDepth();
    // With the camera at 20, an offset of 10, the ship at -5 and a distance of 30, d is 15 and the
    // strength 0.5. A ship in front of the offset plane clamps to 0, one beyond the distance to 1.
    const f32 d = std::clamp(cameraDepth() - m_cameraDepthOffset - z, 0.f, distance);
    const f32 strength = d / distance;
    m_targetColor.setAlpha(strength);
    // During a blend only the target gets the new alpha, and Update brings the current one towards
    // it. The exact comparison works because Update clamps the remaining time to 0.
    if (m_blendTimeLeft == 0.f)
        m_fogColor.setAlpha(strength);
    if (!m_actor)
        return;
    Bor_EventDynamicFogParamSet passed;
    // Children get the colour as it is now, part-way through a blend included, not the target.
    passed.m_fogColor = m_fogColor.getAsU32();
    passed.m_float = distance;
    const auto& children = m_actor->getBindHandler().getChildren();
    for (u32 i = 0; i < u32(children.size()); ++i) {
        Actor* child = AIUtils::getActor(children[i]);
        if (!child)
            continue;
        if (GraphicComponent* look = child->GetComponent<GraphicComponent>())
            look->setColorFog(m_fogColor);
        child->onEvent(&passed);
    }
    if (m_animLightComponent)
        m_animLightComponent->setColorFog(m_fogColor);
}

void Ship::Update(f32 dt) {
    Bor_MultiPiecesActorAIComponent::Update(dt);
    m_timeSinceHit = std::min(m_timeSinceHit + dt, MaxTimeSinceHit);
    const f32 camera = cameraDepth();
    // The tint is recomputed only when the camera's depth changed or a blend is running, which
    // spares the walk over the children on other frames.
    if (camera == m_lastCameraDepth && m_blendTimeLeft <= 0.f)
        return;
    m_blendTimeLeft = std::max(m_blendTimeLeft - dt, 0.f);
    // The mix starts from the current colour, not the one at the start of the blend, so progress
    // compounds. With steps of 0.05 s, t is 0.2 and then 0.4, and the colour has covered 0.2 and
    // then 0.52 of the way. From 0.98 on it snaps to the target.
    const f32 t = 1.f - m_blendTimeLeft / BlendTime;
    if (t >= 0.98f) {
        m_fogColor = m_targetColor;
    } else if (t > 0.02f) {
        auto mix = [t](f32 from, f32 to) { return from * (1.f - t) + to * t; };
        m_fogColor = Color(
            mix(m_fogColor.getRed(), m_targetColor.getRed()), mix(m_fogColor.getGreen(), m_targetColor.getGreen()),
            mix(m_fogColor.getBlue(), m_targetColor.getBlue()), mix(m_fogColor.getAlpha(), m_targetColor.getAlpha()));
    }
    if (m_actor)
        applyFog(m_actor->getDepth());
    m_lastCameraDepth = camera;
}

void Ship::updateAnimInput() {
    Bor_MultiPiecesActorAIComponent::updateAnimInput();
    const Bor_ShooterPirateShipAIComponent_Template* tpl = getShipTemplate();
    if (tpl && tpl->m_hitInput.isValid())
        setAIAnimInputF32(m_animatedComponent, tpl->m_hitInput, m_timeSinceHit);
}

// A hit on the ship's body that touched a bouncing edge restarts the hit
// timer.
void Ship::processHit(HitStim* stim) {
    // Only the first contact is examined. One that names the ship's own actor or carries no edge
    // leaves the timer running, as does an edge whose material is missing or not bouncing.
    if (!stim || stim->getContactCount() == 0 || !m_actor)
        return;
    const SCollidableContact& contact = stim->getContact(0);
    if (contact.m_collidable == m_actor->getRef() || contact.m_edgeIndex == PhysNoEdge)
        return;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(contact.m_collidable, contact.m_edgeIndex, polyline, edge);
    if (!polyline || !edge)
        return;
    const Bor_GameMaterial_Template* material =
        DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()));
    if (material && material->isBouncingEdge())
        m_timeSinceHit = 0.f;
}

// Deliberately empty override: a hit on a piece does not touch the hit timer here.
void Ship::onPieceHit(Actor*) {}

} // namespace ZOK
