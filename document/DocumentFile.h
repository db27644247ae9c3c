#pragma once

#include <cstddef>
#include <string>

class CvorlanDoc;
class UserPort;

// Documents on disk. Every failure leaves the document and the file as they were and gives
// one message for the user that names the file and says what is wrong.
namespace DocumentFile {

// No document comes near this size; a larger file is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

// Reads the file into the document (see CvorlanDoc::Deserialize).
bool Load(const std::string& path, CvorlanDoc& doc, std::string& message);

// Writes the document's stored form, replacing the file only once the new content is
// complete, and marks the document saved (see FileAccess::ReplaceFile). A read-only file is
// replaced only when the user confirms it through `port`; without a port it is refused.
bool Save(const std::string& path, CvorlanDoc& doc, std::string& message, UserPort* port = nullptr);

}  // namespace DocumentFile
