// The platform bridge: device names, folders, the one-later-answer rule of every callback, the
// album, addresses, the Game Center notice and the stand-ins' state file.
#include "tests/game/app/PlatformFixture.h"

#include "engine/core/CCValue.h"
#include "engine/core/CCEvent.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using apptest::PlatformFixture;
namespace fs = std::filesystem;

// --- Device names ----------------------------------------------------------------------------------

struct DeviceCase {
    const char* machine;
    // Compared verbatim, blanks included: "iPad 1 " ends in a space, so trimming the display name
    // would fail that row.
    const char* name;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of DeviceCase. A failing row then shows its identifier instead of the raw bytes of two pointers.
void PrintTo(const DeviceCase& c, std::ostream* out)
{
    *out << '"' << c.machine << '"';
}

// Needs no platform fixture, because the mapping under test takes the identifier as its argument
// and asks no backend.
class DeviceNameTest : public ::testing::TestWithParam<DeviceCase> { };

// The table holds three outcomes. A known identifier gives its display name, x86_64 and arm64 are
// wrapped as Simulator(...), and an identifier without an entry, such as iPhone99,9 or the empty
// string, comes back unchanged.
TEST_P(DeviceNameTest, MapsTheMachineIdentifier)
{
    EXPECT_EQ(CommonPlatform::deviceModelNameFor(GetParam().machine), GetParam().name);
}

// Columns: machine identifier, display name.
INSTANTIATE_TEST_SUITE_P(Table, DeviceNameTest,
    ::testing::Values(DeviceCase { "iPhone14,2", "iPhone 13 Pro" }, DeviceCase { "iPad1,1", "iPad 1 " },
        DeviceCase { "x86_64", "Simulator(x86_64)" }, DeviceCase { "arm64", "Simulator(arm64)" },
        DeviceCase { "iPhone1,2", "iPhone" }, DeviceCase { "iPad14,2", "iPad mini 6 WiFi+Cellular" },
        DeviceCase { "iPad6,3", "iPad Pro 9.7inch WiFi" }, DeviceCase { "iPad16,6", "iPad Pro (12.9-inch 7th Gen)" },
        DeviceCase { "iPhone99,9", "iPhone99,9" }, DeviceCase { "", "" }));

// A backend that counts how often the folders are asked for.
class CountingBackend : public LinuxPlatformBackend {
public:
    using LinuxPlatformBackend::LinuxPlatformBackend;
    // The three folder overrides count and then forward, so the test still gets real directories
    // that it can look up on disk.
    std::string cachesFolder() override
    {
        ++asked;
        return LinuxPlatformBackend::cachesFolder();
    }
    std::string temporaryFolder() override
    {
        ++asked;
        return LinuxPlatformBackend::temporaryFolder();
    }
    std::string libraryFolder() override
    {
        ++asked;
        return LinuxPlatformBackend::libraryFolder();
    }
    // One total for all three folders. It reaches 3 when caches, temporary and library are each
    // asked for once.
    int asked = 0;
};

using CommonPlatformTest = PlatformFixture;

TEST_F(CommonPlatformTest, DeviceAndSystemOfTheDesktop)
{
    EXPECT_EQ(CommonPlatform::getSystemName(), "Linux");
    // The version depends on the host, so the test can only ask that there is one.
    EXPECT_FALSE(CommonPlatform::getSystemVersion().empty());
    // The machine name varies with the host too. The model name is therefore checked against the
    // same mapping applied to the machine name, not against a fixed text.
    EXPECT_EQ(
        CommonPlatform::getDeviceModelName(), CommonPlatform::deviceModelNameFor(CommonPlatform::getMachineName()));
}

TEST_F(CommonPlatformTest, FoldersEndInASlashExistAndAreAskedForOnce)
{
    // The test keeps its own shared pointer, so that the counter can still be read after the
    // platform has been handed the backend.
    auto backend = std::make_shared<CountingBackend>(folders());
    CommonPlatform::setBackend(backend);
    const std::vector<std::function<std::string()>> getters
        = { CommonPlatform::getCachesPath, CommonPlatform::getTemporaryPath, CommonPlatform::getLibraryPath };
    for (const auto& get : getters) {
        const std::string first = get();
        // Must stop the test here, since back() on an empty string is undefined.
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.back(), '/');
        EXPECT_TRUE(fs::is_directory(first)) << first;
        // This second call is the one that must not reach the backend: it has to return the
        // remembered path.
        EXPECT_EQ(get(), first);
    }
    // Six getter calls have been made by now, two for each folder, but only the first of each pair
    // may have been counted.
    EXPECT_EQ(backend->asked, 3);
    EXPECT_EQ(CommonPlatform::getLibraryPath(), folders().writable + "Library/");
}

