// A driver whose code tells when it ran: loading it writes the file "marker" in the
// tree that BUSLENS_SYSFS_PATH names, before any entry point is called.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[gnu::constructor]] void RecordThatCodeRan() {
    const char* tree = std::getenv("BUSLENS_SYSFS_PATH");
    if (tree == nullptr) return;
    if (std::FILE* marker = std::fopen((std::string(tree) + "/marker").c_str(), "w")) std::fclose(marker);
}

} // namespace
