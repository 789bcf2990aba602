// Process-wide state of the open register and the grid's display settings.
#pragma once

#include <QString>
#include <QtGlobal>

// Path of the register file, "Untitled" while the register has none.
extern QString RegisterFileName;
// The register has changes not yet in its file.
extern bool RegisterModified;
// Password of the open register and key of the field cipher; empty when unprotected.
extern QString RegisterPassword;

inline const QString UntitledFileName = QStringLiteral("Untitled");

// What the grid display settings are until the preferences say otherwise.
namespace GridDefaults {
inline constexpr quint32 BackgroundColor = 0xFFFFFFFF;  // white
inline constexpr quint32 FontColor = 0xFF000000;        // black
inline constexpr quint32 NegativeColor = 0xFFFF0000;    // red
inline constexpr quint32 SelectedColor = 0xFF87CEEB;    // sky blue
inline constexpr quint32 AlternatingColor = 0xFFD3D3D3; // light grey
inline constexpr int FontSize = 14;
} // namespace GridDefaults

// Grid display settings: ARGB colours and the font size (rows are GridFontSize + 8 high).
extern quint32 GridBackgroundColor;
extern quint32 GridFontColor;
extern quint32 GridNegativeColor;
extern quint32 GridSelectedColor;
extern quint32 GridAlternatingColor;
extern int GridFontSize;
