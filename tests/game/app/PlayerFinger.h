// What a player's walk through the running app needs: finding what the screen shows (scenes,
// windows, dialogs, buttons by part name), a finger that touches screen points, and a watch over
// the log for lines that say a role was answered by its stand-in. Reading the scene only chooses
// where to touch; everything moves on by touches.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCScene.h"
#include "engine/ui/UIEditBox.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace walk {

// The first node of type T met depth-first under node (node included).
template <class T> T* findNode(engine::Node* node)
{
    if (node == nullptr)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findNode<T>(child))
            return found;
    return nullptr;
}

template <class T> void findNodes(engine::Node* node, std::vector<T*>& out)
{
    if (node == nullptr)
        return;
    if (auto* found = dynamic_cast<T*>(node))
        out.push_back(found);
    for (engine::Node* child : node->getChildren())
        findNodes<T>(child, out);
}

inline engine::Scene* runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

template <class T> T* onScreen()
{
    return findNode<T>(runningScene());
}

// Visible all the way up to the scene.
inline bool isShown(const engine::Node* node)
{
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// The dialog the player sees on top: the last open, active, not closing one in drawing order.
// The connecting cover is none: it asks nothing and goes by itself once the server answers.
inline BaseDialog* topDialog()
{
    std::vector<BaseDialog*> dialogs;
    findNodes<BaseDialog>(runningScene(), dialogs);
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if ((*it)->isActive() && !(*it)->isClosing() && isShown(*it) && dynamic_cast<LoadingDialog*>(*it) == nullptr)
            return *it;
    return nullptr;
}

// World point (design units, lower-left origin) to the view's touch point (pixels, top-left): the
// inverse of the view's placing of a touch, by its scale and the picture's offset in the window
// (a window of another shape than the design shows the picture letterboxed).
inline engine::Vec2 toScreen(const engine::Vec2& world)
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    const engine::Vec2 design = director->convertToUI(world);
    const engine::Vec2 offset = view->getViewPortRect().origin;
    return engine::Vec2(design.x * view->getScaleX() + offset.x, design.y * view->getScaleY() + offset.y);
}

inline bool isOnScreen(const engine::Vec2& screen)
{
    const engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
    return screen.x >= 0 && screen.y >= 0 && screen.x < frame.width && screen.y < frame.height;
}

// Where a finger lands on a part button: the middle of its hit area (a circle's centre or a
// rectangle's middle), else the part's own origin.
inline std::optional<engine::Vec2> buttonPoint(anim::CustomSprite* button)
{
    if (button == nullptr || !isShown(button))
        return std::nullopt;
    anim::Player* child = button->getChildPlayer();
    anim::CustomSprite* area = child != nullptr ? child->getPart("_hit_area") : nullptr;
    if (area == nullptr)
        return toScreen(button->convertToWorldSpace(engine::Vec2::ZERO));
    const anim::PartState& state = area->getState();
    if (state.boundingRadius > 0)
        return toScreen(area->convertToWorldSpace(engine::Vec2::ZERO));
    return toScreen(area->convertToWorldSpace(engine::Vec2(state.sizeX / 2, state.sizeY / 2)));
}

// The number a counter draws as a person reads it, left to right on the screen: the digit cells
// its shown parts carry this frame, and a comma or a colon where a separator part draws the
// separator's cell (whatever else such a part draws is read as drawn). The counter object only
// says which cells are digits. Empty when it draws none.
inline std::string drawnDigits(NumberSpriteCell* counter)
{
    anim::Player* digits = counter != nullptr ? counter->getDigitPlayer() : nullptr;
    if (digits == nullptr || digits->getResourceSet() == nullptr || !isShown(counter) || !isShown(digits))
        return {};
    const std::string prefix = NumberSpriteCell::cellStyle(counter->style).frontPrefix;
    std::vector<std::pair<float, char>> shown;
    for (int i = 0; i < digits->getPartCount(); ++i) {
        anim::CustomSprite* part = digits->getPartByIndex(i);
        if (part == nullptr || !isShown(part) || !part->getState().visible || part->getState().opacity <= 0)
            continue;
        const anim::CellEntry* cell = digits->getResourceSet()->getReference(part->getState().cellIndex);
        if (cell == nullptr)
            continue;
        const std::string name = cell->name;
        if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        char drawn = 0;
        if (rest == "comma")
            drawn = ',';
        else if (rest == "colon")
            drawn = ':';
        else if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
            drawn = rest[0];
        if (drawn != 0)
            shown.emplace_back(part->convertToWorldSpace(engine::Vec2::ZERO).x, drawn);
    }
    std::sort(shown.begin(), shown.end());
    std::string text;
    for (const auto& [x, digit] : shown)
        text += digit;
    return text;
}

// The screen box (engine coordinates, origin lower left) a node draws its content in.
inline engine::Rect drawnBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Where a counter's shown digits are drawn; empty when it draws none.
inline engine::Rect digitsBox(NumberSpriteCell* counter)
{
    engine::Rect box;
    anim::Player* digits = counter != nullptr ? counter->getDigitPlayer() : nullptr;
    for (int i = 0; digits != nullptr && i < digits->getPartCount(); ++i) {
        anim::CustomSprite* part = digits->getPartByIndex(i);
        if (part != nullptr && isShown(part) && part->getState().visible)
            box = box.size.width <= 0 ? drawnBox(part) : box.unionWithRect(drawnBox(part));
    }
    return box;
}

