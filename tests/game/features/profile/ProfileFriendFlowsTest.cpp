// A friend's profile ends the friendship only on an answer of 0; an event player's profile sends
// a friend request and records it only on 0, each refusal with its own effect on the button.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpInfo.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/server/ServerRequest.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <ostream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// Drives the two profile dialogs by taps in a running game and swaps in a chosen result code where
// a test needs one. A test launches and walks to the map first, because openProfile puts its
// dialog on the current map. answerWith then installs a hook in the HttpInfo singleton, the tap
// sends the request, and the outcome is read from the button and from FriendInfo or EventInfo. The
// hook outlasts the call that set it, so a test clears it once the answer has been used.
class ProfileFlowWalk : public featureroad::FeatureWalkTest {
protected:
    ProfileFlowWalk()
        : FeatureWalkTest("profile")
    {
    }

    // Answers the requests to the path with the result code.
    static void answerWith(const char* path, int result)
    {
        // The hook keeps the path as a bare pointer, so the caller's string must outlive it; the
        // tests pass literals. The result is captured by value.
        HttpInfo::getInstance()->setAnswerHook([path, result](const std::string& url, std::string&, ServerResponse& r) {
            // Matches any part of the URL; a request to another path keeps the answer it already
            // has.
            if (url.find(path) == std::string::npos)
                return;
            rapidjson::Document answer;
            answer.Parse(r.data.c_str());
            // A body that is empty, broken or not an object becomes an empty object, since
            // HasMember and AddMember work only on objects.
            if (!answer.IsObject())
                answer.SetObject();
            // An existing code is overwritten in place: AddMember does not look for duplicates,
            // and a second member of the same name would be hidden behind the first.
            if (answer.HasMember("systemResultCode"))
                answer["systemResultCode"].SetInt(result);
            else
                answer.AddMember("systemResultCode", result, answer.GetAllocator());
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            answer.Accept(writer);
            r.data = text.GetString();
            // Set for refusals too, so that a code such as 50003 arrives as a delivered answer and
            // not as a failed request.
            r.succeeded = true;
        });
    }

    // T must be the class the directory makes for this name; otherwise the cast gives null, which
    // is reported here and returned. An ASSERT cannot stand here because it needs a void function,
    // so each caller asserts on the result.
    template <class T> T* openProfile(const char* name, const std::string& playerId)
    {
        engine::ValueMap args { { "playerId", engine::Value(playerId) } };
        auto* dialog = dynamic_cast<T*>(createFeatureDialog(name, args));
        EXPECT_NE(dialog, nullptr) << name;
        if (dialog == nullptr)
            return nullptr;
        currentMap()->openDialogOnTop(dialog, nullptr);
        runUntil([dialog] { return dialog->isActive(); });
        return dialog;
    }

    // Does nothing when no message is open, so it can follow any outcome.
    void closeMessage()
    {
        if (CommonDialog* message = find<CommonDialog>()) {
            message->close(RESULT_OK);
            frames.steps(30);
        }
    }
};

