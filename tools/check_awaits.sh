#!/usr/bin/env bash
# Fails when a routine awaits a conditional expression, `co_await (c ? a() : b())`, and names the place.
# GCC 12 destroys such a temporary twice, so the routine crashes when it goes on: give each branch its
# own co_await, or name the task on the line before.
# usage: check_awaits.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$(readlink -f "$0")")/..}"
tools/cpp_files.sh | xargs -0 perl -0777 -ne '
    my $text = $_;
    # Blank out comments and literals, keeping the lines where they are.
    $text =~ s{//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'"'"'(?:\\.|[^'"'"'\\\n])*'"'"'}{ my $m = $&; $m =~ s/[^\n]/ /g; $m }gse;
    while ($text =~ /\bco_await\s*\(/g) {
        my ($at, $depth, $i) = ($-[0], 1, pos($text));
        my $found = 0;
        for (; $i < length($text) && $depth > 0; ++$i) {
            my $c = substr($text, $i, 1);
            $depth++ if $c eq "(" || $c eq "[" || $c eq "{";
            $depth-- if $c eq ")" || $c eq "]" || $c eq "}";
            $found = 1 if $depth == 1 && $c eq "?";
        }
        if ($found) {
            my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
            print "$ARGV:$line: co_await of a conditional expression\n";
            $bad = 1;
        }
    }
    END { exit($bad ? 1 : 0) }
'
