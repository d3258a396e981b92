// The words of our content: every button of every project says what it does through the label
// table (or is a picture of its own), each project's words come in the three languages, and a
// word on a narrow button is as tall as the button lets it be.
#include "tests/content/ContentSupport.h"
#include "tests/support/LetterInk.h"

#include "engine/renderer/CCImage.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

using contenttest::readText;
using contenttest::resources;

// Buttons that show a picture, a number or a text of their own (a stage's number, a character, an
// item, a page dot, a check mark, a gimmick named on its own picture, a sort order the game names) or
// are invisible touch areas over one.
bool isPictureButton(const std::string& name)
{
    static const char* const prefixes[]
        = { "button_stage", "set_button_stage", "button_dummy", "button_hitarea", "button_ch_dummy", "button_chara_",
              "button_page_news_pager", "button_zqlist_book_area", "button_zqlist_gacha_area", "button_zqlist_page",
              "button_event_event_dummy", "button_mission_dummy", "button_qurolist_base", "button_base_select",
              "button_common_check_empty", "button_puzzle_item_", "button_gogo_quroquro_medal_count", "button_tuto_gi_",
              "button_sort_list", "button_filter_list", "chk_",
              // A team chooser's place shows its saved team or says it is empty.
              "button_save_list_",
              // The play window's pause and guide buttons carry drawn signs (two bars, a question mark).
              "button_puzzle_stop_button_p", "button_puzzle_info",
              // A garden's flowerbed is touched on its own picture.
              "button_ga-tree",
              // An event list's row is touched on the row, its header picture and gauge.
              "button_event_list" };
    for (const char* prefix : prefixes)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return name == "button";
}

// An instanced part of one of our projects, as the label table sees it.
struct ProjectPart {
    const rapidjson::Value& pack;
    const std::string& name;
    bool button;
    std::string project;
};

// Every instanced part of every project of our content, told whether its look is a button.
void forEachProjectPart(const std::function<void(const ProjectPart&)>& visit)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp")) {
        if (entry.path().extension() != ".json")
            continue;
        rapidjson::Document doc;
        doc.Parse(readText(entry.path()).c_str());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("packs")) << entry.path();
        std::set<std::string> buttonLooks;
        for (const auto& pack : doc["packs"].GetArray())
            for (const auto& anim : pack["animations"].GetArray())
                if (anim.HasMember("role") && std::string(anim["role"].GetString()) == "button")
                    buttonLooks.insert(std::string(pack["name"].GetString()) + "/" + anim["name"].GetString());
        for (const auto& pack : doc["packs"].GetArray())
            for (const auto& part : pack["parts"].GetArray()) {
                if (!part.HasMember("instance"))
                    continue;
                const std::string name = part["name"].GetString();
                visit({ pack, name, buttonLooks.count(part["instance"].GetString()) != 0,
                    entry.path().filename().string() });
            }
    }
}

// The label table, and whether it has an entry for a part (a name also matches without its
// trailing number).
class LabelTable {
public:
    LabelTable() { _table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str()); }
    bool readable() const { return _table.IsObject(); }
    bool has(const std::string& name) const
    {
        static const std::regex number("_[0-9]+$");
        return _table.HasMember(name.c_str()) || _table.HasMember(std::regex_replace(name, number, "").c_str());
    }

private:
    rapidjson::Document _table;
};

std::string listed(const std::set<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += "\n  " + name;
    return list;
}

TEST(LabelContent, EveryButtonOfOurProjectsSaysWhatItDoes)
{
    const LabelTable table;
    ASSERT_TRUE(table.readable()) << "content/labels.json";
    std::set<std::string> unlabelled;
    int buttons = 0;
    forEachProjectPart([&](const ProjectPart& part) {
        if (!part.button)
            return;
        ++buttons;
        if (!table.has(part.name) && !isPictureButton(part.name))
            unlabelled.insert(part.name + " (" + part.project + ")");
    });
    EXPECT_GT(buttons, 500);
    EXPECT_TRUE(unlabelled.empty()) << unlabelled.size()
                                    << " buttons have no word in content/labels.json:" << listed(unlabelled);
}

// A line break the label table places in a Japanese word of katakana cuts it (プレ/ゼント, ラン/キング):
// a word that needs its button's whole width keeps one line there. Between two katakana words
// (スコア/アップ) a break reads as the space English puts there; these are the words the table
// breaks between.
TEST(LabelContent, TheTablesJapaneseLinesKeepEachKatakanaWordWhole)
{
    const std::set<std::string> words = { "スコア", "アップ", "ドラム", "セット", "ムーブ" };
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    // The katakana letters of a string (UTF-8, each three bytes from E3 82 A1 to E3 83 BA, and ー).
    const auto katakanaAt = [](const std::string& text, std::size_t at) {
        if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xE3)
            return false;
        const unsigned code = (static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6
            | (static_cast<unsigned char>(text[at + 2]) & 0x3F);
        return (code >= 0x0A1 && code <= 0x0FA) || code == 0x0FC;
    };
    std::set<std::string> cut;
    int broken = 0;
    for (const auto& entry : table.GetObject()) {
        if (!entry.value.IsObject() || !entry.value.HasMember("jp") || !entry.value["jp"].IsString())
            continue;
        const std::string text = entry.value["jp"].GetString();
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            ++broken;
            if (at < 3 || !katakanaAt(text, at - 3) || !katakanaAt(text, at + 1))
                continue;
            std::size_t start = at;
            while (start >= 3 && katakanaAt(text, start - 3))
                start -= 3;
            std::size_t end = at + 1;
            while (katakanaAt(text, end))
                end += 3;
            const std::string before = text.substr(start, at - start);
            const std::string after = text.substr(at + 1, end - at - 1);
            if (words.count(before) == 0 || words.count(after) == 0)
                cut.insert(std::string(entry.name.GetString()) + ": " + before + "/" + after);
        }
    }
    EXPECT_GT(broken, 50) << "the table's Japanese line breaks";
    EXPECT_TRUE(cut.empty()) << cut.size() << " labels cut a katakana word across their lines:" << listed(cut);
}

// Dialog contents whose title the game writes itself: the system message (its own title text) and
// the lottery result (the character's name, or the letter's).
bool titlesItself(const std::string& name)
{
    return name.rfind("dlg_system_dlg_system_", 0) == 0 || name.rfind("dlg_rolling_", 0) == 0;
}

// A dialog's content is a "dlg_" part that is no button, shown by an animation of its pack that has a
// body frame; the same part without a body is a page or a piece inside another dialog.
bool isDialogContent(const rapidjson::Value& pack, const std::string& name)
{
    if (name.rfind("dlg_", 0) != 0)
        return false;
    for (const auto& anim : pack["animations"].GetArray()) {
        if (!anim.HasMember("initial"))
            continue;
        const auto& initial = anim["initial"];
        const auto state = initial.FindMember(name.c_str());
        if (state == initial.MemberEnd() || (state->value.HasMember("hide") && state->value["hide"].GetBool()))
            continue;
        const auto body = initial.FindMember("body");
        return body != initial.MemberEnd() && body->value.HasMember("cell");
    }
    return false;
}

// What a language's sample master data ("EN", "JP", "ZHTW") calls each commodity; empty when it
// cannot be read.
std::map<int, std::string> commodityNames(const std::string& language)
{
    rapidjson::Document master;
    master.Parse(
        readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / ("quroquroMaster" + language + ".json")).c_str());
    std::map<int, std::string> names;
    if (!master.IsObject() || !master.HasMember("masterData") || !master["masterData"].HasMember("MastCommodity"))
        return names;
    for (const auto& row : master["masterData"]["MastCommodity"].GetArray())
        names[row["commodityId"].GetInt()] = row["name"].GetString();
    return names;
}

// Two things never share one name: a character's skill and an item the player buys or uses (Moves
// Up beside a skill "Move Up") read as one thing on the skill panel, the shop and the stage
// dialog. Names are compared without case, spaces or a closing plural "s".
TEST(LabelContent, NoSkillGoesByTheNameOfAnItem)
{
    auto folded = [](std::string s) {
        std::string out;
        for (unsigned char c : s)
            if (!std::isspace(c))
                out += static_cast<char>(std::tolower(c));
        std::string bare;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!(out[i] == 's' && (i + 1 == out.size() || !std::isalpha(static_cast<unsigned char>(out[i + 1])))))
                bare += out[i];
        return bare;
    };
    for (const char* language : { "EN", "JP", "ZHTW" }) {
        rapidjson::Document master;
        master.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / ("quroquroMaster" + std::string(language) + ".json"))
                         .c_str());
        ASSERT_TRUE(master.IsObject() && master["masterData"].HasMember("MastQuroSkill")) << language;
        const std::map<int, std::string> items = commodityNames(language);
        ASSERT_FALSE(items.empty()) << language;
        for (const auto& skill : master["masterData"]["MastQuroSkill"].GetArray()) {
            const std::string name = skill["name"].GetString();
            for (const auto& [id, item] : items)
                EXPECT_NE(folded(name), folded(item)) << "skill " << skill["skillId"].GetInt() << " \"" << name
                                                      << "\" and item " << id << " \"" << item << "\" in " << language;
        }
    }
}

