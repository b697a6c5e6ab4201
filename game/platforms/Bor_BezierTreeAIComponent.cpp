// The Bezier tree's records, loading, set-up of branches and nodes, the
// per-frame update, the head, the bounding box and the growth effect.
#include "game/platforms/Bor_BezierTreeAIComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {

namespace {

// Compared with squared lengths, so a vector shorter than about 1e-5 counts as having no direction
// and is not normalised, which keeps the division by its length away from zero.
constexpr f32 NoDirection = 1e-10f;
// Marks a branch with no growth effect playing. Branch::updateFx tests its handle against this
// value and puts it back after a stop.
constexpr u32 NoFx = 0xFFFFFFFFu;

// (x, y) of v turned by an angle, z kept.
Vec3d turned(const Vec3d& v, f32 angle) {
    // A positive angle takes +x towards +y: (1, 0) turned by a quarter turn gives (0, 1).
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

// The signed angle from (1, 0) to the (x, y) direction of v.
f32 signedAngleFromRight(const Vec3d& v) {
    // The result runs from minus pi to pi: (0, 2) gives a quarter turn, (0, -2) minus a quarter
    // turn, and (-1, 0) gives minus pi because its y is not above zero. A vector without direction
    // becomes (0, 0), whose arc cosine is a quarter turn, and so returns minus a quarter turn.
    Vec2d d(v.x, v.y);
    const f32 sq = d.sqrnorm();
    d = sq > NoDirection ? d * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
    const f32 dot = d.x;
    // Rounding in the normalisation can leave the cosine a hair outside -1 to 1, where acos gives
    // NaN; those cases take the end values instead.
    f32 a = dot > 1.f ? 0.f : (dot < -1.f ? MTH_PI : std::acos(dot));
    if (!(d.y > 0.f))
        a = -a;
    return a;
}

} // namespace

// --- records --------------------------------------------------------------------------

void Spawnable::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The fields carry no names here, so the order of the calls is what tells them apart. Data already
// written depends on it; the same holds for the other records below.
void Spawnable::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_path);
    serializer->Serialize(nullptr, m_scaleWithNode);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_angle);
}

Bor_BezierTreeAIComponent_Template::Bor_BezierTreeAIComponent_Template() {
    // The drawn strip's own defaults (the renderer's record keeps its own).
    m_renderer.m_fadeInLength = 2.f;
    // These values are in place before SerializeImpl reads the renderer's record. The end colour
    // differs from the start in its alpha of 0, so the strip runs from opaque to transparent.
    m_renderer.m_fadeOutLength = 2.f;
    m_renderer.m_startColor = Color(1.f, 1.f, 1.f, 1.f);
    m_renderer.m_endColor = Color(1.f, 1.f, 1.f, 0.f);
    m_renderer.m_tessellationLength = 0.1f;
}

void Bor_BezierTreeAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_attachToActor);
    serializer->Serialize(nullptr, m_fullWidthTip);
    serializer->Serialize(nullptr, m_attachBone);
    serializer->Serialize(nullptr, m_gameMaterial);
    serializer->Serialize(nullptr, m_polylineMode);
    // A mode outside 0 to 3 turns into no polyline when read. Writing leaves the value alone, and
    // getPolylineMode hands it on without another test.
    if (serializer->isReading() && (m_polylineMode < 0 || m_polylineMode > 3))
        m_polylineMode = Bor_BezierTreeAIComponent::PolylineMode_None;
    serializer->Serialize(nullptr, m_polylineStartBlend);
    serializer->Serialize(nullptr, m_polylineEndBlend);
    serializer->Serialize(nullptr, m_polylineStartWidth);
    serializer->Serialize(nullptr, m_polylineWidth);
    serializer->Serialize(nullptr, m_polylineEndWidth);
    serializer->Serialize(nullptr, m_polylineStartOffset);
    serializer->Serialize(nullptr, m_polylineEndOffset);
    serializer->Serialize(nullptr, m_polylineSegmentLength);
    m_renderer.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_bodyAtlasIndex);
    serializer->Serialize(nullptr, m_startAtlasIndex);
    serializer->Serialize(nullptr, m_startLength);
    serializer->Serialize(nullptr, m_endAtlasIndex);
    serializer->Serialize(nullptr, m_endLength);
    serializer->Serialize(nullptr, m_stretchTexture);
    serializer->Serialize(nullptr, m_anchorTextureAtTip);
    serializer->Serialize(nullptr, m_uvScrollSpeed);
    m_tweens.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_headActor);
    serializer->Serialize(nullptr, m_headOffset);
    serializer->Serialize(nullptr, m_spawnables, flags);
    serializer->Serialize(nullptr, m_growFx);
    m_anemone.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_polylineOnlyWhenOpen);
}

ActorComponent* Bor_BezierTreeAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BezierTreeAIComponent();
}

// Prepares the inverse that Branch::init multiplies by to count polyline segments. A segment
// length of zero or less stores 0, and Branch::init then settles for one segment.
void Bor_BezierTreeAIComponent_Template::onTemplateLoaded() {
    GraphicComponent_Template::onTemplateLoaded();
    m_invPolylineSegmentLength = m_polylineSegmentLength > 0.f ? 1.f / m_polylineSegmentLength : 0.f;
    m_tweens.onTemplateLoaded();
    m_anemone.onTemplateLoaded();
}

