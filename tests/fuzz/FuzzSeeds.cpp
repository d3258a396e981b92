// fuzz_seeds OUT: writes the starting corpus of every fuzz target into OUT/<target>/, made by our
// own builders (the image libraries, the archive packer, the save encoder), never downloaded.
#include "engine/network/CCDownloadResume.h"
#include "engine/renderer/CCETC1.h"
#include "game/master/MasterArchive.h"
#include "game/server/ServerHandler.h"
#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/engine/renderer/ImageFixtures.h"
#include "tests/game/server/DatabaseFill.h"
#include "tests/support/AudioFixtures.h"
#include "tests/engine/ui/MovieMaker.h"
#include "tests/game/server/ServerFixtures.h"
#include "tools/abp/AbpTool.h"
#include "tools/art/ArtTool.h"
#include "tools/masterpack/MasterPack.h"
#include "tools/masterpack/MasterSynth.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using imagefixtures::Bytes;
using imagefixtures::append;
using imagefixtures::put32;
using imagefixtures::put64;
namespace fs = std::filesystem;

// Copies the bytes one for one, zero bytes included, because Corpus::add takes a string while the
// image fixtures hand out byte vectors.
std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// One folder of seed files for one fuzz target. Several objects may name the same target:
// plistSeeds and contentSheetSeeds both fill fuzz_plist, so file names have to differ across all
// functions that share a folder.
class Corpus {
public:
    // The target name becomes the folder name under the root. An existing folder is accepted and
    // not emptied, so files from an earlier run stay unless a seed with the same name replaces
    // them.
    Corpus(const fs::path& root, const std::string& target)
        : _folder(root / target)
    {
        fs::create_directories(_folder);
    }
    // Writes one seed as one file. A name used twice in a folder replaces the earlier file without
    // notice, which is why most lists below put a running number or a protocol id into the name.
    void add(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps line ends and zero bytes as given. The stream is a temporary that
        // closes at the end of this statement, so the file can be read back right away, as
        // appSeeds does with the picture folder.
        std::ofstream(_folder / name, std::ios::binary) << bytes;
    }

private:
    fs::path _folder;
};

// zlib (windowBits 15) or gzip (31) stream of the bytes.
std::string deflated(const std::string& bytes, int windowBits)
{
    // Zeroed fields select zlib's own allocator; deflateInit2 reads them, so they must be set
    // before the call.
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is asked after the init because its answer depends on the level and wrapper
    // chosen there. With at least that much room a single deflate call with Z_FINISH can write the
    // whole stream, so no output loop is needed.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    // zlib declares the input pointer without const in its default build, yet deflate only reads
    // from it, so the cast does not lead to a write into the caller's string.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case; total_out is the number of bytes really written, so
    // this cuts off the unused tail before the stream is returned.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// ccz: "CCZ!", compression 0 (zlib), version 2, reserved, big-endian length, zlib stream.
std::string ccz(const std::string& bytes, char variant = '!', uint16_t version = 2)
{
    // Twelve bytes of header: the four tag letters, two for the compression, two for the version
    // with the high byte first, and four reserved. Only the low byte of the version is stored, so
    // values up to 255 survive.
    std::string out = {'C', 'C', 'Z', variant, 0, 0, 0, static_cast<char>(version), 0, 0, 0, 0};
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    // Appends the unpacked length from the highest byte to the lowest. A length of 300 becomes 00
    // 00 01 2C, which brings the header to 16 bytes before the zlib stream starts.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(n >> shift));
    return out + deflated(bytes, 15);
}

// A plain zip: the archive packer scrambles with a key, and scrambling twice undoes it.
std::string zip(const masterpack::Entries& entries)
{
    std::string archive, error;
    // The same key has to go to pack and to the scramble call below; with two different keys the
    // second pass would not cancel the first and the result would be no readable zip.
    const std::string key = MasterArchive::defaultKey();
    if (!masterpack::pack(entries, key, archive, error, false)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        // Ends the whole program with status 1, so the seed functions that main calls later do not
        // run either.
        std::exit(1);
    }
    // Works in place over the full archive and leaves its length as it is. The archive seeds in
    // masterSeeds skip this step, since their target gets the scrambled form.
    MasterArchive::scramble(reinterpret_cast<unsigned char*>(archive.data()), archive.size(), key);
    return archive;
}

// Filler pixels that need no picture file. Some callers use it only for its byte count, as in
// gradient(1, 20, 1) for 20 bytes, or with channels 2 for grey samples of two bytes each.
Bytes gradient(int width, int height, int channels)
{
    Bytes pixels(static_cast<size_t>(width * height * channels));
    // The cast keeps the low eight bits, so the values run 0, 37, 74 and on to 222, then 259 wraps
    // to 3. As 37 is odd, 256 bytes pass before the sequence repeats.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37);
    return pixels;
}

// Collects all pictures in a list first and writes them in one loop at the end, so each gets the
// same two variants. main has to call this before appSeeds, which reads the folder back.
void imageSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_image");
    // Order matters in this list, because the compressed entries near the end pick their content
    // by position with front() and back().
    std::vector<std::pair<std::string, Bytes>> files;
    // Colour type 6 is RGBA in the PNG standard, at 8 bits per channel, so 3 x 2 pixels take 24
    // bytes. This entry must stay first: the gzip seed below wraps whatever front() returns.
    files.emplace_back("rgba.png", imagefixtures::png(3, 2, 6, 8, gradient(3, 2, 4)));
    // Colour type 0 is grey. At 16 bits a sample takes two bytes, which is why the gradient is
    // asked for two channels although the picture has one.
    files.emplace_back("grey16.png", imagefixtures::png(2, 2, 0, 16, gradient(2, 2, 2), 0));
    // Colour type 3 stores palette indexes. The four pixels 0, 1, 1, 0 point into the six palette
    // bytes, which hold two entries, red and green.
    files.emplace_back("palette.png", imagefixtures::png(2, 2, 3, 8, {0, 1, 1, 0}, -1, {255, 0, 0, 0, 255, 0}));
    files.emplace_back("rgb.jpg", imagefixtures::jpeg(8, 8, 3, gradient(8, 8, 3)));
    files.emplace_back("grey.jpg", imagefixtures::jpeg(4, 4, 1, gradient(4, 4, 1)));
    files.emplace_back("rgba.tiff", imagefixtures::tiffRgba(2, 2, gradient(2, 2, 4)));
    files.emplace_back("alpha.webp", imagefixtures::webp(4, 4, true, gradient(4, 4, 4)));

    // The vector starts as a zeroed 52-byte header, so each field not set below reads as zero. The
    // pixels are appended after it.
    Bytes pvr2(52, 0);  // legacy PVR: RGBA8888 2 x 2 and its 1 x 1 level
    // The fields by offset are header length, height, width, number of extra levels, flags and
    // data size. The size of 20 is 16 bytes for 2 x 2 pixels plus 4 for the 1 x 1 level, and has
    // to match the gradient appended below.
    put32(pvr2, 0, 52);
    put32(pvr2, 4, 2);
    put32(pvr2, 8, 2);
    put32(pvr2, 12, 1);
    put32(pvr2, 16, 0x12);
    put32(pvr2, 20, 20);
    // The tag sits at offset 44 inside the header, not at the start of the file, so a reader has
    // to look there to tell this older format from others.
    std::memcpy(&pvr2[44], "PVR!", 4);
    append(pvr2, gradient(1, 5, 4));
    files.emplace_back("legacy.pvr", pvr2);
    // Starts from the finished file above, so the header length and the tag carry over and only
    // size, level count, flags and data length are rewritten.
    Bytes pvrtc = pvr2;  // legacy PVRTC 4 bpp 8 x 8
    put32(pvrtc, 4, 8);
    put32(pvrtc, 8, 8);
    put32(pvrtc, 12, 0);
    put32(pvrtc, 16, 0x19);
    put32(pvrtc, 20, 32);
    // Drops the 20 pixel bytes copied along with the header; without this the new data would start
    // 20 bytes too late. 8 x 8 pixels at 4 bits each give the 32 bytes that follow.
    pvrtc.resize(52);
    append(pvrtc, gradient(1, 32, 1));
    files.emplace_back("pvrtc.pvr", pvrtc);

    // Builds a version 3 PVR with a square picture. The header is 52 bytes long and the metadata
    // follows it, so the pixel data begins at offset 52 + 4 = 56.
    auto pvr3 = [](uint64_t format, uint32_t side, uint32_t mipmaps, const Bytes& levels) {
        Bytes b(52, 0);
        // With the low byte first this number is the letters P, V, R and the value 3, the mark
        // that tells the newer header from the older one.
        put32(b, 0, 0x03525650);
        // The field has two readings. With a zero upper half it is the number of a compressed
        // format; otherwise the lower half holds channel letters and the upper half their bit
        // counts.
        put64(b, 8, format);
        put32(b, 24, side);
        put32(b, 28, side);
        put32(b, 44, mipmaps);
        put32(b, 48, 4);  // four bytes of metadata
        // Appends the four metadata bytes that the header field at 48 announces. If the two
        // disagreed, a reader would start the levels at the wrong offset.
        b.resize(56, 0);
        append(b, levels);
        return b;
    };
    // The low half of the format spells r, g, b, a and the high half gives 8 bits for each. Two
    // levels need 16 + 4 = 20 bytes.
    files.emplace_back("rgba.pvr3", pvr3(0x0808080861626772ULL, 2, 2, gradient(1, 20, 1)));
    // Format 6 is ETC1, which stores each 4 x 4 block in 8 bytes, so this one-block picture needs
    // exactly 8 bytes of data.
    files.emplace_back("etc.pvr3", pvr3(6, 4, 1, gradient(1, 8, 1)));
    // Format 0 is PVRTC with 2 bits per pixel. 8 x 8 pixels would fit in 16 bytes, but the format
    // stores at least 2 x 2 blocks of 8 bytes, hence the 32.
    files.emplace_back("pvrtc2.pvr3", pvr3(0, 8, 1, gradient(1, 32, 1)));

    // 6 x 6 is no multiple of the 4-pixel block. ETC1 data is padded up to 8 x 8, so four blocks
    // of 8 bytes follow the 16-byte header.
    Bytes pkm(16);
    engine::writePKMHeader(pkm.data(), 6, 6);
    append(pkm, gradient(4, 8, 1));
    files.emplace_back("etc.pkm", pkm);

    for (const char* fourcc : {"DXT1", "DXT3", "DXT5"}) {
        // 128 bytes are the 4-byte magic and the 124-byte header. Height is at offset 12, width at
        // 16, the level count at 28 and the compression name at 84.
        Bytes dds(128, 0);
        std::memcpy(dds.data(), "DDS ", 4);
        put32(dds, 12, 8);
        put32(dds, 16, 8);
        put32(dds, 28, 2);
        std::memcpy(&dds[84], fourcc, 4);
        // The 80 bytes fit the two formats with 16-byte blocks: four blocks for 8 x 8 and one for
        // the 4 x 4 level. DXT1 blocks take 8 bytes, so that file carries more data than its 40
        // bytes of levels.
        append(dds, gradient(5, 16, 1));
        files.emplace_back(std::string(fourcc) + ".dds", dds);
    }
    // Three values of the internal-format field at offset 28, one file for each. They differ in
    // block size, which the level length below has to follow.
    for (uint32_t format : {0x8C92u, 0x8C93u, 0x87EEu}) {
        Bytes ktx(64, 0);
        ktx[0] = 0xAB;
        std::memcpy(&ktx[1], "KTX", 3);
        put32(ktx, 28, format);
        put32(ktx, 36, 4);
        // Width and height are both 4, one compressed block. The fields behind them ask for one
        // level and announce four bytes of key and value data, which are appended as zeros.
        put32(ktx, 40, 4);
        put32(ktx, 56, 1);
        put32(ktx, 60, 4);
        append(ktx, {0, 0, 0, 0});
        // The first format packs a 4 x 4 block into 8 bytes, the other two into 16 as they carry
        // alpha. The number goes into the file as the level's length, low byte first, and also
        // sets how many bytes follow.
        const uint32_t level = format == 0x8C92u ? 8 : 16;
        append(ktx, {static_cast<unsigned char>(level), 0, 0, 0});
        append(ktx, gradient(1, static_cast<int>(level), 1));
        // The number is written in decimal, so 0x8C92 ends up in the name atc35986.ktx. Each
        // format has its own value, which keeps the names apart.
        files.emplace_back("atc" + std::to_string(format) + ".ktx", ktx);
    }
    // TGA: true colour, grey with the top-origin flag, and run-length true colour.
    auto tga = [](uint8_t type, uint8_t depth, uint8_t descriptor, const Bytes& pixels) {
        // An 18-byte header with the image type at 2, width at 12, height at 14, bits per pixel at
        // 16 and the descriptor at 17. Only the low bytes of the sizes are set, so each picture is
        // 2 x 2.
        Bytes b(18, 0);
        b[2] = type;
        b[12] = 2;
        b[14] = 2;
        b[16] = depth;
        b[17] = descriptor;
        append(b, pixels);
        return b;
    };
    // Type 2 is uncompressed true colour, 3 is uncompressed grey and 10 is run-length true colour.
    // At 32 bits the four pixels take 16 bytes.
    files.emplace_back("rgba.tga", tga(2, 32, 0, gradient(2, 2, 4)));
    files.emplace_back("grey.tga", tga(3, 8, 0x20, gradient(2, 2, 1)));
    // In the packet byte 0x83 the high bit marks a run and the low seven bits hold the count less
    // one. So 3 + 1 = 4 pixels repeat the colour 1, 2, 3 and fill the 2 x 2 picture with one
    // packet.
    files.emplace_back("rle.tga", tga(10, 24, 0, {0x83, 1, 2, 3}));

    // The lambda runs before emplace_back touches the list, so the reference from front() is read
    // while it is still valid, even if the list then has to grow and move its entries.
    files.emplace_back("png.gz", [&] {
        const std::string gz = deflated(text(files.front().second), 31);
        return Bytes(gz.begin(), gz.end());
    }());
    files.emplace_back("tga.ccz", [&] {
        const std::string wrapped = ccz(text(files.back().second));
        return Bytes(wrapped.begin(), wrapped.end());
    }());

    // The first byte picks the device answers: none, and all of them.
    for (const auto& [name, bytes] : files) {
        // The zero byte is made with a count and a character, since a literal holding only a zero
        // byte would turn into an empty string and the seed would lose its leading byte.
        corpus.add(name, std::string(1, '\0') + text(bytes));
        // The value 0x0F has the low four bits set. The suffix in the name keeps this variant from
        // replacing the plain one.
        corpus.add(name + ".caps", std::string(1, '\x0F') + text(bytes));
    }
}

