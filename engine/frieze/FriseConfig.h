#pragma once
// The configuration of a frieze (resource type 3), read from an "fcg" file:
// how a frieze dresses its points (textures by direction or zone, strip
// height and width, corner smoothing, filling, collision, vertex animation,
// fluid behaviour). Every frieze naming the same file shares one. Its
// textures, animations and game materials are members of a resource group
// of its own, declared by onLoaded.
//
// The file is one record, big-endian, starting with a version word (75 when
// written, ignored on reading), then the fields in the order serialize
// lists them. Scalars are 4 bytes except the two alphas of a texture
// configuration (one byte each). A read that passes the end of the data or
// meets a count larger than the bytes left fails the archive.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/frieze/EdgeFluid.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimMeshScene;
class AnimTrackExt;
class ArchiveMemory;
class FriseConfig;

// Collision settings of a configuration, and twice inside every texture
// configuration; 48 bytes in the file. (along, across) points are in strip
// coordinates; an extremity x of MTH_HUGE means no point.
struct CollisionFrieze {
    f32 m_offset = 0.f; // position of the collision line across the strip
    i32 m_build = 0;    // collision is built for the runs using these settings
    i32 m_cornerAwayOnEdge = 0;
    i32 m_cornerTowardOnEdge = 0;
    Vec2d m_extremityStart;
    Vec2d m_extremityStop;
    Vec2d m_cornerAway;
    Vec2d m_cornerToward;

    void serialize(ArchiveMemory& archive);
    bool operator==(const CollisionFrieze& o) const;
};

// Vertex animation of the strip; 44 bytes in the file. On when m_speed is
// not 0 and m_scaleX or m_scaleY is not 0.
struct VertexAnim {
    f32 m_speed = 0.f;
    f32 m_phaseSpeed = 0.f; // radians added to the frieze's phase per update
    f32 m_amplitudeX = 1.f;
    f32 m_amplitudeY = 1.f;
    f32 m_cosPhaseStep = 0.f;
    f32 m_sinPhaseStep = 0.f;
    f32 m_scaleX = 1.f;
    f32 m_scaleY = 1.f;
    f32 m_rotationStep = 0.f;
    i32 m_useDirection = 0;
    f32 m_direction = 0.f; // radians

    void serialize(ArchiveMemory& archive);
    bool operator==(const VertexAnim& o) const;
};

// Side level of a fluid surface: five fields in this order.
struct FluidSideLevel {
    i32 m_enabled = 0;
    f32 m_levelPos = 0.f;
    f32 m_sizeA = 1.f;
    f32 m_sizeB = 1.f;
    f32 m_depthOffset = 0.f;

    void serialize(ArchiveMemory& archive);
    bool operator==(const FluidSideLevel& o) const;
};

// One texture configuration: 50 fields in the file.
class FriseTextureConfig {
public:
    FriseTextureConfig();
    // Member by member, the run-time pointers included.
    FriseTextureConfig(const FriseTextureConfig& other) = default;
    FriseTextureConfig& operator=(const FriseTextureConfig& other) = default;

    // Reading first resets the kind, the animation mesh and the game
    // material, then reads the 50 fields.
    void serialize(ArchiveMemory& archive);
    // Declares this configuration's textures, animation and game material
    // in the configuration's group.
    void onLoaded(FriseConfig& config);

    // The file's fields (run-time ids and pointers excluded).
    bool sameData(const FriseTextureConfig& o) const;

    i32 m_kind;          // 0 texture, 1 animation drawn into the strip
    String m_name;       // kept only
    Path m_gameMaterial; // collision material of the runs drawn with it
    ResourceID m_textureId;
    ResourceID m_secondTextureId;
    ColorInteger m_color; // vertex colour, 0xRRGGBBAA
    CollisionFrieze m_collision;
    CollisionFrieze m_collision2; // kept only
    Vec2d m_scrollUv;
    f32 m_rotateUv;
    u8 m_alphaExtremity; // alpha at the strip's open ends
    u8 m_alphaUp;        // alpha of the upper border's colour
    f32 m_fillOffset;
    AnimMeshScene* m_animMesh; // run-time animation objects, made by the drawing
    ObjectRef m_animRef1;
    ObjectRef m_animRef2;
    AnimTrackExt* m_animTrack; // plays m_textureId's track; made by the drawing
    Vec2d m_animPos;
    Vec2d m_animScale;
    f32 m_animAngle;
    i32 m_animSpareInt;
    u32 m_animImpostorWidth;
    u32 m_animImpostorHeight;
    ColorInteger m_animColor;
    Vec2d m_animAABBMin; // (0, 0)-(0, 0): the animation's own bounds
    Vec2d m_animAABBMax;
    f32 m_animTimeOffset;
    GFX_MATERIAL m_material; // blend mode, type and seven parameters from the file
    String m_path;           // texture (kind 0) or animation (kind 1)
    String m_secondPath;
    String m_animPath;
};

class FriseConfig : public Resource {
    ZOK_DECLARE_CLASS_CRC(FriseConfig, Resource)

public:
    // Build methods (m_buildMethod).
    enum BuildMethod : i32 {
        Build_Roundness = 0,
        Build_Generic = 1,
        Build_Extremity = 2,
        Build_Archi = 3,
        Build_Fluid = 4,
        Build_Pipe = 5,
        Build_ExtremitySimple = 6,
        Build_String = 7,
        Build_Atlas = 8,
        Build_Overlay = 9,
        Build_Count = 10
    };

