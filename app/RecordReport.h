#pragma once
// The closing report of the program: for each manager and adapter of the
// singletons record, whether the record holds one, so that a manager the
// run lacks shows in the program's output.
#include <string>
#include <vector>

namespace ZOK {

struct RecordManager {
    const char* name;
    bool exists;
};

// Every manager and adapter member of the record, in the record's order
// (the empty slots of other platforms left out).
std::vector<RecordManager> listRecordManagers();

// Two lines, "zok: record managers up (N): a, b, ..." and "zok: record
// managers missing (N): x, ...".
std::string recordReport();

} // namespace ZOK
