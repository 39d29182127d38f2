// The lines of a dump file, one at a time, as lspci writes them: each ends in a line
// feed (a carriage return before it belongs to the line end). Memory stays bounded
// whatever the file holds: a line longer than kMaxDumpLine is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxDumpLine = 64 * 1024;

class DumpLines {
public:
    enum class Result { kLine, kEnd, kTooLong, kUnterminated, kReadError };

    explicit DumpLines(int file);
    // The next line, without its line end, valid until the next call; errno is set
    // on kReadError.
    Result Next(std::string_view& line);

private:
    bool Fill();

    int file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
};