// The continue offer during its campaign says "Campaign price": each campaign continue (the
// first to the fourth and after) costs less than the usual continue at the same count, in every
// language's sample.
TEST(LabelContent, AContinueAtTheCampaignPriceCostsLessThanTheUsualOne)
{
    for (const char* language : { "EN", "JP", "ZHTW" }) {
        rapidjson::Document master;
        master.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / ("quroquroMaster" + std::string(language) + ".json"))
                         .c_str());
        ASSERT_TRUE(master.IsObject() && master["masterData"].HasMember("MastCommodity")) << language;
        std::map<int, int> price;
        for (const auto& row : master["masterData"]["MastCommodity"].GetArray())
            price[row["commodityId"].GetInt()] = row["price"].GetInt();
        for (int used = 0; used < 5; ++used) {
            const int usual = used == 0 ? 201 : 202, campaign = 211 + std::min(used, 3);
            ASSERT_TRUE(price.count(usual) && price.count(campaign)) << language;
            EXPECT_LT(price[campaign], price[usual])
                << "continue " << used + 1 << " in " << language << ": the campaign's " << price[campaign]
                << " rubies against the usual " << price[usual];
        }
    }
}

// A lesson that tells the player which button to touch names it as the button reads, in every
// language ("Tap Daily" over a button that says "Today" sends the player looking for another).
TEST(LabelContent, ALessonNamesTheButtonItPointsAtAsTheButtonReads)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    struct Case {
        int tutorialId, seq;
        const char* button;
    };
    const Case cases[] = { { 70301, 0, "button_all_foot_gacha" }, { 70401, 0, "button_all_foot_quro" },
        { 80101, 0, "button_all_foot_quro" }, { 180101, 1, "button_mission_mission_daily" } };
    for (const auto& [master, language] :
        { std::pair { "EN", "en" }, std::pair { "JP", "jp" }, std::pair { "ZHTW", "zhtw" } }) {
        rapidjson::Document data;
        data.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / ("quroquroMaster" + std::string(master) + ".json"))
                       .c_str());
        ASSERT_TRUE(data.IsObject() && data["masterData"].HasMember("MastTutorialText")) << master;
        for (const Case& c : cases) {
            ASSERT_TRUE(table.HasMember(c.button) && table[c.button].HasMember(language)) << c.button;
            const std::string word = table[c.button][language].GetString();
            std::string said;
            for (const auto& row : data["masterData"]["MastTutorialText"].GetArray())
                if (row["tutorialId"].GetInt() == c.tutorialId && row["seq"].GetInt() == c.seq)
                    said = row["text"].GetString();
            ASSERT_FALSE(said.empty()) << c.tutorialId << "/" << c.seq << " in " << master;
            EXPECT_NE(said.find(word), std::string::npos)
                << "lesson " << c.tutorialId << "/" << c.seq << " \"" << said << "\" does not name the button \"" << word
                << "\" in " << master;
        }
    }
}

// A cleared result keeps the heading it opens with on every stage, hard-mode ones too (only a failed
// one switches it to the hard-mode heading), so that heading names no mode: "Normal mode" over a
// cleared hard stage would be false.
TEST(LabelContent, TheClearedResultsHeadingNamesNoMode)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    const std::string project = "ui_menu_stage_01_normal:";
    for (const char* holder : { "holder_dlg_clear", "holder_dlg_clear_event" })
        for (const char* language : { "en", "jp", "zhtw" }) {
            const std::string heading = project + holder + "/ui_dialog_stage_a";
            const std::string normal = project + "holder_dlg_failed/ui_dialog_stage_a";
            const std::string hard = project + holder + "/ui_dialog_stage_hardmode";
            ASSERT_TRUE(table.HasMember(heading.c_str()) && table.HasMember(normal.c_str()) && table.HasMember(hard.c_str()))
                << holder;
            const std::string words = table[heading.c_str()][language].GetString();
            EXPECT_NE(words, table[normal.c_str()][language].GetString()) << holder << " in " << language;
            EXPECT_NE(words, table[hard.c_str()][language].GetString()) << holder << " in " << language;
        }
}

// An item has one name on every screen: the stage dialog's item faces (their lines joined) say the
// start items' names as the shop's rows and the item's caption say them, in each language. The
// start items 1-4 are the shop's items 301-304.
TEST(LabelContent, TheStageDialogsItemFacesNameEachItemAsTheShopDoes)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    // Columns: the label table's language, the master data's, what joins a face's two lines.
    const struct {
        const char* labels;
        const char* master;
        const char* joiner;
    } languages[] = { { "en", "EN", " " }, { "jp", "JP", "" }, { "zhtw", "ZHTW", "" } };
    for (const auto& language : languages) {
        std::map<int, std::string> names = commodityNames(language.master);
        ASSERT_FALSE(names.empty()) << language.master;
        for (int item = 1; item <= 4; ++item)
            for (const char* face : { "", "_free", "_video" }) {
                const std::string key = "button_item_item_a-" + std::to_string(item) + face;
                ASSERT_TRUE(table.HasMember(key.c_str()) && table[key.c_str()].HasMember(language.labels)) << key;
                std::string words = table[key.c_str()][language.labels].GetString();
                for (std::size_t at; (at = words.find('\n')) != std::string::npos;)
                    words.replace(at, 1, language.joiner);
                EXPECT_EQ(words, names[300 + item]) << key << " in " << language.labels;
            }
    }
}

// A thing has one name: the play window's items and the draw points are called on every label
// that names them what the shop and the gifts call them (the master data's name), alone or inside
// the label's words, in each language.
TEST(LabelContent, ThePlayItemsAndTheDrawPointsGoByTheirMasterNames)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    const struct {
        const char* key;
        int commodity;
        bool alone;
    } labels[] = { { "ui_puzzle:layout_footer/item_name_1", 401, true }, { "ui_puzzle:layout_footer/item_name_2", 402, true },
        { "ui_puzzle:layout_footer/item_name_3", 403, true }, { "ui_txt_price_gachapo", 503, false },
        { "ui_txt_gachapo_have", 503, false }, { "eff_txt_gachapo-get", 503, false } };
    auto folded = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const auto& [lang, master] : { std::pair { "en", "EN" }, std::pair { "jp", "JP" }, std::pair { "zhtw", "ZHTW" } }) {
        std::map<int, std::string> names = commodityNames(master);
        ASSERT_FALSE(names.empty()) << master;
        for (const auto& label : labels) {
            ASSERT_TRUE(table.HasMember(label.key) && table[label.key].HasMember(lang)) << label.key;
            const std::string words = table[label.key][lang].GetString();
            const std::string name = names[label.commodity];
            ASSERT_FALSE(name.empty()) << label.commodity << " in " << master;
            if (label.alone)
                EXPECT_EQ(words, name) << label.key << " in " << lang;
            else
                EXPECT_NE(folded(words).find(folded(name)), std::string::npos)
                    << label.key << " in " << lang << ": \"" << words << "\" does not say " << name;
        }
    }
}

// A value has one name: every place that names a character's or a play's score says it in the
// same words, in each language, as the words tool picks them for the part (by project and pack
// first, then by project, then by the part's own name).
TEST(LabelContent, TheScoreGoesByOneNameOnEveryScreen)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    // project, pack, part: where the score is named
    const struct {
        const char* project;
        const char* pack;
        const char* part;
    } places[] = {
        { "ui_zqlist", "holder_set_quro", "ui_txt_score" }, // a character's place in the book
        { "ui_zqlist", "set_zqlist_status", "ui_txt_score" }, // a team seat's status box
        { "ui_zqlist", "holder_dlg_zqlist_1", "ui_txt_detail_score" }, // a character's page
        { "ui_menu_stage_01_normal", "holder_dlg_clear", "ui_txt_result_score" }, // a stage's result
    };
    auto wordsOf = [&table](const std::string& project, const std::string& pack, const std::string& part,
                       const char* lang) -> std::string {
        for (const std::string& key : { project + ":" + pack + "/" + part, project + ":" + part, part })
            if (table.HasMember(key.c_str()))
                return table[key.c_str()][lang].GetString();
        return {};
    };
    for (const char* lang : { "en", "jp", "zhtw" }) {
        const std::string first = wordsOf(places[0].project, places[0].pack, places[0].part, lang);
        for (const auto& place : places) {
            const std::string words = wordsOf(place.project, place.pack, place.part, lang);
            EXPECT_FALSE(words.empty()) << place.part << " in " << lang;
            EXPECT_EQ(words, first) << place.project << " " << place.pack << "/" << place.part << " in " << lang;
        }
    }
}

