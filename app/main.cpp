// Host program. Until the application framework exists it brings up what is
// built, in start-up order, one line per step, and exits 0.
#include <cstdio>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/StringID.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/thread/Synchronize.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"

using namespace ZOK;

namespace {

struct WorkerReport {
    ZOK_THREAD_EVENT done;
    i32 engineIndex;
    u32 textLength;
};

// Runs on the worker row: builds a short text on its own reserve and says
// which engine row it runs on.
u32 workerMain(void* argument)
{
    WorkerReport* report = static_cast<WorkerReport*>(argument);
    report->engineIndex = ThreadInfo::getEngineIndex();
    String text("worker text");
    report->textLength = text.getLen();
    ThreadSettings::threadStartFrame();
    report->done.set();
    return 0;
}

} // namespace

int main()
{
    const HostConfig* host = HostGetConfig();
    std::printf("zok: memory manager %s over MEM1 %u KiB and MEM2 %u KiB\n",
                MEM_Manager::ms_pInstance ? "up" : "missing", host->mem1ArenaSize >> 10, host->mem2ArenaSize >> 10);
    void* probe = Memory::mallocCategory(64, MemoryId::mId_Singleton);
    std::printf("zok: category 10 block of 64 bytes in heap %d\n", MEM_Manager::uGetHeapFromAddress(probe));
    Memory::free(probe);

    std::printf("zok: thread table of %d rows, main thread on row %d\n", int(ThreadSettings::RowCount),
                ThreadInfo::getEngineIndex());
    String::createThreadsData();
    String8::createThreadsData();
    std::printf("zok: per-thread text reserves created\n");

    ZOK_ThreadManager* threads = new (MemoryId::mId_Singleton) ZOK_ThreadManager();
    IdServer* ids = new (MemoryId::mId_Singleton) IdServer();
    ObjectIdServer* objectIds = new (MemoryId::mId_Singleton) ObjectIdServer();
    objectIds->setUserId(StringID("user").getId());
    std::printf("zok: thread manager and id servers created\n");

    WorkerReport report;
    report.done.init(nullptr, 0);
    report.done.reset();
    report.engineIndex = -1;
    report.textLength = 0;
    ThreadSettings& row = ThreadSettings::m_settings[eThread_LoadingSequence];
    Thread* worker = threads->createThread(workerMain, &report, row);
    if (!worker) {
        std::printf("zok: could not start a thread on row \"%s\"\n", row.m_name);
        return 1;
    }
    report.done.wait();
    std::printf("zok: worker on row \"%s\" (engine index %d, OS priority %d, stack 0x%x) built a %u-unit text\n",
                row.m_name, report.engineIndex, ThreadSettings::osPriority(row.m_priorityClass), row.m_stackSize,
                report.textLength);
    while (worker->isRunning())
        OSYieldThread();
    threads->CheckActiveThreads();
    std::printf("zok: finished worker dropped, %u thread(s) left\n", threads->getThreadCount());

    ThreadSettings::threadStartFrame();
    delete objectIds;
    delete ids;
    delete threads;
    String8::deleteThreadsData();
    String::deleteThreadsData();
    std::printf("zok: shut down\n");
    return 0;
}
