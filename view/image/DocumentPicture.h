#pragma once

#include <string>

#include "view/PictureFrame.h"

class CvorlanDoc;
class UserPort;

// Pictures of a document, painted as its view would at that client size with the picture's
// default font. The picture has a layout of its own: a window showing the document keeps its
// own. The quiver alone takes its own size; width and height are then not used. A picture too
// large to be cheap is drawn smaller, whole (see ImageSurface).
//
// Each is written as documents are (DocumentFile::Write): complete or not at all, the old file
// kept on any failure, and a read-only file replaced only when the user confirms it through
// `port` (refused without one). On failure they return false with the message for the user,
// which names the file, in `error`.

// As a PNG file, whatever the name's ending.
bool WriteDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                          std::string& error, PictureContent content = PictureContent::Window,
                          UserPort* port = nullptr);

// As a PNG, SVG or PDF file or a TikZ picture for LaTeX, chosen by the name's ending (.png,
// .svg, .pdf, .tex, in any case); any other ending is refused. A TikZ picture (TikzPicture) is
// measured with cairo's DejaVu Sans.
bool ExportDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                           std::string& error, PictureContent content = PictureContent::Window,
                           UserPort* port = nullptr);
