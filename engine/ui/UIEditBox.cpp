// The edit box widget: set-up, stored properties, keyboard avoidance and forwarding to its
// implementation.
#include "engine/ui/UIEditBox.h"

#include "engine/core/CCScheduler.h"
#include "engine/ui/UIEditBoxImpl.h"
#include "engine/ui/UIScale9Sprite.h"

#include <new>

namespace engine::ui {

EditBox::EditBox() = default;

EditBox::~EditBox()
{
    // The box owns its implementation. The background sprite is a child node, so it is not deleted
    // here.
    delete _editBoxImpl;
    _editBoxImpl = nullptr;
}

EditBox* EditBox::create(const Size& size, const std::string& file, TextureResType type)
{
    auto* box = new (std::nothrow) EditBox();
    if (box != nullptr && box->initWithSizeAndBackgroundSprite(size, file, type)) {
        box->autorelease();
        return box;
    }
    // Reached when allocation or init failed. Deleting null does nothing, and deleting a
    // half-built box also frees an implementation that init had already made.
    delete box;
    return nullptr;
}

// Only the normal sprite is used; the pressed and disabled ones are accepted but have no effect.
// The caller gets an autoreleased box and must retain it, for instance through a parent, to keep
// it.
EditBox* EditBox::create(
    const Size& size, Scale9Sprite* normal, Scale9Sprite* /*pressed*/, Scale9Sprite* /*disabled*/, int n)
{
    auto* box = new (std::nothrow) EditBox();
    if (box != nullptr && box->initWithSizeAndBackgroundSprite(size, normal, n)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& file, TextureResType type)
{
    if (!Widget::init())
        return false;
    // The implementation has to exist before the size and position are set below, because those
    // overrides forward to it. Until this line it is null, which is why the overrides test for it.
    _editBoxImpl = createSystemEditBox(this);
    if (!_editBoxImpl->initWithSize(size))
        return false;
    _editBoxImpl->setInputMode(InputMode::MULTI_LINE);

    // The same string is a file path for LOCAL and a sprite frame name otherwise.
    _backgroundSprite
        = type == TextureResType::LOCAL ? Scale9Sprite::create(file) : Scale9Sprite::createWithSpriteFrameName(file);
    // An image that cannot be loaded does not fail the box; it gets a plain sprite instead, so the
    // lines below have one to place.
    if (_backgroundSprite == nullptr)
        _backgroundSprite = Scale9Sprite::create();
    setContentSize(size);
    setPosition(Vec2::ZERO);
    // Half the content size is the middle of the box: a 200 x 40 box puts the sprite at (100, 20).
    _backgroundSprite->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
    _backgroundSprite->setContentSize(size);
    addProtectedChild(_backgroundSprite);

    setTouchEnabled(true);
    addTouchEventListener([this](Ref* sender, TouchEventType event) { touchDownAction(sender, event); });
    return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, int n)
{
    if (!Widget::init())
        return false;
    _editBoxImpl = createSystemEditBox(this);
    if (!_editBoxImpl->initWithSize(size))
        return false;
    _editBoxImpl->setInputMode(InputMode::MULTI_LINE);

    _backgroundSprite = normal != nullptr ? normal : Scale9Sprite::create();
    // Here n multiplies the height of the box but not that of the sprite: 200 x 40 with n = 3
    // gives a 200 x 120 box and a 200 x 40 sprite at (100, 60). The implementation starts with the
    // single height and gets the full one through this call. When the content size is dirty,
    // adaptRenderers sizes the sprite to the whole box.
    setContentSize(Size(size.width, size.height * static_cast<float>(n)));
    setPosition(Vec2::ZERO);
    _backgroundSprite->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
    _backgroundSprite->setContentSize(size);
    addProtectedChild(_backgroundSprite);

    setTouchEnabled(true);
    addTouchEventListener([this](Ref* sender, TouchEventType event) { touchDownAction(sender, event); });
    return true;
}

void EditBox::touchDownAction(Ref* /*sender*/, TouchEventType controlEvent)
{
    // Only a finished touch opens the keyboard; the other touch events are ignored.
    if (controlEvent == TouchEventType::ENDED && _editBoxImpl != nullptr)
        _editBoxImpl->openKeyboard();
}

// ---------------------------------------------------------------------------------------------
// properties

void EditBox::setDelegate(EditBoxDelegate* delegate)
{
    // The delegate is not owned. It must outlive the box or be cleared with a null pointer, since
    // the implementation calls it when editing events arrive.
    _delegate = delegate;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setDelegate(delegate);
}

void EditBox::setText(const char* text)
{
    // Null leaves the current text alone; an empty string is the way to clear it.
    if (text == nullptr)
        return;
    _text = text;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setText(text);
}

const char* EditBox::getText() const
{
    // The implementation is asked because it receives what the user types. A null answer, or no
    // implementation yet, becomes an empty string, so callers need not test the result.
    if (_editBoxImpl != nullptr) {
        const char* text = _editBoxImpl->getText();
        if (text != nullptr)
            return text;
    }
    return "";
}

void EditBox::setFont(const char* fontName, int fontSize)
{
    // A null name drops the whole call, the size included.
    if (fontName == nullptr)
        return;
    _fontName = fontName;
    _fontSize = fontSize;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setFont(fontName, fontSize);
}

void EditBox::setFontName(const char* fontName)
{
    if (fontName == nullptr)
        return;
    _fontName = fontName;
    // The implementation takes name and size together, so the stored size goes along. While it is
    // still -1, the implementation's labels keep the size they have.
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setFont(_fontName.c_str(), _fontSize);
}

void EditBox::setFontSize(int fontSize)
{
    _fontSize = fontSize;
    // The counterpart of setFontName: an empty stored name makes the labels keep their font and
    // change only in size.
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setFont(_fontName.c_str(), _fontSize);
}

void EditBox::setFontColor(const Color3B& color)
{
    // A colour without alpha counts as fully opaque.
    setFontColor(Color4B(color, 255));
}

void EditBox::setFontColor(const Color4B& color)
{
    _colText = color;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setFontColor(color);
}

void EditBox::setPlaceholderFont(const char* fontName, int fontSize)
{
    if (fontName == nullptr)
        return;
    _placeholderFontName = fontName;
    _placeholderFontSize = fontSize;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceholderFont(fontName, fontSize);
}

void EditBox::setPlaceholderFontName(const char* fontName)
{
    if (fontName == nullptr)
        return;
    _placeholderFontName = fontName;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceholderFont(_placeholderFontName.c_str(), _placeholderFontSize);
}

void EditBox::setPlaceholderFontSize(int fontSize)
{
    _placeholderFontSize = fontSize;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceholderFont(_placeholderFontName.c_str(), _placeholderFontSize);
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    setPlaceholderFontColor(Color4B(color, 255));
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    _colPlaceHolder = color;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceholderFontColor(color);
}

void EditBox::setPlaceHolder(const char* text)
{
    if (text == nullptr)
        return;
    _placeHolder = text;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceHolder(text);
}

void EditBox::setInputMode(InputMode inputMode)
{
    _editBoxInputMode = inputMode;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setInputMode(inputMode);
}

void EditBox::setInputFlag(InputFlag inputFlag)
{
    _editBoxInputFlag = inputFlag;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setInputFlag(inputFlag);
}

void EditBox::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setMaxLength(maxLength);
}

int EditBox::getMaxLength()
{
    return _maxLength;
}

void EditBox::setReturnType(KeyboardReturnType returnType)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setReturnType(returnType);
}

