#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::test {

// The process's resident memory, in bytes (Linux); 0 where it cannot be read.
inline double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0;
}

// Heap blocks written to, so that their pages are resident, the last of which is to stay in
// use: what is freed below it is not at the heap's top, and freeing it alone gives nothing
// back to the system.
inline constexpr std::size_t FreedBlockBytes = 64u << 10;
inline constexpr int FreedBlocks = 640;
inline constexpr double FreedBytes = static_cast<double>(FreedBlockBytes) * FreedBlocks;

inline std::vector<std::unique_ptr<char[]>> WrittenBlocks() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i <= FreedBlocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(FreedBlockBytes));
        std::memset(blocks.back().get(), 1, FreedBlockBytes);
    }
    return blocks;
}

// Frees all of WrittenBlocks() but the last; the resident memory then.
inline double FreeBelowTheLast(std::vector<std::unique_ptr<char[]>>& blocks) {
    blocks.erase(blocks.begin(), blocks.end() - 1);
    return ResidentBytes();
}

}  // namespace platform::test
