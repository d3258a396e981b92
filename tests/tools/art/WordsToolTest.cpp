// The label table's words on a project: buttons play a labelled copy of their look, titles sit
// on top of their dialog, one picture per language with the same cells, and a table the build
// cannot draw from stops it with the label named.
#include <gtest/gtest.h>

#include "tools/abp/AbpTool.h"
#include "tools/art/WordsTool.h"
#include "tests/support/LetterInk.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A window pack with two OK buttons of one look, a close button, a dialog content holder and an
// unlabelled button, over a button look whose face is 160 x 60.8.
const char* const kProject = R"({
  "cellMaps": [
    {"name": "button", "image": "p_button.png", "shape": {"width": 32, "height": 32, "color": [90, 180, 90, 255]},
     "cells": [{"name": "button", "x": 0, "y": 0, "w": 32, "h": 32}]},
    {"name": "frame", "image": "p_frame.png", "shape": {"width": 64, "height": 64, "color": [250, 240, 220, 255]},
     "cells": [{"name": "frame", "x": 0, "y": 0, "w": 64, "h": 64}]}
  ],
  "packs": [
    {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "normal"}],
     "animations": [{"name": "std", "role": "button", "fps": 30, "frames": 10,
       "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
       "initial": {"_hit_area": {"cell": "button/button", "opacity": 0, "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9},
                   "normal": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9}}}]},
    {"name": "holder_x", "parts": [{"name": "root"}],
     "animations": [{"name": "x", "fps": 30, "frames": 1, "initial": {}}]},
    {"name": "dlg", "parts": [{"name": "root"}, {"name": "body"},
        {"name": "button_common_ok_1", "type": 3, "instance": "btn/std"},
        {"name": "button_common_ok_2", "type": 3, "instance": "btn/std"},
        {"name": "button_common_close2_1", "type": 3, "instance": "btn/std"},
        {"name": "button_misc_1", "type": 3, "instance": "btn/std"},
        {"name": "dlg_x", "type": 3, "instance": "holder_x/x"}],
     "animations": [{"name": "dlg", "fps": 30, "frames": 1, "initial": {
        "body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 8, "scaleY": 5},
        "button_common_ok_1": {"x": -100, "y": -100, "scaleX": 0.9, "scaleY": 0.9},
        "button_common_ok_2": {"x": 100, "y": -100, "scaleX": 0.9, "scaleY": 0.9},
        "button_common_close2_1": {"x": 200, "y": 120, "scaleX": 0.25, "scaleY": 0.6},
        "button_misc_1": {"x": 0, "y": 0},
        "dlg_x": {"x": 0, "y": 0}}}]}
  ]
})";

const char* const kTable = R"({
  "button_common_ok": {"en": "OK", "jp": "OK", "zhtw": "確定"},
  "button_common_close2": {"icon": "close"},
  "dlg_x": {"text": "LS_TEXT_HEADING"}
})";

arttool::WordsOptions options()
{
    arttool::WordsOptions o;
    o.fontFile = ZQ2_ART_FONT;
    o.project = "p";
    o.texts = { { "en", "\"LS_TEXT_HEADING\" = \"Heading\";\n" }, { "jp", "\"LS_TEXT_HEADING\" = \"見出し\";\n" },
        { "zhtw", "// notes\n\"LS_TEXT_HEADING\" = \"標題\";\n" } };
    return o;
}

const rapidjson::Value* find(const rapidjson::Value& array, const char* name)
{
    for (const rapidjson::Value& v : array.GetArray())
        if (v.HasMember("name") && std::string(v["name"].GetString()) == name)
            return &v;
    return nullptr;
}

std::map<std::string, const rapidjson::Value*> wordCells(const rapidjson::Document& doc)
{
    std::map<std::string, const rapidjson::Value*> cells;
    for (const rapidjson::Value& c : (*find(doc["cellMaps"], "words"))["cells"].GetArray())
        cells[c["name"].GetString()] = &c;
    return cells;
}

int opaqueIn(const arttool::Image& image, int x0, int y0, int w, int h)
{
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            count += image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 128;
    return count;
}

