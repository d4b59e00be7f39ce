#!/bin/sh
# The README's map of folders names every top-level folder of the tree, and no other.
# Usage: readme_map_test.sh SOURCE_DIR
set -eu
cd "$1"
mapped=$(sed -n 's/^| \(`[a-z_]*\/`[^|]*\)|.*/\1/p' README.md | grep -o '`[a-z_]*/`' | tr -d '`/' | sort)
present=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name build ! -name node_modules | sed 's|^\./||' | sort)
if [ "$mapped" != "$present" ]; then
  echo "README's map: $(echo $mapped)"
  echo "the tree:     $(echo $present)"
  exit 1
fi
echo "the README's map names the $(echo "$present" | wc -l) folders of the tree"