// The first byte of each seed selects the way in: 0 for the zlib and gzip streams, 1 for the one
// named hint, 2 for ccz and 3 for zip. Adding a char to a string keeps a zero byte, unlike adding
// a literal.
void zipSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_zip");
    const std::string payload = "<plist><dict><key>a</key><string>aaaaaaaaaaaaaaaaaaaa</string></dict></plist>";
    corpus.add("zlib", '\0' + deflated(payload, 15));
    corpus.add("gzip", '\0' + deflated(payload, 31));
    // Three copies of the text pack well, so the unpacked size is far larger than the stream,
    // which exercises the growth of an output buffer.
    corpus.add("hint", '\1' + deflated(payload + payload + payload, 15));
    corpus.add("ccz", '\2' + ccz(payload));
    // Only the fourth tag letter and the version differ from the seed above; the length field and
    // the zlib stream are the same.
    corpus.add("cczp", '\2' + ccz(payload, 'p', 0));
    // The entries cover a file at the top, one inside a folder whose 40 equal bytes pack well, and
    // one with no content at all.
    corpus.add("zip", '\3' + zip({{"a.txt", payload}, {"dir/b.bin", std::string(40, '\x7f')}, {"empty", ""}}));
}

// The two whole documents share the XML declaration and the opening plist tag through one prefix,
// so each seed has to close the plist tag itself.
void plistSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_plist");
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    // One dictionary holds the common value types, a negative number, an exponent, an empty string
    // element and an empty nested dictionary. The text contains both a named and a numeric
    // character reference.
    corpus.add("dict", head +
                           "<dict><key>name</key><string>a &amp; b &#x263A;</string><key>n</key><integer>-42</integer>"
                           "<key>r</key><real>2.5e-3</real><key>yes</key><true/><key>no</key><false/>"
                           "<key>list</key><array><integer>1</integer><string/><dict/></array></dict></plist>");
    // Arrays nested three deep test the parser's stack, and the integer is the largest signed
    // 64-bit value, one below overflow.
    corpus.add("array", head + "<array><array><array><real>1</real></array></array><dict><key>k</key>"
                               "<integer>9223372036854775807</integer></dict></array></plist>");
    // Has neither declaration nor plist element, so the dictionary itself is the root. It is also
    // the hand-written seed with date and data elements.
    corpus.add("bare", "<dict><key>x</key><date>2020-01-01T00:00:00Z</date><key>d</key><data>AAEC</data></dict>");
}

// Wraps frame entries into a full sheet. The frames text and the extra text are inserted without
// escaping, so both must be complete key and value pairs in XML; extra lands in the metadata
// dictionary behind the format number.
std::string sheet(const std::string& frames, int format, const std::string& extra = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer>" + extra + "</dict></dict></plist>";
}

void spriteSheetSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_sprite_sheet");
    // Format 0 gives each measure its own number key instead of a string in braces. The original
    // width is negative on purpose of range: the reader meets -40 beside a positive height of 50.
    corpus.add("format0", sheet("<key>a.png</key><dict><key>x</key><real>1</real><key>y</key><real>2</real>"
                                "<key>width</key><real>30</real><key>height</key><real>40</real>"
                                "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
                                "<key>originalWidth</key><integer>-40</integer>"
                                "<key>originalHeight</key><integer>50</integer></dict>",
                                0));
    // Format 1 packs rectangles, points and sizes into brace strings, so this seed leads the
    // reader through its string parsing as well as the XML.
    corpus.add("format1", sheet("<key>a.png</key><dict><key>frame</key><string>{{10,20},{30,40}}</string>"
                                "<key>offset</key><string>{1,-2}</string>"
                                "<key>sourceSize</key><string>{32,44}</string></dict>",
                                1));
    // Adds the rotation flag to the string form. A turned 8 x 16 frame covers 16 x 8 in the
    // texture, so the reader has to swap the sides.
    corpus.add("format2", sheet("<key>a.9.png</key><dict><key>frame</key><string>{{0,0},{8,16}}</string>"
                                "<key>rotated</key><true/><key>offset</key><string>{0,0}</string>"
                                "<key>sourceSize</key><string>{8,16}</string></dict>",
                                2));
    // Format 3 uses other key names and may carry a polygon. The texture coordinates are the
    // vertices moved by the rectangle's origin of 2, 3, so 10 10 becomes 12 13, and the triangles
    // 0 1 2 and 0 2 3 cover the square.
    corpus.add("format3", sheet("<key>shape.png</key><dict><key>spriteSize</key><string>{10,10}</string>"
                                "<key>textureRect</key><string>{{2,3},{10,10}}</string>"
                                "<key>textureRotated</key><false/><key>spriteOffset</key><string>{0,0}</string>"
                                "<key>spriteSourceSize</key><string>{10,10}</string>"
                                "<key>aliases</key><array><string>alias.png</string></array>"
                                "<key>anchor</key><string>{0.5,0.25}</string>"
                                "<key>vertices</key><string>0 0 10 0 10 10 0 10</string>"
                                "<key>verticesUV</key><string>2 3 12 3 12 13 2 13</string>"
                                "<key>triangles</key><string>0 1 2 0 2 3</string></dict>",
                                3, "<key>size</key><string>{40,80}</string>"));
}

// A small document: a few rows of several tables, every field type among them.
const char* kSmallMasterDocument = R"({"masterVersion":"fuzz-1","masterData":{
"MastMap":[{"mapId":1,"mapType":1,"maxGameFriendCount":30}],
"MastStage":[{"stageId":1,"stageNumber":1,"mapId":1,"moveCount":22,"starScore1":2500}],
"MastQuro":[{"quroId":1,"quroName":"a","quroGrade":2}],
"MastEvent":[{"eventId":"ev1","startDate":1700000000000,"endDate":1800000000000}],
"MastPowerDailyMission":[{"missionId":1,"dayOfWeek":2,"targetCount":3,"startDate":0,"endDate":9000000000000}]}})";

// Feeds the same two documents to the document reader and to the client's ingest, and packs the
// small one for the archive reader, so all three targets start from matching content.
void masterSeeds(const fs::path& root)
{
    Corpus documents(root, "fuzz_master_document");
    documents.add("small", kSmallMasterDocument);
    documents.add("synthesised", masterpack::synthesiseDocument(1));

    Corpus answers(root, "fuzz_client_ingest");
    answers.add("small", kSmallMasterDocument);
    answers.add("synthesised", masterpack::synthesiseDocument(1));

    Corpus archives(root, "fuzz_master_archive");
    std::string archive, error;
    masterpack::Entries entries;
    // Three entries, one for each language number from 1 to 3, with identical content; entryName
    // supplies the name, so it is not spelled out here.
    for (int32_t language = 1; language <= 3; ++language) entries[MasterArchive::entryName(language)] = kSmallMasterDocument;
    // The packed archive is stored as it comes out, scrambled with the default key. A failure
    // stops the program, because the target would be left without its only seed.
    if (!masterpack::pack(entries, MasterArchive::defaultKey(), archive, error, false)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        std::exit(1);
    }
    archives.add("three-languages", archive);
}

