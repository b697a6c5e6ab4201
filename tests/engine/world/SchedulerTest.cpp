// The scheduler runs pushed jobs at once; world files are recognised by
// their extension but never read.
#include "engine/world/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/world/WorldFile.h"

namespace {

using namespace ZOK;

// Kept outside the job so that the counts can still be read once the job has been deleted.
// lastArgument starts at -1 to tell a job that never ran from one run with 1.
struct JobLog {
    int executed = 0;
    int lastArgument = -1;
    int destroyed = 0;
    int synchronized = 0;
};

// Holds its log by reference, so the log must outlive the job.
class CountingJob : public Job {
public:
    explicit CountingJob(JobLog& log) : m_log(log) {}
    ~CountingJob() override { ++m_log.destroyed; }
    void execute(int argument) override {
        ++m_log.executed;
        m_log.lastArgument = argument;
    }
    void synchronize() override { ++m_log.synchronized; }
    // The base class answers 0. Answering 1 makes the zero synchronize count below meaningful, as
    // this job does ask for it.
    i32 needsSynchronize() const override { return 1; }

private:
    JobLog& m_log;
};

class SchedulerTest : public ::testing::Test {
protected:
    // Also runs after a test that has already destroyed the scheduler, so every test here starts
    // without an instance.
    void TearDown() override { Scheduler::destroySingleton(); }
};

TEST_F(SchedulerTest, APushedJobRunsAtOnceAndIsDeletedUnlessKept) {
    Scheduler::initSingleton();
    Scheduler* scheduler = Scheduler::m_Instance;
    ASSERT_NE(scheduler, nullptr);
    Scheduler::initSingleton();
    EXPECT_EQ(Scheduler::m_Instance, scheduler) << "made once";

    JobLog log;
    scheduler->pushJob(new CountingJob(log));
    EXPECT_EQ(log.executed, 1);
    EXPECT_EQ(log.lastArgument, 1);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.synchronized, 0) << "the scheduler never synchronizes";

    JobLog keptLog;
    CountingJob* kept = new CountingJob(keptLog);
    // Without the keep flag the first push would delete the job, and the second push would use a
    // dead pointer.
    kept->setKeep(1);
    scheduler->pushJob(kept);
    scheduler->pushJob(kept);
    EXPECT_EQ(keptLog.executed, 2);
    EXPECT_EQ(keptLog.destroyed, 0);
    // destroy ignores the keep flag, which only stops the scheduler from deleting the job after
    // its run.
    Job::destroy(kept);
    EXPECT_EQ(keptLog.destroyed, 1);

    // Both calls must accept null.
    scheduler->pushJob(nullptr);
    scheduler->destroyJob(nullptr);
}

TEST_F(SchedulerTest, JobsAreDestroyedWithOrWithoutAScheduler) {
    Job plain;
    EXPECT_EQ(plain.getTag(), 0xFFFFFFFFu);
    EXPECT_EQ(plain.needsSynchronize(), 0);
    EXPECT_EQ(plain.isKept(), 0);

    JobLog log;
    Job::destroy(new CountingJob(log)); // before the scheduler exists
    EXPECT_EQ(log.destroyed, 1);
    Scheduler::initSingleton();
    Job::destroy(new CountingJob(log));
    EXPECT_EQ(log.destroyed, 2);
    Scheduler::destroySingleton();
    EXPECT_EQ(Scheduler::m_Instance, nullptr);
    Job::destroy(new CountingJob(log)); // after it is gone
    EXPECT_EQ(log.destroyed, 3);
    Job::destroy(nullptr);

    CountingJob* kept = new CountingJob(log);
    kept->setKeep(1);
    // Unlike destroy, destroySelf respects the keep flag: the count stays at 3 here and reaches 4
    // only once the flag is cleared. No scheduler exists at this point.
    Job::destroySelf(kept);
    EXPECT_EQ(log.destroyed, 3);
    Job::destroySelf(nullptr);
    kept->setKeep(0);
    Job::destroySelf(kept);
    EXPECT_EQ(log.destroyed, 4);
}

struct ProjectLog {
    int applied = 0;
    int destroyed = 0;
};

// The log is optional because CreateNewObject builds an instance without one, hence the null
// checks.
class TestProjectData : public Interface_WorldFile_ProjectData {
    ZOK_DECLARE_CLASS_CRC(TestProjectData, Interface_WorldFile_ProjectData)

public:
    explicit TestProjectData(ProjectLog* log = nullptr) : m_log(log) {}
    ~TestProjectData() override {
        if (m_log)
            ++m_log->destroyed;
    }
    TestProjectData* CreateNewObject() const override { return new TestProjectData(); }
    void Serialize(CSerializerObject*, ESerializeFlags) override {}
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    void applySettings() override {
        if (m_log)
            ++m_log->applied;
    }

private:
    ProjectLog* m_log;
};

TEST(WorldFileTest, SettingsComeFromTheProjectDataThatTheFileOwns) {
    EXPECT_EQ(Interface_WorldFile_ProjectData::GetClassCRCStatic(), 0x22D8BB3Du);
    EXPECT_TRUE(Interface_WorldFile_ProjectData::IsClassCRCStatic(0x22D8BB3Du));
    EXPECT_FALSE(Interface_WorldFile_ProjectData::IsClassCRCStatic(0xBFC64EFBu)) << "not a BaseObject";

    // Declared outside the block so that the file's destructor can still count into it.
    ProjectLog log;
    {
        WorldFile file;
        EXPECT_EQ(file.getProjectData(), nullptr);
        EXPECT_TRUE(file.getScenePath().isEmpty());
        file.applySettings(); // nothing to apply
        // The file takes ownership, so the test never deletes what it passes in.
        file.setProjectData(new TestProjectData(&log));
        file.applySettings();
        EXPECT_EQ(log.applied, 1);
        file.setProjectData(new TestProjectData(&log));
        EXPECT_EQ(log.destroyed, 1) << "the previous data is deleted";
    }
    // One deletion came from the replacement, the second from the file's destructor at the end of
    // the block.
    EXPECT_EQ(log.destroyed, 2) << "the file deletes its data";
}

TEST(WorldFileTest, WorldFilesAreRecognisedButNotRead) {
    struct Case {
        const char* path;
        bool worldFile;
    };
    // Case does not matter, the dot is required ("world/isd" fails), and only the last extension
    // counts ("level.isd.bak" fails).
    const Case cases[] = {
        {"world/level_01.isd", true}, {"WORLD/Level_01.ISD", true},   {"world/level_01.isc", false},
        {"world/isd", false},         {"world/level.isd.bak", false}, {"", false},
    };
    for (const Case& c : cases) {
        const Path path(c.path);
        EXPECT_EQ(WorldFile::isWorldFilePath(path), c.worldFile) << c.path;
        // Null is expected for every row, including the two recognised paths.
        EXPECT_EQ(WorldFile::createFromPath(path), nullptr) << c.path;
    }
    WorldFile file;
    EXPECT_FALSE(file.readFromFile(Path("world/level_01.isd")));
}

} // namespace
