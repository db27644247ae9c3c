#include "view/image/ImageSurface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "view/ArcGeometry.h"

namespace {

double Channel(int value) {
    return std::clamp(value, 0, 255) / 255.0;
}

// cairo's writer of file content: into a string, which cannot fail short of memory.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// How much smaller than drawn a picture of that size is made (see the header).
double ScaleOf(ImageSurface::Format format, int width, int height) {
    if (width <= 0 || height <= 0) {
        return 1.0;
    }
    const double w = width;
    const double h = height;
    switch (format) {
        case ImageSurface::Format::Png: {
            constexpr double kMostSide = 32767.0;
            return std::min({1.0, std::sqrt(ImageSurface::kMostPngPixels / (w * h)), kMostSide / w,
                             kMostSide / h});
        }
        case ImageSurface::Format::Pdf:
            return std::min({1.0, ImageSurface::kMostPdfSide / w, ImageSurface::kMostPdfSide / h});
        case ImageSurface::Format::Svg:
            break;
    }
    return 1.0;
}

}  // namespace

ImageSurface::ImageSurface(int width, int height, const std::string& fontFamily, double fontPixels)
    : ImageSurface(Format::Png, width, height, fontFamily, fontPixels) {}

ImageSurface::ImageSurface(Format format, int width, int height, const std::string& fontFamily,
                           double fontPixels)
    : m_format(format), m_scale(ScaleOf(format, width, height)) {
    // A size out of range stays as given, so that cairo refuses it.
    m_width = m_scale < 1.0 ? std::max(1, static_cast<int>(std::lround(width * m_scale))) : width;
    m_height =
        m_scale < 1.0 ? std::max(1, static_cast<int>(std::lround(height * m_scale))) : height;
    switch (format) {
        case Format::Png:
            m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
            break;
        case Format::Svg:
            m_surface = cairo_svg_surface_create_for_stream(Append, &m_bytes, m_width, m_height);
            break;
        case Format::Pdf:
            m_surface = cairo_pdf_surface_create_for_stream(Append, &m_bytes, m_width, m_height);
            break;
    }
    m_cr = cairo_create(m_surface);
    cairo_scale(m_cr, m_scale, m_scale);
    Start(fontFamily, fontPixels);
}

bool ImageSurface::Encode(std::string& bytes, std::string& reason) {
    if (!IsValid()) {
        reason = std::string("the picture could not be made: ") +
                 cairo_status_to_string(cairo_surface_status(m_surface));
        return false;
    }
    if (m_format == Format::Png) {
        cairo_surface_flush(m_surface);
        std::string png;
        const cairo_status_t status = cairo_surface_write_to_png_stream(m_surface, Append, &png);
        if (status != CAIRO_STATUS_SUCCESS) {
            reason = cairo_status_to_string(status);
            return false;
        }
        bytes = std::move(png);
        return true;
    }
    cairo_surface_finish(m_surface);
    if (const cairo_status_t status = cairo_surface_status(m_surface);
        status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
        return false;
    }
    bytes = std::move(m_bytes);
    m_bytes.clear();
    return true;
}

void ImageSurface::Start(const std::string& fontFamily, double fontPixels) {
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
    cairo_set_line_width(m_cr, 1.0 / m_scale);  // one pixel of the picture, also drawn smaller
    cairo_select_font_face(m_cr, fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, fontPixels);

    cairo_font_extents_t font;
    cairo_font_extents(m_cr, &font);
    m_ascent = std::ceil(font.ascent);
    m_metrics.height = static_cast<int>(m_ascent + std::ceil(font.descent));
    double widest = 0.0;
    for (char c = ' '; c <= '~'; ++c) {
        const char text[2] = {c, '\0'};
        cairo_text_extents_t extents;
        cairo_text_extents(m_cr, text, &extents);
        widest = std::max(widest, extents.x_advance);
    }
    m_metrics.maxCharWidth = static_cast<int>(std::ceil(widest));
}

ImageSurface::~ImageSurface() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

bool ImageSurface::IsValid() const {
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}

TextColor ImageSurface::PixelAt(int x, int y) const {
    if (!IsValid() || m_format != Format::Png || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    cairo_surface_flush(m_surface);
    const unsigned char* row =
        cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    // RGB24 keeps each pixel as one native 32-bit word 0x00RRGGBB.
    const auto pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
}

void ImageSurface::UsePen() {
    const TextColor color = CurrentPenColor();
    cairo_set_source_rgb(m_cr, Channel(color.red), Channel(color.green), Channel(color.blue));
}

void ImageSurface::Stroke() {
    UsePen();
    cairo_stroke(m_cr);
}

void ImageSurface::Bezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x0 + 0.5, y0 + 0.5);
    cairo_curve_to(m_cr, x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, x3 + 0.5, y3 + 0.5);
    Stroke();
    MoveTo(x3, y3);
}

void ImageSurface::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(m_cr, x2 + 0.5, y2 + 0.5);
    cairo_line_to(m_cr, x3 + 0.5, y3 + 0.5);
    cairo_close_path(m_cr);
    UsePen();
    cairo_fill_preserve(m_cr);
    Stroke();
}

void ImageSurface::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                       int endY) {
    const ArcGeometry arc = ArcOf(left, top, right, bottom, startX, startY, endX, endY);
    if (arc.Empty()) {
        return;  // cairo could not scale by zero anyway
    }
    cairo_new_path(m_cr);
    cairo_save(m_cr);
    cairo_translate(m_cr, arc.cx, arc.cy);
    cairo_scale(m_cr, arc.rx, arc.ry);
    if (arc.whole) {
        cairo_arc(m_cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    } else {
        // Counter-clockwise on the screen, which with y downwards is cairo's negative sense.
        cairo_arc_negative(m_cr, 0, 0, 1, arc.from, arc.to);
    }
    cairo_restore(m_cr);
    Stroke();
}

void ImageSurface::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_fill_preserve(m_cr);
    Stroke();
}

void ImageSurface::LineTo(int x, int y) {
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, CurrentX() + 0.5, CurrentY() + 0.5);
    cairo_line_to(m_cr, x + 0.5, y + 0.5);
    Stroke();
    MoveTo(x, y);
}

int ImageSurface::TextWidth(const std::string& text) const {
    cairo_text_extents_t extents;
    cairo_text_extents(m_cr, text.c_str(), &extents);
    return static_cast<int>(std::lround(extents.x_advance));
}

void ImageSurface::TextOut(int x, int y, const std::string& text) {
    TextOrigin(x, y);
    cairo_text_extents_t extents;
    cairo_text_extents(m_cr, text.c_str(), &extents);
    const int advance = static_cast<int>(std::lround(extents.x_advance));

    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, advance, m_metrics.height);  // the opaque cell
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_fill(m_cr);
    const TextColor color = CurrentTextColor();
    cairo_set_source_rgb(m_cr, Channel(color.red), Channel(color.green), Channel(color.blue));
    cairo_move_to(m_cr, x, y + m_ascent);
    cairo_show_text(m_cr, text.c_str());
    cairo_new_path(m_cr);

    TextDrawn(x, advance);
}

void ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}