TEST(Words, ButtonsPlayALabelledCopyOfTheirLookAndTheDialogGetsItsTitle)
{
    arttool::WordsResult result;
    std::string error;
    ASSERT_TRUE(arttool::addWords(kTable, kProject, options(), result, error)) << error;
    EXPECT_EQ(result.labelled,
        (std::vector<std::string> { "button_common_ok_1", "button_common_ok_2", "button_common_close2_1", "dlg_x" }));

    rapidjson::Document doc;
    doc.Parse(result.description.c_str());
    ASSERT_FALSE(doc.HasParseError());
    const rapidjson::Value& packs = doc["packs"];
    const rapidjson::Value& dlgParts = (*find(packs, "dlg"))["parts"];
    EXPECT_STREQ((*find(dlgParts, "button_common_ok_1"))["instance"].GetString(), "btn/std__button_common_ok");
    EXPECT_STREQ((*find(dlgParts, "button_common_ok_2"))["instance"].GetString(), "btn/std__button_common_ok")
        << "buttons of one look and one word share the copy";
    EXPECT_STREQ((*find(dlgParts, "button_misc_1"))["instance"].GetString(), "btn/std") << "no word, no change";

    const rapidjson::Value& btnAnims = (*find(packs, "btn"))["animations"];
    EXPECT_TRUE((*find(btnAnims, "std"))["initial"]["word_label"]["hide"].GetBool())
        << "the plain look does not show a word";
    const rapidjson::Value& ok = (*find(btnAnims, "std__button_common_ok"))["initial"]["word_label"];
    EXPECT_STREQ(ok["cell"].GetString(), "words/button_common_ok");
    EXPECT_STREQ((*find(btnAnims, "std__button_common_ok"))["role"].GetString(), "button") << "still a button";

    // The word, drawn at the button's scale, fits inside the face (160 x 60.8 at 0.9).
    const rapidjson::Value& cells = (*find(doc["cellMaps"], "words"))["cells"];
    std::map<std::string, const rapidjson::Value*> byName;
    for (const rapidjson::Value& c : cells.GetArray())
        byName[c["name"].GetString()] = &c;
    ASSERT_EQ(byName.size(), 3u);
    const rapidjson::Value& okCell = *byName["button_common_ok"];
    EXPECT_LE(okCell["w"].GetInt() * ok["scaleX"].GetDouble() * 0.9, 160 * 0.9);
    EXPECT_LE(okCell["h"].GetInt() * ok["scaleY"].GetDouble() * 0.9, 60.8 * 0.9);
    // The close sign under a squashed button (0.25 x 0.6) is drawn square on screen.
    const rapidjson::Value& close = (*find(btnAnims, "std__button_common_close2"))["initial"]["word_label"];
    EXPECT_NEAR(close["scaleX"].GetDouble() * 0.25, close["scaleY"].GetDouble() * 0.6, 1e-6);

    // The title stands in the holder's look, in the top part of the body (320 high around 0).
    EXPECT_STREQ((*find(dlgParts, "dlg_x"))["instance"].GetString(), "holder_x/x__dlg_x");
    const rapidjson::Value& title
        = (*find((*find(packs, "holder_x"))["animations"], "x__dlg_x"))["initial"]["word_label"];
    EXPECT_STREQ(title["cell"].GetString(), "words/dlg_x");
    EXPECT_GT(title["y"].GetDouble(), 80);
    EXPECT_LT(title["y"].GetDouble(), 160);

    // One picture per language, one size, every cell inside and drawn in each.
    ASSERT_EQ(result.pictures.size(), 3u);
    for (const arttool::WordsPicture& picture : result.pictures) {
        SCOPED_TRACE(picture.language);
        EXPECT_EQ(picture.image.width, result.pictures[0].image.width);
        EXPECT_EQ(picture.image.height, result.pictures[0].image.height);
        for (const auto& [name, c] : byName) {
            const int x = (*c)["x"].GetInt(), y = (*c)["y"].GetInt(), w = (*c)["w"].GetInt(), h = (*c)["h"].GetInt();
            ASSERT_LE(x + w, picture.image.width) << name;
            ASSERT_LE(y + h, picture.image.height) << name;
            EXPECT_GT(opaqueIn(picture.image, x, y, w, h), 30) << name;
        }
    }
    // Each language tells where its letters stand in which cell, with their capital height: the
    // sign tells none; a word as wide as its cell in all languages stands as tall in each.
    for (const arttool::WordsPicture& picture : result.pictures) {
        SCOPED_TRACE(picture.language);
        std::map<std::string, double> cap;
        for (const arttool::TextBox& t : picture.image.texts) {
            std::string in;
            for (const auto& [name, c] : byName) {
                const double x = (*c)["x"].GetInt(), y = (*c)["y"].GetInt(), w = (*c)["w"].GetInt(),
                             h = (*c)["h"].GetInt();
                if (t.x >= x && t.y >= y && t.x + t.w <= x + w && t.y + t.h <= y + h)
                    in = name;
            }
            EXPECT_FALSE(in.empty()) << "a line inside a cell";
            EXPECT_EQ(cap.count(in), 0u) << in << ": one line";
            cap[in] = t.capHeight;
            EXPECT_GT(t.capHeight, 44 * 0.6) << in << ": at least the tool's font size";
            EXPECT_LE(t.capHeight, 44 * 0.8 * 2) << in << ": at most twice it";
        }
        EXPECT_EQ(cap.count("button_common_close2"), 0u);
        EXPECT_EQ(cap.size(), 2u);
    }
    const rapidjson::Value& heading = *byName["dlg_x"];
    EXPECT_NE(opaqueIn(result.pictures[0].image, heading["x"].GetInt(), heading["y"].GetInt(), heading["w"].GetInt(),
                  heading["h"].GetInt()),
        opaqueIn(result.pictures[1].image, heading["x"].GetInt(), heading["y"].GetInt(), heading["w"].GetInt(),
            heading["h"].GetInt()))
        << "the localized text of each language is drawn";

    // The animation project writer takes the result.
    abptool::WriteOptions write;
    write.writeImages = false;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(abptool::writeProject(result.description, write, bytes, error)) << error;
}

// A rimmed frame's rim stretches with it: the taller the dialog, the deeper its top rim (4 of
// its 64 points). The title's letters stay below the rim, and the title still heads the body.
TEST(Words, ATitleKeepsBelowATallFramesTopRim)
{
    for (const int scaleY : { 5, 14, 17, 20 }) {
        SCOPED_TRACE("body 512 x " + std::to_string(64 * scaleY));
        const std::string project = R"({
  "cellMaps": [
    {"name": "frame", "image": "p_frame.png", "shape": {"width": 64, "height": 64, "color": [250, 240, 220, 255],
       "border": 4, "borderColor": [150, 80, 20, 255]},
     "cells": [{"name": "frame", "x": 0, "y": 0, "w": 64, "h": 64}]}
  ],
  "packs": [
    {"name": "holder_x", "parts": [{"name": "root"}], "animations": [{"name": "x", "fps": 30, "frames": 1, "initial": {}}]},
    {"name": "dlg", "parts": [{"name": "root"}, {"name": "body"}, {"name": "dlg_x", "type": 3, "instance": "holder_x/x"}],
     "animations": [{"name": "dlg", "fps": 30, "frames": 1, "initial": {
        "body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 8, "scaleY": )" + std::to_string(scaleY) + R"(},
        "dlg_x": {"x": 0, "y": 0}}}]}
  ]
})";
        arttool::WordsResult result;
        std::string error;
        ASSERT_TRUE(arttool::addWords(kTable, project, options(), result, error)) << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value* anim = find((*find(doc["packs"], "holder_x"))["animations"], "x__dlg_x");
        ASSERT_NE(anim, nullptr);
        const rapidjson::Value& title = (*anim)["initial"]["word_label"];
        const double cellH = (*wordCells(doc)["dlg_x"])["h"].GetDouble();
        const double titleY = title["y"].GetDouble(), scale = title["scaleY"].GetDouble();
        const double top = 32.0 * scaleY, rim = 64.0 * scaleY * 4 / 64;
        EXPECT_LE(titleY + (cellH / 2 - 12) * scale, top - rim) << "letters below the rim";
        EXPECT_GT(titleY, top - rim - 120) << "at the body's top";
        EXPECT_DOUBLE_EQ(scale, 1.0) << "nothing in its way";
    }
}

