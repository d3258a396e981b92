// The debug console over 127.0.0.1, bounded in time: help listings and their tabs, replies of the
// built-in commands (the main-thread ones run by stepping the scheduler), the line limits, uploads,
// touches, and each refusal: long lines, control bytes, file names, cut uploads, far swipes,
// non-loopback addresses, clients over the limit and a client that does not read.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCConsole.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using engine::Console;
using Clock = std::chrono::steady_clock;

// A surface-less view, so the director has a frame and a design size.
class FrameView : public engine::GLView {
public:
    // The frame matches the design size set in SetUp, which is why the resolution report shows 750
    // x 1334 three times.
    FrameView() { setFrameSize(750, 1334); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
};

// Each test runs a real console on a local port and talks to it through plain sockets. The test
// thread stands in for the main thread: commands that need it make progress only while a read
// helper or the test itself steps the scheduler.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director = engine::Director::getInstance();
        auto* view = new FrameView();
        director->setOpenGLView(view);
        // Drops the reference from new. The view is still used on the next line, so from here on
        // it lives through the director's reference.
        view->release();
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIT_EXPAND);
        console = new Console();
        // Port 0 lets the system pick a free port, so runs do not collide; the clients ask the
        // console for the real number.
        ASSERT_TRUE(console->listenOnPort(0));
        ASSERT_GT(console->getListeningPort(), 0);
    }
    void TearDown() override
    {
        for (int fd : sockets)
            close(fd);
        console->release();
        // end() and the mainLoop() pass after it together purge the director, so the next test
        // starts with a new one.
        director->end();
        director->mainLoop();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    int connectClient(int receiveBuffer = 0)
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // A positive size has to be set before connect, because TCP settles its window scaling
        // during the handshake. Zero keeps the system default.
        if (receiveBuffer > 0)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(console->getListeningPort()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        sockets.push_back(fd);
        return fd;
    }
    // Reads, stepping the scheduler as the frames would, until `done` says the text is whole or
    // two seconds pass.
    template <class Done> std::string readWhileNot(int fd, Done&& done)
    {
        // On a timeout or a closed connection the text gathered so far is returned, so a missing
        // reply shows up as a failed comparison and not as a hang.
        std::string text;
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < deadline && !done(text)) {
            director->getScheduler()->update(0);
            pollfd p { fd, POLLIN, 0 };
            // The wait is at most 5 ms, so the scheduler keeps being stepped while no bytes
            // arrive; a reply made on the main thread would otherwise never be sent.
            if (poll(&p, 1, 5) > 0) {
                char buf[4096];
                const ssize_t n = recv(fd, buf, sizeof(buf), 0);
                if (n <= 0)
                    break;
                text.append(buf, static_cast<std::size_t>(n));
            }
        }
        return text;
    }
    // Until the text ends with the prompt and holds at least `prompts` of them.
    std::string readReply(int fd, int prompts = 1)
    {
        // Both conditions are needed: the count skips past earlier prompts, and the ending makes
        // sure that the last chunk has arrived. With prompts = 2, "> text" goes on waiting while
        // "> text\n> " is complete.
        return readWhileNot(fd, [prompts](const std::string& text) {
            std::size_t count = 0;
            for (std::size_t at = text.find("> "); at != std::string::npos; at = text.find("> ", at + 2))
                ++count;
            return count >= static_cast<std::size_t>(prompts) && text.size() >= 2
                && text.compare(text.size() - 2, 2, "> ") == 0;
        });
    }
    // Until the text holds `want`.
    std::string readUntil(int fd, const std::string& want)
    {
        return readWhileNot(fd, [&want](const std::string& text) { return text.find(want) != std::string::npos; });
    }
    std::string ask(int fd, const std::string& line, int prompts = 1)
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the default
        // SIGPIPE would end the whole test program.
        EXPECT_EQ(send(fd, line.data(), line.size(), MSG_NOSIGNAL), static_cast<ssize_t>(line.size()));
        return readReply(fd, prompts);
    }
    // True when the peer closed the connection within two seconds (reading whatever comes).
    bool closedByPeer(int fd)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline) {
            director->getScheduler()->update(0);
            pollfd p { fd, POLLIN, 0 };
            if (poll(&p, 1, 5) > 0) {
                char buf[65536];
                const ssize_t n = recv(fd, buf, sizeof(buf), 0);
                // Zero is an orderly close and a negative value an error such as a reset; both
                // count as closed. Replies still queued ahead of the close are read and thrown
                // away first.
                if (n <= 0)
                    return true;
            }
        }
        return false;
    }
    // Callers append file names directly, so the string has to end with a separator.
    std::string writable() const { return home.dir().str(); }

    // As a fixture member it is constructed before SetUp creates the console and destroyed after
    // TearDown has released it.
    testsupport::ScopedHome home;
    engine::Director* director = nullptr;
    Console* console = nullptr;
    std::vector<int> sockets;
};

