/*
 * Puts snake body parts on screen, either through a spawned actor or as quads in a shared atlas.
 * An actor part goes through two stages: onInit only declares what to spawn, and the body part
 * later hands over the spawned actor's reference. From then on validate must run before the other
 * calls, because they work on the pointers it caches and fall back to neutral answers while there
 * is no actor. A sprite part needs no such step: it stores position and angle, and its box, quad
 * and outline points all go through the same transform.
 */
#include "game/bosses/Bor_SnakeBodyPartRenderer.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/physics/PolyLine.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {

const Actor* rendererOwnerOf(const BodyPartBase* part) { return part ? part->m_ownerActor : nullptr; }

} // namespace

// --- actor renderer ------------------------------------------------------------

void BodyPartActorRenderer_Template::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // A group that cannot be opened leaves the fields as they were.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_actorPath);
    serializer->Serialize(nullptr, m_backPolyline);
    serializer->Serialize(nullptr, m_forwardPolyline);
    serializer->Serialize(nullptr, m_animEndMarker);
    serializer->CloseObjectGroup();
}

// Spawns nothing yet: BodyPart::createBodyPart later asks this same generator for the actor. The
// template is kept by pointer, so it must outlive the renderer.
void BodyPartActorRenderer::onInit(const BodyPartActorRenderer_Template* tpl, const BodyPartBase* part) {
    m_template = tpl;
    Actor* owner = part ? part->m_ownerActor : nullptr;
    if (!tpl || !owner || tpl->m_actorPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(owner, &m_generator, tpl->m_actorPath);
}

void BodyPartActorRenderer::clear() {
    // Goes through the reference, not m_actor, which is only as fresh as the last validate.
    if (Actor* actor = AIUtils::getActor(m_spawnedRef)) {
        AIUtils::setAlwaysActive(actor, 0);
        actor->requestDestruction();
    }
    // With the cached pointers dropped too, the position and animation calls after this find no
    // actor and do nothing.
    m_spawnedRef = ObjectRef();
    m_actor = nullptr;
    m_anim = nullptr;
    m_animated = nullptr;
}

// Takes back the always-active setting made by BodyPart::spawnBodyPart. The actor is not destroyed
// and the reference stays, so the part can still be moved.
void BodyPartActorRenderer::startKeepAlive() {
    if (Actor* actor = AIUtils::getActor(m_spawnedRef))
        AIUtils::setAlwaysActive(actor, 0);
}

bool BodyPartActorRenderer::validate() {
    m_actor = AIUtils::getActor(m_spawnedRef);
    // Cleared before the early return, so an actor that has gone leaves no stale component
    // pointers behind.
    m_anim = nullptr;
    m_animated = nullptr;
    if (!m_actor)
        return false;
    m_anim = m_actor->GetComponent<AnimLightComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    // False does not mean there is no actor: while the animation is still loading, m_actor is
    // already set and can be positioned. A missing AnimatedComponent does not fail the check.
    return m_anim && m_anim->isLoaded();
}

void BodyPartActorRenderer::positionOnTrajectory(const Vec3d& pos, f32 angle, const BodyPartBase* part) {
    if (!m_actor)
        return;
    m_actor->setPos(pos);
    m_actor->setAngle(angle);
    // Scale and flip are copied again on each call, so the part follows changes of its owner.
    if (const Actor* owner = rendererOwnerOf(part)) {
        m_actor->setScale(owner->getScale());
        m_actor->setFlipped(owner->isFlipped());
    }
}

AABB BodyPartActorRenderer::getAABB(const BodyPartBase*) const {
    if (!m_actor)
        return AABB();
    return m_actor->updateAbsoluteAABB();
}

// On false nothing has changed, and BodyPart::playAnim relies on that to keep its current
// animation id.
bool BodyPartActorRenderer::playAnim(const StringID& id, int restart) {
    if (!m_anim || !id.isValid())
        return false;
    if (restart)
        m_anim->resetCurTime();
    m_anim->setAnim(id);
    return true;
}

bool BodyPartActorRenderer::isAnimFinished() { return m_anim && AIUtils::isAnimFinished(m_anim, m_animated) != 0; }

bool BodyPartActorRenderer::isAnimLooped() { return AIUtils::isAnimLooped(m_anim, m_animated) != 0; }

// The result is a reference, so the fallback has to be a member; a temporary would be gone on
// return.
const Vec3d& BodyPartActorRenderer::getPos() const { return m_actor ? m_actor->getPos() : m_noPos; }

void BodyPartActorRenderer::setPos(const Vec3d& pos) {
    if (m_actor)
        m_actor->setPos(pos);
}

void BodyPartActorRenderer::set2DPos(const Vec2d& pos) {
    if (m_actor)
        m_actor->set2DPos(pos);
}

f32 BodyPartActorRenderer::getAngle() const { return m_actor ? m_actor->getAngle() : 0.f; }

void BodyPartActorRenderer::setAngle(f32 angle) {
    if (m_actor)
        m_actor->setAngle(angle);
}

// --- sprite renderer -----------------------------------------------------------

void BodyPartSpriteRenderer_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    m_atlas.Serialize(serializer, flags);
    m_quad.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_forwardPoints, flags);
    serializer->Serialize(nullptr, m_backPoints, flags);
    serializer->CloseObjectGroup();
}

