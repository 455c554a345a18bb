#!/usr/bin/env bash
# Offscreen pictures of the main window: docs/main_window.png (English), one per Chinese language, and
# docs/main_window_map.png with the map in place of the list.
# Usage: tests/app/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
cmake --build "$BUILD_DIR" --target pembrosk_screenshot -j "$(nproc)" >/dev/null
mkdir -p docs
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/tests/app/pembrosk_screenshot" docs/main_window.png en_US
"$BUILD_DIR/tests/app/pembrosk_screenshot" docs/main_window_zh_TW.png zh_TW
"$BUILD_DIR/tests/app/pembrosk_screenshot" docs/main_window_zh_CN.png zh_CN
"$BUILD_DIR/tests/app/pembrosk_screenshot" docs/main_window_map.png en_US 1024x640 map
echo "docs/main_window.png docs/main_window_zh_TW.png docs/main_window_zh_CN.png docs/main_window_map.png"
