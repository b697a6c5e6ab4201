/*
 * Reads, writes, compares and prepares the configuration of a frieze: its textures, materials,
 * collision, geometry, fluid and plug-in settings. One serialize routine serves both directions,
 * so the order of its calls is the binary layout, and the small structs add their own fields to
 * the same stream. A read first clears the old texture state, then loads the fields, then repairs
 * the indexes that frieze builds rely on. onLoaded comes after that and registers the textures,
 * animations and materials in a resource group, which postCreate must have made beforehand. load
 * and unload add and remove the physical use of that group, and the destructor gives up the group
 * itself.
 */
#include "engine/frieze/FriseConfig.h"

#include "engine/frieze/Frise.h"

#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveCount.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/math/MathConstants.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/World.h"

namespace ZOK {

// Pins the class identifier at compile time: if a rename or other change alters the CRC, the build
// stops here instead of producing a class with a different identity.
static_assert(FriseConfig::GetClassCRCStatic() == 0xFEEFD98Du, "class CRC of FriseConfig");

const char* const FriseConfig::defaultFriseConfig = "misc/defaultdata/defaultfriseconfig.fcg";

namespace {

// The least bytes of one element, for the room checks of the counts.
constexpr u32 MinTextureConfigBytes = 242;
// These are lower bounds on the stored size, used to reject a count the remaining bytes cannot
// hold. If an element's smallest stored form shrinks, the matching constant must shrink too, or a
// valid list could be refused.
constexpr u32 MinFluidLayerBytes = 64;

// Stores x, then y. Every Vec2d in this stream goes through here, so swapping the two lines would
// change the layout of all of them at once.
void serializeVec2d(ArchiveMemory& a, Vec2d& v) {
    a.serializeInternal(v.x);
    a.serializeInternal(v.y);
}

// The null material name stands for "no material". The constructors start from it, and the
// onLoaded methods use this test to avoid asking the world to load a file for it.
bool isNullMaterial(const Path& path) { return path == GameMaterial_Template::nullMatName; }

// An index into the texture configurations, or -1.
void fixIndex(i32& index, u32 count) {
    // The sign is tested first, so the cast to u32 only sees values of zero or more. With a count
    // of 3, index 2 stays, while 3 and -5 become -1; with a count of 0 every index becomes -1.
    if (index < 0 || u32(index) >= count)
        index = -1;
}

} // namespace

// --- CollisionFrieze, VertexAnim, FluidSideLevel ----------------------------

void CollisionFrieze::serialize(ArchiveMemory& a) {
    // These calls follow the stored order, not a grouping by meaning. A new field placed between
    // them would shift all later data, here and in every record that embeds this struct.
    a.serializeInternal(m_offset);
    a.serializeInternal(m_build);
    a.serializeInternal(m_cornerAwayOnEdge);
    a.serializeInternal(m_cornerTowardOnEdge);
    serializeVec2d(a, m_extremityStart);
    serializeVec2d(a, m_extremityStop);
    serializeVec2d(a, m_cornerAway);
    serializeVec2d(a, m_cornerToward);
}

// Floats are compared exactly, without a tolerance, so a value that was recomputed with a tiny
// rounding difference counts as changed. The fields are the same ones that serialize stores; a
// field added there belongs here as well.
bool CollisionFrieze::operator==(const CollisionFrieze& o) const {
    return m_offset == o.m_offset && m_build == o.m_build && m_cornerAwayOnEdge == o.m_cornerAwayOnEdge &&
           m_cornerTowardOnEdge == o.m_cornerTowardOnEdge && m_extremityStart == o.m_extremityStart &&
           m_extremityStop == o.m_extremityStop && m_cornerAway == o.m_cornerAway && m_cornerToward == o.m_cornerToward;
}

// The direction is stored even when m_useDirection is zero, so the record has the same length in
// both cases and a reader needs no branch.
void VertexAnim::serialize(ArchiveMemory& a) {
    a.serializeInternal(m_speed);
    a.serializeInternal(m_phaseSpeed);
    a.serializeInternal(m_amplitudeX);
    a.serializeInternal(m_amplitudeY);
    a.serializeInternal(m_cosPhaseStep);
    a.serializeInternal(m_sinPhaseStep);
    a.serializeInternal(m_scaleX);
    a.serializeInternal(m_scaleY);
    a.serializeInternal(m_rotationStep);
    a.serializeInternal(m_useDirection);
    a.serializeInternal(m_direction);
}

// Also compares m_direction when m_useDirection is zero on both sides, so two animations that
// differ only in an unused direction are unequal.
bool VertexAnim::operator==(const VertexAnim& o) const {
    return m_speed == o.m_speed && m_phaseSpeed == o.m_phaseSpeed && m_amplitudeX == o.m_amplitudeX &&
           m_amplitudeY == o.m_amplitudeY && m_cosPhaseStep == o.m_cosPhaseStep && m_sinPhaseStep == o.m_sinPhaseStep &&
           m_scaleX == o.m_scaleX && m_scaleY == o.m_scaleY && m_rotationStep == o.m_rotationStep &&
           m_useDirection == o.m_useDirection && m_direction == o.m_direction;
}

// A level that is not enabled is still stored in full; m_enabled does not shorten the record.
void FluidSideLevel::serialize(ArchiveMemory& a) {
    a.serializeInternal(m_enabled);
    a.serializeInternal(m_levelPos);
    a.serializeInternal(m_sizeA);
    a.serializeInternal(m_sizeB);
    a.serializeInternal(m_depthOffset);
}

// As with the other structs, the comparison covers every stored field, including the sizes and
// offset of a level that is not enabled.
bool FluidSideLevel::operator==(const FluidSideLevel& o) const {
    return m_enabled == o.m_enabled && m_levelPos == o.m_levelPos && m_sizeA == o.m_sizeA && m_sizeB == o.m_sizeB &&
           m_depthOffset == o.m_depthOffset;
}

// --- FriseTextureConfig ------------------------------------------------------

FriseTextureConfig::FriseTextureConfig()
    : m_kind(0), m_name(), m_gameMaterial(GameMaterial_Template::nullMatName), m_textureId(), m_secondTextureId(),
      m_color(0xFFFF00FFu), m_collision(), m_collision2(), m_scrollUv(), m_rotateUv(0.f), m_alphaExtremity(0),
      m_alphaUp(0), m_fillOffset(0.5f), m_animMesh(nullptr), m_animRef1(), m_animRef2(), m_animTrack(nullptr),
      m_animPos(), m_animScale(), m_animAngle(0.f), m_animSpareInt(0), m_animImpostorWidth(0), m_animImpostorHeight(0),
      m_animColor(), m_animAABBMin(), m_animAABBMax(), m_animTimeOffset(0.f), m_material(), m_path(), m_secondPath(),
      m_animPath() {}

// Stores or loads one texture configuration. The resource ids and the animation pointers are not
// part of the stream: the ids are assigned later by the onLoaded methods, and the pointers are
// only reset here.
void FriseTextureConfig::serialize(ArchiveMemory& a) {
    // Only a read resets state. A write must leave the live animation objects alone, since the
    // object stays in use afterwards.
    if (a.isReading()) {
        m_kind = 0;
        // This object owns both animation objects. They are freed before new data arrives, because
        // they belong to the previous contents, and set to null so that a later unload does not
        // delete them again.
        delete m_animMesh;
        m_animMesh = nullptr;
        delete m_animTrack;
        m_animTrack = nullptr;
        m_gameMaterial = GameMaterial_Template::nullMatName;
    }
    // All three paths are stored whatever the kind is. The kind itself comes near the end of the
    // record, so nothing read before it may depend on it.
    m_path.serialize(a);
    m_secondPath.serialize(a);
    m_animPath.serialize(a);
    serializeVec2d(a, m_animPos);
    serializeVec2d(a, m_animScale);
    a.serializeInternal(m_animAngle);
    a.serializeInternal(m_animSpareInt);
    a.serializeInternal(m_animImpostorWidth);
    a.serializeInternal(m_animImpostorHeight);
    m_animColor.serialize(a);
    serializeVec2d(a, m_animAABBMin);
    serializeVec2d(a, m_animAABBMax);
    a.serializeInternal(m_animTimeOffset);
    m_gameMaterial.serialize(a);
    m_name.serialize(a);
    m_color.serialize(a);
    m_collision.serialize(a);
    m_collision2.serialize(a);
    serializeVec2d(a, m_scrollUv);
    a.serializeInternal(m_rotateUv);
    a.serializeInternal(m_alphaExtremity);
    a.serializeInternal(m_alphaUp);
    // The material is stored field by field rather than as a block, so padding in the struct or a
    // new member cannot leak into the layout.
    a.serializeInternal(m_material.m_blendMode);
    a.serializeInternal(m_material.m_matType);
    for (f32& p : m_material.m_params)
        a.serializeInternal(p);
    a.serializeInternal(m_material.m_fadeType);
    a.serializeInternal(m_material.m_fadeStart);
    a.serializeInternal(m_material.m_fadeEnd);
    // Replaces the 0 set at the start of a read. From here on it decides which path onLoaded turns
    // into m_textureId.
    a.serializeInternal(m_kind);
    a.serializeInternal(m_fillOffset);
}

// Registers the files this configuration names in the group of its owner and keeps the returned
// ids. Without a group nothing is registered and the ids keep their values.
void FriseTextureConfig::onLoaded(FriseConfig& config) {
    ResourceGroup* group = config.getGroup();
    if (!group)
        return;
    // m_path is taken as a texture for kind 0 only. For kind 1 the same path is an animation,
    // which FriseConfig::onLoaded handles for the configurations its angle table names.
    if (!m_path.isEmpty() && m_kind == 0)
        m_textureId = group->addResource(Resource::ResourceType_Texture, Path(m_path));
    // The second texture does not depend on the kind; a path that is not empty is enough.
    if (!m_secondPath.isEmpty())
        m_secondTextureId = group->addResource(Resource::ResourceType_Texture, Path(m_secondPath));
    // For kind 1 a non-empty m_animPath decides m_textureId. This method runs after the angle loop
    // in FriseConfig::onLoaded, so the id set here replaces the one that loop took from m_path.
    if (!m_animPath.isEmpty() && m_kind == 1)
        m_textureId = group->addResource(Resource::ResourceType_AnimTrack, Path(m_animPath));
    if (!isNullMaterial(m_gameMaterial))
        World::addGameMaterialFromFile(m_gameMaterial, group);
}

// Compares what serialize stores and leaves out the runtime state: the two resource ids and the
// two animation pointers. Two configurations read from the same bytes are therefore equal even if
// only one has been through onLoaded, provided no stored float is NaN.
bool FriseTextureConfig::sameData(const FriseTextureConfig& o) const {
    const GFX_MATERIAL& m = m_material;
    const GFX_MATERIAL& n = o.m_material;
    bool params = true;
    for (u32 i = 0; i < 4; ++i)
        params = params && m.m_params[i] == n.m_params[i];
    return m_kind == o.m_kind && m_name == o.m_name && m_gameMaterial == o.m_gameMaterial && m_color == o.m_color &&
           m_collision == o.m_collision && m_collision2 == o.m_collision2 && m_scrollUv == o.m_scrollUv &&
           m_rotateUv == o.m_rotateUv && m_alphaExtremity == o.m_alphaExtremity && m_alphaUp == o.m_alphaUp &&
           m_fillOffset == o.m_fillOffset && m_animPos == o.m_animPos && m_animScale == o.m_animScale &&
           m_animAngle == o.m_animAngle && m_animSpareInt == o.m_animSpareInt &&
           m_animImpostorWidth == o.m_animImpostorWidth && m_animImpostorHeight == o.m_animImpostorHeight &&
           m_animColor == o.m_animColor && m_animAABBMin == o.m_animAABBMin && m_animAABBMax == o.m_animAABBMax &&
           m_animTimeOffset == o.m_animTimeOffset && m.m_blendMode == n.m_blendMode && m.m_matType == n.m_matType &&
           params && m.m_fadeType == n.m_fadeType && m.m_fadeStart == n.m_fadeStart && m.m_fadeEnd == n.m_fadeEnd &&
           m_path == o.m_path && m_secondPath == o.m_secondPath && m_animPath == o.m_animPath;
}

// --- FriseConfig -------------------------------------------------------------

FriseConfig::FriseConfig(const String8& path)
    : Resource(path), m_textureConfigIndexByAngle(), m_textureConfigIndexByZone(), m_textureConfigs(), m_regionId(),
      m_gameMaterial(GameMaterial_Template::nullMatName), m_gameMaterialBack(GameMaterial_Template::nullMatName),
      m_gameMaterialExtremity(GameMaterial_Template::nullMatName), m_collisionFlip(0), m_collisionDouble(0),
      m_useFriezeScale(0), m_spareFloat(-2.f), m_spareInt(0), m_forcedZ(0.f), m_isZForced(0), m_visualOffset(0.5f),
      m_zUp(0.f), m_zDown(0.f), m_skipTolerance(0.75f), m_archiZoneAngle(f32_FromBits(0x3F490FDBu)), m_flip(0),
      m_uvYFlip(0), m_isRatioFixed(1), m_updateType(0), m_collisionMergeTolerance(0.075f), m_edgeSplitRatio(1.5f),
      m_height(2.f), m_width(2.f), m_buildMethod(Build_Generic), m_edgeNormMin(0.1f), m_edgeRunNormMin(0.1f),
      m_smooth(1), m_fillSmooth(0), m_collisionSmooth(0), m_smoothFactor(4.f), m_fillSmoothFactor(2.f),
      m_collisionSmoothFactor(2.f), m_collision(), m_fillOffset(0.5f), m_fillAngle(0.f), m_fillScale(2.f, 2.f),
      m_fillTextureIndex(-1), m_vertexAnim(), m_lightColor(), m_spareInt2(0), m_pluginName(), m_fluidDamping(0.98f),
      m_fluidSpeed(0.04f), m_fluidRestoring(0.05f), m_fluidAbsorbStart(0.f), m_fluidAbsorbEnd(0.f),
      m_fluidAbsorbLength(0.f), m_fluidRestLevel(0.5f), m_fluidPropagation(0.01f), m_fluidHeightMax(1.f),
      m_fluidHeightMin(0.f), m_fluidInfluenceFactor(-0.005f), m_fluidSegmentLength(0.1f), m_fluidPolylineStep(1),
      m_fluidEnterFactor(10.f), m_fluidLeaveFactor(10.f), m_fluidInfluenceDepth(1.f), m_fluidLevelsUp(0),
      m_fluidLevelsDown(0), m_fluidLevelOffset(), m_fluidLevelUvOffset(), m_fluidSideLevelA(), m_fluidSideLevelB(),
      m_fluidWeightFactor(0.03f), m_fluidInfluenceRadiusFactor(1.f), m_fluidInfluenceMax(MTH_HUGE),
      m_fluidLayerCount(1), m_stringCollisionSides(1), m_fluidLayers(), m_pluginParams(), m_textureIndexSkipped(-1),
      m_overlayScaleX(1.f), m_overlayScaleY(1.f), m_isLoaded(0), m_fileName(path), m_fileNameId(path),
      m_resourceGroup() {}

// Creates the resource group that will hold everything this configuration needs. A second call
// finds a valid id and returns, so only one group is ever requested for the object.
void FriseConfig::postCreate() {
    // Here rather than in the constructor: the manager constructs resources
    // under its table lock and calls this once it is released.
    if (m_resourceGroup.isValid())
        return;
    // The assertion reports the broken precondition, and the test after it keeps a null manager
    // from being used. In that case the group id stays invalid, which unload and the destructor
    // check for.
    ZOK_ASSERT_MSG(ResourceManager::instance(), "frieze configurations are made by the resource manager");
    if (ResourceManager* manager = ResourceManager::instance())
        m_resourceGroup = manager->newResourceIDFromFile(ResourceType_ResourceGroup, Path());
}

FriseConfig::~FriseConfig() {
    // Not virtually: the derived part is gone here; this is the class's own.
    FriseConfig::unload();
    // The update list refers to configurations by id, so this one is taken out before its memory
    // goes away.
    Frise::RemoveFromUpdateAnimList(ResourceID(this));
    // The logical use is dropped last, after unload has dropped the physical use, since the group
    // id is needed for both.
    if (m_resourceGroup.isValid()) {
        ZOK_ASSERT_MSG(ResourceManager::instance(),
                       "the resource manager that made the group outlives its configurations");
        if (ResourceManager* manager = ResourceManager::instance())
            manager->removeUserToResourceLogicalData(m_resourceGroup);
    }
}

// The cast is unchecked and relies on postCreate having requested a resource of the group type.
// Callers test the result for null before they use it.
ResourceGroup* FriseConfig::getGroup() const { return static_cast<ResourceGroup*>(m_resourceGroup.getResource()); }

void FriseConfig::setStatic(int b) {
    // Resource::setStatic passes the flag on to the group.
    Resource::setStatic(b);
}

void FriseConfig::flushPhysicalData() { unload(); }

// Reads no settings; those come through serialize. It only adds a physical user to the group, the
// counterpart of the removal in unload. As the called method's name says, it belongs on the main
// thread.
void FriseConfig::load() {
    if (ResourceGroup* group = getGroup())
        group->addPhysicalUserFromMainThread();
}

// Frees the animation objects of every texture configuration and drops the physical use of the
// group. The settings and the texture configurations themselves remain, so the object can still be
// compared or written.
void FriseConfig::unload() {
    for (FriseTextureConfig& tc : m_textureConfigs) {
        delete tc.m_animMesh;
        // The null matters because this method can run more than once, for example from
        // flushPhysicalData and again from the destructor; deleting null does nothing.
        tc.m_animMesh = nullptr;
        delete tc.m_animTrack;
        tc.m_animTrack = nullptr;
    }
    if (m_resourceGroup.isValid()) {
        ZOK_ASSERT_MSG(ResourceManager::instance(),
                       "the resource manager that made the group outlives its configurations");
        if (ResourceManager* manager = ResourceManager::instance())
            manager->removeUserToResourcePhysicalData(m_resourceGroup);
    }
}

// Returns true in every case, even when there is no group to load. The result therefore says
// nothing about whether the resources are ready.
bool FriseConfig::tryLoadFile() {
    load();
    return true;
}

// Clears what an earlier read left behind, so that reading into a used object does not mix old and
// new texture data.
void FriseConfig::startSerialization_load() {
    ResourceGroup* group = getGroup();
    // The ids must go back to the group before the list is cleared, because the texture
    // configurations hold them and they are lost with the elements.
    for (FriseTextureConfig& tc : m_textureConfigs) {
        if (group && tc.m_textureId.isValid())
            group->removeResource(tc.m_textureId, 0);
        if (group && tc.m_secondTextureId.isValid())
            group->removeResource(tc.m_secondTextureId, 0);
    }
    m_textureConfigs.clear();
    // Both tables start at their full size with -1, meaning no texture configuration, so they are
    // usable even before any entry has been read.
    m_textureConfigIndexByAngle.assign(ByAngleCount, -1);
    m_textureConfigIndexByZone.assign(ByZoneCount, -1);
}

// Reads or writes the whole configuration, depending on the archive. Each call is one step of the
// stored layout: moving, adding or removing one changes the format for every later field, in both
// directions.
void FriseConfig::serialize(ArchiveMemory& a) {
    const bool reading = a.isReading();
    u32 version = Version;
    a.serializeInternal(version);
    // The old state is cleared before the first list is read. On a write this is skipped, as it
    // would erase the data about to be stored.
    if (reading)
        startSerialization_load();

    // Shared by the two index tables. The 4 passed with it is the stored size of one i32, used to
    // check the count against the bytes that remain.
    auto index = [&a](i32& v) { a.serializeInternal(v); };
    serializeList(a, m_textureConfigIndexByAngle, 4, index);
    serializeList(a, m_textureConfigIndexByZone, 4, index);
    serializeList(a, m_textureConfigs, MinTextureConfigBytes, [&a](FriseTextureConfig& tc) { tc.serialize(a); });
    // Index values are taken as they come and may be out of range until fixIndexesAfterRead has
    // run at the end. They cannot be checked in one place earlier, since other indexes follow much
    // later in the stream.
    a.serializeInternal(m_fillTextureIndex);
    m_gameMaterial.serialize(a);
    m_gameMaterialBack.serialize(a);
    m_gameMaterialExtremity.serialize(a);
    m_regionId.serialize(a);
    a.serializeInternal(m_collisionFlip);
    a.serializeInternal(m_collisionMergeTolerance);
    a.serializeInternal(m_collisionDouble);
    m_regionId.serialize(a); // the file holds it twice; the second is kept
    // A read replaces the name and its id, which the constructor had set from the resource path.
    m_fileName.serialize(a);
    m_fileNameId.serialize(a);
    a.serializeInternal(m_useFriezeScale);
    a.serializeInternal(m_spareFloat);
    a.serializeInternal(m_spareInt);
    a.serializeInternal(m_visualOffset);
    a.serializeInternal(m_forcedZ);
    a.serializeInternal(m_isZForced);
    a.serializeInternal(m_skipTolerance);
    a.serializeInternal(m_archiZoneAngle);
    a.serializeInternal(m_edgeSplitRatio);
    a.serializeInternal(m_height);
    a.serializeInternal(m_width);
    a.serializeInternal(m_buildMethod);
    a.serializeInternal(m_edgeNormMin);
    a.serializeInternal(m_edgeRunNormMin);
    // The vertical scale comes before the horizontal one here, unlike the Vec2d fields. Putting
    // them in the usual order would swap the two values in existing data.
    a.serializeInternal(m_overlayScaleY);
    a.serializeInternal(m_overlayScaleX);
    a.serializeInternal(m_smooth);
    a.serializeInternal(m_fillSmooth);
    a.serializeInternal(m_collisionSmooth);
    a.serializeInternal(m_smoothFactor);
    a.serializeInternal(m_fillSmoothFactor);
    a.serializeInternal(m_collisionSmoothFactor);
    a.serializeInternal(m_spareInt2);
    m_collision.serialize(a);
    a.serializeInternal(m_fillOffset);
    a.serializeInternal(m_fillAngle);
    serializeVec2d(a, m_fillScale);
    m_vertexAnim.serialize(a);
    m_lightColor.serialize(a);
    a.serializeInternal(m_fluidDamping);
    a.serializeInternal(m_fluidSpeed);
    a.serializeInternal(m_fluidRestoring);
    a.serializeInternal(m_fluidAbsorbStart);
    a.serializeInternal(m_fluidAbsorbEnd);
    a.serializeInternal(m_fluidAbsorbLength);
    a.serializeInternal(m_fluidRestLevel);
    a.serializeInternal(m_fluidPropagation);
    a.serializeInternal(m_fluidHeightMax);
    a.serializeInternal(m_fluidHeightMin);
    a.serializeInternal(m_fluidInfluenceFactor);
    a.serializeInternal(m_fluidSegmentLength);
    a.serializeInternal(m_fluidPolylineStep);
    a.serializeInternal(m_fluidEnterFactor);
    a.serializeInternal(m_fluidLeaveFactor);
    a.serializeInternal(m_fluidInfluenceDepth);
    a.serializeInternal(m_fluidLevelsUp);
    a.serializeInternal(m_fluidLevelsDown);
    a.serializeInternal(m_fluidLevelOffset.x);
    a.serializeInternal(m_fluidLevelOffset.y);
    a.serializeInternal(m_fluidLevelOffset.z);
    serializeVec2d(a, m_fluidLevelUvOffset);
    m_fluidSideLevelA.serialize(a);
    m_fluidSideLevelB.serialize(a);
    a.serializeInternal(m_fluidWeightFactor);
    a.serializeInternal(m_fluidInfluenceRadiusFactor);
    a.serializeInternal(m_fluidInfluenceMax);
    // This count is stored apart from the length that the layer list carries itself, so the two
    // can disagree in a file. fixIndexesAfterRead brings the count within the list.
    a.serializeInternal(m_fluidLayerCount);
    serializeList(a, m_fluidLayers, MinFluidLayerBytes, [&a](FluidFriseLayer& l) { l.serialize(a); });
    a.serializeInternal(m_stringCollisionSides);
    a.serializeInternal(m_textureIndexSkipped);
    a.serializeInternal(m_zUp);
    a.serializeInternal(m_zDown);
    a.serializeInternal(m_flip);
    a.serializeInternal(m_uvYFlip);
    a.serializeInternal(m_isRatioFixed);
    m_pluginName.serialize(a);

    // The map in ascending key order; a reader keeps the last value of a key
    // that comes twice.
    u32 pairs = u32(m_pluginParams.size());
    // On a read this overwrites the size of the current map with the stored count; on a write it
    // stores that size.
    a.serializeInternal(pairs);
    if (reading) {
        m_pluginParams.clear();
        // A count is used only if it was read properly and the archive has room for it at 8 bytes
        // a pair, a key and a float. A count of 1000 thus needs 8000 bytes, and a damaged count
        // cannot start a huge loop.
        if (!a.hasFailed() && a.hasRoomFor(pairs, 8)) {
            for (u32 i = 0; i < pairs && !a.hasFailed(); ++i) {
                StringID key;
                f32 value = 0.f;
                key.serialize(a);
                a.serializeInternal(value);
                // Checked again after both parts are read, so a pair cut off by the end of the
                // data does not enter the map.
                if (!a.hasFailed())
                    m_pluginParams[key] = value;
            }
        }
    } else {
        for (auto& pair : m_pluginParams) {
            // Map keys are const, while serialize takes part in reading too and needs an object it
            // may change, so the key is copied first.
            StringID key = pair.first;
            key.serialize(a);
            a.serializeInternal(pair.second);
        }
    }
    // Follows the map, whose length varies, so it is found only if the pairs before it were
    // consumed exactly.
    a.serializeInternal(m_updateType);

    if (reading) {
        // The values in memory use another scale than the stored ones: a stored segment length of
        // 0.1 becomes 0.2, and a stored speed of 0.04 becomes 0.02. This happens once per read, so
        // code after it must not apply the factors again.
        m_fluidSegmentLength *= 2.f;
        m_fluidSpeed *= 0.5f;
        // The new data has no registered resources yet; onLoaded sets the flag again.
        m_isLoaded = 0;
        // Comes last because it needs the final sizes of the texture and layer lists. It also runs
        // after a failed read, so the indexes are in range even for partly read data.
        fixIndexesAfterRead();
    }
}

void FriseConfig::fixIndexesAfterRead() {
    // The builds index the tables up to 16 and 3, and the texture
    // configurations by every entry: short tables are padded, indexes that
    // name no texture configuration become none.
    const u32 textures = u32(m_textureConfigs.size());
    // Tables are only lengthened, never cut: a longer one keeps its extra entries, and those are
    // checked below like the rest.
    if (m_textureConfigIndexByAngle.size() < ByAngleCount)
        m_textureConfigIndexByAngle.resize(ByAngleCount, -1);
    if (m_textureConfigIndexByZone.size() < ByZoneCount)
        m_textureConfigIndexByZone.resize(ByZoneCount, -1);
    for (i32& e : m_textureConfigIndexByAngle)
        fixIndex(e, textures);
    for (i32& e : m_textureConfigIndexByZone)
        fixIndex(e, textures);
    // These two single indexes follow the same rule as the table entries, so a user of them has to
    // test only for -1.
    fixIndex(m_fillTextureIndex, textures);
    fixIndex(m_textureIndexSkipped, textures);
    // The limit is the smaller of the list length and MaxFluidLayers, compared before the cast to
    // i32 so that a large size cannot turn negative. With two layers read and a maximum of at
    // least two, a stored count of 5 becomes 2 and -1 becomes 0. The list itself is not shortened.
    const i32 layers = i32(m_fluidLayers.size() < MaxFluidLayers ? m_fluidLayers.size() : MaxFluidLayers);
    if (m_fluidLayerCount < 0)
        m_fluidLayerCount = 0;
    if (m_fluidLayerCount > layers)
        m_fluidLayerCount = layers;
}

// Runs after a read and fills the group with what the settings refer to. The flag is set first and
// does not depend on the group, so it tells that this step has run, not that resources are
// available.
void FriseConfig::onLoaded() {
    m_isLoaded = 1;
    ResourceGroup* group = getGroup();
    if (group) {
        const u32 textures = u32(m_textureConfigs.size());
        for (i32 e : m_textureConfigIndexByAngle) {
            // Skips the angles without a texture. The upper bound is tested here as well, so the
            // access below stays inside the list even if the table was changed after the read.
            if (e < 0 || u32(e) >= textures)
                continue;
            FriseTextureConfig& tc = m_textureConfigs[u32(e)];
            if (tc.m_kind == 1) {
                // The dependencies file is chosen by platform, and an empty platform name is
                // passed when there is no file server. The dependencies are put into the group
                // before the animation that needs them.
                const FileServer* server = TemplateSingleton<FileServer>::instance();
                const Path dependencies =
                    AnimationDependenciesMap::getDependenciesFile(tc.m_path, server ? server->getPlatform() : String());
                AnimDependenciesMapResource::fillGroupDependencies(group, tc.m_path, dependencies, nullptr);
                tc.m_textureId = group->addResource(ResourceType_AnimTrack, Path(tc.m_path));
            } else {
                // Any kind other than 1 is treated as a plain texture in this loop.
                tc.m_textureId = group->addResource(ResourceType_Texture, Path(tc.m_path));
            }
        }
        // Pointers let the three materials share one loop without copying their paths.
        const Path* materials[] = {&m_gameMaterial, &m_gameMaterialBack, &m_gameMaterialExtremity};
        for (const Path* m : materials) {
            if (!isNullMaterial(*m))
                World::addGameMaterialFromFile(*m, group);
        }
    }
    // Stands outside the group test because each call makes that test itself. It covers the whole
    // list, so configurations that no angle names, such as those used only by zone or for the
    // fill, are handled too.
    for (FriseTextureConfig& tc : m_textureConfigs)
        tc.onLoaded(*this);
    if (group) {
        // Every layer in the list is visited, not just the first m_fluidLayerCount ones, and its
        // front and back materials are skipped separately when null.
        for (FluidFriseLayer& layer : m_fluidLayers) {
            if (!isNullMaterial(layer.m_gameMaterial))
                World::addGameMaterialFromFile(layer.m_gameMaterial, group);
            if (!isNullMaterial(layer.m_backGameMaterial))
                World::addGameMaterialFromFile(layer.m_backGameMaterial, group);
        }
    }
}

// Tells whether two configurations hold the same settings. The loaded flag and the resource group
// are left out, so a configuration that is loaded can equal one that is not.
bool FriseConfig::sameData(const FriseConfig& o) const {
    // The sizes are compared first because the loops below use one index for both lists and would
    // otherwise run past the shorter one.
    if (m_textureConfigs.size() != o.m_textureConfigs.size() || m_fluidLayers.size() != o.m_fluidLayers.size())
        return false;
    for (u32 i = 0; i < m_textureConfigs.size(); ++i)
        if (!m_textureConfigs[i].sameData(o.m_textureConfigs[i]))
            return false;
    for (u32 i = 0; i < m_fluidLayers.size(); ++i)
        if (!m_fluidLayers[i].sameData(o.m_fluidLayers[i]))
            return false;
    // The file name and its id take part, so two files with identical settings still differ.
    // Segment length and speed are compared at their scale in memory. A setting added to serialize
    // must be added here too, or a change to it would go unnoticed.
    return m_textureConfigIndexByAngle == o.m_textureConfigIndexByAngle &&
           m_textureConfigIndexByZone == o.m_textureConfigIndexByZone && m_regionId == o.m_regionId &&
           m_gameMaterial == o.m_gameMaterial && m_gameMaterialBack == o.m_gameMaterialBack &&
           m_gameMaterialExtremity == o.m_gameMaterialExtremity && m_collisionFlip == o.m_collisionFlip &&
           m_collisionDouble == o.m_collisionDouble && m_useFriezeScale == o.m_useFriezeScale &&
           m_spareFloat == o.m_spareFloat && m_spareInt == o.m_spareInt && m_forcedZ == o.m_forcedZ &&
           m_isZForced == o.m_isZForced && m_visualOffset == o.m_visualOffset && m_zUp == o.m_zUp &&
           m_zDown == o.m_zDown && m_skipTolerance == o.m_skipTolerance && m_archiZoneAngle == o.m_archiZoneAngle &&
           m_flip == o.m_flip && m_uvYFlip == o.m_uvYFlip && m_isRatioFixed == o.m_isRatioFixed &&
           m_updateType == o.m_updateType && m_collisionMergeTolerance == o.m_collisionMergeTolerance &&
           m_edgeSplitRatio == o.m_edgeSplitRatio && m_height == o.m_height && m_width == o.m_width &&
           m_buildMethod == o.m_buildMethod && m_edgeNormMin == o.m_edgeNormMin &&
           m_edgeRunNormMin == o.m_edgeRunNormMin && m_smooth == o.m_smooth && m_fillSmooth == o.m_fillSmooth &&
           m_collisionSmooth == o.m_collisionSmooth && m_smoothFactor == o.m_smoothFactor &&
           m_fillSmoothFactor == o.m_fillSmoothFactor && m_collisionSmoothFactor == o.m_collisionSmoothFactor &&
           m_collision == o.m_collision && m_fillOffset == o.m_fillOffset && m_fillAngle == o.m_fillAngle &&
           m_fillScale == o.m_fillScale && m_fillTextureIndex == o.m_fillTextureIndex &&
           m_vertexAnim == o.m_vertexAnim && m_lightColor == o.m_lightColor && m_spareInt2 == o.m_spareInt2 &&
           m_pluginName == o.m_pluginName && m_fluidDamping == o.m_fluidDamping && m_fluidSpeed == o.m_fluidSpeed &&
           m_fluidRestoring == o.m_fluidRestoring && m_fluidAbsorbStart == o.m_fluidAbsorbStart &&
           m_fluidAbsorbEnd == o.m_fluidAbsorbEnd && m_fluidAbsorbLength == o.m_fluidAbsorbLength &&
           m_fluidRestLevel == o.m_fluidRestLevel && m_fluidPropagation == o.m_fluidPropagation &&
           m_fluidHeightMax == o.m_fluidHeightMax && m_fluidHeightMin == o.m_fluidHeightMin &&
           m_fluidInfluenceFactor == o.m_fluidInfluenceFactor && m_fluidSegmentLength == o.m_fluidSegmentLength &&
           m_fluidPolylineStep == o.m_fluidPolylineStep && m_fluidEnterFactor == o.m_fluidEnterFactor &&
           m_fluidLeaveFactor == o.m_fluidLeaveFactor && m_fluidInfluenceDepth == o.m_fluidInfluenceDepth &&
           m_fluidLevelsUp == o.m_fluidLevelsUp && m_fluidLevelsDown == o.m_fluidLevelsDown &&
           m_fluidLevelOffset.x == o.m_fluidLevelOffset.x && m_fluidLevelOffset.y == o.m_fluidLevelOffset.y &&
           m_fluidLevelOffset.z == o.m_fluidLevelOffset.z && m_fluidLevelUvOffset == o.m_fluidLevelUvOffset &&
           m_fluidSideLevelA == o.m_fluidSideLevelA && m_fluidSideLevelB == o.m_fluidSideLevelB &&
           m_fluidWeightFactor == o.m_fluidWeightFactor &&
           m_fluidInfluenceRadiusFactor == o.m_fluidInfluenceRadiusFactor &&
           m_fluidInfluenceMax == o.m_fluidInfluenceMax && m_fluidLayerCount == o.m_fluidLayerCount &&
           m_stringCollisionSides == o.m_stringCollisionSides && m_pluginParams == o.m_pluginParams &&
           m_textureIndexSkipped == o.m_textureIndexSkipped && m_overlayScaleX == o.m_overlayScaleX &&
           m_overlayScaleY == o.m_overlayScaleY && m_fileName == o.m_fileName && m_fileNameId == o.m_fileNameId;
}

} // namespace ZOK
