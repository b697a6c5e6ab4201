#pragma once
// Volumes in decibels along a routing tree: a voice is a routing child of at
// most one group, and a group may sit under a parent group. A child plays at
// its own dB plus the dB of every group above it; groups fade linearly in dB.
// -96 dB is silence, 0 dB a group's maximum.
#include "core/types.h"

namespace sorn {

class Calcs {
public:
    // exp(dB x ln 10 / 20) and its inverse.
    static float getLinearVolumeFromDecibelVolume(float dB);
    static float getDecibelVolumeFromLinearVolume(float linear);
};

class RoutingGroup;

class RoutingChild {
public:
    RoutingChild() {}
    virtual ~RoutingChild() {}
    // Applies the combined volume to the voice.
    virtual void internalSetDecibelVolume(float dB) = 0;
    // Sends the combined volume when forced, when the own volume changed or
    // when a group above changed this frame.
    virtual void updateVolume(bool force);
    virtual void setRoutingGroup(RoutingGroup* group) { m_group = group; }

    // Clamped to at most 1; 0 or less (and NaN) is -96 dB. A change below
    // 0.00001 dB is no change.
    void setLinearVolume(float linear);
    float getDecibelVolume() const { return m_volume; }
    RoutingGroup* getRoutingGroup() const { return m_group; }
    bool hasVolumeChanged() const { return m_changed; }

protected:
    RoutingGroup* m_group = nullptr;
    float m_volume = 0.f; // own volume, dB
    bool m_changed = false;
};

class RoutingGroup {
public:
    RoutingGroup() {}
    virtual ~RoutingGroup() {}
    virtual void internalSetDecibelVolume(float dB) = 0;
    virtual void resetVolumeUpdateFlag() = 0;
    virtual float getDecibelVolume() const = 0;
    virtual bool childrenNeedVolumeUpdate() const = 0;

    // Clamped to [-96, 0]; fades over fadeTime seconds when 0.01 < fadeTime
    // < 100, else applies at once.
    void setDecibelVolume(float dB, float fadeTime);
    void updateFade(float dt);

    RoutingGroup* getParent() const { return m_parent; }
    void setParent(RoutingGroup* parent) { m_parent = parent; }
    float getOwnVolume() const { return m_volume; }
    bool isFading() const { return m_fading; }

protected:
    RoutingGroup* m_parent = nullptr;
    float m_fadeDuration = 0.f;
    float m_fadeElapsed = 0.f;
    float m_volume = 0.f;
    float m_fadeStart = 0.f;
    float m_fadeTarget = 0.f;
    bool m_fading = false;
};

class SoftwareRoutingGroup : public RoutingGroup {
public:
    void internalSetDecibelVolume(float dB) override;
    void resetVolumeUpdateFlag() override { m_updated = false; }
    // The applied volume plus the parents'.
    float getDecibelVolume() const override;
    bool childrenNeedVolumeUpdate() const override;

    float getAppliedVolume() const { return m_applied; }

protected:
    float m_applied = 0.f;
    bool m_updated = false;
};

} // namespace sorn
