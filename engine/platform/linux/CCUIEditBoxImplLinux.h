// The desktop stand-in for a native text field: SDL2 text input drives one edit box at a time.
//
// Each edit reports to its owner in this order:
//   openKeyboard -> began; every accepted edit with no text being composed -> changed(text);
//   closeKeyboard, or the return key of a single-line field -> ended(final text)
// The owner's maximum length is counted in UTF-16 units: an edit that would exceed it is refused
// whole; text is never cut while an input method is still composing.
// Thread note: main thread only.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/math/CCTypes.h"

#include <functional>
#include <string>
#include <utility>

namespace engine::ui {

// What the platform-independent edit box part hears from the text field.
class EditBoxBridgeOwner {
public:
    virtual ~EditBoxBridgeOwner() = default;
    virtual void editBoxEditingDidBegin() = 0;
    virtual void editBoxEditingChanged(const std::string& text) = 0;
    virtual void editBoxEditingDidEnd(const std::string& text) = 0;
    // Negative: no limit.
    virtual int getMaxLength() = 0;
};

class UIEditBoxImplLinux {
public:
    enum class KeyboardType { DEFAULT, EMAIL_ADDRESS, DECIMAL_PAD, PHONE_PAD, URL, ASCII_CAPABLE };
    enum class ReturnKey { DEFAULT, DONE, SEND, SEARCH, GO };
    enum class Capitalization { NONE, WORDS, SENTENCES, ALL_CHARACTERS };

    UIEditBoxImplLinux(const Rect& frame, EditBoxBridgeOwner* owner);
    ~UIEditBoxImplLinux();
    UIEditBoxImplLinux(const UIEditBoxImplLinux&) = delete;
    UIEditBoxImplLinux& operator=(const UIEditBoxImplLinux&) = delete;

    // Mode 0 is a multi-line field, every other mode single-line.
    void setInputMode(int inputMode);
    // 0 password, 1 no autocorrection, 2..5 capitalisation; a flag only sets its own trait.
    void setInputFlag(int inputFlag);
    // 1 done, 2 send, 3 search, 4 go, anything else the default key.
    void setReturnType(int returnType);

    bool isMultiLine() const { return _multiLine; }
    KeyboardType getKeyboardType() const { return _keyboardType; }
    ReturnKey getReturnKey() const { return _returnKey; }
    bool isSecureTextEntry() const { return _secure; }
    bool isAutocorrectionOff() const { return _autocorrectionOff; }
    Capitalization getCapitalization() const { return _capitalization; }
    int getDataInputMode() const { return _dataInputMode; }

    // Touches the field only when the text differs.
    void setText(const std::string& text);
    // The text without U+FFFC object-replacement characters.
    std::string getText() const;
    const std::string& getRawText() const { return _text; }
    void setPlaceHolder(const std::string& placeHolder) { _placeHolder = placeHolder; }
    const std::string& getPlaceHolder() const { return _placeHolder; }
    // Size -1 means two thirds of the frame height; sizes are whole points.
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // The input method's window follows the frame while this field edits.
    void updateFrame(const Rect& frame);
    const Rect& getFrame() const { return _frame; }

    // Begins editing (SDL text input on) / ends it (the field resigns).
    void openKeyboard();
    void closeKeyboard();
    bool isEditState() const { return _editState; }

    // Input as SDL delivers it; tests call these directly.
    void insertText(const std::string& utf8);
    // Text being composed by an input method; empty when composition ends.
    void setMarkedText(const std::string& utf8);
    const std::string& getMarkedText() const { return _markedText; }
    void deleteBackward();
    void pressReturn();

    // The view slides out of the keyboard's way through this handler. A negative distance (the
    // keyboard leaving) is always forwarded, a positive one only while this field is editing.
    using KeyboardMoveHandler = std::function<void(float duration, float distance)>;
    void setKeyboardMoveHandler(KeyboardMoveHandler handler) { _keyboardMoveHandler = std::move(handler); }
    void doAnimationWhenKeyboardMove(float duration, float distance);

    // Routes an SDL_Event to the field whose keyboard is open; true when it was consumed.
    static bool handleSDLEvent(const void* sdlEvent);
    // A press on the screen (frame units): one outside the field being edited ends its edit.
    static void pressedAt(const Vec2& point);
    static UIEditBoxImplLinux* getFocusedField();

private:
    bool acceptsChange(std::size_t removedUnits, const std::string& replacement) const;
    void reportChange();

    EditBoxBridgeOwner* _owner;
    Rect _frame;
    std::string _text;
    std::string _markedText;
    std::string _placeHolder;
    std::string _fontName;
    float _fontSize = 0.0f;
    Color4B _textColor;
    bool _visible = false;
    bool _editState = false;
    bool _multiLine = true;
    int _dataInputMode = 5;
    int _keyboardReturnType = 0;
    KeyboardType _keyboardType = KeyboardType::DEFAULT;
    ReturnKey _returnKey = ReturnKey::DEFAULT;
    bool _secure = false;
    bool _autocorrectionOff = false;
    Capitalization _capitalization = Capitalization::SENTENCES;
    KeyboardMoveHandler _keyboardMoveHandler;
};

} // namespace engine::ui
