// What the viewer and its broker (broker/broker_main.cpp) say over the socket pair
// that the viewer made: the broker's standard input, a local SOCK_SEQPACKET socket,
// so that every message arrives whole. Both ends are on one machine: fields are in
// its byte order.
//
// The broker first sends a Hello with the Windows code of its start (0: it serves;
// else it ends). Then, until the viewer closes its end, the viewer sends requests of
// one message each:
//   kEveryFunction            the broker answers with Batch messages, each with up to
//                             kBatchSize names and as many descriptors (SCM_RIGHTS),
//                             and ends with a Batch of no functions whose status is
//                             the listing's code;
//   kOneFunction + a name     one Batch of the one function, or of none with the
//                             reason in its status.
// Any other message ends the broker.
#pragma once

#include <cstddef>
#include <cstdint>

namespace broker_protocol {

struct Hello {
    std::uint32_t status;
};

enum Request : std::uint8_t { kEveryFunction = 'A', kOneFunction = 'F' };

// A function's name as sysfs writes it, "DDDD:BB:DD.F" (a longer domain is
// possible), with its terminator.
inline constexpr std::size_t kNameSize = 16;

// Far below the kernel's 253 descriptors a message and the 1,024 a process may
// usually hold: each thread of either side that opens or receives them holds one
// batch at a time, in a descriptor table of its own.
inline constexpr std::uint32_t kBatchSize = 64;

struct Batch {
    std::uint32_t status;  // a Windows code; 0 for a batch of functions
    std::uint32_t count;   // functions in this batch; 0 ends the answer
    char names[kBatchSize][kNameSize];
};

// The longest request: its kind and a name.
inline constexpr std::size_t kMaxRequestSize = 1 + kNameSize;

} // namespace broker_protocol
