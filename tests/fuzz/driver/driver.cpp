// Where libFuzzer enters. With --dictionary=FILE a target only writes the words of the script language there.
// With --seeds=FOLDER [COUNT] it writes its seeds, and that many damaged copies, the same ones every time.
#include "data/text.h"
#include "fuzz/driver/target.h"
#include "script/keywords.h"

#include <fstream>
#include <iostream>
#include <random>

namespace velto::fuzz {
namespace {

// The files are named by number: first each seed as it is, then damaged copies that go round the
// seeds again. With 5 seeds, file 7 is a damaged copy of seed 2. A seed must not be empty, as a
// place in it is drawn by its size.
void WriteSeeds(const std::filesystem::path& folder, size_t damagedCopies)
{
    std::filesystem::create_directories(folder);
    const std::vector<Bytes> seeds = Seeds();
    std::mt19937 random(1);
    for (size_t number = 0; number < seeds.size() + damagedCopies; ++number) {
        Bytes input = seeds[number % seeds.size()];
        for (size_t changes = number < seeds.size() ? 0 : 1 + random() % 4; changes > 0; --changes) {
            const size_t place = random() % input.size();
            input[place] = static_cast<uint8_t>(random());
        }
        std::ofstream(folder / std::to_string(number), std::ios::binary) << AsText(input);
    }
}

// Writes one quoted entry on each line, in the form libFuzzer reads. The words are turned into
// Shift_JIS, as the scripts are, and each byte is escaped: "%" becomes "\x25". So quotes and bytes
// outside ASCII need no care of their own.
void WriteDictionary(const std::filesystem::path& path)
{
    std::vector<std::string> words = {"[A>=1&F0001!2]{", "}",  "F0100+A=", "+=",   "/=",   "%",
                                      "&F100",           "$n", "$r",       "●名●", "NULL", "\"\""};
    // With a space on both sides, a keyword stays a word of its own wherever it is put in.
    for (const Keyword& keyword : SCRIPT_COMMAND_TABLE)
        words.push_back(Format(" %s ", keyword.word));

    std::ofstream file(path);
    for (const std::string& word : words) {
        file << '"';
        for (const uint8_t byte : ToSjis(word))
            file << Format("\\x%02X", int{byte});
        file << "\"\n";
    }
}

} // namespace

// libFuzzer takes the abort for a crash and keeps the input that led to it.
void Require(bool condition, std::string_view what)
{
    if (condition)
        return;
    std::cerr << what << '\n';
    std::abort();
}

const GameFolder& Folder()
{
    static const GameFolder folder;
    // The comma makes this a static that writes the profile once, on the first call, after the
    // folder exists.
    [[maybe_unused]] static const bool hasKeys = (folder.WriteProfile(), true);
    headless::Desk.boxes.clear();
    return folder;
}

} // namespace velto::fuzz

/// Memory that comes fresh from the system costs more than all that is done with it.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    // -1 keeps freed pages in the process, and the smaller quarantine lets blocks be used again
    // sooner.
    return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1:malloc_context_size=8";
}

// libFuzzer calls this once before the first input. Returning lets the fuzzing begin; after
// writing seeds or a dictionary the process exits instead.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    velto::Game::OnFailure = [](const std::string& what) { velto::fuzz::Require(false, what); };

    const std::string_view first = *count > 1 ? (*arguments)[1] : "";
    const std::string_view value = first.substr(first.find('=') + 1);
    if (first.starts_with("--seeds="))
        velto::fuzz::WriteSeeds(value, *count > 2 ? std::stoul((*arguments)[2]) : 0);
    else if (first.starts_with("--dictionary="))
        velto::fuzz::WriteDictionary(value);
    else
        return 0;
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A finding shows only by ending the process, so coming back from here means the input passed.
    velto::fuzz::Try({data, size});
    return 0;
}
