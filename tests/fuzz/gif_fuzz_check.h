// One run of the GIF block walk on arbitrary bytes, shared by the fuzz target and the corpus test.
#pragma once

#include <cstddef>
#include <cstdint>

// Counts and reads the frames; every frame read must be a stand-alone GIF that walks again to exactly
// itself. Aborts (so the fuzzer keeps the input) when that does not hold.
void CheckGifInput(const std::uint8_t* data, size_t size);
