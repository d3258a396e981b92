// IME dispatch: attachment rules, text to the attached delegate only, keyboard notices to all.
#include "engine/core/CCIMEDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::IMEDelegate;
using engine::IMEDispatcher;
using engine::IMEKeyboardNotificationInfo;

// One log for all delegates, so the order of calls between different delegates can be checked too.
std::vector<std::string> g_log;

// Answers the two permission questions with fixed values and logs only what it is told. The
// questions themselves leave no entry in the log.
class Recorder : public IMEDelegate {
public:
    Recorder(std::string name, bool canAttach, bool canDetach)
        : _name(std::move(name))
        , _canAttach(canAttach)
        , _canDetach(canDetach)
    {
    }
    bool canAttachWithIME() override { return _canAttach; }
    bool canDetachWithIME() override { return _canDetach; }
    void didAttachWithIME() override { g_log.push_back(_name + ":attached"); }
    void didDetachWithIME() override { g_log.push_back(_name + ":detached"); }
    void insertText(const char* text, std::size_t len) override { g_log.push_back(_name + ":" + std::string(text, len)); }
    void deleteBackward() override { g_log.push_back(_name + ":back"); }
    void keyboardWillShow(IMEKeyboardNotificationInfo&) override { g_log.push_back(_name + ":show"); }

private:
    std::string _name;
    bool _canAttach;
    bool _canDetach;
};

class TextInput : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // The dispatcher is shared by all the tests. Delegates are local to each test, and their
    // destruction is what removes them from it.
    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
};

// The class overrides nothing, so the defaults decide, and they refuse to attach.
TEST_F(TextInput, BaseDelegateNeverAttaches)
{
    class Plain : public IMEDelegate { } plain;
    EXPECT_FALSE(plain.attachWithIME());
    EXPECT_FALSE(plain.detachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
}

TEST_F(TextInput, TextGoesOnlyToTheAttachedDelegate)
{
    Recorder a("a", true, true);
    Recorder b("b", true, false);
    ime->dispatchInsertText("x", 1);
    EXPECT_TRUE(g_log.empty()) << "nothing attached";

    EXPECT_TRUE(a.attachWithIME());
    EXPECT_TRUE(a.attachWithIME()) << "already attached: true, nothing called";
    // The length is in bytes: the accented letter takes two, which makes 6 for five letters.
    ime->dispatchInsertText("héllo", 6);
    ime->dispatchInsertText("", 0);
    // Null is dropped even with a length above zero, as is the empty text before it; neither shows
    // up in the log.
    ime->dispatchInsertText(nullptr, 3);
    ime->dispatchDeleteBackward();
    // The attached delegate is asked to let go first, so its detached notice comes before the
    // attached notice of the new one.
    EXPECT_TRUE(b.attachWithIME()) << "a lets go, b accepts";
    EXPECT_FALSE(b.detachWithIME()) << "b refuses to detach";
    EXPECT_FALSE(a.detachWithIME()) << "a is not attached";
    EXPECT_EQ(g_log, (std::vector<std::string> { "a:attached", "a:héllo", "a:back", "a:detached", "b:attached" }));
}

// Destruction ends the attachment silently: no detached notice is logged, and text sent afterwards
// goes nowhere.
TEST_F(TextInput, DestroyedAttachedDelegateLeavesNoAttachment)
{
    {
        Recorder gone("gone", true, true);
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
    ime->dispatchInsertText("x", 1);
    EXPECT_EQ(g_log, (std::vector<std::string> { "gone:attached" }));
}

// Both refuse to attach and still get the notice, so being constructed is enough to be listed. The
// later one is told first.
TEST_F(TextInput, KeyboardNoticesReachEveryDelegateNewestFirst)
{
    Recorder first("first", false, false);
    Recorder second("second", false, false);
    IMEKeyboardNotificationInfo info;
    ime->dispatchKeyboardWillShow(info);
    EXPECT_EQ(g_log, (std::vector<std::string> { "second:show", "first:show" }));
}

} // namespace
