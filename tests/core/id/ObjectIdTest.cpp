// ObjectId ordering, the packed Time word, and the id server's layout,
// counter and user id.
#include <gtest/gtest.h>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "core/id/ObjectId.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/StringID.h"
#include "core/system/Time.h"

using namespace ZOK;

namespace {

// The server takes its clock as a plain function pointer, so the time that fixedTime hands out has
// to live in this global. A test sets it before generating ids; the clock then stands still and
// whole ids can be predicted.
Time g_fixedTime;
void fixedTime(Time& out) { out = g_fixedTime; }

} // namespace

TEST(ObjectIdTest, InvalidByDefaultAndOrderedAsOne64BitNumber) {
    const ObjectId none;
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.getHigh(), 0xFFFFFFFFu);
    EXPECT_EQ(none.getLow(), 0xFFFFFFFFu);
    EXPECT_EQ(none, ObjectId::Invalid);
    // isValid has to look at both words: a single word of all ones still belongs to a usable id.
    EXPECT_TRUE(ObjectId(0xFFFFFFFFu, 0).isValid());
    EXPECT_TRUE(ObjectId(0, 0xFFFFFFFFu).isValid());

    // The low word of a is the largest there is and that of b the smallest, so comparing low words
    // first would put b before a.
    const ObjectId a(1, 0xFFFFFFFFu), b(2, 0), c(2, 1);
    EXPECT_LT(a, b) << "the high word decides first";
    EXPECT_LT(b, c);
    EXPECT_GT(c, a);
    EXPECT_LE(b, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(c.getValue(), 0x0000000200000001ull);
    EXPECT_EQ(ObjectId(0x123456789ABCDEF0ull), ObjectId(0x12345678u, 0x9ABCDEF0u));
}

// From bit 0 up the word holds year (11 bits), month (3), day (4), hour (4), minute (5) and second
// (5). 0xF52BDFDB & 0x7FF is 0x7DB = 2011, and the top five bits, 11110, are 30. Seconds sit on
// top, so raw values do not sort by time.
TEST(ObjectIdTest, TimeWordPacksEachFieldInItsBits) {
    const Time t = Time::make(2011, 3, 15, 10, 20, 30);
    EXPECT_EQ(t.getValue(), 0xF52BDFDBu);
    EXPECT_EQ(t.getYear(), 2011u);
    EXPECT_EQ(t.getMonth(), 3u);
    EXPECT_EQ(t.getDay(), 15u);
    EXPECT_EQ(t.getHour(), 10u);
    EXPECT_EQ(t.getMinute(), 20u);
    EXPECT_EQ(t.getSecond(), 30u);

    // Values keep only the low bits of their field.
    const Time cut = Time::make(2011, 12, 31, 23, 59, 59);
    // Month 12 is binary 1100 and keeps 100 = 4; minute 59 is 111011 and keeps 11011 = 27.
    EXPECT_EQ(cut.getMonth(), 4u);
    EXPECT_EQ(cut.getDay(), 15u);
    EXPECT_EQ(cut.getHour(), 7u);
    EXPECT_EQ(cut.getMinute(), 27u);
    EXPECT_EQ(cut.getSecond(), 27u);
}

TEST(ObjectIdTest, ConsoleTimeTakesTheCalendarWithA1BasedMonth) {
    const int wasVirtual = HostGetConfig()->virtualClock;
    HostSetVirtualClock(1);
    OSCalendarTime td;
    // The clock is read here and again inside getConsoleTime, and both reads must give the same
    // second for the words to match.
    OSTicksToCalendarTime(OSGetTime(), &td);
    Time t;
    getConsoleTime(t);
    HostSetVirtualClock(wasVirtual);
    EXPECT_EQ(
        t.getValue(),
        Time::make(u32(td.year), u32(td.mon + 1), u32(td.mday), u32(td.hour), u32(td.min), u32(td.sec)).getValue());
    EXPECT_GE(t.getMonth(), 1u);
}

TEST(ObjectIdTest, LayoutForAFixedTime) {
    const Time t = Time::make(2011, 3, 15, 10, 20, 30);
    // The low word splits into 3, 5, 6, 6 and 12 bits, so hour, minute and second get more room
    // than in Time's own word.
    const ObjectId id = ObjectIdServer::makeObjectId(0x801, t, 5);
    // High: 0x801 in bits 21-10, 1 in bits 9-6, 3 in bits 5-0.
    EXPECT_EQ(id.getHigh(), 0x00200443u);
    // Low: 7, 10, 20, 30 and 5 from the top.
    EXPECT_EQ(id.getLow(), 0xEA51E005u);
}

