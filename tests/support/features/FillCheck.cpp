#include "tests/support/features/FillCheck.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/extension/CCScrollView.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "game/app/LocalizedManager.h"
#include "engine/ui/UIScale9Sprite.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/ScrollBarView.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace fillcheck {

namespace {

// The default window shows the design at half its size: 9 pixels there are 18 design units.
constexpr float kLeastCapHeight = 18.0f;
// A capital letter stands about seven tenths of the font size in our fonts.
constexpr float kCapShare = 0.7f;
// Edges a few units inside each other still read as side by side.
constexpr float kSlack = 3.0f;

engine::Rect windowRect()
{
    const engine::Size size = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
    return engine::Rect(0, 0, size.width, size.height);
}

float area(const engine::Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

engine::Rect cut(const engine::Rect& a, const engine::Rect& b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
}

engine::Rect united(const engine::Rect& a, const engine::Rect& b)
{
    if (area(a) <= 0)
        return b;
    if (area(b) <= 0)
        return a;
    return a.unionWithRect(b);
}

bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    const engine::Rect c = cut(a, b);
    return c.size.width > kSlack && c.size.height > kSlack;
}

bool holds(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() - 2 && inner.getMaxX() <= outer.getMaxX() + 2
        && inner.getMinY() >= outer.getMinY() - 2 && inner.getMaxY() <= outer.getMaxY() + 2;
}

float gapTo(const engine::Rect& a, const engine::Rect& b)
{
    const float dx = std::max({ 0.0f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX() });
    const float dy = std::max({ 0.0f, b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY() });
    return std::max(dx, dy);
}

std::string lastOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A framed plate a layout within a dialog stands on under the dialog's frame (a strip of rows that
// shows and hides with them); the frame itself is the root layout's "body".
bool isPlate(const Item& item)
{
    return item.type == Item::Picture && lastOf(item.path) == "plate_body" && item.path.find('/') != std::string::npos;
}

std::string partNameOf(anim::Player* player, int index)
{
    anim::ResourceSet* set = player->getResourceSet();
    const anim::AnimationEntry* anime = set != nullptr ? set->findAnimation(player->getPlayAnimeKey()) : nullptr;
    if (anime == nullptr || anime->pack == nullptr || index < 0 || index >= static_cast<int>(anime->pack->parts.size()))
        return "part" + std::to_string(index);
    return set->view().string(anime->pack->parts[static_cast<std::size_t>(index)].name);
}

// A count, or a count held against its most ("3/30"): either says nothing of what it counts.
bool isNumberText(const std::string& text)
{
    static const std::regex number("^[0-9][0-9,.]*(/[0-9][0-9,.]*)?$");
    return std::regex_match(text, number);
}

// The box the letters of a label stand in: the width of its text placed by its alignment in the
// label's box, the height of its lines.
engine::Rect lettersBox(engine::Label* label, float& capHeight)
{
    const engine::Rect box = walk::drawnBox(label);
    const engine::Size size = label->getContentSize();
    const float scaleY = size.height > 0 ? box.size.height / size.height : 1.0f;
    const float scaleX = size.width > 0 ? box.size.width / size.width : 1.0f;
    float fontSize = label->getRenderingFontSize();
    if (fontSize <= 0)
        fontSize = label->getTTFConfig().fontSize;
    capHeight = fontSize * kCapShare * scaleY;
    float textWidth = size.width;
    float textHeight = size.height;
    if (label->getLabelType() == engine::Label::LabelType::TTF && !label->getTTFConfig().fontFilePath.empty()) {
        engine::Label* measure = engine::Label::createWithTTF(label->getTTFConfig(), label->getString());
        if (measure != nullptr) {
            textWidth = std::min(textWidth, measure->getContentSize().width);
            textHeight = std::min(textHeight, measure->getContentSize().height);
        }
    }
    const float w = textWidth * scaleX;
    const float h = textHeight * scaleY;
    float x = box.getMinX();
    switch (label->getHorizontalAlignment()) {
    case engine::TextHAlignment::CENTER:
        x = box.getMidX() - w / 2;
        break;
    case engine::TextHAlignment::RIGHT:
        x = box.getMaxX() - w;
        break;
    default:
        break;
    }
    float y = box.getMaxY() - h;
    switch (label->getVerticalAlignment()) {
    case engine::TextVAlignment::CENTER:
        y = box.getMidY() - h / 2;
        break;
    case engine::TextVAlignment::BOTTOM:
        y = box.getMinY();
        break;
    default:
        break;
    }
    // A line's height holds room above and below its letters.
    const float trim = std::min(h * 0.15f, capHeight * 0.3f);
    return engine::Rect(x, y + trim, w, std::max(0.0f, h - 2 * trim));
}

// A line of text in a picture of words, in the picture's pixels (top left origin).
struct Line {
    engine::Rect box;
    float capHeight = 0;
};

// What our content tools wrote beside a picture of words, for the running language: each line of
// text, where its letters stand and how tall its capitals are. Null when there is no such table.
const std::vector<Line>* linesOf(const std::string& texturePath)
{
    static std::map<std::string, std::optional<std::vector<Line>>> tables;
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(texturePath);
    const std::size_t dot = path.rfind('.');
    if (path.empty() || dot == std::string::npos)
        return nullptr;
    path = path.substr(0, dot) + ".letters";
    auto [at, fresh] = tables.try_emplace(path);
    if (fresh) {
        std::ifstream in(path);
        if (in) {
            std::vector<Line> lines;
            for (std::string row; std::getline(in, row);) {
                if (row.empty() || row[0] == '#')
                    continue;
                std::istringstream fields(row);
                float x = 0, y = 0, w = 0, h = 0, cap = 0;
                if (fields >> x >> y >> w >> h >> cap)
                    lines.push_back({ engine::Rect(x, y, w, h), cap });
            }
            at->second = std::move(lines);
        }
    }
    return at->second ? &*at->second : nullptr;
}

// The capital height, in design units, of the letters the running language drew in a word cell
// as it is shown; 0 when the cell holds no text (a drawn sign).
float capitalsOf(const std::vector<Line>& lines, const engine::Rect& drawn, const anim::CellEntry& cell)
{
    const engine::Rect& r = cell.rect;
    if (r.size.height <= 0)
        return 0;
    const float sy = drawn.size.height / r.size.height;
    float capHeight = 0;
    for (const Line& line : lines)
        if (r.containsPoint(engine::Vec2(line.box.getMidX(), line.box.getMidY()))) {
            const float cap = line.capHeight * sy;
            capHeight = capHeight > 0 ? std::min(capHeight, cap) : cap;
        }
    return capHeight;
}

// Where the letters of a drawn word cell stand: our words tool pads each word's cell (a margin
// at each side, room above the capitals and below the line).
engine::Rect paddedLetters(const engine::Rect& drawn, const anim::CellEntry& cell)
{
    constexpr float kSide = 8.0f, kAbove = 12.0f, kBelow = 6.0f;
    if (cell.rect.size.width <= 2 * kSide || cell.rect.size.height <= kAbove + kBelow)
        return drawn;
    const float sx = drawn.size.width / cell.rect.size.width;
    const float sy = drawn.size.height / cell.rect.size.height;
    return engine::Rect(drawn.getMinX() + kSide * sx, drawn.getMinY() + kBelow * sy,
        drawn.size.width - 2 * kSide * sx, drawn.size.height - (kAbove + kBelow) * sy);
}

// A frame's rim, each side's band in its picture's pixels.
struct Rim {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// The rim a frame's picture draws: from each edge along the middle lines, the band of another
// colour than the picture's middle. None when the picture cannot be read or draws no band at some
// side (a plain plate stretched to a dialog's size).
std::optional<Rim> drawnRimOf(const anim::CellEntry& cell)
{
    static std::map<std::string, std::optional<Rim>> rims;
    const engine::Rect& r = cell.rect;
    const std::string key = cell.texturePath + "@" + std::to_string(static_cast<int>(r.origin.x)) + ","
        + std::to_string(static_cast<int>(r.origin.y)) + "," + std::to_string(static_cast<int>(r.size.width)) + ","
        + std::to_string(static_cast<int>(r.size.height));
    auto [at, fresh] = rims.try_emplace(key);
    if (!fresh)
        return at->second;
    auto* image = new engine::Image();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(cell.texturePath);
    const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
    if (!path.empty() && image->initWithImageFile(path) && !image->isCompressed() && w >= 4 && h >= 4
        && x0 >= 0 && y0 >= 0 && x0 + w <= image->getWidth() && y0 + h <= image->getHeight()
        && (image->getBitPerPixel() == 32 || image->getBitPerPixel() == 24)) {
        const int bytes = image->getBitPerPixel() / 8;
        const unsigned char* data = image->getData();
        auto pixel = [&](int x, int y) { return data + (static_cast<std::size_t>(y0 + y) * image->getWidth() + x0 + x) * bytes; };
        const unsigned char* middle = pixel(w / 2, h / 2);
        auto likeMiddle = [&](int x, int y) {
            const unsigned char* p = pixel(x, y);
            for (int c = 0; c < bytes; ++c)
                if (std::abs(p[c] - middle[c]) > 8)
                    return false;
            return true;
        };
        // The band's width from one edge: steps inward until the picture's middle colour.
        auto band = [&](int x, int y, int dx, int dy, int most) {
            int n = 0;
            while (n < most && !likeMiddle(x + n * dx, y + n * dy))
                ++n;
            return n;
        };
        const Rim rim { static_cast<float>(band(0, h / 2, 1, 0, w / 4)), static_cast<float>(band(w - 1, h / 2, -1, 0, w / 4)),
            static_cast<float>(band(w / 2, h - 1, 0, -1, h / 4)), static_cast<float>(band(w / 2, 0, 0, 1, h / 4)) };
        const bool each = rim.left > 0 && rim.right > 0 && rim.bottom > 0 && rim.top > 0 && rim.left < w / 4
            && rim.right < w / 4 && rim.bottom < h / 4 && rim.top < h / 4;
        if (each)
            at->second = rim;
    }
    image->release();
    return at->second;
}

// A frame drawn as a part: the part less its picture's rim, stretched with the picture on each
// axis. Where the picture draws no rim, our frames' own stands in: a 4-pixel border round a
// 64-pixel picture.
engine::Rect insideOfFrame(const engine::Rect& drawn, const anim::CellEntry& cell, bool flipX, bool flipY)
{
    if (cell.rect.size.width <= 0 || cell.rect.size.height <= 0)
        return drawn;
    const std::optional<Rim> read = drawnRimOf(cell);
    constexpr float kShare = 4.0f / 64.0f;
    Rim rim = read.value_or(Rim { cell.rect.size.width * kShare, cell.rect.size.width * kShare,
        cell.rect.size.height * kShare, cell.rect.size.height * kShare });
    if (flipX)
        std::swap(rim.left, rim.right);
    if (flipY)
        std::swap(rim.bottom, rim.top);
    const float sx = drawn.size.width / cell.rect.size.width, sy = drawn.size.height / cell.rect.size.height;
    return engine::Rect(drawn.getMinX() + rim.left * sx, drawn.getMinY() + rim.bottom * sy,
        drawn.size.width - (rim.left + rim.right) * sx, drawn.size.height - (rim.bottom + rim.top) * sy);
}

// How tall a counter's digits come out, design units: a digit cell is taller than the digit it
// holds, so its box says too little. 0 when its pictures have no table of their letters.
float digitsCapOf(NumberSpriteCell* counter)
{
    anim::Player* digits = counter->getDigitPlayer();
    if (digits == nullptr || digits->getResourceSet() == nullptr)
        return 0;
    float least = 0;
    for (int i = 0; i < digits->getPartCount(); ++i) {
        anim::CustomSprite* part = digits->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible || part->getState().opacity <= 0)
            continue;
        const anim::CellEntry* cell = digits->getResourceSet()->getReference(part->getState().cellIndex);
        const std::vector<Line>* lines = cell != nullptr ? linesOf(cell->texturePath) : nullptr;
        const float cap = lines != nullptr ? capitalsOf(*lines, walk::drawnBox(part), *cell) : 0;
        if (cap > 0)
            least = least > 0 ? std::min(least, cap) : cap;
    }
    return least;
}

class Reader {
public:
    explicit Reader(Reading& out)
        : _out(out)
    {
    }