// The width at distance d along a strip of the given length: a ramp from the start width, a flat
// middle, a ramp to the end width. With a middle width of 2, an end width of 0, an end blend of 2
// and a length of 10, d = 9 gives 2 + (1 - 1/2) * (0 - 2) = 1. The start ramp is tested first, so
// it wins where a short strip makes the two ramps overlap.
f32 Bor_BezierTreeAIComponent_Template::interpolatePolylineWidth(f32 d, f32 length) const {
    if (d < m_polylineStartBlend) {
        if (m_polylineStartBlend > 0.f)
            return m_polylineStartWidth + (d / m_polylineStartBlend) * (m_polylineWidth - m_polylineStartWidth);
        return m_polylineStartWidth;
    }
    if (d <= length - m_polylineEndBlend)
        return m_polylineWidth;
    if (m_polylineEndBlend > 0.f)
        return m_polylineWidth + (1.f - (length - d) / m_polylineEndBlend) * (m_polylineEndWidth - m_polylineWidth);
    return m_polylineEndWidth;
}

// Stores what was authored and leaves out the live m_cur values, the tween and the spawned actor,
// which initTransform, initTween and initSpawn set up again.
void Bor_BezierTreeAIComponent::Node::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_pos);
    serializer->Serialize(nullptr, m_angle);
    serializer->Serialize(nullptr, m_scale);
    serializer->Serialize(nullptr, m_tangentLength);
    serializer->Serialize(nullptr, m_tweenSet);
    serializer->Serialize(nullptr, m_tweenOffset);
    serializer->Serialize(nullptr, m_spawnName);
    serializer->CloseObjectGroup();
}

// The nodes are all a branch stores; its curves, scales, polyline and patches are derived from
// them by Branch::init.
void Bor_BezierTreeAIComponent::Branch::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_nodes, flags);
    serializer->CloseObjectGroup();
}

void Bor_BezierTreeAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    // Without one of these flags the tree's own fields are neither read nor written, and the
    // rebuild at the end does not run either.
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_anemone.m_startOpen);
    serializer->Serialize(nullptr, m_anemone.m_growSpeed);
    serializer->Serialize(nullptr, m_polylineMode);
    if (serializer->isReading() &&
        (m_polylineMode < PolylineMode_Template || m_polylineMode > PolylineMode_DoubleSided)) {
        // The rejected value is kept aside before the mode falls back to none. The fallback is not
        // the template's mode, so bad data gives a tree without polylines.
        m_readBadPolylineMode = m_polylineMode;
        m_polylineMode = PolylineMode_None;
    }
    serializer->Serialize(nullptr, m_flipTexture);
    serializer->Serialize(nullptr, m_branches, flags);
    // New nodes make everything derived from them stale, so a successful read rebuilds the
    // branches. This may happen before the actor is known: Branch::init then makes no polyline
    // and, having no scene, spawns nothing. A failed read skips the rebuild.
    if (serializer->isReading() && !serializer->hasFailed())
        postChangeProperties();
}

// --- branches: copies carry the nodes only --------------------------------------------

// The polyline is owned; spawned actors are released by clear() (the
// component's destructor), never by a copy going away.
Bor_BezierTreeAIComponent::Branch::~Branch() { delete m_polyline; }

Bor_BezierTreeAIComponent::Branch::Branch(const Branch& other) : m_nodes(other.m_nodes) {
    // The copied nodes still name the source's spawned actors and tween state. Dropping them keeps
    // each actor with one owner; otherwise clearing either branch would ask for the destruction of
    // an actor the other still uses. The copy needs init() before it can be updated.
    for (Node& node : m_nodes) {
        node.m_spawnable = nullptr;
        node.m_spawnedActor = ActorRef();
        node.m_tween = TweenInterpreter();
    }
}

Bor_BezierTreeAIComponent::Branch& Bor_BezierTreeAIComponent::Branch::operator=(const Branch& other) {
    // Assigning a branch to itself must do nothing, as clear() would destroy its own actors and
    // polyline.
    if (this != &other) {
        // Must come before the nodes are overwritten: they hold the references through which this
        // branch's spawned actors are released.
        clear();
        m_nodes = other.m_nodes;
        for (Node& node : m_nodes) {
            node.m_spawnable = nullptr;
            node.m_spawnedActor = ActorRef();
            node.m_tween = TweenInterpreter();
        }
    }
    return *this;
}

// --- loading --------------------------------------------------------------------------

Bor_BezierTreeAIComponent::~Bor_BezierTreeAIComponent() { clear(); }

// Gives null when no template of this type is attached, so callers test the result.
const Bor_BezierTreeAIComponent_Template* Bor_BezierTreeAIComponent::getTreeTemplate() const {
    return DynamicCast<Bor_BezierTreeAIComponent_Template>(m_template);
}

// The instance's mode wins unless it says to use the template's. onActorLoaded replaces that
// marker with the template's mode, but init() can run earlier from a read, so the lookup is still
// needed here.
i32 Bor_BezierTreeAIComponent::getPolylineMode() const {
    if (m_polylineMode != PolylineMode_Template)
        return m_polylineMode;
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    return tpl ? tpl->m_polylineMode : PolylineMode_None;
}

bool Bor_BezierTreeAIComponent::isPolylineExtruded() const {
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    return tpl && tpl->m_polylineWidth != 0.f;
}

Texture* Bor_BezierTreeAIComponent::getTexture() const {
    return DynamicCast<Texture>(m_renderer.m_textureId.getResource());
}

// Clearing first matters: the init steps keep an existing polyline, spawned actor or head, so
// without it the branches would hold on to objects made for the old properties.
void Bor_BezierTreeAIComponent::postChangeProperties() {
    for (Branch& branch : m_branches)
        branch.clear();
    init();
}