// One database serves both seeds, so the order counts: it is reset and encoded while empty, then
// filled and encoded again. Filling first would leave no empty save.
void saveFileSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_save_file");
    ServerPlayerDatabase database;
    database.reset(true);
    // The save time is a fixed number instead of the clock, so it does not change the seed from
    // one run to the next.
    corpus.add("empty", encodePlayerData(database, 1'700'000'000));
    serverfixtures::fillDatabase(database, 1);
    corpus.add("filled", encodePlayerData(database, 1'700'000'000));
}

// A request seed is the path, a line feed and the JSON body. The body holds the common members,
// and the later lists add the ones that single paths read.
void requestSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_request");
    const std::string body =
        R"({"commSeq":7,"clientDate":1700000000000,"dailyMissionIsValid":1,"isOnline":1,"playerId":"PL_FUZZ"})";
    // Runs on through the path list and both member lists. The member seeds therefore start at the
    // number of known paths, and the second member list cannot overwrite files of the first.
    int n = 0;
    // Both path lists are walked in turn with the same common body, so each path gets at least one
    // seed, even if it needs more members to succeed.
    for (auto paths : {openServerPaths(), routedServerPaths()}) {
        for (const ServerPath& path : paths) corpus.add("path" + std::to_string(n++), std::string(path.path) + "\n" + body);
    }
    // Valid JSON whose root is an array, for the case where a handler looks for members in
    // something that is no object.
    corpus.add("no-object", "/player/getPlayerAllData\n[1,2,3]");
    // The members the mission, tutorial and activity paths read.
    const std::pair<const char*, const char*> withMembers[] = {
        {"/mission/area/getReward", R"("areaMissionIdList":[1,2,3])"},
        {"/mission/dinnerArea/getReward", R"("dinnerAreaMissionIdList":[1])"},
        {"/mission/beginner/getReward", R"("missionIdList":[1,2])"},
        {"/tutorial/setTutorialLog", R"("tutorialId":90301,"recordType":2)"},
        {"/news/getInfoBannerList", R"("langId":1)"},
        {"/activity/getQuroActivityInfo", R"("quroActivityId":999999)"},
        {"/activity/useQuroActivityTicket", R"("quroActivityId":999999,"commodityId":301,"paramId":0,"getCount":25)"},
        {"/stagePlay/stagePlay", R"("stageId":1,"useCommodityIdList":[301,302],"freeUseCommodityIdList":[],"serialClearCount":0)"},
        {"/stagePlay/setPlayStageResult", R"("stageId":1,"stagePlaySeq":0,"score":1200,"mnpInfo":0,"star":3,"playResultType":1,"residualMove":2,"tutorialId":10033,"continueCount":0,"gimmickCoin":40,"activeSkillPoint":3,"eventPoint":0,"matchString":"m","skillCoin":5,"playGimmickList":[{"gimmickId":1,"quroId":1,"count":9}]})"},
        {"/stagePlay/useSkill", R"("quroId":1)"},
        {"/commodity/buyCommodity", R"("commodityId":201,"stageId":1)"},
        {"/commodity/trialStageBuyCommodity", R"("commodityId":202,"stageId":1)"},
        {"/commodity/useCommodity", R"("commodityId":301,"freeItemFlg":0,"stagePlaySeq":0)"},
        {"/commodity/buyGacha", R"("gachaId":1,"commodityId":1)"},
        {"/commodity/buySerialGacha", R"("gachaId":1,"commodityId":1)"},
        {"/quro/levelUpQuro", R"("quroId":1)"},
        {"/quro/setMyQuro", R"("myQuroIdList":[1,2])"},
        {"/quro/quroDeckSave", R"("deckId":2,"quroIdList":[1,2],"backgroundId":3)"},
        {"/rolling/drawLotsRolling", R"("isOnline":1)"},
        {"/commodity/buyEventContinueBonus", R"("buyStatus":1)"},
        {"/commodity/getGachaLineup", R"("langId":1)"},
        {"/commodity/useSkipTicket", R"("stageId":1,"isOnline":1)"},
        {"/commodity/useClearTicket", R"("stageId":1)"},
        {"/login/login", R"("userKey":"LOCAL_DEVICE_PLAYER_CODE")"},
        {"/player/setUserName", R"("userName":"Mochi")"},
        {"/player/setPictureId", R"("pictureId":3,"pictureIdFlg":0)"},
        {"/player/setTitleId", R"("titleId":1)"},
        {"/giftbox/getGift", R"("giftSeqList":[1,6,9,11,12])"},
        {"/giftbox/getGift", R"("giftSeqList":[3],"paramId":1)"},
        {"/giftbox/getGift", R"("giftSeqList":[5])"},
        {"/mapUnlock/mapUnlock", R"("mapId":2,"unlockType":1)"},
        {"/eventDojo/getDojoInfo", R"("eventId":"dj")"},
        {"/eventDojo/dojoStagePlay", R"("eventId":"dj","forcePlayFlg":0,"useCommodityIdList":[301],"movieCommodityIdList":[302])"},
        {"/eventDojo/dojoUseSkill", R"("eventId":"dj","quroId":1)"},
        {"/eventDojo/dojoStageResult", R"("eventId":"dj","score":10,"eventPoint":0,"star":2,"playResultType":1,"activeSkillPoint":1,"gimmickCoin":5,"skillCoin":1,"playGimmickList":[{"gimmickId":1,"quroId":1,"count":2}])"},
        {"/eventDojo/dojoBuyCommodity", R"("eventId":"dj","commodityId":201)"},
        {"/eventDojo/dojoUseCommodity", R"("eventId":"dj","commodityId":301,"freeItemFlg":0,"eventStagePlaySeq":1)"},
        {"/friend/searchFriend", R"("friendCode":"123456789")"},
        {"/friend/searchFriend", R"("friendCode":7)"},
        {"/friend/replyFriendOffer", R"("targetPlayerId":"PL_X","replyType":1)"},
        {"/friend/sendOffer", R"("targetPlayerId":"PL_X")"},
        {"/friend/stopOffer", R"("targetPlayerId":"")"},
        {"/friend/friendCancel", R"("targetPlayerId":"PL_X")"},
        {"/friend/replyGift", R"("targetPlayerId":"PL_X","sendType":6,"mapId":2,"giftboxSeq":18446744073709551615)"},
        {"/friend/replyGift", R"("targetPlayerId":"PL_X","sendType":"6","mapId":2)"},
        {"/friend/requestClover", R"("targetPlayerId":"PL_X")"},
        {"/friend/presentClover", R"("targetPlayerId":["PL_X"])"},
        {"/friend/requestMapUnlock", R"("targetPlayerId":"PL_X","mapId":-1)"},
    };
    // The body loses its closing brace, then a comma, the members and a new brace follow, so the
    // text stays one object. A member the body already has, such as isOnline, then appears twice
    // in the object.
    for (const auto& [path, members] : withMembers)
        corpus.add("members" + std::to_string(n++), std::string(path) + "\n" + body.substr(0, body.size() - 1) + "," + members + "}");
    // The members the event and dinner paths read, for the fuzz target's event "evf" and dinner map.
    const std::pair<const char*, const char*> eventAndDinner[] = {
        {"/eventArea/eventStagePlay", R"("eventId":"evf","eventStageId":90011,"forcePlayFlg":0,"useCommodityIdList":[301])"},
        {"/eventArea/eventUseSkill", R"("eventId":"evf","quroId":1)"},
        {"/eventArea/setPlayEventStageResult", R"("eventId":"evf","eventStageId":90011,"score":1500,"star":2,"playResultType":1,"activeSkillPoint":0,"eventPoint":12,"gimmickCoin":3,"skillCoin":1,"eventStagePlaySeq":0,"matchString":"m","playGimmickList":[{"gimmickId":1,"quroId":1,"count":4}]})"},
        {"/event/commodity/eventUseClearTicket", R"("eventId":"evf","eventStageId":90011)"},
        {"/eventArea/eventUseCommodity", R"("eventId":"evf","commodityId":301,"freeItemFlg":0,"eventStagePlaySeq":0)"},
        {"/eventArea/eventBuyCommodity", R"("eventId":"evf","commodityId":301,"rateId":-1,"eventStageId":90011)"},
        {"/eventArea/setEventTutorialLog", R"("eventId":"evf","eventTutorialId":3,"recordType":2)"},
        {"/eventArea/eventAreaMissionGetReward", R"("eventId":"evf","eventAreaMissionIdList":[1,2,1])"},
        {"/event/getReward", R"("eventId":"evf","targetList":[{"eventSubId":2,"index":1,"rewardBoxId":1},{"eventSubId":4,"index":1,"rewardBoxId":0}])"},
        {"/event/allAreaMissionGetReward", R"("eventId":"evf","eventAllAreaMissionIdList":[1])"},
        {"/dinner/dinnerStagePlay", R"("stageId":1001,"useCommodityIdList":[301],"movieCommodityIdList":[302])"},
        {"/dinner/dinnerStageResult", R"("stageId":1001,"score":900,"playResultType":1,"tutorialId":0,"gimmickCoin":2,"activeSkillPoint":0,"skillCoin":1,"matchString":"m","dinnerStagePlaySeq":0,"mnpInfo":0,"star":0,"residualMove":1,"continueCount":0,"eventPoint":0,"playGimmickList":[{"gimmickId":10001,"quroId":0,"count":3}]})"},
        {"/dinner/dinnerUseSkill", R"("quroId":1)"},
        {"/dinner/dinnerUseCommodity", R"("commodityId":301,"freeItemFlg":0,"dinnerStagePlaySeq":0)"},
        {"/dinner/dinnerBuyCommodity", R"("commodityId":201,"stageId":1001)"},
        {"/dinner/dinnerMapUnlock", R"("mapId":100002,"unlockType":3)"},
    };
    // Splices in the same way and keeps counting with n, so these names continue where the list
    // above stopped.
    for (const auto& [path, members] : eventAndDinner)
        corpus.add("members" + std::to_string(n++), std::string(path) + "\n" + body.substr(0, body.size() - 1) + "," + members + "}");
}

// Two bytes, low byte first: 300 becomes 2C 01. Negative values keep their two's complement bits,
// so -2 and 0xFFFE give the same bytes. The braces build a string of two characters, zeros
// included.
std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Puts the lower half before the upper one, so 20013, which is 0x4E2D, becomes 2D 4E 00 00.
std::string le32(uint32_t v) { return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16)); }

