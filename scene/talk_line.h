#pragma once

#include <cstdint>
#include <string>

// One line of a level's opening or closing talk.
struct TalkLine {
    // 0 left, 1 right; 2 speaks on the left and is passed on to the portrait.
    int32_t m_iSide = 0;
    std::string m_sFace;
    std::string m_sEye;   // may be empty
    std::string m_sMouth; // may be empty
    // The line's key in the text dictionary.
    std::string m_sText;
};
