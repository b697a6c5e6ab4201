#pragma once
// A cooked two-bone character for the playback tests: a root and a limb bone
// (optionally with a polyline over both), a patch bank of one four-point limb
// patch on the limb bone, its bank texture, and tracks turning the limb, all
// written by our writers and read back. Bank and texture are "anim/<name>.pbk"
// and "anim/<name>.png".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/display/Texture.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"

namespace animframetest {

class CookedLimbCharacter {
public:
    // One track: half a second turning the limb bone to angle (milli units),
    // with a "step" marker at frame 15 when asked, and an effect marker of
    // that name (action 1) at frame 15 when fx is given.
    struct TrackDesc {
        const char* path;
        i16 angle;
        bool step;
        const char* fx = nullptr;
    };

    ~CookedLimbCharacter() {
        m_rig.m_resources.removeUserToResourceLogicalData(m_bank);
        m_rig.m_resources.removeUserToResourceLogicalData(m_texture);
    }
    CookedLimbCharacter(const CookedLimbCharacter&) = delete;
    CookedLimbCharacter& operator=(const CookedLimbCharacter&) = delete;

    // The bank texture (physically loaded, without pixels).
    ZOK::Texture* texture() const { return static_cast<ZOK::Texture*>(m_texture.getResource()); }

    ZOK::AnimSkeleton m_skeleton;
    i32 m_limb = -1;

protected:
    explicit CookedLimbCharacter(TrackRig& rig) : m_rig(rig) {}

    // Builds everything on the rig's resources; a failure is a fatal test failure.
    // polyline: the name of a polyline over both bones, or nullptr for none.
    void build(const char* name, const char* limbBone, const char* polyline, std::initializer_list<TrackDesc> tracks) {
        using namespace ZOK;
        const std::string anim = std::string("anim/") + name;
        tools::SkeletonBuilder sb;
        const i32 root = sb.bone("root");
        m_limb = sb.bone(limbBone, root);
        sb.rest(root).m_posLocal = Vec2d(0.f, 1.f);
        sb.rest(root).m_length = 1.f;
        sb.rest(m_limb).m_length = 2.f;
        if (polyline) {
            const u32 body = sb.polyline(polyline);
            sb.point(body, root, Vec2d(0.f, 0.f));
            sb.point(body, m_limb, Vec2d(1.f, 0.f));
        }
        {
            const auto bytes = sb.write();
            ASSERT_TRUE(testsupport::readAnimationFile(m_skeleton, bytes.data(), bytes.size(), true));
        }
        tools::PatchBankBuilder pb;
        const u32 limb = pb.addTemplate("limb");
        const i32 tLimb = pb.bone(limb, limbBone);
        pb.rest(limb, tLimb).m_length = 2.f;
        u32 points[4];
        for (u32 i = 0; i < 4; ++i)
            points[i] = pb.point(limb, tLimb, Vec2d(f32(i >> 1), (i & 1) ? -0.5f : 0.5f), Vec2d(1.f, 0.f),
                                 Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        pb.patch(limb, {points[0], points[1], points[2], points[3]});
        m_bank = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank,
                                                         Path((anim + ".pbk").c_str()));
        {
            const auto bytes = pb.write();
            AnimPatchBank* bank = new AnimPatchBank();
            ASSERT_TRUE(testsupport::readAnimationFile(*bank, bytes.data(), bytes.size(), true));
            auto* r = static_cast<AnimPatchBankResource*>(m_bank.getResource());
            r->setPatchBank(bank);
            r->setPhysicallyLoadedFlag(1);
        }
        const std::string texturePath = anim + ".png";
        m_texture = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path(texturePath.c_str()));
        m_texture.getResource()->setPhysicallyLoadedFlag(1);

        for (const TrackDesc& t : tracks) {
            tools::TrackBuilder b;
            TrackRig::milli(b);
            b.bone({milliKey(0, 0, 0, 0)});
            b.bone({milliKey(0, 0, 0, 0), milliKey(29, t.angle, 0, 0)});
            b.patchFrame(0.f, {{StringID(name), StringID("limb")}});
            if (polyline)
                b.polylineFrame(0.f, {polyline});
            if (t.step) {
                AnimGameplayEvent* e = new AnimGameplayEvent();
                e->m_name = StringID("step");
                b.event(15.f, e);
            }
            if (t.fx) {
                AnimFXEvent* e = new AnimFXEvent();
                e->m_name = StringID(t.fx);
                e->m_action = 1;
                b.event(15.f, e);
            }
            b.bank(name, texturePath.c_str());
            b.track().m_lastFrame = 29.f; // half a second
            b.track().m_flags = 2;
            AnimTrackExt& ext = m_rig.add(b, &m_skeleton, t.path);
            ext.getTrack()->m_bankResources.push_back(m_bank);
            ext.getTrack()->m_bankTextures.push_back(m_texture);
        }
    }

    TrackRig& m_rig;
    ZOK::ResourceID m_bank, m_texture;
};

} // namespace animframetest
