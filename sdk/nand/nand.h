#pragma once
// Host stand-in for the console's flash storage library. The storage is a
// host folder (HostConfig::nandRoot): the storage path "/a/b" is the host file
// <root>/a/b. Results are the library's codes: 0 or a byte count for success,
// a negative NAND_RESULT_* otherwise. Asynchronous calls run on one worker
// thread; their callbacks run there with interrupts disabled.
//
// Host-only controls (fault injection, power cut, free space) are in
// sdk/nand/NANDHost.h.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int BOOL;

#define NAND_RESULT_OK 0
#define NAND_RESULT_ACCESS -1 // no permission, or wrong access mode
#define NAND_RESULT_ALLOC_FAILED -2
#define NAND_RESULT_BUSY -3
#define NAND_RESULT_CORRUPT -4
#define NAND_RESULT_ECC_CRIT -5 // damaged data
#define NAND_RESULT_EXISTS -6
#define NAND_RESULT_INVALID -8   // bad argument, path or record
#define NAND_RESULT_MAXBLOCKS -9 // no room left
#define NAND_RESULT_MAXFD -10
#define NAND_RESULT_MAXFILES -11 // no file entry left
#define NAND_RESULT_NOEXISTS -12
#define NAND_RESULT_NOTEMPTY -13
#define NAND_RESULT_OPENFD -14
#define NAND_RESULT_AUTHENTICATION -15 // data not authenticated
#define NAND_RESULT_UNKNOWN -64
#define NAND_RESULT_FATAL_ERROR -128 // storage unusable (no root, power cut)

// Longest storage path, terminating zero included.
#define NAND_MAX_PATH 64

// Permissions of NANDCreate.
#define NAND_PERM_OTHER_READ 0x01
#define NAND_PERM_OTHER_WRITE 0x02
#define NAND_PERM_GROUP_READ 0x04
#define NAND_PERM_GROUP_WRITE 0x08
#define NAND_PERM_OWNER_READ 0x10
#define NAND_PERM_OWNER_WRITE 0x20
#define NAND_PERM_OWNER_MASK 0x30

// Access modes of NANDOpen.
#define NAND_ACCESS_READ 1
#define NAND_ACCESS_WRITE 2
#define NAND_ACCESS_RW 3

#define NAND_SEEK_SET 0
#define NAND_SEEK_CUR 1
#define NAND_SEEK_END 2

// Answer bits of NANDCheck: what the request would exceed.
#define NAND_CHECK_HOME_NO_SPACE 0x01
#define NAND_CHECK_HOME_NO_INODE 0x02
#define NAND_CHECK_SYS_NO_SPACE 0x04
#define NAND_CHECK_SYS_NO_INODE 0x08

// Entry types of NANDGetType.
#define NAND_TYPE_NONE 0
#define NAND_TYPE_FILE 1
#define NAND_TYPE_DIR 2

// File-system block of the storage, in bytes.
#define NAND_FS_BLOCK_SIZE 16384

typedef struct NANDFileInfo {
    int32_t fd; // host descriptor, -1 when closed
    uint32_t position;
    uint8_t access; // NAND_ACCESS_*
    uint8_t safe;   // opened by NANDSimpleSafeOpen for writing
    uint16_t reserved;
    uint32_t generation;      // power-on generation it was opened in
    uint32_t safeId;          // working copy of a safe write (host)
    char path[NAND_MAX_PATH]; // storage path of the file
} NANDFileInfo;

typedef struct NANDCommandBlock NANDCommandBlock;
typedef void (*NANDCallback)(int32_t result, NANDCommandBlock* block);

struct NANDCommandBlock {
    void* userData;         // NANDSetUserData / NANDGetUserData
    NANDCommandBlock* next; // host queue link
    NANDFileInfo* info;
    void* buffer;
    uint32_t length;
    uint32_t command;
    NANDCallback callback;
};

// Save banner record of a title, as NANDInitBanner fills it: the first 160
// bytes are the header, then the banner texture and up to eight icon frames.
#define NAND_BANNER_TITLE_MAX 32
#define NAND_BANNER_TEXTURE_SIZE (192 * 64 * 2)
#define NAND_BANNER_ICON_SIZE (48 * 48 * 2)
#define NAND_BANNER_ICON_MAX 8
#define NAND_BANNER_SIGNATURE 0x5A4B424Eu
// Two bits of the icon-speed word per frame (frame i at bits 2i and 2i+1).
#define NAND_BANNER_ICON_SPEED_END 0
#define NAND_BANNER_ICON_SPEED_FAST 1
#define NAND_BANNER_ICON_SPEED_NORMAL 2
#define NAND_BANNER_ICON_SPEED_SLOW 3

