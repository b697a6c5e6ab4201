#pragma once
// Reads one file whole into a reading memory archive. Used by the readers of
// the small start-up files (aliases, localised texts, prefetch lists).
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class String;

// Opens `name` as given (no cooked-name translation: the file manager finds
// it in its bundles or on the disc), reads its bytes into a temporary buffer
// (memory category 9), closes the file and copies the bytes into `archive`
// as a reading archive with the cursor at 0. False, with `archive` emptied,
// when the file does not open, cannot be read whole or cannot be held.
bool readWholeFileToArchive(const String& name, ArchiveMemory& archive);

} // namespace ZOK