void Bor_BezierTreeAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    if (!m_actor || !tpl)
        return;
    // Each of these siblings may be missing from the actor; the places that use the pointers test
    // them.
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_soundComponent = m_actor->GetComponent<SoundComponent>();
    if (m_polylineMode == PolylineMode_Template)
        m_polylineMode = tpl->m_polylineMode;
    // The world has one update group for actors (engine/scene/Scene.cpp
    // fillUpdateList), the first: a tree with polylines is already in it.
    if (!(tpl->m_gameMaterial == GameMaterial_Template::nullMatName) && !tpl->m_gameMaterial.isEmpty())
        World::addGameMaterialFromFile(tpl->m_gameMaterial, m_actor->getResourceGroup());
    // The spawner is shared, and it is created from here when the template names a head or lists
    // spawnables and no spawner exists yet.
    const bool wantsSpawner = !tpl->m_headActor.isEmpty() || !tpl->m_spawnables.empty();
    if (wantsSpawner && !Spawner::instance())
        Spawner::create();
    Spawner* spawner = Spawner::instance();
    if (spawner && !tpl->m_headActor.isEmpty())
        spawner->declareNeedsSpawnee(m_actor, &m_headGenerator, tpl->m_headActor);
    // Sized before the loop because the spawner is handed the addresses of the elements, and
    // growing the vector in between would move them. Generator i belongs to spawnable i of the
    // template, which Node::initSpawn counts on; a spawnable with an empty path leaves its
    // generator undeclared.
    m_spawnGenerators.resize(tpl->m_spawnables.size());
    for (u32 i = 0; i < u32(tpl->m_spawnables.size()); ++i)
        if (spawner && !tpl->m_spawnables[i].m_path.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_spawnGenerators[i], tpl->m_spawnables[i].m_path);
    m_renderer.onLoaded(&tpl->m_renderer, m_actor->getResourceGroup());
    m_renderer.m_startColor = getColorFactor();
    m_renderer.m_endColor = getColorFog();
    m_anemone.onActorLoaded(this);
}

void Bor_BezierTreeAIComponent::onResourceReady() {
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    if (!tpl)
        return;
    if (m_animLight)
        m_attachBoneIndex = m_animLight->getBoneIndex(tpl->m_attachBone);
    // Starts from the plain strip and moves up as the atlas allows. A body and an end piece must
    // both exist, with a positive end length, before a start piece is even looked at, so a start
    // piece without an end piece leaves the strip plain.
    m_drawMode = DrawMode_Plain;
    const Texture* texture = getTexture();
    const UVAtlas* atlas = texture ? texture->getAtlas() : nullptr;
    if (atlas) {
        const u32 count = atlas->getNumberUV();
        if (tpl->m_bodyAtlasIndex < count && tpl->m_endAtlasIndex < count && tpl->m_endLength > 0.f) {
            m_drawMode = DrawMode_End;
            const UVdata& body = atlas->getUVDataAt(tpl->m_bodyAtlasIndex);
            const UVdata& end = atlas->getUVDataAt(tpl->m_endAtlasIndex);
            m_bodyUV[0] = body.m_uv0;
            m_bodyUV[1] = body.m_uv1;
            m_endUV[0] = end.m_uv0;
            m_endUV[1] = end.m_uv1;
            if (tpl->m_startAtlasIndex < count && tpl->m_startLength > 0.f) {
                m_drawMode = DrawMode_StartEnd;
                const UVdata& start = atlas->getUVDataAt(tpl->m_startAtlasIndex);
                m_startUV[0] = start.m_uv0;
                m_startUV[1] = start.m_uv1;
            }
        }
    }
    // The index is -1 until the sound component is found to have the input, so a repeated call
    // does not look it up or register as updater again.
    if (m_soundComponent && m_speedInputIndex == -1) {
        static const StringID speed("Speed");
        const i32 index = m_soundComponent->findInputIndex(speed);
        if (index >= 0) {
            m_speedInputIndex = index;
            m_soundComponent->setUpdater(this);
        }
    }
    // Comes after the draw mode is settled, since Branch::init sizes the start and end patches by
    // it.
    init();
}

// Passes on the growth speed that updateFx worked out. The index is checked against the inputs as
// they are now, not as they were when it was found.
void Bor_BezierTreeAIComponent::updateSoundInput() {
    if (!m_soundComponent || m_speedInputIndex < 0 || u32(m_speedInputIndex) >= m_soundComponent->getInputs().size())
        return;
    m_soundComponent->getInputs()[u32(m_speedInputIndex)].setValue(m_growSpeedInput);
}

// Heads are actors of their own, so they are held active for as long as the tree is;
// onBecomeInactive gives the hold back.
void Bor_BezierTreeAIComponent::onBecomeActive() {
    GraphicComponent::onBecomeActive();
    for (Branch& branch : m_branches)
        if (Actor* head = branch.m_headActor.getActor())
            AIUtils::setAlwaysActive(head, 1);
}

void Bor_BezierTreeAIComponent::onBecomeInactive() {
    GraphicComponent::onBecomeInactive();
    for (Branch& branch : m_branches) {
        if (branch.m_polyline)
            branch.m_polyline->deactivate();
        if (Actor* head = branch.m_headActor.getActor())
            AIUtils::setAlwaysActive(head, 0);
    }
}

