// The home-button menu stand-in (see hbm.h).
#include "sdk/hbm/hbm.h"

#include <mutex>

#include "sdk/gx/gx.h"

namespace {

// The one record behind all the menu calls, guarded by lock. HBMHostSelectAfter writes pending and
// pendingAfter, and HBMCalc uses them up.
struct HbmHost {
    std::mutex lock;
    HBMHostState state{};
    int32_t pending = HBM_SELECT_NULL;
    uint32_t pendingAfter = 0; // calls to answer nothing first
    int reassigned = 0;
};

HbmHost& hbm() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static HbmHost h;
    return h;
}

} // namespace

extern "C" {

int HBMCreate(const HBMDataInfo* info) {
    if (!info || !info->layoutBuf || !info->spkSeBuf || !info->msgBuf || !info->configBuf || !info->mem ||
        info->memSize < HBM_MEM_SIZE)
        return 0;
    std::lock_guard<std::mutex> g(hbm().lock);
    HBMHostState& s = hbm().state;
    s.created = 1;
    s.adjustX = info->adjustX;
    s.adjustY = info->adjustY;
    s.frameDelta = info->frameDelta;
    s.region = info->region;
    return 1;
}

void HBMDelete(void) {
    std::lock_guard<std::mutex> g(hbm().lock);
    // Only these two flags drop; the counters, the adjustment and the sound flag keep their
    // values.
    hbm().state.created = 0;
    hbm().state.initialised = 0;
}

void HBMInit(void) {
    std::lock_guard<std::mutex> g(hbm().lock);
    // Takes effect only after a successful HBMCreate; otherwise the flag stays 0 and HBMCalc keeps
    // answering HBM_SELECT_NULL.
    hbm().state.initialised = hbm().state.created;
}

int32_t HBMCalc(const HBMControllerData* controllers) {
    std::lock_guard<std::mutex> g(hbm().lock);
    HbmHost& h = hbm();
    ++h.state.calcs;
    int32_t selection = HBM_SELECT_NULL;
    // With null controllers the loop is skipped and the records of the previous call remain.
    for (int i = 0; controllers && i < 4; ++i) {
        const HBMController& c = controllers->wiiCon[i];
        h.state.lastControllers[i] = c;
        h.state.lastHadStatus[i] = c.kpad != nullptr;
        // The record copy holds only the kpad pointer, so the trigger bits are saved by value for
        // later reading.
        h.state.lastKpadTrig[i] = c.kpad ? c.kpad->trig : 0;
        if (c.kpad && (c.kpad->trig & HBM_KPAD_HOME))
            selection = HBM_SELECT_HOMEBUTTON;
    }
    // A due selection overrides a Home press of the same call. With selection 2 after 2 calls,
    // pendingAfter goes 2, 1, 0 over two calls and the third answers 2; Home is still answered
    // during the countdown.
    if (h.pending != HBM_SELECT_NULL) {
        if (h.pendingAfter > 0) {
            --h.pendingAfter;
        } else {
            selection = h.pending;
            h.pending = HBM_SELECT_NULL;
        }
    }
    // The countdown and the pending selection are used up even when the menu is not initialised.
    return h.state.initialised ? selection : HBM_SELECT_NULL;
}

void HBMDraw(void) {
    {
        // The inner block releases the lock before the GX calls.
        std::lock_guard<std::mutex> g(hbm().lock);
        ++hbm().state.draws;
    }
    // A dark panel over the middle of the view the caller set up.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition2f32(-200.f, -120.f);
    GXColor1u32(0x202830FFu);
    GXPosition2f32(200.f, -120.f);
    GXColor1u32(0x202830FFu);
    GXPosition2f32(200.f, 120.f);
    GXColor1u32(0x202830FFu);
    GXPosition2f32(-200.f, 120.f);
    GXColor1u32(0x202830FFu);
    GXEnd();
}

void HBMSetAdjustFlag(int on) {
    std::lock_guard<std::mutex> g(hbm().lock);
    hbm().state.adjustFlag = on ? 1 : 0;
}

int HBMIsReassignedControllers(void) {
    std::lock_guard<std::mutex> g(hbm().lock);
    return hbm().reassigned;
}

int HBMCreateSound(void* soundData, void* heap, uint32_t size) {
    if (!soundData || !heap || size == 0)
        return 0;
    std::lock_guard<std::mutex> g(hbm().lock);
    hbm().state.soundCreated = 1;
    return 1;
}

void HBMDeleteSound(void) {
    std::lock_guard<std::mutex> g(hbm().lock);
    hbm().state.soundCreated = 0;
}

void HBMUpdateSound(void) {
    std::lock_guard<std::mutex> g(hbm().lock);
    ++hbm().state.soundUpdates;
}

const HBMHostState* HBMHostGetState(void) { return &hbm().state; }

void HBMHostSelect(int32_t selection) { HBMHostSelectAfter(selection, 0); }

void HBMHostSelectAfter(int32_t selection, uint32_t calcs) {
    std::lock_guard<std::mutex> g(hbm().lock);
    hbm().pending = selection;
    // A new request replaces one still waiting; there is no queue.
    hbm().pendingAfter = calcs;
}

void HBMHostSetReassigned(int reassigned) {
    std::lock_guard<std::mutex> g(hbm().lock);
    hbm().reassigned = reassigned;
}

void HBMHostReset(void) {
    std::lock_guard<std::mutex> g(hbm().lock);
    // Assigned in place, so pointers from HBMHostGetState stay valid and show the cleared values.
    hbm().state = HBMHostState();
    hbm().pending = HBM_SELECT_NULL;
    hbm().pendingAfter = 0;
    hbm().reassigned = 0;
}

} // extern "C"
