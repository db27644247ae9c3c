#include "view/image/DocumentPicture.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "document/CvorlanDoc.h"
#include "document/DocumentFile.h"
#include "document/Messages.h"
#include "view/TikzPicture.h"
#include "view/TikzSurface.h"
#include "view/image/ImageSurface.h"

namespace {

enum class PictureKind { Png, Svg, Pdf, Tikz };

bool EndsWith(std::string text, const std::string& ending) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::optional<PictureKind> KindOf(const std::string& path) {
    if (EndsWith(path, ".png")) {
        return PictureKind::Png;
    }
    if (EndsWith(path, ".svg")) {
        return PictureKind::Svg;
    }
    if (EndsWith(path, ".pdf")) {
        return PictureKind::Pdf;
    }
    if (EndsWith(path, ".tex")) {
        return PictureKind::Tikz;
    }
    return std::nullopt;
}

// The picture's file content; false with the reason when it cannot be made.
bool Picture(const CvorlanDoc& doc, int width, int height, PictureKind kind, PictureContent content,
             std::string& bytes, std::string& reason) {
    if (kind == PictureKind::Tikz) {
        const ImageSurface measure(1, 1, "DejaVu Sans", kTikzFontPixels);
        bytes = TikzPicture(doc, height, content, measure);
        return true;
    }
    const ImageSurface::Format format = kind == PictureKind::Png   ? ImageSurface::Format::Png
                                        : kind == PictureKind::Svg ? ImageSurface::Format::Svg
                                                                   : ImageSurface::Format::Pdf;
    PictureFrame frame{width, height, {}};
    if (content == PictureContent::QuiverAlone) {
        ImageSurface measure(1, 1);
        frame = QuiverFrame(doc, measure);
    }
    ImageSurface surface(format, frame.width, frame.height);
    if (!surface.IsValid()) {
        return surface.Encode(bytes, reason);
    }
    DrawPicture(doc, surface, content, frame);
    return surface.Encode(bytes, reason);
}

bool WritePicture(const CvorlanDoc& doc, int width, int height, PictureKind kind,
                  PictureContent content, const std::string& path, std::string& error,
                  UserPort* port) {
    if (content == PictureContent::Window && (width <= 0 || height <= 0)) {
        error = "cannot make a picture of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels";
        return false;
    }
    std::string bytes;
    std::string reason;
    if (!Picture(doc, width, height, kind, content, bytes, reason)) {
        error = Messages::FileProblem(Messages::kCannotSaveFile, path, reason);
        return false;
    }
    return DocumentFile::Write(path, bytes, error, port);
}

}  // namespace

bool WriteDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                          std::string& error, PictureContent content, UserPort* port) {
    return WritePicture(doc, width, height, PictureKind::Png, content, path, error, port);
}

bool ExportDocumentPicture(const CvorlanDoc& doc, int width, int height, const std::string& path,
                           std::string& error, PictureContent content, UserPort* port) {
    const std::optional<PictureKind> kind = KindOf(path);
    if (!kind) {
        error = Messages::FileProblem(Messages::kCannotSaveFile, path,
                                      "the picture must end in .png, .svg, .pdf or .tex");
        return false;
    }
    return WritePicture(doc, width, height, *kind, content, path, error, port);
}
