#include "platform/system/service_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/system/errno_errors.h"
#include "platform/win/errors.h"
#include "platform/win/services.h"

namespace {

// An entry is this line, then one "field=value" line for each field, in order.
constexpr std::string_view kHeader = "BusLens service entry 1";
enum Field { kName, kDisplayName, kServiceType, kStartType, kErrorControl, kBinaryPath, kFieldCount };
constexpr std::string_view kFieldNames[kFieldCount] = {"name", "display", "type", "start", "errorcontrol", "path"};
constexpr std::size_t kMaxEntrySize = 64 * 1024;
constexpr std::size_t kMaxNameLength = 256;
constexpr DWORD kMaxErrorControl = 3;

std::string EntryPath(const std::string& directory, std::string_view key) {
    return directory + "/" + std::string(key) + ".service";
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::iscntrl(c); });
}

// The settings this manager can run: kernel drivers with a file and names that
// keep to one line.
bool HasValidSettings(const ServiceEntry& entry) {
    return IsValidServiceName(entry.name) && !HasControlCharacter(entry.displayName) &&
           entry.serviceType == SERVICE_KERNEL_DRIVER && entry.startType <= SERVICE_DISABLED &&
           entry.errorControl <= kMaxErrorControl && !entry.binaryPath.empty() &&
           entry.binaryPath.find('\n') == std::string::npos;
}

std::string Serialize(const ServiceEntry& entry) {
    const std::string values[kFieldCount] = {entry.name,
                                             entry.displayName,
                                             std::to_string(entry.serviceType),
                                             std::to_string(entry.startType),
                                             std::to_string(entry.errorControl),
                                             entry.binaryPath};
    std::string text(kHeader);
    text += '\n';
    for (int field = 0; field < kFieldCount; ++field) {
        text.append(kFieldNames[field]).append("=").append(values[field]) += '\n';
    }
    return text;
}

bool ParseNumber(std::string_view text, DWORD& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes the next line off `text`; false when no complete line is left.
bool NextLine(std::string_view& text, std::string_view& line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

bool Parse(std::string_view text, ServiceEntry& entry) {
    std::string_view line;
    if (!NextLine(text, line) || line != kHeader) return false;
    std::string_view values[kFieldCount];
    for (int field = 0; field < kFieldCount; ++field) {
        if (!NextLine(text, line) || !line.starts_with(kFieldNames[field]) ||
            line.substr(kFieldNames[field].size(), 1) != "=") {
            return false;
        }
        values[field] = line.substr(kFieldNames[field].size() + 1);
    }
    entry.name = values[kName];
    entry.displayName = values[kDisplayName];
    entry.binaryPath = values[kBinaryPath];
    return text.empty() && ParseNumber(values[kServiceType], entry.serviceType) &&
           ParseNumber(values[kStartType], entry.startType) &&
           ParseNumber(values[kErrorControl], entry.errorControl) && HasValidSettings(entry);
}

// A place of the database that cannot be written or created is a lack of access
// to it, whatever the reason the file system gives.
DWORD WriteError(int errnoValue) {
    switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
    case EEXIST:
        return ERROR_ACCESS_DENIED;
    default:
        return ErrorFromErrno(errnoValue);
    }
}

bool WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes `text` to a new file of its own in `directory`, flushed to disk.
DWORD WriteNewFile(const std::string& path, std::string_view text) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return WriteError(errno);
    bool written = fchmod(file, 0644) == 0 && WriteAll(file, text) && fsync(file) == 0;
    int failure = errno;
    if (close(file) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written) return ERROR_SUCCESS;
    unlink(path.c_str());
    return WriteError(failure);
}

// Opens a registered entry for reading: -1 with the error code otherwise.
int OpenEntry(const std::string& directory, std::string_view key, DWORD& error) {
    const int file = open(EntryPath(directory, key).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) error = errno == ENOENT || errno == ENOTDIR ? ERROR_SERVICE_DOES_NOT_EXIST : ErrorFromErrno(errno);
    return file;
}

} // namespace

std::string StateDirectory() {
    const char* directory = std::getenv("BUSLENS_STATE_DIR");
    return directory != nullptr && *directory != '\0' ? directory : "/var/lib/buslens";
}

bool IsValidServiceName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.find_first_of("/\\") == std::string_view::npos && !HasControlCharacter(name);
}

std::string ServiceKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

DWORD AddServiceEntry(const std::string& directory, const ServiceEntry& entry) {
    if (!HasValidSettings(entry)) return ERROR_INVALID_PARAMETER;
    std::error_code created;
    std::filesystem::create_directories(directory, created);
    if (created) return WriteError(created.value());
    if (access(directory.c_str(), W_OK | X_OK) != 0) return WriteError(errno);
    const std::string key = ServiceKey(entry.name);
    if (access(EntryPath(directory, key).c_str(), F_OK) == 0) return ERROR_SERVICE_EXISTS;

    // The entry is written whole under a name of this process's own, then linked
    // under the service's name, which fails if another process was first: the
    // check above only spares a registered service the writing.
    static std::atomic<unsigned> writes{0};
    const std::string draft = directory + "/." + key + "." + std::to_string(getpid()) + "." + std::to_string(++writes);
    if (const DWORD error = WriteNewFile(draft, Serialize(entry)); error != ERROR_SUCCESS) return error;
    const int linked = link(draft.c_str(), EntryPath(directory, key).c_str());
    const int linkErrno = errno;
    unlink(draft.c_str());
    if (linked == 0) return ERROR_SUCCESS;
    return linkErrno == EEXIST ? ERROR_SERVICE_EXISTS : WriteError(linkErrno);
}

DWORD ReadServiceEntry(const std::string& directory, std::string_view key, ServiceEntry& entry) {
    DWORD error = ERROR_SUCCESS;
    const int file = OpenEntry(directory, key, error);
    if (file < 0) return error;
    std::string text;
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) error = ERROR_FILE_CORRUPT;
    while (error == ERROR_SUCCESS && text.size() <= kMaxEntrySize) {
        char block[4096];
        const ssize_t got = read(file, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = ErrorFromErrno(errno);
        if (got <= 0) break;
        text.append(block, static_cast<std::size_t>(got));
    }
    close(file);
    if (error != ERROR_SUCCESS) return error;
    return text.size() <= kMaxEntrySize && Parse(text, entry) && ServiceKey(entry.name) == key ? ERROR_SUCCESS
                                                                                               : ERROR_FILE_CORRUPT;
}

DWORD FindServiceEntry(const std::string& directory, std::string_view key) {
    DWORD error = ERROR_SUCCESS;
    const int file = OpenEntry(directory, key, error);
    if (file >= 0) close(file);
    return error;
}
