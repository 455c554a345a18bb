#!/usr/bin/env bash
# Offscreen pictures of the "Configure" sheet on its UPS page: docs/cfg_sheet_ups.png (English) and one
# per Chinese language.   Usage: tests/config/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
cmake --build "$BUILD_DIR" --target cfg_sheet_screenshot -j 8 >/dev/null
mkdir -p docs
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/tests/config/cfg_sheet_screenshot" docs/cfg_sheet_ups.png en_US
"$BUILD_DIR/tests/config/cfg_sheet_screenshot" docs/cfg_sheet_ups_zh_TW.png zh_TW
"$BUILD_DIR/tests/config/cfg_sheet_screenshot" docs/cfg_sheet_ups_zh_CN.png zh_CN
echo "docs/cfg_sheet_ups.png docs/cfg_sheet_ups_zh_TW.png docs/cfg_sheet_ups_zh_CN.png"
