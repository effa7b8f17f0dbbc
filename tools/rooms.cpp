/*
 * Converts each stage folder that exists into game data. The legend and tile-animation source are
 * read first, then each room is parsed, encoded and written before the next one is opened. The
 * first failure throws and ends the build, leaving the files already written in place.
 */
#include <filesystem>
#include <stdexcept>

#include "audio.h"
#include "demo_data.h"
#include "image.h"
#include "room_source.h"

namespace fs = std::filesystem;

// Every assets/stage<N>/ folder becomes data/stage<N>/: map.dat from map.txt, and data<M> from
// each room<M>.txt, read with the stage's legend.
void buildRooms(const std::string& assets, const std::string& out) {
    for (int stage = 1; stage <= 7; ++stage) {
        const std::string dir = assets + "/stage" + std::to_string(stage);
        if (!fs::is_directory(dir)) continue;
        // Used in error messages, so they name a source by its stage folder without the assets
        // root.
        const std::string rel = "stage" + std::to_string(stage) + "/";
        const TileLegend legend = parseLegend(readSource(dir + "/legend.txt"), rel + "legend.txt");
        const auto map = parseTileAnimationSource(readSource(dir + "/map.txt"), rel + "map.txt");
        const std::string target = out + "/data/stage" + std::to_string(stage) + "/";
        if (!writeFile(target + "map.dat", writeTileAnimationFile(map)))
            throw std::runtime_error("cannot write " + target);
        // Numbers are probed one by one, so gaps are fine: room1 and room3 give data1 and data3.
        for (int room = 1; room <= 99; ++room) {
            const std::string name = "room" + std::to_string(room) + ".txt";
            if (!fs::exists(dir + "/" + name)) continue;
            RoomDescription r = parseRoomSource(readSource(dir + "/" + name), rel + name, legend);
            std::vector<uint8_t> bytes;
            // The encoder's exception carries only a message; rethrowing it adds the room file's
            // name.
            try {
                bytes = writeRoomFile(r);
            } catch (const std::invalid_argument& e) {
                throw ParseError{rel + name, e.what()};
            }
            if (!writeFile(target + "data" + std::to_string(room), bytes))
                throw std::runtime_error("cannot write " + target);
        }
    }
}
