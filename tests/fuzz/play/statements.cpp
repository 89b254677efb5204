/*
 * Holds sample script statements as one text and cuts it into a list of strings on first request.
 * Newlines part the lines, commas part the entries within a line, and empty pieces are dropped.
 * The script target packs the entries three at a time into its seeds and hands the same list to
 * its mutator, so an entry has to make sense without its neighbours.
 */
#include "fuzz/play/small_game.h"

#include "data/text.h"

namespace velto {
namespace {

// A comma or the end of a line ends an entry, so no entry may hold a comma or run on to the next
// line. What needs preparation brings it along in the same entry, as "def_sel 左 def_sel 右 select
// 1" defines its choices before it asks. The literal is raw, so \n, \i and \k stay two characters
// each, a backslash and a letter, and the split at real newlines leaves them whole.
constexpr std::string_view STATEMENTS = R"(
goto 1 @1, [1=1]{ [1=1]{ break } }, change story, title, kaisou_end, define 名 1 A=名, def_cg a 1101 bg1_ a
A=1, F10=1, random 6, param_calc, wait 0.1, sleep 0.1, timer_reset, timer_get, timer_wait 0.1, flag_update
flag_load 0, set_read_mode 1, get_d3d_mode, minigame, map, char_sel, \n, \i, \k, font_rim_on, font_rim_off
macro 1, ending 1, set_ff 1, set_all_fade 1, set_rgb_ex1 1 1 1, set_rgb_ex2 1 1 1, set_rgb_ex3 1 1 1

vo v, vox v, vol v, vor v, vo2 v:v, msg "a\nb$n$rよみ$読▲氏▲", msg2 甲, msg3 b, ret, ret_noskip, key, auto_ret_on
auto_ret_off, cls, moji 2, def_indent 「, def_kinsoku 」, zen_space_cut_on, zen_space_cut_off, name FIRST
name LAST, name_check, name_center_on, name_center_off, window0_set 1, window_off, window_on, novel_on
novel_off, forth_kao_win, date_disp 10 10 %y%m%d DISP_RET, date_disp2 10 10 %h%n%s DISP_NONE
window 0 0 558 1024 210 64 40 30 3 _Window2 0 0, window 2 40 -50 240 44 12 8 8 1 _Name 0 0
window 3 32 0 960 768 32 40 30 18 _Window 0 0 novel_on
window_sel 1 212 40 600 44 20 8 20 1 0 50 _Select 0 0 def_sel 左 def_sel 右 select2 1
vo_sel 2, def_sel 左, def_sel2 左 a NULL, def_selmes 問, def_selmes2 甲, def_sel 左 def_sel 右 select 1
def_sel NULL def_sel 右 select3 1, select_center_on, select_center_off

bg a FADE_IN2, bg a SCROLL_LEFT_OUT, bg1 a, bg1_ a, bg1_fi a, bg1_cf a, bg1_mi a, bg2 a b, bg2_fi a b
bg3 a b c, bg3_fi a b c, bg4_fi a b c b, ev a MOSAIC_OUT, ev1 a, ev1_ a, ev1_fi a, ev1_cf a
sp 1 b FADE_CROSS, spl 2 b FADE_STOP, spr 3 c SCROLL_RIGHT_OUT, sp1 b, sp1_ b, sp1_fi b, sp1_cf c, sp2 b c
sp2_ b c, sp2_fi b c, sp2_cf c b, sp3 b c b, sp3_ b c b, sp3_cf c b b, sp4_ c, def_sp_left 10 sp2_cf c b
def_sp_center 10 sp1_cf c, def_sp_right 10 sp2 c b, def_sp_left3 10 slide_left4 c
def_sp_right3 10 slide_right4 c, sp1_mode MODE_BEHIND, sp1_mode MODE_FRONT, exchg 1 2, back_load c 1
back_disp 1, fade MOSAIC_IN, sp_fade FADE_OUT, fade_out, fo, fo2, fade_in, fi, fi2, sp_fade_out, sp_fo
sp_fade_in, ef2 full full, effect FADE_IN 255 full full, trans_sp4, fade_sp4, set_rgb2 10 10 10 sp1_ c
set_rgb4 10 10 10 sp4_ c, set_hsv 10 10 10 sp1_ c, extra 1 b

posi 1 10 10 sp1_cf c, posi 0 10 10 scroll 0 UP, scroll 1 SCROLL_DOWN, move_yposi 1 10 5
move_xyposi 1 10 10 2, move_xyset 1 10 10 2 -1 -1 move_xywait 1, move_xyset2 1 10 10 2 1 1 5 5 1 all_wait
set_fade 1 100, set_alpha 1 100, set_alpha2 1 100 80, alpha 1 100 80 alpha_wait 1, alpha 1 100 /2
zoom ZOOM_IN, zoom ZOOM_OUT, zoom2 1 2 2 2, zoom_set 1 2 2 2 OBJECT_CENTER zoom_wait 1
zoom_set 0 2 2 0 DISPLAY_CENTER, rotate 90 ROTATE_SET, rotate 90 ROTATE_MOVE
rotate_set 1 90 2 OBJECT_UNDER rotate_wait 1, sin_cos 1 10 10 1 30 sin_cos_start 1 45, spx_ c 1 2 2 NOLOOP
spx_ c 1 2 2 LOOP loop_change 1 5 1, spx_ a 1 10 40 LOOP_X rotate_set 1 20 2 OBJECT_CENTER
spx_ a 1 10 40 LOOP_X loop_change 1 5 1, sp_loop 3 1 0 LOOP_NONE sp_wait 3, sp_loop 3 1 0 LOOP
set_pan 2 pan 10 pan_wait calc_pan

shake SHAKE_1, shake2 2 1 10 10, shake3 2 1 10 10, flash 1 1 1, flash1 0.1, flash2 0 0 0, flash3 0 0 0 0 0
fade_all_out, fade_all_in, fade_all_white_out, fade_all_white_in, mask 80 600, mosaic 0 MOSAIC_OUTIN
mono 0 SET, mono 12 RESET, rain 1 50 10 1 255, blue_sky, high_contrast 4 MODE_HIGH, high_contrast 4 MODE_NONE
F0100=1 F0101=50 koukando_disp 1, set_effect 1 1, bg_effect 1, bg_effect_on, bg_effect_off
capture_start capture_end

bgm s LOOP, bgm1 s, bgm2 s, bgm_loop_set 1 s 400 bgm3 s, bgm1_ex s 0.01, bgm2_ex s 0.01, bgm_stop, bgm_fo
se s LOOP_NONE, se1 s, se2 s, se3 s, se_stop, se_fo, se_bgm1 s, se_bgm2 s, sex s, se_wait, vo_wait, bgm_wait
movie m, midi m

menu, load, save, cg_mode
)";

} // namespace

// The list is built once and the reference stays good until the program ends, so callers may keep
// it. Its order follows the text: inserting an entry shifts which three share a seed, and under
// which switches they play.
const std::vector<std::string>& SampleStatements()
{
    static const std::vector<std::string> statements = [] {
        std::vector<std::string> all;
        for (const std::string_view line : Split(STATEMENTS, '\n')) {
            for (const std::string_view statement : Split(line, ',')) {
                // The text begins and ends with a newline and has blank lines between its groups;
                // the empty pieces these give would otherwise become statements of nothing.
                if (!statement.empty())
                    all.emplace_back(Trim(statement));
            }
        }
        return all;
    }();
    return statements;
}

} // namespace velto
