// The pages a player reads: every rules page of the option menu's index, every drawn help page (the
// gimmicks', the event modes', the campaigns'), the board game's pages, every event's how-to-play
// page and the news web pages
// exist, built, in each of the three languages where that language's
// search path finds them; they say something (no placeholder, no key), the Japanese and Chinese
// pages are not the English text, and the pictures' words are ones the art font can draw.
#include "tests/content/ContentSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <rapidjson/document.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pagecontent {

using contenttest::readText;
using contenttest::resources;

rapidjson::Document readJson(const std::filesystem::path& path)
{
    rapidjson::Document doc;
    doc.Parse(readText(path).c_str());
    return doc;
}

// Language: its label-table column, where its built files sit (the search path's folder), where its
// generated pages sit among the sources, and its master data document.
struct Language {
    const char* name;
    const char* builtFolder;
    const char* sourceFolder;
    const char* master;
};
const Language kLanguages[] = {
    { "en", "", "", "EN" },
    { "jp", "localized/jp/", "jp/", "JP" },
    { "zhtw", "localized/zhtw/", "zhtw/", "ZHTW" },
};

std::filesystem::path contentDir()
{
    return ZQ2_CONTENT_DIR;
}

rapidjson::Document masterOf(const Language& language)
{
    const std::filesystem::path english = ZQ2_SAMPLE_MASTER;
    return readJson(english.parent_path() / ("quroquroMaster" + std::string(language.master) + ".json"));
}

// What a page must never say: words left from a stand-in, a text key, an unfilled blank.
std::string placeholderIn(const std::string& text)
{
    static const std::regex placeholder(
        R"(HOW TO PLAY page|GIMMICK [0-9]+|\b[Pp]art [0-9]+$|TODO|TBD|[Ll]orem|\bLS_[A-Z_]+|\b(ui|button|set|anm|dlg)_[a-z0-9_]+|\{[a-zA-Z]*\}|%[0-9]*[ds])");
    std::smatch found;
    return std::regex_search(text, found, placeholder) ? found.str() : std::string();
}

// Whether the text has a character beyond Latin (kana, kanji, full-width signs).
bool hasCjk(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0xE3)
            return true;
    return false;
}

