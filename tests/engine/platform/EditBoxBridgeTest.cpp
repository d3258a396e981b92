// The desktop text field (event order, the UTF-16 length limit, composition, return key, the
// input-mode, flag and return-type tables) and SDL keys and mouse turned into engine events. Text
// and keys are injected; no window is needed.
#include "engine/platform/linux/CCUIEditBoxImplLinux.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::ui::EditBoxBridgeOwner;
using engine::ui::UIEditBoxImplLinux;
using Log = std::vector<std::string>;

// Turns each callback into one string in a shared log, so a single vector comparison checks which
// reports came, in what order and with what text. getMaxLength writes nothing to the log, so the
// field may ask for the limit at any time without disturbing it.
class Owner : public EditBoxBridgeOwner {
public:
    void editBoxEditingDidBegin() override { log.push_back("began"); }
    void editBoxEditingChanged(const std::string& text) override { log.push_back("changed:" + text); }
    void editBoxEditingDidEnd(const std::string& text) override { log.push_back("ended:" + text); }
    int getMaxLength() override { return maxLength; }

    Log log;
    // -1 stands for no limit: the tests that leave it alone expect inserted text to arrive uncut.
    int maxLength = -1;
};

class EditBox : public ::testing::Test {
protected:
    // Must stay declared before field, which is built with its address. Members are destroyed in
    // reverse order, so the owner also outlives the field.
    Owner owner;
    UIEditBoxImplLinux field { Rect(0, 0, 200, 40), &owner };
};

TEST_F(EditBox, BeganChangedEndedInOrder)
{
    // Mode 6 is a single-line mode, and the end of this test depends on it: pressReturn closes the
    // edit here, while in mode 0 it would add a line break.
    field.setInputMode(6);
    field.setReturnType(1);
    field.insertText("ignored"); // not editing yet
    field.openKeyboard();
    field.insertText("ab");
    field.deleteBackward();
    field.insertText("é");
    field.pressReturn();
    // One report per accepted edit, each with the whole text after it and not just the change. The
    // early insert left no trace in the text either, or the first report would read
    // "changed:ignoredab".
    EXPECT_EQ(owner.log, (Log { "began", "changed:ab", "changed:a", "changed:aé", "ended:aé" }));
    EXPECT_FALSE(field.isEditState());
    // The focused field is static state shared by all fields, so ending an edit has to clear it as
    // well as the field's own edit flag.
    EXPECT_EQ(UIEditBoxImplLinux::getFocusedField(), nullptr);
}

TEST_F(EditBox, LengthLimitInUtf16UnitsRefusesWholeEdits)
{
    owner.maxLength = 10;
    field.setInputMode(6);
    field.openKeyboard();
    field.insertText("0123456789");
    field.insertText("x");
    EXPECT_EQ(field.getText(), "0123456789") << "an eleventh character is refused";
    field.deleteBackward();
    field.deleteBackward();
    // Two deletions leave 8 units, and 8 + 3 = 11 is over 10. The field does not fill the two free
    // places with "ab"; it drops the insert entirely.
    field.insertText("abc");
    EXPECT_EQ(field.getText(), "01234567") << "a paste that would exceed is refused whole";
    // 8 + 2 = 10 lands exactly on the limit and is accepted. Counted as four UTF-8 bytes it would
    // come to 12 and be refused.
    field.insertText("\xF0\x9F\x98\x80"); // one emoji: two UTF-16 units
    EXPECT_EQ(field.getText(), "01234567\xF0\x9F\x98\x80");
    field.deleteBackward();
    EXPECT_EQ(field.getText(), "01234567") << "backspace removes the whole code point";
    // 0xC3 opens a two-byte UTF-8 sequence, and here its second byte is absent. With 8 of 10 units
    // used there is room, so the refusal is due to the encoding and not to the length.
    field.insertText(std::string("\xC3", 1));
    EXPECT_EQ(field.getText(), "01234567") << "invalid UTF-8 never enters the text";
}

TEST_F(EditBox, NothingReportedWhileComposing)
{
    owner.maxLength = 3;
    field.openKeyboard();
    field.setMarkedText("にほ");
    // During composition a backspace must not reach the owner, so the log still holds only
    // "began".
    field.deleteBackward();
    EXPECT_EQ(owner.log, (Log { "began" }));
    field.setMarkedText("にほん");
    // Committing replaces the marked text instead of adding to it. Three composed units plus two
    // committed ones would be 5, over the limit of 3, yet the insert is accepted and reported
    // once.
    field.insertText("日本");
    EXPECT_EQ(owner.log, (Log { "began", "changed:日本" }));
    EXPECT_TRUE(field.getMarkedText().empty());
}

