// Runs the GIF walk's fuzz check over every stored corpus file and every input a fuzz run found faulty,
// and loads and plays each in the real picture control.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/picture_ex.h"
#include "tests/fuzz/gif_fuzz_check.h"

namespace fs = std::filesystem;

TEST(GifCorpus, EveryStoredInputWalksAndPlaysSafely) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "fuzz_gif_corpus_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    size_t files = 0;
    for (const char* sub : {"corpus/gif", "regressions/gif"}) {
        const fs::path dir = fs::path(PEMBROSK_FUZZ_DIR) / sub;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            // The check aborts on a fault; the last name printed is the input that caused it.
            std::fprintf(stderr, "%s\n", e.path().c_str());
            CheckGifInput(bytes.data(), bytes.size());
            CPictureEx picture;
            if (picture.LoadFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()))) {
                EXPECT_FALSE(picture.BackBuffer().isNull()) << e.path();
                picture.StartDisplay();
                picture.StopAnimation();
            }
            ++files;
        }
    }
    EXPECT_GT(files, 0u) << "no corpus found under " << PEMBROSK_FUZZ_DIR;
}