    // The parts a counter draws its digits with are read through the counter.
    void counters(engine::Node* root)
    {
        std::vector<NumberSpriteCell*> found;
        walk::findNodes<NumberSpriteCell>(root, found);
        for (NumberSpriteCell* counter : found)
            if (anim::Player* digits = counter->getDigitPlayer())
                for (int i = 0; i < digits->getPartCount(); ++i)
                    _digitParts.insert(digits->getPartByIndex(i));
    }

    void node(engine::Node* n, const std::string& path, const std::string& button, const engine::Rect& clip)
    {
        if (n == nullptr || !n->isVisible() || !_seen.insert(n).second)
            return;
        if (auto* counter = dynamic_cast<NumberSpriteCell*>(n)) {
            const std::string digits = walk::drawnDigits(counter);
            const engine::Rect box = cut(walk::digitsBox(counter), clip);
            if (!digits.empty() && area(box) > 0) {
                Item item { Item::Number, path + "/number", box, digits, button, 0, false };
                item.digitsCap = digitsCapOf(counter);
                add(std::move(item));
            }
            return;
        }
        if (auto* label = dynamic_cast<engine::Label*>(n)) {
            text(label, path, button, clip);
            return;
        }
        if (auto* bar = dynamic_cast<ScrollBarView*>(n)) {
            // The track where the bar has one: the bar moves inside it.
            engine::ui::Scale9Sprite* shown = bar->track != nullptr && bar->track->isVisible() ? bar->track : bar->bar;
            if (shown != nullptr && shown->isVisible()) {
                const engine::Rect box = cut(walk::drawnBox(shown), clip);
                if (area(box) > 0)
                    _out.scrollBars.push_back({ path + "/scroll bar", box });
            }
            return;
        }
        if (auto* player = dynamic_cast<anim::Player*>(n)) {
            std::set<engine::Node*> parts;
            for (int i = 0; i < player->getPartCount(); ++i)
                if (anim::CustomSprite* part = player->getPartByIndex(i)) {
                    parts.insert(part);
                    const std::string name = partNameOf(player, i);
                    this->part(player, part, path.empty() ? name : path + "/" + name, button, clip);
                }
            for (engine::Node* child : player->getChildren())
                if (!parts.count(child))
                    node(child, path, button, clip);
            return;
        }
        engine::Rect inner = clip;
        auto* scroll = dynamic_cast<engine::extension::ScrollView*>(n);
        if (scroll != nullptr) {
            const engine::Vec2 a = scroll->convertToWorldSpace(engine::Vec2::ZERO);
            const engine::Vec2 b = scroll->convertToWorldSpace(
                engine::Vec2(scroll->getViewSize().width, scroll->getViewSize().height));
            inner = cut(clip, engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
            if (area(inner) <= 0)
                return;
        }
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n); sprite != nullptr && dynamic_cast<anim::CustomSprite*>(n) == nullptr
            && dynamic_cast<engine::LabelLetter*>(n) == nullptr && sprite->getTexture() != nullptr
            && sprite->getDisplayedOpacity() > 0) {
            const engine::Rect box = cut(walk::drawnBox(sprite), inner);
            if (area(box) > 0)
                add({ Item::Picture, path + "/picture", box, "", button, 0, true });
        }
        if (scroll != nullptr)
            ++_scrolling;
        for (engine::Node* child : n->getChildren())
            node(child, path, button, inner);
        if (scroll != nullptr)
            --_scrolling;
    }

private:
    void part(anim::Player* player, anim::CustomSprite* p, const std::string& path, std::string button, const engine::Rect& clip)
    {
        if (!p->isVisible() || _digitParts.count(p) || !_seen.insert(p).second)
            return;
        const std::string name = lastOf(path);
        if (button.empty() && name.rfind("button_", 0) == 0)
            button = path;
        const anim::PartState& state = p->getState();
        if (state.visible && state.cellIndex >= 0 && state.opacity > 0 && p->getDisplayedOpacity() > 0
            && player->getResourceSet() != nullptr) {
            if (const anim::CellEntry* cell = player->getResourceSet()->getReference(state.cellIndex)) {
                const std::string map = cell->cellMapName;
                const bool word = map == "words" || cell->texturePath.find("_words") != std::string::npos;
                // The map's stage numbers are drawn with digit cells of their own.
                const bool digit = map == "ui_num" || std::string(cell->name).rfind("ui_num_", 0) == 0
                    || std::string(cell->name).rfind("ma_button_num_", 0) == 0;
                const engine::Rect drawn = walk::drawnBox(p);
                if (word) {
                    // Where a word stands is its cell less the padding the words tool leaves round
                    // it, the same in every language; how tall its capitals are is what the running
                    // language drew, as the picture's table of letters tells.
                    const engine::Rect box = cut(paddedLetters(drawn, *cell), clip);
                    float cap = 0;
                    const std::vector<Line>* lines = linesOf(cell->texturePath);
                    if (lines == nullptr && area(box) > 0)
                        _out.unmeasured.push_back(path);
                    if (lines != nullptr)
                        cap = capitalsOf(*lines, drawn, *cell);
                    if (area(box) > 0) {
                        Item item { Item::Word, path, box, cell->name, button, cap, false };
                        item.drawn = true;
                        add(std::move(item));
                    }
                }
                const engine::Rect box = cut(drawn, clip);
                // A mark with letters of its own (a badge's amount, a rank) is read like a word: its
                // table tells how tall the letters came out. A gift's icon is a pictogram (the coin's
                // "C"); what it gives is said in words or digits beside it. A cell whose picture the
                // game replaced (a character's face over the stand-in's "?") shows none of its letters.
                float marked = 0;
                if (!digit && !word && cell->texturePath.find("ui_gifticon") == std::string::npos
                    && p->getTexture() == cell->texture)
                    if (const std::vector<Line>* lines = linesOf(cell->texturePath))
                        marked = capitalsOf(*lines, drawn, *cell);
                // Digits outside a counter are a counter's look of its own (a sign, a fixed count).
                // The layouts' white stand-in dot, still its own picture with nothing the game hung
                // on it, stands where the game was to show one.
                const bool standIn = map == "dot" && std::string(cell->name) == "dot" && p->getTexture() == cell->texture
                    && !carriesPicture(p);
                if (area(box) > 0 && !digit && !word) {
                    Item item { Item::Picture, path, box, std::string(), button, marked, standIn };
                    item.opaque = state.opacity >= 250 && p->getDisplayedOpacity() >= 250;
                    if (path == "body" || isPlate(item))
                        item.inside = insideOfFrame(drawn, *cell, state.flipX != 0, state.flipY != 0);
                    if (name == "base" && map == "panel" && std::string(cell->name) == "panel" && button.empty())
                        _out.rowPlates.push_back({ path, box, insideOfFrame(drawn, *cell, state.flipX != 0, state.flipY != 0) });
                    add(std::move(item));
                }
                if (area(box) > 0 && digit)
                    add({ Item::Number, path, box, cell->name, button, 0, false });
            }
        }
        // A name line the game fills: it shows a name.
        if ((name.find("systemfont_name") != std::string::npos || name.find("systemfont_nickname") != std::string::npos)
            && name.find("dummy") == std::string::npos) {
            std::vector<engine::Label*> labels;
            walk::findNodes<engine::Label>(p, labels);
            bool named = false;
            for (engine::Label* label : labels)
                named = named || (walk::isShown(label) && !label->getString().empty());
            const engine::Vec2 at = p->convertToWorldSpace(engine::Vec2::ZERO);
            if (!named && clip.containsPoint(at))
                _out.emptyNames.push_back(path);
        }
        // A row's plate for a name: the name, or what stands for it, is read off the words on it.
        // Only a plate wholly in sight: of a row scrolled partly out, the name may be what is out.
        if (name == "name_plate" && state.visible && state.opacity > 0 && p->getDisplayedOpacity() > 0) {
            const engine::Rect drawn = walk::drawnBox(p);
            const engine::Rect box = cut(drawn, clip);
            if (area(box) > 0 && area(box) >= area(drawn) - 1.0f)
                _out.namePlates.push_back({ path, box });
        }
        // A part the layout keeps for words (its name says text) on the plate our layouts stand in
        // for words with shows them: the words tool drew its words there, or the game hangs a text
        // or a counter on it. Shown bare, the player meets an empty box where something was to be said.
        if (name.rfind("ui_txt_", 0) == 0 && p->getDisplayedOpacity() > 0 && state.visible && state.opacity > 0
            && state.cellIndex >= 0 && player->getResourceSet() != nullptr) {
            const anim::CellEntry* cell = player->getResourceSet()->getReference(state.cellIndex);
            const bool ownWords = cell != nullptr
                && (std::string(cell->cellMapName) == "words" || cell->texturePath.find("_words") != std::string::npos
                    || std::string(cell->cellMapName) == "ui_num" || std::string(cell->name).rfind("ui_num_", 0) == 0);
            const bool plate = cell != nullptr && (std::string(cell->name) == "text" || std::string(cell->name) == "panel");
            if (plate && !ownWords && !carriesWords(p) && clip.containsPoint(p->convertToWorldSpace(engine::Vec2::ZERO)))
                _out.wordless.push_back(path);
        }
        // A part's own player the game took off it (to put a node of its own there) draws nothing.
        if (anim::Player* own = p->getChildPlayer(); own != nullptr && own->getParent() == p)
            node(own, path, button, clip);
        for (engine::Node* child : p->getChildren())
            if (child != p->getChildPlayer())
                node(child, path, button, clip);
    }

