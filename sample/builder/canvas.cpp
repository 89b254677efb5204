/*
 * Renders SVG templates into pixel buffers and turns these into PSD files. Each drawing call wraps
 * the canvas's own memory in a short-lived Cairo surface, which works with premultiplied colours.
 * ToPicture undoes that on a copy, and both MakeBackdrop and MakeSprite go through it, so
 * exporting leaves the canvas unchanged.
 */
#include "canvas.h"

#include "authoring/lzss_writer.h"

#include <librsvg/rsvg.h>

#include <memory>

namespace velto::sample {
namespace {

template <typename Type, auto Release>
using Owned = std::unique_ptr<Type, std::integral_constant<decltype(Release), Release>>;

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Context = Owned<cairo_t, cairo_destroy>;
using Document = Owned<RsvgHandle, g_object_unref>;

/// Cairo's objects are made afresh for each use, so that threads can share a finished canvas.
Surface SurfaceOver(const std::vector<uint32_t>& pixels, Size size)
{
    // The surface borrows these pixels and must not outlive them. Cairo accepts only a writable
    // pointer, but a picture used as a source is just read.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data()));
    return Surface(cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, size.width, size.height,
                                                       size.width * 4));
}

[[noreturn]] void Fail(const std::filesystem::path& path, GError* error)
{
    const Owned<GError, g_error_free> owner(error);
    throw std::runtime_error(path.string() + ": " + error->message);
}

Document LoadDocument(const std::filesystem::path& path, const Fields& fields)
{
    const std::string text = ReadSource(path, fields);
    // The stream does not copy the text, which therefore has to live until the handle is read.
    const Owned<GInputStream, g_object_unref> stream(
        g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr));
    // Links inside the SVG are resolved against this file's place.
    const Owned<GFile, g_object_unref> base(g_file_new_for_path((SOURCE_FOLDER / path).c_str()));
    GError* error = nullptr;
    Document document(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error));
    if (!document)
        Fail(path, error);
    return document;
}

uint32_t Unpremultiply(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    // Full alpha needs no change, and zero alpha would divide by zero.
    if (alpha == 0 || alpha == 255)
        return pixel;
    // No channel exceeds alpha, so the result fits its byte: 64 at alpha 128 becomes 64 * 255 /
    // 128 = 127.
    const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * 255 / alpha << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace

Canvas::Canvas(Size size) : size_(size), pixels_(static_cast<size_t>(size.width) * size.height) {}

Canvas& Canvas::Draw(const std::string& name, const Fields& fields, Point corner)
{
    const std::filesystem::path path = "pictures/" + name + ".svg";
    const Document document = LoadDocument(path, fields);
    RsvgRectangle place{static_cast<double>(corner.x), static_cast<double>(corner.y), 0, 0};
    rsvg_handle_get_intrinsic_size_in_pixels(document.get(), &place.width, &place.height);

    const Context context(cairo_create(SurfaceOver(pixels_, size_).get()));
    GError* error = nullptr;
    if (!rsvg_handle_render_document(document.get(), context.get(), &place, &error))
        Fail(path, error);
    return *this;
}

Canvas& Canvas::Draw(const Canvas& picture, Rect place)
{
    const Context context(cairo_create(SurfaceOver(pixels_, size_).get()));
    cairo_translate(context.get(), place.left, place.top);
    // Comes after the move, so the corner itself is not scaled. A picture 200 wide in a place 100
    // wide is halved.
    cairo_scale(context.get(), static_cast<double>(place.Width()) / picture.size_.width,
                static_cast<double>(place.Height()) / picture.size_.height);
    cairo_set_source_surface(context.get(), SurfaceOver(picture.pixels_, picture.size_).get(), 0, 0);
    cairo_paint(context.get());
    return *this;
}

authoring::Picture Canvas::ToPicture() const
{
    authoring::Picture picture{size_, pixels_};
    for (uint32_t& pixel : picture.pixels)
        pixel = Unpremultiply(pixel);
    return picture;
}

Bytes MakeBackdrop(const Canvas& picture)
{
    return authoring::PackPicture(authoring::MakeFlatPsd(picture.ToPicture()));
}

Bytes MakeSprite(const std::vector<Canvas>& frames, Point corner)
{
    std::vector<authoring::PsdLayer> layers;
    layers.reserve(frames.size());
    for (const Canvas& frame : frames)
        layers.push_back({frame.ToPicture(), corner});
    // Needs at least one frame; the first sets the size for all. A corner at (10, 20) and a frame
    // of 100 × 30 give a document of 110 × 50.
    const Rect place = Rect::At(corner, frames.front().GetSize());
    return authoring::MakeLayeredPsd({place.right, place.bottom}, layers);
}

} // namespace velto::sample