// --- Every operation with a callback: one answer, on a later frame, on the main thread ------------

struct LaterCase {
    // Printed with each failed check, as the loop runs all the operations through the same lines.
    const char* name;
    // Starts the operation; the operation must call done once.
    std::function<void(std::function<void()> done)> start;
};

TEST_F(CommonPlatformTest, EveryCallbackIsAnsweredOnceOnALaterFrameOnTheMainThread)
{
    // The first album case needs a file that exists, and the second adds ".none" to the same path
    // to reach the failure. Both must answer.
    fs::create_directories(root() / "in");
    testsupport::writeFile(root() / "in" / "a.png", "png");
    const std::string picture = (root() / "in" / "a.png").string();
    // Each entry adapts one callback signature to the plain done() and drops the value, because
    // only the number, time and thread of the answers matter here.
    const std::vector<LaterCase> cases = {
        { "saveImageToAlbum", [&](auto done) { CommonPlatform::saveImageToAlbum(picture, [done](int) { done(); }); } },
        { "saveImageToAlbum missing",
            [&](auto done) { CommonPlatform::saveImageToAlbum(picture + ".none", [done](int) { done(); }); } },
        { "openReviewGuide", [](auto done) { CommonPlatform::openReviewGuide(done); } },
        { "signInWithApple",
            [](auto done) { CommonPlatform::signInWithApple([done](const std::string&) { done(); }); } },
        { "fetchNetworkTime",
            [](auto done) {
                // Success and failure both lead to done, so an operation that called the two of
                // them would count 2 and fail.
                CommonPlatform::fetchNetworkTime([done](std::int64_t) { done(); }, [done](std::int64_t) { done(); });
            } },
        { "isNotificationAuthorized",
            [](auto done) { CommonPlatform::isNotificationAuthorized([done](bool) { done(); }); } },
        { "startPurchase",
            [](auto done) { CommonPlatform::startPurchase("p1", [done](int, const std::string&) { done(); }); } },
        { "setUpProductPriceInfo",
            [](auto done) { CommonPlatform::setUpProductPriceInfo({ "p1" }, [done](int) { done(); }); } },
        { "showMessage", [](auto done) { CommonPlatform::showMessage("LS_TEXT_A", "LS_TEXT_B", done); } },
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const LaterCase& c : cases) {
        // Both variables live for one round and the callback holds them by reference. An answer
        // has to arrive within the frames below, before the next round begins.
        int calls = 0;
        bool onMain = true;
        c.start([&] {
            ++calls;
            // Once false, this stays false, so a single answer on another thread is not hidden by
            // a later one on the main thread.
            onMain = onMain && std::this_thread::get_id() == mainThread;
        });
        EXPECT_EQ(calls, 0) << c.name << " answered inside the call";
        frames(4);
        EXPECT_EQ(calls, 1) << c.name;
        // These extra frames give a repeated answer the time to show up. Without them a second
        // call could go unseen.
        frames(4);
        EXPECT_EQ(calls, 1) << c.name << " answered twice";
        // The flag starts out true and would also pass with no answer at all, so it means
        // something only together with the count of 1 above.
        EXPECT_TRUE(onMain) << c.name;
    }
}

