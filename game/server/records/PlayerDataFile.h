// The save file of the player database: where it lives, how it is scrambled, how it is read,
// replaced and set aside, and its JSON text (encodePlayerData / decodePlayerData).
//
// The file is the database's JSON text, each byte XOR-ed with byte (i mod key length) of the key;
// no header and no checksum. A save goes through the engine's atomic file helper, so the old file
// stays whole until the new one has been written and checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ServerPlayerDatabase;

class PlayerDataFile {
public:
    static constexpr const char* kFileName = "playerData.sDat";
    // An unscrambled save, read only when the scrambled one does not exist.
    static constexpr const char* kPlainFileName = "playerData.Dat";

    // folder ends in "/".
    PlayerDataFile(std::string folder, std::string key);

    enum class ReadStatus { NoFile, Read, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::NoFile;
        // The unscrambled text (Read only).
        std::string text;
        // The file it came from (Read and Unreadable).
        std::string path;
    };
    ReadResult readPlayerDataFile() const;
    // Scrambles the text and replaces the save file; false (old file kept) when that failed.
    bool writePlayerDataFile(std::string text) const;
    // The database's save text (as encodePlayerData makes it), scrambled and written to the file
    // a buffer at a time, never held whole; false (old file kept) when that failed.
    bool writePlayerDataFile(const ServerPlayerDatabase& database, std::int64_t nowSeconds) const;
    // Moves a file that could not be used to its name plus the local time ("playerData.sDat.
    // 20240305-070809"), so that no later save replaces it. Returns the new path, empty on failure.
    std::string setAside(const std::string& path, std::int64_t nowSeconds) const;

    // Scrambling is its own inverse.
    static std::string scramble(std::string_view bytes, std::string_view key);
    static void scrambleInPlace(std::string& bytes, std::string_view key);

    const std::string& getFolder() const { return _folder; }

private:
    bool makeFolder() const;

    std::string _folder;
    std::string _key;
};

// The database as save text (compact JSON), saved at nowSeconds.
std::string encodePlayerData(const ServerPlayerDatabase& database, std::int64_t nowSeconds);
// Fills a freshly reset database from save text. A text that does not parse (two lines
// "error offset:" and "error parse:" on standard output), whose root is no object, or whose tables
// are not objects and arrays of objects, gives false and a reason.
bool decodePlayerData(std::string_view text, ServerPlayerDatabase& database, std::string& reason);

// "%Y/%m/%d %H:%M:%S" in local time, and back to milliseconds (0 when the text is no date).
std::string formatSaveDate(std::int64_t seconds);
std::int64_t parseSaveDate(const std::string& text);
