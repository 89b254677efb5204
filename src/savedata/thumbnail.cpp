/*
 * Names and writes the small picture that belongs to a save slot, covering it with a mosaic when a
 * layer shows a listed picture.
 */
#include "savedata/thumbnail.h"

#include "display/bmp.h"
#include "display/pixels.h"
#include "script/state/save_data.h"
#include "settings/game_profile.h"

namespace velto {
namespace {

bool IsThumbnailMosaicTarget()
{
    for (const std::string& listed : ThumbnailMosaicNames) {
        for (const auto& shown : SaveData.layers.name) {
            // An empty layer name is passed over, so it cannot match an empty entry in the list.
            if (!shown.Empty() && EqualsNoCase(shown, listed))
                return true;
        }
    }
    return false;
}

} // namespace

std::string ThumbnailFileName(int slot)
{
    return Format("Save%03ds.bmp", slot);
}

void WriteSaveThumbnail(int slot, ScreenPicture picture)
{
    constexpr int MOSAIC_BLOCK = 16;
    if (IsThumbnailMosaicTarget())
        Mosaic(picture.EditPixels(), picture.Pixels(), MOSAIC_BLOCK);
    Average2x2(picture.EditPixels());
    WriteBitmapFile(ThumbnailFileName(slot), picture.Pixels(), BmpSize::Thumbnail);
}

} // namespace velto
