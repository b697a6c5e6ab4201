/*
 * Works out on each update whether the actor's shape touches the visible screen area and publishes
 * the answer as the content of m_actorsInside. The base detector's update runs first, then the
 * list is emptied and receives at most one entry. The template flag decides whether that entry is
 * the detector's own actor or the one behind the main camera controller.
 */
#include "gameplay/components/CameraDetectorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"

namespace ZOK {

void CameraDetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ShapeDetectorComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_detectCameraActor);
}

ActorComponent* CameraDetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CameraDetectorComponent();
}

u32 CameraDetectorComponent_Template::getComponentClassCRC() const {
    return CameraDetectorComponent::GetClassCRCStatic();
}

void CameraDetectorComponent::onActorLoaded(Pickable::HotReloadType type) {
    ShapeDetectorComponent::onActorLoaded(type);
    m_actorsInside.clear();
}

void CameraDetectorComponent::Update(f32 dt) {
    ShapeDetectorComponent::Update(dt);
    CameraControllerManager* cameras = CameraControllerManager::instance();
    const CameraDetectorComponent_Template* tpl = static_cast<const CameraDetectorComponent_Template*>(m_template);
    // On a teleport frame the list is neither cleared here nor added to below, so the earlier
    // detection survives the jump. The clear comes before the null checks, so a missing camera
    // manager, template or actor gives an empty list and not a stale one.
    const bool teleported = cameras && cameras->isTeleported();
    if (!teleported)
        m_actorsInside.clear();
    if (!cameras || !tpl || !m_actor)
        return;
    const AABB view = cameras->getScreenAABB();
    ICameraController* main = cameras->getMainCameraController();
    if (!main || teleported)
        return;
    Actor* reported = tpl->m_detectCameraActor ? ActorRef(main->getActorRef()).getActor() : m_actor;
    if (!reported)
        return;
    const Vec2d pos = m_actor->get2DPos();
    // Without a shape the actor counts as a single point, its 2D position.
    if (!m_currentShape) {
        if (view.contains(pos))
            m_actorsInside.push_back(ActorRef(reported));
        return;
    }
    AABB box;
    m_currentShape->calculateAABB(pos, pos, m_actor->getAngle(), box);
    // The test is between two axis-aligned boxes, so a turned shape can count as inside when just
    // a corner of its bounding box reaches the view.
    if (box.checkOverlap(view))
        m_actorsInside.push_back(ActorRef(reported));
}

} // namespace ZOK
