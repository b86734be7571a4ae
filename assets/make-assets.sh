#!/usr/bin/env bash
# Makes every data file that ships beside the two programs, from the texts in this folder:
#   common/  123.jpg 23.jpg picture1.bmp orvelcalc.png   (the same in both editions)
#   en/, zh/ the key sounds of keysounds.tsv, shuoming.wav, coclus.txt (en/ also instructions.png)
# The results are committed; building and testing need none of the tools used here.
# Usage: assets/make-assets.sh [sounds|texts|pictures]...   (default: all three)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

missing=()
for tool in espeak-ng sox soxi convert identify; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make-assets.sh: missing ${missing[*]}; install them with:" >&2
  echo "  sudo apt-get install espeak-ng sox imagemagick" >&2
  exit 1
fi

# The plain "cmn" voice of espeak-ng 1.51 reads the pinyin of each character as English ("qi one");
# the pinyin variant of the same voice speaks the characters in Mandarin.
declare -A voices=([en]=en-us [zh]=cmn-latn-pinyin) speeds=([en]=180 [zh]=200)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Speaks TEXT into OUT: 22050 Hz mono 16-bit, sounding from the first millisecond, normalised, with 30 ms
# of silence at the end only. A sound of the spoken result must end within one 618 ms tick: when MAXSEC
# is given and the sound is longer, it is sped up to fit.
speak() {
  local voice=$1 speed=$2 text=$3 out=$4 maxsec=${5:-}
  local raw=$work/raw.wav trimmed=$work/trimmed.wav
  espeak-ng -v "$voice" -s "$speed" -w "$raw" -- "$text"
  sox -R "$raw" -r 22050 -c 1 -b 16 "$trimmed" norm -1 \
    silence 1 0.002 2% reverse silence 1 0.01 0.5% reverse
  if [ -n "$maxsec" ]; then
    local len
    len=$(soxi -D "$trimmed")
    if awk -v l="$len" -v m="$maxsec" 'BEGIN { exit !(l > m) }'; then
      local factor
      factor=$(awk -v l="$len" -v m="$maxsec" 'BEGIN { printf "%.3f", l / m * 1.05 }')
      sox -R "$trimmed" "$work/fast.wav" tempo -s "$factor" silence 1 0.002 2%
      mv "$work/fast.wav" "$trimmed"
    fi
  fi
  sox -R "$trimmed" -b 16 "$out" norm -1 pad 0 0.03
}

make_sounds() {
  local ed name file words_en words_zh words maxsec
  for ed in en zh; do
    mkdir -p "$ed"
    while IFS=$'\t' read -r name file words_en words_zh; do
      case $name in '#'* | '') continue ;; esac
      words=$words_en
      [ "$ed" = zh ] && words=$words_zh
      maxsec=
      case $file in [0-9].wav | dot.wav | fushu.wav) maxsec=0.5 ;; esac
      speak "${voices[$ed]}" "${speeds[$ed]}" "$words" "$ed/$file" $maxsec
    done <keysounds.tsv
    speak "${voices[$ed]}" "${speeds[$ed]}" "$(cat "src/shuoming_$ed.txt")" "$ed/shuoming.wav"
  done
}

# coclus.txt: the instructions, UTF-8 with CR LF line ends, ending with one CR LF.
make_texts() {
  local ed
  for ed in en zh; do
    mkdir -p "$ed"
    sed -e 's/\r$//' -e 's/$/\r/' "src/coclus_$ed.txt" >"$ed/coclus.txt"
  done
}

# Pictures carry no dates (and sox runs repeatable), so that making the files again changes nothing.
im() { convert "$@"; }
nodate=(-strip -define 'png:exclude-chunks=date,time')

