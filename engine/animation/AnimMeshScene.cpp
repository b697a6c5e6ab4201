/*
 * Turns an evaluated animation pose into textured patch meshes and submits them. processPatchs
 * picks the patches, places their points, sorts them by depth and finds the split index; Draw then
 * walks that sorted list, turns each patch into curve control points and starts a new mesh
 * whenever the texture changes. AnimMeshScene owns the meshes and adds more on demand, keeping
 * them for later frames. Draw relies on the list and points that processPatchs left in the scene,
 * and repeats that step itself only when it has moved the pose into an impostor.
 */
#include "engine/animation/AnimMeshScene.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/Vec3d.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/LightInfo.h"
#include "engine/display/Texture.h"

namespace ZOK {

namespace {

// The texture of a patch's bank when it is loaded, else null.
Texture* loadedBankTexture(const AnimPatch* patch) {
    const AnimPatchBank* bank = patch ? patch->m_bank : nullptr;
    Resource* r = bank ? bank->getTexture().getResource() : nullptr;
    // The type test is what makes the cast below valid; a texture still loading counts as absent.
    if (!r || r->getType() != Resource::ResourceType_Texture || !r->isPhysicallyLoaded())
        return nullptr;
    return static_cast<Texture*>(r);
}

const AnimTemplate* templateOf(const AnimPatch* patch) {
    return patch && patch->m_bank ? patch->m_bank->getTemplateAt(patch->m_templateIndex) : nullptr;
}

bool sameMask(const SafeArray<char>& a, const SafeArray<char>& b) {
    if (a.size() != b.size())
        return false;
    for (u32 i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Quarter turns: for (1, 0), left gives (0, 1) and right gives (0, -1).
Vec2d left(const Vec2d& w) { return Vec2d(-w.y, w.x); }
Vec2d right(const Vec2d& w) { return Vec2d(w.y, -w.x); }

} // namespace

// --- patches ----------------------------------------------------------------------

void AnimPatches::setPatchs(const Vector<AnimBMLInfo, MemoryId::mId_Animation>& infos,
                            const SafeArray<const AnimTrackExt*>& tracks, u32 selector) {
    // The last selector is kept in 64 bits so that -1 can mean "none": even the largest u32
    // selector widens to a positive value, so after -1 the list is always rebuilt.
    bool same = m_lastSelector == i64(selector) && m_lastInfos.size() == infos.size();
    for (u32 i = 0; same && i < infos.size(); ++i)
        same = infos[i].m_frame == m_lastInfos[i].m_frame &&
               sameMask(infos[i].m_templateMask, m_lastInfos[i].m_templateMask);
    // The list then keeps the depth order of the previous evaluation, which leaves the sort little
    // to do when depths change slowly.
    if (same)
        return;
    m_patches.clear();
    for (u32 i = 0; i < infos.size() && i < tracks.size(); ++i)
        if (const AnimTrackBML* frame = infos[i].m_frame)
            frame->getCurrentPatchs(tracks[i], infos[i].m_templateMask, m_patches, selector);
    m_lastInfos = infos;
    m_lastSelector = i64(selector);
}

void AnimPatches::processPatchs(AnimMeshScene* scene, int) {
    if (!scene)
        return;
    AnimInfo& a = scene->m_animation;
    AnimGlobalData& g = a.m_globalData;
    // 1. The global frame's unit axes and y factor, once per evaluation.
    if (!g.m_frameComputed) {
        // Turns the two axis points into unit directions in place. With origin (2, 1), x point (6,
        // 1) and y point (2, 3) the lengths are 4 and 2, so the factor is 2 and the axes become
        // (1, 0) and (0, 1). A second pass would subtract the origin from directions, which
        // m_frameComputed prevents.
        const Vec2d x = g.m_xPoint - g.m_origin;
        const Vec2d y = g.m_yPoint - g.m_origin;
        const f32 lx = std::sqrt(x.x * x.x + x.y * x.y);
        const f32 ly = std::sqrt(y.x * y.x + y.y * y.y);
        // Written as negated comparisons so that a NaN length also counts as degenerate.
        m_degenerate = !(lx > 0.f) || !(ly > 0.f) || !std::isfinite(lx / ly);
        if (!m_degenerate) {
            g.m_yFactor = lx / ly;
            g.m_xPoint = x * (1.f / lx);
            g.m_yPoint = y * (1.f / ly);
            g.m_direct = std::fabs(g.m_yFactor - 1.f) < 0.001f ? 1 : 0;
        }
        g.m_frameComputed = 1;
    }
    if (m_degenerate) {
        // No extent on an axis: nothing to place; the next frame rebuilds.
        m_patches.clear();
        m_lastSelector = -1;
        return;
    }
    // 2-3.
    setPatchs(a.m_currentFrame.m_patchInfos, a.m_currentFrame.m_tracks, a.m_bankSelector);
    // -1 means that no split is wanted. Otherwise the value restarts at 0, so the early return
    // below does not leave the index of an older patch list.
    const bool split = a.m_patchSplit != -1;
    if (split)
        a.m_patchSplit = 0;
    // 4. The placed patch points.
    if (a.m_currentFrame.m_patchInfos.empty() || a.m_currentFrame.m_bones.empty())
        return;
    a.clearTemplatesBuffer();
    for (u32 i = 0; i < a.m_currentFrame.m_patchInfos.size() && i < a.m_currentFrame.m_tracks.size(); ++i)
        if (const AnimTrackBML* frame = a.m_currentFrame.m_patchInfos[i].m_frame)
            frame->dynamicBonesToTemplate(&a, a.m_currentFrame.m_tracks[i]);
    // 5. Depths: the sum of the points' (a two-point patch's twice).
    for (AnimPatchZ& pz : m_patches) {
        // A patch whose template is incomplete keeps depth 0 and stays in the list; Draw skips it
        // later.
        pz.m_depth = 0.f;
        const AnimTemplate* tpl = templateOf(pz.m_patch);
        if (!tpl || !tpl->hasAllBonesFound())
            continue;
        const AnimPatchPointDyn* run = a.getTemplatePatchPointBuffer(tpl, 0);
        if (!run)
            continue;
        f32 sum = 0.f;
        for (u32 k = 0; k < pz.m_patch->m_pointCount && k < AnimPatch::MaxPoints; ++k) {
            const AnimPatchPoint* p = pz.m_patch->m_points[k];
            if (p && p->m_index < tpl->getPatchPointCount())
                sum += run[p->m_index].m_depth;
        }
        // Doubling puts two-point patches on the scale of four-point ones: with every point at
        // 0.5, four points sum to 2, and two points sum to 1, doubled to 2.
        pz.m_depth = pz.m_patch->m_pointCount == 2 ? 2.f * sum : sum;
    }
    // 6.
    sortByDepth(m_patches);
    // 7. The split: the first patch at depth 0 or more.
    if (split) {
        u32 s = 0;
        // Needs the ascending order made just above. Depths -2, -1, 0, 3 give 2; if all are
        // negative the split equals the size and the second side is empty.
        while (s < m_patches.size() && m_patches[s].m_depth < 0.f)
            ++s;
        a.m_patchSplit = i32(s);
    }
}

// Sorts ascending, so the lowest depth is drawn first. For 3, 1, 2 the forward pass gives 1, 2, 3
// and the backward pass swaps nothing, which ends the loop.
void AnimPatches::sortByDepth(SafeArray<AnimPatchZ>& patches) {
    const u32 n = patches.size();
    auto swap = [&patches](u32 i) {
        const AnimPatchZ t = patches[i];
        patches[i] = patches[i + 1];
        patches[i + 1] = t;
    };
    if (n == 2) {
        if (patches[0].m_depth > patches[1].m_depth)
            swap(0);
        return;
    }
    // Also keeps n - 1 below from wrapping round for an empty list.
    if (n < 3)
        return;
    // Cocktail-shaker: passes both ways, ends shrinking, until one swaps
    // nothing; only strictly deeper patches move, so equal ones keep order.
    u32 lo = 0, hi = n - 1;
    bool swapped = true;
    while (swapped && lo < hi) {
        swapped = false;
        for (u32 i = lo; i < hi; ++i)
            if (patches[i].m_depth > patches[i + 1].m_depth) {
                swap(i);
                swapped = true;
            }
        // The forward pass has carried the deepest remaining patch to hi, so that slot is final;
        // the backward pass does the same for the shallowest at lo.
        --hi;
        if (!swapped)
            break;
        swapped = false;
        for (u32 i = hi; i > lo; --i)
            if (patches[i - 1].m_depth > patches[i].m_depth) {
                swap(i - 1);
                swapped = true;
            }
        ++lo;
    }
}

// --- control points, colours ------------------------------------------------------

void computePatchControlPoints(Vec2d out[16], AnimPatchPointDyn* const d[4], const AnimPatchPoint* const s[4],
                               int flip) {
    // Each edge is a cubic curve of corner, handle, handle, corner, with handles half as long as
    // the distance between its corners. For corners (0, 0) and (0, 4) with both directions (1, 0),
    // the length is 2 and both handles land on (0, 2).
    f32 h1 = 0.5f * (d[0]->m_pos - d[1]->m_pos).norm();
    f32 h2 = 0.5f * (d[2]->m_pos - d[3]->m_pos).norm();
    if (flip) {
        // A negative length sends the handles to the opposite side, as if left and right were
        // exchanged.
        h1 = -h1;
        h2 = -h2;
    }
    out[0] = d[0]->m_pos;
    out[1] = d[0]->m_pos + left(d[0]->m_dir) * h1;
    out[2] = d[1]->m_pos + right(d[1]->m_dir) * h1;
    out[3] = d[1]->m_pos;
    // The second edge turns right at its first corner and left at its second, the reverse of the
    // first edge, so the order of the corners passed in matters.
    out[4] = d[2]->m_pos;
    out[5] = d[2]->m_pos + right(d[2]->m_dir) * h2;
    out[6] = d[3]->m_pos + left(d[3]->m_dir) * h2;
    out[7] = d[3]->m_pos;
    // The last eight entries repeat the scheme in texture space, with left and right exchanged
    // against the positions. Flip does not touch them, since the image on the patch stays the
    // same.
    const f32 k1 = 0.5f * (s[0]->m_texCoord - s[1]->m_texCoord).norm();
    const f32 k2 = 0.5f * (s[2]->m_texCoord - s[3]->m_texCoord).norm();
    out[8] = s[0]->m_texCoord;
    out[9] = s[0]->m_texCoord + right(s[0]->m_texDir) * k1;
    out[10] = s[1]->m_texCoord + left(s[1]->m_texDir) * k1;
    out[11] = s[1]->m_texCoord;
    out[12] = s[2]->m_texCoord;
    out[13] = s[2]->m_texCoord + left(s[2]->m_texDir) * k2;
    out[14] = s[3]->m_texCoord + right(s[3]->m_texDir) * k2;
    out[15] = s[3]->m_texCoord;
}

bool drawPatchBones(Patch32Data* patchData, Texture* texture, AnimPatchPointDyn* const points[4],
                    const AnimPatchPoint* const statics[4], u32 hdiv, u32 vdiv, const ColorInteger* colours, f32 depth,
                    int flip) {
    // Draws nothing when all four corners are fully transparent. Null colours mean a patch without
    // corner colours, which is not tested here.
    if (colours && !colours[0].getAlpha() && !colours[1].getAlpha() && !colours[2].getAlpha() && !colours[3].getAlpha())
        return false;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return false;
    Vec2d control[16];
    computePatchControlPoints(control, points, statics, flip);
    // Three routes: no colours, one colour shared by all corners, or a colour for each corner.
    if (!colours)
        gfx->drawPatch32PT(patchData, texture, control, hdiv, vdiv, depth);
    else if (colours[0] == colours[1] && colours[0] == colours[2] && colours[0] == colours[3])
        gfx->drawPatch32PCTOneColor(patchData, texture, control, hdiv, vdiv, colours[0].getAsU32(), depth);
    else
        gfx->drawPatch32PCT(patchData, texture, control, hdiv, vdiv, colours[0], colours[1], colours[2], colours[3],
                            depth);
    return true;
}

Color processGeneralColor(const SafeArray<LightInfo, 8, MemoryId::mId_Animation>* lights, const AABB& box, f32 depth) {
    // White is the neutral result, because Draw multiplies the light into the actor's colour
    // factor.
    if (!lights || lights->empty())
        return Color::white();
    f32 r = 0.f, gr = 0.f, b = 0.f, weight = 0.f;
    const Vec2d centre = box.getCenter();
    for (const LightInfo& l : *lights) {
        f32 distance;
        if (l.m_useBoxDistance) {
            // Distance to the box on each axis, 0 when the light lies within its extent. The
            // larger axis counts, not the diagonal: 3 beside and 4 above the box gives 4.
            const f32 dx = std::fmax(0.f, std::fmax(box.getMin().x - l.m_position.x, l.m_position.x - box.getMax().x));
            const f32 dy = std::fmax(0.f, std::fmax(box.getMin().y - l.m_position.y, l.m_position.y - box.getMax().y));
            const f32 planar = std::fmax(dx, dy);
            const f32 dz = depth - l.m_position.z;
            distance = std::sqrt(planar * planar + dz * dz);
        } else {
            const f32 dx = centre.x - l.m_position.x, dy = centre.y - l.m_position.y, dz = depth - l.m_position.z;
            distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        if (distance >= l.m_radFar)
            continue;
        f32 t = 1.f;
        if (l.m_type == 1) {
            // Inside the near radius a type 1 light counts in full. Beyond it the strength falls
            // linearly to 0 at the far radius: near 10, far 30 and distance 15 give 1 - 5 / 20 =
            // 0.75.
            if (distance < l.m_radNear) {
                weight = 1.f;
            } else {
                const f32 span = l.m_radFar - l.m_radNear;
                t = span > 0.f ? 1.f - (distance - l.m_radNear) / span : 1.f;
                weight += t;
            }
        } else if (l.m_type != 0) {
            continue;
        }
        // A type 0 light gets here with t at 1 and adds its colour without adding weight, so it
        // shows only together with a type 1 light.
        r += l.m_color.getRed() * t;
        gr += l.m_color.getGreen() * t;
        b += l.m_color.getBlue() * t;
    }
    if (weight > 1.f)
        weight = 1.f;
    // Blends from white to the summed light by weight: a red sum of 0.4 at weight 0.5 gives 1 -
    // 0.6 * 0.5 = 0.7. Sums may pass 1; Draw caps them later.
    return Color(1.f + (r - 1.f) * weight, 1.f + (gr - 1.f) * weight, 1.f + (b - 1.f) * weight, 1.f);
}

// --- drawing ----------------------------------------------------------------------

AnimDraw::~AnimDraw() {
    if (m_renderTarget) {
        ZOK_ASSERT_MSG(GFXAdapter::instance(), "the renderer that made the target outlives the drawing");
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->deleteRenderTarget(m_renderTarget);
    }
}

void AnimDraw::setGlobalMaterialParams(u32, u32 materialType, u32 blendMode) {
    // Only stored here; Draw writes both into the material of each mesh it starts.
    m_materialType = materialType;
    m_blendMode = blendMode;
}

Texture* AnimDraw::setImpostor(u32 width, u32 height) {
    // Once the impostor is set, further calls just return its texture and ignore the size passed
    // in.
    if (m_impostor)
        return m_renderTarget ? m_renderTarget->getTexture() : nullptr;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return nullptr;
    m_impostor = 1;
    if (m_renderTarget)
        gfx->deleteRenderTarget(m_renderTarget);
    m_renderTarget = gfx->getNewRenderTarget();
    if (m_renderTarget)
        m_renderTarget->create(f32(width), f32(height));
    m_impostorWidth = width;
    m_impostorHeight = height;
    return m_renderTarget ? m_renderTarget->getTexture() : nullptr;
}

// Carries out the resize as well as reporting it; false means the target was left as it is.
bool AnimDraw::checkIfImpostorSizeMustChange() {
    if (!m_impostor || !m_renderTarget)
        return false;
    // The size may come from cooked data: a side a target cannot take (0,
    // or past its largest) is never asked of the renderer.
    const u32 maxSide = u32(renderTarget::MaxSize);
    if (m_impostorWidth < 1 || m_impostorWidth > maxSide || m_impostorHeight < 1 || m_impostorHeight > maxSide)
        return false;
    const Texture* t = m_renderTarget->getTexture();
    if (t && t->getSize().width == m_impostorWidth && t->getSize().height == m_impostorHeight)
        return false;
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "the renderer made the target");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->resizeRenderTarget(m_renderTarget, Size{m_impostorWidth, m_impostorHeight});
    return true;
}

namespace {

void setMeshMaterial(ZOK_Mesh* mesh, const Color& colour, u32 materialType, u32 blendMode) {
    mesh->m_globalColor = colour;
    if (!mesh->m_elements.empty()) {
        mesh->m_elements[0].m_material.m_matType = materialType;
        mesh->m_elements[0].m_material.m_blendMode = blendMode;
    }
}

} // namespace

bool AnimDraw::Draw(AnimMeshScene* scene) {
    GFXAdapter* gfx = GFXAdapter::instance();
    AnimManager* animations = AnimManager::instance();
    Patch32Data* patchData = animations ? animations->getPatchData() : nullptr;
    // Leaves before any renderer state is touched, so this exit does not need finish.
    if (!scene || !gfx || !patchData || scene->m_patchMeshes.empty())
        return false;
    AnimInfo& a = scene->m_animation;
    AnimPatches& patches = scene->m_patches;
    m_patchesLeftOut = 0;

    // 1. Into the impostor: the pose moved to the target's origin.
    const Vec2d savedPosition = a.m_position;
    const f32 savedDepth = a.m_depth;
    const bool impostor = m_impostor && m_renderTarget;
    if (impostor) {
        AABB box = a.m_impostorBox;
        if (a.m_globalData.m_mirror)
            box.setMin(Vec2d(-box.getMax().x, box.getMin().y));
        const Vec2d xAxis = a.m_globalData.m_xPoint, yAxis = a.m_globalData.m_yPoint;
        if (const AnimSkeleton* skeleton = a.getSkeleton())
            skeleton->Translate(a.m_currentFrame.m_bones, Vec2d() - box.getMin(), a.m_globalData, 0);
        if (a.m_globalData.m_frameComputed) {
            // Axes are directions once computed: a move leaves them.
            a.m_globalData.m_xPoint = xAxis;
            a.m_globalData.m_yPoint = yAxis;
        }
        // The bones have moved, so the patch points placed before are out of date; processPatchs
        // has to run again before anything is drawn into the target.
        gfx->startImpostorRendering(m_renderTarget, 0.f, 0.f, box.getWidth(), box.getHeight(), 1);
        patches.processPatchs(scene, 0);
    }
    // Every exit from here on must go through finish, or the global colour, fog, scissor and
    // impostor target would leak into whatever is drawn next.
    auto finish = [&](bool scissor, bool result) {
        gfx->setGlobalColor(Color::white());
        gfx->setFogColor(Color::zero());
        if (scissor) {
            GFX_RECT whole;
            whole.right = i32(gfx->getScreenWidth());
            whole.bottom = i32(gfx->getScreenHeight());
            gfx->setScissorRect(&whole);
        }
        if (impostor) {
            gfx->stopImpostorRendering(m_renderTarget);
            a.m_position = savedPosition;
            a.m_depth = savedDepth;
        }
        return result;
    };

    // 2. The range. A split frame is queued twice, once per side of the
    // split: each draw takes its side and leaves the other to the next one.
    u32 first = 0, end = patches.m_patches.size();
    // With 5 patches and a split at 2, the first call draws patches 0 and 1 and the second draws 2
    // to 4. The side changes before the exits below, so a draw that ends early still uses up its
    // turn and the pair stays in step.
    if (a.m_patchSplit != -1) {
        const u32 split = u32(a.m_patchSplit) < end ? u32(a.m_patchSplit) : end;
        if (a.m_drawSide == 0)
            end = split;
        else
            first = split;
        a.m_drawSide = a.m_drawSide == 0 ? 1 : 0;
    }
    if (patches.m_degenerate || first >= end)
        return finish(false, false);
    // 3. Every bank texture loaded, or no draw at all this frame.
    for (u32 i = first; i < end; ++i)
        if (!loadedBankTexture(patches.m_patches[i].m_patch))
            return finish(false, false);

    // 4. Light and colours.
    const Color light = processGeneralColor(&a.m_lights, a.m_impostorBox, a.m_depth);
    // Light times factor plus addition, capped at 1 for each channel: 0.8 * 0.5 + 0.7 = 1.1
    // becomes 1.
    const Color global(std::fmin(light.getRed() * a.m_colorFactor.getRed() + a.m_colorAdd.getRed(), 1.f),
                       std::fmin(light.getGreen() * a.m_colorFactor.getGreen() + a.m_colorAdd.getGreen(), 1.f),
                       std::fmin(light.getBlue() * a.m_colorFactor.getBlue() + a.m_colorAdd.getBlue(), 1.f),
                       std::fmin(light.getAlpha() * a.m_colorFactor.getAlpha() + a.m_colorAdd.getAlpha(), 1.f));
    gfx->setGlobalColor(global);
    gfx->setFogColor(a.m_fogColor);

    // 5. The scissor from the screen box.
    bool scissor = false;
    if (a.m_screenBox.isValid()) {
        Vec3d p0, p1;
        gfx->compute3DTo2D(Vec3d(a.m_screenBox.getMin().x, a.m_screenBox.getMin().y, a.m_depth), p0);
        gfx->compute3DTo2D(Vec3d(a.m_screenBox.getMax().x, a.m_screenBox.getMax().y, a.m_depth), p1);
        const f32 w = f32(gfx->getScreenWidth()), h = f32(gfx->getScreenHeight());
        // Clamps while still in floats, since converting a value outside the i32 range is
        // undefined.
        auto clampTo = [](f32 v, f32 hi) { return i32(v < 0.f ? 0.f : (v > hi ? hi : v)); };
        GFX_RECT rect;
        // Projection may exchange the two corners on either axis, so each side of the rectangle is
        // chosen by comparison.
        rect.left = clampTo(std::fmin(p0.x, p1.x), w);
        rect.right = clampTo(std::fmax(p0.x, p1.x), w);
        rect.top = clampTo(std::fmin(p0.y, p1.y), h);
        rect.bottom = clampTo(std::fmax(p0.y, p1.y), h);
        gfx->setScissorRect(&rect);
        scissor = true;
    }

    // 6. The first mesh.
    const u32 format = scene->m_vertexFormat;
    u32 meshIndex = 0;
    ZOK_Mesh* mesh = scene->m_patchMeshes[0];
    patchData->Init(mesh, format);
    patchData->LockVBuff();
    setMeshMaterial(mesh, global, m_materialType, m_blendMode);
    // Null means that no patch has gone into the current mesh yet, so the first drawable patch
    // sets the texture without opening another mesh.
    Texture* meshTexture = nullptr;

    // 7. The patches, one mesh per texture run.
    const int mirror = a.m_globalData.m_mirror;
    for (u32 i = first; i < end; ++i) {
        const AnimPatch* patch = patches.m_patches[i].m_patch;
        Texture* texture = loadedBankTexture(patch);
        // Textures A, A, B, A give three meshes. The last A does not join the first mesh, because
        // that would break the depth order.
        if (meshTexture && texture != meshTexture) {
            patchData->UnlockVBuff();
            // Meshes from earlier frames are used again; a new one is made only when the scene has
            // no further mesh.
            if (meshIndex + 1 >= scene->m_patchMeshes.size() && !scene->AllocAddMesh()) {
                // 64 meshes: the rest of the actor is left out this frame.
                m_patchesLeftOut = end - i;
                // The buffer was unlocked just above and step 8 unlocks it once more, so it is
                // locked again to keep the calls paired.
                patchData->LockVBuff();
                break;
            }
            ++meshIndex;
            ZOK_Mesh* next = scene->m_patchMeshes[meshIndex];
            // Starts from the first mesh's material, so settings not written below are the same in
            // all meshes; type, blend mode and texture are then set for this one.
            if (!next->m_elements.empty() && !mesh->m_elements.empty())
                next->m_elements[0].m_material = scene->m_patchMeshes[0]->m_elements[0].m_material;
            mesh = next;
            patchData->Init(mesh, format);
            patchData->LockVBuff();
            setMeshMaterial(mesh, global, m_materialType, m_blendMode);
            meshTexture = nullptr;
        }
        const AnimTemplate* tpl = templateOf(patch);
        if (!tpl || !tpl->hasAllBonesFound())
            continue;
        AnimPatchPointDyn* run = a.getTemplatePatchPointBuffer(tpl, 0);
        if (!run)
            continue;
        // Set only once the patch has placed points, so a skipped patch does not fix the texture
        // of a mesh that is still empty.
        meshTexture = texture;
        if (!mesh->m_elements.empty())
            mesh->m_elements[0].m_material.m_textureId = ResourceID(texture);
        // Corner order for the control points: a four-point patch has edges from point 1 to 3 and
        // from 0 to 2. Smaller patches use points 0 and 1, and the second edge runs back from 1 to
        // 0.
        static const u32 FourPoints[4] = {1, 3, 0, 2};
        static const u32 FewerPoints[4] = {0, 1, 1, 0};
        const u32* order = patch->m_pointCount == 4 ? FourPoints : FewerPoints;
        AnimPatchPointDyn* corners[4];
        const AnimPatchPoint* statics[4];
        bool complete = true;
        for (u32 k = 0; k < 4; ++k) {
            const AnimPatchPoint* p = order[k] < patch->m_pointCount ? patch->m_points[order[k]] : nullptr;
            // The index is tested before it is used to step into run. A one-point patch fails at
            // its second corner and is left out.
            complete = complete && p && p->m_index < tpl->getPatchPointCount();
            if (!complete)
                break;
            statics[k] = p;
            corners[k] = run + p->m_index;
        }
        if (!complete)
            continue;
        ColorInteger colours[4];
        // Format 7 is the one drawn with corner colours: white, with the point's alpha clamped and
        // cut to a byte, so 0.5 gives 127. Other formats pass null and are submitted through
        // drawMeshPT.
        const bool perVertex = format == 7;
        if (perVertex)
            for (u32 k = 0; k < 4; ++k)
                colours[k] = ColorInteger(255, 255, 255, u8(255.f * clamp01(corners[k]->m_alpha)));
        // An exclusive or: a flipped point in a mirrored pose cancels out and gives 0. Corner 0
        // decides for the whole patch.
        const int flip = (corners[0]->m_flipped != 0) != (mirror != 0) ? 1 : 0;
        drawPatchBones(patchData, texture, corners, statics, a.m_patchHDiv, a.m_patchVDiv,
                       perVertex ? colours : nullptr, a.m_depth, flip);
    }

    // 8. Submit.
    patchData->UnlockVBuff();
    auto submit = [&]() {
        // Stops at meshIndex, because meshes beyond it were not filled in this draw and may hold
        // an earlier frame's patches.
        for (u32 m = 0; m <= meshIndex; ++m) {
            ZOK_Mesh* each = scene->m_patchMeshes[m];
            if (format == 7)
                gfx->drawMesh(*each, 0);
            else
                gfx->drawMeshPT(*each, 0);
            ++s_meshesDrawn;
        }
    };
    submit();
    // The impostor takes the same meshes twice, the second time for its alpha, so s_meshesDrawn
    // also counts them twice.
    if (impostor) {
        gfx->startImpostorAlphaRendering(m_renderTarget);
        submit();
    }
    // 9.
    return finish(scissor, true);
}

// --- the scene --------------------------------------------------------------------

u32 AnimDraw::s_meshesDrawn = 0;

AnimMeshScene::~AnimMeshScene() {
    for (ZOK_Mesh* mesh : m_patchMeshes) {
        mesh->emptyIndexedMesh();
        delete mesh;
    }
    m_patchMeshes.clear();
}

AnimMeshScene* AnimMeshScene::AllocNewMesh(u32 vertexFormat, ZOK_IndexBuffer* indexBuffer, u32 vertexCount) {
    AnimMeshScene* scene = new (MemoryId::mId_ActorAnimMesh) AnimMeshScene();
    if (!scene)
        return nullptr;
    // Both formats are set before the first mesh is made, because AllocAddMesh builds the mesh
    // from m_vertexFormat.
    scene->m_vertexFormat = vertexFormat;
    scene->m_animation.m_vertexFormat = i32(vertexFormat);
    // A scene is handed out only with a first mesh; Draw starts from that mesh and later ones copy
    // its buffer settings.
    if (!scene->AllocAddMesh(indexBuffer, vertexCount)) {
        delete scene;
        return nullptr;
    }
    return scene;
}

bool AnimMeshScene::AllocAddMesh(ZOK_IndexBuffer* indexBuffer, u32 vertexCount) {
    if (m_patchMeshes.size() >= MaxMeshes)
        return false;
    ZOK_Mesh* mesh = new (MemoryId::mId_AnimMesh) ZOK_Mesh();
    if (!mesh)
        return false;
    mesh->m_globalColor = Color::white();
    mesh->m_fogColor = Color::zero();
    mesh->m_matrix.setIdentity();
    mesh->initStaticIndexMesh(m_vertexFormat, indexBuffer, vertexCount);
    // Guarantees an element 0, which is where Draw puts the texture, material type and blend mode.
    if (mesh->m_elements.empty())
        mesh->addElement().m_indexBuffer = indexBuffer;
    // The first mesh's index buffer and vertex count are kept so the version without arguments can
    // make matching meshes.
    if (m_patchMeshes.empty()) {
        m_indexBuffer = indexBuffer;
        m_vertexCount = vertexCount;
    }
    m_patchMeshes.push_back(mesh);
    return true;
}

// False for a scene without meshes, since no buffer has been recorded yet to copy.
bool AnimMeshScene::AllocAddMesh() { return !m_patchMeshes.empty() && AllocAddMesh(m_indexBuffer, m_vertexCount); }

} // namespace ZOK