std::vector<char32_t> codePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The art font the pages are drawn with; the characters it has no glyph for in a text.
class ArtFont {
public:
    ArtFont()
    {
        const std::string file = (resources() / "fonts" / "TT_SPSeurat-EB.ttf").string();
        _ok = FT_Init_FreeType(&_library) == 0 && FT_New_Face(_library, file.c_str(), 0, &_face) == 0;
    }
    ~ArtFont()
    {
        if (_face != nullptr)
            FT_Done_Face(_face);
        if (_library != nullptr)
            FT_Done_FreeType(_library);
    }
    ArtFont(const ArtFont&) = delete;
    ArtFont& operator=(const ArtFont&) = delete;
    bool ok() const { return _ok; }
    std::string missing(const std::string& text) const
    {
        std::string out;
        for (char32_t cp : codePoints(text))
            if (cp > 0x20 && FT_Get_Char_Index(_face, cp) == 0)
                out += " U+" + [cp] {
                    char hex[16];
                    std::snprintf(hex, sizeof(hex), "%04X", static_cast<unsigned>(cp));
                    return std::string(hex);
                }();
        return out;
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
    bool _ok = false;
};

// A page drawn by our art tool: its texts in order, and how many shapes draw its picture.
struct DrawnPage {
    std::vector<std::string> texts;
    int drawn = 0;
};

DrawnPage drawnPage(const rapidjson::Value& frame)
{
    DrawnPage page;
    for (const auto& shape : frame["shapes"].GetArray()) {
        if (shape.HasMember("text"))
            page.texts.push_back(shape["text"].GetString());
        else
            ++page.drawn;
    }
    return page;
}

// Whether a built sheet (plist) names the frame the game looks up, with its picture beside it.
bool sheetHolds(const std::filesystem::path& plist, const std::string& frame)
{
    std::filesystem::path png = plist;
    png.replace_extension(".png");
    return std::filesystem::exists(png) && readText(plist).find("<key>" + frame + "</key>") != std::string::npos;
}

// The checks every drawn page gets in one language, against its English.
void checkDrawnPage(const std::string& what, const Language& language, const DrawnPage& page, const DrawnPage& english,
    const std::string& heading, const ArtFont& font)
{
    SCOPED_TRACE(what + " (" + language.name + ")");
    ASSERT_GE(page.texts.size(), 4u) << "a heading and the lines that say how it works";
    EXPECT_EQ(page.texts[0], heading) << "its heading";
    EXPECT_GE(page.drawn, 6) << "a picture besides its frame";
    std::string all;
    for (const std::string& text : page.texts) {
        EXPECT_EQ(placeholderIn(text), "") << "\"" << text << "\"";
        EXPECT_EQ(font.missing(text), "") << "\"" << text << "\" has characters the art font cannot draw";
        all += text + "\n";
    }
    if (std::string(language.name) == "en")
        return;
    // Digits and signs in a picture are the same in every language; English words are not.
    static const std::regex englishWord("[A-Za-z]{3,}");
    const std::set<std::string> englishLines(english.texts.begin(), english.texts.end());
    int englishWorded = 0;
    for (const std::string& text : english.texts)
        englishWorded += std::regex_search(text, englishWord) ? 1 : 0;
    int translated = 0;
    for (const std::string& text : page.texts) {
        translated += hasCjk(text) ? 1 : 0;
        EXPECT_FALSE(englishLines.count(text) != 0 && !hasCjk(text) && std::regex_search(text, englishWord))
            << "\"" << text << "\" is the English text";
    }
    // Japanese and Chinese say in one line what English says in one or two.
    EXPECT_GE(2 * translated, englishWorded) << "what the English page says, said in the page's language:\n" << all;
}

// --- the rules pages -----------------------------------------------------------------------------------

// The rows of the option menu's help index, in order: each opens the page of its number.
std::vector<std::string> rulesRows()
{
    const rapidjson::Document project = readJson(contentDir() / "abp" / "ui_menu_option.json");
    std::vector<std::string> rows;
    if (!project.IsObject() || !project.HasMember("packs"))
        return rows;
    for (const auto& pack : project["packs"].GetArray())
        if (std::string(pack["name"].GetString()) == "set_tuto_index")
            for (const auto& part : pack["parts"].GetArray())
                if (std::string(part["name"].GetString()).rfind("button_all_tuto_", 0) == 0)
                    rows.push_back(part["name"].GetString());
    return rows;
}

TEST(PageContent, EveryRulesPageOfTheIndexIsThereInEachLanguageInItsOwnWords)
{
    const ArtFont font;
    ASSERT_TRUE(font.ok()) << "the art font in the resources";
    const rapidjson::Document labels = readJson(contentDir() / "labels.json");
    ASSERT_TRUE(labels.IsObject());
    const std::vector<std::string> rows = rulesRows();
    ASSERT_GE(rows.size(), 20u) << "the help index's rows";
    for (const std::string& row : rows) {
        const std::string number = row.substr(std::string("button_all_tuto_").size());
        const std::string sheet = "ui_tuto_" + number;
        const rapidjson::Document english = readJson(contentDir() / "art" / "help_sheets" / (sheet + ".json"));
        ASSERT_TRUE(english.IsObject() && english.HasMember("frames")) << sheet;
        const std::string key = "ui_menu_option:" + row;
        ASSERT_TRUE(labels.HasMember(key.c_str())) << key;
        for (const Language& language : kLanguages) {
            const std::filesystem::path built
                = resources() / (std::string(language.builtFolder) + "ui/texture/" + sheet + ".plist");
            const rapidjson::Document art = readJson(
                contentDir() / "art" / "help_sheets" / (std::string(language.sourceFolder) + sheet + ".json"));
            ASSERT_TRUE(art.IsObject() && art.HasMember("frames")) << sheet << " " << language.name;
            ASSERT_EQ(art["frames"].Size(), english["frames"].Size()) << sheet << " " << language.name;
            // The dialog looks a page up whole, or (the map's two pieces) as "-1", "-2".
            for (rapidjson::SizeType piece = 0; piece < art["frames"].Size(); ++piece) {
                const std::string frame = art["frames"][piece]["name"].GetString();
                EXPECT_TRUE(frame == sheet + ".png" || frame == sheet + "-" + std::to_string(piece + 1) + ".png")
                    << frame;
                EXPECT_TRUE(sheetHolds(built, frame)) << built << " has no " << frame;
                const std::string heading = piece == 0 ? labels[key.c_str()][language.name].GetString()
                                                       : drawnPage(art["frames"][piece]).texts.at(0);
                checkDrawnPage(sheet + " piece " + std::to_string(piece + 1), language, drawnPage(art["frames"][piece]),
                    drawnPage(english["frames"][piece]), heading, font);
            }
        }
    }
}

// The play screen's gimmick help: each page of a gimmick (and its dinner stages' page) in each
// language, headed by the word its index button shows.
TEST(PageContent, EveryGimmickPageIsThereInEachLanguageHeadedByItsButtonsWord)
{
    const ArtFont font;
    ASSERT_TRUE(font.ok());
    const std::regex pageName(R"(ui_tuto_gi_([0-9]{5})(_di)?\.json)");
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir() / "art" / "help_sheets")) {
        const std::string file = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(file, m, pageName))
            continue;
        ++pages;
        const std::string sheet = entry.path().stem().string();
        const rapidjson::Document english = readJson(entry.path());
        ASSERT_TRUE(english.IsObject() && english.HasMember("frames")) << sheet;
        for (const Language& language : kLanguages) {
            const rapidjson::Document button = readJson(contentDir() / "art" / "help_pictures"
                / (std::string(language.sourceFolder) + "ui_tuto_gi_" + m[1].str() + "_button.json"));
            ASSERT_TRUE(button.IsObject() && button.HasMember("shapes")) << sheet << " " << language.name;
            ASSERT_TRUE(std::filesystem::exists(resources()
                / (std::string(language.builtFolder) + "ui/texture/ui_tuto_gi_" + m[1].str() + "_button.png")))
                << "the index button of " << sheet << " in " << language.name;
            const std::string word = button["shapes"][0]["text"].GetString();
            EXPECT_EQ(placeholderIn(word), "") << sheet << " button";
            const rapidjson::Document page
                = readJson(contentDir() / "art" / "help_sheets" / (std::string(language.sourceFolder) + file));
            ASSERT_TRUE(page.IsObject() && page.HasMember("frames")) << sheet << " " << language.name;
            EXPECT_TRUE(sheetHolds(
                resources() / (std::string(language.builtFolder) + "ui/texture/" + sheet + ".plist"), sheet + ".png"))
                << sheet << " in " << language.name;
            checkDrawnPage(sheet, language, drawnPage(page["frames"][0]), drawnPage(english["frames"][0]), word, font);
        }
    }
    EXPECT_GE(pages, 2) << "the sample stages' gimmicks have their pages";
}

