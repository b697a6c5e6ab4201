/*
 * Lights the objects around an actor by handing each one it reaches a LightInfo. Loading settles
 * the colour, shape and radii from the template and the placed data. Each update then recomputes
 * the lit box and pushes the light to the active players and to the world's pooled particle
 * generators. While active, the actor is also registered in its scene's light list, and it leaves
 * that list on deactivation, removal or destruction. One LightInfo member is refilled on every
 * processLight call, so it describes only the latest receiver.
 */
#include "gameplay/fx/LightComponent.h"

#include <cmath>

#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

static_assert(LightComponent::GetClassCRCStatic() == 0x89DA5668u, "class CRC of LightComponent");
static_assert(LightComponent_Template::GetClassCRCStatic() == 0x3A1DD43Fu, "class CRC of LightComponent_Template");

namespace {

// One factor for both axes keeps a circle round under uneven scaling: a scale of (2, 3) gives 3.
f32 lightLargerScale(const Actor& actor) { return std::fmax(actor.getScale().x, actor.getScale().y); }

// The larger per-axis distance from a point to a box, 0 on an axis where the
// point lies within the box's extent.
f32 lightBoxDistance(const Vec2d& p, const AABB& box) {
    // For a box from (0, 0) to (4, 2) and a point at (7, 3), dx is 3 and dy is 1, so the result is
    // 3. This is the larger axis gap, not the straight-line distance of about 3.16.
    const f32 dx = std::fmax(0.f, std::fmax(box.m_min.x - p.x, p.x - box.m_max.x));
    const f32 dy = std::fmax(0.f, std::fmax(box.m_min.y - p.y, p.y - box.m_max.y));
    return std::fmax(dx, dy);
}

} // namespace

// The override starts at -1 so that onActorLoaded can tell a colour that was never placed from a
// placed black or transparent one, whose channels are 0.
LightComponent::LightComponent()
    : m_lightActors(1), m_lightFriezes(1), m_useBoxDistance(1), m_colorOverride{-1.f, -1.f, -1.f, -1.f}, m_isCircle(0),
      m_near(0.f), m_far(0.f) {}

LightComponent::~LightComponent() {
    if (m_actor)
        leaveLightList(m_actor->getScene());
}

// Null when there is no template or it is of another class; callers test for that before they read
// from it.
const LightComponent_Template* LightComponent::getLightTemplate() const {
    return DynamicCast<LightComponent_Template>(m_template);
}

void LightComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The base class has already been serialised at this point; the placed fields are skipped
    // unless one of the masked flags is set.
    if (!(u32(flags) & u32(ESerializeFlag_DataOrEdit)))
        return;
    serializer->Serialize(nullptr, m_lightActors);
    serializer->Serialize(nullptr, m_lightFriezes);
    serializer->Serialize(nullptr, m_useBoxDistance);
    for (f32& channel : m_colorOverride)
        serializer->Serialize(nullptr, channel);
}

void LightComponent::onActorLoaded(Pickable::HotReloadType) {
    const LightComponent_Template* tpl = getLightTemplate();
    if (!tpl)
        return;
    // Alpha alone decides, and it stands for all four channels. The copy leaves a non-negative
    // alpha behind, so loading again keeps the colour instead of taking the template's once more.
    // A template channel of 0.5 is stored as 127.5.
    if (m_colorOverride[0] < 0.f) {
        m_colorOverride[0] = tpl->m_color.getAlpha() * 255.f;
        m_colorOverride[1] = tpl->m_color.getBlue() * 255.f;
        m_colorOverride[2] = tpl->m_color.getGreen() * 255.f;
        m_colorOverride[3] = tpl->m_color.getRed() * 255.f;
    }
    // Shape and radii must be set before updateAABB, which picks its formula from m_isCircle and
    // sizes the circle from m_far.
    m_isCircle = tpl->m_shape == "circle" ? 1 : 0;
    m_near = tpl->m_nearRadius;
    m_far = tpl->m_farRadius;
    updateAABB();
}

