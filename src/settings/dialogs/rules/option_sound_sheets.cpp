// The controls of the option dialog that have to do with sound.
#include "settings/dialogs/rules/option_model.h"

#include "data/text.h"
#include "settings/dialogs/rules/option_effects.h"
#include "settings/options.h"
#include "sound/channels.h"
#include "sound/sound_device.h"

namespace velto {

using namespace controls;

namespace {

constexpr int GUIDE_TEST_ENTRY = 1;

template <typename Table, typename NameOf>
auto NamesIn(const Table& table, NameOf nameOf)
{
    return [&table, nameOf] {
        std::vector<std::string> names;
        names.reserve(table.size());
        for (const auto& entry : table)
            names.push_back(ToUtf8(std::invoke(nameOf, entry)));
        return names;
    };
}

/// The channels follow it only while `on` holds.
Control VolumeTrack(std::string_view name, std::string_view caption, int& volume, const bool& on,
                    std::vector<int> channels)
{
    return Track(name, caption, VOLUME_MAX, volume).Applies([&on, channels = std::move(channels)](int value) {
        for (const int channel : channels) {
            if (on)
                SoundChannels[channel]->SetVolume(value);
        }
    });
}

Control SoundSwitch(std::string_view name, std::string_view caption, bool& setting, std::vector<int> channels)
{
    return Check(name, caption, setting).AtOnce().Then([channels = std::move(channels)](int on) {
        for (const int channel : channels)
            SwitchChannel(channel, on);
    });
}

Binding SoundDevice()
{
    const auto read = [] {
        const auto found =
            std::ranges::find(SoundDeviceTable, Options.System.Sound, &platform::AudioOutput::description);
        return static_cast<int>(found - SoundDeviceTable.begin());
    };
    const auto write = [](int index) {
        if (index != NO_CHOICE)
            Options.System.Sound = CutText(SoundDeviceTable[index].description, SOUND_DEVICE_NAME_MAX);
    };
    return {read, write};
}

} // namespace

// clang-format off

Control OptionModel::CharaVoiceGroup()
{
    const auto test = [this] {
        const int index = (*this)["CBoxChrVoice"].value;
        if (index != NO_CHOICE)
            PlayTestVoice(SOUND_CH_VOICE, CharaVoiceTable[index].testVoice, FChrVolume[index]);
    };
    const Binding voiceOn = ChosenBy("CBoxChrVoice", {FChrVoiceOn.begin(), FChrVoiceOn.end()});
    const Binding volume = ChosenBy("CBoxChrVoice", {FChrVolume.begin(), FChrVolume.end()});
    return Group("キャラごとの音声再生", {
        Row({
            List("CBoxChrVoice", "", OptionCharaIndex, NamesIn(CharaVoiceTable, &tagCHARA_VOICE::name))
                .Then(Reloads({"CbChrVoice", "TbChrVol"})),
            Check("CbChrVoice", "音声再生する", voiceOn).AtOnce(),
            Button("BtChrTest", "テスト再生", test),
        }),
        Track("TbChrVol", "音量", VOLUME_MAX, volume).Label("LbChrVol").AtOnce(),
    }).ShownIf([] { return !CharaVoiceTable.empty(); });
}

Control OptionModel::SoundSheet()
{
    const Binding noPan([] { return 0; }, [](int position) { Options.Volume.Pan = position; });
    const std::vector<int> effects{SOUND_CH_SE, SOUND_CH_SE_BGM};
    auto& volume = Options.Volume;
    return Sheet("TsSound", "サウンド", {
        Group("音量", {
            Row({
                SoundSwitch("CbBgmOn", "音楽", volume.BgmOn, {SOUND_CH_BGM}),
                VolumeTrack("TbBgm", "", volume.Bgm, volume.BgmOn, {SOUND_CH_BGM}).Label("LbBgm"),
            }),
            Row({
                SoundSwitch("CbSeOn", "ＳＥ", volume.SeOn, effects),
                VolumeTrack("TbSe", "", volume.Se, volume.SeOn, effects).Label("LbSe"),
            }),
            Row({
                Check("CbVoOn", "音声", volume.VoOn),
                VolumeTrack("TbVoice", "", volume.Voice, volume.VoOn, {SOUND_CH_VOICE}).Label("LbVoice"),
            }),
            Row({
                SoundSwitch("CbSeXOn", "HSE", volume.SeXOn, {SOUND_CH_SEX}),
                VolumeTrack("TbSeX", "", volume.SeX, volume.SeXOn, {SOUND_CH_SEX}).Label("LbSeX"),
            }).Hidden(),
            Track("TbPan", "左右", 255, noPan).Label("LbPan").EnabledIf([] { return false; }).Hidden(),
        }),
        Group("音声の速さ", {
            Radios("RbVo", Options.Voice.Rate, {
                {"RbVoNorm", "標準"}, {"RbVo2By", "倍速"}, {"RbVoT1", "時短１"}, {"RbVoT2", "時短２"},
            }),
        }).Hidden(),
        CharaVoiceGroup(),
    });
}

Control OptionModel::GuideVoiceGroup()
{
    const auto chooseFirstSet = [this](int checked) {
        Control& sets = (*this)["CBoxGuide"];
        if (checked && sets.value == NO_CHOICE) {
            sets.SetValue(0);
            Options.Voice.GuideNo = 0;
        }
    };
    const auto test = [this] {
        const std::string_view voice = GuideVoice((*this)["CBoxGuide"].value, GUIDE_TEST_ENTRY);
        PlayTestVoice(SOUND_CH_SYSTEM, voice, Options.Volume.Se2);
    };
    const auto setNames = NamesIn(GuideVoiceTable, [](const GuideVoiceSet& set) { return set.front(); });
    const Control::Condition guideOn = IsChecked("CbGuide");
    auto& volume = Options.Volume;
    return Group("ボタンの音声", {
        Row({
            Check("CbGuide", "有効", Options.Voice.Guide).Then(chooseFirstSet),
            List("CBoxGuide", "", Options.Voice.GuideNo, setNames).EnabledIf(guideOn),
            Button("BtGuide", "テスト再生", test).EnabledIf(guideOn),
        }),
        VolumeTrack("TbSe2", "音量", volume.Se2, volume.Se2On, {SOUND_CH_SYSTEM}).Label("LbSe2")
            .EnabledIf(guideOn),
        Check("CbSe2On", "ボタン", volume.Se2On).Hidden(),
    }).ShownIf([] { return !GuideVoiceTable.empty(); });
}

Control OptionModel::Sound2Sheet()
{
    const Binding autoClick([] { return Options.Voice.AutoClick && !Options.Voice.Next; },
                            [](int checked) { Options.Voice.AutoClick = checked; });
    return Sheet("TsSound2", "サウンド２", {
        GuideVoiceGroup(),
        Group("音声", {
            Check("CbNextVoice", "次の音声が始まるまで再生を続ける", Options.Voice.Next)
                .Then(Unchecks("CbAutoClick")),
            Check("CbAutoClick", "音声が終わったら自動で次へ進む", autoClick)
                .Then(Unchecks("CbNextVoice")),
            Check("CbSexOff", "音声の再生中はＨＳＥを止める", Options.Volume.SexOff).Hidden(),
        }),
        Group("音声再生中の音楽の音量", {
            Row({
                Check("CbBgmDown", "低下させる", Options.Bgm.BgmDown),
                Track("TbBgmDownRate", "", 10, Options.Bgm.BgmDownRate)
                    .Label("LbBgmDownRate", [](int tenths) { return Format("%d%%", tenths * 10); })
                    .EnabledIf(IsChecked("CbBgmDown")),
            }),
        }),
        Group("音楽", {
            Check("CbAllBgm", "曲全体を読み込んでから再生する", Options.Bgm.AllBgm),
        }),
    });
}

Control OptionModel::SoundDeviceGroup()
{
    return Group("サウンドの出力先", {
        List("CBoxSound", "", SoundDevice(), NamesIn(SoundDeviceTable, &platform::AudioOutput::description)),
        Note("※変更を有効にするにはゲームを再起動して下さい"),
        Note("※ムービーはWindowsの設定に従います"),
    });
}

// clang-format on

} // namespace velto
