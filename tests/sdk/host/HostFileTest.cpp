/*
 * Checks how host files are read: a regular file comes back whole within a byte limit, and
 * anything else is refused with a cause that says what was found. Each test works in a temporary
 * folder of its own, made before it and removed with its contents afterwards. One test calls the
 * reader directly over a table of file kinds; the other goes through the controllers' script
 * loader, which puts its own noun in the refusal and also reports lines it cannot parse.
 */
#include "sdk/host/HostFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/wpad/WPADHost.h"

namespace {

namespace fs = std::filesystem;

class HostFileTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zok_hostfile_test_XXXXXX";
        // mkdtemp writes the final name over the X's, so the template must be a writable array and
        // is copied to m_root only afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string put(const char* name, const std::string& bytes) {
        const std::string path = m_root + "/" + name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The read's answer and cause.
    static int readFile(const std::string& path, size_t maxBytes, std::string& text, std::string& cause) {
        char* data = nullptr;
        size_t size = 0;
        char error[160] = "";
        const int ok = HostReadRegularFile(path.c_str(), "a script", maxBytes, &data, &size, error, sizeof(error));
        // A refused file and an empty one both give an empty text here; only the returned answer
        // and the cause tell them apart.
        text = data ? std::string(data, size) : std::string();
        cause = error;
        free(data);
        return ok;
    }

    std::string m_root;
};

TEST_F(HostFileTest, ARegularFileReadsWholeAndEveryOtherKindIsRefusedWithWhatItIs) {
    const std::string fifo = m_root + "/pads.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct {
        const char* name;
        std::string path;
        int ok;
        const char* cause;
        const char* text;
    } const cases[] = {
        {"regular", put("a.txt", "0 0 connect\n"), 1, "", "0 0 connect\n"},
        {"empty", put("empty.txt", ""), 1, "", ""},
        {"missing", m_root + "/none.txt", 0, "cannot open (No such file or directory)", ""},
        {"folder", m_root, 0, "is a directory, not a script", ""},
        // Opening it would wait for a writer: refused before it is opened.
        {"FIFO", fifo, 0, "is a FIFO, not a script", ""},
        {"device", "/dev/null", 0, "is a character device, not a script", ""},
        {"too large", put("big.txt", std::string(65, 'x')), 0, "is larger than 64 bytes", ""},
    };
    for (const auto& c : cases) {
        std::string text, cause;
        // The limit is 64 bytes, so the 65 bytes of big.txt are just one too many.
        EXPECT_EQ(readFile(c.path, 64, text, cause), c.ok) << c.name;
        EXPECT_EQ(cause, c.cause) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(HostFileTest, TheControllersScriptFileRefusesAFifoAtOnce) {
    const std::string fifo = m_root + "/pads.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    char error[160] = "";
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // here instead of failing it.
    EXPECT_EQ(WPADHostLoadScriptFile(fifo.c_str(), error, sizeof(error)), 0);
    EXPECT_STREQ(error, "is a FIFO, not a controllers' script");
    EXPECT_EQ(WPADHostLoadScriptFile(m_root.c_str(), error, sizeof(error)), 0);
    EXPECT_STREQ(error, "is a directory, not a controllers' script");
    // This file can be read, so the refusal comes from parsing: Q is not a button name.
    EXPECT_EQ(WPADHostLoadScriptFile(put("bad.txt", "5 0 buttons Q\n").c_str(), error, sizeof(error)), 0);
    EXPECT_NE(std::string(error).find("line 1"), std::string::npos) << error;
}

} // namespace
