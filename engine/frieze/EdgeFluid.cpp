#include "engine/frieze/EdgeFluid.h"

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"

namespace ZOK {

FluidFriseLayer::FluidFriseLayer()
    : m_gameMaterialHeight(MTH_HUGE), m_color(1.f, 1.f, 1.f, 1.f), m_gameMaterial(), m_backGameMaterial(),
      m_collisionHeight(-1000.f), m_collisionHeightMultiplier(1.f), m_borderMargin(0), m_mirrorBack(0),
      m_useBorderHeight(0), m_borderHeight(-MTH_HUGE), m_gameMaterialId(), m_backGameMaterialId() {}

void FluidFriseLayer::serialize(ArchiveMemory& archive) {
    archive.serializeInternal(m_gameMaterialHeight);
    m_color.serialize(archive);
    m_gameMaterial.serialize(archive);
    m_backGameMaterial.serialize(archive);
    if (archive.isReading()) {
        m_gameMaterialId = m_gameMaterial.getStringID();
        m_backGameMaterialId = m_backGameMaterial.getStringID();
    }
    archive.serializeInternal(m_collisionHeight);
    archive.serializeInternal(m_borderMargin);
    archive.serializeInternal(m_mirrorBack);
    archive.serializeInternal(m_borderHeight);
    archive.serializeInternal(m_useBorderHeight);
}

bool FluidFriseLayer::sameData(const FluidFriseLayer& o) const {
    return m_gameMaterialHeight == o.m_gameMaterialHeight && m_color == o.m_color &&
           m_gameMaterial == o.m_gameMaterial && m_backGameMaterial == o.m_backGameMaterial &&
           m_collisionHeight == o.m_collisionHeight && m_borderMargin == o.m_borderMargin &&
           m_mirrorBack == o.m_mirrorBack && m_borderHeight == o.m_borderHeight &&
           m_useBorderHeight == o.m_useBorderHeight;
}

void EdgeFluid::Draw(const EdgeData* data, const Vec2d& offset, const Vector<FluidFriseLayer>& layers) {}

} // namespace ZOK
