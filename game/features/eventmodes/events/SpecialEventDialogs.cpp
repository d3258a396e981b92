/*
 * Shows the character an event code brought and the dialog that closes its event, each with the
 * event's banner. Each init runs the base first, then finds its part in the player and hands it to
 * setBanner, which builds the address from the login state and the text language and starts a
 * download. The image arrives later through a callback, so a dialog can be open, or already gone,
 * before its banner is there. Missing login data or a refused address costs the picture, not the
 * dialog.
 */
#include "game/features/eventmodes/events/SpecialEventDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/LoginState.h"
#include "game/api/QuroInfo.h"
#include "game/features/eventmodes/EventModesCommodities.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiRoles.h"

#include <string>
#include <unordered_map>

namespace {

using eventmodes::kCharacter;
constexpr int kJapanese = 11;
constexpr int kTraditionalChinese = 1;

// Null while there is no client state; both init and setBanner have to cope with that.
const LoginState* loginState()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getLoginState() : nullptr;
}

// Dots, slashes, percent signs and bytes outside ASCII all fail, so a code can neither leave its
// folder nor add a query to the address. "ab-1" passes, "a/b" does not, and an empty code is
// refused as well.
bool isPlainCode(const std::string& code)
{
    if (code.empty())
        return false;
    for (const char c : code) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

// Downloads the event's banner and hangs it on the player's "ui_qr_logo" when it arrives.
void setBanner(anim::Player* part)
{
    const LoginState* login = loginState();
    const std::string url = login != nullptr
        ? specialEventBannerUrl(login->bannerUrl, uirole::textSource().getLanguage(), login->eventCode)
        : std::string();
    const std::string cache = url.empty() ? std::string() : CommonUtil::getCachedImagePath(url);
    if (cache.empty()) {
        engine::log("SpecialEvent: no banner address for the event code; no banner");
        return;
    }
    LoadingDialog::show();
    // The dialog may close before the download ends: the player is kept until then.
    part->retain();
    // The callback holds its own copy of the cache path, because this function has returned by the
    // time it runs. The release at its end pairs with the retain above, on success and on failure.
    CommonUtil::downloadFile(
        { { url, cache } },
        [part, cache](bool ok) {
            LoadingDialog::hide();
            anim::CustomSprite* logo = ok ? part->hidePartImageAndGetPart("ui_qr_logo") : nullptr;
            if (logo != nullptr) {
                engine::Sprite* banner = engine::Sprite::create(cache);
                logo->setCascadeOpacityEnabled(true);
                if (banner != nullptr) {
                    logo->addChild(banner, 0);
                } else {
                    // A file that cannot be made into a sprite is removed from the cache path
                    // instead of being left there.
                    engine::FileUtils* files = engine::FileUtils::getInstance();
                    if (files->isFileExist(cache))
                        files->removeFile(cache);
                }
            }
            part->release();
        },
        false);
}

// An http or https address with a host: anything else would be read as relative to the app.
bool isAbsoluteBase(const std::string& base)
{
    for (const char* scheme : { "https://", "http://" }) {
        const std::size_t length = std::char_traits<char>::length(scheme);
        if (base.compare(0, length, scheme) == 0)
            return base.size() > length && base[length] != '/';
    }
    return false;
}

} // namespace

std::string specialEventBannerUrl(const std::string& base, int language, const std::string& eventCode)
{
    if (!isAbsoluteBase(base) || !isPlainCode(eventCode))
        return std::string();
    const char* folder = language == kJapanese ? "jp" : language == kTraditionalChinese ? "zhtw" : "en";
    // Nothing is put between base and folder, so the base has to end with its own slash. Language
    // 1 with code "ab-1" appends "etc/spget/zhtw/ab-1.png".
    return base + "etc/spget/" + folder + "/" + eventCode + ".png";
}

SpecialEventGetDialog* SpecialEventGetDialog::create() { return makeDialog<SpecialEventGetDialog>(); }

void SpecialEventGetDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

// Returns true even when there is nothing to show, so the dialog still opens with its close
// button. In those early exits the banner is not requested either.
bool SpecialEventGetDialog::init()
{
    if (!BaseDialog::init())
        return false;
    const LoginState* login = loginState();
    // Only a first row that is a character shows anything.
    if (login == nullptr || login->eventRewards.empty() || login->eventRewards.front().commodityId != kCharacter)
        return true;
    const int quroId = login->eventRewards.front().paramId;
    anim::Player* part = player->getPartPlayer("qr_scan_complete");
    if (part == nullptr)
        return true;
    CommonUtil::setQuroPicture(part, quroId);
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
    // An unknown character gives two empty lines for the name and the production.
    if (anim::Player* name = part->getPartPlayer("qr_quro_name"))
        CommonUtil::setTwoLineName(name, quro != nullptr ? quro->quroName : std::string(),
            quro != nullptr ? quro->productionName : std::string(), "ui_dummy_systemfont_1");
    setBanner(part);
    return true;
}

SpecialEventEndDialog* SpecialEventEndDialog::create() { return makeDialog<SpecialEventEndDialog>(); }

void SpecialEventEndDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool SpecialEventEndDialog::init()
{
    if (!BaseDialog::init())
        return false;
    if (anim::Player* part = player->getPartPlayer("qr_scan_end"))
        setBanner(part);
    return true;
}
