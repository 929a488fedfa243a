#!/usr/bin/env bash
# Regenerates audio/: the effects, the crowd, the menu music loop and the dealer's two voices.
# The output is committed; run this only to change it. Every file is mono MP3 at 22.05 kHz and a
# low bit rate, so the whole folder stays small.
#
# Needs the Debian packages espeak-ng, sox, libsox-fmt-mp3 and lame. They are not in ./do's list:
# the build never regenerates the sounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MAKE_SOUNDS_OUT:-$root/audio}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RATE=22050
# -R: repeatable noise, so a rerun makes the same files.
SOX=(sox -R -q)

mp3() {  # wav -> mp3 at the given bit rate (kbps)
    lame --quiet --noreplaygain -m m -b "${3:-32}" --resample 22.05 "$1" "$2"
}

# An effect: sox arguments after "-n <wav>", trimmed of silence and encoded.
effect() {
    local name=$1; shift
    "${SOX[@]}" -n -r $RATE -c 1 "$work/$name.wav" "$@"
    "${SOX[@]}" "$work/$name.wav" "$work/$name.n.wav" norm -3
    mp3 "$work/$name.n.wav" "$out/$name.mp3"
}

# Mixes the given wav files (same rate and channels) into one.
mixdown() {
    local dst=$1; shift
    if (($# == 1)); then cp "$1" "$dst"; else "${SOX[@]}" -m "$@" "$dst"; fi
}

# A note: name, frequency, length, voice (pluck or sine), gain.
note() {
    "${SOX[@]}" -n -r $RATE -c 1 "$work/$1.wav" synth "$3" "$4" "$2" fade q 0.005 "$3" "$(echo "$3 * 0.6" | bc -l)" vol "$5"
}

# A sequence of notes "freq:len ..." joined end to end.
melody() {
    local name=$1 voice=$2 gain=$3; shift 3
    local parts=() i=0
    for n in "$@"; do
        note "$name.$i" "${n%%:*}" "${n##*:}" "$voice" "$gain"
        parts+=("$work/$name.$i.wav")
        i=$((i + 1))
    done
    "${SOX[@]}" "${parts[@]}" "$work/$name.wav"
}

encode_wav() {  # a wav made here -> normalised mp3
    "${SOX[@]}" "$work/$1.wav" "$work/$1.n.wav" norm "${3:--3}"
    mp3 "$work/$1.n.wav" "$out/$1.mp3" "${2:-32}"
}

mkdir -p "$out/dealer/male" "$out/dealer/female"
rm -f "$out"/*.mp3 "$out"/dealer/male/*.mp3 "$out"/dealer/female/*.mp3

# ---------------------------------------------------------------- cards, chips, clicks
effect carddeal synth 0.14 pinknoise highpass 1800 lowpass 7000 fade q 0.004 0.14 0.1
effect cardcollect synth 0.45 pinknoise highpass 1200 lowpass 6000 fade t 0.12 0.45 0.25 tremolo 18 40
for i in 1 2 3; do
    # A riffle: a train of card slaps, faster or slower for each of the three.
    rate=$((20 + 6 * i))
    effect "shuffle$i" synth "0.$((6 + i))" pinknoise highpass 1500 lowpass 6500 tremolo "$rate" 95 \
        fade q 0.02 "0.$((6 + i))" 0.15
done
"${SOX[@]}" -n -r $RATE -c 1 "$work/tok.a.wav" synth 0.035 sine 3100 sine 4700 fade q 0.001 0.035 0.03
"${SOX[@]}" -n -r $RATE -c 1 "$work/tok.b.wav" synth 0.03 sine 2600 fade q 0.001 0.03 0.025
"${SOX[@]}" -n -r $RATE -c 1 "$work/tok.gap.wav" trim 0 0.045
"${SOX[@]}" "$work/tok.a.wav" "$work/tok.gap.wav" "$work/tok.b.wav" "$work/token2.wav"
encode_wav token2
effect clickerx synth 0.03 square 1400 fade q 0.001 0.03 0.025
effect click1 synth 0.04 sine 1000 fade q 0.001 0.04 0.035
effect click2 synth 0.035 sine 1700 fade q 0.001 0.035 0.03
effect select1 synth 0.09 sine 660:990 fade q 0.002 0.09 0.06
# The widget kit's own sounds (press, release, slider step, typing, switch).
effect snd_button synth 0.035 sine 1200 fade q 0.001 0.035 0.03
effect snd_release synth 0.03 sine 900 fade q 0.001 0.03 0.025
effect snd_slidertick synth 0.015 sine 2400 fade q 0.001 0.015 0.012
effect snd_type synth 0.02 pinknoise highpass 3000 fade q 0.001 0.02 0.015
effect snd_switch synth 0.05 square 800:1300 fade q 0.001 0.05 0.04
effect camera synth 0.18 whitenoise vol 0.5 highpass 2500 tremolo 12 100 fade q 0.002 0.18 0.05
effect clock synth 0.06 sine 1800 sine 2700 fade q 0.001 0.06 0.055

# ---------------------------------------------------------------- events
melody bj_player pluck 0.8 523.25:0.12 659.25:0.12 783.99:0.12 1046.5:0.45
encode_wav bj_player
melody bj_dealer pluck 0.8 392:0.16 349.23:0.16 311.13:0.5
encode_wav bj_dealer
melody highscore pluck 0.8 523.25:0.1 523.25:0.1 659.25:0.1 783.99:0.18 659.25:0.1 1046.5:0.5
encode_wav highscore
effect error synth 0.32 square 150 square 155 lowpass 1500 fade q 0.005 0.32 0.05
effect ach synth 0.9 sine 880 sine 1318.5 sine 1760 fade q 0.002 0.9 0.85
effect waterdrop synth 0.12 sine 1400:350 fade q 0.002 0.12 0.08
effect eyes synth 0.7 sine 300:1500 sine 450:2250 tremolo 9 60 fade q 0.05 0.7 0.3
effect shot synth 0.35 brownnoise lowpass 2500 fade q 0.001 0.35 0.34 overdrive 10
# The intro's two logo stings.
effect toVKT synth 0.5 pluck 659.25 pluck 987.77 fade q 0.002 0.5 0.4
effect vantor synth 0.6 pluck 440 pluck 659.25 fade q 0.002 0.6 0.5
# A heartbeat: lub-dub, one per clip (callers loop it).
"${SOX[@]}" -n -r $RATE -c 1 "$work/hb.lub.wav" synth 0.12 sine 60:45 fade q 0.005 0.12 0.1
"${SOX[@]}" -n -r $RATE -c 1 "$work/hb.dub.wav" synth 0.1 sine 55:40 fade q 0.005 0.1 0.09 vol 0.7
"${SOX[@]}" -n -r $RATE -c 1 "$work/hb.gap1.wav" trim 0 0.1
"${SOX[@]}" -n -r $RATE -c 1 "$work/hb.gap2.wav" trim 0 0.55
"${SOX[@]}" "$work/hb.lub.wav" "$work/hb.gap1.wav" "$work/hb.dub.wav" "$work/hb.gap2.wav" "$work/heartBit.wav"
encode_wav heartBit 32 -1

# ---------------------------------------------------------------- crowd
# The murmur loop: band-limited noise whose loudness wanders like many quiet voices.
"${SOX[@]}" -n -r $RATE -c 1 "$work/crowd.a.wav" synth 12 brownnoise bandpass 500 400 tremolo 0.7 35
"${SOX[@]}" -n -r $RATE -c 1 "$work/crowd.b.wav" synth 12 pinknoise bandpass 1100 600 tremolo 1.9 45 vol 0.35
mixdown "$work/Crowd.wav" "$work/crowd.a.wav" "$work/crowd.b.wav"
encode_wav Crowd 32 -6
# The four louder clips: applause, a cheer, an "ooh", a burst of chatter.
"${SOX[@]}" -n -r $RATE -c 1 "$work/Crowd1.wav" synth 2.5 whitenoise vol 0.5 highpass 900 lowpass 6000 tremolo 11 90 \
    fade t 0.2 2.5 1.2
"${SOX[@]}" -n -r $RATE -c 1 "$work/Crowd2.wav" synth 2.2 pinknoise bandpass 1200 900 fade t 0.5 2.2 1.2
"${SOX[@]}" -n -r $RATE -c 1 "$work/Crowd3.wav" synth 1.6 sawtooth 220:180 sawtooth 277:225 sawtooth 330:270 \
    lowpass 900 tremolo 5 20 fade t 0.3 1.6 0.8
"${SOX[@]}" -n -r $RATE -c 1 "$work/Crowd4.wav" synth 1.8 brownnoise bandpass 800 500 tremolo 4.5 70 fade t 0.3 1.8 0.7
for i in 1 2 3 4; do encode_wav "Crowd$i" 32 -4; done

# ---------------------------------------------------------------- menu music
# Sixteen beats of a plucked swing figure over four chords; it loops without a seam.
bars=("261.63 329.63 392 493.88" "220 261.63 329.63 392" "293.66 349.23 440 523.25" "196 246.94 293.66 349.23")
parts=()
b=0
for chord in "${bars[@]}"; do
    read -r n1 n2 n3 n4 <<<"$chord"
    bass=$(echo "$n1 / 2" | bc -l)
    for f in "$n1" "$n3" "$n2" "$n4"; do
        note "m.$b" "$f" 0.5 pluck 0.5
        note "m.$b.bass" "$bass" 0.5 pluck 0.5
        mixdown "$work/m.$b.mix.wav" "$work/m.$b.wav" "$work/m.$b.bass.wav"
        parts+=("$work/m.$b.mix.wav")
        b=$((b + 1))
    done
done
"${SOX[@]}" "${parts[@]}" "$work/mainMusic.wav"
encode_wav mainMusic 40 -4

# ---------------------------------------------------------------- voices
# The intro's greeting, in the female voice.
espeak-ng -v en-us+f3 -s 150 -w "$work/welcome.raw.wav" "Welcome!"
"${SOX[@]}" "$work/welcome.raw.wav" -r $RATE "$work/welcome.wav"
encode_wav welcome

# The dealer's 42 phrases: file name and what is said.
phrases=(
    "welcome|Welcome to the table!"
    "hit|Hit" "stand|Stand" "split|Split" "surrender|Surrender" "doubledown|Double down"
    "charlie|Charlie!" "placeyourbet|Place your bet" "blackjack|Blackjack!" "youwon|You won!"
    "dealerwin|Dealer wins" "bust|Bust!" "push|Push"
)
for n in $(seq 2 21); do phrases+=("$n|$n"); done
for n in $(seq 2 10); do phrases+=("${n}or$((n + 10))|$n or $((n + 10))"); done
((${#phrases[@]} == 42)) || { echo "expected 42 phrases, have ${#phrases[@]}" >&2; exit 1; }

speak() {  # voice folder, espeak voice, speed, file, text
    local raw="$work/$1.$4.raw.wav" clean="$work/$1.$4.wav"
    espeak-ng -v "$2" -s "$3" -w "$raw" "$5"
    # Trim the synthesiser's leading and trailing silence so a phrase starts when it is played.
    "${SOX[@]}" "$raw" -r $RATE "$clean" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -2
    mp3 "$clean" "$out/dealer/$1/$4.mp3" 24
}
for p in "${phrases[@]}"; do
    speak male en-us+m3 160 "${p%%|*}" "${p#*|}"
    speak female en-us+f4 160 "${p%%|*}" "${p#*|}"
done

echo "audio/: $(find "$out" -name '*.mp3' | wc -l) files, $(du -sh "$out" | cut -f1)"
