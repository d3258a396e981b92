/*
 * Lets the player choose which of two saves stays with the sign-in account, then sends the forced
 * link for it. The link answer is copied into profile values at init, because the buttons are
 * tapped long after. A tap opens the confirm dialog, an OK there sends the chosen key, and the key
 * in the reply is compared with the stored one: the same key closes the choice with RESULT_OK, a
 * different one replaces the stored key and leads to the title. Layout names, panels and buttons
 * depend on the current link state.
 */
#include "game/app/ProfileSelectDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/AppShared.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UserKeyErrors.h"

#include <rapidjson/document.h>

#include <memory>

namespace {

// Compared with PlayerData's link state. Other values, including the 0 used when there is no
// player data, have no layout here.
constexpr int32_t kGoogle = 2;
constexpr int32_t kApple = 3;
using appshell::kTextColor;

int32_t linkStateOrNone()
{
    PlayerData* me = GameManager::getInstance()->getPlayerData();
    return me != nullptr ? me->getLinkState() : 0;
}

// Example: "dlg_data" gives "dlg_data_apple" in state 3 and "dlg_data_google" in state 2; any
// other state gives an empty name. The state is read at each call, so the name follows a change of
// link.
std::string layoutFor(const char* kind)
{
    const int32_t state = linkStateOrNone();
    if (state == kGoogle)
        return std::string(kind) + "_google";
    if (state == kApple)
        return std::string(kind) + "_apple";
    return {};
}

// The Google panel also serves as the fallback for any state that is not Apple.
const char* providerPanel()
{
    return linkStateOrNone() == kApple ? "set_connect_data_4" : "set_connect_data_2";
}

// Passes null through, so lookups can be nested: if the layout is missing, the panel lookup inside
// it also gives null. The part itself is tested before its player is asked for.
anim::Player* partPlayer(anim::Player* owner, const std::string& part)
{
    return owner != nullptr && !part.empty() && owner->getPart(part) != nullptr ? owner->getPartPlayer(part) : nullptr;
}

// The value must already be known to be a JSON object. A missing or non-integer member gives 0,
// and so does a number beyond 32 bits, such as 3000000000.
int32_t intOf(const rapidjson::Value& object, const char* key)
{
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

// The stored key; none when the key file cannot be read.
std::optional<std::string> storedKey()
{
    // No value means the key could not be read, which differs from an empty string. The device
    // button refuses both, while the forced-link reply refuses only the unreadable case.
    try {
        return GameManager::getInstance()->loadVerifiedUserKey();
    } catch (const LoadUserKeyError& error) {
        engine::log("ProfileSelectDialog: the stored key cannot be read: %s", error.what());
        return std::nullopt;
    }
}

// The "userKey" of a save object; none unless a non-empty string.
std::optional<std::string> keyOf(HttpData* answer, const char* member)
{
    const rapidjson::Value* response = answer != nullptr ? answer->getResponse() : nullptr;
    // A null member means the response itself is the save object, as in the forced-link reply;
    // otherwise the named member is searched, such as "oldPlayerInfo".
    const rapidjson::Value* object = response;
    if (object != nullptr && member != nullptr) {
        const auto found = response->IsObject() ? response->FindMember(member) : response->MemberEnd();
        object = response->IsObject() && found != response->MemberEnd() ? &found->value : nullptr;
    }
    if (object == nullptr || !object->IsObject())
        return std::nullopt;
    const auto key = object->FindMember("userKey");
    if (key == object->MemberEnd() || !key->value.IsString() || key->value.GetStringLength() == 0)
        return std::nullopt;
    // Built with the explicit length, so the key is copied whole even if it contains a zero
    // character.
    return std::string(key->value.GetString(), key->value.GetStringLength());
}

} // namespace

ProfileSelectDialog* ProfileSelectDialog::create(HttpData* answer)
{
    return makeDialogWith<ProfileSelectDialog>(
        [answer](ProfileSelectDialog* dialog) { return dialog->initWithHttpData(answer); });
}

// Empty when the link state is neither Google nor Apple, and the layout lookups then find no part.
std::string ProfileSelectDialog::getAnimationName() const
{
    return layoutFor("dlg_data");
}

void ProfileSelectDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Closing without a choice reports RESULT_CANCEL, which makes the link dialog finish the
    // pending link instead of keeping it.
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// Returns copies, so the result stays valid after the answer is gone. No value means the save is
// not described at all; single missing numbers only become 0.
std::optional<ProfileData> ProfileSelectDialog::readProfileData(HttpData* answer, const char* member)
{
    const rapidjson::Value* response = answer != nullptr ? answer->getResponse() : nullptr;
    if (response == nullptr || !response->IsObject())
        return std::nullopt;
    const auto found = response->FindMember(member);
    if (found == response->MemberEnd() || !found->value.IsObject())
        return std::nullopt;
    const rapidjson::Value& object = found->value;
    ProfileData data;
    data.totalLoginDays = intOf(object, "totalLoginDays");
    data.stageId = intOf(object, "stageId");
    data.flagCount = intOf(object, "stageFlagCount");
    data.greatFlagCount = intOf(object, "stageGreatFlagCount");
    data.eventFlagCount = intOf(object, "stageRainbowFlagCount");
    data.ruby = intOf(object, "ruby");
    data.coin = intOf(object, "coin");
    const auto name = object.FindMember("userName");
    if (name != object.MemberEnd() && name->value.IsString())
        data.userName = name->value.GetString();
    return data;
}

void ProfileSelectDialog::dispProfileData(anim::Player* panel, const ProfileData& data)
{
    if (panel == nullptr)
        return;
    // Hides the placeholder picture of a part and hangs the text on it. Panels without that part
    // are skipped, so one list of parts serves different layouts.
    const auto put = [panel](const char* part, engine::Node* text) {
        if (text == nullptr || panel->getPart(part) == nullptr)
            return;
        panel->hidePartImageAndGetPart(part)->addChild(text);
    };
    if (engine::ui::EditBox* name = CommonUtil::createEditBox(data.userName, engine::Vec2(0, 0.5f), kTextColor, 26)) {
        // The edit box is used only to show the name; disabled, it takes no input.
        name->setEnabled(false);
        put("systemfont_name", name);
    }
    const StageInfo* stages = StageInfo::getInstance();
    // The save carries a stage id, but the panel shows the stage's number from the master data. An
    // id that is not found shows 0.
    const StageMast* stage = stages != nullptr ? stages->findStageMast(data.stageId) : nullptr;
    // All three flag counts are shown as one sum, for example 10 + 5 + 2 = 17. The first is
    // widened before adding, so three counts of 2000000000 give 6000000000 instead of overflowing.
    const std::pair<const char*, int64_t> numbers[] = { { "systemfont_coin", data.coin }, { "systemfont_ruby", data.ruby },
        { "systemfont_login", data.totalLoginDays }, { "systemfont_stage", stage != nullptr ? stage->stageNumber : 0 },
        { "systemfont_flag",
            static_cast<int64_t>(data.flagCount) + data.greatFlagCount + static_cast<int64_t>(data.eventFlagCount) } };
    for (const auto& [part, value] : numbers)
        put(part, CommonUtil::createLabel(std::to_string(value), engine::Vec2(0, 0.5f), kTextColor, 26));
}

bool ProfileSelectDialog::initWithHttpData(HttpData* answer)
{
    if (!ProfileConnectBaseDialog::init())
        return false;
    anim::Player* layout = partPlayer(player, getAnimationName());
    const std::optional<ProfileData> provider = readProfileData(answer, "oldPlayerInfo");
    // Read apart from the profile because a save may be described without a usable key. Its button
    // is then still made, but a tap only shows the message of showUnusual.
    const std::optional<std::string> providerKey = keyOf(answer, "oldPlayerInfo");
    const char* providerButton
        = linkStateOrNone() == kApple ? "button_connect_data_apple" : "button_connect_data_google_1";
    // A save the answer does not describe gets no button.
    if (provider) {
        dispProfileData(partPlayer(layout, providerPanel()), *provider);
        // The handler owns copies of the profile and key; the answer pointer is not used after
        // init.
        if (layout != nullptr && layout->getPart(providerButton) != nullptr)
            makeButton(layout, providerButton, [this, provider, providerKey](anim::CustomSprite*) {
                if (!providerKey) {
                    showUnusual();
                    return;
                }
                doConfirm(*providerKey, *provider, true);
            });
    }
    const std::optional<ProfileData> device = readProfileData(answer, "playerInfo");
    if (device) {
        dispProfileData(partPlayer(layout, "set_connect_data_1"), *device);
        // The key is not taken from the answer: it is read from the device at the moment of the
        // tap. Panel and button names are the same for both providers.
        if (layout != nullptr && layout->getPart("button_connect_data_current_1") != nullptr)
            makeButton(layout, "button_connect_data_current_1", [this, device](anim::CustomSprite*) {
                // An unreadable stored key sends nothing: the link would lose this save.
                const std::optional<std::string> key = storedKey();
                if (!key || key->empty()) {
                    showUnusual();
                    return;
                }
                doConfirm(*key, *device, false);
            });
    }
    // Succeeds even when neither save could be read; the player then has just the close button.
    return true;
}

// Ends a failed attempt without closing the dialog: the marker goes, a message is shown, and the
// dialog is unlocked so that the player can choose again or cancel.
void ProfileSelectDialog::showUnusual()
{
    PlayerData::removeLinkingFile();
    CommonDialog::showMessage(LocalizedManager::getText("LS_MSG_DATA_LINK_UNUSUAL"),
        LocalizedManager::getText("LS_TEXT_DATA_LINK"), 0, nullptr);
    setActive(true);
}

void ProfileSelectDialog::doConfirm(const std::string& userKey, const ProfileData& data, bool isOld)
{
    // The shared copy keeps the slot alive, not the window, so the pointer inside still has to be
    // tested for null.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    openDialogOnTop(ProfileSelectConfirmDialog::create(data, isOld), [alive, userKey](EResultCode result) {
        if (result != RESULT_OK || !alive || *alive == nullptr)
            return;
        auto* self = static_cast<ProfileSelectDialog*>(*alive);
        // Locked while the request runs; onCompleteLinkProviderForce unlocks it first thing.
        self->setActive(false);
        // For the request only a weak reference is kept, so a slow answer does not hold the slot.
        std::weak_ptr<BaseWnd*> weak = alive;
        GameManager::getInstance()->getHttpInfo()->reqLinkProviderForce(userKey, [weak](HttpData* answer) {
            if (auto window = weak.lock(); window && *window)
                static_cast<ProfileSelectDialog*>(*window)->onCompleteLinkProviderForce(answer);
        });
    });
}

