// A save with a valid checksum: loaded, played, and its backlog opened. A whole save is far too large to be
// an input, so an input is a list of changes to a sound one, with a move after each.
#include "data/byte_reader.h"
#include "fuzz/driver/target.h"
#include "savedata/save_file.h"
#include "script/script.h"

namespace velto::fuzz {
namespace {

constexpr size_t CHANGE_SIZE = 10;
constexpr int MAX_CHANGES = 24;

constexpr auto OLDER_ENTRIES = PlayInput::FIRST_VARIANT; ///< The backlog shows them, which is slow.
constexpr auto FLAGS_ONLY = PlayInput::SECOND_VARIANT;

/// Made at the choice of the small story.
const tagSAVE_DATA& SoundSave()
{
    static const std::unique_ptr<tagSAVE_DATA> save = [] {
        Game game(PlayInput{}.Setup());
        game.HoldCtrl();
        game.RunUntil([] { return Script->Token == "select3" && WaitingForInput; });
        Require(Script->SaveGame(1), "The story cannot be saved");
        auto block = NewSaveData();
        std::ranges::copy(game.Folder().Read(SaveFileName(1)), BytesOf(*block).begin());
        return block;
    }();
    return *save;
}

std::span<uint8_t> Between(auto& first, auto& next)
{
    return {BytesOf(first).data(), BytesOf(next).data()};
}

/// The parts that mean something to the engine, so that few changes are lost among the script's own flags.
std::vector<std::span<uint8_t>> Parts(tagSAVE_DATA& save, tagBACKLOG_ENTRY& entry)
{
    std::vector<std::span<uint8_t>> parts = {
        BytesOf(save),
        BytesOf(save).first(offsetof(tagSAVE_DATA, variables)),
        BytesOf(save.layers).subspan(sizeof save.layers.name),
        Between(save.layers, save.window),
        BytesOf(save).subspan(offsetof(tagSAVE_DATA, messageIndex), sizeof(int32_t)),
        Between(save.window, save.comment),
        BytesOf(save.backlog).first(offsetof(tagBACKLOG, entries)),
        BytesOf(save.WindowDefs),
        BytesOf(entry).first(offsetof(tagBACKLOG_ENTRY, text) + 32),
        BytesOf(entry.text),
        BytesOf(entry.layers).subspan(sizeof entry.layers.name),
        BytesOf(entry).subspan(offsetof(tagBACKLOG_ENTRY, layers)),
        BytesOf(entry).subspan(offsetof(tagBACKLOG_ENTRY, windowX)),
    };
    for (const std::span<uint8_t> flags : {std::span(save.flags), std::span(entry.flags)}) {
        parts.insert(parts.end(), {flags.subspan(FLAG_KOUKANDO_STATE, 6), flags.subspan(FLAG_LAYER4_TINT, 6),
                                   flags.subspan(FLAG_NOVEL_DIMMER)});
    }
    return parts;
}

void Change(tagSAVE_DATA& save, ByteReader& reader)
{
    constexpr uint32_t EXTREMES[] = {0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 0,
                                     1,          0x4000,     0x7F7FFFFF, 0x81818181};

    const uint8_t how = reader.U8();
    const auto parts = Parts(save, save.backlog.Entry(how % 8));
    std::span<uint8_t> part = parts[reader.U8() % parts.size()];
    part = part.subspan(reader.U16() % part.size());
    const uint32_t given = reader.U32();
    const uint32_t value = how & 8 ? EXTREMES[given % std::size(EXTREMES)] : given;
    const size_t length = size_t{1} << how / 16 % 12;
    for (size_t i = 0; i < std::min(length, part.size()); ++i)
        part[i] = static_cast<uint8_t>(value >> i % 4 * 8);
}

} // namespace

std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    for (uint8_t part = 0; part < 19; ++part) {
        const auto nothing = static_cast<uint8_t>(Deed::Nothing);
        seeds.push_back({part, 0x59, part, 0, 0, part, 0, 0, 0, nothing, 0});
    }
    return seeds;
}

void Try(ByteView input)
{
    constexpr int STEPS = 250;

    ByteReader reader(input);
    const PlayInput play{reader.U8()};
    const auto save = std::make_unique<tagSAVE_DATA>(SoundSave());
    const Move older = KeyMove(Key::PageUp);
    std::vector<Move> moves = {older, older};
    for (int changes = 0; changes < MAX_CHANGES && reader.Remaining() >= CHANGE_SIZE; ++changes) {
        Change(*save, reader);
        moves.push_back({static_cast<Deed>(reader.U8() % static_cast<int>(Deed::Count)), reader.U8()});
    }
    moves.insert(moves.end(), {KeyMove(Key::Esc), {Deed::Enter}, KeyMove(Key::Down), {Deed::Enter}});
    save->checksum = ComputeChecksum(*save);

    // flag_load takes a save in too, and shows it without rebuilding the scene.
    GameSetup setup = play.Setup();
    setup.script = "flag_load 1 vo v 文 ret def_sel 左 select 1 load";
    setup.settings += play.Has(OLDER_ENTRIES) ? "" : "[Log]\nOld=0\n";
    setup.prepare = [&](const GameFolder& folder) { folder.Write(SaveFileName(1), BytesOf(*save)); };
    Game game(std::move(setup));
    if (!play.Has(FLAGS_ONLY))
        platform::Post([] { Script->LoadGame(1, false); });
    PlayRoughly(game, moves, STEPS);
}

} // namespace velto::fuzz