TEST_F(CommonPlatformTest, ACallMadeFromADeliveredAnswerIsAnsweredOnALaterFrameStill)
{
    // Stays -1 if the inner answer never comes, which fails the check at the end just as an answer
    // in the same frame does.
    int second = -1;
    int frameCount = 0;
    CommonPlatform::openReviewGuide([&] {
        // Copied into the inner callback, because this local is gone by the time that callback
        // runs.
        const int askedAt = frameCount;
        CommonPlatform::openReviewGuide([&, askedAt] { second = frameCount - askedAt; });
    });
    for (int i = 0; i < 8; ++i) {
        frame();
        // Counted after the frame, so everything delivered inside one frame sees the same number.
        // If the outer answer comes in the first frame, askedAt is 0. An inner answer in that same
        // frame gives 0 - 0 = 0 and fails, while one in the next frame gives 1 - 0 = 1.
        ++frameCount;
    }
    EXPECT_GE(second, 1);
}

TEST_F(CommonPlatformTest, EverySignInIsAnsweredAndTheStandInsAnswerNothingAvailable)
{
    std::vector<std::string> answers;
    CommonPlatform::signInWithApple([&](const std::string& token) { answers.push_back("first" + token); });
    // Asked while the first request is still waiting. It must neither replace that request nor be
    // dropped, and the answers keep the order of the calls.
    CommonPlatform::signInWithApple([&](const std::string& token) { answers.push_back("second" + token); });
    frames(4);
    EXPECT_EQ(answers, (std::vector<std::string> { "first", "second" }));
    EXPECT_FALSE(CommonPlatform::isSignInWithAppleAvailable());
    EXPECT_FALSE(CommonPlatform::isGameCenterAuthenticated());
    EXPECT_EQ(CommonPlatform::getGameCenterDisplayName(), "");
    EXPECT_EQ(CommonPlatform::getLocalPlayerName(), "");
}

TEST_F(CommonPlatformTest, NetworkTimeIsTheClockSeamsTimeInMilliseconds)
{
    std::int64_t got = 0;
    // The value -99 marks the failure callback, so a wrong road can be told from a missing answer,
    // which would leave 0.
    CommonPlatform::fetchNetworkTime([&](std::int64_t ms) { got = ms; }, [&](std::int64_t) { got = -99; });
    frames(4);
    // The fixture's time of 1'700'000'000 seconds, times 1000. The album and notification tests
    // below count from the same moment.
    EXPECT_EQ(got, 1'700'000'000'000);
}

// A double for the roads the stand-ins never take.
class AccountsBackend : public LinuxPlatformBackend {
public:
    using LinuxPlatformBackend::LinuxPlatformBackend;
    // No value stands for a failed time request and sends fetchNetworkTime down its failure
    // callback.
    std::optional<std::int64_t> networkTimeMilliseconds() override { return std::nullopt; }
    std::string signInWithApple() override { return "token-1"; }
    // With a player already signed in, gameCenterAuth has nothing to wait for and can answer at
    // once.
    bool isGameCenterAuthenticated() override { return true; }
    std::string gameCenterDisplayName() override { return "Quro"; }
};

TEST_F(CommonPlatformTest, AFailedTimeCallsOnlyTheFailureWithMinusOneAndAGrantedSignInHandsTheToken)
{
    CommonPlatform::setBackend(std::make_shared<AccountsBackend>(folders()));
    std::vector<std::int64_t> success, failure;
    CommonPlatform::fetchNetworkTime(
        [&](std::int64_t ms) { success.push_back(ms); }, [&](std::int64_t ms) { failure.push_back(ms); });
    std::string token;
    CommonPlatform::signInWithApple([&](const std::string& t) { token = t; });
    bool signedIn = false;
    CommonPlatform::gameCenterAuth([&] { signedIn = true; });
    // This answer is the exception to the later-frame rule: no frame has run yet when it is
    // checked.
    EXPECT_TRUE(signedIn) << "a signed-in player is answered before the call returns";
    frames(4);
    // Exactly one of the two callbacks may run, so the success list must stay empty while the
    // failure list holds one entry.
    EXPECT_TRUE(success.empty());
    EXPECT_EQ(failure, std::vector<std::int64_t> { -1 });
    EXPECT_EQ(token, "token-1");
    EXPECT_EQ(CommonPlatform::getGameCenterDisplayName(), "Quro");
}

