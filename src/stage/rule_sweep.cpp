// The rule transition: a new picture replaces the scene pixel by pixel, dark parts of a grey rule first.
#include "display/display.h"
#include "display/pixels.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"
#include "stage/pictures.h"
#include "stage/transitions.h"

namespace velto {
namespace {

/// Any other size is reported.
bool FillsScreen(const CScript& script, const CDIBitmap& picture, std::string_view name)
{
    return picture.GetSize() == SCREEN_SIZE || script.ParamError(MakeImagePath(name));
}

/// Paints over the frame that is on the screen. No sprite is drawn meanwhile.
void Sweep(CScript& script, ConstSurface rule, Surface picture)
{
    ScreenPicture screen = Dib->CaptureScreen();
    if (const int dimmer = script.State->flags[FLAG_NOVEL_DIMMER]; dimmer != 0 && HasMMX)
        DarkenMmx(picture, -dimmer);

    const auto present = [&](int threshold) {
        MaskThresholdCopy(threshold, rule, picture, screen.EditPixels());
        Dib->PresentPixels(screen.Pixels());
    };
    const int step = EffectStep(2);
    int threshold = 0;
    RunEffect(script, [&] {
        present(threshold);
        threshold += step;
        return threshold <= FULL_LEVEL;
    });
    present(FULL_LEVEL);
}

void ReplaceScene(CScript& script, std::string_view picture)
{
    ShowLayer(script, LAYER_BACKGROUND, picture, Transition::FadeSet);
    ClearCharaTint(*script.State);
    ClearLayers(script, CHARACTER_LAYERS);
}

void RunRuleTransition(CScript& script, std::string_view word, std::string_view ruleName,
                       std::string_view picture)
{
    const std::optional<std::string> rulePath = script.FindPicture(ruleName);
    if (!rulePath)
        return;
    CDIBitmap rule;
    const bool ruleFits = rule.Load(*rulePath) && FillsScreen(script, rule, ruleName);

    CDIBSprite incoming;
    if (!(picture.empty() ? incoming.CreateBox(SCREEN_SIZE, 1, true)
                          : LoadScenePicture(script, incoming, picture)))
        return;
    const bool pictureFits = FillsScreen(script, *incoming.GetBitmap(), picture);

    const bool windowWasUp = !script.State->flags[FLAG_WINDOW_HIDDEN];
    script.CmdWindowOnOff(false);
    script.RenderFrame();

    // The new picture also takes the place of a first plane that was put up behind a snapshot.
    if (!Sprites[SPR_BACKGROUND]->IsValid() && Sprites[SPR_SNAPSHOT]->IsValid()) {
        ExchangeLayers(script, LAYER_PLANE1, LAYER_BACKGROUND);
        ForgetPictures(*script.State, {LAYER_PLANE1});
    }

    if (word == "FADE_IN") {
        if (ruleFits && pictureFits)
            Sweep(script, rule.Pixels(), incoming.GetBitmap()->EditPixels());
        ReplaceScene(script, picture);
    } else {
        script.ParamError(word);
    }
    if (windowWasUp)
        script.CmdWindowOnOff(true);
}

} // namespace

bool CScript::CmdEffect(bool readsKind)
{
    Arguments args(*this);
    std::string word = "FADE_IN";
    if (readsKind) {
        word = args.Word();
        args.Word(); // A level, which has no effect.
    }
    const std::string rule = args.Word();
    const std::string picture = args.Name();
    UnlockDefCg(picture);
    RecordPicture(*State, LAYER_BACKGROUND, picture);
    ForgetPictures(*State, CHARACTER_LAYERS);

    if (JumpMode) {
        State->flags[FLAG_BG_EFFECT] = 0;
        ReplaceScene(*this, picture);
    } else {
        RunRuleTransition(*this, word, rule, picture);
    }
    return true;
}

} // namespace velto
