/*
 * Cuts the pattern into words first, then fills each word on its own. Both steps go through
 * Shift_JIS text byte by byte, which works because blanks, quotes and percent signs have codes
 * below those of any second byte.
 */
#include "app/editor.h"

#include "data/text.h"

namespace velto {
namespace {

// Quotes are dropped and may stand inside a word: a"b c"d gives ab cd, and a bare "" gives an
// empty word. An unclosed quote runs to the end.
std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (!quoted && (c == ' ' || c == '\t')) {
            inWord = false;
            continue;
        }
        if (!inWord)
            words.emplace_back();
        inWord = true;
        if (c == '"')
            quoted = !quoted;
        else
            words.back() += c;
    }
    return words;
}

std::string FillIn(std::string_view word, std::string_view file, int line)
{
    std::string filled;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            filled += word[i];
            continue;
        }
        // A percent sign that ends the word also becomes the line number.
        const char letter = ++i < word.size() ? word[i] : '\0';
        if (letter == 's')
            filled += file;
        else
            filled += std::to_string(line);
        // The second byte goes with its lead byte, or half a character would remain.
        if (IsSjisLeadByte(letter))
            ++i;
    }
    return filled;
}

} // namespace

std::vector<std::string> EditorArguments(std::string_view pattern, std::string_view file, int line)
{
    // Editors take a word that begins like this for an option or a command.
    const bool misleading = file.starts_with('-') || file.starts_with('+');
    const std::string path = (misleading ? "./" : "") + std::string(file);

    std::vector<std::string> arguments = SplitWords(pattern);
    if (arguments.empty())
        return {path};
    for (std::string& argument : arguments)
        argument = FillIn(argument, path, line);
    return arguments;
}

} // namespace velto