TEST(LabelContent, EveryDialogOfOurProjectsCarriesATitle)
{
    const LabelTable table;
    ASSERT_TRUE(table.readable()) << "content/labels.json";
    std::set<std::string> untitled;
    int dialogs = 0;
    forEachProjectPart([&](const ProjectPart& part) {
        if (part.button || !isDialogContent(part.pack, part.name))
            return;
        ++dialogs;
        if (!table.has(part.name) && !titlesItself(part.name))
            untitled.insert(part.name + " (" + part.project + ")");
    });
    EXPECT_GT(dialogs, 300);
    EXPECT_TRUE(untitled.empty()) << untitled.size()
                                  << " dialogs have no title in content/labels.json:" << listed(untitled);
}

// The built projects' dialog titles, measured in the dialog's frame against what the dialog and its
// content show: their cells, their buttons' faces, the rows of their lists and the lines of text the
// game writes.
class TitledDialogs {
public:
    struct Rect {
        double x = 0;
        double y = 0;
        double w = 0;
        double h = 0;
        bool meets(const Rect& o) const
        {
            return w > 0 && o.w > 0 && std::fabs(x - o.x) * 2 < w + o.w && std::fabs(y - o.y) * 2 < h + o.h;
        }
    };
    struct Title {
        std::string where;
        Rect title;
        Rect body;
        std::vector<std::pair<std::string, Rect>> others;
    };

    explicit TitledDialogs(const std::filesystem::path& worded)
    {
        _doc.Parse(readText(worded).c_str());
        if (!_doc.IsObject())
            return;
        for (const auto& map : _doc["cellMaps"].GetArray())
            for (const auto& c : map["cells"].GetArray())
                _cells[std::string(map["name"].GetString()) + "/" + c["name"].GetString()]
                    = { c["w"].GetDouble(), c["h"].GetDouble() };
        for (const auto& pack : _doc["packs"].GetArray())
            _packs[pack["name"].GetString()] = &pack;
    }

    std::vector<Title> titles()
    {
        std::vector<Title> out;
        if (!_doc.IsObject())
            return out;
        for (const auto& pack : _doc["packs"].GetArray())
            for (const auto& anim : pack["animations"].GetArray())
                if (anim.HasMember("initial"))
                    measure(pack, anim, out);
        return out;
    }

private:
    static double num(const rapidjson::Value& s, const char* name, double fallback)
    {
        return s.HasMember(name) && s[name].IsNumber() ? s[name].GetDouble() : fallback;
    }
    static bool hidden(const rapidjson::Value& s) { return s.HasMember("hide") && s["hide"].GetBool(); }

    Rect cellBox(const rapidjson::Value& s, double ox, double oy, double sx, double sy) const
    {
        const auto cell = s.HasMember("cell") ? _cells.find(s["cell"].GetString()) : _cells.end();
        if (cell == _cells.end() || num(s, "opacity", 255) <= 0)
            return {};
        return { ox + num(s, "x", 0) * sx, oy + num(s, "y", 0) * sy,
            cell->second.first * std::fabs(num(s, "scaleX", 1) * sx),
            cell->second.second * std::fabs(num(s, "scaleY", 1) * sy) };
    }

    const rapidjson::Value* look(const rapidjson::Value& pack, const std::string& part) const
    {
        for (const auto& p : pack["parts"].GetArray())
            if (part == p["name"].GetString() && p.HasMember("instance")) {
                const std::string target = p["instance"].GetString();
                const auto found = _packs.find(target.substr(0, target.find('/')));
                if (found == _packs.end())
                    return nullptr;
                for (const auto& a : (*found->second)["animations"].GetArray())
                    if (target.substr(target.find('/') + 1) == a["name"].GetString())
                        return &a;
            }
        return nullptr;
    }

    // The pack an instance part plays from.
    const rapidjson::Value* packOf(const rapidjson::Value& pack, const std::string& part) const
    {
        for (const auto& p : pack["parts"].GetArray())
            if (part == p["name"].GetString() && p.HasMember("instance")) {
                const std::string target = p["instance"].GetString();
                const auto found = _packs.find(target.substr(0, target.find('/')));
                return found != _packs.end() ? found->second : nullptr;
            }
        return nullptr;
    }

    // What an animation's frame shows, in the dialog's frame.
    void shown(const rapidjson::Value& pack, const rapidjson::Value& initial, double ox, double oy, double sx,
        double sy, bool content, std::vector<std::pair<std::string, Rect>>& out) const
    {
        for (const auto& m : initial.GetObject()) {
            const std::string name = m.name.GetString();
            if (hidden(m.value) || name == "word_label" || (!content && (name == "body" || name.rfind("dlg_", 0) == 0)))
                continue;
            Rect r = cellBox(m.value, ox, oy, sx, sy);
            if (r.w > 0 && content && std::string(m.value["cell"].GetString()).rfind("panel_title", 0) == 0)
                continue; // the plate the title stands on
            if (r.w <= 0 && m.value.HasMember("instance"))
                if (const rapidjson::Value* button = look(pack, name))
                    if (button->HasMember("role") && std::string((*button)["role"].GetString()) == "button"
                        && (*button)["initial"].HasMember("normal"))
                        r = cellBox((*button)["initial"]["normal"], ox + num(m.value, "x", 0) * sx,
                            oy + num(m.value, "y", 0) * sy, sx * num(m.value, "scaleX", 1),
                            sy * num(m.value, "scaleY", 1));
            if (name == "scroll_area" && initial.HasMember("anc_list_item")) {
                const double w = num(m.value, "sizeX", 0) * std::fabs(sx);
                const double h = num(m.value, "sizeY", 0) * std::fabs(sy);
                const auto& anchor = initial["anc_list_item"];
                r = { ox + num(anchor, "x", 0) * sx + w / 2, oy + num(anchor, "y", 0) * sy - h / 2, w, h };
            } else if (r.w <= 0 && name.find("systemfont") != std::string::npos) {
                r = { ox, oy + num(m.value, "y", 0) * sy, 1e4, 24 * std::fabs(sy) };
            }
            if (r.w > 0)
                out.emplace_back(name, r);
        }
    }

    // A content shown by several dialogs of its pack is measured in the one named after it.
    static bool ownDialog(const rapidjson::Value& pack, const rapidjson::Value& anim, const std::string& part)
    {
        auto namedAfter = [&](const rapidjson::Value& a) {
            std::string dialog = a["name"].GetString();
            if (dialog.rfind("anm_", 0) == 0)
                dialog.erase(0, 4);
            return part.rfind(dialog, 0) == 0 && a["initial"].HasMember(part.c_str())
                && !hidden(a["initial"][part.c_str()]);
        };
        if (namedAfter(anim))
            return true;
        for (const auto& a : pack["animations"].GetArray())
            if (a.HasMember("initial") && namedAfter(a))
                return false;
        return true;
    }

    void measure(const rapidjson::Value& pack, const rapidjson::Value& anim, std::vector<Title>& out) const
    {
        const auto& initial = anim["initial"];
        if (!initial.HasMember("body"))
            return;
        const Rect body = cellBox(initial["body"], 0, 0, 1, 1);
        for (const auto& m : initial.GetObject()) {
            const std::string name = m.name.GetString();
            const rapidjson::Value* content
                = name.rfind("dlg_", 0) == 0 && !hidden(m.value) ? look(pack, name) : nullptr;
            if (body.w <= 0 || content == nullptr || !ownDialog(pack, anim, name))
                continue;
            if (!(*content)["initial"].HasMember("word_label")) {
                out.push_back({ name, {}, body, {} });
                continue;
            }
            const double ox = num(m.value, "x", 0);
            const double oy = num(m.value, "y", 0);
            const double sx = num(m.value, "scaleX", 1);
            const double sy = num(m.value, "scaleY", 1);
            Title t { name + " in " + anim["name"].GetString(),
                cellBox((*content)["initial"]["word_label"], ox, oy, sx, sy), body, {} };
            shown(pack, initial, 0, 0, 1, 1, false, t.others);
            std::vector<std::pair<std::string, Rect>> inside;
            // The content's buttons are parts of its own pack.
            const rapidjson::Value* contentPack = packOf(pack, name);
            shown(contentPack != nullptr ? *contentPack : pack, (*content)["initial"], ox, oy, sx, sy, true, inside);
            for (const auto& [part, r] : inside)
                if (part == "scroll_area" || r.w < body.w * 0.9 || r.h < body.h * 0.5)
                    t.others.emplace_back(part, r);
            out.push_back(t);
        }
    }