// The colour is copied because DestructibleBodyPart fades the renderer's own copy, while the
// template's colour stays as the base for the fade.
void BodyPartSpriteRenderer::onInit(const BodyPartSpriteRenderer_Template* tpl) {
    m_template = tpl;
    m_player.init(tpl ? &tpl->m_atlas : nullptr);
    if (tpl)
        m_color = tpl->m_color;
}

void BodyPartSpriteRenderer::update(f32) { m_player.update(); }

void BodyPartSpriteRenderer::positionOnTrajectory(const Vec3d& pos, f32 angle, const BodyPartBase*) {
    m_pos = pos;
    m_angle = angle;
}

// Scales and mirrors first, then rotates, then moves. Example: local (0.5, -1), scale (2, 2),
// flipped, angle of a quarter turn, position (10, 5): x = -1 and y = -2, which turn into (2, -1)
// and give (12, 4).
Vec2d BodyPartSpriteRenderer::transform(const Vec2d& local, const BodyPartBase* part) const {
    const Actor* owner = rendererOwnerOf(part);
    const f32 flip = owner && owner->isFlipped() ? -1.f : 1.f;
    const Vec2d scale = owner ? owner->getScale() : Vec2d(1.f, 1.f);
    const f32 c = std::cos(m_angle);
    const f32 s = std::sin(m_angle);
    const f32 x = local.x * scale.x * flip;
    const f32 y = local.y * scale.y;
    return Vec2d(m_pos.x + x * c - y * s, m_pos.y + x * s + y * c);
}

AABB BodyPartSpriteRenderer::getAABB(const BodyPartBase* part) const {
    const AABB quad = m_template ? m_template->m_quad : AABB(Vec2d(-0.5f, -1.f), Vec2d(0.5f, 0.f));
    // All four corners are needed once the part is turned. The default quad at 45 degrees,
    // unscaled at the origin, puts both its min and max corners at x = 0.35, so those two alone
    // would give a box without width.
    AABB box(transform(quad.getMin(), part));
    box.grow(transform(Vec2d(quad.getMin().x, quad.getMax().y), part));
    box.grow(transform(Vec2d(quad.getMax().x, quad.getMin().y), part));
    box.grow(transform(quad.getMax(), part));
    return box;
}

u32 BodyPartSpriteRenderer::packColor(const Color& color) {
    auto channel = [](f32 v) -> u32 {
        // Clamped first, because a value above 1 would spill into the neighbouring channel's bits
        // and a negative float has no defined conversion to unsigned.
        const f32 clamped = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        // Truncates: 0.5 gives 127. Red 1, green 0.5, blue 0, alpha 1 therefore packs to
        // 0xFF7F00FF.
        return u32(clamped * 255.f);
    };
    return (channel(color.getRed()) << 24) | (channel(color.getGreen()) << 16) | (channel(color.getBlue()) << 8) |
           channel(color.getAlpha());
}

void BodyPartSpriteRenderer::draw(AtlasDynamicObject& atlas, const BodyPartBase* part) const {
    if (!m_template)
        return;
    const AABB& q = m_template->m_quad;
    // The corners run round the quad from (min x, max y) through min and (max x, min y) to max. A
    // flipped owner reverses the direction of that walk.
    atlas.addQuad(i32(m_player.getCurAtlas()), transform(Vec2d(q.getMin().x, q.getMax().y), part),
                  transform(q.getMin(), part), transform(Vec2d(q.getMax().x, q.getMin().y), part),
                  transform(q.getMax(), part), m_pos.z, packColor(m_color));
}

// With 4 points already in the line and 3 to add, the result is 6, the last index. With an empty
// list it is 4, one past the last index, and no recompute is requested.
u32 BodyPartSpriteRenderer::addPoints(PolyLine& polyline, const BodyPartSpriteRenderer_Template::PointList& points,
                                      const BodyPartBase* part) const {
    for (u32 i = 0; i < points.size(); ++i)
        polyline.addPoint(transform(points[i], part), -1);
    const u32 count = polyline.getPosCount();
    if (points.empty())
        return count;
    polyline.setNeedRecompute();
    return count - 1;
}

u32 BodyPartSpriteRenderer::addPolylinePoints(PolyLine& polyline, const BodyPartBase* part) const {
    if (!m_template)
        return polyline.getPosCount();
    return addPoints(polyline, m_template->m_forwardPoints, part);
}

u32 BodyPartSpriteRenderer::addOtherPolylinePoints(PolyLine& polyline, const BodyPartBase* part) const {
    if (!m_template)
        return polyline.getPosCount();
    return addPoints(polyline, m_template->m_backPoints, part);
}

} // namespace ZOK
