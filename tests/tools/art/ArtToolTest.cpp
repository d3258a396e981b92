// The art tool: shelf placement, drawing (colours, gradients, animated numbers, text) and the
// sprite-sheet document the frame cache reads.
#include <gtest/gtest.h>

#include "engine/core/CCFileUtils.h"
#include "tools/art/ArtTool.h"

#include <algorithm>

namespace {

using arttool::ShelfItem;

TEST(ArtShelves, FillRowsLeftToRightWithGaps)
{
    // 100 x 100 images on a 750-wide page: seven to a shelf (the eighth would end past 750),
    // shelves 102 apart.
    std::vector<ShelfItem> items(15, ShelfItem { 100, 100 });
    const int height = arttool::placeOnShelves(items, 750, 2);
    EXPECT_EQ(items[0].x, 2);
    EXPECT_EQ(items[0].y, 2);
    EXPECT_EQ(items[6].x, 614);
    EXPECT_EQ(items[7].x, 2);
    EXPECT_EQ(items[7].y, 104);
    EXPECT_EQ(items[14].y, 206);
    EXPECT_EQ(height, 308);
}

TEST(ArtShelves, RowHeightIsTheTallestAndWideItemsStayOut)
{
    std::vector<ShelfItem> items = { { 10, 30 }, { 10, 50 }, { 30, 10 }, { 200, 5 } };
    const int height = arttool::placeOnShelves(items, 40, 2);
    EXPECT_EQ(items[1].x, 14);
    EXPECT_EQ(items[2].x, 2);
    EXPECT_EQ(items[2].y, 54); // below the 50-high item
    EXPECT_EQ(items[3].x, -1); // wider than the page
    EXPECT_EQ(height, 66);
}

struct Pixel {
    int r, g, b, a;
};

Pixel at(const arttool::Image& image, int x, int y)
{
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return { p[0], p[1], p[2], p[3] };
}

TEST(ArtDraw, ShapesGradientsAndAnimatedNumbers)
{
    const std::string json = R"({"width": 40, "height": 20, "frames": 3,
      "background": {"gradient": [[0, [0, 0, 0]], [1, [255, 255, 255]]], "vertical": false},
      "shapes": [{"rect": [{"from": 0, "to": 30}, 0, 10, 10], "fill": [255, 0, 0]},
                 {"circle": [20, 15, 3], "fill": [0, 0, 255, 128]}]})";
    int count = 0;
    std::string error;
    ASSERT_TRUE(arttool::frameCount(json, count, error)) << error;
    EXPECT_EQ(count, 3);
    arttool::Image first, last;
    ASSERT_TRUE(arttool::drawPicture(json, 0, count, {}, first, error)) << error;
    ASSERT_TRUE(arttool::drawPicture(json, 2, count, {}, last, error)) << error;
    ASSERT_EQ(first.width, 40);
    ASSERT_EQ(first.height, 20);
    EXPECT_EQ(at(first, 5, 5).r, 255); // the square starts at the left
    EXPECT_EQ(at(first, 35, 5).r, at(first, 35, 5).g); // gradient grey there
    EXPECT_EQ(at(last, 35, 5).r, 255); // and ends at the right
    EXPECT_LT(at(first, 1, 15).r, 20); // the gradient starts dark
    EXPECT_GT(at(first, 38, 15).r, 230); // and ends light
    const Pixel blended = at(first, 20, 15); // half-transparent blue over mid grey, flattened
    EXPECT_EQ(blended.a, 255);
    EXPECT_GT(blended.b, blended.r);
}

TEST(ArtDraw, PolygonFillsOnlyInsideItsOutline)
{
    // A right triangle over the lower-left half: a gem or a ticket notch is drawn this way.
    const std::string json = R"({"width": 20, "height": 20, "background": [0, 0, 0],
      "shapes": [{"poly": [[0, 0], [0, 20], [20, 20]], "fill": [255, 0, 0]}]})";
    arttool::Image image;
    std::string error;
    ASSERT_TRUE(arttool::drawPicture(json, 0, 1, {}, image, error)) << error;
    EXPECT_EQ(at(image, 3, 16).r, 255);
    EXPECT_EQ(at(image, 16, 3).r, 0);
}

TEST(ArtDraw, SizeOptionCoversTheTarget)
{
    const std::string json = R"({"width": 10, "height": 10, "background": [0, 255, 0]})";
    arttool::DrawOptions options;
    options.width = 6;
    options.height = 12;
    arttool::Image image;
    std::string error;
    ASSERT_TRUE(arttool::drawPicture(json, 0, 1, options, image, error)) << error;
    EXPECT_EQ(image.width, 6);
    EXPECT_EQ(image.height, 12);
    EXPECT_EQ(at(image, 0, 0).g, 255);
    EXPECT_EQ(at(image, 5, 11).g, 255);
}

