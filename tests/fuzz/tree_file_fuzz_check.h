// One run of the tree file loader on arbitrary bytes, shared by the fuzz target and the corpus test.
#pragma once

#include <cstddef>
#include <cstdint>

// Loads the bytes; the result must be a usable tree, and saving it, loading that and saving again must
// give the same bytes. Aborts (so the fuzzer keeps the input) when either does not hold.
void CheckTreeFileInput(const std::uint8_t* data, size_t size);