TEST_F(ConsoleTest, HelpListingsUseTabsByNameLength)
{
    const int fd = connectClient();
    // A new connection is greeted with a bare prompt. It has to be read first, or the next ask()
    // would take it for the end of its own reply.
    EXPECT_EQ(readReply(fd), "> ");
    const std::string fpsHelp = "Turn on / off the FPS. Args: [-h | help | on | off | ]\n"
                                "\toff\t\t\tHide the FPS on the bottom-left corner.\n"
                                "\ton\t\t\tDisplay the FPS on the bottom-left corner.\n> ";
    EXPECT_EQ(ask(fd, "fps help\n"), fpsHelp);
    EXPECT_EQ(ask(fd, "fps -h\n"), fpsHelp);
    const std::string all = ask(fd, "help\n");
    EXPECT_EQ(all.rfind("\nAvailable commands:\n", 0), 0u);
    // Longer names get fewer tabs so that the descriptions line up. With tab stops every 8
    // columns, "allocator" ends at column 17 and two tabs reach 32; "fps" ends at 11 and needs
    // three.
    EXPECT_NE(all.find("\tallocator\t\tDisplay allocator"), std::string::npos);
    EXPECT_NE(all.find("\tscenegraph\t\tPrint the scene graph\n"), std::string::npos);
    EXPECT_NE(all.find("\tfps\t\t\tTurn on"), std::string::npos);
    EXPECT_EQ(ask(fd, "director\n"), "> ") << "director alone sends only the prompt";
    EXPECT_EQ(ask(fd, "version\n"), "engine-3.13.1\n> ");
    EXPECT_EQ(ask(fd, "fps\n"), "FPS is: off\n> ");
}

TEST_F(ConsoleTest, UnknownEmptyOverlongAndControlLinesAreRefusedWhole)
{
    const int fd = connectClient();
    readReply(fd);
    const std::string unknown = "Unknown command. Type 'help' for options\n> ";
    // The exact comparison also shows that a refused line yields one reply only; a second one
    // would spill into the next ask().
    EXPECT_EQ(ask(fd, "nosuch thing\n"), unknown);
    EXPECT_EQ(ask(fd, "\n"), unknown);
    EXPECT_EQ(ask(fd, "   \r\n"), unknown);
    // 600 bytes that end in a command: refused once, nothing of it runs.
    EXPECT_EQ(ask(fd, std::string(592, ' ') + "version\n"), unknown);
    EXPECT_EQ(ask(fd, "fps\x01 on\n"), unknown);
    EXPECT_EQ(ask(fd, "version\r\n"), "engine-3.13.1\n> ") << "a final CR is allowed";
    std::string command, args;
    // Outer spaces are dropped and the run of spaces between the command and its arguments is
    // skipped.
    EXPECT_TRUE(Console::parseLine(" fps   on ", &command, &args));
    EXPECT_EQ(command, "fps");
    EXPECT_EQ(args, "on");
}

TEST_F(ConsoleTest, ResolutionReportsAndChangesOnlyWithValidArguments)
{
    const int fd = connectClient();
    readReply(fd);
    // Two prompts are awaited because stopping at the first could leave the report, which depends
    // on main-thread work, unread.
    const std::string report = ask(fd, "resolution\n", 2);
    EXPECT_NE(
        report.find("Window Size:\n\t750 x 1334 (points)\n\t750 x 1334 (pixels)\n\t750 x 1334 (design resolution)\n"
                    "Resolution Policy: 2\n"),
        std::string::npos)
        << report;
    // In order: a zero width, a policy out of range, words for numbers, a missing policy and a
    // fractional width. None of them may alter the design size checked after the loop.
    for (const char* bad : { "resolution 0 960 1\n", "resolution 640 960 9\n", "resolution a b c\n",
             "resolution 640 960\n", "resolution 640.5 960 1\n" }) {
        EXPECT_EQ(ask(fd, bad), "resolution: invalid arguments.\n> ") << bad;
    }
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), engine::Size(750, 1334));
    ask(fd, "resolution 640 960 1\n");
    // The prompt can arrive before the change has been applied, so a few more scheduler steps let
    // it run before the view is examined.
    for (int i = 0; i < 5; ++i)
        director->getScheduler()->update(0);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), engine::Size(640, 960));
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::FILL_CROP);
}

