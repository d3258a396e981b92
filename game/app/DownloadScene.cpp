/*
 * Brings the game's resource files up to date while a window shows progress and a row of walking
 * characters. On entry the scene queues the records not yet installed, totals their sizes on a
 * network task and asks the player to confirm. It then works through the queue one file at a time:
 * download, unpack on an IO task, record as installed, next. _queue.front() is the file in
 * progress throughout and is removed only after a successful unpack. An empty queue leads on to
 * the login; failures and a refusal lead back to the title.
 */
#include "game/app/DownloadScene.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/core/CCAsyncTaskPool.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/network/CCDownloader.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpInfo.h"
#include "game/app/AppShared.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/app/ResourceArchive.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/TextFormat.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

void report(const std::string& message)
{
    // Without an HttpInfo the message is dropped.
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqSendErrorReport(message, nullptr);
}

using appshell::isWebAddress;

// The text of a key with the code filled in through the checked formatter.
std::string formatWithCode(const char* key, int code)
{
    return uitext::format(LocalizedManager::getText(key), { code });
}

// libcurl hands over header data without a terminating zero, so the length is passed explicitly.
// Returning anything but the full size would make libcurl abort the transfer.
size_t collectHeaders(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

// --- Window ---------------------------------------------------------------------------------------

namespace {

using appshell::kTitleProject;
constexpr const char* kTitleKey = "ui_title";
// The part in the character animations whose cell showCharacter() replaces, so that one animation
// serves every id.
constexpr const char* kCharacterPart = "ch_0001_r";
using appshell::kTextColor;

std::string characterCellName(int id)
{
    // Ids are padded to four digits: 7 gives "ch_0007_r".
    char name[24];
    std::snprintf(name, sizeof name, "ch_%04d_r", id);
    return name;
}

// The cell map holding a cell of the title project; empty when there is none.
std::string cellMapOf(const std::string& cellName)
{
    anim::ResourceSet* set = anim::ResourceManager::getInstance()->getData(kTitleKey);
    if (set == nullptr)
        return {};
    // A linear search over all cells, and the first match wins. Null references are skipped.
    for (int i = 0; i < set->getCellCount(); ++i)
        if (const anim::CellEntry* cell = set->getReference(i); cell && cellName == cell->name)
            return cell->cellMapName;
    return {};
}

} // namespace

DownloadWnd* DownloadWnd::create()
{
    auto* wnd = new (std::nothrow) DownloadWnd();
    if (wnd && wnd->init()) {
        wnd->autorelease();
        return wnd;
    }
    delete wnd;
    return nullptr;
}

bool DownloadWnd::init()
{
    if (!BaseWnd::init())
        return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // A project that is already registered is reused; otherwise it is loaded only when its file
    // exists. When neither works the window still comes up, with plain labels and empty walkers.
    const bool withProject = registry->isDataKeyExists(kTitleKey)
        || (engine::FileUtils::getInstance()->isFileExist(kTitleProject) && !registry->addData(kTitleProject).empty());
    if (withProject)
        initPlayerWithLayout(kTitleKey, "anm_update", "anm_update");

    // The labels hang on their parts; without the project they stand where the parts would be.
    _statusLabel = CommonUtil::createLabel("", engine::Vec2(0.0f, 0.5f), kTextColor, 28);
    _percentLabel = CommonUtil::createLabel("", engine::Vec2(1.0f, 0.5f), kTextColor, 26);
    // The fallback positions count from the window's origin, which the scene puts at the middle of
    // the visible area. At a width of 640 the status label stands at -256, which is 64 from the
    // left edge.
    const struct {
        engine::Label* label;
        const char* part;
        engine::Vec2 fallback;
    } labels[] = {
        { _statusLabel, "ui_systemfont_1", engine::Vec2(-size.width * 0.4f, -size.height * 0.05f) },
        { _percentLabel, "ui_systemfont_2", engine::Vec2(size.width * 0.4f, -size.height * 0.05f) },
    };
    for (const auto& entry : labels) {
        if (entry.label == nullptr)
            continue;
        if (player != nullptr && player->getPart(entry.part) != nullptr) {
            player->addChildToPart(entry.part, entry.label, 1);
        } else {
            entry.label->setPosition(entry.fallback);
            addChild(entry.label);
        }
    }
    setStatusText(LocalizedManager::getText("LS_TEXT_CHECKING_FOR_UPDATE"));

    const std::string gaugeMap = cellMapOf("ui_title_loading_guage");
    if (player != nullptr && !gaugeMap.empty()) {
        _gaugeSprite
            = GaugeSprite::create(kTitleKey, gaugeMap, "ui_title_loading_guage", "ui_title_loading_guage_mask");
        if (_gaugeSprite) {
            _gaugeSprite->setRate(0.0f);
            // The gauge sprite takes the place of the part's own image, which would otherwise be
            // drawn along with it.
            player->hidePartImage("ui_title_loading_guage");
            player->addChildToPart("ui_title_loading_guage", _gaugeSprite, 1);
        }
    }
    setProgress(false, 0.0f);

    std::vector<int> withArt;
    // Only ids whose cell exists get an entry in _characterCells, the table showCharacter() reads
    // later.
    for (int id = 1; id <= 256; ++id) {
        const std::string map = withProject ? cellMapOf(characterCellName(id)) : std::string();
        if (!map.empty())
            _characterCells[id] = map;
        // Without the title project every id stands in, drawn by nobody.
        if (!map.empty() || !withProject)
            withArt.push_back(id);
    }
    chooseCharacters(withArt);

    _row = engine::Node::create();
    _row->setContentSize(engine::Size(size.width + 300, kSlot));
    // The same formula as in update(), so the row does not jump on the first frame.
    _row->setPosition(_walkTimer * kWalkSpeed - size.width / 2, kRowY);
    addChild(_row);
    for (int k = 0; k < kWalkers; ++k) {
        engine::Node* walker = engine::Node::create();
        walker->setContentSize(engine::Size(kSlot, kSlot));
        // NOTE: with fewer characters than walkers the ids repeat; the list is never read past.
        const int id = _characterIds.empty() ? 0 : _characterIds[static_cast<std::size_t>(k) % _characterIds.size()];
        // _walkerIds runs parallel to _walkers: the same index means the same node. tapWalker(),
        // characterInSlot() and arrange() rely on it.
        _walkerIds.push_back(id);
        walker->setName(characterCellName(id));
        if (anim::Player* walk = makeCharacterPlayer("ch_anm_update/ch_dummy_wait", 0, id)) {
            // The tag is how tapWalker() and arrange() find the walking player again among the
            // walker's children.
            walk->setTag(kWalkTag);
            walker->addChild(walk);
        }
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Touches are passed on, since every walker has its own listener and must test the same
        // touch itself.
        listener->setSwallowTouches(false);
        listener->onTouchBegan
            = [this, walker](engine::Touch* touch, engine::Event*) { return tapWalker(walker, touch->getLocation()); };
        // Moves are tested too, so a finger drawn along the row sets off each walker it reaches.
        listener->onTouchMoved
            = [this, walker](engine::Touch* touch, engine::Event*) { tapWalker(walker, touch->getLocation()); };
        walker->getEventDispatcher()->addListenerForNode(listener, walker);
        _row->addChild(walker);
        _walkers.push_back(walker);
    }
    _nextCharacter = kWalkers;
    arrange();
    return true;
}

// Returns null when the window has no project or the project lacks the animation; callers then go
// without a character. The result has no parent yet, so the caller must add it to a node.
anim::Player* DownloadWnd::makeCharacterPlayer(const char* animation, int loop, int characterId) const
{
    if (player == nullptr || !player->hasAnime(animation))
        return nullptr;
    anim::Player* character = anim::Player::create();
    if (character == nullptr || !character->setData(kTitleKey))
        return nullptr;
    character->play(animation, loop);
    showCharacter(character, characterId);
    return character;
}

void DownloadWnd::showCharacter(anim::Player* target, int characterId) const
{
    // A null target or an id without a cell changes nothing. arrange() depends on this, because it
    // passes on the result of a cast that may be null.
    const auto found = _characterCells.find(characterId);
    if (target != nullptr && found != _characterCells.end())
        target->setPartCell(kCharacterPart, found->second, characterCellName(characterId));
}

// The return value matters only for onTouchBegan, where true keeps the touch coming to this
// walker. The hidden walking player doubles as the busy mark: while a reaction plays, further
// touches and moves end at the first test.
bool DownloadWnd::tapWalker(engine::Node* walker, const engine::Vec2& location)
{
    auto* walk = dynamic_cast<anim::Player*>(walker->getChildByTag(kWalkTag));
    if (walk == nullptr || !walk->isVisible())
        return false;
    const engine::Vec2 local = walker->convertToNodeSpace(location);
    // The walker's origin is the middle of its slot, so the hit area reaches half a slot to each
    // side.
    if (!engine::Rect(-kSlot / 2, -kSlot / 2, kSlot, kSlot).containsPoint(local))
        return true; // claimed, so that the moves of this touch are tested too
    const auto found = std::find(_walkers.begin(), _walkers.end(), walker);
    const int id = found == _walkers.end() ? 0 : _walkerIds[static_cast<std::size_t>(found - _walkers.begin())];
    // Created before the walking player is hidden, so that a failure here leaves the walker
    // visible.
    anim::Player* reaction = makeCharacterPlayer("ch_anm_update/ch_dummy_tap", 1, id);
    if (reaction == nullptr)
        return false;
    walk->setVisible(false);
    reaction->setPlayEndCallback([walker, walk](anim::Player* ended) {
        walk->setVisible(true);
        // Removed from the walker's own step, not inside the reaction's update.
        walker->runAction(engine::CallFunc::create([ended] { ended->removeFromParent(); }));
    });
    walker->addChild(reaction);
    // The reaction has started, so a touch that began on this walker need not be followed further.
    return false;
}

void DownloadWnd::chooseCharacters(const std::vector<int>& withArt)
{
    _characterIds = withArt;
    std::mt19937 shuffle(engine::makeRandomSeed());
    // Fisher-Yates written out so that a seed gives the same order with every standard library.
    for (std::size_t i = _characterIds.size(); i > 1; --i)
        std::swap(_characterIds[i - 1], _characterIds[shuffle() % i]);
}

// Slot 0 is the right end of the row and the numbers rise to the left. _rotation is the index of
// the node now in slot 0.
int DownloadWnd::characterInSlot(int slot) const
{
    return _walkerIds[static_cast<std::size_t>((_rotation + slot) % kWalkers)];
}

// Places the nodes for the current _rotation and gives the one that has wrapped round a new
// character. If kWalkers were 5, a change of _rotation from 0 to 1 would move node 1 from slot 1
// to slot 0, and node 0 from the right end to slot 4 at the left end. Only node 0 would change its
// character; the others keep theirs as they move up.
void DownloadWnd::arrange()
{
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    for (engine::Node* walker : _walkers) {
        walker->setVisible(false);
        walker->setPositionY(-100);
    }
    for (int s = 0; s < kWalkers; ++s) {
        engine::Node* walker = _walkers[static_cast<std::size_t>((_rotation + s) % kWalkers)];
        walker->setPosition(width - kSlot * s, 0);
        walker->setVisible(true);
    }
    // The first call comes from init(), which has just given every walker its character, so it
    // only sets positions.
    if (!_arranged) {
        _arranged = true;
        return;
    }
    if (_characterIds.empty())
        return;
    // NOTE: with fewer characters than walkers the index wraps like any other; it never reads
    // past the list.
    _nextCharacter = (_nextCharacter + 1) % static_cast<int>(_characterIds.size());
    const std::size_t leftEnd = static_cast<std::size_t>((_rotation + kWalkers - 1) % kWalkers);
    _walkerIds[leftEnd] = _characterIds[static_cast<std::size_t>(_nextCharacter)];
    // The node's name is kept in step with the character it shows.
    _walkers[leftEnd]->setName(characterCellName(_walkerIds[leftEnd]));
    showCharacter(dynamic_cast<anim::Player*>(_walkers[leftEnd]->getChildByTag(kWalkTag)), _walkerIds[leftEnd]);
}

// update() is scheduled only between onEnter() and onExit(), so dots and walkers stand still while
// the window is off the stage.
void DownloadWnd::onEnter()
{
    BaseWnd::onEnter();
    scheduleUpdate();
}

void DownloadWnd::onExit()
{
    unscheduleUpdate();
    BaseWnd::onExit();
}

void DownloadWnd::update(float dt)
{
    _dotTimer += dt;
    if (_dotTimer >= kDotPeriod) {
        _dotTimer = 0.0f;
        // The number of dots runs 0, 1, 2, 3 and back to 0.
        _dotCount = (_dotCount + 1) % 4;
        showStatus();
    }
    _walkTimer += dt;
    // At the end of a period the row's offset falls back to its start while arrange() moves the
    // nodes up one slot. Both must happen before the row is positioned below, so that they show in
    // the same frame.
    if (_walkTimer >= kRotationPeriod) {
        _walkTimer = 0.0f;
        _rotation = (_rotation + 1) % kWalkers;
        arrange();
    }
    if (_row) {
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        _row->setPositionX(_walkTimer * kWalkSpeed - width / 2);
    }
}

// The dots start again from none, so a new text gets a full period before its first dot.
void DownloadWnd::setStatusText(const std::string& text)
{
    _statusText = text;
    _dotTimer = 0.0f;
    _dotCount = 0;
    showStatus();
}

void DownloadWnd::showStatus()
{
    // _statusText stays without dots and the shown line is built afresh each time; "Checking" with
    // a count of 2 gives "Checking..".
    _statusLine = _statusText + std::string(static_cast<std::size_t>(_dotCount), '.');
    if (_statusLabel)
        _statusLabel->setString(_statusLine);
}

// rate is expected within 0 to 1: only _gauge is clamped, while the sprite and the percentage take
// it as given. A rate of 0.4567 shows as "45.7%". With showPercent false the percentage label
// keeps its text.
void DownloadWnd::setProgress(bool showPercent, float rate)
{
    _gauge = std::clamp(rate, 0.0f, 1.0f);
    if (_gaugeSprite)
        _gaugeSprite->setRate(rate);
    _percent = rate * 100.0f;
    if (!showPercent)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(_percent));
    _percentLine = text;
    if (_percentLabel)
        _percentLabel->setString(_percentLine);
}

