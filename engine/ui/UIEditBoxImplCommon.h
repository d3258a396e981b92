/*
 * Splits an edit box into shared state and platform hooks, so a platform class derives from this
 * one and supplies the native side. Requests come in through the EditBoxImpl overrides, and the
 * properties they concern have fields here that outlive one editing session. Events travel the
 * other way, from the platform field into the editBoxEditing methods. createNativeControl has to
 * make the control first, since the other hooks have nothing to act on until it exists.
 */
#pragma once
// engine::ui::EditBoxImplCommon: the platform-independent half of an edit box: the inactive text
// and placeholder labels, the stored properties, and the editing events passed to the delegate.
// A platform supplies the native hooks at the end of the class.
#include <string>

#include "engine/ui/UIEditBoxImpl.h"

namespace engine {
class Label;
}

namespace engine::ui {

// What a password shows for each byte of its text: U+25CF, as UTF-8.
inline constexpr const char* kPasswordBullet = "\xe2\x97\x8f";

class EditBoxImplCommon : public EditBoxImpl {
public:
    explicit EditBoxImplCommon(EditBox* editBox);
    ~EditBoxImplCommon() override;
    // Copying is ruled out because the labels are held as raw pointers, and two objects would then
    // refer to the same labels.
    EditBoxImplCommon(const EditBoxImplCommon&) = delete;
    EditBoxImplCommon& operator=(const EditBoxImplCommon&) = delete;

    bool initWithSize(const Size& size) override;
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const Color4B& color) override;
    void setPlaceholderFont(const char* fontName, int fontSize) override;
    void setPlaceholderFontColor(const Color4B& color) override;
    void setInputMode(EditBox::InputMode inputMode) override;
    void setInputFlag(EditBox::InputFlag inputFlag) override;
    void setMaxLength(int maxLength) override;
    int getMaxLength() override { return _maxLength; }
    void setReturnType(EditBox::KeyboardReturnType returnType) override;
    // Stays pure because the answer lies with the platform's control; the desktop class asks its
    // text field.
    bool isEditing() override = 0;
    void setText(const char* text) override;
    // The pointer looks into _text and goes stale as soon as _text changes, so copy the characters
    // to keep them. A platform may override this to read its live field, as the desktop does.
    const char* getText() override { return _text.c_str(); }
    void setPlaceHolder(const char* text) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override { }
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const Vec2& position) override { }
    void setVisible(bool visible) override;
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void enableLabelOutline() override;
    void updatePosition(float dt) override { }
    void draw(Renderer* renderer, const Mat4& transform, bool transformChanged) override;
    void onEnter() override;
    virtual void refreshInactiveText();
    virtual void onEndEditing(const std::string& text);

    // The platform's hooks.
    virtual void createNativeControl(const Rect& frame) = 0;
    virtual void setNativeFont(const char* fontName, int fontSize) = 0;
    virtual void setNativeFontColor(const Color4B& color) = 0;
    virtual void setNativePlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setNativePlaceholderFontColor(const Color4B& color) = 0;
    virtual void setNativeInputMode(EditBox::InputMode inputMode) = 0;
    virtual void setNativeInputFlag(EditBox::InputFlag inputFlag) = 0;
    virtual void setNativeReturnType(EditBox::KeyboardReturnType returnType) = 0;
    virtual void setNativeText(const char* text) = 0;
    virtual void setNativePlaceHolder(const char* text) = 0;
    virtual void setNativeVisible(bool visible) = 0;
    virtual void updateNativeFrame(const Rect& rect) = 0;
    // Returns a bare pointer, so an implementation must keep the characters alive after the call;
    // the desktop class stores them in a member for this.
    virtual const char* getNativeDefaultFontName() = 0;
    virtual void nativeOpenKeyboard() = 0;
    virtual void nativeCloseKeyboard() = 0;
    // Has an empty body, unlike the hooks above, so a platform without a native length limit need
    // not define it.
    virtual void setNativeMaxLength(int maxLength) { }

    // What the platform field reports.
    void editBoxEditingDidBegin();
    void editBoxEditingChanged(const std::string& text);
    void editBoxEditingDidEnd(const std::string& text);

    Label* getLabel() const { return _label; }
    Label* getPlaceHolderLabel() const { return _labelPlaceHolder; }
    EditBox::InputFlag getInputFlag() const { return _editBoxInputFlag; }
    const Color4B& getFontColor() const { return _colText; }

protected:
    void initInactiveLabels(const Size& size);
    void setInactiveText(const char* text);
    void placeInactiveLabels();

    // Both label pointers start as null, so getLabel and getPlaceHolderLabel can return null.
    Label* _label = nullptr;
    Label* _labelPlaceHolder = nullptr;
    EditBox::InputMode _editBoxInputMode = EditBox::InputMode::SINGLE_LINE;
    EditBox::InputFlag _editBoxInputFlag = EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    EditBox::KeyboardReturnType _keyboardReturnType = EditBox::KeyboardReturnType::DEFAULT;
    std::string _text;
    std::string _placeHolder;
    Color4B _colText { 255, 255, 255, 255 };
    Color4B _colPlaceHolder { 166, 166, 166, 255 };
    int _maxLength = -1;
    Size _contentSize;
};

} // namespace engine::ui
