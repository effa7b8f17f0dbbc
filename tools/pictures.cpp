/*
 * Draws every picture in memory, then writes each as a PNG at the path it carries. The common
 * picture is made before the stages, handed to each stage's drawing in turn, and listed last.
 */
#include <algorithm>
#include <filesystem>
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
    // Held outside the list until the stage loop ends, because moving it in earlier would lose the
    // cells that stages add.
    Picture common = drawCommonPicture();
    all.push_back(drawTitlePicture(font));
    all.push_back(drawRouteMapPicture(font));
    // Every stage that registered art, or has rooms: its sprite sheet (its art files also add their
    // kinds' cells to common.png) and its tile sheets.
    std::vector<int> stages = registeredStages();
    for (int s = 1; s <= 9; ++s)
        if (std::filesystem::is_directory(assets + "/stage" + std::to_string(s)) &&
            std::find(stages.begin(), stages.end(), s) == stages.end())
            stages.push_back(s);
    // Folder-only stages were appended after the registered ones, so sorting restores ascending
    // order for drawing and output.
    std::sort(stages.begin(), stages.end());
    for (int s : stages)
        for (Picture& p : drawStagePictures(s, common))
            all.push_back(std::move(p));
    all.push_back(std::move(common));
    return all;
}

void buildPictures(const std::string& assets, const std::string& out) {
    for (const Picture& p : drawAllPictures(assets))
        if (!writeFile(out + "/" + p.path, encodePng(p.image)))
            throw std::runtime_error("cannot write " + p.path);
}
