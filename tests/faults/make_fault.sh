#!/usr/bin/env bash
# Spoils one data file of a program folder in one way.
# Usage: make_fault.sh FOLDER FILE KIND
#   KIND: missing empty truncated random directory devlink huge claims-huge
# devlink is a symbolic link to a device node of the case's own (a copy of /dev/zero made with mknod), so
# that a program that writes through it can harm nothing outside the folder; exit 77 when that cannot be
# made; exit 78 when the kind does not apply to the file. FILE may be "settings": the settings file at
# $SETTINGS_FILE.
set -euo pipefail
folder=$1
file=$2
kind=$3
path=$folder/$file
[ "$file" = settings ] && path=${SETTINGS_FILE:-$folder/settings.ini}
orig=$(mktemp)
trap 'rm -f "$orig"' EXIT
if [ -f "$path" ]; then cp "$path" "$orig"; fi
rm -rf "$path"
size=$(stat -c %s "$orig")
# Something of the file's own kind that claims more than it holds.
claims_huge() {
  case $file in
    *.wav)
      # A WAV header: 64 channels at 768 kHz, 32-bit, and a data chunk of 4 GB that is not there.
      printf 'RIFF\xff\xff\xff\xffWAVEfmt \x10\x00\x00\x00\x01\x00\x40\x00\x00\xb8\x0b\x00\x00\x00\xe1\x0b\x00\x01\x20\x00data\xff\xff\xff\xff'
      head -c 4096 /dev/urandom
      ;;
    *.bmp)
      # A BMP header: 60000 x 60000 pixels, 24 bits.
      printf 'BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x60\xea\x00\x00\x60\xea\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
      head -c 4096 /dev/urandom
      ;;
    *.jpg)
      # A JPEG frame header: 65500 x 65500 pixels, three components, then noise.
      printf '\xff\xd8\xff\xc0\x00\x11\x08\xff\xdc\xff\xdc\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00'
      head -c 4096 /dev/urandom
      ;;
  esac
}
case $kind in
  missing) ;;
  empty) : >"$path" ;;
  truncated) head -c $((size / 2 + 1)) "$orig" >"$path" ;;
  random) head -c $((size > 0 ? size : 4096)) /dev/urandom >"$path" ;;
  directory) mkdir -p "$path/inside" ;;
  devlink)
    mknod "$folder/.device-$file" c 1 5 2>/dev/null || exit 77
    ln -s "$folder/.device-$file" "$path"
    ;;
  huge)
    case $file in
      *.wav) sox -n -r 44100 -c 2 -b 16 "$path" synth 400 sine 440 ;;  # 70 MB, 400 s
      *.bmp | *.jpg)
        # 4000 x 3000 pixels of noise: a 36 MB bitmap under the file's name (decoders go by the content).
        python3 - "$path" <<'PY'
import struct, sys, os
p = sys.argv[1]
w, h = 4000, 3000
row = (w * 3 + 3) & ~3
with open(p + ".bmp", "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 54 + row * h, 0, 0, 54))
    f.write(struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, row * h, 2835, 2835, 0, 0))
    line = os.urandom(row)
    for y in range(h):
        f.write(line[y % 97:] + line[:y % 97])
os.replace(p + ".bmp", p)
PY
        ;;
      *)
        # 50 MB of text: lines of the file's own kind.
        python3 -c "
import sys
line = ('The calculator keeps every line of this text. 1234567890\r\n').encode()
with open(sys.argv[1], 'wb') as f:
    f.write(line * (50 * 1024 * 1024 // len(line)))
" "$path"
        if [ "$file" = settings ]; then sed -i '1s/^/[General]\r\nkeySoundPassword=wisp\r\n/' "$path"; fi
        ;;
    esac
    ;;
  claims-huge)
    case $file in
      *.wav | *.bmp | *.jpg) claims_huge >"$path" ;;
      *) exit 78 ;;  # a text has no header that could claim a size
    esac
    ;;
  *)
    echo "unknown kind $kind" >&2
    exit 2
    ;;
esac