// --- every drawn page ------------------------------------------------------------------------------------

// Every sheet of drawn help pages (the rules, the gimmicks, the event modes' and campaigns' pages) is a
// page in each language: the same frames, built where that language's search path finds them, each a
// heading with a picture and the lines that say how its screen works.
TEST(PageContent, EveryHelpSheetIsADrawnPageInEachLanguage)
{
    const ArtFont font;
    ASSERT_TRUE(font.ok());
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir() / "art" / "help_sheets")) {
        if (entry.path().extension() != ".json")
            continue;
        ++sheets;
        const std::string sheet = entry.path().stem().string();
        const rapidjson::Document english = readJson(entry.path());
        ASSERT_TRUE(english.IsObject() && english.HasMember("frames")) << sheet;
        for (const Language& language : kLanguages) {
            const rapidjson::Document page = readJson(contentDir() / "art" / "help_sheets"
                / (std::string(language.sourceFolder) + entry.path().filename().string()));
            ASSERT_TRUE(page.IsObject() && page.HasMember("frames")) << sheet << " in " << language.name;
            ASSERT_EQ(page["frames"].Size(), english["frames"].Size()) << sheet << " in " << language.name;
            const std::filesystem::path built
                = resources() / (std::string(language.builtFolder) + "ui/texture/" + sheet + ".plist");
            for (rapidjson::SizeType i = 0; i < page["frames"].Size(); ++i) {
                const std::string frame = page["frames"][i]["name"].GetString();
                EXPECT_EQ(frame, english["frames"][i]["name"].GetString()) << "the dialog looks the frame up by name";
                EXPECT_TRUE(sheetHolds(built, frame)) << built << " has no " << frame;
                const DrawnPage drawn = drawnPage(page["frames"][i]);
                const DrawnPage englishDrawn = drawnPage(english["frames"][i]);
                ASSERT_FALSE(drawn.texts.empty()) << frame << " in " << language.name;
                if (std::string(language.name) != "en") {
                    EXPECT_NE(drawn.texts[0], englishDrawn.texts.at(0)) << frame << ": the English heading";
                }
                checkDrawnPage(sheet + " " + frame, language, drawn, englishDrawn, drawn.texts[0], font);
            }
        }
    }
    EXPECT_GE(sheets, 30) << "the rules, gimmick, mode and campaign pages";
}

