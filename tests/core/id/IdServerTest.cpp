// The id server: handle layout, reuse and staleness, per-thread tables with
// deferred releases, out-of-range handles, table growth, and BaseObjectList.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/id/IdServer.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

using namespace ZOK;

namespace {

// Objects are never dereferenced by the server: distinct addresses suffice.
BaseObject* fakeObject(u32 i) {
    // Gives 131072 / 8 = 16384 distinct addresses, then repeats: fakeObject(16384) equals
    // fakeObject(0). A test that compares objects must keep its live ones within one such range.
    // fakeObject(0) is the start of the array, so it is not null and can be registered.
    static char storage[1 << 17];
    return reinterpret_cast<BaseObject*>(&storage[(i * 8u) % sizeof(storage)]);
}

// Packs a handle by hand: 4 bits of slot, 20 bits of index, 8 bits of generation. Nothing is
// masked, so an index above 0xFFFFF would run into the generation. The tests compare against this
// rather than the server's own accessors.
u32 refOf(u32 slot, u32 index, u32 generation) { return slot | (index << 4) | (generation << 24); }

// An engine thread started on a row of the thread table that runs the jobs
// the test hands it, one at a time.
class EngineWorker {
public:
    // The thread is started in the body, not in the initializer list, because entry() uses the
    // mutex and condition variable at once and they are declared after m_thread.
    explicit EngineWorker(i32 row) : m_thread(new Thread()) {
        m_started = m_thread->create(&EngineWorker::entry, this, ThreadSettings::m_settings[row]);
    }
    // The stop flag is set under the mutex, so the worker cannot miss it between testing its wait
    // condition and going to sleep. If the thread did not start, nobody has to be told.
    ~EngineWorker() {
        if (m_started) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_stop = true;
            }
            m_cv.notify_all();
        }
        // The explicit reset matters. m_thread is declared first and would be destroyed last,
        // after the mutex and condition variable that the running thread still uses.
        m_thread.reset(); // waits for the thread function to return
    }

    bool started() const { return m_started; }

    // Blocks until the job has finished, so jobs may capture the test's locals by reference. There
    // is one job slot and one done flag, so one caller at a time. Calling it from inside a job, or
    // when started() is false, would wait forever; hence the ASSERT_TRUE on started() in the
    // tests.
    void run(std::function<void()> job) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_job = std::move(job);
        // Cleared in the same locked section that sets the job. Left true from an earlier run, it
        // would let the wait below return before the new job had run.
        m_done = false;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_done; });
    }

private:
    // Static, so that it can be passed as a plain function; arg is the EngineWorker itself.
    static u32 entry(void* arg) {
        EngineWorker* self = static_cast<EngineWorker*>(arg);
        std::unique_lock<std::mutex> lock(self->m_mutex);
        for (;;) {
            // Both directions share one condition variable, so each side waits on its own
            // condition. An empty std::function tests false, which is how "no job" is told.
            self->m_cv.wait(lock, [self] { return self->m_stop || self->m_job; });
            if (self->m_stop)
                return 0;
            std::function<void()> job = std::move(self->m_job);
            // A moved-from std::function is left in an unspecified state. Without this line the
            // wait condition could still hold and the same job be taken twice.
            self->m_job = nullptr;
            lock.unlock();
            job();
            lock.lock();
            // Set with the mutex held again, so everything the job wrote is visible to the caller
            // of run() once it wakes. That is why tests read results from plain variables.
            self->m_done = true;
            self->m_cv.notify_all();
        }
    }

    std::unique_ptr<Thread> m_thread;
    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::function<void()> m_job;
    bool m_done = false;
    bool m_stop = false;
};

class IdServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body. The check matters because slot 0 expectations
        // rely on the test body running as engine thread 0.
        ASSERT_EQ(ThreadInfo::getEngineIndex(), 0) << "the test runner's thread is the main thread";
        m_server = new IdServer();
    }
    void TearDown() override { delete m_server; }

    IdServer& server() { return *m_server; }

    // Stays null when SetUp() stops at its assertion. TearDown() runs even then, and deleting null
    // does nothing.
    IdServer* m_server = nullptr;
};

} // namespace

TEST_F(IdServerTest, SingletonIsPublishedAndCleared) {
    EXPECT_EQ(IdServer::instance(), m_server);
    IdServer* second = new IdServer();
    EXPECT_EQ(IdServer::instance(), second);
    // The published pointer becomes null and does not go back to the first server, although that
    // one lives on until TearDown().
    delete second;
    EXPECT_EQ(IdServer::instance(), nullptr);
    ObjectRef ref(refOf(0, 16383, 1));
    EXPECT_EQ(ref.getObject(), nullptr) << "no server: nothing resolves";
}