// The API client's answers: two bytes of protocol id, then the answer text; and version lists.
void apiSeeds(const fs::path& root)
{
    // This folder collects answers from nearly all lists in the function. The prefixes in the
    // names, such as deck, shop or craft, keep the lists from overwriting each other.
    Corpus answers(root, "fuzz_api_answer");
    const std::string protocols[] = { le16(3), le16(4), le16(6), le16(10), le16(17), le16(159) };
    const std::string texts[] = {
        R"({"commResult":0,"systemResultCode":0})",
        R"({"commResult":1})",
        R"({"systemStatus":{"serverStatus":1,"statusMessage":"m","clientUpdate":2,"masterDataUpdate":1,"stopInviteFlg":1}})",
        R"({"systemResultCode":90003,"penaltyList":[{"penaltyType":2,"endDate":5}]})",
        R"({"systemResultCode":0,"eventList":[{"eventId":"E","eventSubId":1,"type":28,"startDate":1,"endDate":2,)"
        R"("reOpenFlag":0,"eventButtonFlag":0,"point":1,"maxPoint":2,"extInfoList":[{"eventStageId":3}]}],)"
        R"("configList":[{"configName":"GARDEN","configString":"ON"}],"freeItemInfo":[{"commodityId":301,"expireDate":9}]})",
        R"({"systemResultCode":0,"playerId":"P","token":"T","userKey":"K","eventStatus":1,)"
        R"("eventRewardList":[{"commodityId":1,"paramId":2,"amount":3}]})",
        "[1,2]",
    };
    // Shared by several lists further down. The six protocols with seven texts use 0 to 41, so the
    // first invitation seed is invite42; adding a text here renames those later files.
    int n = 0;
    // Pairs each protocol with each text, whether or not they belong together, so a handler also
    // meets answers meant for another request.
    for (const std::string& protocol : protocols)
        for (const std::string& text : texts)
            answers.add("answer" + std::to_string(n++), protocol + text);
    // The stage dialog's answers: stage plays of the modes with their maintenance members, the
    // tickets and the bonus drink.
    const std::pair<int, const char*> stageDialog[] = {
        { 44, R"({"systemResultCode":0,"stageMaintenanceStatus":2,"stageMaintenanceMessage":"m","stagePlaySeq":5})" },
        { 109, R"({"systemResultCode":12003})" }, { 150, R"({"systemResultCode":17001,"isStopStage":1})" },
        { 39, R"({"systemResultCode":10902})" }, { 40, R"({"systemResultCode":0})" },
        { 41, R"({"systemResultCode":17001})" },
        { 58, R"({"systemResultCode":0,"scoreBonusPoint":-7,"scoreBonusPointCheckDate":9223372036854775807})" },
    };
    // The character list's answers: the deck set (63) and the layout save (64), with layouts and
    // backgrounds, a layout without a background and one with a slot index out of range.
    const std::pair<int, const char*> deckAnswers[] = {
        { 63, R"({"systemResultCode":0,"playerQuro":[{"quroId":2,"level":1,"myQuroIndex":0}],)"
              R"("quroDeckList":[{"deckId":1,"backgroundQuroId":3,"quroIdList":[{"quroIndex":0,"quroId":2}]}],)"
              R"("quroBackgroundList":[{"quroId":0,"deckSetFlag":1,"getDate":5},{"quroId":3,"getDate":9}]})" },
        { 64, R"({"systemResultCode":0,"quroDeckList":[{"deckId":2,"quroIdList":[{"quroIndex":2,"quroId":1}]},)"
              R"({"deckId":4,"quroIdList":[{"quroIndex":7,"quroId":1}]},{"deckId":3,"quroIdList":[]}]})" },
    };
    // The name carries only the protocol, which works as each id occurs once in this list. A
    // second answer for 63 would replace the first; lists with repeated ids use a counter instead.
    for (const auto& [protocol, text] : deckAnswers)
        answers.add("deck" + std::to_string(protocol), le16(protocol) + text);
    // The player's event tutorial log: well formed, an id that is no number, a list that is no list.
    const char* const tutorialLogs[] = {
        R"([{"eventId":"ev1","eventTutorialIdList":[90301,90302]},{"eventId":"","eventTutorialIdList":[]}])",
        R"([{"eventId":"ev1","eventTutorialIdList":["90301"]}])",
        R"([{"eventId":"ev1","eventTutorialIdList":7},{"eventTutorialIdList":[1]}])",
    };
    // All logs go out under protocol 10, so the id cannot tell the files apart and a counter does.
    int logs = 0;
    // The log is set in as raw JSON, not as a quoted string, and the two braces at the end close
    // the player data and the whole answer.
    for (const char* log : tutorialLogs)
        answers.add("eventTutorialLog" + std::to_string(logs++),
            le16(10) + R"({"systemResultCode":0,"friendCode":"F","playerData":{"playerId":"P","pictureId":0,)"
                + R"("titleId":0,"eventTutorialLog":)" + log + "}}");
    // The event modes' answers: the gogo members, the dinner pouch stages and the dinner state,
    // with a member lacking its count, a pouch without rewards and remaining challenges repeated.
    const std::pair<int, const char*> modeAnswers[] = {
        { 42, R"({"systemResultCode":0,"serialClearCount":3,"playerNum":40,"failedPlayerNum":2,)"
              R"("clearKeepingPlayerList":[{"playerId":"a","userName":"A","pictureId":1,"pictureIdFlg":0,)"
              R"("titleId":0,"serialClearCount":5,"totalLoginDays":1,"stageId":1,"stageFlagCount":0,)"
              R"("stageGreatFlagCount":0,"stageRainbowFlagCount":0,"myBackgroundQuroId":0,)"
              R"("totalDinnerStageClearCount":0,"totalDinnerStageChallengeStarCount":0,"myQuroIdList":[2]},)"
              R"({"playerId":"b","userName":"B"}]})" },
        { 106, R"({"systemResultCode":0,"settingFlag":1,"mapPouchDinnerStageList":[{"mapPouchEventSeq":2,)"
               R"("stageId":3,"limitDate":9223372036854775807,"receivedFlag":0,"rewardList":[)"
               R"({"commodityId":511,"paramId":0,"rewardCount":100}]},{"mapPouchEventSeq":2,"stageId":4,)"
               R"("limitDate":0,"receivedFlag":1}]})" },
        { 138, R"({"systemResultCode":0,"lastUnlockedDinnerMapId":100002,"dinnerStageList":[{"stageId":1,)"
               R"("score":10,"isClear":1,"continueCount":0}],"dinnerAreaMissionProgress":[{"areaMissionId":1,)"
               R"("currentCount":3,"isReceivedReward":0,"isJustAchieved":1}],)"
               R"("dinnerStageStarChallengeMissionProgress":[{"stageId":1,"starChallengeIdList":[2,2,3,4]}],)"
               R"("dinnerMapUnlockMaterialCountList":[{"mapId":100001,"count":3}]})" },
    };
    // The protocols 42, 106 and 138 are distinct, so the id alone is enough to name each file.
    for (const auto& [protocol, text] : modeAnswers)
        answers.add("modes" + std::to_string(protocol), le16(protocol) + text);
    // The shops' answers: the purchase history, a transaction begun, a receipt verified (a
    // recovery among them, one without balances), and the dinner ticket bought.
    const std::pair<int, const char*> shopAnswers[] = {
        { 15, R"({"systemResultCode":0,"paidRuby":0,"freeRuby":12,"paidCoin":0,"freeCoin":300})" },
        { 16, R"({"systemResultCode":0,"purchaseTransactionId":"T1"})" },
        { 16, R"({"systemResultCode":10028})" },
        { 17, R"({"systemResultCode":0,"ruby":150,"freeRuby":0,"coin":5000,"isRecovery":1,"reSendStatus":1})" },
        { 17, R"({"systemResultCode":0})" },
        { 143, R"({"systemResultCode":0,"coin":10,"freeCoin":-5,"commodityId":201,"dinnerStagePlaySeq":3})" },
    };
    // Protocols 16 and 17 each occur twice in this list, so the names are numbered rather than
    // built from the id.
    int shop = 0;
    for (const auto& [protocol, text] : shopAnswers)
        answers.add("shop" + std::to_string(shop++), le16(protocol) + text);
    // The invitations of the player data (merged by count over two campaigns) and of the name answer,
    // and the share bonus's next time past the 64-bit range.
    const std::pair<int, const char*> inviteAnswers[] = {
        { 10, R"({"systemResultCode":0,"inviteDataList":[{"eventId":"A","inviteCount":2,"invitePlayerList":[)"
              R"({"playerId":"p","playerName":"P","pictureId":1,"titleId":0,"friendStatus":4,"commodityId":1,)"
              R"("paramId":0,"amount":5,"inviteCount":3}],"achievementRewardList":[{"inviteCount":3,)"
              R"("commodityId":1,"paramId":0,"amount":9}]},{"eventId":"B","inviteCount":1,"invitePlayerList":[)"
              R"({"playerId":"q","playerName":"Q","pictureId":1,"pictureIdFlg":3,"titleId":0,"friendStatus":1,)"
              R"("commodityId":1,"paramId":0,"amount":5,"inviteCount":3}],"achievementRewardList":[]}]})" },
        { 84, R"({"systemResultCode":0,"userName":"N","inviteDataList":[{"eventId":"A","playerId":"b",)"
              R"("playerName":"B","pictureId":1,"titleId":0,"friendStatus":4,"commodityId":1,"paramId":0,)"
              R"("amount":1},{"eventId":"A","playerId":"a","playerName":"A"}]})" },
        { 36, R"({"systemResultCode":0,"nextShareEnableTime":18446744073709551615})" },
    };
    // Goes on with the shared counter, so the three files are numbered 42 to 44.
    for (const auto& [protocol, text] : inviteAnswers)
        answers.add("invite" + std::to_string(n++), le16(protocol) + text);
    // The dojo's answers: rankings with a player listed twice, records, two season results (one
    // without rewards), a stage result's ranking; the character answer with gardened beds listed
    // twice and a material without its count.
    const std::string ranked = R"({"playerId":"a","userName":"A","pictureId":1,"titleId":0,"totalLoginDays":1,)"
                               R"("stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,"stageRainbowFlagCount":0,)"
                               R"("myQuroIdList":[{"quroId":2}],"rank":3,"dojoLevel":99})";
    // The second member is a string, not a pointer to characters, because these answers are joined
    // at run time. A plain pointer into such a temporary would dangle after the declaration.
    const std::pair<int, std::string> dojoAnswers[] = {
        { 117, R"({"systemResultCode":0,"dojoLevel":-1,"dojoLevelStepCount":2,"isOutOfTerm":0,)"
               R"("dojoLevelRankingList":[)" + ranked + "," + ranked + R"(],"preDojoLevelRankingList":[)" + ranked
                + R"(],"dojoLevelRecordList":[{"eventId":"s","dojoLevel":1,"userName":"u","pictureId":1,)"
                  R"("titleId":0,"recordDate":9223372036854775807}],"dojoLevelResultList":[{"eventId":"s",)"
                  R"("dojoLevel":5,"userName":"u","pictureId":1,"titleId":0,"rank":1500,)"
                  R"("dojoLevelRankingRewardList":[{"commodityId":511,"amount":300,"paramId":0}]},)"
                  R"({"eventId":"t","dojoLevel":6,"userName":"v","pictureId":2,"titleId":0,"rank":2}]})" },
        { 119, R"({"systemResultCode":0,"coin":1,"clover":1,"preDojoLevel":3,"nowDojoLevel":4,)"
               R"("dojoLevelRankingList":[)" + ranked + "]}" },
        { 63, R"({"systemResultCode":0,"quroGardeningList":[{"quroId":2,"lineNo":1,"stepNo":1},)"
              R"({"quroId":2,"lineNo":1,"stepNo":1}],"gardeningMaterialList":[{"materialId":3}]})" },
    };
    // Named by protocol; the deck answer for 63 above has another prefix, so both files for that
    // id are kept.
    for (const auto& [protocol, text] : dojoAnswers)
        answers.add("dojo" + std::to_string(protocol), le16(protocol) + text);
    // Typed nicknames: ASCII, blanks around, eight characters of three bytes each, a cut-off
    // sequence at the end, a lone lead byte, nothing.
    Corpus nicknames(root, "fuzz_nickname_rule");
    // Each UTF-8 character here takes three bytes, so eight of them are 24 bytes, which separates
    // a limit counted in characters from one counted in bytes. The last entry makes an empty seed
    // file.
    const std::string typedNames[] = { "Quro", "  Ai \t", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88"
        "\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F", "name\xE3\x81", "\xF0", "" };
    int nickname = 0;
    for (const std::string& text : typedNames)
        nicknames.add("name" + std::to_string(nickname++), text);
    // The item-use ranking's answers: equal ranks around the own player, a team member listed
    // twice, a rank past 999 and no used item, a rewards list of the wrong kind, an empty list.
    Corpus itemRanking(root, "fuzz_item_ranking");
    // A whole team member without a trailing comma, so it can be set into the list twice with a
    // comma between the copies.
    const std::string member = R"({"playerId":"b","userName":"B","pictureId":1,"pictureIdFlg":0,"friendStatus":2,)"
                               R"("titleId":0,"totalLoginDays":1,"stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,)"
                               R"("stageRainbowFlagCount":0,"myBackgroundQuroId":0,"totalDinnerStageClearCount":0,)"
                               R"("totalDinnerStageChallengeStarCount":0,"deleteAccountFlag":1})";
    // The own player's rank reaches from -5 to 2, and the used count goes up to 2147483647, the
    // largest 32-bit signed value.
    const std::string itemAnswers[] = {
        R"({"systemResultCode":0,"useItemCntRankingList":[{"playerId":"b","rank":2,"useItemCnt":3},)"
        R"({"playerId":"me","rank":2,"useItemCnt":3},{"playerId":"a","rank":1234,"useItemCnt":0}],)"
        R"("useItemGetRewardList":[{"commodityId":801,"paramId":3,"amount":1}],"useItemTeamPlayerList":[)"
            + member + "," + member + "]}",
        R"({"systemResultCode":0,"useItemCntRankingList":[],"useItemGetRewardList":{},"useItemTeamPlayerList":[]})",
        R"({"systemResultCode":0,"useItemCntRankingList":[{"playerId":"me","rank":-5,"useItemCnt":2147483647}]})",
    };
    for (const std::string& text : itemAnswers) {
        // Uses the counter without raising it; the next line does that. Both files made from one
        // text therefore share a number, and swapping the two lines would break the pairing.
        answers.add("item-ranking" + std::to_string(n), le16(107) + text);
        // This target gets the bare JSON, while the general answer target needs the two protocol
        // bytes in front.
        itemRanking.add("answer" + std::to_string(n++), text);
    }
    Corpus stageDialogAnswers(root, "fuzz_stage_dialog_answer");
    // Writes the same bytes to both targets, protocol included, so the stage dialog target reads
    // the id from the seed's head too.
    for (const auto& [protocol, text] : stageDialog) {
        answers.add("stage-dialog" + std::to_string(protocol), le16(protocol) + text);
        stageDialogAnswers.add("stage-dialog" + std::to_string(protocol), le16(protocol) + text);
    }
    // The link answer naming another save: both summaries, a summary without its key, an empty
    // key, a key of the wrong kind and a missing summary.
    const std::string summary = R"("userName":"Ai","totalLoginDays":3,"stageId":9,"stageFlagCount":2,)"
                                R"("stageGreatFlagCount":1,"stageRainbowFlagCount":0,"ruby":5,"coin":70)";
    // The shared summary text goes in after the key, or first where the key is left out. The third
    // answer has a number as key, a word as stage id and an array where an object belongs.
    const std::string linkAnswers[] = {
        R"({"systemResultCode":0,"linkResult":2,"oldPlayerInfo":{"userKey":"OLD",)" + summary
            + R"(},"playerInfo":{"userKey":"NEW",)" + summary + "}}",
        R"({"systemResultCode":0,"linkResult":2,"oldPlayerInfo":{)" + summary + R"(},"playerInfo":{"userKey":"",)"
            + summary + "}}",
        R"({"systemResultCode":0,"linkResult":2,"oldPlayerInfo":{"userKey":7,"stageId":"nine"},"playerInfo":[]})",
        R"({"systemResultCode":0,"linkResult":2})",
    };
    // The answers all belong to protocol 87, so only this counter keeps their names apart.
    int link = 0;
    for (const std::string& text : linkAnswers)
        answers.add("link-summaries" + std::to_string(link++), le16(87) + text);
    // The answer fixtures of the API client's tests, each with the protocol it answers.
    const std::pair<int, const char*> fixtures[] = { { 10, "getPlayerAllData.json" }, { 61, "getGiftBoxList.json" },
        { 62, "getGift.json" }, { 50, "buyCommodity.json" }, { 44, "stagePlay.json" }, { 1, "getInfoBannerList.json" }, { 5, "getServerUrl.json" }, { 6, "login.json" },
        { 82, "refreshToken.json" }, { 142, "dinnerStageResult.json" }, { 154, "getSugorokuInfo.json" },
        { 151, "sugorokuStageResult.json" }, { 24, "friendList.json" }, { 25, "friendOfferList.json" },
        { 72, "stageScoreRanking.json" }, { 102, "getQuroActivityInfo.json" }, { 84, "setUserName.json" },
        { 52, "getGachaLineup.json" }, { 54, "buySerialGacha.json" }, { 14, "loginBonus.json" },
        { 124, "getCraftInfo.json" }, { 114, "fesRanking.json" } };
    for (const auto& [protocol, name] : fixtures) {
        // Read from the source tree the program was built from, so that folder has to be present
        // when the seeds are made.
        std::ifstream in(fs::path(ZQ2_SOURCE_DIR) / "tests/data/api" / name, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty text. It is passed over without a message,
        // so no seed holding only the protocol bytes is written.
        if (!text.empty())
            answers.add(std::string("fixture-") + name, le16(protocol) + text);
    }
    // The play window's answers: continue and item purchases with odd added moves, item uses,
    // and stage results ending the event or refused.
    const std::pair<int, const char*> playAnswers[] = {
        { 50, R"({"systemResultCode":0,"continueAddMove":"five","itemData":[{"commodityId":401,"number":2}]})" },
        { 50, R"({"systemResultCode":0,"continueAddMove":-3})" },
        { 50, R"({"systemResultCode":0,"continueAddMove":2147483647,"rubyData":{"ruby":-1}})" },
        { 58, R"({"systemResultCode":0,"itemData":[{"commodityId":402,"number":-1}]})" },
        { 58, R"({"systemResultCode":10902})" },
        { 37, R"({"systemResultCode":12002})" },
        { 37, R"({"systemResultCode":0,"stageData":null})" },
    };
    // Several answers share protocol 50, 58 or 37, so the shared counter names them, here with 48
    // to 54.
    for (const auto& [protocol, answer] : playAnswers)
        answers.add("play" + std::to_string(n++), le16(protocol) + answer);
    // The gacha's draws (single, start, box, spotlight) and the player's box slots.
    const std::pair<int, const char*> gachaAnswers[] = {
        { 53, R"({"systemResultCode":0,"quroId":3,"level":1,"skillLevel":1,"myQuroIndex":-1,"coin":0,"ruby":0,)"
              R"("freeRuby":0,"gachaPoint":5,"addGachaPoint":1})" },
        { 55, R"({"systemResultCode":0,"coin":0,"ruby":0,"freeRuby":0,"gachaResultList":[{"quroId":2,"level":1,)"
              R"("skillLevel":1,"myQuroIndex":-1,"resultIndex":1}]})" },
        { 56, R"({"systemResultCode":0,"quroId":8,"level":1,"skillLevel":2,"myQuroIndex":0,"coin":1,"ruby":2,)"
              R"("freeRuby":1,"returnRuby":30,"order":3,"bonusRewardList":[{"commodityId":801,"paramId":4,"amount":1}]})" },
        { 57, R"({"systemResultCode":0,"isSpotlightGachaEmpty":1,"coin":0,"ruby":0,"freeRuby":0})" },
        { 10, R"({"systemResultCode":0,"boxGachaPlayerDataList":[{"gachaId":40,"lineupList":[{"quroId":8,)"
              R"("order":1,"status":0},{"quroId":9,"order":1,"status":"1"}]}]})" },
    };
    // Continues with 55 to 59. The last entry mixes a number and a string for the same status
    // member.
    for (const auto& [protocol, answer] : gachaAnswers)
        answers.add("gacha" + std::to_string(n++), le16(protocol) + answer);

    // The window's step after a draw answer: kind (0 single, 1 ten, 2 start, 3 box), then the walk's
    // answers and their refusals.
    Corpus steps(root, "fuzz_gacha_answer_step");
    // The first member is a raw byte value from 0 to 3, not a digit character; it is written as
    // one byte in front of the answer.
    const std::pair<char, const char*> stepAnswers[] = {
        { 0, R"({"systemResultCode":0,"quroId":3,"level":1,"skillLevel":1,"gachaPoint":5,"addGachaPoint":1})" },
        { 0, R"({"systemResultCode":0,"isSpotlightGachaEmpty":1})" },
        { 1, R"({"systemResultCode":11103})" },
        { 2, R"({"systemResultCode":11002,"quroId":4})" },
        { 3, R"({"systemResultCode":0,"quroId":8,"order":3,"returnRuby":30})" },
        { 3, R"({"systemResultCode":0,"quroId":"8","order":3})" },
        { 3, R"({"systemResultCode":11101})" },
        { 0, R"({"systemResultCode":980001})" },
    };
    // These go to another folder but still use the shared counter, so the names begin at step60.
    for (const auto& [kind, answer] : stepAnswers)
        steps.add("step" + std::to_string(n++), std::string(1, kind) + answer);
    // The gift box and the day's missions: the daily draw's answer with the daily, power-daily
    // and companion records, the id lists, a box of special and plain gifts (one with a name
    // leaving the event folder), a receipt failure and the login sheets; a flag after each.
    Corpus giftAndDaily(root, "fuzz_gift_and_daily_answers");
    // Layout of these seeds: one byte for the kind, the JSON, then a line feed and a short tail.
    // Here the tail is a whole number, while the next seed ends in digits with a letter.
    giftAndDaily.add("daily", std::string(1, 0)
            + R"({"systemResultCode":0,"powerDailyMissionOpen":1,"powerDailyMissionProgress":[)"
              R"({"missionId":301,"currentCount":3,"isJustAchieved":1},{"missionId":302,"currentCount":0,)"
              R"("isJustAchieved":0}],"otomoQuroMissionId":1,"currentCount":12,"otomoQuroMissionEndDate":1700179199000,)"
              R"("otomoQuroMissionNormalMapValid":1,"dailyMissionProgress":{"isJustAchieved":0,"dailyMissionLotSeq":5,)"
              R"("dailyMissionId":2,"targetId":-1,"count":3,"currentCount":1,"regDt":1700000000000}})"
              "\n1700000000");
    giftAndDaily.add("ids", std::string(1, 1)
            + R"({"systemResultCode":0,"missionIdList":[{"missionId":301},{"missionId":302}],)"
              R"("nextDayMissionIdList":[{"missionId":401},{"missionId":999}]})" "\n12x");
    // Left open after the bracket; the loop adds the gifts and the add call below closes the list
    // and the object.
    std::string giftList = R"({"systemResultCode":0,"giftList":[)";
    // Gifts 3 and 6 get type 10 and the rest 45; even ones get commodity 110 and odd ones 511. The
    // receive time uses seq % 3, so 1 and 4, 2 and 5, 3 and 6 arrive at equal times and a sort
    // meets ties.
    for (int seq = 1; seq <= 6; ++seq)
        giftList += (seq > 1 ? "," : "") + std::string(R"({"giftboxSeq":)") + std::to_string(seq)
            + R"(,"type":)" + (seq % 3 == 0 ? "10" : "45") + R"(,"sendPlayerId":"","quroId":0,"mapId":0,)"
            + R"("displayName":")" + (seq == 5 ? "../up" : "camp") + R"(","pictureId":0,"titleId":0,"commodityId":)"
            + (seq % 2 == 0 ? "110" : "511") + R"(,"number":3,"receiveDate":)" + std::to_string(1700000000000LL + seq % 3)
            + R"(,"limitDate":4000000000000,"giftboxMessage":"m"})";
    // Closes the JSON and adds a negative tail, so the reader of the number behind the line feed
    // also sees a sign.
    giftAndDaily.add("gifts", std::string(1, 2) + giftList + "]}\n-5");
    // Has no line feed at all, so the tail is missing here, whereas the next seed has the line
    // feed with nothing behind it.
    giftAndDaily.add("get", std::string(1, 3)
            + R"({"systemResultCode":0,"giftFailList":[{"giftboxSeq":3,"errorCode":26,"intervalDate":0}]})");
    giftAndDaily.add("bonuses", std::string(1, 4)
            + R"({"loginBonusGetFlag":1,"loginBonus":[{"loginBonusId":2,"loginBonusType":2,"loginCount":3,)"
              R"("beginDate":0,"endDate":4102412400000,"resourceId":2},{"loginBonusId":1,"loginBonusType":1,)"
              R"("loginCount":10,"beginDate":0,"endDate":4102412400000,"resourceId":1}]})" "\n");
    // Event lists: a kept area event, dropped fest and craft kinds, an NPC gift listed twice, a
    // repeated sub id.
    Corpus eventLists(root, "fuzz_event_list");
    // Members shared by the events below, without braces. Each use opens the object with its own
    // id, sub id and type, ending in a comma, and closes it afterwards.
    const char* eventEntry = R"("startDate":1000,"endDate":9000000000000,"reOpenFlag":0,"eventButtonFlag":1,)"
                             R"("point":5,"maxPoint":10,"alreadyGetRewardList":[{"rewardBoxId":1,"index":2}])";
    // The types are 1, 11, 18 and 2. The last entry repeats the id and sub id of the first with
    // another type, so a reader that keys on these two has to settle the clash.
    eventLists.add("kinds", std::string(R"({"systemResultCode":0,"eventList":[{"eventId":"a","eventSubId":1,"type":1,)")
            + eventEntry + R"(},{"eventId":"f","eventSubId":1,"type":11,)" + eventEntry
            + R"(},{"eventId":"c","eventSubId":1,"type":18,)" + eventEntry
            + R"(},{"eventId":"a","eventSubId":1,"type":2,)" + eventEntry + R"(}]})");
    // The two extra entries name the same stage 7 with the values 1 and 2, which shows whether the
    // first, the last or both are kept.
    eventLists.add("gifts", std::string(R"({"systemResultCode":0,"eventList":[{"eventId":"g","eventSubId":1,"type":28,)")
            + eventEntry + R"(,"extInfoList":[{"eventStageId":7,"value":1},{"eventStageId":7,"value":2}]}]})");
    eventLists.add("none", R"({"systemResultCode":0})");
    // The craft answers: a ranking listing a player twice, the team, items, help and exchange.
    const std::pair<int, const char*> craftAnswers[] = {
        { 124, R"({"systemResultCode":0,"dispStatus":2,"teamId":7,"preDeliverablesLevel":1,"deliverablesLevel":2,)"
               R"("craftRankingList":[{"craftItemId":1,"craftItemCountRankingList":[{"playerId":"a","rank":1,)"
               R"("amount":9},{"playerId":"a","rank":3,"amount":4}]},{"craftItemId":1,)"
               R"("craftItemCountRankingList":[{"playerId":"b","rank":2,"amount":5}]}],)"
               R"("playerCraftItemList":[{"craftItemId":1,"amount":2147483647}],)"
               R"("craftGetRewardList":[{"rewardType":1,"commodityId":1501,"paramId":3,"amount":0}],)"
               R"("craftDeliverablesList":[{"deliverablesLv":2,"craftCount":0}]})" },
        { 125, R"({"systemResultCode":0,"helpPlayerCount":11,"helpBoostValue":200,"craftTeamPlayerList":[{)"
               R"("playerId":"a","userName":"A","pictureId":1,"nextHelpRecoveryTime":0,"lastHelpReceiveTime":0,)"
               R"("titleId":0,"totalLoginDays":1,"stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,)"
               R"("stageRainbowFlagCount":0}]})" },
        { 126, R"({"systemResultCode":0,"playerCraftItemList":[{"craftItemId":2,"amount":-1}]})" },
        { 133, R"({"systemResultCode":12031})" },
    };
    // The ids 124, 125, 126 and 133 are distinct, so they suffice as names.
    for (const auto& [protocol, answer] : craftAnswers)
        answers.add("craft" + std::to_string(protocol), le16(protocol) + answer);

    Corpus versions(root, "fuzz_version_list");
    // Six fields to a line, separated by commas. The third line has a letter where the others have
    // a number, and the last one stops after five fields.
    versions.add("list", "3,0,1,a.zip,100,1205\n2,2,0,b.zip,5,1\n1,x,0,c.zip,1,1\n1,0,0,d.zip,1\n");

    // The app shell's own files: texts, the scrambled "vv" and "config.dat".
    Corpus localized(root, "fuzz_localized_text");
    // Mixes quoted and bare forms, both kinds of line end, a value that contains an equals sign
    // and a line without one. The doubled backslash puts the two characters of an escape into the
    // file, not a real line feed.
    localized.add("forms", "\"LS_TEXT_A\" = \"A\";\r\nLS_B=b=c\nno equals\nLS_C = one\\ntwo;;\"\"\n");
    Corpus vv(root, "fuzz_resource_version_file");
    std::string plain = R"({"versionList":[{"version":1,"langId":1,"osCode":1,"filePath":"a.zq2","fileSize":9},)"
                        R"({"version":2,"clientRev":3}]})";
    // Applies one fixed XOR value to each byte, which is its own inverse, so the same loop would
    // restore the text. The detour through unsigned char avoids sign extension where char is
    // signed.
    for (char& c : plain)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xB9);
    vv.add("vv", plain);
    Corpus archive(root, "fuzz_resource_archive");
    // Begins with the signature of a zip entry and then stops making sense, so a check of the
    // first bytes passes and the later parsing has to refuse it.
    archive.add("not-a-zip", "PK\x03\x04 but nothing after");
    Corpus config(root, "fuzz_config_file");
    // The second volume is a string where the first is a real number, so the reader has to cope
    // with both types for the same sort of setting.
    config.add("config.dat",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>KEY_CONFIG_FILE_VERSION</key><integer>1</integer><key>KEY_APP_VERSION</key><string>1.1.1</string>"
        "<key>KEY_VOLUME_BGM</key><real>0.5</real><key>KEY_VOLUME_SE</key><string>2</string>"
        "<key>KEY_LOCAL_MANNER</key><false/><key>KEY_LANG_ID</key><integer>3</integer></dict></plist>");
}

void fontSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_font_fnt");
    // Two characters, one ASCII and one from the CJK range, and a kerning pair that joins them, so
    // the lookup tables hold both a small and a large id.
    corpus.add("text.fnt",
               "info face=\"Fuzz\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
               "padding=1,2,3,4 spacing=1,1\n"
               "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1 packed=0\n"
               "page id=0 file=\"glyphs.png\"\n"
               "chars count=2\n"
               "char id=65 x=1 y=2 width=10 height=20 xoffset=-1 yoffset=3 xadvance=12 page=0 chnl=15\n"
               "char id=20013 x=12 y=2 width=9 height=20 xoffset=0 yoffset=3 xadvance=11 page=0 chnl=15\n"
               "kernings count=1\n"
               "kerning first=65 second=20013 amount=-2\n");
    // Binary: the "BMF" 3 header, then blocks of a type byte, a 32-bit length and the data.
    auto block = [](int type, const std::string& data) {
        // The length counts the data only, without the five bytes of type and length in front,
        // which lets a reader skip a block it does not know.
        return std::string(1, static_cast<char>(type)) + le32(static_cast<uint32_t>(data.size())) + data;
    };
    // Font size, five bytes of flags, charset, stretch and smoothing, the four paddings, three
    // bytes of spacing and outline, then the name. The closing zero belongs to the format, as the
    // name has no length of its own.
    const std::string info = le16(24) + std::string(5, '\0') + "\1\2\3\4" + std::string(3, '\0') + "Fuzz" + '\0';
    // Line height 28, base 22, a 64 x 64 texture and one page, then five bytes left at zero: 15
    // bytes in all, the fixed size of this block.
    const std::string common = le16(28) + le16(22) + le16(64) + le16(64) + le16(1) + std::string(5, '\0');
    // One record of 20 bytes. 0xFFFF is an x offset of -1 in 16 bits, and the last byte is octal
    // 17, that is 15, for all channels.
    const std::string chars = le32(65) + le16(1) + le16(2) + le16(10) + le16(20) + le16(0xFFFF) + le16(3) + le16(12) +
                              '\0' + '\17';
    // One record of 10 bytes, 0xFFFE being an amount of -2. Its second character, 66, has no
    // record in the character block, so the pair names a glyph the font lacks.
    const std::string kernings = le32(65) + le32(66) + le16(0xFFFE);
    // Blocks follow in the order of their type numbers. The page name needs its own zero at the
    // end, because the literal's terminator is not copied into the string.
    corpus.add("binary.fnt", "BMF\3" + block(1, info) + block(2, common) + block(3, std::string("img.png") + '\0') +
                                 block(4, chars) + block(5, kernings));
}

