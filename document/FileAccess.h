#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reading and writing for document files, with failures described in the user's
// terms (the system's reason, without the path; callers name the file).
namespace FileAccess {

// Reads a regular file of at most maxBytes into text. Anything else (a folder, a device or a
// pipe, which could block for ever, or a larger file) is refused without reading it.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& reason);

// Whether ReplaceFile may replace an existing file that does not grant the user write
// permission (for root: a file without any write permission).
enum class ReadOnlyFile { Refuse, Replace };

enum class ReplaceOutcome { Replaced, ReadOnly, Failed };

// Replaces the content of the file at path by text so that the old content survives any
// failure: the text goes to a new file beside it (".NAME.PID-N.saving", the name shortened to
// fit the file system), which is flushed to disk and only then renamed over the old one. On
// failure the new file is removed and the old one is untouched; such files that a save killed
// part way left behind are removed by the next save of the same name.
//
// A symbolic link keeps pointing at its file, even one that does not exist yet, which is then
// created. An existing file keeps its permissions, and its owner and group where the system
// allows; a read-only one is only replaced with ReadOnlyFile::Replace (ReadOnly otherwise, with
// the reason). A file with other hard links gets its new content under this name only: the
// other names keep the old content.
ReplaceOutcome ReplaceFile(const std::string& path, std::string_view text, ReadOnlyFile readOnly,
                           std::string& reason);

}  // namespace FileAccess