TEST_F(IdServerTest, TablesAreSizedFromTheThreadRows) {
    // The position in the array is the thread slot. Later tests build on these sizes: 16 for slot
    // 1, 1024 for slot 5, 8192 for slot 6 and none for slots 2 and 14. Changing a row's size means
    // changing those tests as well.
    const u32 expected[IdServer::ThreadSlotCount] = {16384, 16, 0, 0,    0,  1024, 8192, 0,
                                                     0,     0,  0, 8192, 16, 16,   0,    16384};
    for (u32 s = 0; s < IdServer::ThreadSlotCount; ++s) {
        EXPECT_EQ(server().getTableSize(s), expected[s]) << "slot " << s;
        // Index 0 of the main table is never handed out.
        EXPECT_EQ(server().getFreeCount(s), s == 0 ? expected[s] - 1 : expected[s]) << "slot " << s;
    }
}

TEST_F(IdServerTest, MainThreadHandsOutHighestIndexFirst) {
    const ObjectRef a = server().registerObject(fakeObject(1));
    const ObjectRef b = server().registerObject(fakeObject(2));
    // 16384 entries make 16383 the top index, and an entry's first registration has generation 1.
    // Packed: 1 << 24 is 0x01000000 and 16383 << 4 is 0x3FFF0, together 0x0103FFF0.
    EXPECT_EQ(a.getValue(), refOf(0, 16383, 1));
    EXPECT_EQ(a.getValue(), 0x0103FFF0u);
    EXPECT_EQ(IdServer::getThreadIndexFromRef(a), 0u);
    EXPECT_EQ(IdServer::getIndexFromRef(a), 16383u);
    EXPECT_EQ(IdServer::getCounterFromRef(a), 1u);
    EXPECT_EQ(b.getValue(), refOf(0, 16382, 1));
    EXPECT_EQ(server().getObject(a), fakeObject(1));
    EXPECT_EQ(server().getObject(b), fakeObject(2));
    EXPECT_EQ(a.getObject(), fakeObject(1));
}

TEST_F(IdServerTest, ReleasedHandleIsDeadAndItsEntryIsReusedWithANewGeneration) {
    const ObjectRef a = server().registerObject(fakeObject(1));
    const ObjectRef b = server().registerObject(fakeObject(2));
    server().unregisterObject(a);
    EXPECT_EQ(server().getObject(a), nullptr);
    EXPECT_EQ(server().getObject(b), fakeObject(2));

    // Last in, first out: a's entry comes back at once on the main thread.
    const ObjectRef c = server().registerObject(fakeObject(3));
    EXPECT_EQ(c.getValue(), refOf(0, 16383, 2));
    EXPECT_EQ(server().getObject(c), fakeObject(3));
    EXPECT_EQ(server().getObject(a), nullptr) << "a stale handle stays dead after its entry is reused";
}

TEST_F(IdServerTest, GenerationWrapsAfter256Registrations) {
    const ObjectRef first = server().registerObject(fakeObject(0));
    server().unregisterObject(first);
    ObjectRef last;
    // The first registration had generation 1, so i = 1 gives 2, i = 254 gives 255 and i = 255
    // gives 256 & 0xFF = 0. None of them equals 1, so the first handle stays dead throughout.
    for (u32 i = 1; i < 256; ++i) {
        last = server().registerObject(fakeObject(i));
        EXPECT_EQ(IdServer::getIndexFromRef(last), 16383u);
        EXPECT_EQ(IdServer::getCounterFromRef(last), (i + 1) & 0xFFu);
        EXPECT_EQ(server().getObject(first), nullptr);
        server().unregisterObject(last);
    }
    // The 256th registration had generation 0 and still made a live handle.
    EXPECT_EQ(last.getValue(), refOf(0, 16383, 0));

    // The 257th registration of the entry comes round to generation 1 and so repeats the first
    // handle bit for bit. Eight bits tell a stale handle apart until its entry has been registered
    // 256 more times.
    const ObjectRef again = server().registerObject(fakeObject(7));
    EXPECT_EQ(again, first);
    EXPECT_EQ(server().getObject(first), fakeObject(7)) << "the old handle names the entry's current object";
}

