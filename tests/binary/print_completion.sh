#!/usr/bin/env bash
# The bash completion the package installs: what it offers after each word
# of a torvenix print command line.
. "$(dirname "$0")/lib.sh"
# shellcheck source=/dev/null
. "$(cd "$(dirname "$0")/../../packaging" && pwd)/torvenix.bash-completion"
cd "$TVX_TMP" || exit 1
touch ADAMS.ML6 baker.ml6 notes.txt
mkdir club && touch club/DOE.ML6

# Completes the line (its last word is the one completed); the offers, one
# per line, sorted.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _torvenix
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

while IFS='|' read -r label line wanted; do
  # shellcheck disable=SC2086
  got="$(eval offers $line)"
  [[ "$got" == "$wanted" ]] || tvx_fail "$label: '$got', not '$wanted'"
  tvx_pass "$label"
done <<'CASES'
the subcommand|torvenix pr|print
the kinds|torvenix print ''|--help directory envelope label mailing-list return-labels
a kind by its start|torvenix print ret|return-labels
a label's options|torvenix print label --c|--copies
fonts, quoted|torvenix print label --font Do|Double\ High Double\ Wide
the standard borders|torvenix print return-labels --border S|Single\ Line Small\ Chain
the 24-pin borders|torvenix print envelope --extra-border ''|Rope Sine\ Wave Small\ Chain
the printer families|torvenix print return-labels --printer ''|24pin 9pin
a label's envelope places|torvenix print label --envelope ''|lower-right top-centre
a return label's envelope places|torvenix print return-labels --envelope ''|top-centre upper-left
entries here, without extension|torvenix print mailing-list ''|ADAMS baker
entries of --dir|torvenix print mailing-list --dir club ''|DOE
nothing for a line's text|torvenix print label --line ''|
CASES
exit 0
