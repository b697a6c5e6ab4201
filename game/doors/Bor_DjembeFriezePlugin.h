#pragma once
// The drum ("djembe") frieze plugin: every collision segment of its frieze
// whose game material is a drum skin (a game material with a drum value
// above 0) gets a stretched membrane in the frieze's static mesh: a
// textured quad standing on the segment, cut into six tessellated patches
// (62 quads), whose opacity is highest along an inner line and falls to 0
// at its outline. A character landing on or bumping into such a segment
// kicks the membrane up; every frame its displacement (0 to 1) springs back
// and is written into the frieze mesh's second element (material parameter
// 0), which the frieze's draw turns into the membrane's lift
// (engine/frieze/FriezePlugin.h), and the first bubble-prize hub that
// registered with the frieze is told of each hit.
//
// Parameters: the frieze configuration's named floats (kBorder, kWidth,
// "height", "xoffset", "yoffset", kInnerOpacity, kDeceleration, kHitSpeed);
// any value is taken (a width factor or height of 0 gives a flat quad).
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/frieze/FriezePlugin.h"

namespace ZOK {

class Actor;
class Frise;
class GameMaterial_Template;
class FriseConfig;
class PolyLine;
struct VertexPCT;

class Bor_DjembeFriezePlugin : public FriezePlugin {
public:
    // Keys of the configuration's named floats without a word of their own.
    static constexpr u32 kBorder = 0x8173A45Cu;       // percent of the quad, default 10
    static constexpr u32 kWidth = 0xACA6559Du;        // factor of the segment length, default 1
    static constexpr u32 kInnerOpacity = 0xAB92B8E7u; // default 1
    static constexpr u32 kDeceleration = 0xBB34623Au; // per second, default 0.5
    static constexpr u32 kHitSpeed = 0xE7E151F8u;     // default 2
    static constexpr f32 MinSkinSpeed = -10.f;
    // Quads of one membrane: three 3 x 3 patches, two 3 x 5 and one 1 x 5.
    static constexpr u32 QuadsPerSkin = 62;

    // The membrane's parameters, with their defaults.
    struct SkinParams {
        f32 m_border = 0.1f; // fraction of the quad (the percent x 0.01)
        f32 m_width = 1.f;
        f32 m_height = 1.f;
        f32 m_offsetAlong = 0.f;
        f32 m_offsetNormal = 0.f;
        f32 m_innerOpacity = 1.f;
        f32 m_deceleration = 0.5f;
        f32 m_hitSpeed = 2.f;
    };

    explicit Bor_DjembeFriezePlugin(Frise* frieze) : m_frieze(frieze) {}
    ~Bor_DjembeFriezePlugin() override {}

    // The registry's creation function for "djembe".
    static FriezePlugin* creationFunction(Frise* frieze);

    void buildFrieze_static(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>* indexLists) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;

    // A kick from a contact on an edge of the polyline (edge -1: none).
    void processContact(PolyLine* polyline, u32 edgeIndex, const ObjectRef& actor);

    // One grid of nx x ny cells between four corners (0 -> 1 the first
    // direction, 0 -> 2 the second), appended as quads through the frieze's
    // static quad builder. Alphas from 0 to 1; a point's opacity is the
    // square of their bilinear blend.
    static void generateTessellatedQuad(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>& indices,
                                        const Vec2d* corners, const Vec2d* uvs, const f32* alphas, u32 nx, u32 ny);
    // The six patches of one membrane on the segment p0 -> p1.
    static void buildSkin(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>& indices, const Vec2d& p0,
                          const Vec2d& p1, const SkinParams& params);
    // The parameters of a configuration (the defaults without one).
    static SkinParams readParams(const FriseConfig* config);
    // One frame of the membrane's spring: offset in [0, 1], speed at least
    // -10.
    static void stepSkin(f32& offset, f32& speed, f32 deceleration, f32 dt);
    // The game's material with a drum value above 0.
    static bool isDrumMaterial(const GameMaterial_Template* material);
    // The named float, or the default without the key (or a configuration).
    static f32 getParam(const FriseConfig* config, const StringID& key, f32 defaultValue);
    // Whether the edge's game material is the game's material with a drum
    // value above 0.
    static bool isDrumSkin(const PolyLine* polyline, u32 edgeIndex);

    f32 getSkinOffset() const { return m_skinOffset; }
    f32 getSkinSpeed() const { return m_skinSpeed; }
    const ObjectRef& getHub() const { return m_hub; }
    u32 getSkinCount() const { return m_skinCount; }

private:
    bool hasTwoMeshElements() const;

    Frise* m_frieze;
    f32 m_skinOffset = 0.f;
    f32 m_skinSpeed = 0.f;
    ObjectRef m_hub;
    u32 m_skinCount = 0; // membranes of the last build
};

} // namespace ZOK
