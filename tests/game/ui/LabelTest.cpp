// Measured texts and label styles with real labels: wrapping in English and Japanese (a word wider
// than the line stays whole), fitting with its floor, and label styles bound to parts.
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"

#include "UiDoubles.h"
#include "anim/CustomSprite.h"
#include "engine/core/CCStringUtils.h"
#include "engine/text/CCLabel.h"
#include "tests/anim/AnimTestSupport.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace {

using LabelLines = std::vector<std::string>;

const char* kStyleProject
    = R"({"cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 8, "height": 8, "color": [255, 255, 255, 255]},
    "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "centre"}, {"name": "right"}, {"name": "left"}],
    "animations": [{"name": "a", "frames": 1, "initial": {"centre": {"cell": "m/c"}, "right": {"cell": "m/c", "anchorX": 0.5},
      "left": {"cell": "m/c", "anchorX": -0.7}}}]}]})";

class LabelTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!engine::Label::createWithTTF("a", AnimFontData::fontFile(), 20))
            GTEST_SKIP() << "no game font in the resources folder";
    }
    int width(const std::string& text, int size = 24)
    {
        return static_cast<int>(CommonUtil::measureTextWidth(text, size));
    }
};

TEST_F(LabelTest, EnglishBreaksAtTheLastSpaceThatFits)
{
    uitest::Texts texts(0);
    const int line = width("alpha beta") + 1;
    EXPECT_EQ(CommonUtil::AddLineFeedCode("alpha beta gamma", 24, line), "alpha beta\ngamma");
    EXPECT_EQ(CommonUtil::AddLineFeedCode("alpha beta", 24, line), "alpha beta"); // fits
    const LabelLines lines = CommonUtil::wrapTextLines("alpha beta gamma delta epsilon", 24, line, false);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "alpha beta");
    std::string rejoined;
    for (const std::string& l : lines) {
        EXPECT_LE(width(l), line) << l;
        rejoined += (rejoined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(rejoined, "alpha beta gamma delta epsilon");

    // A word wider than the line keeps every letter and stands on its own line.
    const int narrow = width("Super");
    EXPECT_EQ(CommonUtil::AddLineFeedCode("Supercalifragilistic is long", 24, narrow), "Supercalifragilistic\nis long");
    EXPECT_EQ(CommonUtil::AddLineFeedCode("Supercalifragilistic", 24, narrow), "Supercalifragilistic");
    const LabelLines wrapped = CommonUtil::wrapTextLines("Supercalifragilistic is long", 24, narrow, false);
    std::string joined;
    for (const std::string& l : wrapped)
        joined += l;
    EXPECT_EQ(joined, "Supercalifragilisticislong");
}

TEST_F(LabelTest, JapaneseBreaksAfterTheLastCharacterThatFits)
{
    uitest::Texts texts(11);
    const std::string six = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B"; // あいうえおか
    const std::string more = "\xE3\x81\x8D\xE3\x81\x8F"; // きく
    const int line = width(six) + 1;
    EXPECT_EQ(CommonUtil::AddLineFeedCode(six + more, 24, line), six + "\n" + more);
    EXPECT_EQ(CommonUtil::AddLineFeedCode(six, 24, line), six);

    const LabelLines lines = CommonUtil::wrapTextLines(six + six + six, 24, line, false);
    EXPECT_EQ(lines, (LabelLines { six, six, six }));
    for (const std::string& l : lines)
        EXPECT_LE(width(l), line);

    // Keeps empty lines only when asked; a line wider than one character still moves on.
    EXPECT_EQ(CommonUtil::wrapTextLines(six + "\n\n" + more, 24, line, true), (LabelLines { six, "", more }));
    EXPECT_EQ(CommonUtil::wrapTextLines(more, 24, 1, false).size(), 2u);
}

// Columns: language (0 English, 1 Chinese, 11 Japanese), text, the first line a plain cut at the
// last character that fits would give (the line is made just wide enough for it), the lines
// expected. No line starts with closing punctuation nor ends with an opening bracket: the
// character before goes down instead; a number or Latin word inside the text stays whole. A name in
// brackets is no word of its own: it breaks after the last character that fits.
struct PunctuationCase {
    const char* name;
    int language;
    const char* text;
    const char* plainFirstLine;
    LabelLines lines;
};

void PrintTo(const PunctuationCase& c, std::ostream* out)
{
    *out << c.name;
}

class LabelPunctuationTest : public LabelTest, public ::testing::WithParamInterface<PunctuationCase> { };

TEST_P(LabelPunctuationTest, NoLineStartsWithAClosingMark)
{
    const PunctuationCase& c = GetParam();
    uitest::Texts texts(c.language);
    const int line = width(c.plainFirstLine, 28) + 1;
    const LabelLines lines = CommonUtil::wrapTextLines(c.text, 28, line, false);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& l : lines)
        EXPECT_LE(width(l, 28), line) << l;
}