void Bor_BezierTreeAIComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    // The branches' polylines keep their users from the stick and hang
    // events they registered this component for.
    for (Branch& branch : m_branches)
        if (branch.m_polyline)
            branch.m_polyline->onEvent(event);
    m_anemone.onEvent(event);
}

void Bor_BezierTreeAIComponent::clear() {
    for (Branch& branch : m_branches)
        branch.clear();
}

// --- placement ------------------------------------------------------------------------

Transform3d Bor_BezierTreeAIComponent::getPlacement() const {
    if (!m_actor)
        return Transform3d();
    // Built from the actor's initial position, angle and flip, not from getPos(), which
    // getAttachPointWorld reads. An attached root can therefore follow a moving actor while the
    // nodes keep to this placement.
    return Transform3d(m_actor->getBoundWorldInitialPos(), m_actor->getBoundWorldInitialAngle(),
                       m_actor->getStartFlipped() != 0);
}

// Gives the root of the rest curve in the tree's own frame. Unattached trees leave p as it came,
// and buildCurve then ignores it.
void Bor_BezierTreeAIComponent::getAttachPointLocal(const Transform3d& t, BezierCurve::Point& p) const {
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    if (!tpl || !tpl->m_attachToActor)
        return;
    Vec3d bone;
    if (m_attachBoneIndex >= 0 && m_animLight && m_animLight->getBonePos(u32(m_attachBoneIndex), bone, 0)) {
        // Undoes the placement in reverse order: take off the position, turn back, then apply the
        // flip sign, which is its own inverse. With the tree at (10, 0), no angle and a flip, a
        // bone at (8, 1) gives (-2, 1) and then (2, 1).
        const Vec3d local = turned(Vec3d(bone.x - t.m_pos.x, bone.y - t.m_pos.y, 0.f), -t.m_angle);
        p.m_pos = Vec3d(local.x * t.m_xSign, local.y, bone.z - t.m_pos.z);
    }
    // The root starts the curve, so its incoming handle sits on the point itself, while the
    // outgoing one leads a unit along the local y axis.
    p.m_tangentIn = p.m_pos;
    p.m_tangentOut = p.m_pos + Vec3d(0.f, 1.f, 0.f);
}

// The live counterpart of getAttachPointLocal, for the curve rebuilt each frame in world space.
// Without a usable bone the root is the actor's current position, and the unit handle is turned
// and flipped with the placement.
void Bor_BezierTreeAIComponent::getAttachPointWorld(const Transform3d& t, BezierCurve::Point& p) const {
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    if (!tpl || !tpl->m_attachToActor || !m_actor)
        return;
    Vec3d bone;
    if (m_attachBoneIndex >= 0 && m_animLight && m_animLight->getBonePos(u32(m_attachBoneIndex), bone, 0))
        p.m_pos = bone;
    else
        p.m_pos = m_actor->getPos();
    p.m_tangentIn = p.m_pos;
    p.m_tangentOut = p.m_pos + Vec3d(t.transformDir(Vec2d(0.f, 1.f)), 0.f);
}

// --- set-up ---------------------------------------------------------------------------

void Bor_BezierTreeAIComponent::init() {
    const Transform3d t = getPlacement();
    for (Branch& branch : m_branches)
        branch.init(this, t);
    m_anemone.initAI();
    // The branches must be set up by now, because initAABB reads their rest curves and scales. A
    // tree in another state gets its box from Update.
    if (m_anemone.getState() == Bor_PlatformTreeComponent::State_Open)
        initAABB(t);
}

// A curve needs two points. An attached tree supplies the first from its root, so one node is
// enough there. Passing this test also guarantees that m_nodes[0] and m_nodes.back() exist.
bool Bor_BezierTreeAIComponent::Branch::checkNodeCount(const Bor_BezierTreeAIComponent* owner) const {
    const Bor_BezierTreeAIComponent_Template* tpl = owner ? owner->getTreeTemplate() : nullptr;
    const u32 least = tpl && tpl->m_attachToActor ? 1u : 2u;
    return u32(m_nodes.size()) >= least;
}