void ProfileSelectDialog::onCompleteLinkProviderForce(HttpData* answer)
{
    setActive(true);
    // An answer without a usable key would become the device's key and lose its save.
    const std::optional<std::string> chosen = keyOf(answer, nullptr);
    const std::optional<std::string> stored = storedKey();
    // Both keys are needed for the comparison below. If either is missing, nothing is stored and
    // the device keeps its key.
    if (!chosen || !stored) {
        showUnusual();
        return;
    }
    PlayerData::removeLinkingFile();
    // Example: stored "A" and reply "B" means the other save was taken, so "B" is stored and the
    // game returns to the title. The callback uses nothing of this dialog and needs no guard.
    // Reply "A" means the device's save stays.
    if (*chosen != *stored) {
        GameManager::getInstance()->storeUserKey(*chosen);
        CommonDialog::showMessage(LocalizedManager::getText("LS_MSG_OVERWRITE_DATA_LINK"),
            LocalizedManager::getText("LS_TEXT_DATA_LINK"), 0,
            [](EResultCode) { GameManager::getInstance()->goToTitle(); });
        return;
    }
    const std::shared_ptr<BaseWnd*> alive = _alive;
    CommonDialog::showMessage(LocalizedManager::getText("LS_MSG_COMPLETE_DATA_LINK"),
        LocalizedManager::getText("LS_TEXT_DATA_LINK"), 0, [alive](EResultCode) {
            // The message may outlive the choice dialog, so the slot is tested before closing.
            // RESULT_OK tells the link dialog not to call finishLinking.
            if (alive && *alive != nullptr)
                static_cast<ProfileSelectDialog*>(*alive)->close(RESULT_OK);
        });
}

