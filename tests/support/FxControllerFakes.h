/*
 * Lets a test drive the effect controller and see what it asked for. playSound and playFx log each
 * request in starts and hand out a handle; the stop and is-playing calls then work on the two
 * playing sets those handles went into, while positions, angles and bones are noted by handle.
 * Nothing ends by itself: a handle plays until a stop removes it, silenceAll empties the sets or
 * the test edits them.
 */
#pragma once
// A recording stand-in for the sound component and effect bank calls of
// the effect controller, and a builder of controller templates.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK::fxtest {

class RecordingFxServices final : public FXControllerServices {
public:
    struct Start {
        char kind; // 's' sound, 'f' effect
        StringID name;
        u32 bone;
        const void* descriptor;
        StringID category;
        // For an effect: boneOrient, onBase, actorSpeed, actorOrient, in that order. A sound
        // leaves all four at 0, and an effect leaves category empty.
        int options[4];
        u32 handle;
    };

    u32 playSound(SoundComponent*, const StringID& name, u32 bone, const SoundDescriptor_Template* tpl,
                  const StringID& category) override {
        // A refused name gets the invalid handle and uses up no number, yet is still logged in
        // starts. With the second of three sounds refused, the handles are 100, invalid, 101.
        const u32 h = refused.count(name) ? SoundComponent::InvalidSoundHandle : nextSound++;
        starts.push_back({'s', name, bone, tpl, category, {0, 0, 0, 0}, h});
        if (h != SoundComponent::InvalidSoundHandle)
            soundsPlaying.insert(h);
        return h;
    }
    void stopSound(SoundComponent*, u32 handle, int onlyFlagged) override {
        soundStops.push_back({handle, onlyFlagged});
        // The request is recorded above either way, but a flagged stop ends the sound only if the
        // test listed its handle: stopSound(100) with onlyFlagged 1 and an empty flaggedSounds
        // leaves 100 playing.
        if (!onlyFlagged || flaggedSounds.count(handle))
            soundsPlaying.erase(handle);
    }
    bool isSoundPlaying(const SoundComponent*, u32 handle) override { return soundsPlaying.count(handle) != 0; }
    void setSoundPos(SoundComponent*, u32 handle, const Vec3d& pos) override { soundPos[handle] = pos; }
    void attachSoundToBone(SoundComponent*, u32 handle, u32 bone) override { soundBones.push_back({handle, bone}); }
    u32 playFx(FxBankComponent*, const StringID& name, u32 bone, int boneOrient, int onBase, int actorSpeed,
               int actorOrient, f32, const FxDescriptor_Template* tpl) override {
        const u32 h = refused.count(name) ? FxBankComponent::InvalidIndex : nextFx++;
        starts.push_back({'f', name, bone, tpl, StringID(), {boneOrient, onBase, actorSpeed, actorOrient}, h});
        if (h != FxBankComponent::InvalidIndex) {
            fxPlaying.insert(h);
            // The name outlives the effect: neither stopFx nor silenceAll erases it, so
            // getFxInstanceName still answers for a stopped handle.
            fxNames[h] = name;
        }
        return h;
    }
    void stopFx(FxBankComponent*, u32 handle) override {
        fxStops.push_back(handle);
        fxPlaying.erase(handle);
    }
    bool isFxPlaying(const FxBankComponent*, u32 handle) override { return fxPlaying.count(handle) != 0; }
    void setFxPos(FxBankComponent*, u32 handle, const Vec3d& pos) override { fxPos[handle] = pos; }
    void setFxAngle(FxBankComponent*, u32 handle, f32 angle) override { fxAngles[handle] = angle; }
    void attachFxToBone(FxBankComponent*, u32 handle, u32 bone) override { fxBones.push_back({handle, bone}); }
    StringID getFxInstanceName(const FxBankComponent*, u32 handle) override {
        auto it = fxNames.find(handle);
        return it == fxNames.end() ? StringID() : it->second;
    }
    ZOK_ParticleGenerator* getFxGenerator(const FxBankComponent*, u32 handle) override {
        auto it = generators.find(handle);
        return it == generators.end() ? nullptr : it->second;
    }

    // The names started, in order ("s:name" or "f:name").
    std::vector<std::string> startLog(const std::vector<std::pair<StringID, const char*>>& names) const {
        std::vector<std::string> out;
        for (const Start& s : starts) {
            std::string n = "?";
            // The search does not stop at a match, so the last pair with an equal name wins; a
            // name not in the table stays "?".
            for (const auto& p : names)
                if (p.first == s.name)
                    n = p.second;
            out.push_back(std::string(1, s.kind) + ":" + n);
        }
        return out;
    }
    // Nothing started or placed is left playing.
    void silenceAll() {
        // No stop is recorded, so to the controller the sounds and effects look as if they ran
        // out. The handle counters go on, and old handles are not given out again.
        soundsPlaying.clear();
        fxPlaying.clear();
    }

    std::set<StringID> refused;
    std::set<u32> flaggedSounds; // sounds a flagged stop stops
    std::vector<Start> starts;
    std::vector<std::pair<u32, int>> soundStops;
    std::vector<u32> fxStops;
    std::set<u32> soundsPlaying, fxPlaying;
    std::map<u32, Vec3d> soundPos, fxPos;
    std::map<u32, f32> fxAngles;
    std::map<u32, StringID> fxNames;
    // Filled by the test; a handle without an entry has a null generator.
    std::map<u32, ZOK_ParticleGenerator*> generators;
    std::vector<std::pair<u32, u32>> soundBones, fxBones;
    u32 nextSound = 100;
    // The first effect has handle 0, so zero is a real handle and must not be taken for "none".
    u32 nextFx = 0;
};

// A control of that name starting one sound of the same name.
inline FXControl soundControl(const StringID& name) {
    FXControl c;
    c.m_name = name;
    c.m_sound = name;
    return c;
}

// A control of that name starting one particle effect of the same name.
inline FXControl fxControl(const StringID& name) {
    FXControl c;
    c.m_name = name;
    c.m_fx = name;
    return c;
}

// The names of the occupied slots that still play.
inline std::vector<StringID> playingNames(const FXControllerComponent& fx) {
    std::vector<StringID> out;
    for (u32 i = 0; i < fx.getSlotCount(); ++i)
        if (fx.isPlaying(i))
            out.push_back(fx.getInstance(i)->m_control->m_name);
    return out;
}

} // namespace ZOK::fxtest