TEST_F(CommonPlatformTest, GameCenterShowsOneNoticeAtATimeAndTheTitlesAuthStaysSilent)
{
    // The presenter stores each close function instead of calling it. A notice therefore counts as
    // standing until the test closes it.
    std::vector<std::function<void()>> open;
    CommonPlatform::setMessagePresenter([&](const std::string& text, const std::string&, std::function<void()> close, const std::string&) {
        EXPECT_EQ(text, "LS_TEXT_GAMECENTER_NOT_AUTHENTICATED_TEXT");
        open.push_back(std::move(close));
    });
    bool signedIn = false;
    CommonPlatform::gameCenterAuth([&] { signedIn = true; });
    // The sign-in request of the title shows no notice when there is no player. Only the ranking
    // does.
    EXPECT_TRUE(open.empty());
    CommonPlatform::gameCenterRanking("01");
    CommonPlatform::gameCenterRanking("01");
    // Two ranking calls, one notice: the second call finds the first notice still open. The test
    // must stop here if the list is empty, because front() is used next.
    ASSERT_EQ(open.size(), 1u);
    // Closing the first notice frees the way, so the next ranking call shows a new one and the
    // list grows to 2.
    open.front()();
    CommonPlatform::gameCenterRanking("01");
    EXPECT_EQ(open.size(), 2u);
    frames(4);
    // Without a signed-in player the callback is not called at all, not even on a later frame.
    EXPECT_FALSE(signedIn);
}

// --- Album ---------------------------------------------------------------------------------------------

TEST_F(CommonPlatformTest, TheAlbumKeepsACopyUnderTheTimeNameAndNeverReplacesOne)
{
    testsupport::writeFile(root() / "shot.png", "first");
    const std::string source = (root() / "shot.png").string();
    std::vector<int> results;
    CommonPlatform::saveImageToAlbum(source, [&](int r) { results.push_back(r); });
    // The source is overwritten before any frame runs. The album must still end up with "first",
    // which shows that the copy is made inside the call and only the answer waits.
    testsupport::writeFile(root() / "shot.png", "second");
    // The clock has not moved, so this copy gets the same time name and has to take the "-1"
    // suffix instead of replacing the first.
    CommonPlatform::saveImageToAlbum(source, [&](int r) { results.push_back(r); });
    CommonPlatform::saveImageToAlbum(
        source, [&](int r) { results.push_back(r); }, "../../escape.png");
    CommonPlatform::saveImageToAlbum(source + "-missing", [&](int r) { results.push_back(r); });
    frames(4);
    // 0 means saved and 1 means failed, in the order of the calls. The last one had no source
    // file.
    EXPECT_EQ(results, (std::vector<int> { 0, 0, 0, 1 }));

    // Built with the local time zone of the host, since the album names its files in local time. A
    // fixed text would hold in one zone only.
    const std::tm t = [] {
        std::time_t s = 1'700'000'000;
        std::tm f {};
        localtime_r(&s, &f);
        return f;
    }();
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0. In UTC the fixture's time gives 123 + 1900 and
    // 10 + 1, so the name is quro_2023-11-14-22-13-20.
    std::snprintf(name, sizeof name, "quro_%d-%02d-%02d-%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
        t.tm_hour, t.tm_min, t.tm_sec);
    const fs::path album = folders().pictures;
    EXPECT_EQ(testsupport::readFile(album / (std::string(name) + ".png")), "first");
    EXPECT_EQ(testsupport::readFile(album / (std::string(name) + "-1.png")), "second");
    // Only the last part of a given name is used: "../../escape.png" lands in the album as
    // escape.png.
    EXPECT_TRUE(fs::exists(album / "escape.png"));
    EXPECT_FALSE(fs::exists(root() / "escape.png"));
}

// --- Addresses and sharing ---------------------------------------------------------------------------

