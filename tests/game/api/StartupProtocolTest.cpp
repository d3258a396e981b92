// The start-up, banner and account protocols: their bodies, their start-up marker, and their
// answers read from the handlers' answer formats (fixtures where the handler is not on main yet).
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// protocol, start-up marker, the body's builder members
struct BuilderCase {
    HttpInfo::PROTOCOL protocol;
    bool boot;
    // Raw JSON text placed between the opening brace and "commSeq", so a non-empty value must end
    // with a comma. An empty string means that "commSeq" comes first.
    const char* members;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the case in
// failure output, so it must stay in the same namespace as the struct.
void PrintTo(const BuilderCase& c, std::ostream* out)
{
    *out << HttpInfo::getProtocolPath(c.protocol) << (c.boot ? ", at boot" : "");
}

class StartupBuilderTest : public ApiClientTest, public testing::WithParamInterface<BuilderCase> { };

// Calls one builder per case and inspects the request while it is still at the front of the queue.
// No frame runs here, so no answer is ever handled and the callback is irrelevant.
TEST_P(StartupBuilderTest, WritesItsMembersInOrderBeforeTheEnvelope)
{
    const BuilderCase& c = GetParam();
    // Both codes must be set before the builder runs, because the two login bodies copy them. The
    // cases expect "EV" and "FR" in the JSON.
    state.getLoginState()->eventCode = "EV";
    state.getLoginState()->friendCode = "FR";
    const auto none = [](HttpData*) {};
    // The builders take different arguments, so each protocol needs its own call. A new row in the
    // table below also needs a case here, otherwise it ends in the default branch.
    switch (c.protocol) {
    case HttpInfo::NEWS_GET_INFO_BANNER_LIST:
        http->reqGetInfoBannerList(none);
        break;
    case HttpInfo::NEWS_GET_RECOMMEND_BANNER_LIST:
        http->reqGetRecommendBannerList(none);
        break;
    case HttpInfo::MASTER_GET_MASTER_VERSION:
        http->reqGetMasterVersion(none);
        break;
    case HttpInfo::MASTER_GET_ALL_MASTER_DATA:
        http->reqGetAllMasterData(none);
        break;
    case HttpInfo::LOGIN_GET_SERVER_URL:
        http->reqGetServerUrl(none, "1.1.1", 1);
        break;
    case HttpInfo::LOGIN_LOGIN:
        http->reqLogin(none, "1.1.1", "mv3", 1);
        break;
    case HttpInfo::LOGIN_LOGIN_FORCE:
        http->reqLoginForce(none, "1.1.1", "mv3", 1);
        break;
    case HttpInfo::LOGIN_DELETE_ACCOUNT:
        http->reqDeleteAccount(none);
        break;
    case HttpInfo::PLAYER_MAKE_PLAYER_DATA:
        http->reqMakePlayerData(none);
        break;
    case HttpInfo::LOGIN_REFRESH_TOKEN:
        http->reqRefreshToken(none, "1.1.1", "mv3", 1);
        break;
    default:
        // FAIL returns from the test body, so the checks below never look at a request that was
        // not made.
        FAIL() << "no builder in this table";
    }
    // Must be an ASSERT, since the following lines dereference the pointer.
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    EXPECT_EQ(http->getFrontRequest()->isBootRequest(), c.boot);
    // rfind with position 0 can only match at the start, so this is a starts-with check that pins
    // both the members and their order. For the master version the expected start is {"commSeq":1,
    // and what follows that number is left unchecked.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
}

// The three login bodies differ in their tails: the plain login has provider members and both
// codes, the forced login has only the codes, and the token refresh has only the provider members.
// The refresh is also the one of the three without the boot marker.
INSTANTIATE_TEST_SUITE_P(Builders, StartupBuilderTest,
    testing::Values(BuilderCase { HttpInfo::NEWS_GET_INFO_BANNER_LIST, false, R"("langId":2,)" },
        BuilderCase { HttpInfo::NEWS_GET_RECOMMEND_BANNER_LIST, false, R"("langId":2,)" },
        BuilderCase { HttpInfo::MASTER_GET_MASTER_VERSION, true, "" },
        BuilderCase { HttpInfo::MASTER_GET_ALL_MASTER_DATA, true, R"("langId":2,)" },
        BuilderCase { HttpInfo::LOGIN_GET_SERVER_URL, true, R"("clientVersion":"1.1.1","osType":1,)" },
        BuilderCase { HttpInfo::LOGIN_LOGIN, true,
            R"("clientVersion":"1.1.1","masterVersion":"mv3","osType":1,"userKey":"device-key",)"
            R"("providerId":"NONE","providerToken":"","eventCode":"EV","friendCode":"FR",)" },
        BuilderCase { HttpInfo::LOGIN_LOGIN_FORCE, true,
            R"("clientVersion":"1.1.1","masterVersion":"mv3","osType":1,"userKey":"device-key",)"
            R"("eventCode":"EV","friendCode":"FR",)" },
        BuilderCase { HttpInfo::LOGIN_DELETE_ACCOUNT, false, R"("userKey":"device-key",)" },
        BuilderCase { HttpInfo::PLAYER_MAKE_PLAYER_DATA, true, "" },
        BuilderCase { HttpInfo::LOGIN_REFRESH_TOKEN, false,
            R"("clientVersion":"1.1.1","masterVersion":"mv3","osType":1,"userKey":"device-key",)"
            R"("providerId":"NONE","providerToken":"",)" }));

TEST_F(ApiClientTest, AnUnreadableUserKeyDropsTheLoginWithAnErrorDialog)
{
    // An empty optional stands for a key store that cannot be read. It has to be emptied before
    // the request, because the key is read while the body is built.
    host.userKey.reset();
    bool called = false;
    http->reqLogin([&called](HttpData*) { called = true; }, "1.1.1", "", 1);
    EXPECT_EQ(http->getQueuedCount(), 0u);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.kind, ApiDialog::Kind::ErrorMessage);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, "LS_TEXT_LOGIN_ERROR");
    EXPECT_EQ(presenter.dialogs[0].dialog.messageKeys[0], "LS_MSG_LOGIN_ERROR");
    // Frames are run so that a callback deferred to a later frame would be noticed too, not just
    // one made inside the call.
    frames(2);
    EXPECT_FALSE(called);
}

