/*
 * Storage for the open register's shared state and the grid display settings, which start at the
 * GridDefaults values.
 */
#include "RegisterState.h"

QString RegisterFileName;
bool RegisterModified = false;
QString RegisterPassword;

// These are initialised from constants, so they already hold their defaults before any code runs.
quint32 GridBackgroundColor = GridDefaults::BackgroundColor;
quint32 GridFontColor = GridDefaults::FontColor;
quint32 GridNegativeColor = GridDefaults::NegativeColor;
quint32 GridSelectedColor = GridDefaults::SelectedColor;
quint32 GridAlternatingColor = GridDefaults::AlternatingColor;
int GridFontSize = GridDefaults::FontSize;
