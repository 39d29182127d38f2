// The buffer a driver writes a request's output into.
#pragma once

#include <sys/mman.h>

#include <cstddef>

// Zero-filled, so that no byte the driver leaves unwritten tells of this process.
// One of a size that a reply of records takes is backed by memory from the start:
// the driver then fills megabytes without a page fault on the way, where faulting
// the pages in one at a time costs more than the copy. A larger one, which a peer
// may ask for whatever the driver has, gets its pages as they are written. One byte
// more than asked, so that an empty output has a place too.
class ZeroedBuffer {
public:
    explicit ZeroedBuffer(std::size_t size) : size_(size + 1) {
        const int prefault = size_ <= kPrefaultedSize ? MAP_POPULATE : 0;
        void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | prefault, -1, 0);
        data_ = mapped != MAP_FAILED ? mapped : nullptr;
    }
    ~ZeroedBuffer() {
        if (data_ != nullptr) munmap(data_, size_);
    }
    ZeroedBuffer(const ZeroedBuffer&) = delete;
    ZeroedBuffer& operator=(const ZeroedBuffer&) = delete;

    // Null when no memory was to be had.
    void* data() const { return data_; }

private:
    // The records of some 60,000 functions.
    static constexpr std::size_t kPrefaultedSize = 16 << 20;

    std::size_t size_;
    void* data_;
};