    // Whether a text with words in it or a counter hangs under the node, shown.
    // Whether anything shown hangs on the node: a picture, text or player the game put there.
    static bool carriesPicture(engine::Node* n)
    {
        const auto& children = n->getChildren();
        return std::any_of(children.begin(), children.end(),
            [](engine::Node* child) { return child != nullptr && child->isVisible(); });
    }

    static bool carriesWords(engine::Node* n)
    {
        for (engine::Node* child : n->getChildren()) {
            if (child == nullptr || !child->isVisible())
                continue;
            if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && !label->getString().empty())
                return true;
            if (dynamic_cast<NumberSpriteCell*>(child) != nullptr || dynamic_cast<anim::Player*>(child) != nullptr
                || carriesWords(child))
                return true;
        }
        return false;
    }

    void text(engine::Label* label, const std::string& path, const std::string& button, const engine::Rect& clip)
    {
        const std::string words = label->getString();
        if (words.empty() || label->getDisplayedOpacity() == 0)
            return;
        float cap = 0;
        const engine::Rect box = cut(lettersBox(label, cap), clip);
        if (area(box) <= 0)
            return;
        std::string trimmed = words;
        trimmed.erase(std::remove(trimmed.begin(), trimmed.end(), ' '), trimmed.end());
        Item item { isNumberText(trimmed) ? Item::Number : Item::Word,
            path + "/" + (label->getName().empty() ? "text" : label->getName()), box, words, button, cap, false };
        item.named = path.find("systemfont_name") != std::string::npos || path.find("nickname") != std::string::npos
            || path.find("systemfont_id") != std::string::npos;
        if (label->getLabelType() == engine::Label::LabelType::TTF)
            item.font = label->getTTFConfig().fontFilePath;
        const engine::Color4B colour = label->getTextColor();
        const engine::Color3B tint = label->getDisplayedColor();
        item.ink = { static_cast<std::uint8_t>(colour.r * tint.r / 255), static_cast<std::uint8_t>(colour.g * tint.g / 255),
            static_cast<std::uint8_t>(colour.b * tint.b / 255) };
        item.label = true;
        item.edged = label->getOutlineSize() > 0 || label->isShadowEnabled();
        add(std::move(item));
    }

    void add(Item item)
    {
        item.scrolled = _scrolling > 0;
        _out.items.push_back(std::move(item));
    }

    Reading& _out;
    std::set<engine::Node*> _seen;
    std::set<engine::Node*> _digitParts;
    int _scrolling = 0;
};

