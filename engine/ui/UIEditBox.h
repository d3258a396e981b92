/*
 * Puts a widget in front of an EditBoxImpl, which init creates and the box deletes with itself.
 * Property setters pass their value on to it, and most also keep a copy in the box. Typed text and
 * editing events come the other way: the implementation holds the current text and calls the
 * delegate. A setter called before init has no implementation to reach, and init does not replay
 * stored values, so properties belong after creation.
 */
#pragma once
// engine::ui::EditBox: the text-entry widget. While idle the engine draws it (a nine-slice
// background, a text label and a placeholder label); a tap opens the platform's text field over
// the same rectangle. The platform-independent half lives in EditBoxImplCommon, the platform
// half behind the native hooks of EditBoxImpl.
//
// Events to the delegate: editing began -> text changed (each accepted edit) -> editing ended ->
// return.
// Thread note: main thread only.
#include <string>

#include "engine/core/CCIMEDispatcher.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class EditBox;
class EditBoxImpl;
class Scale9Sprite;

// Receives the editing events of a box. Only editBoxReturn has to be implemented; the other
// handlers default to doing nothing. EditBoxImplCommon keeps the box alive while the two closing
// events run, so a handler may remove the box there.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { }
    // By the time this runs the implementation has stored the text, so a handler may call setText,
    // for instance to cap the length, without being overwritten afterwards.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) { }
    // EditBoxImplCommon calls this directly after editBoxEditingDidEnd each time editing ends, so
    // it does not by itself prove that the return key was pressed.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

// The IMEDelegate base brings the keyboard notifications, which the box uses to have itself moved
// out from under the keyboard.
class EditBox : public Widget, public IMEDelegate {
public:
    enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };
    enum class InputMode {
        MULTI_LINE = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6,
        ASCII_CAPABLE = 7
    };
    // PASSWORD also changes how the idle label is drawn: EditBoxImplCommon shows bullets in place
    // of the text.
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE = 1,
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INITIAL_CAPS_ALL_CHARACTERS = 4,
        LOWERCASE_ALL_CHARACTERS = 5
    };
    // Tells whether the background's name is an image file (LOCAL) or a sprite frame (PLIST).
    enum class TextureResType { LOCAL = 0, PLIST = 1 };

    static EditBox* create(const Size& size, const std::string& file, TextureResType type = TextureResType::LOCAL);
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
        Scale9Sprite* disabled = nullptr, int n = 1);

    EditBox();
    ~EditBox() override;
    // A copy would share the implementation pointer, and both boxes would delete it.
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;

    // On false the box is not usable and should be discarded, as create does.
    [[nodiscard]] bool initWithSizeAndBackgroundSprite(
        const Size& size, const std::string& file, TextureResType type = TextureResType::LOCAL);
    [[nodiscard]] bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, int n = 1);

    virtual void enableLabelOutline();
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override;

    std::string getDescription() const override { return "EditBox"; }
    using Widget::setPosition;
    void setPosition(const Vec2& position) override;
    void setVisible(bool visible) override;
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;

    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() { return _delegate; }
    void setText(const char* text);
    const char* getText() const;
    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    void setFontSize(int fontSize);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);
    void setPlaceHolder(const char* text);
    // The pointer leads into the stored string and is valid only until the next setPlaceHolder or
    // the end of the box.
    const char* getPlaceHolder() const { return _placeHolder.c_str(); }
    void setInputMode(InputMode inputMode);
    InputMode getInputMode() const { return _editBoxInputMode; }
    void setInputFlag(InputFlag inputFlag);
    InputFlag getInputFlag() const { return _editBoxInputFlag; }
    void setMaxLength(int maxLength);
    int getMaxLength();
    void setReturnType(KeyboardReturnType returnType);

    // Opens the platform field, as a tap does.
    void touchDownAction(Ref* sender, TouchEventType controlEvent);
    // Null before init. The box keeps ownership, so callers must not delete it.
    EditBoxImpl* getImpl() const { return _editBoxImpl; }
    Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }

protected:
    void adaptRenderers() override;

    EditBoxImpl* _editBoxImpl = nullptr;
    EditBoxDelegate* _delegate = nullptr;
    InputMode _editBoxInputMode = InputMode::SINGLE_LINE;
    InputFlag _editBoxInputFlag = InputFlag::LOWERCASE_ALL_CHARACTERS;
    KeyboardReturnType _keyboardReturnType = KeyboardReturnType::DEFAULT;
    Scale9Sprite* _backgroundSprite = nullptr;
    // Last value given to setText. Typing does not update it, which is why getText does not read
    // it.
    std::string _text;
    std::string _placeHolder;
    std::string _fontName;
    std::string _placeholderFontName;
    // A size of -1 means none was chosen; the implementation's labels then keep the size derived
    // from the box height.
    int _fontSize = -1;
    int _placeholderFontSize = -1;
    Color4B _colText { 255, 255, 255, 255 };
    // The same grey that EditBoxImplCommon gives its placeholder label, so the two agree until a
    // colour is set.
    Color4B _colPlaceHolder { 166, 166, 166, 255 };
    int _maxLength = 0;
    // How far the view was moved for the keyboard; what keyboardWillHide moves back.
    float _adjustHeight = 0.0f;
};

} // namespace engine::ui
