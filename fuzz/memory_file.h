// The fuzzed bytes as a file the readers open by name, held in memory so
// that millions of inputs never touch the disk.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

struct MemoryFile {
    int fd = -1;
    std::string path;
};

inline MemoryFile OpenMemoryFile(const uint8_t* data, size_t size) {
    MemoryFile file;
    file.fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (file.fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        ssize_t wrote = write(file.fd, data + done, size - done);
        if (wrote <= 0) std::abort();
        done += size_t(wrote);
    }
    file.path = "/proc/self/fd/" + std::to_string(file.fd);
    return file;
}

inline void CloseMemoryFile(MemoryFile& file) {
    close(file.fd);
    file.fd = -1;
}
