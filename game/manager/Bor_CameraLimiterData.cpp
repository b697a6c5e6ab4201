/*
 * Turns the visible rectangle at a depth into the eject and death boxes. Margins first widen the
 * view, then the active sides of the constraint box pull the result back in, so setConstraint has
 * to have run for those sides to matter. The y axis points up: bottom margins lower min.y and top
 * margins raise max.y. The enable switches are not read here, so a box is produced whatever they
 * hold.
 */
#include "game/manager/Bor_CameraLimiterData.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"

namespace ZOK {

// A null zone leaves the earlier corners and flags as they were; it does not clear them.
void Bor_CameraLimiterData::setConstraint(const CameraModifierComponent* zone) {
    if (!zone)
        return;
    const AABB box = zone->getModifierAABBMax();
    m_constraintMin = box.getMin();
    m_constraintMax = box.getMax();
    const CamModifierUpdate& update = zone->getCamModifierUpdate();
    m_constraintLeft = update.m_constraintLeftIsActive;
    m_constraintRight = update.m_constraintRightIsActive;
    m_constraintTop = update.m_constraintTopIsActive;
    m_constraintBottom = update.m_constraintBottomIsActive;
}

bool Bor_CameraLimiterData::getEjectAABB(f32 z, AABB& box) const {
    CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the game's hook object makes the camera director");
    AABB view;
    if (!director || !director->getAABB(z, view))
        return false;
    Vec2d min = view.getMin();
    Vec2d max = view.getMax();
    // With the view's left edge at 0 and a margin of 2, the side lies at -2, or at -100 when its
    // switch is clear. An active constraint at 5 then moves it to 5 - 2 = 3 in both cases, since
    // the constraint uses the margin whatever the switch says.
    min.x -= m_ejectLeft ? m_ejectMarginLeft : FarSide;
    max.x += m_ejectRight ? m_ejectMarginRight : FarSide;
    min.y -= m_ejectBottom ? m_ejectMarginBottom : FarSide;
    max.y += m_ejectTop ? m_ejectMarginTop : FarSide;
    // The bottom takes no constraint: a hero may always fall out.
    if (m_constraintLeft)
        min.x = std::max(min.x, m_constraintMin.x - m_ejectMarginLeft);
    if (m_constraintRight)
        max.x = std::min(max.x, m_constraintMax.x + m_ejectMarginRight);
    if (m_constraintTop)
        max.y = std::min(max.y, m_constraintMax.y + m_ejectMarginTop);
    box = AABB(min, max);
    return true;
}

// Differs from the eject box: the four margins apply without switches, and the bottom is the one
// side a constraint can move. That limit takes no margin: a view bottom of 0 with a margin of 3
// gives -3, which a constraint at -1 raises to -1.
bool Bor_CameraLimiterData::getDeathAABB(f32 z, AABB& box) const {
    CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the game's hook object makes the camera director");
    AABB view;
    if (!director || !director->getAABB(z, view))
        return false;
    Vec2d min = view.getMin() - Vec2d(m_deathMarginLeft, m_deathMarginBottom);
    Vec2d max = view.getMax() + Vec2d(m_deathMarginRight, m_deathMarginTop);
    if (m_constraintBottom)
        min.y = std::max(min.y, m_constraintMin.y);
    box = AABB(min, max);
    return true;
}

// The fields are passed without names, so their order is what ties a value to its field. Inserting
// or swapping a line changes the meaning of data already stored.
void Bor_CameraLimiterData::Serialize(CSerializerObject* s, ESerializeFlags) {
    s->Serialize(nullptr, m_ejectEnabled);
    s->Serialize(nullptr, m_ejectMarginLeft);
    s->Serialize(nullptr, m_ejectMarginRight);
    s->Serialize(nullptr, m_ejectMarginTop);
    s->Serialize(nullptr, m_ejectMarginBottom);
    s->Serialize(nullptr, m_ejectLeft);
    s->Serialize(nullptr, m_ejectRight);
    s->Serialize(nullptr, m_ejectTop);
    s->Serialize(nullptr, m_ejectBottom);
    s->Serialize(nullptr, m_ejectStrength);
    s->Serialize(nullptr, m_ejectStateChange);
    s->Serialize(nullptr, m_deathEnabled);
    s->Serialize(nullptr, m_deathMarginLeft);
    s->Serialize(nullptr, m_deathMarginRight);
    s->Serialize(nullptr, m_deathMarginTop);
    s->Serialize(nullptr, m_deathMarginBottom);
    s->Serialize(nullptr, m_offscreenDeathDelay);
    s->Serialize(nullptr, m_limiterActive);
    s->Serialize(nullptr, m_constraintMin);
    s->Serialize(nullptr, m_constraintMax);
    s->Serialize(nullptr, m_constraintLeft);
    s->Serialize(nullptr, m_constraintRight);
    s->Serialize(nullptr, m_constraintTop);
    s->Serialize(nullptr, m_constraintBottom);
}

} // namespace ZOK