void Bor_BezierTreeAIComponent::Branch::init(Bor_BezierTreeAIComponent* owner, const Transform3d& t) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    if (!tpl || !checkNodeCount(owner))
        return;
    // Has to precede the filling of m_scales and the sharp tip test, which both read this scale.
    // It changes the node's authored value, the one Serialize writes.
    if (tpl->m_fullWidthTip)
        m_nodes.back().m_scale = 1.f;
    m_scales.clear();
    m_scales.reserve(u32(m_nodes.size()) + 1);
    // m_scales runs parallel to the curve's points, not to the nodes. The root of an attached tree
    // takes entry 0 at full scale and shifts each node up by one.
    if (tpl->m_attachToActor)
        m_scales.push_back(1.f);
    for (const Node& node : m_nodes)
        m_scales.push_back(node.m_scale);
    m_sharpTip = m_nodes.back().m_scale < 0.2f ? 1 : 0;
    Scene* scene = owner->getActor() ? owner->getActor()->getScene() : nullptr;
    // The nodes come before the curve: initTransform puts their local pose into the m_cur values
    // that buildCurve reads. That makes the rest curve local, whereas update() later fills the
    // same values in world space for the live curve.
    for (Node& node : m_nodes) {
        node.initTransform();
        node.initTween(owner);
        node.initSpawn(owner, t, scene);
    }
    initSpawn(owner, t, scene);

    m_restCurve.m_points.resize(m_scales.size());
    m_curve.m_points.resize(m_scales.size());
    BezierCurve::Point root;
    owner->getAttachPointLocal(t, root);
    buildCurve(owner, m_restCurve, root);
    m_restCurve.buildEdges(EdgeSamples);
    const f32 rest = m_restCurve.getTotalLength();
    // A curve without length stores 0 rather than dividing by zero.
    m_invRestLength = rest > 0.f ? 1.f / rest : 0.f;
    // The live curve takes the same number of edges: sized here, rebuilt
    // in place every frame.
    m_curve.m_points = m_restCurve.m_points;
    m_curve.buildEdges(EdgeSamples);

    // The polyline belongs to the actor: none before the actor is known.
    if (owner->getPolylineMode() != PolylineMode_None && owner->getActor()) {
        // An existing polyline is kept and its points are laid out anew, so init() can run again
        // without clear().
        if (!m_polyline) {
            m_polyline = new (MemoryId::mId_Gameplay) ProceduralPolyline();
            m_polyline->init(owner->getActor(), owner, 0);
        }
        // In signed arithmetic: offsets longer than the rest, or no
        // segment length, give one segment; a count from data stays
        // bounded.
        const f32 usable = rest - tpl->m_polylineStartOffset - tpl->m_polylineEndOffset;
        // With a rest length of 10, offsets of 1 at both ends and segments of 0.5, the usable 8
        // times the inverse 2 gives 16 segments. A fraction is cut off, so 2.7 becomes 2.
        const f32 wanted = usable * tpl->m_invPolylineSegmentLength;
        // The comparisons are written negated so that a NaN, which fails every comparison, also
        // ends up with one segment instead of reaching the conversion to u32.
        if (!(usable > 0.f) || !(tpl->m_polylineSegmentLength > 0.f) || !(wanted >= 1.f))
            m_segmentCount = 1;
        else if (wanted >= f32(MaxPolylineSegments))
            m_segmentCount = MaxPolylineSegments;
        else
            m_segmentCount = u32(wanted);
        if (PolyLine* poly = m_polyline->getPolyline()) {
            const u32 count = getPolylinePointCount(owner);
            // This settles how many points there are; the zeros are placeholders, not positions.
            poly->getPointList().clear();
            poly->getPointList().getEdgeData().reserve(count);
            for (u32 i = 0; i < count; ++i)
                poly->addPoint(Vec2d(0.f, 0.f));
            poly->setNeedRecompute();
        }
        m_polyline->setGameMaterial(tpl->m_gameMaterial);
    }

    const u32 edges = m_restCurve.getEdgeCount();
    // Each edge of the curve gets a patch for the body. The end patches serve both modes that have
    // an end piece, the start patches the one that has both.
    m_patches.resize(edges);
    if (owner->m_drawMode == DrawMode_StartEnd)
        m_startPatches.resize(edges);
    if (owner->m_drawMode != DrawMode_Plain)
        m_endPatches.resize(edges);
}

// Puts the node at rest in the tree's own frame. The handle points along the node's angle: a
// tangent length of 2 at a quarter turn gives (0, 2). m_localTransform later carries tween results
// from the node's frame into the tree's.
void Bor_BezierTreeAIComponent::Node::initTransform() {
    m_localTransform.set(m_pos, m_angle, false);
    m_curPos = m_pos;
    m_curAngle = m_angle;
    m_curTangent = turned(Vec3d(m_tangentLength, 0.f, 0.f), m_angle);
    m_curScale = m_scale;
}

void Bor_BezierTreeAIComponent::Node::initTween(const Bor_BezierTreeAIComponent* owner) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    // Reset first, so a node whose set is unnamed or not found ends up without one and
    // Node::update keeps it at its authored position and scale.
    m_tween = TweenInterpreter();
    const i32 set = tpl && m_tweenSet.isValid() ? tpl->m_tweens.getSetIndex(m_tweenSet) : -1;
    if (set < 0)
        return;
    // The interpreter is given the address of a set inside the template, so that list must stay in
    // place while the node uses it.
    m_tween.setSet(&tpl->m_tweens.m_sets[u32(set)]);
    // In step with the music: the set follows the metronome's bar.
    m_tween.m_sync = 1;
    m_tween.m_syncOffset = m_tweenOffset;
}

void Bor_BezierTreeAIComponent::Node::initSpawn(Bor_BezierTreeAIComponent* owner, const Transform3d& t, Scene* scene) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    // A node whose actor is still alive is left alone, which lets init() run again without
    // spawning a second one.
    if (!tpl || !m_spawnName.isValid() || m_spawnedActor.getActor())
        return;
    // The first spawnable with the node's name settles the matter; the search ends there even if
    // nothing could be spawned.
    for (u32 i = 0; i < u32(tpl->m_spawnables.size()); ++i) {
        if (tpl->m_spawnables[i].m_name != m_spawnName)
            continue;
        if (i < u32(owner->m_spawnGenerators.size()) && owner->m_spawnGenerators[i].isValid() && scene) {
            if (Actor* spawned = owner->m_spawnGenerators[i].getSpawnee(scene, t.transformPos(m_pos),
                                                                        MTH_PIBY2 + m_angle + t.m_angle)) {
                // Recorded together with the actor, after a successful spawn. Node::update needs
                // both, and the pointer leads into the template's own list.
                m_spawnable = &tpl->m_spawnables[i];
                m_spawnedActor = ActorRef(spawned->getRef());
            }
        }
        return;
    }
}

