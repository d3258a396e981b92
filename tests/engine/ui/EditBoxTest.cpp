// The edit box over the real desktop text field with injected text: delegate order, maximum
// length, composing text, labels, passwords, a disabled box, keyboard avoidance; and what it draws.
#include "engine/ui/UIEditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/CCCamera.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBoxImplLinux.h"
#include "engine/ui/UIScale9Sprite.h"
#include "tests/engine/extension/ExtensionTestSupport.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;
using engine::ui::EditBox;

namespace {

// Writes every callback into one list of strings, so that a single comparison checks the order,
// the number of calls and the text passed along.
class Recorder : public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("began"); }
    // Reads the text from the box during the callback, which also checks that the box is already
    // up to date when the end of the edit is announced.
    void editBoxEditingDidEnd(EditBox* box) override { log.push_back(std::string("ended ") + box->getText()); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
    std::vector<std::string> log;
};

// The cast gives null if the box runs on another platform's implementation. The callers use the
// result unchecked, so these tests need the Linux one.
ui::EditBoxImplLinux* implOf(EditBox* box)
{
    return dynamic_cast<ui::EditBoxImplLinux*>(box->getImpl());
}
ui::UIEditBoxImplLinux* fieldOf(EditBox* box)
{
    return implOf(box)->getField();
}

class EditBoxTest : public extensiontest::ExtensionTest {
protected:
    // With the anchor at its lower left corner the box covers x 50 to 250 and y 50 to 90. The
    // touch at (60, 60) and the keyboard heights in the tests below depend on these numbers.
    EditBox* makeBox()
    {
        EditBox* box = EditBox::create(Size(200, 40), ui::Scale9Sprite::create());
        box->setDelegate(&recorder);
        box->setAnchorPoint(Vec2::ZERO);
        box->setPosition(Vec2(50, 50));
        root->addChild(box);
        return box;
    }
    Recorder recorder;
};

TEST_F(EditBoxTest, DelegateHearsBeganChangedEndedReturnInOrder)
{
    EditBox* box = makeBox();
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    // Calls the box's touch handler directly with ENDED, the event that opens the edit, so no
    // camera or hit test is involved.
    box->touchDownAction(box, ui::Widget::TouchEventType::ENDED);
    ui::UIEditBoxImplLinux* field = fieldOf(box);
    ASSERT_TRUE(field->isEditState());
    field->insertText("h");
    field->insertText("i");
    field->deleteBackward();
    field->pressReturn();
    // Deleting is reported like typing, with the whole remaining text. The end of the edit comes
    // before the return event, so a delegate that acts on return finds the edit finished.
    EXPECT_EQ(recorder.log,
        (std::vector<std::string> { "began", "changed h", "changed hi", "changed h", "ended h", "return" }));
    EXPECT_STREQ(box->getText(), "h");
    EXPECT_FALSE(field->isEditState());
}

TEST_F(EditBoxTest, MaximumLengthCountsUtf16UnitsAndComposingTextIsUnreported)
{
    EditBox* box = makeBox();
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setMaxLength(3);
    box->touchDownAction(box, ui::Widget::TouchEventType::ENDED);
    ui::UIEditBoxImplLinux* field = fieldOf(box);
    // The units matter here: this character is four UTF-8 bytes, two UTF-16 units and one code
    // point. Counted in bytes it would not fit into 3 at all; counted in code points the next
    // insert of "ab" would make 1 + 2 = 3 and pass.
    field->insertText("\xF0\x9D\x84\x9E"); // U+1D11E: two UTF-16 units
    field->insertText("ab"); // would make four
    field->insertText("a");
    // Composing text is put in and taken out again without a commit, so neither call may reach the
    // delegate.
    field->setMarkedText("ka");
    field->setMarkedText("");
    // The last expected string is written as two literals because a hex escape takes in every hex
    // digit that follows: "\x9Ea" would be read as one escape.
    EXPECT_EQ(recorder.log,
        (std::vector<std::string> { "began", "changed \xF0\x9D\x84\x9E",
            "changed \xF0\x9D\x84\x9E"
            "a" }));
}

