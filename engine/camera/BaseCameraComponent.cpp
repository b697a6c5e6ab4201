/*
 * Carries out a camera component's dealings with the camera director, which is looked up through
 * its instance pointer for each operation and may be null. The component keeps no copy of its
 * settings: they are read through m_template, cast to the wanted template class at each use, and a
 * null cast gives a fallback value or no action. The template serializers run their base class
 * first, so the stored order follows the inheritance chain.
 */
#include "engine/camera/BaseCameraComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"

namespace ZOK {

BaseCameraComponent::~BaseCameraComponent() {
    // The director may be gone first at shutdown.
    if (CameraControllerManager* director = CameraControllerManager::instance()) {
        director->unregisterCameraController(this);
        director->removeMainCameraController(this, 1.f, 1.f);
    }
}

const BaseCameraComponent_Template* BaseCameraComponent::getBaseCameraTemplate() const {
    return DynamicCast<BaseCameraComponent_Template>(m_template);
}

void BaseCameraComponent::onActorLoaded(Pickable::HotReloadType) {
    CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the camera director exists before actors load");
    if (!director)
        return;
    // Registration comes before the template is looked at, so a component without a matching
    // template still reaches the director; it just does not take the main role here.
    director->registerCameraController(this);
    const BaseCameraComponent_Template* tpl = getBaseCameraTemplate();
    if (tpl && tpl->m_startAsMainCamera)
        director->setMainCameraController(this, 1.f, 1.f);
}

ObjectRef BaseCameraComponent::getActorRef() { return m_actor ? m_actor->getRef() : ObjectRef(); }

void BaseCameraComponent::setAsMainCamera(int main) {
    CameraControllerManager* director = CameraControllerManager::instance();
    const BaseCameraComponent_Template* tpl = getBaseCameraTemplate();
    if (!director || !tpl)
        return;
    if (main)
        director->setMainCameraController(this, tpl->m_blendSpeed, tpl->m_blendSmoothing);
    else
        director->removeMainCameraController(this, tpl->m_blendSpeed, tpl->m_blendSmoothing);
}

void BaseCameraComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // A bool stored as a 32-bit int.
    int startAsMain = m_startAsMainCamera;
    // The field is written back only when reading, so saving leaves the template unchanged.
    serializer->Serialize(nullptr, startAsMain);
    if (serializer->isReading())
        m_startAsMainCamera = startAsMain;
    serializer->Serialize(nullptr, m_blendSpeed);
    serializer->Serialize(nullptr, m_blendSmoothing);
}

// --- fixed camera ----------------------------------------------------------------

const FixedCameraComponent_Template* FixedCameraComponent::getFixedCameraTemplate() const {
    return DynamicCast<FixedCameraComponent_Template>(m_template);
}

Vec3d FixedCameraComponent::getCameraPosition() const {
    if (!m_actor)
        return Vec3d();
    // The offset runs along world z, whatever way the actor is turned: an actor at z 2 with depth
    // 10 puts the camera at z 12.
    return m_actor->getPos() + Vec3d(0.f, 0.f, getDepth());
}

f32 FixedCameraComponent::getDepth() const {
    const FixedCameraComponent_Template* tpl = getFixedCameraTemplate();
    // Without a matching template the depth is 10, the value a new template starts with.
    return tpl ? tpl->m_depth : FixedCameraComponent_Template::DefaultDepth;
}

void FixedCameraComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BaseCameraComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_depth);
}

ActorComponent* FixedCameraComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) FixedCameraComponent();
}

} // namespace ZOK
