#include <stdexcept>
#include <utility>

#include "art.h"
#include "art_stage.h"
#include "demo_data.h"

std::vector<Picture> drawAllPictures(const std::string& assets) {
    const Font font = Font::parse(readSource(assets + "/pictures/font.txt"), "pictures/font.txt");
    std::vector<Picture> all;
    all.push_back(drawPlayerPicture(font));
    all.push_back(drawWeaponsPicture());
    all.push_back(drawCommonPicture());
    all.push_back(drawTitlePicture(font));
    all.push_back(drawRouteMapPicture(font));
    all.push_back(drawStage1Graphics());
    // The tile sheets: outside the castle (map.png), and inside it (map2.png, a colder stone).
    all.push_back({"data/stage1/map.png", drawStageTiles(Rgb{150, 130, 110}), {}, {}});
    all.push_back({"data/stage1/map2.png", drawStageTiles(Rgb{90, 90, 160}), {}, {}});
    // Stage 2: its sprite sheet (which also adds its kinds' cells to common.png) and tiles.
    Picture stage2 = drawStage2Graphics(all[2]); // all[2] is common.png
    all.push_back(std::move(stage2));
    all.push_back({"data/stage2/map.png", drawStageTiles(Rgb{60, 120, 170}), {}, {}});
    all.push_back({"data/stage2/map2.png", drawStageTiles(Rgb{60, 120, 170}), {}, {}});
    // Stage 5: the clock tower's sprite sheet and tiles.
    Picture stage5 = drawStage5Graphics(all[2]);
    all.push_back(std::move(stage5));
    all.push_back({"data/stage5/map.png", drawStage5Tiles(), {}, {}});
    all.push_back({"data/stage5/map2.png", drawStage5Tiles(), {}, {}});
    // Stage 7 has a plain room for now: its tiles, and an empty sprite sheet.
    all.push_back({"data/stage7/map.png", drawStageTiles(Rgb{200, 170, 120}), {}, {}});
    all.push_back({"data/stage7/map2.png", drawStageTiles(Rgb{200, 170, 120}), {}, {}});
    all.push_back({"data/stage7/graphics.png", Image(256, 256), {}, {}});
    return all;
}

void buildPictures(const std::string& assets, const std::string& out) {
    for (const Picture& p : drawAllPictures(assets))
        if (!writeFile(out + "/" + p.path, encodePng(p.image)))
            throw std::runtime_error("cannot write " + p.path);
}
