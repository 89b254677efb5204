// Pictures by name, the sprites of the scene layers, and the labels and buttons that every screen uses.
#include "data/data_file.h"
#include "display/sprite.h"
#include "script/script.h"
#include "script/shell.h"

namespace velto {

std::string PsdPath(std::string_view name)
{
    return "cg\\" + std::string(name) + ".psd";
}

std::string BmpPath(std::string_view name)
{
    return "cg\\" + std::string(name) + ".bmp";
}

std::string MakeImagePath(std::string_view name)
{
    std::string bmp = BmpPath(name);
    return DataFileExists(bmp) ? bmp : PsdPath(name);
}

std::optional<std::string> CScript::FindPicture(std::string_view name)
{
    // MakeImagePath falls back to the PSD name untested, so when neither file exists the report
    // from FileExists names the .psd.
    std::string path = MakeImagePath(name);
    if (!FileExists(path))
        return std::nullopt;
    return path;
}

void LoadPicture(int slot, std::string_view path, Point position)
{
    Sprites[slot]->LoadImage(path);
    Sprites[slot]->SetPos(position.x, position.y);
}

void LoadButton(int slot, std::string_view path, Point position)
{
    LoadPicture(slot, path, position);
    Sprites[slot]->SetPaused(true);
}

void ShowLabel(int slot, std::string_view text, Point position, uint32_t colour)
{
    Sprites[slot]->CreateLabel(text, Shell->FBaseFont, colour);
    Sprites[slot]->SetPos(position.x, position.y);
}

bool CScript::IsMouseOver(int slot) const
{
    return Sprites[slot]->HitTest(MouseX, MouseY);
}

std::optional<int> CScript::SlotToLayer(int slot)
{
    // Character 1 has this second slot, and the table holds one slot for each layer, so it needs a
    // test of its own.
    if (slot == SPR_CHARA1_BEHIND)
        return LAYER_CHARA1;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (SCENE_LAYER_SLOT[layer] == slot)
            return layer;
    }
    return std::nullopt;
}

// Codes from the background to character 3 are layer numbers already, and -1 to -3 are the planes.
// Whatever is left, -4 for instance, ends at character 4 without a report.
int CScript::PosCodeToLayer(int code)
{
    if (code >= LAYER_BACKGROUND && code <= LAYER_CHARA3)
        return code;
    switch (code) {
    case -1: return LAYER_PLANE1;
    case -2: return LAYER_PLANE2;
    case -3: return LAYER_PLANE3;
    default: return LAYER_CHARA4;
    }
}

// The slot is worked out from the state on each call, so a reference kept across a change of state
// may belong to a slot the layer no longer uses.
CDIBSprite& CScript::LayerSprite(int layer) const
{
    return *Sprites[LayerToSlot(layer)];
}

} // namespace velto