TEST(ArtDraw, TextUsesTheGivenFont)
{
    const std::string json = R"({"width": 60, "height": 30, "background": [0, 0, 0],
      "shapes": [{"text": "HH", "at": [30, 24], "size": 24, "color": [255, 255, 255]}]})";
    arttool::Image image;
    std::string error;
    EXPECT_FALSE(arttool::drawPicture(json, 0, 1, {}, image, error));
    EXPECT_NE(error.find("font"), std::string::npos) << error;
    arttool::DrawOptions options;
    options.fontFile = ZQ2_ART_FONT;
    ASSERT_TRUE(arttool::drawPicture(json, 0, 1, options, image, error)) << error;
    int lit = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            lit += at(image, x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 40);
}

// A line given a width it overruns is narrowed into it around its anchor, as tall as before; one
// that fits is drawn as it is.
TEST(ArtDraw, TextWiderThanItsRoomIsNarrowedIntoIt)
{
    arttool::DrawOptions options;
    options.fontFile = ZQ2_ART_FONT;
    struct Ink {
        int left = 1000, right = -1, top = 1000, bottom = -1;
    };
    const auto ink = [&options](const std::string& room) {
        const std::string json = R"({"width": 400, "height": 40, "background": [0, 0, 0],
          "shapes": [{"text": "Wide words here", "at": [200, 30], "size": 28, "color": [255, 255, 255])"
            + room + "}]}";
        arttool::Image image;
        std::string error;
        EXPECT_TRUE(arttool::drawPicture(json, 0, 1, options, image, error)) << error;
        Ink out;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (at(image, x, y).r > 128) {
                    out.left = std::min(out.left, x);
                    out.right = std::max(out.right, x);
                    out.top = std::min(out.top, y);
                    out.bottom = std::max(out.bottom, y);
                }
        return out;
    };
    const Ink free = ink("");
    const Ink roomy = ink(R"(, "width": 390)");
    const Ink narrow = ink(R"(, "width": 100)");
    ASSERT_GT(free.right - free.left, 150);
    EXPECT_EQ(roomy.left, free.left);
    EXPECT_EQ(roomy.right, free.right);
    // The width bounds the letters' advance, which their ink may overhang by a pixel or two.
    EXPECT_LE(narrow.right - narrow.left, 104);
    EXPECT_GE(narrow.left, 148);
    EXPECT_LE(narrow.right, 252);
    EXPECT_EQ(narrow.top, free.top);
    EXPECT_EQ(narrow.bottom, free.bottom);
}

// Each text tells where its letters stand and how tall its capitals are: a lowercase word as
// tall as a capital one of its size, twice the size twice as tall, a narrowed line as tall as
// before, a picture drawn to cover twice its size with texts twice as tall.
TEST(ArtDraw, TextsTellWhereTheyStandAndHowTallTheirCapitalsAre)
{
    struct Case {
        const char* what;
        const char* text;
        int size;
        const char* extra; // more of the shape
        int cover; // --size as a multiple of the picture, 0 for none
        double cap; // capital height over the capital height of "HH" at 24
    };
    const Case cases[] = {
        { "capitals", "HH", 24, "", 0, 1.0 },
        { "lowercase", "coin", 24, "", 0, 1.0 },
        { "Japanese", "コイン", 24, "", 0, 1.0 },
        { "twice the size", "HH", 48, "", 0, 2.0 },
        { "narrowed", "Overlong", 24, R"(, "width": 60)", 0, 1.0 },
        { "two words", "Two words", 24, "", 0, 1.0 },
        { "covering twice the size", "HH", 24, "", 2, 2.0 },
    };
    arttool::DrawOptions plain;
    plain.fontFile = ZQ2_ART_FONT;
    auto draw = [](const Case& c, arttool::DrawOptions options, arttool::Image& image) {
        const std::string json = std::string(R"({"width": 200, "height": 60, "background": [0, 0, 0],
          "shapes": [{"text": ")") + c.text + R"(", "at": [100, 50], "size": )" + std::to_string(c.size)
            + R"(, "color": [255, 255, 255])" + c.extra + "}]}";
        if (c.cover > 0) {
            options.width = 200 * c.cover;
            options.height = 60 * c.cover;
        }
        std::string error;
        EXPECT_TRUE(arttool::drawPicture(json, 0, 1, options, image, error)) << error;
    };
    arttool::Image reference;
    draw(cases[0], plain, reference);
    ASSERT_EQ(reference.texts.size(), 1u);
    const double unit = reference.texts[0].capHeight;
    // The font's capitals stand about seven tenths of its size.
    EXPECT_NEAR(unit, 24 * 0.7, 24 * 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arttool::Image image;
        draw(c, plain, image);
        ASSERT_EQ(image.texts.size(), 1u);
        const arttool::TextBox& t = image.texts[0];
        EXPECT_NEAR(t.capHeight, unit * c.cap, 0.05);
        // The box holds the letters' ink (to a pixel of antialiasing) and little more: a glyph's
        // outline box may reach a few pixels past what its strokes cover.
        int left = image.width, right = -1, top = image.height, bottom = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (at(image, x, y).r > 32) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left);
        EXPECT_LE(t.x, left + 1.5);
        EXPECT_GE(t.x + t.w, right - 0.5);
        EXPECT_LE(t.y, top + 1.5);
        EXPECT_GE(t.y + t.h, bottom - 0.5);
        EXPECT_LE(t.w, (right - left + 1) + 6.0);
        EXPECT_LE(t.h, (bottom - top + 1) + 6.0);
    }
    const std::string table = arttool::lettersTable(reference.texts);
    EXPECT_EQ(table.rfind("#", 0), 0u) << "a comment line first";
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2) << table;
}

