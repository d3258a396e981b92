// Char-map labels made from an image file and from a property list the tests write: the grid
// becomes letters one cell wide and one cell high, and a missing image or list gives no label.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "tests/engine/text/LabelTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Label;

// Each test starts with a fresh white 80 x 32 image and a property list that describes it, written
// side by side because the list names its texture by bare file name. The tests build labels from
// either file and compare content size, quad count and line height with the cell size; blank white
// cells are enough, since no pixel is read.
class LabelCharMapTest : public labeltest::TextGLTest {
protected:
    void SetUp() override
    {
        labeltest::TextGLTest::SetUp();
        // An ASSERT or skip in the base SetUp only returns from that function, so its outcome has
        // to be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // 10 cells of 8 x 16 per row, 2 rows: "0" to "9", then ":" to "C".
        std::vector<unsigned char> white(80 * 32 * 4, 255);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(white.data(), static_cast<int64_t>(white.size()), 80, 32, 8));
        ASSERT_TRUE(image.saveToFile(dir.str() + "digits.png", false));
        const std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<plist version=\"1.0\"><dict>"
            "<key>textureFilename</key><string>digits.png</string>"
            "<key>itemWidth</key><integer>8</integer>"
            "<key>itemHeight</key><integer>16</integer>"
            "<key>firstChar</key><integer>48</integer>"
            "</dict></plist>\n";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(plist, dir.str() + "digits.plist"));
    }

    // Sums over every batch node, so the count holds however the letters are spread across them.
    static int quads(Label* l)
    {
        int n = 0;
        for (auto* batch : l->getBatchNodes()) n += static_cast<int>(batch->getTextureAtlas()->getTotalQuads());
        return n;
    }

    testsupport::TempDir dir;
};

TEST_F(LabelCharMapTest, ImageAndPropertyListFormsLayTheCellsOut)
{
    for (Label* label : {Label::createWithCharMap(dir.str() + "digits.png", 8, 16, '0'),
                         Label::createWithCharMap(dir.str() + "digits.plist")}) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLabelType(), Label::LabelType::CHARMAP);
        // These characters reach both rows: from 48, "0" is cell 0, "9" cell 9, ":" cell 10 and
        // "C" (67) cell 19, the last one.
        label->setString("09:C");
        EXPECT_EQ(label->getContentSize(), engine::Size(32, 16)) << "one cell per character, one line";
        EXPECT_EQ(quads(label), 4);
        EXPECT_FLOAT_EQ(label->getLineHeight(), 16);
    }
}

TEST_F(LabelCharMapTest, MissingImageOrListGivesNoLabel)
{
    EXPECT_EQ(Label::createWithCharMap(dir.str() + "none.png", 8, 16, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap(dir.str() + "none.plist"), nullptr);
    EXPECT_EQ(Label::createWithCharMap(static_cast<engine::Texture2D*>(nullptr), 8, 16, '0'), nullptr);
    // The image exists here, so the zero cell width alone has to be what refuses the label.
    EXPECT_EQ(Label::createWithCharMap(dir.str() + "digits.png", 0, 16, '0'), nullptr);
}

}  // namespace
