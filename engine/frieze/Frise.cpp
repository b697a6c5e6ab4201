#include "engine/frieze/Frise.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "core/serialize/SerializerObject.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceGroup.h"

namespace ZOK {

static_assert(Frise::GetClassCRCStatic() == 0x99BA2AA8u, "class CRC of Frise");

namespace {

constexpr f32 TwoPi = 6.28318530717958647692f;

// The values a describing serializer is told for the corner mode, in order.
const CSerializerObject::EnumValue s_cornerModes[] = {
    {4, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
};

// Stand-in for the engine's shared random generator (x = x * 1664525 +
// 1013904223; a float in [0, 1) from the high bits) until the core has one.
f32 sharedRandom01() {
    static std::atomic<u32> s_state{0};
    u32 x = s_state.load(std::memory_order_relaxed);
    u32 next;
    do {
        next = x * 1664525u + 1013904223u;
    } while (!s_state.compare_exchange_weak(x, next, std::memory_order_relaxed));
    const u32 bits = (next >> 9) | 0x3F800000u;
    f32 f;
    std::memcpy(&f, &bits, 4);
    return f - 1.f;
}

} // namespace

Frise::Frise()
    : m_alpha(1.f), m_animFlags(0), m_resourceGroup(), m_pointsList(), m_anchorMode(Anchor_Center), m_anchorPos(),
      m_configPath(), m_pipeMode(0), m_colorFactor(1.f, 1.f, 1.f, 1.f), m_colorFog(1.f, 1.f, 1.f, 0.f),
      m_storedValue(0), m_useInternalTarget(0), m_uvXStart(0.f), m_uvYStart(0.f), m_isFlipped(false), m_uvYFlip(false),
      m_uvYSize(1.f), m_fillOffset(), m_animPhaseOffset(TwoPi * sharedRandom01()), m_isDynamicRequested(0),
      m_atlasIndex(0), m_thickness(1.f), m_cornerMode(4), m_config(), m_regionRegistered(0), m_time(0.f),
      m_animPhase(0.f), m_lightFactor(1.f, 1.f, 1.f, 1.f), m_hasFilling(0), m_meshFluidData(nullptr),
      m_meshOverlayData(nullptr), m_meshAnimData(nullptr), m_meshStaticData(nullptr), m_fullData(nullptr),
      m_visualPolyline(), m_isDynamic(0), m_flags(Flag_RecomputePending), m_binding(), m_collisionsInGlobalSpace(0),
      m_plugin(nullptr), m_eventListeners(), m_lightRefreshCountdown(0) {
    m_objectType = eFrise;
    setFlag(Flag_PhysicalReady, false);
    m_binding.setOwner(this);
}

Frise::~Frise() {
    unloadResources();
    // Computed data, region, plug-in and the resource group's user come with
    // the build and the configuration handling; none exist yet.
}

// --- record ----------------------------------------------------------------

void Frise::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Frise::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Pickable::SerializeImpl(serializer, flags);
    const u32 f = u32(flags);

    // 1: the points.
    if (f & 0xF3u)
        PolyPointList::SerializePoints(serializer, m_pointsList.m_edges, flags);

    // 2: points of the old format, only while the list is still empty (a
    // writer writes a count of 0 there). A data read expects the group for
    // every frieze without points, so a data write writes it too; otherwise
    // an empty frieze written as data could not be read back.
    bool legacyGroup = false;
    if ((f & (0x140u | ESerializeFlag_DataWrite)) && m_pointsList.getPosCount() == 0) {
        legacyGroup = true;
        PolyPointList::SerializePoints(serializer, m_pointsList.m_edges, flags);
    }
    if (legacyGroup && (f & ESerializeFlag_DataRead) && serializer->isReading() &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups) && !serializer->hasFailed() &&
        m_pointsList.getPosCount()) {
        // Old data kept world points: the first point becomes the origin.
        m_initialPos = m_pointsList.getPosAt(0);
        m_pointsList.m_edges[0].m_pos = Vec2d();
        setPos(getWorldInitialPos());
        setWorldInitialRot(0.f);
    }

    // 3-7
    if (f & ESerializeFlag_Data) {
        serializer->SerializeEnum(nullptr, m_anchorMode);
        serializer->Serialize(nullptr, m_pointsList.m_loop);
        serializer->Serialize(nullptr, m_anchorPos);
        serializer->Serialize(nullptr, m_configPath);
        serializer->Serialize(nullptr, m_pipeMode);
    }

    // Describing serializers read the colours of the old format first, as
    // red, green, blue, alpha on a 0-255 scale. Binary data never has them.
    if ((f & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_Binary)) {
        Color* colors[2] = {&m_colorFactor, &m_colorFog};
        for (Color* c : colors) {
            f32 v[4] = {c->getRed() * 255.f, c->getGreen() * 255.f, c->getBlue() * 255.f, c->getAlpha() * 255.f};
            for (f32& x : v)
                serializer->Serialize(nullptr, x);
            if (serializer->isReading())
                *c = Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
        }
    }

    // 8-22
    if (f & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_colorFactor);
        serializer->Serialize(nullptr, m_colorFog);
        serializer->Serialize(nullptr, m_storedValue);
        serializer->Serialize(nullptr, m_useInternalTarget);
        serializer->Serialize(nullptr, m_uvXStart);
        serializer->Serialize(nullptr, m_uvYStart);
        serializer->Serialize(nullptr, m_isFlipped);
        serializer->Serialize(nullptr, m_uvYFlip);
        serializer->Serialize(nullptr, m_uvYSize);
        serializer->Serialize(nullptr, m_fillOffset);
        serializer->Serialize(nullptr, m_animPhaseOffset);
        serializer->Serialize(nullptr, m_isDynamicRequested);
        serializer->Serialize(nullptr, m_atlasIndex);
        serializer->Serialize(nullptr, m_thickness);
        serializer->SerializeEnum(nullptr, m_cornerMode, s_cornerModes, 6);
    }
}

