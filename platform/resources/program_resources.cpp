#include "platform/resources/resources.h"

// Defined by the object library that buslens_add_resources makes (cmake/Resources.cmake).
// Weak, so that a program without resources still links (its resources are none):
// unit tests link parts of the platform layer that reach this reader indirectly.
extern "C" const std::uint8_t buslens_resource_image[] __attribute__((weak));
extern "C" const std::uint8_t buslens_resource_image_end[] __attribute__((weak));

namespace platform::resources {

std::span<const std::uint8_t> ProgramResourceImage() {
    if (buslens_resource_image == nullptr || buslens_resource_image_end == nullptr)
        return {};
    return {buslens_resource_image, buslens_resource_image_end};
}

const ResourceFile& ProgramResources() {
    static const ResourceFile file = ResourceFile::Parse(ProgramResourceImage()).value_or(ResourceFile());
    return file;
}

} // namespace platform::resources