const PunctuationCase kPunctuationCases[] = {
    { "JapaneseFullStop", 11, "このバージョンでは販売していません。", "このバージョンでは販売していません",
        { "このバージョンでは販売していませ", "ん。" } },
    { "JapaneseComma", 11, "あいうえお、かき", "あいうえお", { "あいうえ", "お、かき" } },
    { "JapaneseBracketThenStop", 11, "「あいうえ」。", "「あいうえ」", { "「あいう", "え」。" } },
    { "JapaneseOpeningBracket", 11, "あいうえ「お」", "あいうえ「", { "あいうえ", "「お」" } },
    { "JapaneseExclamation", 11, "待っています！遊びに来てね", "待っています",
        { "待っていま", "す！遊びに来", "てね" } },
    { "JapaneseSmallKana", 11, "あいうえおっと", "あいうえお", { "あいうえ", "おっと" } },
    { "ChineseFullStop", 1, "無法開啟頁面。", "無法開啟頁面", { "無法開啟頁", "面。" } },
    { "ChineseComma", 1, "請取得更多金幣，或取消", "請取得更多金幣", { "請取得更多金", "幣，或取消" } },
    // A name in brackets breaks where it fits, the sixth character last when six fit.
    { "JapaneseNameInBrackets", 11, "なったよ！「ガチャ」", "なったよ！「ガ", { "なったよ！「ガ", "チャ」" } },
    { "JapaneseSixFitBeforeABracketedName", 11, "あいうえ「交換」です", "あいうえ「交", { "あいうえ「交", "換」です" } },
    { "ChineseNameInBrackets", 1, "請點選一下「轉蛋」", "請點選一下「轉", { "請點選一下「轉", "蛋」" } },
    { "JapaneseWithANumber", 11, "コインを1,000枚", "コインを1,0", { "コインを", "1,000枚" } },
    // Nothing can go down before a run of marks: the line is cut as it fits, so wrapping moves on.
    { "OnlyMarks", 11, "ーーーーーー", "ーーー", { "ーーー", "ーーー" } },
    { "EnglishAsBefore", 0, "alpha beta, gamma.", "alpha beta, g", { "alpha beta,", "gamma." } },
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelPunctuationTest, ::testing::ValuesIn(kPunctuationCases),
    [](const ::testing::TestParamInfo<PunctuationCase>& p) { return p.param.name; });

TEST_F(LabelTest, FittingStopsAtOnePoint)
{
    uitest::Texts texts(0);
    EXPECT_EQ(CommonUtil::getFitFontSize("fits", 24, 1000), 24);
    const int fitted = CommonUtil::getFitFontSize("a rather long title", 30, width("a rather long title", 30) / 2);
    EXPECT_LT(fitted, 30);
    EXPECT_GE(fitted, 10);
    EXPECT_LE(width("a rather long title", fitted), width("a rather long title", 30) / 2);
    EXPECT_EQ(CommonUtil::getFitFontSize("never fits", 24, 0), 1);
}

TEST_F(LabelTest, StylesBoundToParts)
{
    ASSERT_EQ(registry()->addData(project("style", kStyleProject)), "style");
    anim::Player* p = player("style");
    p->play("p/a", 0, 0);
    p->pause();

    AnimFontData style;
    EXPECT_FALSE(style.initWithPart(nullptr, "centre"));
    EXPECT_FALSE(style.initWithPart(p, "missing"));
    const std::pair<const char*, int> aligns[] = { { "centre", 1 }, { "right", 2 }, { "left", 0 } };
    for (const auto& [part, align] : aligns) {
        ASSERT_TRUE(style.initWithPart(p, part)) << part;
        EXPECT_EQ(style.hAlign, align) << part;
    }

    ASSERT_TRUE(style.initWithPart(p, "centre"));
    style.fontSize = 20;
    style.fontColor = engine::Color3B(10, 20, 30);
    engine::Label* first = style.makeLabel("one");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "ttflabel");
    EXPECT_EQ(first->getString(), "one");
    style.fontSize = 40;
    style.fontColor = engine::Color3B(200, 0, 0);
    engine::Label* second = style.makeLabel("two");
    EXPECT_EQ(second, first); // the part's label is reused
    EXPECT_EQ(second->getString(), "two");
    EXPECT_EQ(second->getTextColor().r, 200);
    EXPECT_FLOAT_EQ(second->getTTFConfig().fontSize, 20.0f); // a reused label keeps its size
    EXPECT_EQ(style.makeLabelOnPart(p, "missing", "x"), nullptr);
    EXPECT_EQ(style.makeLabelOnPart(nullptr, "centre", "x"), nullptr);
}

