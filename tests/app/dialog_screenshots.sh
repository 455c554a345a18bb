#!/usr/bin/env bash
# Offscreen pictures of the six device and group dialogs in English and Traditional Chinese, into docs/.
# Usage: tests/app/dialog_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
cmake --build "$BUILD_DIR" --target pembrosk_dialog_screenshot -j 8 >/dev/null
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/tests/app/pembrosk_dialog_screenshot" docs en_US
"$BUILD_DIR/tests/app/pembrosk_dialog_screenshot" docs zh_TW
