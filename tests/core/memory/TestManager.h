#pragma once
// A memory manager over small, fresh arenas for the span of one test: the
// host arena sizes are set, the arenas reset and the manager created; the
// destructor destroys the manager and puts the sizes and arenas back.
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "core/memory/MEM_Manager.h"

namespace ZOK {

class TestManager {
public:
    TestManager(u32 mem1Size, u32 mem2Size) {
        HostConfig* config = HostGetConfig();
        m_saved1 = config->mem1ArenaSize;
        m_saved2 = config->mem2ArenaSize;
        config->mem1ArenaSize = mem1Size;
        config->mem2ArenaSize = mem2Size;
        OSHostResetArenas();
        MEM_Manager::s_Create();
    }
    ~TestManager() {
        MEM_Manager::s_Destroy();
        HostConfig* config = HostGetConfig();
        config->mem1ArenaSize = m_saved1;
        config->mem2ArenaSize = m_saved2;
        OSHostResetArenas();
    }
    TestManager(const TestManager&) = delete;
    TestManager& operator=(const TestManager&) = delete;

    static MEM_Heap* heap(u32 i) { return MEM_Manager::ms_pInstance->GetMainHeap(i); }

private:
    u32 m_saved1;
    u32 m_saved2;
};

} // namespace ZOK
