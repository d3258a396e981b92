// The desktop edit box: native hooks over the SDL text field, and the text drawn while editing.
#include "engine/ui/UIEditBoxImplLinux.h"

#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/text/CCLabel.h"

#include <cmath>

namespace engine::ui {

namespace {

const char* const kCaret = "|";
// The labels' own system font when the field names none.
const char* const kDefaultFont = "Helvetica";

// Without a view the factor is 1, so code that divides by it leaves its values unchanged.
float contentScale()
{
    GLView* view = Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->getContentScaleFactor() : 1.0f;
}

} // namespace

EditBoxImpl* createSystemEditBox(EditBox* editBox)
{
    return new EditBoxImplLinux(editBox);
}

EditBoxImplLinux::EditBoxImplLinux(EditBox* editBox)
    : EditBoxImplCommon(editBox)
{
}

EditBoxImplLinux::~EditBoxImplLinux() = default;

// Sizes the field in scaled units, with its origin left at 0,0; the position comes later through
// updateNativeFrame. A 200 by 40 frame with view scales of 1.5 and a content scale of 2 gives a
// field of 150 by 30.
void EditBoxImplLinux::createNativeControl(const Rect& frame)
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    const float scaleX = view != nullptr ? view->getScaleX() : 1.0f;
    const float scaleY = view != nullptr ? view->getScaleY() : 1.0f;
    const float csf = director->getContentScaleFactor();
    _field = std::make_unique<UIEditBoxImplLinux>(
        Rect(0, 0, frame.size.width * scaleX / csf, frame.size.height * scaleY / csf), this);
}

bool EditBoxImplLinux::isEditing()
{
    return _field != nullptr && _field->isEditState();
}

// Reads the live field rather than the stored _text, so text typed during an edit is included. The
// pointer refers to _textCopy and holds until the next call overwrites it.
const char* EditBoxImplLinux::getText()
{
    _textCopy = _field != nullptr ? _field->getText() : "";
    return _textCopy.c_str();
}

void EditBoxImplLinux::doAnimationWhenKeyboardMove(float duration, float distance)
{
    if (_field != nullptr)
        _field->doAnimationWhenKeyboardMove(duration, distance);
}

void EditBoxImplLinux::setNativeFont(const char* fontName, int fontSize)
{
    if (_field == nullptr)
        return;
    float size = static_cast<float>(fontSize);
    // A size of -1 is passed through unscaled, since scaling would turn the marker into some other
    // negative number. Other sizes are converted: 24 with a view scale of 1.5 and a content scale
    // of 2 becomes 18.
    if (fontSize != -1) {
        GLView* view = Director::getInstance()->getOpenGLView();
        size = size * (view != nullptr ? view->getScaleX() : 1.0f) / contentScale();
    }
    _field->setFont(fontName != nullptr ? fontName : "", size);
}

void EditBoxImplLinux::setNativeFontColor(const Color4B& color)
{
    if (_field != nullptr)
        _field->setTextColor(color);
}

void EditBoxImplLinux::setNativeInputMode(EditBox::InputMode inputMode)
{
    if (_field == nullptr)
        return;
    _field->setInputMode(static_cast<int>(inputMode));
    // The box re-lays itself out around the new control.
    const Size size = _editBox->getContentSize();
    // Growing the box by 10 and restoring it makes two real size changes, though the final size
    // equals the first: 200 by 40 goes to 210 by 50 and back.
    _editBox->setContentSize(Size(size.width + 10.0f, size.height + 10.0f));
    _editBox->setContentSize(size);
}

void EditBoxImplLinux::setNativeInputFlag(EditBox::InputFlag inputFlag)
{
    if (_field != nullptr)
        _field->setInputFlag(static_cast<int>(inputFlag));
}

void EditBoxImplLinux::setNativeReturnType(EditBox::KeyboardReturnType returnType)
{
    if (_field != nullptr)
        _field->setReturnType(static_cast<int>(returnType));
}

void EditBoxImplLinux::setNativeText(const char* text)
{
    if (_field != nullptr)
        _field->setText(text != nullptr ? text : "");
}

void EditBoxImplLinux::setNativePlaceHolder(const char* text)
{
    if (_field != nullptr)
        _field->setPlaceHolder(text != nullptr ? text : "");
}

void EditBoxImplLinux::setNativeVisible(bool visible)
{
    if (_field != nullptr)
        _field->setVisible(visible);
}