void Bor_BezierTreeAIComponent::Branch::initSpawn(Bor_BezierTreeAIComponent* owner, const Transform3d& t,
                                                  Scene* scene) {
    // One head for each branch, placed at its last node. A living head, a missing scene or an
    // undeclared generator means nothing is spawned.
    if (!owner->m_headGenerator.isValid() || m_headActor.getActor() || !scene || m_nodes.empty())
        return;
    const Node& last = m_nodes.back();
    if (Actor* head =
            owner->m_headGenerator.getSpawnee(scene, t.transformPos(last.m_pos), MTH_PIBY2 + last.m_angle + t.m_angle))
        m_headActor = ActorRef(head->getRef());
}

void Bor_BezierTreeAIComponent::Branch::buildCurve(const Bor_BezierTreeAIComponent* owner, BezierCurve& curve,
                                                   const BezierCurve::Point& root) const {
    // Serves both the rest curve and the live one. The frame of the result is that of the nodes'
    // m_cur values, and the root must be given in the same frame.
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    const bool attach = tpl && tpl->m_attachToActor;
    const u32 needed = u32(m_nodes.size()) + (attach ? 1u : 0u);
    // Resized on a change of count, so the per-frame rebuild reuses the points it has.
    if (curve.m_points.size() != needed)
        curve.m_points.resize(needed);
    u32 k = 0;
    if (attach)
        curve.m_points[k++] = root;
    // The two handles lie opposite each other at equal distance from the node, so the curve passes
    // through it without a kink.
    for (const Node& node : m_nodes)
        curve.m_points[k++] =
            BezierCurve::Point(node.m_curPos, node.m_curPos - node.m_curTangent, node.m_curPos + node.m_curTangent);
}

// --- per frame ------------------------------------------------------------------------

void Bor_BezierTreeAIComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    // The first branch is tested because its first node seeds the box below. The other branches
    // check themselves in Branch::update.
    if (m_branches.empty() || !m_branches[0].checkNodeCount(this) || !m_actor)
        return;
    const Transform3d t = getPlacement();
    BezierCurve::Point root;
    getAttachPointWorld(t, root);
    // Taken before the branches update, since updateFx derives the growth speed from the change
    // over this frame.
    const f32 previousRatio = m_branches[0].m_growRatio;
    for (Branch& branch : m_branches)
        branch.update(this, t, dt, root);
    m_anemone.update(dt);
    updateFx(dt, previousRatio);
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    if (tpl)
        m_uvScroll += dt * tpl->m_uvScrollSpeed;

    const Branch& first = m_branches[0];
    // The box starts at a point of the tree; starting it at the world origin would stretch it from
    // there to the tree. The margin is half the wider of polyline and drawn strip, and updateAABB
    // multiplies it by the local scale.
    AABB box(first.m_nodes[0].m_curPos.truncateTo2D());
    const f32 margin = tpl ? 0.5f * std::max(tpl->m_polylineWidth, tpl->m_renderer.m_midWidth) : 0.f;
    for (const Branch& branch : m_branches)
        branch.updateAABB(this, margin, box);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_BezierTreeAIComponent::Branch::update(Bor_BezierTreeAIComponent* owner, const Transform3d& t, f32 dt,
                                               const BezierCurve::Point& root) {
    if (!checkNodeCount(owner))
        return;
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    Actor* head = m_headActor.getActor();
    updateAI(owner, dt, head);
    // Skips the root's entry in m_scales, which stays at 1 when the tree is attached.
    const u32 first = tpl && tpl->m_attachToActor ? 1u : 0u;
    for (u32 i = 0; i < u32(m_nodes.size()); ++i) {
        m_nodes[i].update(t, dt);
        if (first + i < m_scales.size())
            m_scales[first + i] = m_nodes[i].m_curScale;
    }
    // The steps from here depend on each other: the moved nodes shape the curve, the curve gives
    // the length, and the length times the grow ratio gives the visible part, 2 for a length of 8
    // at a ratio of 0.25. The head goes last because it is placed by that visible length.
    buildCurve(owner, m_curve, root);
    m_curve.buildEdges(EdgeSamples);
    const f32 length = m_curve.getTotalLength();
    m_invLength = length > 0.f ? 1.f / length : 0.f;
    m_visibleLength = length * m_growRatio;
    updatePolyline(owner, dt);
    if (head)
        updateHead(owner, head);
}

void Bor_BezierTreeAIComponent::Node::update(const Transform3d& t, f32 dt) {
    Vec3d p = m_pos;
    // The tween's position is an offset in the node's own frame: for a node at (3, 0) with a
    // quarter turn, a result of (1, 0) gives (3, 1). Of the tween's scale, x alone counts.
    if (m_tween.getSet()) {
        m_tween.update(dt);
        const TweenCoordinates& r = m_tween.getResult();
        p = m_localTransform.transformPos(r.m_pos);
        m_curScale = m_scale * r.m_scale.x;
    }
    m_curPos = t.transformPos(p);
    m_curAngle = m_angle + t.m_angle;
    // The handle follows the authored angle and length, then the placement's turn and flip. The
    // tween moves the node but does not bend its tangent.
    const Vec3d handle = turned(Vec3d(m_tangentLength, 0.f, 0.f), m_angle);
    m_curTangent = Vec3d(t.transformDir(handle.truncateTo2D()), 0.f);
    if (Actor* spawned = m_spawnedActor.getActor()) {
        if (!m_spawnable)
            return;
        const Vec3d offset = turned(m_spawnable->m_offset * m_curScale, m_curAngle);
        spawned->setPos(t.transformPos(p + offset));
        spawned->setAngle(m_angle + m_spawnable->m_angle.ToRadians() + t.m_angle);
        // Multiplies the actor's initial scale, not its current one, so the factor does not build
        // up from frame to frame.
        if (m_spawnable->m_scaleWithNode)
            spawned->setScale(spawned->getWorldInitialScale() * m_curScale);
    }
}

