#!/usr/bin/env bash
# What the program loads at every start: the terminal library and the C
# library, nothing else. The C++ library is linked in, libcups is opened only
# for a cups: target, and the maths library is not needed at all; each of
# them, loaded, would cost more at start (time and memory) than the
# program's own code. A sanitizer build brings its own libraries.
. "$(dirname "$0")/lib.sh"

needed=$(readelf -d "$TVX_BINARY" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
[[ -n "$needed" ]] || tvx_fail "readelf found no libraries in $TVX_BINARY"
allowed='libncursesw\.so\.6|libtinfo\.so\.6|libc\.so\.6|ld-linux-x86-64\.so\.2|ld-linux-aarch64\.so\.1'
if grep -q '^libasan' <<<"$needed"; then
  allowed+='|libasan\.so\.[0-9]+|libubsan\.so\.[0-9]+|libstdc\+\+\.so\.6|libm\.so\.6|libgcc_s\.so\.1'
fi
extra=$(grep -Ev "^($allowed)$" <<<"$needed")
[[ -z "$extra" ]] || tvx_fail "torvenix loads more than the terminal and C libraries: $(echo $extra)"
tvx_pass "torvenix loads $(echo $needed)"