    rapidjson::Document _doc;
    std::map<std::string, std::pair<double, double>> _cells;
    std::map<std::string, const rapidjson::Value*> _packs;
};

// Every title of a built dialog can be read at the default window size, stands inside the body (on
// the frame's edge at the highest) and is drawn over nothing the dialog shows.
TEST(LabelContent, DialogTitlesStandClearInsideTheirBody)
{
    const std::filesystem::path worded(ZQ2_WORDED_DIR);
    if (!std::filesystem::exists(worded / "ui"))
        GTEST_SKIP() << "no built content in " << worded;
    // No room is left for a title: the list of events is taller than its dialog, and the gifts of
    // the last continue offer fill its top.
    const std::set<std::string> roomless { "dlg_ev_list", "dlg_gogo_quroquro_continue_c" };
    int titles = 0;
    std::vector<std::string> faults;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(worded)) {
        if (entry.path().extension() != ".json")
            continue;
        TitledDialogs project(entry.path());
        for (const auto& t : project.titles()) {
            ++titles;
            const std::string where = t.where + " (" + entry.path().filename().string() + ")";
            const std::string part = t.where.substr(0, t.where.find(' '));
            if (roomless.count(part) || titlesItself(part))
                continue;
            if (t.title.w <= 0) {
                faults.push_back(where + ": no title");
                continue;
            }
            if (t.title.h < 24)
                faults.push_back(where + ": " + std::to_string(int(t.title.h)) + " high");
            if (std::fabs(t.title.x - t.body.x) * 2 + t.title.w > t.body.w || t.title.y > t.body.y + t.body.h / 2)
                faults.push_back(where + ": outside its body");
            for (const auto& [other, r] : t.others)
                if (t.title.meets(r))
                    faults.push_back(where + ": over " + other);
        }
    }
    EXPECT_GT(titles, 300);
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " titles do not stand clear:" << list;
}

// Buttons side by side in one row stand their words at one size: the words tool writes beside each
// built description the rows it leaves uneven, which the check reads. A row whose smaller word is
// under 9 pixels tall is one the tool cannot even (it holds nothing down to an unreadable word):
// its generator gives that button the room its word needs. Rows still to mend are listed in
// tests/content/uneven_rows_known.txt, a list that only shrinks.
TEST(LabelContent, ButtonsSideBySideStandTheirWordsAtOneReadableSize)
{
    const std::filesystem::path worded(ZQ2_WORDED_DIR);
    if (!std::filesystem::exists(worded / "ui"))
        GTEST_SKIP() << "no built content in " << worded;
    std::set<std::string> known;
    {
        std::ifstream in(ZQ2_KNOWN_UNEVEN_ROWS);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#')
                known.insert(line);
    }
    int projects = 0;
    std::set<std::string> found;
    std::vector<std::string> fresh;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(worded)) {
        if (entry.path().extension() != ".rows")
            continue;
        ++projects;
        const std::string project
            = std::filesystem::relative(entry.path(), worded).replace_extension().generic_string();
        std::istringstream rows(readText(entry.path()));
        for (std::string line; std::getline(rows, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');)
                f.push_back(field);
            ASSERT_EQ(f.size(), 8u) << project << ": " << line;
            const double a = std::stod(f[4]) / 2;
            const double b = std::stod(f[7]) / 2;
            if (std::min(a, b) >= 9)
                continue;
            // A row's two buttons in either order, in any look of the project, are one row.
            const std::string parts = f[2] < f[5] ? f[2] + " / " + f[5] : f[5] + " / " + f[2];
            const std::string key = project + " | " + parts + " | " + f[1];
            if (found.insert(key).second && !known.count(key)) {
                char sizes[64];
                std::snprintf(sizes, sizeof sizes, " (%.1f px against %.1f px)", std::min(a, b), std::max(a, b));
                fresh.push_back(key + sizes);
            }
        }
    }
    EXPECT_GT(projects, 300) << "the words tool writes a list beside every description";
    std::string list;
    for (const std::string& f : fresh)
        list += "\n  " + f;
    EXPECT_TRUE(fresh.empty()) << fresh.size() << " rows stand a word under 9 px beside a larger one:" << list;
    std::string gone;
    for (const std::string& k : known)
        if (!found.count(k))
            gone += "\n  " + k;
    EXPECT_TRUE(gone.empty()) << "listed as known in " << ZQ2_KNOWN_UNEVEN_ROWS
                              << " but no longer found; strike them from the list:" << gone;
}

// The activity shop's title shares its line with the help and close buttons on either side of it,
// and its letters (the cell less the words tool's padding, 12 above and 6 below of its 64) keep 5
// pixels of the default window above the date strip under them.
TEST(LabelContent, TheActivityShopsTitleStandsLevelWithItsButtonsAboveTheDateStrip)
{
    const std::filesystem::path worded = std::filesystem::path(ZQ2_WORDED_DIR) / "ui" / "ui_menu_qurokatu.json";
    if (!std::filesystem::exists(worded))
        GTEST_SKIP() << "no built content in " << worded;
    TitledDialogs project(worded);
    int shops = 0;
    for (const auto& t : project.titles()) {
        if (t.where != "dlg_qurokatu_menu in dlg_qurokatu_main")
            continue;
        ++shops;
        ASSERT_GT(t.title.w, 0) << "the shop's title";
        const double scale = t.title.h / 64;
        const double lettersBottom = t.title.y - t.title.h / 2 + 6 * scale;
        int buttons = 0;
        for (const auto& [part, r] : t.others) {
            if (part == "button_qurokatu_tuto_1" || part == "button_common_close2_1") {
                ++buttons;
                EXPECT_NEAR(t.title.y, r.y, 2) << part << ": the title stands out of its line";
            }
            if (part == "ui_date_plate") {
                EXPECT_GE(lettersBottom - (r.y + r.h / 2), 10) << "the title's letters close over the date strip";
            }
        }
        EXPECT_EQ(buttons, 2) << "the help and close buttons beside the title";
    }
    EXPECT_EQ(shops, 1);
}

// The width and height of a PNG file, from its header; zero when it is not one.
std::pair<int, int> pngSize(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (!contenttest::readBytes(path, bytes) || bytes.size() < 24 || bytes[1] != 'P' || bytes[2] != 'N')
        return { 0, 0 };
    auto be = [&](std::size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
    return { be(16), be(20) };
}

// The rows of a help index: each names its own page in every language, not the index's "How to
// play" on every row. The option menu's pages are pictures of ours whose heading is the row's word.
struct HelpIndex {
    const char* project;
    const char* pack;
    const char* pages; // the page sheets' name ("ui_tuto_%03d"), or null for pages drawn by the game
};

void PrintTo(const HelpIndex& c, std::ostream* out)
{
    *out << c.project << " " << c.pack;
}

class HelpIndexRows : public ::testing::TestWithParam<HelpIndex> { };

TEST_P(HelpIndexRows, EachRowIsTitledByItsOwnPage)
{
    const HelpIndex& index = GetParam();
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    rapidjson::Document project;
    project.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp" / (std::string(index.project) + ".json")).c_str());
    ASSERT_TRUE(table.IsObject() && project.IsObject() && project.HasMember("packs")) << index.project;
    std::vector<std::string> rows;
    for (const auto& pack : project["packs"].GetArray())
        if (index.pack == std::string(pack["name"].GetString()))
            for (const auto& part : pack["parts"].GetArray())
                if (std::string(part["name"].GetString()).rfind("button_all_tuto_", 0) == 0)
                    rows.push_back(part["name"].GetString());
    ASSERT_GE(rows.size(), 7u) << index.pack;
    for (const char* language : { "en", "jp", "zhtw" }) {
        std::map<std::string, std::string> rowOfWord;
        for (const std::string& row : rows) {
            const std::string key = std::string(index.project) + ":" + row;
            ASSERT_TRUE(table.HasMember(key.c_str()) && table[key.c_str()].HasMember(language)) << key << " " << language;
            const std::string word = table[key.c_str()][language].GetString();
            const auto [it, fresh] = rowOfWord.emplace(word, row);
            EXPECT_TRUE(fresh) << row << " and " << it->second << " are both \"" << word << "\" in " << language;
        }
    }
    if (index.pages == nullptr)
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char sheet[32];
        std::snprintf(sheet, sizeof(sheet), index.pages, static_cast<int>(i) + 1);
        const std::string key = std::string(index.project) + ":" + rows[i];
        rapidjson::Document art;
        art.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "art" / "help_sheets" / (std::string(sheet) + ".json")).c_str());
        ASSERT_TRUE(art.IsObject() && art.HasMember("frames")) << sheet << " for " << rows[i];
        const rapidjson::Value& first = art["frames"][0];
        std::vector<std::string> texts;
        int drawn = 0;
        for (const auto& shape : first["shapes"].GetArray()) {
            if (shape.HasMember("text"))
                texts.push_back(shape["text"].GetString());
            else
                ++drawn;
        }
        ASSERT_FALSE(texts.empty()) << sheet;
        EXPECT_EQ(texts[0], table[key.c_str()]["en"].GetString()) << sheet << ": its heading is its row's word";
        EXPECT_GE(texts.size(), 4u) << sheet << ": a heading and the lines that say how the screen works";
        EXPECT_GE(drawn, 6) << sheet << ": a picture besides its frame";
    }
}