// A dialog (body 512 x 320, its top at 160) with a help button and a close button along its top
// and a strip across the body under the title's usual line: a title beside buttons inside the
// frame stands level with them, clear of the strip and no smaller than on its usual line; buttons
// on the frame's rim (a corner) leave it where it was.
TEST(Words, ATitleBesideButtonsInsideTheFrameStandsLevelWithThem)
{
    struct Case {
        const char* what;
        double buttonY; // both buttons' centre
        int border;     // the frame's drawn rim, of its 64 points
        bool level;
    };
    const Case cases[] = {
        { "buttons inside the frame", 125, 0, true },
        { "buttons inside a rimmed frame", 118, 4, true },
        // Its letters would reach into the rim (20 points) level with them.
        { "buttons just inside a rimmed frame", 125, 4, false },
        { "buttons on the rim's corner", 150, 4, false },
    };
    std::map<bool, double> scales;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string y = std::to_string(c.buttonY);
        const std::string project = R"({
  "cellMaps": [
    {"name": "button", "image": "p_button.png", "shape": {"width": 32, "height": 32, "color": [90, 180, 90, 255]},
     "cells": [{"name": "button", "x": 0, "y": 0, "w": 32, "h": 32}]},
    {"name": "frame", "image": "p_frame.png", "shape": {"width": 64, "height": 64, "color": [250, 240, 220, 255],
       "border": )" + std::to_string(c.border) + R"(, "borderColor": [150, 80, 20, 255]},
     "cells": [{"name": "frame", "x": 0, "y": 0, "w": 64, "h": 64}]}
  ],
  "packs": [
    {"name": "btn", "parts": [{"name": "root"}, {"name": "normal"}],
     "animations": [{"name": "std", "role": "button", "fps": 30, "frames": 10,
       "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
       "initial": {"normal": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 3, "scaleY": 1.9}}}]},
    {"name": "holder_x", "parts": [{"name": "root"}, {"name": "strip"}],
     "animations": [{"name": "x", "fps": 30, "frames": 1, "initial": {
        "strip": {"cell": "frame/frame", "x": 0, "y": 70, "scaleX": 7, "scaleY": 0.5}}}]},
    {"name": "dlg", "parts": [{"name": "root"}, {"name": "body"},
        {"name": "button_help_1", "type": 3, "instance": "btn/std"},
        {"name": "button_common_close2_1", "type": 3, "instance": "btn/std"},
        {"name": "dlg_x", "type": 3, "instance": "holder_x/x"}],
     "animations": [{"name": "dlg", "fps": 30, "frames": 1, "initial": {
        "body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 8, "scaleY": 5},
        "button_help_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}, "x": -200, "y": )" + y + R"(},
        "button_common_close2_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}, "x": 200,
                                   "y": )" + y + R"(},
        "dlg_x": {"x": 0, "y": 0}}}]}
  ]
})";
        arttool::WordsResult result;
        std::string error;
        ASSERT_TRUE(arttool::addWords(kTable, project, options(), result, error)) << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value* anim = find((*find(doc["packs"], "holder_x"))["animations"], "x__dlg_x");
        ASSERT_NE(anim, nullptr);
        const rapidjson::Value& title = (*anim)["initial"]["word_label"];
        const double cellH = (*wordCells(doc)["dlg_x"])["h"].GetDouble();
        const double titleY = title["y"].GetDouble(), scale = title["scaleY"].GetDouble();
        if (c.level)
            EXPECT_DOUBLE_EQ(titleY, c.buttonY) << "level with the buttons";
        else
            EXPECT_LT(titleY, c.buttonY - 5) << "kept off the rim with its buttons";
        EXPECT_LE(titleY + (cellH / 2 - 12) * scale, 160 - 320.0 * c.border / 64) << "letters inside the rim";
        if (c.level)
            EXPECT_GE(titleY - (cellH / 2 - 6) * scale, 86 + 4) << "room above the strip";
        scales[c.level] = std::max(scales[c.level], scale);
    }
    EXPECT_GE(scales[true], scales[false]) << "no smaller level with the buttons than on its usual line";
}

TEST(Words, APartNamedForItsProjectOrPackTakesThatWordOverTheSharedOne)
{
    // "p" is the project of options(); another project's or pack's entry is not this one's.
    const char* const table = R"({
      "button_common_ok": {"en": "OK", "jp": "OK", "zhtw": "確定"},
      "p:button_common_ok_2": {"en": "Next", "jp": "次へ", "zhtw": "下一步"},
      "p:dlg/button_misc_1": {"en": "More", "jp": "もっと", "zhtw": "更多"},
      "p:other/button_common_ok_1": {"en": "Back", "jp": "戻る", "zhtw": "返回"},
      "q:button_common_ok_1": {"en": "Back", "jp": "戻る", "zhtw": "返回"}
    })";
    arttool::WordsResult result;
    std::string error;
    ASSERT_TRUE(arttool::addWords(table, kProject, options(), result, error)) << error;
    rapidjson::Document doc;
    doc.Parse(result.description.c_str());
    ASSERT_FALSE(doc.HasParseError());
    const rapidjson::Value& dlgParts = (*find(doc["packs"], "dlg"))["parts"];
    EXPECT_STREQ((*find(dlgParts, "button_common_ok_1"))["instance"].GetString(), "btn/std__button_common_ok");
    EXPECT_STREQ((*find(dlgParts, "button_common_ok_2"))["instance"].GetString(), "btn/std__p__button_common_ok_2");
    EXPECT_STREQ((*find(dlgParts, "button_misc_1"))["instance"].GetString(), "btn/std__p__dlg__button_misc_1")
        << "a part named for its pack";
    std::vector<std::string> cells;
    for (const rapidjson::Value& c : (*find(doc["cellMaps"], "words"))["cells"].GetArray())
        cells.push_back(c["name"].GetString());
    EXPECT_EQ(cells, (std::vector<std::string> { "button_common_ok", "p__button_common_ok_2", "p__dlg__button_misc_1" }));
}

// kProject with more button looks before "std" and more buttons after button_misc_1 (their
// parts and their places in the dialog), its words added from the table into doc.
void wordsOnLooks(const std::string& looks, const std::string& parts, const std::string& places, const char* table,
    rapidjson::Document& doc)
{
    std::string project = kProject;
    const std::string look = R"("animations": [{"name": "std",)";
    project.replace(project.find(look), look.size(), R"("animations": [)" + looks + R"(, {"name": "std",)");
    const std::string misc = R"({"name": "button_misc_1", "type": 3, "instance": "btn/std"})";
    project.replace(project.find(misc), misc.size(), misc + ", " + parts);
    const std::string at = R"("button_misc_1": {"x": 0, "y": 0},)";
    project.replace(project.find(at), at.size(), places);
    arttool::WordsResult result;
    std::string error;
    ASSERT_TRUE(arttool::addWords(table, project, options(), result, error)) << error;
    doc.Parse(result.description.c_str());
    ASSERT_FALSE(doc.HasParseError());
}