TEST_F(CommonPlatformTest, OnlyWebAddressesReachTheDesktop)
{
    struct UrlCase {
        const char* url;
        bool opens;
    };
    // Columns: address, whether the desktop may take it.
    const UrlCase cases[] = { { "https://example.com/a b", true }, { "http://example.com", true },
        { "instagram://app", false }, { "file:///etc/passwd", false }, { "-x https://a", false }, { "", false },
        { "javascript:alert(1)", false } };
    for (const UrlCase& c : cases)
        EXPECT_EQ(CommonPlatform::canOpenUrl(c.url), c.opens) << c.url;
    // Opening applies the rule again by itself, so a caller that skips canOpenUrl is refused too.
    EXPECT_FALSE(CommonPlatform::openUrl("instagram://app"));
    EXPECT_FALSE(CommonPlatform::openUrlAndNotify("ftp://example.com"));
}

TEST_F(CommonPlatformTest, InstagramFailsWithItsMessageAndEveryTwitterPostEndsCancelled)
{
    std::vector<std::string> events;
    for (const char* name : { "event_SNS_Result", "event_ShareToSNS", "event_ShareCancel" })
        _dispatcher->addCustomEventListener(name, [&events, name](engine::EventCustom* event) {
            // The outcome comes as the map the typed listeners read (a bare flag crashed them).
            const auto* payload = static_cast<const engine::ValueMap*>(event->getUserData());
            // A payload that is absent or has no isSucceed leaves the bare name. That is how
            // event_ShareCancel appears in the lists below.
            std::string text = name;
            if (payload != nullptr && payload->count("isSucceed") != 0)
                text += payload->at("isSucceed").asBool() ? " true" : " false";
            events.push_back(text);
        });
    std::vector<std::string> messages;
    // This presenter ignores the close function, so each notice stands until the end of the test.
    CommonPlatform::setMessagePresenter([&](const std::string& text, const std::string& title, std::function<void()>, const std::string&) {
        messages.push_back(text + "/" + title);
    });

    CommonPlatform::postToInstagram("text", "image.png");
    CommonPlatform::openInstagram();
    EXPECT_EQ(messages, std::vector<std::string> { "LS_MSG_NEED_INSTAGRAM/LS_TEXT_POSTING_ERROR" });
    // The sharing notice appears although the Instagram one is still open, so one standing notice
    // does not hold back a different one. The invitation that follows adds nothing, because its
    // notice is already up.
    CommonPlatform::postToTwitter("text", "image.png");
    CommonPlatform::postInviteToTwitter("invite", "QuroShare.png");
    // The two events so far are the Instagram results, sent within the call. The two cancelled
    // posts follow during the frames below.
    EXPECT_EQ(events.size(), 2u) << "the posts' outcome comes later";
    // The player hears that nothing went out, once while that notice stands.
    EXPECT_EQ(messages,
        (std::vector<std::string> {
            "LS_MSG_NEED_INSTAGRAM/LS_TEXT_POSTING_ERROR", "LS_MSG_SHARE_ERROR/LS_TEXT_POSTING_ERROR" }));
    frames(4);
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "event_SNS_Result false", "event_ShareToSNS false", "event_ShareCancel", "event_ShareCancel" }));
}

// What the desktop cannot do tells the player so: every share (nothing goes out) and every way to
// the system's settings (there are none). A closed notice lets the next call tell again.
TEST_F(CommonPlatformTest, EveryStandInThatDoesNothingTellsThePlayer)
{
    std::vector<std::string> told;
    std::vector<std::function<void()>> open;
    CommonPlatform::setMessagePresenter([&](const std::string& text, const std::string& title, std::function<void()> close, const std::string&) {
        told.push_back(text + "/" + title);
        open.push_back(std::move(close));
    });
    const char* const shared = "LS_MSG_SHARE_ERROR/LS_TEXT_POSTING_ERROR";
    const char* const noSettings = "LS_MSG_NO_SETTINGS_PAGE/LS_TEXT_NO_SETTINGS_PAGE";
    // Columns: the call, what the player is told.
    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        { "image", [] { CommonPlatform::shareImage("card.png"); }, shared },
        { "text", [] { CommonPlatform::shareTextWithSubject("subject", "text"); }, shared },
        { "post", [] { CommonPlatform::postToTwitter("text", "card.png"); }, shared },
        { "invitation", [] { CommonPlatform::postInviteToTwitter("invite", "card.png"); }, shared },
        { "app settings", [] { CommonPlatform::openAppSettings(); }, noSettings },
        { "settings if possible", [] { CommonPlatform::openSettingsIfPossible(); }, noSettings },
    };
    for (const auto& c : cases) {
        // Cleared for each row, while the close functions pile up. The newest one, at the back,
        // belongs to the row at hand.
        told.clear();
        c.call();
        c.call();
        EXPECT_EQ(told, std::vector<std::string> { c.message }) << c.name << ": one notice while it stands";
        ASSERT_FALSE(open.empty()) << c.name;
        // The first four rows share one notice and the last two another. Left open, it would keep
        // the next row silent and its list empty.
        open.back()();
    }
    // The two posts still owe their event_ShareCancel, which comes on a later frame.
    frames(4);
}

