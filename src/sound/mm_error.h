// The report for a sound file that cannot be read or converted.
#pragma once

namespace velto {

enum class MMCode {
    Other = 1,
    ChunkNotFound = 265,
    NotPossible = 512,
};

/// The step that failed, by the number that the report shows for it.
enum class MMPlace {
    LooseImage = 92,
    ArchiveImage = 107,
    FirstChunk = 131,
    NotWave = 138,
    NoPcmFormat = 140,
    FormatMissing = 162,
    FormatTooSmall = 167,
    FormatCut = 176,
    OutputTooLarge = 191,
    ExtraCut = 195,
    Conversion = 206,
    FactSize = 211,
    FactCut = 219,
    DataMissing = 259,
    DataCut = 292,
};

/// Shows the box every time, and answers false.
bool MMError(MMPlace place, MMCode code = MMCode::Other);

} // namespace velto