// --- Scene ------------------------------------------------------------------------------------------

engine::Scene* DownloadScene::createScene()
{
    return wrap("DownloadScene", create());
}

DownloadScene* DownloadScene::create()
{
    auto* scene = new (std::nothrow) DownloadScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DownloadScene::init()
{
    if (!BaseScene::init())
        return false;
    // onEnter() takes a null downloader as the sign that the scene has not been set up yet.
    _downloader = nullptr;
    _window = nullptr;
    return true;
}

DownloadScene::~DownloadScene()
{
    // The scene owns the downloader through a plain pointer; it is still null if the scene was
    // never entered.
    delete _downloader;
}

int64_t DownloadScene::confirmMegabytes(int64_t totalBytes)
{
    // Whole units of 1048576 bytes, rounded down but never shown as 0: 500000 bytes give 1 and
    // 5767168 give 5.
    return std::max<int64_t>(1, totalBytes / 1048576);
}

// Returns 0 when the header is missing or its value is not a positive whole number. For
// "Content-Length: 2048" the blanks go first, the value then starts at index 15, the length of
// "content-length:", and reads as 2048.
int64_t DownloadScene::contentLengthOf(const std::string& headers)
{
    std::string text;
    // Carriage returns must go as well, or strtoll would stop before the end of the value and the
    // check for a complete number would fail.
    for (char c : headers)
        if (c != ' ' && c != '\r' && c != '\t')
            text += c;
    // Header names may come in any case. Lowering keeps every position, so an index found in lower
    // is valid in text.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("content-length:");
    if (at == std::string::npos)
        return 0;
    const std::size_t start = at + 15;
    const std::string value = text.substr(start, text.find('\n', start) - start);
    char* end = nullptr;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    return (end && *end == '\0' && n > 0) ? n : 0;
}

void DownloadScene::onEnter()
{
    BaseScene::onEnter();
    // A scene that is entered again keeps its window, its queue and the work under way.
    if (_downloader)
        return;
    _window = DownloadWnd::create();
    if (_window) {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        _window->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
        addChild(_window);
    }
    _downloader = new engine::network::Downloader();
    _downloader->onTaskProgress = [this](const engine::network::DownloadTask&, int64_t received, int64_t, int64_t) {
        // received is added up over all files, so the gauge covers the whole queue and not one
        // file. With a total of 4000, pieces of 1000 and 500 give 0.375. Without a known total
        // there is nothing to divide by.
        _downloadedBytes += received;
        const int64_t total = _totalBytes.load();
        if (total <= 0 || !_window)
            return;
        const float rate
            = _downloadedBytes >= total ? 1.0f : static_cast<float>(_downloadedBytes) / static_cast<float>(total);
        _window->setProgress(true, rate);
    };
    _downloader->onFileTaskSuccess = [this](const engine::network::DownloadTask& task) {
        // Both functions below hold a bare this, so the scene is retained until the completion
        // function releases it. That function is passed first but runs after the unpacking, whose
        // result reaches it through _unzipResult.
        retain();
        const std::string path = task.storagePath;
        engine::AsyncTaskPool::getInstance()->enqueue(
            engine::AsyncTaskPool::TaskType::TASK_IO,
            [this](void*) {
                onUnzipFinished(_unzipResult.load(), 1);
                release();
            },
            nullptr, [this, path] { _unzipResult = unzip(path); });
    };
    _downloader->onTaskError
        = [this](const engine::network::DownloadTask&, int errorCode, int internalCode, const std::string& text) {
              char message[512];
              std::snprintf(message, sizeof message, "download error %s (errorCode=%d) (errorCodeInternal=%d)",
                  text.c_str(), errorCode, internalCode);
              report(message);
              onDownloadError(errorCode, internalCode);
          };

    GameManager* manager = GameManager::getInstance();
    std::vector<std::unique_ptr<ResourceMast>> installed;
    manager->loadResourceVersionList(installed);
    const int32_t langId = LocalizedManager::getInstance()->getLangId();
    _queue.clear();
    for (const auto& record : manager->getGameInfo()->getResourceList()) {
        // A record with language 0 is for every language; others are wanted only when they match
        // the current one.
        if (record->langId != 0 && record->langId != langId)
            continue;
        // The whole record is compared, so one that differs in any compared field from the
        // installed one is fetched again.
        const bool done
            = std::any_of(installed.begin(), installed.end(), [&](const auto& other) { return *other == *record; });
        if (!done)
            _queue.push_back(record.get());
    }
    GameManager::clearResourceVersionList(installed);
    getRemoteFileSize();
}

void DownloadScene::getRemoteFileSize()
{
    retain();
    // Addresses and sizes are copied before the task starts, so that it never reads _queue. The
    // retain() above is paired with the release() in the completion function.
    const std::string base = GameInfo::getResourceUrl();
    std::vector<std::pair<std::string, int64_t>> items;
    for (const ResourceMast* record : _queue)
        items.emplace_back(base + "/" + record->filePath, record->fileSize);
    engine::AsyncTaskPool::getInstance()->enqueue(
        engine::AsyncTaskPool::TaskType::TASK_NETWORK,
        [this](void*) {
            afterSizeCheck();
            release();
        },
        nullptr,
        [this, items] {
            int64_t total = 0;
            for (const auto& [url, size] : items) {
                // A size given in the record is trusted as it stands; only records without one
                // cost a request.
                if (size > 0) {
                    total += size;
                    continue;
                }
                bool sized = false;
                for (int attempt = 0; attempt < kSizeAttempts && !sized && isWebAddress(url); ++attempt) {
                    CURL* curl = curl_easy_init();
                    if (!curl)
                        break;
                    // Declared inside the loop so that each attempt starts with no headers left
                    // from the one before.
                    std::string headers;
                    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
                    // Asks for the headers alone, so the file itself is not transferred here.
                    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
                    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeaders);
                    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
                    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
                    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
                    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
                    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
                    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kSizeCheckTimeoutSeconds);
                    if (curl_easy_perform(curl) == CURLE_OK) {
                        total += contentLengthOf(headers);
                        sized = true;
                    }
                    curl_easy_cleanup(curl);
                }
                if (!sized)
                    break;
            }
            _totalBytes = total;
        });
}

