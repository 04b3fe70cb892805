/*
 * Reads a text of instruments, kits and pieces and turns each piece into a looped sound with one
 * voice per struck instrument voice. Lines are taken in order: inst and kit lines fill two maps, a
 * music line opens a piece, part and ":" lines collect note tokens, and "end" checks the tokens
 * and strikes them. Instruments and kits must therefore stand before the lines that name them, and
 * outside any piece. Note names are not looked at before "end". The first fault stops the reading.
 */
#include "tools/soundmake/music.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/common/recipe_reader.h"

namespace soundmake {

namespace {

// The level of an upper-case kit letter; a lower-case one has 1.
const double kAccent = 1.3;
const double kBeatEpsilon = 1e-6;

// One voice of an instrument, kept as a template that Strike copies and adapts to each note. The
// two flags record which keys the recipe gave, since m_Voice alone does not tell a chosen
// frequency or length from a default.
struct sInstVoice {
    sVoice m_Voice;
    double m_dRatio = 1.0;
    double m_dGlide = 0.0; // semitones over the note
    bool m_bPitched = true;
    bool m_bFixedLength = false;
};

// The voices that sound together whenever the instrument is struck.
struct sInstrument {
    std::vector<sInstVoice> m_vVoices;
};

// A part as written, kept until "end". Exactly one of the two pointers is set, which ParsePart
// ensures; both point into the parser's maps and must not outlive it.
struct sPart {
    const sInstrument* m_pInstrument = nullptr;
    const std::map<char, const sInstrument*>* m_pKit = nullptr;
    // Length and start are in beats; the gate is the share of a note's beats for which it is held.
    double m_dAmp = 1.0, m_dPan = 0.0, m_dLen = 1.0, m_dAt = 0.0, m_dGate = 0.9;
    int m_iRepeat = 1, m_iShift = 0; // semitones
    // The "|" marks stay among the tokens, for the bar check in FinishPiece.
    std::vector<std::string> m_vTokens;
    // Faults in the notes come to light at "end"; this line lets them be reported at the part
    // instead.
    int m_iLine = 0;
};

// The parser's state is the open piece with its parts, beside the instruments and kits, which last
// for the whole text. A failed step leaves the state half filled, so Parse gives up at once and
// does not resume.
class cMusicParser : public tools::cRecipeParser {
public:
    cMusicParser(const std::string& text, std::string& error) : cRecipeParser(error), m_Lines(text) {}

    bool Parse(std::vector<sMusic>& pieces) {
        std::vector<std::string> words;
        std::string line;
        while (m_Lines.NextLine(line)) {
            m_iLine = m_Lines.GetLineNumber();
            words = Words(line);
            if (words.empty())
                continue;
            const std::string& head = words[0];
            if (head == "inst") {
                if (m_bInPiece)
                    return Fail("an instrument inside a piece");
                if (!ParseInstrument(words))
                    return false;
            } else if (head == "kit") {
                if (m_bInPiece)
                    return Fail("a kit inside a piece");
                if (!ParseKit(words))
                    return false;
            } else if (head == "music") {
                if (m_bInPiece)
                    return Fail("a piece inside a piece: 'end' is missing");
                if (!StartPiece(words))
                    return false;
            } else if (head == "part") {
                if (!m_bInPiece)
                    return Fail("a part outside a piece");
                if (!ParsePart(words))
                    return false;
            } else if (head == ":" || head[0] == ':') {
                // Either a lone ":" or one joined to the first note, as in ":C4"; AddTokens takes
                // both.
                if (!m_bInPiece || m_vParts.empty())
                    return Fail("notes without a part");
                AddTokens(words, 0);
            } else if (head == "end") {
                if (!m_bInPiece)
                    return Fail("'end' without a piece");
                if (!FinishPiece(pieces))
                    return false;
            } else {
                return Fail("'" + head + "' is none of inst, kit, music, part, ':' or end");
            }
        }
        if (m_bInPiece) {
            // The fault is noticed at the end of the text but belongs to the line that opened the
            // piece.
            m_iLine = m_Piece.m_iLine;
            return Fail("the piece has no 'end'");
        }
        return true;
    }

private:
    // The words of a line; a comment starts with a word that starts with
    // "#", so that a sharp (F#3) is a note.
    static std::vector<std::string> Words(const std::string& line) {
        std::vector<std::string> words;
        std::string word;
        // The loop goes one step beyond the line and sees a blank there, which closes the last
        // word. "F#3 # low" gives just "F#3": the first "#" falls inside a word, the second starts
        // one.
        for (size_t i = 0; i <= line.size(); ++i) {
            const char c = i < line.size() ? line[i] : ' ';
            if (c == ' ' || c == '\t' || c == '\r') {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else if (c == '#' && word.empty()) {
                break;
            } else {
                word += c;
            }
        }
        if (!word.empty())
            words.push_back(word);
        return words;
    }

    // Cuts at the first "=", so the value may hold further ones, and either side may be empty.
    bool Split(const std::string& word, std::string& key, std::string& value) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos)
            return Fail("'" + word + "' is not key=value");
        key = word.substr(0, eq);
        value = word.substr(eq + 1);
        return true;
    }

