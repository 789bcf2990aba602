#include "RegisterState.h"

QString RegisterFileName;
bool RegisterModified = false;
QString RegisterPassword;

quint32 GridBackgroundColor = 0xFFFFFFFF;
quint32 GridFontColor = 0xFF000000;
quint32 GridNegativeColor = 0xFFFF0000;
quint32 GridSelectedColor = 0xFF87CEEB;
quint32 GridAlternatingColor = 0xFFD3D3D3;
int GridFontSize = 14;
