// Drawing friezes: each frame a visible frieze queues its meshes in the
// renderer's depth-sorted lists, tinted by its colour factor, its alpha and
// the light pass (run on one drawn frame in 8), and records its
// configuration as used. Once per frame the class advances the texture
// animations of the configurations drawn in the previous frame and
// releases the graphics buffers that meshes gave back three frames ago.
#include <cmath>

#include "core/container/Vector.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/clock/FramePause.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/frieze/MeshOverlayData.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

// These four lists are shared by every frieze and carry work from one call to a later one.
// renderFrieze adds a configuration to m_configsUsedThisFrame; UpdateAllAnimations empties that
// list and moves the configurations it advanced to m_configsNeedingAnimDraw, which
// DrawAllAnimations empties in turn. The draw then reads the impostor textures back through
// updateMeshElemFromConfig. The two buffer lists are filled by FreeVB and FreeIB and drained by
// flushGraphicData, or all at once by releaseAllGraphicData.
SafeArray<Frise::FreeVBData> Frise::m_VBDataToFree;
SafeArray<Frise::FreeIBData> Frise::m_IBDataToFree;
Vector<ResourceID> Frise::m_configsUsedThisFrame;
Vector<ResourceID> Frise::m_configsNeedingAnimDraw;

namespace {

// Appends, the capacity growing to 2 x size + 1 when full.
template <class Array, class Entry>
void appendGrowing(Array& array, const Entry& entry) {
    // The + 1 lets an empty array grow at all: successive capacities are 1, 3, 7, 15.
    if (array.size() >= array.capacity())
        array.reserve(array.size() * 2 + 1);
    array.push_back(entry);
}

// Releases the entries whose frames ran out; the others wait a frame more.
template <class Array, class Release>
void flushEntries(Array& array, Release release) {
    // The count is tested before it is lowered, so an entry queued with 2 survives two flushes (2
    // to 1, 1 to 0) and is released by the third.
    u32 i = 0;
    while (i < array.size()) {
        if (array[i].m_frameCount <= 0) {
            release(array[i]);
            // The index stays put after a removal, because another entry may now occupy this slot
            // and must get its own turn in this flush.
            array.removeAt(i);
        } else {
            --array[i].m_frameCount;
            ++i;
        }
    }
}

// Compacts in place: kept never runs ahead of i, so no unread entry is overwritten, and the
// survivors keep their order. Every copy of the id goes, which matters because a configuration is
// listed once for each frieze drawn with it.
void eraseAll(Vector<ResourceID>& list, const ResourceID& id) {
    u32 kept = 0;
    for (u32 i = 0; i < list.size(); ++i)
        if (!(list[i] == id))
            list[kept++] = list[i];
    list.resize(kept);
}

} // namespace

// --- colours ---------------------------------------------------------------------

void Frise::applyColorFactors() { setGlobalColor(m_colorFactor); }

// m_colorFactor keeps the untinted colour. renderFrieze multiplies it by light and alpha into a
// separate tint and gives only that to the meshes, so the tint does not compound from frame to
// frame.
void Frise::setGlobalColor(const Color& color) {
    m_colorFactor = color;
    setGlobalColorToMesh(color);
}

void Frise::setGlobalColorToMesh(const Color& color) {
    if (m_meshStaticData)
        m_meshStaticData->m_mesh.m_globalColor = color;
    if (m_meshAnimData)
        m_meshAnimData->m_mesh.m_globalColor = color;
    if (m_meshOverlayData)
        m_meshOverlayData->m_globalColor = color;
}

// --- the draw ---------------------------------------------------------------------

void Frise::draw() { renderFrieze(); }

// Without a main view or a camera every box counts as invisible, so renderFrieze queues nothing.
bool Frise::isBoxVisible(const AABB& box, f32 depth) {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    return camera && camera->isRectVisible_NotInlined(box, depth);
}

