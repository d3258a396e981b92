// The request builders' array helpers.
#include "game/api/HttpJsonBuild.h"
#include "tests/game/api/ApiClientFixture.h"

namespace {

// The lists keep the order they were given: -2 stays last and "b" stays before "a". The map
// doesn't, because std::map iterates by key, so { 2, 20 }, { 1, 10 } is written with id 1 first.
// The first gift id, 9000000000, is beyond the 32-bit maximum of 2147483647.
TEST(HttpJsonBuild, ArraysKeepTheirSourceOrderAndIntegerTypes)
{
    rapidjson::Document body(rapidjson::kObjectType);
    auto& allocator = body.GetAllocator();
    body.AddMember("giftIds", httpjson::makeJsonInt64Array({ 9000000000LL, 1, -2 }, allocator), allocator);
    body.AddMember("friendIds", httpjson::makeJsonStringArray({ "b", "a" }, allocator), allocator);
    const std::map<int, int> decks = { { 2, 20 }, { 1, 10 } };
    body.AddMember("decks",
        httpjson::makeJsonObjectArray<int, int>(decks, allocator,
            [](const int& key, const int& value, rapidjson::Value& object, httpjson::Allocator& alloc) {
                object.AddMember("id", key, alloc);
                object.AddMember("v", value, alloc);
            }),
        allocator);
    EXPECT_EQ(apiclient::compact(body),
        R"({"giftIds":[9000000000,1,-2],"friendIds":["b","a"],"decks":[{"id":1,"v":10},{"id":2,"v":20}]})");
}

} // namespace
