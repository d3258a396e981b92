#pragma once
// engine::ui::EditBoxImplLinux: the edit box's platform half on the desktop. It owns the SDL text
// field stand-in (UIEditBoxImplLinux) and hears its editing events. No native control draws here,
// so while editing the box draws the field's text (bullets for a password), the text being
// composed and a caret itself, in the native font and colour.
// Thread note: main thread only.
#include <memory>
#include <string>

#include "engine/platform/linux/CCUIEditBoxImplLinux.h"
#include "engine/ui/UIEditBoxImplCommon.h"

namespace engine::ui {

class EditBoxImplLinux : public EditBoxImplCommon, public EditBoxBridgeOwner {
public:
    explicit EditBoxImplLinux(EditBox* editBox);
    ~EditBoxImplLinux() override;

    bool isEditing() override;
    const char* getText() override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void draw(Renderer* renderer, const Mat4& transform, bool transformChanged) override;
    int getMaxLength() override { return _maxLength; }

    void createNativeControl(const Rect& frame) override;
    void setNativeFont(const char* fontName, int fontSize) override;
    void setNativeFontColor(const Color4B& color) override;
    void setNativePlaceholderFont(const char* fontName, int fontSize) override { }
    void setNativePlaceholderFontColor(const Color4B& color) override { }
    void setNativeInputMode(EditBox::InputMode inputMode) override;
    void setNativeInputFlag(EditBox::InputFlag inputFlag) override;
    void setNativeReturnType(EditBox::KeyboardReturnType returnType) override;
    void setNativeText(const char* text) override;
    void setNativePlaceHolder(const char* text) override;
    void setNativeVisible(bool visible) override;
    void updateNativeFrame(const Rect& rect) override;
    const char* getNativeDefaultFontName() override;
    void nativeOpenKeyboard() override;
    void nativeCloseKeyboard() override;

    void editBoxEditingDidBegin() override;
    void editBoxEditingChanged(const std::string& text) override;
    void editBoxEditingDidEnd(const std::string& text) override;

    // The text field (tests type into it).
    UIEditBoxImplLinux* getField() const { return _field.get(); }
    // What the box shows while editing; null before the first edit.
    Label* getEditingLabel() const { return _editingLabel; }

private:
    void refreshEditingLabel();

    std::unique_ptr<UIEditBoxImplLinux> _field;
    Label* _editingLabel = nullptr;
    std::string _textCopy;
    std::string _defaultFontName;
    std::string _shownEditingText;
};

} // namespace engine::ui
