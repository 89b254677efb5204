/*
 * Exports the openers of both decoders under one unmangled name.
 */
#include "platform/media/module.h"

extern "C" [[gnu::visibility("default")]] const velto::platform::MediaModule VeltoMediaModule{
    velto::platform::OpenMovieDecoder,
    velto::platform::OpenMidiSource,
};