// A bar fixed over a scroll view (a part named "..._cover": the map's header and footer bars)
// hides what of the scrolled content passes beneath it; only the rest is seen.
void hideBeneathCovers(std::vector<Item>& items)
{
    std::vector<engine::Rect> covers;
    for (const Item& item : items)
        if (item.type == Item::Picture && !item.scrolled && item.path.size() > 6
            && item.path.compare(item.path.size() - 6, 6, "_cover") == 0)
            covers.push_back(item.box);
    for (Item& item : items) {
        if (!item.scrolled)
            continue;
        const float whole = item.box.size.height;
        for (const engine::Rect& cover : covers) {
            if (cover.getMinX() > item.box.getMinX() + kSlack || cover.getMaxX() < item.box.getMaxX() - kSlack)
                continue;
            const float below = std::max(0.0f, std::min(item.box.getMaxY(), cover.getMinY()) - item.box.getMinY());
            const float above = std::max(0.0f, item.box.getMaxY() - std::max(item.box.getMinY(), cover.getMaxY()));
            if (below >= above)
                item.box.size.height = below;
            else
                item.box = engine::Rect(item.box.getMinX(), item.box.getMaxY() - above, item.box.size.width, above);
        }
        // A word or number cut by a bar is not read until the player scrolls it clear.
        if ((item.type == Item::Word || item.type == Item::Number) && item.box.size.height < whole)
            item.box = engine::Rect();
    }
    items.erase(std::remove_if(items.begin(), items.end(), [](const Item& i) { return area(i.box) <= 0; }), items.end());
}

const char* typeName(Item::Type t)
{
    switch (t) {
    case Item::Button:
        return "button";
    case Item::Number:
        return "number";
    case Item::Word:
        return "word";
    case Item::Picture:
        return "picture";
    }
    return "";
}

// A key of the texts or a stand-in shown in place of a word.
bool standIn(const std::string& text)
{
    static const std::regex key("^(LS_|ls_)?[A-Za-z0-9]+(_[A-Za-z0-9]+)+$");
    static const std::regex placeholder("(^|\\W)(dummy|placeholder|lorem|todo|xxx|sample text)($|\\W)", std::regex::icase);
    return std::regex_search(text, key) || std::regex_search(text, placeholder);
}

// The names our code gives things that no player's word is: the game's romanized names for its
// characters, modes and counters.
const std::set<std::string>& codeNames()
{
    static const std::set<std::string> names { "quro", "quros", "quroquro", "qurokatu", "qurogami", "otomo", "fespo",
        "gogo", "sugoroku", "zqlist", "hokan", "kuji", "gachapo", "tapioka", "omake", "stageplay", "gara" };
    return names;
}

// A word of the code shown in a text, or empty: a key of the texts or a name joined by
// underscores anywhere in it, a name with humps ("quroId"), a count glued to a unit spelled as
// code spells it ("15min"), one of the code's own names; and where the game speaks Japanese or
// Chinese, a Latin word in lower case (English left untranslated). Names and brands start with a
// capital, and units the game keeps in Latin ("Lv", "OK", "ID") are capitals too.
std::string internalWord(const std::string& text, bool english)
{
    static const std::regex token("[A-Za-z0-9_]+");
    static const std::regex joined("^_*[A-Za-z0-9]+(_[A-Za-z0-9]+)+_*$");
    static const std::regex humped("^[a-z]+[A-Z][A-Za-z0-9]*$");
    static const std::regex glued("^[0-9]+[a-z]{2,}$");
    static const std::regex ordinal("^[0-9]*(1st|2nd|3rd|[0-9]th)$");
    static const std::regex lower("^[a-z]{2,}$");
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const std::string word = it->str();
        const auto at = static_cast<std::size_t>(it->position());
        // A printf conversion left in a text is no word ("%d", "%s").
        if (at > 0 && text[at - 1] == '%')
            continue;
        std::string folded = word;
        std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::regex_match(word, joined) || std::regex_match(word, humped)
            || (std::regex_match(word, glued) && !std::regex_match(word, ordinal)) || codeNames().count(folded)
            || (english && folded == "gacha") || (!english && std::regex_match(word, lower)))
            return word;
    }
    return {};
}

