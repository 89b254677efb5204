// One text as both velto.ini and Game.ini, whose sections differ, and then a play with those settings.
#include "data/text.h"
#include "fuzz/driver/target.h"

namespace velto::fuzz {
namespace {

constexpr auto BONUS_SCREENS = PlayInput::FIRST_VARIANT;
constexpr auto NO_KEYS = PlayInput::SECOND_VARIANT; ///< Game.ini has nothing but the text.

} // namespace

std::vector<Bytes> Seeds()
{
    const std::string profile = ToSjis(SmallProfile());
    const std::vector<Move> visit = {
        {Deed::PointAndClick, 9}, KeyMove(Key::Down), {Deed::Enter}, {Deed::Enter}};
    return {
        PlayInput{0, profile + "[Effect]\nSpeed=0\n[Voice]\nAutoClick=0\n", ReadersMoves()}.Encode(),
        PlayInput{PlayInput::SOFTWARE, "[Effect]\nSpeed=0\n", ReadersMoves()}.Encode(),
        PlayInput{PlayInput::DEVELOPER, "[Editor]\nPath=e\nJump Option=%d %s\n", {KeyMove(Key::E)}}.Encode(),
        PlayInput{BONUS_SCREENS, profile, visit}.Encode(),
        PlayInput{NO_KEYS, "[Game]\nArchiveKey=A75C\nScriptKey=7137\n"}.Encode()};
}

void Try(ByteView input)
{
    constexpr int STEPS = 400;

    const PlayInput play = PlayInput::Parse(input);
    GameSetup setup = play.Setup();
    // The flags are set ahead of the two screens, and "change story" goes on to the ordinary
    // script afterwards.
    if (play.Has(BONUS_SCREENS))
        setup.script = SmallWindows + "F1101=1 F2000=1 flag_update cg_mode menu change story";
    setup.profile.clear();
    setup.prepare = [&](const GameFolder& folder) {
        folder.Write("velto.ini", play.text);
        // Game.ini is read before it is written over, so the text lands behind the lines already
        // there. With NO_KEYS those are dropped and the text stands alone, as in the last seed,
        // which brings its own ArchiveKey and ScriptKey.
        folder.Write("Game.ini", (play.Has(NO_KEYS) ? "" : folder.Read("Game.ini")) + play.text);
    };
    Game game(std::move(setup));
    PlayRoughly(game, play.moves, STEPS);
}

} // namespace velto::fuzz

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    // Built on the first mutation and kept. SettingLines must not run while a Game exists, and the
    // one in Try is gone by the time the fuzzer mutates again.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all;
        // Each setting goes in three times, with the values 0, 1 and 2 behind its equals sign.
        for (const std::string& setting : velto::SettingLines())
            all.insert(all.end(), {setting + "0", setting + "1", setting + "2"});
        return all;
    }();
    return velto::fuzz::MutatePlay({data, maxSize}, size, seed, lines);
}
