#include "driver/page_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

std::size_t PageSize() {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t WholePages(std::size_t size) { return (size + PageSize() - 1) & ~(PageSize() - 1); }

} // namespace

PageBuffer::~PageBuffer() {
    if (data_ != nullptr) munmap(data_, capacity_);
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), written_(std::exchange(other.written_, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    if (this != &other) {
        PageBuffer gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        written_ = std::exchange(other.written_, 0);
    }
    return *this;
}

void PageBuffer::reserve(std::size_t size) {
    if (size <= capacity_) return;
    const std::size_t capacity = WholePages(size);
    void* moved = data_ == nullptr ? mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                   : mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<std::uint8_t*>(moved);
    capacity_ = capacity;
}

void PageBuffer::resize(std::size_t size) {
    // Doubling costs only address space: the pages move, and untouched ones cost nothing.
    if (size > capacity_) reserve(std::max(size, 2 * capacity_));
    if (size > size_ && size_ < written_) std::memset(data_ + size_, 0, std::min(size, written_) - size_);
    size_ = size;
    written_ = std::max(written_, size);
}

void PageBuffer::append(const std::uint8_t* bytes, std::size_t count) {
    if (count == 0) return;
    const std::size_t at = size_;
    resize(size_ + count);
    std::memcpy(data_ + at, bytes, count);
}

void PageBuffer::ReleaseFrom(std::size_t size) {
    if (size >= size_) return;
    const std::size_t first = WholePages(size);
    if (first < capacity_) madvise(data_ + first, capacity_ - first, MADV_DONTNEED);
    size_ = size;
    written_ = std::min(written_, std::max(size, first));
}
