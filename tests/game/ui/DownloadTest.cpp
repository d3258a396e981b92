// The batch downloader against a local HTTP server: all cached, continue on error or not, a second
// batch while one runs, skipped entries; and cached image paths.
#include "game/ui/CommonUtil.h"

#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Steps the scheduler by hand, since no main loop runs here and a batch's report arrives only
// through its updates. The condition is tested first, so one that already holds returns with no
// update. The limit is real time, while each update is told 1/60 second. With a condition that is
// never true it serves as a fixed wait, and its false result is then ignored.
bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0)
{
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        scheduler->update(1.0f / 60.0f);
    }
    return true;
}

class DownloadTest : public ::testing::Test {
protected:
    // The answer depends only on the requested path: one containing "missing" gets 404, any other
    // gets a body that repeats the path. A saved file thus tells which request filled it.
    DownloadTest()
        : server([](const testsupport::HttpRequestSeen& request) {
            testsupport::HttpReply reply;
            if (request.target.find("missing") != std::string::npos) {
                reply.status = 404;
                reply.reason = "Not Found";
            } else {
                reply.body = "png:" + request.target;
            }
            return reply;
        })
    {
    }
    // Points the temporary path at a folder of this test's own, so a file left by another test
    // cannot count as cached.
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? old : "";
        setenv("TMPDIR", tmp.str().c_str(), 1);
    }
    void TearDown() override
    {
        // A batch still running would report into this fixture and write below its folder, so it
        // has to end before TMPDIR is put back and the members are destroyed.
        pumpUntil([] { return !CommonUtil::isDownloadRunning(); }, 5);
        pumpUntil([] { return false; }, 0.05); // retired downloaders go
        if (oldTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp.c_str(), 1);
    }
    std::string path(const std::string& name) { return CommonUtil::getTemporaryPath() + name; }

    testsupport::LocalHttpServer server;
    testsupport::TempDir tmp;
    std::string oldTmp;
    std::vector<bool> reports;
    // Keeps every report in order, so the tests can check that a batch reports once as well as
    // what it says.
    std::function<void(bool)> record = [this](bool ok) { reports.push_back(ok); };
};

// The first entry has its file already, the second has no address and the third no target, so
// nothing is left to fetch. The report then comes during the call itself, which is why no pumping
// is needed before the check, and the server sees no request.
TEST_F(DownloadTest, AllCachedReportsAtOnce)
{
    fs::create_directories(CommonUtil::getTemporaryPath());
    testsupport::writeFile(path("a.png"), "cached");
    CommonUtil::downloadFile(
        { { server.url("/a.png"), path("a.png") }, { "", path("b.png") }, { server.url("/c.png"), "" } }, record,
        false);
    EXPECT_EQ(reports, std::vector<bool> { true });
    EXPECT_FALSE(CommonUtil::isDownloadRunning());
    EXPECT_EQ(server.requestCount(), 0);
}

// With the last argument true, a 404 in the middle neither stops the third file nor turns the
// report into a failure: it means the batch has ended, not that every file is there. Callers who
// need a certain file have to look for it.
TEST_F(DownloadTest, ContinueOnErrorEndsOnceAfterEveryTask)
{
    CommonUtil::downloadFile({ { server.url("/1.png"), path("1.png") }, { server.url("/missing.png"), path("m.png") },
                                 { server.url("/3.png"), path("3.png") } },
        record, true);
    EXPECT_TRUE(CommonUtil::isDownloadRunning());
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }));
    // Waits a little longer after the first report, so that a second one for the same batch would
    // be caught.
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(reports, std::vector<bool> { true });
    EXPECT_EQ(testsupport::readFile(path("1.png")), "png:/1.png");
    EXPECT_TRUE(fs::exists(path("3.png")));
    EXPECT_FALSE(fs::exists(path("m.png"))); // nothing a later batch would take as cached
}

// With the last argument false, the same 404 ends the batch with a single false and leaves it no
// longer running, so another one can start.
TEST_F(DownloadTest, AnErrorWithoutContinueEndsTheBatchAtOnce)
{
    CommonUtil::downloadFile({ { server.url("/missing.png"), path("m.png") } }, record, false);
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }));
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(reports, std::vector<bool> { false });
    EXPECT_FALSE(CommonUtil::isDownloadRunning());
    EXPECT_FALSE(fs::exists(path("m.png")));
}

TEST_F(DownloadTest, ASecondBatchWhileOneRunsIsRefused)
{
    std::vector<bool> second;
    CommonUtil::downloadFile({ { server.url("/1.png"), path("1.png") } }, record, false);
    CommonUtil::downloadFile(
        { { server.url("/2.png"), path("2.png") } }, [&](bool ok) { second.push_back(ok); }, false);
    // The refusal comes during the call, before any update. It reaches only the second callback;
    // the first batch goes on and reports true, and 2.png is never fetched.
    EXPECT_EQ(second, std::vector<bool> { false });
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<bool> { true });
    EXPECT_FALSE(fs::exists(path("2.png")));

    // A batch started from the first one's report runs on its own.
    reports.clear();
    CommonUtil::downloadFile(
        { { server.url("/4.png"), path("4.png") } },
        [&](bool ok) {
            reports.push_back(ok);
            CommonUtil::downloadFile({ { server.url("/5.png"), path("5.png") } }, record, false);
        },
        false);
    // For both reports to be true, the first batch must already count as finished when its
    // callback runs. If it still counted as running, the batch started inside would be refused and
    // the list would read true, false.
    ASSERT_TRUE(pumpUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<bool> { true, true }));
}

// The name is what follows the last slash, or the whole text if there is none, and it must contain
// ".png". So "a.png/.." yields "..", which is refused, and "a.png/" yields an empty name, refused
// too. A query is kept as part of the file name.
TEST(CachedImagePath, PlainFileNamesOnly)
{
    const std::string tmp = CommonUtil::getTemporaryPath();
    struct Case {
        const char* url;
        std::string path;
    };
    const Case cases[] = {
        { "https://cdn.example/banner/sale_01.png", tmp + "sale_01.png" },
        { "sale.png", tmp + "sale.png" },
        { "https://cdn.example/banner/sale_01.jpg", "" },
        { "https://cdn.example/a.png/..", "" },
        { "https://cdn.example/a.png/", "" },
        { "https://cdn.example/x.png?v=2", tmp + "x.png?v=2" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtil::getCachedImagePath(c.url), c.path) << c.url;
    // Paths are made by plain joining, here and in the fixture's path(), so the folder has to end
    // in a slash.
    EXPECT_EQ(tmp.back(), '/');
}

} // namespace
