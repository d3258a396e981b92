// The nickname rule on texts of every shape, and the name entry on the features' road: the
// tutorial role opens it, each refused name gets its message and sends nothing, an agreed name
// goes to the embedded server once and closes the entry.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/ui/UIEditBox.h"
#include "engine/ui/UIEditBoxImplLinux.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/features/profile/ProfileIconDialog.h"
#include "game/master/TutorialMast.h"
#include "game/features/profile/NicknameRule.h"
#include "game/features/profile/ProfileSetUserNameDialog.h"
#include "game/features/profile/ProfileText.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>

namespace {

using profile::NicknameCheck;

// One text for the rule: what is typed, what normalising must leave of it, and the verdict on that
// normalised text rather than on the typed one.
struct NicknameCase {
    const char* name;
    std::string typed;
    std::string normalised;
    NicknameCheck check;
};

// GoogleTest finds this through the type's namespace and prints the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const NicknameCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kJa = "\xE3\x81\x82"; // one character of three bytes

// name, typed, normalised, verdict
const NicknameCase kNicknameCases[] = {
    { "ideographic spaces only", "\xE3\x80\x80\xE3\x80\x80", "", NicknameCheck::Empty },
    { "words around an ideographic space",
        "ab\xE3\x80\x80"
        "cd",
        "ab cd", NicknameCheck::Valid },
    { "blanks at both ends go", " \t\v\r\nname \n", "name", NicknameCheck::Valid },
    { "ideographic spaces at both ends go, inner ones stay one each",
        "\xE3\x80\x80 a\xE3\x80\x80\xE3\x80\x80"
        "b\t\xE3\x80\x80",
        "a  b", NicknameCheck::Valid },
    { "eight ASCII characters", "abcdefgh", "abcdefgh", NicknameCheck::Valid },
    { "nine characters", "abcdefghi", "abcdefghi", NicknameCheck::TooLong },
    { "five of three bytes fit the server", kJa + kJa + kJa + kJa + kJa, kJa + kJa + kJa + kJa + kJa,
        NicknameCheck::Valid },
    { "eight of three bytes exceed the server's 16 bytes", kJa + kJa + kJa + kJa + kJa + kJa + kJa + kJa,
        kJa + kJa + kJa + kJa + kJa + kJa + kJa + kJa, NicknameCheck::TooLong },
    { "a four-byte character counts one", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", NicknameCheck::Valid },
    { "stray continuation bytes count one each", "\x80\x80", "\x80\x80", NicknameCheck::Valid },
    { "a cut lead byte is never read past", "ab\xF0", "ab\xF0", NicknameCheck::Valid },
};

class NicknameRuleTest : public testing::TestWithParam<NicknameCase> { };

// Runs both steps in the order their results depend on: the verdict is given on what normalising
// returned. Two ideographic spaces are six bytes as typed, but they normalise to an empty text and
// so count as Empty. Eight characters of three bytes keep to the limit of characters, yet their 24
// bytes exceed 16, so they are TooLong.
TEST_P(NicknameRuleTest, NormalisesAndJudges)
{
    const NicknameCase& c = GetParam();
    const std::string normalised = profile::normaliseNickname(c.typed);
    EXPECT_EQ(normalised, c.normalised);
    EXPECT_EQ(profile::checkNickname(normalised), c.check);
}

// Test names may hold only letters, digits and underscores, and the cases' own names have spaces,
// so the index names each test.
INSTANTIATE_TEST_SUITE_P(Texts, NicknameRuleTest, testing::ValuesIn(kNicknameCases),
    [](const testing::TestParamInfo<NicknameCase>& param) { return "case" + std::to_string(param.index); });

// Opens the name entry as the tutorial does, reads the messages its OK button raises and keeps the
// result it closes with. Each test gets a new fixture and opens one entry, so closedWith starts
// out empty.
class NicknameWalk : public featureroad::FeatureWalkTest {
protected:
    NicknameWalk()
        : FeatureWalkTest("profile")
    {
    }

    // The entry opened through the tutorial role on a window over the map.
    ProfileSetUserNameDialog* openEntry()
    {
        BaseWnd* host = walkToMap();
        // The entry is asked for through the role, not built directly, so the test also covers the
        // profile feature's registration. The cast gives null when the role makes nothing or a
        // dialog of another type.
        auto* entry = dynamic_cast<ProfileSetUserNameDialog*>(uirole::tutorials().createNameEntryDialog());
        if (host == nullptr || entry == nullptr)
            return nullptr;
        // The callback writes into the fixture, where a test can wait for the result after the
        // entry itself has closed.
        host->openDialogOnTop(entry, [this](EResultCode code) { closedWith = code; });
        runUntil([entry] { return entry->isActive(); });
        return entry;
    }

    // The message the last tap raised, closed again by its button; empty when none opened.
    std::string takeMessage()
    {
        // Gives a message raised by the tap time to open; if none is there after these frames, the
        // caller gets an empty text.
        frames.steps(20);
        CommonDialog* message = find<CommonDialog>();
        if (message == nullptr)
            return {};
        // Copied before the message is closed, since the dialog may no longer exist afterwards.
        const std::string text = message->message;
        runUntil([message] { return message->isActive(); });
        message->closeIfActive(RESULT_OK);
        // The message has to be gone before the next step, or the next search for a CommonDialog
        // would find this old one.
        runUntil([this] { return find<CommonDialog>() == nullptr; });
        return text;
    }

    // Expected messages come from the game's own text source by key, so the comparisons do not
    // depend on the wording or the language.
    static std::string text(const char* key) { return uirole::textSource().getText(key); }

    std::optional<EResultCode> closedWith;
};

TEST_F(NicknameWalk, RefusedNamesGetTheirMessageAndAnAgreedNameIsSentOnce)
{
    launch();
    ProfileSetUserNameDialog* entry = openEntry();
    ASSERT_NE(entry, nullptr) << "the tutorial's name entry comes from the profile feature";
    ASSERT_NE(entry->getEditBox(), nullptr);
    EXPECT_STREQ(entry->getEditBox()->getText(), "");
    // Nothing is scripted: the object only records the paths asked for, while the embedded server
    // gives the answers.
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    EXPECT_FALSE(shot("nickname").empty());

    // The field is empty and the terms are not agreed to either; the message shows that the
    // missing name is reported first.
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    EXPECT_EQ(takeMessage(), text("LS_MSG_PLEASE_ENTER_NICKNAME"));
    // Trimmed of its ideographic spaces this is a valid name of six characters, so the refusal can
    // only come from the terms.
    entry->getEditBox()->setText("\xE3\x80\x80Tester\xE3\x80\x80");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    EXPECT_EQ(takeMessage(), text("LS_MSG_PLEASE_AGREE_TO_TERMS"));
    ASSERT_TRUE(tapPart("button_common_check_empty_1"));
    EXPECT_TRUE(entry->isTermsAgreed());
    ASSERT_TRUE(tapPart("button_common_check_1"));
    EXPECT_FALSE(entry->isTermsAgreed()) << "unchecked again";
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    EXPECT_EQ(takeMessage(), text("LS_MSG_PLEASE_AGREE_TO_TERMS"));
    // The terms are agreed to again, so that the next refusal is about the length alone.
    ASSERT_TRUE(tapPart("button_common_check_empty_1"));
    // Thirteen characters set directly, without the key by key limits of the field, so it is the
    // check behind OK that has to refuse them.
    entry->getEditBox()->setText("TesterTooLong");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    EXPECT_EQ(takeMessage(), text("LS_MSG_MAX_NICKNAME_SIZE"));
    // Captures the record by reference and counts anew at each call, so the same lambda serves
    // before and after the name is sent.
    const auto nameRequests
        = [&answers] { return std::count(answers.asked().begin(), answers.asked().end(), "/player/setUserName"); };
    EXPECT_EQ(nameRequests(), 0) << "nothing is sent for a refused name";

    // The ideographic spaces at the ends go and the space inside stays: the server should end up
    // with the seven characters "Test er".
    entry->getEditBox()->setText("\xE3\x80\x80Test er\xE3\x80\x80");
    EXPECT_FALSE(shot("nickname_typed").empty());
    {
        // The typed name is drawn in the game's text colour: nothing pale lies over it.
        const testsupport::Frame frame = testsupport::Frame::readSurface();
        engine::ui::EditBox* box = entry->getEditBox();
        const engine::Vec2 low = box->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = box->convertToWorldSpace(engine::Vec2(box->getContentSize().width, box->getContentSize().height));
        // The distance of two colours as the sum of their channel differences, from 0 for the same
        // colour to 765 for black against white.
        const auto apart = [](const testsupport::Rgba& c) {
            return std::abs(c.r - profile::kTextColor.r) + std::abs(c.g - profile::kTextColor.g)
                + std::abs(c.b - profile::kTextColor.b);
        };
        // Starts at the greatest possible distance. If the scan covers no pixel at all, 765
        // remains and the check below fails instead of passing unseen.
        int nearest = 3 * 255;
        testsupport::Rgba ink {};
        // The box is cut to the frame's edges, so no pixel outside the picture is read.
        for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(frame.height(), static_cast<int>(high.y)); ++y)
            for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(frame.width(), static_cast<int>(high.x)); ++x)
                if (const testsupport::Rgba c = frame.at(x, y); apart(c) < nearest) {
                    nearest = apart(c);
                    ink = c;
                }
        // One pixel close to the text colour is enough. A pixel off by 8 in each channel gives 24
        // and passes; off by 9 it gives 27 and fails.
        EXPECT_LE(nearest, 24)
            << "the name's ink " << int(ink.r) << "," << int(ink.g) << "," << int(ink.b);
    }
    ASSERT_TRUE(tapPart("button_common_ok_1", 1));
    EXPECT_FALSE(entry->isActive()) << "inactive while the name is on its way";
    // A second submit while the first is on its way. It must add no request, which the count after
    // closing confirms.
    entry->submit();
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); })) << "the answer closes the entry";
    EXPECT_EQ(*closedWith, RESULT_OK);
    EXPECT_EQ(nameRequests(), 1) << "sent once";
    // Read after the entry has closed, so the record already carries the name from the server's
    // answer.
    const FriendData* mine = ClientState::getInstance()->getFriendInfo()->getMyPlayerData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getUserName(), "Test er") << "the embedded server stored the normalised name";
}