    bool Number(const std::string& key, const std::string& value, double lo, double hi, double& out) {
        double v = 0.0;
        if (!tools::ParseDouble(value, v))
            return Fail("'" + key + "=" + value + "' has no number");
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // is refused too. On failure out keeps its former value.
        if (!(v >= lo && v <= hi))
            return Fail("'" + key + "=" + value + "' is out of range");
        out = v;
        return true;
    }

    bool Whole(const std::string& key, const std::string& value, int lo, int hi, int& out) {
        if (!tools::ParseInt(value, lo, hi, out))
            return Fail("'" + key + "=" + value + "' is not a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi));
        return true;
    }

    bool ParseInstrument(const std::vector<std::string>& words) {
        if (words.size() < 2 || !IsFileName(words[1]))
            return Fail("an instrument needs a name");
        if (m_Instruments.count(words[1]))
            return Fail("instrument '" + words[1] + "' twice");
        // Later pointers to this entry stay good because a std::map does not move its elements
        // when others are added.
        sInstrument& inst = m_Instruments[words[1]];
        sInstVoice voice;
        bool any = false;
        for (size_t w = 2; w <= words.size(); ++w) {
            // The step past the last word closes the last voice just as a "|" does. "ratio=1 |
            // ratio=2" gives two voices; a section without keys gives none and is passed over.
            if (w == words.size() || words[w] == "|") {
                if (any)
                    inst.m_vVoices.push_back(voice);
                voice = sInstVoice();
                any = false;
                continue;
            }
            std::string key, value, error;
            if (!Split(words[w], key, value))
                return false;
            if (key == "ratio") {
                if (!Number(key, value, 0.01, 64.0, voice.m_dRatio))
                    return false;
            } else if (key == "glide") {
                if (!Number(key, value, -48.0, 48.0, voice.m_dGlide))
                    return false;
            } else if (key == "count" || key == "every" || key == "notes") {
                return Fail("'" + key + "' has no place in an instrument: its notes say when it sounds");
            } else if (!ParseVoiceKey(key, value, voice.m_Voice, error)) {
                return Fail(error);
            }
            // ParseVoiceKey has already stored the value; here it is only noted that the voice has
            // a pitch of its own and must not take the note's.
            if (key == "freq")
                voice.m_bPitched = false;
            if (key == "seconds")
                voice.m_bFixedLength = true;
            any = true;
        }
        if (inst.m_vVoices.empty())
            return Fail("instrument '" + words[1] + "' has no voice");
        // Noise has no pitch to take from a note.
        for (sInstVoice& v : inst.m_vVoices)
            if (v.m_Voice.m_eWave == Wave::Noise || v.m_Voice.m_eWave == Wave::Pink ||
                v.m_Voice.m_eWave == Wave::Brown || v.m_Voice.m_eWave == Wave::Crackle)
                v.m_bPitched = false;
        return true;
    }

    bool ParseKit(const std::vector<std::string>& words) {
        if (words.size() < 3 || !IsFileName(words[1]))
            return Fail("a kit needs a name and its letters");
        // A second line for the same kit adds to its letters, and a letter given again takes the
        // newer instrument.
        std::map<char, const sInstrument*>& kit = m_Kits[words[1]];
        for (size_t w = 2; w < words.size(); ++w) {
            std::string key, value;
            if (!Split(words[w], key, value))
                return false;
            // Upper case is refused here because in the notes it means the same letter with an
            // accent.
            if (key.size() != 1 || !std::islower(static_cast<unsigned char>(key[0])))
                return Fail("a kit's letter is one lower-case letter, not '" + key + "'");
            const auto found = m_Instruments.find(value);
            if (found == m_Instruments.end())
                return Fail("no instrument '" + value + "'");
            kit[key[0]] = &found->second;
        }
        return true;
    }

    bool StartPiece(const std::vector<std::string>& words) {
        if (words.size() < 2 || !IsFileName(words[1]))
            return Fail("a piece needs a name that can be a file name");
        // Every piece starts from fresh values: stereo, looped, with a peak of 0.7 that the line's
        // own keys may replace.
        m_Piece = sMusic();
        m_Piece.m_iLine = m_iLine;
        m_Piece.m_Sound.m_sName = words[1];
        m_Piece.m_Sound.m_iChannels = 2;
        m_Piece.m_Sound.m_bLoop = true;
        m_Piece.m_Sound.m_dPeak = 0.7;
        // Zero means "not given" for tempo and bars; both ranges below exclude it, so the check
        // after the loop can rely on it.
        m_dTempo = 0.0;
        m_iBeats = 4;
        m_iBars = 0;
        for (size_t w = 2; w < words.size(); ++w) {
            std::string key, value, error;
            if (!Split(words[w], key, value))
                return false;
            bool known = false;
            if (key == "tempo") {
                if (!Number(key, value, 20.0, 400.0, m_dTempo))
                    return false;
            } else if (key == "beats") {
                if (!Whole(key, value, 1, 16, m_iBeats))
                    return false;
            } else if (key == "bars") {
                if (!Whole(key, value, 1, 512, m_iBars))
                    return false;
            } else if (key == "soundtrack") {
                if (!Whole(key, value, 0, 99, m_Piece.m_iSoundtrack))
                    return false;
            } else if (key == "seconds" || key == "loop" || key == "channels") {
                // These must be caught before ParseSoundKey, which knows all three and would
                // accept them.
                return Fail("'" + key + "' of a piece follows from its bars");
            } else if (!ParseSoundKey(key, value, m_Piece.m_Sound, known, error)) {
                return Fail(error);
            } else if (!known) {
                return Fail("unknown key '" + key + "'");
            }
        }
        if (m_dTempo <= 0.0 || m_iBars <= 0)
            return Fail("a piece needs its tempo and bars");
        // At tempo 120 with 4 beats and 8 bars, a beat is 0.5 s and the piece 0.5 * 4 * 8 = 16 s.
        // This is the loop's exact length, round which later notes wrap.
        m_Piece.m_Sound.m_dSeconds = BeatSeconds() * m_iBeats * m_iBars;
        m_vParts.clear();
        m_bInPiece = true;
        return true;
    }

    // Needs a tempo above zero, which StartPiece has checked before any part can be read.
    double BeatSeconds() const { return 60.0 / m_dTempo; }

    bool ParsePart(const std::vector<std::string>& words) {
        sPart part;
        part.m_iLine = m_iLine;
        size_t w = 1;
        for (; w < words.size(); ++w) {
            // The first word with a leading ":" ends the keys; from there on the words are notes.
            if (words[w][0] == ':')
                break;
            std::string key, value;
            if (!Split(words[w], key, value))
                return false;
            int whole = 0;
            if (key == "inst") {
                const auto found = m_Instruments.find(value);
                if (found == m_Instruments.end())
                    return Fail("no instrument '" + value + "'");
                part.m_pInstrument = &found->second;
            } else if (key == "kit") {
                const auto found = m_Kits.find(value);
                if (found == m_Kits.end())
                    return Fail("no kit '" + value + "'");
                part.m_pKit = &found->second;
            } else if (key == "amp") {
                if (!Number(key, value, 0.0, 4.0, part.m_dAmp))
                    return false;
            } else if (key == "pan") {
                if (!Number(key, value, -1.0, 1.0, part.m_dPan))
                    return false;
            } else if (key == "len") {
                if (!Number(key, value, 0.01, 64.0, part.m_dLen))
                    return false;
            } else if (key == "at") {
                if (!Number(key, value, 0.0, 8192.0, part.m_dAt))
                    return false;
            } else if (key == "gate") {
                if (!Number(key, value, 0.05, 1.0, part.m_dGate))
                    return false;
            } else if (key == "repeat") {
                if (!Whole(key, value, 1, 512, part.m_iRepeat))
                    return false;
            } else if (key == "oct") {
                if (!Whole(key, value, -4, 4, whole))
                    return false;
                // oct and semi add up in any order: oct=1 semi=-2 shifts by 12 - 2 = 10 semitones.
                part.m_iShift += 12 * whole;
            } else if (key == "semi") {
                if (!Whole(key, value, -24, 24, whole))
                    return false;
                part.m_iShift += whole;
            } else {
                return Fail("unknown key '" + key + "'");
            }
        }
        // Equal answers mean that both or neither were given. FinishPiece relies on this when it
        // follows the instrument pointer.
        if ((part.m_pInstrument != nullptr) == (part.m_pKit != nullptr))
            return Fail("a part plays either an inst or a kit");
        // The part must be in the list first, since AddTokens appends to the last one.
        m_vParts.push_back(part);
        AddTokens(words, w);
        return true;
    }

    // The notes of a line from word first on, a leading ":" left out.
    void AddTokens(const std::vector<std::string>& words, size_t first) {
        for (size_t w = first; w < words.size(); ++w) {
            std::string token = words[w];
            // Only the line's first word can carry the leading ":". Later ones keep theirs, since
            // "C4:2" needs it for its beats.
            if (w == first && !token.empty() && token[0] == ':')
                token = token.substr(1);
            if (!token.empty())
                m_vParts.back().m_vTokens.push_back(token);
        }
    }

    // One note of a part: its pitches or kit letters, and its beats.
    bool ReadToken(const sPart& part, const std::string& token, std::vector<double>& pitches,
                   std::vector<std::pair<const sInstrument*, double>>& hits, double& beats) {
        // The caller's vectors are used again for each token, so they are emptied first; a rest
        // leaves them empty and still counts its beats.
        pitches.clear();
        hits.clear();
        beats = part.m_dLen;
        std::string body = token;
        // "C4+E4:2" splits into the body "C4+E4" and 2 beats; without a ":" the part's len holds.
        // Zero beats are refused, so each accepted token moves time forward.
        const size_t colon = token.find(':');
        if (colon != std::string::npos) {
            body = token.substr(0, colon);
            double v = 0.0;
            if (!tools::ParseDouble(token.substr(colon + 1), v) || !(v > 0.0 && v <= 64.0))
                return Fail("'" + token + "': the beats after ':' are no number from 0 to 64");
            beats = v;
        }
        if (body == "r" || body == ".")
            return true;
        if (part.m_pKit) {
            // Each letter is a hit at the same moment: "kS" strikes k at level 1 and s at 1.3.
            for (char c : body) {
                const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const auto found = part.m_pKit->find(letter);
                if (found == part.m_pKit->end())
                    return Fail("'" + token + "': the kit has no letter '" + std::string(1, letter) + "'");
                hits.emplace_back(found->second, c == letter ? 1.0 : kAccent);
            }
            return true;
        }
        size_t start = 0;
        // Takes the names between the "+" signs one by one. A trailing or doubled "+" yields an
        // empty name, which NoteFrequency refuses.
        for (;;) {
            const size_t plus = body.find('+', start);
            const std::string name = body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            double hz = 0.0;
            if (!NoteFrequency(name, hz))
                return Fail("'" + token + "': '" + name + "' is no note");
            // Twelve semitones double the frequency: A4 with oct=1 becomes 440 * 2 = 880 Hz.
            pitches.push_back(hz * std::pow(2.0, part.m_iShift / 12.0));
            if (plus == std::string::npos)
                return true;
            start = plus + 1;
        }
    }

    // Adds one voice to the piece for each voice of the instrument, worked out from a copy so that
    // the template stays as the recipe gave it. startBeat counts from the start of the piece; the
    // template's own start is a further delay in seconds.
    void Strike(const sPart& part, const sInstrument& inst, double hz, double level, double startBeat, double beats) {
        for (const sInstVoice& iv : inst.m_vVoices) {
            sVoice v = iv.m_Voice;
            if (iv.m_bPitched) {
                v.m_dFrequency = hz * iv.m_dRatio;
                // A glide of 12 semitones from 220 Hz ends at 440 Hz; without a glide the end is
                // set to -1.
                v.m_dEndFrequency = iv.m_dGlide != 0.0 ? v.m_dFrequency * std::pow(2.0, iv.m_dGlide / 12.0) : -1.0;
            }
            v.m_dStart = startBeat * BeatSeconds() + iv.m_Voice.m_dStart;
            // The gate shortens the held time but not the release: 1 beat at tempo 120 with gate
            // 0.9 gives 0.5 * 0.9 = 0.45 s plus the release. The sum may reach past the note's
            // beats and, at the end of the piece, past the loop.
            if (!iv.m_bFixedLength)
                v.m_dSeconds = beats * BeatSeconds() * part.m_dGate + v.m_dRelease;
            // Voice, part and accent multiply and stop at 1: 0.5 with amp=2 and an accent comes to
            // 1.3 and is cut to 1. The pans add up instead, held between -1 and 1.
            v.m_dAmplitude = std::fmin(1.0, v.m_dAmplitude * part.m_dAmp * level);
            v.m_dPan = std::fmax(-1.0, std::fmin(1.0, v.m_dPan + part.m_dPan));
            // Each struck voice gets another seed, so repeated strikes do not share one. The
            // counter runs on through the whole text and is not reset between pieces, so a note
            // added early changes the seeds of all that follow, in later pieces too.
            v.m_uSeed += m_uStrikes * 31u;
            ++m_uStrikes;
            m_Piece.m_Sound.m_vVoices.push_back(v);
        }
    }

    // Each part is gone through twice: first to check every token and add up its beats, then, once
    // it is known to fit, to strike its notes for every repeat. The piece is handed over only when
    // all its parts have passed.
    bool FinishPiece(std::vector<sMusic>& pieces) {
        const double total = static_cast<double>(m_iBeats) * m_iBars;
        for (const sPart& part : m_vParts) {
            m_iLine = part.m_iLine;
            double beat = 0.0;
            int bar = 1;
            std::vector<double> pitches;
            std::vector<std::pair<const sInstrument*, double>> hits;
            // One pass to check the bars and measure the part.
            for (const std::string& token : part.m_vTokens) {
                if (token == "|") {
                    // The beats count from the part's own start, without its at. The sum may fall
                    // just short of a bar line or just beyond it, so both distances are tested. In
                    // a bar of 4, 3.5 beats lie 3.5 after one line and 0.5 before the next, and
                    // fail.
                    const double within = std::fmod(beat, m_iBeats);
                    if (within > kBeatEpsilon && m_iBeats - within > kBeatEpsilon) {
                        char text[96];
                        std::snprintf(text, sizeof text, "bar %i of the part ends %.3g beats into a bar", bar, within);
                        return Fail(text);
                    }
                    ++bar;
                    continue;
                }
                double beats = 0.0;
                if (!ReadToken(part, token, pitches, hits, beats))
                    return false;
                beat += beats;
            }
            const double length = beat;
            if (length <= 0.0)
                return Fail("a part without notes");
            // All repeats must fit: in 32 beats, 8 beats repeated 4 times fit exactly, while at=1
            // would end at 33. A shorter part is fine and leaves silence after it.
            if (part.m_dAt + length * part.m_iRepeat > total + kBeatEpsilon) {
                char text[128];
                std::snprintf(text, sizeof text, "the part runs %.3g beats past the piece's %.3g",
                              part.m_dAt + length * part.m_iRepeat - total, total);
                return Fail(text);
            }
            for (int r = 0; r < part.m_iRepeat; ++r) {
                // Worked out afresh for every repeat, so that rounding from adding up the notes
                // does not build up over many repeats.
                beat = part.m_dAt + length * r;
                for (const std::string& token : part.m_vTokens) {
                    if (token == "|")
                        continue;
                    double beats = 0.0;
                    // The result needs no check: the first pass has read these same tokens without
                    // a fault.
                    ReadToken(part, token, pitches, hits, beats);
                    // Pitches are filled only for a part with an instrument and hits only for one
                    // with a kit, so one of the two loops has nothing to do.
                    for (double hz : pitches)
                        Strike(part, *part.m_pInstrument, hz, 1.0, beat, beats);
                    for (const auto& hit : hits)
                        Strike(part, *hit.first, 0.0, hit.second, beat, beats);
                    beat += beats;
                }
            }
        }
        // Parts made up of rests have a length and pass the checks above, yet strike nothing.
        if (m_Piece.m_Sound.m_vVoices.empty()) {
            m_iLine = m_Piece.m_iLine;
            return Fail("the piece has no notes");
        }
        pieces.push_back(m_Piece);
        m_bInPiece = false;
        return true;
    }

    tools::cRecipeLines m_Lines;
    // Kits and parts hold pointers to these entries, so the container must keep its elements in
    // place and nothing may be erased while parsing.
    std::map<std::string, sInstrument> m_Instruments;
    std::map<std::string, std::map<char, const sInstrument*>> m_Kits;
    bool m_bInPiece = false;
    sMusic m_Piece;
    double m_dTempo = 0.0;
    int m_iBeats = 4, m_iBars = 0;
    std::vector<sPart> m_vParts;
    // Voices struck so far in the whole text, counted by Strike for the seeds.
    uint32_t m_uStrikes = 0;
};

} // namespace

// Turns a letter from A to G, an optional "#" or "b" and an octave from 0 to 9 into a frequency,
// on the equal-tempered scale. hz is untouched when the name is refused.
bool NoteFrequency(const std::string& name, double& hz) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = kSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        // The step may leave the octave, which the sum below carries over: Cb4 is -1 and lands on
        // B3, B#4 is 12 and lands on C5.
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    if (at >= name.size() || !tools::ParseInt(name.substr(at), 0, 9, octave))
        return false;
    // MIDI numbers give C4 as 12 * 5 + 0 = 60 and A4 as 69, the reference of 440 Hz. F#3 is 48 + 6
    // = 54, 15 semitones lower, about 185 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// On a fault, pieces may still hold those finished before it, so the result counts and not the
// list.
bool ParseMusic(const std::string& text, std::vector<sMusic>& pieces, std::string& error) {
    pieces.clear();
    cMusicParser parser(text, error);
    return parser.Parse(pieces);
}

} // namespace soundmake
