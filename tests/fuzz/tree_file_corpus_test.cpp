// Runs the loader's fuzz check over every stored corpus file and every input a fuzz run found faulty.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/stored_inputs.h"
#include "tests/fuzz/tree_file_fuzz_check.h"

TEST(TreeFileCorpus, EveryStoredInputLoadsSafely) {
    const size_t files = ForEachStoredInput(
        "tree_file", [](const std::filesystem::path&, const std::vector<std::uint8_t>& bytes) {
            CheckTreeFileInput(bytes.data(), bytes.size());
        });
    EXPECT_GT(files, 0u) << "no corpus found under " << PEMBROSK_FUZZ_DIR;
}
