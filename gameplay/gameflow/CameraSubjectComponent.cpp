/*
 * Computes the world-space box of a camera subject from its template's corners and offset and its
 * actor's position and scale, and tests that box against the camera's view. Other code reaches the
 * box through a single file-level services object, which looks the component up on the actor for
 * each query. The install and uninstall calls put that object in the global service slot and take
 * it out again.
 */
#include "gameplay/gameflow/CameraSubjectComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraSubjectServices.h"

namespace ZOK {

namespace {

class GameplayCameraSubjectServices : public CameraSubjectServices {
public:
    bool getSubjectAABB(const Actor& actor, AABB& out) const override {
        const CameraSubjectComponent* subject = actor.GetComponent<CameraSubjectComponent>();
        // An actor without the component answers false and leaves out untouched, so the caller
        // must check the result before reading the box.
        if (!subject)
            return false;
        out = subject->getAABB();
        return true;
    }
};

GameplayCameraSubjectServices g_cameraSubjectServices;

} // namespace

const CameraSubjectComponent_Template* CameraSubjectComponent::getSubjectTemplate() const {
    return DynamicCast<CameraSubjectComponent_Template>(m_template);
}

AABB CameraSubjectComponent::getAABB() const {
    // The static defaults stand in for a missing template, giving a box from -1 to 1 on both axes.
    static const CameraSubjectComponent_Template defaults;
    const CameraSubjectComponent_Template* tpl = getSubjectTemplate();
    if (!tpl)
        tpl = &defaults;
    const Vec2d pos = m_actor ? m_actor->getPos().truncateTo2D() : Vec2d();
    const Vec2d scale = m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f);
    // With position (10, 5), scale (2, 1), offset (0, 1) and corners (-1, -1) and (1, 1), a is
    // (-1, 0) and b is (1, 2), so the box runs from (8, 5) to (12, 7).
    const Vec2d a = tpl->m_boxOffset + tpl->m_boxMin;
    const Vec2d b = tpl->m_boxOffset + tpl->m_boxMax;
    return AABB(Vec2d(pos.x + scale.x * a.x, pos.y + scale.y * a.y),
                Vec2d(pos.x + scale.x * b.x, pos.y + scale.y * b.y));
}

bool CameraSubjectComponent::isSubjectOnScreen(int whenUnknown) const {
    const CameraControllerManager* director = CameraControllerManager::instance();
    AABB view;
    if (!director || !m_actor || !director->getAABB(m_actor->getDepth(), view))
        return whenUnknown != 0;
    const AABB box = getAABB();
    return !(view.m_min.x > box.m_max.x || view.m_min.y > box.m_max.y || view.m_max.x < box.m_min.x ||
             view.m_max.y < box.m_min.y);
}

void CameraSubjectComponent::installSubjectServices() { CameraSubjectServices::install(&g_cameraSubjectServices); }

void CameraSubjectComponent::uninstallSubjectServices() {
    // Clears the slot only while it still holds this object, so services installed later by
    // someone else stay in place.
    if (CameraSubjectServices::get() == &g_cameraSubjectServices)
        CameraSubjectServices::install(nullptr);
}

void CameraSubjectComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_boxMin);
    serializer->Serialize(nullptr, m_boxMax);
    serializer->Serialize(nullptr, m_boxOffset);
}

ActorComponent* CameraSubjectComponent_Template::createComponent() const {
    return new (MemoryId::mId_Factory) CameraSubjectComponent();
}

} // namespace ZOK
