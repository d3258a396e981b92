// The desktop stand-ins for the phone's services.
#include "game/app/LinuxPlatformBackend.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCLog.h"
#include "engine/platform/CCApplication.h"
#include "game/app/AppShared.h"

#include <SDL.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both read as empty, so the callers' fallbacks cover the two
// cases with one test. The null check is needed because a std::string must not be built from a
// null pointer.
std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An empty folder stays empty; adding the slash would turn "no folder" into the root of the file
// system.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Creates the folder with its missing parents and hands the same path back, so it can wrap a path
// expression. A failure does not throw here; it shows when a file is written into the folder.
std::string ensured(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

using appshell::readWhole;

// localtime_r fills the caller's own struct, where std::localtime would share one static buffer
// between callers.
std::tm localTime(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields {};
    localtime_r(&t, &fields);
    return fields;
}

using appshell::nowSeconds;

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text ("$HOME/..." or an absolute path).
std::string picturesFromUserDirs(const std::string& text, const std::string& home)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the line, so a line commented out with '#' is passed over.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME" is five characters long: with home "/home/a", "$HOME/Bilder" becomes "/home/a" +
        // "/Bilder". Only this variable at the start of the value is expanded.
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // A relative or empty value is skipped and the search goes on; the first absolute path
        // wins.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}

} // namespace

LinuxPlatformBackend::LinuxPlatformBackend() = default;

// A folder named here replaces the default one. A field left empty is looked up by its folder
// method at each call.
LinuxPlatformBackend::LinuxPlatformBackend(Folders folders)
    : _folders(std::move(folders))
{
}

// --- Device ----------------------------------------------------------------------------------------

std::string LinuxPlatformBackend::machineName()
{
    // uname answers 0 on success. The machine field is the hardware name, such as "x86_64".
    utsname names {};
    if (uname(&names) != 0)
        return "unknown";
    return names.machine;
}

std::string LinuxPlatformBackend::systemName()
{
    return "Linux";
}

std::string LinuxPlatformBackend::systemVersion()
{
    utsname names {};
    if (uname(&names) != 0)
        return "";
    // This is the release of the kernel, not the version of the distribution.
    return names.release;
}

void LinuxPlatformBackend::logLine(const std::string& text)
{
    // The text goes in as an argument and not as the format, as addresses and paths may contain
    // '%'.
    engine::log("%s", text.c_str());
}

// --- Folders -------------------------------------------------------------------------------------

std::string LinuxPlatformBackend::writableFolder()
{
    // A named folder is created on demand, while the path from FileUtils is used as it comes. Both
    // end in '/', which the methods that append "Library/", "cloud/" or the notification file's
    // name rely on.
    if (!_folders.writable.empty())
        return ensured(withSlash(_folders.writable));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files ? withSlash(files->getWritablePath()) : std::string("./");
}

// The named folder comes first, then XDG_CACHE_HOME, then ".cache" in the home folder. With HOME
// "/home/a" and nothing else set the result is "/home/a/.cache/zq2/".
std::string LinuxPlatformBackend::cachesFolder()
{
    std::string folder = _folders.caches;
    if (folder.empty()) {
        std::string base = env("XDG_CACHE_HOME");
        if (base.empty())
            base = env("HOME") + "/.cache";
        // The game's own subfolder is added only to a base shared with other programs; a named
        // folder is used as given.
        folder = withSlash(base) + "zq2/";
    }
    folder = ensured(withSlash(folder));
    logLine("LinuxPlatform caches folder " + folder);
    return folder;
}

std::string LinuxPlatformBackend::temporaryFolder()
{
    std::string folder = _folders.temporary.empty() ? engine::FileUtilsLinux::getTemporaryPath() : _folders.temporary;
    // Created at every call, so a temporary folder cleared away while the game runs comes back at
    // the next request.
    folder = ensured(withSlash(folder));
    logLine("LinuxPlatform temporary folder " + folder);
    return folder;
}

