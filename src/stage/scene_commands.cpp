// The commands that set a scene: backgrounds, event pictures, characters, and their fades.
#include "script/arguments.h"
#include "stage/crossfade.h"
#include "stage/transitions.h"

namespace velto {
namespace {

using enum Transition;

/// Where characters stand, given in the order of the script: from left to right.
struct Stand {
    int layer;
    CharaPlace place;
};
using Lineup = std::vector<Stand>;

// By the number of characters. They take other layers when they come with their background.
const Lineup WITH_BACKGROUND[] = {
    {},
    {{LAYER_CHARA1, CharaPlace::Center}},
    {{LAYER_CHARA1, CharaPlace::Left}, {LAYER_CHARA2, CharaPlace::Right}},
    {{LAYER_CHARA1, CharaPlace::Left3},
     {LAYER_CHARA3, CharaPlace::Center},
     {LAYER_CHARA2, CharaPlace::Right3}},
};
const Lineup ON_THEIR_OWN[] = {
    {},
    {{LAYER_CHARA1, CharaPlace::Center}},
    {{LAYER_CHARA2, CharaPlace::Left}, {LAYER_CHARA3, CharaPlace::Right}},
    {{LAYER_CHARA2, CharaPlace::Left3},
     {LAYER_CHARA1, CharaPlace::Center},
     {LAYER_CHARA3, CharaPlace::Right3}},
};

std::vector<Placement> ReadCharacters(CScript& script, const Lineup& lineup)
{
    std::vector<Placement> characters;
    for (const Stand& stand : lineup)
        characters.push_back({stand.layer, Arguments(script).Name(), script.State->CharaX(stand.place)});
    return characters;
}

/// The pictures come in with one transition, in the style that the first one's layer calls for.
void ShowTogether(CScript& script, const std::vector<Placement>& placements, Transition kind)
{
    Layers layers;
    for (const Placement& placement : placements) {
        ShowLayer(script, placement.layer, placement.picture, FadeSet, {placement.x, 0});
        layers.push_back(placement.layer);
    }
    RunTransition(script, kind, layers);
}

/// "&F100" stands for the text that the flags from F0100 on spell. Nothing after a report.
std::optional<std::string> ResolveFlagText(const CScript& script, const std::string& name)
{
    if (!name.starts_with("&F") || !IsDigit(name[2]))
        return name;
    const int first = ParseInt(name.substr(2));
    if (!IsFlagNumber(first)) {
        script.ScriptError("フラグの範囲を超えている"_sj, name);
        return std::nullopt;
    }
    const uint8_t* flags = script.State->flags;
    const std::string text(flags + first, std::find(flags + first, flags + SCRIPT_FLAGS, 0));
    return std::string(CutText(text, MAX_ARGUMENT_BYTES));
}

bool IsInPlace(const tagSAVE_DATA& state, const Placement& placement)
{
    return EqualsNoCase(state.layers.name[placement.layer], placement.picture) &&
           state.layers.x[placement.layer] == placement.x;
}

} // namespace

bool CScript::CmdBg()
{
    Arguments args(*this);
    const std::string picture = args.Name();
    const Transition kind = ParseTransition(*this, args.Word());
    ClearCharaTint(*State);
    return ShowLayer(*this, LAYER_BACKGROUND, picture, kind);
}

bool CScript::CmdBgN(int count, Transition kind)
{
    const std::optional<std::string> background = ResolveFlagText(*this, Arguments(*this).Name());
    std::vector<Placement> scene = ReadCharacters(*this, WITH_BACKGROUND[count - 1]);
    if (!background)
        return true;
    ClearCharaTint(*State);

    if (EqualsNoCase(*background, State->layers.name[LAYER_BACKGROUND]))
        kind = FadeNone;
    PreFadeScene(*this, SCENE_LAYERS, kind);
    if (kind == FadeNone)
        ClearLayers(*this, CHARACTER_LAYERS);
    if (kind == FadeNone || (count == 1 && kind != FadeCross))
        ClearLayers(*this, PLANE_LAYERS);

    if (count == 1) {
        ShowLayer(*this, LAYER_BACKGROUND, *background, kind);
    } else {
        scene.insert(scene.begin(), {LAYER_BACKGROUND, *background});
        ShowTogether(*this, scene, kind);
    }
    return true;
}

bool CScript::CmdEv(std::optional<Transition> kind)
{
    Arguments args(*this);
    const std::string picture = args.Name();
    if (!kind)
        kind = ParseTransition(*this, args.Word());
    UnlockDefCg(picture);
    ClearCharaTint(*State);
    PreFadeScene(*this, SCENE_LAYERS, *kind);
    ShowLayer(*this, LAYER_BACKGROUND, picture, *kind);
    return true;
}

bool CScript::CmdSp(CharaPlace place)
{
    Arguments args(*this);
    const int layer = args.Layer();
    const std::string picture = args.Name();
    const Transition kind = ParseTransition(*this, args.Word());
    UnlockDefCg(picture);
    return ShowLayer(*this, layer, picture, kind, {State->CharaX(place), 0});
}

bool CScript::CmdSpN(int count, Transition kind)
{
    std::vector<Placement> characters = ReadCharacters(*this, ON_THEIR_OWN[count]);
    Layers others = CHARACTER_LAYERS;
    for (const Placement& character : characters) {
        UnlockDefCg(character.picture);
        std::erase(others, character.layer);
    }

    if (kind == FadeCross) {
        std::erase_if(characters, [&](const Placement& character) { return IsInPlace(*State, character); });
        for (int layer : others)
            characters.push_back({layer});
        CrossfadeCharacters(*this, characters);
    } else {
        PreFadeScene(*this, CHARACTER_LAYERS, kind);
        ForgetPictures(*State, others); // Unless they have just faded out, their sprites stay on the screen.
        ShowTogether(*this, characters, kind);
    }
    return true;
}

bool CScript::CmdSp4()
{
    const std::string picture = Arguments(*this).Name();
    UnlockDefCg(picture);
    ShowLayer(*this, LAYER_CHARA4, picture, FadeSet);
    return true;
}

bool CScript::CmdFade(FadeTarget target, std::optional<Transition> kind, int divisor)
{
    const std::string word = kind ? std::string() : Arguments(*this).Word();
    const Layers& layers = target == FadeTarget::Scene ? SCENE_LAYERS : CHARACTER_LAYERS;
    // Played or jumped over, a fade with nothing to take leaves the planes, the pan and the rain alone.
    if (!AnyLayerShown(*this, layers))
        return true;
    if (!kind)
        kind = ParseTransition(*this, word);

    RunTransition(*this, *kind, layers, divisor);
    return true;
}

} // namespace velto
