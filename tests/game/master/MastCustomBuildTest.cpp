// The three builders that depart from the common row reading, and the resource list's text form.
#include "MastTestSupport.h"
#include "game/master/EventMast.h"
#include "game/master/PackPurchaseProductMast.h"
#include "game/master/PurchaseProductMast.h"
#include "game/master/ResourceMast.h"

#include <ostream>

using masttest::build;

namespace {

// Columns: label, row text, whether a record comes out, expected extraId.
struct EventCase {
    const char* label;
    // Just the row object; the test puts the table name and the array around it.
    const char* row;
    const char* extraId;
};

void PrintTo(const EventCase& c, std::ostream* out)
{
    *out << c.label;
}

// What counts is whether extraId is present, not whether it is empty. Left out, it takes "ev011"
// from eventId; given as "", it stays empty. With neither member there is nothing to take, and the
// result is empty too.
const EventCase kEventCases[] = {
    { "absent_takes_event_id", R"({"eventId": "ev011", "eventName": "Summer"})", "ev011" },
    { "empty_stays_empty", R"({"eventId": "ev011", "extraId": ""})", "" },
    { "own_value", R"({"eventId": "ev011", "extraId": "ev007"})", "ev007" },
    { "neither_member", R"({"eventName": "x"})", "" },
    // A present member of the wrong type is still present: it reads as the empty default.
    { "wrong_type_is_present", R"({"eventId": "ev011", "extraId": 7})", "" },
};

class EventMastTest : public testing::TestWithParam<EventCase> { };

// Each row must give exactly one record, since this builder fills in a value and filters nothing
// out.
TEST_P(EventMastTest, ExtraIdDefaultsToEventId)
{
    // The std::string around the first literal is needed because two character pointers cannot be
    // joined with +.
    const auto records = build(&EventMast::makeCustom, std::string(R"({"MastEvent": [)") + GetParam().row + "]}");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->extraId, GetParam().extraId);
}

INSTANTIATE_TEST_SUITE_P(Rows, EventMastTest, testing::ValuesIn(kEventCases), masttest::caseLabel<EventCase>);

// The special case of extraId must not disturb the ordinary reading of the remaining members.
TEST(EventMastTest, ReadsTheOtherFieldsAsUsual)
{
    const auto records = build(&EventMast::makeCustom, R"({"MastEvent": [{"eventId": "ev333", "eventName": "Fest",
        "startDate": 1735689600000, "endDate": 1736294400000, "eventButtonFlag": 1, "dispOrder": 4}]})");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->eventName, "Fest");
    EXPECT_EQ(records[0]->startDate, 1735689600000);
    EXPECT_EQ(records[0]->endDate, 1736294400000);
    EXPECT_EQ(records[0]->eventButtonFlag, 1);
    EXPECT_EQ(records[0]->dispOrder, 4);
}

// Columns: label, row text, record kept.
struct FilterCase {
    const char* label;
    const char* row;
    // Rows that are dropped give no record at all, so this is checked through the size of the
    // result.
    bool kept;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.label;
}

// A product needs osType 1 here and a valid other than 0; the first row passes with 3, so the test
// is not for equality with 1. The text "1" reads as the default 0 and drops the row. An absent
// osType must not count as a match either.
const FilterCase kPurchaseCases[] = {
    { "own_platform_valid", R"({"purchaseId": 1, "osType": 1, "valid": 3})", true },
    { "valid_zero", R"({"purchaseId": 1, "osType": 1, "valid": 0})", false },
    { "valid_absent", R"({"purchaseId": 1, "osType": 1})", false },
    { "valid_wrong_type", R"({"purchaseId": 1, "osType": 1, "valid": "1"})", false },
    { "other_platform_0", R"({"purchaseId": 1, "osType": 0, "valid": 1})", false },
    { "other_platform_2", R"({"purchaseId": 1, "osType": 2, "valid": 1})", false },
    { "platform_absent", R"({"purchaseId": 1, "valid": 1})", false },
};

class PurchaseProductMastTest : public testing::TestWithParam<FilterCase> { };

TEST_P(PurchaseProductMastTest, KeepsOnlyValidProductsOfThisPlatform)
{
    const auto records
        = build(&PurchaseProductMast::makeCustom, std::string(R"({"MastPurchaseProduct": [)") + GetParam().row + "]}");
    EXPECT_EQ(records.size(), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PurchaseProductMastTest, testing::ValuesIn(kPurchaseCases), masttest::caseLabel<FilterCase>);

// The first row is valid but has osType 2, so it is dropped, and index 0 of the result is the
// second row of the table.
TEST(PurchaseProductMastTest, KeptRecordHoldsTheRow)
{
    const auto records = build(&PurchaseProductMast::makeCustom, R"({"MastPurchaseProduct": [
        {"purchaseId": 9, "productId": "zq2.ruby.small", "osType": 2, "valid": 1},
        {"purchaseId": 10, "productId": "zq2.ruby.large", "osType": 1, "tier": 5, "displayYen": 980,
         "shopType": 1, "campaignType": 2, "originalYen": 1200, "valid": 3}]})");
    ASSERT_EQ(records.size(), 1u);
    const PurchaseProductMast& p = *records[0];
    EXPECT_EQ(p.purchaseId, 10);
    EXPECT_EQ(p.productId, "zq2.ruby.large");
    EXPECT_EQ(p.osType, 1);
    EXPECT_EQ(p.tier, 5);
    EXPECT_EQ(p.displayYen, 980);
    EXPECT_EQ(p.shopType, 1);
    EXPECT_EQ(p.campaignType, 2);
    EXPECT_EQ(p.originalYen, 1200);
    EXPECT_EQ(p.valid, 3);
}

