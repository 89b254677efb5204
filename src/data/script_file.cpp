/*
 * Turns the bytes of a script file into text and lists where its voice commands stand. The offsets
 * belong to the decoded text, because each CR that is added shifts what follows. The scan goes
 * through that text once, passing over comments from a semicolon to the end of the line.
 */
#include "data/script_file.h"

#include "data/read_list.h"
#include "data/text.h"
#include "settings/game_profile.h"

namespace velto {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\r\n";

std::string WithCrLf(std::string_view script)
{
    // The marker is copied apart, so it never gets a CR.
    std::string converted(script.substr(0, 1));
    for (const char c : script.substr(1)) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

/// Whether `keyword` stands at `position`, after white space and before a blank or a tab.
bool IsCommandAt(std::string_view script, size_t position, std::string_view keyword)
{
    const size_t end = position + keyword.size();
    // A keyword that ends the script is no command. The position must be at least 1, as the byte
    // before it is read.
    return end < script.size() && script.substr(position).starts_with(keyword) &&
           (script[end] == ' ' || script[end] == '\t') &&
           WHITE_SPACE.find(script[position - 1]) != std::string_view::npos;
}

int NumberAt(std::string_view script, size_t position)
{
    return ParseInt(script.substr(std::min(script.find_first_not_of(WHITE_SPACE, position), script.size())));
}

} // namespace

std::optional<std::string> DecodeScript(ByteView file)
{
    std::string script(AsText(file));
    if (script.starts_with(SCRIPT_SCRAMBLED)) {
        if (!Profile.ScriptKey)
            return std::nullopt;
        ApplyKey({reinterpret_cast<uint8_t*>(script.data()) + 1, script.size() - 1}, *Profile.ScriptKey);
        script[0] = SCRIPT_PLAIN;
    }
    if (!script.empty() && script.find('\r') == std::string::npos)
        return WithCrLf(script);
    return script;
}

std::vector<int> FindVoicePositions(std::string_view script)
{
    constexpr std::string_view CHOICE = "vo_sel";
    std::vector<int> positions;
    const auto record = [&](size_t position, int times) {
        // A negative number of choices adds nothing, and a large one only fills the room left.
        const int room = VOICE_POS_MAX - static_cast<int>(positions.size());
        positions.insert(positions.end(), std::clamp(times, 0, room), static_cast<int>(position));
    };

    for (size_t at = 1; at < script.size();) {
        const char c = script[at];
        if (c == ';') {
            // In a last line without LF this gives npos, which ends the loop.
            at = script.find('\n', at);
        } else if (c == 'v' && IsCommandAt(script, at, CHOICE)) {
            // "vo_sel 3" at offset 10 records 10 once, then 17 three times.
            record(at, 1);
            at += CHOICE.size() + 1;
            record(at, NumberAt(script, at));
            ++at;
        } else if (c == 'v' && (IsCommandAt(script, at, "vo") || IsCommandAt(script, at, "vox"))) {
            record(at, 1);
            at += 3;
        } else {
            at += CharacterLength(c);
        }
    }
    return positions;
}

} // namespace velto