void LightComponent::updateAABB() {
    const LightComponent_Template* tpl = getLightTemplate();
    if (!m_actor || !tpl)
        return;
    const Vec2d pos = m_actor->get2DPos();
    if (m_isCircle) {
        // A far radius of 2 with a scale of (1, 3) reaches 6, giving a box 12 units wide and high
        // around the actor.
        const f32 reach = m_far * lightLargerScale(*m_actor);
        m_worldBox = AABB(pos - Vec2d(reach, reach), pos + Vec2d(reach, reach));
    } else {
        const Vec2d& scale = m_actor->getScale();
        const Vec2d margin(tpl->m_boxMargin, tpl->m_boxMargin);
        // The margin is added after scaling, so it keeps its width in world units: a box from -1
        // to 1 with scale 2 and margin 0.5 spans -2.5 to 2.5 around the actor.
        m_worldBox = AABB(pos + Vec2d(tpl->m_box.m_min.x * scale.x, tpl->m_box.m_min.y * scale.y) - margin,
                          pos + Vec2d(tpl->m_box.m_max.x * scale.x, tpl->m_box.m_max.y * scale.y) + margin);
    }
    // The current box becomes the lit area; while the actor builds its next
    // box (during its update) that one takes it too.
    const AABB relative(m_worldBox.m_min - pos, m_worldBox.m_max - pos);
    m_actor->setRelativeAABB(relative);
    m_actor->growRelativeAABB(relative);
    m_actor->setModified();
}

void LightComponent::Update(f32) {
    // Must come first: box lights test receivers against m_worldBox, which would otherwise still
    // be at the previous position.
    updateAABB();
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    if (!world)
        return;
    // A null player needs no check here, because processLight returns false when it gets neither a
    // receiver nor a generator.
    if (GameManager* game = GameManager::instance())
        for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
            processLight(game->getActivePlayer(i), nullptr);
    // A slot may hold any implementation of the world's generator interface:
    // only the particle system's own (pooled) generators can take a light.
    const Vector<ZOK_ParticleGenerator::ParticleGeneratorPoolEntry>& pool = ZOK_ParticleGenerator::getPool();
    for (u32 i = 0; i < World::ParticleGeneratorCount; ++i) {
        const WorldParticleGenerator* slot = world->getParticleGenerator(i);
        if (!slot)
            continue;
        // The pool entry is cast up to the interface before comparing, so both pointers refer to
        // the same base subobject. The search stops at the first match, so a slot is lit at most
        // once per update.
        for (u32 p = 0; p < pool.size(); ++p)
            if (pool[p].generator && static_cast<const WorldParticleGenerator*>(pool[p].generator) == slot) {
                processLight(nullptr, pool[p].generator);
                break;
            }
    }
}

void LightComponent::onBecomeActive() {
    if (Scene* scene = m_actor ? m_actor->getScene() : nullptr)
        scene->addLightActor(m_actor->getRef());
}

void LightComponent::onBecomeInactive() {
    if (m_actor)
        leaveLightList(m_actor->getScene());
}

void LightComponent::onActorRemovedFromScene(Scene* scene, int) { leaveLightList(scene); }

// Reached from deactivation, scene removal and the destructor, so it can run more than once for
// the same light. The scene is a parameter because removal names the scene being left.
void LightComponent::leaveLightList(Scene* scene) {
    if (scene && m_actor)
        scene->removeLightActor(m_actor->getRef());
}

// Writes the box only when it returns true. A cleared light flag leaves the pointer null, so that
// kind of receiver is refused just like a failed cast.
bool LightComponent::receiverBox(BaseObject* receiver, AABB& box) const {
    if (receiver->getObjectType() == BaseObject::eActor) {
        Actor* actor = m_lightActors ? DynamicCast<Actor>(receiver) : nullptr;
        if (!actor)
            return false;
        // An actor with graphics is measured by what it shows; one without falls back to its own
        // absolute box.
        if (const GraphicComponent* graphic = actor->GetComponent<GraphicComponent>())
            box = graphic->getVisualAABB();
        else
            box = actor->updateAbsoluteAABB();
        return true;
    }
    if (receiver->getObjectType() == BaseObject::eFrise) {
        Frise* frieze = m_lightFriezes ? DynamicCast<Frise>(receiver) : nullptr;
        if (!frieze)
            return false;
        box = frieze->updateAbsoluteAABB();
        return true;
    }
    return false;
}

