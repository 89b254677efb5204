// Drawing the sample's SVG sources, and turning the results into the game's picture files.
#pragma once

#include "authoring/psd_writer.h"
#include "sources.h"

namespace velto::sample {

/// A picture being drawn. It begins transparent.
class Canvas {
public:
    explicit Canvas(Size size = SCREEN_SIZE);

    /// Draws pictures/`name`.svg at the size that the source states.
    Canvas& Draw(const std::string& name, const Fields& fields = {}, Point corner = {});

    /// Draws `picture` scaled to fill `place`.
    Canvas& Draw(const Canvas& picture, Rect place);

    Size GetSize() const { return size_; }
    authoring::Picture ToPicture() const;

private:
    Size size_;
    std::vector<uint32_t> pixels_; ///< Premultiplied 0xAARRGGBB.
};

/// A picture as large as the screen, without transparency.
Bytes MakeBackdrop(const Canvas& picture);

/// The game puts many pictures at a fixed place and leaves it to them to carry their content further: here
/// each frame lies at `corner`, on a canvas that ends where the frames do.
Bytes MakeSprite(const std::vector<Canvas>& frames, Point corner = {});

/// A background or an event picture. Each is drawn once, however many threads ask for it.
const Canvas& Scene(const std::string& name);

} // namespace velto::sample
