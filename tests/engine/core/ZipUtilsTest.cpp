// zlib/gzip/ccz inflation and zip archives read from memory, including damaged inputs.
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCZipUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::ZipFile;
using engine::ZipUtils;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

using Bytes = std::string;

// The blocks handed out by the inflate and zip calls are released with free, so the default delete
// must not be used on them.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using Block = std::unique_ptr<unsigned char, FreeDeleter>;

// The pointer is good only while the string lives unchanged.
const unsigned char* u8(const Bytes& b)
{
    return reinterpret_cast<const unsigned char*>(b.data());
}

Bytes deflateWith(const Bytes& plain, int windowBits)
{
    z_stream s {};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case for this stream, so the single Z_FINISH call below can
    // write everything without a loop.
    Bytes out(deflateBound(&s, plain.size()) + 32, '\0');
    // zlib declares the input pointer without const, but deflate only reads through it.
    s.next_in = const_cast<Bytef*>(u8(plain));
    s.avail_in = static_cast<uInt>(plain.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer from the worst case down to the bytes written.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

Bytes zlibOf(const Bytes& plain) { return deflateWith(plain, 15); }
// Window bits of 15 select a 32 KiB window with a zlib wrapper; adding 16 asks zlib for a gzip
// wrapper instead.
Bytes gzipOf(const Bytes& plain) { return deflateWith(plain, 15 + 16); }

Bytes patterned(std::size_t n)
{
    Bytes b(n, '\0');
    // The first term repeats every 256 bytes and the second shifts the pattern by one every 1000,
    // so the data packs well, yet a lost or misplaced piece shows. Byte 1000 is (7000 + 1) & 0xFF
    // = 89.
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 7 + i / 1000) & 0xFF);
    return b;
}

// --- inflation -----------------------------------------------------------------------------------

// Inputs are made when a case runs, not when the test program starts.
struct InflateCase {
    const char* label;
    Bytes (*input)();
    bool ok;
    // Called only for rows that should succeed; the failing rows pass nothing as a filler.
    Bytes (*expected)();
};

void PrintTo(const InflateCase& c, std::ostream* out)
{
    *out << c.label;
}

// Must stay above kEntries, which copies it during static initialization: within one file, such
// objects are set up in order of definition.
const Bytes kText = "the quick brown fox jumps over the lazy dog, again and again";

Bytes text() { return kText; }
Bytes oneMiB() { return patterned(1 << 20); }
// 3 MiB of zeroes shrink to a few KiB, so the output is far larger than its input size suggests.
Bytes zeros() { return Bytes(3 << 20, '\0'); }
Bytes nothing() { return Bytes(); }

class Inflate : public ::testing::TestWithParam<InflateCase> { };

TEST_P(Inflate, ZlibAndGzipOrFailure)
{
    const auto& c = GetParam();
    const Bytes input = c.input();
    // A non-null start value shows whether a failing call really sets the pointer to null.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    ssize_t n = ZipUtils::inflateMemory(u8(input), static_cast<ssize_t>(input.size()), &out);
    // Takes ownership before the checks, so the block is also freed when one of them leaves the
    // test early.
    Block owned(out);
    if (!c.ok) {
        // inflateMemory reports failure as 0, unlike the gzip file and ccz calls, which return -1.
        EXPECT_EQ(n, 0);
        EXPECT_EQ(out, nullptr);
        return;
    }
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(out), static_cast<std::size_t>(n)), c.expected());
}

// The truncated rows begin with a valid header and good data, so they check that a stream without
// its end is refused as a whole instead of returned in part.
INSTANTIATE_TEST_SUITE_P(Cases, Inflate,
    ::testing::Values(InflateCase { "zlib", [] { return zlibOf(kText); }, true, text },
        InflateCase { "gzip", [] { return gzipOf(kText); }, true, text },
        InflateCase { "oneMiBGrowsPastHint", [] { return zlibOf(oneMiB()); }, true, oneMiB },
        InflateCase { "zeros", [] { return zlibOf(zeros()); }, true, zeros },
        InflateCase { "truncated", [] { Bytes z = zlibOf(oneMiB()); return z.substr(0, z.size() / 2); }, false,
            nothing },
        InflateCase { "truncatedSmall", [] { return zlibOf(kText).substr(0, 10); }, false, nothing },
        InflateCase { "garbage", [] { return Bytes("not compressed at all"); }, false, nothing },
        InflateCase { "empty", nothing, false, nothing }),
    [](const ::testing::TestParamInfo<InflateCase>& p) { return std::string(p.param.label); });