void EditBox::enableLabelOutline()
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->enableLabelOutline();
}

// ---------------------------------------------------------------------------------------------
// node changes

void EditBox::setPosition(const Vec2& position)
{
    Widget::setPosition(position);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPosition(position);
}

void EditBox::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setVisible(visible);
}

void EditBox::setContentSize(const Size& size)
{
    // The widget takes the new size first, then the implementation, which places its idle labels
    // by it. The background follows in adaptRenderers.
    Widget::setContentSize(size);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setContentSize(size);
}

void EditBox::setAnchorPoint(const Vec2& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setAnchorPoint(anchorPoint);
}

void EditBox::adaptRenderers()
{
    // Refits the background to the box after a size change. The sprite is null until init has
    // chosen one.
    if (_contentSizeDirty && _backgroundSprite != nullptr) {
        _backgroundSprite->setContentSize(_contentSize);
        _backgroundSprite->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
    }
}

void EditBox::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Widget::draw(renderer, transform, flags);
    // The flags are reduced to one question, whether the transform changed, so that the
    // implementation can skip moving the platform field on unchanged frames.
    if (_editBoxImpl != nullptr)
        _editBoxImpl->draw(renderer, transform, (flags & FLAGS_TRANSFORM_DIRTY) != 0);
}

void EditBox::onEnter()
{
    Widget::onEnter();
    if (_editBoxImpl != nullptr) {
        _editBoxImpl->onEnter();
        EditBoxImpl* impl = _editBoxImpl;
        // Polls the implementation ten times a second while scheduled. The lambda holds the bare
        // implementation pointer, so it must not run after the box has deleted it.
        schedule([impl](float dt) { impl->updatePosition(dt); }, 0.1f, "editBoxUpdatePosition");
    }
}

void EditBox::onExit()
{
    Widget::onExit();
    // A box leaving the scene in the middle of an edit must not leave the keyboard open behind it.
    if (_editBoxImpl != nullptr)
        _editBoxImpl->closeKeyboard();
}

// ---------------------------------------------------------------------------------------------
// keyboard avoidance

void EditBox::keyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    Rect rect(0, 0, _contentSize.width, _contentSize.height);
    // The keyboard's rectangle is compared in world space, so the box's local rectangle is
    // converted first.
    rect = RectApplyAffineTransform(rect, getNodeToWorldAffineTransform());
    // Lowers the bottom edge by 4 units, which keeps a small gap: a keyboard that ends just under
    // the box also counts as covering it, and the gap is part of the distance moved.
    rect.origin.y -= 4.0f;
    if (!rect.intersectsRect(info.end))
        return;
    // Distance from the box's lowered bottom to the top of the keyboard. With the keyboard's top
    // at 300 and the box's bottom at 104, lowered to 100, the move is 200.
    _adjustHeight = info.end.getMaxY() - rect.getMinY();
    if (_editBoxImpl != nullptr)
        _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, _adjustHeight);
}

// The move already starts in keyboardWillShow, using the keyboard's own duration, so nothing
// remains to be done once it is up.
void EditBox::keyboardDidShow(IMEKeyboardNotificationInfo& /*info*/) { }

void EditBox::keyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    // Move back only what was moved, once.
    if (_adjustHeight != 0.0f && _editBoxImpl != nullptr)
        _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, -_adjustHeight);
    // Zero means nothing is moved, so a second hide notification finds no distance to undo.
    _adjustHeight = 0.0f;
}

void EditBox::keyboardDidHide(IMEKeyboardNotificationInfo& /*info*/) { }

} // namespace engine::ui