// Interpolates the scales along the rest curve. Edge i joins points i and i + 1, hence the scales
// of the same indices: halfway in t between 1 and 0.5 gives 0.75. A distance on no edge takes the
// end of the last one.
f32 Bor_BezierTreeAIComponent::Branch::getScaleFromInitialDist(f32 d) const {
    if (m_scales.size() == 0)
        return 1.f;
    const u32 edges = m_restCurve.getEdgeCount();
    if (edges == 0)
        return m_scales[0];
    u32 i = m_restCurve.getEdgeIndexAtDistance(d);
    f32 t;
    if (i == BezierCurve::InvalidIndex) {
        i = edges - 1;
        t = 1.f;
    } else {
        t = m_restCurve.m_edges[i].getTAtDistance(d);
        if (t < 0.f)
            t = 1.f;
    }
    if (i + 1 >= m_scales.size())
        return m_scales[m_scales.size() - 1];
    return m_scales[i] + t * (m_scales[i + 1] - m_scales[i]);
}

// Maps a distance on the live curve to the rest curve by measuring back from the tip, so a
// half-grown branch shows its tip end instead of a cut-off base. With a rest length of 10 and 4
// visible, d = 4 reads the scale at 10 and d = 0 the scale at 6.
f32 Bor_BezierTreeAIComponent::Branch::getScale(f32 d) const {
    const f32 rest = getRestLength();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const f32 back = std::clamp(rest - (m_visibleLength - d), 0.f, std::max(rest, 0.f));
    return getScaleFromInitialDist(back);
}

void Bor_BezierTreeAIComponent::Branch::updateHead(const Bor_BezierTreeAIComponent* owner, Actor* head) const {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    const u32 edges = m_curve.getEdgeCount();
    if (!tpl || edges == 0)
        return;
    // The offset slides the head along the curve from the visible tip. Beyond the curve's end
    // there is nothing to follow, so the head stops at the end of the last edge.
    const f32 d = m_visibleLength + tpl->m_headOffset;
    u32 edge = m_curve.getEdgeIndexAtDistance(d);
    f32 t;
    if (edge == BezierCurve::InvalidIndex) {
        edge = edges - 1;
        t = 1.f;
    } else {
        t = m_curve.getTAtDistance(d, edge);
        if (t < 0.f)
            t = 0.f;
    }
    head->setPos(m_curve.getPosAtT(t, edge));
    // The quarter turn makes the head's own up direction follow the curve: where the tangent
    // points straight up, the head's angle is 0.
    head->setAngle(signedAngleFromRight(m_curve.getTanAtT(t, edge)) - MTH_PIBY2);
}

// The box over an edge's samples at t = 0, 0.34, 0.68 (and 1 when asked),
// widened along the side normal.
static void growOverEdge(const BezierCurve::Edge& edge, f32 halfWidth, bool withEnd, AABB& box,
                         const Transform3d* toWorld) {
    // Adds both sides of the strip at one sample. A tangent without direction gives a zero normal,
    // and then the centre point alone is added. A null toWorld leaves the points in the curve's
    // own frame.
    const auto add = [&](f32 t) {
        const Vec3d p = edge.getPos(t);
        const Vec3d dp = edge.getTangent(t);
        Vec2d n(-dp.y, dp.x);
        const f32 sq = n.sqrnorm();
        n = sq > NoDirection ? n * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
        const Vec2d a = p.truncateTo2D() + n * halfWidth;
        const Vec2d b = p.truncateTo2D() - n * halfWidth;
        box.grow(toWorld ? toWorld->transformPos(a) : a);
        box.grow(toWorld ? toWorld->transformPos(b) : b);
    };
    // The loop stops short of t = 1 because the next edge's first sample covers that point; the
    // caller asks for the end where no next edge is added.
    for (f32 t = 0.f; t < 1.f; t += 0.34f)
        add(t);
    if (withEnd)
        add(1.f);
}

// Works on the live curve, so the box is in world space, as is the head's box added at the end.
void Bor_BezierTreeAIComponent::Branch::updateAABB(const Bor_BezierTreeAIComponent*, f32 margin, AABB& box) const {
    const u32 edges = m_curve.getEdgeCount();
    for (u32 i = 0; i < edges; ++i) {
        // The larger scale of the edge's two ends, so the margin also covers the widths between
        // them.
        const f32 w = i + 1 < m_scales.size() ? std::max(m_scales[i], m_scales[i + 1]) : 1.f;
        const BezierCurve::Edge& edge = m_curve.m_edges[i];
        // The edge that reaches the visible length is the last one, and it is boxed whole. With
        // edges ending at 3 and 7 and 4 visible, the second ends the loop and counts up to 7. The
        // small slack absorbs rounding when a fully grown branch ends at its last edge.
        const bool last = edge.m_start + edge.m_length >= m_visibleLength - 1e-5f;
        growOverEdge(edge, margin * w, last, box, nullptr);
        if (last)
            break;
    }
    if (Actor* head = m_headActor.getActor())
        box.grow(head->updateAbsoluteAABB());
}

