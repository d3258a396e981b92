#include "tools/abp/AbpRender.h"
namespace abptool {
bool renderFrame(const std::string&, const std::string&, int, const std::string&, std::string& error)
{
    error = "render: not available";
    return false;
}
} // namespace abptool
