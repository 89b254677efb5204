// The numbers that a fuzzer meets only by luck, in every place that takes one. Most of what can go wrong here
// shows under the sanitizers; without them, a crash or a game that cannot be left.
#include "data/text.h"
#include "fuzz/play/small_game.h"
#include "script/keywords.h"
#include "script/script.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>

namespace velto {
namespace {

using testing::Bool;
using testing::Combine;
using testing::Values;

/// The statement with `extreme` for each of its numbers in turn, and then for all of them but the first.
std::vector<std::string> Variants(const std::string& statement, int32_t extreme)
{
    static const std::regex number("([ =/])-?[0-9.]+(?= |$)");
    const std::string replacement = "$01" + std::to_string(extreme);

    std::vector<std::string> variants;
    for (std::sregex_iterator at(statement.begin(), statement.end(), number), end; at != end; ++at) {
        const std::string before = statement.substr(0, at->position());
        const std::string after = at->suffix();
        if (variants.empty() && std::regex_search(after, number))
            variants.push_back(before + at->str() + std::regex_replace(after, number, replacement));
        variants.push_back(before + at->format(replacement) + after);
    }
    return variants;
}

/// With a message before it and two after, so that what it has done is drawn, saved and in the backlog.
GameSetup GameAround(const std::string& statement)
{
    GameSetup setup = SmallGame();
    setup.script =
        SmallWindows + FullStage + "vo v 前\n" + statement + "\nvo v msg2 甲 後 ret_noskip vo v 終 ret";
    return setup;
}

TEST(SampleStatements, UseEveryKeywordAndAreSound)
{
    std::set<std::string_view> words;
    for (const std::string& statement : SampleStatements()) {
        SCOPED_TRACE(statement);
        for (const std::string_view word : Split(statement, ' '))
            words.insert(word);

        // There are no files for these two.
        if (statement == "movie m" || statement == "midi m")
            continue;
        GameSetup setup = GameAround(statement);
        setup.accelerated = true;
        Game game(setup);
        EXPECT_THAT(PlayRoughly(game, {}, 100), testing::IsEmpty());
    }
    for (const Keyword& keyword : SCRIPT_COMMAND_TABLE)
        EXPECT_TRUE(words.contains(keyword.word)) << keyword.word;
}

/// The number, the accelerated path, and jump mode.
class ExtremeArgument : public testing::TestWithParam<std::tuple<int32_t, bool, bool>> {};

TEST_P(ExtremeArgument, LeavesAGameThatCanBeClosed)
{
    const auto [extreme, accelerated, jumping] = GetParam();
    const std::vector<Move> moves = {
        {Deed::Ctrl}, ShiftKeyMove(Key::F2), ShiftKeyMove(Key::F1), KeyMove(Key::PageUp)};
    int played = 0;
    int saved = 0;
    for (const std::string& sample : SampleStatements()) {
        for (const std::string& statement : Variants(sample, extreme)) {
            SCOPED_TRACE(statement);
            GameSetup setup = GameAround(statement);
            setup.accelerated = accelerated;
            Game game(setup);
            Script->JumpMode = jumping;
            EXPECT_NO_THROW(PlayRoughly(game, moves, 300));
            ++played;
            saved += game.Folder().Has("Save800.dat");
        }
    }
    EXPECT_GT(saved, played * 9 / 10) << "Few plays get past their statement";
}

INSTANTIATE_TEST_SUITE_P(Huge, ExtremeArgument, Combine(Values(EXPRESSION_ERROR, INT32_MAX), Bool(), Bool()));
INSTANTIATE_TEST_SUITE_P(Divisor, ExtremeArgument, Combine(Values(-1, 0), Values(true), Values(false)));

/// The number, and the accelerated path.
class ExtremeSetting : public testing::TestWithParam<std::tuple<int32_t, bool>> {};

TEST_P(ExtremeSetting, LeavesAGameWithoutErrors)
{
    const auto [extreme, accelerated] = GetParam();
    std::vector<Move> moves = ReadersMoves();
    moves.insert(moves.begin() + 2, {KeyMove(Key::A), KeyMove(Key::S), {Deed::Enter}, {Deed::Desktop, 1}});
    for (const std::string& setting : SettingLines()) {
        SCOPED_TRACE(setting);
        GameSetup setup = SmallGame();
        setup.settings = Format("%s%d\n%s", setting, extreme, setup.settings);
        setup.accelerated = accelerated;
        Game game(setup);
        EXPECT_THAT(PlayRoughly(game, moves, 600), testing::Each(testing::EndsWith("？")));
    }
}

INSTANTIATE_TEST_SUITE_P(, ExtremeSetting, Combine(Values(INT32_MIN, INT32_MAX), Bool()));

} // namespace
} // namespace velto
