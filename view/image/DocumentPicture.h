#pragma once

#include <string>

class CvorlanDoc;

// Paints the document as its view would at that client size, with the picture's default font,
// and writes the picture to a PNG file. On failure returns false with the reason in `error`.
// The picture has a layout of its own: a window showing the document keeps its own.
bool WriteDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                          std::string& error);

// The same as a PNG, SVG or PDF file or a TikZ picture for LaTeX, chosen by the name's ending
// (.png, .svg, .pdf, .tex, in any case); any other ending is refused with the reason in `error`.
bool ExportDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                           std::string& error);