TEST_F(ConsoleTest, UploadWritesOnlyNewFilesCompletedByTheirNewline)
{
    const int fd = connectClient();
    readReply(fd);
    EXPECT_EQ(ask(fd, "upload hello.txt aGVsbG8gd29ybGQ=\n"), "> ");
    EXPECT_EQ(testsupport::readFile(writable() + "hello.txt"), "hello world");
    EXPECT_EQ(ask(fd, "upload hello.txt aGk=\n"), "can't create file!\n> ");
    EXPECT_EQ(testsupport::readFile(writable() + "hello.txt"), "hello world") << "never overwritten";
    // Columns: the line, the reply.
    const std::pair<const char*, const char*> refusals[] = {
        { "upload .hidden aGk=\n", "upload: invalid file name!\n> " },
        { "upload a/b aGk=\n", "upload: invalid file name!\n> " },
        { "upload a\x01 aGk=\n", "upload: invalid file name!\n> " },
        { "upload bad.bin a$bc\n", "upload: invalid data!\n> " },
        { "uploadx\n", "upload: invalid args! Type 'help' for options\n> " },
        { "upload\n", "upload: invalid args! Type 'help' for options\n> " },
    };
    for (const auto& [line, reply] : refusals)
        EXPECT_EQ(ask(fd, line), reply) << line;
    // The line is 313 bytes long, and the reply shows that it was refused for its 300-character
    // name and not as an overlong line.
    EXPECT_EQ(ask(fd, "upload " + std::string(300, 'n') + " aGk=\n"), "upload: invalid file name!\n> ");
    EXPECT_FALSE(std::filesystem::exists(writable() + "bad.bin"));

    // A connection cut in the middle of the data leaves nothing behind.
    const int cut = connectClient();
    readReply(cut);
    // Eight base64 characters are two whole groups, so this data would decode without error. Only
    // the missing newline tells that the upload is unfinished.
    const std::string partial = "upload cut.bin aGVsbG8g";
    send(cut, partial.data(), partial.size(), MSG_NOSIGNAL);
    // Gives the console time to take in the partial line, so that the close arrives in the middle
    // of an upload.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(cut);
    // The descriptor is already closed, and its number may be handed out again; TearDown must not
    // close it a second time.
    sockets.pop_back();
    EXPECT_EQ(ask(fd, "version\n"), "engine-3.13.1\n> ");
    // Counting every entry also catches a partial file left behind under some other name.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writable())) {
        (void)entry;
        ++files;
    }
    EXPECT_FALSE(std::filesystem::exists(writable() + "cut.bin"));
    EXPECT_EQ(files, 1) << "only hello.txt";
}

TEST_F(ConsoleTest, TouchesAreCheckedAgainstTheViewFrame)
{
    const int fd = connectClient();
    readReply(fd);
    EXPECT_EQ(ask(fd, "touch tap 1\n"), "touch: invalid arguments.\n> ");
    EXPECT_EQ(ask(fd, "touch tap x 2\n"), "touch: invalid arguments.\n> ");
    // Common number parsers accept "nan", and comparisons with it are false, so a plain range
    // check could let it through.
    EXPECT_EQ(ask(fd, "touch swipe 0 0 nan 0\n"), "touch: invalid arguments.\n> ");
    // A far swipe is refused on the main thread after the prompt, without posting anything.
    send(fd, "touch swipe 0 0 100000 0\n", 25, MSG_NOSIGNAL);
    // The refusal follows the prompt, so ask() could return too early; this waits for the message
    // itself.
    EXPECT_NE(readUntil(fd, "touch: invalid arguments.\n").find("touch: invalid arguments.\n"), std::string::npos);
    EXPECT_EQ(ask(fd, "touch tap 10 20\n"), "> ");
}

