# The comparison of two builds of kx52-batch on the same tool folders, in
# parts, for compare.sh (both builds on this machine) and scripts/check-win32
# (one of them inside a 32-bit guest). Sourced; needs bash and python3 only
# for compare_folders.
#
# A run keeps, beside each folder NAME of its tree, NAME.err (the messages)
# and NAME.code (the exit code). Two runs agree on a folder when the exit
# codes, the messages, JWC_TEMP.TXT and g513.dat byte for byte, and the
# folder's file names are the same.

compare_lib_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# compare_folders DIR COUNT: the bundled examples, the scenario fixtures'
# inputs (tests/data/app/*/in) and COUNT generated folders under DIR.
compare_folders() {
  local out=$1 count=$2 d
  mkdir -p "$out"
  python3 "$compare_lib_root/tests/i686/scenarios.py" "$out/generated" "$count" || return 1
  for d in "$compare_lib_root"/examples/*/; do
    cp -r "$d" "$out/example-$(basename "$d")"
  done
  for d in "$compare_lib_root"/tests/data/app/*/in/; do
    cp -r "$d" "$out/fixture-$(basename "$(dirname "$d")")"
  done
}

# compare_names DIR: the folders under DIR that hold an exchange file, sorted.
compare_names() {
  (cd "$1" && find . -name JWC_TEMP.TXT -printf '%h\n' | sed 's|^\./||' | sort)
}

# compare_run TREE COMMAND...: runs COMMAND --verbose FOLDER on every folder
# of TREE named on standard input, keeping its messages and exit code.
compare_run() {
  local tree=$1 name dir
  shift
  while read -r name; do
    dir=$tree/$name
    "$@" --verbose "$dir" 2>"$dir.err"
    echo $? >"$dir.code"
  done
}

# compare_run_tree TREE COMMAND...: compare_run on every folder of TREE, two
# at a time, then the messages made independent of where TREE is.
compare_run_tree() {
  local tree=$1 names
  names=$(compare_names "$tree")
  compare_run "$@" < <(sed -n '1~2p' <<<"$names") &
  compare_run "$@" < <(sed -n '2~2p' <<<"$names")
  wait
  # The messages name the folder, which differs between two trees; Windows
  # ends their lines with CR LF.
  find "$tree" -name '*.err' -size +0 -exec sed -i "s|$tree/|DIR/|g; s/\r\$//" {} +
}

# compare_trees REF OTHER: prints one line for each folder on which the two
# runs differ; sets compare_differed to the number of such folders and fails
# when there is one.
compare_trees() {
  local ref=$1 other=$2 name a b why
  compare_differed=0
  while read -r name; do
    a=$ref/$name b=$other/$name why=()
    cmp -s "$a.code" "$b.code" || why+=("exit code $(cat "$a.code") vs $(cat "$b.code" 2>/dev/null)")
    cmp -s "$a.err" "$b.err" || why+=("messages")
    for f in JWC_TEMP.TXT g513.dat; do
      if [[ -e $a/$f || -e $b/$f ]]; then
        cmp -s "$a/$f" "$b/$f" || why+=("$f")
      fi
    done
    [[ $(ls -A "$a") == "$(ls -A "$b" 2>/dev/null)" ]] || why+=("file names")
    if ((${#why[@]})); then
      compare_differed=$((compare_differed + 1))
      echo "DIFFERS: $name: ${why[*]}"
    fi
  done < <(compare_names "$ref")
  ((compare_differed == 0))
}

# compare_codes TREE: how often each exit code came, as "N exit C, ...".
compare_codes() {
  local codes
  codes=$(find "$1" -name '*.code' -exec cat {} + | sort | uniq -c | awk '{printf "%s exit %s, ", $1, $2}')
  echo "${codes%, }"
}
