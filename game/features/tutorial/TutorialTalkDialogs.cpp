/*
 * Runs a talk step as a chain of balloons on a second player laid over the dialog's own. The text
 * rows are copied at set-up and looked up by sequence number. Between balloons the dialog is
 * inactive while a section animation plays; then update() types the text, and a tap or an empty
 * balloon's timer moves on. The ends of sections drive these steps through the talk player's end
 * callback, so each step installs its callback before it plays a section. close() stops the
 * typing, the board wait and that callback.
 */
#include "game/features/tutorial/TutorialTalkDialogs.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/TutorialTables.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/LocalFlags.h"

namespace {

constexpr const char* kFlash = "anm_next_flash_next_flash_1";
constexpr const char* kBlack = "ui_common_black";
// The parts systemfont_1 to systemfont_3 take one line each; writeText drops lines beyond the
// third.
constexpr int kMaxLines = 3;
constexpr float kFontSize = 33;
constexpr int kOpenFrames = 13;

void playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

std::string balloonAnime(int animeType)
{
    // Other values fall to the main balloon. That covers 99, the hidden balloon, which still needs
    // a section to play so that its end callback runs, and the -1 or 0 used when the current
    // balloon is not found.
    switch (animeType) {
    case 1:
        return "anm_dlg_qurogami_talk/qurogami_talk_center";
    case 2:
        return "anm_dlg_qurogami_talk/qurogami_talk_under";
    default:
        return "anm_dlg_qurogami_talk/qurogami_talk_main";
    }
}

} // namespace

bool TutorialBaseDialog::initWithTutorialId(int tutorialId)
{
    _tutorialId = tutorialId;
    return BaseDialog::init();
}

// --- Skip-all confirmation ----------------------------------------------------------------

TutorialSkipAllDialog* TutorialSkipAllDialog::create(int tutorialId)
{
    return makeDialogWith<TutorialSkipAllDialog>(
        [tutorialId](TutorialSkipAllDialog* dialog) { return dialog->initWithTutorialId(tutorialId); });
}

void TutorialSkipAllDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_skip_all_dlg_skip_all_1", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_skip_all_dlg_skip_all_1", "button_common_cancel_1", RESULT_CANCEL });
}

// --- Talk balloons ------------------------------------------------------------------------

TutorialQurogamiDialog* TutorialQurogamiDialog::create(int tutorialId, const std::function<void()>& onClose)
{
    return makeDialogWith<TutorialQurogamiDialog>(
        [&](TutorialQurogamiDialog* dialog) { return dialog->initWithTutorialId(tutorialId, onClose); });
}

void TutorialQurogamiDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_skip_1", RESULT_SKIP_TUTORIAL });
}

const TutorialQurogamiDialog::Balloon* TutorialQurogamiDialog::balloonOf(int seq) const
{
    // Searches by number, not by position, so the rows may come in any order; of two rows with the
    // same number the first wins.
    for (const Balloon& balloon : _balloons)
        if (balloon.seq == seq)
            return &balloon;
    return nullptr;
}

bool TutorialQurogamiDialog::initWithTutorialId(int tutorialId, const std::function<void()>& onClose)
{
    // The rows are copied: a master-data reload while the talk runs leaves it whole.
    if (const MastList<TutorialTextMast>* rows = tutorialtables::getTexts(tutorialId))
        for (const auto& row : *rows)
            _balloons.push_back({ row->seq, row->text, row->animeType, row->type });
    const Balloon* first = balloonOf(0);
    // Checked first, so a tutorial without balloon 0 fails before the sound plays or the hook is
    // kept.
    if (first == nullptr) {
        engine::log("TutorialQurogamiDialog: tutorial %d has no first balloon", tutorialId);
        return false;
    }
    playSe(103);
    _onClose = onClose;
    if (!TutorialBaseDialog::initWithTutorialId(tutorialId) || player == nullptr)
        return false;
    for (const char* part : { "anm_qurogami_info_wait_norm_1", "ui_dialog_talk", kFlash })
        player->setPartVisible(part, false);
    makeButton(player, "button_common_skip_all_1", [this](anim::CustomSprite*) { openSkipAll(); });

    _talk = anim::Player::create();
    if (_talk == nullptr || !_talk->setData("ui_info"))
        return false;
    _talk->setVisible(false);
    addChild(_talk, 1);

    const Balloon opening = *first;
    // Input stays off through this wait and the opening section, because opened() leaves the
    // dialog inactive; setActive(true) comes with the first text.
    CommonUtil::delayCallFrames(
        this,
        [this, opening] {
            openBalloon(opening, [this, opening] {
                writeText(opening.text);
                setActive(true);
            });
        },
        kOpenFrames);
    player->setPartVisible(kBlack, opening.type == 0 || opening.type == 1);
    const bool skippable = TutorialManager::canSkipTutorial(tutorialId);
    player->setPartVisible("button_common_skip_1", skippable);
    player->setPartVisible("button_common_skip_all_1", skippable && !isTutorialSkipAll());
    return true;
}

