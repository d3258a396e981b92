// Damaged master data of every kind must be refused or read, never crash: seeded byte flips
// over a document and over a packed archive.
#include "game/master/MasterArchive.h"
#include "game/master/ServerMasterDataManager.h"
#include "tools/masterpack/MasterPack.h"
#include "tools/masterpack/MasterSynth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

// Flips `flips` bytes chosen by the engine; positions are the engine's value modulo the size.
std::string mutate(std::string bytes, std::mt19937& engine, int flips)
{
    for (int i = 0; i < flips && !bytes.empty(); ++i) {
        const std::size_t at = engine() % bytes.size();
        bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ (1u + engine() % 255u));
    }
    return bytes;
}

TEST(MasterDataRobustnessTest, MutatedDocumentsParseOrFailCleanly)
{
    const std::string document = masterpack::synthesiseDocument(3);
    std::mt19937 engine(20261214u);
    int parsed = 0;
    for (int round = 0; round < 300; ++round) {
        ServerMasterDataManager manager;
        if (manager.parse(mutate(document, engine, 1 + round % 4)))
            ++parsed;
    }
    // Some flips land in texts and numbers and still give a document; most break the syntax.
    EXPECT_GT(parsed, 0);
    EXPECT_LT(parsed, 300);
}

TEST(MasterDataRobustnessTest, MutatedArchivesAreReadOrRefusedCleanly)
{
    std::string archive;
    std::string error;
    ASSERT_TRUE(masterpack::pack({ { "quroquroMasterJP.json", masterpack::synthesiseDocument(2) } },
                                 MasterArchive::defaultKey(), archive, error))
        << error;
    std::mt19937 engine(7u);
    for (int round = 0; round < 200; ++round) {
        masterpack::Entries entries;
        masterpack::unpack(mutate(archive, engine, 1 + round % 3), MasterArchive::defaultKey(), entries, error);
    }
    SUCCEED();
}

} // namespace
