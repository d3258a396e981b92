// HttpCookie: the Netscape file's round trip, matching cookies to URLs, and keys of updates; then
// the client's cookies over the local server (two hosts, two cookies, the file on destroy).
#include <gtest/gtest.h>

#include <string>

#include "NetworkTestSupport.h"
#include "engine/core/CCClock.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpCookie.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

using namespace engine::network;
using testsupport::HttpReply;
using testsupport::HttpRequestSeen;
using testsupport::LocalHttpServer;

namespace {

// The defaults describe the widest cookie: the whole site, subdomains too, over any scheme, with
// expiry "0". The matching test finds such cookies with its clock in 2033, so "0" means no expiry
// and not a date long past. expires is text, as in the file.
CookiesInfo cookie(const std::string& domain, const std::string& name, const std::string& value,
    const std::string& path = "/", bool secure = false, const std::string& expires = "0", bool tailmatch = true)
{
    CookiesInfo c;
    c.domain = domain;
    c.tailmatch = tailmatch;
    c.path = path;
    c.secure = secure;
    c.name = name;
    c.value = value;
    c.expires = expires;
    return c;
}

} // namespace

TEST(HttpCookieFile, RoundTripKeepsEveryFieldAndReadsHttpOnlyLines)
{
    testsupport::TempDir dir;
    const std::string path = dir.str() + "cookieFile.txt";
    HttpCookie jar;
    jar.setCookieFileName(path);
    // The two records differ in every field, so a field that is swapped or dropped on the way
    // through the file shows up. The value "x y" also checks that a space does not end a field.
    CookiesInfo a = cookie("example.com", "sid", "v1", "/", false, "0", true);
    CookiesInfo b = cookie("api.test", "tok", "x y", "/api", true, "1900000000", false);
    jar.updateOrAddCookie(&a);
    jar.updateOrAddCookie(&b);
    jar.writeFile();
    const std::string text = testsupport::readFile(path);
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the heading.
    EXPECT_EQ(text.rfind("# Netscape HTTP Cookie File\n", 0), 0u);
    // A blank line follows the heading. The fields are separated by tabs in the order domain,
    // tailmatch, path, secure, expires, name, value.
    EXPECT_NE(text.find("\n\nexample.com\tTRUE\t/\tFALSE\t0\tsid\tv1\n"), std::string::npos) << text;

    // Of the four added lines, two are records. The comment line has exactly seven tab-separated
    // fields, so only its leading "#" tells it from a record; "short\tline" has too few fields.
    // The last line ends in "\r\n", and the carriage return must not stay in the value.
    testsupport::writeFile(path,
        text
            + "#HttpOnly_.secret.test\tTRUE\t/\tFALSE\t0\thidden\tyes\n"
              "# a comment\twith\tseven\tfields\tin\tit\tstill\n"
              "short\tline\n"
              "bad.test\tFALSE\t/\tFALSE\t0\tname\tvalue #HttpOnly_ kept\r\n");
    // A second jar does the reading, so whatever it holds can only have come from the file.
    HttpCookie back;
    back.setCookieFileName(path);
    back.readFile();
    const auto& cookies = *back.getCookies();
    // Two records from the first jar plus the "#HttpOnly_" line and the "bad.test" line make four.
    ASSERT_EQ(cookies.size(), 4u);
    EXPECT_TRUE(cookies[0].tailmatch);
    EXPECT_FALSE(cookies[0].secure);
    EXPECT_EQ(cookies[1].path, "/api");
    EXPECT_TRUE(cookies[1].secure);
    EXPECT_FALSE(cookies[1].tailmatch);
    EXPECT_EQ(cookies[1].expires, "1900000000");
    EXPECT_EQ(cookies[1].value, "x y");
    // The line held "#HttpOnly_.secret.test": both the marker and the leading dot are taken off
    // the domain.
    EXPECT_EQ(cookies[2].domain, "secret.test");
    EXPECT_EQ(cookies[2].name, "hidden");
    EXPECT_EQ(cookies[3].domain, "bad.test") << "a marker inside a line takes nothing off its start";
    EXPECT_EQ(cookies[3].value, "value #HttpOnly_ kept");
}

