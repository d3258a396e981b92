// The debug console.
#include "engine/scene/CCConsole.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCBase64.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCRandom.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCScene.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr int WAIT_MS = 16;
constexpr const char* UNKNOWN_COMMAND = "Unknown command. Type 'help' for options\n";
constexpr const char* INVALID_FILE_NAME = "upload: invalid file name!\n";

std::string& promptString()
{
    static std::string prompt = "> ";
    return prompt;
}

std::mutex& promptMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string trim(const std::string& s)
{
    const char* ws = " \t\r\n\v\f";
    const std::size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    const std::size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        pieces.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return pieces;
}

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

bool isBase64Digit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// A float that fills the whole text, finite.
bool parseFloat(const std::string& text, float* out)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// A whole number that fills the whole text.
bool parseInt(const std::string& text, long* out)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE)
        return false;
    *out = v;
    return true;
}

bool isLoopback(const sockaddr_storage& addr)
{
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (addr.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) != 0;
    }
    return false;
}

void setNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

} // namespace

struct Console::Shared {
    std::mutex mutex;
    // Output waiting for each connected client, by id; a client missing here is gone.
    std::map<int, std::string> outputs;
    // Clients whose output overflowed: dropped by the console thread.
    std::vector<int> overflowed;
    // Cleared by the console's destructor; read by work posted to the main thread.
    bool alive = true;
};

struct Console::Client {
    enum class State { LINE, OVERLONG, UPLOAD_NAME, UPLOAD_DATA, SKIP };

    int id = 0;
    int fd = -1;
    State state = State::LINE;
    std::string input;
    std::string uploadName;
    std::string uploadGroup;
    std::string uploadData;
    bool uploadPadded = false;
    // Output taken from the shared queue but not yet accepted by the socket.
    std::string sending;
    bool closing = false;
};

// ---------------------------------------------------------------------------------------------------
// Commands

Console::Command::Command(std::string n, std::string h, Callback cb)
    : name(std::move(n))
    , help(std::move(h))
    , callback(std::move(cb))
{
}

void Console::Command::addSubCommand(const Command& subCommand)
{
    subCommands[subCommand.name] = subCommand;
}

const Console::Command* Console::Command::getSubCommand(const std::string& subCommandName) const
{
    auto it = subCommands.find(subCommandName);
    return it != subCommands.end() ? &it->second : nullptr;
}

void Console::Command::removeSubCommand(const std::string& subCommandName)
{
    subCommands.erase(subCommandName);
}

void Console::Command::sendHelp(Console& console, int client) const
{
    if (!help.empty()) {
        console.sendToClient(client, help.c_str(), help.size());
        console.sendToClient(client, "\n", 1);
    }
    if (!subCommands.empty())
        console.sendHelp(client, subCommands, "");
}

void Console::Command::run(Console& console, int client, const std::string& args) const
{
    const std::string key = args.substr(0, args.find(' '));
    if (key == "-h" || key == "help") {
        sendHelp(console, client);
        return;
    }
    if (const Command* sub = getSubCommand(key)) {
        if (sub->callback)
            sub->callback(client, args);
    } else if (callback) {
        callback(client, args);
    }
}

// ---------------------------------------------------------------------------------------------------
// Console

Console::Console()
    : _shared(std::make_shared<Shared>())
{
    createCommands();
}

Console::~Console()
{
    stop();
    _shared->alive = false;
}

const std::string& Console::getPrompt()
{
    std::lock_guard<std::mutex> lock(promptMutex());
    return promptString();
}

void Console::setPrompt(const std::string& prompt)
{
    std::lock_guard<std::mutex> lock(promptMutex());
    promptString() = prompt;
}