TEST_F(LabelTest, NameFieldsAndTwoLineNames)
{
    const char* namesProject
        = R"({"cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 8, "height": 8, "color": [1, 1, 1, 255]},
        "cells": [{"name": "c", "w": 8, "h": 8}]}],
      "packs": [{"name": "n", "parts": [{"name": "root"}, {"name": "systemfont_name"}, {"name": "systemfont_name_1"},
          {"name": "systemfont_name_2"}, {"name": "ui_dummy_systemfont_name1"}],
        "animations": [{"name": "a", "frames": 1, "initial": {"systemfont_name": {"cell": "m/c"},
          "systemfont_name_1": {"cell": "m/c"}, "systemfont_name_2": {"cell": "m/c"},
          "ui_dummy_systemfont_name1": {"cell": "m/c", "sizeX": 60, "sizeY": 8}}}]}]})";
    ASSERT_EQ(registry()->addData(project("names", namesProject)), "names");
    anim::Player* p = player("names");
    p->play("n/a", 0, 0);
    p->pause();

    CommonUtil::setNameText(p, "Player One", engine::Vec2(0, 0.5f), 24);
    CommonUtil::setNameText(p, "Player Two", engine::Vec2(0, 0.5f), 24);
    int fields = 0;
    for (engine::Node* child : p->getPart("systemfont_name")->getChildren())
        fields += child->getName() == "userName";
    EXPECT_EQ(fields, 1);
    CommonUtil::setNameTextWithWidth(p, "systemfont_name", "P", 200, engine::Vec2(0, 0.5f), 20);
    engine::Node* field = p->getPart("systemfont_name")->getChildByName("userName");
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->getContentSize().width, 200.0f);
    EXPECT_FLOAT_EQ(field->getContentSize().height, 28.0f);

    uitest::Texts texts(0);
    CommonUtil::setTwoLineName(p, "A very long character name", "Studio", "ui_dummy_systemfont_name1");
    auto* first = dynamic_cast<engine::Label*>(p->getPart("systemfont_name_1")->getChildren().at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->getTTFConfig().fontSize, 28.0f); // fitted to the 60-point part
    EXPECT_EQ(p->getPart("systemfont_name_2")->getChildren().size(), 1u);
    EXPECT_EQ(CommonUtil::getFitFontSizeForPart(p, "x", 17, "missing"), 17);
}

// Every message a message dialog shows, wrapped as the dialog wraps it (28 points in a 540-point
// box), in each language: a last line of one or two letters reads as a slip, so the sentence should
// break where it reads well.
std::map<std::string, std::string> messageTexts(const char* file)
{
    std::map<std::string, std::string> out;
    std::ifstream in(std::string(ZQ2_CONTENT_DIR) + "/localized/" + file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.find('"', open + 1);
        const std::size_t textOpen = line.find('"', close + 1);
        const std::size_t textClose = line.rfind('"');
        if (open == std::string::npos || textOpen == std::string::npos || textClose <= textOpen)
            continue;
        const std::string key = line.substr(open + 1, close - open - 1);
        // The notification and the nickname box's caution are shown elsewhere, at their own widths.
        if (key.rfind("LS_MSG_", 0) != 0 || key == "LS_MSG_NOTIFICATION_QUROKORO30H" || key == "LS_MSG_CAUTION_CAN_CHANGE_NICKNAME")
            continue;
        std::string text = line.substr(textOpen + 1, textClose - textOpen - 1);
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
            text.replace(at, 2, "\n");
        // A number the caller passes stands as a short one.
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
            std::size_t end = at + 1;
            while (end < text.size() && !std::isalpha(static_cast<unsigned char>(text[end])))
                ++end;
            text.replace(at, end + 1 - at, "10");
        }
        out.emplace(key, text);
    }
    return out;
}

// Letters and digits of a line, marks and spaces left out.
int lettersOf(const std::string& line)
{
    static const std::string marks[] = { "。", "、", "！", "？", "」", "）", "，", "．" };
    int letters = 0;
    for (std::size_t at = 0; at < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[at]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = line.substr(at, len);
        at += len;
        if (len == 1 ? std::isalnum(c) != 0 : std::find(std::begin(marks), std::end(marks), ch) == std::end(marks))
            ++letters;
    }
    return letters;
}

