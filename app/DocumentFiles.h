#pragma once

#include <QString>

class CvorlanDoc;

// The document files of the shell: Qt's paths and texts around the document's own reading and
// writing, which leave document and file untouched on failure and say why in `message`.
namespace DocumentFiles {

bool Load(const QString& path, CvorlanDoc& doc, QString& message);
bool Save(const QString& path, CvorlanDoc& doc, QString& message);

}  // namespace DocumentFiles
