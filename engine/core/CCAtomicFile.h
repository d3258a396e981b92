// The one way the engine saves a file: a temporary file in the same folder is written, flushed,
// checked and renamed over the old one, so an interrupted or failed save leaves the old file whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Steps of a save at which a test may simulate an interruption.
    enum class Stage { Open, Write, Flush, Check, Rename };

    // Replaces the file at fullPath with the given bytes. On any failure the old file (if any)
    // is left as it was, the temporary file is removed, one line is logged and false returned.
    [[nodiscard]] static bool write(const std::string& fullPath, const void* bytes, std::size_t size);
    [[nodiscard]] static bool write(const std::string& fullPath, std::string_view bytes);

    // The same save handed over in pieces, so a large file need not be held whole in memory:
    // open(), append() as often as needed, commit(). After any failure (logged once) every later
    // call returns false; a stream destroyed before a successful commit() removes its temporary
    // file and leaves the old file as it was. Large pieces are written by a thread of the stream's
    // own while the caller makes the next; a failed write is reported by a later append or the
    // commit.
    class Stream {
    public:
        explicit Stream(std::string fullPath);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        [[nodiscard]] bool open();
        [[nodiscard]] bool append(const void* bytes, std::size_t size);
        // append() for a piece in a buffer the stream may keep, which spares a copy of a large
        // piece: buffer and capacity come back as a buffer at least as large to make the next in.
        [[nodiscard]] bool appendBuffer(std::unique_ptr<char[]>& buffer, std::size_t& capacity, std::size_t size);
        [[nodiscard]] bool commit();

    private:
        class Writer;
        friend class AtomicFile;

        bool fail(Stage stage, int err);
        bool ready(const void* bytes, std::size_t size);
        bool interrupted(const char* bytes, std::size_t size);
        bool useWriter(std::size_t size);
        void stopWriter();

        // A file of this size or more is written by the writer thread: a smaller one is written
        // before a thread would pay for itself (measured on the save benchmark). A save is taken
        // to be about as large as the file it replaces, so the thread starts with its first
        // piece, not for a last few pieces once the stream has passed the size.
        static constexpr std::size_t kBackgroundFrom = 2 * 1024 * 1024;

        std::string _path;
        std::string _tempPath;
        int _fd = -1;
        std::size_t _size = 0;
        bool _writeAllowed = true;
        bool _failed = false;
        // Off for a save handed over whole: there is nothing to make meanwhile.
        bool _inBackground = true;
        // The file being replaced is at least kBackgroundFrom long.
        bool _expectLarge = false;
        std::unique_ptr<Writer> _writer;
    };

    // Test seam: the hook is asked before each stage; returning false makes that stage fail.
    // An empty function (the default) lets every stage run.
    using FaultHook = std::function<bool(Stage stage, const std::string& fullPath)>;
    static void setFaultHook(FaultHook hook);
};

} // namespace engine