make_pictures() {
  mkdir -p common en

  # 123.jpg: background of the three windows. Calm, so that captions and boxes stay readable over it.
  im -size 1920x1080 -define gradient:angle=135 gradient:'#f4f0d8-#d2e3d6' \
    \( -size 1920x1080 xc:none -fill none -stroke 'rgba(255,255,255,0.22)' -strokewidth 36 \
    -draw 'circle 1500,300 1500,820' -draw 'circle 1500,300 1500,1080' -draw 'circle 300,1000 300,1400' \
    -blur 0x12 \) -compose over -composite \
    -alpha off -sampling-factor 2x2 -quality 88 "${nodate[@]}" common/123.jpg

  # 23.jpg: the picture panel's picture, a small town. The dark grey of three buildings is exactly
  # RGB(79,79,79), which the panel turns black; two others are near misses (80,80,80 and 79,79,81)
  # that stay grey. Every uniform area covers whole 16-pixel blocks, and the file has no chroma
  # subsampling, so decoding gives those exact values back.
  local grey='rgb(79,79,79)' near='rgb(80,80,80)' bluish='rgb(79,79,81)' win='rgb(255,214,90)'
  local windows_a=() y x
  for y in 80 128 176 224; do for x in 48 96; do windows_a+=(-draw "rectangle $x,$y $((x + 15)),$((y + 15))"); done; done
  im -size 480x256 gradient:'#8fc1ea-#eef2ee' -size 480x64 xc:'rgb(110,176,92)' -append +antialias \
    -fill '#ffd54a' -draw 'circle 408,48 408,80' \
    -fill "$grey" -draw 'rectangle 32,64 127,255' -fill "$win" "${windows_a[@]}" \
    -fill "$near" -draw 'rectangle 144,112 223,255' -fill "$win" \
    -draw 'rectangle 160,128 175,143' -draw 'rectangle 192,128 207,143' -draw 'rectangle 160,176 175,191' \
    -draw 'rectangle 192,176 207,191' -fill 'rgb(150,90,60)' -draw 'rectangle 176,224 191,255' \
    -fill "$grey" -draw 'rectangle 240,32 303,255' -fill "$win" \
    -draw 'rectangle 256,48 271,63' -draw 'rectangle 256,96 271,111' -draw 'rectangle 256,144 271,159' \
    -draw 'rectangle 256,192 271,207' -draw 'rectangle 272,192 287,207' \
    -fill "$bluish" -draw 'rectangle 320,144 383,255' -fill "$win" -draw 'rectangle 336,176 367,191' \
    -fill "$grey" -draw 'rectangle 400,128 463,255' -fill "$win" -draw 'rectangle 416,160 431,175' \
    -draw 'rectangle 432,208 447,223' \
    -fill "$grey" -draw 'rectangle 0,288 479,303' \
    -alpha off -sampling-factor 1x1 -quality 98 "${nodate[@]}" common/23.jpg

  # Three sound waves right of the cone, each a ring sector 3 pixels thick from -50 to 50 degrees.
  local waves=() r
  for r in 10 17 24; do
    waves+=(-draw "polygon $(awk -v r="$r" 'BEGIN {
      for (a = -50; a <= 50; a += 10) printf "%.1f,%.1f ", 37 + r * cos(a * 0.0174533), 29 + r * sin(a * 0.0174533)
      for (a = 50; a >= -50; a -= 10) printf "%.1f,%.1f ", 37 + (r - 3) * cos(a * 0.0174533), 29 + (r - 3) * sin(a * 0.0174533)
    }')")
  done
  # picture1.bmp: the main window's small picture box, 78 x 58 at 24 bits; it opens the key-sound
  # dialog, so it shows a loudspeaker with sound waves.
  im -size 78x58 xc:'rgb(232,227,174)' -fill none -stroke 'rgb(120,110,70)' -draw 'rectangle 0,0 77,57' \
    -stroke none -fill 'rgb(60,60,70)' -draw 'rectangle 9,21 19,37' \
    -fill 'rgb(70,90,140)' -draw 'polygon 19,21 33,9 33,49 19,37' \
    -fill 'rgb(40,140,60)' "${waves[@]}" \
    -alpha off -type TrueColor BMP3:common/picture1.bmp

  # orvelcalc.png: the main window's icon, a calculator.
  local keys=() row col
  for row in 0 1 2; do
    for col in 0 1 2 3; do
      x=$((22 + col * 22)) y=$((56 + row * 20))
      keys+=(-draw "roundrectangle $x,$y $((x + 17)),$((y + 15)) 3,3")
    done
  done
  im -size 128x128 xc:none -fill 'rgb(58,96,150)' -draw 'roundrectangle 10,6 117,121 14,14' \
    -fill 'rgb(158,239,158)' -draw 'roundrectangle 20,16 107,44 5,5' \
    -fill 'rgb(40,80,40)' -draw 'rectangle 74,22 78,38' -draw 'rectangle 84,22 88,38' \
    -draw 'rectangle 84,22 100,25' -draw 'rectangle 84,29 100,32' -draw 'rectangle 84,35 100,38' \
    -draw 'rectangle 96,29 100,38' \
    -fill 'rgb(255,255,128)' "${keys[@]}" \
    "${nodate[@]}" PNG32:common/orvelcalc.png

  # instructions.png: the English instructions window's icon, a page of text with an "i".
  im -size 64x64 xc:none -fill white -stroke 'rgb(90,90,90)' -strokewidth 2 \
    -draw 'polygon 12,4 42,4 54,16 54,60 12,60' -fill 'rgb(220,220,220)' -draw 'polygon 42,4 42,16 54,16' \
    -stroke 'rgb(150,150,150)' -strokewidth 2 \
    -draw 'line 18,24 38,24' -draw 'line 18,32 48,32' -draw 'line 18,40 48,40' -draw 'line 18,48 40,48' \
    -stroke none -fill 'rgb(40,110,200)' -draw 'circle 46,48 46,62' \
    -fill white -draw 'rectangle 44,46 48,56' -draw 'circle 46,41 46,43' \
    "${nodate[@]}" PNG32:en/instructions.png
}

parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(sounds texts pictures)
for part in "${parts[@]}"; do
  case $part in
    sounds) make_sounds ;;
    texts) make_texts ;;
    pictures) make_pictures ;;
    *) echo "make-assets.sh: unknown part $part (sounds, texts or pictures)" >&2; exit 2 ;;
  esac
done
