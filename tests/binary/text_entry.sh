#!/usr/bin/env bash
# Text as people type and paste it into the label form: Alt with a key the
# PC gives no meaning keeps the edit, characters CP437 lacks are printed as
# their transliteration, and a pasted address fills the form's lines and
# stays in the form.
. "$(dirname "$0")/lib.sh"

# Row ROW of the label form's lines, from column 44, trailing blanks cut.
form_line() { tvx_cells "$1" 44 30 | sed 's/ *$//'; }
to_label_form() {
  tvx_start_program --lpt1 "$TVX_TMP/out.prn"
  tvx_key Enter
  tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not appear"
  tvx_key Enter
  tvx_wait_for "[ LABEL MENU ]" || tvx_fail "the label menu did not appear"
  tvx_key Enter
  tvx_wait_for "F10 - MENU" || tvx_fail "the label form did not open"
}
type_text() { local c; for c in "$@"; do tvx_keys -l "$c"; sleep 0.15; done; }

tvx_start_shell 80 25
to_label_form
type_text A b
for key in M-. M-, M-/ M-Enter M-Tab M-BSpace M-=; do
  tvx_key "$key"
  [[ "$(form_line 6)" == "Ab" ]] || tvx_fail "$key: the edit became '$(form_line 6)'"
  tvx_wait_for "F10 - MENU" 1 || tvx_fail "$key left the form"
done
tvx_pass "Alt with . , / Enter Tab Backspace = keeps the edit in a field"

tvx_key Down
type_text Ł ó d ź
[[ "$(form_line 7)" == "Lódz" ]] || tvx_fail "Łódź shows as '$(form_line 7)'"
# A character that becomes several is typed whole by one key press.
tvx_key Down
type_text € ™ ½ Œ
[[ "$(form_line 8)" == "EUR(TM)½OE" ]] || tvx_fail "€ ™ ½ Œ show as '$(form_line 8)'"
tvx_pass "€ ™ ½ Œ are typed as EUR (TM) ½ OE"
# The glyph of a control code is a character: ← (27) is no Esc, ♪ (13) no Enter.
tvx_key Down
type_text ← ♪
[[ "$(form_line 9)" == "←" ]] || tvx_fail "← ♪ show as '$(form_line 9)'"
tvx_wait_for "F10 - MENU" 1 || tvx_fail "← left the form"
[[ "$(tvx_cursor)" == 44,8,1 ]] || tvx_fail "the cursor is not after the arrow: $(tvx_cursor)"
tvx_key BSpace
[[ "$(form_line 9)" == "" ]] || tvx_fail "Backspace left '$(form_line 9)'"
tvx_pass "← is typed as a character and the field stays open"
tvx_key F10
tvx_wait_for "[ LABEL MENU ]" || tvx_fail "F10 did not leave the form"
tvx_key e
tvx_wait_for "Enter number of copies" || tvx_fail "no copies question"
tvx_key 1
tvx_key Enter
tvx_wait_for "When printer is ready press ENTER" || tvx_fail "no printer-ready question"
tvx_key Enter
tvx_wait_gone "When printer is ready" || tvx_fail "the label was not printed"
sleep 0.3
od -An -tu1 -v "$TVX_TMP/out.prn" | tr -s ' \n' ' ' | grep -q " 76 162 100 122 " ||
  tvx_fail "Łódź not printed as 76 162 100 122"
od -An -tu1 -v "$TVX_TMP/out.prn" | tr -s ' \n' ' ' | grep -q " 69 85 82 40 84 77 41 171 79 69 " ||
  tvx_fail "EUR(TM)½OE not printed as 69 85 82 40 84 77 41 171 79 69"
tvx_pass "Łódź typed into a label line prints as 76 162 100 122, € as 69 85 82"

# A five-line address, pasted at the first line (tmux sends it bracketed,
# as the program asks for).
tvx_key a
tvx_wait_for "F10 - MENU" || tvx_fail "the label form did not open again"
printf 'Ada Lovelace\n12 St James\xe2\x80\x99s Sq\nFlat 5\nLondon SW1\n\xc3\x86r\xc3\xb8 K\xc3\xb8benhavn' |
  tvx_tmux load-buffer -
tvx_tmux paste-buffer -p
sleep 0.5
expected=("Ada Lovelace" "12 St James's Sq" "Flat 5" "London SW1" "Æro Kobenhavn")
for i in 0 1 2 3 4; do
  [[ "$(form_line $((6 + i)))" == "${expected[$i]}" ]] ||
    tvx_fail "line $((i + 1)) of the paste shows '$(form_line $((6 + i)))'"
done
tvx_wait_for "F10 - MENU" 1 || tvx_fail "the paste left the form"
[[ "$(tvx_cursor)" == 56,9,1 ]] || tvx_fail "the cursor is not at the end of the fifth line: $(tvx_cursor)"
tvx_key Up
type_text x
# A key typed on entering a line replaces it, as it always does.
[[ "$(form_line 9)" == "x" ]] || tvx_fail "typing after the paste: '$(form_line 9)'"
tvx_pass "a five-line address pasted into the label form fills its lines and stays in the form"

# At a menu a paste is ignored: it chooses nothing.
tvx_key F10
tvx_wait_for "[ LABEL MENU ]" || tvx_fail "F10 did not leave the form"
printf 'x\n' | tvx_tmux load-buffer -
tvx_tmux paste-buffer -p
sleep 0.4
tvx_wait_for "[ LABEL MENU ]" 1 || tvx_fail "a paste at the label menu chose its Quit item"
tvx_pass "a paste at a menu is ignored"
exit 0