TEST_F(NicknameWalk, TheFieldsPlateHoldsThePromptAndTheBoxTypedInto)
{
    launch();
    ProfileSetUserNameDialog* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    engine::Node* plate = findPart("ui_nickname_field");
    engine::Node* field = findPart("systemfont_nickname");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(field, nullptr);
    // Turns two opposite corners into world coordinates and takes the smaller values and the
    // absolute differences, so a node mirrored by its parents still gives a rectangle of positive
    // size.
    const auto world = [](engine::Node* node) {
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    const engine::Rect plateBox = world(plate);
    // Touching the plate's edge still counts as inside, as all four comparisons include equality.
    const auto inside = [&plateBox](const engine::Rect& r) {
        return r.getMinX() >= plateBox.getMinX() && r.getMaxX() <= plateBox.getMaxX() && r.getMinY() >= plateBox.getMinY()
            && r.getMaxY() <= plateBox.getMaxY();
    };
    int words = 0;
    for (engine::Node* child : field->getChildren()) {
        const engine::Rect r = world(child);
        ++words;
        EXPECT_TRUE(inside(r)) << "the field's plate " << plateBox.getMinX() << "," << plateBox.getMinY() << " "
                               << plateBox.size.width << "x" << plateBox.size.height << " does not hold what is drawn on it at "
                               << r.getMinX() << "," << r.getMinY() << " " << r.size.width << "x" << r.size.height;
    }
    // Without this count the loop would also pass on a field with no children, where nothing is
    // ever compared.
    EXPECT_EQ(words, 2) << "the prompt and the box";
}

// Typed one key at a time, the field keeps only what its caution allows and the server stores: 8
// characters and 16 bytes (five kana), instead of taking more that OK or the server then refuses.
// What it kept goes through OK to the embedded server, which stores it as kept.
struct TypedName {
    const char* name;
    // Each element goes in as one insertion and may hold several characters, which is how a paste
    // is written.
    std::vector<std::string> keys;
    // The longest beginning that keeps to both limits. Five kana are 15 bytes and a sixth would
    // make 18. After "ab", four kana make 14 bytes and a fifth would make 17, so that case keeps
    // only six characters.
    std::string kept;
};

void PrintTo(const TypedName& c, std::ostream* out)
{
    *out << c.name;
}

// Gives separate keys, whereas times() joins the copies into one text. Six kana from here arrive
// as six insertions; seven from times() arrive as a single paste, which the field cuts to five
// instead of refusing it whole.
std::vector<std::string> repeated(const std::string& key, int times)
{
    return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

std::string times(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

const std::string kHa = "\xE3\x81\xAF"; // a kana of three bytes

// name, the keys typed, what the field keeps (and the server stores)
const TypedName kTypedNames[] = {
    { "eight ASCII and one more", { "H", "a", "n", "a", "k", "o", "1", "2", "3", "4", "X" }, "Hanako12" },
    { "a word at once", { "Tester" }, "Tester" },
    { "six kana", repeated(kHa, 6), times(kHa, 5) },
    { "eight kana", repeated(kHa, 8), times(kHa, 5) },
    { "nine kana", repeated(kHa, 9), times(kHa, 5) },
    { "two letters then kana", { "a", "b", kHa, kHa, kHa, kHa, kHa, kHa }, "ab" + times(kHa, 4) },
    { "kana pasted at once", { times(kHa, 7) }, times(kHa, 5) },
    { "a key of bytes that are no UTF-8", { "Al", "\xFF\xFE", "ex" }, "Alex" },
};

// The walk already derives from GoogleTest's Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TypedNameWalk : public NicknameWalk, public testing::WithParamInterface<TypedName> { };

TEST_P(TypedNameWalk, TheFieldKeepsOnlyANameTheServerStores)
{
    const TypedName& c = GetParam();
    launch();
    ProfileSetUserNameDialog* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    engine::ui::EditBox* box = entry->getEditBox();
    ASSERT_NE(box, nullptr);
    // Keys can only be typed into the platform's own field, so the test needs the Linux
    // implementation behind the box.
    auto* impl = dynamic_cast<engine::ui::EditBoxImplLinux*>(box->getImpl());
    ASSERT_NE(impl, nullptr);
    // Starts editing as a finger lifted from the box does. The field is fetched afterwards and
    // must be in its edit state before any key goes in.
    box->touchDownAction(box, engine::ui::Widget::TouchEventType::ENDED);
    engine::ui::UIEditBoxImplLinux* field = impl->getField();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEditState());
    // One key the field turns down does not end the typing: in the last case the bytes that are no
    // UTF-8 are dropped, the "ex" after them is still taken, and "Alex" remains.
    for (const std::string& key : c.keys)
        field->insertText(key);
    // Ends the editing before the box is asked for its text, so the comparison sees what the box
    // took over from the field.
    field->pressReturn();
    ASSERT_EQ(std::string(box->getText()), c.kept);

    ASSERT_TRUE(tapPart("button_common_check_empty_1"));
    ASSERT_TRUE(tapPart("button_common_ok_1", 1));
    // Had OK refused the kept text, a message would have opened and the entry stayed, so closing
    // at all shows that the field and the check behind OK agree.
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); })) << "what the field kept is sent";
    const FriendData* mine = ClientState::getInstance()->getFriendInfo()->getMyPlayerData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getUserName(), c.kept) << "the server stores what the field kept";
}