// Expects a receiver that receiverBox has accepted, since everything other than a frieze is cast
// to Actor unchecked. An actor may carry several of these components, and each one found gets the
// light.
void LightComponent::giveLight(BaseObject* receiver) {
    if (receiver->getObjectType() == BaseObject::eFrise) {
        static_cast<Frise*>(receiver)->addLight(m_lightInfo);
        return;
    }
    const Actor* actor = static_cast<Actor*>(receiver);
    if (AnimLightComponent* anim = actor->GetComponent<AnimLightComponent>())
        anim->addLight(m_lightInfo);
    if (ParticleGeneratorComponent* particles = actor->GetComponent<ParticleGeneratorComponent>())
        particles->addLight(m_lightInfo);
    if (FxBankComponent* fx = actor->GetComponent<FxBankComponent>())
        fx->addLight(m_lightInfo);
}

bool LightComponent::processLight(BaseObject* receiver, ZOK_ParticleGenerator* generator) {
    const LightComponent_Template* tpl = getLightTemplate();
    if (!m_actor || !tpl)
        return false;
    const f32 s = lightLargerScale(*m_actor);
    // The override holds alpha first and red last, so it is read backwards here, and 255 becomes
    // 1.
    m_lightInfo.m_color = Color(m_colorOverride[3] / 255.f, m_colorOverride[2] / 255.f, m_colorOverride[1] / 255.f,
                                m_colorOverride[0] / 255.f);
    m_lightInfo.m_position = m_actor->getPos();
    m_lightInfo.m_type = 1;
    m_lightInfo.m_value = s;
    // Near 1 and far 3 at scale 2 become 2 and 6. The fields are refilled on every call because
    // the box case below overwrites the position and radii.
    m_lightInfo.m_radNear = m_near * s;
    m_lightInfo.m_radFar = m_far * s;
    m_lightInfo.m_useBoxDistance = m_useBoxDistance;

    // A generator takes precedence over the receiver and gets the light as just filled, with no
    // reach test.
    if (generator) {
        generator->addlight(m_lightInfo);
        return true;
    }
    AABB box;
    if (!receiver || !receiverBox(receiver, box))
        return false;
    const Vec2d lightPos = m_actor->get2DPos();

    if (m_isCircle) {
        f32 distance;
        // With the light at x = 0 and a receiver spanning x = 3 to 7 at the same height, the box
        // distance is 3 and the centre distance is 5. A far radius of 4 reaches it only in the
        // first mode. A distance equal to the far radius still counts as reached.
        if (m_useBoxDistance) {
            distance = lightBoxDistance(lightPos, box);
        } else {
            const Vec2d d = box.getCenter() - lightPos;
            distance = std::sqrt(d.x * d.x + d.y * d.y);
        }
        if (distance > m_lightInfo.m_radFar)
            return false;
        giveLight(receiver);
        return true;
    }

    if (!box.checkOverlap(m_worldBox))
        return false;
    const Vec2d margin(tpl->m_boxMargin, tpl->m_boxMargin);
    // Takes off the margin that updateAABB added, which leaves the full-strength box. If that box
    // ends at x = 4 and the receiver's centre is at x = 5 within its height, dm is 1, and the
    // light goes one unit to the right of the centre.
    const AABB inner(m_worldBox.m_min + margin, m_worldBox.m_max - margin);
    const Vec2d centre = box.getCenter();
    const f32 dm = lightBoxDistance(centre, inner);
    // The box becomes the point light that gives the receiver the same
    // strength: dm away from its centre, fading over the margin.
    m_lightInfo.m_position = Vec3d(centre.x + dm, centre.y, m_actor->getDepth());
    m_lightInfo.m_radNear = 0.f;
    m_lightInfo.m_radFar = tpl->m_boxMargin;
    // dm is 0 when the centre lies inside the full-strength box. For actors the far radius is then
    // 1 whatever the margin, so a margin of 0 does not leave them a light of zero radius.
    if (dm == 0.f && receiver->getObjectType() == BaseObject::eActor)
        m_lightInfo.m_radFar = 1.f;
    giveLight(receiver);
    return true;
}

// --- template ------------------------------------------------------------------

void LightComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_nearRadius);
    serializer->Serialize(nullptr, m_farRadius);
    serializer->Serialize(nullptr, m_shape);
    m_box.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_boxMargin);
    serializer->Serialize(nullptr, m_color);
}

ActorComponent* LightComponent_Template::createComponent() const {
    // The new component holds constructor defaults only; onActorLoaded fills in the shape, radii
    // and colour.
    return new (MemoryId::mId_ConfigTemplate) LightComponent();
}

} // namespace ZOK
