// A headless picture of the UI helpers for a person to look at: a number drawn with digit images
// on a player's parts, a gauge at 0.375 and a wrapped label, written as build/ui_helpers.png and
// checked with pixel probes.
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/NumberSpriteCell.h"

#include "UiDoubles.h"
#include "engine/renderer/CCImage.h"
#include "engine/text/CCLabel.h"
#include "game/ui/AnimFontData.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/support/GLFixture.h"

#include <string>
#include <vector>

#ifndef ZQ2_BUILD_DIR
// Draws a number, a gauge and a wrapped label under one root node, saves the frame as a picture
// and probes its pixels. The digit image is generated at run time, and the project JSON repeats
// its cell layout, so sheet, cells and part positions must change together. The test writes the
// sheet, registers both projects, builds the nodes, enters the root, draws it and reads the frame
// back. The probe areas follow from the node positions and scales set earlier in the test.
#define ZQ2_BUILD_DIR "."
#endif

namespace {

// 3 x 5 digit glyphs, one row of bits each (leftmost bit first).
const char* const kGlyphs[10][5] = { { "111", "101", "101", "101", "111" }, { "010", "110", "010", "010", "111" },
    { "111", "001", "111", "100", "111" }, { "111", "001", "111", "001", "111" }, { "101", "101", "111", "001", "001" },
    { "111", "100", "111", "001", "111" }, { "111", "100", "111", "101", "111" }, { "111", "001", "010", "010", "010" },
    { "111", "101", "111", "101", "111" }, { "111", "101", "111", "001", "111" } };

// Digits 0-9 side by side, 16 x 24 each (glyph scaled by 4 with a 2-pixel margin): white fronts in
// the top row, dark backs (the same glyph) in the bottom row.
void writeDigitSheet(const std::string& path)
{
    const int w = 160, h = 48;
    // Zero-filled, so everything outside the glyph strokes stays fully transparent.
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 0);
    for (int d = 0; d < 10; ++d)
        for (int row = 0; row < 2; ++row)
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 3; ++gx) {
                    if (kGlyphs[d][gy][gx] != '1')
                        continue;
                    for (int sy = 0; sy < 4; ++sy)
                        for (int sx = 0; sx < 4; ++sx) {
                            // Digit 3 in the bottom row starts at x 50, y 26. The last glyph pixel
                            // lies at offset 13 of 16 across and 21 of 24 down, so no digit
                            // reaches into the next cell.
                            const int x = d * 16 + 2 + gx * 4 + sx;
                            const int y = row * 24 + 2 + gy * 4 + sy;
                            unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
                            // The backs stay at 40 in red, well below the limit of 200 that the
                            // digit probe uses, so only the white fronts are counted.
                            const unsigned char v = row == 0 ? 255 : 40;
                            p[0] = v;
                            p[1] = v;
                            p[2] = row == 0 ? 255 : 90;
                            p[3] = 255;
                        }
                }
    auto* image = new engine::Image();
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(image->initWithRawData(px.data(), static_cast<int64_t>(px.size()), w, h, 8));
    ASSERT_TRUE(image->saveToFile(path, false));
    image->release();
}

std::string screenshotDigitsProject()
{
    std::string cells;
    for (int row = 0; row < 2; ++row)
        for (int d = 0; d < 10; ++d)
            cells += std::string(cells.empty() ? "" : ",") + R"({"name": "ui_num_28_)" + (row == 0 ? "w" : "b") + "_"
                + std::to_string(d) + R"(", "x": )" + std::to_string(d * 16) + R"(, "y": )" + std::to_string(row * 24)
                + R"(, "w": 16, "h": 24})";
    std::string parts = R"({"name": "root"})";
    std::string initial;
    // Part 1 is the rightmost place: its x is 164, and part 6 is at -16. At scale 2 a 16-pixel
    // digit is 32 wide, so the step of 36 leaves a gap of 4.
    for (int p = 1; p <= 6; ++p)
        for (const char* kind : { "b", "w" }) {
            const std::string name = std::string("ui_num_") + kind + "_" + std::to_string(p);
            parts += R"(, {"name": ")" + name + R"("})";
            // Moves the dark back 2 units right and 2 down from its front, like a drop shadow.
            const int shift = kind[0] == 'b' ? 2 : 0;
            initial += std::string(initial.empty() ? "" : ",") + "\"" + name
                + R"(": {"cell": "ui_num/ui_num_28_w_0", "x": )" + std::to_string(200 - p * 36 + shift) + R"(, "y": )"
                + std::to_string(-shift) + R"(, "scaleX": 2, "scaleY": 2})";
        }
    return R"({"cellMaps": [{"name": "ui_num", "image": "digits.png", "cells": [)" + cells + R"(]}],
      "packs": [{"name": "num", "parts": [)"
        + parts + R"(], "animations": [{"name": "six", "frames": 2, "initial": {)" + initial + "}}]}]}";
}

// Both cells lie in one plain-coloured image, and the gauge probe expects this same colour.
const char* kGaugeProject
    = R"({"cellMaps": [{"name": "g", "image": "g.png", "shape": {"width": 64, "height": 16, "color": [60, 200, 80, 255]},
    "cells": [{"name": "gauge", "w": 64, "h": 8}, {"name": "mask", "y": 8, "w": 64, "h": 8}]}],
  "packs": [{"name": "p", "parts": [{"name": "root"}], "animations": [{"name": "a", "frames": 1}]}]})";