// Covers the whole rest curve, whatever the grow ratio, in the tree's own frame.
void Bor_BezierTreeAIComponent::Branch::initAABB(const Bor_BezierTreeAIComponent*, f32 margin, AABB& box) const {
    const u32 edges = m_restCurve.getEdgeCount();
    for (u32 i = 0; i < edges; ++i) {
        const f32 w = i + 1 < m_scales.size() ? std::max(m_scales[i], m_scales[i + 1]) : 1.f;
        growOverEdge(m_restCurve.m_edges[i], margin * w, false, box, nullptr);
    }
    // Closes the last edge separately, so that its end is widened by the tip's own scale and not
    // by the larger of the edge's two.
    if (edges > 0 && m_scales.size() > 0) {
        const BezierCurve::Edge& lastEdge = m_restCurve.m_edges[edges - 1];
        const f32 w = m_scales[m_scales.size() - 1];
        const Vec3d p = lastEdge.getPos(1.f);
        const Vec3d dp = lastEdge.getTangent(1.f);
        Vec2d n(-dp.y, dp.x);
        const f32 sq = n.sqrnorm();
        n = sq > NoDirection ? n * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
        box.grow(p.truncateTo2D() + n * (margin * w));
        box.grow(p.truncateTo2D() - n * (margin * w));
    }
}

void Bor_BezierTreeAIComponent::initAABB(const Transform3d& t) {
    if (m_branches.empty() || !m_branches[0].checkNodeCount(this) || !m_actor)
        return;
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    AABB local(m_branches[0].m_nodes[0].m_pos.truncateTo2D());
    const f32 margin = tpl ? 0.5f * std::max(tpl->m_polylineWidth, tpl->m_renderer.m_midWidth) : 0.f;
    for (const Branch& branch : m_branches)
        branch.initAABB(this, margin, local);
    // All four corners have to be carried over, because a turned box needs a new extent. For a
    // square from (0, 0) to (2, 2) turned by an eighth of a turn, the min and max corners both
    // land at x = 0, and the other two give it its width.
    AABB world(t.transformPos(local.getMin()));
    world.grow(t.transformPos(Vec2d(local.getMax().x, local.getMin().y)));
    world.grow(t.transformPos(local.getMax()));
    world.grow(t.transformPos(Vec2d(local.getMin().x, local.getMax().y)));
    m_actor->growRelativeAABBFromAbsolute(world);
    m_actor->updateAbsoluteAABB();
}

// --- growth effect --------------------------------------------------------------------

void Bor_BezierTreeAIComponent::updateFx(f32 dt, f32 previousRatio) {
    // Without a controller or a growth effect this returns early, and the speed input below is
    // left untouched too. The speed is the first branch's, in length per second: from a ratio of
    // 0.2 to 0.3 with a rest length of 5 in 0.1 s it is 5, and it is negative while the branch
    // shrinks.
    const Bor_BezierTreeAIComponent_Template* tpl = getTreeTemplate();
    if (!m_fxController || !tpl || !tpl->m_growFx.isValid())
        return;
    for (Branch& branch : m_branches)
        branch.updateFx(this);
    // A frame of no time has no speed: the input keeps its value.
    if (dt > 0.f && !m_branches.empty())
        m_growSpeedInput = (m_branches[0].m_growRatio - previousRatio) * m_branches[0].getRestLength() / dt;
}

void Bor_BezierTreeAIComponent::Branch::updateFx(Bor_BezierTreeAIComponent* owner) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    FXControllerComponent* fx = owner->m_fxController;
    if (!tpl || !fx)
        return;
    const bool playing = m_fxHandle != NoFx;
    // The effect plays while the ratio is still on its way: above 0.01 when closing, below 0.99
    // when growing. A branch that turns round at 0.5 wants it both ways, so the effect carries on
    // without a restart. Exactly on a threshold neither test holds and nothing changes.
    const bool wanted = m_closing ? m_growRatio > 0.01f : m_growRatio < 0.99f;
    const bool unwanted = m_closing ? m_growRatio < 0.01f : m_growRatio > 0.99f;
    if (!playing && wanted) {
        m_fxHandle = fx->playFX(tpl->m_growFx);
    } else if (playing && unwanted) {
        fx->stopFX(m_fxHandle, 0);
        // Forgetting the handle lets the next growth or closing start the effect again.
        m_fxHandle = NoFx;
    }
}

// --- clearing -------------------------------------------------------------------------

void Bor_BezierTreeAIComponent::Node::clear() {
    // The actor may already have gone, in which case the reference gives null and there is nothing
    // to request. Emptying the reference afterwards allows initSpawn to spawn anew.
    if (Actor* spawned = m_spawnedActor.getActor())
        spawned->requestDestruction();
    m_spawnable = nullptr;
    m_spawnedActor = ActorRef();
}

// Releases what the branch made and keeps m_nodes, so init() can rebuild it from them. Running it
// twice is harmless, since the pointer and references are emptied as they are released.
void Bor_BezierTreeAIComponent::Branch::clear() {
    if (m_polyline) {
        delete m_polyline;
        m_polyline = nullptr;
    }
    for (Node& node : m_nodes)
        node.clear();
    if (Actor* head = m_headActor.getActor())
        head->requestDestruction();
    m_headActor = ActorRef();
    m_restCurve.clear();
    m_curve.clear();
    m_invRestLength = 0.f;
    m_invLength = 0.f;
    m_visibleLength = 0.f;
    // The branch goes back to fully grown, though with a visible length of 0 until the next update
    // measures the curve.
    m_growRatio = 1.f;
}

} // namespace ZOK
