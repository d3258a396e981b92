// Downloader against the local scripted server: argument errors, the ".tmp" file and its rename,
// failures that keep the old file, resuming, the running-task limit, timeouts and destruction.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "engine/network/CCDownloadResume.h"
#include "engine/network/CCDownloader.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

using namespace engine::network;
using testsupport::HttpReply;
using testsupport::HttpRequestSeen;
using testsupport::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

struct Report {
    std::string id;
    int code = 0;
    int internal = 0;
    std::string text;
    std::vector<unsigned char> data;
};

// Records every callback of one downloader.
struct Recorder {
    std::vector<Report> finished;
    std::vector<std::array<std::int64_t, 3>> progress;

    void attach(Downloader& downloader)
    {
        downloader.onTaskError = [this](const DownloadTask& task, int code, int internal, const std::string& text) {
            finished.push_back({ task.identifier, code, internal, text, {} });
        };
        downloader.onFileTaskSuccess = [this](const DownloadTask& task) {
            finished.push_back({ task.identifier, 0, 0, "", {} });
        };
        downloader.onDataTaskSuccess = [this](const DownloadTask& task, std::vector<unsigned char>& data) {
            finished.push_back({ task.identifier, 0, 0, "", data });
        };
        downloader.onTaskProgress = [this](const DownloadTask&, std::int64_t a, std::int64_t b, std::int64_t c) {
            progress.push_back({ a, b, c });
        };
    }
    bool waitFor(std::size_t count, double seconds = 10.0)
    {
        return nettest::pumpUntil([&] { return finished.size() >= count; }, seconds);
    }
};

std::string content(std::size_t size, char seed)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(seed + static_cast<char>(i % 23));
    return text;
}

// A resource with an ETag that honours "Range" with a matching "If-Range".
HttpReply resource(const HttpRequestSeen& request, const std::string& body, const std::string& etag)
{
    HttpReply reply;
    reply.headers = { { "ETag", etag } };
    const std::string range = request.header("range");
    if (!range.empty() && request.header("if-range") == etag) {
        const std::size_t from = std::stoul(range.substr(6));
        reply.status = 206;
        reply.reason = "Partial Content";
        reply.headers.push_back({ "Content-Range",
            "bytes " + std::to_string(from) + "-" + std::to_string(body.size() - 1) + "/"
                + std::to_string(body.size()) });
        reply.body = body.substr(from);
    } else {
        reply.body = body;
    }
    return reply;
}

class DownloaderTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return home.dir().str() + name; }

    testsupport::ScopedHome home;
    Recorder recorder;
};

} // namespace

TEST_F(DownloaderTest, EmptyUrlOrPathFailsBeforeTheCallReturns)
{
    Downloader downloader;
    recorder.attach(downloader);
    // Columns: URL, storage path (null for a data task), expected text.
    struct Case {
        const char* url;
        const char* storage;
        const char* text;
    };
    const Case cases[] = {
        { "", nullptr, "URL or is empty." },
        { "", "a.bin", "URL or storage path is empty." },
        { "http://127.0.0.1:9/x", "", "URL or storage path is empty." },
    };
    for (const Case& c : cases) {
        recorder.finished.clear();
        const auto task = c.storage == nullptr ? downloader.createDownloadDataTask(c.url, "id")
                                               : downloader.createDownloadFileTask(c.url, c.storage, "id");
        EXPECT_EQ(task, nullptr);
        ASSERT_EQ(recorder.finished.size(), 1u) << c.text;
        EXPECT_EQ(recorder.finished[0].code, DownloadTask::ERROR_INVALID_PARAMS);
        EXPECT_EQ(recorder.finished[0].internal, 0);
        EXPECT_EQ(recorder.finished[0].text, c.text);
    }
}

TEST_F(DownloaderTest, FileTaskReplacesTheFileThroughItsTmpFile)
{
    const std::string body = content(200000, 'a');
    LocalHttpServer server([&](const HttpRequestSeen& request) { return resource(request, body, "\"v1\""); });
    testsupport::writeFile(path("dl/file.bin"), "old");
    testsupport::writeFile(path("dl/file.bin.tmp"), "stale resume file of nobody");
    Downloader downloader;
    recorder.attach(downloader);
    // Columns: storage path as given, where it lands.
    const std::pair<std::string, std::string> cases[] = {
        { path("dl/file.bin"), path("dl/file.bin") },
        { "rel/other.bin", path("rel/other.bin") },
        { "file://" + path("abs.bin"), path("abs.bin") },
    };
    for (const auto& [storage, target] : cases) {
        recorder.finished.clear();
        recorder.progress.clear();
        const auto task = downloader.createDownloadFileTask(server.url("/f"), storage, "f");
        ASSERT_NE(task, nullptr);
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.finished[0].code, 0) << recorder.finished[0].text;
        EXPECT_EQ(testsupport::readFile(target), body) << storage;
        EXPECT_FALSE(fs::exists(target + ".tmp"));
        ASSERT_FALSE(recorder.progress.empty());
        std::int64_t sum = 0;
        for (const auto& p : recorder.progress)
            sum += p[0];
        EXPECT_EQ(sum, 200000);
        EXPECT_EQ(recorder.progress.back()[1], 200000);
        EXPECT_EQ(recorder.progress.back()[2], 200000);
    }
}