void DownloadScene::afterSizeCheck()
{
    const int64_t total = _totalBytes.load();
    if (total == 0) {
        report("download check error");
        openDownloadErrorDlg(7);
        return;
    }
    const int64_t megabytes = confirmMegabytes(total);
    // Keeps the scene alive until the posted function has run; the release() at its end is the
    // counterpart.
    retain();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, megabytes] {
        // Result 0 means go ahead, anything else returns to the title. The same function serves
        // the dialog's answer and the case where no dialog could be opened.
        auto onClose = [this](int result) {
            if (result != 0) {
                GameManager::getInstance()->goToTitle();
                return;
            }
            if (_window) {
                _window->setStatusText(LocalizedManager::getText("LS_TEXT_UPDATE_DOWNLOAD"));
                _window->setProgress(true, 0.0f);
            }
            startDownload();
        };
        ApiDialog dialog;
        dialog.kind = ApiDialog::Kind::Common;
        dialog.type = 1;
        dialog.name = "DownloadConfirmDialog";
        dialog.messageText = std::to_string(megabytes) + "MB";
        // Without a window to ask in, the download goes ahead.
        dialog.fallbackResult = 0;
        ApiDialogPresenter* presenter = ClientState::dialogPresenter();
        if (!presenter || !presenter->open(dialog, onClose))
            onClose(dialog.fallbackResult);
        release();
    });
}