bool Console::listenOnPort(int port)
{
    if (_running) {
        engine::log("Console already started. 'stop' it before calling 'listen' again");
        return false;
    }
    const std::string address = _bindAddress.empty() ? "127.0.0.1" : _bindAddress;
    sockaddr_storage storage {};
    socklen_t length = 0;
    auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &in4->sin_addr) == 1) {
        in4->sin_family = AF_INET;
        in4->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in6);
    } else {
        engine::log("Console: '%s' is not a numeric address", address.c_str());
        return false;
    }
    if (!isLoopback(storage)) {
        engine::log("Console: refusing to listen on %s: only loopback addresses are allowed", address.c_str());
        return false;
    }
    if (port < 0 || port > 65535) {
        engine::log("Console: invalid port %d", port);
        return false;
    }
    const int sock = socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        std::fprintf(stderr, "net_listen:\n");
        return false;
    }
    const int on = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (bind(sock, reinterpret_cast<sockaddr*>(&storage), length) != 0 || listen(sock, 50) != 0) {
        std::fprintf(stderr, "net_listen:\n");
        close(sock);
        return false;
    }
    engine::log("Console: listening on  %s : %d", address.c_str(), port);
    if (!listenOnSocket(sock)) {
        close(sock);
        return false;
    }
    return true;
}

bool Console::listenOnSocket(int sock)
{
    if (_running) {
        engine::log("Console already started. 'stop' it before calling 'listen' again");
        return false;
    }
    sockaddr_storage addr {};
    socklen_t length = sizeof(addr);
    if (sock < 0 || getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &length) != 0 || !isLoopback(addr)) {
        engine::log("Console: refusing a listening socket that is not bound to a loopback address");
        return false;
    }
    _port = ntohs(addr.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&addr)->sin_port
                                            : reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    if (_writablePath.empty())
        _writablePath = FileUtils::getInstance()->getWritablePath();
    setNonBlocking(sock);
    _listenfd = sock;
    _endThread = false;
    _running = true;
    setLogListener(this);
    _thread = std::thread(&Console::loop, this);
    return true;
}

void Console::stop()
{
    if (!_thread.joinable())
        return;
    setLogListener(nullptr);
    _endThread = true;
    _thread.join();
    _port = 0;
}

void Console::log(const char* buf)
{
    if (!_sendDebugStrings || buf == nullptr)
        return;
    std::lock_guard<std::mutex> lock(_debugStringsMutex);
    if (_debugStrings.size() < MAX_PENDING_LOG_LINES)
        _debugStrings.emplace_back(buf);
}

bool Console::refuseTableChange(const char* what) const
{
    if (!_running)
        return false;
    engine::log("Console::%s error: the command table cannot change while the console is listening", what);
    return true;
}

void Console::addCommand(const Command& cmd)
{
    if (refuseTableChange("addCommand"))
        return;
    _commands[cmd.name] = cmd;
}

void Console::addSubCommand(const std::string& cmdName, const Command& subCmd)
{
    if (refuseTableChange("addSubCommand"))
        return;
    auto it = _commands.find(cmdName);
    if (it != _commands.end())
        it->second.addSubCommand(subCmd);
}

void Console::addSubCommand(Command& cmd, const Command& subCmd)
{
    if (refuseTableChange("addSubCommand"))
        return;
    cmd.addSubCommand(subCmd);
}

const Console::Command* Console::getCommand(const std::string& cmdName) const
{
    auto it = _commands.find(cmdName);
    return it != _commands.end() ? &it->second : nullptr;
}

const Console::Command* Console::getSubCommand(const std::string& cmdName, const std::string& subCmdName) const
{
    const Command* cmd = getCommand(cmdName);
    return cmd != nullptr ? cmd->getSubCommand(subCmdName) : nullptr;
}

const Console::Command* Console::getSubCommand(const Command& cmd, const std::string& subCmdName) const
{
    return cmd.getSubCommand(subCmdName);
}

void Console::removeCommand(const std::string& cmdName)
{
    if (refuseTableChange("removeCommand"))
        return;
    _commands.erase(cmdName);
}

void Console::removeSubCommand(const std::string& cmdName, const std::string& subCmdName)
{
    if (refuseTableChange("removeSubCommand"))
        return;
    auto it = _commands.find(cmdName);
    if (it != _commands.end())
        it->second.removeSubCommand(subCmdName);
}

void Console::removeSubCommand(Command& cmd, const std::string& subCmdName)
{
    if (refuseTableChange("removeSubCommand"))
        return;
    cmd.removeSubCommand(subCmdName);
}

