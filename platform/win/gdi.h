// Fonts: the one graphics object the program creates itself.
#pragma once

#include "platform/win/types.h"

inline constexpr int LF_FACESIZE = 32;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;

struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

// A font matching the description: height 0 is the default size, FIXED_PITCH in
// lfPitchAndFamily asks for a fixed-pitch face. Null on failure.
HFONT CreateFontIndirectA(const LOGFONTA* description);
BOOL DeleteObject(HGDIOBJ object);
