// The profiles on the features' road: map, friend screen, own icon, the own profile, the picker
// answered by the embedded server, back; another player's profile keeps its own copy of the
// record it was made from, and a ranking row's kind finds the stage's record holder.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/LocalizedManager.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/features/profile/ProfileIconDialog.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/features/profile/pictures/ProfileCardDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The defaults double as the answer for an unreadable file: PNG has no colour type -1 and no
// picture of width 0, so they cannot match a real header.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colorType = -1;
};

// Reads only the start of the file: the 8-byte signature, the 8 bytes of length and type of the
// first chunk, then width, height, bit depth and colour type, which end at byte 25.
PngHeader readPngHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Unsigned bytes matter here, since a signed value of 0x80 or more would spread its sign bit
    // over the whole word when widened in be32.
    unsigned char bytes[26] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    PngHeader header;
    // A missing or cut-off file gives fewer bytes, and the caller gets the default header instead
    // of zeros taken for a picture's data.
    if (in.gcount() < 26)
        return header;
    // PNG stores numbers with the highest byte first. The bytes 0, 0, 2, 238 give 2 * 256 + 238 =
    // 750, whatever the byte order of the machine.
    const auto be32 = [&bytes](int at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8)
            | uint32_t(bytes[at + 3]);
    };
    header.width = be32(16);
    header.height = be32(20);
    header.bitDepth = bytes[24];
    header.colorType = bytes[25];
    return header;
}

class ProfileWalk : public featureroad::FeatureWalkTest {
protected:
    ProfileWalk()
        : FeatureWalkTest("profile")
    {
    }

    // Returns the text of the first label directly under the part. The two bracketed answers never
    // match a counter, so a failed comparison prints whether the part or its label was missing.
    static std::string counterText(anim::Player* layout, const char* part)
    {
        engine::Node* node = layout != nullptr ? layout->getPart(part) : nullptr;
        if (node == nullptr)
            return "(no part)";
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                return label->getString();
        return "(no label)";
    }

    // The own-icon buttons lie unseen over the icon: a finger touches the icon.
    bool tapOwnIcon()
    {
        // The tap goes by screen position, so whatever lies on top of the icon there receives it,
        // as it would with a finger. False means only that no icon was found, not that nothing
        // opened.
        anim::CustomSprite* icon = findPart("set_usericon_usericon_1");
        if (icon == nullptr)
            return false;
        const engine::Vec2 at = screenPointOf(icon);
        tapAt(at.x, at.y);
        frames.steps(30);
        return true;
    }
};

