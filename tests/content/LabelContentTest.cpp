// The words of our content: every button of every project says what it does through the label
// table (or is a picture of its own), each project's words come in the three languages, and a
// word on a narrow button is as tall as the button lets it be.
#include "tests/content/ContentSupport.h"

#include "engine/renderer/CCImage.h"

#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using contenttest::resources;

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Buttons that show a picture or a number of their own (a stage's number, a character, an item,
// a page dot, a check mark) or are invisible touch areas over one.
bool isPictureButton(const std::string& name)
{
    static const char* const prefixes[] = { "button_stage", "set_button_stage", "button_dummy", "button_hitarea",
        "button_ch_dummy", "button_chara_", "button_item_item_", "button_page_news_pager", "button_zqlist_book_area",
        "button_zqlist_gacha_area", "button_zqlist_page", "button_event_event_dummy", "button_mission_dummy",
        "button_qurolist_base", "button_base_select", "button_common_check_empty", "button_puzzle_item_",
        "button_gogo_quroquro_medal_count", "chk_" };
    for (const char* prefix : prefixes)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return name == "button";
}

TEST(LabelContent, EveryButtonOfOurProjectsSaysWhatItDoes)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject()) << "content/labels.json";
    const std::regex number("_[0-9]+$");
    std::set<std::string> unlabelled;
    int buttons = 0;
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
                if (!part.HasMember("instance") || !buttonLooks.count(part["instance"].GetString()))
                    continue;
                const std::string name = part["name"].GetString();
                ++buttons;
                if (table.HasMember(name.c_str()) || table.HasMember(std::regex_replace(name, number, "").c_str())
                    || isPictureButton(name))
                    continue;
                unlabelled.insert(name + " (" + entry.path().filename().string() + ")");
            }
    }
    EXPECT_GT(buttons, 500);
    std::string list;
    for (const std::string& name : unlabelled)
        list += "\n  " + name;
    EXPECT_TRUE(unlabelled.empty()) << unlabelled.size() << " buttons have no word in content/labels.json:" << list;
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

// A labelled button of a built project, its face and the box of the English word's white fill, all
// in the button look's units.
struct WordOnFace {
    std::string error;
    double faceW = 0;
    double faceH = 0;
    double inkW = 0;
    double inkH = 0;
};

WordOnFace measureWord(const std::string& project, const std::string& partName)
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
    const rapidjson::Value* lookPack = slash == std::string::npos ? nullptr : named(doc["packs"], instance.substr(0, slash));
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
    if (!contenttest::readBytes(resources() / "ui" / (project + "_words.png"), bytes)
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
            const unsigned char* px = image->getData() + (static_cast<std::size_t>(y0 + y) * image->getWidth() + x0 + x) * 4;
            if (px[3] > 200 && px[0] > 200 && px[1] > 200 && px[2] > 200) {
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
    return out;
}

struct ButtonWord {
    const char* project;
    const char* part;
    const char* word;
};

class WordOnButton : public ::testing::TestWithParam<ButtonWord> {};

// The map's footer buttons are narrow and their Japanese words long; the English word must still be
// drawn large enough to read on the face, and inside it.
TEST_P(WordOnButton, TheEnglishWordFillsTheFaceAsFarAsItCan)
{
    if (!std::filesystem::exists(resources() / "ui"))
        GTEST_SKIP() << "no built content in " << resources();
    const WordOnFace measured = measureWord(GetParam().project, GetParam().part);
    ASSERT_TRUE(measured.error.empty()) << measured.error;
    SCOPED_TRACE(GetParam().word);
    // Across the face (a long word) or up it (a short one): the word grows until one of them binds.
    EXPECT_TRUE(measured.inkW >= 0.7 * measured.faceW || measured.inkH >= 0.3 * measured.faceH)
        << "the word's letters are too small to read on its button: " << measured.inkW << " x " << measured.inkH
        << " on a face of " << measured.faceW << " x " << measured.faceH;
    EXPECT_LE(measured.inkW, measured.faceW);
    EXPECT_LE(measured.inkH, measured.faceH);
}

INSTANTIATE_TEST_SUITE_P(LabelContent, WordOnButton,
    ::testing::Values(ButtonWord { "ui_menu_main", "button_all_foot_gift_1", "Gifts" },
        ButtonWord { "ui_menu_main", "button_all_foot_friend_1", "Ranking" },
        ButtonWord { "ui_menu_main", "button_all_foot_option", "Options" },
        ButtonWord { "ui_menu_main", "button_all_foot_qurokatu", "Activity" },
        ButtonWord { "ui_menu_giftlist", "button_all_get_all", "Receive all" },
        ButtonWord { "ui_menu_giftlist", "button_all_get_1", "Receive" }));

} // namespace
