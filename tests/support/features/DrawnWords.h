// How tall the words of our content read as drawn: the rows of a word's box that hold its
// letters' fill (LetterInk.h) give its letters' height, line by line.
// Frame pixels are design points; the default window (375 x 667) shows them at half size, so a
// word meant to read there (9 pixels) stands 18 points tall here.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCFileUtils.h"
#include "engine/math/CCGeometry.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/LetterInk.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace featureroad {

// The least height of a word's letters, in design points: 9 pixels in the default window.
constexpr int kLeastLetterHeight = 18;

// The tallest run of rows of the box (frame pixels, origin lower left) holding the fill of
// letters: the height of the tallest line's letters, 0 when none is drawn there.
inline int letterHeight(const testsupport::Frame& frame, const engine::Rect& box)
{
    const int x0 = std::max(0, static_cast<int>(box.getMinX()));
    const int x1 = std::min(frame.width(), static_cast<int>(box.getMaxX()));
    const int y0 = std::max(0, static_cast<int>(box.getMinY()));
    const int y1 = std::min(frame.height(), static_cast<int>(box.getMaxY()));
    return testsupport::tallestLetterRun(frame, x0, x1, y0, y1);
}

// The cell a part draws this frame, null when it draws none (hidden, or hidden above it).
inline const anim::CellEntry* drawnCell(anim::CustomSprite* part)
{
    auto* owner = part != nullptr ? dynamic_cast<anim::Player*>(part->getParent()) : nullptr;
    if (owner == nullptr || owner->getResourceSet() == nullptr || !walk::isShown(part) || !part->getState().visible)
        return nullptr;
    return owner->getResourceSet()->getReference(part->getState().cellIndex);
}

// True when the part draws a word of the label table (a cell of the words picture).
inline bool drawsWord(anim::CustomSprite* part)
{
    const anim::CellEntry* cell = drawnCell(part);
    return cell != nullptr && std::string(cell->cellMapName) == "words";
}

// The word a button draws on its face: its look's word part; null when it has none.
inline anim::CustomSprite* buttonWord(anim::CustomSprite* button)
{
    anim::Player* face = button != nullptr ? button->getChildPlayer() : nullptr;
    return face != nullptr ? face->getPart("word_label") : nullptr;
}

// What a word picture says: the label table's words (labelsFile, content/labels.json) for the
// picture's key, in the language whose picture it is (the English one stands beside its project,
// the others under localized/<language>/); empty when the table has none.
inline std::string wordOfPicture(const anim::CellEntry& cell, const std::string& labelsFile)
{
    // The path the project names, or where the search path found it: a language's own folder.
    const std::string found = engine::FileUtils::getInstance()->fullPathForFilename(cell.texturePath);
    std::string language = "en";
    for (const char* other : { "jp", "zhtw" })
        for (const std::string& path : { cell.texturePath, found })
            if (path.find(std::string("localized/") + other + "/") != std::string::npos)
                language = other;
    std::ifstream file(labelsFile);
    const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    rapidjson::Document table;
    table.Parse(json.c_str());
    if (table.HasParseError() || !table.IsObject() || !table.HasMember(cell.name))
        return "";
    const rapidjson::Value& words = table[cell.name];
    return words.IsObject() && words.HasMember(language.c_str()) && words[language.c_str()].IsString()
        ? words[language.c_str()].GetString()
        : "";
}

// What a frame of one of our art's sprite sheets says: the words its drawing (artFolder/<stem>.json,
// the other languages under artFolder/<language>/) writes in the frame, in the language of the sheet
// the search path finds for `sheet`, joined by spaces; empty when it writes none.
inline std::string wordsOfSheetFrame(const std::string& sheet, const std::string& artFolder, const std::string& frame)
{
    const std::string found = engine::FileUtils::getInstance()->fullPathForFilename(sheet);
    std::string language;
    for (const char* other : { "jp", "zhtw" })
        if (found.find(std::string("localized/") + other + "/") != std::string::npos)
            language = std::string(other) + "/";
    const std::size_t slash = sheet.find_last_of('/');
    const std::string stem = sheet.substr(slash + 1, sheet.find_last_of('.') - slash - 1);
    std::ifstream file(artFolder + "/" + language + stem + ".json");
    const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    rapidjson::Document art;
    art.Parse(json.c_str());
    if (art.HasParseError() || !art.IsObject() || !art.HasMember("frames") || !art["frames"].IsArray())
        return "";
    std::string words;
    for (const rapidjson::Value& f : art["frames"].GetArray()) {
        if (!f.IsObject() || !f.HasMember("name") || !f["name"].IsString() || f["name"].GetString() != frame
            || !f.HasMember("shapes") || !f["shapes"].IsArray())
            continue;
        for (const rapidjson::Value& shape : f["shapes"].GetArray())
            if (shape.IsObject() && shape.HasMember("text") && shape["text"].IsString())
                words += (words.empty() ? "" : " ") + std::string(shape["text"].GetString());
    }
    return words;
}

} // namespace featureroad