TEST_F(ProfileWalk, FromTheFriendScreenToTheOwnProfileThePickerAndBack)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The friend screen is opened by the event itself, without a map button being tapped.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenFriendSearch");
    ASSERT_TRUE(runUntil([this] { return find<BaseDialog>() != nullptr && find<BaseDialog>()->isActive(); }));
    frames.steps(30);
    EXPECT_FALSE(shot("friend_screen").empty());
    // The own event and dinner counters come from the client state: two event stages with every
    // flag beside one with two; one more cleared dinner record.
    EventStageInfo* eventStages = ClientState::getInstance()->getEventStageInfo();
    // The client state may already hold finished stages, so the counts are taken before the
    // additions and the profile is compared with the difference.
    const int32_t eventFlagsBefore = eventStages->countStagesWithAllFlags();
    // Of these three only the first two add to the count, the third having two flags: a count of 5
    // before would show as 7.
    eventStages->setPlayerStage(990001, 100, 3, 0);
    eventStages->setPlayerStage(990002, 100, 4, 0);
    eventStages->setPlayerStage(990003, 100, 2, 0);
    DinnerInfo* dinner = ClientState::getInstance()->getDinnerInfo();
    const int32_t clearedBefore = dinner->countClearedStages();
    // This has to happen before the profile opens, which is when its counters are read for the
    // checks below.
    dinner->addStageProgress(29999, 0, 1, 0);
    // The nickname a new player gives in the name entry, stored by the embedded server.
    bool named = false;
    HttpInfo::getInstance()->reqSetUserName([&named](HttpData*) { named = true; }, "Hanako");
    // The profile must not open before the answer has come, or its note could be built without the
    // nickname.
    ASSERT_TRUE(runUntil([&named] { return named; }));
    ASSERT_TRUE(tapPart("button_dummy_prof_icon")) << "the friend screen's own picture";
    ASSERT_TRUE(runUntil([this] { return find<ProfileDialog>() != nullptr && find<ProfileDialog>()->isActive(); }));
    ProfileDialog* own = find<ProfileDialog>();
    // The pointer is to the live player data, so the same pointer shows the new picture id after
    // the picker has closed.
    const PlayerData* me = ClientState::getInstance()->getPlayerData();
    EXPECT_EQ(counterText(own->getLayoutPlayer(), "systemfont_login"), std::to_string(me->getTotalLoginDays()));
    EXPECT_EQ(counterText(own->getLayoutPlayer(), "systemfont_stage"), std::to_string(me->getCurrentStageId()));
    EXPECT_EQ(counterText(own->getLayoutPlayer(), "systemfont_id"), me->getFriendCode());
    EXPECT_EQ(counterText(own->getLayoutPlayer(), "systemfont_flag_event"), std::to_string(eventFlagsBefore + 2));
    EXPECT_EQ(counterText(own->getLayoutPlayer(), "systemfont_stage_dinner"), std::to_string(clearedBefore + 1));
    // The star sum is asked for after the new dinner record went in, so it needs no count from
    // before.
    EXPECT_EQ(counterText(own->getLayoutPlayer(), "systemfont_stage_star"), std::to_string(dinner->sumStarCount()));
    // Nobody is signed in to a game service here: the own name line says so and invents no name.
    engine::Node* nameLine = own->getLayoutPlayer()->getPart("systemfont_nickname");
    ASSERT_NE(nameLine, nullptr);
    auto* nameBox = dynamic_cast<engine::ui::EditBox*>(nameLine->getChildByName("userName"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_STREQ(nameBox->getText(), "");
    auto* note = dynamic_cast<engine::Label*>(nameLine->getChildByName("signedOutNote"));
    ASSERT_NE(note, nullptr) << "the empty name line says why it is empty";
    const std::string signedOut = uirole::textSource().getText("LS_TEXT_GAME_SERVICE_SIGNED_OUT");
    // If the key came back as its own text, the comparisons below would still hold with the raw
    // key on the screen; this check rules that out.
    EXPECT_NE(signedOut, "LS_TEXT_GAME_SERVICE_SIGNED_OUT") << "a text of its own, in each language";
    EXPECT_EQ(note->getString().substr(0, signedOut.size()), signedOut);
    // The nickname typed in the name entry is what friends see: signed out, the line tells it too,
    // in words that name it, clear of the title under the line.
    const FriendData* mine = ClientState::getInstance()->getFriendInfo()->getMyPlayerData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getUserName(), "Hanako");
    std::string nicknameWords = uirole::textSource().getText("LS_TEXT_GAME_SERVICE_SIGNED_OUT_NICKNAME");
    // std::string::replace throws when its position is npos, so the placeholder has to be there
    // before the next line runs.
    ASSERT_NE(nicknameWords.find("%s"), std::string::npos) << nicknameWords;
    // The 2 is the length of the placeholder, which the nickname takes the place of.
    nicknameWords.replace(nicknameWords.find("%s"), 2, "Hanako");
    // The full text is compared, so nothing may follow the nickname; the earlier check covered
    // only the first line.
    EXPECT_EQ(note->getString(), signedOut + "\n" + nicknameWords);
    {
        // Turns a node's own box into a world rectangle. Two opposite corners are converted and
        // then sorted, so a mirrored node still gets a positive size: corners (10, 50) and (110,
        // 20) give origin (10, 20) and size 100 by 30.
        const auto world = [](const engine::Node* node) {
            const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
            const engine::Vec2 b = node->convertToWorldSpace(
                engine::Vec2(node->getContentSize().width, node->getContentSize().height));
            return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        };
        engine::Node* titleLine = own->getLayoutPlayer()->getPart("systemfont_titlename");
        ASSERT_NE(titleLine, nullptr);
        const engine::Rect noteBox = world(note);
        const engine::Node* base = own->getLayoutPlayer()->getPart("ui_dialog_namebase_1");
        ASSERT_NE(base, nullptr);
        // World y grows upwards, so the lowest edge of the note has to be at or above the top edge
        // of the line; touching is allowed.
        EXPECT_GE(noteBox.getMinY(), world(base).getMaxY())
            << "the name line is drawn across the note: note from " << noteBox.getMinY() << ", line at "
            << world(base).getMinY() << "-" << world(base).getMaxY();
        // The title's words are child nodes of the part, so the note is tested against each
        // child's box and not against the part's.
        for (const engine::Node* child : titleLine->getChildren())
            EXPECT_FALSE(noteBox.intersectsRect(world(child))) << "the note lies over the title's words";
    }
    frames.steps(20);
    EXPECT_FALSE(shot("own_profile").empty());
    // The picture shows as it was chosen: the button a finger touches on it draws nothing there.
    {
        anim::CustomSprite* picture = own->getLayoutPlayer()->getPart("set_usericon_usericon_1");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(own->getLayoutPlayer()->getPart("button_dummy_prof_icon"), nullptr);
        // A touch's point, from the top; the frame's rows count from the bottom.
        const engine::Vec2 centre = screenPointOf(picture);
        // The order matters: the frame with the button is read first, then the button is hidden
        // and the scene drawn again before the second frame is read.
        const testsupport::Frame with = testsupport::Frame::readSurface();
        // These are the lower left corner of a 60 by 60 square around the picture's centre. In a
        // frame 1000 rows high a touch point at y 300 gives y0 = 670, so rows 670 to 729 are
        // compared.
        const int x0 = static_cast<int>(centre.x) - 30, y0 = with.height() - static_cast<int>(centre.y) - 30;
        own->getLayoutPlayer()->setPartVisible("button_dummy_prof_icon", false);
        // Hiding the part changes nothing on the surface until the scene is drawn again.
        frames.steps(2);
        const testsupport::Frame without = testsupport::Frame::readSurface();
        // The button comes back because tapOwnIcon() later touches this same spot to open the
        // picker.
        own->getLayoutPlayer()->setPartVisible("button_dummy_prof_icon", true);
        int changed = 0;
        for (int y = y0; y < y0 + 60; ++y)
            for (int x = x0; x < x0 + 60; ++x) {
                const testsupport::Rgba a = with.at(x, y), b = without.at(x, y);
                // The three channel differences are added up, and small drawing noise is let
                // through: 8 in each channel makes 24 and passes, 25 counts as a changed pixel.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24)
                    ++changed;
            }
        EXPECT_EQ(changed, 0) << "pixels of the picture the button over it tints";
    }

    // The card: drawn into its picture before its buttons work, then saved to the album.
    const std::string card = engine::FileUtils::getInstance()->getWritablePath() + "ProfileCard.png";
    // With the old file gone, the header read below can only come from the card drawn in this run.
    std::filesystem::remove(card);
    ASSERT_TRUE(tapPart("button_profile-card")) << "the card button";
    ASSERT_TRUE(runUntil([this] { return find<ProfileCardDialog>() != nullptr; }));
    ProfileCardDialog* cardDialog = find<ProfileCardDialog>();
    // The wait comes before the file is read, because the dialog turns active only after its
    // picture has been written.
    ASSERT_TRUE(runUntil([cardDialog] { return cardDialog->isActive(); })) << "active once the picture is written";
    EXPECT_TRUE(cardDialog->isPictureWritten());
    const PngHeader header = readPngHeader(card);
    EXPECT_EQ(header.width, 750u);
    EXPECT_EQ(header.height, 420u);
    EXPECT_EQ(header.colorType, 2) << "8-bit RGB, no alpha";
    std::filesystem::copy_file(card, walkDir() + "/ProfileCard.png", std::filesystem::copy_options::overwrite_existing);
    frames.steps(20);
    EXPECT_FALSE(shot("profile_card").empty());
    ASSERT_TRUE(tapPart("button_rendition_save_img_1")) << "save to the album";
    ASSERT_TRUE(runUntil([this] { return find<ShareSavePictureDialog>() != nullptr; })) << "the picture-saved notice";
    frames.steps(20);
    EXPECT_FALSE(shot("card_saved").empty());
    // The notice is closed by a direct call, so this step does not test its button; the card has
    // to become active again before it is closed in turn.
    find<ShareSavePictureDialog>()->close(RESULT_OK);
    ASSERT_TRUE(runUntil([cardDialog] { return cardDialog->isActive(); }));
    cardDialog->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<ProfileCardDialog>() == nullptr; }));
    // The next tap is meant for the own profile, which takes touches again only after the card has
    // left.
    ASSERT_TRUE(runUntil([own] { return own->isActive(); })) << "the own profile again";

    ASSERT_TRUE(tapOwnIcon()) << "the own picture opens the picker";
    ASSERT_TRUE(runUntil([this] { return find<ProfileIconNormalDialog>() != nullptr; }));
    ProfileIconNormalDialog* picker = find<ProfileIconNormalDialog>();
    ASSERT_TRUE(runUntil([picker] { return picker->isActive(); }));
    anim::CustomSprite* select = findPart("button_base_select");
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(featureroad::drawsWord(featureroad::buttonWord(select))) << "the select bar says what it does";
    // The select button of a picture other than the one worn, touched in the picture strip.
    const std::int64_t row = me->getPictureId() == 4 ? 5 : 3;
    // The row was picked to differ from the worn picture, since choosing the worn one would leave
    // the id as it was and the check after closing would prove nothing.
    ASSERT_TRUE(tapRowPart(picker->tableView, row, "button_base_select", 10));
    // Copied by value, because the id is compared again after the picker that set it has gone.
    const int32_t chosen = ProfileIconSelection::shared().chosenPicture.first;
    // The index is the touched row, and at() throws for a row beyond the list instead of reading
    // past its end.
    EXPECT_EQ(chosen, ProfileIconSelection::shared().pictures.at(static_cast<size_t>(row)).first)
        << "the touched picture is the chosen one";
    frames.steps(10);
    EXPECT_FALSE(shot("picker").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<ProfileIconNormalDialog>() == nullptr; }));
    // Confirming the picker moves the choice into the player data; until then it was held only in
    // the shared selection.
    EXPECT_EQ(me->getPictureId(), chosen);
    frames.steps(120);
    EXPECT_FALSE(shot("own_profile_again").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<ProfileDialog>() == nullptr; }));
    EXPECT_FALSE(shot("friend_screen_again").empty());
}