void EditBoxImplLinux::updateNativeFrame(const Rect& rect)
{
    if (_field == nullptr)
        return;
    const float csf = contentScale();
    _field->updateFrame(Rect(rect.origin.x / csf, rect.origin.y / csf, rect.size.width / csf, rect.size.height / csf));
}

// An empty name from the field falls back to the labels' default font, so the result is not empty.
// The characters live in _defaultFontName until the next call.
const char* EditBoxImplLinux::getNativeDefaultFontName()
{
    _defaultFontName = _field != nullptr ? _field->getFontName() : "";
    if (_defaultFontName.empty())
        _defaultFontName = kDefaultFont;
    return _defaultFontName.c_str();
}

void EditBoxImplLinux::nativeOpenKeyboard()
{
    if (_field == nullptr)
        return;
    _field->setVisible(true);
    _field->openKeyboard();
}

void EditBoxImplLinux::nativeCloseKeyboard()
{
    if (_field != nullptr)
        _field->closeKeyboard();
}

// The qualified call reaches the common half; an unqualified one would call this same method again
// without end. The two methods below follow the same pattern.
void EditBoxImplLinux::editBoxEditingDidBegin()
{
    EditBoxImplCommon::editBoxEditingDidBegin();
}

void EditBoxImplLinux::editBoxEditingChanged(const std::string& text)
{
    EditBoxImplCommon::editBoxEditingChanged(text);
}

void EditBoxImplLinux::editBoxEditingDidEnd(const std::string& text)
{
    // Hidden before the common half handles the end of the edit, so the editing text is already
    // gone by then rather than at the next draw.
    if (_editingLabel != nullptr)
        _editingLabel->setVisible(false);
    EditBoxImplCommon::editBoxEditingDidEnd(text);
}

void EditBoxImplLinux::draw(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    EditBoxImplCommon::draw(renderer, transform, transformChanged);
    refreshEditingLabel();
}

// Runs on each draw and polls the field, so text, composition, font and colour changes show up
// without a separate notification. The label is made on the first draw during an edit and
// afterwards hidden and shown again.
void EditBoxImplLinux::refreshEditingLabel()
{
    const bool editing = isEditing();
    if (!editing) {
        if (_editingLabel != nullptr)
            _editingLabel->setVisible(false);
        return;
    }
    if (_editingLabel == nullptr) {
        _editingLabel = Label::create();
        _editingLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        // The box holds the label as a child, while _editingLabel is a plain pointer to it. The
        // high z order puts it above the box's other content.
        _editBox->addChild(_editingLabel, 9999);
        // The shown text ends in the caret and so is not empty; clearing the remembered copy
        // therefore forces the first setString on a new label.
        _shownEditingText.clear();
    }
    std::string shown;
    const std::string text = _field->getText();
    if (_field->isSecureTextEntry()) {
        for (std::size_t i = 0; i < text.size(); ++i)
            shown += kPasswordBullet;
    } else {
        shown = text;
    }
    // The composed text follows the committed text and the caret comes last: "ab" with "c" being
    // composed shows as "abc|".
    shown += _field->getMarkedText();
    shown += kCaret;
    // The label's string is replaced just when it differs, which spares rebuilding the text on
    // each frame.
    if (shown != _shownEditingText) {
        _shownEditingText = shown;
        _editingLabel->setString(shown);
    }
    // The field's font and colour; its size is in screen pixels.
    GLView* view = Director::getInstance()->getOpenGLView();
    // The scale is a divisor below, so a missing view or a scale of zero or less counts as 1.
    const float scaleX = view != nullptr && view->getScaleX() > 0.0f ? view->getScaleX() : 1.0f;
    const std::string& fontName = _field->getFontName();
    _editingLabel->setSystemFontName(fontName.empty() ? kDefaultFont : fontName);
    // Undoes the conversion in setNativeFont: 18 with a content scale of 2 and a view scale of 1.5
    // gives 24 again. A size of -1 fails the test and leaves the label's own size in place.
    if (_field->getFontSize() > 0.0f)
        _editingLabel->setSystemFontSize(std::trunc(_field->getFontSize() * contentScale() / scaleX));
    _editingLabel->setTextColor(_field->getTextColor());
    // With the anchor at the middle of the left edge, this starts the text 5 units in and centres
    // it vertically; a box 40 high puts it at y 20.
    _editingLabel->setPosition(Vec2(5.0f, _editBox->getContentSize().height * 0.5f));
    _editingLabel->setVisible(true);
}

} // namespace engine::ui
