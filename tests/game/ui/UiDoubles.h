// Doubles of the roles the UI helpers read from higher layers, registered for one test.
#pragma once

#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <map>
#include <string>
#include <vector>

namespace uitest {

// Stands in for the roles that UI helpers look up globally, with answers a test sets through
// public members and calls it can read back. Apart from TutorialPlaying, each class registers
// itself in its constructor and sets the role to null in its destructor, so a local object covers
// exactly its scope. The destructor doesn't restore an earlier registration: with two doubles of
// one role alive, destroying either leaves the role empty.
class FixedClock : public uirole::ServerClock {
public:
    explicit FixedClock(long long ms = 0, bool known = true)
        : now(ms)
        , hasTime(known)
    {
        uirole::setServerClock(this);
    }
    ~FixedClock() override { uirole::setServerClock(nullptr); }
    bool hasServerTime() const override { return hasTime; }
    // Returns the stored value even when hasTime is false; callers have to ask hasServerTime
    // first.
    long long getServerTime() const override { return now; }

    long long now;
    bool hasTime;
};

class Texts : public uirole::TextSource {
public:
    explicit Texts(int lang = 11)
        : language(lang)
    {
        uirole::setTextSource(this);
    }
    ~Texts() override { uirole::setTextSource(nullptr); }
    int getLanguage() const override { return language; }
    // Language 0 maps to 2 and 1 maps to 3; everything else, including the default 11, gives 1.
    int getLangId() const override { return language == 0 ? 2 : language == 1 ? 3 : 1; }
    std::string getText(const std::string& key) const override
    {
        auto found = texts.find(key);
        // An unknown key comes back as its own text, so a test fills in only the texts it
        // compares.
        return found == texts.end() ? key : found->second;
    }

    int language;
    std::map<std::string, std::string> texts;
};

class Reports : public uirole::ErrorReporter {
public:
    Reports() { uirole::setErrorReporter(this); }
    ~Reports() override { uirole::setErrorReporter(nullptr); }
    void sendErrorReport(const std::string& message) override { sent.push_back(message); }

    std::vector<std::string> sent;
};

class Player : public uirole::PlayerState {
public:
    Player() { uirole::setPlayerState(this); }
    ~Player() override { uirole::setPlayerState(nullptr); }
    std::string getPlayerId() const override { return id; }
    long long getBoxGachaTime(int boxGachaId) const override
    {
        auto found = boxTimes.find(boxGachaId);
        // An id without an entry reads as 0 and is not added to the map.
        return found == boxTimes.end() ? 0 : found->second;
    }

    std::string id;
    std::map<int, long long> boxTimes;
};

class Bridge : public uirole::PlatformBridge {
public:
    Bridge() { uirole::setPlatformBridge(this); }
    ~Bridge() override { uirole::setPlatformBridge(nullptr); }
    std::string getSystemVersion() const override { return version; }
    std::string getDeviceModelName() const override { return model; }
    std::string getAppVersion() const override { return "1.1.1"; }
    bool openUrl(const std::string& url) override
    {
        // Nothing is opened; the address is kept in call order and success is reported.
        opened.push_back(url);
        return true;
    }
    void openInAppBrowser(const std::string& url) override { browsed.push_back(url); }

    std::string version = "6.1 rc";
    std::string model = "Linux x86_64";
    std::vector<std::string> opened;
    std::vector<std::string> browsed;
};

// A tutorial that is running or not, and nothing more.
// A tutorial feature that is playing or not; it has no steps, and keeps the tutorials started.
class TutorialPlaying : public uirole::Tutorials {
public:
    // Reports nothing found and leaves the step argument untouched.
    bool findTutorial(int, uirole::TutorialStep&) const override { return false; }
    void startTutorial(int id) override { started.push_back(id); }
    bool isSkippedTutorial(int) const override { return false; }
    void endTutorial(bool) override { }
    void nextStep() override { }
    bool isPlaying() const override { return playing; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    // Gives no dialog and never runs the callback, so a flow waiting on it doesn't continue.
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    // Calls back at once, before returning, so the caller's next step runs inside this call. An
    // empty function would throw.
    void openReviewGuide(const std::function<void()>& done) override { done(); }

    bool playing = false;
    std::vector<int> started;
};

// The same, registered as the tutorials role for one test.
class TutorialRunning : public TutorialPlaying {
public:
    // Only this subclass registers; a plain TutorialPlaying has to be handed over by the test
    // itself.
    TutorialRunning() { uirole::setTutorials(this); }
    ~TutorialRunning() override { uirole::setTutorials(nullptr); }
};

} // namespace uitest
