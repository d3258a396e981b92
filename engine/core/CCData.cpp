// Data: an owned byte buffer.
#include "engine/core/CCData.h"

#include "engine/core/CCLog.h"

#include <cstdlib>
#include <cstring>

namespace engine {

// Gives each buffer sole ownership of one malloc'd block: copying duplicates the block, moving
// hands over the pointer, and destruction frees it. Copy construction, copy assignment and copy()
// share one path, which drops the old block before it allocates, so a failed allocation leaves the
// buffer empty.
const Data Data::Null;

Data::Data(const Data& other) { copy(other._bytes, other._size); }

Data::Data(Data&& other) noexcept
    : _bytes(other._bytes)
    , _size(other._size)
{
    other._bytes = nullptr;
    other._size = 0;
}

Data::~Data() { clear(); }

Data& Data::operator=(const Data& other)
{
    // copy() frees the old block first, so self-assignment would read freed memory without this
    // test.
    if (this != &other)
        copy(other._bytes, other._size);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept
{
    if (this != &other) {
        clear();
        _bytes = other._bytes;
        _size = other._size;
        other._bytes = nullptr;
        other._size = 0;
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, std::int64_t size)
{
    clear();
    if (size <= 0 || bytes == nullptr)
        return;
    _bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    if (_bytes == nullptr) {
        log("Data: cannot allocate %lld bytes", static_cast<long long>(size));
        return;
    }
    std::memcpy(_bytes, bytes, static_cast<std::size_t>(size));
    // Set last, so the early returns above leave a null block paired with size zero.
    _size = size;
}

void Data::fastSet(unsigned char* bytes, std::int64_t size)
{
    _bytes = bytes;
    _size = size;
}

void Data::clear()
{
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

bool Data::isNull() const { return _bytes == nullptr || _size == 0; }

unsigned char* Data::takeBuffer(std::int64_t* size)
{
    unsigned char* block = _bytes;
    if (size != nullptr)
        *size = _size;
    _bytes = nullptr;
    _size = 0;
    return block;
}

} // namespace engine