// The offset counts from 2010. For 2026 it would be 16, which does not fit four bits and would
// spill into bit 10, the lowest bit of the user id, so it stops at 15. Years before 2010 stop at 0
// instead of wrapping.
TEST(ObjectIdTest, YearOffsetIsHeldToFourBits) {
    struct Case {
        u32 year, offset;
    } const cases[] = {{2005, 0}, {2009, 0}, {2010, 0}, {2011, 1}, {2025, 15}, {2026, 15}, {2030, 15}, {0, 0}};
    for (Case const& c : cases) {
        const ObjectId id = ObjectIdServer::makeObjectId(0, Time::make(c.year, 1, 1, 0, 0, 0), 0);
        EXPECT_EQ((id.getHigh() >> 6) & 0xFu, c.offset) << c.year;
        EXPECT_EQ(id.getHigh() >> 10, 0u) << "bits above the user id stay 0";
    }
}

TEST(ObjectIdTest, ServerCountsMasksAndNeedsAClock) {
    ObjectIdServer server;
    EXPECT_EQ(ObjectIdServer::instance(), &server);
    EXPECT_EQ(server.getUserId(), 0u);
    EXPECT_EQ(server.getCounter(), 0u);
    // No system adapter has given its clock: no ids are made.
    EXPECT_EQ(server.getTimeFunction(), nullptr);
    EXPECT_FALSE(server.generateObjectId().isValid());
    EXPECT_EQ(server.getCounter(), 0u);

    // Only the low 12 bits of a user id are kept, so a full 32-bit name hash can be passed in.
    server.setUserId(StringID("user").getId());
    EXPECT_EQ(server.getUserId(), 0x801u);
    server.setUserId(0xFFFFF123u);
    EXPECT_EQ(server.getUserId(), 0x123u);
    server.setUserId(0x801);

    g_fixedTime = Time::make(2011, 3, 15, 10, 20, 30);
    server.setTimeFunction(&fixedTime);
    // Five calls use up counter values 0 to 4. The next id carries 5 and leaves the counter at 6,
    // because the value is used first and then advanced.
    for (u32 i = 0; i < 5; ++i)
        server.generateObjectId();
    const ObjectId id = server.generateObjectId();
    EXPECT_EQ(id, ObjectId(0x00200443u, 0xEA51E005u));
    EXPECT_EQ(server.getCounter(), 6u);

    // Without a clock the id is invalid and the counter stays.
    server.setTimeFunction(nullptr);
    EXPECT_FALSE(server.generateObjectId().isValid());
    EXPECT_EQ(server.getCounter(), 6u);
}

// The counter has 12 bits, so one user gets at most 4096 different ids from one clock value. The
// 4097th repeats the first here because the fixed clock never reaches another second.
TEST(ObjectIdTest, CounterWrapsAfter4096Ids) {
    ObjectIdServer server;
    g_fixedTime = Time::make(2012, 6, 1, 8, 0, 0);
    server.setTimeFunction(&fixedTime);
    const ObjectId first = server.generateObjectId();
    EXPECT_EQ(first.getLow() & 0xFFFu, 0u);
    ObjectId previous = first;
    for (u32 i = 1; i < 4096; ++i) {
        const ObjectId id = server.generateObjectId();
        ASSERT_EQ(id.getLow() & 0xFFFu, i);
        ASSERT_NE(id, previous);
        previous = id;
    }
    EXPECT_EQ(server.getCounter(), 0u);
    const ObjectId again = server.generateObjectId();
    EXPECT_EQ(again, first) << "the 4097th id reuses counter value 0";
    EXPECT_EQ(server.getCounter(), 1u);
}

TEST(ObjectIdTest, SingletonIsClearedOnlyByItsOwnInstance) {
    ObjectIdServer* a = new ObjectIdServer();
    ObjectIdServer* b = new ObjectIdServer();
    EXPECT_EQ(ObjectIdServer::instance(), b);
    // The newest server is the current one. Deleting an older one must leave the pointer alone, or
    // b would still exist but no longer be found.
    delete a;
    EXPECT_EQ(ObjectIdServer::instance(), b);
    delete b;
    EXPECT_EQ(ObjectIdServer::instance(), nullptr);
}