std::string LinuxPlatformBackend::libraryFolder()
{
    const std::string folder = ensured(writableFolder() + "Library/");
    logLine("LinuxPlatform library folder " + folder);
    return folder;
}

std::string LinuxPlatformBackend::cloudContainer()
{
    // A plain local folder stands for the cloud container. It lies inside the writable folder, so
    // naming another writable folder moves the container along with it.
    const std::string folder = ensured(writableFolder() + "cloud/");
    logLine("LinuxPlatform cloud container " + folder);
    return folder;
}

// Only works out the path and does not create it, so asking leaves no empty folder behind;
// saveImageToAlbum creates it when there is a picture to store.
std::string LinuxPlatformBackend::picturesFolder()
{
    std::string base = _folders.pictures;
    if (base.empty()) {
        const std::string home = env("HOME");
        std::string config = env("XDG_CONFIG_HOME");
        if (config.empty())
            config = home + "/.config";
        std::string text;
        // When user-dirs.dirs cannot be read, or names no absolute pictures folder, base stays
        // empty and the fallback below applies.
        if (readWhole(config + "/user-dirs.dirs", text))
            base = picturesFromUserDirs(text, home);
        if (base.empty())
            base = home + "/Pictures";
        base = withSlash(base) + "zq2/";
    }
    return withSlash(base);
}

void LinuxPlatformBackend::copyToPasteboard(const std::string& text)
{
    // SDL's clipboard belongs to its video subsystem, so without a window system started there is
    // nothing to copy to. The call is then logged and dropped.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        logLine("LinuxPlatform copyToPasteboard (no window; not copied)");
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        logLine(std::string("LinuxPlatform copyToPasteboard failed: ") + SDL_GetError());
        return;
    }
    logLine("LinuxPlatform copyToPasteboard");
}

// --- Desktop ---------------------------------------------------------------------------------------

bool LinuxPlatformBackend::canOpenUrl(const std::string& url)
{
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    logLine("LinuxPlatform canOpenUrl " + url + (web ? " yes" : " no"));
    return web;
}

bool LinuxPlatformBackend::openUrl(const std::string& url)
{
    engine::Application* application = engine::Application::getInstance();
    // Without an Application object nothing can open the address, and the caller is told so with
    // false.
    if (!application) {
        logLine("LinuxPlatform openUrl " + url + " (no application; not opened)");
        return false;
    }
    logLine("LinuxPlatform openUrl " + url);
    return application->openURL(url);
}

