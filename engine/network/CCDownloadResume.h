#pragma once
// Internal: the resume file of a file download. It is the partial data itself followed by a
// trailer of ours: the URL, the server's validator and the byte count, then a fixed-size footer.
// A file without a sound trailer (as after a crash mid-write) is no resume file.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::network::resume {

struct ResumeInfo {
    std::string url;
    // The answer's strong ETag, or else its Last-Modified date.
    std::string validator;
    std::uint64_t bytes = 0;
};

// The footer's size; the trailer text before it is at most MAX_TRAILER bytes.
constexpr std::size_t FOOTER_SIZE = 22;
constexpr std::size_t MAX_TRAILER = 16384;

// Empty when the info cannot be written (a line break in a field).
std::string makeTrailer(const ResumeInfo& info);
// tail: the last bytes of a file of fileSize bytes (at least the whole trailer and footer).
bool parseTrailer(std::string_view tail, std::uint64_t fileSize, ResumeInfo* out, std::size_t* trailerSize);
// Reads the file's trailer; false when the file is missing or no resume file.
bool readResumeFile(const std::string& path, ResumeInfo* out);
// Cuts the trailer off, leaving the partial data.
bool stripTrailer(const std::string& path, const ResumeInfo& info);
// Appends the trailer to a file holding info.bytes of partial data.
bool appendTrailer(const std::string& path, const ResumeInfo& info);

} // namespace engine::network::resume
