// A growing block of bytes in pages of its own: it grows by moving its pages
// (mremap), never by copying them, and costs memory only for the pages written, so
// that a snapshot of unknown size never holds two copies of itself. Pages it has not
// written read as zero.
#pragma once

#include <cstddef>
#include <cstdint>

class PageBuffer {
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    std::uint8_t& operator[](std::size_t index) { return data_[index]; }
    const std::uint8_t& operator[](std::size_t index) const { return data_[index]; }

    // Room for `size` bytes without moving. Throws std::bad_alloc when the system has none.
    void reserve(std::size_t size);
    // Bytes added read as zero.
    void resize(std::size_t size);
    void append(const std::uint8_t* bytes, std::size_t count);
    // Keeps the first `size` bytes and gives the whole pages past them back to the system.
    void ReleaseFrom(std::size_t size);

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // of the mapping, whole pages
    std::size_t written_ = 0;   // bytes past this one are untouched since the last release
};
