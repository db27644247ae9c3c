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

// Replaces the content of the file at path by text so that the old content survives any
// failure: the text goes to a new file beside it, which is flushed to disk and only then
// renamed over the old one. A symbolic link keeps pointing at its file, and an existing file
// keeps its permissions. On failure the new file is removed and the old one is untouched.
bool ReplaceFile(const std::string& path, std::string_view text, std::string& reason);

}  // namespace FileAccess
