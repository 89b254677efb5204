// A whole script, with a player. It is also what a recollection replays.
#include "script/script.h"
#include "fuzz/driver/target.h"

namespace velto::fuzz {
namespace {

constexpr auto JUMPING = PlayInput::FIRST_VARIANT;
constexpr auto BARE = PlayInput::SECOND_VARIANT; ///< No windows and no scene are put before the text.

} // namespace

std::vector<Bytes> Seeds()
{
    constexpr size_t STATEMENTS_PER_SEED = 3;
    const std::vector<std::string>& statements = SampleStatements();

    std::vector<Bytes> seeds;
    const auto add = [&](uint8_t switches, const std::string& source, const std::vector<Move>& moves) {
        seeds.push_back(PlayInput{switches, ToSjis(source), moves}.Encode());
    };
    // Every statement gets into exactly one of these seeds, and the last takes what remains,
    // perhaps fewer than three.
    for (size_t first = 0; first < statements.size(); first += STATEMENTS_PER_SEED) {
        std::string source;
        for (size_t i = first; i < std::min(first + STATEMENTS_PER_SEED, statements.size()); ++i)
            source += statements[i] + "\n";
        // The seed's number serves as its switches, so neighbours play under different ones; the
        // cast wraps after 255.
        add(static_cast<uint8_t>(seeds.size()), source + "vo v 「文」 ret\n", {{Deed::Enter}});
    }
    add(BARE, SmallStory(), ReadersMoves());
    add(0, "@a A+=1 [A<3|F0001>=2]{ F0100+A=A*2%3 goto a } ; 注\n", {});
    for (const std::string screen : {"cg_mode", "menu", "save", "load"}) {
        // Points at sprites 0, 3, 6, 9, 12 and 15 on each of the four screens, which makes 24
        // seeds.
        for (uint8_t sprite = 0; sprite < 16; sprite += 3) {
            add(0, "[K=1]{ vo v 回 ret kaisou_end } F1101=1 F2000=1 flag_update\n" + screen + "\n",
                {{Deed::PointAndClick, sprite}, KeyMove(Key::Down), {Deed::Enter}, {Deed::Enter}});
        }
    }
    return seeds;
}

void Try(ByteView input)
{
    constexpr int STEPS = 300;

    const PlayInput play = PlayInput::Parse(input);
    const std::string script = "N" + (play.Has(BARE) ? "" : SmallWindows + FullStage) + play.text;
    GameSetup setup = play.Setup();
    // Both names hold the same text, so a script that changes to "story" starts over with the
    // input.
    for (const char* file : {"scr/_Open.scr", "scr/story.scr"})
        setup.files[file] = Bytes(script.begin(), script.end());

    Game game(std::move(setup));
    // Script belongs to the running game, so this has to follow the construction of game and
    // precede the play.
    Script->JumpMode = play.Has(JUMPING);
    PlayRoughly(game, play.moves, STEPS);
}

} // namespace velto::fuzz

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    // The span covers the whole buffer, up to maxSize, while size tells how much is in use, so the
    // mutation has room to grow the input.
    return velto::fuzz::MutatePlay({data, maxSize}, size, seed, velto::SampleStatements());
}
