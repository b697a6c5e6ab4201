#pragma once
// Text functions on data paths. A normalised path uses forward slashes, is
// in lower case and is relative to the file server's working depot.
#include "core/types.h"

namespace ZOK {

class String;
class String8;

class FilePath {
public:
    // Backslashes become "/", then A-Z become a-z.
    static String normalizePath(String const& path);
    static void normPath(String& path);

    // Copies src into dir with A-Z lowered, backslashes turned into "/" and
    // runs of slashes collapsed to one; the text after the last "/" (all of
    // it when there is none) goes into name, cut to nameSize - 1 characters;
    // dir is then cut right after its last "/" (empty when there is none).
    // dir must hold strlen(src) + 1 bytes.
    static void splitPathAndNormalize(char const* src, char* dir, char* name, unsigned nameSize);
    // The same into a dir buffer of dirSize bytes: a source whose normalised
    // form does not fit is cut to dirSize - 1 characters before the split.
    static void splitPathAndNormalize(char const* src, char* dir, char* name, unsigned nameSize, unsigned dirSize);

    // The normalised text up to and including its last "/", or empty.
    static String getDirectory(String const& path);
    // The text after the last "/" (only "/" separates, case kept), or all.
    static String getFilename(String const& path);
    // The text after the last "/" or backslash, up to that part's last ".".
    static String getFilenameWithoutExtension(String const& path);
    // What follows the last "." of getFilename, or empty.
    static String getExtension(String const& path);

    // Normalises the path, cuts its file name at the last "." (keeping the
    // dot unless ext starts with "."), or appends a "." when the name has
    // none and ext is neither empty nor starts with "."; then appends ext.
    // Only the file name is searched: a dot in a directory is left alone.
    static void changeExtension(String& path, String const& ext);
    // The same on 8-bit text; a null ext only cuts the extension off
    // (keeping the dot).
    static void changeExtension(String8& path, char const* ext);

    // True when the working depot is not empty and the path starts with it,
    // ignoring the case of A-Z and taking backslash and "/" as equal.
    static bool isAbsolute(String const& path);
    // Removes the working depot from the front of an absolute path; answers
    // whether it did.
    static bool transformToRelative(String& path);
};

} // namespace ZOK
