#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh, into build-package/) and checks
# it as a user and a distribution would see it:
# - lintian finds neither an error nor a warning; the control fields;
# - the files at their standard paths, and nothing else;
# - the metadata: appstreamcli and desktop-file-validate accept it, and the
#   desktop entry, the MIME description, the AppStream metadata, the changelog
#   and the package agree on the id, the file types and the version;
# - the programs extracted from the package (dpkg-deb -x): quorvane-convert
#   converts, exports and imports exercises of the four types into the same
#   bytes as the build's, both programs give their version, and the manual
#   pages render without a warning and document every option of --help;
# - the bash completion offers the commands, options and files.
# Usage: tst_package.sh [BUILD_DIR]   (the build to compare with; default: build)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
reference=$build/quorvane-convert

passed=0
failed=0
group_failures=0
fail() { echo "FAIL: $*" >&2; group_failures=$((group_failures + 1)); }
# Ends a group of checks, counted as one test.
group() {
  if [ "$group_failures" -eq 0 ]; then
    echo "ok: $1"
    passed=$((passed + 1))
  else
    echo "not ok: $1" >&2
    failed=$((failed + 1))
  fi
  group_failures=0
}
finish() {
  echo "package: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "FAIL: no project version in CMakeLists.txt" >&2; exit 1; }
app_id=org.quorvane.Quorvane

# --- The package builds.
if ! deb=$("$root/scripts/package.sh" 2>"$work/package.log" | tail -n 1) || [ ! -f "$deb" ]; then
  cat "$work/package.log" >&2
  fail "scripts/package.sh did not build the package"
  group "the package builds"
  finish
fi
[ "$(basename "$deb")" = "quorvane_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package file name: $(basename "$deb")"
group "the package builds: $deb"

# --- lintian, and the control fields.
field() { dpkg-deb -f "$deb" "$1"; }
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
status=$?
grep -v 'running with root privileges' "$work/lintian.err" >&2
cat "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (status $status)"
[ "$(field Package)" = quorvane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project is $version"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
depends=$(field Depends)
for dependency in 'fonts-sil-gentiumplus | fonts-noto-core' qt6-translations-l10n 'libqt6core6 (' 'libqt6widgets6 (' 'libqt6svgwidgets6 ('; do
  [[ $depends == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
done
[[ $(field Maintainer) == *'<'*@*'>' ]] || fail "Maintainer: $(field Maintainer)"
group "lintian and the control fields"

# --- The files, at their standard paths.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort)
expected=$(sort <<EOF
/usr/bin/quorvane
/usr/bin/quorvane-convert
/usr/share/applications/$app_id.desktop
/usr/share/bash-completion/completions/quorvane-convert
/usr/share/doc/quorvane/changelog.gz
/usr/share/doc/quorvane/copyright
/usr/share/icons/hicolor/scalable/apps/quorvane.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-choice.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-exercise.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-gaps.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-lesson.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-market.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-paradigm.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-path.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvane-puzzle.svg
/usr/share/man/man1/quorvane-convert.1.gz
/usr/share/man/man1/quorvane.1.gz
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/mime/packages/quorvane-mime.xml
/usr/share/quorvane/examples/declinaisons.quorvane
/usr/share/quorvane/examples/paradigmes.quorvane
EOF
)
if [ "$files" != "$expected" ]; then
  fail "the package's files differ from the expected list:"
  diff <(echo "$expected") <(echo "$files") >&2
fi
group "the files at their standard paths"

# --- The metadata, as extracted from the package.
tree=$work/root
dpkg-deb -x "$deb" "$tree"
share=$tree/usr/share
entry=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
mime=$share/mime/packages/quorvane-mime.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli rejects the metadata: $report"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $report"
[ -z "$report" ] || fail "desktop-file-validate warns: $report"
xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
[ "$(xpath 'string(/component/id)')" = "$app_id" ] || fail "the metadata's id is not $app_id"
[ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = "$app_id.desktop" ] ||
  fail "the metadata does not launch $app_id.desktop"
[ "$(xpath 'string(/component/releases/release[1]/@version)')" = "$version" ] ||
  fail "the metadata's latest release is not $version"
zcat "$share/doc/quorvane/changelog.gz" | head -n 1 | grep -q "^quorvane ($version) " ||
  fail "the changelog's latest entry is not $version"
xpath '/component/categories/category/text()' | grep -qx Education || fail "the metadata is not in the Education category"
[ -n "$(xpath '/component/content_rating[@type="oars-1.1"]')" ] || fail "the metadata has no content rating"
for lang in '' fr; do
  if [ -z "$lang" ]; then selector='not(@xml:lang)'; else selector="@xml:lang='$lang'"; fi
  for element in name summary 'description/p'; do
    [ -n "$(xpath "string(/component/$element[$selector])")" ] || [ "$element$lang" = namefr ] ||
      fail "the metadata has no $element${lang:+ in $lang}"
  done
done
# The same six file types (four classic ones, the Quorvane file and the lesson file) in the entry, the MIME
# description and the metadata.
entry_types=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' '\n' | sed '/^$/d' | sort)
mime_types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mime" | grep -o '"[^"]*"' | tr -d '"' | sort)
meta_types=$(xpath '/component/provides/mediatype/text()' | sort)
[ "$(wc -l <<<"$entry_types")" -eq 6 ] || fail "the desktop entry declares $(wc -l <<<"$entry_types") types, not 6"
[ "$entry_types" = "$mime_types" ] || fail "the desktop entry and the MIME description differ: $entry_types / $mime_types"
[ "$entry_types" = "$meta_types" ] || fail "the desktop entry and the metadata differ: $entry_types / $meta_types"
# The screenshot is the one kept in the repository.
shot=$(xpath 'string(/component/screenshots/screenshot[@type="default"]/image)')
[ -f "$root/data/screenshots/${shot##*/}" ] || fail "the screenshot $shot is not data/screenshots/${shot##*/}"
file -b "$root/data/screenshots/${shot##*/}" | grep -q '^PNG image data' || fail "the screenshot is not a PNG picture"
group "the metadata (AppStream, desktop entry, MIME types, version)"

# --- The licence: GPL 3 or later, said alike by the package's copyright, the
# metadata and the sources' LICENSE.
copyright=$share/doc/quorvane/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
# The licence of "Files: *", and its paragraph pointing to Debian's copy of the text.
[ "$(awk '/^Files: \*$/ { f = 1 } f && /^License:/ { print $2; exit }' "$copyright")" = GPL-3+ ] ||
  fail "the copyright file does not put Files: * under GPL-3+"
awk '/^License: GPL-3\+$/ { p = 1; next } p && /^[^ ]/ { p = 0 } p' "$copyright" |
  grep -q '/usr/share/common-licenses/GPL-3' || fail "the copyright file has no GPL-3+ paragraph naming /usr/share/common-licenses/GPL-3"
[ "$(xpath 'string(/component/project_license)')" = GPL-3.0-or-later ] ||
  fail "the metadata's project_license is $(xpath 'string(/component/project_license)'), not GPL-3.0-or-later"
cmp -s "$root/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GNU GPL version 3"
group "the licence (copyright, metadata, LICENSE)"

# --- The extracted quorvane-convert against the build's: same pages, records and files.
convert=$tree/usr/bin/quorvane-convert
if [ ! -x "$reference" ]; then
  fail "no quorvane-convert in $build to compare with"
else
  # Each exercise type, written by the packaged import from a JSON record.
  fixtures=$work/fixtures
  mkdir -p "$fixtures"
  for record in puzzle:QVD choice:QVB market:QVA path:QVC; do
    "$convert" import "$root/tests/package/fixtures/${record%%:*}.json" "$fixtures/${record%%:*}.${record##*:}" ||
      fail "the packaged import of a ${record%%:*} record failed"
  done
  for program in packaged:"$convert" built:"$reference"; do
    out=$work/${program%%:*}
    mkdir -p "$out/pages"
    settings=$root/tests/package/fixtures/school.ini
    "${program#*:}" html --settings "$settings" "$fixtures" -d "$out/pages" 2>"$out.err" ||
      fail "${program%%:*} html of a folder failed: $(cat "$out.err")"
    "${program#*:}" html --settings "$settings" "$root/tests/package/fixtures/choice.json" -o "$out/record.HTML" 2>"$out.err" ||
      fail "${program%%:*} html of a JSON record failed: $(cat "$out.err")"
    for exercise in "$fixtures"/*.Q*; do
      "${program#*:}" export "$exercise" >"$out/$(basename "$exercise").json" || fail "${program%%:*} export $exercise failed"
    done
  done
  [ "$(find "$work/packaged/pages" -name '*.HTML' | wc -l)" -eq 4 ] || fail "the packaged program did not write 4 pages"
  diff -r "$work/built" "$work/packaged" >&2 || fail "the packaged and the built quorvane-convert differ"
fi
group "the packaged quorvane-convert converts as the build's"

# --- Versions, help and manual pages.
editor=$tree/usr/bin/quorvane
[ "$("$convert" --version)" = "quorvane-convert $version" ] || fail "quorvane-convert --version: $("$convert" --version 2>&1)"
[ "$(QT_QPA_PLATFORM=offscreen "$editor" --version 2>/dev/null)" = "quorvane $version" ] ||
  fail "quorvane --version: $(QT_QPA_PLATFORM=offscreen "$editor" --version 2>&1)"
for page in quorvane quorvane-convert; do
  text=$work/$page.txt
  if ! MANWIDTH=200 man --warnings -E UTF-8 -l "$share/man/man1/$page.1.gz" >"$text" 2>"$text.err" || [ -s "$text.err" ]; then
    fail "man -l $page.1.gz: $(cat "$text.err")"
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    grep -qx "$section" "$text" || fail "the page $page(1) has no section $section"
  done
  # Every option the program's help lists is in its page.
  case $page in
    quorvane) help=$(QT_QPA_PLATFORM=offscreen "$editor" --help 2>&1) ;;
    *) help=$("$convert" --help 2>&1) ;;
  esac
  [ $? -eq 0 ] || fail "$page --help did not succeed"
  options=$(grep -oE -- '(^|[ [,])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$page --help lists no option"
  # Each one as an entry of the section OPTIONS: "--settings FILE", "-h, --help".
  entries=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' "$text" | grep -E '^ {7}-')
  for option in $options; do
    grep -qE -- "^ {7}(-[a-z-]+, )*$option(,| |$)" <<<"$entries" || fail "the page $page(1) does not document $option"
  done
done
for command in html export import scorm lesson; do
  grep -qE "^       $command( |$)" "$work/quorvane-convert.txt" || fail "the page quorvane-convert(1) does not document $command"
  grep -q "quorvane-convert $command" <<<"$("$convert" --help)" || fail "quorvane-convert --help does not show $command"
done
for status in 0 1 2; do
  sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$work/quorvane-convert.txt" | grep -qE "^       $status( |$)" ||
    fail "the page quorvane-convert(1) does not explain the exit status $status"
done
group "versions, help and manual pages"

# --- The bash completion, from the package.
completion=$share/bash-completion/completions/quorvane-convert
if [ ! -f /usr/share/bash-completion/bash_completion ]; then
  fail "bash-completion is not installed"
else
  mkdir -p "$work/files/folder" && cd "$work/files" && touch a.QVD b.qvb c.qva d.QVC e.json f.txt g.quorvane-lesson school.ini
  complete_line() {
    bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$1"
      read -ra COMP_WORDS <<<"$2"
      [[ $2 == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE=$2 COMP_POINT=${#2}
      _quorvane_convert quorvane-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      ((${#COMPREPLY[@]})) && printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
    ' completion "$completion" "$1"
  }
  while IFS='|' read -r line want; do
    got=$(complete_line "$line")
    [ "$got" = "$want" ] || fail "completion of '$line': '$got', expected '$want'"
  done <<'EOF'
quorvane-convert |export html import lesson scorm 
quorvane-convert --|--help --version 
quorvane-convert html --s|--settings --style 
quorvane-convert html --a|--allow-script 
quorvane-convert html --p|--pdf 
quorvane-convert html --allow-script |a.QVD b.qvb c.qva d.QVC e.json folder 
quorvane-convert html --style |classic modern 
quorvane-convert html --settings |folder school.ini 
quorvane-convert html |a.QVD b.qvb c.qva d.QVC e.json folder 
quorvane-convert export |a.QVD b.qvb c.qva d.QVC folder 
quorvane-convert export a.QVD |
quorvane-convert import |e.json folder 
quorvane-convert import e.json |a.QVD b.qvb c.qva d.QVC folder 
quorvane-convert scorm --|--settings --title 
quorvane-convert scorm a.QVD -o |folder 
quorvane-convert scorm |a.QVD b.qvb c.qva d.QVC e.json folder g.quorvane-lesson 
quorvane-convert lesson |folder g.quorvane-lesson 
quorvane-convert lesson --|--pdf --settings 
quorvane-convert lesson g.quorvane-lesson -o |folder 
EOF
  cd "$root"
fi
group "the bash completion"

finish
