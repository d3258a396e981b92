// Text fields over SDL2 text input.
#include "engine/platform/linux/CCUIEditBoxImplLinux.h"

#include "engine/core/CCStringUtils.h"

#include <SDL.h>

#include <cmath>

namespace engine::ui {

namespace {

// Keeps text fields in memory, feeds them from SDL text input and reports edits to their owners.
// g_focused points, without owning it, at the one field being edited: openKeyboard sets it,
// closeKeyboard and the destructor clear it, and handleSDLEvent and pressedAt act on it. Typing,
// pasting and backspace pass acceptsChange before _text changes, and reportChange then tells the
// owner. Text still being composed is held apart in _markedText.
UIEditBoxImplLinux* g_focused = nullptr;

// UTF-16 length of UTF-8 text, or -1 when it is not valid UTF-8.
long utf16Length(const std::string& utf8)
{
    std::u16string u16;
    if (!StringUtils::utf8ToUtf16(utf8, u16))
        return -1;
    // Counts units, not characters: "é" gives 1, an emoji outside the basic plane gives 2.
    return static_cast<long>(u16.size());
}

// Byte length of the last code point of valid UTF-8 text.
std::size_t lastCodePointBytes(const std::string& s)
{
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For "a€", bytes 61 E2 82 AC,
    // n goes from 1 to 3 and stops at E2. Empty text would give 1, so the caller must rule it out
    // first.
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

void startTextInput()
{
    // Without SDL's video subsystem the three text input helpers do nothing, while the field's own
    // state and callbacks work as usual.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StartTextInput();
}

void placeTextInput(const Rect& frame)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Rect rect { static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
        static_cast<int>(frame.size.width), static_cast<int>(frame.size.height) };
    SDL_SetTextInputRect(&rect);
}

void stopTextInput()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
}

} // namespace

UIEditBoxImplLinux::UIEditBoxImplLinux(const Rect& frame, EditBoxBridgeOwner* owner)
    : _owner(owner)
    , _frame(frame)
    , _textColor(255, 255, 255, 255)
{
}

UIEditBoxImplLinux::~UIEditBoxImplLinux()
{
    // Clears the shared pointer so that later events do not reach a destroyed field. The owner
    // gets no ended report on this path.
    if (g_focused == this) {
        g_focused = nullptr;
        stopTextInput();
    }
}

// Sets the line mode and keyboard type, then applies the stored flag and return type again. With
// the initial flag of 5, the first call changes the capitalisation from SENTENCES to NONE.
void UIEditBoxImplLinux::setInputMode(int inputMode)
{
    _multiLine = inputMode == 0;
    switch (inputMode) {
    case 1:
        _keyboardType = KeyboardType::EMAIL_ADDRESS;
        break;
    case 2:
    case 5:
        _keyboardType = KeyboardType::DECIMAL_PAD;
        break;
    case 3:
        _keyboardType = KeyboardType::PHONE_PAD;
        break;
    case 4:
        _keyboardType = KeyboardType::URL;
        break;
    case 7:
        _keyboardType = KeyboardType::ASCII_CAPABLE;
        break;
    default:
        _keyboardType = KeyboardType::DEFAULT;
        break;
    }
    // A new control keeps the stored flag and return key.
    setInputFlag(_dataInputMode);
    setReturnType(_keyboardReturnType);
}

// Traits add up across calls: flag 0 followed by flag 3 leaves a secure field that capitalises
// sentences.
void UIEditBoxImplLinux::setInputFlag(int inputFlag)
{
    _dataInputMode = inputFlag;
    switch (inputFlag) {
    case 0:
        _secure = true;
        break;
    case 1:
        _autocorrectionOff = true;
        break;
    case 2:
        _capitalization = Capitalization::WORDS;
        break;
    case 3:
        _capitalization = Capitalization::SENTENCES;
        break;
    case 4:
        _capitalization = Capitalization::ALL_CHARACTERS;
        break;
    case 5:
        _capitalization = Capitalization::NONE;
        break;
    default:
        break;
    }
}

