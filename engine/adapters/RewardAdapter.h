#pragma once
// The platform's reward (achievement) service. A platform that has one
// makes a single instance; the console has none, and every user tests for
// it (RewardAdapter::instance() is null there). The game's reward manager
// asks it which rewards are still to be earned, reports the ones earned,
// respects its blocking and opens its rewards screen.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/id/StringID.h"

namespace ZOK {

class RewardAdapter : public TemplateSingleton<RewardAdapter> {
public:
    RewardAdapter() { setInstance(this); }
    virtual ~RewardAdapter() { clearInstance(this); }

    RewardAdapter(const RewardAdapter&) = delete;
    RewardAdapter& operator=(const RewardAdapter&) = delete;

    // The service is up and may be used.
    virtual bool isEnabled() const = 0;
    // The reward is still to be earned (not yet reported, not unknown).
    virtual bool isRewardToEarn(const StringID& reward) const = 0;
    // Records the reward as earned.
    virtual void setRewardEarned(const StringID& reward) = 0;
    // The platform holds rewards back for now.
    virtual bool areRewardsBlocked() const = 0;
    // Shows the platform's rewards screen.
    virtual void showRewards() = 0;
};

} // namespace ZOK