TEST(ArtDraw, BadDescriptionsNameThePlace)
{
    const std::pair<const char*, const char*> cases[] = {
        { "{", "JSON" },
        { R"({"height": 4})", "picture.width" },
        { R"({"width": 4, "height": 4, "background": [300, 0, 0]})", "0 to 255" },
        { R"({"width": 4, "height": 4, "shapes": [{"rect": [0, 0, 1]}]})", "shapes[0].rect" },
        { R"({"width": 4, "height": 4, "shapes": [{"blob": 1}]})", "shapes[0]" },
        { R"({"width": 4, "height": 4, "shapes": [{"circle": [1, 1, {"from": 1}]}]})", "circle" },
        { R"({"width": 4, "height": 4, "shapes": [{"poly": [[0, 0], [1, 1]]}]})", "shapes[0].poly" },
        { R"({"width": 4, "height": 4, "shapes": [{"poly": [[0, 0], [1, 1], [2]]}]})", "poly[2]" },
    };
    for (const auto& [json, where] : cases) {
        arttool::Image image;
        std::string error;
        EXPECT_FALSE(arttool::drawPicture(json, 0, 1, {}, image, error)) << json;
        EXPECT_NE(error.find(where), std::string::npos) << json << " -> " << error;
    }
}

TEST(ArtSheet, DocumentListsEveryFrameInsideTheTexture)
{
    const std::string json = R"({"frames": [
      {"name": "a.png", "width": 20, "height": 10, "background": [255, 0, 0]},
      {"name": "b.png", "width": 8, "height": 30, "background": [0, 0, 255]}]})";
    arttool::Image texture;
    std::string plist, error;
    ASSERT_TRUE(arttool::buildSheet(json, "s.png", {}, texture, plist, error)) << error;
    const engine::ValueMap doc
        = engine::FileUtils::getInstance()->getValueMapFromData(plist.data(), static_cast<int>(plist.size()));
    const engine::ValueMap& meta = doc.at("metadata").asValueMap();
    EXPECT_EQ(meta.at("format").asInt(), 3);
    EXPECT_EQ(meta.at("textureFileName").asString(), "s.png");
    const engine::ValueMap& frames = doc.at("frames").asValueMap();
    ASSERT_EQ(frames.size(), 2u);
    for (const auto& [name, colour] : { std::pair<std::string, int> { "a.png", 0 }, { "b.png", 2 } }) {
        int x, y, w, h;
        ASSERT_EQ(std::sscanf(frames.at(name).asValueMap().at("textureRect").asString().c_str(), "{{%d,%d},{%d,%d}}",
                      &x, &y, &w, &h),
            4);
        ASSERT_LE(x + w, texture.width);
        ASSERT_LE(y + h, texture.height);
        // The frame's own colour fills its rectangle, corner to corner.
        EXPECT_EQ(at(texture, x, y).r + at(texture, x, y).b, 255) << name;
        EXPECT_EQ(colour == 0 ? at(texture, x + w - 1, y + h - 1).r : at(texture, x + w - 1, y + h - 1).b, 255) << name;
        EXPECT_FALSE(frames.at(name).asValueMap().at("textureRotated").asBool());
    }
    EXPECT_FALSE(arttool::buildSheet(R"({"frames": [{"name": "a", "width": 1, "height": 1},
      {"name": "a", "width": 1, "height": 1}]})",
        "s.png", {}, texture, plist, error));
    EXPECT_NE(error.find("duplicate"), std::string::npos) << error;
}

} // namespace