    static constexpr u32 Version = 75;
    static constexpr u32 ByAngleCount = 17; // directions pi/8 apart, 0 and 16 both pi
    static constexpr u32 ByZoneCount = 4;
    static constexpr u32 MaxFluidLayers = 3;
    // The configuration a frieze falls back to.
    static const char* const defaultFriseConfig;

    // The defaults; the three game materials hold the null material name.
    explicit FriseConfig(const String8& path);
    // A new empty resource group, when a resource manager exists and none
    // was made yet (the manager calls it after creating the resource).
    void postCreate() override;
    // unload, the group's logical user given back.
    ~FriseConfig() override;

    ResourceType getType() const override { return ResourceType_FriseConfig; }
    ResourceGroup* getGroup() const override;
    bool isPhysicalExist() override { return true; }
    bool allowsDeferredRelease() const override { return false; }
    void setStatic(int b) override;
    void flushPhysicalData() override;
    // A physical user on the group (main thread).
    void load() override;
    // Run-time animation objects dropped; the group's physical user given back.
    void unload() override;
    // load(); always succeeds (the file is read by the frieze's loader).
    bool tryLoadFile() override;

    // Before a read: the old texture ids leave the group, the texture
    // configurations are forgotten, the by-angle and by-zone tables become
    // 17 and 4 entries of -1.
    void startSerialization_load();
    // Reads or writes the record. Reading checks every count against the
    // bytes left and fails the archive on short data; after a whole read the
    // segment length is doubled, the fluid speed halved, indexes at or
    // beyond the texture count become -1, short tables are padded with -1
    // and the layer count is clamped. Writing writes the members as they are.
    void serialize(ArchiveMemory& archive);
    // Declares the resources named by the data in the group; m_isLoaded = 1.
    void onLoaded();

    const ResourceID& getResourceGroup() const { return m_resourceGroup; }
    // The file's fields equal (run-time state excluded).
    bool sameData(const FriseConfig& o) const;

    Vector<i32> m_textureConfigIndexByAngle;
    Vector<i32> m_textureConfigIndexByZone;
    Vector<FriseTextureConfig> m_textureConfigs;
    StringID m_regionId; // valid: friezes register as a region of that name
    Path m_gameMaterial;
    Path m_gameMaterialBack;
    Path m_gameMaterialExtremity;
    i32 m_collisionFlip;
    i32 m_collisionDouble;
    i32 m_useFriezeScale;
    f32 m_spareFloat;
    i32 m_spareInt;
    f32 m_forcedZ;
    i32 m_isZForced;
    f32 m_visualOffset; // 0 one border on the points, 1 the other, 0.5 centred
    f32 m_zUp;
    f32 m_zDown;
    f32 m_skipTolerance;
    f32 m_archiZoneAngle; // radians
    i32 m_flip;
    i32 m_uvYFlip;
    i32 m_isRatioFixed;
    i32 m_updateType;
    f32 m_collisionMergeTolerance;
    f32 m_edgeSplitRatio;
    f32 m_height;
    f32 m_width;
    i32 m_buildMethod; // BuildMethod
    f32 m_edgeNormMin;
    f32 m_edgeRunNormMin;
    i32 m_smooth;
    i32 m_fillSmooth;
    i32 m_collisionSmooth;
    f32 m_smoothFactor; // fan steps per radian
    f32 m_fillSmoothFactor;
    f32 m_collisionSmoothFactor;
    CollisionFrieze m_collision;
    f32 m_fillOffset;
    f32 m_fillAngle; // radians
    Vec2d m_fillScale;
    i32 m_fillTextureIndex; // -1: no filling
    VertexAnim m_vertexAnim;
    ColorInteger m_lightColor;
    i32 m_spareInt2;
    StringID m_pluginName;
    f32 m_fluidDamping;
    f32 m_fluidSpeed; // halved on reading
    f32 m_fluidRestoring;
    f32 m_fluidAbsorbStart;
    f32 m_fluidAbsorbEnd;
    f32 m_fluidAbsorbLength;
    f32 m_fluidRestLevel;
    f32 m_fluidPropagation;
    f32 m_fluidHeightMax;
    f32 m_fluidHeightMin;
    f32 m_fluidInfluenceFactor;
    f32 m_fluidSegmentLength; // doubled on reading
    i32 m_fluidPolylineStep;
    f32 m_fluidEnterFactor;
    f32 m_fluidLeaveFactor;
    f32 m_fluidInfluenceDepth;
    i32 m_fluidLevelsUp;
    i32 m_fluidLevelsDown;
    Vec3d m_fluidLevelOffset;
    Vec2d m_fluidLevelUvOffset;
    FluidSideLevel m_fluidSideLevelA;
    FluidSideLevel m_fluidSideLevelB;
    f32 m_fluidWeightFactor;
    f32 m_fluidInfluenceRadiusFactor;
    f32 m_fluidInfluenceMax;
    i32 m_fluidLayerCount; // 0 to 3
    i32 m_stringCollisionSides;
    Vector<FluidFriseLayer> m_fluidLayers;
    Map<StringID, f32> m_pluginParams;
    i32 m_textureIndexSkipped; // the switch texture; -1 none
    f32 m_overlayScaleX;
    f32 m_overlayScaleY;
    i32 m_isLoaded;
    u32 m_lastAnimFrame = 0xFFFFFFFFu; // frame whose texture animations were advanced (run time)
    String8 m_fileName;
    StringID m_fileNameId;

private:
    void fixIndexesAfterRead();

    ResourceID m_resourceGroup;
};

} // namespace ZOK
