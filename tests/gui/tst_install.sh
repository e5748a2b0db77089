#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks the desktop
# integration: both programs, the desktop entry (accepted by
# desktop-file-validate), the MIME types with their globs in both cases, the
# compiled MIME database of the prefix (a lesson file known by its content),
# and an icon for the program and for every type the entry declares.
# Usage: tst_install.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
unset DESTDIR

if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

share=$prefix/share
entry=$share/applications/org.quorvane.Quorvane.desktop
mime=$share/mime/packages/quorvane-mime.xml
icons=$share/icons/hicolor/scalable

for program in quorvane quorvane-convert; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

# The desktop entry.
if [ -f "$entry" ]; then
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $report"
  [ -z "$report" ] || fail "desktop-file-validate warns: $report"
  grep -qx 'Exec=quorvane %F' "$entry" || fail "the entry does not run 'quorvane %F'"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$icons/apps/$icon.svg" ] || fail "no application icon '$icon' in $icons/apps"
  types=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' ')
else
  fail "no desktop entry at $entry"
  types=
fi

# The MIME description: one type per exercise file, both cases of each extension.
if [ -f "$mime" ]; then
  xmllint --noout "$mime" || fail "the MIME description is not well-formed XML"
  declare -A extension=(
    [application/x-quorvane-puzzle]=qvd [application/x-quorvane-choice]=qvb
    [application/x-quorvane-market]=qva [application/x-quorvane-path]=qvc)
  for type in "${!extension[@]}"; do
    ext=${extension[$type]}
    case " $types " in *" $type "*) ;; *) fail "the desktop entry does not declare $type" ;; esac
    block=$(sed -n "\\|<mime-type type=\"$type\">|,\\|</mime-type>|p" "$mime")
    [ -n "$block" ] || { fail "$type is not described"; continue; }
    for pattern in "*.$ext" "*.${ext^^}"; do
      grep -qF "<glob pattern=\"$pattern\"/>" <<<"$block" || fail "$type has no glob $pattern"
    done
    # The install compiled the description into the prefix's MIME database.
    grep -qxF "50:$type:*.$ext" "$share/mime/globs2" 2>/dev/null || fail "$type:*.$ext is not in $share/mime/globs2"
    [ -f "$share/mime/${type}.xml" ] || fail "$share/mime/${type}.xml was not generated"
  done
  # The lesson file: by its extension, and by its content under a name without one.
  grep -qxF "50:application/x-quorvane-lesson:*.quorvane-lesson" "$share/mime/globs2" 2>/dev/null ||
    fail "application/x-quorvane-lesson:*.quorvane-lesson is not in $share/mime/globs2"
  if command -v gio >/dev/null; then
    printf '{\n  "format": "quorvane-lesson",\n  "version": 1\n}\n' >"$prefix/seance"
    found=$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$prefix/none" gio info -a standard::content-type "$prefix/seance" |
      sed -n 's/^ *standard::content-type: //p')
    [ "$found" = application/x-quorvane-lesson ] || fail "a lesson file without extension is taken for '$found'"
  fi
else
  fail "no MIME description at $mime"
fi

# An icon for every declared type, named after it, and all of them readable SVG.
for type in $types; do
  [ -f "$icons/mimetypes/${type//\//-}.svg" ] || fail "no icon for $type"
done
for svg in "$icons"/apps/*.svg "$icons"/mimetypes/*.svg; do
  if [ -f "$svg" ]; then xmllint --noout "$svg" || fail "$svg is not well-formed"; fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "installation into $prefix: all checks passed"