TEST_F(IdServerTest, HandlesOutsideTheTablesResolveToNullAndReleaseNothing) {
    const ObjectRef live = server().registerObject(fakeObject(1));
    const u32 freeBefore = server().getFreeCount(0);
    // Each handle fails for its own reason: an index past the table, a slot with no table, a wrong
    // generation or an entry without an object. The last one matches its entry's generation 0, so
    // the generation check alone would not stop it.
    const ObjectRef forged[] = {
        ObjectRef(0),                       // no object
        ObjectRef(refOf(0, 0, 0)),          // the never-given entry
        ObjectRef(refOf(0, 16384, 1)),      // one past the main table
        ObjectRef(refOf(0, 0xFFFFF, 0xFF)), // the last encodable index
        ObjectRef(refOf(1, 16, 1)),         // one past the music table
        ObjectRef(refOf(2, 0, 1)),          // a row without entries
        ObjectRef(refOf(14, 5, 0)),
        ObjectRef(refOf(0, 16383, 2)), // live entry, wrong generation
        ObjectRef(refOf(0, 100, 0)),   // free entry, its current generation
    };
    for (ObjectRef const& ref : forged) {
        EXPECT_EQ(server().getObject(ref), nullptr) << std::hex << ref.getValue();
        server().unregisterObject(ref);
    }
    EXPECT_EQ(server().getFreeCount(0), freeBefore);
    // The main thread's releases for other slots go to the deferred lists, so a forged handle
    // wrongly accepted for slots 1 to 15 would show up here rather than in a free count.
    for (u32 s = 1; s < IdServer::ThreadSlotCount; ++s)
        EXPECT_EQ(server().getDeferredFreeCount(s), 0u) << "slot " << s;
    EXPECT_EQ(server().getObject(live), fakeObject(1));
}

TEST_F(IdServerTest, ReleasingTwiceOrThroughAStaleHandleChangesNothing) {
    const ObjectRef a = server().registerObject(fakeObject(1));
    const u32 freeAfterRegister = server().getFreeCount(0);
    // Freeing an index twice would put it on the free list twice, and two later registrations
    // would then share one entry.
    server().unregisterObject(a);
    server().unregisterObject(a);
    EXPECT_EQ(server().getFreeCount(0), freeAfterRegister + 1) << "the index is freed once";

    const ObjectRef b = server().registerObject(fakeObject(2)); // reuses a's entry
    ASSERT_EQ(IdServer::getIndexFromRef(b), IdServer::getIndexFromRef(a));
    server().unregisterObject(a);
    EXPECT_EQ(server().getObject(b), fakeObject(2)) << "a stale release must not kill the new object";

    // The free list gives back the last freed index first. Had the stale release freed b's index,
    // this registration would have been handed exactly that one.
    const ObjectRef c = server().registerObject(fakeObject(3));
    EXPECT_NE(IdServer::getIndexFromRef(c), IdServer::getIndexFromRef(b)) << "b's index was not freed";
}

// getObject() answers null for a dead handle, so a live handle to null could not be told from one.
TEST_F(IdServerTest, NullObjectIsRefused) { EXPECT_EQ(server().registerObject(nullptr), ObjectRef::InvalidRef); }

TEST_F(IdServerTest, TableGrowsByHalfAndKeepsEveryHandle) {
    std::vector<ObjectRef> refs;
    // Index 0 is held back, so 16383 registrations use up all 16384 entries without growing the
    // table.
    for (u32 i = 0; i < 16383; ++i)
        refs.push_back(server().registerObject(fakeObject(i)));
    EXPECT_EQ(server().getTableSize(0), 16384u);
    EXPECT_EQ(server().getFreeCount(0), 0u);

    // Half of 16384 is 8192, so the new indices run from 16384 to 24575. The top one is given
    // here, which leaves 8191 free.
    const ObjectRef grown = server().registerObject(fakeObject(99999));
    EXPECT_EQ(server().getTableSize(0), 24576u);
    EXPECT_EQ(grown.getValue(), refOf(0, 24575, 1)) << "the highest new index is given first";
    EXPECT_EQ(server().getFreeCount(0), 24576u - 16384u - 1u);
    // Growth must carry over object and generation at the same index, as handles already given out
    // cannot be changed.
    for (u32 i = 0; i < refs.size(); ++i)
        ASSERT_EQ(server().getObject(refs[i]), fakeObject(i)) << i;
}

