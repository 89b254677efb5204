// Plays a copy of the sample through on a virtual display, and leaves screenshots in the folder given.
#include "playthrough/player/road.h"

#include <iostream>

// Returns 2 for wrong arguments, 1 when the playthrough or a screenshot fails, and 0 otherwise.
int main(int argc, char** argv)
{
    using namespace velto;

    if (argc != 2) {
        std::cerr << "Usage: velto_tour FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        // Throwing from here ends the whole playthrough at the first picture that cannot be saved.
        const auto keep = [&](const std::string& sight, const QImage& picture) {
            const std::filesystem::path file = folder / (sight + ".png");
            if (!picture.save(QString::fromStdString(file)))
                throw std::runtime_error("Cannot write " + file.string());
            // Flushed each time, so that progress shows while the program plays.
            std::cout << "  " << file.filename().string() << std::endl;
        };
        // The temporary copy lasts until the call returns; then its folder is removed.
        PlaySample(SampleCopy(), Drawing::OpenGL, Ending::Beacon, keep);
        std::cout << "The screenshots are in " << folder.string() << '\n';
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