void TutorialQurogamiDialog::openBalloon(const Balloon& balloon, const std::function<void()>& then)
{
    _talk->setVisible(balloon.animeType != 99);
    _talk->setPlayEndCallback([then](anim::Player* ended) {
        // Unhooked before then runs, so the end of a later section does not run it again.
        ended->setPlayEndCallback(nullptr);
        if (then)
            then();
    });
    _talk->playSectionByLabel(balloonAnime(balloon.animeType), "open", "opened", 1);
    _talk->setPartVisible(kFlash, false);
}

void TutorialQurogamiDialog::writeText(const std::string& text)
{
    // Expects the old labels to be gone: new ones are appended to _lines, and _shown counts from
    // the first of them. Each line is laid out whole with its letters hidden, so typing only
    // reveals sprites and the text does not shift.
    _shown = 0;
    _timer = 0;
    if (!text.empty()) {
        const std::vector<std::string> lines
            = CommonUtil::addLineFeedForPart(text, static_cast<int>(kFontSize), _talk, "ui_dummy_systemfont_1", false);
        for (size_t i = 0; i < lines.size() && i < kMaxLines; ++i) {
            engine::Label* label
                = CommonUtil::createLabel(lines[i], engine::Vec2(0, 0.5f), engine::Color3B(255, 255, 255), kFontSize);
            if (label == nullptr)
                continue;
            for (int letter = 0; letter < label->getStringLength(); ++letter)
                if (engine::Sprite* sprite = label->getLetter(letter))
                    sprite->setVisible(false);
            _talk->addChildToPart("systemfont_" + std::to_string(i + 1), label, 0);
            _lines.push_back(label);
        }
    }
    // Set for empty text too: update() then finds no lines and moves on after kEmptyBalloonSeconds
    // without a tap.
    _typing = true;
    scheduleUpdate();
}

int TutorialQurogamiDialog::getLetterCount() const
{
    int count = 0;
    for (engine::Label* line : _lines)
        count += line->getStringLength();
    return count;
}

void TutorialQurogamiDialog::update(float delta)
{
    BaseDialog::update(delta);
    if (!_typing)
        return;
    _timer += delta;
    if (_lines.empty()) {
        if (_timer > kEmptyBalloonSeconds) {
            _timer -= kEmptyBalloonSeconds;
            _typing = false;
            unscheduleUpdate();
            afterFinishedBalloon();
        }
        return;
    }
    // At most one letter appears per call. Its interval is subtracted instead of clearing the
    // timer, so extra time carries over: after a 0.25 s frame one letter shows and about 0.15 s is
    // left for the next call.
    if (_timer <= kLetterSeconds)
        return;
    int before = 0;
    for (engine::Label* line : _lines) {
        const int letters = line->getStringLength();
        // Finds the line that holds letter _shown. With lines of 5 and 4 letters and _shown at 6,
        // the first line is passed, before becomes 5, and letter 1 of the second line appears. A
        // letter without a sprite still counts.
        if (_shown < before + letters) {
            playSe(104);
            if (engine::Sprite* sprite = line->getLetter(_shown - before))
                sprite->setVisible(true);
            ++_shown;
            _timer -= kLetterSeconds;
            return;
        }
        before += letters;
    }
    // Reached one interval after the last letter; the flash then marks the balloon as complete.
    _typing = false;
    unscheduleUpdate();
    _talk->setPartVisible(kFlash, true);
}

void TutorialQurogamiDialog::showAllLetters()
{
    _typing = false;
    unscheduleUpdate();
    for (engine::Label* line : _lines)
        for (int letter = 0; letter < line->getStringLength(); ++letter)
            if (engine::Sprite* sprite = line->getLetter(letter))
                sprite->setVisible(true);
    // Brings the count level with the text, so the next tap moves on instead of revealing again.
    _shown = getLetterCount();
    _talk->setPartVisible(kFlash, true);
}

bool TutorialQurogamiDialog::onTouchBegan(engine::Touch*, engine::Event*)
{
    if (!isActive())
        return true;
    if (_shown < getLetterCount())
        showAllLetters();
    else
        afterFinishedBalloon();
    return true;
}

void TutorialQurogamiDialog::afterFinishedBalloon()
{
    // With 3 balloons, _seq 2 is the last, as 3 > 3 fails. The test expects numbers without gaps:
    // for 0, 1, 3 the step after 1 finds no balloon 2, and openNextBalloon closes with RESULT_OK.
    if (static_cast<int>(_balloons.size()) > _seq + 1)
        openNextBalloon();
    else
        close(RESULT_OK);
}