TEST(InflateGZipFile, ReadsWholeFileAndRejectsTruncation)
{
    TempDir dir;
    const Bytes plain = patterned(524288);
    // The file is written with path() and read back with str(), whose text must end in a separator
    // because the name is appended directly.
    writeFile(dir.path() / "exact.gz", gzipOf(plain));
    unsigned char* out = nullptr;
    int n = ZipUtils::inflateGZipFile((dir.str() + "exact.gz").c_str(), &out);
    Block owned(out);
    ASSERT_EQ(n, 524288);
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(out), 524288), plain);

    const Bytes big = patterned(3 << 20);
    writeFile(dir.path() / "big.gz", gzipOf(big));
    n = ZipUtils::inflateGZipFile((dir.str() + "big.gz").c_str(), &out);
    // The call has already overwritten out, and owned still held the first block until now; reset
    // frees that one and takes the second.
    owned.reset(out);
    ASSERT_EQ(n, 3 << 20);
    EXPECT_EQ(std::memcmp(out, big.data(), big.size()), 0);

    Bytes gz = gzipOf(big);
    // Half a gzip file still has its signature and much good data, but no end: the result must be
    // -1 and null, not a shorter block.
    writeFile(dir.path() / "cut.gz", gz.substr(0, gz.size() / 2));
    out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ZipUtils::inflateGZipFile((dir.str() + "cut.gz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ZipUtils::inflateGZipFile((dir.str() + "missing.gz").c_str(), &out), -1);

    EXPECT_TRUE(ZipUtils::isGZipFile((dir.str() + "exact.gz").c_str()));
    EXPECT_FALSE(ZipUtils::isGZipFile((dir.str() + "missing.gz").c_str()));
}

// --- ccz ---------------------------------------------------------------------------------------

Bytes cczOf(const Bytes& plain, uint16_t type, uint16_t version, char variant = '!', int64_t lengthDelta = 0)
{
    // Builds the 16-byte header: 4 bytes of signature, 2 of type, 2 of version, 4 of zero and 4 of
    // length. The compressed data follows directly.
    Bytes h = { 'C', 'C', 'Z', variant };
    // Header numbers are big-endian: 0x0102 is written as 01 02.
    auto be16 = [&](uint16_t v) { h += char(v >> 8), h += char(v & 0xFF); };
    auto be32 = [&](uint32_t v) { be16(uint16_t(v >> 16)), be16(uint16_t(v & 0xFFFF)); };
    be16(type);
    be16(version);
    be32(0);
    // The sum is made in 64 bits so that a negative delta works. For the 60 characters of kText, a
    // delta of -5 makes the header claim 55.
    be32(static_cast<uint32_t>(static_cast<int64_t>(plain.size()) + lengthDelta));
    return h + zlibOf(plain);
}

struct CczCase {
    const char* label;
    Bytes (*input)();
    int expected; // length, or -1
};

void PrintTo(const CczCase& c, std::ostream* out)
{
    *out << c.label;
}

class Ccz : public ::testing::TestWithParam<CczCase> { };

TEST_P(Ccz, HeaderRulesAndInflation)
{
    const auto& c = GetParam();
    // Not const, because inflateCCZBuffer takes a pointer to writable bytes.
    Bytes input = c.input();
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    int n = ZipUtils::inflateCCZBuffer(
        reinterpret_cast<unsigned char*>(input.data()), static_cast<ssize_t>(input.size()), &out);
    Block owned(out);
    EXPECT_EQ(n, c.expected);
    if (c.expected < 0) {
        EXPECT_EQ(out, nullptr);
    } else {
        ASSERT_NE(out, nullptr);
        // The accepted rows all pack kText, so no separate column for the expected text is needed.
        EXPECT_EQ(Bytes(reinterpret_cast<char*>(out), static_cast<std::size_t>(n)), kText);
    }
}

// Versions 0 and 2 are accepted and 3 is not; type 1 is refused; the 'p' variant is refused with
// version 1. The claimed length must match exactly: with 60 real bytes, 65 and 55 both fail, and
// so does a claim of nearly 2 GiB. The badSignature row swaps only the first four bytes and keeps
// the rest of a good buffer.
INSTANTIATE_TEST_SUITE_P(Cases, Ccz,
    ::testing::Values(CczCase { "plainV0", [] { return cczOf(kText, 0, 0); }, int(kText.size()) },
        CczCase { "plainV2", [] { return cczOf(kText, 0, 2); }, int(kText.size()) },
        CczCase { "plainV3", [] { return cczOf(kText, 0, 3); }, -1 },
        CczCase { "typeOne", [] { return cczOf(kText, 1, 0); }, -1 },
        CczCase { "encipheredNeedsVersionZero", [] { return cczOf(kText, 0, 1, 'p'); }, -1 },
        CczCase { "lengthTooLong", [] { return cczOf(kText, 0, 0, '!', 5); }, -1 },
        CczCase { "lengthTooShort", [] { return cczOf(kText, 0, 0, '!', -5); }, -1 },
        CczCase { "impossibleLength", [] { return cczOf(kText, 0, 0, '!', 0x7FFF0000); }, -1 },
        CczCase { "badSignature", [] { return Bytes("CCY!") + cczOf(kText, 0, 0).substr(4); }, -1 }),
    [](const ::testing::TestParamInfo<CczCase>& p) { return std::string(p.param.label); });

TEST(CczSignature, NeedsSixteenBytes)
{
    // Four signature bytes and 11 zeroes make 15, one short of a full header, so a correct
    // signature alone is not enough.
    Bytes b = "CCZ!" + Bytes(11, '\0');
    EXPECT_FALSE(ZipUtils::isCCZBuffer(u8(b), 15));
    b += '\0';
    EXPECT_TRUE(ZipUtils::isCCZBuffer(u8(b), 16));
    // The 'p' variant counts as ccz here; whether it can be unpacked is decided later, during
    // inflation.
    b[3] = 'p';
    EXPECT_TRUE(ZipUtils::isCCZBuffer(u8(b), 16));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(u8(b), 16));
    EXPECT_TRUE(ZipUtils::isGZipBuffer(reinterpret_cast<const unsigned char*>("\x1f\x8b"), 2));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(reinterpret_cast<const unsigned char*>("\x1f\x8b"), 1));
}