std::size_t Console::sendToClient(int client, const char* buf, std::size_t len)
{
    if (buf == nullptr || len == 0)
        return 0;
    {
        std::lock_guard<std::mutex> lock(promptMutex());
        const std::string& prompt = promptString();
        if (len == prompt.size() && std::memcmp(buf, prompt.data(), len) == 0) {
            std::fprintf(stderr, "bad parameter error: a buffer is the prompt string.\n");
            return 0;
        }
    }
    std::lock_guard<std::mutex> lock(_shared->mutex);
    auto it = _shared->outputs.find(client);
    if (it == _shared->outputs.end())
        return 0;
    if (it->second.size() + len > MAX_OUTPUT) {
        _shared->overflowed.push_back(client);
        return 0;
    }
    it->second.append(buf, len);
    return len;
}

std::size_t Console::sendFormatted(int client, const char* format, ...)
{
    char buf[16386];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    if (n <= 0)
        return 0;
    return sendToClient(client, buf, std::min(static_cast<std::size_t>(n), sizeof(buf) - 1));
}

void Console::sendPrompt(int client)
{
    const std::string prompt = getPrompt();
    std::lock_guard<std::mutex> lock(_shared->mutex);
    auto it = _shared->outputs.find(client);
    if (it == _shared->outputs.end())
        return;
    if (it->second.size() + prompt.size() > MAX_OUTPUT) {
        _shared->overflowed.push_back(client);
        return;
    }
    it->second += prompt;
}

void Console::sendHelp(int client, const std::map<std::string, Command>& commands, const char* title)
{
    sendToClient(client, title, std::strlen(title));
    for (const auto& [name, command] : commands) {
        if (command.help.empty())
            continue;
        std::string line = "\t" + name;
        if (name.size() <= 23)
            line.append(3 - name.size() / 8, '\t');
        line += command.help;
        line += "\n";
        sendToClient(client, line.c_str(), line.size());
    }
}

bool Console::parseLine(const std::string& line, std::string* command, std::string* args)
{
    if (line.size() > MAX_LINE)
        return false;
    for (unsigned char c : line)
        if (c != '\t' && isControl(c))
            return false;
    std::vector<std::string> pieces;
    for (const std::string& piece : split(line, ' ')) {
        const std::string t = trim(piece);
        if (!t.empty())
            pieces.push_back(t);
    }
    if (pieces.empty())
        return false;
    *command = pieces[0];
    args->clear();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (i > 1)
            *args += ' ';
        *args += pieces[i];
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The console thread

void Console::loop()
{
    std::vector<pollfd> fds;
    while (!_endThread) {
        fds.clear();
        fds.push_back(pollfd { _listenfd, POLLIN, 0 });
        for (const auto& c : _clients) {
            short events = POLLIN;
            if (!c->sending.empty())
                events |= POLLOUT;
            fds.push_back(pollfd { c->fd, events, 0 });
        }
        const int ready = poll(fds.data(), fds.size(), WAIT_MS);
        if (ready < 0) {
            if (errno != EINTR)
                log("Abnormal error in select()\n");
            continue;
        }
        if (ready > 0) {
            if ((fds[0].revents & POLLIN) != 0)
                acceptClient();
            for (std::size_t i = 1; i < fds.size() && i - 1 < _clients.size(); ++i) {
                Client& client = *_clients[i - 1];
                if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !readClient(client))
                    client.closing = true;
            }
        }

        // Forwarded log lines, when the lock is free.
        if (_debugStringsMutex.try_lock()) {
            std::vector<std::string> lines;
            lines.swap(_debugStrings);
            _debugStringsMutex.unlock();
            for (const std::string& line : lines)
                for (const auto& c : _clients)
                    sendToClient(c->id, line.c_str(), line.size());
        }

        {
            std::lock_guard<std::mutex> lock(_shared->mutex);
            for (int id : _shared->overflowed)
                for (auto& c : _clients)
                    if (c->id == id)
                        c->closing = true;
            _shared->overflowed.clear();
        }
        for (auto& c : _clients)
            if (!c->closing && !flushClient(*c))
                c->closing = true;
        for (auto it = _clients.begin(); it != _clients.end();) {
            if ((*it)->closing) {
                closeClient(**it);
                it = _clients.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : _clients)
        closeClient(*c);
    _clients.clear();
    close(_listenfd);
    _listenfd = -1;
    _running = false;
}

void Console::acceptClient()
{
    const int fd = accept4(_listenfd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    if (_clients.size() >= MAX_CLIENTS) {
        close(fd);
        return;
    }
    auto client = std::make_unique<Client>();
    client->fd = fd;
    client->id = _nextClientId++;
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->outputs[client->id];
    }
    sendPrompt(client->id);
    _clients.push_back(std::move(client));
}

void Console::closeClient(Client& client)
{
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->outputs.erase(client.id);
    }
    if (client.fd >= 0)
        close(client.fd);
    client.fd = -1;
}

bool Console::flushClient(Client& client)
{
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        auto it = _shared->outputs.find(client.id);
        if (it != _shared->outputs.end() && !it->second.empty()) {
            client.sending += it->second;
            it->second.clear();
        }
    }
    while (!client.sending.empty()) {
        const std::size_t piece = std::min<std::size_t>(client.sending.size(), 512);
        const ssize_t sent = send(client.fd, client.sending.data(), piece, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            if (errno == EINTR)
                continue;
            return false;
        }
        client.sending.erase(0, static_cast<std::size_t>(sent));
    }
    // A client that does not read is not waited for.
    return client.sending.size() <= MAX_OUTPUT;
}