TEST_F(EditBoxTest, LabelsPlaceholderAndPasswordBullets)
{
    // The two labels take turns: the placeholder shows while the text is empty and the text label
    // otherwise. Every setText has to switch both.
    EditBox* box = makeBox();
    box->setPlaceHolder("name");
    ui::EditBoxImplLinux* impl = implOf(box);
    EXPECT_TRUE(impl->getPlaceHolderLabel()->isVisible());
    EXPECT_FALSE(impl->getLabel()->isVisible());

    box->setText("bob");
    EXPECT_TRUE(impl->getLabel()->isVisible());
    EXPECT_FALSE(impl->getPlaceHolderLabel()->isVisible());
    EXPECT_EQ(impl->getLabel()->getString(), "bob");

    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("abc");
    // Each group of three bytes is one bullet, so "abc" shows as three bullets and the label never
    // holds the password itself.
    EXPECT_EQ(impl->getLabel()->getString(), "\xe2\x97\x8f\xe2\x97\x8f\xe2\x97\x8f");
    box->setText("");
    // An empty text brings the placeholder back even with the password flag still set.
    EXPECT_TRUE(impl->getPlaceHolderLabel()->isVisible());

    box->setText("\xc3\xa9"); // one character of two bytes
    EXPECT_EQ(impl->getLabel()->getString(), "\xe2\x97\x8f\xe2\x97\x8f");
}

// A text set while the field is edited (the game cuts a nickname to its length so) stays off the
// screen until the edit ends: the field's own label draws what is typed from then on.
TEST_F(EditBoxTest, ATextSetWhileEditingShowsOnlyOnceTheEditEnds)
{
    EditBox* box = makeBox();
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setPlaceHolder("name");
    box->touchDownAction(box, ui::Widget::TouchEventType::ENDED);
    ASSERT_TRUE(fieldOf(box)->isEditState());
    fieldOf(box)->insertText("abcdef");
    // The text is replaced during the edit. The box takes it over, but its inactive label must
    // stay hidden, or two labels would be drawn on top of each other.
    box->setText("abcde");
    ui::EditBoxImplLinux* impl = implOf(box);
    EXPECT_FALSE(impl->getLabel()->isVisible()) << "the inactive label drawn under the typing";
    EXPECT_FALSE(impl->getPlaceHolderLabel()->isVisible());
    // Ending the edit makes the label visible, and it shows the text set by code, "abcde", not the
    // longer one that was typed.
    fieldOf(box)->closeKeyboard();
    EXPECT_TRUE(impl->getLabel()->isVisible());
    EXPECT_EQ(impl->getLabel()->getString(), "abcde");
}

TEST_F(EditBoxTest, NewBoxIsMultiLineUntilAModeIsSet)
{
    EditBox* box = makeBox();
    // The field starts out multi-line although the box already reports SINGLE_LINE; only a call of
    // setInputMode brings them together. Tests that rely on single-line typing therefore set the
    // mode explicitly, even to the value it seems to have.
    EXPECT_TRUE(fieldOf(box)->isMultiLine());
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    box->setInputMode(EditBox::InputMode::ASCII_CAPABLE);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    EXPECT_FALSE(fieldOf(box)->isMultiLine());
    EXPECT_EQ(fieldOf(box)->getKeyboardType(), ui::UIEditBoxImplLinux::KeyboardType::ASCII_CAPABLE);
    EXPECT_EQ(fieldOf(box)->getReturnKey(), ui::UIEditBoxImplLinux::ReturnKey::DONE);
}

TEST_F(EditBoxTest, DisabledBoxOpensNothing)
{
    Camera* camera = Camera::createOrthographic(320, 480, -1024, 1024);
    camera->retain();
    // No scene is being visited here, so the test supplies the camera that the touch handling
    // works with.
    Camera::setVisitingCamera(camera);
    EditBox* box = makeBox();
    box->setEnabled(false);
    // The point lies inside the box, so only the enabled flag can explain why the same touch is
    // refused first and accepted afterwards.
    Touch* t = touchAt(0, 60, 60);
    EXPECT_FALSE(box->onTouchBegan(t, nullptr));
    box->setEnabled(true);
    ASSERT_TRUE(box->onTouchBegan(t, nullptr));
    box->onTouchEnded(t, nullptr);
    // The visiting camera is global state and is cleared before the camera is released, so that
    // later tests do not find a dangling pointer.
    Camera::setVisitingCamera(nullptr);
    camera->release();
    EXPECT_EQ(recorder.log, (std::vector<std::string> { "began" }));
}

