#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from this build,
# unpacked into a temporary root, each program's --version and --help run
# from there, each man page rendered with every groff warning on, and lintian
# without an error.
#   package_test.sh CPACK BUILD_DIR VERSION DEBIAN_VERSION PROGRAM...
set -u
cpack=$1 build=$2 version=$3 debian_version=$4
shift 4
programs=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/tvx-package.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
export LC_ALL=C.UTF-8 MANWIDTH=80

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
deb="$work/out/torvenix_${debian_version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || { ls "$work/out" >&2; echo "FAIL: no $(basename "$deb")" >&2; exit 1; }

# The control fields: the one version, and dependencies read from the programs.
[[ $(dpkg-deb -f "$deb" Package) == torvenix ]] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$debian_version" ]] || fail "Version: $(dpkg-deb -f "$deb" Version)"
depends=", $(dpkg-deb -f "$deb" Depends),"
wanted=(libc6 libstdc++6 libncursesw6)
[[ " ${programs[*]} " == *" torvenix-preview "* ]] && wanted+=(libcairo2)
for library in "${wanted[@]}"; do
  [[ $depends == *", $library ("* ]] || fail "Depends lacks $library: $depends"
done
# ICU, which the address tool transliterates with: its package is named by
# its release (libicu72 ...).
if [[ " ${programs[*]} " == *" torvenix-addresses "* ]]; then
  [[ $depends == *", libicu"[0-9]* ]] || fail "Depends lacks libicu: $depends"
fi
# libcups is loaded only for a CUPS queue: recommended, never a dependency.
[[ $depends != *"libcups"* ]] || fail "Depends names libcups: $depends"
[[ ", $(dpkg-deb -f "$deb" Recommends)," == *", libcups2"[,\ ]* ]] ||
  fail "Recommends lacks libcups2: $(dpkg-deb -f "$deb" Recommends)"
pass "control fields"

# Exactly the programs, their man pages, the documents and the bash
# completion, all under /usr.
{
  echo "./usr/share/bash-completion/completions/torvenix"
  for program in "${programs[@]}"; do
    echo "./usr/bin/$program"
    echo "./usr/share/man/man1/$program.1.gz"
  done
  printf './usr/share/doc/torvenix/%s\n' README.md changelog.gz copyright
} | sort >"$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/contents"
diff -u "$work/expected" "$work/contents" >&2 || fail "the package holds other files than expected"
pass "contents"

root="$work/root"
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x" >&2; exit 1; }
for program in "${programs[@]}"; do
  failures_before=$failures
  binary="$root/usr/bin/$program"
  out=$("$binary" --version 2>"$work/err" </dev/null)
  status=$?
  [[ $status == 0 && $out == "$program $version" && ! -s $work/err ]] ||
    fail "$program --version: status $status, '$out', stderr '$(cat "$work/err")'"

  # "--" ends the options, here with none after it.
  out=$("$binary" --version -- 2>"$work/err" </dev/null)
  status=$?
  [[ $status == 0 && $out == "$program $version" ]] ||
    fail "$program --version --: status $status, '$out', stderr '$(cat "$work/err")'"

  "$binary" --help >"$work/help" 2>"$work/err" </dev/null
  status=$?
  [[ $status == 0 && $(head -n 1 "$work/help") == "Usage: $program "* && ! -s $work/err ]] ||
    fail "$program --help: status $status, first line '$(head -n 1 "$work/help")', stderr '$(cat "$work/err")'"

  page="$root/usr/share/man/man1/$program.1.gz"
  zcat "$page" | groff -ww -man -Tutf8 -P-cbou >"$work/page" 2>"$work/warnings"
  [[ ! -s $work/warnings ]] || fail "$program.1 gives groff warnings: $(cat "$work/warnings")"
  # The NAME line as a reader sees it: groff releases differ in the spacing
  # and in the dash they set (a hyphen, or U+2212 for \-).
  sed -e 's/\xe2\x88\x92/-/g' -e 's/[[:space:]]\+/ /g' "$work/page" | grep -q "^ *$program - " ||
    fail "$program.1 has no NAME line for $program"
  # What --help offers, the man page explains.
  for option in $(grep -o -- '--[a-z][a-z0-9-]*' "$work/help" | sort -u); do
    grep -q -- "$option" "$work/page" || fail "$program.1 does not mention $option"
  done
  man -l "$page" >"$work/man" 2>"$work/warnings" && grep -q "$program" "$work/man" && [[ ! -s $work/warnings ]] ||
    fail "man -l $program.1: $(cat "$work/warnings")"
  ((failures == failures_before)) && pass "$program: --version, --help and its man page"
done

lintian --fail-on error "$deb" >"$work/lintian" 2>&1
status=$?
cat "$work/lintian"
[[ $status == 0 ]] || fail "lintian reports errors"
pass "lintian"

exit $((failures > 0))