bool Console::readClient(Client& client)
{
    unsigned char buf[4096];
    for (;;) {
        const ssize_t n = recv(client.fd, buf, sizeof(buf), MSG_DONTWAIT);
        if (n == 0)
            return false;
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return true;
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t i = 0; i < n && !client.closing; ++i) {
            const unsigned char c = buf[i];
            switch (client.state) {
            case Client::State::LINE:
                if (client.input == "upload") {
                    // The byte after "upload" decides: a space starts an upload.
                    client.input.clear();
                    if (c == ' ') {
                        client.state = Client::State::UPLOAD_NAME;
                        client.uploadName.clear();
                    } else {
                        const char* msg = "upload: invalid args! Type 'help' for options\n";
                        sendToClient(client.id, msg, std::strlen(msg));
                        sendPrompt(client.id);
                        client.state = c == '\n' ? Client::State::LINE : Client::State::SKIP;
                    }
                } else if (c == '\n') {
                    const std::string line = client.input;
                    client.input.clear();
                    handleLine(client, line);
                } else if (client.input.size() >= MAX_LINE) {
                    client.input.clear();
                    client.state = Client::State::OVERLONG;
                } else {
                    client.input += static_cast<char>(c);
                }
                break;
            case Client::State::OVERLONG:
                if (c == '\n') {
                    sendToClient(client.id, UNKNOWN_COMMAND, std::strlen(UNKNOWN_COMMAND));
                    sendPrompt(client.id);
                    client.state = Client::State::LINE;
                }
                break;
            case Client::State::SKIP:
                if (c == '\n')
                    client.state = Client::State::LINE;
                break;
            case Client::State::UPLOAD_NAME:
            case Client::State::UPLOAD_DATA:
                handleUploadByte(client, c);
                break;
            }
        }
        if (client.closing)
            return true;
    }
}

void Console::handleLine(Client& client, std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::string name, args;
    if (!parseLine(line, &name, &args)) {
        sendToClient(client.id, UNKNOWN_COMMAND, std::strlen(UNKNOWN_COMMAND));
        sendPrompt(client.id);
        return;
    }
    auto it = _commands.find(name);
    if (it != _commands.end()) {
        it->second.run(*this, client.id, args);
    } else {
        sendToClient(client.id, UNKNOWN_COMMAND, std::strlen(UNKNOWN_COMMAND));
    }
    if (!client.closing)
        sendPrompt(client.id);
}

