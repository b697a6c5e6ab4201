/*
 * Decides from the playing position when a provider prefetches its next source and switches to it.
 */
#include "soundengine/SoundStreamDataProvider.h"

namespace sorn {

bool SoundStreamDataProvider::udpateAndChangeSourceWhenPossible(u64 position) {
    const u64 total = getEntireSampleSize();
    if (total == 0 || position >= total)
        return false;
    // With 100000 samples, prefetch falls at 68000 and the switch at 92000; at 8000 or fewer, both
    // happen in one call.
    const u64 prefetchAt = total > PrefetchSamples ? total - PrefetchSamples : 0;
    if (position >= prefetchAt && m_switchState == SwitchPlaying) {
        prefetchNextStream();
        m_switchState = SwitchPrefetched;
    }
    const u64 switchAt = total > SwitchSamples ? total - SwitchSamples : 0;
    if (position >= switchAt && m_switchState == SwitchPrefetched) {
        setNextStreamNow();
        m_switchState = SwitchSwitched;
        return true;
    }
    return false;
}

} // namespace sorn