// Named by index for the same reason as the rule's cases.
INSTANTIATE_TEST_SUITE_P(Keys, TypedNameWalk, testing::ValuesIn(kTypedNames),
    [](const testing::TestParamInfo<TypedName>& param) { return "case" + std::to_string(param.index); });

// The caution under the field and the message for a longer name say both limits the field and the
// server hold, in every language.
TEST(NicknameWords, TheCautionAndTheMessageSayTheCharactersAndTheBytes)
{
    for (const char* key : { "LS_MSG_CAUTION_MAX_NICKNAME_SIZE", "LS_MSG_MAX_NICKNAME_SIZE" })
        for (const char* language : { "en", "jp", "zhtw" }) {
            // The files are read directly instead of through the text source, so each language is
            // checked whichever one the game runs in.
            std::ifstream file(std::filesystem::path(ZQ2_CONTENT_DIR) / "localized" / ("Localized_" + std::string(language)));
            ASSERT_TRUE(file.good()) << language;
            // Carries the key with both its quotes and the equals sign, so a longer key that
            // merely contains this one does not match.
            const std::string start = "\"" + std::string(key) + "\" = \"";
            std::string words;
            for (std::string line; std::getline(file, line);)
                if (line.rfind(start, 0) == 0)
                    words = line.substr(start.size());
            // An empty text means that this language has no line for the key, or one with nothing
            // after the quote.
            ASSERT_FALSE(words.empty()) << key << " " << language;
            // The numbers come from the rule's constants: a changed limit fails here until the
            // texts of all three languages name it too.
            EXPECT_NE(words.find(std::to_string(profile::kNicknameMaxCharacters)), std::string::npos) << key << " " << language;
            EXPECT_NE(words.find(std::to_string(profile::kNicknameMaxBytes)), std::string::npos) << key << " " << language;
        }
}