// A project of one pack "row" whose one animation shows the part in the given state (JSON members
// inside the state's braces), over a 64 x 64 frame cell.
std::string plainPartProject(const std::string& part, const std::string& state)
{
    return R"({"cellMaps": [{"name": "frame", "image": "p_frame.png",
            "shape": {"width": 64, "height": 64, "color": [250, 240, 220, 255]},
            "cells": [{"name": "frame", "x": 0, "y": 0, "w": 64, "h": 64}]}],
          "packs": [{"name": "row", "parts": [{"name": "root"}, {"name": ")"
        + part + R"("}], "animations": [{"name": "row", "fps": 30, "frames": 1, "initial": {")" + part + R"(": {)"
        + state + "}}}]}]}";
}

// A plain part's word is fitted into its box: evenly, unless the box lets it be drawn narrower
// than tall, down to the share it names, to keep the height the box has room for.
TEST(Words, APlainWordFillsItsBoxAndNarrowsOnlyAsFarAsItsBoxLets)
{
    // Columns: how far the box lets the word narrow (0 for not at all), the box (w x h).
    struct Case {
        double narrowest;
        double w;
        double h;
    };
    const Case cases[] = { { 0, 120, 46 }, { 0, 600, 46 }, { 0.7, 120, 46 }, { 0.7, 600, 46 }, { 0.3, 66, 46 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("narrowest " + std::to_string(c.narrowest) + ", box " + std::to_string(c.w));
        char state[256];
        std::snprintf(state, sizeof state, R"("cell": "frame/frame", "x": 0, "y": 0, "scaleX": %g, "scaleY": %g%s)",
            c.w / 64, c.h / 64, c.narrowest > 0 ? (", \"narrowest\": " + std::to_string(c.narrowest)).c_str() : "");
        const std::string project = plainPartProject("item_name_2", state);
        arttool::WordsResult result;
        std::string error;
        ASSERT_TRUE(arttool::addWords(R"({"item_name": {"en": "Tambourine", "jp": "タンバリン", "zhtw": "雪鈴鼓"}})",
            project, options(), result, error))
            << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value& word = (*find(doc["packs"], "row"))["animations"][0]["initial"]["item_name_2"];
        EXPECT_FALSE(word.HasMember("narrowest")) << "the animation project writer never sees the hint";
        const rapidjson::Value& cell = (*find(doc["cellMaps"], "words"))["cells"][0];
        const double w = cell["w"].GetInt() * word["scaleX"].GetDouble();
        const double h = cell["h"].GetInt() * word["scaleY"].GetDouble();
        EXPECT_LE(w, c.w * 0.92 + 1e-6) << "inside the box's width";
        EXPECT_LE(h, c.h * 0.9 + 1e-6) << "inside the box's height";
        const double across = word["scaleX"].GetDouble() / word["scaleY"].GetDouble();
        EXPECT_GE(across, std::max(c.narrowest, 0.5) - 1e-6) << "never narrower than the box lets it be";
        if (c.narrowest == 0 || c.w >= 600) {
            EXPECT_DOUBLE_EQ(across, 1.0) << "even where the box does not let it narrow or it fits";
        } else {
            // Narrowed only as far as it takes to stand as tall as the box; narrowed all the way,
            // it fills the box's width.
            EXPECT_LT(across, 1.0);
            if (across > std::max(c.narrowest, 0.5) + 1e-6)
                EXPECT_NEAR(h, c.h * 0.9, 1e-6);
            else
                EXPECT_NEAR(w, c.w * 0.92, 1e-6);
        }
    }
}

// A row of narrow faces (0.66 of the common one) under a word as long as the face allows: the
// common look keeps the whole cell, padding included, inside 0.88 of its face; a look that gives
// its word's band ("wordRoom") lets the letters cover that share and stand where it says, and a
// short word there grows no taller than the line the look allows.
TEST(Words, ALookThatGivesItsWordsBandLetsTheLettersFillIt)
{
    rapidjson::Document doc;
    wordsOnLooks(R"({"name": "foot", "role": "button", "fps": 30, "frames": 10, "wordRoom": {"w": 0.92, "h": 0.8, "rise": 0.1, "line": 0.4},
       "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
       "initial": {"_hit_area": {"cell": "button/button", "opacity": 0, "x": 0, "y": 0, "scaleX": 5, "scaleY": 2.3},
                   "normal": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 5, "scaleY": 2.3}}})",
        R"({"name": "button_foot_1", "type": 3, "instance": "btn/foot"}, {"name": "button_short_1", "type": 3, "instance": "btn/foot"})",
        R"("button_misc_1": {"x": 0, "y": 0, "scaleX": 0.66, "scaleY": 1.25},
        "button_foot_1": {"x": 0, "y": 0, "scaleX": 0.66, "scaleY": 1.25},
        "button_short_1": {"x": 0, "y": 0, "scaleX": 0.66, "scaleY": 1.25},)",
        R"({
      "button_misc": {"en": "Options", "jp": "オプション", "zhtw": "選項"},
      "button_foot": {"en": "Options", "jp": "オプション", "zhtw": "選項"},
      "button_short": {"en": "OK", "jp": "OK", "zhtw": "確定"}
    })",
        doc);
    if (HasFatalFailure())
        return;
    const rapidjson::Value& anims = (*find(doc["packs"], "btn"))["animations"];
    const std::map<std::string, const rapidjson::Value*> cells = wordCells(doc);
    // Across the face, in the look's units: the cell less the 12 units of padding at each side.
    auto letters = [&](const char* copy, const char* cell, double& y) {
        const rapidjson::Value& word = (*find(anims, copy))["initial"]["word_label"];
        y = word["y"].GetDouble();
        return ((*cells.at(cell))["w"].GetInt() - 24) * word["scaleX"].GetDouble();
    };
    double y = 0;
    const double common = letters("std__button_misc", "button_misc", y);
    EXPECT_LT(common, 0.8 * 160);
    const double given = letters("foot__button_foot", "button_foot", y);
    EXPECT_NEAR(given, 0.92 * 160, 0.5) << "the letters cover the band's width";
    EXPECT_NEAR(y, 0.1 * 32 * 2.3, 1e-6) << "the band stands where the look says";
    const rapidjson::Value& footWord = (*find(anims, "foot__button_foot"))["initial"]["word_label"];
    EXPECT_LE(((*cells.at("button_foot"))["h"].GetInt() - 12) * footWord["scaleY"].GetDouble(), 0.8 * 32 * 2.3 + 1e-6)
        << "and keep inside its height";
    const rapidjson::Value& shortWord = (*find(anims, "foot__button_short"))["initial"]["word_label"];
    EXPECT_NEAR(52 * shortWord["scaleY"].GetDouble(), 0.4 * 32 * 2.3, 1e-6) << "a short word's line";
}

