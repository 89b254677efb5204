#include "settings/dialogs/rules/unread_finder.h"

#include "data/data_file.h"
#include "data/read_list.h"
#include "data/script_file.h"
#include "settings/game_profile.h"

namespace velto {
namespace {

constexpr int QUOTED_LINES = 3;

std::vector<std::string> ReportUnread(std::string_view path, std::string_view script, int offset)
{
    std::vector<std::string> report{"ここが未読です"_sj,
                                    Format("%s 0x%X (%d) バイト"_sj, path, offset, offset)};
    size_t start = offset;
    for (int line = 0; line < QUOTED_LINES && start < script.size(); ++line) {
        const size_t end = std::min(script.find('\r', start), script.size());
        report.emplace_back(script.substr(start, end - start));
        start = end + 2;
    }
    return report;
}

std::vector<std::string> ScriptFileNames()
{
    std::vector<std::string> names = platform::ListFiles("scr", ".scr");
    if (names.empty() && ScrArchive) {
        for (int index = 0; index < ScrArchive->GetCount(); ++index)
            names.emplace_back(ScrArchive->GetEntryName(index).value_or(""));
    }
    return names;
}

} // namespace

std::optional<std::vector<std::string>> FindUnreadVoice(std::string_view path, std::string_view script)
{
    int index = 0;
    for (const int offset : FindVoicePositions(script)) {
        const std::string_view command = script.substr(std::min<size_t>(offset, script.size()), 3);
        if ((command == "vo " || command == "vo\t") && !ReadList.IsRead(path, index))
            return ReportUnread(path, script, offset);
        ++index;
    }
    return std::nullopt;
}

std::vector<std::string> SearchScriptsForUnread()
{
    for (const std::string& name : ScriptFileNames()) {
        const std::string path = "scr\\" + name;
        const DataFile file = ReadDataFile(path, ScrArchive.get());
        if (!file)
            continue;
        const std::optional<std::string> script = DecodeScript(file.bytes);
        if (!script)
            return {path, MissingKeyText("ScriptKey")};
        if (auto report = FindUnreadVoice(path, *script))
            return *std::move(report);
    }
    return {"未読は見つかりませんでした"_sj};
}

} // namespace velto