// --- the board game's pages -----------------------------------------------------------------------

// The big-endian size in a PNG's header; (0, 0) when the file is not one.
std::pair<int, int> pngSize(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N')
        return { 0, 0 };
    const auto word = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return { word(16), word(20) };
}

const rapidjson::Value* named(const rapidjson::Value& list, const std::string& name)
{
    for (const auto& item : list.GetArray())
        if (item.HasMember("name") && name == item["name"].GetString())
            return &item;
    return nullptr;
}

// Each row of the board game's help index opens a page that shows one picture of the project's
// cell maps: drawn in each language, built where that language's search path finds it first, each
// the size of the one cell that shows it, headed by the row's word and saying how the game is played.
TEST(PageContent, EveryBoardGamePageIsItsPictureInEachLanguage)
{
    const ArtFont font;
    ASSERT_TRUE(font.ok());
    const rapidjson::Document labels = readJson(contentDir() / "labels.json");
    const rapidjson::Document project = readJson(contentDir() / "abp" / "ui_menu_sugoroku.json");
    ASSERT_TRUE(labels.IsObject() && project.IsObject() && project.HasMember("packs"));
    const rapidjson::Value* index = named(project["packs"], "set_tuto_sugoroku");
    const rapidjson::Value* pages = named(project["packs"], "set_sugoroku_tuto");
    ASSERT_TRUE(index != nullptr && pages != nullptr);
    int rows = 0;
    for (const auto& part : (*index)["parts"].GetArray()) {
        const std::string row = part["name"].GetString();
        if (row.rfind("button_all_tuto_", 0) != 0)
            continue;
        ++rows;
        const int number = std::stoi(row.substr(std::string("button_all_tuto_").size()));
        SCOPED_TRACE(row);
        const rapidjson::Value* page = named((*pages)["animations"], "set_sugoroku_tuto_" + std::to_string(number));
        ASSERT_NE(page, nullptr);
        const rapidjson::Value& shown = (*page)["initial"];
        ASSERT_TRUE(shown.HasMember("page_art") && shown["page_art"].HasMember("cell"));
        EXPECT_FALSE(shown["page_art"].HasMember("hide"));
        const std::string cellRef = shown["page_art"]["cell"].GetString();
        const rapidjson::Value* map = named(project["cellMaps"], cellRef.substr(0, cellRef.find('/')));
        ASSERT_NE(map, nullptr) << cellRef;
        const rapidjson::Value* cell = named((*map)["cells"], cellRef.substr(cellRef.find('/') + 1));
        ASSERT_NE(cell, nullptr) << cellRef;
        const std::pair<int, int> cellSize { (*cell)["w"].GetInt(), (*cell)["h"].GetInt() };
        EXPECT_GE((*page)["canvas"][1].GetInt(), cellSize.second) << "the page holds its picture whole";
        const std::string image = (*map)["image"].GetString();
        const std::string stem = image.substr(0, image.size() - 4);
        const rapidjson::Document english = readJson(contentDir() / "art" / "words" / (stem + ".json"));
        ASSERT_TRUE(english.IsObject() && english.HasMember("shapes")) << stem;
        const std::string key = "ui_menu_sugoroku:" + row;
        ASSERT_TRUE(labels.HasMember(key.c_str())) << key;
        for (const Language& language : kLanguages) {
            const rapidjson::Document art
                = readJson(contentDir() / "art" / "words" / (std::string(language.sourceFolder) + stem + ".json"));
            ASSERT_TRUE(art.IsObject() && art.HasMember("shapes")) << stem << " " << language.name;
            EXPECT_EQ(std::make_pair(art["width"].GetInt(), art["height"].GetInt()), cellSize)
                << stem << " in " << language.name << ": the cell shows it whole";
            const std::filesystem::path built = resources() / (std::string(language.builtFolder) + "ui/" + image);
            EXPECT_EQ(pngSize(built), cellSize) << built;
            checkDrawnPage(stem, language, drawnPage(art), drawnPage(english),
                labels[key.c_str()][language.name].GetString(), font);
        }
    }
    EXPECT_EQ(rows, 7) << "the index's rows";
}