void UIEditBoxImplLinux::setReturnType(int returnType)
{
    _keyboardReturnType = returnType;
    switch (returnType) {
    case 1:
        _returnKey = ReturnKey::DONE;
        break;
    case 2:
        _returnKey = ReturnKey::SEND;
        break;
    case 3:
        _returnKey = ReturnKey::SEARCH;
        break;
    case 4:
        _returnKey = ReturnKey::GO;
        break;
    default:
        _returnKey = ReturnKey::DEFAULT;
        break;
    }
}

// Neither checks the length limit nor reports to the owner, so the text can be longer than the
// limit afterwards.
void UIEditBoxImplLinux::setText(const std::string& text)
{
    if (text != _text)
        _text = text;
}

std::string UIEditBoxImplLinux::getText() const
{
    static const std::string kObjectReplacement = "\xEF\xBF\xBC"; // U+FFFC
    std::string out = _text;
    // The search resumes at pos because erasing moves the following text there, so adjacent
    // markers are found too.
    for (auto pos = out.find(kObjectReplacement); pos != std::string::npos; pos = out.find(kObjectReplacement, pos))
        out.erase(pos, kObjectReplacement.size());
    return out;
}

void UIEditBoxImplLinux::setFont(const std::string& name, float size)
{
    _fontName = name;
    if (size == -1.0f)
        size = _frame.size.height * 2.0f / 3.0f;
    // Fractions are dropped, not rounded: a frame 40 high with size -1 gives 26.67, stored as 26.
    _fontSize = std::trunc(size);
}

void UIEditBoxImplLinux::updateFrame(const Rect& frame)
{
    _frame = frame;
    if (g_focused == this)
        placeTextInput(_frame);
}

void UIEditBoxImplLinux::doAnimationWhenKeyboardMove(float duration, float distance)
{
    if ((distance < 0.0f || _editState) && _keyboardMoveHandler)
        _keyboardMoveHandler(duration, distance);
}

void UIEditBoxImplLinux::openKeyboard()
{
    // The previous field closes first, so its owner hears the end before this one's hears the
    // beginning. It must also come before startTextInput, since closing turns SDL text input off.
    if (g_focused && g_focused != this)
        g_focused->closeKeyboard();
    _visible = true;
    if (_editState)
        return;
    g_focused = this;
    _markedText.clear();
    startTextInput();
    placeTextInput(_frame);
    // Set before the owner is told, so edits made from inside the callback are accepted.
    _editState = true;
    if (_owner)
        _owner->editBoxEditingDidBegin();
}

void UIEditBoxImplLinux::closeKeyboard()
{
    if (g_focused == this) {
        g_focused = nullptr;
        stopTextInput();
    }
    // A second close stops here, so an edit is reported as ended only once. Text still being
    // composed is dropped, not committed.
    if (!_editState)
        return;
    _editState = false;
    _markedText.clear();
    if (_owner)
        _owner->editBoxEditingDidEnd(_text);
}

// Decides whether replacing removedUnits UTF-16 units with the replacement keeps to the owner's
// limit. Without an owner, or with a negative limit, only the encoding is checked.
bool UIEditBoxImplLinux::acceptsChange(std::size_t removedUnits, const std::string& replacement) const
{
    const long added = utf16Length(replacement);
    if (added < 0)
        return false; // not valid UTF-8: never let it into the text
    const int maxLength = _owner ? _owner->getMaxLength() : -1;
    if (maxLength < 0)
        return true;
    const long current = utf16Length(_text);
    if (current < 0 || static_cast<long>(removedUnits) > current)
        return false;
    // An edit that does not lengthen the text is always allowed, so text set longer than the
    // limit can still be shortened.
    if (added <= static_cast<long>(removedUnits))
        return true;
    // With a limit of 5 and 4 units present, an emoji of 2 units makes 6 and is refused whole.
    return current + added - static_cast<long>(removedUnits) <= maxLength;
}