// A count written as the counters draw it, with a comma between thousands: "1,234,567".
inline std::string grouped(long long value)
{
    const std::string plain = std::to_string(value < 0 ? -value : value);
    std::string text;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            text += ',';
        text += plain[i];
    }
    return value < 0 ? "-" + text : text;
}

// The first number counter under node (node included), null when none.
inline NumberSpriteCell* counterUnder(engine::Node* node)
{
    return findNode<NumberSpriteCell>(node);
}

// A part by name in any player under root (the shown one first).
inline anim::CustomSprite* findPart(engine::Node* root, const std::string& name)
{
    std::vector<anim::Player*> players;
    findNodes<anim::Player>(root, players);
    anim::CustomSprite* hidden = nullptr;
    for (anim::Player* player : players)
        if (anim::CustomSprite* part = player->getPart(name)) {
            if (isShown(part))
                return part;
            if (hidden == nullptr)
                hidden = part;
        }
    return hidden;
}

// The button of a dialog that closes it with result, as the dialog describes its buttons.
inline std::optional<engine::Vec2> dialogButtonPoint(BaseDialog* dialog, EResultCode result)
{
    if (dialog == nullptr || dialog->player == nullptr)
        return std::nullopt;
    std::vector<BaseDialog::DialogButton> buttons;
    dialog->getDialogButtons(buttons);
    for (const BaseDialog::DialogButton& entry : buttons) {
        if (entry.result != result || entry.buttonPart == nullptr)
            continue;
        anim::Player* parent
            = entry.parentPart != nullptr ? dialog->player->getPartPlayer(entry.parentPart) : dialog->player;
        if (parent == nullptr)
            continue;
        if (auto point = buttonPoint(parent->getPart(entry.buttonPart)))
            return point;
    }
    return std::nullopt;
}

// Where a player closes a dialog: its own cancel or OK, else a close or OK button by name.
inline std::optional<engine::Vec2> dismissPoint(BaseDialog* dialog)
{
    // A dialog asking for a name gets one, and its terms ticked first, as a player gives them.
    std::vector<engine::ui::EditBox*> boxes;
    findNodes<engine::ui::EditBox>(dialog, boxes);
    for (engine::ui::EditBox* box : boxes)
        if (box->isEnabled() && box->isVisible() && std::strlen(box->getText()) == 0)
            box->setText("Player");
    if (anim::CustomSprite* tick = findPart(dialog, "button_common_check_empty_1");
        tick && isShown(tick) && tick->isButtonEnabled())
        if (auto point = buttonPoint(tick))
            return point;
    for (EResultCode result : { RESULT_CANCEL, RESULT_OK })
        if (auto point = dialogButtonPoint(dialog, result))
            return point;
    for (const char* name : { "button_common_close_1", "button_close", "button_common_close2_1",
             "button_common_close", "button_common_ok_1", "button_common_cancel_1" })
        if (anim::CustomSprite* part = findPart(dialog, name); part && part->isButtonEnabled())
            if (auto point = buttonPoint(part))
                return point;
    return std::nullopt;
}

// One finger on the view: touches go in as the platform layer hands them to the director.
class Finger {
public:
    void tap(const engine::Vec2& screen)
    {
        down(screen);
        up(screen);
        ++_taps;
    }
    void down(const engine::Vec2& screen)
    {
        float x = screen.x;
        float y = screen.y;
        view()->handleTouchesBegin(1, &kId, &x, &y);
    }
    void move(const engine::Vec2& screen)
    {
        float x = screen.x;
        float y = screen.y;
        view()->handleTouchesMove(1, &kId, &x, &y);
    }
    void up(const engine::Vec2& screen)
    {
        float x = screen.x;
        float y = screen.y;
        view()->handleTouchesEnd(1, &kId, &x, &y);
    }
    int taps() const { return _taps; }

private:
    static engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }
    static inline const intptr_t kId = 1;
    int _taps = 0;
};

// The mark of an animation file a screen needs and could not load.
inline const char* const kUnloadedAnimation = "animation file not loaded:";

// Collects the log lines that contain one of the watched texts (by default the marks of a role
// answered by its stand-in and of a missing animation), except those that begin with an allowed
// prefix.
class LogWatch : public engine::LogListener {
public:
    explicit LogWatch(std::vector<std::string> watched = { " stand-in:", kUnloadedAnimation })
        : _watched(std::move(watched))
    {
        engine::setLogListener(this);
    }
    ~LogWatch() override { engine::setLogListener(nullptr); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    void allow(std::vector<std::string> prefixes)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _allowed = std::move(prefixes);
    }

    void onLogLine(const char* line) override
    {
        if (line == nullptr)
            return;
        std::lock_guard<std::mutex> lock(_mutex);
        bool watched = false;
        for (const std::string& text : _watched)
            watched = watched || std::strstr(line, text.c_str()) != nullptr;
        if (!watched)
            return;
        for (const std::string& prefix : _allowed)
            if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0)
                return;
        _lines.emplace_back(line);
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _watched;
    std::vector<std::string> _allowed;
    std::vector<std::string> _lines;
};

} // namespace walk