typedef struct NANDBanner {
    uint32_t signature;
    uint32_t flag;
    uint16_t iconSpeed;
    uint8_t reserved[22];
    uint16_t comment[2][NAND_BANNER_TITLE_MAX]; // title, subtitle (UTF-16)
    uint8_t bannerTexture[NAND_BANNER_TEXTURE_SIZE];
    uint8_t iconTexture[NAND_BANNER_ICON_MAX][NAND_BANNER_ICON_SIZE];
} NANDBanner;

#define NAND_BANNER_SIZE(iconCount) (160u + NAND_BANNER_TEXTURE_SIZE + (uint32_t)(iconCount)*NAND_BANNER_ICON_SIZE)

// Creates the title's home folder and "/tmp" when missing. Every other call
// initialises the library on first use.
int32_t NANDInit(void);

// Creates an empty file (the parent folder must exist). NAND_RESULT_EXISTS
// when the name is taken.
int32_t NANDCreate(const char* path, uint8_t perm, uint8_t attr);
int32_t NANDCreateDir(const char* path, uint8_t perm, uint8_t attr);
// Deletes a file or a folder with everything in it.
int32_t NANDDelete(const char* path);

// Opens an existing file; writing overwrites in place from the start and
// never shortens the file. A relative path is taken from the home folder.
int32_t NANDOpen(const char* path, NANDFileInfo* info, uint8_t access);
int32_t NANDClose(NANDFileInfo* info);
// Bytes transferred, or an error.
int32_t NANDRead(NANDFileInfo* info, void* buffer, uint32_t length);
int32_t NANDWrite(NANDFileInfo* info, const void* buffer, uint32_t length);
// New position, or an error (a position before the start is refused).
int32_t NANDSeek(NANDFileInfo* info, int32_t offset, int32_t whence);
int32_t NANDGetLength(NANDFileInfo* info, uint32_t* length);
// What the path names: NAND_TYPE_FILE or NAND_TYPE_DIR in *type;
// NAND_RESULT_NOEXISTS (and NAND_TYPE_NONE) when nothing has that name. An
// entry that is neither (on the host: a link, a FIFO) answers
// NAND_RESULT_INVALID.
int32_t NANDGetType(const char* path, uint8_t* type);

// Asynchronous forms: NAND_RESULT_OK when started; the callback receives
// what the blocking form would have answered.
int32_t NANDReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDCallback callback,
                      NANDCommandBlock* block);
int32_t NANDWriteAsync(NANDFileInfo* info, const void* buffer, uint32_t length, NANDCallback callback,
                       NANDCommandBlock* block);

void NANDSetUserData(NANDCommandBlock* block, void* data);
void* NANDGetUserData(const NANDCommandBlock* block);

// Moves a file into a folder, keeping its name; a file of that name there is
// replaced.
int32_t NANDMove(const char* path, const char* destDir);

// Whether `fsBlocks` more blocks and `inodes` more entries fit: the answer
// holds NAND_CHECK_* bits, 0 when there is room.
int32_t NANDCheck(uint32_t fsBlocks, uint32_t inodes, uint32_t* answer);

// The title's home folder ("/title/00010000/5a4f4b45/data").
int32_t NANDGetHomeDir(char path[NAND_MAX_PATH]);

// Whether the library shows its own error screens. Recorded only.
BOOL NANDSetAutoErrorMessaging(BOOL enable);

// Safe writing: writes go to a working copy that NANDSimpleSafeClose puts in
// place at once; a power cut before the close leaves the file as it was.
// Reading opens the file itself. The work buffer is not used on the host but
// must be given.
int32_t NANDSimpleSafeOpen(const char* path, NANDFileInfo* info, uint8_t access, void* buffer, uint32_t length);
int32_t NANDSimpleSafeClose(NANDFileInfo* info);

// Fills the header of a banner record: signature, flag, the two texts (up to
// 31 units each, zero-ended), icon speed 0; the textures are left alone.
void NANDInitBanner(NANDBanner* banner, uint32_t flag, const uint16_t* title, const uint16_t* comment);

#ifdef __cplusplus
}
#endif
