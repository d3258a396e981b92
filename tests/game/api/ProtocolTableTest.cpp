// The protocol table, the base address and the request record.
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// id, path
struct PathCase {
    int id;
    const char* path;
};

// GoogleTest finds this overload through the namespace of its argument and uses it in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << "protocol " << c.id << ", " << c.path;
}

class ProtocolPathTest : public testing::TestWithParam<PathCase> { };

TEST_P(ProtocolPathTest, TheIdGivesItsPath)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(HttpInfo::getProtocolPath(static_cast<HttpInfo::PROTOCOL>(c.id)), c.path);
    // The two lookups must agree on the path. ASSERT_NE stops the test before the next line could
    // dereference a null pointer.
    ASSERT_NE(HttpInfo::findProtocolPath(c.id), nullptr);
    EXPECT_EQ(*HttpInfo::findProtocolPath(c.id), c.path);
}

INSTANTIATE_TEST_SUITE_P(Table, ProtocolPathTest,
    testing::Values(PathCase { 1, "/news/getInfoBannerList" }, PathCase { 4, "/master/getAllMasterData" },
        PathCase { 63, "/quro/setMyQuro" }, PathCase { 72, "/ranking/stageScoreRanking" },
        PathCase { 97, "/handshake/handshake" }, PathCase { 155, "/eventSugoroku/getSugorokuLapRanking" },
        PathCase { 159, "/report/sendErrorReport" }));

TEST(ProtocolTable, HoldsEveryIdFromOneTo159WithADistinctPathAndRefusesOthers)
{
    EXPECT_EQ(HttpInfo::getProtocolCount(), 159u);
    std::set<std::string> paths;
    for (int id = 1; id <= 159; ++id) {
        // A gap in the ids would show here as an exception, which fails the test.
        const std::string path = HttpInfo::getProtocolPath(static_cast<HttpInfo::PROTOCOL>(id));
        EXPECT_EQ(path.front(), '/') << id;
        paths.insert(path);
    }
    // The set merges equal paths, so two ids sharing one path would leave 158.
    EXPECT_EQ(paths.size(), 159u);
    // The values lie just below the range, under zero and just above it. For an unknown id one
    // lookup throws and the other returns null, so a caller with an unchecked id can do without
    // exceptions.
    for (int id : { 0, -1, 160 }) {
        EXPECT_THROW(HttpInfo::getProtocolPath(static_cast<HttpInfo::PROTOCOL>(id)), std::out_of_range) << id;
        EXPECT_EQ(HttpInfo::findProtocolPath(id), nullptr) << id;
    }
}

TEST(ProtocolTable, ALookupReturnsACopy)
{
    std::string first = HttpInfo::getProtocolPath(HttpInfo::MASTER_GET_ALL_MASTER_DATA);
    const std::string second = HttpInfo::getProtocolPath(HttpInfo::MASTER_GET_ALL_MASTER_DATA);
    first += "x";
    EXPECT_EQ(second, "/master/getAllMasterData");
    EXPECT_EQ(HttpInfo::getProtocolPath(HttpInfo::MASTER_GET_ALL_MASTER_DATA), "/master/getAllMasterData");
}

TEST(ProtocolTable, TheCurrentBaseAddressStartsAsTheDefaultAndJoinsPathsWithOneSlash)
{
    EXPECT_EQ(HttpInfo::getBaseUrl(), HttpInfo::getDefaultBaseUrl());
    // rfind with position 0 looks at the start of the text alone and returns 0 just when the
    // prefix stands there.
    EXPECT_EQ(HttpInfo::getDefaultBaseUrl().rfind("https://", 0), 0u);
    // The paths bring their own leading slash, so a slash at the end of the base would give two in
    // a row.
    EXPECT_NE(HttpInfo::getDefaultBaseUrl().back(), '/');
    EXPECT_EQ(HttpInfo::getBaseUrl() + HttpInfo::getProtocolPath(HttpInfo::RANKING_STAGE_SCORE_RANKING),
        HttpInfo::getDefaultBaseUrl() + "/ranking/stageScoreRanking");
}

TEST(HttpDataRecord, StartsEmptyAndReadsTheResultCodeOfItsAnswer)
{
    HttpData data;
    EXPECT_TRUE(data.getRequest().IsObject());
    EXPECT_EQ(data.getRequest().MemberCount(), 0u);
    EXPECT_EQ(data.getCommResult(), -1);
    EXPECT_EQ(data.getSystemResultCode(), -1);
    EXPECT_EQ(data.getSendCount(), 0);
    EXPECT_TRUE(data.isEnvelopePending());
    EXPECT_FALSE(data.isBootRequest());
    EXPECT_EQ(data.getResponse(), nullptr);
    EXPECT_FALSE(data.hasCallback());
    // With no callback set this has to return quietly, although calling an empty std::function
    // would throw.
    data.invokeCallback();

    int calls = 0;
    data.setCallback([&calls](HttpData*) { ++calls; });
    data.invokeCallback();
    EXPECT_EQ(calls, 1);

    // answer, the code it gives
    const std::pair<const char*, int> answers[] = {
        { R"({"systemResultCode":10009})", 10009 },
        { R"({})", -1 },
        { R"({"systemResultCode":"0"})", -1 },
        { R"({"systemResultCode":0,"systemResultCode":5})", 0 },
    };
    // A missing code and one given as text both read as -1, the same as no answer at all. Where
    // the name appears twice, rapidjson finds the first member, so 0 wins over 5.
    for (const auto& [text, code] : answers) {
        rapidjson::Document answer;
        answer.Parse(text);
        data.setResponse(answer);
        EXPECT_EQ(data.getSystemResultCode(), code) << text;
        // The record keeps the address of the document and no copy, so the document must live as
        // long as it is read. Here each row hands over a new answer before the record is read
        // again.
        EXPECT_EQ(data.getResponse(), &answer);
    }
}

} // namespace
