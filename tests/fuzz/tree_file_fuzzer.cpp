// libFuzzer entry for the tree file loader.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/tree_file_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CheckTreeFileInput(data, size);
    return 0;
}