// Two faces side by side (a card's buttons) under a long word: a band that lets the letters be
// drawn narrower keeps them as much taller, fills no more than the band's width, and leaves a
// short word that fits as wide as tall.
TEST(Words, ABandThatLetsLettersNarrowKeepsThemTallerInsideIt)
{
    const std::string face = R"("labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
       "initial": {"_hit_area": {"cell": "button/button", "opacity": 0, "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9},
                   "normal": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9}}})";
    rapidjson::Document doc;
    wordsOnLooks(R"({"name": "even", "role": "button", "fps": 30, "frames": 10, "wordRoom": {"w": 0.92, "h": 0.8},)" + face
            + R"(, {"name": "thin", "role": "button", "fps": 30, "frames": 10, "wordRoom": {"w": 0.92, "h": 0.8, "narrowest": 0.7},)"
            + face,
        R"({"name": "button_even_1", "type": 3, "instance": "btn/even"}, {"name": "button_thin_1", "type": 3, "instance": "btn/thin"},
        {"name": "button_short_1", "type": 3, "instance": "btn/thin"})",
        R"("button_misc_1": {"x": 0, "y": 0},
        "button_even_1": {"x": -40, "y": 0, "scaleX": 0.45, "scaleY": 0.6},
        "button_thin_1": {"x": 40, "y": 0, "scaleX": 0.45, "scaleY": 0.6},
        "button_short_1": {"x": 40, "y": 60, "scaleX": 0.45, "scaleY": 0.6},)",
        R"({
      "button_even": {"en": "Options", "jp": "オプション", "zhtw": "選項"},
      "button_thin": {"en": "Options", "jp": "オプション", "zhtw": "選項"},
      "button_short": {"en": "OK", "jp": "OK", "zhtw": "OK"}
    })",
        doc);
    if (HasFatalFailure())
        return;
    const rapidjson::Value& anims = (*find(doc["packs"], "btn"))["animations"];
    const std::map<std::string, const rapidjson::Value*> cells = wordCells(doc);
    const rapidjson::Value& even = (*find(anims, "even__button_even"))["initial"]["word_label"];
    const rapidjson::Value& thin = (*find(anims, "thin__button_thin"))["initial"]["word_label"];
    const rapidjson::Value& shortWord = (*find(anims, "thin__button_short"))["initial"]["word_label"];
    // In the look's units: a line of letters is 52 tall in its cell, the cell 12 wider at each side.
    const double evenTall = 52 * even["scaleY"].GetDouble();
    const double thinTall = 52 * thin["scaleY"].GetDouble();
    // The cell is whole units tall: a little of its height may bind first.
    EXPECT_NEAR(thinTall / evenTall, 1 / 0.7, 0.03) << "taller by about as much as the letters narrow";
    // Across over up on screen: the button's own scale (0.45 x 0.6) undone.
    auto across = [](const rapidjson::Value& word) {
        return word["scaleX"].GetDouble() * 0.45 / (word["scaleY"].GetDouble() * 0.6);
    };
    EXPECT_GE(across(thin), 0.7 - 1e-6) << "never narrower than the band lets it be";
    EXPECT_LT(across(thin), 0.75);
    EXPECT_LE(((*cells.at("button_thin"))["w"].GetInt() - 24) * thin["scaleX"].GetDouble(), 0.92 * 160 + 1e-6)
        << "inside the band's width";
    EXPECT_LE(thinTall, 0.8 * 32 * 1.9 + 1e-6) << "and its height";
    EXPECT_DOUBLE_EQ(across(shortWord), 1.0)
        << "a word that fits keeps its letters' shape";
}

// One cell serves the three languages: a short word grows into the room a longer one leaves, but
// Chinese letters no further than the label's Japanese ones, so that a two-letter Chinese word
// under a two-line Japanese one stands as tall as the words beside it and not twice as tall.
TEST(Words, ChineseLettersGrowNoTallerThanTheJapaneseOfTheirLabel)
{
    // Columns: the label's words, what the case shows.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"button_common_ok": {"en": "Rainbow", "jp": "レイン\nボー", "zhtw": "彩虹"}})", "two Japanese lines" },
        { R"({"button_common_ok": {"en": "Activity", "jp": "クロかつ", "zhtw": "活動"}})", "a longer Japanese line" },
        { R"({"button_common_ok": {"en": "Score\nup", "jp": "スコア\nアップ", "zhtw": "分數提升"}})", "as long" },
    };
    for (const auto& [table, note] : cases) {
        SCOPED_TRACE(note);
        arttool::WordsResult result;
        std::string error;
        ASSERT_TRUE(arttool::addWords(table, kProject, options(), result, error)) << error;
        std::map<std::string, double> tallest;
        for (const arttool::WordsPicture& picture : result.pictures)
            for (const arttool::TextBox& box : picture.image.texts)
                tallest[picture.language] = std::max(tallest[picture.language], box.capHeight);
        ASSERT_EQ(tallest.size(), 3u);
        EXPECT_LE(tallest["zhtw"], tallest["jp"] * 1.001);
        EXPECT_GT(tallest["zhtw"], 0.0);
    }
}

// The capital height each language draws a button part's word at, in the units of the button's
// own pack (the part shown at its scale there).
std::map<std::string, double> shownCaps(const arttool::WordsResult& result, const char* part, double partScale)
{
    std::map<std::string, double> caps;
    rapidjson::Document doc;
    doc.Parse(result.description.c_str());
    const std::string instance = (*find((*find(doc["packs"], "dlg"))["parts"], part))["instance"].GetString();
    const rapidjson::Value& word
        = (*find((*find(doc["packs"], "btn"))["animations"], instance.substr(4).c_str()))["initial"]["word_label"];
    const std::string cellName = std::string(word["cell"].GetString()).substr(6);
    const rapidjson::Value& cell = *wordCells(doc)[cellName];
    const double x = cell["x"].GetInt(), y = cell["y"].GetInt(), w = cell["w"].GetInt(), h = cell["h"].GetInt();
    for (const arttool::WordsPicture& picture : result.pictures)
        for (const arttool::TextBox& t : picture.image.texts)
            if (t.x >= x && t.y >= y && t.x + t.w <= x + w && t.y + t.h <= y + h)
                caps[picture.language] = t.capHeight * word["scaleY"].GetDouble() * partScale;
    return caps;
}