TEST_F(IdServerTest, FullIndexSpaceRefusesRegistration) {
    // 2^20 entries, index 0 never given: 2^20 - 1 live handles fill the table.
    std::vector<ObjectRef> refs;
    refs.reserve(IdServer::MaxEntryCount);
    for (u32 i = 0; i < IdServer::MaxEntryCount - 1; ++i) {
        const ObjectRef r = server().registerObject(fakeObject(i));
        ASSERT_TRUE(r.isValid()) << i;
        refs.push_back(r);
    }
    // Steps of one half from 16384 reach 944784 and would then go to 1417176, so the exact 2^20
    // here shows that the last step is cut to the index limit.
    EXPECT_EQ(server().getTableSize(0), u32(IdServer::MaxEntryCount));
    EXPECT_EQ(server().registerObject(fakeObject(1)), ObjectRef::InvalidRef);
    EXPECT_EQ(server().getTableSize(0), u32(IdServer::MaxEntryCount));

    // Being full is not final: one release makes room for one registration, which gets the freed
    // index with generation 2.
    server().unregisterObject(refs[5]);
    const ObjectRef again = server().registerObject(fakeObject(2));
    EXPECT_EQ(IdServer::getIndexFromRef(again), IdServer::getIndexFromRef(refs[5]));
    EXPECT_EQ(IdServer::getCounterFromRef(again), 2u);
}

TEST_F(IdServerTest, ThreadsWithoutATableGetNoHandle) {
    // A host thread the engine did not start.
    ObjectRef fromHost(1);
    std::thread host([&] {
        fromHost = server().registerObject(fakeObject(1));
        server().updateThreadsData(); // nothing to do, must not touch a table
    });
    host.join();
    EXPECT_EQ(fromHost, ObjectRef::InvalidRef);

    // An engine row with no initial entries ("SCAdapter").
    EngineWorker worker(2);
    ASSERT_TRUE(worker.started());
    ObjectRef fromRow(1);
    worker.run([&] { fromRow = server().registerObject(fakeObject(2)); });
    EXPECT_EQ(fromRow, ObjectRef::InvalidRef);
    // A row that starts with no entries does not grow on demand, unlike the 16-entry music table
    // in later tests.
    EXPECT_EQ(server().getTableSize(2), 0u);
    EXPECT_EQ(server().getFreeCount(0), 16383u) << "the main table was left alone";
}

TEST_F(IdServerTest, LoaderThreadHandlesAndDeferredFrees) {
    // The worker is a local, so its thread has ended before TearDown() deletes the server that its
    // jobs use.
    EngineWorker loader(eThread_AsyncScene);
    ASSERT_TRUE(loader.started());
    ObjectRef a, b;
    loader.run([&] {
        a = server().registerObject(fakeObject(1));
        b = server().registerObject(fakeObject(2));
    });
    EXPECT_EQ(a.getValue(), refOf(6, 8191, 1));
    EXPECT_EQ(b.getValue(), refOf(6, 8190, 1));
    // Resolution from any thread.
    EXPECT_EQ(server().getObject(a), fakeObject(1));
    EXPECT_EQ(server().getObject(b), fakeObject(2));

    // Released on the main thread: dead at once, the index waits for the loader.
    server().unregisterObject(a);
    EXPECT_EQ(server().getObject(a), nullptr);
    EXPECT_EQ(server().getDeferredFreeCount(6), 1u);
    // 8192 less the two registrations. The released index is not counted as free until its owner
    // has collected it.
    EXPECT_EQ(server().getFreeCount(6), 8190u);

    // The main thread's own frame start does not collect another slot's frees.
    server().updateThreadsData();
    EXPECT_EQ(server().getDeferredFreeCount(6), 1u);

    ObjectRef c;
    loader.run([&] {
        // The order matters. Registering first would take 8189 from the free list, which is not
        // yet empty; collecting first puts 8191 on top of it.
        server().updateThreadsData();
        c = server().registerObject(fakeObject(3));
    });
    EXPECT_EQ(server().getDeferredFreeCount(6), 0u);
    EXPECT_EQ(c.getValue(), refOf(6, 8191, 2)) << "the returned index is reused first";
    EXPECT_EQ(server().getObject(c), fakeObject(3));
    EXPECT_EQ(server().getObject(a), nullptr);

    // Released on the loader itself: deferred as well.
    loader.run([&] { server().unregisterObject(b); });
    EXPECT_EQ(server().getObject(b), nullptr);
    EXPECT_EQ(server().getDeferredFreeCount(6), 1u);
}