INSTANTIATE_TEST_SUITE_P(LabelContent, HelpIndexRows,
    ::testing::Values(HelpIndex { "ui_menu_option", "set_tuto_index", "ui_tuto_%03d" },
        HelpIndex { "ui_menu_sugoroku", "set_tuto_sugoroku", nullptr }),
    [](const ::testing::TestParamInfo<HelpIndex>& caseInfo) { return std::string(caseInfo.param.project); });

// Help pages laid out as animations carry their rules as words of the label table: a part of
// the page's pack whose words run to several lines in every language.
TEST(LabelContent, AnimatedHelpPagesSayTheirRules)
{
    // Columns: project, page pack, the part with the rules.
    const std::tuple<const char*, const char*, const char*> pages[] = {
        { "ui_menu_qurokatu", "set_qurokatu_tuto", "ui_txt_qurokatu_rules" },
    };
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    for (const auto& [projectName, packName, partName] : pages) {
        SCOPED_TRACE(std::string(projectName) + " " + packName);
        rapidjson::Document project;
        project.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "abp" / (std::string(projectName) + ".json")).c_str());
        ASSERT_TRUE(project.IsObject() && project.HasMember("packs"));
        bool shown = false;
        for (const auto& pack : project["packs"].GetArray())
            if (packName == std::string(pack["name"].GetString()))
                for (const auto& anim : pack["animations"].GetArray())
                    shown = shown || (anim["initial"].HasMember(partName) && !(anim["initial"][partName].HasMember("hide")
                                                                              && anim["initial"][partName]["hide"].GetBool()));
        EXPECT_TRUE(shown) << partName << " is not on the page";
        ASSERT_TRUE(table.HasMember(partName)) << partName;
        for (const char* language : { "en", "jp", "zhtw" }) {
            const std::string words = table[partName][language].GetString();
            EXPECT_GE(std::count(words.begin(), words.end(), '\n'), 3) << language << ": a few lines of rules";
        }
    }
}

TEST(LabelContent, EachProjectsWordsComeInTheThreeLanguagesWithTheSameCells)
{
    const std::filesystem::path root = contenttest::resources();
    if (!std::filesystem::exists(root / "ui"))
        GTEST_SKIP() << "no built content in " << root;
    int projects = 0;
    for (const char* folder : { "ui", "ch", "gi", "ma" }) {
        if (!std::filesystem::exists(root / folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 10 || name.compare(name.size() - 10, 10, "_words.png") != 0)
                continue;
            ++projects;
            const auto english = pngSize(entry.path());
            EXPECT_GT(english.first, 0) << entry.path();
            // Larger than this, a phone cannot load the picture as one texture.
            EXPECT_LE(std::max(english.first, english.second), 2048) << entry.path();
            for (const char* language : { "jp", "zhtw" })
                EXPECT_EQ(pngSize(root / "localized" / language / folder / name), english)
                    << name << " in " << language;
        }
    }
    EXPECT_GT(projects, 40) << "the projects with buttons have their words";
}

const rapidjson::Value* named(const rapidjson::Value& array, const std::string& name)
{
    for (const rapidjson::Value& v : array.GetArray())
        if (v.IsObject() && v.HasMember("name") && v["name"].IsString() && name == v["name"].GetString())
            return &v;
    return nullptr;
}

double numberOr(const rapidjson::Value& state, const char* name, double fallback)
{
    return state.HasMember(name) && state[name].IsNumber() ? state[name].GetDouble() : fallback;
}

// A labelled button of a built project, its face and the box of one language's word (its
// letters' fill), all in the button look's units.
struct WordOnFace {
    std::string error;
    double faceW = 0;
    double faceH = 0;
    double inkW = 0;
    double inkH = 0;
    // Its capitals' height as the words tool's table of letters gives it, shown.
    double capH = 0;
};

