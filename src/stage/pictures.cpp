#include "stage/pictures.h"

#include "data/data_file.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "stage/layers.h"

namespace velto {
namespace {

/// Tells placeholders from real pictures in a listing by date.
constexpr FileTime PLACEHOLDER_TIME{19990101, 0};

/// A black picture with its name on it. It is also written as a loose file, where later lookups find it.
bool MakeDummyCg(CDIBSprite& sprite, std::string_view name)
{
    if (!sprite.CreateBox(SCREEN_SIZE, 1, true))
        return false;

    CDIBSprite caption;
    caption.CreateText(
        name, {.font = Shell->FBaseFont, .columns = static_cast<int>(name.size()) / 2 + 1, .rows = 1});
    caption.LayoutMessage(sprite);

    const std::string path = BmpPath(name);
    CFile file;
    if (sprite.IsValid() && sprite.GetBitmap()->SaveBmp(path) && file.Open(path, CFile::Access::ReadWrite))
        file.SetTime(PLACEHOLDER_TIME);
    return true;
}

} // namespace

bool LoadScenePicture(CScript& script, CDIBSprite& sprite, std::string_view name)
{
    if (MakeCgMode && !DataFileExists(MakeImagePath(name)))
        return MakeDummyCg(sprite, name);
    const std::optional<std::string> path = script.FindPicture(name);
    return path && sprite.LoadImage(*path);
}

void LoadLayerPicture(CScript& script, int layer, CDIBSprite& sprite, std::string_view name, Point position)
{
    if (LoadScenePicture(script, sprite, name))
        ApplyLayerTint(*script.State, layer, sprite);
    sprite.SetPos(position.x, position.y);
    sprite.SetPlayOnce(true);
    if (BackgroundOff)
        sprite.SetVisible(false);
}

std::string PsdOrBmpPath(std::string_view name)
{
    std::string psd = PsdPath(name);
    return DataFileExists(psd) ? psd : BmpPath(name);
}

} // namespace velto
