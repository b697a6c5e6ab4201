#pragma once
#include "core/types.h"

namespace ZOK {
namespace MemoryId {

// Memory category of an allocation. Only the numbers are fixed: they decide
// the heap (see ComputeMemFlagStrategie).
enum ZOK_ALLOCATOR_IDS : u32 {
    mId_Unknown = 0,
    mId_Default = 1, // operator new, Memory::malloc
    mId_String8 = 2, // 8-bit text reserves, UTF-8 buffers
    mId_String = 3,  // 16-bit text reserves
    mId_SafeArray = 5,
    mId_Scene = 6,
    mId_Animation = 7,
    mId_Utility = 9,
    mId_Singleton = 10,
    mId_MapNode = 12,
    mId_Vector = 13,
    mId_Physics = 14,
    mId_GraphicVertex = 15,
    mId_ListNode = 16,
    mId_Gameplay = 18,
    mId_SoundEngine = 20,
    mId_UI = 22,
    mId_Resource = 23,
    mId_AnimMesh = 24,
    mId_Checkpoint = 25,
    mId_System = 26,
    mId_Particle = 27,
    mId_PolyLine = 28,
    mId_Frieze = 29,
    mId_GfxAdapter = 31,
    mId_AnimData = 32,
    mId_SaveData = 33,
    mId_Texture = 35,
    mId_VertexBuffer = 36,
    mId_IndexBuffer = 37,
    mId_ActorAnimMesh = 39,
    mId_ArrayPointer = 40,
    mId_ArrayString = 42,
    mId_ArrayPlain = 43,
    mId_AnimBoneKeys = 46,
    mId_VertexBufferStatic = 47,
    mId_ConfigTemplate = 48,
    mId_ActorsManager = 49,
    mId_StateMachine = 50,
    mId_InputCriteria = 51,
    mId_Actor = 53,
    mId_Factory = 54,
    mId_TextureFile = 55,
    mId_FileBuffer = 56,
    mId_SoundEngine2 = 57,
    mId_SoundManager = 58,
    mId_Archive = 59,
    mId_Count = 60
};

} // namespace MemoryId
} // namespace ZOK