// One colour over nearly all of a box: a block where a picture belongs.
bool plainBlock(const testsupport::Frame& frame, const engine::Rect& box)
{
    const int x0 = static_cast<int>(box.getMinX() + box.size.width * 0.1f);
    const int x1 = static_cast<int>(box.getMaxX() - box.size.width * 0.1f);
    const int y0 = static_cast<int>(box.getMinY() + box.size.height * 0.1f);
    const int y1 = static_cast<int>(box.getMaxY() - box.size.height * 0.1f);
    std::map<int, int> colours;
    int total = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const testsupport::Rgba c = frame.at(x, y);
            ++colours[(c.r / 24) * 4096 + (c.g / 24) * 64 + c.b / 24];
            ++total;
        }
    int most = 0;
    for (const auto& [colour, count] : colours)
        most = std::max(most, count);
    return total > 50 && most >= total * 97 / 100;
}

// The relative brightness of a colour, 0 (black) to 1 (white), as the eye weighs its channels.
float luminance(int r, int g, int b)
{
    const auto linear = [](int c) {
        const float v = static_cast<float>(c) / 255.0f;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

// Buttons side by side in one row (faces of about one height, their centres level, both fixed or
// both in the same list row) say their words at one size: a player reads "OK" drawn twice as tall
// as "Cancel" beside it as shouting. Each button is read by its largest word (a note under it is
// smaller on purpose). Capitals over 15% taller than their neighbour's already read as another
// size on a row of short words: the Chinese footer's "優惠" against "活躍" (24%) and "OK" against
// "Cancel" (18%) do.
template <typename Fault>
void unevenRows(const std::vector<Item>& items, const Fault& fault)
{
    constexpr float kMostUneven = 1.15f;
    struct Said {
        engine::Rect face;
        const Item* word;
        bool scrolled;
    };
    std::vector<Said> said;
    for (const Item& b : items) {
        if (b.type != Item::Button)
            continue;
        const Item* largest = nullptr;
        for (const Item& w : items)
            if (w.type == Item::Word && w.capHeight > 0 && w.button == b.path && holds(b.box, w.box)
                && (largest == nullptr || w.capHeight > largest->capHeight))
                largest = &w;
        if (largest != nullptr)
            said.push_back({ b.box, largest, b.scrolled || largest->scrolled });
    }
    for (std::size_t i = 0; i < said.size(); ++i)
        for (std::size_t j = i + 1; j < said.size(); ++j) {
            const Said& a = said[i];
            const Said& b = said[j];
            const float ha = a.face.size.height;
            const float hb = b.face.size.height;
            if (a.scrolled != b.scrolled || std::min(ha, hb) < std::max(ha, hb) * 0.75f
                || std::fabs(a.face.getMidY() - b.face.getMidY()) > std::min(ha, hb) * 0.1f + kSlack
                || cut(a.face, b.face).size.width > kSlack)
                continue;
            const Item& big = a.word->capHeight >= b.word->capHeight ? *a.word : *b.word;
            const Item& small = &big == a.word ? *b.word : *a.word;
            if (big.capHeight > small.capHeight * kMostUneven)
                fault(big.path,
                    "words of one row at different sizes: " + big.text + " " + std::to_string(static_cast<int>(big.capHeight / 2))
                        + " px, " + small.text + " " + std::to_string(static_cast<int>(small.capHeight / 2)) + " px");
        }
}

} // namespace

Reading read(engine::Node* root)
{
    Reading reading;
    reading.body = windowRect();
    reading.inside = reading.body;
    Reader reader(reading);
    reader.counters(root);
    reader.node(root, "", "", engine::Rect(-1e5f, -1e5f, 2e5f, 2e5f));
    hideBeneathCovers(reading.items);
    // A dialog's frame: the first shown part "body" of its own layout. A board piece's art names
    // its picture "body" too; a piece is far smaller than any dialog's frame.
    const float leastFrame = area(reading.body) / 10;
    for (const Item& item : reading.items)
        if (item.type == Item::Picture && lastOf(item.path) == "body" && item.path.find('/') == std::string::npos
            && area(item.box) >= leastFrame) {
            reading.body = item.box;
            reading.inside = item.inside;
            reading.framed = true;
            break;
        }
    if (reading.framed)
        for (const Item& item : reading.items)
            if (isPlate(item))
                reading.plates.push_back({ item.path, item.box, item.inside });
    // Digits a layout draws as cells of its own are one number per layout. Each cell is named for
    // its digit; the number reads them left to right, whatever order the layout holds them in.
    std::map<std::string, std::size_t> numbers;
    std::map<std::size_t, std::vector<std::pair<float, char>>> digitsOf;
    std::vector<Item> merged;
    for (Item& item : reading.items) {
        const std::string parent = item.path.substr(0, item.path.rfind('/'));
        if (item.type == Item::Number && item.capHeight <= 0
            && (lastOf(item.path).rfind("ui_num_", 0) == 0 || item.text.rfind("ma_button_num_", 0) == 0)) {
            const auto [at, fresh] = numbers.try_emplace(parent, merged.size());
            if (!item.text.empty() && std::isdigit(static_cast<unsigned char>(item.text.back())))
                digitsOf[at->second].emplace_back(item.box.getMidX(), item.text.back());
            if (!fresh) {
                merged[at->second].box = united(merged[at->second].box, item.box);
                continue;
            }
            item.path = parent + "/number";
        }
        merged.push_back(std::move(item));
    }
    for (auto& [index, digits] : digitsOf) {
        std::string& text = merged[index].text;
        std::stable_sort(digits.begin(), digits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t stem = text.size();
        while (stem > 0 && std::isdigit(static_cast<unsigned char>(text[stem - 1])))
            --stem;
        text.resize(stem);
        for (const auto& digit : digits)
            text += digit.second;
    }
    reading.items = std::move(merged);
    // A button is its face and what it carries. The rows of a list share their buttons' names:
    // each face apart from the others is a button of its own row.
    std::map<std::string, engine::Rect> all;
    std::map<std::string, std::vector<engine::Rect>> faces;
    for (const Item& item : reading.items)
        if (!item.button.empty()) {
            all[item.button] = united(all[item.button], item.box);
            const std::string last = lastOf(item.path);
            if (item.type == Item::Picture && (last == "normal" || last == "face")) {
                std::vector<engine::Rect>& each = faces[item.button];
                const auto same = std::find_if(
                    each.begin(), each.end(), [&item](const engine::Rect& r) { return overlaps(r, item.box); });
                if (same != each.end())
                    *same = united(*same, item.box);
                else
                    each.push_back(item.box);
            }
        }
    for (const auto& [button, box] : all) {
        const auto face = faces.find(button);
        if (face == faces.end())
            reading.items.push_back({ Item::Button, button, box, "", button, 0, false });
        else
            for (const engine::Rect& one : face->second)
                reading.items.push_back({ Item::Button, button, one, "", button, 0, false });
    }
    return reading;
}

std::vector<std::string> faultsOfRowPlates(const Reading& reading, const std::string& screen)
{
    // A row's plate is no body of its own, but a button with its middle on one stands inside its
    // rim, as wide as the plate's stretch draws it: its edge past that shows as drawn off the row.
    std::set<std::string> faults;
    const engine::Rect window = windowRect();
    for (const Item& e : reading.items) {
        if (e.type != Item::Button || area(cut(e.box, window)) <= 0)
            continue;
        const engine::Vec2 middle(e.box.getMidX(), e.box.getMidY());
        for (const Reading::Plate& row : reading.rowPlates) {
            const engine::Rect& in = row.inside;
            const engine::Rect clear(in.origin.x - kSlack, in.origin.y - kSlack, in.size.width + 2 * kSlack,
                in.size.height + 2 * kSlack);
            if (row.box.containsPoint(middle) && !holds(clear, e.box)) {
                faults.insert(screen + " | " + e.path + " | button over its row plate's rim " + row.path);
                break;
            }
        }
    }
    return { faults.begin(), faults.end() };
}

std::vector<std::string> faultsOfListDialog(const Reading& reading, const std::string& screen, const testsupport::Frame& frame)
{
    std::vector<std::string> faults = faultsOf(reading, screen, frame);
    for (std::vector<std::string> more : { faultsOfInk(reading, screen, frame), faultsOfRowPlates(reading, screen) })
        faults.insert(faults.end(), more.begin(), more.end());
    return faults;
}

std::vector<std::string> faultsOf(const Reading& reading, const std::string& screen, const testsupport::Frame& frame)
{
    std::set<std::string> faults;
    auto fault = [&](const std::string& part, const std::string& what) { faults.insert(screen + " | " + part + " | " + what); };
    const engine::Rect window = windowRect();
    // What lies wholly off the window is not seen (a map's far pages, a list's hidden rows).
    std::vector<Item> items;
    for (const Item& item : reading.items)
        if (area(cut(item.box, window)) > 0)
            items.push_back(item);
    // A dialog's frame is its body's rim: what reads or shows inside the dialog stands clear of it.
    const engine::Rect panel = reading.framed ? reading.inside : reading.body;
    const engine::Rect clearOfRim(
        panel.origin.x - kSlack, panel.origin.y - kSlack, panel.size.width + 2 * kSlack, panel.size.height + 2 * kSlack);
    // A plate's rim is read from its picture as the frame's is. What stands wholly on a plate
    // stands clear of that rim.
    auto plateOf = [&reading](const engine::Rect& box) -> const Reading::Plate* {
        for (const Reading::Plate& plate : reading.plates)
            if (holds(plate.box, box))
                return &plate;
        return nullptr;
    };
    auto clearOfPlateRim = [](const Reading::Plate& plate) {
        const engine::Rect& in = plate.inside;
        return engine::Rect(in.origin.x - kSlack, in.origin.y - kSlack, in.size.width + 2 * kSlack, in.size.height + 2 * kSlack);
    };
    for (const Reading::Plate& plate : reading.plates)
        if (overlaps(plate.box, reading.body))
            fault(plate.path, "plate over the body's frame");

    for (const std::string& path : reading.emptyNames)
        fault(path, "empty name line");
    for (const Reading::NamePlate& plate : reading.namePlates)
        if (std::none_of(items.begin(), items.end(), [&plate](const Item& e) {
                return e.type == Item::Word && plate.box.containsPoint(engine::Vec2(e.box.getMidX(), e.box.getMidY()));
            }))
            fault(plate.path, "empty name plate");
    // A list's scroll bar stands inside the dialog's frame, beside the rows' words, not over them.
    for (const Reading::Bar& bar : reading.scrollBars) {
        if (area(cut(bar.box, window)) <= 0)
            continue;
        if (const Reading::Plate* plate = plateOf(bar.box); plate != nullptr) {
            if (!holds(clearOfPlateRim(*plate), bar.box))
                fault(bar.path, "scroll bar over the plate's frame");
        } else if (reading.framed && !holds(clearOfRim, bar.box))
            fault(bar.path, "scroll bar over the body's frame");
        for (const Item& e : items)
            if ((e.type == Item::Word || e.type == Item::Number) && overlaps(e.box, bar.box))
                fault(bar.path, std::string("scroll bar over ") + typeName(e.type) + " " + e.path);
    }
    for (const std::string& path : reading.wordless)
        fault(path, "part for words shows none");
    // The names of the code are read against the language the game speaks.
    const bool english = LocalizedManager::getInstance() == nullptr
        || LocalizedManager::getInstance()->getLanguage() == LocalizedManager::kEnglish;
    for (const std::string& path : reading.unmeasured)
        fault(path, "word picture with no table of its letters' sizes");
    // Traditional Chinese has a face of its own: the game's other face lacks some of its letters
    // (a box stands in their place).
    const bool chinese = LocalizedManager::getInstance() != nullptr && LocalizedManager::getInstance()->getLangId() == 3;
    const std::string chineseFont = "fonts/NotoSansTC-Bold.otf";
    std::map<std::string, std::vector<engine::Rect>> buttons;
    for (const Item& item : items)
        if (item.type == Item::Button)
            buttons[item.path].push_back(item.box);
    // The scenery scrolls beneath the buttons fixed over it: what passes under a button's face
    // is hidden by the face, not read against the words on it.
    auto onFace = [&buttons](const Item& word, const Item& under) {
        if (word.scrolled || word.button.empty() || word.type == Item::Button || !under.scrolled
            || under.type != Item::Picture || !under.button.empty())
            return false;
        const auto face = buttons.find(word.button);
        return face != buttons.end()
            && std::any_of(face->second.begin(), face->second.end(),
                [&word](const engine::Rect& r) { return holds(r, word.box); });
    };

    // Likewise a plate fixed over a picture (a gauge over the map's scenery, a talk's balloon over
    // the footer) hides what lies beneath it: a word standing wholly on the plate is read against
    // the plate, not against what the plate covers. Only a plate drawn whole, after the picture and
    // before the word.
    auto onFixedPlate = [&items, &window](std::size_t word, std::size_t under) {
        const Item& w = items[word];
        const Item& u = items[under];
        if (w.scrolled || (w.type != Item::Word && w.type != Item::Number) || u.type != Item::Picture)
            return false;
        for (std::size_t k = under + 1; k < word; ++k) {
            const Item& plate = items[k];
            if (plate.type == Item::Picture && plate.opaque && !plate.scrolled && plate.button.empty()
                && holds(plate.box, w.box) && area(cut(plate.box, window)) < area(window) * 0.8f)
                return true;
        }
        return false;
    };

    // A button's face drawn whole, after a picture and before the button's word, hides the
    // picture beneath the word wherever the two lie (the dojo's button where two map pages meet).
    auto onOwnFace = [&items](std::size_t word, std::size_t under) {
        const Item& w = items[word];
        const Item& u = items[under];
        if (w.button.empty() || (w.type != Item::Word && w.type != Item::Number) || u.type != Item::Picture
            || !u.button.empty())
            return false;
        for (std::size_t k = under + 1; k < word; ++k) {
            const Item& face = items[k];
            const std::string last = lastOf(face.path);
            if (face.type == Item::Picture && face.opaque && face.button == w.button && (last == "normal" || last == "face")
                && holds(face.box, w.box))
                return true;
        }
        return false;
    };

    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& e = items[i];
        // A cover over the whole window (the dimmed map behind a dialog) is no part of the dialog.
        if (e.type == Item::Picture && area(cut(e.box, window)) >= area(window) * 0.8f)
            continue;
        const bool reads = e.type == Item::Word || e.type == Item::Number;
        if (reads && e.capHeight > 0 && e.capHeight < kLeastCapHeight)
            fault(e.path, std::string(e.drawn ? "word " : "text ") + std::to_string(static_cast<int>(e.capHeight / 2)) + " px tall");
        if (reads && e.capHeight <= 0 && e.box.size.height < kLeastCapHeight)
            fault(e.path, std::string(typeName(e.type)) + " drawn " + std::to_string(static_cast<int>(e.box.size.height / 2))
                    + " px tall");
        if (e.type == Item::Picture && e.capHeight > 0 && e.capHeight < kLeastCapHeight)
            fault(e.path, "letters of a mark " + std::to_string(static_cast<int>(e.capHeight / 2)) + " px tall");
        if (reads && chinese && !e.font.empty() && e.font != chineseFont)
            fault(e.path, "drawn in " + e.font + ", not the Chinese face");
        if (e.type == Item::Word && !e.drawn && e.capHeight > 0 && standIn(e.text))
            fault(e.path, "key or stand-in word \"" + e.text + "\"");
        else if (e.type == Item::Word && !e.drawn && !e.named)
            if (const std::string word = internalWord(e.text, english); !word.empty())
                fault(e.path, "word of the code \"" + word + "\" in \"" + e.text + "\"");
        if (e.type == Item::Picture && e.setByCode && e.box.size.width >= 24 && e.box.size.height >= 24 && plainBlock(frame, e.box))
            fault(e.path, "plain block where a picture belongs");
        // Half of it or more off the body (or the window) reads as outside.
        const Reading::Plate* plate = reading.framed && !isPlate(e) ? plateOf(e.box) : nullptr;
        if (reading.framed && isPlate(e)) {
            // Its place against the frame is found above.
        } else if (plate != nullptr && (e.type != Item::Picture || e.button.empty())) {
            if (!holds(clearOfPlateRim(*plate), e.box))
                fault(e.path, std::string(typeName(e.type)) + " over the plate's frame");
        } else if (e.type != Item::Picture || e.button.empty()) {
            const engine::Rect inside = cut(e.box, reading.body);
            if (area(e.box) > 0 && area(inside) < area(e.box) / 2 && e.type != Item::Button && e.button.empty())
                fault(e.path, std::string(typeName(e.type)) + " outside the body");
            if (e.type == Item::Button && area(inside) < area(e.box) / 2)
                fault(e.path, "button outside the body");
            else if (reading.framed && e.type != Item::Button && e.button.empty() && e.path != "body"
                && area(inside) >= area(e.box) / 2
                && !holds(clearOfRim, e.box))
                fault(e.path, std::string(typeName(e.type)) + " over the body's frame");
        }
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& o = items[j];
            if (o.type == Item::Picture && area(cut(o.box, window)) >= area(window) * 0.8f)
                continue;
            // Words and numbers stand clear of everything, buttons of each other; a picture may
            // adorn a button. What a button carries is its own.
            const bool read = reads || o.type == Item::Word || o.type == Item::Number
                || (e.type == Item::Button && o.type == Item::Button);
            if (!read || !overlaps(e.box, o.box))
                continue;
            if ((e.type == Item::Button && o.button == e.path) || (o.type == Item::Button && e.button == o.path))
                continue;
            // A text the game hangs on a part stands on that part (often a small stand-in cell).
            if ((e.type == Item::Picture && o.path.rfind(e.path + "/", 0) == 0)
                || (o.type == Item::Picture && e.path.rfind(o.path + "/", 0) == 0))
                continue;
            if ((e.type == Item::Word && o.type == Item::Word) && e.text == o.text) {
                fault(e.path, "word drawn twice over itself");
                continue;
            }
            auto carries = [](const Item& under, const Item& over) {
                return (under.type == Item::Picture || (under.type == Item::Button && over.type != Item::Button))
                    && holds(under.box, over.box);
            };
            if (carries(o, e) || carries(e, o) || onFace(e, o) || onFace(o, e) || onFixedPlate(j, i) || onOwnFace(j, i))
                continue;
            // The later one is drawn over the earlier.
            fault(o.path, std::string(typeName(o.type)) + " drawn over " + typeName(e.type) + " " + e.path);
        }
        if (e.type != Item::Number || !e.button.empty())
            continue;
        // A number says what it counts through a word or an icon close beside it.
        const float reach = std::max(e.box.size.height * 1.5f, 24.0f);
        bool named = false;
        for (const Item& x : items) {
            if (&x == &e || x.type == Item::Number || x.type == Item::Button || !x.button.empty())
                continue;
            const bool icon = x.type == Item::Picture && !holds(x.box, e.box) && area(cut(x.box, window)) < area(window) * 0.8f;
            if ((x.type == Item::Word || icon) && gapTo(e.box, x.box) <= reach)
                named = true;
            // A counter on a plate one line tall (a currency's bar) is named by the icon at the
            // plate's end, however far its digits stand from it.
            const bool onPlate = x.type == Item::Picture && holds(x.box, e.box)
                && x.box.size.height < e.box.size.height * 3 && x.box.size.width > e.box.size.width;
            if (onPlate)
                for (const Item& y : items)
                    if (&y != &x && y.type == Item::Picture && y.button.empty() && holds(x.box, y.box)
                        && !holds(y.box, e.box) && area(y.box) >= area(x.box) * 0.02f)
                        named = true;
        }
        // A count at the end of a line of words (a list row's goal and the progress on it) is named
        // by that line, however far apart they stand, when nothing else stands between them.
        for (const Item& x : items) {
            if (named || x.type != Item::Word || !x.button.empty() || x.box.getMidY() < e.box.getMinY()
                || x.box.getMidY() > e.box.getMaxY() || e.box.getMidY() < x.box.getMinY() || e.box.getMidY() > x.box.getMaxY())
                continue;
            const float from = x.box.getMaxX() <= e.box.getMinX() ? x.box.getMaxX() : e.box.getMaxX();
            const float to = x.box.getMaxX() <= e.box.getMinX() ? e.box.getMinX() : x.box.getMinX();
            if (to < from)
                continue;
            const engine::Rect between(from, e.box.getMinY(), to - from, e.box.size.height);
            named = std::none_of(items.begin(), items.end(), [&](const Item& y) {
                return &y != &x && &y != &e && !holds(y.box, e.box) && !holds(y.box, x.box) && overlaps(y.box, between);
            });
        }
        if (!named)
            fault(e.path, "number with no word or icon beside it");
    }
    unevenRows(items, fault);
    // A dialog's title heads what it holds: a button wholly inside the frame above the title's
    // letters means the title was pushed down among its content (a close or help button on the
    // rim, or one level with the title, is not above it). A word in the lower half is an answer's.
    if (reading.framed)
        for (const Item& title : items) {
            const std::size_t slash = title.path.find('/');
            if (title.type != Item::Word || !title.button.empty() || title.scrolled || slash == std::string::npos
                || title.path.substr(slash + 1) != "word_label" || title.box.getMidY() < reading.inside.getMidY()
                || std::any_of(items.begin(), items.end(),
                    [&title](const Item& b) { return b.type == Item::Button && holds(b.box, title.box); }))
                continue;
            for (const Item& b : items)
                if (b.type == Item::Button && !b.scrolled && holds(reading.inside, b.box)
                    && b.box.getMinY() > title.box.getMaxY())
                    fault(title.path, "title below " + b.path);
        }
    return { faults.begin(), faults.end() };
}

