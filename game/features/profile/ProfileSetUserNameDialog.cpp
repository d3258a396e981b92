/*
 * Builds the name field, the terms check and the cautions into the parts of the laid-out dialog,
 * then works from their callbacks. The edit box reports to the dialog as its delegate, which shows
 * or hides the hint and cuts text that is too long. OK runs submit, which tidies and checks the
 * name, then asks for the terms, and only then sends. From sending on the dialog is inactive, and
 * the reply closes it.
 */
#include "game/features/profile/ProfileSetUserNameDialog.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIScale9Sprite.h"
#include "game/api/HttpInfo.h"
#include "game/features/profile/NicknameRule.h"
#include "game/features/profile/ProfileText.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/PageAddress.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiRoles.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using profile::kTextColor;
using profile::text;

// The key names the message; the title is the same for each refusal, and no callback is given, so
// the entry stays open behind it.
void showNicknameMessage(const char* key)
{
    CommonDialog::showMessage(text(key), text("LS_TEXT_NICKNAME"), 0, nullptr);
}

} // namespace

ProfileSetUserNameDialog* ProfileSetUserNameDialog::create()
{
    return makeDialog<ProfileSetUserNameDialog>();
}

bool ProfileSetUserNameDialog::init()
{
    if (!NoTutorialBaseDialog::init() || player == nullptr)
        return false;
    // The controls sit in a nested player; a layout without that part is searched from the
    // dialog's own player instead.
    anim::Player* content = player->getPartPlayer("dlg_nickname_dlg_nickname_1");
    if (content == nullptr)
        content = player;

    if (content->getPart("systemfont_nickname") != nullptr) {
        // The hint is a label of its own at order 0, under the edit box at order 1, so the
        // delegate callbacks below have to switch it by hand.
        placeholder = CommonUtil::createLabel(
            text("LS_MSG_TAP_HERE_TO_ENTER"), engine::Vec2(0, 0.5f), engine::Color3B(170, 155, 112), 30);
        if (placeholder != nullptr)
            content->addChildToPart("systemfont_nickname", placeholder, 0);
        const engine::Size size(243, 36);
        editBox = engine::ui::EditBox::create(size, "dummy.png");
        // Without the background image the box gets an empty sprite, so the name can still be
        // typed.
        if (editBox == nullptr)
            editBox = engine::ui::EditBox::create(size, engine::ui::Scale9Sprite::create());
        if (editBox != nullptr) {
            const char* font = uirole::textSource().getLangId() == 3 ? "NotoSansTC-Bold" : "TT_SPSeurat-EB";
            editBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
            editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
            editBox->setFont(font, 30);
            editBox->setPlaceholderFontSize(30);
            editBox->setFontColor(kTextColor);
            editBox->setAnchorPoint(engine::Vec2(0, 0.5f));
            editBox->setDelegate(this);
            // Keys stop where the caution's limit lies; a longer text (pasted or set) still meets the rule on OK.
            editBox->setMaxLength(profile::kNicknameMaxCharacters);
            content->addChildToPart("systemfont_nickname", editBox, 1);
        }
    }
    // With the tutorial skipped a name is filled in, but the terms still have to be ticked before
    // OK sends it.
    if (isTutorialSkipAll() && editBox != nullptr) {
        // Drawn out by hand so that a seed gives the same name everywhere.
        const int number = static_cast<int>(engine::getRandomEngine()() % 100u);
        char name[16];
        // Two digits with a leading zero: 7 gives "Rookie07", so the name is 8 characters long for
        // every number from 0 to 99.
        std::snprintf(name, sizeof(name), "Rookie%02d", number);
        editBox->setText(name);
        // Nobody has tapped the field yet, so the hint is hidden here instead of in the editing
        // callback.
        if (placeholder != nullptr)
            placeholder->setVisible(false);
    }

    makeButton(player, "button_common_ok_1", [this](anim::CustomSprite*) { submit(); });
    // The box starts unticked, as termsAgreed does; the two must start alike, since the flag
    // changes only when the box is switched.
    content->makeCheckButton(
        "button_common_check_1", "button_common_check_empty_1", false, [this](bool on) { termsAgreed = on; });
    const std::pair<const char*, const char*> cautions[] = {
        { "systemfont_attention_1", "LS_MSG_CAUTION_MAX_NICKNAME_SIZE" },
        { "systemfont_attention_2", "LS_MSG_CAUTION_CAN_CHANGE_NICKNAME" },
    };
    // From the frame's inner left edge to its inner right one: a longer caution wraps, at a size
    // still read at the default window, and the next one starts under its last line.
    constexpr int kCautionWidth = 540;
    constexpr int kCautionSize = 26;
    // How far the cautions so far reach past their first lines; the next one moves down by that
    // much.
    float below = 0;
    for (const auto& [part, key] : cautions)
        if (content->getPart(part) != nullptr) {
            const std::vector<std::string> lines = CommonUtil::wrapTextLines(text(key), kCautionSize, kCautionWidth, false);
            std::string caution;
            for (const std::string& line : lines)
                caution += (caution.empty() ? "" : "\n") + line;
            if (engine::Label* label = CommonUtil::createLabel(caution, engine::Vec2(0, 1), kTextColor, kCautionSize)) {
                const float height = label->getContentSize().height;
                // The height of one line, taken from the drawn label; with no lines the whole
                // height counts as one, which also avoids dividing by zero.
                const float line = lines.empty() ? height : height / static_cast<float>(lines.size());
                // The label hangs from its top left corner, so half a line up centres its first
                // line on the part. Two lines of 30 each: the first caution stands at 15 and adds
                // 30 to below, so a following one stands at 15 - 30 = -15 from its own part.
                label->setPositionY(line / 2 - below);
                content->addChildToPart(part, label, 0);
                below += height - line;
            }
        }
    makeButton(content, "button_Terms_terms_1", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        openWithPreventRepeatTap([] { CommonUtil::openPageWithLang(uipage::pageAddress(kTermsUrl)); });
    });
    return true;
}