TEST_F(IdServerTest, LoaderRegistrationCollectsDeferredFreesWhenItsFreeListIsEmpty) {
    EngineWorker music(eThread_Music); // 16 entries
    ASSERT_TRUE(music.started());
    // Slot 1 also gives out index 0, so 16 entries make 16 handles and the table is exactly full.
    std::vector<ObjectRef> refs(16);
    music.run([&] {
        for (u32 i = 0; i < 16; ++i)
            refs[i] = server().registerObject(fakeObject(i));
    });
    EXPECT_EQ(server().getFreeCount(1), 0u);
    server().unregisterObject(refs[3]);
    server().unregisterObject(refs[9]);

    ObjectRef next;
    // No updateThreadsData() is called: the registration finds an empty free list and collects the
    // two deferred indices itself. refs[9] was released last and comes out first.
    music.run([&] { next = server().registerObject(fakeObject(50)); });
    EXPECT_EQ(server().getTableSize(1), 16u) << "deferred frees are used before the table grows";
    EXPECT_EQ(IdServer::getIndexFromRef(next), IdServer::getIndexFromRef(refs[9]));
    EXPECT_EQ(IdServer::getCounterFromRef(next), 2u);
}

TEST_F(IdServerTest, MainHandleReleasedOnAnotherThreadIsDeferred) {
    const ObjectRef a = server().registerObject(fakeObject(1));
    const u32 freeBefore = server().getFreeCount(0);
    EngineWorker loader(eThread_ResourceManager);
    ASSERT_TRUE(loader.started());
    loader.run([&] { server().unregisterObject(a); });
    EXPECT_EQ(server().getObject(a), nullptr);
    EXPECT_EQ(server().getFreeCount(0), freeBefore) << "another thread never pushes to the main free list";
    EXPECT_EQ(server().getDeferredFreeCount(0), 1u);
    // Called on the owner of slot 0, this moves the waiting index to the main free list: 16382
    // free becomes 16383.
    server().updateThreadsData();
    EXPECT_EQ(server().getDeferredFreeCount(0), 0u);
    EXPECT_EQ(server().getFreeCount(0), freeBefore + 1);
}

TEST_F(IdServerTest, ResolutionDuringGrowthOnAnotherThread) {
    // The music row starts with 16 entries, so the loader grows its table
    // many times while host threads keep resolving its first handle. A few
    // rounds on fresh servers make a read of a replaced block likely to show.
    EngineWorker music(eThread_Music);
    ASSERT_TRUE(music.started());
    for (int round = 0; round < 8; ++round) {
        // The worker outlives the rounds because a thread's slot belongs to the thread, not to a
        // server. The readers are joined before this server goes out of scope.
        IdServer local;
        ObjectRef first;
        music.run([&] { first = local.registerObject(fakeObject(0)); });

        std::atomic<bool> stop{false}, wrong{false};
        std::vector<std::thread> readers;
        for (int r = 0; r < 3; ++r)
            readers.emplace_back([&] {
                // Relaxed order is enough, since the flag carries no data and merely ends the
                // loop. The first handle was written before the readers were created, which makes
                // it visible to them.
                while (!stop.load(std::memory_order_relaxed))
                    if (local.getObject(first) != fakeObject(0))
                        wrong = true;
            });
        // The new handles are dropped, as the test is about the first one. Addresses repeat from i
        // = 16384, which does no harm because these objects are not compared.
        music.run([&] {
            for (u32 i = 1; i < 20000; ++i)
                local.registerObject(fakeObject(i));
        });
        stop = true;
        for (std::thread& t : readers)
            t.join();
        EXPECT_FALSE(wrong.load()) << round;
        EXPECT_GT(local.getTableSize(1), 20000u);
    }
}

