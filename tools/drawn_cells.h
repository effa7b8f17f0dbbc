// A check of what the actors draw: while it watches, every picture cell an actor draws is tested,
// and a draw that shows nothing (every pixel of its cell is the colour key or clear, unless the art
// lists it as empty on purpose), reaches outside its picture, or reads only part of a cell the
// picture lists for something else (unless the art marks that cell as read a stretch at a time or
// as sharing its pixels with the cell read), is reported once with the actor's kind and state and
// the cell it read.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art.h"

class DrawnCellCheck {
  public:
    // pictures: the demo pictures with their cell lists (drawAllPictures).
    explicit DrawnCellCheck(std::vector<Picture> pictures);
    ~DrawnCellCheck();
    DrawnCellCheck(const DrawnCellCheck&) = delete;
    DrawnCellCheck& operator=(const DrawnCellCheck&) = delete;

    // One line per fault found so far, in the order first seen.
    const std::vector<std::string>& faults() const { return faults_; }

    // A pair of kinds allowed to share inked pixels in a picture (its path, "data/common.png"): one
    // drawing that serves both.
    struct SharedInk {
        std::string picture, kind, otherKind;
    };
    // The cells two kinds drew from one picture that share inked pixels, one line per picture and
    // pair of kinds ("PATH: A's cell (x, y) wxh and B's cell ... share N inked pixels", the kinds in
    // name order), but for the pairs allowed.
    std::vector<std::string> sharedInk(const std::vector<SharedInk>& allowed) const;

  private:
    void check(const std::string& call, const std::vector<double>& args, const std::string& owner);

    std::vector<Picture> pictures_;
    std::vector<std::string> faults_;
    // Cells already tested, by picture handle and rectangle, and the faults already reported.
    std::map<std::tuple<int, int, int, int, int>, std::string> tested_;
    std::set<std::string> reported_;
    // Which kinds drew each cell, by picture (its path: a handle is used again for another stage's
    // picture) and rectangle, and each picture's pixels and colour key as first drawn from.
    std::map<std::tuple<std::string, int, int, int, int>, std::set<int>> drawnBy_;
    std::map<std::string, std::pair<std::vector<uint32_t>, std::pair<int, uint32_t>>> pixelsOf_;
};

// The kind's registered name and number, or its number alone.
std::string describeKind(int kind);
