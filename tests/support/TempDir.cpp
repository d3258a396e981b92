/*
 * Gives a test its own temporary folder and helpers that move whole files as raw bytes. ScopedHome
 * relies on member order of life: its folder exists before the variable points there and goes
 * after the variable is restored.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zq2test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

ScopedHome::ScopedHome()
{
    if (const char* old = std::getenv("ZQ2_HOME")) {
        // Tells a variable set to empty from one not set.
        _hadOld = true;
        _old = old;
    }
    setenv("ZQ2_HOME", _dir.path().c_str(), 1);
}

ScopedHome::~ScopedHome()
{
    if (_hadOld)
        setenv("ZQ2_HOME", _old.c_str(), 1);
    else
        unsetenv("ZQ2_HOME");
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testsupport
