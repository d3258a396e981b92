// The three localized text files hold every key the screens ask for, and the keys used as printf
// formats carry exactly the conversions their callers pass, in each language's argument order.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "game/puzzle/QuroSkillManager.h"
#include "game/ui/TextFormat.h"
#include "tests/content/ContentSupport.h"

#include <rapidjson/document.h>

namespace {

using contenttest::resources;

// Reads a text file the way the game does: key = text per line, blanks, quotes and a closing
// semicolon stripped, the first line of a key wins.
std::map<std::string, std::string> readTexts(const std::filesystem::path& path)
{
    std::map<std::string, std::string> texts;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    auto trim = [](std::string s, const char* what) {
        s.erase(0, s.find_first_not_of(what) == std::string::npos ? s.size() : s.find_first_not_of(what));
        const std::size_t end = s.find_last_not_of(what);
        s.erase(end == std::string::npos ? 0 : end + 1);
        return s;
    };
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(trim(line.substr(0, eq), " \t"), "\"");
        std::string text = line.substr(eq + 1);
        while (!text.empty() && text.back() == '\r')
            text.pop_back();
        text = trim(text, " \t");
        text.erase(0, text.find_first_not_of('"') == std::string::npos ? text.size() : text.find_first_not_of('"'));
        while (!text.empty() && text.back() == ';')
            text.pop_back();
        while (!text.empty() && text.back() == '"')
            text.pop_back();
        texts.emplace(key, text);
    }
    return texts;
}

// The conversions of a printf format, as "d", "s", "lld" …; "%%" is not one. "?" marks a
// conversion the callers never pass.
std::string conversions(const std::string& format)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::string("-+ #0123456789.").find(format[j]) != std::string::npos)
            ++j;
        std::string length;
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h'))
            length += format[j++];
        const char c = j < format.size() ? format[j] : '?';
        out += (out.empty() ? "" : " ") + length
            + (std::string("dsu").find(c) != std::string::npos ? std::string(1, c) : "?");
        i = j;
    }
    return out;
}

struct FormatKey {
    const char* key;
    const char* english;
    const char* others; // Japanese and traditional Chinese
};

