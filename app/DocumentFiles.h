#pragma once

#include <QString>

// A document has no stored form: opening reads nothing and saving writes an empty file. These
// functions do the file side of that and say what went wrong in the user's terms.
namespace DocumentFiles {

// True when the file can be opened for reading (nothing is read). Otherwise the message text
// for the user, with the path and the system's reason.
bool CheckReadable(const QString& path, QString& message);

// Writes the stored form of a document, a file of no bytes, replacing what was there.
bool WriteEmpty(const QString& path, QString& message);

// Whether Save has to ask for a file name before writing. It asks when the document has no file
// yet, and also when its file holds anything: that is a file opened from elsewhere or changed
// since, and writing the empty stored form over it would destroy its content unasked.
bool SaveNeedsFileName(const QString& pathName);

}  // namespace DocumentFiles
