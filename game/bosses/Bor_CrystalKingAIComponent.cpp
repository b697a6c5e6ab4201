/*
 * Picks the king's look from the save once and, in state 3, shines two beams made of four textured
 * quads. Loading creates the texture and buffers; the first Update runs init, which finds the
 * linked partners and enters a state. In state 3 each later Update advances the scroll and
 * rewrites m_vertices in world space, and Draw copies them into the vertex buffers and queues the
 * meshes. m_vertices is the link between the two, so Draw shows the positions of the last update.
 */
#include "game/bosses/Bor_CrystalKingAIComponent.h"

#include <cmath>
#include <cstring>

#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/Resource.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_SequenceSlotAccess.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_CrystalKingAIComponent King;
typedef Bor_CrystalKingAIComponent_Template KingTemplate;

namespace {

// Textured, coloured vertices (VertexPCT).
constexpr u32 KingBeamVertexFormat = 7;
constexpr u32 KingBeamBufferUsage = 1;
constexpr u32 KingOpaque = 0xFFFFFFFFu;
constexpr u32 KingClear = 0xFFFFFF00u; // white, alpha 0

// One row per state, indexed by the state's number: the animation ids for the king, the figure and
// the target.
struct KingAnimRow {
    u32 king;
    u32 figure; // 0: nothing played
    u32 target;
};

} // namespace

void KingTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so their order is the format: moving a line would load
    // values into the wrong fields.
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_levelSpot);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_textureLength);
    serializer->Serialize(nullptr, m_origin);
    serializer->Serialize(nullptr, m_beamVector);
    serializer->Serialize(nullptr, m_beamOuterWidth);
    serializer->Serialize(nullptr, m_beamInnerWidth);
    serializer->Serialize(nullptr, m_targetBeamOriginWidth);
    serializer->Serialize(nullptr, m_targetBeamTargetWidth);
    serializer->Serialize(nullptr, m_scrollSpeed);
    serializer->Serialize(nullptr, m_beamDepth);
    serializer->Serialize(nullptr, m_targetBeamDepth);
}

ActorComponent* KingTemplate::createComponent() const { return new (MemoryId::mId_ConfigTemplate) King(); }

u32 KingTemplate::getComponentClassCRC() const { return King::GetClassCRCStatic(); }

const KingTemplate* King::getKingTemplate() const { return DynamicCast<KingTemplate>(m_template); }

King::~Bor_CrystalKingAIComponent() {
    // destroyMesh leaves a mesh empty, so meshes already released by onActorClearComponents are
    // not released twice here.
    for (ZOK_Mesh& mesh : m_meshes)
        destroyMesh(mesh);
}

// --- loading and clearing ------------------------------------------------------

void King::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    // Must come before createMesh, which copies m_texture into each material; the elements are
    // built once, so a later texture id would not reach them.
    loadResource();
    for (ZOK_Mesh& mesh : m_meshes)
        createMesh(mesh);
    // init may enter state 3 on an update that does not build the mesh yet, so Draw can copy
    // m_vertices before buildMesh has run; zeros make those quads empty instead of garbage.
    std::memset(static_cast<void*>(m_vertices), 0, sizeof(m_vertices));
}

void King::onBecomeActive() { AIComponent::onBecomeActive(); }

void King::loadResource() {
    const KingTemplate* tpl = getKingTemplate();
    if (tpl && m_actor && !m_texture.isValid() && !tpl->m_texturePath.isEmpty())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
}

void King::unloadResource() {
    if (m_texture.isValid() && m_actor)
        m_actor->removeResource(m_texture);
    m_texture = ResourceID();
}

void King::createMesh(ZOK_Mesh& mesh) {
    // Builds only what is missing, so a second load keeps the existing buffers. Without an adapter
    // the mesh stays empty and Draw skips it.
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    if (!mesh.m_vertexBuffer)
        mesh.m_vertexBuffer =
            gfx->createVertexBuffer(QuadVertexCount, KingBeamVertexFormat, sizeof(VertexPCT), 1, KingBeamBufferUsage);
    if (mesh.m_elements.empty()) {
        ZOK_MeshElement& element = mesh.addElement();
        element.m_indexBuffer = gfx->createIndexBuffer(QuadIndexCount, 0);
        if (ZOK_IndexBuffer* ib = element.m_indexBuffer) {
            void* data = nullptr;
            ib->Lock(&data);
            if (!data)
                data = ib->m_data;
            if (data && ib->m_indexCount >= QuadIndexCount) {
                // Two triangles, 0-1-2 and 2-3-0, share the diagonal from corner 0 to corner 2.
                // fillQuad must write its corners in order around the quad for this to hold.
                static const u16 order[QuadIndexCount] = {0, 1, 2, 2, 3, 0};
                std::memcpy(data, order, sizeof(order));
            }
            ib->Unlock();
        }
        element.m_startIndex = 0;
        element.m_count = QuadIndexCount;
        element.m_material.m_textureId = m_texture;
        element.m_material.m_blendMode = GFX_BLEND_ALPHA;
    }
    // The matrix stays identity because buildMesh writes world positions into the vertices; a
    // transform here would move the beams twice.
    mesh.m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    mesh.m_matrix.setIdentity();
}

