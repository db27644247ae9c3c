#pragma once

#include <QString>

class CvorlanDoc;
class UserPort;

// The document files of the shell: Qt's paths and texts around the document's own reading and
// writing, which leave document and file untouched on failure and say why in `message`.
namespace DocumentFiles {

bool Load(const QString& path, CvorlanDoc& doc, QString& message);
// Asks through `port` before a read-only file is replaced.
bool Save(const QString& path, CvorlanDoc& doc, UserPort& port, QString& message);

}  // namespace DocumentFiles
