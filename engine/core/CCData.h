// Data: an owned byte buffer (malloc'd), what file reads return and decoders read from.
#pragma once

#include <cstdint>

namespace engine {

class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() const { return _bytes; }
    std::int64_t getSize() const { return _size; }

    // Replaces the contents with a copy; a size of zero or less leaves the buffer empty.
    void copy(const unsigned char* bytes, std::int64_t size);
    // Adopts a malloc'd block without copying. NOTE: the block held before is not freed;
    // call clear() first when there is one.
    void fastSet(unsigned char* bytes, std::int64_t size);
    void clear();
    // True when there is no block or its size is zero.
    bool isNull() const;
    // Hands the block (free it with free) to the caller and leaves this buffer empty.
    unsigned char* takeBuffer(std::int64_t* size);

private:
    unsigned char* _bytes = nullptr;
    std::int64_t _size = 0;
};

} // namespace engine
