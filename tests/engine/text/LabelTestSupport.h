#pragma once
// Shared fixtures of the text tests: the headless GL context with the engine's defaults, a font
// atlas of made-up letters (fixed advances, chosen offsets) and a label that lays text out over it.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/text/CCFont.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCLabel.h"
#include "tests/support/GLFixture.h"

namespace labeltest {

// A font that only supplies a kerning table; its atlas is filled by hand.
class TableFont : public engine::Font {
public:
    static TableFont* make()
    {
        auto* font = new TableFont();
        font->autorelease();
        return font;
    }
    engine::FontAtlas* createFontAtlas() override { return nullptr; }
    std::unique_ptr<int[]> getHorizontalKernings(const std::u16string& text, int& outNumLetters) const override
    {
        outNumLetters = static_cast<int>(text.size());
        if (kernings.empty() || text.empty()) return nullptr;
        std::unique_ptr<int[]> table(new int[text.size()]);
        for (std::size_t i = 0; i < text.size(); ++i) table[i] = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            for (const auto& k : kernings)
                if (k.first == text[i - 1] && k.second.first == text[i]) table[i] = k.second.second;
        }
        return table;
    }
    // (first, (second, amount)) in font pixels.
    std::vector<std::pair<char16_t, std::pair<char16_t, int>>> kernings;
};

// A label over a hand-made atlas; the kind is a char map so that no file or font is involved.
class TableLabel : public engine::Label {
public:
    static TableLabel* make(engine::FontAtlas* atlas)
    {
        auto* label = new TableLabel();
        label->_currentLabelType = LabelType::CHARMAP;
        label->setFontAtlas(atlas);
        label->autorelease();
        return label;
    }
    using engine::Label::computeAlignmentOffset;
    using engine::Label::getFirstWordLen;
    using engine::Label::isHorizontalClamp;
    using engine::Label::isVerticalClamp;
    using engine::Label::multilineTextWrapByChar;
};

class TextGLTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (testsupport::sharedHeadlessContext() == nullptr) GTEST_SKIP() << "no headless GL";
        engine::Configuration::getInstance()->gatherGPUInfo();
        engine::RenderState::initialize();
        engine::GL::invalidateStateCache();
    }
    void TearDown() override
    {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        for (auto* a : atlases) a->release();
        atlases.clear();
        for (auto* t : textures) t->release();
        textures.clear();
    }

    // A white A8 page of the given size.
    engine::Texture2D* page(int w = 64, int h = 64)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h), 255);
        auto* t = new engine::Texture2D();
        EXPECT_TRUE(t->initWithData(pixels.data(), static_cast<int64_t>(pixels.size()), engine::PixelFormat::A8, w, h,
                                    engine::Size(static_cast<float>(w), static_cast<float>(h))));
        textures.push_back(t);
        return t;
    }

    // An atlas whose letters are `width` wide and `height` high (points), advance `advance`
    // (pixels), line height `lineHeight`; every listed code unit gets that shape.
    engine::FontAtlas* atlas(const std::u16string& letters, float width = 10, float height = 20, int advance = 10,
                             float lineHeight = 20, TableFont* font = nullptr)
    {
        auto* a = new engine::FontAtlas(font != nullptr ? *font : *TableFont::make());
        a->addTexture(page(), 0);
        a->setLineHeight(lineHeight);
        for (char16_t ch : letters) define(a, ch, width, height, advance);
        atlases.push_back(a);
        return a;
    }

    static void define(engine::FontAtlas* a, char16_t ch, float width, float height, int advance)
    {
        engine::FontLetterDefinition def{};
        def.U = 0;
        def.V = 0;
        def.width = width;
        def.height = height;
        def.offsetX = 0;
        def.offsetY = 0;
        def.textureID = 0;
        def.validDefinition = true;
        def.xAdvance = advance;
        a->addLetterDefinition(ch, def);
    }

    std::vector<engine::FontAtlas*> atlases;
    std::vector<engine::Texture2D*> textures;
};

}  // namespace labeltest