// Packs are filtered by platform alone: no row here has a valid member, and the first is still
// kept.
const FilterCase kPackCases[] = {
    { "own_platform", R"({"packSaleId": "p1", "purchaseId": 4, "osType": 1})", true },
    { "platform_absent", R"({"packSaleId": "p1", "purchaseId": 4})", false },
    { "other_platform", R"({"packSaleId": "p1", "purchaseId": 4, "osType": 2})", false },
    { "platform_wrong_type", R"({"packSaleId": "p1", "purchaseId": 4, "osType": "1"})", false },
};

// Shares FilterCase with the purchase products but needs its own fixture class, because a
// parameterised suite is instantiated by name.
class PackPurchaseProductMastTest : public testing::TestWithParam<FilterCase> { };

TEST_P(PackPurchaseProductMastTest, KeepsOnlyRowsOfThisPlatform)
{
    const auto records = build(
        &PackPurchaseProductMast::makeCustom, std::string(R"({"MastPackPurchaseProduct": [)") + GetParam().row + "]}");
    EXPECT_EQ(records.size(), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PackPurchaseProductMastTest, testing::ValuesIn(kPackCases), masttest::caseLabel<FilterCase>);

// Unlike extraId in EventMast, an absent eventId here takes no value from another member.
TEST(PackPurchaseProductMastTest, AbsentEventIdIsEmpty)
{
    const auto records = build(&PackPurchaseProductMast::makeCustom,
        R"({"MastPackPurchaseProduct": [{"packSaleId": "pack01", "purchaseId": 4, "osType": 1}]})");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->packSaleId, "pack01");
    EXPECT_EQ(records[0]->purchaseId, 4);
    EXPECT_EQ(records[0]->eventId, "");
}

// Columns: label, fields of one version-list line, whether a record comes out.
struct LineCase {
    const char* label;
    // Already split, in the order version, langId, osCode, filePath, fileSize, clientRev.
    std::vector<std::string> fields;
    bool made;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.label;
}

// The count must be exactly six, and each number must begin with digits and fit its field. A
// trailing carriage return does no harm, as in "1200\r". 4294967296 is 2 to the power of 32; it
// must be refused, not wrapped round to 0.
const LineCase kLineCases[] = {
    { "six_fields", { "3", "0", "1", "ui/title.png", "1024", "1200" }, true },
    { "five_fields", { "3", "0", "1", "ui/title.png", "1024" }, false },
    { "seven_fields", { "3", "0", "1", "ui/title.png", "1024", "1200", "9" }, false },
    { "no_fields", {}, false },
    { "number_with_trailing_cr", { "3", "0", "1", "a.png", "1024", "1200\r" }, true },
    { "number_without_digits", { "x", "0", "1", "a.png", "1024", "1200" }, false },
    { "number_beyond_32_bits", { "3", "0", "1", "a.png", "4294967296", "1200" }, false },
};

class ResourceMastLineTest : public testing::TestWithParam<LineCase> { };

// A line that cannot be read is reported with a null record, not by silence, so a caller can count
// on one answer per line.
TEST_P(ResourceMastLineTest, MakesOneCallWithARecordOrNull)
{
    int calls = 0;
    std::unique_ptr<ResourceMast> record;
    ResourceMast::makeFromFields(GetParam().fields, [&](ResourceMast* r) {
        // Counted apart from the record, since a call with null and no call at all would both
        // leave the pointer empty.
        ++calls;
        // The callback receives ownership; the unique_ptr deletes the record when the test ends.
        record.reset(r);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record != nullptr, GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(Lines, ResourceMastLineTest, testing::ValuesIn(kLineCases), masttest::caseLabel<LineCase>);

// Numbers are read up to the first character that does not belong to them, with leading space and
// a plus sign accepted: " +3" gives 3 and "7abc" gives 7. The path is taken as it stands,
// including its leading space.
TEST(ResourceMastTest, ReadsNumbersFromTheStartOfEachField)
{
    std::unique_ptr<ResourceMast> record;
    ResourceMast::makeFromFields(
        { " +3", "0", "1", " dl/a b.png", "1024\r", "7abc" }, [&](ResourceMast* r) { record.reset(r); });
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->version, 3);
    EXPECT_EQ(record->langId, 0);
    EXPECT_EQ(record->osCode, 1);
    EXPECT_EQ(record->filePath, " dl/a b.png");
    EXPECT_EQ(record->fileSize, 1024);
    EXPECT_EQ(record->clientRev, 7);
}

// Two records are equal when the first five fields agree. Here clientRev differs, 1200 against 1,
// and the records still compare equal.
TEST(ResourceMastTest, EqualityIgnoresOnlyClientRev)
{
    ResourceMast a;
    a.setData(3, 0, 1, "ui/a.png", 1024, 1200);
    ResourceMast b = a;
    b.clientRev = 1;
    EXPECT_TRUE(a == b);
    // Each function changes one field that must matter. The last path, "ui/a.pn", is the original
    // without its final letter, so a comparison that stopped at the shorter text would be caught.
    for (auto change : std::vector<std::function<void(ResourceMast&)>> { [](ResourceMast& r) { r.version = 4; },
             [](ResourceMast& r) { r.langId = 2; }, [](ResourceMast& r) { r.osCode = 0; },
             [](ResourceMast& r) { r.fileSize = 1023; }, [](ResourceMast& r) { r.filePath = "ui/b.png"; },
             [](ResourceMast& r) { r.filePath = "ui/a.pn"; } }) {
        // A fresh copy each time keeps the difference to a single field.
        ResourceMast c = a;
        change(c);
        EXPECT_FALSE(a == c);
    }
}

} // namespace
