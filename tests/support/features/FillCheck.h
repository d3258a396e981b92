// What a screen draws once the game has filled it, read from the running scene, and the faults a
// person would meet reading it: a number with no word or icon beside it, a word or number drawn
// over another part, a part outside the dialog's body (or on the rim of the plate it stands on
// under the dialog's frame, or that plate on the frame), a name line or name plate left empty, a plain block
// where the game sets a picture, a word drawn twice over itself, a key or stand-in for a word, a
// word of the code (a name joined by underscores, a code name, English where the game speaks
// Japanese or Chinese), a part kept for words that shows none, Chinese text in the game's other face
// (which lacks some of its letters), text under 9 pixels tall (cap height) in the default
// 375 x 667 window, a list's scroll bar on the dialog's frame or over a row's words, and words of
// buttons side by side in one row drawn at sizes apart.
//
// Each fault is one line, "screen | part | fault", the part named by the chain of part names from
// the screen's root (rows of a list share their names, so a row's fault is one line).
#pragma once

#include "engine/math/CCGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace testsupport {
class Frame;
}

namespace fillcheck {

// One thing a person reads or touches, in design units (origin lower left).
struct Item {
    enum Type { Button, Number, Word, Picture } type = Picture;
    std::string path;
    engine::Rect box;
    std::string text;   // the words or digits read there
    std::string button; // the button it is drawn on, empty when none
    float capHeight = 0; // a text's (or a mark's letters') capital height, design units; 0 when not known
    bool setByCode = false; // a picture the game sets at run time, or a stand-in left where it was to set one
    bool scrolled = false; // it moves with a scroll view's content
    bool opaque = false; // a picture drawn at full opacity: what lies beneath it does not show
    bool drawn = false; // a word drawn in a picture: its text is its cell's name
    bool named = false; // a name or code a player gave (a nickname, a friend code): not the game's words
    float digitsCap = 0; // a counter's digits' height as drawn, design units; 0 when not known
    std::string font = {}; // the font file a text is drawn in, empty when not a font's label
    // A label's letters: their ink as drawn (its colour tinted by its nodes'), and whether an
    // outline or a shadow sets them off whatever they stand on.
    bool label = false;
    std::array<std::uint8_t, 3> ink = {};
    bool edged = false;
    // A dialog's body: its picture less the rim the picture draws round it, where what the dialog
    // holds stands. Empty for every other part.
    engine::Rect inside = {};
};

struct Reading {
    std::vector<Item> items;
    // Name lines shown with no name in them.
    std::vector<std::string> emptyNames;
    // The plates a row draws under a name (its shown "name_plate"): a name or a note stands on each.
    struct NamePlate {
        std::string path;
        engine::Rect box;
    };
    std::vector<NamePlate> namePlates;
    // Parts kept for words that show none.
    std::vector<std::string> wordless;
    // Words drawn in a picture that has no table of where its letters stand and how tall.
    std::vector<std::string> unmeasured;
    // The lists' scroll bars shown, each its track (or its bar where it has none).
    struct Bar {
        std::string path;
        engine::Rect box;
    };
    std::vector<Bar> scrollBars;
    engine::Rect body;
    // Whether the body is a dialog's frame (else the window, and what lies off it is not seen).
    bool framed = false;
    // The body less its frame's rim, each side as wide as the frame's picture draws it there (a
    // tall frame's top and bottom rims from its height); the body itself when it is the window.
    engine::Rect inside;
    // The framed plates a dialog's parts stand on outside its frame (a part's shown "plate_body"):
    // each a body of its own for what stands wholly on it.
    struct Plate {
        std::string path;
        engine::Rect box;
        // The plate less its rim, as its picture draws it.
        engine::Rect inside;
    };
    std::vector<Plate> plates;
    // The plates a list's rows (or a dialog's boxes) stand on inside the frame: a shown "base" drawn
    // with the layouts' panel. A button on one stands clear of its rim.
    std::vector<Plate> rowPlates;
};

// What root draws now. The body is the part "body" of root's own layout when it has one (a
// dialog's frame), else the whole window; a dialog's plates, the parts "plate_body" of the layouts
// it holds.
Reading read(engine::Node* root);

// The faults of a reading, each "screen | part | fault". The frame is the surface as drawn (for
// plain blocks where a picture belongs).
std::vector<std::string> faultsOf(const Reading& reading, const std::string& screen, const testsupport::Frame& frame);

// The buttons of a list's rows that stand on their row plate's rim or reach past its edge, each
// "screen | part | button over its row plate's rim PLATE". Kept apart from faultsOf, as the ink's
// rule is.
std::vector<std::string> faultsOfRowPlates(const Reading& reading, const std::string& screen);

// Words a person cannot make out on what they stand: a label's ink of nearly the brightness of
// the ground around its letters (white on a pale plate), each "screen | part | ink too close to
// its ground". The frame is the surface as drawn. Kept apart from faultsOf, so that each walk
// takes the rule on when its screens pass it.
std::vector<std::string> faultsOfInk(const Reading& reading, const std::string& screen, const testsupport::Frame& frame);
// A list dialog's faults: the screen's own, its words' ink on their ground, and its rows' buttons
// inside their plates' rims.
std::vector<std::string> faultsOfListDialog(const Reading& reading, const std::string& screen, const testsupport::Frame& frame);

// Counters whose digits come out under 9 pixels tall in the default window, each "screen | part |
// digits N px tall". A digit's cell is taller than the digit, so faultsOf, which goes by the cell,
// passes them. And two counts side by side with too little between them to read as two, each
// "screen | part | number run into number <part>". Kept apart, so that each walk takes the rule
// on when its screens pass it.
std::vector<std::string> faultsOfDigits(const Reading& reading, const std::string& screen);

// What lies beneath an open dialog and is drawn over it: the scene drawn again without what comes
// before the dialog in drawing order (the window it opened on, the scene's lower layers), once on
// black and once on white, gives the pixels the dialog covers whole; where the scene as drawn
// differs there, something beneath shows through. What is drawn after the dialog (a header or an
// overlay kept above dialogs) is left as it is. The scene is drawn three times and nothing moves.
// Each fault "screen | beneath | ...", none when nothing beneath shows.
std::vector<std::string> faultsBeneath(engine::Node* dialog, const std::string& screen);

// The word of the code a text shows a player (see faultsOf), empty when it shows none; english
// when the game speaks English, where English words are the game's own.
std::string wordOfTheCode(const std::string& text, bool english);

// Known faults, one a line as faultsOf names them; '#' starts a comment.
std::vector<std::string> readKnown(const std::string& file);

} // namespace fillcheck
