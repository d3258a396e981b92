// art: draws PNG pictures from small JSON descriptions with Cairo, for the content build.
//
// A picture: {"width"*, "height"*, "background": colour | {"gradient": [[stop, colour], ...],
//   "vertical": bool}, "shapes": [shape, ...]}. Colours are [r, g, b] or [r, g, b, a], 0-255.
// Shapes: {"rect": [x, y, w, h], "radius", "fill", "stroke", "lineWidth"},
//   {"circle": [cx, cy, r], "fill", "stroke", "lineWidth"},
//   {"poly": [[x, y], ...] (three or more, closed), "fill", "stroke", "lineWidth"},
//   {"text": "...", "at": [x, y] (baseline centre, or left/right end with "align"), "size",
//    "color", "align": left|center|right, "outline", "outlineWidth", "width" (the most it may
//    take across: a wider text is narrowed to it)}.
// Coordinates are pixels from the top left. For animations ("frames": N) any number may be
// {"from": a, "to": b}, interpolated linearly from the first frame to the last.
// A sheet: {"frames"*: [{"name"*, picture}], "gap"}; frames are laid out on shelves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arttool {

// Where a line of text stands in a picture (pixels from the top left: the box of its filled
// letters) and how tall its capitals stand there, so that whoever shows the picture knows the
// size of its words without reading them back from the ink (where a lowercase word is only its
// x-height tall).
struct TextBox {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double capHeight = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // straight alpha, rows top first
    std::vector<TextBox> texts; // the lines of text drawn in it
};

// The text boxes of a picture as the build writes them beside it ("<picture>.letters"): one line
// "x y w h capHeight" per box after a comment line.
std::string lettersTable(const std::vector<TextBox>& texts);

struct DrawOptions {
    std::string fontFile; // the face used for every text
    // When set, the picture is drawn into an image of this size, scaled uniformly to cover it
    // and centred, so one drawing serves several aspects.
    int width = 0;
    int height = 0;
};

// Draws frame `index` of `count` of the picture described by `json`.
[[nodiscard]] bool drawPicture(
    const std::string& json, int index, int count, const DrawOptions& options, Image& out, std::string& error);

// The "frames" member of an animation description (1 when absent).
[[nodiscard]] bool frameCount(const std::string& json, int& count, std::string& error);

struct ShelfItem {
    int width = 0;
    int height = 0;
    int x = -1; // placed position, -1 when it did not fit
    int y = -1;
};

// Places items in order on shelves of a page `pageWidth` wide with `gap` pixels around each
// one (the same rows the runtime sheet builder makes); returns the used height including the
// last gap. Items wider than the page are left unplaced.
int placeOnShelves(std::vector<ShelfItem>& items, int pageWidth, int gap);

// Draws every frame of a sheet description and packs them into one image; `plist` receives the
// sprite-sheet document (format 3) naming `textureName`.
[[nodiscard]] bool buildSheet(const std::string& json, const std::string& textureName, const DrawOptions& options,
    Image& sheet, std::string& plist, std::string& error);

} // namespace arttool