TEST_F(CommonPlatformTest, TheOtherAudioHintIsOffOnTheDesktop)
{
    CommonPlatform::refreshOtherAudioHint();
    EXPECT_FALSE(CommonPlatform::isOtherAudioPlaying());
}

// --- Notification state file ---------------------------------------------------------------------------

TEST_F(CommonPlatformTest, PermissionAndScheduleLiveInTheStateFile)
{
    // Starts as true, so the false below proves that an answer came.
    bool authorized = true;
    CommonPlatform::isNotificationAuthorized([&](bool a) { authorized = a; });
    frames(4);
    EXPECT_FALSE(authorized);
    CommonPlatform::registerUserNotifications();
    // This query and isNotificationAuthorized read the same permission. It turned true through
    // registerUserNotifications alone.
    CommonPlatform::getNotificationAuthorized([&](bool a) { authorized = a; });
    frames(4);
    EXPECT_TRUE(authorized);

    // The arguments are text, delay in seconds and id. A delay of 100 is stored as the absolute
    // time 1'700'000'100.
    CommonPlatform::scheduleLocalNotification("back soon", 100, 3);
    CommonPlatform::scheduleLocalNotification("other", 50, 1);
    // A separate backend object reads the state, so what it finds must have gone through the file
    // and not through memory.
    auto backend = makeBackend();
    LinuxPlatformBackend::NotificationState state = backend->loadNotificationState();
    ASSERT_EQ(state.scheduled.size(), 2u);
    // Entries keep the order in which they were scheduled, not the order of firing: id 3 at +100
    // stands before id 1 at +50.
    EXPECT_EQ(state.scheduled[0].id, 3);
    EXPECT_EQ(state.scheduled[0].fireTime, 1'700'000'000 + 100);
    EXPECT_EQ(state.scheduled[0].text, "back soon");
    CommonPlatform::cancelLocalNotifications(3);
    state = backend->loadNotificationState();
    ASSERT_EQ(state.scheduled.size(), 1u);
    EXPECT_EQ(state.scheduled[0].id, 1);
}

TEST_F(CommonPlatformTest, AnUnreadableStateFileIsMovedAsideAndReported)
{
    auto backend = makeBackend();
    const std::string path = backend->notificationFilePath();
    // Cut-off text, a list instead of an object, a number for the permission, a text for an id,
    // and bytes that are no JSON at all. One wrong field is enough to reject the whole file.
    const char* damaged[] = { "{", "[]", "{\"authorized\":1}", "{\"scheduled\":[{\"id\":\"x\"}]}", "\xff\xfe" };
    for (const char* text : damaged) {
        // Emptied every round, as the file moved aside in the round before would otherwise be
        // counted again.
        fs::remove_all(folders().writable);
        fs::create_directories(folders().writable);
        testsupport::writeFile(path, text);
        // This question makes the backend read the file, and a damaged one counts as no
        // permission. The same backend serves all rounds, so it must read anew each time.
        EXPECT_FALSE(backend->isNotificationAuthorized()) << text;
        EXPECT_FALSE(fs::exists(path)) << text;
        // Counts names that begin with the usual file name, which rfind from position 0 tests. The
        // original is gone by now, so the one match is the renamed file.
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(folders().writable))
            aside += entry.path().filename().string().rfind(LinuxPlatformBackend::kNotificationFileName, 0) == 0;
        EXPECT_EQ(aside, 1) << text;
    }
}

} // namespace