// Answers 0 on success and 1 on failure. The picture is read in full before the target folder is
// created, so an unreadable source leaves no trace on disk.
int LinuxPlatformBackend::saveImageToAlbum(const std::string& path, const std::string& fileName)
{
    std::string bytes;
    if (path.empty() || !fs::is_regular_file(path) || !readWhole(path, bytes)) {
        logLine("LinuxPlatform saveImageToAlbum: cannot read " + path);
        return 1;
    }
    const std::string folder = ensured(picturesFolder());
    // Only a plain name is taken from the caller, so the copy stays inside the pictures folder.
    std::string name = fs::path(fileName).filename().string();
    // These names are no file names: "shots/" has an empty last part, and "." and ".." are
    // folders. A name made from the local time takes their place.
    if (name.empty() || name == "." || name == "..") {
        const std::tm t = localTime(nowSeconds());
        char buffer[64];
        // tm_year counts from 1900 and tm_mon from 0, hence the corrections. 5 March 2024,
        // 14:07:09 gives "quro_2024-03-05-14-07-09.png".
        std::snprintf(buffer, sizeof buffer, "quro_%d-%02d-%02d-%02d-%02d-%02d.png", t.tm_year + 1900, t.tm_mon + 1,
            t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
        name = buffer;
    }
    // An existing picture is never replaced: the copy takes the next free "-N" name.
    const fs::path wanted(name);
    std::string target = folder + name;
    // Each try starts from the wanted name again, so the numbers do not pile up: "a.png",
    // "a-1.png", "a-2.png". Names made from the time are numbered too, which keeps two pictures of
    // the same second apart.
    for (int n = 1; fs::exists(target); ++n)
        target = folder + wanted.stem().string() + "-" + std::to_string(n) + wanted.extension().string();
    if (!engine::AtomicFile::write(target, bytes)) {
        logLine("LinuxPlatform saveImageToAlbum: cannot write " + target);
        return 1;
    }
    logLine("LinuxPlatform saveImageToAlbum " + path + " -> " + target);
    return 0;
}

void LinuxPlatformBackend::share(const std::string& what)
{
    logLine("LinuxPlatform share (nothing leaves the machine): " + what);
}

bool LinuxPlatformBackend::otherAudioHint()
{
    logLine("LinuxPlatform otherAudioHint no");
    return false;
}

// --- Accounts -------------------------------------------------------------------------------------

bool LinuxPlatformBackend::isGameCenterAuthenticated()
{
    logLine("LinuxPlatform Game Center: not signed in");
    return false;
}

std::string LinuxPlatformBackend::gameCenterDisplayName()
{
    logLine("LinuxPlatform Game Center display name: none");
    return "";
}

void LinuxPlatformBackend::reportScore(const std::string& leaderboardId, std::int64_t score)
{
    // The score is not stored for a later report either; the log line is all that remains of it.
    logLine("LinuxPlatform reportScore " + leaderboardId + " " + std::to_string(score) + " (dropped)");
}

bool LinuxPlatformBackend::isSignInWithAppleAvailable()
{
    logLine("LinuxPlatform Sign in with Apple: not available");
    return false;
}

std::string LinuxPlatformBackend::signInWithApple()
{
    logLine("LinuxPlatform Sign in with Apple: not available");
    // The empty string stands for no sign-in, in line with the "not available" answer above.
    return "";
}

// No server is asked: the value is the engine clock's system time, so it follows any change of
// that clock. The optional is always filled here.
std::optional<std::int64_t> LinuxPlatformBackend::networkTimeMilliseconds()
{
    const std::int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    logLine("LinuxPlatform network time (system clock) " + std::to_string(now));
    return now;
}

// --- Notifications ------------------------------------------------------------------------------

std::string LinuxPlatformBackend::notificationFilePath()
{
    return writableFolder() + kNotificationFileName;
}

// Collects into a local state and assigns out only at the end, so out is unchanged when the answer
// is false. A missing member keeps its default, and "{}" is therefore a valid text; a member of
// the wrong type refuses the whole text.
bool LinuxPlatformBackend::parseNotificationState(const std::string& text, NotificationState& out)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject())
        return false;
    NotificationState read;
    if (auto it = document.FindMember("authorized"); it != document.MemberEnd()) {
        if (!it->value.IsBool())
            return false;
        read.authorized = it->value.GetBool();
    }
    if (auto it = document.FindMember("scheduled"); it != document.MemberEnd()) {
        if (!it->value.IsArray())
            return false;
        for (const auto& entry : it->value.GetArray()) {
            // One bad entry refuses everything. Skipping it instead would let the next save drop
            // that reminder without a word.
            if (!entry.IsObject())
                return false;
            auto id = entry.FindMember("id");
            auto fire = entry.FindMember("fireTime");
            auto body = entry.FindMember("text");
            // Each comparison with MemberEnd must come before the use of the same iterator, as a
            // member that was not found has no value to read.
            if (id == entry.MemberEnd() || !id->value.IsInt() || fire == entry.MemberEnd() || !fire->value.IsInt64()
                || body == entry.MemberEnd() || !body->value.IsString())
                return false;
            // The text is taken with its length, so a zero character inside it does not cut it
            // short.
            read.scheduled.push_back({ id->value.GetInt(), fire->value.GetInt64(),
                std::string(body->value.GetString(), body->value.GetStringLength()) });
        }
    }
    out = std::move(read);
    return true;
}