// Two rounds on one open dialog: first the embedded server's own refusal, then a forced 0. The
// second round shows that the refusal left the button working.
TEST_F(ProfileFlowWalk, AFriendIsDeletedOnlyWhenTheServerAgrees)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    FriendData pal;
    pal.setPlayerId("PAL");
    pal.setUserName("Pal");
    FriendInfo::getInstance()->setFriendData(pal);
    auto* profile = openProfile<ProfileFriendDialog>("ProfileFriendDialog", "PAL");
    ASSERT_NE(profile, nullptr);
    anim::Player* layout = profile->getLayoutPlayer();
    ASSERT_TRUE(layout->getPart("button_friend_del")->isVisible());
    shot("friend_profile");

    // The embedded server knows no other player: its refusal changes nothing.
    ASSERT_TRUE(tapPart("button_friend_del"));
    ASSERT_TRUE(runUntil([this] { return find<FriendBaseDialog>() != nullptr; })) << "the question";
    frames.steps(20);
    shot("friend_delete_ask");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    // A fixed wait, since this round expects nothing to change and so has no condition to wait
    // for.
    frames.steps(90);
    closeMessage();
    EXPECT_NE(FriendInfo::getInstance()->getPlayerData("PAL"), nullptr);
    EXPECT_TRUE(layout->getPart("button_friend_del")->isVisible());
    EXPECT_EQ(find<FriendDeleteDoneDialog>(), nullptr);

    // Installed only now, because the first round needs the server's own answer.
    answerWith("/friend/friendCancel", 0);
    // The question and any message must have given the profile back its input, or the next tap
    // would not reach the button.
    ASSERT_TRUE(runUntil([profile] { return profile->isActive(); }));
    ASSERT_TRUE(tapPart("button_friend_del"));
    ASSERT_TRUE(runUntil([this] { return find<FriendBaseDialog>() != nullptr; }));
    frames.steps(20);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<FriendDeleteDoneDialog>() != nullptr; })) << "the done notice";
    // The done notice shows that the answer has been handled, so the hook can go.
    HttpInfo::getInstance()->setAnswerHook(nullptr);
    EXPECT_EQ(FriendInfo::getInstance()->getPlayerData("PAL"), nullptr);
    EXPECT_FALSE(layout->getPart("button_friend_del")->isVisible());
    frames.steps(20);
    shot("friend_deleted");
}

// One row: the code the server gives, then the state expected of the button, the event player's
// friend status and the recorded offer.
struct OfferCase {
    const char* name;
    int result;
    bool enabledAfter;
    // The test sets the status to 1 beforehand, so 1 means untouched; the row for 0 expects 4.
    int32_t festStatusAfter;
    bool offerRecorded;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes.
void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface only adds the parameter; TestWithParam would bring in a second testing::Test
// base beside the one the walk already has.
class FestOfferWalk : public ProfileFlowWalk, public testing::WithParamInterface<OfferCase> { };

TEST_P(FestOfferWalk, TheRequestIsRecordedOnlyOnZero)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    auto fest = std::make_unique<FriendData>();
    fest->setPlayerId("FESTER");
    fest->setUserName("Fester");
    fest->setFriendStatus(1);
    // The map owns the player from here on and the local pointer is null, so the check below asks
    // getFestPlayer again.
    EventInfo::getInstance()->festPlayers["FESTER"] = std::move(fest);
    auto* profile = openProfile<ProfileOtherFestDialog>("ProfileOtherFestDialog", "FESTER");
    ASSERT_NE(profile, nullptr);
    answerWith("/friend/sendOffer", GetParam().result);
    ASSERT_TRUE(tapPart("button_friend_apply"));
    // A fixed wait, as the dialog that follows depends on the code.
    frames.steps(90);
    // The sent notice (0) or a message: either closes with its button.
    if (FriendBaseDialog* done = find<FriendBaseDialog>())
        done->close(RESULT_OK);
    frames.steps(30);
    closeMessage();
    HttpInfo::getInstance()->setAnswerHook(nullptr);
    anim::CustomSprite* button = profile->getLayoutPlayer()->getPart("button_friend_apply");
    ASSERT_NE(button, nullptr);
    // A disabled button does not mean success: 50003 and 50005 disable it as well but record no
    // offer, while 50018 leaves it enabled.
    EXPECT_EQ(button->isButtonEnabled(), GetParam().enabledAfter);
    EXPECT_EQ(EventInfo::getInstance()->getFestPlayer("FESTER")->getFriendStatus(), GetParam().festStatusAfter);
    EXPECT_EQ(FriendInfo::getInstance()->getOfferPlayerData("FESTER") != nullptr, GetParam().offerRecorded);
}

// The last function turns the case names into test names, so each must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Results, FestOfferWalk,
    testing::Values(OfferCase { "Sent", 0, false, 4, true }, OfferCase { "AlreadyAsked", 50003, false, 1, false },
        OfferCase { "NoSuchPlayer", 50005, false, 1, false }, OfferCase { "TheirListIsFull", 50018, true, 1, false },
        OfferCase { "AnyOtherCodeChangesNothing", 50007, true, 1, false }),
    [](const testing::TestParamInfo<OfferCase>& param) { return std::string(param.param.name); });

} // namespace
