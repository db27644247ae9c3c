#include "view/image/DocumentPicture.h"

#include <cctype>

#include "document/CvorlanDoc.h"
#include "document/FileAccess.h"
#include "view/DocumentDrawing.h"
#include "view/image/ImageSurface.h"
#include "view/image/TikzSurface.h"

bool WriteDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                          std::string& error) {
    ImageSurface surface(width, height);
    if (!surface.IsValid()) {
        error = "cannot make a picture of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels";
        return false;
    }
    DocumentDrawing(doc, surface).Draw(width, height);
    return surface.WritePng(path, error);
}

namespace {

bool EndsWith(std::string text, const std::string& ending) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

bool ExportDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                           std::string& error) {
    if (EndsWith(path, ".png")) {
        return WriteDocumentPicture(doc, width, height, path, error);
    }
    if (EndsWith(path, ".tex")) {
        TikzSurface surface;
        DocumentDrawing(doc, surface).Draw(width, height);
        std::string reason;
        if (FileAccess::ReplaceFile(path, surface.Picture(), FileAccess::ReadOnlyFile::Refuse,
                                    reason) != FileAccess::ReplaceOutcome::Replaced) {
            error = "cannot write " + path + ": " + reason;
            return false;
        }
        return true;
    }
    ImageSurface::Format format = ImageSurface::Format::Svg;
    if (EndsWith(path, ".pdf")) {
        format = ImageSurface::Format::Pdf;
    } else if (!EndsWith(path, ".svg")) {
        error = "cannot write " + path + ": the picture must end in .png, .svg, .pdf or .tex";
        return false;
    }
    ImageSurface surface(format, path, width, height);
    if (!surface.IsValid()) {
        std::string reason;
        surface.Finish(reason);
        error = reason.empty() ? "cannot write " + path : reason;
        return false;
    }
    DocumentDrawing(doc, surface).Draw(width, height);
    return surface.Finish(error);
}