TEST_F(IdServerTest, ConcurrentGrowthReleaseAndResolution) {
    // Two loader threads register well past their initial tables while the
    // main thread resolves their published handles and two host threads
    // release some of them. Every resolution gives the right object or null.
    const u32 count = 6000;
    // 0 means not registered yet. A handle of slot 5 or 6 has non-zero slot bits and so cannot be
    // 0. Atomics cannot be moved, so the vectors get their full size at once.
    struct Published {
        std::atomic<u32> ref{0};
    };
    std::vector<Published> pub5(count), pub6(count);
    std::atomic<int> producersDone{0};

    EngineWorker resource(eThread_ResourceManager); // 1024 entries
    EngineWorker scene(eThread_AsyncScene);         // 8192 entries
    ASSERT_TRUE(resource.started() && scene.started());

    auto produce = [&](std::vector<Published>& pub, u32 base) {
        // The release store pairs with the acquire loads of the readers: whoever sees the handle
        // also sees what the registration wrote before it.
        for (u32 i = 0; i < count; ++i)
            pub[i].ref.store(server().registerObject(fakeObject(base + i)).getValue(), std::memory_order_release);
        producersDone.fetch_add(1);
    };
    // run() blocks its caller, so each producer is started from a host thread of its own. This
    // keeps the main thread free to resolve handles meanwhile.
    std::thread t5([&] { resource.run([&] { produce(pub5, 0); }); });
    std::thread t6([&] { scene.run([&] { produce(pub6, count); }); });

    std::atomic<bool> wrong{false};
    auto releaseEvery = [&](std::vector<Published>& pub) {
        for (u32 i = 0; i < count; i += 3) {
            u32 v;
            // The releasing thread may be ahead of the producer, so it waits for each handle to be
            // published.
            while ((v = pub[i].ref.load(std::memory_order_acquire)) == 0)
                std::this_thread::yield();
            // Host threads have no table and cannot register, but they can release; the index then
            // waits for the slot's owner.
            server().unregisterObject(ObjectRef(v));
        }
    };
    std::thread r5([&] { releaseEvery(pub5); });
    std::thread r6([&] { releaseEvery(pub6); });

    // Null is accepted below because the handle may have been released already. Another object
    // would mean that a reused or moved entry was read through the old handle.
    while (producersDone.load() < 2) {
        for (u32 i = 0; i < count; ++i) {
            const u32 v5 = pub5[i].ref.load(std::memory_order_acquire);
            if (v5) {
                BaseObject* o = server().getObject(ObjectRef(v5));
                if (o && o != fakeObject(i))
                    wrong = true;
            }
            const u32 v6 = pub6[i].ref.load(std::memory_order_acquire);
            if (v6) {
                BaseObject* o = server().getObject(ObjectRef(v6));
                if (o && o != fakeObject(count + i))
                    wrong = true;
            }
        }
    }
    // The exact checks below need all releases finished, and the loop above waited for the
    // producers alone.
    t5.join();
    t6.join();
    r5.join();
    r6.join();
    EXPECT_FALSE(wrong.load());
    for (u32 i = 0; i < count; ++i) {
        const bool released = i % 3 == 0;
        EXPECT_EQ(server().getObject(ObjectRef(pub5[i].ref.load())), released ? nullptr : fakeObject(i)) << i;
        EXPECT_EQ(server().getObject(ObjectRef(pub6[i].ref.load())), released ? nullptr : fakeObject(count + i)) << i;
    }
    // Every entry is live, free or waiting; the owners collect the waiting ones.
    const u32 live = count - (count + 2) / 3;
    EXPECT_GT(server().getTableSize(5), 1024u);
    EXPECT_EQ(server().getTableSize(6), 8192u);
    // The sum is checked because the split depends on timing: a producer whose free list ran empty
    // may have collected some deferred indices already. For slot 6 it is 8192 - 4000 = 4192.
    for (u32 slot : {5u, 6u})
        EXPECT_EQ(server().getFreeCount(slot) + server().getDeferredFreeCount(slot), server().getTableSize(slot) - live)
            << slot;
    // Each slot's waiting indices are collected by its own thread, so this has to run on both
    // workers.
    resource.run([&] { server().updateThreadsData(); });
    scene.run([&] { server().updateThreadsData(); });
    for (u32 slot : {5u, 6u}) {
        EXPECT_EQ(server().getDeferredFreeCount(slot), 0u);
        EXPECT_EQ(server().getFreeCount(slot), server().getTableSize(slot) - live) << slot;
    }
}

// ---------------------------------------------------------------------------
// Lists of handles over the server.