TEST(CczFile, ReadsThroughFileUtils)
{
    TempDir dir;
    // Version 1 with the plain variant, a pair that the table above leaves out, is accepted too.
    writeFile(dir.path() / "a.ccz", cczOf(kText, 0, 1));
    const std::string path = dir.str() + "a.ccz";
    EXPECT_TRUE(ZipUtils::isCCZFile(path.c_str()));
    unsigned char* out = nullptr;
    int n = ZipUtils::inflateCCZFile(path.c_str(), &out);
    Block owned(out);
    EXPECT_EQ(n, int(kText.size()));
    EXPECT_EQ(ZipUtils::inflateCCZFile((dir.str() + "missing.ccz").c_str(), &out), -1);
}

// --- zip archives ------------------------------------------------------------------------------

struct Entry {
    std::string name;
    Bytes data;
    // False stores the bytes as they are, which lets a test find and change them in the finished
    // archive.
    bool deflate;
};

// Builds an archive with minizip's writer and returns its bytes.
Bytes makeZip(const std::vector<Entry>& entries)
{
    TempDir dir;
    const std::string path = dir.str() + "a.zip";
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& e : entries) {
        // Zeroed, so no time stamp or attributes are set for the entry.
        zip_fileinfo info {};
        zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
            e.deflate ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION, e.data.size() > 0xFFFFFFFFu);
        zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the central directory, so the file is a complete archive only after this and
    // must not be read earlier.
    zipClose(zf, nullptr);
    return readFile(path);
}

// The order matters: the walk test expects it, and the damage cases reach an entry by counting
// directory records. a.txt is stored so that its text can be found in the raw archive.
const std::vector<Entry> kEntries = {
    { "a.txt", "alpha", false },
    { "dir/", "", false },
    { "dir/b.bin", patterned(100000), true },
    { "dir/c.txt", kText, true },
};

// Frees the block and returns a copy. A missing entry gives "<null>", so it cannot be mistaken for
// an empty one such as dir/.
std::string dataOf(ZipFile& zip, const std::string& name, ssize_t* size)
{
    unsigned char* p = zip.getFileData(name, size);
    Block owned(p);
    return p ? Bytes(reinterpret_cast<char*>(p), static_cast<std::size_t>(*size)) : Bytes("<null>");
}