WordOnFace measureWord(const std::string& project, const std::string& partName, const std::string& language)
{
    WordOnFace out;
    rapidjson::Document doc;
    // The build writes the labelled descriptions beside the resources folder.
    doc.Parse(readText(resources().parent_path() / "content" / "worded" / "ui" / (project + ".json")).c_str());
    if (!doc.IsObject() || !doc.HasMember("packs")) {
        out.error = "no built description of " + project;
        return out;
    }
    std::string instance;
    for (const auto& pack : doc["packs"].GetArray())
        if (const rapidjson::Value* part = named(pack["parts"], partName); part && part->HasMember("instance"))
            instance = (*part)["instance"].GetString();
    const std::size_t slash = instance.find('/');
    const rapidjson::Value* lookPack
        = slash == std::string::npos ? nullptr : named(doc["packs"], instance.substr(0, slash));
    const rapidjson::Value* look = lookPack ? named((*lookPack)["animations"], instance.substr(slash + 1)) : nullptr;
    if (look == nullptr || !(*look)["initial"].HasMember("word_label") || !(*look)["initial"].HasMember("normal")) {
        out.error = partName + " plays no labelled look";
        return out;
    }
    std::map<std::string, const rapidjson::Value*> cells;
    for (const auto& map : doc["cellMaps"].GetArray())
        for (const auto& c : map["cells"].GetArray())
            cells[std::string(map["name"].GetString()) + "/" + c["name"].GetString()] = &c;
    const rapidjson::Value& face = (*look)["initial"]["normal"];
    const rapidjson::Value& word = (*look)["initial"]["word_label"];
    const rapidjson::Value* faceCell = cells[face["cell"].GetString()];
    const rapidjson::Value* wordCell = cells[word["cell"].GetString()];
    if (faceCell == nullptr || wordCell == nullptr) {
        out.error = partName + ": a cell is missing";
        return out;
    }
    out.faceW = (*faceCell)["w"].GetDouble() * numberOr(face, "scaleX", 1);
    out.faceH = (*faceCell)["h"].GetDouble() * numberOr(face, "scaleY", 1);

    std::vector<std::uint8_t> bytes;
    auto* image = new engine::Image();
    const std::filesystem::path folder
        = language == "en" ? resources() / "ui" : resources() / "localized" / language / "ui";
    if (!contenttest::readBytes(folder / (project + "_words.png"), bytes)
        || !image->initWithImageData(bytes.data(), static_cast<std::int64_t>(bytes.size()))) {
        image->release();
        out.error = "cannot read the words of " + project;
        return out;
    }
    const int x0 = (*wordCell)["x"].GetInt(), y0 = (*wordCell)["y"].GetInt();
    const int w = (*wordCell)["w"].GetInt(), h = (*wordCell)["h"].GetInt();
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* px
                = image->getData() + (static_cast<std::size_t>(y0 + y) * image->getWidth() + x0 + x) * 4;
            // A quarter white or more: the tips of thin strokes drawn smoothly stay fainter than half.
            if (px[3] > 200 && testsupport::isLetterFill(px[0], px[1], px[2], 0.25)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    image->release();
    if (bottom < 0) {
        out.error = partName + ": no word drawn in its cell";
        return out;
    }
    out.inkW = (right - left + 1) * std::fabs(numberOr(word, "scaleX", 1));
    out.inkH = (bottom - top + 1) * std::fabs(numberOr(word, "scaleY", 1));
    std::istringstream letters(readText(folder / (project + "_words.letters")));
    for (std::string line; std::getline(letters, line);) {
        double x = 0, y = 0, lw = 0, lh = 0, cap = 0;
        if (line.empty() || line[0] == '#' || !(std::istringstream(line) >> x >> y >> lw >> lh >> cap))
            continue;
        if (x + lw / 2 >= x0 && x + lw / 2 < x0 + w && y + lh / 2 >= y0 && y + lh / 2 < y0 + h)
            out.capH = out.capH > 0 ? std::min(out.capH, cap) : cap;
    }
    out.capH *= std::fabs(numberOr(word, "scaleY", 1));
    return out;
}

// The title screen's help and the dialogs it leads to open over the logo: their titles stand
// wholly inside their body, not on its edge, where half of the word would stand over the logo.
TEST(LabelContent, TheTitleScreensDialogsKeepTheirTitlesWhollyInside)
{
    const std::filesystem::path worded(ZQ2_WORDED_DIR);
    if (!std::filesystem::exists(worded / "ui"))
        GTEST_SKIP() << "no built content in " << worded;
    TitledDialogs project(worded / "ui" / "ui_menu_main.json");
    // Columns: the dialog's content part, what it is.
    const std::pair<const char*, const char*> dialogs[] = { { "dlg_help_dlg_help_1", "the help" },
        { "dlg_help_dlg_help_2", "the refresh question" }, { "dlg_help_dlg_help_3", "the refresh done" } };
    const std::vector<TitledDialogs::Title> titles = project.titles();
    for (const auto& [part, what] : dialogs) {
        SCOPED_TRACE(what);
        const TitledDialogs::Title* found = nullptr;
        for (const auto& t : titles)
            if (t.where.substr(0, t.where.find(' ')) == part)
                found = &t;
        ASSERT_NE(found, nullptr);
        ASSERT_GT(found->title.w, 0) << "a title";
        EXPECT_LE(found->title.y + found->title.h / 2, found->body.y + found->body.h / 2)
            << "the title reaches past the body's top edge";
        EXPECT_GE(found->title.h, 24) << "a title that reads";
    }
}

struct ButtonWord {
    const char* project;
    const char* part;
    const char* word;
    int japaneseLines; // lines of the label's Japanese word
    const char* rowMate = nullptr; // a button beside it in its row, its word wider
};

void PrintTo(const ButtonWord& c, std::ostream* out)
{
    *out << c.project << " " << c.part;
}

class WordOnButton : public ::testing::TestWithParam<ButtonWord> { };

// The map's footer buttons are narrow and one language's word is often much longer than the
// others'; each language's word must still be drawn large enough to read on the face, and inside it.
// Chinese letters stand as tall as the label's Japanese ones rather than filling the face, so
// that a short Chinese word is not twice the size of the words on the buttons beside it; a short
// word of any language stands as tall as the words beside it in its row rather than filling its
// face.
TEST_P(WordOnButton, EachLanguagesWordFillsTheFaceAsFarAsItCan)
{
    if (!std::filesystem::exists(resources() / "ui"))
        GTEST_SKIP() << "no built content in " << resources();
    SCOPED_TRACE(GetParam().word);
    // A line's letters are 44 of the 52 units a line takes; the lines below the first add 52 each.
    double japaneseLetters = 0;
    for (const char* language : { "en", "jp", "zhtw" }) {
        SCOPED_TRACE(language);
        const WordOnFace measured = measureWord(GetParam().project, GetParam().part, language);
        ASSERT_TRUE(measured.error.empty()) << measured.error;
        const bool chinese = std::string(language) == "zhtw";
        if (std::string(language) == "jp")
            japaneseLetters = measured.inkH * 44 / (44 + 52.0 * (GetParam().japaneseLines - 1));
        // Across the face (a long word) or up it (a short one): the word grows until one of them binds.
        const bool fills = measured.inkW >= 0.7 * measured.faceW || measured.inkH >= 0.3 * measured.faceH;
        // Held to its row: its capitals no shorter than its neighbour's, the tool's allowance apart.
        bool held = false;
        if (GetParam().rowMate != nullptr) {
            const WordOnFace mate = measureWord(GetParam().project, GetParam().rowMate, language);
            ASSERT_TRUE(mate.error.empty()) << mate.error;
            held = measured.capH > 0 && measured.capH * 1.1 >= mate.capH && mate.capH * 1.1 >= measured.capH;
        }
        EXPECT_TRUE(fills || held || (chinese && measured.inkH >= 0.9 * japaneseLetters))
            << "the word's letters are too small to read on its button: " << measured.inkW << " x " << measured.inkH
            << " on a face of " << measured.faceW << " x " << measured.faceH;
        // NOTE: kana are a little shorter than most Chinese letters of the same size (活動 measures
        // 1.11 times クロかつ at one size), so the bound allows for that.
        if (chinese) {
            EXPECT_LE(measured.inkH, 1.15 * japaneseLetters) << "taller than the Japanese letters of its label";
        }
        EXPECT_LE(measured.inkW, measured.faceW);
        EXPECT_LE(measured.inkH, measured.faceH);
    }
}

INSTANTIATE_TEST_SUITE_P(LabelContent, WordOnButton,
    ::testing::Values(ButtonWord { "ui_menu_main", "button_all_foot_gift_1", "Gifts", 1, "button_all_foot_friend_1" },
        ButtonWord { "ui_menu_main", "button_all_foot_friend_1", "Ranking", 1, "button_all_foot_gift_1" },
        ButtonWord { "ui_menu_main", "button_all_foot_option", "Options", 1, "button_all_foot_friend_1" },
        ButtonWord { "ui_menu_main", "button_all_foot_qurokatu", "Activity", 1, "button_all_foot_friend_1" },
        ButtonWord { "ui_menu_giftlist", "button_all_get_all", "Receive all", 1 },
        ButtonWord { "ui_menu_giftlist", "button_all_get_1", "Receive", 1 },
        ButtonWord { "ui_arcade_out", "button_event_revival", "Event list", 1 }));

// The Items help tells of the items play offers by the names the play window gives them, in each
// language: a player reads of the Handbell and finds a Handbell.
TEST(LabelContent, TheItemsHelpNamesThePlayItemsAsThePlayWindowDoes)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    for (const auto& [language, folder] : { std::pair { "en", "" }, std::pair { "jp", "jp/" }, std::pair { "zhtw", "zhtw/" } }) {
        rapidjson::Document page;
        page.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "art" / "help_sheets" / (std::string(folder) + "ui_tuto_004.json"))
                       .c_str());
        ASSERT_TRUE(page.IsObject() && page.HasMember("frames") && page["frames"].IsArray()) << "the Items help in " << language;
        std::string text;
        for (const auto& frame : page["frames"].GetArray())
            if (frame.HasMember("shapes") && frame["shapes"].IsArray())
                for (const auto& shape : frame["shapes"].GetArray())
                    if (shape.HasMember("text") && shape["text"].IsString())
                        text += std::string(shape["text"].GetString()) + " ";
        for (int item = 1; item <= 3; ++item) {
            const std::string key = "ui_puzzle:layout_footer/item_name_" + std::to_string(item);
            ASSERT_TRUE(table.HasMember(key.c_str()) && table[key.c_str()].HasMember(language)) << key;
            const std::string name = table[key.c_str()][language].GetString();
            EXPECT_NE(text.find(name), std::string::npos) << "the Items help in " << language << " does not name " << name << ": " << text;
        }
    }
}

// The title's prompt is a picture of words: a Japanese or Chinese player reads it in their own
// language, from the picture their language's folder holds, not the English one.
TEST(LabelContent, TheTitlesTapPromptIsDrawnInEachLanguage)
{
    const std::filesystem::path root = contenttest::resources();
    if (!std::filesystem::is_directory(root / "ui"))
        GTEST_SKIP() << "no built content in " << root;
    std::vector<std::uint8_t> english;
    ASSERT_TRUE(contenttest::readBytes(root / "ui" / "ui_title_tapstart.png", english)) << "the English prompt";
    for (const char* language : { "jp", "zhtw" }) {
        std::vector<std::uint8_t> own;
        ASSERT_TRUE(contenttest::readBytes(root / "localized" / language / "ui" / "ui_title_tapstart.png", own))
            << "no prompt of its own in " << language;
        EXPECT_NE(own, english) << "the " << language << " prompt is the English one";
    }
}

