// The fuzzers' kept inputs, read back by the tests that run them in the normal build: every file of
// corpus/<name> and regressions/<name> under the fuzz folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// Calls fn with each stored input's path and bytes; returns how many there were. The path is printed
// first, so when a check aborts the last name printed is the input that caused it.
inline size_t ForEachStoredInput(
    const std::string& name,
    const std::function<void(const std::filesystem::path&, const std::vector<std::uint8_t>&)>& fn) {
    namespace fs = std::filesystem;
    size_t files = 0;
    for (const std::string sub : {"corpus/", "regressions/"}) {
        const fs::path dir = fs::path(PEMBROSK_FUZZ_DIR) / (sub + name);
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            std::fprintf(stderr, "%s\n", e.path().c_str());
            fn(e.path(), bytes);
            ++files;
        }
    }
    return files;
}
