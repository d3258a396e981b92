// arttool: draws the content's pictures, movie frames and sprite sheets.
//
//   arttool draw DESC.json OUT.png          one picture (frame 0)
//   arttool frames DESC.json OUTDIR         every frame as OUTDIR/frame_0000.png ...
//   arttool sheet DESC.json OUT.plist       a sprite sheet: OUT.png and OUT.plist
//   arttool words TABLE.json TEXTS DESC.json OUT.json RESOURCES FOLDER
//                                           the label table's words on a project's buttons and
//                                           titles: OUT.json, and the words' picture per language
//                                           (English in RESOURCES/FOLDER/, the others in
//                                           RESOURCES/localized/<language>/FOLDER/); beside
//                                           OUT.json, OUT.rows lists the rows of buttons whose
//                                           words it leaves at sizes apart
// Options: --font FILE (the face for texts), --size WxH (draw/frames: scale to cover WxH).
//
// Files are replaced only when written whole.
#include "engine/core/CCAtomicFile.h"
#include "tools/abp/AbpTool.h"
#include "tools/art/ArtTool.h"
#include "tools/art/WordsTool.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tools::readFile;

int usage()
{
    std::fprintf(stderr,
        "usage: arttool draw DESC.json OUT.png [--font FILE] [--size WxH]\n"
        "       arttool frames DESC.json OUTDIR [--font FILE] [--size WxH]\n"
        "       arttool sheet DESC.json OUT.plist [--font FILE]\n"
        "       arttool words TABLE.json TEXTS_DIR DESC.json OUT.json RESOURCES FOLDER --font FILE\n"
        "Draws pictures described in JSON (shapes, gradients, text) into PNG files.\n"
        "--size scales the picture uniformly to cover WxH, centred.\n");
    return 2;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "arttool: %s\n", message.c_str());
    return 1;
}

// The picture, and beside it where its texts stand ("<name>.letters") when it has any.
bool writePng(const std::string& path, const arttool::Image& image)
{
    if (!engine::AtomicFile::write(path, abptool::encodePng(image.width, image.height, image.rgba)))
        return false;
    const std::filesystem::path letters = std::filesystem::path(path).replace_extension(".letters");
    if (image.texts.empty()) {
        // A table left from a picture that had texts would tell of letters it no longer draws.
        std::error_code ignored;
        std::filesystem::remove(letters, ignored);
        return true;
    }
    return engine::AtomicFile::write(letters.string(), arttool::lettersTable(image.texts));
}

// The project's words: its description rewritten and one picture per language.
int words(const std::vector<std::string>& args, const std::string& fontFile)
{
    const std::string& tablePath = args[1];
    const std::filesystem::path textsDir(args[2]);
    const std::filesystem::path descPath(args[3]);
    const std::string& outPath = args[4];
    const std::filesystem::path resources(args[5]);
    const std::string& folder = args[6];
    std::string table, description;
    if (!readFile(tablePath, table))
        return fail("cannot read " + tablePath);
    if (!readFile(descPath.string(), description))
        return fail("cannot read " + descPath.string());
    arttool::WordsOptions options;
    options.fontFile = fontFile;
    options.project = descPath.stem().string();
    for (const std::string& language : arttool::wordsLanguages()) {
        std::string text;
        const std::string file = (textsDir / ("Localized_" + language)).string();
        if (!readFile(file, text))
            return fail("cannot read " + file);
        options.texts.emplace_back(language, text);
    }
    arttool::WordsResult result;
    std::string error;
    if (!arttool::addWords(table, description, options, result, error))
        return fail(descPath.string() + ": " + error);
    for (const arttool::WordsPicture& picture : result.pictures) {
        const std::filesystem::path dir
            = picture.language == "en" ? resources / folder : resources / "localized" / picture.language / folder;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = (dir / (options.project + "_words.png")).string();
        if (!writePng(path, picture.image))
            return fail("cannot write " + path);
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path(), ec);
    if (!engine::AtomicFile::write(outPath, result.description))
        return fail("cannot write " + outPath);
    // Beside the description, the rows it leaves uneven, for the content check to read.
    std::string rows;
    for (const arttool::UnevenRow& r : result.uneven) {
        char sizes[64];
        std::snprintf(sizes, sizeof sizes, "\t%.2f\t", r.capA);
        rows += r.where + "\t" + r.language + "\t" + r.partA + "\t" + r.labelA + sizes;
        std::snprintf(sizes, sizeof sizes, "\t%.2f\n", r.capB);
        rows += r.partB + "\t" + r.labelB + sizes;
    }
    const std::string rowsPath = std::filesystem::path(outPath).replace_extension(".rows").string();
    if (!engine::AtomicFile::write(rowsPath, rows))
        return fail("cannot write " + rowsPath);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        usage();
        return 0;
    }
    arttool::DrawOptions options;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] != "--font" && args[i] != "--size") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size())
            return usage();
        if (args[i] == "--font") {
            options.fontFile = args[i + 1];
        } else if (std::sscanf(args[i + 1].c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 1
            || options.height < 1 || options.width > 8192 || options.height > 8192) {
            return fail("--size takes WIDTHxHEIGHT: " + args[i + 1]);
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    if (args.size() == 7 && args[0] == "words")
        return words(args, options.fontFile);
    if (args.size() != 3)
        return usage();
    const std::string& command = args[0];
    std::string json, error;
    if (!readFile(args[1], json))
        return fail("cannot read " + args[1]);
    if (command == "draw") {
        arttool::Image image;
        if (!arttool::drawPicture(json, 0, 1, options, image, error))
            return fail(args[1] + ": " + error);
        if (!writePng(args[2], image))
            return fail("cannot write " + args[2]);
        return 0;
    }
    if (command == "frames") {
        int count = 0;
        if (!arttool::frameCount(json, count, error))
            return fail(args[1] + ": " + error);
        std::error_code ec;
        std::filesystem::create_directories(args[2], ec);
        for (int i = 0; i < count; ++i) {
            arttool::Image image;
            if (!arttool::drawPicture(json, i, count, options, image, error))
                return fail(args[1] + ": frame " + std::to_string(i) + ": " + error);
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%04d.png", i);
            // A movie's frames are read by nothing but its encoder.
            image.texts.clear();
            if (!writePng(args[2] + name, image))
                return fail("cannot write " + args[2] + name);
        }
        return 0;
    }
    if (command == "sheet") {
        const std::filesystem::path plistPath(args[2]);
        if (plistPath.extension() != ".plist")
            return fail("the sheet file must end in .plist: " + args[2]);
        std::filesystem::path pngPath = plistPath;
        pngPath.replace_extension(".png");
        arttool::Image sheet;
        std::string plist;
        if (!arttool::buildSheet(json, pngPath.filename().string(), options, sheet, plist, error))
            return fail(args[1] + ": " + error);
        if (!writePng(pngPath.string(), sheet))
            return fail("cannot write " + pngPath.string());
        if (!engine::AtomicFile::write(args[2], plist))
            return fail("cannot write " + args[2]);
        return 0;
    }
    return usage();
}