// Raises the vertices of the second element by an amount driven by that element's first material
// parameter. Positions are always computed from the stored rest positions, never from the last
// result, so repeated changes do not drift and a value of 0 restores the original shape.
void Frise::applyPluginDisplacement(FriezeMeshStaticData& data) {
    ZOK_Mesh& mesh = data.m_mesh;
    if (mesh.m_elements.size() != 2)
        return;
    const ZOK_MeshElement& element = mesh.m_elements[1];
    f32 value = element.m_material.m_params[0];
    // Infinite and NaN values become 0, the rest is held in [0, 1]. This also keeps the comparison
    // below meaningful, since a NaN would differ from itself and rewrite the buffer every frame.
    value = std::isfinite(value) ? (value < 0.f ? 0.f : (value > 1.f ? 1.f : value)) : 0.f;
    // The applied value starts at 0, so a mesh whose parameter has stayed at 0 neither collects
    // its vertices nor locks its buffer.
    if (value == data.m_appliedDisplacement)
        return;
    ZOK_VertexBuffer* vb = mesh.m_vertexBuffer;
    const ZOK_IndexBuffer* ib = element.m_indexBuffer;
    GFXAdapter* gfx = GFXAdapter::instance();
    // The stride must match because the raw buffer is read and written as VertexPCT below.
    if (!vb || !vb->m_data || vb->m_stride != sizeof(VertexPCT) || !ib || !ib->m_data || !gfx)
        return;
    VertexPCT* vertices = static_cast<VertexPCT*>(vb->m_data);
    if (!data.m_displacementReady) {
        // The element's vertices, each once, at rest; an index past the
        // buffer or the index list is skipped.
        data.m_displacementReady = true;
        // The ready flag is already set here, so an element with a bad index range is examined
        // once; its vertex list stays empty and later calls leave at the empty test.
        const u16* indices = static_cast<const u16*>(ib->m_data);
        const u32 end = element.m_startIndex + element.m_count;
        // The second comparison catches a start plus count that wrapped past the u32 range and
        // would otherwise look like a small, valid end.
        if (end > ib->m_indexCount || end < element.m_startIndex)
            return;
        // Triangles share vertices, so one flag per buffer vertex keeps a shared vertex from being
        // listed more than once.
        Vector<u8> seen;
        seen.resize(vb->m_vertexCount, 0);
        f32 low = 0.f, high = 0.f;
        for (u32 i = element.m_startIndex; i < end; ++i) {
            const u16 v = indices[i];
            if (v >= vb->m_vertexCount || seen[v])
                continue;
            seen[v] = 1;
            const Vec3d& p = vertices[v].m_pos;
            // The first vertex sets both bounds whatever its height, so the initial zeros do not
            // count as part of the element. The list must therefore be appended to after these two
            // tests.
            if (data.m_displacedVertices.empty() || p.y < low)
                low = p.y;
            if (data.m_displacedVertices.empty() || p.y > high)
                high = p.y;
            data.m_displacedVertices.push_back(v);
            data.m_restPositions.push_back(p);
            // The low byte of the vertex colour says how far the vertex follows the lift: 0 pins
            // it, 255 moves it fully, 51 gives 0.2.
            data.m_displacementWeights.push_back(f32(vertices[v].m_color & 0xFFu) / 255.f);
        }
        // A full value lifts by a quarter of the element's height. With a height of 4 the lift is
        // 1, so a value of 0.5 raises a vertex of weight 0.2 by 0.1.
        data.m_displacementLift = 0.25f * (high - low);
    }
    if (data.m_displacedVertices.empty())
        return;
    void* out = nullptr;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    // A failed lock leaves m_appliedDisplacement unchanged, so the next drawn frame tries again.
    if (!manager.LockVertexBuffer(vb, &out) || !out)
        return;
    VertexPCT* written = static_cast<VertexPCT*>(out);
    const f32 lift = value * data.m_displacementLift;
    for (u32 i = 0; i < data.m_displacedVertices.size(); ++i) {
        Vec3d p = data.m_restPositions[i];
        p.y += lift * data.m_displacementWeights[i];
        // Only the positions of the listed vertices are written; colours, texture coordinates and
        // the other element's vertices rely on what the locked buffer already holds.
        written[data.m_displacedVertices[i]].m_pos = p;
    }
    manager.UnlockVertexBuffer(vb);
    data.m_appliedDisplacement = value;
}

