// The words of our content: every button of every project says what it does through the label
// table (or is a picture of its own), and each project's words come in the three languages.
#include "tests/content/ContentSupport.h"

#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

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
        "button_ch_dummy", "button_chara_", "button_page_news_pager", "button_zqlist_book_area",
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

TEST(LabelContent, EveryDialogOfOurProjectsCarriesATitle)
{
    rapidjson::Document table;
    table.Parse(readText(std::filesystem::path(ZQ2_CONTENT_DIR) / "labels.json").c_str());
    ASSERT_TRUE(table.IsObject()) << "content/labels.json";
    const std::regex number("_[0-9]+$");
    std::set<std::string> untitled;
    int dialogs = 0;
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
                const std::string name = part["name"].GetString();
                if (!part.HasMember("instance") || buttonLooks.count(part["instance"].GetString())
                    || !isDialogContent(pack, name))
                    continue;
                ++dialogs;
                if (table.HasMember(name.c_str()) || table.HasMember(std::regex_replace(name, number, "").c_str())
                    || titlesItself(name))
                    continue;
                untitled.insert(name + " (" + entry.path().filename().string() + ")");
            }
    }
    EXPECT_GT(dialogs, 300);
    std::string list;
    for (const std::string& name : untitled)
        list += "\n  " + name;
    EXPECT_TRUE(untitled.empty()) << untitled.size() << " dialogs have no title in content/labels.json:" << list;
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

} // namespace