void Console::handleUploadByte(Client& client, unsigned char c)
{
    auto fail = [&](const char* msg) {
        sendToClient(client.id, msg, std::strlen(msg));
        sendPrompt(client.id);
        client.uploadData.clear();
        client.uploadGroup.clear();
        client.state = c == '\n' ? Client::State::LINE : Client::State::SKIP;
    };
    if (client.state == Client::State::UPLOAD_NAME) {
        static const std::string forbidden = ":/\\?%*<>\"|\r\n\t";
        if (c == ' ') {
            const std::string& name = client.uploadName;
            if (name.empty() || name[0] == '.') {
                fail(INVALID_FILE_NAME);
                return;
            }
            std::error_code ec;
            if (std::filesystem::exists(_writablePath + name, ec) || ec) {
                fail("can't create file!\n");
                return;
            }
            client.uploadData.clear();
            client.uploadGroup.clear();
            client.uploadPadded = false;
            client.state = Client::State::UPLOAD_DATA;
            return;
        }
        if (forbidden.find(static_cast<char>(c)) != std::string::npos || isControl(c)
            || client.uploadName.size() >= MAX_UPLOAD_NAME) {
            fail(INVALID_FILE_NAME);
            return;
        }
        client.uploadName += static_cast<char>(c);
        return;
    }

    // Upload data: Base64 in groups of four, ended by the newline.
    if (c == '\r')
        return;
    if (c == '\n') {
        // A group cut short by the end of the line is not decoded.
        std::error_code ec;
        const std::string path = _writablePath + client.uploadName;
        if (std::filesystem::exists(path, ec)
            || !AtomicFile::write(path, client.uploadData.data(), client.uploadData.size())) {
            const char* msg = "can't create file!\n";
            sendToClient(client.id, msg, std::strlen(msg));
        }
        client.uploadData.clear();
        client.uploadGroup.clear();
        sendPrompt(client.id);
        client.state = Client::State::LINE;
        return;
    }
    if (client.uploadPadded || !(isBase64Digit(c) || (c == '=' && client.uploadGroup.size() >= 2))) {
        fail("upload: invalid data!\n");
        return;
    }
    if (c != '=' && !client.uploadGroup.empty() && client.uploadGroup.back() == '=') {
        fail("upload: invalid data!\n");
        return;
    }
    client.uploadGroup += static_cast<char>(c);
    if (client.uploadGroup.size() < 4)
        return;
    unsigned char out[4];
    unsigned int outLength = 0;
    if (base64Decode(reinterpret_cast<const unsigned char*>(client.uploadGroup.data()), 4, out, &outLength) != 0) {
        fail("upload: invalid data!\n");
        return;
    }
    client.uploadPadded = client.uploadGroup.back() == '=';
    client.uploadGroup.clear();
    if (client.uploadData.size() + outLength > MAX_UPLOAD_BYTES) {
        fail("upload: file too large!\n");
        return;
    }
    client.uploadData.append(reinterpret_cast<const char*>(out), outLength);
}

void Console::runOnMain(int client, std::function<void(Console& console, int client)> work)
{
    // The console may be destroyed (on the main thread) before the main thread gets to this.
    std::weak_ptr<Shared> shared = _shared;
    Director::getInstance()->getScheduler()->performFunctionInMainThread([this, shared, client, work] {
        std::shared_ptr<Shared> alive = shared.lock();
        if (alive && alive->alive)
            work(*this, client);
    });
}

// ---------------------------------------------------------------------------------------------------
// The built-in commands