// The map marks a cleared stage with flags, so the help pages, their index and the missions call
// that mark flags and draw no stars, in each language.
TEST(LabelContent, TheHelpAndTheMissionsCallTheStageMarkFlags)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    const struct {
        const char* language;
        const char* folder;
        const char* master;
        std::regex star;
    } languages[] = { { "en", "", "EN", std::regex("\\b[Ss]tars?\\b|\u2605|\u2606") },
        { "jp", "jp/", "JP", std::regex("\u661f|\u2605|\u2606") },
        { "zhtw", "zhtw/", "ZHTW", std::regex("\u661f|\u2605|\u2606") } };
    for (const auto& language : languages) {
        std::vector<std::pair<std::string, std::string>> read; // where, words
        const std::filesystem::path sheets = std::filesystem::path(ZQ2_CONTENT_DIR) / "art" / "help_sheets" / language.folder;
        for (const auto& entry : std::filesystem::directory_iterator(sheets)) {
            if (entry.path().filename().string().rfind("ui_tuto_", 0) != 0 || entry.path().extension() != ".json")
                continue;
            rapidjson::Document page;
            page.Parse(readText(entry.path()).c_str());
            ASSERT_TRUE(page.IsObject() && page.HasMember("frames") && page["frames"].IsArray()) << entry.path();
            for (const auto& frame : page["frames"].GetArray())
                if (frame.HasMember("shapes") && frame["shapes"].IsArray())
                    for (const auto& shape : frame["shapes"].GetArray())
                        if (shape.HasMember("text") && shape["text"].IsString())
                            read.emplace_back(entry.path().filename().string(), shape["text"].GetString());
        }
        ASSERT_GE(read.size(), 24u) << "the help pages in " << language.language;
        for (auto row = table.MemberBegin(); row != table.MemberEnd(); ++row)
            if (std::string(row->name.GetString()).rfind("ui_menu_option:button_all_tuto_", 0) == 0 && row->value.HasMember(language.language))
                read.emplace_back(row->name.GetString(), row->value[language.language].GetString());
        rapidjson::Document master;
        master.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / (std::string("quroquroMaster") + language.master + ".json"))
                         .c_str());
        ASSERT_TRUE(master.IsObject() && master.HasMember("masterData")) << language.master;
        for (const char* missions : { "MastAreaMission", "MastBeginnerMission", "MastDailyMission", "MastStageMission" }) {
            ASSERT_TRUE(master["masterData"].HasMember(missions)) << missions;
            for (const auto& row : master["masterData"][missions].GetArray())
                if (row.HasMember("missionText") && row["missionText"].IsString())
                    read.emplace_back(missions, row["missionText"].GetString());
        }
        for (const auto& [where, words] : read)
            EXPECT_FALSE(std::regex_search(words, language.star)) << where << " in " << language.language << ": " << words;
    }
}

// A thing has one name in a language, and two things standing together have two: no text of ours
// (the label table, the localized texts, the master data, the help pages) calls the draw, the
// music or the sound effects by another name, the sound settings are not named as one of the two
// sounds they set, and the activity is not named as the events are.
TEST(LabelContent, EachThingGoesByOneNameInEveryTextOfALanguage)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    // language, master document, help pages' folder: where a language's texts are
    const struct {
        const char* language;
        const char* master;
        const char* sheets;
    } languages[] = { { "en", "EN", "" }, { "jp", "JP", "jp" }, { "zhtw", "ZHTW", "zhtw" } };
    // language, the name, another name for the same thing that no text may say
    const struct {
        const char* language;
        const char* name;
        std::regex other;
    } names[] = { { "zhtw", "扭蛋", std::regex("轉蛋") }, { "jp", "音楽", std::regex("BGM") },
        { "en", "Effects", std::regex("\\bSounds\\b|\\b[Ss]ound effects\\b") }, { "en", "Draw", std::regex("\\b[Gg]acha\\b") },
        // the board's turn, not a round of play
        { "zhtw", "轉向", std::regex("回合") },
        // the login bonus, never its nickname; the activity's tickets by the activity's own name
        { "jp", "ログインボーナス", std::regex("ログボ") }, { "zhtw", "活躍券", std::regex("活動券") },
        // a badge of something new says so in the game's language
        { "jp", "新", std::regex("^NEW$") }, { "zhtw", "新", std::regex("^NEW$") },
        // the gift box by its own name, never by the word for one gift in it
        { "zhtw", "禮物箱", std::regex("^禮物$|= \"禮物\";|(送至|送到|從)禮物(?!箱)") } };
    for (const auto& language : languages) {
        std::vector<std::pair<std::string, std::string>> read; // where, words
        for (auto row = table.MemberBegin(); row != table.MemberEnd(); ++row)
            if (row->value.IsObject() && row->value.HasMember(language.language))
                read.emplace_back(row->name.GetString(), row->value[language.language].GetString());
        const std::filesystem::path content(ZQ2_CONTENT_DIR);
        for (const std::filesystem::path& file : { content / "localized" / ("Localized_" + std::string(language.language)),
                 content / "masterData" / ("quroquroMaster" + std::string(language.master) + ".json") })
            read.emplace_back(file.filename().string(), readText(file));
        for (const auto& entry : std::filesystem::directory_iterator(content / "art" / "help_sheets" / language.sheets))
            if (entry.path().extension() == ".json")
                read.emplace_back(entry.path().filename().string(), readText(entry.path()));
        ASSERT_GT(read.size(), 100u) << "the texts in " << language.language;
        for (const auto& thing : names) {
            if (std::string(thing.language) != language.language)
                continue;
            for (const auto& [where, words] : read)
                EXPECT_FALSE(std::regex_search(words, thing.other))
                    << where << " in " << language.language << " calls " << thing.name << " by another name";
        }
    }
    // part, a part naming another thing beside it
    const std::pair<const char*, const char*> apart[]
        = { { "dlg_option_sound", "ui_txt_sound_bgm" }, { "dlg_option_sound", "ui_txt_sound_se" },
              { "button_all_opt_sound", "ui_txt_sound_se" }, { "ui_txt_pause_bgm", "ui_txt_pause_se" },
              // the activity and the events, each a footer or option button of its own
              { "button_all_foot_qurokatu", "button_all_opt_event" }, { "dlg_qurokatu_menu", "button_event_list" } };
    // part, another part naming the same thing
    const std::pair<const char*, const char*> same[] = { { "ui_txt_sound_bgm", "ui_txt_pause_bgm" },
        { "ui_txt_sound_se", "ui_txt_pause_se" }, { "button_all_opt_sound", "dlg_option_sound" },
        { "button_all_foot_qurokatu", "dlg_qurokatu_menu" }, { "button_all_foot_qurokatu", "ui_menu_option:button_all_tuto_022" },
        // an owned character's page, opened from the list or from the draw's page and result alike
        { "dlg_zqlist_1", "dlg_zqlist_1_gachaafter" },
        // the stage dialog tells of the board's turn by the word play shows on it
        { "ui_turn_dlgimg_a", "ui_puzzle:set_turn_auto/ui_turn_auto" },
        // the gift box and the login bonus, by the buttons that open them, their titles and the help
        { "button_all_foot_gift", "dlg_giftlist_dlg_giftlist_1" },
        { "button_all_foot_gift", "ui_menu_option:button_all_tuto_014" },
        { "button_all_opt_login", "dlg_loginbonus_1" }, { "button_all_opt_login", "ui_menu_option:button_all_tuto_013" } };
    for (const auto& language : languages) {
        auto words = [&](const char* part) {
            return table.HasMember(part) ? std::string(table[part][language.language].GetString()) : std::string();
        };
        for (const auto& [a, b] : apart) {
            ASSERT_FALSE(words(a).empty()) << a;
            EXPECT_NE(words(a), words(b)) << a << " and " << b << " in " << language.language;
        }
        for (const auto& [a, b] : same) {
            ASSERT_FALSE(words(a).empty()) << a;
            EXPECT_EQ(words(a), words(b)) << a << " and " << b << " in " << language.language;
        }
        // the gift box by its name wherever a reward is sent there
        for (const char* sent : { "dlg_giftget_toBox_all", "dlg_craft_giftget_toBox_all", "ui_txt_togiftbox" })
            EXPECT_NE(words(sent).find(language.language == std::string("en") ? "gift box" : words("button_all_foot_gift")),
                std::string::npos)
                << sent << " in " << language.language << ": " << words(sent);
        // the badge a reward's slot shows once its goal is met, beside the Receive button while the
        // reward waits: it says the goal is met, not that all is done
        for (const char* badge : { "ui_menu_qurochallenge:ui_badge_clear", "ui_menu_mission_daily:ui_badge_clear" })
            EXPECT_FALSE(std::regex_search(words(badge), std::regex("^(Clear|クリア)$"))) << badge << " in " << language.language;
        // the team screen's warning is titled by the screen's name as its footer button gives it
        {
            const std::string texts = readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "localized" / ("Localized_" + std::string(language.language)));
            const std::string key = "\"LS_TEXT_QURO_ILLUSTRATED\" = \"";
            const std::size_t at = texts.find(key);
            ASSERT_NE(at, std::string::npos);
            const std::size_t from = at + key.size();
            EXPECT_EQ(texts.substr(from, texts.find('"', from) - from), words("button_all_foot_quro")) << language.language;
        }
        // the result's next button leads to the next stage, and Chinese says so (a next step is
        // another thing)
        if (language.language == std::string("zhtw")) {
            EXPECT_NE(words("result_next").find("關"), std::string::npos) << "result_next: " << words("result_next");
        }
        // the activity's ticket badge names what the activity's own words call its tickets
        auto lowered = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
            return text;
        };
        EXPECT_NE(lowered(words("ui_txt_qurokatu_tickets")).find(lowered(words("ui_txt_ticket_count"))), std::string::npos)
            << "ui_txt_ticket_count in " << language.language << ": " << words("ui_txt_ticket_count");
        // a board that turns only by the play's turn button says so by that button's word
        EXPECT_NE(words("ui_turn_dlgimg_b").find(words("button_turn_button_turn")), std::string::npos)
            << "ui_turn_dlgimg_b in " << language.language << ": " << words("ui_turn_dlgimg_b");
    }
}

