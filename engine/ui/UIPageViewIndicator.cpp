// The page view's dots.
#include "engine/ui/UIPageViewIndicator.h"

#include "engine/scene/CCUtils.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"

#include <new>

namespace engine::ui {

namespace {

// A white disc filling 32 x 32 pixels, its edge smoothed, grey with alpha.
const char* const kCircleImage = "iVBORw0KGgoAAAANSUhEUgAAACAAAAAgCAQAAADZc7J/"
                                 "AAAArUlEQVR42t2VyxHDIAxEVQIlUIJLoiNKoBRKoBSXsJbDMLEnJLa1OuVxAsQOAn0EMhk"
                                 "BCQUVg6qzpKsT28+lqMbfKLr7UyAg44p8vsnx+IKGOzS1nAgsWHGX9S1hOX6SGL43PKX1t+"
                                 "gCGRbyEIiwErtAMQuUXSCAIYiGKENiHHg5IYeUsVAFJ"
                                 "H8hQD8i/Y10INGhTCeTQzrTBcWhpNFF1aGsOzQWh9bm0FwN7X0DYAge/kxFRJwAAAAASUVORK5CYII=";
constexpr uint8_t kDotOpacity = 76; // 255 x 0.3

} // namespace

PageViewIndicator* PageViewIndicator::create()
{
    auto* indicator = new (std::nothrow) PageViewIndicator();
    if (indicator != nullptr && indicator->init()) {
        indicator->autorelease();
        return indicator;
    }
    delete indicator;
    return nullptr;
}

PageViewIndicator::~PageViewIndicator() = default;

bool PageViewIndicator::init()
{
    if (!ProtectedNode::init())
        return false;
    // The mark is a single sprite that lives as long as the indicator. It stays hidden until reset
    // has made at least one dot, and z order 1 draws it over the page dots.
    _currentIndexNode = utils::createSpriteFromBase64Cached(kCircleImage, "/__circleImage");
    if (_currentIndexNode == nullptr)
        return false;
    _currentIndexNode->setVisible(false);
    addProtectedChild(_currentIndexNode, 1);
    return true;
}

void PageViewIndicator::setDirection(ScrollView::Direction direction)
{
    _direction = direction;
    rearrange();
}

// Brings the number of dots to the page count: going from 2 to 5 adds three, going back removes
// three from the front. The mark is shown or hidden here but not moved; indicate does that.
void PageViewIndicator::reset(ssize_t numberOfTotalPages)
{
    while (_indexNodes.size() < numberOfTotalPages) {
        const ssize_t before = _indexNodes.size();
        increaseNumberOfPages();
        if (_indexNodes.size() == before)
            break; // no dot could be made of the chosen texture
    }
    while (_indexNodes.size() > numberOfTotalPages)
        decreaseNumberOfPages();
    rearrange();
    _currentIndexNode->setVisible(!_indexNodes.empty());
}

void PageViewIndicator::indicate(ssize_t index)
{
    // An index of -1 (no current page), or one beyond the dots that could be made, leaves the mark
    // where it was.
    if (index < 0 || index >= _indexNodes.size())
        return;
    _currentIndexNode->setPosition(_indexNodes.at(index)->getPosition());
}

void PageViewIndicator::rearrange()
{
    if (_indexNodes.empty())
        return;
    const bool horizontal = _direction == ScrollView::Direction::HORIZONTAL;
    const Size indexNodeSize = _indexNodes.front()->getContentSize();
    const float sizeValue = horizontal ? indexNodeSize.width : indexNodeSize.height;
    const float numberOfItems = static_cast<float>(_indexNodes.size());
    // Three dots 32 wide with a gap of 23 take 3 x 32 + 2 x 23 = 142. The first centre is at -71 +
    // 16 = -55 and the next ones at 0 and 55, so the row is centred on zero. The first dot's size
    // is used for the whole row.
    const float totalSizeValue = sizeValue * numberOfItems + _spaceBetweenIndexNodes * (numberOfItems - 1.0f);
    float posValue = -(totalSizeValue / 2.0f) + (sizeValue / 2.0f);
    for (Sprite* indexNode : _indexNodes) {
        if (horizontal)
            indexNode->setPosition(Vec2(posValue, indexNodeSize.height / 2.0f));
        else
            indexNode->setPosition(Vec2(indexNodeSize.width / 2.0f, -posValue));
        posValue += sizeValue + _spaceBetweenIndexNodes;
    }
}

void PageViewIndicator::setSpaceBetweenIndexNodes(float spaceBetweenIndexNodes)
{
    if (_spaceBetweenIndexNodes == spaceBetweenIndexNodes)
        return;
    _spaceBetweenIndexNodes = spaceBetweenIndexNodes;
    rearrange();
}

void PageViewIndicator::setSelectedIndexColor(const Color3B& color)
{
    _currentIndexNode->setColor(color);
}

const Color3B& PageViewIndicator::getSelectedIndexColor() const
{
    return _currentIndexNode->getColor();
}

void PageViewIndicator::setIndexNodesColor(const Color3B& indexNodesColor)
{
    // Kept as well as applied, so that dots added later get the same colour.
    _indexNodesColor = indexNodesColor;
    for (Sprite* indexNode : _indexNodes)
        indexNode->setColor(indexNodesColor);
}

void PageViewIndicator::setIndexNodesScale(float indexNodesScale)
{
    if (_indexNodesScale == indexNodesScale)
        return;
    _indexNodesScale = indexNodesScale;
    _currentIndexNode->setScale(indexNodesScale);
    for (Sprite* indexNode : _indexNodes)
        indexNode->setScale(_indexNodesScale);
    // The layout uses the unscaled content size, so dots grow or shrink in place: 32 wide with a
    // gap of 23, their centres stay 55 apart at any scale.
    rearrange();
}

void PageViewIndicator::setIndexNodesTexture(const std::string& texName, TextureResType texType)
{
    // From here on increaseNumberOfPages builds new dots from this texture too, so old and new
    // dots match. LOCAL takes the name as an image file, PLIST as a sprite frame name.
    _useDefaultTexture = false;
    _indexNodesTextureFile = texName;
    _indexNodesTexType = texType;
    switch (texType) {
    case TextureResType::LOCAL:
        _currentIndexNode->setTexture(texName);
        for (Sprite* indexNode : _indexNodes)
            indexNode->setTexture(texName);
        break;
    case TextureResType::PLIST:
        _currentIndexNode->setSpriteFrame(texName);
        for (Sprite* indexNode : _indexNodes)
            indexNode->setSpriteFrame(texName);
        break;
    }
    // The new picture may have another size, which changes the spacing.
    rearrange();
}

void PageViewIndicator::increaseNumberOfPages()
{
    Sprite* indexNode = nullptr;
    if (_useDefaultTexture)
        indexNode = utils::createSpriteFromBase64(kCircleImage);
    else if (_indexNodesTexType == TextureResType::LOCAL)
        indexNode = Sprite::create(_indexNodesTextureFile);
    else
        indexNode = Sprite::createWithSpriteFrameName(_indexNodesTextureFile);
    // Leaves the list as it was, which reset notices by the unchanged size and stops its loop.
    if (indexNode == nullptr)
        return;
    // A new dot takes the present colour and scale, so it looks like those already in the row.
    indexNode->setColor(_indexNodesColor);
    indexNode->setScale(_indexNodesScale);
    indexNode->setOpacity(kDotOpacity);
    addProtectedChild(indexNode);
    _indexNodes.pushBack(indexNode);
}

void PageViewIndicator::decreaseNumberOfPages()
{
    if (_indexNodes.empty())
        return;
    // Dots look alike, so it does not matter which one goes; reset closes the gap by rearranging.
    // The child is removed first because front() still has to find it in the list.
    removeProtectedChild(_indexNodes.front(), true);
    _indexNodes.erase(0);
}

void PageViewIndicator::clear()
{
    for (Sprite* indexNode : _indexNodes)
        removeProtectedChild(indexNode, true);
    // Emptied after the loop, so the list does not change while it is being walked. The mark is
    // only hidden and stays a child, ready for the next reset.
    _indexNodes.clear();
    _currentIndexNode->setVisible(false);
}

} // namespace engine::ui