class UiScreenshotTest : public animtest::AnimTest { };

TEST_F(UiScreenshotTest, NumberGaugeAndWrappedLabel)
{
    writeDigitSheet((folder / "digits.png").string());
    ASSERT_EQ(registry()->addData(project("digits", screenshotDigitsProject())), "digits");
    ASSERT_EQ(registry()->addData(project("ui_gauge", kGaugeProject)), "ui_gauge");

    engine::Node* root = engine::Node::create();
    anim::Player* number = player("digits");
    number->play("num/six", 0, 0);
    // Together with the part offsets this puts the digit centres between x 234 and 414 at height
    // 1100, inside the band probed later.
    number->setPosition(250, 1100);
    root->addChild(number);
    // Six digits for six parts, so every place of the layout is used.
    NumberSpriteCell* cell = CommonUtil::addNumberSprite(number, 120345, 4);
    ASSERT_NE(cell, nullptr);

    GaugeSprite* gauge = GaugeSprite::create("ui_gauge", "g", "gauge", "mask");
    ASSERT_NE(gauge, nullptr);
    gauge->setScale(4);
    gauge->setPosition(375, 800);
    gauge->setRate(0.375f);
    root->addChild(gauge);

    // Stays registered until the test function ends, so it covers the wrapping, the label creation
    // and the drawing.
    uitest::Texts texts(11);
    // A trial label shows whether the font can be loaded. Without it the label and its probe are
    // skipped, while number and gauge are still checked.
    const bool haveFont = engine::Label::createWithTTF("a", AnimFontData::fontFile(), 20) != nullptr;
    if (haveFont) {
        // UTF-8 bytes written as escapes. Adjacent literals are joined, so a character split
        // between the two lines stays whole.
        const std::string text = "\xE3\x81\x8F\xE3\x82\x8D\xE3\x81\x8C\xE3\x81\xBF\xE3\x81\xAE\xE3\x83\x91\xE3\x82"
                                 "\xBA\xE3\x83\xAB\xE3\x81\xB8\xE3\x82\x88\xE3\x81\x86\xE3\x81\x93\xE3\x81\x9D";
        float y = 600;
        for (const std::string& line : CommonUtil::wrapTextLines(text, 40, 300, false)) {
            engine::Label* label
                = CommonUtil::createLabel(line, engine::Vec2(0, 1), engine::Color3B(255, 220, 120), 40);
            ASSERT_NE(label, nullptr);
            label->setPosition(100, y);
            root->addChild(label);
            // Lines step down by 50 for a text size of 40; three of them start at 600, 550 and
            // 500, within the probed area.
            y -= 50;
        }
    }

    // The root belongs to no scene, so it is entered by hand and left again with onExit at the
    // end.
    root->onEnter();
    drawNode(root);
    const testsupport::Frame frame = testsupport::Frame::read(0, 0, 750, 1334);
    // Written before the probes, so the picture is there to look at when one of them fails.
    // Without a configured build folder it goes to the working directory.
    EXPECT_TRUE(frame.writePng(std::string(ZQ2_BUILD_DIR) + "/ui_helpers.png"));

    // The gauge spans x 247..503 at scale 4; 0.375 of it (96 px) is filled from the left.
    EXPECT_TRUE(testsupport::pixelsMatch(frame,
        {
            { 247 + 40, 800, testsupport::Rgba { 60, 200, 80, 255 }, 8 },
            { 247 + 200, 800, testsupport::Rgba { 0, 0, 0, 0 } },
        }));
    int lit = 0;
    // Samples every second pixel in both directions; more than 50 bright ones are required, which
    // proves that digits appear but not which ones.
    for (int x = 0; x < 750; x += 2)
        for (int y = 1060; y < 1140; y += 2)
            lit += frame.at(x, y).r > 200;
    EXPECT_GT(lit, 50) << "the digits are drawn";
    if (haveFont) {
        int text = 0;
        for (int x = 100; x < 420; x += 2)
            for (int y = 450; y < 620; y += 2)
                text += frame.at(x, y).a > 0;
        // Counts any pixel with some opacity, which works because the undrawn background is
        // transparent, as the second gauge probe expects.
        EXPECT_GT(text, 50) << "the wrapped label is drawn";
    }
    root->onExit();
}

} // namespace
