#include "platform/resources/resources.h"

// Defined by the object library that buslens_add_resources makes (cmake/Resources.cmake).
extern "C" const std::uint8_t buslens_resource_image[];
extern "C" const std::uint8_t buslens_resource_image_end[];

namespace platform::resources {

std::span<const std::uint8_t> ProgramResourceImage() {
    return {buslens_resource_image, buslens_resource_image_end};
}

const ResourceFile& ProgramResources() {
    static const ResourceFile file = ResourceFile::Parse(ProgramResourceImage()).value_or(ResourceFile());
    return file;
}

} // namespace platform::resources
