// libFuzzer entry for the GIF block walk of the animated picture control.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/gif_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CheckGifInput(data, size);
    return 0;
}