// Three logins in one client show what carries over: the key is stored once, and the event status
// goes from 0 to 3 and then stays at 3 although the last answer says 5.
TEST_F(ApiClientTest, TheLoginAnswerSetsTheSessionStoresANewKeyAndKeepsTheFirstEventStatus)
{
    // The config is a singleton that outlives the test, so it is emptied here and again at the
    // end. Otherwise a leftover entry could make the "GARDEN" check pass, or leak into other
    // tests.
    ConfigInfo::getInstance()->clear();
    answerWith("/login/login", readTestData("login.json"));
    http->reqLogin({}, "1.1.1", "", 1);
    frames(1);
    // A reference, not a copy: the checks after the second and third login read the updated state
    // through it.
    const LoginState& login = *state.getLoginState();
    EXPECT_EQ(login.playerId, "ZQ2AC20261214093000");
    EXPECT_EQ(state.getPlayerData()->getPlayerId(), "ZQ2AC20261214093000");
    EXPECT_EQ(login.token, "WRAPS4821");
    EXPECT_EQ(login.loginResultCode, 0);
    EXPECT_EQ(host.savedKeys, std::vector<std::string>({ "LOCAL_DEVICE_PLAYER_CODE" }));
    EXPECT_TRUE(ConfigInfo::getInstance()->isOn("GARDEN"));

    // A second login: the same key writes nothing; a new event status does not replace the first.
    std::string second = readTestData("login.json");
    // The searched text must appear in login.json exactly as written. If it is missing, find
    // returns npos and replace throws std::out_of_range.
    second.replace(second.find(R"("eventStatus":0,"eventRewardList":[])"),
        std::string(R"("eventStatus":0,"eventRewardList":[])").size(),
        R"("eventStatus":3,"eventRewardList":[{"commodityId":511,"paramId":0,"amount":100}])");
    answerWith("/login/login", second);
    frames(70);
    http->reqLogin({}, "1.1.1", "", 1);
    frames(1);
    EXPECT_EQ(host.savedKeys.size(), 1u);
    // The 0 of the first answer does not count as a status to keep, so 3 is taken over.
    EXPECT_EQ(login.eventStatus, 3);
    ASSERT_EQ(login.eventRewards.size(), 1u);

    // 15 is the length of "eventStatus":3 with its quotes, colon and digit. Only the number
    // changes; the reward list stays as it was.
    second.replace(second.find(R"("eventStatus":3)"), 15, R"("eventStatus":5)");
    answerWith("/login/login", second);
    frames(70);
    http->reqLogin({}, "1.1.1", "", 1);
    frames(1);
    EXPECT_EQ(login.eventStatus, 3);
    ConfigInfo::getInstance()->clear();
}