// The draws' help page says what pays a draw: rubies or draw points (the draw's own word for
// them), never coins, which no draw takes.
TEST(LabelContent, TheDrawsHelpNamesWhatPaysADraw)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject() && table.HasMember("ui_txt_price_gachapo"));
    // language, help pages' folder, the word for coins, a line joint
    const struct {
        const char* language;
        const char* folder;
        const char* coins;
        const char* joint;
    } languages[] = { { "en", "", "coin", " " }, { "jp", "jp/", "コイン", "" }, { "zhtw", "zhtw/", "金幣", "" } };
    auto folded = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const auto& language : languages) {
        rapidjson::Document page;
        page.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "art" / "help_sheets" / language.folder / "ui_tuto_007.json")
                       .c_str());
        ASSERT_TRUE(page.IsObject() && page.HasMember("frames")) << language.language;
        std::string words;
        for (const auto& frame : page["frames"].GetArray())
            if (frame.HasMember("shapes"))
                for (const auto& shape : frame["shapes"].GetArray())
                    if (shape.HasMember("text") && shape["text"].IsString())
                        words += std::string(language.joint) + shape["text"].GetString();
        const std::string points = table["ui_txt_price_gachapo"][language.language].GetString();
        EXPECT_NE(folded(words).find(folded(points)), std::string::npos) << language.language << ": " << words;
        EXPECT_EQ(folded(words).find(language.coins), std::string::npos) << language.language << ": " << words;
    }
}

// One question asks before every Receive all: the gift box's, the missions', the challenges', the
// fest's and the garden's. It names no kind of gift that only the gift box holds back, which would
// be untrue in the others.
TEST(LabelContent, TheReceiveAllQuestionHoldsForEveryListThatAsksIt)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject() && table.HasMember("ui_txt_giftall_note"));
    const struct {
        const char* language;
        std::vector<std::string> kinds;
    } languages[] = { { "en", { "haracter", "key", "medal", "clover" } }, { "jp", { "キャラ", "カギ", "メダル", "クローバー" } },
        { "zhtw", { "角色", "鑰匙", "勳章", "幸運草" } } };
    for (const auto& language : languages) {
        ASSERT_TRUE(table["ui_txt_giftall_note"].HasMember(language.language)) << language.language;
        const std::string words = table["ui_txt_giftall_note"][language.language].GetString();
        EXPECT_FALSE(words.empty()) << language.language;
        for (const auto& kind : language.kinds)
            EXPECT_EQ(words.find(kind), std::string::npos) << language.language << " names " << kind << ": " << words;
    }
}

// The total-login bonus (type 1) gives its big gifts on milestone days, apart from one another, in
// every language's sample: a sheet that called every day of the first week a big-gift day would
// say nothing the daily sheet does not.
TEST(LabelContent, TheTotalLoginBonusGivesItsBigGiftsOnMilestoneDaysApart)
{
    std::vector<std::vector<int>> perLanguage;
    for (const char* language : { "EN", "JP", "ZHTW" }) {
        rapidjson::Document master;
        master.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / (std::string("quroquroMaster") + language + ".json"))
                         .c_str());
        ASSERT_TRUE(master.IsObject() && master.HasMember("masterData")) << language;
        const auto& data = master["masterData"];
        ASSERT_TRUE(data.HasMember("MastLoginBonus") && data.HasMember("MastLoginBonusReward")) << language;
        std::set<int> totals;
        for (const auto& row : data["MastLoginBonus"].GetArray())
            if (row["type"].GetInt() == 1)
                totals.insert(row["loginBonusId"].GetInt());
        ASSERT_FALSE(totals.empty()) << language;
        std::vector<int> days;
        for (const auto& row : data["MastLoginBonusReward"].GetArray())
            if (totals.count(row["loginBonusId"].GetInt()))
                days.push_back(row["day"].GetInt());
        ASSERT_GE(days.size(), 2u) << language;
        std::sort(days.begin(), days.end());
        for (size_t i = 1; i < days.size(); ++i)
            EXPECT_GE(days[i] - days[i - 1], 2) << language << ": big gifts on days " << days[i - 1] << " and " << days[i];
        perLanguage.push_back(days);
    }
    EXPECT_EQ(perLanguage.front(), perLanguage.back()) << "every language's sample has the same milestone days";
}

} // namespace

// The help pictures show the ruby as the game shows it, a gem, never a disc lettered "R".
TEST(LabelContent, TheHelpPicturesDrawTheRubyAsAGem)
{
    std::function<int(const rapidjson::Value&)> letteredRubies = [&](const rapidjson::Value& v) {
        int found = 0;
        if (v.IsObject()) {
            if (v.HasMember("text") && v["text"].IsString() && std::string(v["text"].GetString()) == "R")
                ++found;
            for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
                found += letteredRubies(m->value);
        } else if (v.IsArray()) {
            for (const auto& item : v.GetArray())
                found += letteredRubies(item);
        }
        return found;
    };
    int sheets = 0;
    const std::filesystem::path folder = std::filesystem::path(ZQ2_CONTENT_DIR) / "art" / "help_sheets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        rapidjson::Document sheet;
        sheet.Parse(readText(entry.path()).c_str());
        ASSERT_FALSE(sheet.HasParseError()) << entry.path();
        ++sheets;
        EXPECT_EQ(letteredRubies(sheet), 0) << entry.path() << " draws the ruby as a lettered disc";
    }
    EXPECT_GT(sheets, 60);
}

namespace {

// The continue campaign's offer is priced by the campaign's rows, not the plain offer's: its
// "which continue" badge says so in words, or the player reads a price with nothing saying why it
// differs from the last offer's.
struct CampaignBadgeWords {
    const char* language; // the label table's language
    const char* price;    // the words naming the campaign's price
    std::vector<std::string> which; // the words naming the 1st to 4th continue
};
void PrintTo(const CampaignBadgeWords& c, std::ostream* out)
{
    *out << c.language;
}
class CampaignContinueBadge : public ::testing::TestWithParam<CampaignBadgeWords> { };

TEST_P(CampaignContinueBadge, EachBadgeNamesTheCampaignsPriceAndWhichContinue)
{
    const CampaignBadgeWords& c = GetParam();
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    for (std::size_t n = 1; n <= c.which.size(); ++n) {
        const std::string key = "ui_dialog_continue_cp_continue_" + std::to_string(n);
        ASSERT_TRUE(table.HasMember(key.c_str()) && table[key.c_str()].HasMember(c.language)) << key;
        const std::string words = table[key.c_str()][c.language].GetString();
        EXPECT_NE(words.find(c.price), std::string::npos) << key << " reads \"" << words << "\"";
        EXPECT_NE(words.find(c.which[n - 1]), std::string::npos) << key << " reads \"" << words << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CampaignContinueBadge,
    ::testing::Values(CampaignBadgeWords { "en", "Campaign price", { "1st", "2nd", "3rd", "4th" } },
        CampaignBadgeWords { "jp", "キャンペーン価格", { "1回目", "2回目", "3回目", "4回目" } },
        CampaignBadgeWords { "zhtw", "活動價格", { "第1次", "第2次", "第3次", "第4次" } }),
    [](const ::testing::TestParamInfo<CampaignBadgeWords>& shown) { return std::string(shown.param.language); });

// The companion sheet's words: the companion's pieces count only when a stage is cleared for the
// first time, so a player replaying a cleared stage and seeing the count stand still was told
// nothing of it. Columns: language, the words for a first clear.
struct FirstClearWords {
    const char* language;
    const char* firstClear;
};
void PrintTo(const FirstClearWords& c, std::ostream* out)
{
    *out << c.language;
}
class CompanionSheetWords : public ::testing::TestWithParam<FirstClearWords> { };

TEST_P(CompanionSheetWords, TheSheetSaysOnlyAFirstClearCounts)
{
    const FirstClearWords& c = GetParam();
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject());
    const char* key = "ui_txt_otomo_mission_how";
    ASSERT_TRUE(table.HasMember(key) && table[key].HasMember(c.language)) << key;
    const std::string words = table[key][c.language].GetString();
    EXPECT_NE(words.find(c.firstClear), std::string::npos) << key << " reads \"" << words << "\"";
}

INSTANTIATE_TEST_SUITE_P(Languages, CompanionSheetWords,
    ::testing::Values(FirstClearWords { "en", "first clear" }, FirstClearWords { "jp", "初クリア" },
        FirstClearWords { "zhtw", "首次過關" }),
    [](const ::testing::TestParamInfo<FirstClearWords>& shown) { return std::string(shown.param.language); });

} // namespace
