/*
 * Reads a cursor from disk and decodes the one picture whose width is nearest the usual size. An
 * animated file is first cut down to its first frame, after which both kinds take the same path.
 * The bytes are untrusted in length, so numbers are read through NumberAt, and a failure at any
 * step gives an empty result.
 */
#include "platform/desktop/cursor_file.h"

#include "platform/desktop/toolkit.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace velto::platform {
namespace {

// 4 MiB. Anything beyond is not read, which bounds the memory that a file can take.
constexpr qint64 MAX_BYTES_READ = 4 << 20;
constexpr int USUAL_SIZE = 32;
constexpr int MAX_SIZE = 256;

// A cursor file is a directory of the same picture in several sizes.
constexpr qsizetype DIRECTORY_TYPE = 2;
// Offsets in bytes, first from the start of the file and then, for the hot spot, from the start of
// an entry.
constexpr qsizetype DIRECTORY_COUNT = 4;
constexpr qsizetype DIRECTORY_ENTRIES = 6;
constexpr qsizetype ENTRY_SIZE = 16;
constexpr qsizetype ENTRY_HOT_X = 4;
constexpr qsizetype ENTRY_HOT_Y = 6;
constexpr int TYPE_CURSOR = 2;

/// Zero beyond the end.
template <typename Number>
Number NumberAt(const QByteArray& bytes, qsizetype offset)
{
    return offset + qsizetype{sizeof(Number)} <= bytes.size()
               ? qFromLittleEndian<Number>(bytes.data() + offset)
               : 0;
}

/// An animated cursor is a RIFF file in which each frame is a whole cursor file, in a chunk "icon".
QByteArray FirstFrame(const QByteArray& riff)
{
    constexpr qsizetype CHUNK_HEAD = 8;
    constexpr qsizetype LIST_HEAD = 12;
    for (qsizetype at = LIST_HEAD; at + CHUNK_HEAD <= riff.size();) {
        const QByteArray name = riff.sliced(at, 4);
        const qsizetype length = NumberAt<quint32>(riff, at + 4);
        if (name == "icon")
            return riff.mid(at + CHUNK_HEAD, length);
        // Of a list only the head is skipped, so that the chunks inside it come next. Other chunks
        // are passed whole, with a padding byte after an odd length: 5 bytes of content advance by
        // 14.
        at += name == "LIST" ? LIST_HEAD : CHUNK_HEAD + length + length % 2;
    }
    return {};
}

qsizetype EntryOffset(int index)
{
    return DIRECTORY_ENTRIES + index * ENTRY_SIZE;
}

int EntryNearestUsualSize(const QByteArray& bytes)
{
    const auto distance = [&](int index) {
        const int width = NumberAt<quint8>(bytes, EntryOffset(index));
        // The width has a single byte, in which 0 stands for 256.
        return std::abs((width == 0 ? MAX_SIZE : width) - USUAL_SIZE);
    };
    int best = 0;
    for (int index = 1; index < NumberAt<quint16>(bytes, DIRECTORY_COUNT); ++index) {
        // Of equally near sizes the first wins: 16 and 48 are both 16 away from 32.
        if (distance(index) < distance(best))
            best = index;
    }
    return best;
}

std::optional<QCursor> DecodeCursor(QByteArray bytes)
{
    const int index = EntryNearestUsualSize(bytes);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "cur");
    reader.setAutoDetectImageFormat(false);
    // The same index picks the picture here and its hot spot below.
    const QImage image = reader.jumpToImage(index) ? reader.read() : QImage();
    if (image.isNull() || image.width() > MAX_SIZE || image.height() > MAX_SIZE)
        return std::nullopt;

    // A frame may also be an icon, which has no hot spot and is held by its middle.
    if (NumberAt<quint16>(bytes, DIRECTORY_TYPE) != TYPE_CURSOR)
        return QCursor(QPixmap::fromImage(image));
    const int hotX = NumberAt<quint16>(bytes, EntryOffset(index) + ENTRY_HOT_X);
    const int hotY = NumberAt<quint16>(bytes, EntryOffset(index) + ENTRY_HOT_Y);
    // A hot spot outside the picture is moved to its edge: 40 in a width of 32 becomes 31.
    return QCursor(QPixmap::fromImage(image), std::min(hotX, image.width() - 1),
                   std::min(hotY, image.height() - 1));
}

} // namespace

std::optional<QCursor> ReadCursorFile(const std::filesystem::path& file)
{
    std::error_code error;
    QFile input(PathToQString(file));
    // Checked before opening, since opening a pipe could wait forever.
    if (!is_regular_file(file, error) || !input.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = input.read(std::min(input.size(), MAX_BYTES_READ));
    return DecodeCursor(bytes.startsWith("RIFF") ? FirstFrame(bytes) : bytes);
}

} // namespace velto::platform