TEST(ZipFromMemory, IndexesAndExtractsEveryEntry)
{
    const Bytes bytes = makeZip(kEntries);
    std::unique_ptr<ZipFile> zip(ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    ASSERT_NE(zip, nullptr);
    for (const auto& e : kEntries) {
        EXPECT_TRUE(zip->fileExists(e.name)) << e.name;
        ssize_t size = -1;
        EXPECT_EQ(dataOf(*zip, e.name, &size), e.data) << e.name;
        EXPECT_EQ(size, static_cast<ssize_t>(e.data.size()));
    }
    // Starts at 7 so that the zero below must have been written by the failing call.
    ssize_t size = 7;
    EXPECT_EQ(zip->getFileData("nope", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(zip->getFileData("A.TXT", &size), nullptr) << "names are case-sensitive";

    std::vector<std::string> names;
    // An empty name ends the walk, and getFirstFilename starts it from the beginning.
    for (std::string n = zip->getFirstFilename(); !n.empty(); n = zip->getNextFilename())
        names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string> { "a.txt", "dir/", "dir/b.bin", "dir/c.txt" }));

    // The filter can change on an open archive; names that do not begin with it are then no longer
    // found.
    EXPECT_TRUE(zip->setFilter("dir/"));
    EXPECT_FALSE(zip->fileExists("a.txt"));
    EXPECT_TRUE(zip->fileExists("dir/c.txt"));
}

TEST(ZipFromMemory, RejectsNonArchives)
{
    EXPECT_EQ(ZipFile::createFromMemory(nullptr, 10), nullptr);
    const Bytes junk(1000, 'x');
    EXPECT_EQ(ZipFile::createFromMemory(junk.data(), 0), nullptr);
    EXPECT_EQ(ZipFile::createFromMemory(junk.data(), static_cast<ssize_t>(junk.size())), nullptr);
    // The end record takes 22 bytes when the archive has no comment, so cutting 30 removes all of
    // it and a little of the directory.
    const Bytes bytes = makeZip(kEntries);
    // Cut before the end-of-directory record: not an archive any more.
    EXPECT_EQ(ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size() - 30)), nullptr);
}

// Records a test failure when the needle is absent, so a damage step that no longer fits the
// archive layout does not go unnoticed.
std::size_t find(const Bytes& hay, const Bytes& needle, std::size_t from = 0)
{
    std::size_t at = hay.find(needle, from);
    EXPECT_NE(at, Bytes::npos);
    return at;
}

// Offsets inside the central-directory record that starts at the given offset.
constexpr std::size_t kCdUncompressedSize = 24;

// Zip numbers are little-endian: 100001 is 0x186A1 and is written as A1 86 01 00.
void put32(Bytes& b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct DamageCase {
    const char* label;
    // Changes bytes in place and must keep the length, because the directory stores offsets into
    // the archive.
    void (*damage)(Bytes& bytes);
    const char* entry;
    const char* intact; // another entry, still read whole
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.label;
}

class DamagedZip : public ::testing::TestWithParam<DamageCase> { };

TEST_P(DamagedZip, DamagedEntryIsNullOthersStillRead)
{
    Bytes bytes = makeZip(kEntries);
    GetParam().damage(bytes);
    std::unique_ptr<ZipFile> zip(ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    // None of the cases breaks the directory structure, so opening must succeed and the damage may
    // show only when the entry is extracted.
    ASSERT_NE(zip, nullptr);
    ssize_t size = 5;
    unsigned char* p = zip->getFileData(GetParam().entry, &size);
    Block owned(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(size, 0);
    const std::string intact = GetParam().intact;
    // The name has to match one of kEntries; with a misspelt one, the loop would compare nothing
    // and still pass.
    for (const auto& e : kEntries) {
        if (e.name == intact) {
            EXPECT_EQ(dataOf(*zip, intact, &size), e.data);
        }
    }

    // The same archive read from disk through the file utilities refuses the entry as well.
    TempDir dir;
    writeFile(dir.path() / "d.zip", bytes);
    size = 5;
    Block fromFile(engine::FileUtils::getInstance()->getFileDataFromZip(dir.str() + "d.zip", GetParam().entry, &size));
    EXPECT_EQ(fromFile, nullptr);
    EXPECT_EQ(size, 0);
}

// The entry data of "dir/b.bin" follows its local header and name.
std::size_t dataOfB(const Bytes& b)
{
    // The first match is the local header, since the directory, which repeats the name, comes
    // after all entry data. The 9 is the length of the name.
    std::size_t name = find(b, "dir/b.bin");
    return name + 9;
}

// The rows cover different checks. Inverted bytes upset the deflate stream, and turning alpha into
// Alpha keeps the size, so only the checksum can notice. A claim of 100001 is one byte more than
// the stream yields.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedZip,
    ::testing::Values(
        DamageCase { "flippedDeflateBytes",
            [](Bytes& b) {
                std::size_t at = dataOfB(b) + 200;
                for (int i = 0; i < 64; ++i)
                    b[at + i] = static_cast<char>(~b[at + i]);
            },
            "dir/b.bin", "a.txt" },
        DamageCase { "storedByteChangedFailsChecksum", [](Bytes& b) { b[find(b, "alpha")] = 'A'; }, "a.txt",
            "dir/b.bin" },
        DamageCase { "sizeClaimsMoreThanStream",
            [](Bytes& b) {
                std::size_t cd = find(b, "PK\x01\x02");
                // Starts 4 bytes further on, past the signature just found; otherwise the same
                // record would match again.
                cd = find(b, "PK\x01\x02", cd + 4); // dir/
                cd = find(b, "PK\x01\x02", cd + 4); // dir/b.bin
                put32(b, cd + kCdUncompressedSize, 100001);
            },
            "dir/b.bin", "dir/c.txt" },
        DamageCase { "hugeClaimedSize",
            [](Bytes& b) {
                std::size_t cd = find(b, "PK\x01\x02");
                cd = find(b, "PK\x01\x02", cd + 4);
                cd = find(b, "PK\x01\x02", cd + 4);
                cd = find(b, "PK\x01\x02", cd + 4); // dir/c.txt
                // Almost 4 GiB, yet below 0xFFFFFFFF, which zip64 reserves to say that the real
                // size is stored elsewhere.
                put32(b, cd + kCdUncompressedSize, 0xFFFFFFF0u);
            },
            "dir/c.txt", "dir/b.bin" }),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.label); });

