// ResourceMast's text form (one line of the resource version list) and its equality.
#include "game/master/ResourceMast.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

constexpr std::size_t kFieldCount = 6;

// A decimal number at the start of a field: leading white space and a sign are taken, whatever
// follows the digits is ignored. False when no digit starts the field or the value does not
// fit 32 bits.
bool parseLeadingInt(const std::string& field, int32_t& value)
{
    const char* begin = field.c_str();
    while (std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    const char* digits = begin + ((*begin == '+' || *begin == '-') ? 1 : 0);
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (errno == ERANGE || parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

} // namespace

void ResourceMast::makeFromFields(
    const std::vector<std::string>& fields, const std::function<void(ResourceMast*)>& callback)
{
    if (!callback)
        return;
    if (fields.size() != kFieldCount) {
        callback(nullptr);
        return;
    }
    auto record = std::make_unique<ResourceMast>();
    record->filePath = fields[3];
    // A number that cannot be read makes no record, as a wrong field count does.
    if (!parseLeadingInt(fields[0], record->version) || !parseLeadingInt(fields[1], record->langId)
        || !parseLeadingInt(fields[2], record->osCode) || !parseLeadingInt(fields[4], record->fileSize)
        || !parseLeadingInt(fields[5], record->clientRev)) {
        callback(nullptr);
        return;
    }
    callback(record.release());
}

bool ResourceMast::operator==(const ResourceMast& other) const
{
    return version == other.version && langId == other.langId && osCode == other.osCode && fileSize == other.fileSize
        && filePath == other.filePath;
}