// --- loading ---------------------------------------------------------------

void Frise::preloadFileDependencies() {
    // Seam: with the configuration reader this resolves m_configPath ahead of
    // onLoaded (setFriseConfig unless the resource manager already knows the
    // path). Nothing to load before then.
}

void Frise::postCheckPoint() {
    onLoaded(HotReload_Reload);
    m_flags &= ~Flag_RecomputePending;
}

void Frise::onLoaded(HotReloadType type) {
    m_flags &= ~Flag_CollisionDisabled;
    m_alpha = 1.f;
    if (m_anchorMode == Anchor_None)
        m_anchorMode = Anchor_Center;

    setFriseConfig(m_configPath);
    // With a configuration, a pickable that does not override its update type
    // takes the configuration's here (seam: no configuration is resolved yet).

    Pickable::onLoaded(type);

    if (type != HotReload_Reload || m_isDynamic) {
        setPos(getWorldInitialPos());
        setAngle(getWorldInitialRot());
    }
    if (type != HotReload_Reload)
        forceRecomputeData();
    // A moving frieze applies an identity dynamic transform here; moving
    // friezes exist only once the build has made their full data.

    applyColorFactors();
    updatePhysicalReady();
}

void Frise::setFriseConfig(const Path& path) {
    // Seam: the lookup in the resource manager, the file read, the default
    // configuration fall-back, the resource group and the plug-in come with
    // the configuration reader.
    m_configPath = path;
}

// --- computed data ---------------------------------------------------------

void Frise::forceRecomputeData() {
    m_flags |= Flag_RecomputePending;
    executeRecomputeData();
}

void Frise::executeRecomputeData() {
    // Seam: the build of meshes, collision polylines and fluid surfaces.
}

void Frise::applyColorFactors() {
    // Seam: colour factors go into the meshes that the build makes.
}

// --- configuration and resources -------------------------------------------

ResourceGroup* Frise::getResourceGroup() const { return static_cast<ResourceGroup*>(m_resourceGroup.getResource()); }

FriseConfig* Frise::getConfig() const { return DynamicCast<FriseConfig>(m_config.getResource()); }

bool Frise::isZForced() const {
    // The configuration's z-forced setting comes with its reader; no
    // configuration forces z before then.
    return false;
}

// --- placement -------------------------------------------------------------

Vec3d Frise::transformPos(const Vec3d& p, int withTranslation) const {
    const f32 c = std::cos(m_angle);
    const f32 s = std::sin(m_angle);
    Vec3d out(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
    if (withTranslation) {
        out.x += m_pos.x;
        out.y += m_pos.y;
        out.z += m_pos.z;
    }
    return out;
}

Vec3d Frise::getAnchorPos() const {
    const AABB& box = m_pointsList.getAABB();
    Vec2d local;
    switch (m_anchorMode) {
    case Anchor_Center:
        local = (box.m_min + box.m_max) * 0.5f;
        break;
    case Anchor_Min:
    case Anchor_Min2:
        local = box.m_min;
        break;
    case Anchor_Max:
    case Anchor_Max2:
        local = box.m_max;
        break;
    case Anchor_Custom:
        local = m_anchorPos;
        break;
    default:
        break;
    }
    return transformPos(Vec3d(local.x, local.y, 0.f), 1);
}

void Frise::set2DPos(const Vec2d& pos) {
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    setModified();
    m_flags |= Flag_RecomputePending;
}

void Frise::setPos(const Vec3d& pos) {
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    setDepth(pos.z);
    setModified();
    // A static frieze's meshes carry the placement of their build.
    if (!m_isDynamic)
        m_flags |= Flag_RecomputePending;
}

void Frise::offsetPosition(const Vec3d& delta, int applyToInitial) {
    if (!m_isDynamic && delta.sqrnorm() < 0.00001f)
        return;
    Pickable::offsetPosition(delta, applyToInitial);
    if (!m_isDynamic || applyToInitial)
        m_flags |= Flag_RecomputePending;
}

void Frise::setDepth(f32 z) {
    // The collision and visual polylines take the depth here once the build
    // makes them.
    if (z == m_pos.z)
        return;
    Pickable::setDepth(z);
    // An active frieze moves its polylines to their new island here (physics
    // registration comes with the collision build).
}

void Frise::rotate(f32 angle, int applyToInitial, const Vec3d* pivot) {
    Pickable::rotate(angle, applyToInitial, pivot);
    if (applyToInitial)
        m_flags |= Flag_RecomputePending;
}

void Frise::setTaggedForDeletion() {
    Pickable::setTaggedForDeletion();
    m_flags &= ~Flag_RecomputePending;
}

bool Frise::updatePhysicalReady() {
    ResourceGroup* group = getResourceGroup();
    if (!group) {
        // Nothing to load: ready, and flagged so, or the cells would never
        // make the frieze active.
        setFlag(Flag_PhysicalReady, true);
        return true;
    }
    // With a group: its physically-loaded state and the physics registration
    // (seam until the collision build exists).
    const bool ready = isPhysicalReady();
    return ready;
}

void Frise::onAddedToScene(Scene* scene) {
    Pickable::onAddedToScene(scene);
    m_flags |= Flag_RecomputePending;
}

} // namespace ZOK