TEST(HttpCookieFile, MissingOrEmptyFileKeepsTheRecords)
{
    testsupport::TempDir dir;
    HttpCookie jar;
    CookiesInfo a = cookie("example.com", "sid", "v1");
    jar.updateOrAddCookie(&a);
    // The same jar goes through both cases, so its one record has to survive two reads that find
    // nothing.
    for (const char* name : { "missing.txt", "empty.txt" }) {
        // The file is created only for the second name; on the first pass it does not exist.
        if (std::string(name) == "empty.txt")
            testsupport::writeFile(dir.path() / name, "");
        jar.setCookieFileName(dir.str() + name);
        jar.readFile();
        EXPECT_EQ(jar.getCookies()->size(), 1u) << name;
    }
}

TEST(HttpCookieJar, UpdatesKeyByDomainPathAndNameAndRefuseLineBreakers)
{
    HttpCookie jar;
    CookiesInfo cases[] = {
        cookie("example.com", "a", "1"),
        cookie("example.com", "b", "2"),
        cookie("example.com", "a", "3", "/other"),
        cookie("example.com", "a", "4"), // replaces the first
        cookie("example.com", "c", "bad\tvalue"),
        cookie("example.com", "d\n", "x"),
        cookie("exa\rmple.com", "e", "x"),
    };
    // Traced through: the first three records have different keys and are added. The fourth has
    // the first one's domain, path and name, so it overwrites "1" with "4" in place. The last
    // three contain a tab, a line feed or a carriage return, which would split a line of the
    // cookie file, and are refused. Three records remain.
    for (CookiesInfo& c : cases)
        jar.updateOrAddCookie(&c);
    const auto& cookies = *jar.getCookies();
    ASSERT_EQ(cookies.size(), 3u);
    EXPECT_EQ(cookies[0].value, "4");
    EXPECT_EQ(cookies[1].value, "2");
    EXPECT_EQ(cookies[2].path, "/other");
}

TEST(HttpCookieJar, MatchesOnlyTheUrlsHostPathSchemeAndLiveCookies)
{
    // The value counts microseconds: divided by 1,000,000 it gives 2,000,000,000 seconds. Expiry
    // "1000" is therefore past and "2100000000" still ahead.
    engine::ManualClock clock(2'000'000'000'000'000); // 2033
    // Declared after the clock it points to, so it is destroyed first and the clock outlives its
    // installation.
    engine::ScopedClock installed(&clock);
    HttpCookie jar;
    // The two extreme expiry values guard the arithmetic: they are seconds near the limits of a
    // 64-bit integer, so converting them to the clock's microseconds would overflow. The large one
    // must count as live and the negative one as expired. The record with an empty domain must
    // match no URL, not even "not a url".
    CookiesInfo records[] = {
        cookie("a.example.com", "long", "1"),
        cookie("example.com", "short", "2"),
        cookie("host.only", "exact", "3", "/", false, "0", false),
        cookie("secure.test", "sec", "4", "/", true),
        cookie("old.test", "gone", "5", "/", false, "1000"),
        cookie("fresh.test", "alive", "6", "/", false, "2100000000"),
        cookie("paths.test", "docs", "7", "/docs"),
        cookie("", "any", "8"),
        cookie("far.test", "far", "9", "/", false, "9223372036854775807"),
        cookie("before.test", "before", "10", "/", false, "-9223372036854775807"),
    };
    for (CookiesInfo& c : records)
        jar.updateOrAddCookie(&c);
    // Columns: URL, name of the cookie expected ("" for none).
    const std::pair<const char*, const char*> cases[] = {
        { "http://a.example.com/x", "long" },
        { "http://b.example.com/x", "short" },
        { "http://example.com/", "short" },
        { "https://evil.test/?example.com", "" },
        { "http://example.com.evil.test/", "" },
        { "http://notexample.com/", "" },
        { "http://host.only/", "exact" },
        { "http://sub.host.only/", "" },
        { "http://secure.test/", "" },
        { "https://secure.test/", "sec" },
        { "http://old.test/", "" },
        { "http://fresh.test/", "alive" },
        { "http://paths.test/docs/page", "docs" },
        { "http://paths.test/docs", "docs" },
        { "http://paths.test/docsx", "" },
        { "http://paths.test/", "" },
        { "not a url", "" },
        { "http://far.test/", "far" },
        { "http://before.test/", "" },
    };
    // A domain matches the host itself or a part after a dot: "b.example.com" finds "short", while
    // "notexample.com" finds nothing, and text in the query does not count. Without tailmatch only
    // the exact host matches. For "a.example.com" two records fit and the one with the fuller
    // domain is expected. Paths match at a slash or the end, so "/docs" covers "/docs/page" but
    // not "/docsx". A secure cookie needs https.
    for (const auto& [url, name] : cases) {
        const CookiesInfo* match = jar.getMatchCookie(url);
        // No match comes back as a null pointer, which is turned into the empty string that the ""
        // rows expect.
        EXPECT_EQ(match != nullptr ? match->name : std::string(), name) << url;
    }
}

namespace {

class ClientCookieTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the server and the home directory are both still
    // there when the client is told to go.
    ~ClientCookieTest() override { HttpClient::destroyInstance(); }

    // Returns the Cookie header that the server received, not anything from the response; it is
    // empty when the request carried none.
    std::string fetch(const std::string& url)
    {
        bool done = false;
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Type::GET);
        request->setResponseCallback([&done](HttpClient*, HttpResponse*) { done = true; });
        HttpClient::getInstance()->send(request);
        request->release();
        EXPECT_TRUE(nettest::pumpUntil([&] { return done; }));
        return server.requests().back().header("cookie");
    }

    testsupport::ScopedHome home;
    LocalHttpServer server { [](const HttpRequestSeen& request) {
        HttpReply reply;
        // The login reply sets two cookies in two headers of the same name, so a client that kept
        // only one header per name would lose a cookie.
        if (request.target == "/login") {
            reply.headers = { { "Set-Cookie", "sid=s1; Path=/" }, { "Set-Cookie", "lang=en; Path=/" } };
        }
        return reply;
    } };
};

} // namespace

