/*
 * Turns a failure into message box text: the place as a decimal number, the code as a name and
 * eight hex digits, so that NotPossible reads "ACMERR_NOTPOSSIBLE : 0x00000200".
 */
#include "sound/mm_error.h"

#include "data/text.h"
#include "platform/services.h"

namespace velto {
namespace {

std::string NameOf(MMCode code)
{
    switch (code) {
    case MMCode::ChunkNotFound: return "MMIOERR_CHUNKNOTFOUND";
    case MMCode::NotPossible: return "ACMERR_NOTPOSSIBLE";
    default: return "未定義のエラー"_sj;
    }
}

} // namespace

bool MMError(MMPlace place, MMCode code)
{
    platform::ShowMessage("MMSystem Error",
                          Format("%s (%d)\n%s : 0x%08X", "MMSystem", static_cast<int>(place), NameOf(code),
                                 static_cast<int>(code)));
    return false;
}

} // namespace velto
