// Runs the loader's fuzz check over every stored corpus file and every input a fuzz run found faulty.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/tree_file_fuzz_check.h"

namespace fs = std::filesystem;

TEST(TreeFileCorpus, EveryStoredInputLoadsSafely) {
    size_t files = 0;
    for (const char* sub : {"corpus/tree_file", "regressions/tree_file"}) {
        const fs::path dir = fs::path(PEMBROSK_FUZZ_DIR) / sub;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            // The check aborts on a fault; the last name printed is the input that caused it.
            std::fprintf(stderr, "%s\n", e.path().c_str());
            CheckTreeFileInput(bytes.data(), bytes.size());
            ++files;
        }
    }
    EXPECT_GT(files, 0u) << "no corpus found under " << PEMBROSK_FUZZ_DIR;
}