// Each kind of mesh is culled and queued on its own, and queued records whether at least one got
// through. The lights, tint, fog and usage record after that depend on it. The meshes are queued
// by pointer before the tint is written to them, so they must stay alive and in place after this
// call.
void Frise::renderFrieze() {
    GFXAdapter* gfx = GFXAdapter::instance();
    bool queued = false;
    if (gfx && !hasFlag(Flag_TaggedForDeletion) && getConfig() && m_alpha >= 0.001f) {
        const f32 depth = m_pos.z;
        if (FriezeMeshStaticData* data = m_meshStaticData) {
            AABB box;
            // A moving frieze's bounds are already in world space in m_fullData; for the others
            // the local box is shifted by the 2D position. Adding the position to the moving
            // bounds would count it twice.
            if (m_isDynamic && m_fullData) {
                box = m_fullData->m_staticAABB;
            } else {
                const AABB& local = m_meshStaticBounds.getBox();
                box = AABB(local.m_min + get2DPos(), local.m_max + get2DPos());
            }
            // An empty builder has no meaningful box, so it is ruled out before the camera test.
            if (!m_meshStaticBounds.isEmpty() && isBoxVisible(box, depth)) {
                if (m_flags & Flag_AnimatedTexture)
                    updateMeshElemFromConfig(data->m_mesh, data->m_elementTextureIndices);
                if (m_plugin)
                    applyPluginDisplacement(*data);
                gfx->addPrimitiveInZList(&data->m_mesh, GFX_ITF_MESH, nullptr, depth, m_useInternalTarget, getRef());
                queued = true;
            }
        }
        const FriseConfig* config = getConfig();
        if (FriezeMeshAnimData* data = m_meshAnimData) {
            const AABB& local = data->m_aabb.getBox();
            const AABB box = m_isDynamic && m_fullData ? m_fullData->m_animAABB
                                                       : AABB(local.m_min + get2DPos(), local.m_max + get2DPos());
            if (!data->m_aabb.isEmpty() && isBoxVisible(box, depth)) {
                if (m_flags & Flag_AnimatedTexture)
                    updateMeshElemFromConfig(data->m_mesh, data->m_elementTextureIndices);
                // The two sway angles of this frame go to the renderer with
                // the first element's material.
                if (!data->m_mesh.m_elements.empty())
                    getvParamsMeshAnim(&config->m_vertexAnim, data->m_mesh.m_elements[0].m_material.m_params);
                // The small depth offset gives the animated mesh a sort position of its own, so
                // its order against the static and overlay meshes at the plain depth is fixed.
                gfx->addPrimitiveInZList(&data->m_mesh, GFX_ITF_MESH, nullptr, depth + 0.0001f, m_useInternalTarget,
                                         getRef());
                queued = true;
            }
        }
        if (MeshOverlayData* data = m_meshOverlayData) {
            const AABB& local = data->m_aabb.getBox();
            const AABB box = m_isDynamic && m_fullData ? m_fullData->m_overlayAABB
                                                       : AABB(local.m_min + get2DPos(), local.m_max + get2DPos());
            if (!data->m_aabb.isEmpty() && isBoxVisible(box, depth)) {
                setMeshOverlayDataMatrix(&config->m_vertexAnim);
                gfx->addPrimitiveInZList(static_cast<ZOK_Mesh*>(data), GFX_ITF_MESH, nullptr, depth,
                                         m_useInternalTarget, getRef());
                queued = true;
            }
        }
        // Fluid levels can lie at different depths, so the whole fluid is first tested at the
        // smallest and largest depth. With the frieze at 0 and levels at -1 and 2, the box is
        // tested at -1 and 2, and one hit is enough to look at the single levels.
        if (DataFluid* fluid = m_meshFluidData)
            if (!fluid->m_levels.empty() && !fluid->m_aabbBuilder.isEmpty()) {
                const Vec2d pos = get2DPos();
                const AABB& local = fluid->m_aabbBuilder.getBox();
                const AABB box(local.m_min + pos, local.m_max + pos);
                f32 nearest = depth, farthest = depth;
                for (const EdgeFluidLevel& level : fluid->m_levels) {
                    const f32 z = level.getDepth();
                    nearest = z < nearest ? z : nearest;
                    farthest = z > farthest ? z : farthest;
                }
                if (isBoxVisible(box, nearest) || isBoxVisible(box, farthest))
                    for (EdgeFluidLevel& level : fluid->m_levels) {
                        // Colour and position are refreshed for every level before the culling of
                        // its edge. The level gets the plain colour factor, not the tint computed
                        // at the end of this function.
                        level.m_colorFactor = m_colorFactor;
                        level.m_friezePos = pos;
                        if (!level.m_edgeFluid)
                            continue;
                        const AABB& edge = level.m_edgeFluid->m_aabb;
                        const AABB edgeBox(edge.m_min + pos, edge.m_max + pos);
                        if (!isBoxVisible(edgeBox, nearest) && !isBoxVisible(edgeBox, farthest))
                            continue;
                        // The static mesh may have been culled above and so not refreshed this
                        // frame, hence the update here before a level is queued.
                        if ((m_flags & Flag_AnimatedTexture) && m_meshStaticData)
                            updateMeshElemFromConfig(m_meshStaticData->m_mesh,
                                                     m_meshStaticData->m_elementTextureIndices);
                        gfx->addPrimitiveInZList(&level, GFX_ITF_FLUID, nullptr, level.getDepth(), m_useInternalTarget,
                                                 getRef());
                        queued = true;
                    }
            }
    }
    if (!queued) {
        // Light components keep feeding a frieze that is not drawn; lights
        // of a frame that drew nothing are not kept for a later pass.
        m_lights.clear();
        return;
    }
    // The countdown moves only on frames that queued something. With a period of 8, the pass runs
    // on drawn frames 1, 9, 17, and m_lightFactor is reused in between.
    if (m_lightRefreshCountdown == 0) {
        lightProcess();
        m_lightRefreshCountdown = LightRefreshPeriod;
    }
    --m_lightRefreshCountdown;
    // The light scales red, green and blue only; alpha comes from the colour factor and m_alpha.
    const Color tint(m_colorFactor.getRed() * m_lightFactor.getRed(),
                     m_colorFactor.getGreen() * m_lightFactor.getGreen(),
                     m_colorFactor.getBlue() * m_lightFactor.getBlue(), m_colorFactor.getAlpha() * m_alpha);
    setGlobalColorToMesh(tint);
    if (m_meshStaticData)
        m_meshStaticData->m_mesh.m_fogColor = m_colorFog;
    if (m_meshAnimData)
        m_meshAnimData->m_mesh.m_fogColor = m_colorFog;
    if (m_meshOverlayData)
        m_meshOverlayData->m_fogColor = m_colorFog;
    // Friezes sharing a configuration each add it, so the list may hold duplicates;
    // UpdateAllAnimations filters them by frame number.
    m_configsUsedThisFrame.push_back(m_config);
    m_lastDrawnFrame = FrameClock::main().getFrameCount();
}

