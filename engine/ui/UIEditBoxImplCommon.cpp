// The platform-independent half of the edit box.
#include "engine/ui/UIEditBoxImplCommon.h"

#include "engine/text/CCLabel.h"

#include <string>

namespace engine::ui {

EditBoxImplCommon::EditBoxImplCommon(EditBox* editBox)
    : EditBoxImpl(editBox)
{
}

EditBoxImplCommon::~EditBoxImplCommon() = default;

bool EditBoxImplCommon::initWithSize(const Size& size)
{
    // The order matters. Setting the fonts of the labels also passes them to the native control,
    // so that comes first, and setContentSize places the labels, so they must exist by then.
    createNativeControl(Rect(0, 0, size.width, size.height));
    initInactiveLabels(size);
    setContentSize(size);
    return true;
}

void EditBoxImplCommon::initInactiveLabels(const Size& size)
{
    const std::string fontName = getNativeDefaultFontName();

    _label = Label::create();
    // Anchored at the left edge and half the height, so text starts at the left and is centred
    // vertically.
    _label->setAnchorPoint(Vec2(0.0f, 0.5f));
    _label->setColor(Color3B::WHITE);
    // The box starts without text, so the placeholder is the label left showing.
    _label->setVisible(false);
    // The high order keeps the labels in front of the box's other children.
    _editBox->addChild(_label, 9999);

    _labelPlaceHolder = Label::create();
    _labelPlaceHolder->setAnchorPoint(Vec2(0.0f, 0.5f));
    _labelPlaceHolder->setColor(Color3B(166, 166, 166));
    _editBox->addChild(_labelPlaceHolder, 9999);

    // Two thirds of the height, rounded down: a box 60 high gets size 40, one 50 high gets 33.
    const int fontSize = static_cast<int>(size.height * 2.0f / 3.0f);
    setFont(fontName.c_str(), fontSize);
    setPlaceholderFont(fontName.c_str(), fontSize);
}

void EditBoxImplCommon::placeInactiveLabels()
{
    // Insets the text by 5 and puts the label at its own anchor's share of the height: in a box 40
    // high, an anchor of 0.5 gives y = 20.
    _label->setPosition(Vec2(5.0f, _contentSize.height * _label->getAnchorPoint().y));
    _labelPlaceHolder->setPosition(Vec2(5.0f, _contentSize.height * _labelPlaceHolder->getAnchorPoint().y));
}

void EditBoxImplCommon::setInactiveText(const char* text)
{
    // Null has to become an empty string here, because a std::string cannot be built from a null
    // pointer.
    const std::string value = text != nullptr ? text : "";
    if (_editBoxInputFlag == EditBox::InputFlag::PASSWORD) {
        std::string bullets;
        for (std::size_t i = 0; i < value.size(); ++i)
            bullets += kPasswordBullet;
        _label->setString(bullets);
    } else {
        _label->setString(value);
    }
    const Size box = _editBox->getContentSize();
    const Size labelSize = _label->getContentSize();
    // Text larger than the box in either direction, or measuring zero, has its label held to the
    // box's size: 240 wide text in a box 200 wide gets the dimensions of the box.
    if (labelSize.width > box.width || labelSize.width == 0.0f || labelSize.height == 0.0f
        || labelSize.height > box.height)
        _label->setDimensions(box.width, box.height);
}

void EditBoxImplCommon::setFont(const char* fontName, int fontSize)
{
    // The native field lies outside the node tree, so it needs the font size with the world scale
    // applied: size 20 at scale 1.5 becomes 30. The label keeps 20, since its transform already
    // scales it.
    const float scale = _label->getNodeToWorldAffineTransform().a;
    setNativeFont(fontName, static_cast<int>(static_cast<float>(fontSize) * scale));
    // An empty name or a size of zero or less leaves that part of the label's font as it was; the
    // box passes such values before both are set.
    if (fontName != nullptr && fontName[0] != '\0')
        _label->setSystemFontName(fontName);
    if (fontSize > 0)
        _label->setSystemFontSize(static_cast<float>(fontSize));
}

void EditBoxImplCommon::setFontColor(const Color4B& color)
{
    setNativeFontColor(color);
    _colText = color;
    _label->setTextColor(color);
}

void EditBoxImplCommon::setPlaceholderFont(const char* fontName, int fontSize)
{
    // Scaled for the native field as in setFont, but from the placeholder label's own transform.
    const float scale = _labelPlaceHolder->getNodeToWorldAffineTransform().a;
    setNativePlaceholderFont(fontName, static_cast<int>(static_cast<float>(fontSize) * scale));
    if (fontName != nullptr && fontName[0] != '\0')
        _labelPlaceHolder->setSystemFontName(fontName);
    if (fontSize > 0)
        _labelPlaceHolder->setSystemFontSize(static_cast<float>(fontSize));
}

void EditBoxImplCommon::setPlaceholderFontColor(const Color4B& color)
{
    setNativePlaceholderFontColor(color);
    _colPlaceHolder = color;
    _labelPlaceHolder->setTextColor(color);
}

void EditBoxImplCommon::setInputMode(EditBox::InputMode inputMode)
{
    setNativeInputMode(inputMode);
    _editBoxInputMode = inputMode;
}

void EditBoxImplCommon::setInputFlag(EditBox::InputFlag inputFlag)
{
    setNativeInputFlag(inputFlag);
    _editBoxInputFlag = inputFlag;
}

void EditBoxImplCommon::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    setNativeMaxLength(maxLength);
}

