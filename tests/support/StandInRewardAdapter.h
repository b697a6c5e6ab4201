#pragma once
// A reward adapter for tests: it answers "still to earn" for the rewards in
// its set, records every reward reported earned (and takes it out of the
// set), and can be switched off or made to block rewards. It counts the
// rewards screens asked for.
#include <set>
#include <vector>

#include "core/id/StringID.h"
#include "engine/adapters/RewardAdapter.h"

namespace testsupport {

class StandInRewardAdapter : public ZOK::RewardAdapter {
public:
    bool isEnabled() const override { return enabled; }
    bool isRewardToEarn(const ZOK::StringID& reward) const override { return toEarn.count(reward.getId()) != 0; }
    void setRewardEarned(const ZOK::StringID& reward) override {
        earned.push_back(reward.getId());
        toEarn.erase(reward.getId());
    }
    bool areRewardsBlocked() const override { return blocked; }
    void showRewards() override { ++screensShown; }

    bool enabled = true;
    bool blocked = false;
    std::set<u32> toEarn;
    std::vector<u32> earned;
    unsigned screensShown = 0;
};

} // namespace testsupport
