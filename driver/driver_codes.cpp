#include "driver/driver_codes.h"

#include <cerrno>

std::uint32_t StatusFromErrno(int errnoValue, std::uint32_t missing) {
    switch (errnoValue) {
    case ENOENT:
        return missing;
    case ENOTDIR:
        return kStatusPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kStatusAccessDenied;
    case ENOMEM:
        return kStatusNotEnoughMemory;
    default:
        return kStatusGenFailure;
    }
}
