// engine::Console: a line-oriented TCP debug console. A table of named commands with sub-commands
// and help texts; one thread that accepts a few text clients on 127.0.0.1 and runs their lines;
// optional forwarding of every log line to them. Nothing starts it: it listens only when code asks.
//
// Console thread, every 16 ms at most:
//   poll the listening socket and the clients -> accept (up to MAX_CLIENTS) / read what is there
//   split the input into lines (an upload streams its data) -> run the commands
//   send each client's pending output without blocking; drop clients that closed or do not read
// Commands that touch the engine run on the main thread (Scheduler::performFunctionInMainThread);
// their replies are queued for the client by its id, never written to a socket from there.
//
// Thread note: the command table may be changed only while the console is not listening.
#pragma once

#include "engine/core/CCLog.h"
#include "engine/core/CCRef.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Console : public Ref, public LogListener {
public:
    // Limits that keep a misbehaving client from costing the game anything.
    static constexpr std::size_t MAX_CLIENTS = 8;
    static constexpr std::size_t MAX_LINE = 511;
    static constexpr std::size_t MAX_OUTPUT = 256 * 1024;
    static constexpr std::size_t MAX_PENDING_LOG_LINES = 1024;
    static constexpr std::size_t MAX_UPLOAD_BYTES = 16 * 1024 * 1024;
    static constexpr std::size_t MAX_UPLOAD_NAME = 255;

    struct Command {
        // client is the id of the client that sent the line (not a socket).
        using Callback = std::function<void(int client, const std::string& args)>;

        Command() = default;
        Command(std::string name, std::string help, Callback callback = {});

        void addSubCommand(const Command& subCommand);
        const Command* getSubCommand(const std::string& subCommandName) const;
        void removeSubCommand(const std::string& subCommandName);
        void setCallback(const Callback& cb) { callback = cb; }

        // Its help and the listing of its sub-commands.
        void sendHelp(Console& console, int client) const;
        // "-h" or "help" sends the help; a sub-command named by the first word runs; else its own.
        void run(Console& console, int client, const std::string& args) const;

        std::string name;
        std::string help;
        Callback callback;
        std::map<std::string, Command> subCommands;
    };

    Console();
    ~Console() override;

    // Listens on 127.0.0.1 (or the loopback address set); another address is refused (logged).
    bool listenOnPort(int port);
    // The socket must be bound to a loopback address; false when it is not or when running.
    bool listenOnSocket(int sock);
    // Returns within one wait period even when a client does not read.
    void stop();
    bool isRunning() const { return _running; }
    // Only loopback addresses ("127.x.x.x", "::1"); empty means 127.0.0.1.
    void setBindAddress(const std::string& address) { _bindAddress = address; }
    // The port being listened on, 0 when not listening.
    int getListeningPort() const { return _port; }

    // Queues a line for the clients when forwarding is on (bounded; excess lines are dropped).
    void log(const char* buf);
    void onLogLine(const char* line) override { log(line); }

    // Refused (logged) while listening.
    void addCommand(const Command& cmd);
    void addSubCommand(const std::string& cmdName, const Command& subCmd);
    void addSubCommand(Command& cmd, const Command& subCmd);
    const Command* getCommand(const std::string& cmdName) const;
    const Command* getSubCommand(const std::string& cmdName, const std::string& subCmdName) const;
    const Command* getSubCommand(const Command& cmd, const std::string& subCmdName) const;
    void removeCommand(const std::string& cmdName);
    void removeSubCommand(const std::string& cmdName, const std::string& subCmdName);
    void removeSubCommand(Command& cmd, const std::string& subCmdName);

    // Queue output for a client by id; callable from any thread. Nothing for a client that is gone.
    std::size_t sendToClient(int client, const char* buf, std::size_t len);
    std::size_t sendFormatted(int client, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void sendPrompt(int client);
    void sendHelp(int client, const std::map<std::string, Command>& commands, const char* title);

    static const std::string& getPrompt();
    static void setPrompt(const std::string& prompt);

    // Splits a line as the console does: into its command word and trimmed arguments joined by
    // single spaces. False (nothing run) for an empty, overlong or control-character line.
    static bool parseLine(const std::string& line, std::string* command, std::string* args);

private:
    struct Client;
    // What the main thread may touch: client outputs by id, under one lock.
    struct Shared;

    void loop();
    void acceptClient();
    // False when the client is to be dropped.
    bool readClient(Client& client);
    void handleLine(Client& client, std::string line);
    void handleUploadByte(Client& client, unsigned char c);
    bool flushClient(Client& client);
    void closeClient(Client& client);
    void runOnMain(int client, std::function<void(Console& console, int client)> work);
    void createCommands();
    bool refuseTableChange(const char* what) const;

    int _listenfd = -1;
    int _port = 0;
    std::vector<std::unique_ptr<Client>> _clients;
    std::thread _thread;
    std::atomic<bool> _running { false };
    std::atomic<bool> _endThread { false };
    std::map<std::string, Command> _commands;
    std::atomic<bool> _sendDebugStrings { false };
    std::mutex _debugStringsMutex;
    std::vector<std::string> _debugStrings;
    std::string _bindAddress;
    int _nextClientId = 1;
    std::string _writablePath;
    std::shared_ptr<Shared> _shared;
};

} // namespace engine
