/*
 * Turns two end points and their directions into the parameters of one cubic Bezier strip and
 * passes them to a patch drawer. The attach methods supply the inputs: positions come from a named
 * bone or else the actor, directions from the actors' angles. The texture is an actor resource,
 * requested at loading and given back by clear; without it no strip is filled. Update adds up the
 * time that scrolls it.
 */
#include "gameplay/sequence/PatchCurveComponent.h"

#include <cmath>

#include "core/math/Bezier4.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/Texture.h"

namespace ZOK {

namespace {

// Angle 0 gives (0, 1) and a quarter turn gives (-1, 0); a null actor counts as unturned.
Vec2d upOf(const Actor* actor) {
    const f32 a = actor ? actor->getAngle() : 0.f;
    return Vec2d(-std::sin(a), std::cos(a));
}

// The bone's position in the animation, or the actor's.
Vec3d attachOf(const Actor* actor, const AnimLightComponent* anim, const StringID& bone) {
    if (!actor)
        return Vec3d();
    // A bone replaces x and y only, so the depth stays the actor's. An unknown bone, or one whose
    // position can't be read, leaves the actor's position whole.
    Vec3d out = actor->getPos();
    if (anim && bone.isValid()) {
        const i32 index = anim->getBoneIndex(bone);
        Vec2d p;
        if (index >= 0 && anim->getBonePos(u32(index), p, 0)) {
            out.x = p.x;
            out.y = p.y;
        }
    }
    return out;
}

} // namespace

PatchCurveComponent::~PatchCurveComponent() { clear(); }

const PatchCurveComponent_Template* PatchCurveComponent::getPatchCurveTemplate() const {
    return DynamicCast<PatchCurveComponent_Template>(m_template);
}

void PatchCurveComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    const PatchCurveComponent_Template* tpl = getPatchCurveTemplate();
    // The validity test keeps a repeated load from adding the texture to the actor a second time.
    if (tpl && !tpl->m_texture.isEmpty() && !m_texture.isValid())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texture);
}

// Can be called repeatedly: the id is reset, so the destructor releases nothing after an earlier
// clear.
void PatchCurveComponent::clear() {
    if (m_texture.isValid() && m_actor)
        m_actor->removeResource(m_texture);
    m_texture = ResourceID();
}

void PatchCurveComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    m_elapsed += dt;
}

Vec3d PatchCurveComponent::getParentAttachPosition() const {
    const PatchCurveComponent_Template* tpl = getPatchCurveTemplate();
    return attachOf(m_actor, m_animComponent, tpl ? tpl->m_parentBone : StringID());
}

Vec2d PatchCurveComponent::getParentAttachNormal() const { return upOf(m_actor); }

Vec3d PatchCurveComponent::getChildAttachPosition(const Actor* child) const {
    const PatchCurveComponent_Template* tpl = getPatchCurveTemplate();
    const AnimLightComponent* anim = child ? child->GetComponent<AnimLightComponent>() : nullptr;
    return attachOf(child, anim, tpl ? tpl->m_childBone : StringID());
}

Vec2d PatchCurveComponent::getChildAttachNormal(const Actor* child, const Vec3d& a, const Vec3d& b) const {
    const PatchCurveComponent_Template* tpl = getPatchCurveTemplate();
    const f32 k = tpl ? tpl->m_childDirBlend : 0.5f;
    Vec2d d = (a - b).truncateTo2D();
    const f32 n = d.norm();
    // Ends at the same place have no direction; a zero vector avoids dividing by zero.
    d = n > 0.f ? d * (1.f / n) : Vec2d();
    const Vec2d down = upOf(child) * -1.f;
    // The blend is not brought back to unit length: perpendicular directions at 0.5 give about
    // 0.71, which shortens the end handle in fillLinkParams.
    return down * k + d * (1.f - k);
}