// --- lights -------------------------------------------------------------------------

void Frise::addLight(const LightInfo& light) {
    // Capacity starts at 8 and then doubles: 8, 16, 32.
    if (m_lights.size() >= m_lights.capacity())
        m_lights.reserve(m_lights.capacity() * 2 > 8 ? m_lights.capacity() * 2 : 8);
    m_lights.push_back(light);
}

// Reduces the collected lights to one factor for the whole frieze. Each light in range adds to
// sum, distance-faded lights also build up weight, and the weight then blends from white towards
// the sum.
void Frise::lightProcess() {
    // With no lights the factor is plain white and the configuration's light colour is not added.
    if (m_lights.empty()) {
        m_lightFactor = Color(1.f, 1.f, 1.f, 1.f);
        return;
    }
    f32 sum[4] = {0.f, 0.f, 0.f, 0.f}; // red, green, blue, alpha
    f32 weight = 0.f;
    const f32 depth = m_pos.z;
    for (const LightInfo& light : m_lights) {
        const AABB& box = updateAbsoluteAABB();
        f32 d2;
        if (light.m_useBoxDistance) {
            const f32 lx = light.m_position.x;
            const f32 ly = light.m_position.y;
            const f32 dx = lx < box.m_min.x ? box.m_min.x - lx : (lx > box.m_max.x ? lx - box.m_max.x : 0.f);
            const f32 dy = ly < box.m_min.y ? box.m_min.y - ly : (ly > box.m_max.y ? ly - box.m_max.y : 0.f);
            // The gap to the box is the larger of the two axis gaps, not the diagonal, and 0
            // inside the box. For a box from (0, 0) to (10, 4) and a light at (13, 8), the gaps
            // are 3 and 4, so the distance is 4 rather than 5.
            const f32 dxy = std::fmax(dx, dy);
            const f32 dz = depth - light.m_position.z;
            d2 = dxy * dxy + dz * dz;
        } else {
            const f32 cx = (box.m_min.x + box.m_max.x) * 0.5f - light.m_position.x;
            const f32 cy = (box.m_min.y + box.m_max.y) * 0.5f - light.m_position.y;
            const f32 cz = depth - light.m_position.z;
            d2 = cx * cx + cy * cy + cz * cz;
        }
        // Squared distances are compared, so the square root is taken only for lights in the
        // fading ring.
        if (d2 >= light.m_radFar * light.m_radFar)
            continue;
        const f32 c[4] = {light.m_color.getRed(), light.m_color.getGreen(), light.m_color.getBlue(),
                          light.m_color.getAlpha()};
        if (light.m_type == 0) {
            for (u32 k = 0; k < 4; ++k)
                sum[k] += c[k];
        } else if (light.m_type == 1) {
            if (d2 < light.m_radNear * light.m_radNear) {
                for (u32 k = 0; k < 4; ++k)
                    sum[k] += c[k];
                // Inside the near radius the light has full weight. Setting 1 instead of adding
                // gives the same result in either order of lights, because the total is capped at
                // 1 below.
                weight = 1.f;
            } else {
                // Fades from 1 at the near radius to 0 at the far one: with radii 2 and 6, a
                // distance of 3 gives 0.75. The divisor cannot be zero here, since the distance is
                // at least the near radius and below the far one.
                const f32 f = 1.f - (std::sqrt(d2) - light.m_radNear) / (light.m_radFar - light.m_radNear);
                for (u32 k = 0; k < 4; ++k)
                    sum[k] += c[k] * f;
                weight += f;
            }
        }
    }
    weight = std::fmin(weight, 1.f);
    f32 out[4];
    // Weight 0 leaves 1 whatever the sum, weight 1 gives the sum itself. A sum of 0.4 with weight
    // 0.5 gives 1 - 0.6 x 0.5 = 0.7.
    for (u32 k = 0; k < 4; ++k)
        out[k] = 1.f + (sum[k] - 1.f) * weight;
    // The configuration's colour is added after the blend, so it is not scaled by the weight and
    // the result may exceed 1.
    if (const FriseConfig* config = getConfig()) {
        const ColorInteger& add = config->m_lightColor;
        out[0] += f32(add.getRed()) / 255.f;
        out[1] += f32(add.getGreen()) / 255.f;
        out[2] += f32(add.getBlue()) / 255.f;
        out[3] += f32(add.getAlpha()) / 255.f;
    }
    m_lightFactor = Color(out[0], out[1], out[2], 1.f);
    m_lights.clear();
}

