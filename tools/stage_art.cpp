// The register of the stages' pictures: the groups of cells and the tile sheets each stage's art
// files put in it, and the drawing of a stage's pictures from it.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "art_stage.h"

namespace {

// One registered drawing function. A stage may have several, all drawing on the same picture, and
// sheetW and sheetH are the least size this group needs that picture to have.
struct CellGroup {
    int stage;
    int order;
    std::string name;
    StageCellsFn fn;
    int sheetW, sheetH;
};

// Function-local statics: the registrations run during static initialisation, in any order.
std::vector<CellGroup>& cellGroups() {
    static std::vector<CellGroup> groups;
    return groups;
}
// Keyed by stage, since one function draws both of a stage's tile sheets.
std::map<int, StageTilesFn>& tileSheets() {
    static std::map<int, StageTilesFn> sheets;
    return sheets;
}
struct ExtraSheet {
    int stage;
    std::string file;
    StageSheetFn fn;
};
std::vector<ExtraSheet>& extraSheets() {
    static std::vector<ExtraSheet> sheets;
    return sheets;
}

// The stand-in tints of the stages that do not draw their own tiles yet.
Rgb standInTint(int stage, int sheet) {
    // The sheet number matters only for stage 6, whose two sheets get different tints.
    switch (stage) {
    case 2:
        return Rgb{60, 120, 170};
    case 3:
        return Rgb{120, 150, 90};
    case 4:
        return Rgb{170, 110, 80};
    case 5:
        return Rgb{120, 120, 150};
    case 6:
        return sheet == 1 ? Rgb{150, 70, 90} : Rgb{110, 60, 120};
    default:
        return Rgb{200, 170, 120};
    }
}

} // namespace

// The constant true lets a registration serve as the initialiser of a static variable.
bool registerStageCells(int stage, const char* group, StageCellsFn fn, int order, int sheetW, int sheetH) {
    cellGroups().push_back(CellGroup{stage, order, group, fn, sheetW, sheetH});
    return true;
}

bool registerStageTiles(int stage, StageTilesFn fn) {
    // emplace keeps an existing entry and reports false, so a second registration throws instead
    // of replacing the first.
    if (!tileSheets().emplace(stage, fn).second)
        throw std::logic_error("stage " + std::to_string(stage) + " registers two tile sheets");
    return true;
}

bool registerStageTileSheet(int stage, const char* file, StageSheetFn fn) {
    for (const ExtraSheet& e : extraSheets())
        if (e.stage == stage && e.file == file)
            throw std::logic_error("stage " + std::to_string(stage) + " registers " + file + " twice");
    extraSheets().push_back(ExtraSheet{stage, file, fn});
    return true;
}

// Clears all three registers, so the stage can be registered again without the duplicate checks
// throwing.
void forgetStageArt(int stage) {
    std::erase_if(cellGroups(), [stage](const CellGroup& g) { return g.stage == stage; });
    tileSheets().erase(stage);
    std::erase_if(extraSheets(), [stage](const ExtraSheet& e) { return e.stage == stage; });
}

std::vector<int> registeredStages() {
    std::vector<int> stages;
    for (const CellGroup& g : cellGroups())
        stages.push_back(g.stage);
    for (const auto& [stage, fn] : tileSheets())
        stages.push_back(stage);
    std::sort(stages.begin(), stages.end());
    // unique drops only neighbouring equals, hence the sort: 3, 1, 3 becomes 1, 3, 3 and then 1,
    // 3.
    stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
    return stages;
}

std::vector<Picture> drawStagePictures(int stage, Picture& common) {
    std::vector<CellGroup> groups;
    // The sheet is at least 256x256 and grows per axis: groups asking for 320x256 and 256x512 get
    // 320x512.
    int w = 256, h = 256;
    for (const CellGroup& g : cellGroups())
        if (g.stage == stage) {
            groups.push_back(g);
            w = std::max(w, g.sheetW);
            h = std::max(h, g.sheetH);
        }
    // Registration order is arbitrary, so order and then name fix which group draws over which.
    // Groups equal in both have no fixed sequence.
    std::sort(groups.begin(), groups.end(), [](const CellGroup& a, const CellGroup& b) {
        return std::tie(a.order, a.name) < std::tie(b.order, b.name);
    });
    const std::string dir = "data/stage" + std::to_string(stage) + "/";
    std::vector<Picture> out;
    out.push_back({dir + "graphics.png", Image(w, h), {}, {}});
    // Every group draws into the same first picture and the caller's common picture, so later
    // groups see what earlier ones left.
    for (const CellGroup& g : groups)
        g.fn(out[0], common);
    const auto own = tileSheets().find(stage);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        Image tiles =
            own != tileSheets().end() ? own->second(sheet) : drawStageTiles(standInTint(stage, sheet));
        out.push_back({dir + (sheet == 1 ? "map.png" : "map2.png"), std::move(tiles), {}, {}});
    }
    // Extra sheets follow the three fixed pictures, in the order they were registered.
    for (const ExtraSheet& e : extraSheets())
        if (e.stage == stage) out.push_back({dir + e.file, e.fn(), {}, {}});
    return out;
}