ProfileSelectConfirmDialog* ProfileSelectConfirmDialog::create(const ProfileData& data, bool isOld)
{
    return makeDialogWith<ProfileSelectConfirmDialog>(
        [&data, isOld](ProfileSelectConfirmDialog* dialog) { return dialog->initWithProfile(data, isOld); });
}

// Follows the link state like the choice dialog, for example "dlg_confirm_google" in state 2.
std::string ProfileSelectConfirmDialog::getAnimationName() const
{
    return layoutFor("dlg_confirm");
}

bool ProfileSelectConfirmDialog::initWithProfile(const ProfileData& data, bool isOld)
{
    if (!ProfileConnectBaseDialog::init())
        return false;
    anim::Player* layout = partPlayer(player, getAnimationName());
    if (layout == nullptr)
        return true;
    // isOld marks the save already tied to the provider account, which is shown on that provider's
    // panel.
    if (isOld) {
        ProfileSelectDialog::dispProfileData(partPlayer(layout, providerPanel()), data);
    } else {
        // The device's own save reuses the provider layout, so the provider frames and panels are
        // hidden and the device panel shown in their place. Each part is tested first, so a layout
        // that lacks some of them still works.
        for (const char* hidden : { "ui_connect_base_apple", "ui_connect_base_google", "ui_connect_base_facebook",
                 "set_connect_data_4", "set_connect_data_3", "set_connect_data_2" })
            if (layout->getPart(hidden) != nullptr)
                layout->setPartVisible(hidden, false);
        if (layout->getPart("set_connect_data_1") != nullptr)
            layout->setPartVisible("set_connect_data_1", true);
        ProfileSelectDialog::dispProfileData(partPlayer(layout, "set_connect_data_1"), data);
    }
    // Only RESULT_OK makes doConfirm send the link request; cancelling returns to the choice with
    // nothing sent.
    makeButton(layout, "button_common_ok_1", [this](anim::CustomSprite*) { close(RESULT_OK); });
    makeButton(layout, "button_common_cancel_1", [this](anim::CustomSprite*) { close(RESULT_CANCEL); });
    return true;
}