TEST_F(LabelTest, NoMessageEndsWithALineOfOneOrTwoLetters)
{
    const struct {
        int language;
        const char* file;
    } languages[] = { { 0, "Localized_en" }, { 11, "Localized_jp" }, { 1, "Localized_zhtw" } };
    for (const auto& l : languages) {
        uitest::Texts texts(l.language);
        const std::map<std::string, std::string> messages = messageTexts(l.file);
        EXPECT_GT(messages.size(), 50u) << l.file;
        for (const auto& [key, text] : messages) {
            // The dialog's own wrapping, paragraph by paragraph.
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find('\n', start), text.size());
                const LabelLines lines = CommonUtil::wrapTextLines(text.substr(start, end - start), 28, 540, false);
                if (lines.size() > 1) {
                    EXPECT_GT(lettersOf(lines.back()), 2) << l.file << " " << key << " ends its paragraph with \""
                                                          << lines.back() << "\"";
                }
                start = end + 1;
            }
        }
    }
}

// A Japanese word in katakana is one word: a line break between two of its letters (the long-sound
// mark and small kana among them) cuts it, as プレ/ゼント.
bool katakana(char32_t c)
{
    return (c >= U'\u30A1' && c <= U'\u30FA') || c == U'\u30FC';
}

bool cutsAKatakanaWord(const std::string& line, const std::string& next)
{
    std::u32string before;
    std::u32string after;
    return engine::StringUtils::utf8ToUtf32(line, before) && engine::StringUtils::utf8ToUtf32(next, after)
        && !before.empty() && !after.empty() && katakana(before.back()) && katakana(after.front());
}

std::string contentText(const std::string& file)
{
    std::ifstream in(std::string(ZQ2_CONTENT_DIR) + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mission texts of a master table, each with its count put in as the game puts it.
std::vector<std::string> missionTexts(const rapidjson::Document& master, const char* table)
{
    std::vector<std::string> out;
    const auto& data = master["masterData"];
    if (!data.HasMember(table))
        return out;
    for (const auto& row : data[table].GetArray()) {
        std::string text = row["missionText"].GetString();
        if (const std::size_t at = text.find("count"); at != std::string::npos && row.HasMember("countMax"))
            text.replace(at, 5, std::to_string(row["countMax"].GetInt()));
        out.push_back(text);
    }
    return out;
}

// Every mission text of the sample data, broken as its row or sheet breaks it (the game's own call
// on the part of our layout it measures), in each language: the row has two lines for it, each line
// stands inside the part, and in Japanese no line break cuts a katakana word.
TEST_F(LabelTest, MissionRowsKeepEveryTextOnTheirLinesAndEveryWordWhole)
{
    const std::string layout = contentText("abp/ui_menu_mission.json");
    ASSERT_FALSE(layout.empty());
    ASSERT_EQ(registry()->addData(project("ui_menu_mission", layout)), "ui_menu_mission");
    // Columns: the master tables, the animation whose part measures, the font size.
    const struct {
        std::vector<const char*> tables;
        const char* animation;
        int fontSize;
    } shown[] = {
        { { "MastAreaMission", "MastDinnerAreaMission", "MastEventAreaMission" }, "set_mission/set_mission", 20 },
        { { "MastDailyMission" }, "holder_dlg_mission_daily/dlg_mission_daily", 30 },
    };
    const struct {
        int language;
        const char* file;
    } languages[] = { { 0, "quroquroMasterEN.json" }, { 11, "quroquroMasterJP.json" }, { 1, "quroquroMasterZHTW.json" } };
    for (const auto& l : languages) {
        uitest::Texts texts(l.language);
        rapidjson::Document master;
        master.Parse(contentText(std::string("masterData/") + l.file).c_str());
        ASSERT_TRUE(master.IsObject()) << l.file;
        for (const auto& where : shown) {
            anim::Player* row = player("ui_menu_mission");
            row->play(where.animation, 0, 0);
            anim::PartStateInfo part;
            ASSERT_TRUE(row->getPartState(part, "ui_dummy_systemfont_1", 0)) << where.animation;
            for (const char* table : where.tables)
                for (const std::string& text : missionTexts(master, table)) {
                    SCOPED_TRACE(std::string(l.file) + " " + table + " \"" + text + "\"");
                    const LabelLines lines
                        = CommonUtil::addLineFeedForPart(text, where.fontSize, row, "ui_dummy_systemfont_1", false);
                    EXPECT_LE(lines.size(), 2u) << "the row shows two lines";
                    for (std::size_t i = 0; i < lines.size(); ++i) {
                        EXPECT_LE(width(lines[i], where.fontSize), static_cast<int>(part.sizeX)) << lines[i];
                        if (l.language == 11 && i + 1 < lines.size()) {
                            EXPECT_FALSE(cutsAKatakanaWord(lines[i], lines[i + 1]))
                                << "\"" << lines[i] << "\" / \"" << lines[i + 1] << "\"";
                        }
                    }
                }
        }
    }
}

} // namespace
