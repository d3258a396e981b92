/*
 * Runs linking and unlinking of the save as a chain of callbacks: a tap starts a handshake, then a
 * login if one is needed, then the sign-in or unlink, then the request and its answer. The active
 * flag is the lock on this chain: tap handlers return while it is false, so an ending that hands
 * control back calls setActive(true) after updateButtons. Answers can arrive after the window is
 * gone, so they reach it through the shared _alive slot and do nothing to a dead one. Marker files
 * are written before the sign-in or unlink request and removed when the dialog handles the
 * outcome.
 */
#include "game/app/ProfileConnectDialog.h"
#include "game/app/ProfileSelectDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/LoadingDialog.h"

#include <rapidjson/document.h>

#include <memory>
#include <new>

namespace {

// The nested part whose own player holds the four connect and unconnect buttons; they are not
// found on the outer player.
constexpr const char* kConnectPart = "dlg_connect";
// Values of "linkResult" in the link answer. Anything else, including the 0 that stands for a
// missing or malformed answer, is logged as unexpected.
constexpr int32_t kLinked = 1;
constexpr int32_t kOwnedByAnotherSave = 2;

PlayerData* playerData()
{
    return GameManager::getInstance()->getPlayerData();
}

int32_t linkState()
{
    return playerData()->getLinkState();
}

} // namespace

bool ProfileConnectBaseDialog::init()
{
    if (!NoTutorialBaseDialog::init())
        return false;
    // The names come from virtual getters, so one check serves all derived dialogs. The link
    // dialog, for example, looks up "anm_dlg_connect/dlg_connet".
    const std::string layout = getAnimePackName() + "/" + getAnimationName();
    if (player == nullptr || !player->hasAnime(layout)) {
        engine::log("ProfileConnectBaseDialog: no layout %s in %s", layout.c_str(), getDataKey().c_str());
        return false;
    }
    return true;
}

// --- Attention -------------------------------------------------------------------------------------

ProfileConnectAttentionDialog* ProfileConnectAttentionDialog::create()
{
    return makeDialog<ProfileConnectAttentionDialog>();
}