// What the callers pass to each format key; keys not listed are shown as they are and must hold
// no conversion at all.
const FormatKey kFormats[] = {
    { "LS_MSG_FORMAT_ACCOUNT_SUSPENSION_UNTIL", "s", "s" },
    { "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", "d", "d" },
    { "LS_MSG_FORMAT_CURRENTLY_ON_GOAL", "d", "d" },
    { "LS_MSG_FORMAT_DOWNLOAD_ERROR", "d", "d" },
    { "LS_MSG_FORMAT_DOWNLOAD_WRITE_ERROR", "d", "d" },
    { "LS_MSG_FORMAT_ERROR_UNDEFINED", "d", "d" },
    { "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_0", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_0", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_MAP_UNLOCK_GRATITUDE_0", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_NPC_PRESENT_0", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_REPAYMENT_0", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_REPLY_REQUEST_0", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_REQUEST", "s", "s" },
    { "LS_MSG_FORMAT_GIFT_SEND_MATERIAL", "d", "d" },
    { "LS_MSG_FORMAT_LETS_CLEAR_STAGE", "d", "d" },
    { "LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT", "s s", "s s" },
    { "LS_TEXT_FORMAT_GIFT_NAMED_COUNT", "s d", "s d" },
    { "LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT_COIN", "s d", "s d" },
    { "LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT_ITEM", "s d", "s d" },
    { "LS_MSG_FORMAT_REWARDBAG_EVENT", "d", "d" },
    { "LS_MSG_FORMAT_REWARDBAG_NORMAL", "d", "d" },
    { "LS_MSG_FORMAT_SHOP_BONUS", "s", "s" },
    { "LS_MSG_FORMAT_SHOP_EVENT_BONUS", "s", "s" },
    { "LS_MSG_FORMAT_SKILL_LEVEL_MAX", "s s d", "s s d" },
    { "LS_MSG_NO_BROWSER", "s", "s" },
    { "LS_TEXT_ANNOUNCE_LIMIT_SALE_QURO", "d", "d" },
    { "LS_TEXT_ANNOUNCE_PACK_SALE_COIN", "d", "d" },
    { "LS_TEXT_ANNOUNCE_PACK_SALE_EVENT", "d", "d" },
    { "LS_TEXT_ANNOUNCE_PACK_SALE_SCORE", "d", "d" },
    { "LS_TEXT_ANNOUNCE_PACK_SALE_STAGE", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_CLOVER1h", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_CLOVER5", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_CLOVERSHOP", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_COIN", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_CONTINUE", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_OMAKE_GACHA", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_PUZZLE_ITEM", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_QUROGAMI_GAChA", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_QUROQURO_KUJI", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_RUBY", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_START_ITEM", "d", "d" },
    { "LS_TEXT_ANNOUNCE_SALE_TAPIOKA_GACHA", "d", "d" },
    { "LS_TEXT_EVENT_COMPLETE_RATE_EVENT_BUTTON", "d d", "d d" },
    { "LS_TEXT_EVENT_COMPLETE_RATE_EVENT_LIST_DIALOG", "d d", "d d" },
    { "LS_TEXT_EVENT_MISSION_RATE_EVENT_BUTTON", "d", "d" },
    { "LS_TEXT_EVENT_MISSION_RATE_MISSION_DIALOG", "d", "d" },
    { "LS_TEXT_FORMAT_ACHIEVEMENT", "d d", "d d" },
    { "LS_TEXT_FORMAT_CRAFT_POINT_REWARD", "d", "d" },
    { "LS_TEXT_FORMAT_DATE_AND_TIME", "s d s d d", "d d d d" },
    { "LS_TEXT_FORMAT_DOJO_SEASON", "s", "s" },
    { "LS_TEXT_FORMAT_DOWNLOAD", "lld", "lld" },
    { "LS_TEXT_FORMAT_END_DATE", "s d d d d", "d d d s d d" },
    { "LS_TEXT_FORMAT_END_DATE_CRAFT", "s d d d", "d d d d" },
    { "LS_TEXT_FORMAT_END_DATE_DOJO", "s d d d", "d d d d" },
    { "LS_TEXT_FORMAT_FEST_RANK", "d", "d" },
    { "LS_TEXT_FORMAT_FEST_RANKING_ACHIEVEMENT", "d", "d" },
    { "LS_TEXT_FORMAT_FEST_RANK_FROM_TO", "d d", "d d" },
    { "LS_TEXT_FORMAT_GARDEN_NAME", "s", "s" },
    { "LS_TEXT_FORMAT_PACK_LIMIT_N", "d", "d" },
    { "LS_TEXT_FORMAT_PACK_VALUE", "s", "s" },
    { "LS_TEXT_FORMAT_POWERUP_DAILY_REMAIN", "d d d", "d d d" },
    { "LS_TEXT_FORMAT_QUROKOROGASHI", "s", "s" },
    { "LS_TEXT_FORMAT_REMAINING_DAY", "d", "d" },
    { "LS_TEXT_FORMAT_REMAINING_DD_HH_MM", "d d d", "d d d" },
    { "LS_TEXT_FORMAT_REMAINING_HH_MM_SS", "d d d", "d d d" },
    { "LS_TEXT_GIFTLIST_HOKAN_NUM", "d d", "d d" },
    { "LS_TEXT_NOTICE_MAINTENANCE", "s", "s" },
    { "LS_TEXT_NOTICE_MAINTENANCE_MIN", "d", "d" },
    { "LS_TEXT_SELECT_SAVE_DATA_CONFIRM_DIALOG_TEXT", "s", "s" },
};

TEST(TextFormats, ConversionsAreReadAsPrintfDoes)
{
    const std::pair<const char*, const char*> cases[] = {
        { "plain", "" },
        { "%d%% done", "d" },
        { "%s %d%s %02d:%02d", "s d s d d" },
        { "Download %lld MB", "lld" },
        { "100%", "?" },
        { "%5.2f", "?" },
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(conversions(format), expected) << format;
}

std::vector<std::string> requiredKeys()
{
    std::vector<std::string> keys;
    std::ifstream in(ZQ2_TEXT_KEYS);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            keys.push_back(line);
    return keys;
}

TEST(TextContent, EveryLanguageHoldsEveryKeyWithFittingFormats)
{
    const std::vector<std::string> keys = requiredKeys();
    ASSERT_GT(keys.size(), 290u);
    std::map<std::string, const FormatKey*> formats;
    for (const FormatKey& f : kFormats)
        formats[f.key] = &f;
    for (const char* lang : { "en", "jp", "zhtw" }) {
        ASSERT_TRUE(std::filesystem::is_directory(resources() / "localized" / lang)) << lang;
        const std::map<std::string, std::string> texts
            = readTexts(resources() / "localized" / ("Localized_" + std::string(lang)));
        const bool english = std::string(lang) == "en";
        for (const std::string& key : keys) {
            auto it = texts.find(key);
            ASSERT_NE(it, texts.end()) << "Localized_" << lang << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << lang << " " << key;
            auto f = formats.find(key);
            const std::string expected = f == formats.end() ? "" : english ? f->second->english : f->second->others;
            EXPECT_EQ(conversions(it->second), expected) << lang << " " << key << ": " << it->second;
        }
    }
    for (const FormatKey& f : kFormats)
        EXPECT_NE(std::find(keys.begin(), keys.end(), f.key), keys.end()) << f.key << " is not a required key";
}

// A player reading Japanese or Chinese never meets an English sentence, and a translation keeps
// what the game and the share sheets rely on: every line break and the game's name or hashtag.
// Only texts with no words in them (a bare format, a blank clock) stay the same as the English.
TEST(TextContent, TranslationsLeaveNoEnglishAndKeepBreaksAndTags)
{
    const std::map<std::string, std::string> english = readTexts(resources() / "localized" / "Localized_en");
    ASSERT_GT(english.size(), 290u);
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
            ++n;
        return n;
    };
    auto hasWords = [](const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%') { // a conversion's letters are not words
                ++i;
                while (i < text.size() && std::string("-+ #0123456789.$").find(text[i]) != std::string::npos)
                    ++i;
                while (i + 1 < text.size() && (text[i] == 'l' || text[i] == 'h'))
                    ++i;
                continue;
            }
            if (text[i] == '\\') { // an escape such as the line break
                ++i;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(text[i])))
                return true;
        }
        return false;
    };
    for (const char* lang : { "jp", "zhtw" }) {
        const std::map<std::string, std::string> texts
            = readTexts(resources() / "localized" / ("Localized_" + std::string(lang)));
        for (const auto& [key, en] : english) {
            auto it = texts.find(key);
            ASSERT_NE(it, texts.end()) << "Localized_" << lang << " lacks " << key;
            const std::string& text = it->second;
            if (hasWords(en)) {
                EXPECT_NE(text, en) << lang << " " << key << " is still English";
            }
            EXPECT_GE(count(text, "\\n"), count(en, "\\n")) << lang << " " << key << " lost a line break: " << text;
            for (const char* tag : { "#zq2", "zq2" })
                EXPECT_EQ(count(text, tag), count(en, tag)) << lang << " " << key << " " << tag << ": " << text;
        }
    }
}