TEST_F(EditBoxTest, KeyboardMovesTheViewOnlyWhenItCoversTheBoxAndBackOnce)
{
    EditBox* box = makeBox(); // world y 50..90
    std::vector<float> moves;
    // Records just the distance of each move; the first argument is ignored.
    fieldOf(box)->setKeyboardMoveHandler([&moves](float, float distance) { moves.push_back(distance); });
    box->touchDownAction(box, ui::Widget::TouchEventType::ENDED);

    IMEKeyboardNotificationInfo far;
    // The box starts at y 50 and the keyboard ends at 40, which leaves 10 points free. As the show
    // moved nothing, the hide must not move anything back either.
    far.end = Rect(0, 0, 320, 40); // top at 40: more than 4 points below the box
    box->keyboardWillShow(far);
    box->keyboardWillHide(far);
    EXPECT_TRUE(moves.empty()) << "nothing moved, nothing moved back";

    IMEKeyboardNotificationInfo near;
    // The keyboard now reaches 70, which is 20 above the box's lower edge. With the 4 points of
    // clearance the view moves by 70 - 50 + 4 = 24.
    near.end = Rect(0, 0, 320, 70);
    box->keyboardWillShow(near);
    box->keyboardWillHide(near);
    // The second hide must find nothing left to undo; otherwise the view would drop by another 24.
    box->keyboardWillHide(near);
    EXPECT_EQ(moves, (std::vector<float> { 24.0f, -24.0f }));
}

// ---------------------------------------------------------------------------------------------
// drawn

class EditBoxDrawTest : public scenetest::SceneGLTest {
protected:
    // Pixels within the box's rectangle close to the colour.
    int countNear(const testsupport::Frame& frame, testsupport::Rgba c, int tolerance = 40)
    {
        int n = 0;
        // The ranges repeat the rectangle of the box in the test below, 300 x 60 at (100, 100).
        // Whoever moves or resizes that box has to change them too.
        for (int y = 100; y < 160; ++y) {
            for (int x = 100; x < 400; ++x) {
                const testsupport::Rgba p = frame.at(x, y);
                // Each channel may differ by the tolerance, 40 by default. Green 166 then accepts
                // 126 to 206 with red up to 40, while the red colour needs red of at least 215, so
                // no pixel counts for both.
                if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance
                    && std::abs(p.b - c.b) <= tolerance && p.a > 128)
                    ++n;
            }
        }
        return n;
    }
};

TEST_F(EditBoxDrawTest, PlaceholderThenTextWhileEditing)
{
    EditBox* box = EditBox::create(Size(300, 60), ui::Scale9Sprite::create());
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(Vec2(100, 100));
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setPlaceHolder("MMMM");
    box->setFontColor(Color4B(255, 0, 0, 255));
    box->setPlaceholderFontColor(Color4B(0, 255, 0, 255));

    drawNode(box);
    testsupport::Frame frame = readFrame();
    // The placeholder label's grey node colour tints its green text.
    const int greenIdle = countNear(frame, { 0, 166, 0, 255 });
    const int redIdle = countNear(frame, { 255, 0, 0, 255 });
    // Repeats the conditions of the checks below so that the picture is saved just when one of
    // them is about to fail.
    if (greenIdle < 50 || redIdle != 0)
        frame.writePng(testsupport::failureImagePath());
    EXPECT_GE(greenIdle, 50) << "the placeholder is drawn";
    EXPECT_EQ(redIdle, 0);

    box->touchDownAction(box, ui::Widget::TouchEventType::ENDED);
    fieldOf(box)->insertText("WWW");
    // Without this the placeholder's green pixels from the first drawing would still be in the
    // buffer and be counted again.
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(box);
    drawNode(box); // the editing label appears on the draw that finds the field editing
    frame = readFrame();
    const int redEditing = countNear(frame, { 255, 0, 0, 255 });
    const int greenEditing = countNear(frame, { 0, 166, 0, 255 });
    if (redEditing < 50 || greenEditing != 0)
        frame.writePng(testsupport::failureImagePath());
    EXPECT_GE(redEditing, 50) << "the text being edited is drawn in the field's colour";
    EXPECT_EQ(greenEditing, 0) << "no placeholder while editing";
    // Ends the edit so that the field is not left open when the test is over.
    fieldOf(box)->closeKeyboard();
}

} // namespace
