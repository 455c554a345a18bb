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
#include "tests/fuzz/stored_inputs.h"

TEST(GifCorpus, EveryStoredInputWalksAndPlaysSafely) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "fuzz_gif_corpus_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    const size_t files = ForEachStoredInput(
        "gif", [](const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
            CheckGifInput(bytes.data(), bytes.size());
            CPictureEx picture;
            if (picture.LoadFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()))) {
                EXPECT_FALSE(picture.BackBuffer().isNull()) << path;
                picture.StartDisplay();
                picture.StopAnimation();
            }
        });
    EXPECT_GT(files, 0u) << "no corpus found under " << PEMBROSK_FUZZ_DIR;
}
