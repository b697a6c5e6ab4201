#include "tools/demo_data/DemoHeroAnimation.h"

#include "tools/demo_data/DemoHeroHang.h"
#include "tools/demo_data/DemoHeroPunches.h"

#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace demohero {

namespace {

constexpr f32 HalfPi = 1.5707964f;
constexpr f32 Pi = 3.14159f;

// Angle keys in 1/32768 of the track's angle range (pi), added to the
// bone's rest angle; scale keys in 1/32768 of its scale range (2).
AnimTrackBonePAS key(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / Pi * 32768.f);
    k.m_scaleX = k.m_scaleY = 16384;
    return k;
}

// One quarter of the texture per patch, a texel in from its edges so that
// filtering does not take the next quarter's colour: u and v of its corner.
struct Quarter {
    f32 u, v;
};
constexpr f32 QuarterInset = 1.f / 16.f;
constexpr f32 QuarterSpan = 0.5f - 2.f * QuarterInset;
constexpr Quarter ShirtQuarter = {0.f, 0.f};
constexpr Quarter FaceQuarter = {0.5f, 0.f};
constexpr Quarter TrousersQuarter = {0.f, 0.5f};
constexpr Quarter SleeveQuarter = {0.5f, 0.5f};

// The texture's colours, 0xRRGGBBAA.
constexpr u32 Shirt = 0xD8302CFFu;
constexpr u32 ShirtStripe = 0xF8D038FFu;
constexpr u32 Skin = 0xF0C090FFu;
constexpr u32 Eye = 0x201810FFu;
constexpr u32 Trousers = 0x283C88FFu;
constexpr u32 TrousersSeam = 0x141C48FFu;

} // namespace

std::vector<u8> skeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 head = b.bone("head", body);
    const i32 arm = b.bone("arm", body);
    const i32 legL = b.bone("leg_l", root);
    const i32 legR = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    // The body stands up from the hips and the head goes on up from its
    // tip; the arm hangs from just below the shoulder; the legs hang down
    // from the hips, a little apart (bone angles turn counter-clockwise on
    // screen: up is a quarter turn).
    b.rest(body).m_angleLocal = HalfPi;
    b.rest(body).m_length = BodyLength;
    b.rest(head).m_length = HeadLength;
    b.rest(arm).m_angleLocal = Pi;
    b.rest(arm).m_length = ArmLength;
    b.rest(arm).m_posLocal = Vec2d(-0.08f, 0.f);
    b.rest(legL).m_angleLocal = -HalfPi;
    b.rest(legL).m_length = LegLength;
    b.rest(legL).m_posLocal = Vec2d(-0.1f, 0.f);
    b.rest(legR).m_angleLocal = -HalfPi;
    b.rest(legR).m_length = LegLength;
    b.rest(legR).m_posLocal = Vec2d(0.1f, 0.f);
    addHitPolylines(b, body);
    addSnapBone(b, arm);
    // The head's top, where a support carries his passengers (after every
    // other bone too: the tracks leave it at rest).
    const i32 top = b.bone(Bor_PlayerInputIds::BonePedestalHead, head);
    b.rest(top).m_length = 0.001f;
    return b.write();
}

std::vector<u8> bankBytes() {
    tools::PatchBankBuilder b;
    const u32 tpl = b.addTemplate(BankName);
    // One patch along each bone: two points at its origin, two at its tip,
    // half its width either side; each textured with one quarter of the
    // texture. The patches take the skeleton's bone lengths.
    const struct {
        const char* bone;
        f32 length;
        f32 halfWidth;
        Quarter quarter;
    } patches[PatchCount] = {{"leg_l", LegLength, 0.12f, TrousersQuarter},
                             {"leg_r", LegLength, 0.12f, TrousersQuarter},
                             {"body", BodyLength, 0.3f, ShirtQuarter},
                             {"head", HeadLength, 0.22f, FaceQuarter},
                             {"arm", ArmLength, 0.09f, SleeveQuarter}};
    for (const auto& patch : patches) {
        const i32 bone = b.bone(tpl, patch.bone);
        b.rest(tpl, bone).m_length = patch.length;
        u32 p[4];
        for (u32 i = 0; i < 4; ++i) {
            const Vec2d pos(f32(i >> 1), (i & 1) ? -patch.halfWidth : patch.halfWidth);
            const Vec2d tex(patch.quarter.u + QuarterInset + QuarterSpan * f32(i & 1),
                            patch.quarter.v + QuarterInset + QuarterSpan * f32(i >> 1));
            p[i] = b.point(tpl, bone, pos, Vec2d(1.f, 0.f), tex, Vec2d(1.f, 0.f));
        }
        b.patch(tpl, {p[0], p[1], p[2], p[3]});
    }
    return b.write();
}

