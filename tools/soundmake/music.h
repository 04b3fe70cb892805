#pragma once

#include <string>
#include <vector>

#include "tools/soundmake/sound_recipe.h"

// Music of notes: instruments made of voices, drum kits, and pieces of
// parts whose notes are written out beat by beat. A piece is a loop: its
// length is its bars, and the notes that ring past its end sound on at its
// start.
//
//   inst NAME voice-keys [| voice-keys ...]
//       A voice without freq takes the note's pitch (times ratio=, bent by
//       glide= semitones over the note) and lasts as long as the note is
//       held plus its release; a voice with freq, or of noise (a drum),
//       keeps its own pitch, and with seconds its own length.
//   kit NAME LETTER=INST ...
//   music NAME tempo=BPM beats=PER_BAR bars=N [quality= peak= reverb= room=
//         soundtrack=N]   (the build also makes it the sound soundtrackN)
//   part inst=NAME|kit=NAME [amp= pan= len=BEATS at=BEATS repeat=N oct=N
//        semi=N gate=SHARE] [: notes ...]
//   : notes ...        (more notes of the part above)
//   end
//
// Notes: a pitch (C4, F#3, Bb2; A4 is 440 Hz), a chord of pitches joined by
// "+", or "r" (a rest), each followed by ":BEATS" when it is not the part's
// len. In a kit's part a note is its letters, struck together, an upper-case
// letter louder, "." a rest. "|" checks that a bar ends there.
namespace soundmake {

struct sMusic {
    sSound m_Sound;  // its voices, one per struck note, in a loop
    int m_iLine = 0; // where it starts in the recipe
    int m_iSoundtrack = -1;
};

// Every piece of the recipe; false with "line N: ..." on a fault.
bool ParseMusic(const std::string& text, std::vector<sMusic>& pieces, std::string& error);

// The frequency of a note name ("A4" 440 Hz); false when it is none.
bool NoteFrequency(const std::string& name, double& hz);

} // namespace soundmake