// One step of the download loop, called after the confirmation and again after each successful
// unpack. An empty queue means every file is in place.
void DownloadScene::startDownload()
{
    if (_queue.empty()) {
        CommonPlatform::excludeFromBackup(GameInfo::getResourceDirectory());
        GameManager::getInstance()->reloadPlayerDataWithLogin();
        return;
    }
    const std::string folder = GameManager::getTemporaryDirectory();
    const std::string url = GameInfo::getResourceUrl() + "/" + _queue.front()->filePath;
    // Reported like a failed transfer, so that the player gets the same download error dialog,
    // here with code 1.
    if (folder.empty() || !isWebAddress(url)) {
        onDownloadError(-3, 1);
        return;
    }
    // One temporary name is enough because the next download starts only after the previous
    // archive has been unpacked.
    _downloader->createDownloadFileTask(url, folder + "downloadtmp.zq2");
}

// Runs as a task pool job, which is why the error reports are posted to the main thread. On
// failure the record stays at the front of the queue, where openErrorDialog() can still read its
// path.
int DownloadScene::unzip(const std::string& archivePath)
{
    const int result = ResourceArchive::unpackFile(archivePath, GameInfo::getResourceDirectory());
    if (result == ResourceArchive::UNPACK_BAD_ARCHIVE) {
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [] { report("decompress error network::DownloadTask::ERROR_IMPL_INTERNAL"); });
        return result;
    }
    if (result == ResourceArchive::UNPACK_WRITE_FAILED) {
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [] { report("decompress error network::DownloadTask::ERROR_FILE_OP_FAILED"); });
        // Not recorded as installed: the next visit downloads it again and repairs it.
        return result;
    }
    // Recorded before it is removed, since the front record is what gets stored.
    GameManager::getInstance()->addResourceVersion(*_queue.front());
    _queue.erase(_queue.begin());
    return result;
}