TEST_F(NicknameWalk, SkippingTheTutorialsOffersARookieNameThatStillNeedsTheTerms)
{
    launch();
    // Called before the entry is made, because the field already holds the offered name when it
    // opens.
    setTutorialSkipAll();
    ProfileSetUserNameDialog* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    // The whole text must match, from Rookie00 to Rookie99. That is eight characters, exactly what
    // the limit allows.
    EXPECT_TRUE(std::regex_match(entry->getEditBox()->getText(), std::regex("Rookie[0-9]{2}")))
        << entry->getEditBox()->getText();
    // The offered name is left as it is, so the message about the terms also shows that the name
    // itself was accepted.
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    EXPECT_EQ(takeMessage(), text("LS_MSG_PLEASE_AGREE_TO_TERMS"));
    EXPECT_FALSE(closedWith.has_value());
}

TEST_F(NicknameWalk, TheFirstClearAsksForANameThenAPictureAndTheMapGoesOn)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    // Looked up first for its tutorialId, which the test needs at the end; a missing entry fails
    // here rather than as a long wait for a dialog that never opens.
    const TutorialMast* first = TutorialInfo::getInstance()->findTutorial(3, 1);
    ASSERT_NE(first, nullptr) << "the road has a name entry after the first stage";
    // Back on the map after the first clear, as the return from the board leaves it.
    ClientState::getInstance()->getPlayerData()->addStage(1, 1000, 1, 0);
    // Set by the callback handed to the map, so it tells when the tutorial has given control back.
    bool mapWentOn = false;
    map->checkAndPlayTutorial([&mapWentOn] { mapWentOn = true; });
    ProfileSetUserNameDialog* entry = nullptr;
    // The search assigns entry inside the condition, so the pointer that ends the wait is the one
    // used below.
    ASSERT_TRUE(runUntil([&] { return (entry = findActive<ProfileSetUserNameDialog>()) != nullptr; }))
        << "the first clear asks the player for a nickname";
    EXPECT_FALSE(shot("first_clear_nickname").empty());
    // Created before OK is tapped, so the request for the name falls within its record.
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    entry->getEditBox()->setText("Tester");
    ASSERT_TRUE(tapPart("button_common_check_empty_1"));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitActive<ProfileIconInitialDialog>()) << "then the first picture";
    EXPECT_FALSE(shot("first_clear_picture").empty());
    // Confirms the picture without choosing another one; only then is the tutorial expected to be
    // cleared and the map's callback to run.
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([&] { return TutorialInfo::getInstance()->isCleared(first->tutorialId); }))
        << "the tutorial ends once the picture is chosen";
    EXPECT_TRUE(runUntil([&] { return mapWentOn; })) << "the map's own chain goes on";
    const FriendData* mine = ClientState::getInstance()->getFriendInfo()->getMyPlayerData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getUserName(), "Tester");
    // Counted at the very end, so it also covers the picture step and the map going on: neither
    // sends the name again.
    EXPECT_EQ(std::count(answers.asked().begin(), answers.asked().end(), "/player/setUserName"), 1);
}

} // namespace