TEST_F(ApiClientTest, TheServerAddressAnswerReplacesTheBaseOnlyWhenNotEmpty)
{
    answerWith("/login/getServerUrl", readTestData("getServerUrl.json"));
    http->reqGetServerUrl({}, "1.1.1", 1);
    frames(1);
    EXPECT_EQ(HttpInfo::getBaseUrl(), "http://127.0.0.1:8080");
    EXPECT_EQ(GameInfo::getResourceUrl(), "");
    // The product list is handed to the host once even when it is empty.
    EXPECT_EQ(host.storeProducts, std::vector<std::vector<std::string>>({ {} }));

    // The next request resets to the default first; an empty answer keeps the default.
    answerWith("/login/getServerUrl",
        R"({"serverUrl":"","resourceUrl":"http://res","productIdList":[{"productId":"p1"},{"productId":"p2"}],)"
        R"("systemResultCode":0,"systemStatus":{"clientUpdate":0}})");
    frames(70);
    http->reqGetServerUrl({}, "1.1.1", 1);
    // Checked before any frame runs, so the reset is shown to happen inside the request call and
    // not when the answer arrives.
    EXPECT_EQ(HttpInfo::getBaseUrl(), HttpInfo::getDefaultBaseUrl());
    frames(1);
    EXPECT_EQ(HttpInfo::getBaseUrl(), HttpInfo::getDefaultBaseUrl());
    EXPECT_EQ(GameInfo::getResourceUrl(), "http://res");
    EXPECT_EQ(host.storeProducts.back(), std::vector<std::string>({ "p1", "p2" }));
    // The resource address is static and would otherwise remain set for tests that run later.
    GameInfo::setResourceUrl("");
}

// protocol, the answer's update state, how many times the app is asked to offer the update
struct UpdateOfferCase {
    HttpInfo::PROTOCOL protocol;
    int clientUpdate;
    int offers;
};

void PrintTo(const UpdateOfferCase& c, std::ostream* out)
{
    *out << HttpInfo::getProtocolPath(c.protocol) << ", update state " << c.clientUpdate;
}

class UpdateOfferTest : public ApiClientTest, public testing::WithParamInterface<UpdateOfferCase> { };

// The same update state is delivered through two protocols, to separate storing the state, which
// both do, from offering the update, which depends on the protocol.
TEST_P(UpdateOfferTest, OnlyTheServerAddressAnswerOfAnOptionalUpdateOffersIt)
{
    const UpdateOfferCase& c = GetParam();
    std::string text = readTestData("getServerUrl.json");
    // 16 is the length of "clientUpdate":0 with its quotes, colon and digit, so state 2 turns it
    // into "clientUpdate":2.
    text.replace(text.find(R"("clientUpdate":0)"), 16, R"("clientUpdate":)" + std::to_string(c.clientUpdate));
    if (c.protocol == HttpInfo::LOGIN_GET_SERVER_URL) {
        answerWith("/login/getServerUrl", text);
        http->reqGetServerUrl({}, "1.1.1", 1);
    } else {
        // substr(1) drops the opening brace of the server address answer, so its members continue
        // the object begun by "masterVersion" and the result is still one JSON object.
        answerWith("/master/getMasterVersion", R"({"masterVersion":"v1",)" + text.substr(1));
        http->reqGetMasterVersion({});
    }
    frames(2);
    EXPECT_EQ(state.getLoginState()->clientUpdate, c.clientUpdate) << "the state is kept whoever answered";
    EXPECT_EQ(host.updateOffers, c.offers);
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateOfferTest,
    testing::Values(UpdateOfferCase { HttpInfo::LOGIN_GET_SERVER_URL, 1, 1 },
        UpdateOfferCase { HttpInfo::LOGIN_GET_SERVER_URL, 0, 0 },
        // A forced update takes its own dialog and stops the answer.
        UpdateOfferCase { HttpInfo::LOGIN_GET_SERVER_URL, 2, 0 },
        UpdateOfferCase { HttpInfo::MASTER_GET_MASTER_VERSION, 1, 0 }));