// Two buttons side by side, a short word beside a long one: each language draws them at one
// size, a tenth apart at most, both readable (the long Japanese word as it is alone). A
// neighbour too small to read holds nothing back: the short word stays as it is alone.
TEST(Words, WordsOfButtonsSideBySideStandAtOneSize)
{
    const char* const table = R"({"button_common_ok": {"en": "OK", "jp": "OK", "zhtw": "確定"},
        "button_common_ok_2": {"en": "Cancel", "jp": "キャンセル", "zhtw": "取消"}})";
    // Buttons large enough that neither word comes near the least readable size.
    std::string project = kProject;
    for (const char* part : { "button_common_ok_1", "button_common_ok_2" }) {
        const std::size_t at = project.find(std::string("\"") + part + "\": {");
        ASSERT_NE(at, std::string::npos);
        const std::string small = "\"scaleX\": 0.9, \"scaleY\": 0.9";
        project.replace(project.find(small, at), small.size(), "\"scaleX\": 1.2, \"scaleY\": 1.2");
    }
    arttool::WordsResult alone;
    std::string error;
    ASSERT_TRUE(arttool::addWords(R"({"button_common_ok_2": {"en": "Cancel", "jp": "キャンセル", "zhtw": "取消"}})",
        project, options(), alone, error))
        << error;
    const std::map<std::string, double> cancelAlone = shownCaps(alone, "button_common_ok_2", 1.2);
    ASSERT_TRUE(arttool::addWords(R"({"button_common_ok": {"en": "OK", "jp": "OK", "zhtw": "確定"}})", project,
        options(), alone, error))
        << error;
    const std::map<std::string, double> okAlone = shownCaps(alone, "button_common_ok_1", 1.2);

    arttool::WordsResult row;
    ASSERT_TRUE(arttool::addWords(table, project, options(), row, error)) << error;
    const std::map<std::string, double> ok = shownCaps(row, "button_common_ok_1", 1.2);
    const std::map<std::string, double> cancel = shownCaps(row, "button_common_ok_2", 1.2);
    ASSERT_EQ(ok.size(), 3u);
    ASSERT_EQ(cancel.size(), 3u);
    for (const auto& [language, cap] : ok) {
        SCOPED_TRACE(language);
        EXPECT_LE(std::max(cap, cancel.at(language)), 1.1 * std::min(cap, cancel.at(language)) + 1e-6)
            << "OK " << cap << ", Cancel " << cancel.at(language);
        // Held where another language needs it, a word stays readable: 10 pixels of the window.
        EXPECT_GE(std::min(cap, cancel.at(language)),
            std::min({ okAlone.at(language), cancelAlone.at(language), 20.0 }) - 1e-6)
            << "the smaller word readable";
    }
    EXPECT_TRUE(row.uneven.empty()) << "an even row is not reported";
    EXPECT_NEAR(cancel.at("jp"), cancelAlone.at("jp"), 1e-6) << "the long word as it is alone";
    EXPECT_GT(okAlone.at("jp"), 1.15 * cancel.at("jp")) << "the short word alone stands taller";

    // A word too long for its face to show readably beside it: OK keeps its size.
    const char* const tooLong = R"({"button_common_ok": {"en": "OK", "jp": "OK", "zhtw": "確定"},
        "button_common_ok_2": {"en": "Cancel and go back to the page before", "jp": "キャンセルしてまえのページへもどる",
            "zhtw": "取消並返回上一個頁面重新選擇"}})";
    ASSERT_TRUE(arttool::addWords(tooLong, project, options(), row, error)) << error;
    for (const auto& [language, cap] : shownCaps(row, "button_common_ok_2", 1.2))
        ASSERT_LT(cap, 18) << language << ": the long word too small to read";
    const std::map<std::string, double> longCaps = shownCaps(row, "button_common_ok_2", 1.2);
    for (const auto& [language, cap] : shownCaps(row, "button_common_ok_1", 1.2))
        EXPECT_NEAR(cap, okAlone.at(language), 1e-6) << language;
    // Left uneven, the row is reported in each language, each word at the size it is shown.
    ASSERT_EQ(row.uneven.size(), 3u);
    for (const arttool::UnevenRow& r : row.uneven) {
        SCOPED_TRACE(r.language);
        EXPECT_EQ(r.where, "dlg/dlg");
        const bool okFirst = r.partA == "button_common_ok_1";
        EXPECT_EQ(okFirst ? r.partB : r.partA, "button_common_ok_2");
        EXPECT_NEAR(okFirst ? r.capA : r.capB, okAlone.at(r.language), 0.05);
        EXPECT_NEAR(okFirst ? r.capB : r.capA, longCaps.at(r.language), 0.05);
    }
}

// How bright a picture's pixel shows over black, 0 to 1: the words' white letters bright, their
// brown outline dark.
double brightness(const arttool::Image& image, int x, int y)
{
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * p[3] / (255.0 * 255.0);
}

// A cell of the picture as a window shows it `scale` times its size: each screen pixel takes the
// picture where its centre falls, between the four nearest pixels, as a texture drawn smaller
// without smaller copies of itself is sampled.
std::vector<double> sampledAsShown(const arttool::Image& image, int x0, int y0, int w, int h, double scale, int& outW,
    int& outH)
{
    outW = static_cast<int>(w * scale);
    outH = static_cast<int>(h * scale);
    std::vector<double> out;
    for (int j = 0; j < outH; ++j)
        for (int i = 0; i < outW; ++i) {
            const double u = x0 + (i + 0.5) / scale - 0.5;
            const double v = y0 + (j + 0.5) / scale - 0.5;
            const int iu = static_cast<int>(std::floor(u));
            const int iv = static_cast<int>(std::floor(v));
            const double fu = u - iu;
            const double fv = v - iv;
            out.push_back((1 - fu) * (1 - fv) * brightness(image, iu, iv) + fu * (1 - fv) * brightness(image, iu + 1, iv)
                + (1 - fu) * fv * brightness(image, iu, iv + 1) + fu * fv * brightness(image, iu + 1, iv + 1));
        }
    return out;
}

// The same cell brought to the same size by averaging every picture pixel under each screen
// pixel: the letters as small as they are shown, each stroke weighed by how much of it is there.
std::vector<double> averagedAsShown(const arttool::Image& image, int x0, int y0, int w, int h, double scale)
{
    const int outW = static_cast<int>(w * scale);
    const int outH = static_cast<int>(h * scale);
    std::vector<double> sum(static_cast<std::size_t>(outW) * outH, 0.0);
    std::vector<double> weight(sum.size(), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = std::min(outW - 1, static_cast<int>((x + 0.5) * scale));
            const int j = std::min(outH - 1, static_cast<int>((y + 0.5) * scale));
            sum[static_cast<std::size_t>(j) * outW + i] += brightness(image, x0 + x, y0 + y);
            weight[static_cast<std::size_t>(j) * outW + i] += 1;
        }
    for (std::size_t k = 0; k < sum.size(); ++k)
        sum[k] = weight[k] > 0 ? sum[k] / weight[k] : 0;
    return sum;
}