TEST_F(DownloaderTest, FailuresKeepTheOldFile)
{
    const std::string body = content(50000, 'k');
    LocalHttpServer server([&](const HttpRequestSeen& request) {
        HttpReply reply = resource(request, body, "\"cut\"");
        if (request.target == "/missing") {
            reply.status = 404;
            reply.body = "not here";
        }
        if (request.target == "/cut")
            reply.cutAfter = 20000;
        if (request.target == "/short")
            reply.contentLength = 60000, reply.cutAfter = 50000;
        return reply;
    });
    Downloader downloader;
    recorder.attach(downloader);
    // Columns: path on the server, internal code is zero, text start, resume file left.
    struct Case {
        const char* target;
        bool internalZero;
        const char* text;
        bool resumeLeft;
    };
    const Case cases[] = {
        { "/missing", true, "Downloader: Failed to download ", false },
        { "/cut", false, "", true },
        { "/short", false, "", true },
    };
    for (const Case& c : cases) {
        testsupport::writeFile(path("keep.bin"), "the good old file");
        fs::remove(path("keep.bin.tmp"));
        recorder.finished.clear();
        downloader.createDownloadFileTask(server.url(c.target), path("keep.bin"), "k");
        ASSERT_TRUE(recorder.waitFor(1));
        const Report& report = recorder.finished[0];
        EXPECT_EQ(report.code, DownloadTask::ERROR_IMPL_INTERNAL) << c.target;
        EXPECT_EQ(report.internal == 0, c.internalZero) << c.target;
        EXPECT_EQ(report.text.rfind(c.text, 0), 0u) << report.text;
        EXPECT_EQ(testsupport::readFile(path("keep.bin")), "the good old file") << c.target;
        EXPECT_EQ(fs::exists(path("keep.bin.tmp")), c.resumeLeft) << c.target;
    }
    recorder.finished.clear();
    downloader.createDownloadFileTask(server.url("/missing"), path("keep.bin"), "k");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.finished[0].text,
        "Downloader: Failed to download " + server.url("/missing") + " with status code (404)");
}

TEST_F(DownloaderTest, ADestinationThatCannotBeReplacedFailsWithMinusTwo)
{
    LocalHttpServer server([](const HttpRequestSeen&) {
        HttpReply reply;
        reply.body = "new content";
        return reply;
    });
    testsupport::writeFile(path("taken/inside.txt"), "a folder stands where the file should go");
    Downloader downloader;
    recorder.attach(downloader);
    downloader.createDownloadFileTask(server.url("/f"), path("taken"), "d");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.finished[0].code, DownloadTask::ERROR_FILE_OP_FAILED);
    EXPECT_NE(recorder.finished[0].internal, 0);
    EXPECT_FALSE(recorder.finished[0].text.empty());
    EXPECT_EQ(testsupport::readFile(path("taken/inside.txt")), "a folder stands where the file should go");
    EXPECT_FALSE(fs::exists(path("taken.tmp")));
}

