// The user-key store's errors. Callers tell them apart by type; message() says what failed and
// never holds a stored value.
#pragma once

#include <exception>
#include <string>

class SaveXorStringError : public std::exception {
public:
    explicit SaveXorStringError(std::string message)
        : _message(std::move(message))
    {
    }
    const std::string& message() const { return _message; }

private:
    std::string _message;
};

class LoadUserKeyError : public std::exception {
public:
    explicit LoadUserKeyError(std::string message)
        : _message(std::move(message))
    {
    }
    const std::string& message() const { return _message; }

private:
    std::string _message;
};

// The scramble addend and the digest prefix of the store; the same for saving and loading.
struct XorStoreSettings {
    int addend = 0x5A;
    std::string prefix = "zqkeys_";
};

namespace xorstore {
void setSettings(const XorStoreSettings& settings);
const XorStoreSettings& settings();
} // namespace xorstore