// Dense Japanese words on small marks and buttons, as small as the default window (half the
// design size) shows them: the lineup's "not owned" badge and the area goals' rewards button at
// a fifth of their size or less, the daily missions' rewards button and the login sheet's
// big-gift day at about a third. Each screen pixel the window samples from the picture stands
// near what the letters are when all of them is weighed there. A picture drawn at its tool's size
// and shown much smaller gives each screen pixel whichever stroke or gap its centre hits: strokes
// vanish and gaps fill.
TEST(Words, DenseLettersShownSmallKeepTheirStrokesAsTheWindowSamplesThem)
{
    // Columns: the word, the box it is shown in (design units), what the case shows.
    struct Case {
        const char* word;
        double w;
        double h;
        const char* note;
    };
    const Case cases[] = { { "未所持", 116, 34, "the lineup's not-owned badge" },
        { "報酬", 96, 30, "the area goals' rewards button" },
        { "順位報酬", 160, 34, "a longer word of the same letters" },
        { "報酬", 200, 50, "the daily missions' rewards button" },
        { "豪華報酬の日", 300, 42, "the login sheet's big-gift day" },
        { "報酬", 200, 65, "a word shown at nine tenths of its size" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        char state[160];
        std::snprintf(state, sizeof state, R"("cell": "frame/frame", "x": 0, "y": 0, "scaleX": %g, "scaleY": %g)",
            c.w / 64, c.h / 64);
        const std::string project = plainPartProject("mark", state);
        const std::string table = std::string(R"({"mark": {"en": "Word", "jp": ")") + c.word
            + R"(", "zhtw": "字"}})";
        arttool::WordsResult result;
        std::string error;
        ASSERT_TRUE(arttool::addWords(table, project, options(), result, error)) << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value& word = (*find(doc["packs"], "row"))["animations"][0]["initial"]["mark"];
        const rapidjson::Value& cell = (*find(doc["cellMaps"], "words"))["cells"][0];
        const arttool::Image* japanese = nullptr;
        for (const arttool::WordsPicture& picture : result.pictures)
            if (picture.language == "jp")
                japanese = &picture.image;
        ASSERT_NE(japanese, nullptr);
        const int x = cell["x"].GetInt(), y = cell["y"].GetInt(), w = cell["w"].GetInt(), h = cell["h"].GetInt();
        // Screen pixels per picture pixel in the default window.
        const double scale = word["scaleY"].GetDouble() / 2;
        ASSERT_LT(scale, 0.5) << "shown smaller than its size in the design";
        int outW = 0, outH = 0;
        const std::vector<double> shown = sampledAsShown(*japanese, x, y, w, h, scale, outW, outH);
        const std::vector<double> weighed = averagedAsShown(*japanese, x, y, w, h, scale);
        double apart = 0, ink = 0, worst = 0;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            apart += std::fabs(shown[k] - weighed[k]);
            ink += weighed[k];
            worst = std::max(worst, std::fabs(shown[k] - weighed[k]));
        }
        ASSERT_GT(ink, 0);
        EXPECT_LT(apart / ink, 0.15) << c.word << " shown " << outW << " x " << outH
                                    << " px: its pixels stand this far from its letters weighed";
        // A stroke lost or a gap filled in one place blots a letter however true the rest is.
        EXPECT_LT(worst, 0.25) << c.word << " shown " << outW << " x " << outH
                               << " px: a pixel this far from its letters weighed";
    }
}

// A word's picture over a plate, as a frame shows it: the plate alone where no word is drawn or
// another drawing covers the word.
struct PlatedWord {
    struct Colour {
        int r, g, b;
    };
    const arttool::Image* picture = nullptr;
    Colour plate;
    bool covered = false;

    int width() const { return picture->width; }
    int height() const { return picture->height; }
    Colour at(int x, int y) const
    {
        if (covered)
            return plate;
        const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4];
        auto over = [&](int word, int under) { return (word * p[3] + under * (255 - p[3]) + 127) / 255; };
        return { over(p[0], plate.r), over(p[1], plate.g), over(p[2], plate.b) };
    }
};