// --- texture animations --------------------------------------------------------------

void Frise::updateMeshElemFromConfig(ZOK_Mesh& mesh, const SafeArray<u32>& textureIndices) {
    // Points each element that uses an animated texture (kind 1) at the picture its animation was
    // last drawn into. It runs before the mesh is queued, because the render target can appear or
    // change between frames.
    FriseConfig* config = getConfig();
    if (!config)
        return;
    // Element e takes its texture configuration from entry e of textureIndices, so both arrays
    // must keep the same order. The loop stops at the shorter one.
    for (u32 e = 0; e < mesh.m_elements.size() && e < textureIndices.size(); ++e) {
        const u32 t = textureIndices[e];
        if (t >= config->m_textureConfigs.size())
            continue;
        FriseTextureConfig& tc = config->m_textureConfigs[t];
        if (tc.m_kind != 1)
            continue;
        Resource* animation = tc.m_textureId.getResource();
        ZOK_ASSERT_MSG(ResourceManager::instance(), "the resource manager outlives the friezes it loaded");
        // The user is added only while the count is zero, so drawing the frieze again does not add
        // another each frame.
        if (animation && !animation->getPhysicalUserCount())
            if (ResourceManager* manager = ResourceManager::instance())
                manager->addUserToResourcePhysicalData(animation);
        // The impostor's render texture once the animation draws into one.
        const AnimDraw* draw = tc.m_animMesh ? &tc.m_animMesh->m_draw : nullptr;
        Resource* impostor = nullptr;
        if (draw && draw->m_impostor && draw->m_renderTarget && animation && animation->isPhysicallyLoaded())
            impostor = draw->m_renderTarget->getTextureResource();
        // The invalid id is written on purpose until the animation is loaded and has a target,
        // replacing whatever texture the element held before.
        mesh.m_elements[e].m_material.m_textureId = impostor ? ResourceID(impostor) : ResourceID();
    }
}

namespace {

// The track of a texture animation's resource once it is loaded, or null.
const AnimTrack* loadedFriezeAnimTrack(const FriseTextureConfig& tc) {
    const Resource* r = tc.m_textureId.getResource();
    // The type test guards the cast below, since the id could refer to another kind of resource.
    if (!r || r->getType() != Resource::ResourceType_AnimTrack || !r->isPhysicallyLoaded())
        return nullptr;
    return static_cast<const AnimTrackResource*>(r)->getTrack();
}

} // namespace