TEST_F(ClientCookieTest, AnswersFillTheJarAndStayWithTheirHost)
{
    HttpClient::getInstance()->enableCookies(nullptr);
    // With a null name, the client uses "cookieFile.txt" in the home directory that this fixture
    // sets up.
    EXPECT_EQ(HttpClient::getInstance()->getCookieFilename(), home.dir().str() + "cookieFile.txt");
    // The login request itself carries no cookie, as the jar is filled only from its answer.
    EXPECT_EQ(fetch(server.url("/login", "a.localhost")), "");
    const auto* cookies = HttpClient::getInstance()->getCookie()->getCookies();
    ASSERT_EQ(cookies->size(), 2u) << "two cookies from one server";
    // The Set-Cookie headers name no domain, so it has to come from the host of the request.
    EXPECT_EQ((*cookies)[0].domain, "a.localhost");

    // Searched for and not compared as a whole, because "lang" travels in the same header.
    EXPECT_NE(fetch(server.url("/page", "a.localhost")).find("sid=s1"), std::string::npos);
    // Both names lead to the same server and port, so only the host name keeps the cookies apart.
    EXPECT_EQ(fetch(server.url("/page", "b.localhost")), "") << "no cookie crosses to another host";

    // Enabling again (as before every API request) must not drop what arrived.
    HttpClient::getInstance()->enableCookies(nullptr);
    EXPECT_EQ(HttpClient::getInstance()->getCookie()->getCookies()->size(), 2u);

    // The client goes (and writes its jar) when its network thread has ended.
    HttpClient::destroyInstance();
    std::string file;
    // destroyInstance can return before the file is written, so the file is read again on each
    // pass. The wait is for "lang", the later of the two cookies, so that "sid" should be there by
    // then as well.
    nettest::pumpUntil([&] {
        file = testsupport::readFile(home.dir().path() / "cookieFile.txt");
        return file.find("\tlang\t") != std::string::npos;
    });
    EXPECT_NE(file.find("\tsid\ts1\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\tlang\ten\n"), std::string::npos) << file;
}

TEST_F(ClientCookieTest, TheFilesCookiesAreSentToTheirHost)
{
    // The file has to exist before enableCookies, which is the call that loads it. Its FALSE in
    // the second field limits the cookie to exactly "b.localhost".
    testsupport::writeFile(home.dir().path() / "cookieFile.txt",
        "# Netscape HTTP Cookie File\n\n"
        "b.localhost\tFALSE\t/\tFALSE\t0\tstored\tfromfile\n");
    HttpClient::getInstance()->enableCookies(nullptr);
    // The whole header is compared: the name and value from the file, joined by "=", and no other
    // cookie.
    EXPECT_EQ(fetch(server.url("/page", "b.localhost")), "stored=fromfile");
}
