/*
 * Connects the words of the script language with the code that runs them. Each table entry joins a
 * word, a Dimmer setting and a handler that receives the interpreter and returns a bool.
 * FindKeyword turns a word into a pointer to its entry, through an index built on first use. Most
 * handlers are thin lambdas that pass fixed parameters to a CScript method, so that a family such
 * as bg1, bg1_fi and bg2 shares one method. Handlers take their arguments from the script's
 * current position, so the lookup must come first and the handler must run before the next word is
 * read.
 */
#include "script/keywords.h"

#include "display/text_layout.h"
#include "script/arguments.h"
#include "sound/channels.h"

#include <unordered_map>

namespace velto {
namespace {

using enum Transition;
using enum CScript::FadeTarget;
using Choose = CScript::Choose;
using FadeAll = CScript::FadeAll;
using Repeat = CScript::Repeat;
using Voice = CScript::Voice;
using Wait = CScript::Wait;

/// A keyword that scripts may use, with its arguments, and that does nothing.
template <int ArgumentCount>
bool Ignore(CScript& script)
{
    // Reading works on the script itself, so throwing the words away still moves it past them.
    // ArgumentCount therefore has to match what scripts write after the keyword. With set_rgb_ex1
    // the loop reads three words and the interpreter goes on at the fourth. With a count of 2 the
    // third value would be left over and be looked up as a command; with 4 the next real command
    // would be swallowed.
    Arguments args(script);
    // For Ignore<0>, as with minigame or map, the loop body does not run and the script stays
    // right behind the keyword. The words are not checked or converted, so numbers and names are
    // skipped alike.
    for (int i = 0; i < ArgumentCount; ++i)
        args.Word();
    // True is also what commands such as CmdGoto and CmdChange return when the script may simply
    // go on. An ignored keyword therefore reports no error, which keeps scenarios that contain it
    // running.
    return true;
}

// Makes a handler that sets one global flag to a fixed value. Flag and On are template arguments,
// so each pair, such as Switch<AutoReturn, true> and Switch<AutoReturn, false>, is a separate
// plain function that needs no captured data and fits the handler column beside the lambdas. A
// reference used as a template argument must name an object with static storage. A field reached
// through a pointer, such as one in State, cannot be given here and needs a lambda or a CScript
// method instead.
template <bool& Flag, bool On>
bool Switch(CScript&)
{
    // The write is unconditional. It does not look at IgnoreBranches, as CmdGoto and CmdTitle do,
    // and it has no saved earlier value to go back to. Repeating the keyword changes nothing, and
    // the last one that ran decides: auto_ret_on followed by auto_ret_off leaves AutoReturn false,
    // however often the first was given.
    Flag = On;
    // No argument is read, so the interpreter goes on with the word directly behind the keyword.
    return true;
}

} // namespace

// The second column cannot be worked out from the method: set_alpha keeps the dimmer and
// set_alpha2 lifts it, though both run CmdSetAlpha. Choose it for each new word. Words are matched
// whole, so bg1 and bg1_ are different commands, the latter passing FadeSet. Some words are
// synonyms, such as fo and fade_out. In "\\n" the word is a backslash and an n, not a line break.
// KEYWORD_COUNT must grow with the list: too many entries do not compile, but too few leave
// value-initialised ones at the end. The handlers of msg and moji read the argument themselves,
// because their methods take a value.
constexpr std::array<Keyword, KEYWORD_COUNT> SCRIPT_COMMAND_TABLE = {{
    {"msg", Dimmer::Keep, [](CScript& s) { return s.CmdMsg(Arguments(s).Text()); }},
    {"minigame", Dimmer::Keep, Ignore<0>},
    {"msg2", Dimmer::Keep, [](CScript& s) { return s.CmdMsg2(); }},
    {"msg3", Dimmer::Keep, [](CScript& s) { return s.CmdMsg3(); }},
    {"set_read_mode", Dimmer::Keep, [](CScript& s) { return s.CmdSetReadMode(); }},
    {"bg", Dimmer::Keep, [](CScript& s) { return s.CmdBg(); }},
    {"bg1", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(1, FadeNone); }},
    {"bg1_fi", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(1, FadeIn); }},
    {"bg1_cf", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(1, FadeCross); }},
    {"bg1_mi", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(1, MosaicIn); }},
    {"bg1_", Dimmer::Keep, [](CScript& s) { return s.CmdBgN(1, FadeSet); }},
    {"bg2", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(2, FadeNone); }},
    {"bg2_fi", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(2, FadeIn); }},
    {"bg3", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(3, FadeNone); }},
    {"bg3_fi", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(3, FadeIn); }},
    {"bg4_fi", Dimmer::Lift, [](CScript& s) { return s.CmdBgN(4, FadeIn); }},
    {"ev", Dimmer::Keep, [](CScript& s) { return s.CmdEv(std::nullopt); }},
    {"ev1", Dimmer::Lift, [](CScript& s) { return s.CmdEv(FadeNone); }},
    {"ev1_fi", Dimmer::Lift, [](CScript& s) { return s.CmdEv(FadeIn); }},
    {"ev1_cf", Dimmer::Lift, [](CScript& s) { return s.CmdEv(FadeCross); }},
    {"ev1_", Dimmer::Keep, [](CScript& s) { return s.CmdEv(FadeSet); }},
    {"exchg", Dimmer::Keep, [](CScript& s) { return s.CmdExchg(); }},
    {"sp", Dimmer::Keep, [](CScript& s) { return s.CmdSp(CharaPlace::Center); }},
    {"spl", Dimmer::Keep, [](CScript& s) { return s.CmdSp(CharaPlace::Left); }},
    {"spr", Dimmer::Keep, [](CScript& s) { return s.CmdSp(CharaPlace::Right); }},
    {"sp_loop", Dimmer::Keep, [](CScript& s) { return s.CmdSpLoop(); }},
    {"sp_wait", Dimmer::Lift, [](CScript& s) { return s.CmdSpWait(); }},
    {"set_hsv", Dimmer::Keep, [](CScript& s) { return s.CmdSetHsv(); }},
    {"set_rgb2", Dimmer::Keep, [](CScript& s) { return s.CmdSetRgb(FLAG_CHARA_TINT); }},
    {"set_rgb_ex1", Dimmer::Keep, Ignore<3>},
    {"set_rgb_ex2", Dimmer::Keep, Ignore<3>},
    {"set_rgb_ex3", Dimmer::Keep, Ignore<3>},
    {"set_rgb4", Dimmer::Keep, [](CScript& s) { return s.CmdSetRgb(FLAG_LAYER4_TINT); }},
    {"spx_", Dimmer::Keep, [](CScript& s) { return s.CmdSpx(); }},
    {"sp4_", Dimmer::Keep, [](CScript& s) { return s.CmdSp4(); }},
    {"sp1_mode", Dimmer::Keep, [](CScript& s) { return s.CmdSp1Mode(); }},
    {"sp1", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(1, FadeNone); }},
    {"sp1_fi", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(1, FadeIn); }},
    {"sp1_cf", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(1, FadeCross); }},
    {"sp1_", Dimmer::Keep, [](CScript& s) { return s.CmdSpN(1, FadeSet); }},
    {"sp2", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(2, FadeNone); }},
    {"sp2_fi", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(2, FadeIn); }},
    {"sp2_cf", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(2, FadeCross); }},
    {"sp2_", Dimmer::Keep, [](CScript& s) { return s.CmdSpN(2, FadeSet); }},
    {"sp3", Dimmer::Keep, [](CScript& s) { return s.CmdSpN(3, FadeNone); }},
    {"sp3_cf", Dimmer::Lift, [](CScript& s) { return s.CmdSpN(3, FadeCross); }},
    {"sp3_", Dimmer::Keep, [](CScript& s) { return s.CmdSpN(3, FadeSet); }},
    {"sp_fade", Dimmer::Keep, [](CScript& s) { return s.CmdFade(Characters, std::nullopt); }},
    {"sp_fade_out", Dimmer::Lift, [](CScript& s) { return s.CmdFade(Characters, FadeOut); }},
    {"sp_fade_in", Dimmer::Keep, [](CScript& s) { return s.CmdFade(Characters, FadeIn); }},
    {"sp_fo", Dimmer::Lift, [](CScript& s) { return s.CmdFade(Characters, FadeOut); }},
    {"fade", Dimmer::Keep, [](CScript& s) { return s.CmdFade(Scene, std::nullopt); }},
    {"fade_out", Dimmer::Lift, [](CScript& s) { return s.CmdFade(Scene, FadeOut); }},
    {"fade_in", Dimmer::Keep, [](CScript& s) { return s.CmdFade(Scene, FadeIn); }},
    {"fo", Dimmer::Lift, [](CScript& s) { return s.CmdFade(Scene, FadeOut); }},
    {"fo2", Dimmer::Lift, [](CScript& s) { return s.CmdFade(Scene, FadeOut, 2); }},
    {"fi", Dimmer::Keep, [](CScript& s) { return s.CmdFade(Scene, FadeIn); }},
    {"fi2", Dimmer::Keep, [](CScript& s) { return s.CmdFade(Scene, FadeIn, 2); }},
    {"mono", Dimmer::Lift, [](CScript& s) { return s.CmdMono(); }},
    {"mosaic", Dimmer::Lift, [](CScript& s) { return s.CmdMosaic(); }},
    {"posi", Dimmer::Keep, [](CScript& s) { return s.CmdPosi(); }},
    {"mask", Dimmer::Keep, [](CScript& s) { return s.CmdMask(); }},
    {"move_yposi", Dimmer::Lift, [](CScript& s) { return s.CmdMoveYPosi(); }},
    {"move_xyposi", Dimmer::Lift, [](CScript& s) { return s.CmdMoveXYPosi(); }},
    {"move_xyset", Dimmer::Keep, [](CScript& s) { return s.CmdMoveXYSet(false); }},
    {"move_xyset2", Dimmer::Keep, [](CScript& s) { return s.CmdMoveXYSet(true); }},
    {"move_xywait", Dimmer::Lift, [](CScript& s) { return s.CmdMoveXYWait(); }},
    {"set_all_fade", Dimmer::Keep, Ignore<1>},
    {"set_fade", Dimmer::Keep, [](CScript& s) { return s.CmdSetFade(); }},
    {"set_alpha", Dimmer::Keep, [](CScript& s) { return s.CmdSetAlpha(false); }},
    {"set_alpha2", Dimmer::Lift, [](CScript& s) { return s.CmdSetAlpha(true); }},
    {"scroll", Dimmer::Lift, [](CScript& s) { return s.CmdScroll(); }},
    {"shake", Dimmer::Lift, [](CScript& s) { return s.CmdShake(); }},
    {"shake2", Dimmer::Lift, [](CScript& s) { return s.CmdShake2(); }},
    {"shake3", Dimmer::Lift, [](CScript& s) { return s.CmdShake3(); }},
    {"fade_all_out", Dimmer::Lift, [](CScript& s) { return s.CmdFadeAll(FadeAll::Out); }},
    {"fade_all_in", Dimmer::Lift, [](CScript& s) { return s.CmdFadeAll(FadeAll::In); }},
    {"fade_all_white_out", Dimmer::Lift, [](CScript& s) { return s.CmdFadeAll(FadeAll::WhiteOut); }},
    {"fade_all_white_in", Dimmer::Lift, [](CScript& s) { return s.CmdFadeAll(FadeAll::WhiteIn); }},
    {"flash", Dimmer::Keep, [](CScript& s) { return s.CmdFlash(); }},
    {"flash1", Dimmer::Keep, [](CScript& s) { return s.CmdFlashWhite(1); }},
    {"flash2", Dimmer::Keep, [](CScript& s) { return s.CmdFlashWhite(2); }},
    {"flash3", Dimmer::Keep, [](CScript& s) { return s.CmdFlashWhite(3); }},
    {"zoom", Dimmer::Lift, [](CScript& s) { return s.CmdZoom(); }},
    {"zoom2", Dimmer::Lift, [](CScript& s) { return s.CmdZoom2(); }},
    {"zoom_set", Dimmer::Keep, [](CScript& s) { return s.CmdZoomSet(); }},
    {"zoom_wait", Dimmer::Lift, [](CScript& s) { return s.CmdZoomWait(); }},
    {"bgm", Dimmer::Keep, [](CScript& s) { return s.CmdBgm(Repeat::Given); }},
    {"bgm1", Dimmer::Keep, [](CScript& s) { return s.CmdBgm(Repeat::Loop); }},
    {"bgm2", Dimmer::Keep, [](CScript& s) { return s.CmdBgm(Repeat::Once); }},
    {"bgm3", Dimmer::Keep, [](CScript& s) { return s.CmdBgm(Repeat::FromLoopPoint); }},
    {"bgm_loop_set", Dimmer::Keep, [](CScript& s) { return s.CmdBgmLoopSet(); }},
    {"bgm_stop", Dimmer::Keep, [](CScript& s) { return s.CmdBgmStop(false); }},
    {"bgm_fo", Dimmer::Keep, [](CScript& s) { return s.CmdBgmStop(true); }},
    {"bgm1_ex", Dimmer::Keep, [](CScript& s) { return s.CmdBgmEx(Repeat::Loop); }},
    {"bgm2_ex", Dimmer::Keep, [](CScript& s) { return s.CmdBgmEx(Repeat::Once); }},
    {"se", Dimmer::Keep, [](CScript& s) { return s.CmdSe(SOUND_CH_SE, Repeat::Given); }},
    {"se1", Dimmer::Keep, [](CScript& s) { return s.CmdSe(SOUND_CH_SE, Repeat::Loop); }},
    {"se2", Dimmer::Keep, [](CScript& s) { return s.CmdSe(SOUND_CH_SE, Repeat::Once); }},
    {"se3", Dimmer::Keep, [](CScript& s) { return s.CmdSeAndWait(); }},
    {"se_bgm1", Dimmer::Keep, [](CScript& s) { return s.CmdSe(SOUND_CH_SE_BGM, Repeat::Loop); }},
    {"se_bgm2", Dimmer::Keep, [](CScript& s) { return s.CmdSe(SOUND_CH_SE_BGM, Repeat::Once); }},
    {"sex", Dimmer::Keep, [](CScript& s) { return s.CmdSe(SOUND_CH_SEX, Repeat::Loop); }},
    {"se_stop", Dimmer::Keep, [](CScript& s) { return s.CmdSeStop(false); }},
    {"se_fo", Dimmer::Keep, [](CScript& s) { return s.CmdSeStop(true); }},
    {"se_wait", Dimmer::Keep, [](CScript& s) { return s.CmdSoundWait(SOUND_CH_SE, false); }},
    {"vo_wait", Dimmer::Keep, [](CScript& s) { return s.CmdSoundWait(SOUND_CH_VOICE, true); }},
    {"bgm_wait", Dimmer::Keep, [](CScript& s) { return s.CmdSoundWait(SOUND_CH_BGM, true); }},
    {"vo", Dimmer::Keep, [](CScript& s) { return s.CmdVo(Voice::Message); }},
    {"vox", Dimmer::Keep, [](CScript& s) { return s.CmdVo(Voice::TurnToSpeaker); }},
    {"pan", Dimmer::Keep, [](CScript& s) { return s.CmdVo(Voice::PanOnly); }},
    {"pan_wait", Dimmer::Keep, [](CScript& s) { return s.CmdPanWait(); }},
    {"set_pan", Dimmer::Keep, [](CScript& s) { return s.CmdSetPan(); }},
    {"calc_pan", Dimmer::Keep, [](CScript& s) { return s.CmdCalcPan(); }},
    {"vol", Dimmer::Keep, [](CScript& s) { return s.CmdVo(Voice::Unnumbered); }},
    {"vor", Dimmer::Keep, [](CScript& s) { return s.CmdVo(Voice::Unnumbered); }},
    {"vo2", Dimmer::Keep, [](CScript& s) { return s.CmdVo(Voice::SoundOnly); }},
    {"vo_sel", Dimmer::Keep, [](CScript& s) { return s.CmdVoSel(); }},
    {"window", Dimmer::Keep, [](CScript& s) { return s.CmdWindow(); }},
    {"window0_set", Dimmer::Keep, [](CScript& s) { return s.CmdWindow0Set(); }},
    {"ret", Dimmer::Keep, [](CScript& s) { return s.CmdRet(true, true); }},
    {"ret_noskip", Dimmer::Keep, [](CScript& s) { return s.CmdRet(false, true); }},
    {"key", Dimmer::Keep, [](CScript& s) { return s.CmdRet(true, false); }},
    {"window_sel", Dimmer::Keep, [](CScript& s) { return s.CmdWindowSel(); }},
    {"def_sel", Dimmer::Keep, [](CScript& s) { return s.CmdDefSel(false); }},
    {"def_sel2", Dimmer::Keep, [](CScript& s) { return s.CmdDefSel(true); }},
    {"def_selmes", Dimmer::Keep, [](CScript& s) { return s.CmdDefSelmes(); }},
    {"def_selmes2", Dimmer::Keep, [](CScript& s) { return s.CmdDefSelmes2(); }},
    {"select", Dimmer::Keep, [](CScript& s) { return s.CmdSelect(Choose::Shuffled); }},
    {"select2", Dimmer::Keep, [](CScript& s) { return s.CmdSelect(Choose::InOrder); }},
    {"select3", Dimmer::Keep, [](CScript& s) { return s.CmdSelect(Choose::Lit); }},
    {"movie", Dimmer::Keep, [](CScript& s) { return s.CmdMovie(); }},
    {"midi", Dimmer::Keep, [](CScript& s) { return s.CmdMidi(); }},
    {"change", Dimmer::Keep, [](CScript& s) { return s.CmdChange(); }},
    {"rotate", Dimmer::Lift, [](CScript& s) { return s.CmdRotate(); }},
    {"rotate_set", Dimmer::Keep, [](CScript& s) { return s.CmdRotateSet(); }},
    {"rotate_wait", Dimmer::Lift, [](CScript& s) { return s.CmdRotateWait(); }},
    {"name_check", Dimmer::Keep, [](CScript& s) { return s.CmdNameCheck(); }},
    {"wait", Dimmer::Keep, [](CScript& s) { return s.CmdWait(Wait::Skippable); }},
    {"sleep", Dimmer::Keep, [](CScript& s) { return s.CmdWait(Wait::Sleep); }},
    {"timer_reset", Dimmer::Keep, [](CScript& s) { return s.CmdTimerReset(); }},
    {"timer_wait", Dimmer::Keep, [](CScript& s) { return s.CmdWait(Wait::Timer); }},
    {"timer_get", Dimmer::Keep, [](CScript& s) { return s.CmdTimerGet(); }},
    {"title", Dimmer::Keep, [](CScript& s) { return s.CmdTitle(); }},
    {"window_off", Dimmer::Keep, [](CScript& s) { return s.CmdWindowOnOff(false); }},
    {"window_on", Dimmer::Keep, [](CScript& s) { return s.CmdWindowOnOff(true); }},
    {"flag_update", Dimmer::Keep, [](CScript& s) { return s.CmdFlagUpdate(); }},
    {"flag_load", Dimmer::Keep, [](CScript& s) { return s.CmdFlagLoad(); }},
    {"auto_ret_on", Dimmer::Keep, Switch<AutoReturn, true>},
    {"auto_ret_off", Dimmer::Keep, Switch<AutoReturn, false>},
    {"select_center_on", Dimmer::Keep, Switch<CentreChoices, true>},
    {"select_center_off", Dimmer::Keep, Switch<CentreChoices, false>},
    {"name_center_on", Dimmer::Keep, Switch<CentreNames, true>},
    {"name_center_off", Dimmer::Keep, Switch<CentreNames, false>},
    {"font_rim_on", Dimmer::Keep, Ignore<0>},
    {"font_rim_off", Dimmer::Keep, Ignore<0>},
    {"moji", Dimmer::Keep, [](CScript& s) { return s.CmdMoji(Arguments(s).Number()); }},
    {"define", Dimmer::Keep, [](CScript& s) { return s.CmdDefine(); }},
    {"def_cg", Dimmer::Keep, [](CScript& s) { return s.CmdDefCg(); }},
    {"cls", Dimmer::Keep, [](CScript& s) { return s.CmdCls(); }},
    {"kaisou_end", Dimmer::Keep, [](CScript& s) { return s.CmdKaisouEnd(); }},
    {"menu", Dimmer::Keep, [](CScript& s) { return s.CmdMenu(); }},
    {"map", Dimmer::Keep, Ignore<0>},
    {"char_sel", Dimmer::Keep, Ignore<0>},
    {"ending", Dimmer::Keep, Ignore<1>},
    {"\\n", Dimmer::Keep, Ignore<0>},
    {"\\i", Dimmer::Keep, Ignore<0>},
    {"\\k", Dimmer::Keep, Ignore<0>},
    {"load", Dimmer::Keep, [](CScript& s) { return s.CmdLoadSave(true); }},
    {"save", Dimmer::Keep, [](CScript& s) { return s.CmdLoadSave(false); }},
    {"goto", Dimmer::Keep, [](CScript& s) { return s.CmdGoto(); }},
    {"def_indent", Dimmer::Keep, [](CScript& s) { return s.CmdDefIndent(); }},
    {"def_kinsoku", Dimmer::Keep, [](CScript& s) { return s.CmdDefKinsoku(); }},
    {"def_sp_left", Dimmer::Keep, [](CScript& s) { return s.CmdDefSp(CharaPlace::Left); }},
    {"def_sp_center", Dimmer::Keep, [](CScript& s) { return s.CmdDefSp(CharaPlace::Center); }},
    {"def_sp_right", Dimmer::Keep, [](CScript& s) { return s.CmdDefSp(CharaPlace::Right); }},
    {"def_sp_left3", Dimmer::Keep, [](CScript& s) { return s.CmdDefSp(CharaPlace::Left3); }},
    {"def_sp_right3", Dimmer::Keep, [](CScript& s) { return s.CmdDefSp(CharaPlace::Right3); }},
    {"set_ff", Dimmer::Keep, Ignore<1>},
    {"random", Dimmer::Keep, [](CScript& s) { return s.CmdRandom(); }},
    {"effect", Dimmer::Keep, [](CScript& s) { return s.CmdEffect(true); }},
    {"ef2", Dimmer::Lift, [](CScript& s) { return s.CmdEffect(false); }},
    {"bg_effect_on", Dimmer::Keep, [](CScript& s) { return s.CmdBgEffect(1); }},
    {"bg_effect_off", Dimmer::Keep, [](CScript& s) { return s.CmdBgEffect(0); }},
    {"bg_effect", Dimmer::Keep, [](CScript& s) { return s.CmdBgEffect(std::nullopt); }},
    {"date_disp", Dimmer::Lift, [](CScript& s) { return s.CmdDateDisp(true); }},
    {"date_disp2", Dimmer::Lift, [](CScript& s) { return s.CmdDateDisp(false); }},
    {"trans_sp4", Dimmer::Keep, [](CScript& s) { return s.CmdTransSp4(); }},
    {"fade_sp4", Dimmer::Lift, [](CScript& s) { return s.CmdFadeSp4(); }},
    {"blue_sky", Dimmer::Keep, [](CScript& s) { return s.CmdBlueSky(); }},
    {"param_calc", Dimmer::Keep, [](CScript& s) { return s.CmdParamCalc(); }},
    {"break", Dimmer::Keep, [](CScript& s) { return s.CmdBreak(); }},
    {"macro", Dimmer::Keep, Ignore<1>},
    {"koukando_disp", Dimmer::Keep, [](CScript& s) { return s.CmdKoukandoDisp(); }},
    {"novel_on", Dimmer::Keep, [](CScript& s) { return s.CmdNovel(true); }},
    {"novel_off", Dimmer::Keep, [](CScript& s) { return s.CmdNovel(false); }},
    {"set_effect", Dimmer::Keep, [](CScript& s) { return s.CmdSetEffect(); }},
    {"rain", Dimmer::Keep, [](CScript& s) { return s.CmdRain(); }},
    {"slide_left4", Dimmer::Keep, [](CScript& s) { return s.CmdSlide4(true); }},
    {"slide_right4", Dimmer::Keep, [](CScript& s) { return s.CmdSlide4(false); }},
    {"sin_cos", Dimmer::Keep, [](CScript& s) { return s.CmdSinCos(); }},
    {"sin_cos_start", Dimmer::Keep, [](CScript& s) { return s.CmdSinCosStart(); }},
    {"loop_change", Dimmer::Keep, [](CScript& s) { return s.CmdLoopChange(); }},
    {"alpha", Dimmer::Keep, [](CScript& s) { return s.CmdAlpha(); }},
    {"alpha_wait", Dimmer::Keep, [](CScript& s) { return s.CmdAlphaWait(); }},
    {"get_d3d_mode", Dimmer::Keep, [](CScript& s) { return s.CmdGetD3dMode(); }},
    {"all_wait", Dimmer::Keep, [](CScript& s) { return s.CmdAllWait(); }},
    {"extra", Dimmer::Keep, [](CScript& s) { return s.CmdExtra(); }},
    {"capture_start", Dimmer::Keep, [](CScript& s) { return s.CmdCapture(true); }},
    {"capture_end", Dimmer::Keep, [](CScript& s) { return s.CmdCapture(false); }},
    {"back_load", Dimmer::Keep, [](CScript& s) { return s.CmdBackLoad(); }},
    {"back_disp", Dimmer::Keep, [](CScript& s) { return s.CmdBackDisp(); }},
    {"high_contrast", Dimmer::Keep, [](CScript& s) { return s.CmdHighContrast(); }},
    {"forth_kao_win", Dimmer::Keep, Switch<ForceFaceWindow, true>},
    {"zen_space_cut_on", Dimmer::Keep, Switch<ZenSpaceCut, true>},
    {"zen_space_cut_off", Dimmer::Keep, Switch<ZenSpaceCut, false>},
    {"cg_mode", Dimmer::Keep, [](CScript& s) { return s.CmdCgMode(0); }},
    {"name", Dimmer::Keep, [](CScript& s) { return s.CmdName(); }},
}};

