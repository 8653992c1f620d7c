#pragma once

#include <QString>
#include <string>
#include <string_view>

// The program's texts are UTF-8; Qt's are UTF-16. Invalid sequences become U+FFFD.
QString Utf8ToQString(std::string_view text);
std::string QStringToUtf8(const QString& text);
