/*
 * Rebuilds the detection list on each update from a test against the screen box. The base class's
 * update still runs, but the list it leaves is discarded. Teleport frames skip the view test: the
 * list is copied to m_kept before the base update and copied back after it.
 */
#include "gameplay/triggers/CameraDetectorComponent.h"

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
    CameraControllerManager* cameras = CameraControllerManager::instance();
    const bool teleported = cameras && cameras->isTeleported();
    // The shape step empties the list of a detector without a shape: on a
    // teleport frame last frame's result is kept through it.
    if (teleported) {
        m_kept.clear();
        for (u32 i = 0; i < m_actorsInside.size(); ++i)
            m_kept.push_back(m_actorsInside[i]);
    }
    // Has to run after the copy above, because it may change the list, and before the shape test
    // below, which reads the inherited m_currentShape.
    ShapeDetectorComponent::Update(dt);
    const CameraDetectorComponent_Template* tpl = static_cast<const CameraDetectorComponent_Template*>(m_template);
    if (!teleported) {
        // Emptied before the early returns below, so outside a teleport a missing camera manager,
        // template, actor or main controller gives an empty list, not a stale one.
        m_actorsInside.clear();
    } else {
        m_actorsInside.clear();
        for (u32 i = 0; i < m_kept.size(); ++i)
            m_actorsInside.push_back(m_kept[i]);
    }
    if (!cameras || !tpl || !m_actor)
        return;
    const AABB view = cameras->getScreenAABB();
    ICameraController* main = cameras->getMainCameraController();
    if (!main || teleported)
        return;
    // The geometry tested is the detector's own either way; the flag picks who gets listed. If the
    // camera controller's actor does not resolve, the list stays empty.
    Actor* reported = tpl->m_detectCameraActor ? ActorRef(main->getActorRef()).getActor() : m_actor;
    if (!reported)
        return;
    const Vec2d pos = m_actor->get2DPos();
    if (!m_currentShape) {
        if (view.contains(pos))
            m_actorsInside.push_back(ActorRef(reported));
        return;
    }
    AABB box;
    m_currentShape->calculateAABB(pos, pos, m_actor->getAngle(), box);
    // A partial overlap of the two boxes is enough here, whereas a detector without a shape needs
    // its position inside the view.
    if (box.checkOverlap(view))
        m_actorsInside.push_back(ActorRef(reported));
}

} // namespace ZOK
