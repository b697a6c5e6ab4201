#pragma once
// The one record of the loads of outside data that failed in the run. Every
// reader whose load fails (a resource, a template, a start-up file, a
// frieze configuration, the atlas container, a console picture, a save)
// adds the file and why here, from any thread; the program names each entry
// once on stderr ("zok: <file>: <reason>"), counts them in its closing
// report, and a run that saw one exits 1. A reader that falls back to a
// default still adds the file it could not load.
//
// The same file with the same reason counts once (a resource tried again
// each frame is one failure). Nothing here allocates: the first Capacity
// entries are kept word for word, later ones are counted only, and texts
// longer than their field are cut.
//
// Adding takes a lock of its own that nests with nothing: call it from under
// any other lock, never from the listener of another report.
#include "core/archive/ReadFailure.h"
#include "core/types.h"

namespace ZOK {

class LoadFailureLog {
public:
    // Where the file was looked for, which the program uses to say more
    // about a file that is not there: Cooked for a file found through the
    // file manager (the bundles first, then the disc, by its cooked name),
    // Disc for a file of the disc read as it is (a start-up file, a console
    // picture), Storage for a file of the console's storage.
    enum class Where : u8 { Cooked, Disc, Storage };

    static constexpr u32 Capacity = 256;
    // A file of the storage is named with its host path behind it.
    static constexpr u32 FileChars = 512;
    static constexpr u32 WhatChars = 64;
    static constexpr u32 ReasonChars = 256;

    struct Entry {
        char file[FileChars];     // as the data or the program names it
        char what[WhatChars];     // "the alias file", "a frieze configuration"; may be empty
        char reason[ReasonChars]; // the whole reason, one line
        Where where;
        ReadFailureCause cause; // CannotOpen for a file that did not open; None when the reader gave a text only
    };

    // A failed read: the reason is "Missing file: <file>" when the file did
    // not open (CannotOpen), otherwise "damaged: <what> does not read
    // (<formatReadFailure>)".
    static void add(const char* file, const char* what, const ReadFailure& failure, Where where = Where::Cooked);
    // A reason of the reader's own words ("cannot read (it is 4096 x 4096,
    // ...)"); what may be null.
    static void add(const char* file, const char* what, const char* reason, Where where = Where::Cooked);

    // Entries added since the start (or the last clear), the repeated ones
    // not counted again.
    static u32 getCount();
    // The different files among them.
    static u32 getFileCount();
    // Entry index (0 first) when it is kept; false past the kept ones.
    static bool get(u32 index, Entry& out);
    // Whether some entry names that file.
    static bool hasFile(const char* file);
    // The first kept entry that names that file; false when none does.
    static bool findFile(const char* file, Entry& out);

    // Forgets every entry (tests; the program starts empty).
    static void clear();
};

} // namespace ZOK