// Writes the names and number types that parseNotificationState checks for; the two must change
// together or saved files will be refused.
std::string LinuxPlatformBackend::formatNotificationState(const NotificationState& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("authorized");
    writer.Bool(state.authorized);
    writer.Key("scheduled");
    writer.StartArray();
    for (const ScheduledNotification& entry : state.scheduled) {
        writer.StartObject();
        writer.Key("id");
        writer.Int(entry.id);
        writer.Key("fireTime");
        writer.Int64(entry.fireTime);
        writer.Key("text");
        writer.String(entry.text.c_str(), static_cast<rapidjson::SizeType>(entry.text.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

LinuxPlatformBackend::NotificationState LinuxPlatformBackend::loadNotificationState()
{
    NotificationState loaded;
    // The state is read from the file at each call and no copy is kept in memory, so the methods
    // below each load, change and save it as a whole.
    const std::string path = notificationFilePath();
    // No file yet is the normal first run: the default state is returned and nothing is moved or
    // logged.
    if (!fs::exists(path))
        return loaded;
    std::string text;
    if (readWhole(path, text) && parseNotificationState(text, loaded))
        return loaded;
    // The unreadable file is renamed with the time in seconds as its suffix, so that the next save
    // does not write over it and its contents can still be looked at. The game goes on with a
    // default state, even when the rename fails.
    const std::string aside = path + "." + std::to_string(nowSeconds());
    std::error_code error;
    fs::rename(path, aside, error);
    logLine("LinuxPlatform the notification file " + path + " cannot be read; moved to " + aside
        + (error ? " (failed: " + error.message() + ")" : std::string()));
    return NotificationState {};
}

bool LinuxPlatformBackend::saveNotificationState(const NotificationState& state)
{
    // The file is replaced as a whole, so state must hold every reminder that is to be kept, not
    // just the changed one.
    if (!engine::AtomicFile::write(notificationFilePath(), formatNotificationState(state))) {
        logLine("LinuxPlatform the notification file cannot be written; the old one stays");
        return false;
    }
    return true;
}

void LinuxPlatformBackend::registerForNotifications()
{
    // Loading first keeps the reminders already scheduled; saving a fresh state would erase them.
    // No question is put to the player.
    NotificationState state = loadNotificationState();
    state.authorized = true;
    saveNotificationState(state);
    logLine("LinuxPlatform registerForNotifications: granted");
}

bool LinuxPlatformBackend::isNotificationAuthorized()
{
    const bool authorized = loadNotificationState().authorized;
    logLine(std::string("LinuxPlatform isNotificationAuthorized ") + (authorized ? "yes" : "no"));
    return authorized;
}

bool LinuxPlatformBackend::showsNotifications()
{
    // The reminders go to the state file only; no desktop notification is raised.
    logLine("LinuxPlatform showsNotifications: no (reminders are only written to the state file)");
    // Separate from the permission: after registerForNotifications isNotificationAuthorized can
    // answer yes while this stays no.
    return false;
}

void LinuxPlatformBackend::scheduleLocalNotification(const std::string& text, std::int64_t delaySeconds, int id)
{
    NotificationState state = loadNotificationState();
    // The file holds the moment itself and not the delay, so it means the same whenever it is
    // read: at 1000 seconds a delay of 60 is stored as 1060.
    const std::int64_t fire = nowSeconds() + delaySeconds;
    // An id already in the list is not replaced; a second call with it adds a second entry. To
    // move a reminder, cancel its id first.
    state.scheduled.push_back({ id, fire, text });
    saveNotificationState(state);
    logLine("LinuxPlatform scheduleLocalNotification id " + std::to_string(id) + " at " + std::to_string(fire) + ": "
        + text + " (not shown here)");
}

void LinuxPlatformBackend::cancelLocalNotifications(int id)
{
    NotificationState state = loadNotificationState();
    // Removes each entry with this id, however many were scheduled under it. An unknown id changes
    // nothing in the list, though the file is still written again.
    std::erase_if(state.scheduled, [id](const ScheduledNotification& entry) { return entry.id == id; });
    saveNotificationState(state);
    logLine("LinuxPlatform cancelLocalNotifications id " + std::to_string(id));
}
