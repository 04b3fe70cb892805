#pragma once

#include <cstdint>
#include <string>

namespace qim {

// One tagged argument of Format. The tag, not the conversion letter, decides
// how the value is written.
class cFormatArg {
public:
    enum Tag : int32_t { Empty = 0, Char = 1, Int = 2, Double = 3, Text = 4 };

    cFormatArg() : m_iTag(Empty) { m_Value.d = 0.0; }
    cFormatArg(char c) : m_iTag(Char) {
        m_Value.d = 0.0;
        m_Value.c = c;
    }
    cFormatArg(int i) : m_iTag(Int) {
        m_Value.d = 0.0;
        m_Value.i = i;
    }
    // Unsigned values keep their bits; "%X" and "%u" write them unsigned.
    cFormatArg(unsigned int u) : m_iTag(Int) {
        m_Value.d = 0.0;
        m_Value.i = static_cast<int32_t>(u);
    }
    cFormatArg(float f) : m_iTag(Double) { m_Value.d = f; }
    cFormatArg(double d) : m_iTag(Double) { m_Value.d = d; }
    // The string must outlive the Format call.
    cFormatArg(const std::string& s) : m_iTag(Text) { m_Value.s = s.c_str(); }
    // A null text is the empty argument.
    cFormatArg(const char* s) : m_iTag(s ? Text : Empty) {
        m_Value.d = 0.0;
        m_Value.s = s;
    }

    int32_t GetTag() const { return m_iTag; }
    char GetChar() const { return m_Value.c; }
    int32_t GetInt() const { return m_Value.i; }
    double GetDouble() const { return m_Value.d; }
    const char* GetText() const { return m_Value.s; }

    // Writes the argument for one conversion text (flags and letter, without
    // the leading "%") at the end of out.
    void AppendTo(std::string& out, const char* conv, size_t convLen) const;

private:
    int32_t m_iTag;
    union {
        char c;
        int32_t i;
        double d;
        const char* s;
    } m_Value;
};

// The shared empty argument that fills the places a caller leaves out.
extern const cFormatArg g_EmptyFormatArg;

// printf-like formatting over up to seven tagged arguments.
std::string Format(const char* format, const cFormatArg& a1 = g_EmptyFormatArg, const cFormatArg& a2 = g_EmptyFormatArg,
                   const cFormatArg& a3 = g_EmptyFormatArg, const cFormatArg& a4 = g_EmptyFormatArg,
                   const cFormatArg& a5 = g_EmptyFormatArg, const cFormatArg& a6 = g_EmptyFormatArg,
                   const cFormatArg& a7 = g_EmptyFormatArg);

} // namespace qim