TEST_F(EditBox, EngineTextIsTrimmedOnTheNextReportAndObjectReplacementHidden)
{
    // The literal is split before the c because c is a hex digit: written together, the escape
    // \xBC would swallow it.
    field.setText("ab\xEF\xBF\xBC" "c");
    EXPECT_EQ(field.getText(), "abc");
    owner.maxLength = 2;
    field.setText("abcd");
    field.openKeyboard();
    // Backspace turns "abcd" into "abc", which is still 3 units against a limit of 2. The edit
    // goes through because it shortens the text, and the cut to "ab" happens before the owner is
    // told.
    field.deleteBackward();
    EXPECT_EQ(owner.log.back(), "changed:ab") << "shortening is allowed, then the text is cut to the limit";
}

TEST_F(EditBox, MultiLineReturnInsertsLineBreak)
{
    // Of the modes tested here, 0 is the one that gives a multi-line control, where return is
    // ordinary input and the edit stays open.
    field.setInputMode(0);
    EXPECT_TRUE(field.isMultiLine());
    field.openKeyboard();
    field.insertText("a");
    field.pressReturn();
    EXPECT_TRUE(field.isEditState());
    EXPECT_EQ(field.getText(), "a\n");
    field.closeKeyboard();
    // The second close finds no edit in progress and must stay silent, so callers may close
    // without checking the state first.
    field.closeKeyboard();
    EXPECT_EQ(owner.log, (Log { "began", "changed:a", "changed:a\n", "ended:a\n" })) << "ended only once";
}

TEST_F(EditBox, OpeningAnotherFieldEndsTheFirst)
{
    Owner other;
    UIEditBoxImplLinux second(Rect(0, 50, 200, 40), &other);
    field.openKeyboard();
    // Only one field can hold the focus. Opening the second ends the first through its own owner,
    // with the empty text it had, and then takes the focus over.
    second.openKeyboard();
    EXPECT_EQ(owner.log, (Log { "began", "ended:" }));
    EXPECT_EQ(UIEditBoxImplLinux::getFocusedField(), &second);
}

