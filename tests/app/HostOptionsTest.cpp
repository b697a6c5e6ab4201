/*
 * Runs checkEngineOptions over a table of command lines and checks both its verdict and its error
 * text. Entries are key=value pairs split by semicolons. A row without an error text must be
 * accepted, and any other must be refused with a message that contains the row's text. The later
 * rows fix how entries are picked out: key case, an entry with two equals signs, and a key given
 * twice.
 */
#include "app/HostOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace ZOK {
namespace {

// The engine options the framework reads, checked before start-up: a value
// it can use passes, any other is refused with the key, the value and what
// the key takes.
TEST(HostOptionsTest, EngineOptionsTheFrameworkCannotUseAreRefusedWithKeyValueAndWhatTheyTake) {
    // The error is matched as a piece of the message, so one row for a key can hold the full
    // sentence and the others just the part that matters to them, such as the quoted value for
    // fps=0.
    const struct {
        const char* name;
        const char* commandLine;
        const char* error; // null: accepted
    } rows[] = {
        {"no options", "", nullptr},
        {"the map alone", "world/demo/demo_level.isc", nullptr},
        {"usable numbers", "fastexit=0;language=3;assert=-1;fps=30;port=1001;waitvbl=-1;notrc=2", nullptr},
        {"the console's language", "language=13", nullptr},
        {"a fractional rate", "fps=0.5", nullptr},
        {"the highest rate", "fps=1000", nullptr},
        {"an unknown key is the warning's, not refused", "foo=zz", nullptr},
        {"text options take any text", "graphic=opengl;cheats=yes;root=data", nullptr},
        {"a language past the table", "language=999",
         "the engine option language takes a language from 0 to 12, or 13 for the console's, not \"999\""},
        {"a negative language", "language=-1", "the engine option language takes a language from 0 to 12"},
        {"an assertion mask of letters", "assert=zz",
         "the engine option assert takes an assertion mask from 0 to 4294967295, or -1 for every assertion, not "
         "\"zz\""},
        {"an assertion mask past 32 bits", "assert=4294967296", "the engine option assert takes"},
        {"a rate far past any display", "fps=1e30",
         "the engine option fps takes a loop rate above 0 and at most 1000 frames a second, not \"1e30\""},
        {"a rate of 0", "fps=0", "not \"0\""},
        {"a rate that is not a number", "fps=nan", "not \"nan\""},
        {"a rate with text after it", "fps=30hz", "not \"30hz\""},
        {"an empty rate", "fps=", "not \"\""},
        {"an exit code past 255", "fastexit=256", "the engine option fastexit takes an exit code from 0 to 255"},
        {"a port of letters", "port=http", "the engine option port takes a whole number from 0 to 4294967295"},
        {"a key in capitals is the same key", "LANGUAGE=40", "the engine option language takes"},
        {"the key between the last two equals signs", "x=language=40", "the engine option language takes"},
        {"only the first entry of a key is read", "language=1;language=999", nullptr},
        {"the first entry read is the one refused", "language=999;language=1", "not \"999\""},
    };
    // The checks are EXPECTs, so a failing row doesn't hide the rows after it.
    for (const auto& row : rows) {
        // Fresh for each row, so a message left by one refusal can't satisfy the next.
        std::string error;
        const bool accepted = checkEngineOptions(row.commandLine, error);
        // A null text can't be passed to find below, so accepted rows end here.
        if (!row.error) {
            EXPECT_TRUE(accepted) << row.name << ": " << error;
            continue;
        }
        EXPECT_FALSE(accepted) << row.name;
        EXPECT_NE(error.find(row.error), std::string::npos) << row.name << ": " << error;
    }
}

} // namespace
} // namespace ZOK