TEST_F(ConsoleTest, ExitClosesOnlyThatClientAndTheClientCountIsLimited)
{
    const int a = connectClient();
    const int b = connectClient();
    readReply(a);
    readReply(b);
    send(a, "exit\n", 5, MSG_NOSIGNAL);
    // Client a has to be gone before the limit is tested, since the count below allows for b and
    // seven new clients.
    EXPECT_TRUE(closedByPeer(a));
    EXPECT_EQ(ask(b, "version\n"), "engine-3.13.1\n> ");

    std::vector<int> more;
    for (std::size_t i = 0; i < Console::MAX_CLIENTS; ++i)
        more.push_back(connectClient());
    // b and the first seven are served; the last is closed at once.
    EXPECT_TRUE(closedByPeer(more.back()));
    // The greeting of this client is still unread, so two prompts are awaited and the version
    // starts at offset 2, just after "> ".
    EXPECT_EQ(ask(more.front(), "version\n", 2).find("engine-3.13.1\n> "), 2u);
}

TEST_F(ConsoleTest, AClientThatDoesNotReadIsDroppedWhileOthersAreServed)
{
    // A small receive buffer makes unread replies back up to the console sooner.
    const int stuck = connectClient(4096);
    const int other = connectClient();
    readReply(other);
    std::string flood;
    for (int i = 0; i < 4000; ++i)
        flood += "help\n";
    // 4000 lines of 5 bytes are 20000 bytes, each line asking for the whole help listing.
    // MSG_DONTWAIT keeps the test from blocking once the console stops reading; a partial send is
    // enough, so the result is not checked.
    send(stuck, flood.data(), flood.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    const auto start = Clock::now();
    std::string reply;
    for (int i = 0; i < 20 && reply.find("engine-3.13.1") == std::string::npos; ++i)
        reply += ask(other, "version\n");
    EXPECT_NE(reply.find("engine-3.13.1\n> "), std::string::npos);
    // The bound covers all rounds together: the flooded client must not hold up the other one.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(closedByPeer(stuck));
    const auto stopStart = Clock::now();
    console->stop();
    // The other client is still connected here, and stop() must not wait for it to leave.
    EXPECT_LT(Clock::now() - stopStart, std::chrono::milliseconds(500));
    EXPECT_FALSE(console->isRunning());
}

TEST_F(ConsoleTest, ListensOnlyOnLoopbackAndKeepsItsTableWhileListening)
{
    Console* other = new Console();
    other->setBindAddress("0.0.0.0");
    EXPECT_FALSE(other->listenOnPort(0));
    other->setBindAddress("192.168.1.1");
    EXPECT_FALSE(other->listenOnPort(0));
    // Here the caller supplies a socket already bound to every interface, so the refusal must come
    // from the socket's own address. The test still owns the descriptor afterwards and closes it.
    const int any = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(bind(any, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    listen(any, 1);
    EXPECT_FALSE(other->listenOnSocket(any));
    close(any);
    other->setBindAddress("::1");
    // The outcome is not asserted, because a machine may have no IPv6 loopback.
    const bool ipv6 = other->listenOnPort(0);
    if (ipv6)
        other->stop();
    other->release();

    EXPECT_FALSE(console->listenOnPort(0)) << "already running";
    // While the console listens the command is dropped without an error; the same call takes
    // effect after stop().
    console->addCommand({ "added", "never", {} });
    EXPECT_EQ(console->getCommand("added"), nullptr);
    console->stop();
    console->addCommand({ "added", "now", {} });
    EXPECT_NE(console->getCommand("added"), nullptr);
}

TEST_F(ConsoleTest, DebugMessagesAreForwardedWhenSwitchedOn)
{
    const int fd = connectClient();
    readReply(fd);
    EXPECT_EQ(ask(fd, "debugmsg\n"), "Debug message is: off\n> ");
    EXPECT_EQ(ask(fd, "debugmsg on\n"), "> ");
    engine::log("a line for the console");
    // The line arrives without a command having asked for it, so the wait is for its text and not
    // for a prompt.
    const std::string forwarded = readUntil(fd, "a line for the console\n");
    EXPECT_NE(forwarded.find("a line for the console\n"), std::string::npos);
    EXPECT_EQ(ask(fd, "debugmsg off\n"), "> ");
}

} // namespace