void EditBoxImplCommon::setReturnType(EditBox::KeyboardReturnType returnType)
{
    setNativeReturnType(returnType);
    _keyboardReturnType = returnType;
}

void EditBoxImplCommon::setText(const char* text)
{
    if (text == nullptr)
        return;
    setNativeText(text);
    _text = text;
    // While the field is being edited it draws what is typed; the inactive labels stay hidden
    // under it, or a text set meanwhile (a length cap) shows through what is typed after it.
    if (isEditing()) {
        setInactiveText(_text.c_str());
        return;
    }
    refreshInactiveText();
}

void EditBoxImplCommon::setPlaceHolder(const char* text)
{
    if (text == nullptr)
        return;
    _placeHolder = text;
    _labelPlaceHolder->setString(_placeHolder);
    setNativePlaceHolder(text);
}

void EditBoxImplCommon::refreshInactiveText()
{
    // Shows exactly one of the two labels, depending on whether the stored text is empty. Code
    // that changes _text must do so before calling this.
    setInactiveText(_text.c_str());
    _label->setVisible(!_text.empty());
    _labelPlaceHolder->setVisible(_text.empty());
}

void EditBoxImplCommon::setVisible(bool visible)
{
    if (visible) {
        // Becoming visible brings back only the idle labels; the platform field appears when
        // openKeyboard is called.
        refreshInactiveText();
    } else {
        setNativeVisible(false);
        _label->setVisible(false);
        _labelPlaceHolder->setVisible(false);
    }
}

void EditBoxImplCommon::setContentSize(const Size& size)
{
    _contentSize = size;
    // Must follow the assignment, because the placement reads _contentSize.
    placeInactiveLabels();
}

void EditBoxImplCommon::setAnchorPoint(const Vec2& anchorPoint)
{
    _label->setAnchorPoint(anchorPoint);
    _labelPlaceHolder->setAnchorPoint(anchorPoint);
}

void EditBoxImplCommon::enableLabelOutline()
{
    if (_label != nullptr) {
        const Color4B c = _label->getTextColor();
        // The outline takes the text's colour at about half opacity, 128 of 255. The colour is
        // read at this moment, so text colours should be set before the outline is enabled.
        _label->enableOutline(Color4B(c.r, c.g, c.b, 128), 2);
    }
    if (_labelPlaceHolder != nullptr) {
        const Color4B c = _labelPlaceHolder->getTextColor();
        _labelPlaceHolder->enableOutline(Color4B(c.r, c.g, c.b, 128), 2);
    }
}

void EditBoxImplCommon::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, bool transformChanged)
{
    // The native field does not follow the node tree by itself, so its frame is recomputed in
    // screen coordinates whenever the transform changes.
    if (transformChanged)
        updateNativeFrame(WidgetUtils::convertBoundingBoxToScreen(_editBox));
}

void EditBoxImplCommon::onEnter()
{
    const char* text = getText();
    // Refreshes the label's content only; which label is visible stays as it was.
    setInactiveText(text != nullptr ? text : "");
}

void EditBoxImplCommon::openKeyboard()
{
    // The platform field draws the text from here on, so both idle labels are hidden to avoid
    // showing it twice. They return in onEndEditing.
    _label->setVisible(false);
    _labelPlaceHolder->setVisible(false);
    setNativeVisible(true);
    nativeOpenKeyboard();
}

void EditBoxImplCommon::closeKeyboard()
{
    // Only asks the platform to close. The labels are restored when the field reports the end of
    // editing.
    nativeCloseKeyboard();
}

void EditBoxImplCommon::onEndEditing(const std::string& /*text*/)
{
    // The text argument is not needed, since editBoxEditingDidEnd has already stored it in _text.
    setNativeVisible(false);
    refreshInactiveText();
}

// ---------------------------------------------------------------------------------------------
// events from the platform field

void EditBoxImplCommon::editBoxEditingDidBegin()
{
    if (_delegate != nullptr)
        _delegate->editBoxEditingDidBegin(_editBox);
}

void EditBoxImplCommon::editBoxEditingChanged(const std::string& text)
{
    // Stored before the delegate runs; stored afterwards, it would overwrite a text that the
    // handler sets.
    _text = text;
    if (_delegate != nullptr)
        _delegate->editBoxTextChanged(_editBox, text);
}

void EditBoxImplCommon::editBoxEditingDidEnd(const std::string& text)
{
    _text = text;
    // A dialog may close inside its return handler; the box (and this) live until the end.
    EditBox* box = _editBox;
    // Without this reference, a handler dropping the last one would delete the box and this object
    // with it, and the lines below would use freed memory.
    box->retain();
    if (_delegate != nullptr) {
        _delegate->editBoxEditingDidEnd(_editBox);
        _delegate->editBoxReturn(_editBox);
    }
    // Runs after the handlers, so the labels show a text that a handler has set, for instance an
    // emptied field after sending.
    onEndEditing(text);
    // May destroy the box and this object, so no member may be touched after it.
    box->release();
}

} // namespace engine::ui
