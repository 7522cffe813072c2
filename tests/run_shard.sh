#!/usr/bin/env bash
# run_shard.sh K N PROGRAM [TEST]: runs the K-th of N shares of a Qt Test
# program (of the test TEST of a folder's program), so that a long test file
# runs in N processes side by side. Every test
# function, and every row of a data-driven one, falls in exactly one share,
# dealt in turn in the order the program lists them (-datatags).
set -euo pipefail
k=$1 n=$2
shift 2
program=("$@")
mapfile -t listed < <("${program[@]}" -datatags)
items=()
for line in "${listed[@]}"; do
  rest=${line#* }        # without the class's name
  function=${rest%% *}
  if [ "$rest" = "$function" ]; then
    items+=("$function")
  else
    items+=("$function:${rest#* }")
  fi
done
share=()
for i in "${!items[@]}"; do
  if (( i % n == k - 1 )); then share+=("${items[$i]}"); fi
done
if ((${#share[@]} == 0)); then
  echo "Share $k of $n of ${program[*]} holds no test."
  exit 0
fi
exec "${program[@]}" "${share[@]}"
