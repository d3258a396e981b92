// The kept purchases' file: every kept purchase read back as saved, the older one-purchase files
// taken over, and a save that fails half-way leaving the old list.
#include "game/app/KeptPurchaseFile.h"
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UserKeyErrors.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using uirole::PendingPurchase;

class KeptPurchaseFile : public ::testing::Test {
protected:
    void TearDown() override { engine::AtomicFile::setFaultHook(nullptr); }

    bool exists(const std::string& name) const
    {
        return std::filesystem::exists(engine::FileUtils::getInstance()->getWritablePath() + name);
    }

    testsupport::ScopedHome home;
};

TEST_F(KeptPurchaseFile, EveryKeptPurchaseReadsBackAsSaved)
{
    EXPECT_TRUE(keptpurchases::load().empty()) << "nothing kept";
    const std::vector<PendingPurchase> kept {
        { "zq.ruby.100", "T1", "cmVjZWlwdA==", "", "S1" },
        // Values holding the file's own separators and escape sign.
        { "zq.pack\tset", "T%2", "line\none\r\n", "sig%41\t", "" },
        { "", "", "", "", "" },
    };
    keptpurchases::save(kept);
    EXPECT_EQ(keptpurchases::load(), kept);
    keptpurchases::save({});
    EXPECT_TRUE(keptpurchases::load().empty());
}

TEST_F(KeptPurchaseFile, BrokenTextIsAReadingErrorNotAnEmptyList)
{
    for (const std::string& text : { std::string(""), std::string("kept-purchases 9\n"),
             std::string("kept-purchases 1\nS1\tT1\tp\tr"), std::string("kept-purchases 1\nS1\tT1\tp\tr%4\ts") })
        EXPECT_THROW(keptpurchases::decode(text), LoadUserKeyError) << text;
    CommonUtil::saveXorString("purchases", "purchasesvrf", "kept-purchases 1\nS1\tT1");
    EXPECT_THROW(keptpurchases::load(), LoadUserKeyError);
}

// An older home holds one purchase in four files: it is read as the one kept purchase, and the
// first save of the list takes its place.
TEST_F(KeptPurchaseFile, TheOlderFormIsTakenOver)
{
    CommonUtil::saveXorString("pdtid", "pdtidvrf", "zq.ruby.100");
    CommonUtil::saveXorString("trnid", "trnidvrf", "T0");
    CommonUtil::saveXorString("rct", "rctvrf", "cmVjZWlwdA==");
    CommonUtil::saveXorString("sign", "signvrf", "");
    const std::vector<PendingPurchase> old { { "zq.ruby.100", "T0", "cmVjZWlwdA==", "", "" } };
    EXPECT_EQ(keptpurchases::load(), old);

    std::vector<PendingPurchase> kept = old;
    kept.push_back({ "zq.ruby.100", "T1", "", "", "" });
    keptpurchases::save(kept);
    EXPECT_EQ(keptpurchases::load(), kept);
    for (const char* name : { "pdtid", "trnid", "rct", "sign", "pdtidvrf", "trnidvrf" })
        EXPECT_FALSE(exists(name)) << name;

    // Older files left from a settled purchase (no transaction id) hold nothing.
    std::filesystem::remove(engine::FileUtils::getInstance()->getWritablePath() + "purchases");
    CommonUtil::saveXorString("pdtid", "pdtidvrf", "zq.ruby.100");
    EXPECT_TRUE(keptpurchases::load().empty());

    // An older value failing its check is a reading error: the paid purchase is not taken for none.
    CommonUtil::saveXorString("trnid", "trnidvrf", "T0");
    CommonUtil::writeXorFile(engine::FileUtils::getInstance()->getWritablePath() + "trnidvrf", "not the digest");
    EXPECT_THROW(keptpurchases::load(), LoadUserKeyError);
}

TEST_F(KeptPurchaseFile, ASaveStoppedAtAnyStepLeavesTheOldList)
{
    const std::vector<PendingPurchase> before { { "zq.ruby.100", "T1", "", "", "" } };
    const std::vector<PendingPurchase> after { { "zq.ruby.100", "T1", "cmVjZWlwdA==", "", "S1" } };
    for (auto stage : { engine::AtomicFile::Stage::Open, engine::AtomicFile::Stage::Write,
             engine::AtomicFile::Stage::Flush, engine::AtomicFile::Stage::Check, engine::AtomicFile::Stage::Rename }) {
        engine::AtomicFile::setFaultHook(nullptr);
        keptpurchases::save(before);
        engine::AtomicFile::setFaultHook(
            [stage](engine::AtomicFile::Stage at, const std::string&) { return at != stage; });
        EXPECT_THROW(keptpurchases::save(after), SaveXorStringError) << static_cast<int>(stage);
        engine::AtomicFile::setFaultHook(nullptr);
        EXPECT_EQ(keptpurchases::load(), before) << static_cast<int>(stage);
    }
}

} // namespace