bool PatchCurveComponent::fillLinkParams(const Vec2d& a, const Vec2d& da, const Vec2d& b, const Vec2d& db, f32 alpha,
                                         BezierPatchParams& params) const {
    const PatchCurveComponent_Template* tpl = getPatchCurveTemplate();
    if (!m_texture.isValid() || !tpl)
        return false;
    const f32 len = (b - a).norm();
    // A link 6 long with tiles of 2 repeats 3 times.
    const f32 repeats = tpl->m_tileLength != 0.f ? len / tpl->m_tileLength : 1.f;
    const f32 offset = tpl->m_scrollSpeed != 0.f ? -tpl->m_scrollSpeed * m_elapsed : 0.f;
    // With 3 repeats and an offset of -2, u runs from -2 to 1, or from -5 to -2 with the flag set.
    // It grows from a to b either way; the flag chooses which end is pinned to the offset, and so
    // at which end tiles appear as the link stretches.
    const f32 u0 = tpl->m_reverseTexture ? offset - repeats : offset;
    const f32 u1 = tpl->m_reverseTexture ? offset : offset + repeats;
    params.m_uvStart = Vec2d(u0, 0.f);
    params.m_uvEnd = Vec2d(u1, 1.f);
    // On this return only the texture range has been written, so the record must not be drawn.
    if (len <= MinLength)
        return false;
    params.m_points[0] = a;
    // Handles are half the link long for unit directions, so the curve's bulge grows with the
    // distance between the ends.
    params.m_points[1] = a + da * (len * 0.5f);
    params.m_points[2] = b + db * (len * 0.5f);
    params.m_points[3] = b;
    params.m_startWidth = params.m_endWidth = tpl->m_width;
    params.m_z = (m_actor ? m_actor->getPos().z : 0.f) + tpl->m_zOffset;
    params.m_startColor =
        Color(m_colorFactor.m_r, m_colorFactor.m_g, m_colorFactor.m_b, m_colorFactor.m_a * alpha * m_alpha);
    params.m_endColor = params.m_startColor;
    params.m_fogColor = m_colorFog;
    params.m_texture = static_cast<Texture*>(m_texture.getResource());
    params.m_alongCount = BezierPatchParams::DrawerChoice;
    if (tpl->m_piecesPerUnit > 0.f) {
        const Bezier4<Vec2d> cubic(params.m_points[0], params.m_points[1], params.m_points[2], params.m_points[3]);
        // With a tessellation length of 0.1, a curve 6 long gets about 60 pieces and one 20 long
        // is held at 128. The bound is tested as a float because converting a value too large for
        // u32 is undefined.
        const f32 pieces = cubic.getLength(10) * tpl->m_piecesPerUnit;
        // Bounded by the largest strip the drawer makes.
        params.m_alongCount = pieces < f32(MaxPieces) ? u32(pieces > 0.f ? pieces : 0.f) : MaxPieces;
    }
    // The drawer's fixed settings, in their declared order: blend mode,
    // texture-coordinate mode, cells across and the along limit.
    params.m_blendMode = 2;
    params.m_uvMode = 0;
    params.m_acrossCount = 4;
    params.m_alongLimit = MaxPieces;
    return true;
}

void PatchCurveComponent::drawLink(const Vec3d& parentPos, const Vec2d& parentNormal, const Vec3d& childPos,
                                   const Vec2d& childNormal, BezierPatch& patch, f32 alpha) {
    BezierPatchParams params;
    if (fillLinkParams(parentPos.truncateTo2D(), parentNormal, childPos.truncateTo2D(), childNormal, alpha, params))
        patch.drawPatch(params);
}

// --- template ------------------------------------------------------------------------

PatchCurveComponent_Template::PatchCurveComponent_Template() : m_parentBone("SnapPoint"), m_childBone("SnapPoint") {}

void PatchCurveComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_width);
    serializer->Serialize(nullptr, m_tileLength);
    serializer->Serialize(nullptr, m_scrollSpeed);
    serializer->Serialize(nullptr, m_zOffset);
    serializer->Serialize(nullptr, m_tessellationLength);
    serializer->Serialize(nullptr, m_parentBone);
    serializer->Serialize(nullptr, m_childBone);
    serializer->Serialize(nullptr, m_childDirBlend);
    serializer->Serialize(nullptr, m_reverseTexture);
}

void PatchCurveComponent_Template::onTemplateLoaded() {
    GraphicComponent_Template::onTemplateLoaded();
    // Kept as a quotient so that filling a link needs no division; 0 leaves the count to the
    // drawer. A tessellation length changed after loading has no effect until this runs again.
    m_piecesPerUnit = m_tessellationLength > 0.f ? 1.f / m_tessellationLength : 0.f;
}

ActorComponent* PatchCurveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PatchCurveComponent();
}

} // namespace ZOK
