/*
 * Converts script source into the bytes of a script file, completing bare line feeds on the way.
 */
#include "authoring/script_writer.h"

#include "data/script_file.h"
#include "platform/encoding.h"

namespace velto::authoring {

Bytes MakeScript(std::string_view utf8, std::optional<ScrambleKey> key)
{
    // The marker itself is not scrambled, since it tells which kind follows.
    Bytes file(1, key ? SCRIPT_SCRAMBLED : SCRIPT_PLAIN);
    for (const char c : ToSjis(utf8)) {
        if (c == '\n' && file.back() != '\r')
            file.push_back('\r');
        file.push_back(c);
    }
    if (key)
        ApplyKey(std::span(file).subspan(1), *key);
    return file;
}

} // namespace velto::authoring