void TutorialQurogamiDialog::clearLabel()
{
    for (engine::Label* line : _lines)
        line->removeFromParent();
    _lines.clear();
}

void TutorialQurogamiDialog::openNextBalloon()
{
    setActive(false);
    const Balloon* current = balloonOf(_seq);
    // Read before _seq moves on, because the old balloon has to close with its own animation.
    const int currentAnime = current != nullptr ? current->animeType : -1;
    ++_seq;
    const Balloon* found = balloonOf(_seq);
    if (found == nullptr) {
        close(RESULT_OK);
        return;
    }
    // Copied for the callbacks, which run after this call has returned.
    const Balloon next = *found;
    const int seq = _seq;
    const auto writeAndGo = [this, next] {
        writeText(next.text);
        setActive(true);
    };

    // A type 1 balloon waits for the old one to close before the play event goes out; the other
    // types post it before the closing starts.
    if (next.type == 1) {
        _talk->setPlayEndCallback([this, next, seq, writeAndGo](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            clearLabel();
            const TutorialMast* step = tutorialtables::nextStepOf(_tutorialId);
            const bool board = step != nullptr && (step->type == 11 || step->type == 2);
            player->setPartVisible(kBlack, true);
            player->pause();
            const auto open = [this, next, writeAndGo] { openBalloon(next, writeAndGo); };
            if (board) {
                // The board posts its pop-up's end while it handles the balloon event below, so
                // the dialog listens first; a board that never posts it is waited for only so long.
                _waitingSeq = seq;
                // The event and the time-out compete for the same wait. Whichever comes first sets
                // _waitingSeq to -1, and the other then sees a different number and leaves;
                // close() ends both in the same way. Comparing with its own seq also keeps an
                // older listener from answering for a later balloon.
                engine::EventListenerCustom* listener = nullptr;
                listener = eventManager.addListener("event_MatrixPopupEnd", [this, seq, open](engine::EventCustom*) {
                    if (_waitingSeq != seq)
                        return;
                    _waitingSeq = -1;
                    open();
                });
                CommonUtil::delayCallFrames(
                    this,
                    [this, seq, open, listener] {
                        if (_waitingSeq != seq)
                            return;
                        engine::log("TutorialQurogamiDialog: no board pop-up for balloon %d; opening it", seq);
                        _waitingSeq = -1;
                        eventManager.removeListener(listener);
                        open();
                    },
                    kBoardPopupWaitFrames);
            }
            EventManager::dispatchPlayTutorialEvent(_tutorialId, seq);
            if (!board)
                open();
        });
        _talk->playSectionByLabel(balloonAnime(currentAnime), "close", "closed", 1);
        return;
    }

    player->setPartVisible(kBlack, next.type == 0);
    EventManager::dispatchPlayTutorialEvent(_tutorialId, seq);
    // With the same animation the balloon stays open and only its text changes.
    if (currentAnime == next.animeType) {
        clearLabel();
        writeText(next.text);
        _talk->setPartVisible(kFlash, false);
        setActive(true);
        return;
    }
    _talk->setPlayEndCallback([this, next, writeAndGo](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        clearLabel();
        openBalloon(next, writeAndGo);
    });
    _talk->playSectionByLabel(balloonAnime(currentAnime), "close", "closed", 1);
}

void TutorialQurogamiDialog::openSkipAll()
{
    if (!isActive())
        return;
    TutorialSkipAllDialog* confirm = TutorialSkipAllDialog::create(_tutorialId);
    if (confirm == nullptr)
        return;
    openDialog(
        confirm,
        [this](EResultCode result) {
            // On cancel the talk goes on where it was.
            if (result == RESULT_OK)
                close(RESULT_SKIP_ALL_TUTORIALS);
        },
        10, nullptr);
}

void TutorialQurogamiDialog::close(EResultCode result)
{
    if (isClosing())
        return;
    if (_onClose) {
        // Moved out and cleared before the call, so a close() from inside the hook finds none to
        // run. A moved-from function may still hold something, hence the explicit null.
        const std::function<void()> hook = std::move(_onClose);
        _onClose = nullptr;
        hook();
    }
    _typing = false;
    unscheduleUpdate();
    _waitingSeq = -1;
    if (_talk != nullptr) {
        // Otherwise the end of an interrupted section could open the next balloon while the dialog
        // closes.
        _talk->setPlayEndCallback(nullptr);
        const Balloon* current = balloonOf(_seq);
        _talk->playSectionByLabel(balloonAnime(current != nullptr ? current->animeType : 0), "close", "closed", 1);
    }
    BaseDialog::close(result);
}