// The dojo's season plate reads its event's extraId through the localized season format: every
// dojo event of the sample carries its season as a decimal number, and the plate's words hold it in
// each language. An empty extraId left the plate reading "Season " and "第季".
struct MasterLanguage {
    const char* lang;    // the localized file's language
    const char* master;  // the master document of that language
    const char* tap;     // the language's word for a tap
};
void PrintTo(const MasterLanguage& c, std::ostream* out)
{
    *out << c.lang;
}
const auto kMasterLanguages = ::testing::Values(MasterLanguage { "en", "quroquroMasterEN.json", "Tap" },
    MasterLanguage { "jp", "quroquroMasterJP.json", "タップ" }, MasterLanguage { "zhtw", "quroquroMasterZHTW.json", "點選" });
std::string masterLanguageName(const ::testing::TestParamInfo<MasterLanguage>& shown)
{
    return shown.param.lang;
}
rapidjson::Document readMaster(const MasterLanguage& c)
{
    std::ifstream in(std::filesystem::path(ZQ2_CONTENT_DIR) / "masterData" / c.master, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    return doc;
}
class DojoSeasonText : public ::testing::TestWithParam<MasterLanguage> { };

TEST_P(DojoSeasonText, ThePlateNamesTheSeasonsNumber)
{
    const MasterLanguage& c = GetParam();
    const rapidjson::Document doc = readMaster(c);
    ASSERT_FALSE(doc.HasParseError()) << c.master;
    const rapidjson::Value& tables = doc["masterData"];
    std::vector<std::string> dojos;
    for (const auto& row : tables["MastEventDetail"].GetArray())
        if (row["type"].GetInt() == 16)
            dojos.push_back(row["eventId"].GetString());
    ASSERT_FALSE(dojos.empty()) << "the sample holds a dojo event";
    const std::map<std::string, std::string> texts = readTexts(resources() / "localized" / ("Localized_" + std::string(c.lang)));
    const auto format = texts.find("LS_TEXT_FORMAT_DOJO_SEASON");
    ASSERT_NE(format, texts.end());
    for (const std::string& id : dojos) {
        const rapidjson::Value* event = nullptr;
        for (const auto& row : tables["MastEvent"].GetArray())
            if (id == row["eventId"].GetString())
                event = &row;
        ASSERT_NE(event, nullptr) << id;
        const std::string season = (*event)["extraId"].GetString();
        EXPECT_TRUE(!season.empty() && std::all_of(season.begin(), season.end(), [](unsigned char ch) { return std::isdigit(ch); }))
            << id << "'s season \"" << season << "\" is no number";
        const std::string plate = uitext::format(format->second, { season });
        EXPECT_NE(plate.find(season), std::string::npos) << plate;
        EXPECT_GT(plate.size(), format->second.size() - 2) << "the plate \"" << plate << "\" names no season";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DojoSeasonText, kMasterLanguages, masterLanguageName);

// A skill that waits for a tapped piece asks for the tap on the board; its words on the character
// page must say so, or the player reads "at random" and is then asked to aim.
class TargetSkillText : public ::testing::TestWithParam<MasterLanguage> { };

TEST_P(TargetSkillText, ASkillThatWaitsForATapSaysSo)
{
    const MasterLanguage& c = GetParam();
    const rapidjson::Document doc = readMaster(c);
    ASSERT_FALSE(doc.HasParseError()) << c.master;
    int targets = 0;
    for (const auto& skill : doc["masterData"]["MastQuroSkill"].GetArray()) {
        if (!QuroSkillManager::isTargetSkillType(static_cast<SkillType>(skill["type"].GetInt())))
            continue;
        ++targets;
        const std::string note = skill["note"].GetString();
        EXPECT_NE(note.find(c.tap), std::string::npos)
            << "skill " << skill["skillId"].GetInt() << " waits for a tap and says \"" << note << "\"";
    }
    EXPECT_GT(targets, 0) << "the sample holds a skill that waits for a tap";
}

INSTANTIATE_TEST_SUITE_P(Languages, TargetSkillText, kMasterLanguages, masterLanguageName);

} // namespace

namespace {

// The map's Event button shows the share of the event's mission rewards received; a bare "Got 37%"
// leaves the player guessing what was got. Its words name the rewards as the event's mission list
// does, where the same share is read in full.
struct RateWords {
    const char* lang;   // the localized file's language
    const char* reward; // the language's word for the rewards, as the mission list says it
};
void PrintTo(const RateWords& c, std::ostream* out)
{
    *out << c.lang;
}
class EventButtonRateText : public ::testing::TestWithParam<RateWords> { };

TEST_P(EventButtonRateText, TheShareNamesTheRewardsAsTheMissionListDoes)
{
    const RateWords& c = GetParam();
    const std::map<std::string, std::string> texts = readTexts(resources() / "localized" / ("Localized_" + std::string(c.lang)));
    const auto button = texts.find("LS_TEXT_EVENT_MISSION_RATE_EVENT_BUTTON");
    const auto list = texts.find("LS_TEXT_EVENT_MISSION_RATE_MISSION_DIALOG");
    ASSERT_NE(button, texts.end());
    ASSERT_NE(list, texts.end());
    for (int rate : { 0, 37, 100 }) {
        const std::string shown = uitext::format(button->second, { rate });
        EXPECT_NE(shown.find(std::to_string(rate) + "%"), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reward), std::string::npos) << "the button reads \"" << shown << "\"";
        EXPECT_NE(uitext::format(list->second, { rate }).find(c.reward), std::string::npos)
            << "the mission list calls them otherwise: \"" << list->second << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EventButtonRateText,
    ::testing::Values(RateWords { "en", "Prize" }, RateWords { "jp", "報酬" }, RateWords { "zhtw", "獎勵" }),
    [](const ::testing::TestParamInfo<RateWords>& shown) { return std::string(shown.param.lang); });

} // namespace