void ProfileSetUserNameDialog::opened()
{
    // Only becomes active: no tutorial step resumes under the name entry.
    setActive(true);
}

void ProfileSetUserNameDialog::editBoxEditingDidBegin(engine::ui::EditBox*)
{
    if (placeholder != nullptr)
        placeholder->setVisible(false);
}

// The hint returns only over an empty field; a missing box or text counts as empty.
void ProfileSetUserNameDialog::editBoxEditingDidEnd(engine::ui::EditBox* box)
{
    const char* typed = box != nullptr ? box->getText() : nullptr;
    if (placeholder != nullptr && (typed == nullptr || *typed == '\0'))
        placeholder->setVisible(true);
}

// The keyboard's return key does not send the name; that is left to the OK button, which also
// checks the terms.
void ProfileSetUserNameDialog::editBoxReturn(engine::ui::EditBox*) { }

void ProfileSetUserNameDialog::editBoxTextChanged(engine::ui::EditBox* box, const std::string& typed)
{
    // The field holds the server's bytes as it holds the caution's characters: a name of kana
    // stops at five instead of taking eight that the server would refuse.
    const std::string kept = profile::fitNicknameBytes(typed);
    // Written back only when something was cut, so ordinary typing leaves the field alone.
    if (box != nullptr && kept != typed)
        box->setText(kept.c_str());
}

// The name is judged before the terms, so a player with both wrong hears about the name first.
// Each refusal returns with the dialog still active, ready for another try.
void ProfileSetUserNameDialog::submit()
{
    if (!isActive())
        return;
    const char* typed = editBox != nullptr ? editBox->getText() : nullptr;
    // The tidied name is both the one checked and the one sent, so the rule holds for what the
    // server receives. A missing box gives an empty name and ends in the Empty case.
    const std::string name = profile::normaliseNickname(typed != nullptr ? typed : "");
    switch (profile::checkNickname(name)) {
    case profile::NicknameCheck::Empty:
        showNicknameMessage("LS_MSG_PLEASE_ENTER_NICKNAME");
        return;
    case profile::NicknameCheck::TooLong:
        showNicknameMessage("LS_MSG_MAX_NICKNAME_SIZE");
        return;
    case profile::NicknameCheck::Valid:
        break;
    }
    if (!termsAgreed) {
        showNicknameMessage("LS_MSG_PLEASE_AGREE_TO_TERMS");
        return;
    }
    HttpInfo* api = HttpInfo::getInstance();
    if (api == nullptr) {
        engine::log("ProfileSetUserNameDialog: no API client to send the name");
        return;
    }
    // Stops a second OK from sending the name again while the request runs, as submit returns at
    // once when inactive. It comes after the last early return, so no refusal leaves the dialog
    // locked.
    setActive(false);
    // The reply may come after the dialog is gone, so the callback holds this shared handle
    // instead of the dialog itself and closes only while the handle still points to a window.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    api->reqSetUserName(
        [alive](HttpData*) {
            if (*alive != nullptr)
                static_cast<ProfileSetUserNameDialog*>(*alive)->close(RESULT_OK);
        },
        name);
}