TEST_F(DownloaderTest, ResumesOnlyWhatTheServerConfirms)
{
    const std::string body = content(80000, 'r');
    std::string etag = "\"same\"";
    bool cut = true;
    bool ignoreIfRange = false;
    LocalHttpServer server([&](const HttpRequestSeen& request) {
        HttpRequestSeen seen = request;
        if (ignoreIfRange)
            seen.headers["if-range"] = etag; // a server that answers ranges blindly
        HttpReply reply = resource(seen, body, etag);
        if (cut)
            reply.cutAfter = 30000;
        return reply;
    });
    Downloader downloader;
    recorder.attach(downloader);
    // Columns: ETag of the second answer, whether the server ignores If-Range, Range asked, 206 used.
    struct Case {
        const char* secondEtag;
        bool blind;
        std::size_t resumedFrom; // 0: the whole file came again
    };
    const Case cases[] = { { "\"same\"", false, 30000 }, { "\"changed\"", false, 0 }, { "\"changed\"", true, 0 } };
    for (const Case& c : cases) {
        fs::remove(path("r.bin"));
        fs::remove(path("r.bin.tmp"));
        etag = "\"same\"";
        cut = true;
        ignoreIfRange = false;
        recorder.finished.clear();
        downloader.createDownloadFileTask(server.url("/r"), path("r.bin"), "r");
        ASSERT_TRUE(recorder.waitFor(1));
        resume::ResumeInfo info;
        ASSERT_TRUE(resume::readResumeFile(path("r.bin.tmp"), &info));
        EXPECT_EQ(info.bytes, 30000u);
        EXPECT_EQ(info.url, server.url("/r"));

        etag = c.secondEtag;
        cut = false;
        ignoreIfRange = c.blind;
        const int before = server.requestCount();
        recorder.finished.clear();
        downloader.createDownloadFileTask(server.url("/r"), path("r.bin"), "r");
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.finished[0].code, 0) << recorder.finished[0].text;
        EXPECT_EQ(testsupport::readFile(path("r.bin")), body) << c.secondEtag;
        const auto requests = server.requests();
        EXPECT_EQ(requests[before].header("range"), "bytes=30000-");
        const bool restarted = requests.size() > static_cast<std::size_t>(before + 1);
        EXPECT_EQ(restarted, c.blind) << "a blind range answer with another validator starts over";
        EXPECT_FALSE(fs::exists(path("r.bin.tmp")));
    }
}

TEST_F(DownloaderTest, TenTasksNeverRunMoreThanSixAtOnce)
{
    LocalHttpServer server([](const HttpRequestSeen& request) {
        HttpReply reply;
        reply.bodyDelayMs = 150;
        reply.body = "file " + request.target;
        return reply;
    });
    Downloader downloader;
    recorder.attach(downloader);
    for (int i = 0; i < 10; ++i)
        downloader.createDownloadFileTask(
            server.url("/" + std::to_string(i)), path("many/" + std::to_string(i)), std::to_string(i));
    ASSERT_TRUE(recorder.waitFor(10));
    EXPECT_EQ(server.maxConcurrent(), 6);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(testsupport::readFile(path("many/" + std::to_string(i))), "file /" + std::to_string(i));
}

TEST_F(DownloaderTest, ZeroLimitStillRunsOneAtATime)
{
    LocalHttpServer server([](const HttpRequestSeen&) {
        HttpReply reply;
        reply.bodyDelayMs = 50;
        reply.body = "x";
        return reply;
    });
    DownloaderHints hints;
    hints.maxConcurrentTasks = 0;
    Downloader downloader(hints);
    recorder.attach(downloader);
    for (int i = 0; i < 3; ++i)
        downloader.createDownloadDataTask(server.url("/" + std::to_string(i)), std::to_string(i));
    ASSERT_TRUE(recorder.waitFor(3));
    EXPECT_EQ(server.maxConcurrent(), 1);
}

TEST_F(DownloaderTest, DataTasksCheckTheStatusAndKeepBytesInOrder)
{
    const std::string body = content(150000, 'd');
    LocalHttpServer server([&](const HttpRequestSeen& request) {
        HttpReply reply;
        reply.chunked = true;
        reply.body = body;
        if (request.target == "/gone")
            reply.status = 410, reply.body = "gone";
        return reply;
    });
    Downloader downloader;
    recorder.attach(downloader);
    downloader.createDownloadDataTask(server.url("/data"), "ok");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.finished[0].code, 0);
    EXPECT_EQ(std::string(recorder.finished[0].data.begin(), recorder.finished[0].data.end()), body);
    for (const auto& p : recorder.progress)
        EXPECT_EQ(p[0], p[1]) << "a memory task holds every byte";

    downloader.createDownloadDataTask(server.url("/gone"), "gone");
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.finished[1].code, DownloadTask::ERROR_IMPL_INTERNAL);
    EXPECT_EQ(
        recorder.finished[1].text, "Downloader: Failed to download " + server.url("/gone") + " with status code (410)");
}

