/*
 * Rewrites and cuts path text: folds case and separators, splits directory from file name, swaps
 * extensions and strips the working depot from the front. The String functions build on the small
 * searches in the unnamed namespace, whereas the char-buffer split does its folding in one pass
 * over caller memory. The depot tests ask the FileServer singleton at each call, so their answer
 * depends on whether it exists and has a depot set.
 */
#include "core/file/FilePath.h"

#include <cstring>

#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace ZOK {

namespace {

// Index of the last unit that is "/" (or a backslash when `backslash`), -1
// when there is none.
i32 lastSeparator(String const& path, bool backslash) {
    u16 const* units = path.cStr();
    // The test reads i before decrementing it, so the unsigned index stops at 0 without wrapping
    // into the body, and an empty path skips the loop.
    for (u32 i = path.getLen(); i-- > 0;)
        if (units[i] == u16('/') || (backslash && units[i] == u16('\\')))
            return i32(i);
    return -1;
}

// The units of path from `from` to its end.
String tail(String const& path, u32 from) {
    u32 const len = path.getLen();
    // A separator in last place makes from equal to len: "a/b/" has length 4 and is asked for from
    // 4, which gives the empty string.
    return from < len ? path.substr(from, len - from) : String();
}

// Case and separator folding used to compare a path with the depot.
inline u16 foldUnit(u16 u) {
    if (u == u16('\\'))
        return u16('/');
    if (u >= u16('A') && u <= u16('Z'))
        return u16(u + 0x20);
    return u;
}

String const* workingDepot() {
    FileServer const* server = TemplateSingleton<FileServer>::instance();
    return server ? &server->getWorkingDepot() : nullptr;
}

} // namespace

String FilePath::normalizePath(String const& path) {
    String result(path);
    normPath(result);
    return result;
}

void FilePath::normPath(String& path) {
    path.replace('\\', '/');
    path.toLower();
}

void FilePath::splitPathAndNormalize(char const* src, char* dir, char* name, unsigned nameSize) {
    // Normalising never lengthens the text, so strlen + 1 is enough for the result and this
    // overload never cuts it.
    unsigned const dirSize = src ? unsigned(std::strlen(src)) + 1 : 1;
    splitPathAndNormalize(src, dir, name, nameSize, dirSize);
}

void FilePath::splitPathAndNormalize(char const* src, char* dir, char* name, unsigned nameSize, unsigned dirSize) {
    if (!dir || dirSize == 0) {
        if (name && nameSize)
            name[0] = 0;
        return;
    }
    if (!src)
        src = "";

    u32 written = 0;
    i32 lastSlash = -1;
    for (char const* p = src; *p && written + 1 < dirSize; ++p) {
        char c = *p;
        if (c == '\\')
            c = '/';
        // Collapsing looks at the last character stored, not at the source, so mixed separators
        // merge too: "A\/B.TXT" becomes "a/b.txt" with lastSlash 1.
        if (c == '/') {
            if (written > 0 && dir[written - 1] == '/')
                continue;
            lastSlash = i32(written);
        } else if (c >= 'A' && c <= 'Z') {
            c = char(c + ('a' - 'A'));
        }
        dir[written++] = c;
    }
    dir[written] = 0;

    if (name && nameSize) {
        // dir still holds the whole path here, so the name must be copied out before the cut
        // below. With lastSlash 1, "a/b.txt" gives the name "b.txt" and leaves "a/"; with -1 the
        // name starts at dir itself and the cut empties dir.
        char const* from = dir + (lastSlash + 1);
        u32 n = 0;
        while (from[n] && n + 1 < nameSize) {
            name[n] = from[n];
            ++n;
        }
        name[n] = 0;
    }
    dir[lastSlash + 1] = 0;
}

String FilePath::getDirectory(String const& path) {
    String normalised = normalizePath(path);
    i32 const slash = lastSeparator(normalised, false);
    if (slash < 0)
        return String();
    return normalised.substr(0, u32(slash) + 1);
}

String FilePath::getFilename(String const& path) {
    i32 const slash = lastSeparator(path, false);
    if (slash < 0)
        return path;
    return tail(path, u32(slash) + 1);
}

String FilePath::getFilenameWithoutExtension(String const& path) {
    i32 const slash = lastSeparator(path, true);
    String part = slash < 0 ? String(path) : tail(path, u32(slash) + 1);
    // Searched in the cut part, so a dot in a directory cannot match. Only the last dot counts:
    // "a.tar.gz" gives "a.tar".
    i32 const dot = part.rfind(u'.');
    if (dot < 0)
        return part;
    return part.substr(0, u32(dot));
}

String FilePath::getExtension(String const& path) {
    String name = getFilename(path);
    i32 const dot = name.rfind(u'.');
    if (dot < 0)
        return String();
    return tail(name, u32(dot) + 1);
}

void FilePath::changeExtension(String& path, String const& ext) {
    normPath(path);
    bool const extHasDot = !ext.isEmpty() && ext[0] == u16('.');
    i32 const slash = lastSeparator(path, false);
    i32 const dot = path.rfind(u'.');
    // In "a.b/c" the dot is at 1 and the slash at 3, so nothing is cut. When neither is found both
    // are -1, which also leads to the appending branch.
    if (dot > slash) {
        // For "a/b.tga" the dot is at 3: "png" truncates to 4 and keeps the dot, ".png" truncates
        // to 3 and brings its own, so one dot remains either way.
        path.truncate(extHasDot ? u32(dot) : u32(dot) + 1);
    } else if (!ext.isEmpty() && !extHasDot) {
        path += u'.';
    }
    path += ext;
}

void FilePath::changeExtension(String8& path, char const* ext) {
    path.replace('\\', '/');
    path.toLower();
    // Guards each later use of ext, so null and "" behave alike.
    bool const hasExt = ext && ext[0];
    bool const extHasDot = hasExt && ext[0] == '.';
    i32 const slash = path.rfind('/');
    i32 const dot = path.rfind('.');
    if (dot > slash) {
        path.truncate(extHasDot ? u32(dot) : u32(dot) + 1);
    } else if (hasExt && !extHasDot) {
        path += '.';
    }
    if (hasExt)
        path += ext;
}

bool FilePath::isAbsolute(String const& path) {
    String const* depot = workingDepot();
    // An empty depot is a prefix of every path, so without this test every path would count as
    // absolute.
    if (!depot || depot->isEmpty())
        return false;
    u32 const n = depot->getLen();
    if (path.getLen() < n)
        return false;
    u16 const* a = path.cStr();
    u16 const* b = depot->cStr();
    for (u32 i = 0; i < n; ++i)
        if (foldUnit(a[i]) != foldUnit(b[i]))
            return false;
    return true;
}

bool FilePath::transformToRelative(String& path) {
    if (!isAbsolute(path))
        return false;
    // isAbsolute has just shown that the depot exists and is no longer than the path. With the
    // depot "d:/data/", "D:\Data\X.tga" is cut at 8 and leaves "X.tga", its case kept.
    String relative = tail(path, workingDepot()->getLen());
    path = relative;
    return true;
}

} // namespace ZOK