// Sets up one texture animation for the current time. The caller must already have created
// tc.m_animMesh and tc.m_animTrack, as both are used here without a test.
void Frise::advanceTextureAnimation(FriseTextureConfig& tc, const AnimTrack& track) {
    AnimMeshScene& scene = *tc.m_animMesh;
    AnimInfo& a = scene.m_animation;
    const FrameClock& s = FrameClock::main();
    const f32 frameTime = s.getFrameTime();
    // The time is counted in frame times and read from the clock, not stepped. A configuration
    // that went undrawn for a while therefore resumes at the frame it would have reached, and
    // m_animTimeOffset shifts its phase. A zero frame time leaves just the offset.
    const f32 t = tc.m_animTimeOffset + (frameTime > 0.f ? s.m_elapsedTime / frameTime : 0.f);
    a.m_frameInfo.resize(1);
    AnimFrameInfo& entry = a.m_frameInfo[0];
    entry.m_track = tc.m_animTrack;
    entry.m_weight = 1.f;
    // The loop length is the last frame plus one, so a track ending at frame 9 lasts 10 and time
    // 25 maps to 5.
    entry.m_frame = getAnimFramePos(t, track.m_lastFrame + 1.f);
    a.m_position = tc.m_animPos;
    a.m_depth = 0.f;
    a.m_scale = tc.m_animScale;
    a.m_angle = tc.m_animAngle;
    a.m_flipped = (track.m_flags & 2u) ? 1 : 0;
    // Two zero corners mean the configuration sets no box, and the track's own box is used
    // instead.
    const bool ownBounds = tc.m_animAABBMin == Vec2d() && tc.m_animAABBMax == Vec2d();
    a.m_impostorBox = ownBounds ? AABB(track.m_boxMin, track.m_boxMax) : AABB(tc.m_animAABBMin, tc.m_animAABBMax);
    AnimDraw& draw = scene.m_draw;
    if (!draw.m_impostor)
        draw.setImpostor(tc.m_animImpostorWidth, tc.m_animImpostorHeight);
    // The impostor is created once with the configured size; this check then runs on every
    // advance, before the render target is used.
    draw.checkIfImpostorSizeMustChange();
    if (draw.m_renderTarget)
        draw.m_renderTarget->m_backgroundColor = tc.m_animColor.getAsU32();
    a.m_globalData = AnimGlobalData();
    // Comes last, once the frame, placement, impostor box and global data are all filled in.
    a.SetFrame();
}

f32 Frise::getAnimFramePos(f32 t, f32 length) {
    // Written as a negated test so that a NaN length also returns 0.
    if (!(length > 0.f))
        return 0.f;
    // Floor, unlike truncation, also wraps negative times forwards: -3 in a length of 10 gives 7.
    const f32 pos = t - length * std::floor(t / length);
    // Rounding can yield exactly the length, which wraps to 0, so the result stays in [0, length).
    // A NaN fails both comparisons and becomes 0 too.
    return pos > 0.f && pos < length ? pos : 0.f;
}

