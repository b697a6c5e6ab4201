#pragma once
// Failed reads of cooked files, named in the run's failure record with what
// the file manager knows of the file.
#include "core/archive/ReadFailure.h"
#include "core/types.h"

namespace ZOK {

class String;
class String8;

// Adds a cooked file that did not read to the run's failure record
// (core/file/LoadFailureLog.h) under its data path `name`; `cooked` is the
// name it was opened by and `what` says what it is ("a frieze
// configuration"). A file that did not open (CannotOpen) is "Missing file:
// <name>" when the file manager does not find it, and "cannot read (<why>)"
// when it lists the file but cannot hand its bytes out (a copy past the end
// of its bundle); any other failure is the reader's cause.
void reportCookedReadFailure(const String8& name, const String& cooked, const char* what, const ReadFailure& failure);
// The same for a file that read whole but holds `left` bytes after its
// end, at byte `at`: "damaged: <what> does not read (<left> bytes past its
// end at byte <at>)".
void reportBytesPastEnd(const String8& name, const char* what, u32 left, u32 at);

} // namespace ZOK