TEST_F(IdServerTest, ListResolutionOverHandleArrays) {
    const ObjectRef a = server().registerObject(fakeObject(1));
    const ObjectRef b = server().registerObject(fakeObject(2));
    const ObjectRef c = server().registerObject(fakeObject(3));
    server().unregisterObject(b);

    SafeArray<ObjectRef> refs;
    refs.push_back(a);
    refs.push_back(b);
    refs.push_back(ObjectRef(refOf(0, 0xFFFFF, 1)));
    refs.push_back(c);

    SafeArray<BaseObject*> out;
    out.push_back(fakeObject(42)); // appended to, not replaced
    // Gives one result per handle and keeps null in place, so out[1 + i] belongs to refs[i]: one
    // old element and four new make five.
    server().getObjectListV2(refs, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], fakeObject(42));
    EXPECT_EQ(out[1], fakeObject(1));
    EXPECT_EQ(out[2], nullptr);
    EXPECT_EQ(out[3], nullptr);
    EXPECT_EQ(out[4], fakeObject(3));

    SafeArray<BaseObject*> live;
    // Dead and out-of-range handles are dropped here, so positions no longer match those in refs.
    server().getObjectListNoNull(refs, live);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0], fakeObject(1));
    EXPECT_EQ(live[1], fakeObject(3));
}

TEST_F(IdServerTest, BaseObjectListGroupsByThreadAndResolvesListByList) {
    EngineWorker loader(eThread_AsyncScene);
    ASSERT_TRUE(loader.started());
    const ObjectRef m1 = server().registerObject(fakeObject(1));
    ObjectRef s1, s2;
    loader.run([&] {
        s1 = server().registerObject(fakeObject(11));
        s2 = server().registerObject(fakeObject(12));
    });
    const ObjectRef m2 = server().registerObject(fakeObject(2));

    BaseObjectList list;
    // Handles are grouped by slot in order of first appearance: slot 0 holds m1, m2 and slot 6
    // holds s1, s2. getSlot(i) turns a group's position into its thread slot.
    list.addObject(m1);
    list.addObject(s1);
    list.addObject(m2);
    list.addObject(s2);
    ASSERT_EQ(list.getSlotCount(), 2u);
    EXPECT_EQ(list.getSlot(0), 0u);
    EXPECT_EQ(list.getSlot(1), 6u);
    EXPECT_EQ(list.getRefList(0).size(), 2u);
    EXPECT_EQ(list.getRefList(1).size(), 2u);
    EXPECT_EQ(list.getObjectCount(), 4u);

    server().unregisterObject(m2);
    loader.run([&] { server().unregisterObject(s1); });

    list.getResult().push_back(fakeObject(77)); // emptied by a null output
    server().getObjectListNoNullV2(list, nullptr);
    ASSERT_EQ(list.getResult().size(), 2u);
    EXPECT_EQ(list.getResult()[0], fakeObject(1));
    EXPECT_EQ(list.getResult()[1], fakeObject(12));

    SafeArray<BaseObject*> out;
    server().getObjectListV2(list, &out);
    ASSERT_EQ(out.size(), 4u);
    // Results follow the groups, not the order of adding: m1, m2, s1, s2. With m2 and s1 released,
    // the two nulls lie side by side.
    EXPECT_EQ(out[0], fakeObject(1));
    EXPECT_EQ(out[1], nullptr);
    EXPECT_EQ(out[2], nullptr);
    EXPECT_EQ(out[3], fakeObject(12));
    EXPECT_EQ(list.getResult().size(), 2u) << "an explicit output leaves the result array alone";

    // The two earlier results are replaced, not extended: four handles give four entries, nulls
    // included.
    server().getObjectListV2(list, nullptr);
    EXPECT_EQ(list.getResult().size(), 4u);
}

TEST(BaseObjectListTest, DuplicatesAndUnorderedRemoval) {
    BaseObjectList list;
    // Adding and removing work on the bits of the handles alone, so this test needs no server and
    // the handles need not be live.
    const ObjectRef r1(refOf(0, 10, 1)), r2(refOf(0, 11, 1)), r3(refOf(0, 12, 1)), r4(refOf(0, 13, 1));
    list.addObject(r1, 0);
    list.addObject(r1, 0);
    EXPECT_EQ(list.getRefList(0).size(), 1u) << "0: a handle already there is ignored";
    list.addObject(r1, 1);
    EXPECT_EQ(list.getRefList(0).size(), 2u) << "1: appended again";

    BaseObjectList l2;
    for (ObjectRef r : {r1, r2, r3, r4})
        l2.addObject(r);
    // r1, r2, r3, r4 becomes r1, r4, r3. Nothing is shifted, but the order changes, so positions
    // must not be kept across a removal.
    l2.removeObject(r2);
    BaseObjectList::RefList const& refs = l2.getRefList(0);
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0], r1);
    EXPECT_EQ(refs[1], r4) << "the last handle takes the removed one's place";
    EXPECT_EQ(refs[2], r3);

    l2.removeObject(ObjectRef(refOf(0, 99, 1))); // not there
    // Asking for a slot the list does not have must not create one, so the slot count stays at 1.
    l2.removeObject(ObjectRef(refOf(5, 10, 1))); // slot not there
    EXPECT_EQ(l2.getObjectCount(), 3u);
    EXPECT_EQ(l2.getSlotCount(), 1u);
}