// Sound files of both containers; the first byte of each seed is the seek choice.
void audioSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_audio_decoder");
    // Lies in the root and not in the target's folder, so the fuzz target never takes the scratch
    // file for a seed.
    const fs::path scratch = root / "audio_scratch.bin";
    const struct {
        const char* name;
        testsupport::AudioContainer container;
        int rate;
        int channels;
    } files[] = {
        { "mono.wav", testsupport::AudioContainer::WAV, 8000, 1 },
        { "stereo.wav", testsupport::AudioContainer::WAV, 22050, 2 },
        { "stereo.m4a", testsupport::AudioContainer::M4A, 22050, 2 },
    };
    for (const auto& f : files) {
        // A container that cannot be written on this machine is left out, and the others are still
        // made, so the number of seeds can vary between systems.
        if (!testsupport::writeAudioFile(scratch, f.container, f.rate, f.channels, f.rate / 4))
            continue;
        // The scratch file is reused for each sound. This stream ends with the loop round, so the
        // file is closed again before the next sound is written over it.
        std::ifstream in(scratch, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        corpus.add(f.name, std::string(1, '\x80') + bytes);
    }
    // Comes after the loop because each round still needs the path. Removing a file that was never
    // written is no error.
    fs::remove(scratch);
}

// Two small movies of our own encoder: one frame and several.
void movieSeeds(const fs::path& root)
{
    const fs::path folder = root / "fuzz_movie_open";
    // The movie writer takes a path and creates the file itself, so no Corpus is used and the
    // folder has to be made here first.
    fs::create_directories(folder);
    // A single frame of 8 x 8 in one colour, the shortest movie; the second one has three frames
    // whose red value rises 0, 80, 160, so the frames differ.
    movietest::writeMovie((folder / "one.mkv").string(), 8, 8, 1, 10, [](int) { return movietest::Colour{1, 2, 3}; });
    movietest::writeMovie((folder / "three.mkv").string(), 16, 8, 3, 10,
                          [](int i) { return movietest::Colour{static_cast<std::uint8_t>(i * 80), 0, 0}; });
}

}  // namespace

// Animation projects written by abptool: the sample content and one project with every kind of
// record (colour blends, vertex offsets, instance and effect values, user data, an effect).
void abpSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_abp");
    std::vector<std::string> descriptions;
    // The folders below too: the puzzle pieces' ch/ and gi/, the map's ma/.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZQ2_SOURCE_DIR) / "content/abp")) {
        // The walk also yields folders and other files, and only JSON descriptions can be turned
        // into projects.
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        descriptions.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // References have to fit together inside this text: cell m/c comes from the cell map, fx from
    // the effects list and p/y from the second animation. A name that matches nothing could get
    // the whole project refused.
    descriptions.push_back(R"({"cellMaps": [{"name": "m", "image": "m.png", "cells": [{"name": "c", "w": 8, "h": 8, "pivotX": 0.5}]}],
      "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "a", "effect": "fx"}, {"name": "i", "parent": "a", "type": 3, "instance": "p/y"}],
        "animations": [{"name": "x", "frames": 4, "labels": [["open", 0], ["closed", 3]],
          "initial": {"a": {"cell": "m/c"}},
          "keys": {"a": {"x": [[0, 0], [3, 9]], "sizeX": [[1, 4]], "uvRotation": [[2, 45]], "flipY": [[1, true]],
                         "vertex": [[0, {"tl": [1, 2], "br": [-3, 4]}]],
                         "colorBlend": [[1, {"type": 1, "tr": [0.5, 255]}]],
                         "effect": [[2, {"keyFrame": 1, "speed": 2}]]},
                   "i": {"instance": [[1, {"start": 1, "end": 2, "loop": 3, "flags": 6}]]}},
          "order": [[2, ["root", "i", "a"]]],
          "userData": [{"frame": 0, "se": [1, 2, 1]}, {"frame": 3, "part": "i", "string": "end", "point": [1, 2]}]},
          {"name": "y", "frames": 2}]}],
      "effects": [{"name": "fx", "emitters": [{"cell": "m/c", "elements": [{"kind": "basic", "maxParticles": 4, "lifetime": 10},
        {"kind": "initColor", "min": 255, "max": 16711680}]}, {"parent": 0, "elements": [{"kind": "delay", "delay": 2}]}]}]})");
    abptool::WriteOptions options;
    // Only the project bytes become seeds, so the pictures named in the descriptions are not
    // written.
    options.writeImages = false;
    // Goes up only for projects that were written, so the numbers have no gaps. The order of a
    // folder walk is not specified, so a number may stand for another project on another machine.
    int n = 0;
    for (const std::string& json : descriptions) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        // A refused description is reported on the error stream and skipped; the rest are still
        // written and the program's exit status stays 0.
        if (!abptool::writeProject(json, options, bytes, error)) {
            std::fprintf(stderr, "fuzz_seeds: abp description refused: %s\n", error.c_str());
            continue;
        }
        corpus.add("project" + std::to_string(n++) + ".abp", std::string(bytes.begin(), bytes.end()));
    }
}

// A cookie file as the client writes it, with an HttpOnly line and broken ones.
void cookieSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_cookie_file");
    // Seven fields parted by tabs: domain, subdomain flag, path, secure flag, expiry, name and
    // value. Expiry 0 marks a session cookie, and the second value contains a space, so only tabs
    // may split the line.
    corpus.add("file", "# Netscape HTTP Cookie File\n# a\n# b\n# c\n\n"
                       "example.com\tTRUE\t/\tFALSE\t0\tsid\tv1\n"
                       "#HttpOnly_.api.test\tFALSE\t/api\tTRUE\t1900000000\ttok\tx y\n");
    // A line with too few fields, an empty one with a carriage return, and a line of tabs behind
    // the comment sign, whose fields are all empty.
    corpus.add("broken", "short\tline\n\r\n#\t\t\t\t\t\t\n");
}

// A resume tail: eight bytes of partial-data length, then the data's end and the trailer.
void resumeSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_download_resume");
    // The 5 equals the length of the five letters placed before the trailer in the first seed. The
    // second seed uses the same trailer with no data in front of it.
    const std::string trailer = engine::network::resume::makeTrailer({ "http://h/x", "\"etag\"", 5 });
    corpus.add("trailer", std::string(8, '\0') + "abcde" + trailer);
    corpus.add("bare", std::string(8, '\0') + trailer);
}

// Shape creator inputs: kind, point count, points, material, radius, offset (floats, native order).
void physicsSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_physics_shapes");
    // Copies the memory of each float, four bytes apiece, so the seeds only fit a target running
    // with the same byte order.
    auto floats = [](std::initializer_list<float> values) {
        std::string out;
        for (float v : values)
            out.append(reinterpret_cast<const char*>(&v), sizeof v);
        return out;
    };
    // One seed for each kind from 0 to 7 over the same numbers. The braces make a string of the
    // two bytes kind and 4; with parentheses it would be the byte 4 repeated kind times. With 18
    // floats a seed is 2 + 72 = 74 bytes.
    for (char kind = 0; kind < 8; ++kind)
        corpus.add("kind" + std::to_string(int(kind)),
            std::string { kind, 4 } + floats({ 0, 0, 10, 0, 10, 10, 0, 10, 1, 0.5f, 0.5f, 2, 1, 1, 2, 2, 10, 10 }));
}