// --- the events' pages --------------------------------------------------------------------------------

// The page is opened from an event's own map: the events with a map detail (type 1) have one; the
// dojo and the campaigns have pages of their own.
TEST(PageContent, EveryEventOfTheSampleDataWithAMapHasItsHowToPlayPageInEachLanguage)
{
    const ArtFont font;
    ASSERT_TRUE(font.ok());
    const rapidjson::Document englishMaster = masterOf(kLanguages[0]);
    ASSERT_TRUE(englishMaster.IsObject() && englishMaster.HasMember("masterData"));
    const auto& events = englishMaster["masterData"]["MastEvent"];
    std::set<std::string> mapped;
    for (const auto& detail : englishMaster["masterData"]["MastEventDetail"].GetArray())
        if (detail["type"].GetInt() == 1)
            mapped.insert(detail["eventId"].GetString());
    ASSERT_FALSE(mapped.empty()) << "the sample data holds an event with a map";
    for (rapidjson::SizeType i = 0; i < events.Size(); ++i) {
        const rapidjson::Value& event = events[i];
        const std::string id = event["eventId"].GetString();
        if (mapped.count(id) == 0)
            continue;
        // The page is named by the event's own id unless its art is another event's.
        const std::string extra = event.HasMember("extraId") ? event["extraId"].GetString() : "";
        const std::string art = extra.empty() ? id : extra;
        const rapidjson::Document english = readJson(contentDir() / "art" / "event_news" / (art + ".json"));
        ASSERT_TRUE(english.IsObject() && english.HasMember("frames")) << art;
        for (const Language& language : kLanguages) {
            const rapidjson::Document master = masterOf(language);
            ASSERT_TRUE(master.IsObject());
            std::string name;
            for (const auto& row : master["masterData"]["MastEvent"].GetArray())
                if (id == row["eventId"].GetString())
                    name = row["eventName"].GetString();
            ASSERT_FALSE(name.empty()) << id << " in " << language.master;
            const rapidjson::Document page
                = readJson(contentDir() / "art" / "event_news" / (std::string(language.sourceFolder) + art + ".json"));
            ASSERT_TRUE(page.IsObject() && page.HasMember("frames")) << art << " " << language.name;
            const std::string frame = "ui_" + art + "_tuto.png";
            EXPECT_EQ(std::string(page["frames"][0]["name"].GetString()), frame);
            EXPECT_TRUE(
                sheetHolds(resources() / (std::string(language.builtFolder) + "event/" + art + ".plist"), frame))
                << "the event's sheet in " << language.name << " has no " << frame;
            checkDrawnPage(frame, language, drawnPage(page["frames"][0]), drawnPage(english["frames"][0]), name, font);
        }
    }
}