// A list rebuilt every frame from a source one handle longer each time (the
// world's active objects as spawns come): its storage doubles when it
// grows, so 200 frames take a handful of blocks, not one a frame, and it
// still holds the source's handles in order.
TEST(BaseObjectListTest, AListMergedAgainEachFrameGrowsInFewSteps) {
    BaseObjectList source;
    BaseObjectList merged;
    std::vector<u32> capacities;
    for (u32 frame = 1; frame <= 200; ++frame) {
        source.addObject(ObjectRef(refOf(0, frame, 1)));
        // Merging does not look for duplicates, so without the clear the handles of earlier frames
        // would pile up.
        merged.clear();
        merged.mergeArray(source);
        ASSERT_EQ(merged.getRefList(0).size(), frame);
        const u32 capacity = merged.getRefList(0).capacity();
        // Records changes of capacity only. Growing to the exact size needed would give up to 200
        // different values here.
        if (capacities.empty() || capacities.back() != capacity)
            capacities.push_back(capacity);
    }
    // Doubling from 1 passes 1, 2, 4, 8, 16, 32, 64, 128 and 256, which makes nine capacities to
    // hold 200 handles.
    EXPECT_LE(capacities.size(), 9u) << "one growth a doubling";
    for (u32 i = 0; i < 200; ++i)
        EXPECT_EQ(merged.getRefList(0)[i], ObjectRef(refOf(0, i + 1, 1)));
}

TEST(BaseObjectListTest, ClearMergeAndTheNinthSlot) {
    BaseObjectList list;
    for (u32 s = 0; s < 9; ++s)
        list.addObject(ObjectRef(refOf(s, 1, 1)));
    EXPECT_EQ(list.getSlotCount(), 8u) << "a ninth thread slot is not kept";
    for (u32 s = 0; s < 8; ++s)
        EXPECT_EQ(list.getSlot(s), s);
    EXPECT_EQ(list.getObjectCount(), 8u);

    list.getResult().push_back(fakeObject(5));
    list.clear();
    EXPECT_EQ(list.getSlotCount(), 0u);
    EXPECT_EQ(list.getObjectCount(), 0u);
    EXPECT_EQ(list.getResult().size(), 1u) << "clear keeps the result array";

    // After a clear the first new slot starts an empty reference list.
    list.addObject(ObjectRef(refOf(6, 2, 1)));
    ASSERT_EQ(list.getSlotCount(), 1u);
    EXPECT_EQ(list.getRefList(0).size(), 1u);

    BaseObjectList other;
    other.addObject(ObjectRef(refOf(0, 3, 1)));
    other.addObject(ObjectRef(refOf(6, 2, 1))); // duplicate of list's handle
    other.addObject(ObjectRef(refOf(6, 4, 1)));
    other.addObject(ObjectRef(refOf(13, 1, 1)));
    // Removing a slot's last handle keeps the slot, which gives the merge below an empty group to
    // pass over.
    other.removeObject(ObjectRef(refOf(13, 1, 1))); // slot 13 stays, its list empty
    list.mergeArray(other);
    ASSERT_EQ(list.getSlotCount(), 2u) << "empty lists of the other are skipped";
    EXPECT_EQ(list.getSlot(0), 6u);
    EXPECT_EQ(list.getSlot(1), 0u) << "a new slot goes to the end";
    // The slot 6 group had index 2 and is given 2 and 4, so it now holds 2, 2, 4. Groups are
    // matched by thread slot, not by position: slot 6 is second in the other list but first here.
    ASSERT_EQ(list.getRefList(0).size(), 3u) << "merging does not look for duplicates";
    EXPECT_EQ(list.getRefList(0)[1], ObjectRef(refOf(6, 2, 1)));
    EXPECT_EQ(list.getRefList(0)[2], ObjectRef(refOf(6, 4, 1)));
    EXPECT_EQ(list.getRefList(1)[0], ObjectRef(refOf(0, 3, 1)));

    // Four handles become eight. The counts have to be taken before appending, as a loop that kept
    // reading its own growing size would not end.
    list.mergeArray(list); // into itself: every handle once more
    EXPECT_EQ(list.getObjectCount(), 8u);
}
