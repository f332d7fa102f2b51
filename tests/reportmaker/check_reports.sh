#!/usr/bin/env bash
# Writes reports (odd texts through the component, a sounding through the window)
# and checks every part of them against the Office Open XML schemas with check-docx.
# Usage: check_reports.sh CHECK_DOCX TEST_REPORTMAKER TST_EXPORTS
set -euo pipefail
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
VELLORA_REPORT_DIR="$dir" "$2" --gtest_filter=ReportTest.OddTextsGiveWellFormedReports >/dev/null
VELLORA_REPORT_DIR="$dir" QT_QPA_PLATFORM=offscreen "$3" wordAfterInvert >/dev/null
shopt -s nullglob
reports=("$dir"/*.docx)
[ ${#reports[@]} -ge 13 ] || { echo "only ${#reports[@]} reports were written"; exit 1; }
"$1" "${reports[@]}"
