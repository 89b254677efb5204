#pragma once

namespace velto {

/// Opens the game's three archives with their overlays. The game can do without its scripts' and pictures'
/// archives, but without its sounds it asks for the disc: false when they are not there either. In developer
/// mode loose files are enough, and nothing is reported.
bool OpenArchives();

} // namespace velto