// The own profile's buttons that lead nowhere else say what they did: the friend-id button copies
// the code and says so; the card's share buttons say that nothing went out from here.
TEST_F(ProfileWalk, TheFriendIdAndTheCardsShareButtonsTellThePlayer)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenFriendSearch");
    ASSERT_TRUE(runUntil([this] { return find<BaseDialog>() != nullptr && find<BaseDialog>()->isActive(); }));
    ASSERT_TRUE(tapPart("button_dummy_prof_icon")) << "the friend screen's own picture";
    ASSERT_TRUE(runUntil([this] { return find<ProfileDialog>() != nullptr && find<ProfileDialog>()->isActive(); }));
    ProfileDialog* own = find<ProfileDialog>();
    // The newest message shown, once it takes touches; null when none comes.
    auto message = [this]() -> CommonDialog* {
        // The search is repeated on each pass of the wait, so the pointer returned is the one
        // found last and not a message that has closed since.
        CommonDialog* shown = nullptr;
        runUntil([&] {
            shown = find<CommonDialog>();
            return shown != nullptr && shown->isActive();
        });
        // The result of the wait is not used, so the same condition is tested again here; after a
        // timeout the pointer may be null or the message not yet active.
        if (shown == nullptr || !shown->isActive())
            return static_cast<CommonDialog*>(nullptr);
        // Drawn over everything else, where the player reads it.
        EXPECT_EQ(featureroad::topDialogBelow(director->getRunningScene()), shown);
        return shown;
    };
    auto closeMessage = [this](CommonDialog* shown) {
        shown->close(RESULT_OK);
        // Waiting until no message is left keeps the next call of message() from finding the one
        // just closed. The result is false when the message stays.
        return runUntil([this] { return find<CommonDialog>() == nullptr; });
    };

    ASSERT_TRUE(tapPart("button_dummy_name_dummy_id_1")) << "the friend-id button";
    CommonDialog* copied = message();
    ASSERT_NE(copied, nullptr) << "the friend-id button says what it did";
    // The text is compared with the localized one, so the check holds in whichever language the
    // test runs.
    EXPECT_EQ(copied->message, LocalizedManager::getText("LS_TEXT_COPY_FRIEND_ID"));
    shot("friend_id_copied");
    ASSERT_TRUE(closeMessage(copied));
    ASSERT_TRUE(runUntil([own] { return own->isActive(); }));

    ASSERT_TRUE(tapPart("button_profile-card")) << "the card button";
    ASSERT_TRUE(runUntil([this] { return find<ProfileCardDialog>() != nullptr; }));
    ProfileCardDialog* card = find<ProfileCardDialog>();
    ASSERT_TRUE(runUntil([card] { return card->isActive(); })) << "active once the picture is written";
    // Both buttons have to give the same message, and the card stays open between them, so the
    // second tap also shows that the card survived the first message.
    for (const char* button : { "button_share_twitter", "button_share_share_other" }) {
        ASSERT_TRUE(tapPart(button)) << button;
        CommonDialog* told = message();
        ASSERT_NE(told, nullptr) << button << " tells the player";
        EXPECT_EQ(told->message, LocalizedManager::getText("LS_MSG_SHARE_ERROR")) << button;
        shot(std::string("card_") + button);
        ASSERT_TRUE(closeMessage(told)) << button;
        ASSERT_TRUE(runUntil([card] { return card->isActive(); }, 300)) << "the card takes touches after " << button;
    }
    card->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<ProfileCardDialog>() == nullptr; }));
}

