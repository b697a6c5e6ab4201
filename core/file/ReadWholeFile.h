#pragma once
// Reads one file whole into a reading memory archive. Used by the readers of
// the small start-up files (aliases, localised texts, prefetch lists), and,
// for a file already open, by the scene, animation and frieze configuration
// file readers; and names a cooked file that did not read in the run's
// failure record.
#include "core/archive/ReadFailure.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class File;
class String;
class String8;

// Reads an open file in one read straight into archive, made a reading
// archive of exactly the file's length (the archive's own buffer, memory
// category 59). None when it did; TooShort for an empty file, OutOfMemory
// for a length that cannot be held, CannotRead when the read delivers less.
// The caller closes the file.
ReadFailureCause readOpenFileToArchive(File& file, ArchiveMemory& archive);

// Opens `name` as given (no cooked-name translation: the file manager finds
// it in its bundles or on the disc), reads its bytes into a temporary buffer
// (memory category 9), closes the file and copies the bytes into `archive`
// as a reading archive with the cursor at 0. False, with `archive` emptied,
// when the file does not open, cannot be read whole or cannot be held.
bool readWholeFileToArchive(const String& name, ArchiveMemory& archive);

} // namespace ZOK