void King::destroyMesh(ZOK_Mesh& mesh) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (mesh.m_vertexBuffer && gfx)
        gfx->removeVertexBuffer(mesh.m_vertexBuffer);
    mesh.m_vertexBuffer = nullptr;
    for (ZOK_MeshElement& element : mesh.m_elements) {
        if (element.m_indexBuffer && gfx)
            gfx->removeIndexBuffer(element.m_indexBuffer);
        element.m_indexBuffer = nullptr;
    }
    mesh.m_elements.clear();
}

void King::onActorClearComponents() {
    for (ZOK_Mesh& mesh : m_meshes)
        destroyMesh(mesh);
    unloadResource();
    Bor_AIComponent::onActorClearComponents();
}

// --- states --------------------------------------------------------------------

void King::init() {
    // A child fills the first free role it is tagged for, so one tagged as both figure and target
    // becomes the target if a figure was found before it. Children whose path finds no actor are
    // passed over.
    if (m_linkComponent && m_actor) {
        for (const ChildEntry& child : m_linkComponent->getChildren()) {
            Actor* actor =
                DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, child.getPath()));
            if (!actor)
                continue;
            if (child.hasTag(StringID(FigureTag)) && !m_figure.isValid())
                m_figure = ActorRef(actor);
            else if (child.hasTag(StringID(TargetTag)) && !m_target.isValid())
                m_target = ActorRef(actor);
            else if (child.hasTag(StringID(SealTag)) && !m_seal.isValid())
                m_seal = ActorRef(actor);
        }
    }
    ESpot_State level = Spot_Closed;
    ESpot_State other = Spot_Closed;
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        const KingTemplate* tpl = getKingTemplate();
        level = game->getWMSpotState(tpl ? tpl->m_levelSpot : StringID());
        other = game->getWMSpotState(StringID(OtherSpot));
    }
    // Completion is tested first, so a completed level gives state 3 whatever the other spot says.
    // Without a game manager both stay closed, which leads to state 0.
    if (level == Spot_Completed)
        changeState(3);
    else if (other != Spot_Closed)
        changeState(2);
    else
        changeState(0);
    // Ends the one run of init, so progress made later does not change the state through it.
    m_initialised = 1;
}

void King::changeState(u32 state) {
    static const KingAnimRow rows[4] = {
        {0xAD3F5587u, StringID("Stand").getId(), 0xAD3F5587u},
        {0x07F5E450u, 0u, 0xAD3F5587u},
        {0x87CB04F4u, StringID("Stand").getId(), 0xAD3F5587u},
        {0x807FCE68u, 0x4174651Cu, 0x87CB04F4u},
    };
    if (state < 4) {
        const KingAnimRow& row = rows[state];
        playAnim(StringID(row.king));
        if (row.figure)
            playAnimOtherAct(m_figure, StringID(row.figure));
        playAnimOtherAct(m_target, StringID(row.target));
    }
    if (state == 3) {
        playSound();
        // The seal's visual is a hazard kind: reached through the access the
        // registration installs.
        Actor* seal = m_seal.getActor();
        const Bor_SequenceSlotAccess* slots = Bor_SequenceSlotAccess::get();
        if (seal && slots)
            slots->unblock(seal);
    }
    m_state = state;
}

void King::playAnim(StringID name) {
    if (m_animLightComponent && name.isValid())
        m_animLightComponent->setAnim(name, 0xFFFFFFFFu);
}

void King::playAnimOtherAct(const ActorRef& ref, StringID name) {
    // A missing partner, an actor without the component or an invalid name is passed over, so the
    // king still changes state when a link is absent.
    Actor* actor = ref.isValid() ? ref.getActor() : nullptr;
    if (!actor || !name.isValid())
        return;
    if (AnimLightComponent* light = actor->GetComponent<AnimLightComponent>())
        light->setAnim(name, 0xFFFFFFFFu);
}

void King::playSound() {
    if (m_fxControllerComponent)
        m_fxControllerComponent->playFX(StringID(ShineSound));
}

void King::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    // Taken from whichever state the king is in; leaving 3 stops the beams, since updateState and
    // Draw both test for it. If it comes before the first update, init's choice replaces it.
    if (EventGeneric* generic = DynamicCast<EventGeneric>(event))
        if (generic->m_id.getId() == ToStateOneEvent)
            changeState(1);
}

void King::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    if (!m_initialised)
        init();
    else
        updateState(dt);
}

void King::updateState(f32 dt) {
    if (m_state != 3 || !m_actor)
        return;
    const KingTemplate* tpl = getKingTemplate();
    // Only u moves, so the texture runs along the beam and not across it. At speed 1, a step of
    // 0.02 s adds 0.02 u.
    m_scroll.x += dt * (tpl ? tpl->m_scrollSpeed : 1.f);
    buildMesh();
    const Vec2d pos = m_actor->get2DPos();
    AABB box(pos);
    if (const Actor* target = m_target.getActor()) {
        const AABB& local = target->getRelativeAABB();
        box.grow(AABB(local.getMin() + target->get2DPos(), local.getMax() + target->get2DPos()));
    }
    // Takes in the far end of the fixed beam: from (10, 5) with vector (3, -4) the box gets to
    // (13, 1).
    if (tpl)
        box.grow(pos + Vec2d(tpl->m_beamVector.x, tpl->m_beamVector.y));
    m_actor->growRelativeAABBFromAbsolute(box);
}

