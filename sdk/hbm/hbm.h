#pragma once
// Home-button menu library stand-in: the menu's states and the calls the
// system adapter makes. It checks the buffers it is given, records the
// screen adjustment and frame delta, draws a plain panel into the GX stream,
// and takes its selection from the controller records (a Home press closes
// the menu) or from a test (HBMHostSelect).
#include <stdint.h>

#include "sdk/kpad/kpad.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    HBM_SELECT_NULL = -1,
    HBM_SELECT_HOMEBUTTON = 0, // closed with Home
    HBM_SELECT_BTN1 = 1,       // the system menu
    HBM_SELECT_BTN2 = 2,       // reset
    HBM_SELECT_BTN3 = 3,
    HBM_SELECT_BTN4 = 4 // the operations manual
};
enum { HBM_MEM_SIZE = 0x80000, HBM_DEVTYPE_NONE = 0xFD, HBM_KPAD_HOME = 0x8000, HBM_KPAD_A = 0x0800 };

typedef void (*HBMSoundCallback)(int32_t event, int32_t id);

typedef struct HBMDataInfo {
    void* layoutBuf;
    void* spkSeBuf;
    void* msgBuf;
    void* configBuf;
    void* mem;
    HBMSoundCallback soundCallback;
    int32_t backFlag;
    int32_t region;
    int32_t cursor;
    uint32_t configBufSize;
    uint32_t memSize;
    float frameDelta;
    float adjustX, adjustY;
    int32_t messageFlag;
    void* allocator;
} HBMDataInfo;

typedef struct HBMController {
    KPADStatus* kpad; // null without a status
    float x, y;       // cursor, -1 to 1
    uint32_t useDevtype;
} HBMController;

typedef struct HBMControllerData {
    HBMController wiiCon[4];
} HBMControllerData;

// Creates the menu over the record; false (not created) when a buffer is
// missing or the work memory is under HBM_MEM_SIZE.
int HBMCreate(const HBMDataInfo* info);
void HBMDelete(void);
void HBMInit(void);
// The selection of this frame (HBM_SELECT_*).
int32_t HBMCalc(const HBMControllerData* controllers);
void HBMDraw(void);
void HBMSetAdjustFlag(int on);
int HBMIsReassignedControllers(void);
// False when the data, the heap or its size is missing.
int HBMCreateSound(void* soundData, void* heap, uint32_t size);
void HBMDeleteSound(void);
void HBMUpdateSound(void);

// ---- host side
typedef struct HBMHostState {
    int created, initialised, soundCreated;
    int adjustFlag;
    float adjustX, adjustY, frameDelta;
    int32_t region;
    uint32_t calcs, draws, soundUpdates;
    HBMController lastControllers[4];
    int lastHadStatus[4];
    uint32_t lastKpadTrig[4];
} HBMHostState;
const HBMHostState* HBMHostGetState(void);
// The next HBMCalc answers this selection (once); HBM_SELECT_NULL clears it.
void HBMHostSelect(int32_t selection);
// The same after `calcs` more HBMCalc calls have answered nothing.
void HBMHostSelectAfter(int32_t selection, uint32_t calcs);
// The next HBMIsReassignedControllers answers this.
void HBMHostSetReassigned(int reassigned);
void HBMHostReset(void);

#ifdef __cplusplus
}
#endif