void UIEditBoxImplLinux::reportChange()
{
    if (!_markedText.empty())
        return;
    const int maxLength = _owner ? _owner->getMaxLength() : -1;
    // Matters when setText stored more than the limit: with 10 units and a limit of 5, one
    // backspace leaves 9, and the text is then cut to 5 before the owner hears of it.
    if (maxLength >= 0) {
        std::u16string u16;
        if (StringUtils::utf8ToUtf16(_text, u16) && u16.size() > static_cast<std::size_t>(maxLength)) {
            // For "ab" plus an emoji and a limit of 3, the third unit is a high surrogate, so keep
            // drops to 2 and "ab" remains.
            std::size_t keep = static_cast<std::size_t>(maxLength);
            // Never split a surrogate pair.
            if (keep > 0 && u16[keep - 1] >= 0xD800 && u16[keep - 1] <= 0xDBFF)
                --keep;
            u16.resize(keep);
            std::string cut;
            if (StringUtils::utf16ToUtf8(u16, cut))
                _text = cut;
        }
    }
    if (_owner)
        _owner->editBoxEditingChanged(_text);
}

void UIEditBoxImplLinux::insertText(const std::string& utf8)
{
    if (!_editState || utf8.empty())
        return;
    // Committed text replaces whatever was being composed.
    _markedText.clear();
    // The desktop keyboard has no shift the field can set, so a field that capitalises every
    // character does it to what arrives.
    std::string typed = utf8;
    // Only ASCII letters change. Bytes of multi-byte characters are outside a to z, so the
    // encoding stays intact and the length is the same.
    if (_capitalization == Capitalization::ALL_CHARACTERS)
        for (char& c : typed)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    if (!acceptsChange(0, typed))
        return;
    // There is no caret: text is added at the end, and deleteBackward removes from the end.
    _text += typed;
    reportChange();
}

void UIEditBoxImplLinux::setMarkedText(const std::string& utf8)
{
    if (!_editState)
        return;
    _markedText = utf8;
}

void UIEditBoxImplLinux::deleteBackward()
{
    // During composition backspace leaves the committed text alone.
    if (!_editState || !_markedText.empty() || _text.empty())
        return;
    // Removes one code point, not one visible character: "e" with a combining accent loses just
    // the accent.
    const std::size_t bytes = lastCodePointBytes(_text);
    const long removedUnits = utf16Length(_text.substr(_text.size() - bytes));
    if (removedUnits < 0 || !acceptsChange(static_cast<std::size_t>(removedUnits), ""))
        return;
    _text.erase(_text.size() - bytes);
    reportChange();
}

void UIEditBoxImplLinux::pressReturn()
{
    if (!_editState)
        return;
    // The newline goes through insertText and so counts towards the limit.
    if (_multiLine)
        insertText("\n");
    else
        closeKeyboard();
}

UIEditBoxImplLinux* UIEditBoxImplLinux::getFocusedField()
{
    return g_focused;
}

void UIEditBoxImplLinux::pressedAt(const Vec2& point)
{
    // A press inside the frame changes nothing here, nor does it open a field.
    if (g_focused != nullptr && !g_focused->_frame.containsPoint(point))
        g_focused->closeKeyboard();
}

bool UIEditBoxImplLinux::handleSDLEvent(const void* sdlEvent)
{
    // Read once, because pressReturn can close the field and clear g_focused during the call.
    UIEditBoxImplLinux* field = g_focused;
    if (!field || !sdlEvent)
        return false;
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    switch (event->type) {
    case SDL_TEXTINPUT:
        field->insertText(event->text.text);
        return true;
    case SDL_TEXTEDITING:
        field->setMarkedText(event->edit.text);
        return true;
    case SDL_KEYDOWN:
        switch (event->key.keysym.sym) {
        case SDLK_BACKSPACE:
            field->deleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            field->pressReturn();
            return true;
        // A plain v is passed on as a key, and its character arrives separately as SDL_TEXTINPUT.
        // Ctrl+V is consumed even when no clipboard text is returned.
        case SDLK_v:
            if (event->key.keysym.mod & KMOD_CTRL) {
                if (char* clip = SDL_GetClipboardText()) {
                    // SDL allocates the clipboard text, so it is freed here once insertText has
                    // worked on its own string copy.
                    field->insertText(clip);
                    SDL_free(clip);
                }
                return true;
            }
            return false;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace engine::ui
