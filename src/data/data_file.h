// A game's scripts, pictures and sounds: a loose file comes first, then the archive. Nothing here shows a
// message, since each loader reports in its own words.
#pragma once

#include "data/archive.h"

namespace velto {

struct DataFile {
    enum class Status {
        Ok,
        Missing,
        BadSize,   ///< Empty, or packed to nothing.
        TooLarge,  ///< For memory.
        ShortRead, ///< Less is there than was promised.
    };

    explicit operator bool() const { return status == Status::Ok; }

    Status status = Status::Missing;
    Bytes bytes; ///< Empty unless the status is Ok.
    bool fromArchive = false;
};

/// The whole file as it is stored. `archive` may be null. An archive entry cut off by the end of the archive
/// is ShortRead, or with `fillCut` what there is of it followed by zeros.
DataFile ReadDataFile(std::string_view path, CArcFile* archive, bool fillCut = false);

/// A picture from the disk or CgArchive, unscrambled, and unpacked unless it begins with its format's
/// `signature` ("8BPS" or "BM").
DataFile ReadPictureFile(std::string_view path, std::string_view signature);

/// On the disk, or in the archive for its extension (".scr", ".wav", ".bmp" or ".psd").
bool DataFileExists(std::string_view path);

} // namespace velto