TEST_F(ProfileWalk, AnotherPlayersProfileKeepsItsOwnCopyAndARowsKindFindsTheHolder)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    StageInfo* stage = ClientState::getInstance()->getStageInfo();
    // StageInfo owns the record through this pointer, which lets the test take it away again
    // below.
    stage->worldRecordPlayer = std::make_unique<WorldRecordPlayerData>();
    stage->worldRecordPlayer->setPlayerId("holder");
    stage->worldRecordPlayer->setUserName("Holder");
    stage->worldRecordPlayer->setTotalLoginDays(321);
    // Kind 1 makes the lookup go to the stage's record holder; the id alone matches no friend, as
    // the last check shows.
    engine::ValueMap args { { "playerId", engine::Value("holder") }, { "kind", engine::Value(1) } };
    auto* other = dynamic_cast<ProfileOtherDialog*>(createFeatureDialog("ProfileOtherDialog", args));
    ASSERT_NE(other, nullptr);
    // The profile is only created so far, not opened, so its counters must already be filled in by
    // the creation.
    EXPECT_EQ(counterText(other->getLayoutPlayer(), "systemfont_login"), "321");
    // The opener's record goes while the profile is open.
    stage->worldRecordPlayer.reset();
    // The record above has been destroyed by now. A profile that had kept a pointer to it would
    // read freed memory here, so getRecord() has to return the profile's own copy.
    EXPECT_EQ(other->getRecord().getUserName(), "Holder");
    // No callback is passed, since this test does not ask how the profile was closed.
    currentMap()->openDialogOnTop(other, nullptr);
    ASSERT_TRUE(runUntil([other] { return other->isActive(); }));
    EXPECT_FALSE(shot("other_profile").empty());

    // The arguments are the same as in the first call, so the missing record alone turns the
    // result into null; openers have to expect that.
    EXPECT_EQ(createFeatureDialog("ProfileOtherDialog", args), nullptr) << "no holder any more: no profile";
    // Kind 0 with the same id is tried on the friend profile, which also answers null when it
    // finds no record.
    args["kind"] = engine::Value(0);
    EXPECT_EQ(createFeatureDialog("ProfileFriendDialog", args), nullptr) << "nobody the friend state knows";
}

} // namespace
