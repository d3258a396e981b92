// The zq2 executable as a user runs it: headless frames written to a PNG, and its switches.
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using testsupport::Rgba;

// Runs zq2 with the arguments and returns its exit status (-1 when it did not exit normally).
// Each run gets a writable folder of its own.
int runZq2(const std::vector<std::string>& args)
{
    testsupport::ScopedHome home;
    std::vector<char*> argv;
    std::string binary = ZQ2_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<png_byte> rgba;

    // (x, y) from the top left, as in the file.
    Rgba at(unsigned x, unsigned y) const
    {
        const png_byte* p = &rgba[(y * width + x) * 4];
        return { p[0], p[1], p[2], p[3] };
    }
};

bool readPng(const std::filesystem::path& path, Picture* picture)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    picture->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr))
        return false;
    picture->width = image.width;
    picture->height = image.height;
    return true;
}

TEST(Zq2Command, HeadlessRunWritesTheLastFrameAtTheDesignSize)
{
    testsupport::TempDir dir;
    const auto shot = dir.path() / "out.png";
    // Enough frames for the splash movie to end and the title to show.
    ASSERT_EQ(runZq2({ "--headless", "--frames", "240", "--screenshot", shot.string() }), 0);
    Picture picture;
    ASSERT_TRUE(readPng(shot, &picture));
    EXPECT_EQ(picture.width, 750u);
    EXPECT_EQ(picture.height, 1334u);

    if (picture.width != 750u || picture.height != 1334u)
        return;
    struct Point {
        unsigned x, y;
        Rgba expected;
    };
    const Rgba clear { 0, 0, 0, 255 };
    // The title is drawn from the title project when the resources hold it.
    const auto resources = std::filesystem::path(ZQ2_BINARY).parent_path().parent_path() / "resources";
    if (std::filesystem::exists(resources / "ui/ui_title.abp")) {
        const Point points[] = {
            { 375, 667, { 120, 200, 255, 255 } }, // the sky of the window
            { 200, 400, { 255, 200, 60, 255 } }, // the logo plate, at its opened place
            { 150, 1115, { 120, 200, 255, 255 } }, // the recommendation button is hidden
            { 10, 10, { 120, 200, 255, 255 } }, // the opened window fills the screen
        };
        for (const Point& p : points)
            EXPECT_EQ(picture.at(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
        return;
    }

    // Without it the title stands on the placeholder picture: a hexagonal piece of 252 pixels
    // across in the middle, over the clear colour; the corners of the sprite's square lie outside
    // the hexagon.
    const Rgba piece { 236, 148, 40, 255 };
    const Point points[] = {
        { 375, 667, piece }, // centre
        { 260, 667, piece }, // near the left corner
        { 375, 565, piece }, // near the flat top
        { 265, 557, clear }, // the sprite square's upper left corner
        { 485, 777, clear }, // its lower right corner
        { 375, 540, clear }, // above the flat top
        { 10, 10, clear },
    };
    for (const Point& p : points)
        EXPECT_EQ(picture.at(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;

    // The white title centred 220 points above the piece: its letters light up a good part
    // of the box around that point, and nothing of it spills far above.
    auto whiteIn = [&](unsigned left, unsigned top, unsigned right, unsigned bottom) {
        int count = 0;
        for (unsigned y = top; y < bottom; ++y)
            for (unsigned x = left; x < right; ++x) {
                const Rgba c = picture.at(x, y);
                count += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return count;
    };
    EXPECT_GT(whiteIn(295, 407, 455, 487), 500);
    EXPECT_EQ(whiteIn(295, 300, 455, 380), 0);
}

TEST(Zq2Command, RejectsBadSwitches)
{
    // arguments -> exit status 2, nothing run
    const std::vector<std::vector<std::string>> cases = {
        { "--headless", "--frames", "0" },
        { "--headless", "--frames", "3x" },
        { "--headless", "--frames" },
        { "--screenshot", "out.png" },
        { "--unknown" },
    };
    for (const auto& args : cases)
        EXPECT_EQ(runZq2(args), 2) << args.front() << " " << args.back();
}

TEST(Zq2Command, HelpAndTheResourcesFolder)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "empty");
    std::filesystem::create_directories(dir.path() / "full/masterData");
    testsupport::writeFile(dir.path() / "full/masterData/mast.saz", "x");
    // arguments -> exit status
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        { { "--help" }, 0 },
        { { "--resources", (dir.path() / "missing").string(), "--headless" }, 1 },
        { { "--resources", (dir.path() / "empty").string(), "--headless" }, 1 },
        { { "--resources", (dir.path() / "full").string(), "--headless", "--frames", "2" }, 0 },
        { { "--headless", "--frames", "2", "--open-url", "tevlin.quroquro://x?af_event_code=ABC" }, 0 },
        { { "--open-url" }, 2 },
    };
    for (const auto& [args, status] : cases)
        EXPECT_EQ(runZq2(args), status) << args.front() << " " << args.back();
}

TEST(Zq2Command, UnwritableScreenshotFailsAndLeavesNoFile)
{
    testsupport::TempDir dir;
    const auto shot = dir.path() / "missing-folder" / "out.png";
    EXPECT_EQ(runZq2({ "--headless", "--frames", "1", "--screenshot", shot.string() }), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

} // namespace