void animationSeeds(const fs::path& root)
{
    Corpus corpus(root, "fuzz_animation_cache");
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    // The older layout: no properties dictionary, frames listed by bare name, and one delay for
    // the whole animation.
    corpus.add("format1", head + "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
                                 "<string>a.png</string><string>b.png</string></array><key>delay</key>"
                                 "<real>0.1</real></dict></dict></dict></plist>");
    // The newer layout, announced by format 2. Frames are dictionaries with their own delay units,
    // so at 0.2 per unit this frame's 2 units last 0.4 seconds.
    corpus.add("format2", head + "<key>properties</key><dict><key>format</key><integer>2</integer>"
                                 "<key>spritesheets</key><array><string>s.plist</string></array></dict>"
                                 "<key>animations</key><dict><key>walk</key><dict><key>frames</key><array>"
                                 "<dict><key>spriteframe</key><string>c.png</string><key>delayUnits</key>"
                                 "<real>2</real><key>notification</key><dict><key>k</key><string>v</string>"
                                 "</dict></dict></array><key>delayPerUnit</key><real>0.2</real><key>loops</key>"
                                 "<integer>3</integer><key>restoreOriginalFrame</key><true/></dict></dict>"
                                 "</dict></plist>");

    Corpus masks(root, "fuzz_autopolygon");
    // Four bytes of head, the first two being the mask's width and height, then one byte per
    // pixel. The loop must add exactly 16 * 16 = 256 bytes to agree with them.
    std::string square = {16, 16, 10, 0};
    // Row by row, with x and y from 4 to 11 set. That makes a filled square of 8 x 8 with an empty
    // border of 4 pixels on all sides.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) square += (x >= 4 && x < 12 && y >= 4 && y < 12) ? '\xff' : '\0';
    masks.add("square", square);
    std::string ring = {20, 20, 5, 0};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The squared distance from the point 10, 10, which avoids a square root; the limits
            // below are squares as well.
            const int d = (x - 10) * (x - 10) + (y - 10) * (y - 10);
            // Set where the distance is above 3 and below 8. On the middle row x = 13 gives 9 and
            // stays empty, 14 gives 16 and is set, 17 gives 49 and is set, 18 gives 64 and is
            // empty, so the shape has a hole and does not touch the edge.
            ring += (d < 64 && d > 9) ? '\xff' : '\0';
        }
    masks.add("ring", ring);

    Corpus lines(root, "fuzz_console_line");
    // A command followed by a word it may take as an argument; the lines below add numeric
    // arguments, a subcommand, and blanks before, between and after the words.
    lines.add("help", "fps help");
    lines.add("resolution", "resolution 640 960 1");
    lines.add("touch", "touch swipe 0 0 10 20");
    lines.add("spaces", "  debugmsg   on  ");
}

