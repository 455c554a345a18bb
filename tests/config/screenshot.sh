#!/usr/bin/env bash
# Offscreen pictures of the "Configure" sheet as it opens on a 1366 x 768 screen, in the three languages:
# on its UPS page (docs/cfg_sheet_ups.png, docs/cfg_sheet_ups_zh_TW.png, docs/cfg_sheet_ups_zh_CN.png) and
# on its tallest page, the modem page (docs/cfg_sheet_modem_<language>.png).
# Usage: tests/config/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
cmake --build "$BUILD_DIR" --target cfg_sheet_screenshot -j 6 >/dev/null
mkdir -p docs
screen="$(mktemp --suffix=.json)"
trap 'rm -f "$screen"' EXIT
echo '{"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96,
  "logicalBaseDpi": 96, "dpr": 1}]}' >"$screen"
export QT_QPA_PLATFORM="offscreen:configfile=$screen"
shot="$BUILD_DIR/tests/config/cfg_sheet_screenshot"
"$shot" docs/cfg_sheet_ups.png en_US
"$shot" docs/cfg_sheet_ups_zh_TW.png zh_TW
"$shot" docs/cfg_sheet_ups_zh_CN.png zh_CN
for lang in en_US zh_TW zh_CN; do "$shot" "docs/cfg_sheet_modem_$lang.png" "$lang" 6; done
ls docs/cfg_sheet_ups*.png docs/cfg_sheet_modem_*.png