// Must run before DrawAllAnimations, which draws just the configurations queued here.
void Frise::UpdateAllAnimations(f32 dt) {
    flushGraphicData();
    // The buffer release above still runs when no time passes. The usage list is dropped so that
    // it does not grow while time stands still.
    if (dt == 0.f) {
        m_configsUsedThisFrame.clear();
        return;
    }
    const u32 frame = FrameClock::main().getFrameCount();
    for (const ResourceID& id : m_configsUsedThisFrame) {
        FriseConfig* config = static_cast<FriseConfig*>(id.getResource());
        // The frame stamp makes duplicates in the list cost one comparison, so each configuration
        // advances once per frame however many friezes use it.
        if (!config || config->m_lastAnimFrame == frame)
            continue;
        if (ResourceGroup* group = config->getGroup())
            group->updatePhysicallyLoaded();
        config->m_lastAnimFrame = frame;
        bool advanced = false;
        for (FriseTextureConfig& tc : config->m_textureConfigs) {
            if (tc.m_kind != 1)
                continue;
            // The scene is made on first use and kept in the configuration. Its 2 by 2 patch
            // division matches the index buffer requested with it; change both together.
            if (!tc.m_animMesh) {
                u32 columns = 2, rows = 2;
                GFXAdapter* gfx = GFXAdapter::instance();
                tc.m_animMesh = AnimMeshScene::AllocNewMesh(7, gfx ? gfx->getIndexBuffer(columns, rows) : nullptr, 0);
                if (tc.m_animMesh) {
                    tc.m_animMesh->m_flags = 0;
                    tc.m_animMesh->m_animation.m_patchHDiv = tc.m_animMesh->m_animation.m_patchVDiv = 2;
                }
            }
            // Not loaded yet: skipped this frame (the strip keeps the
            // invalid texture).
            const AnimTrack* track = loadedFriezeAnimTrack(tc);
            if (!tc.m_animMesh || !track)
                continue;
            if (!tc.m_animTrack)
                tc.m_animTrack = new (MemoryId::mId_Frieze) AnimTrackExt();
            if (!tc.m_animTrack)
                continue;
            tc.m_animTrack->m_trackResource = tc.m_textureId;
            advanceTextureAnimation(tc, *track);
            advanced = true;
        }
        // One entry per configuration suffices, because DrawAllAnimations goes through all its
        // textures itself.
        if (advanced)
            m_configsNeedingAnimDraw.push_back(id);
    }
    m_configsUsedThisFrame.clear();
}

void Frise::DrawAllAnimations() {
    for (const ResourceID& id : m_configsNeedingAnimDraw) {
        FriseConfig* config = static_cast<FriseConfig*>(id.getResource());
        if (!config)
            continue;
        for (FriseTextureConfig& tc : config->m_textureConfigs)
            // Only into the impostor: without a target the animation would
            // land on the screen at its texture-space place.
            if (tc.m_kind == 1 && tc.m_animMesh && tc.m_animMesh->m_draw.m_renderTarget)
                tc.m_animMesh->m_draw.Draw(tc.m_animMesh);
    }
    m_configsNeedingAnimDraw.clear();
}

// Both lists hold ids between calls, so a configuration has to leave each of them to be neither
// advanced nor drawn again.
void Frise::RemoveFromUpdateAnimList(const ResourceID& config) {
    eraseAll(m_configsUsedThisFrame, config);
    eraseAll(m_configsNeedingAnimDraw, config);
}

// --- deferred release -----------------------------------------------------------------

void Frise::FreeVB(ZOK_VertexBuffer* vb) { appendGrowing(m_VBDataToFree, FreeVBData{FreeDelayFrames, vb}); }

void Frise::FreeIB(ZOK_IndexBuffer* ib) { appendGrowing(m_IBDataToFree, FreeIBData{FreeDelayFrames, ib}); }

void Frise::flushGraphicData() {
    // While the game is held the countdowns stand still too, so a held frame does not use up any
    // of a buffer's waiting time.
    if (FramePause::isGameHeld())
        return;
    GFXAdapter* gfx = GFXAdapter::instance();
    flushEntries(m_VBDataToFree, [gfx](const FreeVBData& e) {
        if (gfx)
            gfx->removeVertexBuffer(e.m_vb);
    });
    flushEntries(m_IBDataToFree, [gfx](const FreeIBData& e) {
        if (gfx)
            gfx->removeIndexBuffer(e.m_ib);
    });
}

// Releases every waiting buffer at once, whatever its remaining count, so no queued draw may still
// use one of them.
void Frise::releaseAllGraphicData() {
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_ASSERT_MSG(gfx || (m_VBDataToFree.empty() && m_IBDataToFree.empty()),
                   "the friezes' buffers are released before the renderer goes");
    for (u32 i = 0; i < m_VBDataToFree.size(); ++i)
        if (gfx)
            gfx->removeVertexBuffer(m_VBDataToFree[i].m_vb);
    for (u32 i = 0; i < m_IBDataToFree.size(); ++i)
        if (gfx)
            gfx->removeIndexBuffer(m_IBDataToFree[i].m_ib);
    // Emptying is not enough here: zero capacity and the swaps with temporaries also give back the
    // storage of the static lists, instead of leaving it until the program ends.
    m_VBDataToFree.setCapacity(0);
    m_IBDataToFree.setCapacity(0);
    Vector<ResourceID>().swap(m_configsUsedThisFrame);
    Vector<ResourceID>().swap(m_configsNeedingAnimDraw);
}

} // namespace ZOK
