/*
 * Turns a moving shape into punch stims. Loading takes the fixed hit angle from the template,
 * activation files the actor in the AI manager, and an update sends at most one stim, running from
 * the remembered shape position to the current one. That remembered position is what ties one
 * update to the next, and setDisabled clears it. Activation, deactivation, depth changes and
 * destruction share one flag, which keeps filing and removal paired.
 */
#include "game/hazards/Bor_StimComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

u32 Bor_StimComponent::s_sentTotal = 0;

// --- template ----------------------------------------------------------------------------

void Bor_StimComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ShapeComponent_Template::SerializeImpl(serializer, flags);
    // The reads follow the order of the stream record, so a field added or moved here shifts those
    // after it. Eleven four-byte reads make up the 44 bytes of OwnFieldBytes.
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_useFixedAngle);
    serializer->Serialize(nullptr, m_fixedAngle);
    serializer->Serialize(nullptr, m_angleOffset);
    serializer->Serialize(nullptr, m_punchType);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_punchParam);
    serializer->Serialize(nullptr, m_reserved);
    serializer->Serialize(nullptr, m_registerInAIManager);
    serializer->Serialize(nullptr, m_onScreenOnly);
    serializer->Serialize(nullptr, m_noRehitBySameSender);
}

ActorComponent* Bor_StimComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StimComponent();
}

u32 Bor_StimComponent_Template::getComponentClassCRC() const { return Bor_StimComponent::GetClassCRCStatic(); }

// --- lifecycle ---------------------------------------------------------------------------

Bor_StimComponent::~Bor_StimComponent() { unregisterObjects(); }

void Bor_StimComponent::onActorLoaded(Pickable::HotReloadType type) {
    ShapeComponent::onActorLoaded(type);
    // Loading again puts the template's angle back over one given through setAngle.
    if (const Bor_StimComponent_Template* tpl = getStimTemplate())
        m_angle = tpl->m_fixedAngle.ToRadians();
}

void Bor_StimComponent::onBecomeActive() { registerObjects(); }

void Bor_StimComponent::onBecomeInactive() { unregisterObjects(); }

void Bor_StimComponent::registerObjects() {
    if (m_registered)
        return;
    // Set before the template is looked at, so the flag means that the component is active, not
    // that an AI entry exists. Code that touches the manager therefore tests m_registerInAIManager
    // as well.
    m_registered = 1;
    const Bor_StimComponent_Template* tpl = getStimTemplate();
    if (!tpl || !tpl->m_registerInAIManager || !m_actor)
        return;
    // The game's hook object makes the registry at start-up; a test that
    // builds none runs without one.
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(m_actor->getDepth())))
            data->m_faction = getFaction();
}

void Bor_StimComponent::unregisterObjects() {
    if (!m_registered)
        return;
    // Deactivation followed by destruction gets here once: the cleared flag turns the second call
    // away.
    m_registered = 0;
    const Bor_StimComponent_Template* tpl = getStimTemplate();
    if (!tpl || !tpl->m_registerInAIManager || !m_actor)
        return;
    // Removal passes the actor's present depth, not the one it was filed with; onDepthChanged
    // moves the entry along so that the two agree.
    if (AIManager* ai = AIManager::instance())
        ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
}

void Bor_StimComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    const Bor_StimComponent_Template* tpl = getStimTemplate();
    if (!m_registered || !tpl || !tpl->m_registerInAIManager || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

// --- state -------------------------------------------------------------------------------

void Bor_StimComponent::setDisabled(int disabled) {
    // Only the step from off to on forgets the old position. Without it the first stim would sweep
    // over the ground covered while off. Passing 0 to a component already on leaves its sweep
    // alone.
    if (m_disabled && !disabled)
        m_previousPos = Vec2d();
    m_disabled = disabled;
}

u32 Bor_StimComponent::getFaction() const {
    const Bor_StimComponent_Template* tpl = getStimTemplate();
    return tpl ? tpl->m_faction : 0u;
}

Vec2d Bor_StimComponent::getHitDirection() const {
    const Bor_StimComponent_Template* tpl = getStimTemplate();
    f32 angle = m_angle;
    if (!tpl || !tpl->m_useFixedAngle)
        angle = (m_actor ? m_actor->getAngle() : 0.f) + (tpl ? tpl->m_angleOffset.ToRadians() : 0.f);
    return Vec2d(std::cos(angle), std::sin(angle));
}

bool Bor_StimComponent::isBoxInView(const AABB& box, f32 depth) {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    if (!camera)
        return true;
    const Vec3d& at = camera->getPosition();
    // A hazard in front of the camera gives a negative distance: the view
    // is as wide there, on the other side.
    const f32 distance = std::fabs(at.z - depth);
    const Vec2d perDepth = camera->getDeltaXY();
    // With 0.5 per unit of depth and a distance of 10 the extent is 5. A box from x 8 to 10 then
    // counts as seen for a camera at x 4, since 4 >= 8 - 5, but not at x 2.
    const Vec2d ext(std::fabs(perDepth.x) * distance, std::fabs(perDepth.y) * distance);
    return at.x >= box.m_min.x - ext.x && at.x <= box.m_max.x + ext.x && at.y >= box.m_min.y - ext.y &&
           at.y <= box.m_max.y + ext.y;
}

// --- the frame ---------------------------------------------------------------------------

void Bor_StimComponent::Update(f32 dt) {
    ShapeComponent::Update(dt);
    const Bor_StimComponent_Template* tpl = getStimTemplate();
    const PhysShape* shape = getCurrentShape();
    if (!shape || m_disabled || !tpl || !m_actor)
        return;
    const Vec2d& pos = getShapePosition();
    const Vec2d start = m_previousPos == Vec2d() ? pos : m_previousPos;
    const f32 depth = m_actor->getDepth();
    const f32 actorAngle = m_actor->getAngle();

    if (tpl->m_onScreenOnly) {
        shape->calculateAABB(pos, start, actorAngle, m_sweptBox);
        const Vec2d centre = m_sweptBox.getCenter();
        // A box 3 wide gives a half width of 3 * 0.5 * 2 = 3, so it becomes 6 wide about the same
        // centre.
        const Vec2d half = m_sweptBox.getSize() * (0.5f * k_shapeAABBScale);
        m_sweptBox = AABB(centre - half, centre + half);
        if (!isBoxInView(m_sweptBox, depth)) {
            // The position is followed out of view too, so the first stim back in view sweeps one
            // frame's movement and not the whole unseen path.
            m_previousPos = pos;
            return;
        }
    }

    StimsManager* stims = StimsManager::instance();
    ZOK_ASSERT_MSG(stims, "start-up makes the stims manager before any actor updates");
    // The manager may have no free stim: nothing goes out this frame.
    if (PunchStim* punch = stims ? stims->requestStim<PunchStim>(shape) : nullptr) {
        punch->setPos(pos);
        punch->setPrevPos(start);
        punch->setSender(m_actor->getRef());
        punch->setDepth(depth);
        punch->setAngle(actorAngle);
        punch->setFaction(getFaction());
        punch->m_receiveHitType = tpl->m_punchType;
        punch->setLevel(tpl->m_hitLevel);
        punch->m_radial = tpl->m_punchParam;
        punch->setDirection(getHitDirection());
        punch->setFxPos(Vec3d(pos, depth));
        punch->m_flag = tpl->m_noRehitBySameSender;
        stims->sendStim(punch);
        ++m_sentCount;
        ++s_sentTotal;
    }
    // Also reached when no stim was free, so the next sweep starts from here.
    m_previousPos = pos;
}

} // namespace ZOK