TEST(ZipFromMemory, OverlongNamesAreRefused)
{
    const std::string longName(300, 'n');
    const std::string veryLong(1100, 'v');
    // Two limits are met here. The name of 300 is too long for the index but is still returned by
    // the walk; the name of 1100 fits neither.
    const Bytes bytes = makeZip({ { "ok.txt", "1", false }, { longName, "2", false }, { veryLong, "3", false } });
    std::unique_ptr<ZipFile> zip(ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    ASSERT_NE(zip, nullptr);
    EXPECT_TRUE(zip->fileExists("ok.txt"));
    EXPECT_FALSE(zip->fileExists(longName)) << "not indexed under a cut name";
    EXPECT_FALSE(zip->fileExists(longName.substr(0, 255)));
    EXPECT_EQ(zip->getFirstFilename(), "ok.txt");
    EXPECT_EQ(zip->getNextFilename(), longName);
    EXPECT_EQ(zip->getNextFilename(), "") << "a name that does not fit ends the walk";
}

TEST(ZipFromFile, OpensArchiveOnDisk)
{
    TempDir dir;
    writeFile(dir.path() / "a.zip", makeZip(kEntries));
    // Given to the constructor, the filter works as setFilter does: names outside dir/ are not
    // found.
    ZipFile zip(dir.str() + "a.zip", "dir/");
    EXPECT_FALSE(zip.fileExists("a.txt"));
    ssize_t size = 0;
    EXPECT_EQ(dataOf(zip, "dir/c.txt", &size), kText);
    auto* utils = engine::FileUtils::getInstance();
    size = -1;
    Block c(utils->getFileDataFromZip(dir.str() + "a.zip", "dir/c.txt", &size));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(c.get()), static_cast<std::size_t>(size)), kText);
    size = -1;
    Block folder(utils->getFileDataFromZip(dir.str() + "a.zip", "dir/", &size));
    EXPECT_NE(folder, nullptr) << "a directory entry is an empty block";
    EXPECT_EQ(size, 0);
    // Wrong case in the entry name, an absent archive and an empty archive path must end alike:
    // null, with the size set to 0.
    for (const auto& [archive, entry] : { std::pair<std::string, std::string> { dir.str() + "a.zip", "DIR/c.txt" },
             { dir.str() + "none.zip", "a.txt" }, { "", "a.txt" } }) {
        size = -1;
        // The temporary Block frees the result at once, should a call return one against
        // expectation.
        EXPECT_EQ(Block(utils->getFileDataFromZip(archive, entry, &size)), nullptr) << archive << " " << entry;
        EXPECT_EQ(size, 0);
    }
    // An archive that cannot be opened still gives a usable object, which answers like an empty
    // one.
    ZipFile missing(dir.str() + "none.zip");
    EXPECT_FALSE(missing.fileExists("a.txt"));
    EXPECT_EQ(missing.getFirstFilename(), "");
}

} // namespace
