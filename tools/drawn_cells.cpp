/*
 * Judges the picture cells that draw calls read, by listening to the platform while the game runs.
 * The constructor installs a watcher that feeds each call to check, which tests a cell on first
 * sight, keeps the verdict in tested_ and turns bad verdicts into lines of faults_. For draws with
 * an owner, check also records which kinds read which cell and copies the picture's pixels.
 * sharedInk works from that record alone, so it is useful only after the drawing has happened. The
 * destructor takes the watcher away again, because it holds this object's address.
 */
#include "drawn_cells.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "core/kinds.h"
#include "platform/platform.h"

namespace {

// "data\\Stage1\\graphics.png" and "data/stage1/graphics.png" name the same picture.
std::string samePath(std::string path) {
    // The result is also the key of drawnBy_ and pixelsOf_, so a path must pass through here
    // before it is compared with theirs.
    std::replace(path.begin(), path.end(), '\\', '/');
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path;
}

// Right and bottom edges are exclusive: x + w is the first column outside.
struct Rect {
    int x, y, w, h;
    // Equal rectangles are within each other, so a cell read exactly as listed counts as its own.
    bool within(const Rect& o) const {
        return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h;
    }
    // Rectangles that only touch do not overlap: with 16-pixel cells at x 0 and x 16, the test 16
    // < 0 + 16 fails.
    bool overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

std::string rectText(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.w << "x" << r.h;
    return s.str();
}

// The state part of an owner's description, with the kind's number replaced by its name.
std::string describeOwner(const std::string& owner) {
    // The owner text is a word, the kind's number and then the state. "X 12 state 3" loses its
    // first word and becomes the description of kind 12 followed by ", state 3".
    std::istringstream in(owner);
    std::string word;
    int kind = -1;
    in >> word >> kind;
    std::string rest;
    std::getline(in, rest);
    return describeKind(kind) + "," + rest;
}

} // namespace

std::string describeKind(int kind) {
    // The range test comes before the cast, since a uint8_t would turn 300 into 44 and name the
    // wrong kind.
    const char* registered = kind >= 0 && kind < 256 ? kindName(static_cast<uint8_t>(kind)) : nullptr;
    const std::string name = registered != nullptr ? registered : "";
    return name.empty() ? "kind " + std::to_string(kind) : name + " (kind " + std::to_string(kind) + ")";
}

DrawnCellCheck::DrawnCellCheck(std::vector<Picture> pictures) : pictures_(std::move(pictures)) {
    // The lambda captures this, so the object has to stay at one address while it watches; the
    // deleted copy operations ensure that.
    platformSetDrawWatcher([this](const DrawCall& call) { check(call.name, call.args, call.owner); });
}

DrawnCellCheck::~DrawnCellCheck() {
    platformSetDrawWatcher({});
}

void DrawnCellCheck::check(const std::string& call, const std::vector<double>& args,
                           const std::string& owner) {
    // Where each drawing operation keeps its cell and picture among its arguments.
    size_t first = 0, handleAt = 0;
    // Each branch gives the index of the cell's x, with y, w and h right after it, and the index
    // of the picture handle, with the transparency flag right after that. args must therefore hold
    // at least handleAt + 2 values. The extended draw has two more destination values in front of
    // the cell, and the rotated one has two values between cell and handle.
    if (call == "dxDrawRectGraph") {
        first = 2, handleAt = 6;
    } else if (call == "dxDrawRectExtendGraph") {
        first = 4, handleAt = 8;
    } else if (call == "dxDrawRectRotaGraph") {
        first = 2, handleAt = 8;
    } else {
        return; // boxes, circles, lines and whole pictures read no cell
    }
    const Rect cell{int(args[first]), int(args[first + 1]), int(args[first + 2]), int(args[first + 3])};
    // Leaving here also keeps empty rectangles out of drawnBy_.
    if (cell.w <= 0 || cell.h <= 0) return; // draws nothing
    const int handle = int(args[handleAt]);
    const bool keyed = args[handleAt + 1] != 0;

    const auto key = std::make_tuple(handle, cell.x, cell.y, cell.w, cell.h);
    // Recording comes before the lookup in tested_, so a second kind drawing an already tested
    // cell is still noted. Draws without an owner are tested but not recorded.
    if (!owner.empty()) {
        int kind = -1;
        PictureView view;
        // The skipped word does not count towards sscanf's result, so 1 means that a kind number
        // was read.
        if (std::sscanf(owner.c_str(), "%*s %d", &kind) == 1 && platformPictureView(handle, &view)) {
            const std::string path = samePath(view.path);
            // Copying the pixels lets sharedInk run later without the picture still being loaded.
            if (!pixelsOf_.count(path))
                pixelsOf_[path] = {std::vector<uint32_t>(view.pixels, view.pixels + size_t(view.width) *
                                                                                        size_t(view.height)),
                                   {view.width, view.transColour}};
            drawnBy_[{path, cell.x, cell.y, cell.w, cell.h}].insert(kind);
        }
    }
    // An empty string is a stored verdict too, meaning no fault, so good cells are not scanned
    // again either.
    auto found = tested_.find(key);
    if (found == tested_.end()) {
        std::string fault;
        PictureView view;
        if (!platformPictureView(handle, &view)) {
            // The bounds test must precede the scan below, which indexes view.pixels directly.
            fault = "of no loaded picture (handle " + std::to_string(handle) + ")";
        } else if (!cell.within(Rect{0, 0, view.width, view.height})) {
            fault = "reaches outside " + view.path + " (" + std::to_string(view.width) + "x" +
                    std::to_string(view.height) + ")";
        } else {
            bool shows = false;
            for (int y = cell.y; y < cell.y + cell.h && !shows; ++y)
                for (int x = cell.x; x < cell.x + cell.w && !shows; ++x) {
                    const uint32_t c = view.pixels[size_t(y) * size_t(view.width) + size_t(x)];
                    // The top byte is alpha. A pixel in the key colour is invisible only when the
                    // draw asked for transparency.
                    shows = (c >> 24) != 0 && !(keyed && (c & 0xFFFFFFu) == view.transColour);
                }
            // A picture missing from the list leaves this null; own then stays empty and only the
            // visibility test applies.
            const Picture* listing = nullptr;
            for (const Picture& p : pictures_)
                if (samePath(p.path) == samePath(view.path)) listing = &p;
            // The cells of the list that hold the whole of what was read: its own drawing.
            std::vector<const Cell*> own;
            if (listing != nullptr)
                for (const Cell& c : listing->cells)
                    if (cell.within(Rect{c.x, c.y, c.w, c.h})) own.push_back(&c);
            // A cell that shows nothing on purpose may be drawn so.
            const bool emptyOnPurpose =
                std::any_of(own.begin(), own.end(), [](const Cell* c) { return c->mayBeEmpty; });
            if (!shows && !emptyOnPurpose) fault = "is all colour key in " + view.path;
            // Any other cell of the list is read whole or not at all, unless the art marks it as
            // read a stretch at a time or as sharing its pixels with the drawing read.
            for (size_t i = 0; fault.empty() && listing != nullptr && i < listing->cells.size(); ++i) {
                const Cell& c = listing->cells[i];
                const Rect listed{c.x, c.y, c.w, c.h};
                // Only a partial overlap goes on. With a cell listed at (0, 0) 16x16, reading (8,
                // 0) 16x16 cuts it, while (0, 0) 32x16 takes it whole and (4, 4) 8x8 lies inside
                // it as its own drawing.
                if (!cell.overlaps(listed) || cell.within(listed) || listed.within(cell) || c.readInPart)
                    continue;
                const bool shared = std::any_of(own.begin(), own.end(), [&](const Cell* o) {
                    for (const auto& [a, b] : listing->sharedCells)
                        if ((a == o->name && b == c.name) || (b == o->name && a == c.name)) return true;
                    return false;
                });
                if (!shared)
                    fault = "reads part of '" + c.name + "' " + rectText(listed) + " in " + view.path;
            }
        }
        found = tested_.emplace(key, fault).first;
    }
    if (found->second.empty()) return;
    // The verdict belongs to the cell but the report to the kind, so another kind drawing the same
    // bad cell gets its own line. State and call are left out of what, so the same kind in a new
    // state adds nothing.
    std::istringstream in(owner);
    std::string word;
    int kind = -1;
    in >> word >> kind;
    const std::string what = describeKind(kind) + ": cell " + rectText(cell) + " " + found->second;
    if (!reported_.insert(what).second) return;
    faults_.push_back(what + "; drawn by " + call + " as " + describeOwner(owner));
}

std::vector<std::string> DrawnCellCheck::sharedInk(const std::vector<SharedInk>& allowed) const {
    std::vector<std::string> lines;
    struct Drawn {
        Rect cell;
        const std::set<int>* kinds;
    };
    std::map<std::string, std::vector<Drawn>> byPicture;
    for (const auto& [key, kinds] : drawnBy_) {
        const auto& [path, x, y, w, h] = key;
        byPicture[path].push_back({Rect{x, y, w, h}, &kinds});
    }
    // These bare names are compared with the allowed list, so a kind without a registered name
    // must be listed there as "kind N".
    auto named = [](int kind) {
        const char* n = kind >= 0 && kind < 256 ? kindName(static_cast<uint8_t>(kind)) : nullptr;
        return n != nullptr && n[0] != 0 ? std::string(n) : "kind " + std::to_string(kind);
    };
    // One line per picture and pair of kinds: the first pair of cells found and how many in all.
    struct Pair {
        int cells = 0;
        std::string first;
    };
    // The map's key order sorts the lines by path and then by the two names.
    std::map<std::tuple<std::string, std::string, std::string>, Pair> pairs;
    for (const auto& [path, cells] : byPicture) {
        // at cannot miss, because check stores a picture's pixels before it adds a cell to
        // drawnBy_.
        const auto& [pixels, shape] = pixelsOf_.at(path);
        const int width = shape.first, height = width > 0 ? int(pixels.size()) / width : 0;
        const uint32_t key = shape.second;
        // Cells are recorded before their bounds are tested, so one may reach outside the picture;
        // those points count as no ink.
        auto inked = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= width || y >= height) return false;
            const uint32_t c = pixels[size_t(y) * size_t(width) + size_t(x)];
            // Here the key colour is always clear, whatever flag the draw used.
            return (c >> 24) != 0 && (c & 0xFFFFFFu) != key;
        };
        // j starts at i because one cell drawn by two kinds shares ink with itself.
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = i; j < cells.size(); ++j) {
                const Rect a = cells[i].cell, b = cells[j].cell;
                if (!a.overlaps(b)) continue;
                for (int ka : *cells[i].kinds)
                    for (int kb : *cells[j].kinds) {
                        // Within a single cell both loops walk the same set. For kinds 3 and 7
                        // they give (3, 7) and (7, 3), and only the first is kept, so the pair
                        // counts once.
                        if (ka == kb || (i == j && ka > kb)) continue;
                        const std::string na = named(ka), nb = named(kb);
                        const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const SharedInk& s) {
                            return samePath(s.picture) == path && ((s.kind == na && s.otherKind == nb) ||
                                                                   (s.kind == nb && s.otherKind == na));
                        });
                        if (ok) continue;
                        // The shared area runs from the larger start to the smaller end. Cells (0,
                        // 0) 16x16 and (8, 4) 16x16 meet in x 8 to 15 and y 4 to 15, at most 96
                        // pixels.
                        const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
                        const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
                        int shared = 0;
                        for (int y = y0; y < y1; ++y)
                            for (int x = x0; x < x1; ++x)
                                shared += inked(x, y);
                        if (shared == 0) continue;
                        // Sorting the names puts both orders of a pair into one entry; the
                        // rectangles are swapped by the same flag, so each stays with its kind.
                        const bool aFirst = na < nb;
                        Pair& pair = pairs[{path, aFirst ? na : nb, aFirst ? nb : na}];
                        // Only the first pair of cells supplies the text and pixel count; later
                        // ones just raise the number.
                        if (pair.cells++ == 0)
                            pair.first = (aFirst ? na : nb) + "'s cell " + rectText(aFirst ? a : b) +
                                         " and " + (aFirst ? nb : na) + "'s cell " +
                                         rectText(aFirst ? b : a) + " share " + std::to_string(shared) +
                                         " inked pixels";
                    }
            }
    }
    for (const auto& [key, pair] : pairs) {
        const auto& [path, kind, otherKind] = key;
        lines.push_back(path + ": " + pair.first +
                        (pair.cells > 1 ? " (" + std::to_string(pair.cells) + " pairs of their cells)" : ""));
    }
    return lines;
}