void Console::createCommands()
{
    using Args = const std::string&;
    addCommand(
        { "allocator", "Display allocator diagnostics for all allocators. Args: [-h | help | ]", [this](int c, Args) {
             sendFormatted(c, "%s",
                 "allocator diagnostics not available. CC_ENABLE_ALLOCATOR_DIAGNOSTICS must be set "
                 "to 1 in ccConfig.h\n");
         } });
    addCommand({ "config", "Print the Configuration object. Args: [-h | help | ]", [this](int c, Args) {
                    runOnMain(c, [](Console& console, int client) {
                        console.sendFormatted(client, "%s", Configuration::getInstance()->getInfo().c_str());
                        console.sendPrompt(client);
                    });
                } });

    Command debugmsg("debugmsg",
        "Whether or not to forward the debug messages on the console. Args: [-h | help | on | off | ]",
        [this](int c, Args) { sendFormatted(c, "Debug message is: %s\n", _sendDebugStrings ? "on" : "off"); });
    auto debugOnOff = [this](int, Args args) { _sendDebugStrings = args == "on"; };
    debugmsg.addSubCommand({ "on", "enable debug logging", debugOnOff });
    debugmsg.addSubCommand({ "off", "disable debug logging", debugOnOff });
    addCommand(debugmsg);

    Command director("director", "director commands, type -h or [director help] to list supported directives");
    director.addSubCommand(
        { "pause", "pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU consumption",
            [this](int c, Args) { runOnMain(c, [](Console&, int) { Director::getInstance()->pause(); }); } });
    director.addSubCommand({ "resume", "resume all scheduled timers",
        [this](int c, Args) { runOnMain(c, [](Console&, int) { Director::getInstance()->resume(); }); } });
    director.addSubCommand({ "stop", "Stops the animation. Nothing will be drawn.",
        [this](int c, Args) { runOnMain(c, [](Console&, int) { Director::getInstance()->stopAnimation(); }); } });
    director.addSubCommand(
        { "start", "Restart the animation again, Call this function only if [director stop] was called earlier",
            [this](int c, Args) { runOnMain(c, [](Console&, int) { Director::getInstance()->startAnimation(); }); } });
    director.addSubCommand({ "end", "exit this app.",
        [this](int c, Args) { runOnMain(c, [](Console&, int) { Director::getInstance()->end(); }); } });
    addCommand(director);

    addCommand({ "exit", "Close connection to the console. Args: [-h | help | ]", [this](int c, Args) {
                    // Marked here, removed after the walk over the clients.
                    for (auto& client : _clients)
                        if (client->id == c)
                            client->closing = true;
                } });

    Command fileutils(
        "fileutils", "Flush or print the FileUtils info. Args: [-h | help | flush | ]", [this](int c, Args) {
            runOnMain(c, [](Console& console, int client) {
                FileUtils* fu = FileUtils::getInstance();
                console.sendFormatted(client, "%s", "\nSearch Paths:\n");
                for (const std::string& p : fu->getSearchPaths())
                    console.sendFormatted(client, "%s\n", p.c_str());
                console.sendFormatted(client, "%s", "\nResolution Order:\n");
                for (const std::string& p : fu->getSearchResolutionsOrder())
                    console.sendFormatted(client, "%s\n", p.c_str());
                console.sendFormatted(client, "%s", "\nWritable Path:\n");
                console.sendFormatted(client, "%s\n", fu->getWritablePath().c_str());
                console.sendFormatted(client, "%s", "\nFull Path Cache:\n");
                for (const auto& [name, path] : fu->getFullPathCache())
                    console.sendFormatted(client, "%s -> %s\n", name.c_str(), path.c_str());
                console.sendPrompt(client);
            });
        });
    fileutils.addSubCommand({ "flush", "Purges the file searching cache.",
        [this](int c, Args) { runOnMain(c, [](Console&, int) { FileUtils::getInstance()->purgeCachedEntries(); }); } });
    addCommand(fileutils);

    Command fps("fps", "Turn on / off the FPS. Args: [-h | help | on | off | ]", [this](int c, Args) {
        sendFormatted(c, "FPS is: %s\n", Director::getInstance()->isDisplayStats() ? "on" : "off");
    });
    auto fpsOnOff = [this](int c, Args args) {
        const bool on = args == "on";
        runOnMain(c, [on](Console&, int) { Director::getInstance()->setDisplayStats(on); });
    };
    fps.addSubCommand({ "on", "Display the FPS on the bottom-left corner.", fpsOnOff });
    fps.addSubCommand({ "off", "Hide the FPS on the bottom-left corner.", fpsOnOff });
    addCommand(fps);

    addCommand({ "help", "Print this message. Args: [ ]",
        [this](int c, Args) { sendHelp(c, _commands, "\nAvailable commands:\n"); } });

    Command projection(
        "projection", "Change or print the current projection. Args: [-h | help | 2d | 3d | ]", [this](int c, Args) {
            const char* names[] = { "2d", "3d", "custom" };
            const int p = static_cast<int>(Director::getInstance()->getProjection());
            sendFormatted(c, "Current projection: %s\n", p >= 0 && p <= 2 ? names[p] : "unknown");
        });
    projection.addSubCommand(
        { "2d", "sets a 2D projection (orthogonal projection).", [this](int c, Args) {
             runOnMain(c, [](Console&, int) { Director::getInstance()->setProjection(Director::Projection::_2D); });
         } });
    projection.addSubCommand(
        { "3d", "sets a 3D projection with a fovy=60, znear=0.5f and zfar=1500.", [this](int c, Args) {
             runOnMain(c, [](Console&, int) { Director::getInstance()->setProjection(Director::Projection::_3D); });
         } });
    addCommand(projection);

    Command resolution("resolution",
        "Change or print the window resolution. Args: [-h | help | width height resolution_policy | ]",
        [this](int c, Args args) {
            const std::vector<std::string> pieces = split(args, ' ');
            long width = 0, height = 0, policy = 0;
            if (pieces.size() != 3 || !parseInt(pieces[0], &width) || !parseInt(pieces[1], &height)
                || !parseInt(pieces[2], &policy) || width <= 0 || height <= 0 || width > 65535 || height > 65535
                || policy < 0 || policy >= static_cast<long>(ResolutionPolicy::UNSET)) {
                sendFormatted(c, "%s", "resolution: invalid arguments.\n");
                return;
            }
            runOnMain(c, [width, height, policy](Console& console, int client) {
                GLView* view = Director::getInstance()->getOpenGLView();
                if (view == nullptr) {
                    console.sendFormatted(client, "%s", "resolution: no GL view.\n");
                    return;
                }
                view->setDesignResolutionSize(
                    static_cast<float>(width), static_cast<float>(height), static_cast<ResolutionPolicy>(policy));
            });
        });
    resolution.addSubCommand(
        { "", "", [this](int c, Args) {
             runOnMain(c, [](Console& console, int client) {
                 Director* d = Director::getInstance();
                 GLView* view = d->getOpenGLView();
                 if (view == nullptr) {
                     console.sendFormatted(client, "%s", "resolution: no GL view.\n");
                     console.sendPrompt(client);
                     return;
                 }
                 const Size win = d->getWinSize();
                 const Size pixels = d->getWinSizeInPixels();
                 const Size design = view->getDesignResolutionSize();
                 const Vec2 origin = view->getVisibleOrigin();
                 const Size visible = view->getVisibleSize();
                 console.sendFormatted(client,
                     "Window Size:\n\t%d x %d (points)\n\t%d x %d (pixels)\n\t%d x %d (design "
                     "resolution)\nResolution Policy: %d\nVisible Rect:\n\torigin: %d x %d\n\tsize: "
                     "%d x %d\n",
                     static_cast<int>(win.width), static_cast<int>(win.height), static_cast<int>(pixels.width),
                     static_cast<int>(pixels.height), static_cast<int>(design.width), static_cast<int>(design.height),
                     static_cast<int>(view->getResolutionPolicy()), static_cast<int>(origin.x),
                     static_cast<int>(origin.y), static_cast<int>(visible.width), static_cast<int>(visible.height));
                 console.sendPrompt(client);
             });
         } });
    addCommand(resolution);

    addCommand({ "scenegraph", "Print the scene graph", [this](int c, Args) {
                    runOnMain(c, [](Console& console, int client) {
                        console.sendFormatted(client, "%s", "\n");
                        int total = 0;
                        std::function<void(Node*, int)> visit = [&](Node* node, int level) {
                            ++total;
                            const std::string dashes(static_cast<std::size_t>(level), '-');
                            console.sendFormatted(client, "%s %s\n", dashes.c_str(), node->getDescription().c_str());
                            for (Node* child : node->getChildren())
                                visit(child, level + 1);
                        };
                        if (Scene* scene = Director::getInstance()->getRunningScene())
                            visit(scene, 0);
                        console.sendFormatted(client, "Total Nodes: %d\n", total);
                        console.sendPrompt(client);
                    });
                } });

    Command texture(
        "texture", "Flush or print the TextureCache info. Args: [-h | help | flush | ] ", [this](int c, Args) {
            runOnMain(c, [](Console& console, int client) {
                TextureCache* cache = Director::getInstance()->getTextureCache();
                console.sendFormatted(client, "%s", cache != nullptr ? cache->getCachedTextureInfo().c_str() : "");
                console.sendPrompt(client);
            });
        });
    texture.addSubCommand({ "flush", "Purges the dictionary of loaded textures.", [this](int c, Args) {
                               runOnMain(c, [](Console&, int) {
                                   if (TextureCache* cache = Director::getInstance()->getTextureCache())
                                       cache->removeAllTextures();
                               });
                           } });
    addCommand(texture);

    // Simulated touches: checked against the GL view on the main thread, then each event posted.
    auto touch = [this](int c, Args args, std::size_t count) {
        const std::vector<std::string> pieces = split(args, ' ');
        std::vector<float> v;
        bool ok = pieces.size() == count;
        for (std::size_t i = 1; ok && i < pieces.size(); ++i) {
            float f = 0;
            ok = parseFloat(pieces[i], &f);
            v.push_back(f);
        }
        if (!ok) {
            sendFormatted(c, "%s", "touch: invalid arguments.\n");
            return;
        }
        const auto id = static_cast<intptr_t>(makeRandomSeed());
        runOnMain(c, [v, id](Console& console, int client) {
            GLView* view = Director::getInstance()->getOpenGLView();
            if (view == nullptr) {
                console.sendFormatted(client, "%s", "touch: no GL view.\n");
                return;
            }
            const Size frame = view->getFrameSize();
            for (std::size_t i = 0; i < v.size(); i += 2) {
                if (v[i] < 0 || v[i] > frame.width || v[i + 1] < 0 || v[i + 1] > frame.height) {
                    console.sendFormatted(client, "%s", "touch: invalid arguments.\n");
                    return;
                }
            }
            Scheduler* scheduler = Director::getInstance()->getScheduler();
            auto post = [scheduler, id](int phase, float x, float y) {
                scheduler->performFunctionInMainThread([phase, id, x, y] {
                    GLView* glview = Director::getInstance()->getOpenGLView();
                    if (glview == nullptr)
                        return;
                    const intptr_t ids[1] = { id };
                    const float xs[1] = { x };
                    const float ys[1] = { y };
                    if (phase == 0)
                        glview->handleTouchesBegin(1, ids, xs, ys);
                    else if (phase == 1)
                        glview->handleTouchesMove(1, ids, xs, ys);
                    else
                        glview->handleTouchesEnd(1, ids, xs, ys);
                });
            };
            if (v.size() == 2) {
                post(0, v[0], v[1]);
                post(2, v[0], v[1]);
                return;
            }
            float x1 = v[0], y1 = v[1];
            const float x2 = v[2], y2 = v[3];
            post(0, x1, y1);
            const float dx = std::fabs(x1 - x2);
            const float dy = std::fabs(y1 - y2);
            if (dx > dy) {
                for (float t = dx; t > 1; t -= 1) {
                    x1 += x1 < x2 ? 1.0f : -1.0f;
                    y1 += (y1 < y2 ? dy : -dy) / t;
                    post(1, x1, y1);
                }
            } else {
                for (float u = dy; u > 1; u -= 1) {
                    x1 += (x1 < x2 ? dx : -dx) / u;
                    y1 += y1 < y2 ? 1.0f : -1.0f;
                    post(1, x1, y1);
                }
            }
            post(2, x2, y2);
        });
    };
    Command touchCommand(
        "touch", "simulate touch event via console, type -h or [touch help] to list supported directives");
    touchCommand.addSubCommand(
        { "tap", "touch tap x y: simulate touch tap at (x,y).", [touch](int c, Args args) { touch(c, args, 3); } });
    touchCommand.addSubCommand({ "swipe", "touch swipe x1 y1 x2 y2: simulate touch swipe from (x1,y1) to (x2,y2).",
        [touch](int c, Args args) { touch(c, args, 5); } });
    addCommand(touchCommand);

    addCommand({ "upload", "upload file. Args: [filename base64_encoded_data]" });
    addCommand(
        { "version", "print version string ", [this](int c, Args) { sendFormatted(c, "%s\n", "engine-3.13.1"); } });
}

} // namespace engine