// Gives the table entry for a word, or nullptr when no keyword matches, so callers must test the
// result before they use it. The comparison is exact and case-sensitive: bg1_fi finds the entry
// that calls CmdBgN(1, FadeIn), while BG1_FI and bg9 find nothing. The word is needed only during
// the call and may be a slice of a longer text, as a string_view needs no terminator. The entry
// belongs to the table and lives as long as the program, so the pointer may be kept and must not
// be freed.
const Keyword* FindKeyword(std::string_view word)
{
    // The lambda runs once, on the first call, and the finished map stays for the rest of the
    // program. Later calls cost one hash lookup instead of a comparison with entry after entry.
    // Building it inside the function also avoids any dependence on the order in which global
    // objects of different source files are set up. The table is constexpr and so is complete
    // before any code runs. Since the index is const, nothing can be added later: a new keyword
    // has to go into the table.
    static const auto index = [] {
        std::unordered_map<std::string_view, const Keyword*> byWord;
        // The loop variable must stay a reference. With a copy, &keyword would be the address of a
        // local that is gone after each pass, and the index would be full of dangling pointers.
        // emplace does not replace an existing key, so if a word stood in the table twice, the
        // first entry would win and the second could never be reached, without any message. The
        // order of entries with different words has no effect on the lookup.
        for (const Keyword& keyword : SCRIPT_COMMAND_TABLE)
            byWord.emplace(keyword.word, &keyword);
        // The map may be moved out of the lambda without harm, because its values point into the
        // table and not into the map or the lambda's locals.
        return byWord;
    }();
    // find leaves the index untouched when the word is unknown. The [] operator would add an empty
    // entry for it, and does not compile on a const map.
    const auto found = index.find(word);
    return found == index.end() ? nullptr : found->second;
}

} // namespace velto