namespace {

// The running scene drawn now on a clear colour, without advancing anything.
testsupport::Frame drawOn(const engine::Color4F& clear)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const engine::Color4F was = renderer->getClearColor();
    renderer->setClearColor(clear);
    renderer->clear();
    director->pushMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->getRunningScene()->render(renderer, engine::Mat4::IDENTITY, nullptr);
    director->popMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    renderer->setClearColor(was);
    return testsupport::Frame::readSurface();
}

int channelGap(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t i)
{
    return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
}

} // namespace

std::vector<std::string> faultsBeneath(engine::Node* dialog, const std::string& screen)
{
    engine::Director* director = engine::Director::getInstance();
    if (dialog == nullptr || director->getRunningScene() == nullptr || dialog->getScene() != director->getRunningScene())
        return {};
    // A stepped frame still waiting to be drawn is drawn first, so that the reads below are ours.
    (void)testsupport::Frame::readSurface();
    // Every node drawn before the dialog: the siblings before it, and before each of its
    // ancestors in turn. The cameras stay: without them nothing is drawn.
    std::vector<engine::Node*> hidden;
    for (engine::Node* n = dialog; n->getParent() != nullptr; n = n->getParent()) {
        engine::Node* parent = n->getParent();
        parent->sortAllChildren();
        for (engine::Node* sibling : parent->getChildren()) {
            if (sibling == n)
                break;
            if (sibling->isVisible() && dynamic_cast<engine::Camera*>(sibling) == nullptr) {
                sibling->setVisible(false);
                hidden.push_back(sibling);
            }
        }
    }
    const testsupport::Frame onBlack = drawOn(engine::Color4F(0, 0, 0, 1));
    const testsupport::Frame onWhite = drawOn(engine::Color4F(1, 1, 1, 1));
    // An ancestor that draws itself stays too: where the dialog leaves it as it is, it is not the
    // dialog's.
    const bool dialogShown = dialog->isVisible();
    dialog->setVisible(false);
    const testsupport::Frame bare = drawOn(engine::Color4F(0, 0, 0, 1));
    dialog->setVisible(dialogShown);
    for (engine::Node* n : hidden)
        n->setVisible(true);
    // Drawn last as it stands, so that the surface shows the scene again for whoever reads it next.
    const testsupport::Frame drawn = drawOn(director->getRenderer()->getClearColor());
    const std::size_t size = drawn.rgba().size();
    if (size == 0 || onBlack.rgba().size() != size || onWhite.rgba().size() != size || bare.rgba().size() != size)
        return {};

    // The dialog's own pixels: the same on black and on white (a soft edge or a glow lets its
    // ground through) and not as the ground is without it. Sums over the three channels: a
    // rounding step of a blend stays below either bound.
    constexpr int kWhole = 6;
    constexpr int kShows = 24;
    const auto& d = drawn.rgba();
    const auto& b = onBlack.rgba();
    const auto& w = onWhite.rgba();
    const auto& a = bare.rgba();
    int count = 0, minX = drawn.width(), minY = drawn.height(), maxX = -1, maxY = -1;
    for (std::size_t i = 0; i + 3 < d.size(); i += 4) {
        if (channelGap(b, w, i) > kWhole || channelGap(b, a, i) <= kWhole || channelGap(d, b, i) <= kShows)
            continue;
        const int x = static_cast<int>(i / 4) % drawn.width();
        const int y = static_cast<int>(i / 4) / drawn.width();
        ++count;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // A few pixels are an edge's rounding, not a part.
    if (count < 16)
        return {};
    return { screen + " | beneath | drawn over the dialog, " + std::to_string(count) + " px in x " + std::to_string(minX)
        + ".." + std::to_string(maxX) + ", y " + std::to_string(minY) + ".." + std::to_string(maxY) };
}

std::string wordOfTheCode(const std::string& text, bool english) { return internalWord(text, english); }

std::vector<std::string> readKnown(const std::string& file)
{
    std::vector<std::string> known;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            known.push_back(line);
    return known;
}

std::vector<std::string> faultsOfDigits(const Reading& reading, const std::string& screen)
{
    std::vector<std::string> out;
    for (const Item& e : reading.items)
        if (e.type == Item::Number && e.digitsCap > 0 && e.digitsCap < kLeastCapHeight)
            out.push_back(screen + " | " + e.path + " | digits " + std::to_string(static_cast<int>(e.digitsCap / 2)) + " px tall");
    // Two counts side by side on one line with less than half a digit between them read as one
    // number ("20" and "13" as "2013"); within a count the digits' cells abut.
    for (const Item& a : reading.items)
        for (const Item& b : reading.items) {
            if (&a == &b || a.type != Item::Number || b.type != Item::Number || a.digitsCap <= 0 || b.digitsCap <= 0)
                continue;
            const float shared = std::min(a.box.getMaxY(), b.box.getMaxY()) - std::max(a.box.getMinY(), b.box.getMinY());
            const float gap = b.box.getMinX() - a.box.getMaxX();
            if (shared >= 0.5f * std::min(a.box.size.height, b.box.size.height) && gap >= 0
                && gap < 0.5f * std::min(a.digitsCap, b.digitsCap))
                out.push_back(screen + " | " + a.path + " | number run into number " + b.path);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> faultsOfInk(const Reading& reading, const std::string& screen, const testsupport::Frame& frame)
{
    // Below this ratio of the brighter to the darker (each plus 0.05) letters blur into their
    // ground at the default window; white on the game's green buttons stands well above it.
    constexpr float kLeastContrast = 2.0f;
    std::set<std::string> faults;
    const engine::Rect window = windowRect();
    for (const Item& item : reading.items) {
        if (!item.label || item.drawn || item.edged || area(cut(item.box, window)) <= 0)
            continue;
        // The ground: the most common brightness among the box's pixels unlike the ink (the
        // letters' own pixels and their soft edges left out).
        const float ink = luminance(item.ink[0], item.ink[1], item.ink[2]);
        std::map<int, int> grounds;
        int total = 0;
        const engine::Rect box = cut(item.box, window);
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
            for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
                const testsupport::Rgba c = frame.at(x, y);
                ++total;
                if (std::abs(c.r - item.ink[0]) + std::abs(c.g - item.ink[1]) + std::abs(c.b - item.ink[2]) > 24)
                    ++grounds[static_cast<int>(luminance(c.r, c.g, c.b) * 50)];
            }
        if (total == 0)
            continue;
        int most = 0;
        int mode = -1;
        for (const auto& [level, count] : grounds)
            if (count > most) {
                most = count;
                mode = level;
            }
        // Nothing unlike the ink around the letters: they stand on their own colour.
        const float ground = mode < 0 ? ink : (static_cast<float>(mode) + 0.5f) / 50.0f;
        const float ratio = (std::max(ink, ground) + 0.05f) / (std::min(ink, ground) + 0.05f);
        if (ratio < kLeastContrast)
            faults.insert(screen + " | " + item.path + " | ink too close to its ground");
    }
    return { faults.begin(), faults.end() };
}

} // namespace fillcheck