std::vector<u8> textureBytes() {
    // 8 x 8 texels, a 4 x 4 quarter per patch: the shirt with a stripe
    // across it, the face with two eyes, the trousers with a seam down
    // them, the sleeve ending in a hand.
    tools::TextureLevel level;
    level.width = level.height = 8;
    level.rgba.resize(64);
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x) {
            const u32 qx = x & 3, qy = y & 3;
            u32 c;
            if (y < 4 && x < 4)
                c = qy == 2 ? ShirtStripe : Shirt;
            else if (y < 4)
                c = (qy == 1 && (qx == 1 || qx == 2)) ? Eye : Skin;
            else if (x < 4)
                c = qx == 1 ? TrousersSeam : Trousers;
            else
                c = qy == 3 ? Skin : Shirt;
            level.rgba[y * 8 + x] = c;
        }
    return tools::writeCookedTexture(tools::CookedTextureKind::Rgba32, {level});
}

tools::TrackBuilder& heroTrack(tools::TrackBuilder& b) {
    b.ranges(Pi, 2.f, 2.f);
    b.skeleton(SkeletonPath);
    b.bank(BankName, TexturePath);
    b.patchFrame(0.f, {{StringID(BankName), StringID(BankName)}});
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.5f, -LegLength);
    b.track().m_boxMax = Vec2d(0.5f, BodyLength + HeadLength);
    return b;
}

namespace {

// A pose held over lastFrame frames: the arm and the two legs turned from
// their rest by the given angles (radians).
std::vector<u8> poseTrackBytes(f32 arm, f32 legL, f32 legR, f32 lastFrame) {
    tools::TrackBuilder b;
    heroTrack(b);
    b.bone({key(0, 0.f)}); // root
    b.bone({key(0, 0.f)}); // body
    b.bone({key(0, 0.f)}); // head
    b.bone({key(0, arm)});
    b.bone({key(0, legL)});
    b.bone({key(0, legR)});
    b.track().m_lastFrame = lastFrame;
    return b.write();
}

} // namespace

std::vector<u8> idleTrackBytes() { return poseTrackBytes(0.f, 0.f, 0.f, 29.f); }

std::vector<u8> walkTrackBytes() {
    // The legs swing against each other, the arm against the leg on its
    // side, the body leans into the step; a sub-animation marker at the
    // start and an effect at each footfall's middle.
    tools::TrackBuilder b;
    heroTrack(b);
    const u16 last = u16(WalkFrames - 1), half = u16(WalkFrames / 2), quarter = u16(WalkFrames / 4);
    b.bone({key(0, 0.f)}); // root
    b.bone({key(0, -0.05f), key(quarter, -0.12f), key(half, -0.05f), key(u16(half + quarter), -0.12f),
            key(last, -0.05f)});                                   // body
    b.bone({key(0, 0.f)});                                         // head
    b.bone({key(0, -0.45f), key(half, 0.45f), key(last, -0.45f)}); // arm
    b.bone({key(0, 0.5f), key(half, -0.5f), key(last, 0.5f)});     // leg_l
    b.bone({key(0, -0.5f), key(half, 0.5f), key(last, -0.5f)});    // leg_r
    AnimAnimationEvent* start = new AnimAnimationEvent();
    start->m_name = StringID("walk_start");
    b.event(0.f, start);
    AnimFXEvent* dust = new AnimFXEvent();
    dust->m_name = StringID("dust");
    b.event(f32(quarter), dust);
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    return b.write();
}

// The jump: the arm thrown up ahead, one knee forward; the fall: the arm
// raised higher, both legs reaching down ahead.
std::vector<u8> jumpTrackBytes() { return poseTrackBytes(2.3f, 0.7f, -0.25f, 20.f); }

std::vector<u8> fallTrackBytes() { return poseTrackBytes(2.8f, 0.3f, 0.15f, 29.f); }

// The wall slide: the arm reaching up the wall, the legs braced against
// it; the glide: the arm straight up, the legs hanging; the flight: the arm
// thrown ahead, the legs trailing apart.
std::vector<u8> wallSlideTrackBytes() { return poseTrackBytes(-2.4f, 0.9f, 0.5f, 29.f); }

std::vector<u8> helicoTrackBytes() { return poseTrackBytes(3.1f, -0.1f, 0.1f, 29.f); }

std::vector<u8> flightTrackBytes() { return poseTrackBytes(1.6f, -0.6f, 0.6f, 29.f); }

// The turn: the stand pose over 8 frames, the flip allowed at frame 2 and
// the turn over at frame 4 (the controller flips him between them).
std::vector<u8> uTurnTrackBytes() {
    tools::TrackBuilder b;
    heroTrack(b);
    for (u32 i = 0; i < Bone_Count; ++i)
        b.bone({key(0, 0.f)});
    AnimGameplayEvent* flip = new AnimGameplayEvent();
    flip->m_name = StringID(Bor_PlayerInputIds::MarkerFlipAllowed);
    b.event(2.f, flip);
    AnimGameplayEvent* turned = new AnimGameplayEvent();
    turned->m_name = StringID(Bor_PlayerInputIds::MarkerUTurn);
    b.event(4.f, turned);
    b.track().m_lastFrame = 8.f;
    return b.write();
}

} // namespace demohero
} // namespace ZOK
