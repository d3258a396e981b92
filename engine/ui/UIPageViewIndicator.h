/*
 * Shows which page is current by laying one marking sprite over a row of equal dots. reset matches
 * the number of dots to the page count, and rearrange spaces them along the direction, centred on
 * the origin. Laying out does not move the mark, so indicate has to follow a reset or a change of
 * spacing, scale or texture. create runs init, which makes the mark that the other methods rely
 * on.
 */
#pragma once
// engine::ui::PageViewIndicator: a row (or column) of dots, one per page, with the current page's
// dot marked, centred on the indicator's origin.
// Thread note: main thread only.
#include <string>

#include "engine/core/CCVector.h"
#include "engine/scene/CCProtectedNode.h"
#include "engine/ui/UIScrollView.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class PageViewIndicator : public ProtectedNode {
public:
    enum class TextureResType { LOCAL = 0, PLIST = 1 };

    static PageViewIndicator* create();
    PageViewIndicator() = default;
    ~PageViewIndicator() override;
    PageViewIndicator(const PageViewIndicator&) = delete;
    PageViewIndicator& operator=(const PageViewIndicator&) = delete;

    bool init() override;

    void setDirection(ScrollView::Direction direction);
    void reset(ssize_t numberOfTotalPages);
    void indicate(ssize_t index);
    void clear();
    void setSpaceBetweenIndexNodes(float spaceBetweenIndexNodes);
    float getSpaceBetweenIndexNodes() const { return _spaceBetweenIndexNodes; }
    void setSelectedIndexColor(const Color3B& color);
    const Color3B& getSelectedIndexColor() const;
    void setIndexNodesColor(const Color3B& indexNodesColor);
    const Color3B& getIndexNodesColor() const { return _indexNodesColor; }
    void setIndexNodesScale(float indexNodesScale);
    float getIndexNodesScale() const { return _indexNodesScale; }
    void setIndexNodesTexture(const std::string& texName, TextureResType texType = TextureResType::LOCAL);

    const Vector<Sprite*>& getIndexNodes() const { return _indexNodes; }
    Sprite* getCurrentIndexNode() const { return _currentIndexNode; }

private:
    void increaseNumberOfPages();
    void decreaseNumberOfPages();
    void rearrange();

    ScrollView::Direction _direction = ScrollView::Direction::HORIZONTAL;
    // Ordered by page: the dot at index 0 stands for the first page.
    Vector<Sprite*> _indexNodes;
    Sprite* _currentIndexNode = nullptr;
    // Gap between the edges of neighbouring dots, not between their centres.
    float _spaceBetweenIndexNodes = 23.0f;
    float _indexNodesScale = 1.0f;
    Color3B _indexNodesColor = Color3B::WHITE;
    bool _useDefaultTexture = true;
    // Used, with the type below, for dots added once _useDefaultTexture is false.
    std::string _indexNodesTextureFile;
    TextureResType _indexNodesTexType = TextureResType::LOCAL;
};

} // namespace engine::ui
