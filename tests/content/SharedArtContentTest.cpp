// The pictures every language shares write no words: digits and signs read alike in all three,
// a word (or a letter standing for one) reads English in Japanese and Chinese, or means nothing.
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every text a picture's drawing writes, at any depth of its shapes (a sheet's frames as well).
void collectTexts(const rapidjson::Value& v, std::vector<std::string>& texts)
{
    if (v.IsObject()) {
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
            if (std::string(m->name.GetString()) == "text" && m->value.IsString())
                texts.emplace_back(m->value.GetString());
            else
                collectTexts(m->value, texts);
    } else if (v.IsArray()) {
        for (const auto& e : v.GetArray())
            collectTexts(e, texts);
    }
}

// Digits and the signs around a count or a mark; UTF-8 signs are matched whole.
bool wordless(const std::string& text)
{
    static const char* const kSigns[] = { "\u00d7", "\u2192", "\u2190", "\u2605", "\u2663", "\u25bc", "\u25b2" };
    for (std::size_t i = 0; i < text.size();) {
        if (std::string("0123456789+-x%.,?!:/ ").find(text[i]) != std::string::npos) {
            ++i;
            continue;
        }
        bool sign = false;
        for (const char* s : kSigns) {
            const std::string mark(s);
            if (text.compare(i, mark.size(), mark) == 0) {
                i += mark.size();
                sign = true;
                break;
            }
        }
        if (!sign)
            return false;
    }
    return true;
}

// Shared pictures allowed their letters, by drawing name, with why.
const std::map<std::string, const char*> kKeptLetters = {
    { "ui_title_logo", "the game's name, a logo" },
    { "logo_tev_lin", "the makers' name, a logo" },
    // "MAX" reads as the top in all three languages; it stands beside translated words.
    { "ui_zqlist_txt", "the skill gauge's top (\"MAX\") beside its counts of copies" },
    { "cr001_cr", "the craft product's levels (\"Lv1\")" },
    { "ui_mark_garden_scores", "the garden's level-up badge (\"Lv+\")" },
};

// A folder with language folders beside its drawings holds the English of each picture, the
// others in its jp/ and zhtw/: those are drawn per language, not shared.
bool drawnPerLanguage(const std::filesystem::path& folder)
{
    return std::filesystem::is_directory(folder / "jp") || std::filesystem::is_directory(folder / "zhtw");
}

} // namespace

TEST(SharedArtContent, TheSharedPicturesWriteNoWords)
{
    const std::filesystem::path art = std::filesystem::path(ZQ2_CONTENT_DIR) / "art";
    std::vector<std::string> read;
    for (auto it = std::filesystem::recursive_directory_iterator(art); it != std::filesystem::recursive_directory_iterator();
         ++it) {
        const std::filesystem::path& path = it->path();
        if (it->is_directory()) {
            if (drawnPerLanguage(path))
                it.disable_recursion_pending();
            continue;
        }
        const std::string name = path.stem().string();
        if (path.extension() != ".json" || kKeptLetters.count(name) != 0)
            continue;
        std::ifstream in(path);
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document picture;
        picture.Parse(json.c_str());
        ASSERT_FALSE(picture.HasParseError()) << path;
        std::vector<std::string> texts;
        collectTexts(picture, texts);
        for (const std::string& text : texts)
            EXPECT_TRUE(wordless(text)) << std::filesystem::relative(path, art).string() << " writes \"" << text << "\"";
        read.push_back(name);
    }
    // The map's, the marks', the gift icons' and the shop's pictures among them: a moved folder
    // would quietly read nothing.
    for (const char* name : { "ma_common", "ui_skip_airship", "ui_rolling_objects", "ui_mark_fest_terms", "ui_gifticon",
             "ui_otokunews_001" })
        EXPECT_NE(std::find(read.begin(), read.end(), name), read.end()) << name << " not read";
    // A language's own pictures are not read as shared.
    EXPECT_EQ(std::find(read.begin(), read.end(), "ui_title_tapstart"), read.end());
}