// The walks read a word's letters' height from the frame by the rows holding its fill inside its
// rim: it is the height the tool drew the letters at, drawn sharp or at the size shown and scaled;
// nothing where no word stands, even on a plate as pale as the fill, or where a plate covers it.
TEST(Words, TheWalksFindALettersHeightByItsFillInsideItsRim)
{
    // Columns: the box the word is shown in (design units: 1.0 of its size, or half), the plate,
    // whether a plate covers the word, whether a word is drawn there at all.
    struct Case {
        double share;
        PlatedWord::Colour plate;
        bool covered;
        bool word;
        const char* note;
    };
    const PlatedWord::Colour cream { 250, 240, 220 }, grey { 235, 235, 235 }, white { 255, 255, 255 };
    const Case cases[] = { { 1.0, cream, false, true, "drawn sharp, on a cream plate" },
        { 0.5, cream, false, true, "drawn at the size shown, on a cream plate" },
        { 0.5, cream, true, true, "a plate drawn over the word" }, { 0.5, white, false, false, "no word, a white plate" },
        { 0.5, grey, false, false, "no word, a pale grey plate" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        char state[160];
        std::snprintf(state, sizeof state, R"("cell": "frame/frame", "x": 0, "y": 0, "scaleX": %g, "scaleY": %g)",
            4 * c.share, 64 * c.share / 0.9 / 64);
        // Words whose letters hold no row of rim alone across them, which would end the run.
        const std::string table = R"({"mark": {"en": "Rewards", "jp": "報酬", "zhtw": "報酬"}})";
        arttool::WordsResult result;
        std::string error;
        ASSERT_TRUE(arttool::addWords(table, plainPartProject("mark", state), options(), result, error)) << error;
        const rapidjson::Value& cell = [&]() -> const rapidjson::Value& {
            static rapidjson::Document doc;
            doc.Parse(result.description.c_str());
            return (*find(doc["cellMaps"], "words"))["cells"][0];
        }();
        const int x = cell["x"].GetInt(), y = cell["y"].GetInt(), w = cell["w"].GetInt(), h = cell["h"].GetInt();
        for (const arttool::WordsPicture& picture : result.pictures) {
            SCOPED_TRACE(picture.language);
            ASSERT_EQ(picture.image.texts.size(), 1u);
            arttool::Image shown = picture.image;
            if (!c.word)
                std::fill(shown.rgba.begin(), shown.rgba.end(), 0);
            const PlatedWord frame { &shown, c.plate, c.covered };
            const int measured = testsupport::tallestLetterRun(frame, x, x + w, y, y + h);
            if (!c.word || c.covered)
                EXPECT_EQ(measured, 0);
            else
                EXPECT_NEAR(measured, picture.image.texts[0].h, 3.0) << "the letters the tool drew";
        }
    }
}

// Each sign is its own shape in its cell (64 square, y down): ink where its strokes run and none
// where they leave room, the endless sign's two loops open on each side of its crossing.
TEST(Words, EachSignDrawsItsOwnShape)
{
    struct Sign {
        const char* icon;
        int inkX, inkY;
        int bareX, bareY;
    };
    // Columns: sign, a point on its strokes, a point they leave bare.
    const Sign signs[] = {
        { "close", 20, 20, 32, 12 },
        { "plus", 32, 20, 20, 20 },
        { "minus", 20, 32, 32, 20 },
        { "left", 17, 32, 45, 32 },
        { "right", 47, 32, 19, 32 },
        { "endless", 32, 32, 46, 32 },
        { "endless", 8, 32, 18, 32 },
        { "endless", 56, 32, 32, 12 },
        { "box", 32, 32, 32, 4 },
        { "box", 9, 32, 2, 32 },
        { "tick", 32, 32, 32, 4 },
        { "tick", 9, 32, 2, 32 },
    };
    for (const Sign& sign : signs) {
        SCOPED_TRACE(std::string(sign.icon) + " ink " + std::to_string(sign.inkX) + "," + std::to_string(sign.inkY)
            + ", bare " + std::to_string(sign.bareX) + "," + std::to_string(sign.bareY));
        arttool::WordsResult result;
        std::string error;
        const std::string table = std::string(R"({"button_common_close2": {"icon": ")") + sign.icon + "\"}}";
        ASSERT_TRUE(arttool::addWords(table, kProject, options(), result, error)) << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value& cell = (*find(doc["cellMaps"], "words"))["cells"][0];
        ASSERT_EQ(cell["w"].GetInt(), 64);
        const int x = cell["x"].GetInt(), y = cell["y"].GetInt();
        ASSERT_EQ(result.pictures.size(), 3u);
        for (const arttool::WordsPicture& picture : result.pictures) {
            EXPECT_EQ(opaqueIn(picture.image, x + sign.inkX, y + sign.inkY, 1, 1), 1) << picture.language;
            EXPECT_EQ(opaqueIn(picture.image, x + sign.bareX, y + sign.bareY, 1, 1), 0) << picture.language;
        }
    }
}

// Both faces of a tick box are the same white square; only the ticked one carries a dark mark on it.
TEST(Words, OnlyTheTickedBoxCarriesAMark)
{
    // Columns: sign, whether a mark stands at the tick's bend and on its long stroke.
    const std::pair<const char*, bool> faces[] = { { "box", false }, { "tick", true } };
    for (const auto& [icon, marked] : faces) {
        SCOPED_TRACE(icon);
        arttool::WordsResult result;
        std::string error;
        const std::string table = std::string(R"({"button_common_close2": {"icon": ")") + icon + "\"}}";
        ASSERT_TRUE(arttool::addWords(table, kProject, options(), result, error)) << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value& cell = (*find(doc["cellMaps"], "words"))["cells"][0];
        const int x = cell["x"].GetInt(), y = cell["y"].GetInt();
        for (const arttool::WordsPicture& picture : result.pictures)
            for (const auto& [px, py] : { std::pair { 29, 43 }, std::pair { 40, 30 } }) {
                const std::uint8_t* rgba
                    = &picture.image.rgba[(static_cast<std::size_t>(y + py) * picture.image.width + x + px) * 4];
                EXPECT_EQ(rgba[3] > 128, true) << picture.language << " " << px << "," << py;
                EXPECT_EQ(rgba[0] < 128, marked) << picture.language << " " << px << "," << py << " red " << int(rgba[0]);
            }
    }
}

// White letters in a dark outline lose their white once shown small; a word in dark ink is drawn
// in that ink alone, its letters as full as the outlined word's white, with no white in any language.
TEST(Words, AWordInDarkInkHasNoWhiteAndNoOutline)
{
    // Columns: the label's ink ("" for the outlined), whether its cell shows white.
    const std::pair<const char*, bool> inks[] = { { "", true }, { R"("ink": "dark", )", false } };
    std::map<std::string, int> outlinedWhite;
    for (const auto& [ink, white] : inks) {
        SCOPED_TRACE(*ink ? "dark" : "outlined");
        arttool::WordsResult result;
        std::string error;
        const std::string table = std::string(R"({"button_common_ok": {)") + ink
            + R"("en": "Received", "jp": "受け取れます", "zhtw": "即可領取"}})";
        ASSERT_TRUE(arttool::addWords(table, kProject, options(), result, error)) << error;
        rapidjson::Document doc;
        doc.Parse(result.description.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const rapidjson::Value& cell = (*find(doc["cellMaps"], "words"))["cells"][0];
        const int x0 = cell["x"].GetInt(), y0 = cell["y"].GetInt(), w = cell["w"].GetInt(), h = cell["h"].GetInt();
        for (const arttool::WordsPicture& picture : result.pictures) {
            int whites = 0, darks = 0;
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) {
                    const std::uint8_t* rgba = &picture.image.rgba[(static_cast<std::size_t>(y) * picture.image.width + x) * 4];
                    if (rgba[3] < 200)
                        continue;
                    whites += rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200;
                    darks += rgba[0] < 110 && rgba[1] < 90 && rgba[2] < 60;
                }
            EXPECT_EQ(whites > 0, white) << picture.language << ": " << whites << " white pixels";
            EXPECT_GT(darks, 0) << picture.language;
            if (white)
                outlinedWhite[picture.language] = whites;
            else
                EXPECT_GE(darks * 5, outlinedWhite[picture.language] * 4) << picture.language << ": thinner letters";
        }
    }
}

TEST(Words, AProjectWithoutLabelledPartsComesBackAsItWas)
{
    arttool::WordsResult result;
    std::string error;
    ASSERT_TRUE(arttool::addWords(R"({"button_other": {"icon": "plus"}})", kProject, options(), result, error))
        << error;
    EXPECT_EQ(result.description, kProject);
    EXPECT_TRUE(result.pictures.empty());
    EXPECT_TRUE(result.labelled.empty());
}

TEST(Words, ATableTheBuildCannotDrawNamesTheLabel)
{
    // Columns: the table, what the error must name.
    const std::pair<const char*, const char*> cases[] = {
        { "{", "label table: JSON" },
        { R"({"button_common_ok": {"en": "OK", "jp": "OK"}})", "button_common_ok: no zhtw word" },
        { R"({"button_common_ok": {"en": "", "jp": "OK", "zhtw": "OK"}})", "button_common_ok: no en word" },
        { R"({"button_common_ok": {"icon": "star"}})", "button_common_ok: icon is one of" },
        { R"({"button_common_ok": {"text": "LS_TEXT_NONE"}})", "LS_TEXT_NONE has no en text" },
        { R"({"button_common_ok": "OK"})", "button_common_ok: an object expected" },
        { R"({"button_common_ok": {"ink": "red", "en": "OK", "jp": "OK", "zhtw": "OK"}})", "button_common_ok: ink is" },
        { R"({"button_common_ok": {"en": "OK", "jp": "OK", "zhtw": "한"}})", "button_common_ok (zhtw): the font has no glyph for U+D55C" },
    };
    for (const auto& [table, named] : cases) {
        arttool::WordsResult result;
        std::string error;
        EXPECT_FALSE(arttool::addWords(table, kProject, options(), result, error)) << table;
        EXPECT_NE(error.find(named), std::string::npos) << table << " -> " << error;
    }
}

} // namespace