// --- the beams -----------------------------------------------------------------

void King::fillQuad(VertexPCT* out, const Vec3d& first, f32 firstWidth, int firstClear, const Vec3d& second,
                    f32 secondWidth, int secondClear, f32 length, f32 s) const {
    const Vec3d h1(0.f, firstWidth * 0.5f, 0.f);
    const Vec3d h2(0.f, secondWidth * 0.5f, 0.f);
    // The texture repeats every s units: a length of 6 with s at 2 gives u = 3, three repeats.
    // buildMesh makes sure that s is above 0.
    const f32 u = length / s;
    // Corners go round the quad: first end up, second end up, second end down, first end down,
    // with half the width on each side along y.
    out[0].m_pos = first + h1;
    out[1].m_pos = second + h2;
    out[2].m_pos = second - h2;
    out[3].m_pos = first - h1;
    out[0].m_uv = Vec2d(0.f, 0.f) + m_scroll;
    out[1].m_uv = Vec2d(u, 0.f) + m_scroll;
    out[2].m_uv = Vec2d(u, 1.f) + m_scroll;
    out[3].m_uv = Vec2d(0.f, 1.f) + m_scroll;
    out[0].m_color = out[3].m_color = firstClear ? KingClear : KingOpaque;
    out[1].m_color = out[2].m_color = secondClear ? KingClear : KingOpaque;
}

void King::buildMesh() {
    const KingTemplate* tpl = getKingTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec3d a = m_actor->getPos();
    const Vec3d o = a + tpl->m_origin;
    const f32 s = tpl->m_textureLength > 0.f ? tpl->m_textureLength : 1.f;
    // The first beam: its body from its end to one unit along it, its cap
    // from there back to the origin.
    const Vec3d v = tpl->m_beamVector;
    // With o at 0 and v = (5, 0, 0), e is at 5 and n at 1 along x: the body covers 4 units and
    // fades in from e, the cap covers the last unit and fades out at o.
    const Vec3d e = o + v;
    const Vec3d n = o + v.normalized();
    fillQuad(m_vertices[0], e, tpl->m_beamOuterWidth, 1, n, tpl->m_beamInnerWidth, 0, (e - n).norm(), s);
    fillQuad(m_vertices[1], n, tpl->m_beamOuterWidth, 0, o, tpl->m_beamInnerWidth, 1, 1.f, s);
    // The second beam, toward the target; without one it collapses on the
    // origin.
    const Actor* target = m_target.getActor();
    const Vec3d t = target ? target->getPos() : o;
    // One unit short of the target on the line to the origin: with o at 0 and t at x = 5, m is at
    // 4, so the body is 4 units, opaque throughout, and the cap fades over the last one.
    const Vec3d m = t + (o - t).normalized();
    fillQuad(m_vertices[2], o, tpl->m_targetBeamOriginWidth, 0, m, tpl->m_targetBeamTargetWidth, 0, (o - m).norm(), s);
    fillQuad(m_vertices[3], m, tpl->m_targetBeamTargetWidth, 0, t, tpl->m_targetBeamTargetWidth, 1, 1.f, s);
}

void King::Draw() {
    // Reset ahead of the early return, so the count reads 0 for a frame that draws nothing.
    m_quadsDrawn = 0;
    GFXAdapter* gfx = GFXAdapter::instance();
    const KingTemplate* tpl = getKingTemplate();
    if (m_state != 3 || !m_texture.isValid() || !gfx || !tpl || !m_actor)
        return;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    for (u32 i = 0; i < MeshCount; ++i) {
        ZOK_Mesh& mesh = m_meshes[i];
        // A buffer that could not be made draws nothing.
        ZOK_VertexBuffer* vb = mesh.m_vertexBuffer;
        if (!vb || vb->m_vertexCount < QuadVertexCount || mesh.m_elements.empty())
            continue;
        void* out = nullptr;
        if (!manager.LockVertexBuffer(vb, &out) || !out)
            continue;
        std::memcpy(out, m_vertices[i], sizeof(m_vertices[i]));
        manager.UnlockVertexBuffer(vb);
        // Quads 0 and 1 are the fixed beam and 2 and 3 the target beam, in buildMesh's order, each
        // pair with its own depth offset.
        const f32 depth = m_actor->getDepth() + (i < 2 ? tpl->m_beamDepth : tpl->m_targetBeamDepth);
        gfx->addPrimitiveInZList(&mesh, GFX_ITF_MESH, nullptr, depth, 0, m_actor->getRef());
        ++m_quadsDrawn;
    }
    if (m_quadsDrawn)
        ++m_framesDrawn;
}

} // namespace ZOK