void DownloadScene::onUnzipFinished(int result, int code)
{
    if (result == ResourceArchive::UNPACK_BAD_ARCHIVE)
        openDownloadErrorDlg(code);
    else if (result == ResourceArchive::UNPACK_WRITE_FAILED)
        openWriteErrorDlg(code);
    else
        startDownload();
}

// -3 opens the download error dialog and -2 the write error dialog; any other code goes to the
// title without a message.
void DownloadScene::onDownloadError(int errorCode, int internalCode)
{
    if (errorCode == -3)
        openDownloadErrorDlg(internalCode);
    else if (errorCode == -2)
        openWriteErrorDlg(internalCode);
    else
        GameManager::getInstance()->goToTitle();
}

void DownloadScene::openWriteErrorDlg(int code)
{
    openErrorDialog("LS_MSG_FORMAT_DOWNLOAD_WRITE_ERROR", code, false);
}

void DownloadScene::openDownloadErrorDlg(int code)
{
    openErrorDialog("LS_MSG_FORMAT_DOWNLOAD_ERROR", code, true);
}

void DownloadScene::openErrorDialog(const std::string& formatKey, int code, bool withPath)
{
    // The text is finished before the function is posted. The function then captures only the
    // message and not the scene, so it needs no retain().
    std::string message = formatWithCode(formatKey.c_str(), code);
    // The file's path is added only for a server type other than 0, and only while a record is
    // queued.
    if (withPath && ConfigInfo::getInstance()->getServerType() != 0 && !_queue.empty())
        message += "\n" + _queue.front()->filePath;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([message] {
        ApiDialog dialog;
        dialog.kind = ApiDialog::Kind::ErrorMessage;
        dialog.titleKey = "LS_TEXT_DATA_DOWNLOAD";
        dialog.messageText = message;
        auto toTitle = [](int) { GameManager::getInstance()->goToTitle(); };
        ApiDialogPresenter* presenter = ClientState::dialogPresenter();
        // If no dialog can be opened, the title is entered at once, so the player is not left on a
        // stopped download.
        if (!presenter || !presenter->open(dialog, toTitle))
            toTitle(0);
    });
}