TEST_F(DownloaderTest, UnreachableMalformedAndSilentTransfersFail)
{
    LocalHttpServer server([](const HttpRequestSeen&) {
        HttpReply reply;
        reply.delayMs = -1;
        return reply;
    });
    int closedPort = 0;
    {
        LocalHttpServer gone([](const HttpRequestSeen&) { return HttpReply {}; });
        closedPort = gone.port();
    }
    DownloaderHints hints;
    hints.timeoutSeconds = 1;
    Downloader downloader(hints);
    recorder.attach(downloader);
    const std::string urls[] = { "http://127.0.0.1:" + std::to_string(closedPort) + "/x", "http://[::1", "not a url",
        "file:///etc/hostname", server.url("/stall") };
    for (const std::string& url : urls)
        downloader.createDownloadFileTask(url, path("never.bin"), url);
    ASSERT_TRUE(recorder.waitFor(5, 8.0));
    for (const Report& report : recorder.finished) {
        EXPECT_EQ(report.code, DownloadTask::ERROR_IMPL_INTERNAL) << report.id;
        EXPECT_NE(report.internal, 0) << report.id;
        EXPECT_FALSE(report.text.empty());
    }
    EXPECT_FALSE(fs::exists(path("never.bin")));
    server.releaseStalls();
}

TEST_F(DownloaderTest, DestructionMidDownloadIsSilentAndLeavesAResumeFile)
{
    const std::string body = content(100000, 'z');
    bool hold = true;
    LocalHttpServer server([&](const HttpRequestSeen& request) {
        HttpReply reply = resource(request, body, "\"z\"");
        if (hold) {
            reply.cutAfter = 40000;
            reply.holdAfterCut = true;
        }
        return reply;
    });
    {
        Downloader downloader;
        recorder.attach(downloader);
        downloader.createDownloadFileTask(server.url("/z"), path("z.bin"), "z");
        ASSERT_TRUE(
            nettest::pumpUntil([&] { return !recorder.progress.empty() && recorder.progress.back()[1] >= 40000; }));
    }
    const std::size_t seen = recorder.progress.size();
    nettest::pumpFor(0.1);
    EXPECT_TRUE(recorder.finished.empty());
    EXPECT_EQ(recorder.progress.size(), seen);
    resume::ResumeInfo info;
    ASSERT_TRUE(resume::readResumeFile(path("z.bin.tmp"), &info));
    EXPECT_EQ(info.bytes, 40000u);
    EXPECT_EQ(info.validator, "\"z\"");

    hold = false;
    Downloader again;
    recorder.attach(again);
    again.createDownloadFileTask(server.url("/z"), path("z.bin"), "z");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.finished[0].code, 0);
    EXPECT_EQ(testsupport::readFile(path("z.bin")), body);
    EXPECT_EQ(server.requests().back().header("range"), "bytes=40000-");
    server.releaseStalls();
}

TEST(DownloadResumeTrailer, ReadsOnlyWhatItWrote)
{
    const resume::ResumeInfo info { "http://h/x", "\"e\"", 5 };
    const std::string file = "abcde" + resume::makeTrailer(info);
    resume::ResumeInfo back;
    std::size_t trailer = 0;
    ASSERT_TRUE(resume::parseTrailer(file, file.size(), &back, &trailer));
    EXPECT_EQ(back.url, info.url);
    EXPECT_EQ(back.validator, info.validator);
    EXPECT_EQ(back.bytes, 5u);
    EXPECT_EQ(trailer, file.size() - 5);
    EXPECT_FALSE(resume::parseTrailer(file, file.size() + 1, &back, nullptr)) << "a byte count that disagrees";
    EXPECT_FALSE(resume::parseTrailer(file.substr(1), file.size() - 1, &back, nullptr));
    EXPECT_FALSE(resume::parseTrailer(file.substr(0, file.size() - 1), file.size() - 1, &back, nullptr));
    EXPECT_TRUE(resume::makeTrailer({ "http://h/\nx", "e", 1 }).empty());
    EXPECT_TRUE(resume::makeTrailer({ "http://h/x", "e\r", 1 }).empty());

    // Bodies the writer never makes, each with a correct footer: a carriage return in a text, a
    // count with a leading zero.
    for (const std::string& body : { std::string("zq2-resume 1\nurl http://h/\r\nvalidator \"e\"\nbytes 5\n"),
             std::string("zq2-resume 1\nurl http://h/\nvalidator \"e\"\r\nbytes 5\n"),
             std::string("zq2-resume 1\nurl http://h/\nvalidator \"e\"\nbytes 05\n") }) {
        char footer[16];
        std::snprintf(footer, sizeof footer, "%010zu", body.size());
        const std::string forged = "abcde" + body + footer + " zq2-resume\n";
        EXPECT_FALSE(resume::parseTrailer(forged, forged.size(), &back, nullptr)) << body;
    }
}