// The map's event button of an event with its button flag set wears the frames
// "ui_<art>_button_mission_n/t/d.png" of the event's sheet when its type is one the map dresses
// (not the mission-list, continue-campaign or collaboration kinds, nor the types that never get a
// button): in each language a picture at the face's size with the word of where it leads.
TEST(PageContent, EveryEventWithAMapButtonHasItsButtonPicturesInEachLanguage)
{
    const ArtFont font;
    ASSERT_TRUE(font.ok());
    // The face the pictures cover one to one.
    const rapidjson::Document menu = readJson(contentDir() / "abp" / "ui_menu_main.json");
    ASSERT_TRUE(menu.IsObject() && menu.HasMember("cellMaps"));
    std::pair<int, int> face;
    for (const auto& map : menu["cellMaps"].GetArray())
        if (std::string(map["name"].GetString()) == "event_face")
            face = { map["cells"][0]["w"].GetInt(), map["cells"][0]["h"].GetInt() };
    ASSERT_GT(face.first, 0) << "the event button's face cell";
    const std::set<int> undressed = { 6, 9, 11, 12, 13, 14, 15, 18, 19, 20, 22, 24, 25, 26, 27, 31 };
    const rapidjson::Document englishMaster = masterOf(kLanguages[0]);
    ASSERT_TRUE(englishMaster.IsObject() && englishMaster.HasMember("masterData"));
    std::map<std::string, int> typeOf;
    for (const auto& detail : englishMaster["masterData"]["MastEventDetail"].GetArray())
        typeOf.emplace(detail["eventId"].GetString(), detail["type"].GetInt());
    int buttons = 0;
    for (const auto& event : englishMaster["masterData"]["MastEvent"].GetArray()) {
        const std::string id = event["eventId"].GetString();
        if (event["eventButtonFlag"].GetInt() != 1 || typeOf.count(id) == 0 || undressed.count(typeOf[id]) != 0)
            continue;
        ++buttons;
        const std::string extra = event.HasMember("extraId") ? event["extraId"].GetString() : "";
        const std::string art = extra.empty() ? id : extra;
        std::string englishWord;
        for (const Language& language : kLanguages) {
            const rapidjson::Document sheet
                = readJson(contentDir() / "art" / "event_news" / (std::string(language.sourceFolder) + art + ".json"));
            ASSERT_TRUE(sheet.IsObject() && sheet.HasMember("frames")) << art << " " << language.name;
            for (const char* look : { "n", "t", "d" }) {
                const std::string frame = "ui_" + art + "_button_mission_" + look + ".png";
                SCOPED_TRACE(frame + " (" + language.name + ")");
                const rapidjson::Value* drawn = nullptr;
                for (const auto& f : sheet["frames"].GetArray())
                    if (frame == f["name"].GetString())
                        drawn = &f;
                ASSERT_NE(drawn, nullptr) << "the event's sheet draws no " << frame;
                EXPECT_TRUE(
                    sheetHolds(resources() / (std::string(language.builtFolder) + "event/" + art + ".plist"), frame))
                    << "the built sheet holds it";
                EXPECT_EQ(std::make_pair((*drawn)["width"].GetInt(), (*drawn)["height"].GetInt()), face)
                    << "it covers the button's face one to one";
                const DrawnPage page = drawnPage(*drawn);
                ASSERT_EQ(page.texts.size(), 1u) << "one word: where the button leads";
                const std::string& word = page.texts[0];
                EXPECT_FALSE(word.empty());
                EXPECT_EQ(placeholderIn(word), "") << word;
                EXPECT_EQ(font.missing(word), "") << "\"" << word << "\" has characters the art font cannot draw";
                EXPECT_GE(page.drawn, 4) << "a picture besides its word";
                if (std::string(language.name) == "en")
                    englishWord = word;
                else
                    EXPECT_NE(word, englishWord) << "the English word";
            }
        }
    }
    EXPECT_GE(buttons, 1) << "the sample data holds an event with a dressed map button";
}

// --- the news web pages ---------------------------------------------------------------------------------

