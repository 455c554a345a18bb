#!/usr/bin/env bash
# Offscreen pictures of the SNMP, e-mail and SMS pages and the event chooser in English and Traditional
# Chinese, into docs/. Usage: tests/config/snmp_pages_screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
cmake --build "$BUILD_DIR" --target snmp_pages_screenshot -j 8 >/dev/null
export QT_QPA_PLATFORM=offscreen
for lang in en zh_TW; do "$BUILD_DIR/tests/config/snmp_pages_screenshot" docs "$lang"; done
ls docs/*_page*_{en,zh_TW}.png docs/event_chooser_*.png