// The app shell's inputs: backup file names, the stand-ins' notification state, and pictures
// fetched by address (the image reader's seeds).
void appSeeds(const fs::path& root)
{
    Corpus names(root, "fuzz_save_file_name");
    // Three parts joined by underscores: a number, a device name and another number before the
    // extension. The name may contain blanks, here written out and in the next seed as percent
    // escapes.
    names.add("plain", "1700000000_iPhone 13 Pro_125.dat");
    names.add("encoded", "1700000000_iPhone%2013%20Pro_125.dat");
    // The device name itself has an underscore, so splitting at each one gives four parts instead
    // of three. The outer two underscores are the ones that separate the fields.
    names.add("underscore", "5_Simulator(x86_64)_3.dat");
    names.add("plus", "5_iPad mini 6 WiFi+Cellular_3.dat");
    Corpus states(root, "fuzz_platform_state");
    states.add("empty", "{}");
    // The entries are not in the order of their ids or times, and the second has an empty text.
    states.add("scheduled",
        R"({"authorized":true,"scheduled":[{"id":3,"fireTime":1700108000,"text":"back soon"},{"id":1,"fireTime":5,"text":""}]})");
    // Filled earlier in the run by imageSeeds and contentSheetSeeds. The folder must exist by now,
    // since walking a missing one throws.
    const fs::path images = root / "fuzz_image";
    Corpus external(root, "fuzz_external_image");
    for (const auto& entry : fs::directory_iterator(images)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Keeps the file name, which is unique in the source folder and so is unique here as well.
        external.add(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

// The sprite sheets of our own content: their property lists seed the plist and sheet readers,
// their textures the image decoder.
void contentSheetSeeds(const fs::path& root)
{
    // Adds to folders that other functions fill too. The names come from the sheets, with an
    // extension, and so do not meet the plain names used there.
    Corpus plists(root, "fuzz_plist");
    Corpus sheets(root, "fuzz_sprite_sheet");
    Corpus images(root, "fuzz_image");
    for (const char* name : {"ui_cover", "ui_scroll"}) {
        std::ifstream in(fs::path(ZQ2_SOURCE_DIR) / "content/art" / (std::string(name) + ".json"), std::ios::binary);
        // A missing description gives an empty string, which goes to buildSheet like any other
        // text and is left to its error result.
        const std::string json(std::istreambuf_iterator<char>(in), {});
        arttool::Image texture;
        std::string plist, error;
        // On success it fills both the texture and the property list, which belong together; on
        // refusal neither is used and the loop moves on to the next sheet.
        if (!arttool::buildSheet(json, std::string(name) + ".png", {}, texture, plist, error)) {
            std::fprintf(stderr, "fuzz_seeds: sheet %s refused: %s\n", name, error.c_str());
            continue;
        }
        // One property list serves two readers: the general one and the sheet reader, which also
        // looks at what the keys mean.
        plists.add(std::string(name) + ".plist", plist);
        sheets.add(std::string(name) + ".plist", plist);
        // Encodes the RGBA pixels that buildSheet filled in, so no picture file has to exist in
        // the content folder.
        images.add(std::string(name) + ".png", abptool::encodePng(texture.width, texture.height, texture.rgba));
    }
}

void boardSeeds(const fs::path& root)
{
    // Literals with the s suffix: the seeds hold zero bytes.
    using namespace std::string_literals;
    // Board size 1, no rows, two moves, then taps; board size 5 with a few rows; no board.
    Corpus layout(root, "fuzz_board_layout");
    // Without the suffix this text would end at its first zero and leave a single byte; with it
    // the seed has all 13, of which the last six are three taps of two coordinates.
    layout.add("plain", "\x01\x00\x00\x00\x03\x02\x05"s + "\x00\x00\x01\x01\x02\x02"s);
    // The second byte is 3 and three groups of four bytes come after it, so a row added here has
    // to raise that count too.
    layout.add("rows", "\x05\x03\x00\x02\x02\x01\x06\x03\x03\x01\x0c\x01\x01\x00"s
            + "\x01\x01\x01\x01\x02\x01\x02\x04\x03\x05\x04\x04\x04"s);
    layout.add("noboard", "\x06\x00\x00\x00\x01\x01\x01"s);
    // Board size 5: a marshmallow cup, a neriame bottle and a chip cookie, then walls of the three
    // kinds with a sunk and a phase type, closing a cell on both upper sides.
    layout.add("walls", "\x05\x03\x39\x02\x02\x00\x01\x3c\x03\x03\x00\x01\x43\x04\x04\x00\x01"s
            + "\x03\x00\x02\x04\x04\x03\x04\x01\x04\x04\x04\x04\x03\x02\x05\x02\x02\x02\x03"s
            + "\x00\x03\x0c\x02\x02\x01\x01\x02\x03\x03\x04"s);
    // Popcorns, a rocket, a fortune cookie, a colourful pair, a large balloon and a big scone.
    // An index byte of 4 means "any character".
    layout.add("shots", "\x05\x08\xcf\x02\x02\x04\xd2\x04\x04\x04\xd0\x05\x03\x04\xd8\x01\x02\x04"s
            + "\xda\x03\x05\x04\xdb\x06\x06\x04\xe4\x01\x01\x04\xe5\x06\x04\x04\x04\x03\x05\x02\x0a"s
            + "\x03\x03\x04\x04\x02\x03\x05\x05\x03\x04"s);
    // Board size 5: a 5228 stick running off the board, a box holding a box, a dango head and
    // ball, a 2119 eclair at the edge, a one-cell 5211 at the edge, a turn switch; one wall; taps.
    layout.add("sweets",
        "\x05\x07"s + "\xdf\x04\x06\x00"s + "\xe4\x08\x02\x02\x00"s + "\xca\x03\x01\x00"s
            + "\xcd\x03\x02\x00"s + "\xe3\x05\x06\x00"s + "\xdc\x08\x04\x00"s + "\xd9\x06\x02\x00"s
            + "\x01\x00\x03\x04\x03\x04\x04"s + "\x00\x05\x03\x0a"s
            + "\x03\x03\x04\x04\x05\x05\x02\x02\x01\x01\x06\x06"s);
    // These are plain text scripts with one command to a line, so they need no string suffix and
    // can be edited by hand.
    Corpus replay(root, "fuzz_replay_file");
    replay.add("full", "stage 5\nseed 3\nlotted 1 2 3\ndeck 1\ntap 1 2\nexpect score 10\nexpect end 112\n");
    // A comment line, an empty line and a comment behind a command, the three places where the
    // reader has to drop text.
    replay.add("comment", "# x\n\ntap 0 0 # y\n");
    // Stage, seed, then (op, left, right, ...): a gather skill with step 1, a drum, a tap; a
    // delete-random skill with the end step first on the boss stage.
    Corpus actions(root, "fuzz_board_actions");
    // Three bytes of stage and seed, then the actions: 1 starts the skill, 2 the drum and 0 the
    // tap. The pieces are split at these borders, so an action can be changed without counting
    // through the rest.
    actions.add("skill_item_tap", "\x00\x03\x00"s + "\x01\x02\x02\x09\x05\x01\x00\x01\x00"s
            + "\x02\x02\x02\x02"s + "\x00\x01\x01"s);
    // Begins with stage byte 2 for the boss stage and holds a single skill action, whose steps are
    // listed with the end step in front.
    actions.add("boss_end_first", "\x02\x07\x00"s + "\x01\x03\x03\x18\x03\x01\x00\x02\x04\x02"s);
}

// The play window's answers, each behind its flow byte (0 clear result, 1 failure result, 2
// continue purchase, 3 item purchase, 4 item use) and a variant byte; empty: never answered.
void playWindowSeeds(const fs::path& root)
{
    // The same answers come back under several flow values, since each flow handles refusals such
    // as 10902 or a missing answer in its own way.
    Corpus window(root, "fuzz_play_window_answer");
    const std::pair<int, const char*> seeds[] = {
        { 0, R"({"systemResultCode":0})" },
        { 0, R"({"systemResultCode":12002})" },
        { 0, R"({"systemResultCode":10902})" },
        { 0, "" },
        { 1, R"({"systemResultCode":12003})" },
        { 1, "[]" },
        { 2, R"({"systemResultCode":0,"continueAddMove":5})" },
        { 2, R"({"systemResultCode":0,"continueAddMove":"five"})" },
        { 2, R"({"systemResultCode":0,"continueAddMove":-3})" },
        { 2, R"({"systemResultCode":0,"continueAddMove":2147483647})" },
        { 2, R"({"systemResultCode":1})" },
        { 2, "" },
        { 3, R"({"systemResultCode":0,"itemData":[{"commodityId":401,"number":1}]})" },
        { 3, R"({"systemResultCode":10902})" },
        { 3, "" },
        { 4, R"({"systemResultCode":0})" },
        { 4, R"({"systemResultCode":5})" },
        { 4, "null" },
    };
    int n = 0;
    for (const auto& [flow, answer] : seeds) {
        // The second byte cycles through 0, 1 and 2 as the list goes on, so seed 4 gets variant 1.
        // Inserting an entry shifts the variants of all entries behind it.
        const std::string head { static_cast<char>(flow), static_cast<char>(n % 3) };
        // The counter goes up only here, after the head was built from it, so the variant matches
        // the number in the name. An empty answer leaves a seed of two bytes.
        window.add("play" + std::to_string(n++), head + answer);
    }
}

// The board's answers to a throw behind the choice byte (square, lap, die, how dialogs close).
void boardThrowSeeds(const fs::path& root)
{
    Corpus throws(root, "fuzz_board_throw");
    // The front part of an answer, ending in a comma; each entry below supplies the remaining
    // members and the closing brace.
    const std::string head = R"({"systemResultCode":0,"sugorokuExcecuteFlag":1,"boardMapId":1,"sugorokuLap":3,)"
                             R"("sugorokuItemList":[{"commodityId":7000,"amount":9}],"sugorokuFriendList":[],)";
    // The values include a die of 1000000 and an answer without the goal flag. The last entry
    // names the map again, so its object holds that member twice, with 1 and then 2.
    const std::pair<uint8_t, const char*> seeds[] = {
        { 2, R"("blockId":5,"diceResult":2,"blockTypeResult":5})" },
        { 8, R"("blockId":9,"diceResult":1000000,"isPassingGoal":0,"blockTypeResult":5})" },
        { 0, R"("blockId":10,"diceResult":9,"isPassingGoal":0,"blockTypeResult":0,"randomBlockTypeResult":7,)"
             R"("randomBlockId":9,"sugorokuRewardList":[{"rewardType":1,"commodityId":7010,"paramId":0,"amount":5}]})" },
        { 19, R"("blockId":1,"diceResult":3,"isPassingGoal":1,"blockTypeResult":4,"advanceBlockNum":3,)"
              R"("sugorokuRewardList":[{"rewardType":6,"commodityId":512,"paramId":0,"amount":3}]})" },
        { 9, R"("blockId":11,"diceResult":3,"isPassingGoal":0,"blockTypeResult":8,"retreatBlockNum":2})" },
        { 40, R"("blockId":11,"diceResult":2,"isPassingGoal":0,"blockTypeResult":10,)"
              R"("sugorokuRewardList":[{"rewardType":2,"commodityId":512,"paramId":0,"amount":3}]})" },
        { 4, R"("blockId":7,"diceResult":5,"isPassingGoal":0,"blockTypeResult":9,"stopStageId":1,"stopStageStatus":1})" },
        { 87, R"("boardMapId":2,"blockId":4,"diceResult":6,"isPassingGoal":1,"blockTypeResult":3,)"
              R"("sugorokuRewardList":[{"rewardType":6,"commodityId":512,"paramId":0,"amount":10},)"
              R"({"rewardType":1,"commodityId":7010,"paramId":0,"amount":30},)"
              R"({"rewardType":3,"commodityId":512,"paramId":0,"amount":5}]})" },
    };
    int n = 0;
    for (const auto& [choice, members] : seeds)
        throws.add("throw" + std::to_string(n++), std::string(1, static_cast<char>(choice)) + head + members);
    // These three answers carry a result code and nothing else, so they are written without the
    // shared front part.
    throws.add("ended", std::string(1, '\0') + R"({"systemResultCode":17001})");
    throws.add("refused", std::string(1, '\0') + R"({"systemResultCode":980001})");
    throws.add("bare", std::string(1, '\0') + R"({"systemResultCode":0})");
}

// The fest dialogs' answers behind the choice byte and the two ranks of the rank-up: ranking
// answers for the rank-up (even choice), get answers for the missions (odd).
void festDialogSeeds(const fs::path& root)
{
    Corpus fest(root, "fuzz_fest_dialogs");
    // Packs both ranks as signed 16-bit numbers, low byte first, the way int16At in the fest
    // target reads them. 20 becomes 14 00 and -3 becomes FD FF.
    const auto ranks = [](int16_t pre, int16_t now) {
        return std::string { static_cast<char>(pre & 0xff), static_cast<char>((pre >> 8) & 0xff),
            static_cast<char>(now & 0xff), static_cast<char>((now >> 8) & 0xff) };
    };
    std::string rows;
    // Thirty players whose score is 10000 less the rank, so it falls from 9999 to 9970 and the
    // list is sorted by both values.
    for (int rank = 1; rank <= 30; ++rank)
        rows += std::string(rows.empty() ? "" : ",") + R"({"playerId":"p)" + std::to_string(rank) + R"(","rank":)"
            + std::to_string(rank) + R"(,"score":)" + std::to_string(10000 - rank) + "}";
    // Term 2 is the one that holdFest in the target sets up as running, and the own rank of 12
    // lies inside the thirty rows.
    const std::string ranking = R"({"systemResultCode":0,"fesDataList":[{"fesTermId":2,"fixFlag":0,"myRank":12,)"
                                R"("fesRankingList":[)" + rows + R"(],"fesGetRewardList":[]}]})";
    // Choice 0 has bit 0 clear for the rank-up and bit 1 clear for closing with OK. The climb from
    // 20 to 12 stays within the list and ends on the own rank.
    fest.add("rankup-scroll", std::string(1, '\0') + ranks(20, 12) + ranking);
    // Choice 2 is still the rank-up, but what opens over it is closed with a cancel. Ranks 8 and 2
    // lie near the head of the list.
    fest.add("rankup-top", std::string(1, '\2') + ranks(8, 2) + ranking);
    // Moves by a single place at the very end of the thirty rows, where the row below the player
    // is the last one or missing.
    fest.add("rankup-last", std::string(1, '\0') + ranks(30, 29) + ranking);
    // A previous rank of 0 and a negative new one, together with an answer that has no ranking at
    // all.
    fest.add("rankup-none", std::string(1, '\0') + ranks(0, -3) + R"({"systemResultCode":0})");
    // The target reads the choice bit by bit: 33 is 32 + 1, get-all; 13 is 8 + 4 + 1, row 1 of
    // list 1; 9 is row 1 of list 0; 35 is get-all with a cancel on closing.
    const std::pair<uint8_t, const char*> gets[] = { { 1, R"({"systemResultCode":0})" }, { 33, R"({"systemResultCode":0})" },
        { 13, R"({"systemResultCode":12003})" }, { 1, R"({"systemResultCode":12004})" },
        { 9, R"({"systemResultCode":5})" }, { 35, R"({"systemResultCode":10902})" } };
    int n = 0;
    // The zero ranks are not used by the missions dialog but must be there, because the target
    // takes the answer from the sixth byte on.
    for (const auto& [choice, answer] : gets)
        fest.add("missions" + std::to_string(n++), std::string(1, static_cast<char>(choice)) + ranks(0, 0) + answer);
}

// The special event's banner: the language byte, then base and code on two lines: plain codes
// under http and https bases, and codes and bases that must give no address.
void specialEventBannerSeeds(const fs::path& root)
{
    Corpus banner(root, "fuzz_special_event_banner");
    // After two usable pairs come a code with parent folders, an empty base, a base without
    // scheme, one without host, a code with a percent escape and a base that ends in a query.
    const std::pair<uint8_t, const char*> seeds[] = {
        { 11, "https://cdn.example/\nev-01_a" },
        { 1, "http://cdn.example/banner/\nX9" },
        { 0, "https://cdn.example/\n../../etc/passwd" },
        { 0, "\nplain" },
        { 2, "cdn.example/\nplain" },
        { 0, "https:///\nplain" },
        { 0, "https://cdn.example/\na%2Fb" },
        { 0, "https://cdn.example/?q=\nx.png" },
    };
    int n = 0;
    // The language is written as a raw byte, so 11 is one byte and not two digits. The text behind
    // it keeps its line feed as the border between base and code.
    for (const auto& [language, text] : seeds)
        banner.add("banner" + std::to_string(n++), std::string(1, static_cast<char>(language)) + text);
}

// The craft map's answers behind the choice byte (0 state, 1 join, 2 craft, 3 cheers, 4 photo, 5
// the state of an ended event, 6 a cheer and 7 a friend offer from the cheer list; 128 and up
// close what opens with a cancel).
void craftWindowSeeds(const fs::path& root)
{
    Corpus craft(root, "fuzz_craft_window");
    // A complete state answer used for both the state and the join request, so the window can
    // reach its joined view by either way.
    const std::string team = R"({"systemResultCode":0,"dispStatus":1,"teamId":7,"deliverablesLevel":1,)"
                             R"("teamCraftCount":4,"playerCraftItemList":[{"craftItemId":1,"amount":5},)"
                             R"({"craftItemId":2,"amount":9},{"craftItemId":3,"amount":4}],"craftMessagePlayerList":[]})";
    // Joined at run time and then set into the answers for the cheers and for a cheer sent, so
    // both show the same four players.
    std::string members;
    // The friend status is n % 3, so the four players get 1, 2, 0 and 1, and the list holds three
    // different values.
    for (int n = 1; n <= 4; ++n)
        members += std::string(members.empty() ? "" : ",") + R"({"playerId":"p)" + std::to_string(n)
            + R"(","userName":"m","pictureId":1,"friendStatus":)" + std::to_string(n % 3)
            + R"(,"nextHelpRecoveryTime":0,"lastHelpReceiveTime":0,"titleId":0,"totalLoginDays":1,"stageId":1,)"
              R"("stageFlagCount":0,"stageGreatFlagCount":0,"stageRainbowFlagCount":0})";
    // Values above 128 are the same choices with the cancel added: 130 is craft, 131 is cheers and
    // 135 is a friend offer.
    const std::pair<uint8_t, std::string> seeds[] = {
        { 0, R"({"systemResultCode":0,"dispStatus":0,"teamId":0})" },
        { 0, team },
        { 0, R"({"systemResultCode":980001})" },
        { 5, R"({"systemResultCode":0,"dispStatus":2,"teamId":7,"deliverablesLevel":3,"teamCraftCount":40,)"
             R"("craftRankingList":[{"craftItemId":1,"craftItemCountRankingList":[{"playerId":"p1","rank":1,)"
             R"("amount":9},{"playerId":"p1","rank":2,"amount":3}]},{"craftItemId":1,"craftItemCountRankingList":[]}],)"
             R"("craftGetRewardList":[]})" },
        { 1, team },
        { 1, R"({"systemResultCode":12031})" },
        { 2, R"({"systemResultCode":0,"dispStatus":2,"teamId":7,"preDeliverablesLevel":1,"deliverablesLevel":2,)"
             R"("teamCraftCount":12,"playerCraftItemList":[{"craftItemId":1,"amount":2}],"craftGetRewardList":[)"
             R"({"rewardType":1,"commodityId":101,"paramId":0,"amount":5},)"
             R"({"rewardType":1,"commodityId":1501,"paramId":3,"amount":0}]})" },
        { 2, R"({"systemResultCode":10902})" },
        { 130, R"({"systemResultCode":12007})" },
        { 3, R"({"systemResultCode":0,"craftTeamPlayerList":[)" + members + "]}" },
        { 131, R"({"systemResultCode":0,"craftTeamPlayerList":[]})" },
        { 4, R"({"systemResultCode":0})" },
        { 4, R"({"systemResultCode":5})" },
        { 6, R"({"systemResultCode":0,"craftTeamPlayerList":[)" + members + "]}" },
        { 6, R"({"systemResultCode":12007})" },
        { 7, R"({"systemResultCode":0})" },
        { 7, R"({"systemResultCode":50007})" },
        { 135, R"({"systemResultCode":50001})" },
    };
    int n = 0;
    // The cast to char keeps the bit pattern, so 130 is stored as the byte 0x82 even where char is
    // signed.
    for (const auto& [choice, answer] : seeds)
        craft.add("craft" + std::to_string(n++), std::string(1, static_cast<char>(choice)) + answer);
}

// The functions share only the output folder, so their order is free except where one reads what
// another wrote.
int main(int argc, char** argv)
{
    // Exactly one argument is accepted, and a wrong call ends with 2, which differs from the 1
    // used when packing an archive fails.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    imageSeeds(root);
    zipSeeds(root);
    plistSeeds(root);
    spriteSheetSeeds(root);
    masterSeeds(root);
    saveFileSeeds(root);
    requestSeeds(root);
    apiSeeds(root);
    fontSeeds(root);
    audioSeeds(root);
    abpSeeds(root);
    cookieSeeds(root);
    resumeSeeds(root);
    physicsSeeds(root);
    animationSeeds(root);
    // Must stay before appSeeds, so that its sheet textures are already in the picture folder when
    // that is copied.
    contentSheetSeeds(root);
    // Needs the picture folder from imageSeeds and contentSheetSeeds; moved in front of them it
    // would find no folder in a fresh output or copy an incomplete set.
    appSeeds(root);
    movieSeeds(root);
    boardSeeds(root);
    playWindowSeeds(root);
    boardThrowSeeds(root);
    festDialogSeeds(root);
    specialEventBannerSeeds(root);
    craftWindowSeeds(root);
    // Also reached when single sounds, projects or sheets were skipped, so a status of 0 does not
    // mean that each seed was written.
    return 0;
}