TEST(PageContent, TheNewsWebPagesAreThereInEachLanguageAndTheirLinksLeadToEachOther)
{
    const std::vector<std::string> pages = { "news_web_1.html", "news_web_2.html" };
    std::map<std::string, std::string> englishText;
    const std::regex link(R"re(href="([^"]+)")re");
    const std::regex tags("<[^>]*>|&[a-z#0-9]+;");
    for (const Language& language : kLanguages) {
        const rapidjson::Document master = masterOf(language);
        ASSERT_TRUE(master.IsObject());
        const std::string eventName = master["masterData"]["MastEvent"][0]["eventName"].GetString();
        for (const std::string& page : pages) {
            SCOPED_TRACE(page + " (" + language.name + ")");
            const std::filesystem::path built = resources() / (std::string(language.builtFolder) + "news/" + page);
            ASSERT_TRUE(std::filesystem::exists(built));
            const std::string html = readText(built);
            // Every link leads to a page beside it.
            for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
                EXPECT_TRUE(std::filesystem::exists(built.parent_path() / (*it)[1].str())) << (*it)[1].str();
            const std::size_t bodyAt = html.find("<body>");
            ASSERT_NE(bodyAt, std::string::npos);
            std::string body = html.substr(bodyAt);
            const std::size_t svgAt = body.find("<svg");
            if (svgAt != std::string::npos)
                body.erase(svgAt, body.find("</svg>") + 6 - svgAt);
            const std::string text = std::regex_replace(body, tags, " ");
            EXPECT_EQ(placeholderIn(text), "");
            EXPECT_NE(text.find(eventName), std::string::npos) << "it names the event as the language does";
            if (std::string(language.name) == "en")
                englishText[page] = text;
            else
                EXPECT_TRUE(hasCjk(text) && text != englishText[page]) << "it is the English page";
        }
    }
    EXPECT_NE(readText(resources() / "news" / "news_web_1.html").find("<svg"), std::string::npos)
        << "the first page shows a picture";
}

// The News page's tip on the gift box is what the game does: the login bonus, the daily missions'
// rewards and the lottery's prize are sent to the gift box (the server makes a gift row of each), so
// the paragraph that tells of the gift box names each of them by the word the game's own buttons
// and titles use, in each language. It once said missions pay at once and only a reward over the
// limit waits there, while every daily mission cleared put its reward in the box.
TEST(PageContent, TheNewsPageNamesEverythingThatWaitsInTheGiftBox)
{
    const rapidjson::Document labels = readJson(contentDir() / "labels.json");
    ASSERT_TRUE(labels.IsObject());
    // Columns: the language, the page's word for the gift box.
    const std::pair<const char*, const char*> boxes[] = { { "en", "gift box" }, { "jp", "プレゼントボックス" },
        { "zhtw", "禮物箱" } };
    // What sends its rewards to the gift box, by the label that names it on screen.
    const char* senders[] = { "dlg_loginbonus_1", "dlg_mission_daily_new", "button_rolling" };
    const std::regex paragraph("<p>([^<]*)</p>");
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const std::string html = readText(contentDir() / "pages" / (std::string(language.sourceFolder) + "news.html"));
        std::string box;
        for (const auto& [name, word] : boxes)
            box = std::string(name) == language.name ? word : box;
        ASSERT_FALSE(box.empty());
        const auto folded = [](std::string text) {
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        std::string tip;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), paragraph); it != std::sregex_iterator(); ++it)
            if (tip.empty() && folded((*it)[1].str()).find(box) != std::string::npos)
                tip = folded((*it)[1].str());
        ASSERT_FALSE(tip.empty()) << "no paragraph tells of the " << box;
        for (const char* sender : senders) {
            ASSERT_TRUE(labels.HasMember(sender) && labels[sender].HasMember(language.name)) << sender;
            const std::string name = folded(labels[sender][language.name].GetString());
            EXPECT_NE(tip.find(name), std::string::npos) << "the gift box's tip does not name \"" << name << "\"";
        }
    }
}

// This edition gets no event news: the event news page says so and sends the player to the map's
// event buttons. The News page's paragraph on events says the same, in the same words, and does not
// send the player to Options for event news that never comes (it once did, to an empty page).
TEST(PageContent, TheNewsPageSendsThePlayerToTheMapsEventButtonsAsTheEventNewsDoes)
{
    const rapidjson::Document labels = readJson(contentDir() / "labels.json");
    ASSERT_TRUE(labels.IsObject());
    // Columns: the language, the words both pages use for the held events' buttons.
    const std::pair<const char*, const char*> buttons[] = { { "en", "buttons on the map" },
        { "jp", "マップのボタン" }, { "zhtw", "地圖上的按鈕" } };
    const auto label = [&labels](const char* key, const char* language) {
        std::string text = labels.HasMember(key) && labels[key].HasMember(language) ? labels[key][language].GetString() : "";
        std::erase_if(text, [](char c) { return c == '\n'; });
        return text;
    };
    const std::regex section("<h2>([^<]*)</h2>\\s*<p>([^<]*)</p>");
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        std::string words;
        for (const auto& [name, phrase] : buttons)
            words = std::string(name) == language.name ? phrase : words;
        ASSERT_FALSE(words.empty());
        const std::string empty = label("ui_txt_eventnews_empty", language.name);
        EXPECT_NE(empty.find(words), std::string::npos) << "the event news page says \"" << empty << "\"";
        const std::string html = readText(contentDir() / "pages" / (std::string(language.sourceFolder) + "news.html"));
        const std::string heading = label("button_all_opt_event", language.name);
        std::string paragraph;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), section); it != std::sregex_iterator(); ++it)
            if ((*it)[1].str() == heading)
                paragraph = (*it)[2].str();
        ASSERT_FALSE(paragraph.empty()) << "no paragraph under \"" << heading << "\"";
        EXPECT_NE(paragraph.find(words), std::string::npos) << "the News page says \"" << paragraph << "\"";
        const std::string options = label("button_all_foot_option", language.name);
        EXPECT_EQ(paragraph.find(options), std::string::npos)
            << "the News page sends the player to " << options << ": \"" << paragraph << "\"";
    }
}

} // namespace pagecontent
