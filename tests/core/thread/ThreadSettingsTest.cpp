/*
 * Checks the table of thread rows: its fixed values, the mapping from priority class to OS
 * priority, and the lookup of the calling thread by the OSThread recorded in a row. The table is
 * shared by the process, so tests that record a thread save the old pointers first and put them
 * back at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "core/thread/ThreadSettings.h"
#include "sdk/os/OS.h"

namespace {

using ZOK::ThreadSettings;

TEST(ThreadSettings, TableRows) {
    struct Row {
        const char* name;
        i32 priorityClass, osPriority;
        u32 stack, ids, text, text8;
    };
    // The order is part of the check: row i must carry engine index i, so LoadingSequence is row
    // 15. OS priorities follow from the class: 3 gives 16, 4 gives 15 and 5 gives 1.
    const Row expected[ThreadSettings::RowCount] = {
        {"MainThread", 3, 16, 0x10000, 16384, 16, 16}, {"MusicThread", 5, 1, 0x10000, 16, 4, 4},
        {"SCAdapter", 3, 16, 0x10000, 0, 4, 4},        {"TCPReceive_Package", 3, 16, 0x10000, 0, 0, 0},
        {"FileWatcher", 3, 16, 0x10000, 0, 4, 4},      {"ResourceManager_Run", 3, 16, 0x10000, 1024, 4, 4},
        {"runAsyncScene", 3, 16, 0x10000, 8192, 8, 8}, {"VideoCapture1", 3, 16, 0x10000, 0, 4, 4},
        {"VideoCapture2", 3, 16, 0x10000, 0, 4, 4},    {"VideoCapture3", 3, 16, 0x10000, 0, 4, 4},
        {"VideoCapture4", 3, 16, 0x10000, 0, 4, 4},    {"cookBackGround", 5, 1, 0x10000, 8192, 4, 4},
        {"taskManager", 3, 16, 0x8000, 16, 4, 4},      {"saveManager", 3, 16, 0x10000, 16, 4, 4},
        {"TRCManager", 5, 1, 0x10000, 0, 4, 4},        {"LoadingSequence", 4, 15, 0x10000, 16384, 16, 16},
    };
    for (int i = 0; i < ThreadSettings::RowCount; ++i) {
        const ThreadSettings& row = ThreadSettings::m_settings[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(row.m_name, expected[i].name);
        EXPECT_EQ(row.m_priorityClass, expected[i].priorityClass);
        EXPECT_EQ(ThreadSettings::osPriority(row.m_priorityClass), expected[i].osPriority);
        EXPECT_EQ(row.m_stackSize, expected[i].stack);
        EXPECT_EQ(row.m_initialIdCount, expected[i].ids);
        EXPECT_EQ(row.m_textSlots, expected[i].text);
        EXPECT_EQ(row.m_text8Slots, expected[i].text8);
        EXPECT_EQ(row.m_engineIndex, i);
        EXPECT_EQ(row.m_setIndex, 1);
    }
}

TEST(ThreadSettings, PriorityClassToOSPriority) {
    const i32 expected[] = {31, 30, 17, 16, 15, 1, 0};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(ThreadSettings::osPriority(c), expected[c]) << c;
    // Classes outside 0 to 6 fall back to 16, the priority of class 3.
    EXPECT_EQ(ThreadSettings::osPriority(7), 16);
    EXPECT_EQ(ThreadSettings::osPriority(-1), 16);
}

TEST(ThreadSettings, CurrentThreadIdMatchesRowsInOrder) {
    ThreadSettings& row3 = ThreadSettings::m_settings[3];
    ThreadSettings& row9 = ThreadSettings::m_settings[9];
    OSThread* const saved3 = row3.getOSThread();
    OSThread* const saved9 = row9.getOSThread();
    OSThread* const self = OSGetCurrentThread();
    // The calling thread must be in no row yet, or the lookups below could find that row instead
    // of 9 or 3.
    ASSERT_EQ(ThreadSettings::getCurrentThreadId(), ThreadSettings::NoRow);

    row9.setOSThread(self);
    EXPECT_EQ(ThreadSettings::getCurrentThreadId(), 9);
    row3.setOSThread(self); // a second start on another row: the first row wins
    EXPECT_EQ(ThreadSettings::getCurrentThreadId(), 3);

    // The clear goes through when the row still holds the given thread and is refused otherwise,
    // so a late clear cannot wipe out a newer thread.
    EXPECT_FALSE(row3.clearOSThreadIf(nullptr));
    EXPECT_TRUE(row3.clearOSThreadIf(self));
    EXPECT_EQ(row3.getOSThread(), ThreadSettings::NoThread());
    EXPECT_EQ(ThreadSettings::getCurrentThreadId(), 9);

    row3.setOSThread(saved3);
    row9.setOSThread(saved9);
}

TEST(ThreadSettings, MainThreadIsTheRecordedOneOrAnyBeforeOneIsRecorded) {
    ThreadSettings& main = ThreadSettings::m_settings[ZOK::eThread_Main];
    OSThread* const saved = main.getOSThread();
    bool otherIsMain = false;

    // With no main thread recorded, the test thread and a second thread both count as the main
    // one.
    main.setOSThread(ThreadSettings::NoThread());
    EXPECT_TRUE(ThreadSettings::isMainThread());
    std::thread([&] { otherIsMain = ThreadSettings::isMainThread(); }).join();
    EXPECT_TRUE(otherIsMain);

    main.setOSThread(OSGetCurrentThread());
    EXPECT_TRUE(ThreadSettings::isMainThread());
    std::thread([&] { otherIsMain = ThreadSettings::isMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);

    main.setOSThread(saved);
}

} // namespace