// Only RESULT_OK lets checkAndConnectDataOnLogined give up the existing link; any other result
// leaves it as it was.
void ProfileConnectAttentionDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The spelling differs from getAnimationName, which returns "dlg_connet_attention". Both are
    // lookup keys, so changing one to match the other can break its lookup.
    entries.push_back({ "dlg_connect_attention", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_connect_attention", "button_common_cancel_1", RESULT_CANCEL });
}

// --- Link dialog -------------------------------------------------------------------------------------

ProfileConnectDialog* ProfileConnectDialog::create()
{
    return makeDialog<ProfileConnectDialog>();
}

void ProfileConnectDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

// Null when there is no player, so callers test the result before they touch a button.
anim::Player* ProfileConnectDialog::connectPlayer()
{
    return player != nullptr ? player->getPartPlayer(kConnectPart) : nullptr;
}

// Only a weak reference to the slot is kept, so a pending callback does not hold it. Both tests
// matter: the slot may be freed, or still exist but hold null. The check is made once, on entry,
// so a step that starts another asynchronous call has to wrap that callback again.
std::function<void()> ProfileConnectDialog::guarded(std::function<void(ProfileConnectDialog*)> step)
{
    std::weak_ptr<BaseWnd*> alive = _alive;
    return [alive, step = std::move(step)] {
        if (auto window = alive.lock(); window && *window)
            step(static_cast<ProfileConnectDialog*>(*window));
    };
}

bool ProfileConnectDialog::init()
{
    if (!ProfileConnectBaseDialog::init())
        return false;
    // A damaged key store reads as no key: the dialog then changes only the device's state.
    noUserKey = GameManager::getInstance()->loadUserKeySafe().empty();
    if (anim::Player* links = connectPlayer()) {
        // Without Apple sign-in both Apple buttons are hidden and get no handler. updateButtons
        // asks the same question, so it does not bring the unconnect button back.
        const bool apple = CommonPlatform::isSignInWithAppleAvailable();
        makeButton(
            links, "button_connect_google", [this](anim::CustomSprite*) { onConnectBtnTapped(Provider::Google); });
        makeButton(links, "button_unconnect_google", [this](anim::CustomSprite*) { onDisconnectBtnTapped(); });
        if (apple) {
            makeButton(
                links, "button_connect_apple", [this](anim::CustomSprite*) { onConnectBtnTapped(Provider::Apple); });
            makeButton(links, "button_unconnect_apple", [this](anim::CustomSprite*) { onDisconnectBtnTapped(); });
        } else {
            links->setPartVisible("button_connect_apple", false);
            links->setPartVisible("button_unconnect_apple", false);
        }
    }
    // Runs before updateButtons, so the buttons are drawn from the state this check leaves behind.
    playerData()->checkLinkingState();
    updateButtons();
    return true;
}

void ProfileConnectDialog::opened()
{
    ProfileConnectBaseDialog::opened();
    // Taps count from here on; before this the tap handlers may return at their active test.
    setActive(true);
}

// Example: with kLinkApple the Apple connect button is disabled and its unconnect button shown,
// while the Google connect button stays enabled and its unconnect button is hidden. With no link
// both connect buttons are enabled and both unconnect buttons hidden.
void ProfileConnectDialog::updateButtons()
{
    anim::Player* links = connectPlayer();
    if (links == nullptr)
        return;
    const int32_t state = linkState();
    if (anim::CustomSprite* google = links->getPart("button_connect_google"))
        google->setButtonEnabled(state != PlayerData::kLinkGoogle);
    if (anim::CustomSprite* apple = links->getPart("button_connect_apple"))
        apple->setButtonEnabled(state != PlayerData::kLinkApple);
    links->setPartVisible("button_unconnect_google", state == PlayerData::kLinkGoogle);
    // init hid this button and gave it no handler where Apple sign-in is missing; showing it for
    // an Apple link state would offer a dead button.
    if (CommonPlatform::isSignInWithAppleAvailable())
        links->setPartVisible("button_unconnect_apple", state == PlayerData::kLinkApple);
}

// The shared end of giving up a link, with or without a request. cancelLinking comes first because
// updateButtons reads the link state. It also unlocks the dialog, so a step that follows must lock
// it again.
void ProfileConnectDialog::resetLinkAndRefresh()
{
    playerData()->cancelLinking();
    updateButtons();
    setActive(true);
}

// noUserKey is read once in init, while the forced-login flag is asked at the time of the call, so
// the answer can change while the dialog is open.
bool ProfileConnectDialog::isLinkRequestSkipped() const
{
    return noUserKey || GameManager::getInstance()->isLoginForceResult();
}

void ProfileConnectDialog::onConnectBtnTapped(Provider provider)
{
    if (!active)
        return;
    // There is no Google sign-in on this platform: the player is told at once, before any request,
    // over this dialog (the window on screen lies below it).
    if (provider == Provider::Google) {
        openDialogOnTop(CommonDialog::createWithText(LocalizedManager::getText("LS_MSG_GOOGLE_SIGN_IN_UNAVAILABLE"),
                            LocalizedManager::getText("LS_TEXT_DATA_LINK_ERROR"), 0),
            nullptr);
        return;
    }
    // Locked before the first request, so a second tap cannot start a parallel chain.
    setActive(false);
    // Two guards are needed because there are two waits: one for the handshake and login, one for
    // the question about an existing link. The provider is captured by value as the tap is long
    // over by then.
    checkLogin(guarded([provider](ProfileConnectDialog* self) {
        self->checkAndConnectDataOnLogined(self->guarded([provider](ProfileConnectDialog* dialog) {
            if (provider == Provider::Apple)
                dialog->doAppleConnect();
            else
                dialog->doGoogleConnect();
        }));
    }));
}

// The handshake always goes first. A login follows only when there is no token, a user key exists
// and no forced login is set; otherwise next runs directly. Callers pass a next built by guarded,
// since it is called here without a further check.
void ProfileConnectDialog::checkLogin(const std::function<void()>& next)
{
    std::function<void()> afterHandshake = guarded([next](ProfileConnectDialog* self) {
        GameManager* manager = GameManager::getInstance();
        if (manager->getToken().empty() && !self->noUserKey && !manager->isLoginForceResult()) {
            LoadingDialog::show();
            // Hiding the loading dialog stands outside any guard, so it is taken down even when
            // this dialog has closed in the meantime.
            manager->reqCheckMasterAndLogin([next] {
                if (next)
                    next();
                LoadingDialog::hide();
            });
            return;
        }
        if (next)
            next();
    });
    GameManager::getInstance()->getHttpInfo()->reqHandshake(
        [afterHandshake](HttpData*) { afterHandshake(); }, false, true);
}

// With no link, next runs at once. Otherwise the player must agree to drop the existing link, and
// next runs only after the local state has been reset.
void ProfileConnectDialog::checkAndConnectDataOnLogined(const std::function<void()>& next)
{
    if (linkState() == PlayerData::kLinkNone) {
        if (next)
            next();
        return;
    }
    std::function<void(ProfileConnectDialog*)> giveUp = [next](ProfileConnectDialog* self) {
        // No request may go out here, so dropping the device's own link state is the whole unlink.
        if (self->isLinkRequestSkipped()) {
            self->resetLinkAndRefresh();
            if (next)
                next();
            return;
        }
        std::function<void()> afterUnlink = self->guarded([next](ProfileConnectDialog* dialog) {
            dialog->resetLinkAndRefresh();
            if (next)
                next();
        });
        GameManager::getInstance()->getHttpInfo()->reqUnlinkProvider([afterUnlink](HttpData*) { afterUnlink(); });
    };
    // The weak check is written out because this callback needs the dialog's result, which a step
    // made by guarded does not receive.
    std::weak_ptr<BaseWnd*> alive = _alive;
    openDialogOnTop(ProfileConnectAttentionDialog::create(), [alive, giveUp](EResultCode result) {
        auto window = alive.lock();
        if (!window || !*window || result != RESULT_OK)
            return;
        giveUp(static_cast<ProfileConnectDialog*>(*window));
    });
}

void ProfileConnectDialog::doAppleConnect()
{
    // Locks again: when an old link was just given up, resetLinkAndRefresh has set the dialog
    // active.
    setActive(false);
    PlayerData::createLinkingFile();
    std::weak_ptr<BaseWnd*> alive = _alive;
    // An empty token means no sign-in took place. If the window is gone by then, the marker is
    // still removed for an empty token, but left in place when a token did arrive.
    CommonPlatform::signInWithApple([alive](const std::string& token) {
        if (auto window = alive.lock(); window && *window)
            static_cast<ProfileConnectDialog*>(*window)->onAppleSignInFinished(token);
        else if (token.empty())
            PlayerData::removeLinkingFile();
    });
}

void ProfileConnectDialog::onAppleSignInFinished(const std::string& identityToken)
{
    if (identityToken.empty()) {
        PlayerData::removeLinkingFile();
        updateButtons();
        setActive(true);
        return;
    }
    // The link request takes only a callback, so the token is stored and the second marker written
    // before onSucceedConnect sends it.
    GameManager::getInstance()->setAppleToken(identityToken);
    PlayerData::createAppleLinkingFile();
    onSucceedConnect();
}

void ProfileConnectDialog::doGoogleConnect()
{
    setActive(false);
    eventManager.addOAuthLoginCompletedEventListener(
        [this](const std::string& accessToken) { onOAuthLoginCompleted(accessToken); });
    PlayerData::createLinkingFile();
    // There is no Google sign-in on this platform: it ends at once as a cancelled one, so the
    // dialog never waits for an answer that cannot come.
    engine::log("ProfileConnectDialog: no Google sign-in on this platform");
    onOAuthLoginCompleted("");
}

// An empty token takes the same way out as a failed Apple sign-in: marker removed, buttons
// redrawn, dialog unlocked.
void ProfileConnectDialog::onOAuthLoginCompleted(const std::string& accessToken)
{
    if (!accessToken.empty()) {
        onSucceedConnect();
        return;
    }
    PlayerData::removeLinkingFile();
    updateButtons();
    setActive(true);
}

void ProfileConnectDialog::onSucceedConnect()
{
    playerData()->checkLinkingState();
    // The link stays local to the device: the chain ends here without a request, and the marker is
    // no longer needed.
    if (isLinkRequestSkipped()) {
        PlayerData::removeLinkingFile();
        updateButtons();
        setActive(true);
        return;
    }
    setActive(false);
    std::weak_ptr<BaseWnd*> alive = _alive;
    GameManager::getInstance()->getHttpInfo()->reqLinkProvider([alive](HttpData* data) {
        if (auto window = alive.lock(); window && *window)
            static_cast<ProfileConnectDialog*>(*window)->onCompleteLinkProvider(data);
    });
}

void ProfileConnectDialog::onCompleteLinkProvider(HttpData* data)
{
    // Stays 0 for a null answer, a non-object, or a missing or non-integer member. For example
    // "linkResult": "1" is a string, so it reads as 0 and not as linked.
    int32_t linkResult = 0;
    const rapidjson::Value* answer = data != nullptr ? data->getResponse() : nullptr;
    if (answer != nullptr && answer->IsObject()) {
        const auto it = answer->FindMember("linkResult");
        if (it != answer->MemberEnd() && it->value.IsInt())
            linkResult = it->value.GetInt();
    }
    // The marker is kept while the player chooses between the saves; onCloseSelectDialog removes
    // it afterwards.
    if (linkResult == kOwnedByAnotherSave) {
        BaseDialog* choice = ProfileSelectDialog::create(data);
        if (choice == nullptr) {
            engine::log("ProfileConnectDialog: no save choice; the link is given up");
            // With no dialog to ask the player, this is handled as if the choice had been
            // cancelled, which also unlocks this dialog.
            onCloseSelectDialog(RESULT_CANCEL);
            return;
        }
        std::weak_ptr<BaseWnd*> alive = _alive;
        openDialogOnTop(choice, [alive](EResultCode result) {
            if (auto window = alive.lock(); window && *window)
                static_cast<ProfileConnectDialog*>(*window)->onCloseSelectDialog(result);
        });
        return;
    }
    if (linkResult != kLinked)
        engine::log("ProfileConnectDialog: unexpected link result %d", linkResult);
    PlayerData::removeLinkingFile();
    updateButtons();
    setActive(true);
}

void ProfileConnectDialog::onCloseSelectDialog(EResultCode result)
{
    // Cancelling ends the pending link before the buttons are redrawn from the state. After
    // RESULT_OK the state is left alone.
    if (result == RESULT_CANCEL)
        playerData()->finishLinking();
    PlayerData::removeLinkingFile();
    updateButtons();
    setActive(true);
}

void ProfileConnectDialog::onDisconnectBtnTapped()
{
    if (!active)
        return;
    std::function<void()> disconnect = guarded([](ProfileConnectDialog* self) {
        self->setActive(false);
        // Captures nothing of the dialog, so the closing message does not depend on the window.
        auto done = [] {
            CommonDialog::showMessage(LocalizedManager::getText("LS_MSG_DISCONNECT_DATA"),
                LocalizedManager::getText("LS_TEXT_CAUTION_DISCONNECT_DATA"), 0, nullptr);
        };
        if (self->isLinkRequestSkipped()) {
            self->resetLinkAndRefresh();
            done();
            return;
        }
        self->checkLogin(self->guarded([done](ProfileConnectDialog* dialog) {
            // Written only after the handshake and login, right before the request it covers, and
            // removed once the answer has reset the local link.
            PlayerData::createUnlinkingFile();
            std::function<void()> afterUnlink = dialog->guarded([done](ProfileConnectDialog* again) {
                again->resetLinkAndRefresh();
                PlayerData::removeUnlinkingFile();
                done();
            });
            GameManager::getInstance()->getHttpInfo()->reqUnlinkProvider([afterUnlink](HttpData*) { afterUnlink(); });
        }));
    });
    // The result of the caution is not looked at: closing it starts the unlink. A null return
    // means no box will call back, so the step is run directly instead.
    if (CommonDialog::showMessage(LocalizedManager::getText("LS_MSG_CAUTION_DISCONNECT_DATA"),
            LocalizedManager::getText("LS_TEXT_CAUTION_DISCONNECT_DATA"), 0,
            [disconnect](EResultCode) { disconnect(); })
        == nullptr)
        disconnect();
}
