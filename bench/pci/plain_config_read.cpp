// plain_config_read ROOT: reads the first 256 bytes of every ROOT/devices/*/config
// and nothing else; the floor for any snapshot of the tree.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    DIR* devices = opendir((std::string(argv[1]) + "/devices").c_str());
    if (devices == nullptr) return 1;
    unsigned long functions = 0, checksum = 0;
    while (const dirent* entry = readdir(devices)) {
        if (entry->d_name[0] == '.') continue;
        const int file = openat(dirfd(devices), (std::string(entry->d_name) + "/config").c_str(), O_RDONLY);
        if (file < 0) continue;
        unsigned char config[256];
        if (read(file, config, sizeof config) > 0) checksum += config[0], ++functions;
        close(file);
    }
    closedir(devices);
    std::printf("%lu functions (%lu)\n", functions, checksum);
    return 0;
}
