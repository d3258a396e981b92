// The resume file's trailer: writing, reading and cutting it off.
#include "engine/network/CCDownloadResume.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine::network::resume {

namespace {

// Keeps the bookkeeping of an interrupted download at the end of its own partial file, as text
// lines followed by a fixed-size footer that holds the text's length. Because the footer's size is
// known, reading starts at the end of the file and works backwards to the text. Parsing is strict,
// and the sizes must add up to the file's real size, so a cut-off or altered trailer is rejected.
// To continue a download, read the info first, then strip the trailer, then append data.
constexpr std::string_view FOOTER_TAG = " zq2-resume\n"; // after ten digits: 22 bytes
constexpr std::string_view HEADER = "zq2-resume 1\n";

// Takes one "key value" line off the front of text. On failure neither text nor value is changed.
bool takeLine(std::string_view* text, std::string_view key, std::string_view* value)
{
    if (text->substr(0, key.size()) != key)
        return false;
    const std::size_t end = text->find('\n');
    if (end == std::string_view::npos)
        return false;
    *value = text->substr(key.size(), end - key.size());
    text->remove_prefix(end + 1);
    return true;
}

} // namespace

std::string makeTrailer(const ResumeInfo& info)
{
    // The format is line based, so a line break inside a field would be read back as a separate
    // line.
    if (info.url.find_first_of("\r\n") != std::string::npos
        || info.validator.find_first_of("\r\n") != std::string::npos)
        return {};
    std::string body = std::string(HEADER) + "url " + info.url + "\nvalidator " + info.validator + "\nbytes "
        + std::to_string(info.bytes) + "\n";
    // The parser refuses longer bodies, so such a trailer could not be read back.
    if (body.size() > MAX_TRAILER)
        return {};
    char footer[16];
    // Zero-padded to a fixed ten digits, which keeps the footer's size constant: a body of 75
    // bytes gives "0000000075".
    std::snprintf(footer, sizeof footer, "%010zu", body.size());
    return body + footer + std::string(FOOTER_TAG);
}

bool parseTrailer(std::string_view tail, std::uint64_t fileSize, ResumeInfo* out, std::size_t* trailerSize)
{
    if (tail.size() < FOOTER_SIZE || tail.size() > fileSize)
        return false;
    const std::string_view footer = tail.substr(tail.size() - FOOTER_SIZE);
    if (footer.substr(10) != FOOTER_TAG)
        return false;
    std::size_t length = 0;
    for (char ch : footer.substr(0, 10)) {
        if (ch < '0' || ch > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(ch - '0');
    }
    // Must come before the substr below, whose start would wrap around if the length exceeded what
    // precedes the footer.
    if (length > MAX_TRAILER || length + FOOTER_SIZE > tail.size())
        return false;
    std::string_view body = tail.substr(tail.size() - FOOTER_SIZE - length, length);
    std::string_view url;
    std::string_view validator;
    std::string_view bytes;
    if (body.substr(0, HEADER.size()) != HEADER)
        return false;
    body.remove_prefix(HEADER.size());
    // The lines must come in exactly this order, with nothing left over after the count.
    if (!takeLine(&body, "url ", &url) || !takeLine(&body, "validator ", &validator)
        || !takeLine(&body, "bytes ", &bytes) || !body.empty())
        return false;
    // Only what the writer makes is read: no carriage return in the texts, no leading zero in
    // the count.
    if (url.empty() || validator.empty() || bytes.empty() || bytes.size() > 19
        || url.find('\r') != std::string_view::npos || validator.find('\r') != std::string_view::npos
        || (bytes.size() > 1 && bytes[0] == '0'))
        return false;
    // At most 19 digits get this far, and the largest such number still fits in 64 bits.
    std::uint64_t count = 0;
    for (char ch : bytes) {
        if (ch < '0' || ch > '9')
            return false;
        count = count * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    // 1000 data bytes, a 75-byte body and the 22-byte footer need a file of exactly 1097 bytes.
    // Only after this check is out written.
    if (count + length + FOOTER_SIZE != fileSize)
        return false;
    out->url = url;
    out->validator = validator;
    out->bytes = count;
    if (trailerSize != nullptr)
        *trailerSize = length + FOOTER_SIZE;
    return true;
}

bool readResumeFile(const std::string& path, ResumeInfo* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Also catches a failed tellg, which returns -1.
    if (size < static_cast<std::streamoff>(FOOTER_SIZE))
        return false;
    const std::streamoff take = std::min<std::streamoff>(size, MAX_TRAILER + FOOTER_SIZE);
    std::string tail(static_cast<std::size_t>(take), '\0');
    in.seekg(size - take);
    if (!in.read(tail.data(), take))
        return false;
    return parseTrailer(tail, static_cast<std::uint64_t>(size), out, nullptr);
}

// The info must have been read from this same file: resize_file would extend a shorter file with
// zeros rather than fail.
bool stripTrailer(const std::string& path, const ResumeInfo& info)
{
    std::error_code error;
    std::filesystem::resize_file(path, info.bytes, error);
    return !error;
}

bool appendTrailer(const std::string& path, const ResumeInfo& info)
{
    const std::string trailer = makeTrailer(info);
    if (trailer.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(trailer.data(), static_cast<std::streamsize>(trailer.size()));
    // Pushes the bytes out now, so a failed write shows in the stream's state before it is
    // returned.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace engine::network::resume
