#include "view/image/DocumentPicture.h"

#include "document/CvorlanDoc.h"
#include "view/image/ImageSurface.h"

bool WriteDocumentPicture(CvorlanDoc& doc, int width, int height, const std::string& path,
                          std::string& error) {
    ImageSurface surface(width, height);
    if (!surface.IsValid()) {
        error = "cannot make a picture of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels";
        return false;
    }
    doc.m_clientWidth = width;
    doc.m_clientHeight = height;
    doc.Draw(surface);
    return surface.WritePng(path, error);
}