TEST_F(EditBox, APressOutsideTheFieldEndsItsEditOnlyThere)
{
    // press point (frame units, top left), still editing after it
    const struct {
        // The frame set below spans x 20 to 220 and y 50 to 90. (20, 70) lies on its left edge and
        // (219, 89) just inside the far corner. (20, 20) is above it but within the frame the
        // field was built with, so that case fails if updateFrame is not honoured.
        engine::Vec2 at;
        bool editing;
    } cases[] = {
        { engine::Vec2(20, 70), true }, // the field's own frame
        { engine::Vec2(219, 89), true },
        { engine::Vec2(20, 20), false },
        { engine::Vec2(250, 70), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // Log and text are reset for each case, because the fixture's field and owner are shared
        // by the whole loop and back() must belong to this case.
        owner.log.clear();
        field.openKeyboard();
        field.updateFrame(Rect(20, 50, 200, 40));
        field.insertText("ab");
        UIEditBoxImplLinux::pressedAt(c.at);
        EXPECT_EQ(field.isEditState(), c.editing);
        if (!c.editing) {
            EXPECT_EQ(owner.log.back(), "ended:" + field.getText());
        }
        // Ends the edit in the cases where the press left it open; where the press already ended
        // it, this does nothing more.
        field.closeKeyboard();
        field.setText("");
    }
    // With nothing being edited a press is nobody's.
    UIEditBoxImplLinux::pressedAt(engine::Vec2(0, 0));
    EXPECT_EQ(UIEditBoxImplLinux::getFocusedField(), nullptr);
}

TEST_F(EditBox, AFieldThatCapitalisesEveryCharacterDoesSoToTypedAndPastedText)
{
    // input flag, typed, text
    const struct {
        // Flag 4 changes the text itself, and only the ASCII letters: the digit and the two-byte é
        // pass unchanged. Flag 2 sets word capitalisation as a keyboard trait, so "ab" stays as
        // typed.
        int flag;
        const char* typed;
        const char* text;
    } cases[] = {
        { 4, "ab3x\xC3\xA9", "AB3X\xC3\xA9" },
        { 5, "ab3x", "ab3x" },
        { 2, "ab", "ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // A new field for each case, since flags add up on a field and an earlier one would still
        // act.
        UIEditBoxImplLinux one(Rect(0, 0, 200, 40), &owner);
        one.setInputMode(7);
        one.setInputFlag(c.flag);
        one.openKeyboard();
        one.insertText(c.typed);
        EXPECT_EQ(one.getText(), c.text);
    }
}

TEST_F(EditBox, KeyboardMovesFontSizeAndControlSwitch)
{
    std::vector<float> moves;
    field.setKeyboardMoveHandler([&](float, float distance) { moves.push_back(distance); });
    // Dropped, because a positive distance counts only during an edit. The same call with -30 gets
    // through with no edit open, and 40 does once the keyboard is opened.
    field.doAnimationWhenKeyboardMove(0.25f, 30);
    field.doAnimationWhenKeyboardMove(0.25f, -30);
    field.openKeyboard();
    field.doAnimationWhenKeyboardMove(0.25f, 40);
    EXPECT_EQ(moves, (std::vector<float> { -30, 40 })) << "rising only while editing, falling always";

    // A negative size is derived from the frame height: 40 * 2 / 3 = 26.67, cut down to 26 and not
    // rounded to 27. An explicit size is cut the same way, 17.9 to 17.
    field.setFont("", -1);
    EXPECT_EQ(field.getFontSize(), 26.0f) << "two thirds of the 40-point frame, whole points";
    field.setFont("Arial", 17.9f);
    EXPECT_EQ(field.getFontSize(), 17.0f);

    field.setInputMode(6);
    field.setText("kept");
    field.setPlaceHolder("hint");
    // Going from mode 6 to mode 0 changes the kind of control, so text and placeholder have to be
    // carried across.
    field.setInputMode(0);
    EXPECT_TRUE(field.isMultiLine());
    EXPECT_EQ(field.getText(), "kept");
    EXPECT_EQ(field.getPlaceHolder(), "hint");
}

TEST(EditBoxTables, ModesFlagsAndReturnKeys)
{
    using KT = UIEditBoxImplLinux::KeyboardType;
    using RK = UIEditBoxImplLinux::ReturnKey;
    // Modes 2 and 5 share one keyboard, and an unknown mode such as -3 falls back to the default
    // one without becoming multi-line. The null owner shows that these setters work without one.
    const std::pair<int, KT> modes[] = { { 0, KT::DEFAULT }, { 1, KT::EMAIL_ADDRESS }, { 2, KT::DECIMAL_PAD },
        { 3, KT::PHONE_PAD }, { 4, KT::URL }, { 5, KT::DECIMAL_PAD }, { 6, KT::DEFAULT }, { 7, KT::ASCII_CAPABLE },
        { -3, KT::DEFAULT } };
    for (const auto& [mode, type] : modes) {
        UIEditBoxImplLinux f(Rect(), nullptr);
        f.setInputMode(mode);
        EXPECT_EQ(f.getKeyboardType(), type) << mode;
        EXPECT_EQ(f.isMultiLine(), mode == 0) << mode;
    }
    // 9 is outside the table and falls back to DEFAULT.
    const std::pair<int, RK> keys[] = { { 0, RK::DEFAULT }, { 1, RK::DONE }, { 2, RK::SEND }, { 3, RK::SEARCH },
        { 4, RK::GO }, { 9, RK::DEFAULT } };
    for (const auto& [type, key] : keys) {
        UIEditBoxImplLinux f(Rect(), nullptr);
        f.setReturnType(type);
        EXPECT_EQ(f.getReturnKey(), key) << type;
    }

    UIEditBoxImplLinux f(Rect(), nullptr);
    f.setInputFlag(0);
    f.setInputFlag(2);
    EXPECT_TRUE(f.isSecureTextEntry()) << "a later flag does not undo an earlier one";
    EXPECT_EQ(f.getCapitalization(), UIEditBoxImplLinux::Capitalization::WORDS);
    f.setReturnType(1);
    // Modes 0 and 7 force a change to multi-line and back, so the return key set before them has
    // to survive two control changes.
    f.setInputMode(0);
    f.setInputMode(7);
    EXPECT_EQ(f.getReturnKey(), RK::DONE) << "a new control keeps the return key";
    EXPECT_EQ(f.getDataInputMode(), 2);
}

} // namespace

#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/platform/linux/CCInputLinux.h"

#include <SDL.h>

#include <cstdio>

namespace {

TEST(DesktopKeys, SdlKeyCodesMapToEngineKeys)
{
    using K = engine::EventKeyboard::KeyCode;
    // SDL key codes of printable keys are their characters; escape is 27, return 13.
    const std::pair<int, K> cases[] = { { 'a', K::KEY_A }, { 'z', K::KEY_Z }, { '0', K::KEY_0 }, { '9', K::KEY_9 },
        { 27, K::KEY_ESCAPE }, { 13, K::KEY_ENTER }, { ' ', K::KEY_SPACE }, { 0x7FFF, K::KEY_NONE } };
    for (const auto& [sdl, key] : cases)
        EXPECT_EQ(engine::keyCodeFromSDL(sdl), key) << sdl;
    // A null event is reported as not handled, and the null dispatcher passed with it is not
    // needed.
    EXPECT_FALSE(engine::dispatchSDLInputEvent(nullptr, nullptr));
}

TEST(DesktopKeys, SdlKeysAndMouseReachListenersAndTypingGoesToTheFocusedField)
{
    using engine::EventMouse;
    auto* dispatcher = new engine::EventDispatcher();
    dispatcher->setEnabled(true);
    // The listeners capture this by reference, so it is declared ahead of them and stays alive
    // until after the dispatcher is released.
    Log seen;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        seen.push_back(code == engine::EventKeyboard::KeyCode::KEY_A ? "press:a" : "press:?");
    };
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode, engine::Event*) { seen.push_back("release"); };
    // Fixed priority ties the listener to no node, so the test needs no scene.
    dispatcher->addListenerWithFixedPriority(keys, 1);
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* e) {
        seen.push_back(std::string("down:") + (e->getMouseButton() == EventMouse::MouseButton::BUTTON_RIGHT ? "right" : "?")
            + ":" + std::to_string(static_cast<int>(e->getCursorX())) + "," + std::to_string(static_cast<int>(e->getCursorY())));
    };
    mouse->onMouseMove = [&](EventMouse*) { seen.push_back("move"); };
    dispatcher->addListenerWithFixedPriority(mouse, 1);

    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    EXPECT_TRUE(engine::dispatchSDLInputEvent(&e, dispatcher));
    // Key down and key up use the same union member, so the key code set above still holds and
    // only the type changes.
    e.type = SDL_KEYUP;
    EXPECT_TRUE(engine::dispatchSDLInputEvent(&e, dispatcher));
    // SDL_Event is a union. Clearing it before another member is used keeps bytes of the key event
    // from being read as mouse fields.
    e = SDL_Event {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    // The listener is expected to see 12,34, so the position arrives as SDL gave it, with y not
    // flipped.
    e.button.x = 12;
    e.button.y = 34;
    EXPECT_TRUE(engine::dispatchSDLInputEvent(&e, dispatcher));
    e = SDL_Event {};
    e.type = SDL_MOUSEMOTION;
    EXPECT_TRUE(engine::dispatchSDLInputEvent(&e, dispatcher));
    EXPECT_EQ(seen, (Log { "press:a", "release", "down:right:12,34", "move" }));

    // While a field is editing, typing and its editing keys are the field's, not the listeners'.
    Owner owner;
    UIEditBoxImplLinux field(Rect(0, 0, 100, 20), &owner);
    field.setInputMode(6);
    field.openKeyboard();
    e = SDL_Event {};
    e.type = SDL_TEXTINPUT;
    // SDL carries typed text in a fixed array inside the event, so the copy is bounded by its size
    // and ends with a null.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "hi");
    EXPECT_TRUE(engine::dispatchSDLInputEvent(&e, dispatcher));
    e = SDL_Event {};
    e.type = SDL_KEYDOWN;
    // In single-line mode this ends the edit, which is why "ended:hi" follows. A Return sent after
    // that would find no field editing.
    e.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(engine::dispatchSDLInputEvent(&e, dispatcher));
    EXPECT_EQ(owner.log, (Log { "began", "changed:hi", "ended:hi" }));
    // Still the four entries from before the edit: neither the typed text nor Return reached the
    // listeners.
    EXPECT_EQ(seen.size(), 4u);
    dispatcher->release();
}

} // namespace
