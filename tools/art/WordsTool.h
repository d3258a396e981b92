// words: puts the words of the label table on the buttons and titles of one animation-project
// description, for the content build.
//
// The label table (content/labels.json) maps a part name to what the part says:
//   {"en": "Gifts", "jp": "プレゼント", "zhtw": "禮物"}   the word in each language
//   {"text": "LS_TEXT_OK"}                               a key of the localized text files
//   {"icon": "close"}                                    a drawn sign: close, plus, minus, left, right, endless
// A part is found as "<project>:<pack>/<name>" or "<project>:<name>" (for a name used for
// different things), else by its own name, else by its name without a trailing "_<digits>" (so
// that "button_common_ok_1" finds "button_common_ok"). Keys starting with "//" are notes.
//
// Each labelled part of the description gets a cell of a new cell map "words" (image
// "<project>_words.png", one picture per language, the same cell rectangles in all):
//   - an instance part (a button) plays a copy of its animation with the word on top of the face,
//     scaled to fit the face, so that the word shows, hides and moves with the button;
//   - any other part (a title) shows the word as its image, fitted into the box its cell had.
// Buttons a look shows side by side in one row have their words held to one size: the larger are
// drawn smaller on their button, or grow less in their cell, never below a readable size.
// A description without labelled parts comes back unchanged and no picture is made.
#pragma once

#include "tools/art/ArtTool.h"

#include <string>
#include <vector>

namespace arttool {

struct WordsOptions {
    std::string fontFile; // the face the words are drawn with
    std::string project; // the description's name: the picture is "<project>_words.png"
    // The localized text files' texts by language ("en", "jp", "zhtw"): the text of one file.
    std::vector<std::pair<std::string, std::string>> texts;
};

struct WordsPicture {
    std::string language;
    Image image;
};

// Two buttons of one row whose words stand at sizes apart in a language, each word's capital
// height in design units (the default window shows half of them as pixels).
struct UnevenRow {
    std::string where; // "<pack>/<animation>"
    std::string language;
    std::string partA;
    std::string labelA;
    double capA = 0;
    std::string partB;
    std::string labelB;
    double capB = 0;
};

struct WordsResult {
    std::string description; // the description with the words
    std::vector<WordsPicture> pictures; // one per language, empty when no part is labelled
    std::vector<std::string> labelled; // the labelled part names, in description order
    std::vector<UnevenRow> uneven; // rows left uneven, see UnevenRow
};

// The languages of the table, in the order the pictures come.
const std::vector<std::string>& wordsLanguages();

[[nodiscard]] bool addWords(const std::string& tableJson, const std::string& descriptionJson,
    const WordsOptions& options, WordsResult& out, std::string& error);

} // namespace arttool