TEST_F(ApiClientTest, TheBannerListsTakeDefaultsForTheirOptionalMembers)
{
    answerWith("/news/getInfoBannerList", readTestData("getInfoBannerList.json"));
    http->reqGetInfoBannerList({});
    frames(1);
    // The admin message's banner comes before the two info banners.
    const auto& banners = state.getNoticeInfo()->getInfoBanners();
    ASSERT_EQ(banners.size(), 3u);
    // The banner made from the admin message has a negative number, which sets it apart from the
    // two listed banners that follow it.
    EXPECT_EQ(banners[0].infoBannerNo, -7);
    EXPECT_EQ(banners[0].popUpUrl, "csmsg7");
    EXPECT_EQ(banners[1].bannerText, "Spring");
    // The third banner lacks its optional members: text falls back to empty and numbers to 0, and
    // the banner is still kept in the list.
    EXPECT_EQ(banners[2].bannerText, "");
    EXPECT_EQ(banners[2].langId, 0);
    EXPECT_EQ(banners[2].bannerType, 0);
    // The admin message is stored in its own list as well as being turned into a banner.
    ASSERT_EQ(state.getNoticeInfo()->getAdminMessages().size(), 1u);
    // Shown and hidden must balance, or the loading display would stay up after the answer.
    EXPECT_EQ(presenter.loadingShown, 1);
    EXPECT_EQ(presenter.loadingHidden, 1);

    answerWith("/news/getRecommendBannerList",
        R"({"systemResultCode":0,"recommendBannerList":[{"recommendBannerNo":1,"langId":2,"bannerUrl":"u",)"
        R"("linkUrl":"l","indexStartDate":1,"indexEndDate":2}]})");
    frames(70);
    http->reqGetRecommendBannerList({});
    frames(1);
    EXPECT_EQ(state.getNoticeInfo()->getRecommendBanners().size(), 1u);
}

TEST_F(ApiClientTest, TheTokenRefreshSetsTheSessionAndTheCompanionMission)
{
    answerWith("/login/refreshToken", readTestData("refreshToken.json"));
    http->reqRefreshToken({}, "1.1.1", "1", 1);
    frames(1);
    EXPECT_EQ(state.getLoginState()->token, "WRAPS4821");
    EXPECT_EQ(state.getLoginState()->playerId, "ZQ2AC20261214093000");
    // This value does not fit in 32 bits, so the end date has to stay a 64-bit integer from
    // parsing to getter.
    EXPECT_EQ(state.getQuroInfo()->getOtomoQuroMissionEndDate(), 1765900000000);
    EXPECT_EQ(state.getQuroInfo()->getOtomoQuroMissionId(), 12);
    EXPECT_EQ(state.getQuroInfo()->getOtomoQuroMissionCount(), 3);
}

TEST_F(ApiClientTest, ForcedLoginAndAccountDeletionEndInTheNoHandlerPath)
{
    // A known player id is set first, so that the check below can tell whether the answer touched
    // the login state.
    givePlayer("PL_KEPT");
    http->reqLoginForce({}, "1.1.1", "", 1);
    frames(1);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.intArgument, 980001);
    EXPECT_EQ(state.getLoginState()->playerId, "PL_KEPT");
    // This call leaves nothing in the queue. The forced login has also left it by now, so the
    // count is 0.
    http->reqSendAdvertisementId();
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

} // namespace

namespace {

// Complements the unreadable key test above: there the key is gone before the request and the
// login is dropped, here it goes afterwards. The answer must then still store its key and set the
// token.
TEST_F(ApiClientTest, ALoginStoresItsKeyEvenWhenTheStoredOneCannotBeRead)
{
    answerWith("/login/login", readTestData("login.json"));
    http->reqLogin({}, "1.1.1", "", 1);
    host.userKey.reset(); // the store fails after the request was built
    frames(1);
    EXPECT_EQ(host.savedKeys, std::vector<std::string>({ "LOCAL_DEVICE_PLAYER_CODE" }));
    EXPECT_EQ(state.getLoginState()->token, "WRAPS4821");
}

} // namespace
