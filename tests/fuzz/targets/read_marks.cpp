// The file of read marks: read, used, and written again without loss.
#include "data/read_list.h"
#include "fuzz/driver/target.h"

namespace velto::fuzz {
namespace {

constexpr std::string_view SCRIPT = "scr\\a.scr";

/// Empty for an empty list.
std::string Saved(const CReadList& list)
{
    // Emptied first, so that a save that writes nothing does not leave the marks of an earlier
    // call to be read back.
    Folder().Write("saved.dat", "");
    Require(list.Save("saved.dat"), "The marks cannot be saved");
    return Folder().Read("saved.dat");
}

} // namespace

std::vector<Bytes> Seeds()
{
    CReadList list;
    for (const std::string_view script : {SCRIPT, std::string_view("scr\\b.scr")}) {
        list.ResetPositions(script);
        for (int index = 0; index < 5; ++index) {
            list.SetPosition(script, index, 10 * index);
            list.CheckRead(script, index, index % 2 == 0);
        }
    }
    const std::string file = Saved(list);
    return {Bytes(file.begin(), file.end())};
}

void Try(ByteView input)
{
    Folder().Write(READ_MARKS_FILE, input);
    CReadList list;
    list.Load(READ_MARKS_FILE);
    for (const int index : {0, 3, VOICE_POS_MAX - 1})
        list.CheckRead(SCRIPT, list.FindIndex(SCRIPT, list.GetPosition(SCRIPT, index)), true);

    // The input itself is no measure, since it may be malformed and the loop above may have added
    // marks. The first saved form is, and it must be loaded before the second call of Saved
    // overwrites the file.
    const std::string once = Saved(list);
    list.Load("saved.dat");
    Require(Saved(list) == once, "The marks changed on their way through the file");
}

} // namespace velto::fuzz
